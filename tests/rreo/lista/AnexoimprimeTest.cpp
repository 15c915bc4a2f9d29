// The RREO annex list on a real database: its eighteen lines and which can be
// used, the path box and the two settings files, the click (settings written,
// entity recomputed, federal-only lines refused, annex windows opened by form
// name over the backdrop with their resolution caption, the notice of the
// legislative entities), the path button and the list's own life.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/inicio/LC101.h"
#include "core/janelas/OpenDiretorio.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "rreo/lista/UAnexoimprime.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace {

// What an annex window saw while it was shown.
struct Visto {
    // JanelaTeste never sets its own object name, so a name read here was given by the code that
    // opened the window.
    QString nomeForm;
    // resoPI1 stays empty for a window built with one label, since showEvent fills it only if the
    // second label is found.
    QString resoPI, resoPI1;
    bool sobreFundo = false;
};

// A tiny annex window: a dialog with a report holding the resolution labels;
// once shown it notes what it saw and closes itself.
class JanelaTeste : public QDialog, public JanelaComRelatorio {
public:
    // Static because the windows are gone by the time a test looks at the results; SetUp empties
    // both lists so that one test does not count another's windows.
    static inline QList<Visto> vistos;
    // A QPointer turns null when its widget is destroyed, which lets a test prove that the opener
    // freed the window without touching a dangling pointer.
    static inline QList<QPointer<QWidget>> criadas;

    // The caption "(padrão)" marks a label nobody has written to. A test that still reads it knows
    // the opener left the label alone.
    JanelaTeste(QWidget* dono, bool doisRotulos) : QDialog(dono) {
        rel.pageHeader().addLabel("ppResoPI", QRectF(0, 0, 50, 5), "(padrão)");
        if (doisRotulos) rel.pageHeader().addLabel("ppResoPI1", QRectF(0, 5, 50, 5), "(padrão)");
        criadas << QPointer<QWidget>(this);
    }
    rpt::Report& relatorio() override { return rel; }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The zero timer puts the work off until showEvent has returned and an event loop runs.
        // The tests read vistos straight after the click, so this must happen while the window is
        // still being run by the opener. With this as context object, the timer is dropped if the
        // window dies first.
        QTimer::singleShot(0, this, [this] {
            Visto v;
            v.nomeForm = objectName();
            v.resoPI = rel.label("ppResoPI").caption;
            // find may return nothing here, and the cast then gives null and the field is left
            // empty. The first label needs no such check, as the constructor adds it
            // unconditionally.
            if (auto* l = qobject_cast<rpt::Label*>(rel.find("ppResoPI1"))) v.resoPI1 = l->caption;
            v.sobreFundo = FrmFundos[0] != nullptr;
            vistos << v;
            // Ends the dialog so that the click that opened it can return; otherwise the test
            // would wait for a user.
            reject();
        });
    }

private:
    rpt::Report rel{"Relatorio"};
};

// The module's folder picker, driven as the user would: once shown, it
// selects a folder and presses "Selecionar".
class SeletorPasta : public TfrmOpenDiretorio {
public:
    SeletorPasta(QWidget* dono, const QString& pasta) : TfrmOpenDiretorio(dono), pasta_(pasta) {}

protected:
    void showEvent(QShowEvent* e) override {
        TfrmOpenDiretorio::showEvent(e);
        // As in JanelaTeste, the steps wait for the event loop so that the base class has finished
        // showing. The folder is selected before the button is pressed, because the button
        // confirms the current selection.
        QTimer::singleShot(0, this, [this] {
            RzShellTree1Change(pasta_);
            BtnSelecionarClick();
        });
    }

private:
    QString pasta_;
};

// Names cleared from the window registry before and after each test. A test that registers a
// window must use a name from this list, or the registration would leak into the next test.
// FrmImprime is not listed, since the last tests need it to stay registered.
const QStringList kFormularios = {"Form01", "Form02", "Form03",       "FQuadroV_577", "Form06",
                                  "Form07", "Form09", "FQuadroX_577", "Form11_Novo",  "Form13",
                                  "Form14", "Form16", "frmPPP",       "Form17",       "frmOpenDiretorio"};

