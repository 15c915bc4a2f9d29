// The TCE-MS export screen, offscreen, with stand-in annex windows: the
// lists and labels, the flags cleared on show and on every list change, the
// fields each "Gerar &XML" sets and the run it calls, the legislative notice.
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "export/tcems/UFrmMs.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/lista/UAnexoimprime.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/export/tcems/RotuloVermelho.h"

using namespace Qt::StringLiterals;

namespace {

// Every form name the screen opens, label by label.
const QList<QPair<QString, QString>> kJanelas = {
    {u"Label1"_s, u"Form01"_s},     {u"Label2"_s, u"Form02"_s},        {u"Label3"_s, u"FQuadroX_577"_s},
    {u"Label19"_s, u"Form03"_s},    {u"Label20"_s, u"FQuadroV_577"_s}, {u"Label21"_s, u"Form06"_s},
    {u"Label22"_s, u"Form07"_s},    {u"Label23"_s, u"Form17"_s},       {u"Label24"_s, u"Form16"_s},
    {u"Label25"_s, u"frmPPP"_s},    {u"Label30"_s, u"Form11_Novo"_s},  {u"Label31"_s, u"Form13"_s},
    {u"Label32"_s, u"Form14"_s},    {u"Label9"_s, u"FGR_577_Anx01"_s}, {u"Label10"_s, u"FGF_Anx02"_s},
    {u"Label11"_s, u"FGF_Anx03"_s}, {u"Label12"_s, u"FGF_Anx04"_s},    {u"Label13"_s, u"FGF_Anx07"_s},
    {u"Label28"_s, u"FGF_Anx05"_s}, {u"Label29"_s, u"FGF_Anx06"_s},    {u"Label14"_s, u"FGR_577_Anx01"_s},
    {u"Label15"_s, u"FGF_Anx02"_s}, {u"Label16"_s, u"FGF_Anx03"_s},    {u"Label17"_s, u"FGF_Anx04"_s},
    {u"Label18"_s, u"FGF_Anx07"_s}, {u"Label26"_s, u"FGF_Anx05"_s},    {u"Label27"_s, u"FGF_Anx06"_s},
};

// A stand-in annex window: the components the screen presets by name, a
// report with `ppResoPI`, and a step run once it is up.
class JanelaTeste : public QDialog, public JanelaComRelatorio {
public:
    // Hook run for each window once it is up. It is static because the registry's factory builds
    // the window, so a test has no instance to attach to beforehand. Test lambdas capture locals
    // by reference, which is why RegistroTeste resets it.
    static inline std::function<void(JanelaTeste&)> aoMostrar;
    // Object names of the windows shown, in order of showing. Being static, it outlives the
    // windows, which are gone by the time a test looks.
    static inline QStringList abertas;

    GrupoRadio* OP;
    GrupoRadio* grunid;
    QComboBox* comboQ;
    QComboBox* comboS;
    QComboBox* combomes;
    QCheckBox* ckms;
    // Items reported by OP's `clicado`. A click on item 0 is recorded here although ItemIndex()
    // was already 0, so a preset to the first item can be told from no preset at all.
    QList<int> cliquesOP;
    // Index changes in the three combos, added up. It stays at 0 through a preset that moves a
    // combo only if the combo's signals are silent meanwhile.
    int mudancas = 0;
    rpt::Report rel{u"rel"_s};

