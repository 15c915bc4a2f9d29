// The SIGAP export screen, offscreen: period months, December ticks, flags,
// the annex buttons' steps, and the RGF run on a test database and the
// fixture data files (checks, files written, nothing written on a bad source,
// a failed write reported in the closing message).
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "export/sigap/USIGAP_RO.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/comum/SistemaCheio.h"
#include "tests/export/sigap/AmbienteTelaSigap.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;

namespace {

// The output of an RGF run without the annual box; with it, RGFdisponibilidadeCaixa.xml and
// RGFrestosPagar.xml are added. The names stand in alphabetical order to match a folder listing,
// which is not the order of writing: the closing message of a failed run starts with
// RGFretornoLimiteDespesaPessoal.xml.
const QStringList kCincoArquivos = {u"RGFdividaConsolidadaLiquida.xml"_s, u"RGFgarantiaContragarantia.xml"_s,
                                    u"RGFoperacaoCredito.xml"_s, u"RGFretornoLimiteDespesaPessoal.xml"_s,
                                    u"RGFtrajetoriaAjusteDividaConsolidada.xml"_s};

// The annex files of an RREO run without the annual box. Publicidade.xml is left out because it
// comes from the publication data and not from an annex, so the tests that compare the whole
// folder add it themselves.
const QStringList kQuatroRREO = {u"RRreceitaDespesaMDE.xml"_s, u"RRreceitaDespesaSAUDE.xml"_s,
                                 u"RRrestosUnidadeOrcamentaria.xml"_s, u"RRresultadoNominalDivida.xml"_s};

using teste_sigap::AmbienteTela;
using teste_sigap::flagsRGF;
using teste_sigap::flagsRREO;

// A stand-in for an RGF annex window: the components the screen presets by
// name, a report with `ppResoPI`, and a step run once it is up.
class JanelaRGF : public QDialog, public JanelaComRelatorio {
public:
    // Static because the screen creates the window through the registry and the test has no
    // instance to set a step on. The lambdas put here capture locals of the test by reference, so
    // they must not be run after that test ends.
    static inline std::function<void(JanelaRGF&)> aoMostrar;
    // A QPointer turns null when its object is destroyed, which lets a test see that the screen
    // freed the window after closing it.
    static inline QPointer<JanelaRGF> ultima;

    GrupoRadio* OP;
    QComboBox* comboQ;
    QComboBox* comboS;
    QComboBox* combomes;
    // The items reported by the group's clicked signal, in order. A preset that moved the group
    // without that signal would leave this empty, and the window's own handler would not have run.
    QList<int> cliquesOP;
    // Changes of any of the three period combos since construction. It has to stay 0 through a
    // preset, which shows that the screen sets the item without running the change handlers.
    int mudancasCombo = 0;
    rpt::Report rel{u"rel"_s};

    explicit JanelaRGF(QWidget* dono) : QDialog(dono) {
        OP = new GrupoRadio(u"OP"_s, QString(), 1, this);
        OP->defineItens({u"Quadrimestre"_s, u"Semestre"_s});
        // The first item is set before the signal is connected, so cliquesOP starts empty whatever
        // setItemIndex emits.
        OP->setItemIndex(0);
        connect(OP, &GrupoRadio::clicado, this, [this](int i) { cliquesOP << i; });
        comboQ = new QComboBox(this);
        comboQ->setObjectName(u"comboQ"_s);
        comboQ->addItems({u"1"_s, u"2"_s, u"3"_s});
        comboS = new QComboBox(this);
        comboS->setObjectName(u"comboS"_s);
        comboS->addItems({u"1"_s, u"2"_s});
        combomes = new QComboBox(this);
        combomes->setObjectName(u"combomes"_s);
        combomes->addItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
        // Connected after the items are in: adding the first item to an empty combo moves its
        // index from -1 to 0 and emits currentIndexChanged. Connected earlier, the three combos
        // would leave mudancasCombo at 3 before the screen had touched them.
        for (QComboBox* c : {comboQ, comboS, combomes})
            connect(c, &QComboBox::currentIndexChanged, this, [this] { ++mudancasCombo; });
        // The caption starts empty, so a text found in it later was put there by the screen.
        rel.title().addLabel(u"ppResoPI"_s, QRectF(0, 0, 50, 5), QString());
        ultima = this;
    }
    rpt::Report& relatorio() override { return rel; }
    QString resolucao() { return rel.label(u"ppResoPI"_s).caption; }

protected:
    // The step is put off to the event loop with a zero timer. During the show event a modal exec
    // has not started its loop yet, so closing the window here would come too early to end it.
    // With this window as the timer's context, the step is dropped if the window is destroyed
    // first.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            try {
                if (aoMostrar) aoMostrar(*this);
            } catch (...) {
                // The window is closed before the exception goes on, so that a step that throws
                // does not leave the modal loop waiting for a window that nobody closes. The
                // accept below is reached only when the step returns normally or there is no step.
                reject();
                throw;
            }
            accept();
        });
    }
};

// Stand-ins registered under the form names of two RGF and three RREO annex windows.
struct RegistroJanelasRGF {
    inline static const QStringList kNomes = {u"FGR_577_Anx01"_s, u"FGF_Anx05"_s, u"Form06"_s, u"Form13"_s,
                                              u"Form16"_s};
    // The tests create this before the screen, since the buttons depend on the registered names.
    // The factory copies the name because it runs long after the loop variable is gone, and gives
    // it to the window as its object name.
    RegistroJanelasRGF() {
        for (const QString& nome : kNomes)
            janelas::registra(nome, [nome](QWidget* dono) -> QWidget* {
                auto* j = new JanelaRGF(dono);
                j->setObjectName(nome);
                return j;
            });
    }
    // Takes the names out of the registry, which outlives the test, and drops the step. The tests
    // declare this object first, so it is destroyed after the locals that the step refers to;
    // clearing the step keeps a later test from running it on them.
    ~RegistroJanelasRGF() {
        for (const QString& nome : kNomes) janelas::removeRegistro(nome);
        JanelaRGF::aoMostrar = nullptr;
    }
};

// A bar given no parts: empty, on a range of one step (0..0 would make a
// busy indicator of it), so no total is left from the run before.
::testing::AssertionResult semPartes(const QProgressBar* barra) {
    // Both ends of the range are compared besides the value. A bar left at 7 of 7 by a run fails
    // and prints "7 de 0..7" with its name; one reset to 0 but still on 0..7 fails too.
    if (barra->value() == 0 && barra->minimum() == 0 && barra->maximum() == 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << barra->objectName().toStdString() << ": " << barra->value() << " de "
                                         << barra->minimum() << ".." << barra->maximum();
}

}  // namespace