class ListaRREO : public ::testing::Test {
protected:
    // Puts the process-wide state at known values: registry, open connection, ordinance number,
    // resolution text, chosen chamber and recorded windows. The title test expects "249" and the
    // annex test expects the resolution text set here.
    void SetUp() override {
        // Only the windows a test registers exist here.
        for (const QString& f : kFormularios) janelas::removeRegistro(f);
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        NumPortaria = "249";
        ResolucaoPI = "Resolução 905/2009";
        EntidadeCamara.clear();
        JanelaTeste::vistos.clear();
        JanelaTeste::criadas.clear();
    }
    // The registry, the preview runner and EntidadeCamara outlive the fixture. The runner matters
    // most: one test installs a lambda holding references to its local variables, which must not
    // be called once that test has ended.
    void TearDown() override {
        for (const QString& f : kFormularios) janelas::removeRegistro(f);
        rpt::setPreviewRunner({});
        EntidadeCamara.clear();
    }
    static void registraTeste(const QString& nome, bool doisRotulos = false) {
        // The flag is captured by value because the factory is called later, when registraTeste
        // has long returned.
        janelas::registra(nome,
                          [doisRotulos](QWidget* dono) -> QWidget* { return new JanelaTeste(dono, doisRotulos); });
    }
    void sql(const QString& s, const QVariantList& p = {}) { db::executaSql(modulo->Conexao, s, p); }
    // Opens the settings file anew for each read, in the environment's program folder. The tests
    // take an empty answer to mean that nothing was stored under the key.
    QString ini(const QString& arquivo, const QString& secao, const QString& chave) {
        return ArquivoIni(amb.pastaExe, arquivo).le(secao, chave);
    }
    static void clica(TFrmImprime& lista, int linha) {
        lista.ListView1->setCurrentItem(lista.ListView1->topLevelItem(linha - 1));
        lista.ListView1Click();
    }

    teste::AmbienteBaseDados amb{true, false};
    // Declared after amb and therefore destroyed before it, so the data module and its connection
    // go while the environment still exists.
    std::unique_ptr<Tdm> modulo;
};

bool habilitada(TFrmImprime& l, int linha) { return l.ListView1->topLevelItem(linha - 1)->flags() & Qt::ItemIsEnabled; }

}  // namespace