    explicit JanelaTeste(QWidget* dono) : QDialog(dono) {
        OP = new GrupoRadio(u"OP"_s, QString(), 1, this);
        OP->defineItens({u"Quadrimestre"_s, u"Semestre"_s});
        OP->setItemIndex(0);
        connect(OP, &GrupoRadio::clicado, this, [this](int i) { cliquesOP << i; });
        grunid = new GrupoRadio(u"grunid"_s, QString(), 1, this);
        grunid->defineItens({u"R$1"_s, u"R$1000"_s});
        // Starts on the second item, so finding the first one selected later proves that the
        // screen moved it.
        grunid->setItemIndex(1);
        auto combo = [this](const QString& nome, int n) {
            auto* c = new QComboBox(this);
            c->setObjectName(nome);
            // Items go in before the connect below: the first item added to an empty combo moves
            // its index from -1 to 0, which would count as a change.
            for (int i = 1; i <= n; ++i) c->addItem(QString::number(i));
            connect(c, &QComboBox::currentIndexChanged, this, [this] { ++mudancas; });
            return c;
        };
        comboQ = combo(u"comboQ"_s, 3);
        comboS = combo(u"comboS"_s, 2);
        combomes = combo(u"combomes"_s, 6);
        ckms = new QCheckBox(this);
        ckms->setObjectName(u"ckms"_s);
        // Hidden at first, so that the test can tell when the screen reveals it.
        ckms->setVisible(false);
        rel.title().addLabel(u"ppResoPI"_s, QRectF(0, 0, 50, 5), QString());
    }
    rpt::Report& relatorio() override { return rel; }
    QString resolucao() { return rel.label(u"ppResoPI"_s).caption; }

protected:
    // Logs the window and closes it unattended. Presets must be in place before the event loop
    // next runs, because the hook reads the window then.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        abertas << objectName();
        // The zero timer puts the hook off until the show has been handled and the event loop
        // runs. accept() then ends the dialog, so a modal call can return without a user. With
        // `this` as context, the timer is dropped if the window dies first.
        QTimer::singleShot(0, this, [this] {
            if (aoMostrar) aoMostrar(*this);
            accept();
        });
    }
};

// Stand-ins under every form name (or only under `nomes`: the annex windows
// this program links are taken out of the registry for the test).
struct RegistroTeste {
    QStringList nomes;
    // Clears every name of kJanelas from the registry, then registers `apenas`, or the whole list
    // when that is empty. With {Form01, FGF_Anx05} only those two can be opened, and the other
    // labels face a missing window.
    explicit RegistroTeste(QStringList apenas = {}) : nomes(std::move(apenas)) {
        QStringList todos;
        for (const auto& [rotulo, nome] : kJanelas)
            if (!todos.contains(nome)) todos << nome;
        for (const QString& nome : todos) janelas::removeRegistro(nome);
        if (nomes.isEmpty()) nomes = todos;
        for (const QString& nome : nomes)
            janelas::registra(nome, [nome](QWidget* dono) -> QWidget* {
                auto* j = new JanelaTeste(dono);
                j->setObjectName(nome);
                return j;
            });
        // The list is static and may still hold names from an earlier test.
        JanelaTeste::abertas.clear();
    }
    ~RegistroTeste() {
        for (const QString& nome : nomes) janelas::removeRegistro(nome);
        JanelaTeste::aoMostrar = nullptr;
    }
};

// The flags module of the test as the program's `DMMS`.
struct ModuloMS {
    // DMMS points at this member, so a ModuloMS must be declared before the screen that uses it
    // and be destroyed after it.
    TDMMS flags;
    // Also puts the entity globals back to the executive with no chamber chosen, so that a test
    // does not depend on the one that ran before.
    ModuloMS() {
        DMMS = &flags;
        EntidadeLegislativa = false;
        EntidadeCamara.clear();
    }
    ~ModuloMS() {
        DMMS = nullptr;
        EntidadeLegislativa = false;
        EntidadeCamara.clear();
    }
};

// Gives null when the screen has no label of that name; habilitados() uses the result unchecked,
// so each label in kJanelas must exist on the screen.
RotuloAnexo* rotulo(TFrmMs& tela, const QString& nome) { return tela.findChild<RotuloAnexo*>(nome); }

// Names the enabled labels lying directly on `pagina`, in the order of kJanelas and not of their
// numbers. Expected lists must follow that order: on the semestral page Label26 and Label27 come
// after Label18.
QStringList habilitados(TFrmMs& tela, const QWidget* pagina) {
    QStringList r;
    for (const auto& [nome, forma] : kJanelas) {
        RotuloAnexo* l = rotulo(tela, nome);
        if (l->parentWidget() == pagina && l->isEnabled()) r << nome;
    }
    return r;
}

}  // namespace