TEST(TelaSigap, RegistradaParaOMenuDoEstadoRO) {
    EXPECT_TRUE(janelas::registrada(u"FrmSigapRO"_s));
    // Created through the registry by its form name, as a menu would do it, and not by its class.
    // The unique_ptr owns the widget and deletes it when the test ends.
    std::unique_ptr<QWidget> tela(janelas::cria(u"FrmSigapRO"_s));
    // The checked cast comes first and stops the test if the registry gave another type; the
    // static_cast below relies on it.
    ASSERT_NE(qobject_cast<TFrmSigapRO*>(tela.get()), nullptr);
    EXPECT_EQ(tela->windowTitle(), u"LRF SIGAP - RO"_s);
    auto* sigap = static_cast<TFrmSigapRO*>(tela.get());
    EXPECT_TRUE(sigap->BtnGerarRREO->isEnabled());
    EXPECT_EQ(sigap->RzPageControl2->currentWidget(), sigap->TabSheet4);
    EXPECT_FALSE(sigap->RzPageControl2->isTabVisible(2));
}

// Periods are item numbers from 0. With quadrimesters the closing month is (item + 1) * 4, so item
// 1 gives "08"; with semesters it is (item + 1) * 6, so item 1 gives "12". The months are kept as
// two-digit text.
TEST(TelaSigap, MesesDoPeriodoPorEstadoDosControles) {
    TFrmSigapRO tela;
    const struct {
        int referencia, periodo;
        QString mes;
    } rgf[] = {{0, 0, u"04"_s}, {0, 1, u"08"_s}, {0, 2, u"12"_s}, {1, 0, u"06"_s}, {1, 1, u"12"_s}};
    for (const auto& c : rgf) {
        // The kind of period is clicked before the item is chosen, because a change of kind
        // reloads the list and goes back to its first item. In the other order the chosen item
        // would be lost.
        tela.RbRef->findChildren<QRadioButton*>()[c.referencia]->click();
        tela.ComboBox2->setCurrentIndex(c.periodo);
        // The handler is called by hand after the index is set in code, so the test does not
        // depend on whether a change made by the program triggers it.
        tela.ComboBox2Change();
        EXPECT_EQ(TFrmSigapRO::Estado().MesRGF, c.mes) << c.referencia << "/" << c.periodo;
    }
    const QStringList meses = {u"02"_s, u"04"_s, u"06"_s, u"08"_s, u"10"_s, u"12"_s};
    // Item i closes in month 2 * (i + 1). The semester month changes between items 2 and 3: June
    // gives "06" and "06", August gives "08" and "12". The health annex needs this second month
    // because its period is the semester.
    for (int i = 0; i < 6; ++i) {
        tela.combomes->setCurrentIndex(i);
        tela.combomesChange();
        EXPECT_EQ(TFrmSigapRO::Estado().MesRREO, meses[i]);
        EXPECT_EQ(TFrmSigapRO::Estado().MesSemestreRREO, i < 3 ? u"06"_s : u"12"_s);
    }
    // A combo changed without its handler: entering the tab recomputes.
    tela.RbRef->findChildren<QRadioButton*>()[0]->click();
    tela.ComboBox2->setCurrentIndex(2);
    // An impossible month is put in the shared state, so the "12" expected below can come only
    // from entering the tab and not from an earlier calculation.
    TFrmSigapRO::Estado().MesRGF = u"xx"_s;
    tela.TabSheet4Enter();
    EXPECT_EQ(TFrmSigapRO::Estado().MesRGF, u"12"_s);
}

