// The RGF run end to end on a copy of the demo installation with state "RO":
// annexes I to VI opened from the SIGAP screen's buttons, each printed in
// SIGAP mode through its own window, then "Gerar &XML" without and with the
// annual files; each file valid against its schema and holding the records
// of the data file its window left.
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "export/sigap/USIGAP_RO.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/GrupoRadio.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;

namespace {

// Runs `acao` on the annex window once the screen has it up (modal), then
// closes it. `periodo` receives the period item the window came up with.
template <class Janela>
void quandoAberta(std::function<void(Janela&)> acao, int* periodo = nullptr) {
    auto* procura = new QTimer;
    QObject::connect(procura, &QTimer::timeout, procura, [procura, acao, periodo] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* anexo = dynamic_cast<Janela*>(w); anexo && anexo->isVisible()) {
                procura->stop();
                procura->deleteLater();
                if (periodo) {
                    auto* combo = anexo->template findChild<QComboBox*>(u"comboQ"_s);
                    *periodo = combo ? combo->currentIndex() : -1;
                }
                acao(*anexo);
                anexo->reject();
                return;
            }
    });
    procura->start(20);
}

int registrosDe(const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    return cds.RecordCount();
}

struct DemoSigapRGF : ::testing::Test {
    teste::janelas::AmbienteJanela amb{u"RO"_s};
    QTemporaryDir saida;

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        amb.sql(u"UPDATE TABEMPRESA SET CODAUDESP = '12'"_s);
        amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
        std::array<std::optional<double>, 6> bimestres;
        for (int b = 1; b <= 6; ++b) bimestres[b - 1] = 100000000.0 + b * 1000000.0;
        teste::janelas::gravaLojaRCL(amb, 90000000.0, bimestres);
        limpa();
    }
    void TearDown() override { limpa(); }
    static void limpa() {
        MODO_SIGAP = false;
        SIGAP_RGF_ANX1 = SIGAP_RGF_ANX2 = SIGAP_RGF_ANX3 = SIGAP_RGF_ANX4 = SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = false;
    }
    QString pastaSaida() const { return saida.path() + u"/"_s; }
    QStringList arquivosSaida() const { return QDir(saida.path()).entryList(QDir::Files); }
    QList<QStringList> registros(const QString& nome) const {
        return teste_sigap::registrosLidos(teste_sigap::le(pastaSaida() + nome), nome.chopped(4));
    }
    // Every file valid against its schema, every record of the entity.
    void confereArquivos(const QStringList& nomes) const {
        for (const QString& nome : nomes) {
            SCOPED_TRACE(nome.toStdString());
            EXPECT_TRUE(teste_sigap::validaEsquema(pastaSaida() + nome, nome.chopped(4)));
            const QByteArray bytes = teste_sigap::le(pastaSaida() + nome);
            const QByteArray raiz = nome.chopped(4).toLatin1();
            EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<" + raiz + ">\r\n"));
            EXPECT_TRUE(bytes.endsWith("</" + raiz + ">\r\n"));
            EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "CR LF after every line";
            EXPECT_FALSE(teste_sigap::temParUtf8(bytes));
            const QList<QStringList> lidos = registros(nome);
            EXPECT_FALSE(lidos.isEmpty());
            for (const QStringList& reg : lidos) {
                ASSERT_FALSE(reg.isEmpty());
                EXPECT_EQ(reg[0], u"0012"_s);
            }
        }
    }
};

// The four-month annexes through their windows, each preset by the screen
// to its second quadrimester (locked there).
void imprimeQuadrimestrais(TFrmSigapRO& tela, const ui::ScriptedResponder& r) {
    int periodo = -1;
    const auto imprime = [](JanelaAnexo& w) {
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta()) << w.objectName().toStdString();
    };
    quandoAberta<TFGR_577_Anx01>(imprime, &periodo);
    tela.SBRGFANX1Click();
    ASSERT_TRUE(SIGAP_RGF_ANX1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(periodo, 1);
    quandoAberta<TFGF_Anx02>(imprime, &periodo);
    tela.SBRGFANX2Click();
    ASSERT_TRUE(SIGAP_RGF_ANX2) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(periodo, 1);
    quandoAberta<TFGF_Anx03>(imprime);
    tela.SBRGFANX3Click();
    ASSERT_TRUE(SIGAP_RGF_ANX3) << r.textos().join(u" | "_s).toStdString();
    quandoAberta<TFGF_Anx04>(imprime);
    tela.SBRGFANX4Click();
    ASSERT_TRUE(SIGAP_RGF_ANX4) << r.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(MODO_SIGAP);
}

}  // namespace