TEST(TelaMs, RegistradaComListasRotulosETitulo) {
    ModuloMS ms;
    EXPECT_TRUE(janelas::registrada(u"FrmMs"_s));
    std::unique_ptr<QWidget> janela(janelas::cria(u"FrmMs"_s));
    auto* tela = qobject_cast<TFrmMs*>(janela.get());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(FrmMs, tela);
    EXPECT_EQ(tela->PnTitulo->text(), u"LRF Transparência"_s);
    EXPECT_EQ(tela->btncancel->text(), u"Fechar"_s);
    EXPECT_EQ(tela->RzPageControl1->tabText(0), u"Inferior a 50.000 habitantes"_s);
    EXPECT_EQ(tela->RzPageControl2->tabText(0), u"Bimestral"_s);
    EXPECT_EQ(tela->RzPageControl2->tabText(1), u"Quadrimestral"_s);
    EXPECT_EQ(tela->RzPageControl2->tabText(2), u"Semestral"_s);
    auto itens = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    };
    // Item texts are compared to the letter, including the double space before "Agosto" and the
    // trailing one after "Outubro".
    EXPECT_EQ(itens(tela->combomes),
              (QStringList{u"1 - Janeiro - Fevereiro"_s, u"2 - Março - Abril"_s, u"3 - Maio - Junho"_s,
                           u"4 - Julho -  Agosto"_s, u"5 - Setembro - Outubro "_s, u"6 - Novembro - Dezembro"_s}));
    EXPECT_EQ(itens(tela->ComboBox2),
              (QStringList{u"1 - Janeiro - Abril"_s, u"2 - Maio - Agosto"_s, u"3 - Setembro - Dezembro"_s}));
    // The second item begins with 7, its first month, so the leading digit is not the semester
    // number; the position in the list gives that.
    EXPECT_EQ(itens(tela->ComboBox3), (QStringList{u"1 - Janeiro - Junho"_s, u"7 - Julho - Dezembro"_s}));
    EXPECT_EQ(tela->Label23->text(), u"RREO - Resumido"_s);
    EXPECT_EQ(tela->Label18->text(), u"RGF - Anexo VII"_s);
    EXPECT_EQ(tela->Label1->cursor().shape(), Qt::PointingHandCursor);
    tela->show();
    EXPECT_EQ(tela->windowTitle(), u"Versão ("_s + VersaoModulo() + u")"_s);
    // Destroying the screen must also clear the global FrmMs, which pointed at it since creation.
    janela.reset();
    EXPECT_EQ(FrmMs, nullptr);
}