// Starts on the third quadrimester, an item the two-semester list does not have. The reload has to
// leave a valid item, the first, and the month has to follow it to "06"; a list reloaded without a
// new calculation would keep the month of the former period.
TEST(TelaSigap, SemestreRecarregaALista) {
    TFrmSigapRO tela;
    tela.ComboBox2->setCurrentIndex(2);
    tela.RbRef->findChildren<QRadioButton*>()[1]->click();
    ASSERT_EQ(tela.ComboBox2->count(), 2);
    EXPECT_EQ(tela.ComboBox2->itemText(1), u"2 - Julho - Dezembro"_s);
    EXPECT_EQ(tela.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(TFrmSigapRO::Estado().MesRGF, u"06"_s);
    tela.RbRef->findChildren<QRadioButton*>()[0]->click();
    EXPECT_EQ(tela.ComboBox2->count(), 3);
}

// The two dates sit on either side of the limit: 1 December ticks the annual boxes and 30 November
// does not. The flags are raised before the screen is shown, so finding them down proves that
// showing it lowers them and that prints of an earlier visit do not count.
TEST(TelaSigap, EntidadeAnoCaixasDeDezembroEFlagsAoMostrar) {
    AmbienteTela amb;
    for (const auto& [data, marcadas] : {std::pair{QDate(2012, 12, 1), true}, std::pair{QDate(2012, 11, 30), false}}) {
        // The date is copied into the lambda because the clock is static and must not refer to the
        // loop's variable.
        TFrmSigapRO::Relogio = [d = data] { return d; };
        flagsRGF(true);
        SIGAP_ANX6 = SIGAP_ANX16 = true;
        TFrmSigapRO tela;
        tela.show();
        EXPECT_EQ(tela.CkAnualRGF->isChecked(), marcadas);
        EXPECT_EQ(tela.CkAnualRREO->isChecked(), marcadas);
        EXPECT_FALSE(SIGAP_RGF_ANX1 || SIGAP_RGF_ANX4 || SIGAP_RGF_ANX5 || SIGAP_RGF_ANX6 || SIGAP_ANX6 || SIGAP_ANX16);
        EXPECT_EQ(TFrmSigapRO::Estado().CodEntidade, u"12"_s);
        EXPECT_EQ(TFrmSigapRO::Estado().AnoSIGAP, u"2012"_s);
    }
    EXPECT_TRUE(amb.respostas.caixas().isEmpty());
}

TEST(TelaSigap, MudarOPeriodoLimpaAsFlagsDosAnexosDoPeriodo) {
    TFrmSigapRO tela;
    flagsRGF(true);
    tela.ComboBox2->setCurrentIndex(1);
    tela.ComboBox2Change();
    EXPECT_FALSE(SIGAP_RGF_ANX1 || SIGAP_RGF_ANX2 || SIGAP_RGF_ANX3 || SIGAP_RGF_ANX4);
    EXPECT_TRUE(SIGAP_RGF_ANX5 && SIGAP_RGF_ANX6);  // the annual annexes have no period here
    flagsRGF(true);
    tela.RbRef->findChildren<QRadioButton*>()[1]->click();
    EXPECT_FALSE(SIGAP_RGF_ANX1 || SIGAP_RGF_ANX2 || SIGAP_RGF_ANX3 || SIGAP_RGF_ANX4);
    SIGAP_ANX9 = SIGAP_ANX13 = true;
    tela.combomes->setCurrentIndex(3);
    tela.combomesChange();
    EXPECT_FALSE(SIGAP_ANX9);
    EXPECT_TRUE(SIGAP_ANX13);
    // The flags are globals of the program and would reach the next test if left up.
    flagsRGF(false);
    SIGAP_ANX13 = false;
}

TEST(TelaSigap, BotaoDeAnexoAbreAJanelaEmModoSigapComOPeriodoTravado) {
    RegistroJanelasRGF registro;
    ResolucaoPI = u"Resolução 905/2009"_s;
    TFrmSigapRO tela;
    // The second semester is chosen so that the expected presets, item 1 in OP and item 1 in
    // comboS, both differ from the 0 the window starts with. With the first item, a missing preset
    // would pass unnoticed.
    tela.RbRef->findChildren<QRadioButton*>()[1]->click();  // semesters
    tela.ComboBox2->setCurrentIndex(1);
    tela.ComboBox2Change();
    bool modoNaJanela = false;
    QString resolucao;
    // Runs while the window is open, after the screen has done its presets. What exists only at
    // that time is checked here or copied into the locals for the checks after the button's
    // handler returns.
    JanelaRGF::aoMostrar = [&](JanelaRGF& j) {
        modoNaJanela = MODO_SIGAP;
        resolucao = j.resolucao();
        EXPECT_EQ(j.OP->ItemIndex(), 1);
        EXPECT_EQ(j.cliquesOP, QList<int>{1});  // the window's own handler ran
        EXPECT_FALSE(j.OP->isEnabled());
        EXPECT_EQ(j.comboS->currentIndex(), 1);
        EXPECT_FALSE(j.comboS->isEnabled());
        // The period is in semesters, so the screen locks the semester combo and leaves the
        // quadrimester one alone.
        EXPECT_TRUE(j.comboQ->isEnabled());
        EXPECT_EQ(j.mudancasCombo, 0);  // a preset runs no change handler
        // Plays the part of the print, which raises the annex's flag in SIGAP mode. If the screen
        // turned the mode on too late, the flag would stay down and the check after the visit
        // would fail.
        SIGAP_RGF_ANX1 = MODO_SIGAP;
    };
    ASSERT_TRUE(tela.SBRGFANX1->isEnabled());
    EXPECT_FALSE(tela.SBRGFANX2->isEnabled());  // no window of that name in this program
    // The window is modal, so this call returns after the step has run and the window has closed;
    // the locals filled by the step can be read from here on.
    tela.SBRGFANX1Click();
    EXPECT_TRUE(modoNaJanela);
    EXPECT_EQ(resolucao, u"Resolução 905/2009"_s);
    EXPECT_TRUE(SIGAP_RGF_ANX1);
    EXPECT_FALSE(MODO_SIGAP);
    EXPECT_TRUE(JanelaRGF::ultima.isNull());  // freed
    // Red text on a button marks the annex that was visited. SpeedButton1 has not been used yet
    // and must keep its own colour.
    EXPECT_EQ(tela.SBRGFANX1->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_NE(tela.SpeedButton1->palette().color(QPalette::ButtonText), QColor(Qt::red));

    // Annex V keeps the user's period.
    JanelaRGF::aoMostrar = [&](JanelaRGF& j) {
        EXPECT_TRUE(j.OP->isEnabled() && j.comboQ->isEnabled() && j.comboS->isEnabled());
        EXPECT_TRUE(j.cliquesOP.isEmpty());
    };
    tela.SpeedButton1Click();

    // A failing window: SIGAP mode still ends, the error is told.
    ui::ScriptedResponder respostas;
    // The exception leaves the step, closes the window and must reach the user as one box. SIGAP
    // mode is global: if it stayed on after the failure, annex windows opened later outside this
    // screen would still print in that mode.
    JanelaRGF::aoMostrar = [](JanelaRGF&) { throw std::runtime_error("falha na janela"); };
    tela.SBRGFANX1Click();
    EXPECT_FALSE(MODO_SIGAP);
    ASSERT_EQ(respostas.caixas().size(), 1);
    EXPECT_TRUE(respostas.caixas()[0].texto.contains(u"falha na janela"_s));
    flagsRGF(false);
}

// Bimesters are item numbers from 0. Annex VI takes the same item, annex XIII takes item 0, and
// annex XVI takes the semester, which is the item divided by 3: item 2 gives 0, while 3 and 4 give
// 1. Items 2 and 3 test both sides of that change.
TEST(TelaSigap, BotoesDoRREOTravamOBimestreDaTela) {
    RegistroJanelasRGF registro;
    TFrmSigapRO tela;
    const struct {
        int bimestre;
        QPushButton* botao;
        int item;
    } casos[] = {{4, tela.SBRREOANX6, 4},
                 {4, tela.SBRREOANX13, 0},
                 {4, tela.SBRREOANX16, 1},
                 {2, tela.SBRREOANX16, 0},
                 {3, tela.SBRREOANX16, 1}};
    for (const auto& c : casos) {
        tela.combomes->setCurrentIndex(c.bimestre);
        tela.combomesChange();
        // These start with values that the checks refuse, so a window that did not open, or whose
        // step did not run, fails the case.
        int item = -1;
        bool travado = false, modo = false;
        JanelaRGF::aoMostrar = [&](JanelaRGF& j) {
            item = j.combomes->currentIndex();
            travado = !j.combomes->isEnabled();
            modo = MODO_SIGAP;
            EXPECT_EQ(j.mudancasCombo, 0);
        };
        // A click on a disabled button does nothing in Qt, so this stops the test at the cause
        // instead of at the values the window would have set.
        ASSERT_TRUE(c.botao->isEnabled());
        c.botao->click();
        EXPECT_EQ(item, c.item) << c.botao->objectName().toStdString() << " bimestre " << c.bimestre + 1;
        EXPECT_TRUE(travado && modo);
        EXPECT_FALSE(MODO_SIGAP);
    }
    EXPECT_FALSE(tela.SBRREOANX9->isEnabled());
}

// The first n annexes are marked as printed, so the message has to name annex n + 1: with 2 flags
// it asks for annex III. The cases for V and VI tick the annual box, without which these two are
// not asked for. The blank folder comes with all six flags up, so nothing else can stop that run.
TEST(TelaSigap, VerificacoesNaOrdemSemGravarNada) {
    AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    const struct {
        QString pasta;
        int flags;  // how many of annexes I to VI are set, in order
        bool anual;
        QString mensagem;
    } casos[] = {
        {u"   "_s, 6, true, u"Informe o caminho onde o arquivo XML será gerado!!!"_s},
        {amb.pastaSaida(), 0, false, u"Efetue a geração do Anexo I da RGF!!!"_s},
        {amb.pastaSaida(), 1, false, u"Efetue a geração do Anexo II da RGF!!!"_s},
        {amb.pastaSaida(), 2, false, u"Efetue a geração do Anexo III da RGF!!!"_s},
        {amb.pastaSaida(), 3, false, u"Efetue a geração do Anexo IV da RGF!!!"_s},
        {amb.pastaSaida(), 4, true, u"Efetue a geração do Anexo V da RGF!!!"_s},
        {amb.pastaSaida(), 5, true, u"Efetue a geração do Anexo VI da RGF!!!"_s},
    };
    for (const auto& c : casos) {
        bool* flags[] = {&SIGAP_RGF_ANX1, &SIGAP_RGF_ANX2, &SIGAP_RGF_ANX3,
                         &SIGAP_RGF_ANX4, &SIGAP_RGF_ANX5, &SIGAP_RGF_ANX6};
        // Sets the flags up to the count and lowers the rest, so nothing remains from the case
        // before.
        for (int i = 0; i < 6; ++i) *flags[i] = i < c.flags;
        tela.EdtLocal->setText(c.pasta);
        tela.CkAnualRGF->setChecked(c.anual);
        amb.respostas.limpa();
        tela.BtnGerarRGFClick();
        EXPECT_EQ(amb.respostas.textos(), QList<QString>{c.mensagem});
        EXPECT_TRUE(amb.arquivosSaida().isEmpty());
    }
}

TEST(TelaSigap, ExecucaoRGFGravaCincoOuSeteArquivosValidos) {
    AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    int p2NaMensagem = -1, totalP2 = -1;
    bool bloqueado = false;
    // Called while the closing box is up, before the run has returned. This is the one point at
    // which the full bar and the disabled buttons can be seen, because the run resets both before
    // it ends.
    amb.respostas.aoPerguntar = [&](const ui::Caixa&) {
        p2NaMensagem = tela.P2->value();
        totalP2 = tela.P2->maximum();
        bloqueado = !tela.BtnGerarRGF->isEnabled() && !tela.SBRGFANX1->isEnabled();
    };
    // The run without the annual files comes first. Both write to the same folder, so in the other
    // order the two annual files would still be there when only five are expected.
    for (const bool anual : {false, true}) {
        flagsRGF(true);
        tela.CkAnualRGF->setChecked(anual);
        amb.respostas.limpa();
        tela.BtnGerarRGFClick();
        EXPECT_EQ(amb.respostas.textos(), QList<QString>{teste_sigap::sucesso(u"RGF"_s, amb.saida.path())});
        // The bar has seven parts with and without the annual box, and must be full in both cases
        // by the time the message is shown, even when five files are written.
        EXPECT_EQ(p2NaMensagem, 7);
        EXPECT_EQ(totalP2, 7);
        EXPECT_TRUE(bloqueado);
        EXPECT_TRUE(semPartes(tela.P2));
        EXPECT_TRUE(semPartes(tela.P1));
        EXPECT_TRUE(tela.BtnGerarRGF->isEnabled());
        QStringList esperados = kCincoArquivos;
        if (anual) esperados << u"RGFdisponibilidadeCaixa.xml"_s << u"RGFrestosPagar.xml"_s;
        esperados.sort();
        EXPECT_EQ(amb.arquivosSaida(), esperados);
        for (const QString& nome : esperados) {
            const QString raiz = nome.chopped(4);
            EXPECT_TRUE(teste_sigap::validaEsquema(amb.pastaSaida() + nome, raiz)) << nome.toStdString();
        }
    }
    // The screen's period reaches the files: the first quadrimester of 2012 by default.
    EXPECT_TRUE(teste_sigap::le(amb.pastaSaida() + u"RGFoperacaoCredito.xml"_s)
                    .contains("<opcMesAnoMovimento>2012-04-30</opcMesAnoMovimento>"));
    // The entity's code, "12" in the screen's state, goes out with zeros on the left to four
    // digits.
    EXPECT_TRUE(teste_sigap::le(amb.pastaSaida() + u"RGFoperacaoCredito.xml"_s)
                    .contains("<opcCodigoEntidade>0012</opcCodigoEntidade>"));
}

// The sources are read and checked before the first output file is opened. If the run wrote as it
// read, a defect in a later source would leave new files mixed with those of an earlier run, so
// the test compares the content of the files and not just their names.
TEST(TelaSigap, FonteDefeituosaParaAntesDeGravarQualquerArquivo) {
    AmbienteTela amb;
    // Files of an earlier run, all of them.
    QMap<QString, QByteArray> anteriores;
    for (const QString& nome :
         kCincoArquivos + QStringList{u"RGFdisponibilidadeCaixa.xml"_s, u"RGFrestosPagar.xml"_s}) {
        // Each earlier file has a text of its own, so a file overwritten or exchanged with another
        // is noticed.
        anteriores.insert(nome, "anterior de " + nome.toLatin1());
        QFile f(amb.pastaSaida() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anteriores[nome]);
    }
    // A data file replaced by a packet of one row of the given fields.
    const auto pacote = [&](const QString& nome, const QList<FieldDef>& campos, const QVariantList& linha) {
        // Builds the data file from the fields given, then fills the row by position, so the
        // values must follow the order of the fields. An empty row is accepted: the record is
        // posted with its fields unset, which serves the cases where the fault lies in the
        // declaration and not in a value.
        ClientDataSet cds;
        cds.SetFieldDefs(campos);
        cds.CreateDataSet();
        cds.Append();
        for (int i = 0; i < linha.size(); ++i) cds.Fields(i).SetValue(linha[i]);
        cds.Post();
        QFile::remove(amb.pastaDados + nome);
        cds.SaveToFile(amb.pastaDados + nome);
    };
    // Each case: the damage, and what the one message shown must name.
    const struct {
        const char* caso;
        std::function<void()> estraga;
        QStringList naMensagem;
    } casos[] = {
        {"pacote cortado",
         [&] {
             QFile f(amb.pastaDados + u"ANX4_RGF_SIGAP.XML"_s);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=");
         },
         {u"ANX4_RGF_SIGAP.XML"_s}},
        {"arquivo ausente", [&] { QFile::remove(amb.pastaDados + u"ANX03_P632.XML"_s); }, {u"ANX03_P632.XML"_s}},
        {"campo declarado ausente",
         [&] {
             // The packet is well formed but lacks Quad1Lim. The message has to name the missing
             // field as well as the file.
             pacote(u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s, {{u"Quad1PercDTP"_s, FieldType::Float}}, {1.0});
         },
         {u"Quad1Lim"_s, u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s}},
        {"campo declarado de outro tipo",
         [&] {
             // The fields are declared with their types except DISPONIBILIDADE, which is text
             // instead of a number. The row has no values, so the refusal can only come from the
             // declared type.
             QList<FieldDef> campos = {{u"VINGRUPO"_s, FieldType::String, 3},
                                       {u"VINCODIGO"_s, FieldType::String, 3},
                                       {u"VINCODIGONOME"_s, FieldType::String, 40},
                                       {u"VINCULADO"_s, FieldType::String, 1}};
             for (const char* f : {"APAGAR", "PROCESSADO", "NPROCESSADO", "SALDO_ANT_FINAL_PR", "SALDO_ANT_FINAL_NP",
                                   "SALDO_ANT_FINAL_TOTAL", "SALDO_ANT_PR", "SALDO_ANT_NP", "SALDO_ANT_TOTAL",
                                   "INSC_PR", "INSC_NP", "PAGO", "PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO"})
                 campos << FieldDef(QString::fromLatin1(f), FieldType::Float);
             campos << FieldDef(u"DISPONIBILIDADE"_s, FieldType::String, 20);
             pacote(u"ANX6_RGF_SIGAP.XML"_s, campos, {});
         },
         {u"DISPONIBILIDADE"_s, u"ANX6_RGF_SIGAP.XML"_s}},
        {"valor que não é número",
         [&] {
             // Here the text type of EXER_ANT is accepted and the fault is the value: "mil reais"
             // does not convert to a number. The conversion error has to reach the message
             // together with the field and the file.
             pacote(u"ANX03_P632.XML"_s,
                    {{u"SIGAPLRF_RO"_s, FieldType::String, 30},
                     {u"EXER_ANT"_s, FieldType::String, 20},
                     {u"TIPOGERACAO"_s, FieldType::String, 1},
                     {u"NOME"_s, FieldType::String, 80}},
                    {u"203010100000000"_s, u"mil reais"_s, u"Q"_s, u"Aval"_s});
         },
         {u"EXER_ANT"_s, u"ANX03_P632.XML"_s, u"Data ou Número Inválido"_s}},
        {"valor declarado gravado como texto",
         [&] {
             // The opposite of the case before: "8e+06" would convert to 8000000, yet the field is
             // refused because this file must declare it as a number. Reading it as text would
             // hide a data file written in the wrong way.
             pacote(u"ANX2_RGF_SIGAP.XML"_s,
                    {{u"ORDEM"_s, FieldType::Integer},
                     {u"SIGAPLRF_RO"_s, FieldType::String, 30},
                     {u"EXER_ANT"_s, FieldType::String, 20},
                     {u"TIPOGERACAO"_s, FieldType::String, 1},
                     {u"QUADR1"_s, FieldType::Float},
                     {u"QUADR2"_s, FieldType::Float},
                     {u"QUADR3"_s, FieldType::Float},
                     {u"NOME"_s, FieldType::String, 80}},
                    {1, u"202010100000000"_s, u"8e+06"_s, u"Q"_s, 1.0, 2.0, 3.0, u"Dívida"_s});
         },
         {u"O campo \"EXER_ANT\" do arquivo \"ANX2_RGF_SIGAP.XML\" não é do tipo esperado."_s}},
    };
    TFrmSigapRO tela;
    tela.show();
    for (const auto& c : casos) {
        // The fixtures are put back before each damage, so a case has a single fault and its
        // message cannot come from the one before.
        amb.restauraDados();
        c.estraga();
        tela.EdtLocal->setText(amb.pastaSaida());
        // The annual box is ticked so that the sources of annexes V and VI are read too; without
        // it the damaged annex VI file would not be reached.
        tela.CkAnualRGF->setChecked(true);
        flagsRGF(true);
        amb.respostas.limpa();
        tela.BtnGerarRGFClick();
        ASSERT_EQ(amb.respostas.caixas().size(), 1) << c.caso;
        for (const QString& parte : c.naMensagem)
            EXPECT_TRUE(amb.respostas.caixas()[0].texto.contains(parte))
                << c.caso << ": " << amb.respostas.caixas()[0].texto.toStdString();
        // The keys of a QMap come in ascending order, which is the order of the folder listing, so
        // the two lists can be compared directly.
        EXPECT_EQ(amb.arquivosSaida(), QStringList(anteriores.keys())) << c.caso;
        for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it)
            EXPECT_EQ(teste_sigap::le(amb.pastaSaida() + it.key()), it.value()) << c.caso;
        EXPECT_TRUE(tela.BtnGerarRGF->isEnabled());
    }
}

// A source without rows is refused as the TCE-MS export refuses one: the
// run stops with the message naming the file, writes nothing and says no
// "gerados com sucesso" (the court file would otherwise go out with its
// fixed records at 0.00).
TEST(TelaSigap, FonteSemLinhasRecusadaSemGravarNada) {
    AmbienteTela amb;
    const struct {
        QString fonte;
        bool rgf;
    } casos[] = {
        {u"ANX6_RREO_SIGAP.XML"_s, false},
        {u"ANX16_RREO_SIGAP.XML"_s, false},
        {u"PublicacaoSIGAP.XML"_s, false},
        {u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s, true},
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, true},
        {u"ANX2_RGF_SIGAP.XML"_s, true},
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, true},
    };
    TFrmSigapRO tela;
    tela.show();
    for (const auto& c : casos) {
        amb.restauraDados();
        // The folder is emptied first, so any file found after the run was written by it.
        for (const QString& n : amb.arquivosSaida()) QFile::remove(amb.pastaSaida() + n);
        {
            // The fixture's fields, no row.
            ClientDataSet cheio;
            // The fields are taken from the fixture itself, so the new file differs from a good
            // one only in having no rows. A missing or mistyped field would stop the run with
            // another message and the case would prove nothing.
            cheio.LoadFromFile(amb.pastaDados + c.fonte);
            ClientDataSet vazio;
            vazio.SetFieldDefs(cheio.FieldDefs());
            vazio.CreateDataSet();
            QFile::remove(amb.pastaDados + c.fonte);
            vazio.SaveToFile(amb.pastaDados + c.fonte);
        }
        tela.EdtLocal->setText(amb.pastaSaida());
        amb.respostas.limpa();
        if (c.rgf) {
            tela.CkAnualRGF->setChecked(true);
            flagsRGF(true);
            tela.BtnGerarRGFClick();
        } else {
            // The second bimester: the publication file has rows for its date.
            tela.combomes->setCurrentIndex(1);
            tela.combomesChange();
            // The three RREO sources tested here belong to files written without the annual box,
            // so it is off to keep the other annexes out of the case.
            tela.CkAnualRREO->setChecked(false);
            flagsRREO(true);
            tela.BtnGerarRREOClick();
        }
        const std::string caso = c.fonte.toStdString();
        ASSERT_EQ(amb.respostas.caixas().size(), 1) << caso;
        const QString texto = amb.respostas.caixas()[0].texto;
        // The whole sentence with the file's name is required, so that a run stopped for some
        // other reason does not pass.
        EXPECT_TRUE(texto.contains(u"O arquivo \"%1\" não tem linhas."_s.arg(c.fonte)))
            << caso << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"gerados com sucesso"_s)) << caso;
        EXPECT_TRUE(amb.arquivosSaida().isEmpty()) << caso << ": " << amb.arquivosSaida().join(u' ').toStdString();
        EXPECT_TRUE(tela.BtnGerarRGF->isEnabled() && tela.BtnGerarRREO->isEnabled());
    }
}