TEST_F(ListaRREO, DezoitoLinhasFixasETituloDaPortaria) {
    TFrmImprime lista;
    EXPECT_EQ(lista.objectName(), "FrmImprime");
    EXPECT_EQ(lista.windowTitle(), "Execução Orçamentária");
    EXPECT_EQ(lista.TIT->text(), "Anexos da Portaria 249 - STN");
    EXPECT_EQ(lista.Label1->text(), "Relatório Resumido da Execução Orçamentária");
    EXPECT_EQ(lista.ListView1->headerItem()->text(0), "Nº");
    EXPECT_EQ(lista.ListView1->headerItem()->text(1), "ANEXO");
    EXPECT_EQ(lista.ListView1->headerItem()->text(2), "DEMONSTRATIVO");
    // Each entry is the three columns joined by a bar and compared exactly, which includes the
    // trailing blank in "Anexo II ".
    const QStringList esperadas = {
        "01|Anexo I|Balanço Orçamentário",
        "02|Anexo II |Execução das Despesas por Função e SubFunção",
        "03|Anexo III|Receita Corrente Líquida",
        "04|Anexo IV|P/ UNIÃO",
        "05|Anexo V|Receitas e Despesas Previdenciárias do Regime Próprio dos Servidores Públicos",
        "06|Anexo VI|Resultado Nominal",
        "07|Anexo VII|Resultado Primário",
        "08|Anexo VIII|P/ UNIÃO",
        "09|Anexo IX|Restos a Pagar por Poder e Orgão",
        "10|Anexo X|Receitas e Despesas com Manutenção e Desenvolvimento do Ensino",
        "11|Anexo XI|Receitas de Operação de Crédito e Despesas de Capital",
        "12|Anexo XII|P/ UNIÃO",
        "13|Anexo XIII|Projeção Atuarial do Regime Próprio de Previdência Social dos Servidores Públicos",
        "14|Anexo XIV|Receitas de Alienação de Ativos e Aplicações de Recursos",
        "15|Anexo XV|P/ UNIÃO",
        "16|Anexo XVI|Receita Líquida de Impostos e das Despesas Próprias com Saúde",
        "17|Anexo XVII|Relatório Demostrativo das Parcerias Publico-Privadas",
        "18|Anexo XVIII|Relatório Resumido da Execução Orçamentária",
    };
    ASSERT_EQ(lista.ListView1->topLevelItemCount(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        const QTreeWidgetItem* it = lista.ListView1->topLevelItem(i);
        EXPECT_EQ(QStringList({it->text(0), it->text(1), it->text(2)}).join('|'), esperadas[i]);
        EXPECT_EQ(it->checkState(0), Qt::Unchecked);
    }
}

TEST_F(ListaRREO, SoLinhasComJanelaRegistradaOuDaUniaoFicamHabilitadas) {
    registraTeste("Form06");
    registraTeste("frmPPP");
    TFrmImprime lista;
    QList<int> habilitadas;
    for (int l = 1; l <= 18; ++l)
        if (habilitada(lista, l)) habilitadas << l;
    EXPECT_EQ(habilitadas, (QList<int>{4, 6, 8, 12, 15, 17}));

    // For a chamber every line that has a notice can be used; annex XVII
    // still needs its window.
    janelas::removeRegistro("frmPPP");
    // A chamber is chosen and a second list built. Form06 is the one annex window still
    // registered, so the other annex lines can owe their state only to the notice.
    EntidadeCamara = "2";
    TFrmImprime camara;
    habilitadas.clear();
    for (int l = 1; l <= 18; ++l)
        if (!habilitada(camara, l)) habilitadas << l;
    EXPECT_EQ(habilitadas, (QList<int>{17}));
}

TEST_F(ListaRREO, CaixaDoCaminhoPeloEstadoPelaExportacaoEPelosArquivosIni) {
    const QString legendaMA = " Informe o Caminho da Planilha do TCE-MA ";
    const QString legendaExp =
        " Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a Pública Informática ";
    struct Caso {
        const char* nome;
        const char* estado;
        const char* exportLRF;  // nullptr: no PARAMORC row
        bool comMulvane;
        bool visivel;
        QString legenda;
        QString texto;
    };
    // The cases fix the precedence. Without export, the state MA shows the box with the
    // spreadsheet path; with export on, the folder wins, even in MA. "C:\" is the text when no
    // path is stored, and the box holds it even while its panel is hidden.
    const Caso casos[] = {
        {"fora do MA sem exportação", "MS", nullptr, true, false, "", "C:\\"},
        {"MA com a planilha no mulvane.ini", "MA", "N", true, true, legendaMA, "/planilhas/RREO TCE.xls"},
        {"MA sem mulvane.ini", "MA", "N", false, true, legendaMA, "C:\\"},
        {"exportação ligada fora do MA", "PI", "S", true, true, legendaExp, "/exporta/publica"},
        {"MA e exportação: vale a pasta", "MA", "S", true, true, legendaExp, "/exporta/publica"},
    };
    // Written once and kept for all cases, so the cases with export off also prove that this
    // folder is not picked up by mistake.
    ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", "/exporta/publica");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE CADCLI SET EST = ?", {c.estado});
        sql("DELETE FROM PARAMORC");
        if (c.exportLRF) sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES (?)", {c.exportLRF});
        // The case before may have written this file. Without the removal, "MA sem mulvane.ini"
        // would read the path left by the previous case instead of falling back to "C:\".
        QFile::remove(amb.pastaExe + "/mulvane.ini");
        if (c.comMulvane) ArquivoIni(amb.pastaExe, "mulvane.ini").grava("PLANILHA", "TCEMA", "/planilhas/RREO TCE.xls");
        TFrmImprime lista;
        // The list is never shown here, so isVisible would be false in each case; isHidden tells
        // the panel's own state.
        EXPECT_EQ(!lista.pnlVisXLS->isHidden(), c.visivel);
        if (c.visivel) EXPECT_EQ(lista.RzGroupArq->title(), c.legenda);
        EXPECT_EQ(lista.Edit1->text(), c.texto);
        EXPECT_EQ(CaixaCaminhoLista("FrmImprime"), c.texto.trimmed()) << "the annex windows read the box by name";
    }
}