TEST(TelaMs, RotulosHabilitadosPorPeriodoEEntidade) {
    // Every window is registered, so a label found disabled here is disabled by the period or the
    // entity, not for lack of its window.
    RegistroTeste registro;
    ModuloMS ms;
    const QStringList sempreRREO{u"Label1"_s, u"Label2"_s, u"Label3"_s};
    const QStringList semestraisRREO =
        sempreRREO + QStringList{u"Label19"_s, u"Label20"_s, u"Label21"_s, u"Label22"_s, u"Label23"_s,
                                 u"Label24"_s, u"Label25"_s, u"Label30"_s, u"Label31"_s, u"Label32"_s};
    for (const bool legislativa : {false, true}) {
        // Set before the screen is built and shown, since the labels' state depends on it.
        EntidadeLegislativa = legislativa;
        TFrmMs tela;
        tela.show();
        // Where the list already stands on the item asked for, Qt signals no change; the pass for
        // b = 0 then checks what show() itself left behind.
        for (int b = 0; b < 6; ++b) {
            tela.combomes->setCurrentIndex(b);
            EXPECT_EQ(habilitados(tela, tela.TabBimestral), b == 2 || b == 5 ? semestraisRREO : sempreRREO)
                << "bimestre " << b + 1;
            // NUM_BIM is text and counts from 1: index 2 gives "3". BIM_3 is true for bimesters 3
            // and 6, those that close a semester.
            EXPECT_EQ(ms.flags.NUM_BIM, QString::number(b + 1));
            EXPECT_EQ(ms.flags.BIM_3, b == 2 || b == 5);
        }
        const QStringList quad{u"Label9"_s, u"Label10"_s, u"Label11"_s, u"Label12"_s, u"Label13"_s};
        for (int q = 0; q < 3; ++q) {
            tela.ComboBox2->setCurrentIndex(q);
            // Label28 and Label29 join only in the third period. The entity makes no difference on
            // this page, so the same list is expected in both outer passes.
            const QStringList esperado = q == 2 ? quad + QStringList{u"Label28"_s, u"Label29"_s} : quad;
            EXPECT_EQ(habilitados(tela, tela.TabQuadrimestral), esperado) << "quadrimestre " << q + 1;
        }
        for (int s = 0; s < 2; ++s) {
            tela.ComboBox3->setCurrentIndex(s);
            // Builds the list in kJanelas order. A chamber gets only Label14 in the first semester
            // and Label14, 18, 26 and 27 in the second; the executive gets Label14 to 18, then 26
            // and 27 as well.
            QStringList esperado{u"Label14"_s};
            if (!legislativa) esperado << u"Label15"_s << u"Label16"_s << u"Label17"_s;
            // RGF VII: always for the executive; the second semester for a chamber.
            if (!legislativa || s == 1) esperado << u"Label18"_s;
            if (s == 1) esperado << u"Label26"_s << u"Label27"_s;
            EXPECT_EQ(habilitados(tela, tela.TabSemestral), esperado)
                << "semestre " << s + 1 << (legislativa ? " legislativo" : " executivo");
        }
    }
}

TEST(TelaMs, RotuloDeJanelaForaDoProgramaFicaDesabilitado) {
    RegistroTeste registro({u"Form01"_s, u"FGF_Anx05"_s});
    ModuloMS ms;
    TFrmMs tela;
    tela.show();
    // The last bimester and the last four-month period enable the most labels, so whatever stays
    // disabled does so because its window is not registered.
    tela.combomes->setCurrentIndex(5);
    tela.ComboBox2->setCurrentIndex(2);
    EXPECT_EQ(habilitados(tela, tela.TabBimestral), QStringList{u"Label1"_s});
    EXPECT_EQ(habilitados(tela, tela.TabQuadrimestral), QStringList{u"Label28"_s});
    JanelaTeste::abertas.clear();
    tela.Label2->clica();
    EXPECT_TRUE(JanelaTeste::abertas.isEmpty());
}

TEST(TelaMs, FlagsLimpasAoMostrarEACadaMudancaDeLista) {
    RegistroTeste registro;
    ModuloMS ms;
    // A visit that printed annex III of bimester 3.
    {
        // The inner scope destroys this screen while `ms` lives on, so the flags it leaves are
        // what the second screen finds.
        TFrmMs tela;
        tela.show();
        tela.combomes->setCurrentIndex(2);
        // Plays the part of an annex window that marks its annex as printed. The flag must still
        // be set once clica() returns.
        JanelaTeste::aoMostrar = [&](JanelaTeste&) { ms.flags.ANX3 = true; };
        tela.Label19->clica();
        EXPECT_TRUE(ms.flags.ANX3);
        // Another bimester and back: the print no longer counts.
        tela.combomes->setCurrentIndex(3);
        tela.combomes->setCurrentIndex(2);
        EXPECT_FALSE(ms.flags.ANX3);
        // The other two lists must clear the flags as well, those of the RREO and of the RGF
        // alike, whichever page the list belongs to.
        for (QComboBox* lista : {tela.ComboBox2, tela.ComboBox3}) {
            ms.flags.ANX1 = ms.flags.RGF_ANX1 = true;
            lista->setCurrentIndex(1);
            EXPECT_FALSE(ms.flags.ANX1 || ms.flags.RGF_ANX1) << lista->objectName().toStdString();
        }
        // Leaves a stale flag on purpose, for the next show() to clear.
        ms.flags.ANX3 = true;
    }
    // The next visit starts on bimester 1, without the earlier prints.
    EXPECT_EQ(ms.flags.NUM_BIM, u"3"_s);
    TFrmMs tela;
    tela.show();
    EXPECT_FALSE(ms.flags.ANX3);
    EXPECT_EQ(ms.flags.NUM_BIM, u"1"_s);
    EXPECT_FALSE(ms.flags.BIM_3);
    EXPECT_FALSE(tela.Label19->isEnabled());
    // and its run is the first bimester's: annex III is not asked for.
    ui::ScriptedResponder r;
    // Needs some text, or the click would stop at the message about the folder.
    tela.EdtLocal->setText(u"/srv/"_s);
    tela.RzBitBtn1->click();
    // The message tells the bimester: with no annex printed, bimester 1 asks for annex I, whereas
    // bimester 3 would ask for annex III.
    EXPECT_EQ(r.textos(), QList<QString>{u"Efetue a geração do Anexo I da RREO para o Bimestre de referência!!!"_s});
}