// One failure, one box: the closing message lists the files not written
// and the write's message, with no box of its own before it.
TEST(TelaSigap, ArquivoQueNaoPodeSerGravadoApareceNaMensagemFinal) {
    AmbienteTela amb;
    // A folder that is not empty takes the place of the file, so the write fails whoever runs the
    // test; a file without write permission would not stop a privileged user.
    ASSERT_TRUE(QDir().mkpath(amb.pastaSaida() + u"RGFgarantiaContragarantia.xml/ocupado"_s));
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    flagsRGF(true);
    tela.BtnGerarRGFClick();
    const QList<QString> textos = amb.respostas.textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(u" | "_s).toStdString();
    // Only the start is compared, because after the colon comes the cause given by the system,
    // which varies between platforms.
    EXPECT_TRUE(textos[0].startsWith(
        u"Arquivos de RGF gerados com erros!\rArquivos não gerados: RGFgarantiaContragarantia.xml\rErro: Não foi "
        u"possível gravar o arquivo %1RGFgarantiaContragarantia.xml: "_s.arg(amb.pastaSaida())))
        << textos[0].toStdString();
    EXPECT_EQ(textos[0].count(u"Erro: "_s), 1);
    EXPECT_EQ(amb.respostas.caixas()[0].icone, ui::Icone::Aviso);
    // The other four were written.
    for (const QString& nome : kCincoArquivos)
        if (nome != u"RGFgarantiaContragarantia.xml"_s) EXPECT_TRUE(QFileInfo(amb.pastaSaida() + nome).isFile());
}