TEST_F(ListaRREO, CliqueNaAreaVaziaGravaACaixaNoGorvIniERecalculaOLegislativo) {
    registraTeste("Form06");
    TFrmImprime lista;
    lista.resize(800, 600);
    lista.show();
    EXPECT_FALSE(LegislativoRREO);
    ASSERT_TRUE(ini("gorv.ini", "EXPORTACAO", "PUBLICA").isEmpty());
    lista.ListView1->setCurrentItem(lista.ListView1->topLevelItem(5));
    // Changed after the list was built, so a true LegislativoRREO below can come only from the
    // recomputation done by the click.
    sql("UPDATE TABEMPRESA SET TIPO = 2");

    // A real click below the last line leaves nothing selected.
    QWidget* vp = lista.ListView1->viewport();
    const QPointF ponto(10, vp->height() - 2);
    // The point lies two pixels above the bottom of the viewport. This guards the premise that the
    // 800 by 600 list leaves blank space there; on a row, the test would check something else.
    ASSERT_EQ(lista.ListView1->itemAt(ponto.toPoint()), nullptr);
    ui::ScriptedResponder r;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, ponto, vp->mapToGlobal(ponto), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    // Lets anything the click has queued run first, so that the checks for no window and no
    // message box mean something.
    QCoreApplication::processEvents();

    EXPECT_EQ(ini("gorv.ini", "EXPORTACAO", "PUBLICA"), "C:\\");
    EXPECT_EQ(ini("gorv.ini", "GORV", "Ano"), "2012") << "the rest of gorv.ini stays";
    EXPECT_TRUE(LegislativoRREO);
    EXPECT_TRUE(JanelaTeste::vistos.isEmpty());
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(lista.ListView1->topLevelItem(5)->checkState(0), Qt::Unchecked);
}

