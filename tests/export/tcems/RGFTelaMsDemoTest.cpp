// The RGF transparency document end to end on a copy of the demo
// installation of a client in Mato Grosso do Sul, as the accountant makes
// it: the net current revenue from RREO annex III of the sixth bimester,
// then every RGF label of the period's page clicked, each window printed as
// it opens locked to the period, and "Gerar XML" of the page. The
// executive's third four-month period writes annexes I to VII, the chamber's
// second semester I, V, VI and VII; every line has its annex's column
// count, the year-end annexes carry the sums of their data files, and the
// document is valid against the court's schema.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>

#include "core/dados/EstadoExecucao.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/UFrmMs.h"
#include "platform/dataset/PercorreFiltrado.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rgf/comum/JanelaAnualRGF.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rreo/anexo03/UnitRel03.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"
#include "tests/export/tcems/RotuloVermelho.h"

namespace {

using namespace Qt::StringLiterals;
using namespace teste::documento;

// The annex windows register themselves from their own files; naming them
// here links those files into the test program.
[[maybe_unused]] const QMetaObject* const kJanelasLigadas[] = {
    &TForm03::staticMetaObject,    &TFGR_577_Anx01::staticMetaObject, &TFGF_Anx02::staticMetaObject,
    &TFGF_Anx03::staticMetaObject, &TFGF_Anx04::staticMetaObject,     &TFGF_Anx05::staticMetaObject,
    &TFGF_Anx06::staticMetaObject, &TFGF_Anx07::staticMetaObject};

// Prints each annex window once it is shown, as the user would (the
// executive's own statement of annex I, the consolidated one of V and VI),
// then closes it; records what it saw.
class ImprimeAoMostrar : public QObject {
public:
    QStringList janelas, incompletas;
    bool travadas = true;
    ImprimeAoMostrar() { qApp->installEventFilter(this); }
    ~ImprimeAoMostrar() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show)
            if (auto* j = qobject_cast<JanelaAnexo*>(objeto)) {
                QPointer<JanelaAnexo> janela(j);
                QTimer::singleShot(0, j, [this, janela] {
                    if (!janela) return;
                    imprime(*janela);
                    janela->reject();
                });
            }
        return false;
    }

private:
    void imprime(JanelaAnexo& j) {
        janelas << j.objectName();
        travadas = travadas && j.ckms->isChecked() && !j.ckms->isEnabled() && !j.grunid->isEnabled();
        if (auto* a1 = qobject_cast<TFGR_577_Anx01*>(&j); a1 && a1->pnlConsolidado->isVisibleTo(a1))
            a1->btnPoderClick();
        else if (auto* anual = qobject_cast<JanelaAnualRGF*>(&j)) {
            if (anual->PnConsolida->isVisibleTo(anual)) anual->btnConsolidadoClick();
            j.BtnImprimirClick();
        } else
            j.BtnImprimirClick();
        if (!j.UltimaImpressaoCompleta()) incompletas << j.objectName();
    }
};