// A full disk fails every file for one cause: one box, naming the files not
// written and the cause once (it was a box per file and a closing one).
TEST(TelaSigap, DiscoCheioDaUmaSoCaixa) {
    AmbienteTela amb;
    // Gives the run an output folder that can be filled and emptied on request. It is filled after
    // the screen is ready, so that the writes of the run are what fails, and emptied before the
    // checks.
    SistemaCheio disco;
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(disco.pasta());
    flagsRGF(true);
    tela.CkAnualRGF->setChecked(false);
    disco.enche();
    tela.BtnGerarRGFClick();
    disco.esvazia();
    const QList<QString> textos = amb.respostas.textos();
    ASSERT_EQ(textos.size(), 1) << disco.modo().toStdString() << ": " << textos.join(u" | "_s).toStdString();
    EXPECT_EQ(textos[0],
              u"Arquivos de RGF gerados com erros!\rArquivos não gerados: RGFretornoLimiteDespesaPessoal.xml, "
              u"RGFdividaConsolidadaLiquida.xml, RGFtrajetoriaAjusteDividaConsolidada.xml, "
              u"RGFgarantiaContragarantia.xml, RGFoperacaoCredito.xml\rErro: Não foi possível gravar o arquivo "
              u"%1/RGFretornoLimiteDespesaPessoal.xml: %2."_s.arg(disco.pasta(), disco.motivoEsperado()))
        << disco.modo().toStdString();
    // Hidden entries are listed too, so an unfinished or temporary file left behind by a failed
    // write is found.
    EXPECT_TRUE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The typed folder, trimmed, is the folder when it exists: the files go into
// it (glued to the names, they would land beside it, "saidaRGF...xml") and
// the closing message names it. A folder that does not exist or a file's
// name is refused with a message naming it, and nothing is written. A
// relative folder ("./", "saida") is refused asking for the full path: it
// took the files into the program's current folder.
TEST(TelaSigap, PastaDigitadaAparadaRecebeOsArquivosOuERecusada) {
    AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    // The output folder and a file beside it, in a folder of the test's own.
    const QDir pai(amb.saida.path());
    const QString pasta = pai.filePath(u"destino"_s);
    ASSERT_TRUE(pai.mkpath(u"destino"_s));
    const QString arquivo = pai.filePath(u"um_arquivo.txt"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto noDestino = [&] { return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    // The parent's content before the runs. A folder glued to a file's name would create
    // "destinoRGF...xml" here, beside the folder and not in it, and the comparison at the end of
    // each case would show it.
    const QStringList antesNoPai = pai.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A relative folder would be the program's current one: here the
    // output folder's parent, where "destino" and "./" exist.
    const QString atual = QDir::currentPath();
    // From here "destino" and "./" lead to folders that exist, so their refusal must be due to the
    // path being relative and not to a missing folder.
    ASSERT_TRUE(QDir::setCurrent(pai.path()));
    // Restores the current folder even when an ASSERT leaves the test early. It is declared after
    // amb and so destroyed before it, which takes the program out of the test's folder before that
    // environment is taken down.
    struct Volta {
        QString pasta;
        ~Volta() { QDir::setCurrent(pasta); }
    } volta{atual};
    enum class Resposta { Aceita, NaoExiste, Relativa };
    const struct {
        const char* caso;
        QString digitado;
        Resposta resposta;
    } casos[] = {
        {"pasta sem barra", pasta, Resposta::Aceita},
        {"pasta com brancos em volta", u"  "_s + pasta + u"/  "_s, Resposta::Aceita},
        {"pasta que não existe", pasta + u"/nao_existe"_s, Resposta::NaoExiste},
        {"pasta que não existe, com barra", pai.filePath(u"nao_existe/"_s), Resposta::NaoExiste},
        {"nome de um arquivo", arquivo, Resposta::NaoExiste},
        {"pasta atual", u"./"_s, Resposta::Relativa},
        {"pasta relativa que existe", u"destino"_s, Resposta::Relativa},
        {"pasta relativa que não existe", u" saida "_s, Resposta::Relativa},
    };
    QStringList cinco = kCincoArquivos;
    cinco.sort();
    for (const auto& c : casos) {
        // Removes what an accepted case wrote, since the refused ones expect the folder to be
        // empty.
        for (const QString& n : noDestino()) QFile::remove(pai.filePath(u"destino/"_s + n));
        tela.EdtLocal->setText(c.digitado);
        tela.CkAnualRGF->setChecked(false);
        flagsRGF(true);
        amb.respostas.limpa();
        tela.BtnGerarRGFClick();
        // The messages quote the text as typed but without the blanks around it: " saida " appears
        // as "saida".
        const QString texto = c.digitado.trimmed();
        if (c.resposta == Resposta::Aceita) {
            // Both accepted ways of typing the folder lead to the same message, which names it
            // without the final slash even when it was typed with one.
            EXPECT_EQ(amb.respostas.textos(), QList<QString>{teste_sigap::sucesso(u"RGF"_s, pasta)}) << c.caso;
            EXPECT_EQ(noDestino(), cinco) << c.caso;
        } else if (c.resposta == Resposta::Relativa) {
            EXPECT_EQ(amb.respostas.textos(),
                      QList<QString>{u"A pasta \"%1\" não é um caminho completo: informe o caminho completo da pasta "
                                     u"onde os arquivos serão gerados (começando por \"/\"). Nenhum arquivo foi "
                                     u"gerado."_s.arg(texto)})
                << c.caso;
            EXPECT_TRUE(noDestino().isEmpty()) << c.caso;
        } else {
            EXPECT_EQ(amb.respostas.textos(),
                      QList<QString>{u"A pasta \"%1\" não existe ou não é uma pasta: informe uma pasta existente onde "
                                     u"os arquivos serão gerados. Nenhum arquivo foi gerado."_s.arg(texto)})
                << c.caso;
            EXPECT_TRUE(noDestino().isEmpty()) << c.caso;
        }
        EXPECT_EQ(pai.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antesNoPai) << c.caso;
        EXPECT_TRUE(tela.BtnGerarRGF->isEnabled() && tela.BtnGerarRREO->isEnabled());
    }
}

// The chosen folder comes without a slash and is stored with one. The second visit is cancelled
// and must keep the text already there, neither clearing it nor adding a second slash.
TEST(TelaSigap, SeletorDePastaTerminaComBarra) {
    TFrmSigapRO tela;
    ui::ScriptedResponder respostas;
    respostas.respondeTexto(u"/dados/sigap"_s);
    tela.sbClick();
    EXPECT_EQ(tela.EdtLocal->text(), u"/dados/sigap/"_s);
    ASSERT_EQ(respostas.caixas().size(), 1);
    EXPECT_EQ(respostas.caixas()[0].titulo, u"Selecione onde o Arquivo será Gerado"_s);
    respostas.cancela();
    tela.sbClick();
    EXPECT_EQ(tela.EdtLocal->text(), u"/dados/sigap/"_s);
}

// --- the RREO run ------------------------------------------------------------------

TEST(TelaSigapRREO, VerificacoesNaOrdemSemGravarNada) {
    AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    // A marker for the case without publication data, whose box is compared in its title and icon
    // as well as its text. It is not a message of the screen.
    const QString semPublicacao = u"<sem publicação>"_s;
    const struct {
        QString pasta;
        bool publicacao;
        int flags;  // how many of VI, IX, X, XI, XIII, XVI are set, in order
        bool anual;
        int bimestre;
        QString mensagem;
    } casos[] = {
        {u" "_s, true, 6, true, 1, u"Informe o caminho onde o arquivo XML será gerado!!!"_s},
        // The publication data is looked at before any flag.
        {amb.pastaSaida(), false, 0, false, 1, semPublicacao},
        {amb.pastaSaida(), true, 0, false, 1, u"Efetue a geração do Anexo VI do RREO!!!"_s},
        {amb.pastaSaida(), true, 1, false, 1, u"Efetue a geração do Anexo IX do RREO!!!"_s},
        {amb.pastaSaida(), true, 2, false, 1, u"Efetue a geração do Anexo X do RREO!!!"_s},
        {amb.pastaSaida(), true, 3, true, 1, u"Efetue a geração do Anexo XI do RREO!!!"_s},
        {amb.pastaSaida(), true, 4, true, 1, u"Efetue a geração do Anexo XIII do RREO!!!"_s},
        // The health annex is needed in bimester 2 too, with or without the annual files.
        {amb.pastaSaida(), true, 5, true, 1, u"Efetue a geração do Anexo XVI do RREO!!!"_s},
        {amb.pastaSaida(), true, 3, false, 1, u"Efetue a geração do Anexo XVI do RREO!!!"_s},
    };
    const QString publicacao = amb.pastaDados + u"PublicacaoSIGAP.XML"_s;
    const QString guardada = amb.pastaDados + u"guardada.bin"_s;
    for (const auto& c : casos) {
        // The file is moved aside under another name instead of being deleted, so the cases that
        // follow find it again after the rename at the end of the loop.
        if (!c.publicacao) QFile::rename(publicacao, guardada);
        tela.combomes->setCurrentIndex(c.bimestre);
        tela.combomesChange();
        bool* flags[] = {&SIGAP_ANX6, &SIGAP_ANX9, &SIGAP_ANX10, &SIGAP_ANX11, &SIGAP_ANX13, &SIGAP_ANX16};
        for (int i = 0; i < 6; ++i) *flags[i] = i < c.flags;
        tela.EdtLocal->setText(c.pasta);
        tela.CkAnualRREO->setChecked(c.anual);
        amb.respostas.limpa();
        tela.BtnGerarRREOClick();
        ASSERT_EQ(amb.respostas.caixas().size(), 1) << c.mensagem.toStdString();
        const ui::Caixa caixa = amb.respostas.caixas()[0];
        if (c.mensagem == semPublicacao) {
            EXPECT_EQ(caixa.titulo, u"Atenção"_s);
            EXPECT_EQ(caixa.icone, ui::Icone::Aviso);
            EXPECT_EQ(caixa.texto,
                      u"Operação Cancelada!\rInforme os dados de Publicação na Configuração do sistema "
                      u"Gerador de arquivos do SIGAP.\rMenu Configurações 2011, Publicação LRF. "_s);
        } else {
            EXPECT_EQ(caixa.texto, c.mensagem);
        }
        EXPECT_TRUE(amb.arquivosSaida().isEmpty());
        if (!c.publicacao) QFile::rename(guardada, publicacao);
    }
    // Any letter case of the publication file will do.
    QFile::rename(publicacao, amb.pastaDados + u"publicacaosigap.xml"_s);
    // The folder, the bimester and the annual box remain as the last case left them, with a valid
    // folder and the box off. Raising the flags is all that is missing for a complete run.
    flagsRREO(true);
    amb.respostas.limpa();
    tela.BtnGerarRREOClick();
    EXPECT_EQ(amb.respostas.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, amb.saida.path())});
}

TEST(TelaSigapRREO, GravaQuatroOuSeisArquivosEAPublicidade) {
    AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    int p4 = -1, totalP4 = -1, totalP3 = -1, totalP1 = -1;
    QString statusRGF, statusRREO;
    bool bloqueado = false;
    // Read while the closing box is up, because the run clears the bars before it ends. The labels
    // then still show the last step of each part: annex XVI for the annexes and Publicidade.xml
    // for the publication.
    amb.respostas.aoPerguntar = [&](const ui::Caixa&) {
        p4 = tela.P4->value();
        totalP4 = tela.P4->maximum();
        totalP3 = tela.P3->maximum();
        totalP1 = tela.P1->maximum();
        statusRGF = tela.LblArqRGF->text();
        statusRREO = tela.LblArqRREO->text();
        bloqueado = !tela.BtnGerarRREO->isEnabled() && !tela.SBRREOANX6->isEnabled();
    };
    // The health file takes the end of the semester and not of the bimester: item 1, which ends in
    // April, gives 30 June, and item 5 gives 31 December.
    const struct {
        int bimestre;
        bool anual;
        QString saude;
    } casos[] = {{1, false, u"2012-06-30"_s}, {5, true, u"2012-12-31"_s}};
    for (const auto& c : casos) {
        // Emptied before each case so that the list of files is that of one run alone.
        for (const QString& n : amb.arquivosSaida()) QFile::remove(amb.pastaSaida() + n);
        tela.combomes->setCurrentIndex(c.bimestre);
        tela.combomesChange();
        flagsRREO(true);
        tela.CkAnualRREO->setChecked(c.anual);
        amb.respostas.limpa();
        tela.BtnGerarRREOClick();
        EXPECT_EQ(amb.respostas.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, amb.saida.path())});
        // The bar has six parts whether four or six annex files are written, so it has to be full
        // in the run without the annual files as well.
        EXPECT_EQ(p4, 6);
        EXPECT_EQ(totalP4, 6);
        EXPECT_EQ(totalP3, 9);  // the health file's rows, the last annex file built
        EXPECT_EQ(statusRREO, u"Gerando Anexo XVI"_s);
        EXPECT_EQ(statusRGF, u"Gerando Publicidade.xml"_s);
        EXPECT_TRUE(bloqueado);
        EXPECT_TRUE(semPartes(tela.P3));
        EXPECT_TRUE(semPartes(tela.P4));
        EXPECT_TRUE(tela.BtnGerarRREO->isEnabled());
        QStringList esperados = kQuatroRREO;
        esperados << u"Publicidade.xml"_s;
        if (c.anual) esperados << u"RRprojecaoAtuarialRPPS.xml"_s << u"RRreceitaOpeCreDespesaCapital.xml"_s;
        esperados.sort();
        EXPECT_EQ(amb.arquivosSaida(), esperados);
        for (const QString& nome : esperados)
            EXPECT_TRUE(teste_sigap::validaEsquema(amb.pastaSaida() + nome, nome.chopped(4))) << nome.toStdString();
        const QByteArray saude = teste_sigap::le(amb.pastaSaida() + u"RRreceitaDespesaSAUDE.xml"_s);
        EXPECT_TRUE(saude.contains("<rdsMesAnoMovimento>" + c.saude.toLatin1() + "</rdsMesAnoMovimento>"));
    }
    // Bimester 2: the fixture's publication row of 30 April 2012 for entity 12, both rows of it.
    tela.combomes->setCurrentIndex(1);
    tela.combomesChange();
    flagsRREO(true);
    tela.CkAnualRREO->setChecked(false);
    amb.respostas.limpa();
    tela.BtnGerarRREOClick();
    // The publication bar takes its total from the rows that match the entity and the date, and
    // the file must have a record for each of them.
    EXPECT_EQ(totalP1, 2);
    EXPECT_EQ(
        teste_sigap::registrosLidos(teste_sigap::le(amb.pastaSaida() + u"Publicidade.xml"_s), u"Publicidade"_s).size(),
        2);
}