TEST_F(ListaRREO, EntidadeLegislativaPeloTipoOuPeloNome) {
    struct Caso {
        const char* nome;
        bool comEmpresa;
        QVariant tipo;
        const char* cliente;
        bool legislativo;
    };
    // The type decides when there is one: type 1 is not legislative even with the name "Câmara
    // Municipal", and type 2 is, even for a "PREFEITURA". With a null type or no row the client
    // name decides, and a small initial c counts like a capital.
    const Caso casos[] = {
        {"tipo 1", true, 1, "Câmara Municipal", false},
        {"tipo 2", true, 2, "PREFEITURA MUNICIPAL", true},
        {"tipo nulo, nome com c minúsculo", true, QVariant(), "câmara municipal de são josé", true},
        {"sem linha em TABEMPRESA, nome com C", false, QVariant(), "CAMARA MUNICIPAL", true},
        {"sem linha em TABEMPRESA, prefeitura", false, QVariant(), "PREFEITURA MUNICIPAL", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM TABEMPRESA");
        if (c.comEmpresa) sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Entidade', ?)", {c.tipo});
        sql("UPDATE CADCLI SET CLNT1 = ?", {c.cliente});
        EXPECT_EQ(CalculaLegislativo(), c.legislativo);
    }
    // The last case left no TABEMPRESA row and a "PREFEITURA" name, which gave false. The chosen
    // chamber is thus the only thing that can turn the answer to true.
    EntidadeCamara = "3";
    EXPECT_TRUE(CalculaLegislativo()) << "a chamber chosen in the main window";
}

TEST_F(ListaRREO, LinhasDaUniaoRecusamParaQualquerEntidade) {
    // Runs with no chamber chosen and with one, because a chamber gets a printed notice for other
    // lines but must still be refused on these four.
    for (const char* camara : {"", "2"}) {
        EntidadeCamara = camara;
        TFrmImprime lista;
        for (int linha : {4, 8, 12, 15}) {
            SCOPED_TRACE(linha);
            // A fresh responder for each line starts with no recorded boxes, so the count of one
            // belongs to this click alone.
            ui::ScriptedResponder r;
            clica(lista, linha);
            ASSERT_EQ(r.caixas().size(), 1);
            EXPECT_EQ(r.caixas()[0].titulo, "Atenção");
            EXPECT_EQ(r.caixas()[0].texto, "Relatório não disponível para Municípios!");
            EXPECT_EQ(r.caixas()[0].botoes, ui::Botoes(ui::Botao::Ok));
        }
    }
}

TEST_F(ListaRREO, AnexoAbertoPeloNomeSobreOFundoComAResolucaoELiberado) {
    registraTeste("Form06");
    registraTeste("Form01", true);
    registraTeste("frmPPP");
    TFrmImprime lista;
    // The click order 6, 1, 17 fixes the order of the records checked below: vistos[0] is Form06,
    // vistos[1] is Form01 and vistos[2] is frmPPP.
    clica(lista, 6);
    clica(lista, 1);
    clica(lista, 17);
    ASSERT_EQ(JanelaTeste::vistos.size(), 3);
    EXPECT_EQ(JanelaTeste::vistos[0].nomeForm, "Form06");
    EXPECT_EQ(JanelaTeste::vistos[0].resoPI, "Resolução 905/2009");
    EXPECT_TRUE(JanelaTeste::vistos[0].sobreFundo);
    EXPECT_EQ(JanelaTeste::vistos[1].nomeForm, "Form01");
    EXPECT_EQ(JanelaTeste::vistos[1].resoPI, "Resolução 905/2009");
    EXPECT_EQ(JanelaTeste::vistos[1].resoPI1, "Resolução 905/2009");
    EXPECT_EQ(JanelaTeste::vistos[2].nomeForm, "frmPPP");
    EXPECT_EQ(JanelaTeste::vistos[2].resoPI, "(padrão)") << "annex XVII gets no caption";
    for (const auto& j : JanelaTeste::criadas) EXPECT_TRUE(j.isNull()) << "every window is freed when it returns";
    // Each window saw a backdrop while it was shown, so null here proves that the backdrop was
    // taken down again afterwards.
    EXPECT_EQ(FrmFundos[0], nullptr);
    // The ticks show which annexes were opened.
    for (int l = 1; l <= 18; ++l)
        EXPECT_EQ(lista.ListView1->topLevelItem(l - 1)->checkState(0) == Qt::Checked, l == 1 || l == 6 || l == 17) << l;
    // A new list starts without ticks.
    TFrmImprime outra;
    EXPECT_EQ(outra.ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_F(ListaRREO, LinhaSemJanelaRegistradaNaoAbreNada) {
    TFrmImprime lista;
    ui::ScriptedResponder r;
    // The handler is called directly, so it cannot be the tree ignoring a mouse click on a
    // disabled row that keeps the window from opening.
    clica(lista, 7);
    EXPECT_TRUE(JanelaTeste::vistos.isEmpty());
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(lista.ListView1->topLevelItem(6)->checkState(0), Qt::Unchecked);
}

TEST_F(ListaRREO, CamaraImprimeOAvisoEmVezDoAnexoMasAbreOAnexoXVII) {
    registraTeste("Form06");
    registraTeste("frmPPP");
    rpt::Document doc;
    int previas = 0;
    double zoom = 0;
    // Takes the place of the preview window: it copies the document shown, notes the zoom and
    // counts the calls. The captured locals live as long as the test, and TearDown removes the
    // runner.
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) {
        doc = rpt::documentoMostrado(w);
        zoom = w.zoom();
        ++previas;
    });
    sql("UPDATE TABEMPRESA SET TIPO = 2");
    sql("UPDATE CADCLI SET CLNT1 = 'CÂMARA MUNICIPAL DE SÃO JOSÉ'");
    TFrmImprime lista;

    struct Caso {
        int linha;
        QString titulo, modelo, artigo;
    };
    const Caso casos[] = {
        {1, "BALANÇO ORÇAMENTÁRIO", "ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL",
         "LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º - Anexo I"},
        {5, "DEMONST. RECEITAS E DESPESAS PREVIDENCIARIAS REGIME PRÓPRIO SERV PÚBLICOS",
         "ORÇAMENTO DA SEGURIDADE SOCIAL", "LRF, Art. 53, Inciso II - Anexo V"},
        {6, "DEMONSTRATIVO DO RESULTADO NOMINAL", "ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL",
         "LRF, Art. 53, § 1º, Inciso III - Anexo VI"},
        {11, "DEMONSTRATIVO DAS RECEITAS DE OPERAÇÃO DE CRÉDITO E DESPESAS DE CAPITAL",
         "ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL", "LRF, Art. 53, § 1º, Inciso I - Anexo XI"},
        {18, "DEMONSTRATIVO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", "ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL",
         "LRF, Art. 48 - Anexo XVIII"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // Comparing with the count before the click shows that each line brings up exactly one
        // preview, and that doc holds this line's page rather than the one before.
        const int antes = previas;
        clica(lista, c.linha);
        ASSERT_EQ(previas, antes + 1);
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList linhas = lines(doc.pages[0]);
        // The first three lines are the same for each annex: client, municipality and report
        // title. The next three come from the case, so a mixed-up table row would show here.
        EXPECT_EQ(linhas.mid(0, 6),
                  (QStringList{"CÂMARA MUNICIPAL DE SÃO JOSÉ", "MUNICIPIO: São José do Rio Claro",
                               "RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", c.titulo, c.modelo, c.artigo}));
        const rpt::PageItem* memo = findComponent(doc.pages[0], "ppMemo1");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->text,
                  "Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :\n" + c.artigo);
    }
    EXPECT_DOUBLE_EQ(zoom, 95);
    EXPECT_EQ(doc.pages[0].sizeMm.toSize(), QSize(216, 279)) << "letter paper";
    EXPECT_TRUE(JanelaTeste::vistos.isEmpty()) << "no annex window for a chamber";

    // Annex XVII is the exception for chambers: its window opens and no notice is previewed, so
    // the count stays at 5, one for each case above.
    clica(lista, 17);
    ASSERT_EQ(JanelaTeste::vistos.size(), 1);
    EXPECT_EQ(JanelaTeste::vistos[0].nomeForm, "frmPPP");
    EXPECT_EQ(previas, 5);
}

TEST_F(ListaRREO, AvisoEmPdfTrazOsTextos) {
    sql("UPDATE TABEMPRESA SET TIPO = 2");
    TFrmImprime lista;
    const TFrmImprime::Linha& linha = TFrmImprime::Linhas()[2];
    // An empty runner lets ImprimeAviso fill the report without waiting for a preview window. The
    // same report is then sent to a PDF file, without a print dialog.
    rpt::setPreviewRunner([](rpt::PreviewWindow&) {});
    lista.ImprimeAviso(linha);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("aviso.pdf");
    lista.relatorio().deviceType = "PDF";
    lista.relatorio().showPrintDialog = false;
    lista.relatorio().textFileName = pdf;
    lista.relatorio().print();
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    // This needs the pdftotext program on the machine; if it cannot be started, the wait fails and
    // the test stops here.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"PREFEITURA MUNICIPAL", "MUNICIPIO: São José do Rio Claro",
                          "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA", "LRF, Art. 53, § 1º, Inciso I - Anexo III",
                          "Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(ListaRREO, BotaoDoCaminhoEscolhePlanilhaSemExportacao) {
    TFrmImprime lista;
    {
        // The block ends this responder before the next one is created, so that the cancelled
        // answer and its recorded box do not reach the second click.
        ui::ScriptedResponder r;
        r.cancela();
        lista.spArquivoClick();
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].tipo, ui::TipoCaixa::AbrirArquivo);
        EXPECT_TRUE(r.caixas()[0].filtro.startsWith("Planilhas Excel|*.xls"));
        EXPECT_EQ(lista.Edit1->text(), "C:\\");
        EXPECT_FALSE(QFile::exists(amb.pastaExe + "/mulvane.ini"));
    }
    ui::ScriptedResponder r;
    r.respondeTexto("/planilhas/TCE MA/RREO 2012.xls");
    // Disabled on purpose: the later check that the box is enabled then proves that choosing a
    // file switches it on.
    lista.Edit1->setEnabled(false);
    lista.spArquivoClick();
    EXPECT_EQ(lista.Edit1->text(), "/planilhas/TCE MA/RREO 2012.xls");
    EXPECT_TRUE(lista.Edit1->isEnabled());
    EXPECT_EQ(ini("mulvane.ini", "PLANILHA", "TCEMA"), "/planilhas/TCE MA/RREO 2012.xls");
    EXPECT_TRUE(ini("gorv.ini", "EXPORTACAO", "PUBLICA").isEmpty());
}

