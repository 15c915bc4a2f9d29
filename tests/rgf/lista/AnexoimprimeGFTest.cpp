// The RGF annex list on a real database: its seven lines, the dispatch of a
// click (windows by form name, the notice of annexes II to IV for a
// legislative entity), the legislative-entity rule, and the settings it
// reads and writes. What it shares with the RREO list is tested there.
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/inicio/LC101.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "rgf/lista/UAnexoimprime559.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

// A tiny annex window that notes its form name and resolution caption once
// shown, and closes itself.
class JanelaTeste : public QDialog, public JanelaComRelatorio {
public:
    // Static because the list creates the windows itself and a test never holds a pointer to one:
    // the notes have to outlive each window. They also outlive a test, which is why SetUp clears
    // them.
    static inline QList<std::pair<QString, QString>> vistas;
    explicit JanelaTeste(QWidget* dono) : QDialog(dono) {
        // The caption starts as a marker text, so a note that carries the resolution proves the
        // label was rewritten between construction and showing.
        rel.pageHeader().addLabel(u"ppResoPI"_s, QRectF(0, 0, 50, 5), u"(padrão)"_s);
    }
    rpt::Report& relatorio() override { return rel; }

protected:
    // The zero timer puts the note and the closing off until an event loop runs, when the opener
    // has finished preparing the window. The tests read the notes straight after a click and run
    // no loop themselves, so the click has to run one, as a modal window does. The object name is
    // never set here; it comes from whoever opens the window.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            vistas.append({objectName(), rel.label(u"ppResoPI"_s).caption});
            reject();
        });
    }

private:
    rpt::Report rel{u"Relatorio"_s};
};

const QStringList kFormularios = {u"FGR_577_Anx01"_s, u"FGF_Anx02"_s, u"FGF_Anx03"_s, u"FGF_Anx04"_s,
                                  u"FGF_Anx05"_s,     u"FGF_Anx06"_s, u"FGF_Anx07"_s};

// Puts a JanelaTeste behind each annex form name and a recorder in place of the report preview, so
// a click on the list leaves either a note in vistas or a text in avisos.
class ListaRGF : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& f : kFormularios) {
            // Any registration under the name goes first, so that the name leads to the test
            // window.
            janelas::removeRegistro(f);
            janelas::registra(f, [](QWidget* dono) -> QWidget* { return new JanelaTeste(dono); });
        }
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        // These are globals that keep their values from one test to the next, so each test starts
        // by setting them again.
        NumPortaria = u"249"_s;
        ResolucaoPI = u"Resolução 905/2009"_s;
        EntidadeCamara.clear();
        LegislativoRGF = false;
        JanelaTeste::vistas.clear();
        // Replaces the display of a preview by one line holding title, article and entities,
        // joined by bars. The function captures this fixture, so TearDown has to take it out
        // before the fixture is destroyed.
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            avisos << rpt::relatorioMostrado(w).label(u"PPRELATORIO"_s).caption + u"|"_s + rpt::relatorioMostrado(w).label(u"PPARTIGO"_s).caption +
                          u"|"_s + rpt::relatorioMostrado(w).label(u"PPENTIDADES"_s).caption;
        });
    }
    void TearDown() override {
        for (const QString& f : kFormularios) janelas::removeRegistro(f);
        rpt::setPreviewRunner({});
        EntidadeCamara.clear();
    }
    void sql(const QString& s, const QVariantList& p = {}) { db::executaSql(modulo->Conexao, s, p); }
    // Lines count from 1 as on screen, tree items from 0. The handler is called directly and works
    // on the current item, so that has to be set first.
    static void clica(TFrmImprimeGF& lista, int linha) {
        lista.ListView1->setCurrentItem(lista.ListView1->topLevelItem(linha - 1));
        lista.ListView1Click();
    }

    // Declared before modulo and therefore destroyed after it: the data module goes while its
    // database environment still exists.
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    QStringList avisos;
};

}  // namespace