// Files of an earlier run must survive a refused one with their content intact, so the run may
// neither overwrite them nor clear the folder before the sources have been checked.
TEST(TelaSigapRREO, FonteDefeituosaNaoGravaNemApagaNada) {
    AmbienteTela amb;
    QMap<QString, QByteArray> anteriores;
    for (const QString& nome : kQuatroRREO + QStringList{u"Publicidade.xml"_s}) {
        anteriores.insert(nome, "anterior de " + nome.toLatin1());
        QFile f(amb.pastaSaida() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anteriores[nome]);
    }
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    // Education and health both missing: the run stops at the first in its
    // order; the annual annexes' files are not read without the annual box.
    QFile::remove(amb.pastaDados + u"ANX10_RREO_SIGAP.XML"_s);
    QFile::remove(amb.pastaDados + u"ANX16_RREO_SIGAP.XML"_s);
    // The annex XIII source is missing as well, but it belongs to the annual files. With that box
    // off it must not be mentioned.
    QFile::remove(amb.pastaDados + u"ANX13_RREO_SIGAP.XML"_s);
    flagsRREO(true);
    tela.CkAnualRREO->setChecked(false);
    tela.BtnGerarRREOClick();
    ASSERT_EQ(amb.respostas.caixas().size(), 1);
    EXPECT_TRUE(amb.respostas.caixas()[0].texto.contains(u"ANX10_RREO_SIGAP.XML"_s))
        << amb.respostas.caixas()[0].texto.toStdString();
    EXPECT_EQ(amb.arquivosSaida(), QStringList(anteriores.keys()));
    for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it)
        EXPECT_EQ(teste_sigap::le(amb.pastaSaida() + it.key()), it.value());
    EXPECT_TRUE(tela.BtnGerarRGF->isEnabled() && tela.BtnGerarRREO->isEnabled());
}