TEST_F(ListaRREO, BotaoDoCaminhoEscolhePastaComExportacao) {
    sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')");
    QTemporaryDir destino;
    TFrmImprime lista;
    EXPECT_EQ(lista.Edit1->text(), "") << "the export folder of gorv.ini, empty here";
    // A recognisable text, so that both the box and gorv.ini can be seen to keep the old value
    // when the chosen folder is refused.
    lista.Edit1->setText("anterior");
    {
        ui::ScriptedResponder r;
        r.respondeTexto(destino.path() + "/nao existe");
        lista.spArquivoClick();
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].tipo, ui::TipoCaixa::EscolherPasta);
        EXPECT_EQ(lista.Edit1->text(), "anterior") << "a folder that does not exist is not taken";
        EXPECT_EQ(ini("gorv.ini", "EXPORTACAO", "PUBLICA"), "anterior") << "written also when nothing was chosen";
    }
    {
        ui::ScriptedResponder r;
        r.respondeTexto(destino.path());
        lista.spArquivoClick();
        EXPECT_EQ(lista.Edit1->text(), destino.path());
        EXPECT_EQ(ini("gorv.ini", "EXPORTACAO", "PUBLICA"), destino.path());
        EXPECT_FALSE(QFile::exists(amb.pastaExe + "/mulvane.ini"));
    }
    // The module's own folder picker, when the program has it, is shown over
    // the backdrop and its DiretorioSelecionado is taken.
    QTemporaryDir outra;
    // Registered after the list was built and used twice, so the choice between this picker and
    // the standard folder box must be made at each click. The path is copied into the factory,
    // which may run after the temporary object is gone.
    janelas::registra("frmOpenDiretorio",
                      [p = outra.path()](QWidget* dono) -> QWidget* { return new SeletorPasta(dono, p); });
    ui::ScriptedResponder r;
    lista.spArquivoClick();
    EXPECT_TRUE(r.caixas().isEmpty());
    // The module's picker hands back the folder with a closing slash, unlike the standard box
    // above, whose path was taken as it was.
    EXPECT_EQ(lista.Edit1->text(), outra.path() + "/");
    EXPECT_EQ(ini("gorv.ini", "EXPORTACAO", "PUBLICA"), outra.path() + "/");
}

