#pragma once
// What the end-to-end tests of the annex windows share: a copy of the demo
// installation (of the client state a test asks for) with a connected data
// module, the preview answered at once
// (so the PDF step runs), the RREO list's path box, a workbook fixture with
// the court's sheet names (also as an old-format .xls), and the checks of the fixed-width text files.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "core/comum/ServicosImpressao.h"
#include "core/dados/UDmMs.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/AplicacaoTeste.h"
#include "tests/comum/DemoCompartilhada.h"

namespace teste::janelas {

using namespace Qt::StringLiterals;

inline QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, arquivo, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The user picks bimester `item` (0 for the first) in the window's list.
inline void escolheBimestre(JanelaAnexoBimestre& w, int item) {
    w.combomes->setCurrentIndex(item);
    emit w.combomes->activated(item);
}

// A window of class J made, shown and printed for bimester `item` of its
// list in R$ 1, the print expected to run to its end; gives the data file
// its family names.
template <class J>
QString imprimeNoBimestre(int item) {
    J w;
    w.show();
    w.grunid->setItemIndex(0);
    escolheBimestre(w, item);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta())
        << w.familia().nomeForm.toStdString() << ": " << r.textos().join(" | ").toStdString();
    return w.familia().arquivoXML;
}

// The user picks the four-month period (or, with `semestre`, the semester)
// `item` (0 for the first) in an RGF window.
inline void escolhePeriodoRGF(JanelaAnexoRGF& w, bool semestre, int item) {
    clicaItem(*w.OP, semestre ? 1 : 0);
    QComboBox* combo = semestre ? w.comboS : w.comboQ;
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

// Opens window J as the TCE-MS screen does (`item`: the period's place in
// the screen's list), prints it and checks that the print ran to its end;
// `respostas` answers its messages and names them on a failure.
template <class J>
void imprimeComoATelaMs(ui::ScriptedResponder& respostas, int item) {
    J w;
    w.show();
    w.PreparaExportacaoMS(item);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << respostas.textos().join(u" | "_s).toStdString();
}

// Runs `acao` on the window of class J once it is up (opened modally by a
// screen or a list, whose call the caller is in), then closes it.
template <class J>
void quandoAberta(std::function<void(J&)> acao) {
    auto* procura = new QTimer;
    QObject::connect(procura, &QTimer::timeout, procura, [procura, acao] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* janela = dynamic_cast<J*>(w); janela && janela->isVisible()) {
                procura->stop();
                procura->deleteLater();
                acao(*janela);
                janela->reject();
                return;
            }
    });
    procura->start(20);
}

// The RREO list as the annex windows see it: "FrmImprime" with "Edit1".
struct ListaRREO {
    QWidget janela;
    QLineEdit* Edit1;
    explicit ListaRREO(const QString& caminho) {
        janela.setObjectName(u"FrmImprime"_s);
        Edit1 = new QLineEdit(caminho, &janela);
        Edit1->setObjectName(u"Edit1"_s);
    }
};

struct AmbienteJanela {
    bool aplicacao = (garanteAplicacao<QApplication>(), true);  // before the copy
    CopiaDemo demo;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TDMMS> ms;
    int previas = 0;
    QString exportacao;  // where the last preview's "Exportar PDF" starts

    // `estado` is the client's state ("GO", "MS", "RO", "SP", "MA", "PI"),
    // `escala` the demo's scale.
    explicit AmbienteJanela(const QString& estado = u"GO"_s, int escala = 1) : demo(estado, escala) { garante(); }
    void garante() {
        garanteAplicacao<QApplication>();
        if (demo.pasta.isEmpty()) return;
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        ms = std::make_unique<TDMMS>();
        DMMS = ms.get();
        AnoExercicio = u"2012"_s;
        DescPortaria = u"Portaria Nº 249 de 2010"_s;
        EntidadeCamara.clear();
        // no publication question: the portal is off
        sql(u"UPDATE CADCLI SET TRANSP_WEB = 'N'"_s);
        rpt::setPreviewRunner([this](rpt::PreviewWindow& p) {
            ++previas;
            exportacao = p.exportSuggestion();
        });
    }
    ~AmbienteJanela() {
        rpt::setPreviewRunner({});
        if (DMMS == ms.get()) DMMS = nullptr;
    }
    bool pronto() const { return modulo != nullptr; }

    void sql(const QString& s, const QVariantList& p = {}) { db::executaSql(modulo->Conexao, s, p); }
    QVariant valor(const QString& s) { return db::valorUnico(modulo->Conexao, s); }
    QString cliente() { return valor(u"SELECT CLNT1 FROM CADCLI"_s).toString(); }

    QString dados(const QString& nome) const { return arquivos::localiza(BuscaCaminho(u"D"_s), nome); }
    QString pastaPdf() const { return PastaPaginasPDF(); }
    QString pdf(const QString& nome) const { return arquivos::localiza(pastaPdf(), nome); }

    // An empty .xlsx with the court's sheet names, in the copy's folder.
    QString livroTCE(const QStringList& planilhas) {
        const QString livro = demo.raiz.filePath(u"RREO TCE-MA 2012.xlsx"_s);
        EXPECT_TRUE(office::PastaTrabalhoLida::criaVazia(livro, planilhas));
        return livro;
    }