// The files are written in the run's order: the closing message lists the
// ones that could not be, in that order, and the others are written.
TEST(TelaSigapRREO, ArquivosNaoGravadosNaOrdemDaExecucao) {
    AmbienteTela amb;
    // Listed in the order the run writes them, which is not alphabetical, because the expected
    // message is joined from this list.
    const QStringList bloqueados = {u"RRresultadoNominalDivida.xml"_s, u"RRprojecaoAtuarialRPPS.xml"_s,
                                    u"RRreceitaDespesaSAUDE.xml"_s, u"Publicidade.xml"_s};
    for (const QString& nome : bloqueados) ASSERT_TRUE(QDir().mkpath(amb.pastaSaida() + nome + u"/ocupado"_s));
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    // The projection file is among the blocked ones and is written only with the annual files, so
    // the box must be on.
    tela.CkAnualRREO->setChecked(true);
    flagsRREO(true);
    tela.BtnGerarRREOClick();
    // One box: the files in the run's order, the cause they share once.
    const QList<QString> textos = amb.respostas.textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(u" | "_s).toStdString();
    // The cause names the first blocked file alone, although four failed. What follows the colon
    // comes from the system and is not compared.
    EXPECT_TRUE(textos[0].startsWith(u"Arquivos de RREO gerados com erros!\rArquivos não gerados: "_s +
                                     bloqueados.join(u", "_s) + u"\rErro: Não foi possível gravar o arquivo "_s +
                                     amb.pastaSaida() + u"RRresultadoNominalDivida.xml: "_s))
        << textos[0].toStdString();
    EXPECT_EQ(textos[0].count(u"Erro: "_s), 1) << textos[0].toStdString();
    EXPECT_EQ(amb.respostas.caixas()[0].icone, ui::Icone::Aviso);
    // A failure does not stop the run: the nominal-result file is the first to fail and these
    // three must still be written.
    for (const QString& nome :
         {u"RRrestosUnidadeOrcamentaria.xml"_s, u"RRreceitaDespesaMDE.xml"_s, u"RRreceitaOpeCreDespesaCapital.xml"_s})
        EXPECT_TRUE(QFileInfo(amb.pastaSaida() + nome).isFile()) << nome.toStdString();
}