TEST_F(ListaRREO, RegistradaPeloNomeDoFormularioEFechadaComoFilhaMdi) {
    ASSERT_TRUE(janelas::registrada("FrmImprime"));
    QMdiArea area;
    QPointer<QWidget> lista = janelas::cria("FrmImprime");
    ASSERT_NE(qobject_cast<TFrmImprime*>(lista.data()), nullptr);
    EXPECT_EQ(FrmImprime, lista.data());
    // The sub-window becomes the owner of the list, so closing has to remove both; the two
    // QPointers show whether it did.
    QPointer<QMdiSubWindow> sub = area.addSubWindow(lista);
    sub->showMaximized();
    EXPECT_EQ(janelas::localiza("FrmImprime"), lista.data());
    static_cast<TFrmImprime*>(lista.data())->BitFecharClick();
    // No event loop runs in this test, so deletions put off with deleteLater are carried out here
    // by hand; without this the null checks would come too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull()) << "the list is freed when closed";
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(FrmImprime, nullptr);
    EXPECT_TRUE(CaixaCaminhoLista("FrmImprime").isEmpty());
}

TEST_F(ListaRREO, ErroDoBancoNoCliqueChegaAoTratadorENadaMaisAcontece) {
    registraTeste("Form06");
    TFrmImprime lista;
    lista.resize(800, 600);
    lista.show();
    QTreeWidgetItem* linha6 = lista.ListView1->topLevelItem(5);
    const QRect r6 = lista.ListView1->visualItemRect(linha6);
    // The table goes away under the list (the statement read at creation
    // is released first, as the next click prepares it again).
    modulo->qrAtualiza.fecha();
    // RDB$DATABASE is a system table of Firebird, so this statement stays valid after TABEMPRESA
    // is dropped.
    modulo->qrAtualiza.setSql("SELECT 1 FROM RDB$DATABASE");
    sql("DROP TABLE TABEMPRESA");
    QWidget* vp = lista.ListView1->viewport();
    const QPointF ponto(r6.center().x() + 40, r6.center().y());
    ui::ScriptedResponder r;
    // Real mouse events are sent instead of calling clica, so the database error passes through
    // event dispatch as it would in the running program, not straight into the test body.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, ponto, vp->mapToGlobal(ponto), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(r.caixas().size(), 1) << "the program's error handler told the user";
    EXPECT_TRUE(r.caixas()[0].texto.contains("TABEMPRESA")) << r.caixas()[0].texto.toStdString();
    // Fixes the order inside the click: the path is saved first and the entity computed next, so a
    // failing query does not lose the path but does stop the annex from opening or being ticked.
    EXPECT_EQ(ini("gorv.ini", "EXPORTACAO", "PUBLICA"), "C:\\") << "stored before the entity was read";
    EXPECT_TRUE(JanelaTeste::vistos.isEmpty());
    EXPECT_EQ(linha6->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(lista.isVisible());
}