TEST(TelaMs, RotuloAbreAJanelaComOPeriodoTravadoELevaOTextoAVermelho) {
    RegistroTeste registro;
    ModuloMS ms;
    // Set before any window opens; the screen puts this text into the report's `ppResoPI` label of
    // the windows that take it.
    ResolucaoPI = u"Resolução 905/2009"_s;
    TFrmMs tela;
    tela.show();
    tela.combomes->setCurrentIndex(5);
    tela.ComboBox2->setCurrentIndex(1);
    tela.ComboBox3->setCurrentIndex(1);
    // What the hook saw in the window, copied out because the window is freed before clica()
    // returns. The initial -9 matches no expected value, so a hook that never ran fails the
    // checks; -1 means "not preset".
    struct Visto {
        int combomes = -9, comboQ = -9, comboS = -9, op = -9;
        bool combomesTravado = false, comboSVisivel = false, comboQVisivel = true, opTravado = false;
        bool grunidR1Travado = false, ckmsMarcadoTravado = false;
        int mudancas = -1;
        QString resolucao;
    } v;
    JanelaTeste::aoMostrar = [&](JanelaTeste& j) {
        v.combomes = j.combomes->currentIndex();
        v.combomesTravado = !j.combomes->isEnabled();
        // Folds two facts into one number: the index if the combo is locked, -1 if the user can
        // still change it.
        v.comboQ = j.comboQ->isEnabled() ? -1 : j.comboQ->currentIndex();
        v.comboS = j.comboS->isEnabled() ? -1 : j.comboS->currentIndex();
        // isVisibleTo() asks whether the widget itself was hidden, whatever the state of the
        // window on the desktop.
        v.comboSVisivel = j.comboS->isVisibleTo(&j);
        v.comboQVisivel = j.comboQ->isVisibleTo(&j);
        // Reads the first recorded click rather than ItemIndex(), which is 0 from the start and
        // could not show a preset to item 0.
        v.op = j.cliquesOP.value(0, -1);
        v.opTravado = !j.OP->isEnabled();
        v.grunidR1Travado = j.grunid->ItemIndex() == 0 && !j.grunid->isEnabled();
        v.ckmsMarcadoTravado = j.ckms->isVisibleTo(&j) && j.ckms->isChecked() && !j.ckms->isEnabled();
        v.mudancas = j.mudancas;
        v.resolucao = j.resolucao();
    };
    struct Caso {
        RotuloAnexo* rotulo;
        int combomes;  // -1: not preset
        int comboQ, comboS, op;
        bool resolucao;
    };
    // The lists stand on bimester 6, four-month period 2 and semester 2. Label1 passes on index 5
    // as it is, while Label24 turns it into 1, the second half of the year. Label9 gets comboQ 1
    // with OP 0, Label14 gets comboS 1 with OP 1, and Label26 gets no period.
    const Caso casos[] = {
        {tela.Label1, 5, -1, -1, -1, true},  {tela.Label24, 1, -1, -1, -1, true},  {tela.Label31, 0, -1, -1, -1, false},
        {tela.Label32, 0, -1, -1, -1, true}, {tela.Label25, 5, -1, -1, -1, false}, {tela.Label9, -1, 1, -1, 0, true},
        {tela.Label14, -1, -1, 1, 1, true},  {tela.Label18, -1, -1, 1, 1, true},   {tela.Label26, -1, -1, -1, -1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo->objectName().toStdString());
        // Back to the impossible values, so that a case cannot pass on what the previous one saw.
        v = Visto{};
        EXPECT_FALSE(teste::vermelho(c.rotulo));
        c.rotulo->clica();
        // A combo left alone still shows its first item, hence 0 for -1. The lock checked next
        // separates that from a real preset to 0, as with Label31.
        EXPECT_EQ(v.combomes, c.combomes < 0 ? 0 : c.combomes);
        EXPECT_EQ(v.combomesTravado, c.combomes >= 0);
        EXPECT_EQ(v.comboQ, c.comboQ);
        EXPECT_EQ(v.comboS, c.comboS);
        EXPECT_EQ(v.op, c.op);
        EXPECT_EQ(v.opTravado, c.op >= 0);
        if (c.op == 1) EXPECT_TRUE(v.comboSVisivel && !v.comboQVisivel);
        EXPECT_EQ(v.mudancas, 0) << "a preset is no choice of the user";
        EXPECT_TRUE(v.grunidR1Travado);
        EXPECT_TRUE(v.ckmsMarcadoTravado);
        EXPECT_EQ(v.resolucao, c.resolucao ? u"Resolução 905/2009"_s : QString());
        EXPECT_TRUE(teste::vermelho(c.rotulo));
    }
    // Bimesters 1 to 3 give annex XVI its first item.
    tela.combomes->setCurrentIndex(2);
    tela.Label24->clica();
    EXPECT_EQ(v.combomes, 0);
    // Each window was freed when it returned.
    EXPECT_TRUE(tela.findChildren<JanelaTeste*>().isEmpty());
    // A freed window must also be out of reach of a lookup by name.
    EXPECT_EQ(janelas::localiza(u"Form01"_s), nullptr);
}