// A window that raises its flag and then fails to save its SIGAP file leaves
// the flag down: the run would otherwise send a file of another period.
TEST(TelaSigapRREO, FlagDoAnexoSoComOArquivoGravadoNaVisita) {
    AmbienteTela amb;
    RegistroJanelasRGF registro;
    TFrmSigapRO tela;
    tela.show();
    const QString arquivo = amb.pastaDados + u"ANX6_RREO_SIGAP.XML"_s;
    // The fixture is removed so that the first case starts with no file at all.
    QFile::remove(arquivo);
    const struct {
        const char* caso;
        bool grava;
        bool flag;
    } casos[] = {{"falha ao gravar", false, false}, {"gravou", true, true}, {"falha ao regravar", false, false}};
    for (const auto& c : casos) {
        SIGAP_ANX6 = false;
        JanelaRGF::aoMostrar = [&](JanelaRGF&) {
            SIGAP_ANX6 = true;  // raised before the save, as the window does
            if (c.grava) {
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The QFile closes at the end of this block, so the content is on disk before the
                // window closes and the screen decides about the flag.
                f.write("anexo VI");
            }
        };
        tela.SBRREOANX6Click();
        EXPECT_EQ(SIGAP_ANX6, c.flag) << c.caso;
    }
    // A second visit without printing keeps the flag of the first.
    SIGAP_ANX6 = true;
    JanelaRGF::aoMostrar = nullptr;
    tela.SBRREOANX6Click();
    EXPECT_TRUE(SIGAP_ANX6);
}