TEST_F(ListaRGF, SeteLinhasFixasETitulos) {
    TFrmImprimeGF lista;
    EXPECT_EQ(lista.objectName(), u"FrmImprimeGF"_s);
    EXPECT_EQ(lista.TIT->text(), u"Anexos da Portaria 249 - STN"_s);
    EXPECT_EQ(lista.Label1->text(), u"Relatório de Gestão Fiscal"_s);
    // Each entry is the three columns of a line joined by bars. The blank after "Anexo II" belongs
    // to the expected text.
    const QStringList esperadas = {
        u"01|Anexo I|Despesa com Pessoal"_s,
        u"02|Anexo II |Dívida Consolidada"_s,
        u"03|Anexo III|Garantias e Contragarantias de Valores"_s,
        u"04|Anexo IV|Operações de Crédito"_s,
        u"05|Anexo V|Disponibilidade de Caixa"_s,
        u"06|Anexo VI|Restos a Pagar"_s,
        u"07|Anexo VII|Demonstrativo Simplificado do Relatório de Gestão Fiscal"_s,
    };
    // Stops the test on a wrong count, since the loop below would otherwise ask for items that are
    // not there.
    ASSERT_EQ(lista.ListView1->topLevelItemCount(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        const QTreeWidgetItem* it = lista.ListView1->topLevelItem(i);
        EXPECT_EQ(QStringList({it->text(0), it->text(1), it->text(2)}).join(u'|'), esperadas[i]);
    }
    EXPECT_TRUE(janelas::registrada(u"FrmImprimeGF"_s)) << "the main window's \"RGF 249\" opens it by name";
}

// With TIPO 1 and no chamber chosen, seven clicks give seven windows in click order, no notice,
// and LegislativoRGF stays false.
TEST_F(ListaRGF, ExecutivoAbreCadaJanelaComAResolucao) {
    sql(u"UPDATE TABEMPRESA SET TIPO = 1"_s);
    TFrmImprimeGF lista;
    for (int l = 1; l <= 7; ++l) clica(lista, l);
    ASSERT_EQ(JanelaTeste::vistas.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(JanelaTeste::vistas[i].first, kFormularios[i]);
        EXPECT_EQ(JanelaTeste::vistas[i].second, u"Resolução 905/2009"_s);
    }
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_FALSE(LegislativoRGF);
}

TEST_F(ListaRGF, CamaraRecebeOAvisoNosAnexosDoExecutivo) {
    EntidadeCamara = u"2"_s;
    TFrmImprimeGF lista;
    for (int l = 1; l <= 7; ++l) clica(lista, l);
    EXPECT_TRUE(LegislativoRGF);
    QStringList abertas;
    for (const auto& v : JanelaTeste::vistas) abertas << v.first;
    EXPECT_EQ(abertas, (QStringList{u"FGR_577_Anx01"_s, u"FGF_Anx05"_s, u"FGF_Anx06"_s, u"FGF_Anx07"_s}));
    EXPECT_EQ(avisos,
              (QStringList{
                  u"DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA|RGF -  Anexo II (LRF, Art. 55, Inciso I, alínea \"b\")|"
                  u"RELATÓRIO DE GESTÃO FISCAL"_s,
                  u"DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES|RGF - ANEXO III (LRF, art. 55, inciso I, "
                  u"alínea \"c\" e art. 40, § 1º)|RELATÓRIO DE GESTÃO FISCAL"_s,
                  u"DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO|RGF - ANEXO IV (LRF, art. 55, inciso I, alínea \"d\" e "
                  u"inciso III alínea \"c\")|RELATÓRIO DE GESTÃO FISCAL"_s}));
}

TEST_F(ListaRGF, RegraDoLegislativoPeloTipoOuPeloNome) {
    struct Caso {
        const char16_t* tipo;
        bool camara;
    };
    // A type counts as a chamber when it is 2, blanks around it ignored, or when its text names a
    // câmara in either letter case. An empty type does not.
    for (const Caso& c : {Caso{u"2", true}, Caso{u" 2 ", true}, Caso{u"1", false}, Caso{u"Câmara Municipal", true},
                          Caso{u"câmara municipal", true}, Caso{u"Prefeitura", false}, Caso{u"", false}})
        EXPECT_EQ(TipoIndicaCamara(QString::fromUtf16(c.tipo)), c.camara) << QString::fromUtf16(c.tipo).toStdString();

    // On the database: an entity without a type counts by its name.
    struct CasoBanco {
        QVariant tipo;
        const char16_t* nome;
        const char16_t* camaraEscolhida;
        bool esperado;
    };
    // The order of precedence, case by case: a chosen chamber wins even over TIPO 1; then a filled
    // TIPO decides, so TIPO 1 named "camara de vereadores" is not legislative; the name counts
    // only when TIPO is null.
    for (const CasoBanco& c :
         {CasoBanco{QVariant(), u"camara de vereadores", u"", true},
          CasoBanco{QVariant(1), u"camara de vereadores", u"", false}, CasoBanco{QVariant(2), u"Prefeitura", u"", true},
          CasoBanco{QVariant(1), u"Prefeitura", u"3", true}, CasoBanco{QVariant(), u"Prefeitura", u"", false}}) {
        // A default QVariant is bound as null, which gives the entity without a type.
        sql(u"UPDATE TABEMPRESA SET TIPO = ?"_s, {c.tipo});
        sql(u"UPDATE CADCLI SET CLNT1 = ?"_s, {QString::fromUtf16(c.nome)});
        EntidadeCamara = QString::fromUtf16(c.camaraEscolhida);
        EXPECT_EQ(CalculaLegislativo(), c.esperado) << QString::fromUtf16(c.nome).toStdString();
    }
}

TEST_F(ListaRGF, PlanilhaDoMaranhaoEPastaDeExportacao) {
    sql(u"UPDATE CADCLI SET EST = 'MA'"_s);
    // The two keys hold different paths, so a list that read the TCEMA entry instead of TCEMA_P632
    // would show in the box.
    ArquivoIni(amb.pastaExe, u"mulvane.ini"_s).grava(u"PLANILHA"_s, u"TCEMA"_s, u"/rreo.xls"_s);
    ArquivoIni(amb.pastaExe, u"mulvane.ini"_s).grava(u"PLANILHA"_s, u"TCEMA_P632"_s, u"/rgf.xls"_s);
    {
        TFrmImprimeGF lista;
        EXPECT_FALSE(lista.pnlVisXLS->isHidden());
        EXPECT_EQ(lista.Edit1->text(), u"/rgf.xls"_s);
        EXPECT_EQ(CaixaCaminhoLista(u"FrmImprimeGF"_s), u"/rgf.xls"_s);
    }
    // From here the export folder takes the box over, although the state is still MA. The new
    // setting is checked on a newly built list.
    sql(u"INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')"_s);
    ArquivoIni(amb.pastaExe, u"gorv.ini"_s).grava(u"EXPORTACAO"_s, u"PUBLICA"_s, u"/exporta"_s);
    TFrmImprimeGF lista;
    EXPECT_EQ(lista.RzGroupArq->title(),
              u" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a Publica(SC) "_s);
    EXPECT_EQ(lista.Edit1->text(), u"/exporta"_s);
    // Every click writes the box to gorv.ini, whatever it holds.
    lista.Edit1->setText(u"/outra"_s);
    clica(lista, 5);
    EXPECT_EQ(ArquivoIni(amb.pastaExe, u"gorv.ini"_s).le(u"EXPORTACAO"_s, u"PUBLICA"_s), u"/outra"_s);
}