TEST_F(DemoSigapRGF, AnexosPelaTelaEExecucaoDoRGF) {
    TFrmSigapRO tela;
    tela.show();
    tela.RbRef->setItemIndex(0);
    tela.RbRefClick();
    tela.ComboBox2->setCurrentIndex(1);
    tela.ComboBox2Change();
    ui::ScriptedResponder r;
    imprimeQuadrimestrais(tela, r);
    if (HasFatalFailure()) return;

    // Without the annual box: five files of the second quadrimester.
    tela.CkAnualRGF->setChecked(false);
    tela.EdtLocal->setText(pastaSaida());
    r.limpa();
    tela.BtnGerarRGFClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RGF"_s, saida.path())});
    QStringList cinco = {u"RGFdividaConsolidadaLiquida.xml"_s, u"RGFgarantiaContragarantia.xml"_s,
                         u"RGFoperacaoCredito.xml"_s, u"RGFretornoLimiteDespesaPessoal.xml"_s,
                         u"RGFtrajetoriaAjusteDividaConsolidada.xml"_s};
    EXPECT_EQ(arquivosSaida(), cinco);
    confereArquivos(cinco);
    // One limit-return record, one trajectory record; the debt file has the
    // rows of both debt tables the window left and the five group rows.
    EXPECT_EQ(registros(u"RGFretornoLimiteDespesaPessoal.xml"_s).size(), 1);
    EXPECT_EQ(registros(u"RGFtrajetoriaAjusteDividaConsolidada.xml"_s).size(), 1);
    EXPECT_GE(registros(u"RGFdividaConsolidadaLiquida.xml"_s).size(), 5 + 9);
    EXPECT_LE(
        registros(u"RGFdividaConsolidadaLiquida.xml"_s).size(),
        registrosDe(amb.dados(u"ANX2_RGF_SIGAP.XML"_s)) + registrosDe(amb.dados(u"ANX2_RGF_PREV_SIGAP.XML"_s)) + 5);
    for (const QString& nome : cinco)
        for (const QStringList& reg : registros(nome)) {
            const QStringList datas = reg.filter(QRegularExpression(u"^2012-\\d\\d-\\d\\d$"_s));
            for (const QString& d : datas) EXPECT_EQ(d, u"2012-08-31"_s) << nome.toStdString();
        }

    // The annual annexes V and VI, each printed consolidated from its window.
    quandoAberta<TFGF_Anx05>([](TFGF_Anx05& w) {
        w.btnConsolidadoClick();
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta());
    });
    tela.SpeedButton1Click();
    ASSERT_TRUE(SIGAP_RGF_ANX5) << r.textos().join(u" | "_s).toStdString();
    quandoAberta<TFGF_Anx06>([](TFGF_Anx06& w) {
        w.btnPoderClick();
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta());
    });
    tela.SpeedButton2Click();
    ASSERT_TRUE(SIGAP_RGF_ANX6) << r.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(MODO_SIGAP);
    tela.CkAnualRGF->setChecked(true);
    r.limpa();
    tela.BtnGerarRGFClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RGF"_s, saida.path())});
    QStringList sete = cinco;
    sete << u"RGFdisponibilidadeCaixa.xml"_s << u"RGFrestosPagar.xml"_s;
    sete.sort();
    EXPECT_EQ(arquivosSaida(), sete);
    confereArquivos(sete);
    // Each payables row the window left, then the total row.
    EXPECT_GE(registros(u"RGFrestosPagar.xml"_s).size(), 2);

    // Without annex III's table the run names it and the folder is as before.
    QMap<QString, QByteArray> antes;
    for (const QString& nome : sete) antes.insert(nome, teste_sigap::le(pastaSaida() + nome));
    ASSERT_TRUE(QFile::remove(amb.dados(u"ANX03_P632.XML"_s)));
    r.limpa();
    tela.BtnGerarRGFClick();
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.contains(u"ANX03_P632.XML"_s)) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(arquivosSaida(), sete);
    for (const QString& nome : sete) EXPECT_EQ(teste_sigap::le(pastaSaida() + nome), antes[nome]);
}