TEST(TelaMs, GerarXmlDeCadaPaginaDefineOPeriodoEChamaSuaExecucao) {
    RegistroTeste registro;
    ModuloMS ms;
    TFrmMs tela;
    tela.show();
    tela.EdtLocal->setText(u"  /srv/Exporta"_s);
    ui::ScriptedResponder r;
    const QString rreo = u" da RREO para o Bimestre de referência!!!"_s;

    // Bimestral: the bimester of the list; annex I is asked for first.
    ms.flags.SEMESTRE = true;
    // A run stops at its first missing annex, so exactly one message is expected. SEMESTRE was set
    // beforehand to show that this page resets it.
    tela.RzBitBtn1Click();
    EXPECT_FALSE(ms.flags.SEMESTRE);
    EXPECT_EQ(r.textos(), QList<QString>{u"Efetue a geração do Anexo I"_s + rreo});
    tela.combomes->setCurrentIndex(2);
    r.limpa();
    tela.RzBitBtn1Click();
    EXPECT_EQ(r.textos(), QList<QString>{u"Efetue a geração do Anexo III"_s + rreo});

    struct Caso {
        const char* nome;
        bool legislativa;
        QPushButton* botao;
        QComboBox* lista;
        int item;
        bool semestre;
        int quad;
        bool gera56;
        QString mensagem;  // the first refusal with RGF I printed
    };
    const QString quad = u" da RGF para o Quadrimestre de referência!!!"_s;
    const QString sem = u" da RGF para o Semestre de referência!!!"_s;
    const Caso casos[] = {
        {"quadrimestre 3, executivo", false, tela.RzBitBtn3, tela.ComboBox2, 2, false, 3, true,
         u"Efetue a geração do Anexo II"_s + quad},
        // The four-month page always runs the executive set.
        {"quadrimestre 1, camara", true, tela.RzBitBtn3, tela.ComboBox2, 0, false, 1, false,
         u"Efetue a geração do Anexo II"_s + quad},
        {"semestre 1, executivo", false, tela.RzBitBtn4, tela.ComboBox3, 0, true, 1, false,
         u"Efetue a geração do Anexo II"_s + sem},
        {"semestre 2, camara", true, tela.RzBitBtn4, tela.ComboBox3, 1, true, 2, true,
         u"Efetue a geração do Anexo V"_s + sem},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntidadeLegislativa = c.legislativa;
        c.lista->setCurrentIndex(c.item);
        // Must follow the choice in the list, because a change there clears the flags and the run
        // would then ask for annex I.
        ms.flags.RGF_ANX1 = true;
        r.limpa();
        c.botao->click();
        EXPECT_EQ(ms.flags.SEMESTRE, c.semestre);
        EXPECT_EQ(ms.flags.QUAD, c.quad);
        EXPECT_EQ(ms.flags.GERA_5_6, c.gera56);
        EXPECT_EQ(r.textos(), QList<QString>{c.mensagem});
    }
    // The folder as typed, untrimmed, is where the run writes.
    EXPECT_EQ(ms.flags.CAMINHOXML, QString());

    // A blank folder: the message and nothing else.
    tela.EdtLocal->setText(u"   "_s);
    for (QPushButton* b : {tela.RzBitBtn1, tela.RzBitBtn3, tela.RzBitBtn4}) {
        r.limpa();
        // The runs above set QUAD from 1 to 3, so a 0 that survives the click shows that the
        // handler returned before setting the period.
        ms.flags.QUAD = 0;
        b->click();
        EXPECT_EQ(r.textos(), QList<QString>{u"Informe o caminho onde o arquivo XML será gerado!!!"_s});
        EXPECT_EQ(ms.flags.QUAD, 0);
    }
}