    // The same workbook in the old Excel format (.xls), as the court hands
    // it out, made by LibreOffice; empty, after a failure naming the reason,
    // when the conversion fails. The caller skips when office::conversorXls()
    // finds no LibreOffice.
    QString livroTCEXls(const QStringList& planilhas) {
        const QFileInfo xlsx(livroTCE(planilhas));
        QTemporaryDir perfil;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(office::conversorXls(),
                {u"-env:UserInstallation="_s + QUrl::fromLocalFile(perfil.path()).toString(), u"--headless"_s,
                 u"--convert-to"_s, u"xls"_s, u"--outdir"_s, xlsx.absolutePath(), xlsx.absoluteFilePath()});
        // A conversion takes seconds, more on a loaded machine: a generous
        // bound, never a hang.
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "LibreOffice did not finish converting " << xlsx.fileName().toStdString();
            return {};
        }
        const QString xls = xlsx.absolutePath() + u"/"_s + xlsx.completeBaseName() + u".xls"_s;
        QFile f(xls);
        if (p.exitCode() != 0 || !f.open(QIODevice::ReadOnly) || f.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1")) {
            ADD_FAILURE() << "no .xls from LibreOffice: " << p.readAll().toStdString();
            return {};
        }
        return xls;
    }

    // The text file `nome` of the export folder: CR LF lines, the header of
    // the period end (its generation date and time apart), every data line
    // as wide as one of `larguras`, and, when `golden` names a fixture, the
    // data lines byte for byte. LC101_GRAVA_GOLDEN=1 writes the fixture.
    // `rgf`: the header of the fiscal-management report.
    void confereTexto(const QString& nome, const char* golden, const QDate& fim, const QSet<int>& larguras,
                      bool rgf = false) {
        QFile f(arquivos::localiza(demo.exporta, nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
        const int fimCabecalho = bytes.indexOf("\r\n");
        QByteArray cabecalho = bytes.left(fimCabecalho);
        QByteArray esperado =
            (rgf ? modulo->CABECALHO_PUBLICA_RGF(QString(), fim) : modulo->CABECALHO_PUBLICA_RREO(QString(), fim))
                .toLatin1();
        ASSERT_EQ(cabecalho.size(), 239);
        // the generation dates and time (columns 102 to 129) follow the clock
        cabecalho.replace(101, 28, QByteArray(28, '#'));
        esperado.replace(101, 28, QByteArray(28, '#'));
        EXPECT_EQ(cabecalho, esperado);
        const QByteArray linhas = bytes.mid(fimCabecalho + 2);
        for (const QByteArray& l : linhas.split('\n'))
            if (!l.isEmpty()) EXPECT_TRUE(larguras.contains(l.size() - 1)) << l.constData();
        if (!golden) return;
        const QString arquivo = QStringLiteral(LC101_FIXTURES_DIR "/") + QLatin1String(golden);
        if (qEnvironmentVariableIntValue("LC101_GRAVA_GOLDEN") == 1) {
            QFile g(arquivo);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(linhas);
        }
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QByteArray dourado = g.readAll();
        if (dourado != linhas) {
            const QList<QByteArray> a = dourado.split('\n'), b = linhas.split('\n');
            for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
                const QByteArray x = a.value(i), y = b.value(i);
                if (x != y) {
                    ADD_FAILURE() << "line " << i + 2 << " of " << nome.toStdString()
                                  << "\n expected: " << x.constData() << "\n      got: " << y.constData();
                    break;
                }
            }
        }
    }
};

// The RGF summary file `nome` of the copy's data folder: (VALOR01, VALOR02)
// by ORDEM.
inline QMap<int, std::pair<double, double>> resumoRGF(const AmbienteJanela& amb,
                                                      const QString& nome = QString::fromLatin1(kArquivoResumoRGF)) {
    ClientDataSet r;
    r.LoadFromFile(amb.dados(nome));
    QMap<int, std::pair<double, double>> m;
    for (r.First(); !r.Eof(); r.Next())
        m.insert(r.FieldByName(u"ORDEM"_s).AsInteger(),
                 {r.FieldByName(u"VALOR01"_s).AsFloat(), r.FieldByName(u"VALOR02"_s).AsFloat()});
    return m;
}

// The RCL store "ANX3_RCL_TOT.XML" of the copy's data folder as the RREO
// annex III window leaves it: one row of 2012 with the previous year's
// balance and the six bimesters; a field given as std::nullopt stays empty.
inline void gravaLojaRCL(const AmbienteJanela& amb, std::optional<double> saldoAnterior,
                         const std::array<std::optional<double>, 6>& bimestres) {
    ClientDataSet cds;
    QList<FieldDef> campos{FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"SALD_ANT"_s, FieldType::Float)};
    for (int b = 1; b <= 6; ++b) campos << FieldDef(u"BIM%1"_s.arg(b), FieldType::Float);
    cds.SetFieldDefs(campos);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(u"ANO"_s).SetAsInteger(2012);
    if (saldoAnterior) cds.FieldByName(u"SALD_ANT"_s).SetAsFloat(*saldoAnterior);
    for (int b = 1; b <= 6; ++b)
        if (bimestres[b - 1]) cds.FieldByName(u"BIM%1"_s.arg(b)).SetAsFloat(*bimestres[b - 1]);
    cds.Post();
    cds.SaveToFile(amb.dados(u"ANX3_RCL_TOT.XML"_s));
}

}  // namespace teste::janelas