// The columns of every line of the document, by annex number and line
// number, read as the court reads the file.
QMap<int, QMap<QString, QStringList>> colunasPorAnexo(const QString& arquivo) {
    QMap<int, QMap<QString, QStringList>> r;
    QXmlStreamReader x(teste::leArquivo(arquivo));
    QStringList caminho;  // the open elements
    int anexo = 0;
    QString linha;
    QStringList colunas;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            caminho << x.name().toString();
            if (caminho.last() == u"linha"_s) colunas.clear();
            if (caminho.last() == u"coluna"_s) colunas << QString();
        } else if (x.isCharacters() && !caminho.isEmpty() && caminho.last() == u"coluna"_s) {
            colunas.last() = x.text().toString();
        } else if (x.isCharacters() && !caminho.isEmpty() && caminho.last() == u"numero"_s) {
            const QString dono = caminho.value(caminho.size() - 2);
            if (dono == u"anexo"_s) anexo = x.text().toInt();
            if (dono == u"linha"_s) linha = x.text().toString();
        } else if (x.isEndElement()) {
            const QString nome = caminho.takeLast();
            if (nome == u"linha"_s) r[anexo][linha] = colunas;
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

// The sums of `campos` over the rows of a year-end data file that `filtro` lets through.
QList<double> soma(const QString& arquivo, const QString& filtro, const QStringList& campos) {
    ClientDataSet d(u"d"_s);
    d.LoadFromFile(arquivo);
    QList<double> s(campos.size(), 0.0);
    PercorreFiltrado(d, filtro, [&] {
        for (qsizetype i = 0; i < campos.size(); ++i) s[i] += d.FieldByName(campos[i]).AsFloat();
    });
    return s;
}

QStringList textos(const QList<double>& v) {
    QStringList r;
    for (double x : v) r << tcems::regraFloat(x);
    return r;
}

struct RGFTelaMsDemo : ::testing::Test {
    teste::janelas::AmbienteJanela amb{u"MS"_s};
    ui::ScriptedResponder respostas;
    QString saida;

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        ResolucaoPI = u"Resolução 905/2009"_s;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
        MODO_SIGAP = false;
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
        EntidadeLegislativa = false;
        saida = amb.demo.raiz.filePath(u"Transparencia"_s) + u'/';
        QDir().mkpath(saida);
        // The net current revenue of the year, from RREO annex III of the
        // sixth bimester printed from the same screen.
        TFrmMs tela;
        tela.show();
        tela.combomes->setCurrentIndex(5);
        ImprimeAoMostrar imprime;
        tela.Label19->clica();
        ASSERT_EQ(imprime.janelas, QStringList{u"Form03"_s});
        ASSERT_TRUE(imprime.incompletas.isEmpty()) << respostas.textos().join(u" | "_s).toStdString();
    }
    void TearDown() override {
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
        EntidadeLegislativa = false;
    }

    // Clicks `rotulos` in order, printing each window; then "Gerar XML".
    void gera(TFrmMs& tela, const QList<RotuloAnexo*>& rotulos, const QStringList& formularios, QPushButton* gerar,
              const QString& arquivo) {
        tela.EdtLocal->setText(saida);
        ImprimeAoMostrar imprime;
        for (RotuloAnexo* r : rotulos) {
            ASSERT_TRUE(r->isEnabled()) << r->objectName().toStdString();
            r->clica();
            EXPECT_TRUE(teste::vermelho(r)) << r->objectName().toStdString();
        }
        EXPECT_EQ(imprime.janelas, formularios);
        EXPECT_TRUE(imprime.travadas);
        ASSERT_TRUE(imprime.incompletas.isEmpty())
            << imprime.incompletas.join(u',').toStdString() << ": " << respostas.textos().join(u" | "_s).toStdString();
        respostas.limpa();
        gerar->click();
        ASSERT_EQ(respostas.textos(), QList<QString>{u"XML "_s + saida + arquivo + u" gerado com sucesso!!!"_s});
        EXPECT_EQ(teste::validaEsquema(saida + arquivo), QString());
    }

    // The year-end annexes against their data files: V's lines 24 and 25
    // (or the chamber's line 1), VI's fifth and sixth columns, VII by row.
    void confereFimDeAno(const QMap<QString, QStringList>& v, const QMap<QString, QStringList>& vi,
                         const QMap<QString, QStringList>& vii, bool legislativo) {
        const QString anexo5 = amb.dados(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s);
        const QStringList caixa{u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s};
        if (legislativo) {
            // The chamber's own statement: every row is its power's.
            EXPECT_EQ(v.value(u"1"_s), textos(soma(anexo5, u"PODER = 'L'"_s, caixa)));
        } else {
            EXPECT_EQ(v.value(u"24"_s), textos(soma(anexo5, u"PODER = 'E' OR PODER = 'L'"_s, caixa)));
            EXPECT_EQ(v.value(u"25"_s), textos(soma(anexo5, u"VINCULADO = 'C'"_s, caixa)));
            EXPECT_NE(v.value(u"25"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s})) << "the demo has a pension fund";
            EXPECT_EQ(v.value(u"1"_s), v.value(u"20"_s));
            // The executive's earmarked and ordinary resources by the court
            // codes as stored: the asset sales' " 1" is an earmarked code.
            QHash<QString, QString> codigos;
            for (const auto& l :
                 db::buscaTodas(amb.modulo->Conexao, u"SELECT VINGRUPO, VINCODIGO, VINCODIGO_TCE FROM VINCODIGO"_s)
                     .linhas)
                codigos.insert(l[0].toString() + u'|' + l[1].toString(), l[2].toString());
            QList<double> vinculados(3, 0.0), ordinarios(3, 0.0);
            bool espacoUm = false;
            ClientDataSet d(u"d"_s);
            d.LoadFromFile(anexo5);
            for (d.First(); !d.Eof(); d.Next()) {
                const auto codigo = codigos.constFind(d.FieldByName(u"VINGRUPO"_s).AsString() + u'|' +
                                                      d.FieldByName(u"VINCODIGO"_s).AsString());
                if (d.FieldByName(u"PODER"_s).AsString() != u"E"_s || codigo == codigos.constEnd()) continue;
                espacoUm = espacoUm || *codigo == u" 1"_s;
                QList<double>& s = codigo->trimmed().isEmpty() || *codigo == u"1"_s ? ordinarios : vinculados;
                for (int i = 0; i < 3; ++i) s[i] += d.FieldByName(caixa[i]).AsFloat();
            }
            EXPECT_TRUE(espacoUm) << "the demo's asset sales, court code \" 1\", have cash rows";
            EXPECT_EQ(v.value(u"20"_s), textos(vinculados));
            EXPECT_EQ(v.value(u"21"_s), textos(ordinarios));
            // Earmarked and ordinary resources make up the total.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(v.value(u"20"_s).value(i).toDouble() + v.value(u"23"_s).value(i).toDouble(),
                            v.value(u"24"_s).value(i).toDouble(), 0.005)
                    << i;
        }
        for (auto it = vi.cbegin(); it != vi.cend(); ++it) EXPECT_EQ(it->value(5), u"0.00"_s) << it.key().toStdString();
        ClientDataSet d(u"d"_s);
        d.LoadFromFile(amb.dados(u"P632AX07MA.XML"_s));
        d.SetIndexFieldNames(u"ORDEM"_s);
        for (int n = 1; n <= 12; ++n) {
            ASSERT_TRUE(d.FindKey({n})) << n;
            EXPECT_EQ(vii.value(QString::number(n)), (QStringList{tcems::regraTexto(d.FieldByName(u"VALOR01"_s)),
                                                                  tcems::regraTexto(d.FieldByName(u"VALOR02"_s))}))
                << n;
        }
    }
};