TEST(TelaMs, SeletorDePastaTerminaComBarra) {
    ModuloMS ms;
    TFrmMs tela;
    ui::ScriptedResponder respostas;
    // The scripted answer has no final slash; the one expected in the field is added by sbClick().
    respostas.respondeTexto(u"/dados/ms"_s);
    tela.sbClick();
    EXPECT_EQ(tela.EdtLocal->text(), u"/dados/ms/"_s);
    ASSERT_EQ(respostas.caixas().size(), 1);
    EXPECT_EQ(respostas.caixas()[0].titulo, u"Selecione onde o Arquivo será Gerado"_s);
    // A cancelled dialog must keep the folder chosen before, neither emptying it nor adding a
    // second slash.
    respostas.cancela();
    tela.sbClick();
    EXPECT_EQ(tela.EdtLocal->text(), u"/dados/ms/"_s);
}

// --- with a database: the entity and the notice page ------------------------------------

namespace {

// Member order matters: `amb` is built before the Tdm that opens its connection, and is destroyed
// after it.
struct AmbienteBanco {
    teste::AmbienteBaseDados amb;
    std::unique_ptr<Tdm> modulo;
    ModuloMS ms;
    rpt::Document doc;
    int previas = 0;
    AmbienteBanco() {
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        // Takes the place of the preview window: keeps the latest document and counts the calls.
        // The lambda holds `this`, so the destructor has to remove it before the object goes away.
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            doc = rpt::documentoMostrado(w);
            ++previas;
        });
    }
    ~AmbienteBanco() { rpt::setPreviewRunner({}); }
    void sql(const QString& s) { db::executaSql(modulo->Conexao, s, {}); }
};

}  // namespace

TEST(TelaMs, LegislativoRREOAoMostrar) {
    AmbienteBanco b;
    struct Caso {
        const char* nome;
        QString camara;
        QStringList sql;
        bool legislativo;
    };
    const QString prefeitura = u"UPDATE CADCLI SET CLNT1 = 'PREFEITURA MUNICIPAL'"_s;
    // The cases share one database and build on each other, so their order counts. "camara
    // escolhida" still has TIPO 1 from the first case, which shows that the chosen chamber
    // prevails. "sem tipo, prefeitura" relies on the name set there, and the last case on the TIPO
    // NULL of the one before.
    const Caso casos[] = {
        {"executivo", {}, {prefeitura, u"UPDATE TABEMPRESA SET TIPO = 1"_s}, false},
        {"camara escolhida", u"02"_s, {}, true},
        {"tipo 2", {}, {u"UPDATE TABEMPRESA SET TIPO = 2"_s}, true},
        {"sem tipo, prefeitura", {}, {u"UPDATE TABEMPRESA SET TIPO = NULL"_s}, false},
        {"sem tipo, nome com c", {}, {u"UPDATE CADCLI SET CLNT1 = 'câmara municipal'"_s}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : c.sql) b.sql(s);
        // Assigned in every case, empty included, so that the chamber chosen in the second does
        // not carry over; it must precede show(), which works out LegislativoRREO.
        EntidadeCamara = c.camara;
        TFrmMs tela;
        tela.show();
        EXPECT_EQ(tela.LegislativoRREO, c.legislativo);
    }
}

TEST(TelaMs, CamaraImprimeOAvisoComAListaAbertaOuFechada) {
    AmbienteBanco b;
    RegistroTeste registro({u"Form01"_s, u"frmPPP"_s});
    b.sql(u"UPDATE TABEMPRESA SET TIPO = 2"_s);
    const QString cidade = db::valorUnico(b.modulo->Conexao, u"SELECT CID FROM CADCLI"_s).toString();
    const QString cliente = db::valorUnico(b.modulo->Conexao, u"SELECT CLNT1 FROM CADCLI"_s).toString();
    const QString artigo = u"LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º - Anexo I"_s;
    for (const bool listaAberta : {true, false}) {
        SCOPED_TRACE(listaAberta ? "lista aberta" : "lista fechada");
        // Null on the second pass, when the screen has to make a list of its own to print the
        // notice.
        std::unique_ptr<TFrmImprime> lista(listaAberta ? new TFrmImprime : nullptr);
        TFrmMs tela;
        tela.show();
        ASSERT_TRUE(tela.LegislativoRREO);
        // The counter runs on through both passes, so the check is on the increase.
        const int antes = b.previas;
        tela.Label1->clica();
        ASSERT_EQ(b.previas, antes + 1);
        ASSERT_EQ(b.doc.pageCount(), 1);
        const QStringList linhas = lines(b.doc.pages[0]);
        EXPECT_TRUE(linhas.contains(u"BALANÇO ORÇAMENTÁRIO"_s)) << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(linhas.contains(u"MUNICIPIO: "_s + cidade));
        EXPECT_TRUE(linhas.contains(cliente));
        const rpt::PageItem* memo = findComponent(b.doc.pages[0], u"ppMemo1"_s);
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->text,
                  u"Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :\n"_s + artigo);
        // The notice replaces the annex window: Form01 is registered and could open, but must not,
        // and the label does not turn red as it would after a real visit.
        EXPECT_TRUE(JanelaTeste::abertas.isEmpty());
        EXPECT_FALSE(teste::vermelho(tela.Label1));
        // With the list open, the global must still point at that same list; with it closed, it
        // must be null again.
        EXPECT_EQ(FrmImprime, lista.get()) << "the list made for the notice is freed";

        // Annex XVII opens its window for every entity.
        tela.combomes->setCurrentIndex(2);
        // Bimester 3 is chosen first because Label25 is disabled in bimesters that do not close a
        // semester.
        tela.Label25->clica();
        EXPECT_EQ(JanelaTeste::abertas, QStringList{u"frmPPP"_s});
        EXPECT_TRUE(teste::vermelho(tela.Label25));
        // Emptied for the second pass, which again expects no window after Label1.
        JanelaTeste::abertas.clear();
    }
}