void confereContagens(const QMap<int, QMap<QString, QStringList>>& doc, const QMap<int, int>& colunas) {
    for (auto a = colunas.cbegin(); a != colunas.cend(); ++a) {
        ASSERT_TRUE(doc.contains(a.key())) << a.key();
        EXPECT_FALSE(doc[a.key()].isEmpty()) << a.key();
        for (auto l = doc[a.key()].cbegin(); l != doc[a.key()].cend(); ++l)
            if (a.value() >= 0)
                EXPECT_EQ(l->size(), a.value()) << "anexo " << a.key() << " linha " << l.key().toStdString();
    }
}

}  // namespace

TEST_F(RGFTelaMsDemo, ExecutivoDoTerceiroQuadrimestreEscreveOsSeteAnexos) {
    TFrmMs tela;
    tela.show();
    tela.RzPageControl2->setCurrentWidget(tela.TabQuadrimestral);
    tela.ComboBox2->setCurrentIndex(2);
    gera(tela, {tela.Label9, tela.Label10, tela.Label11, tela.Label12, tela.Label28, tela.Label29, tela.Label13},
         {u"FGR_577_Anx01"_s, u"FGF_Anx02"_s, u"FGF_Anx03"_s, u"FGF_Anx04"_s, u"FGF_Anx05"_s, u"FGF_Anx06"_s,
          u"FGF_Anx07"_s},
         tela.RzBitBtn3, u"LRF_TRANSPARENCIA_QUAD.XML"_s);
    if (HasFatalFailure()) return;
    const auto doc = colunasPorAnexo(saida + u"LRF_TRANSPARENCIA_QUAD.XML"_s);
    EXPECT_EQ(doc.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // Annex I: two columns on the expense lines, one on the limits' (-1: not checked here).
    confereContagens(doc, {{1, -1}, {2, 4}, {3, 4}, {4, 2}, {5, 3}, {6, 6}, {7, 2}});
    EXPECT_EQ(doc[1].value(u"1"_s).size(), 2);
    EXPECT_EQ(doc[1].value(u"12"_s).size(), 1);
    confereFimDeAno(doc[5], doc[6], doc[7], false);
    // Annexes III and IV, printed from the screen, by their rows.
    struct Arquivo {
        int anexo;
        QString nome, chave;
        QStringList campos;
    };
    for (const Arquivo& a :
         {Arquivo{3, u"P632AX03AMA.XML"_s, u"SEQ"_s, {u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s}},
          Arquivo{4, u"RGF_ANX4.XML"_s, u"LINHAMS"_s, {u"PERIODO"_s, u"ACUMULADO"_s}}}) {
        ClientDataSet d(u"d"_s);
        d.LoadFromFile(amb.dados(a.nome));
        d.SetIndexFieldNames(a.chave);
        int achadas = 0;
        for (auto l = doc[a.anexo].cbegin(); l != doc[a.anexo].cend(); ++l) {
            if (!d.FindKey({l.key().toInt()})) continue;
            ++achadas;
            QStringList esperado;
            for (const QString& c : a.campos) esperado << tcems::regraTexto(d.FieldByName(c));
            EXPECT_EQ(*l, esperado) << a.nome.toStdString() << " " << l.key().toStdString();
        }
        EXPECT_GT(achadas, 5) << a.nome.toStdString();
    }
}

TEST_F(RGFTelaMsDemo, CamaraDoSegundoSemestreEscreveOsAnexosIVVIEVII) {
    const QString camara = amb.valor(u"SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2"_s).toString();
    ASSERT_FALSE(camara.isEmpty());
    // The chamber chosen on the main window.
    EntidadeCamara = camara;
    NomeEntidadeCamara = amb.valor(u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = "_s + camara).toString();
    EntidadeLegislativa = true;
    TFrmMs tela;
    tela.show();
    tela.RzPageControl2->setCurrentWidget(tela.TabSemestral);
    tela.ComboBox3->setCurrentIndex(1);
    for (RotuloAnexo* r : {tela.Label15, tela.Label16, tela.Label17}) EXPECT_FALSE(r->isEnabled());
    gera(tela, {tela.Label14, tela.Label26, tela.Label27, tela.Label18},
         {u"FGR_577_Anx01"_s, u"FGF_Anx05"_s, u"FGF_Anx06"_s, u"FGF_Anx07"_s}, tela.RzBitBtn4,
         u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s);
    if (HasFatalFailure()) return;
    const auto doc = colunasPorAnexo(saida + u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s);
    EXPECT_EQ(doc.keys(), (QList<int>{1, 5, 6, 7}));
    confereContagens(doc, {{1, -1}, {5, 3}, {6, 6}, {7, 2}});
    EXPECT_EQ(doc[5].keys(), QStringList{u"1"_s});
    confereFimDeAno(doc[5], doc[6], doc[7], true);
}
