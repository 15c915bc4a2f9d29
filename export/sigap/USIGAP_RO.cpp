/*
 * Runs the window that produces the RGF and RREO files. The user picks a period on a tab and opens
 * the annex windows, which leave data files and raise global flags; the run button then checks the
 * folder and those flags, builds all the records in memory and writes them. Period, entity, year
 * and output folder live in one shared context, and each run works on a copy of it. Changing a
 * period lowers the flags tied to it, so those annexes have to be issued again before a run. The
 * widgets come from tables of member pointers, and a single routine, executa, holds the sequence
 * both runs follow.
 */
#include "export/sigap/USIGAP_RO.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/anexo/Progresso.h"
#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmSigapRO, "FrmSigapRO");

namespace {

// The position of an item, not its text, gives the month: TabSheet4Enter and TabSheet3Enter
// multiply index plus one by the length of the period. The items therefore have to stay in
// calendar order with none left out.
const QStringList kQuadrimestres = {u"1 - Janeiro - Abril"_s, u"2 - Maio - Agosto"_s, u"3 - Setembro - Dezembro"_s};
const QStringList kSemestres = {u"1 - Janeiro - Junho"_s, u"2 - Julho - Dezembro"_s};
const QStringList kBimestres = {u"1 - Janeiro - Fevereiro"_s, u"2 - Março - Abril"_s,
                                u"3 - Maio - Junho"_s,        u"4 - Julho -  Agosto"_s,
                                u"5 - Setembro - Outubro "_s, u"6 - Novembro - Dezembro"_s};

QPushButton* botao(const QString& nome, const QString& legenda, QWidget* pai) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    return b;
}

// A tab's "Período" group holding its list, named `nome`, with `itens`.
QGroupBox* periodo(const QString& nome, const QStringList& itens, QWidget* aba, QComboBox*& combo) {
    // The group belongs to the tab and the combo to the group, so Qt frees both. The combo also
    // goes back to the caller through the reference, which is how the window's member gets its
    // value.
    auto* grupo = new QGroupBox(u"Período"_s, aba);
    combo = new QComboBox(grupo);
    combo->setObjectName(nome);
    // ComboBox2 is created with an empty list, because its items depend on the kind of period and
    // are put in by RbRefClick.
    if (!itens.isEmpty()) {
        combo->addItems(itens);
        combo->setCurrentIndex(0);
    }
    (new QVBoxLayout(grupo))->addWidget(combo);
    return grupo;
}

// The tabs, the last hidden and empty.
struct AbaDaTela {
    // A pointer to the member that will hold the tab; the constructor stores the widget it creates
    // through it.
    QWidget* TFrmSigapRO::*membro;
    QString nome;
    QString legenda;
};
// The order is the tab index: the constructor hides index 2 and reacts to 0 and 1 when the current
// tab changes.
const AbaDaTela kAbas[] = {{&TFrmSigapRO::TabSheet4, u"TabSheet4"_s, u"RGF"_s},
                           {&TFrmSigapRO::TabSheet3, u"TabSheet3"_s, u"RREO"_s},
                           {&TFrmSigapRO::TabSheet5, u"TabSheet5"_s, u"Semestral"_s}};

// The annex buttons, each tab's in the order they are laid out: the window
// each opens and its handler.
struct BotaoDaTela {
    QWidget* TFrmSigapRO::*aba;
    QPushButton* TFrmSigapRO::*membro;
    QString nome;
    QString legenda;
    // Used to enable the button when that window is registered. The click handler names the window
    // again by itself, so the two names have to be kept equal.
    QString form;
    void (TFrmSigapRO::*clique)();
};
using T = TFrmSigapRO;
// Six buttons per tab fill rows 1 to 3 of the grid. A seventh on one tab would fall on row 4,
// where the run button and the annual box are placed.
const BotaoDaTela kBotoes[] = {
    {&T::TabSheet4, &T::SBRGFANX1, u"SBRGFANX1"_s, u"RGF - Anexo I"_s, u"FGR_577_Anx01"_s, &T::SBRGFANX1Click},
    {&T::TabSheet4, &T::SBRGFANX2, u"SBRGFANX2"_s, u"RGF - Anexo II"_s, u"FGF_Anx02"_s, &T::SBRGFANX2Click},
    {&T::TabSheet4, &T::SBRGFANX3, u"SBRGFANX3"_s, u"RGF - Anexo III"_s, u"FGF_Anx03"_s, &T::SBRGFANX3Click},
    {&T::TabSheet4, &T::SBRGFANX4, u"SBRGFANX4"_s, u"RGF - Anexo IV"_s, u"FGF_Anx04"_s, &T::SBRGFANX4Click},
    {&T::TabSheet4, &T::SpeedButton1, u"SpeedButton1"_s, u"RGF - Anexo V"_s, u"FGF_Anx05"_s, &T::SpeedButton1Click},
    {&T::TabSheet4, &T::SpeedButton2, u"SpeedButton2"_s, u"RGF - Anexo VI"_s, u"FGF_Anx06"_s, &T::SpeedButton2Click},
    {&T::TabSheet3, &T::SBRREOANX6, u"SBRREOANX6"_s, u"RREO - Anexo VI"_s, u"Form06"_s, &T::SBRREOANX6Click},
    {&T::TabSheet3, &T::SBRREOANX9, u"SBRREOANX9"_s, u"RREO - Anexo IX"_s, u"Form09"_s, &T::SBRREOANX9Click},
    {&T::TabSheet3, &T::SBRREOANX10, u"SBRREOANX10"_s, u"RREO - Anexo X"_s, u"FQuadroX_577"_s,
     &T::SBRREOANX10Click},
    {&T::TabSheet3, &T::SBRREOANX11, u"SBRREOANX11"_s, u"RREO - Anexo XI"_s, u"Form11_Novo"_s,
     &T::SBRREOANX11Click},
    {&T::TabSheet3, &T::SBRREOANX13, u"SBRREOANX13"_s, u"RREO - Anexo XIII"_s, u"Form13"_s, &T::SBRREOANX13Click},
    {&T::TabSheet3, &T::SBRREOANX16, u"SBRREOANX16"_s, u"RREO - Anexo XVI"_s, u"Form16"_s, &T::SBRREOANX16Click},
};

// What each tab has below its annex buttons: its run button, annual box,
// run bar, status label and file bar.
struct RodapeDaAba {
    QWidget* TFrmSigapRO::*aba;
    QString gerar;
    QPushButton* TFrmSigapRO::*membroGerar;
    void (TFrmSigapRO::*clique)();
    QString anual;
    QCheckBox* TFrmSigapRO::*membroAnual;
    QString barraExecucao;
    BarraPartes* TFrmSigapRO::*membroBarraExecucao;
    QString status;
    QLabel* TFrmSigapRO::*membroStatus;
    QString barraArquivo;
    BarraPartes* TFrmSigapRO::*membroBarraArquivo;
};
// The bars' numbers run against their roles: on the RGF tab P2 follows the run and P1 the file, on
// the RREO tab P4 follows the run and P3 the file.
const RodapeDaAba kRodapes[] = {
    {&T::TabSheet4, u"BtnGerarRGF"_s, &T::BtnGerarRGF, &T::BtnGerarRGFClick, u"CkAnualRGF"_s, &T::CkAnualRGF,
     u"P2"_s, &T::P2, u"LblArqRGF"_s, &T::LblArqRGF, u"P1"_s, &T::P1},
    {&T::TabSheet3, u"BtnGerarRREO"_s, &T::BtnGerarRREO, &T::BtnGerarRREOClick, u"CkAnualRREO"_s, &T::CkAnualRREO,
     u"P4"_s, &T::P4, u"LblArqRREO"_s, &T::LblArqRREO, u"P3"_s, &T::P3},
};

// Months are kept as two-digit text: 4 becomes "04" and 12 stays "12".
QString doisDigitos(int mes) { return QString::number(mes).rightJustified(2, u'0'); }

// Annexes V and VI are left alone because their windows are opened without the tab's period, so
// changing it does not make them stale. FormShow clears them at the start of a visit.
void limpaFlagsRGF() { SIGAP_RGF_ANX1 = SIGAP_RGF_ANX2 = SIGAP_RGF_ANX3 = SIGAP_RGF_ANX4 = false; }

// Annex XIII is left out for a similar reason: it is opened with the same item whatever the
// bimester.
void limpaFlagsRREO() { SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX16 = false; }

// The output prefix from the folder text, trimmed: an existing folder, with
// or without its final "/", as an absolute path ending in "/". Anything else
// (a folder that does not exist, a file's name) gives nothing: glued to the
// file names, the text would put the files beside it, named after it.
std::optional<QString> prefixoDaPasta(const QString& texto) {
    // Blank text is no folder either, so it also gives nothing.
    const QFileInfo pasta(texto.trimmed());
    if (!pasta.isDir()) return std::nullopt;
    QString prefixo = pasta.absoluteFilePath();
    // The "/" is added only when missing, so the root folder stays "/" and "/dados/sigap" becomes
    // "/dados/sigap/".
    if (!prefixo.endsWith(u'/')) prefixo += u'/';
    return prefixo;
}

// The folder the files of the prefix go into, for the success message.
QString pastaDoPrefixo(const QString& prefixo) {
    // The "x" stands in for a file name, so that absolutePath returns the folder without its final
    // slash: "/a/b/" gives "/a/b". No such file is created.
    return QDir::toNativeSeparators(QFileInfo(prefixo + u"x"_s).absolutePath());
}

}  // namespace

// --- BarraPartes ---------------------------------------------------------------

BarraPartes::BarraPartes(const QString& nome, QWidget* pai) : QProgressBar(pai) {
    setObjectName(nome);
    defineTotal(0);
}

namespace {

// The steps the bar draws at most: a file of many rows would otherwise
// redraw it (and measure it) for every row.
constexpr int kPassosBarra = 1000;

}  // namespace

// Sets how many advances fill the bar and starts it from empty. A negative count is taken as zero.
void BarraPartes::defineTotal(int partes) {
    total_ = std::max(partes, 0);
    atual_ = 0;
    // A range of 0..0 would make a busy indicator of the bar.
    setRange(0, std::clamp(total_, 1, kPassosBarra));
    setValue(0);
}

// Advances beyond the total are ignored, so the bar cannot pass its end.
void BarraPartes::avanca() {
    if (atual_ < total_) ++atual_;
    // Above 1000 parts the count is scaled: part 1500 of 3000 gives 500, and three advances move
    // the bar one step. The product is made in 64 bits because a count above about two million
    // times 1000 does not fit an int. A total of zero takes the first branch, so there is no
    // division by it.
    setValue(total_ <= kPassosBarra ? atual_ : int(qint64(atual_) * kPassosBarra / total_));
}

// --- TFrmSigapRO -----------------------------------------------------------------

std::function<QDate()> TFrmSigapRO::Relogio = [] { return QDate::currentDate(); };

// One context for the whole program, created at the first call. Period and folder thus outlive a
// window, and two windows would share them.
sigap::ContextoSigap& TFrmSigapRO::Estado() {
    static sigap::ContextoSigap estado;
    return estado;
}

// Builds the window from the tables above. The tabs have to exist before their layouts, the
// layouts before the buttons, and the first period is set before the signals are connected.
TFrmSigapRO::TFrmSigapRO(QWidget* dono) : anexo::TelaExportacao(dono) {
    setObjectName(u"FrmSigapRO"_s);
    setWindowTitle(u"LRF SIGAP - RO"_s);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Pasta onde os arquivos serão gerados"_s, this));
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(u"EdtLocal"_s);
    topo->addWidget(EdtLocal, 1);
    sb = new QToolButton(this);
    sb->setObjectName(u"sb"_s);
    sb->setText(u"..."_s);
    topo->addWidget(sb);
    raiz->addLayout(topo);
    // Created this early because botoes_ takes it below, though it is placed in the layout only at
    // the end.
    btncancel = botao(u"btncancel"_s, u"Fechar"_s, this);  // at the bottom

    RzPageControl2 = new QTabWidget(this);
    RzPageControl2->setObjectName(u"RzPageControl2"_s);
    for (const AbaDaTela& a : kAbas) {
        // Made without a parent: addTab hands it over to the tab control, which then owns it.
        auto* aba = new QWidget;
        aba->setObjectName(a.nome);
        RzPageControl2->addTab(aba, a.legenda);
        this->*a.membro = aba;
    }
    RzPageControl2->setTabVisible(2, false);
    raiz->addWidget(RzPageControl2, 1);

    // Each tab's period across the top.
    auto* rgf = new QGridLayout(TabSheet4);
    RbRef = new GrupoRadio(u"RbRef"_s, u"Referência"_s, 1, TabSheet4);
    RbRef->defineItens({u"Quadrimestre"_s, u"Semestre"_s});
    RbRef->setItemIndex(0);
    rgf->addWidget(RbRef, 0, 0);
    rgf->addWidget(periodo(u"ComboBox2"_s, {}, TabSheet4, ComboBox2), 0, 1);
    auto* rreo = new QGridLayout(TabSheet3);
    rreo->addWidget(periodo(u"combomes"_s, kBimestres, TabSheet3, combomes), 0, 0, 1, 2);

    // Then its annex buttons in two columns, in the table's order, and what
    // lies below them: "Gerar &XML" beside the annual box, "Status Geral"
    // over the run bar, the status label over the file bar.
    botoes_ = {sb, btncancel, RbRef, ComboBox2, combomes};
    for (const RodapeDaAba& r : kRodapes) {
        QWidget* aba = this->*r.aba;
        // The cast holds because both tabs named in kRodapes were given a grid just above. A new
        // entry would need one as well, or this would be a null pointer.
        auto* grade = static_cast<QGridLayout*>(aba->layout());
        int n = 0;
        for (const BotaoDaTela& b : kBotoes) {
            if (b.aba != r.aba) continue;
            QPushButton* anexo = botao(b.nome, b.legenda, aba);
            // Fills the two columns from left to right: the first button goes to row 1, column 0,
            // the second to row 1, column 1, the third to row 2, column 0. Row 0 holds the period.
            grade->addWidget(anexo, 1 + n / 2, n % 2);
            ++n;
            this->*b.membro = anexo;
            connect(anexo, &QPushButton::clicked, this, b.clique);
            // A button whose window is not in the program opens nothing.
            anexo->setEnabled(janelas::registrada(b.form));
        }
        QPushButton* gerar = botao(r.gerar, u"Gerar &XML"_s, aba);
        grade->addWidget(gerar, 4, 0);
        connect(gerar, &QPushButton::clicked, this, r.clique);
        this->*r.membroGerar = gerar;
        auto* anual = new QCheckBox(u"Gerar Arquivos Anuais"_s, aba);
        anual->setObjectName(r.anual);
        grade->addWidget(anual, 4, 1);
        this->*r.membroAnual = anual;
        grade->addWidget(new QLabel(u"Status Geral"_s, aba), 5, 0, 1, 2);
        this->*r.membroBarraExecucao = new BarraPartes(r.barraExecucao, aba);
        grade->addWidget(this->*r.membroBarraExecucao, 6, 0, 1, 2);
        auto* status = new QLabel(u"Status"_s, aba);
        status->setObjectName(r.status);
        grade->addWidget(status, 7, 0, 1, 2);
        this->*r.membroStatus = status;
        this->*r.membroBarraArquivo = new BarraPartes(r.barraArquivo, aba);
        grade->addWidget(this->*r.membroBarraArquivo, 8, 0, 1, 2);
        botoes_ << gerar << anual;
    }
    for (const BotaoDaTela& b : kBotoes) botoes_ << this->*b.membro;

    raiz->addWidget(btncancel, 0, Qt::AlignRight);

    // Fills the period list, which is still empty, and puts the first months into the shared
    // context.
    RbRefClick();
    combomesChange();

    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sb, &QToolButton::clicked, this, &TFrmSigapRO::sbClick);
    connect(RbRef, &GrupoRadio::clicado, this, &TFrmSigapRO::RbRefClick);
    // activated is sent when the user picks an item, not when the code sets the index, so the
    // handlers do not run for changes made here.
    connect(ComboBox2, &QComboBox::activated, this, &TFrmSigapRO::ComboBox2Change);
    connect(combomes, &QComboBox::activated, this, &TFrmSigapRO::combomesChange);
    connect(RzPageControl2, &QTabWidget::currentChanged, this, [this](int indice) {
        if (indice == 0) TabSheet4Enter();
        if (indice == 1) TabSheet3Enter();
    });
}

// Brings the shared context up to date for a new visit: flags down, entity and year read again,
// both tabs' months set.
void TFrmSigapRO::FormShow() {
    sigap::ContextoSigap& estado = Estado();
    // An annex printed before this visit may be of another period.
    limpaFlagsRGF();
    limpaFlagsRREO();
    SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = SIGAP_ANX13 = false;
    // Without a data module the entity and year stay as they were in the shared context.
    if (dm) {
        db::Consulta& q = dm->QrAux;
        // QrAux is a query shared through the data module, so it is closed before new SQL is set
        // and again after each read.
        q.fecha();
        q.setSql(u"select codaudesp from tabempresa inner join cadcli on cadcli.empresa = tabempresa.empresa "_s);
        q.abre();
        // Just the first row is used, and no row gives an empty code rather than the one of an
        // earlier visit. The year below follows the same rule.
        estado.CodEntidade = q.eof() ? QString() : q.valor(u"CodAudesp"_s).toString().trimmed();
        q.fecha();
        q.setSql(u"select * from cadcli"_s);
        q.abre();
        estado.AnoSIGAP = q.eof() ? QString() : q.valor(u"mexer"_s).toString().trimmed();
        q.fecha();
    }
    // December brings the annual files into the run by default. In other months the boxes are not
    // unticked here, so the user's choice stands. Relogio can be replaced, which lets another date
    // be used.
    if (Relogio().month() == 12) {
        CkAnualRGF->setChecked(true);
        CkAnualRREO->setChecked(true);
    }
    // Both are called whichever tab is in front, so neither month is left from an earlier visit.
    TabSheet4Enter();
    TabSheet3Enter();
}

void TFrmSigapRO::RbRefClick() {
    {
        // Emptying and refilling the list moves its current index; the combo's signals are held
        // back until the new list is complete.
        const QSignalBlocker bloqueio(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(RbRef->ItemIndex() == 1 ? kSemestres : kQuadrimestres);
        ComboBox2->setCurrentIndex(0);
    }
    limpaFlagsRGF();
    TabSheet4Enter();
}

void TFrmSigapRO::ComboBox2Change() {
    limpaFlagsRGF();
    TabSheet4Enter();
}

void TFrmSigapRO::TabSheet4Enter() {
    const int item = ComboBox2->currentIndex();
    const bool semestre = RbRef->ItemIndex() == 1;
    // The month is the last of the period: the second item gives "08" by four-month periods and
    // "12" by half-years. With no item chosen the month is empty.
    Estado().MesRGF = item < 0 ? QString() : doisDigitos((item + 1) * (semestre ? 6 : 4));
}

void TFrmSigapRO::combomesChange() {
    limpaFlagsRREO();
    TabSheet3Enter();
}

void TFrmSigapRO::TabSheet3Enter() {
    const int item = combomes->currentIndex();
    Estado().MesRREO = item < 0 ? QString() : doisDigitos((item + 1) * 2);
    // The health file needs the half-year as well: the third bimester gives "06" in both months,
    // the fourth gives "08" and "12".
    Estado().MesSemestreRREO = item < 0 ? QString() : (item < 3 ? u"06"_s : u"12"_s);
}

void TFrmSigapRO::sbClick() {
    // Cancelling gives no folder and leaves the text as it was.
    if (const auto pasta = ui::escolhePasta(u"Selecione onde o Arquivo será Gerado"_s, EdtLocal->text(), this))
        EdtLocal->setText(pasta->endsWith(u'/') ? *pasta : *pasta + u'/');
}

// --- annex buttons ---------------------------------------------------------------

void TFrmSigapRO::abreAnexo(QPushButton* botao, const QString& nomeForm, const std::function<void(QWidget*)>& preset) {
    if (emExecucao_) return;
    // Keeps MODO_SIGAP on for as long as the annex window exists. The destructor turns it off on
    // each way out, including the early return and an exception, so a window opened elsewhere
    // later does not find it on.
    struct ModoSigap {
        ModoSigap() { MODO_SIGAP = true; }
        ~ModoSigap() { MODO_SIGAP = false; }
    } modo;
    // The pointer becomes null if the window destroys itself while shown, so the deletes below
    // cannot free it twice.
    QPointer<QWidget> janela;
    try {
        janela = janelas::localizaOuCria(nomeForm);
        if (!janela) return;
        // The period is set before the window is shown. Annexes V and VI pass no preset and so
        // open with their own.
        if (preset) preset(janela);
        DefineResolucaoPI(janela, ResolucaoPI);
        if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) MostraSobreFundo(dialogo);
        // Relies on the call above returning only after the window is closed; abreAnexoRREO also
        // depends on this when it compares the files afterwards.
        delete janela.data();
        QPalette paleta = botao->palette();
        // Red marks an annex whose window was opened and closed without an exception. It does not
        // mean that the annex's flag is up; the run looks at the flags.
        paleta.setColor(QPalette::ButtonText, Qt::red);
        botao->setPalette(paleta);
    } catch (...) {
        delete janela.data();
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

void TFrmSigapRO::presetRGF(QWidget* janela) const {
    // No item chosen counts as the first kind, the four-month period.
    const int tipo = std::max(RbRef->ItemIndex(), 0);
    if (auto* anexo = dynamic_cast<JanelaAnexo*>(janela)) {
        anexo->PreparaSigap(ComboBox2->currentIndex(), tipo);
        return;
    }
    // A window outside the annex frame: the period kind and period, as on
    // this tab, locked. Choosing the kind is a click on its item, so that the
    // window shows the list of that kind; the period combo is set without its
    // change handler.
    if (auto* op = janela->findChild<QWidget*>(u"OP"_s)) {
        const QList<QRadioButton*> itens = op->findChildren<QRadioButton*>();
        // The kind is also the position of the radio button among the children of OP, so such a
        // window has to list the four-month period first.
        if (tipo < itens.size()) itens[tipo]->click();
        op->setEnabled(false);
    }
    if (auto* combo = janela->findChild<QComboBox*>(tipo == 1 ? u"comboS"_s : u"comboQ"_s)) {
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(ComboBox2->currentIndex());
        combo->setEnabled(false);
    }
}

// The item is a parameter, not read from combomes, because annexes XIII and XVI do not follow the
// bimester list.
void TFrmSigapRO::presetRREO(QWidget* janela, int item) const {
    if (auto* anexo = dynamic_cast<JanelaAnexo*>(janela)) {
        anexo->PreparaSigap(item);
        return;
    }
    // A window outside the annex frame (one period list of its own).
    if (auto* combo = janela->findChild<QComboBox*>(u"combomes"_s)) {
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(item);
        combo->setEnabled(false);
    }
}

void TFrmSigapRO::SBRGFANX1Click() {
    abreAnexo(SBRGFANX1, u"FGR_577_Anx01"_s, [this](QWidget* j) { presetRGF(j); });
}
void TFrmSigapRO::SBRGFANX2Click() {
    abreAnexo(SBRGFANX2, u"FGF_Anx02"_s, [this](QWidget* j) { presetRGF(j); });
}
void TFrmSigapRO::SBRGFANX3Click() {
    abreAnexo(SBRGFANX3, u"FGF_Anx03"_s, [this](QWidget* j) { presetRGF(j); });
}
void TFrmSigapRO::SBRGFANX4Click() {
    abreAnexo(SBRGFANX4, u"FGF_Anx04"_s, [this](QWidget* j) { presetRGF(j); });
}
// Annexes V and VI are annual and get no preset from this tab.
void TFrmSigapRO::SpeedButton1Click() { abreAnexo(SpeedButton1, u"FGF_Anx05"_s, {}); }
void TFrmSigapRO::SpeedButton2Click() { abreAnexo(SpeedButton2, u"FGF_Anx06"_s, {}); }

void TFrmSigapRO::abreAnexoRREO(QPushButton* botao, const QString& nomeForm, int item, bool& flag,
                                const QStringList& arquivosSigap) {
    // The flag counts only when the window wrote its SIGAP files during this
    // visit: a window that raised it and then failed to save would send a
    // file of another period.
    const QString pasta = BuscaCaminho(u"D"_s);
    // Takes one time per file, in the order of the names. A missing file gives an invalid time
    // instead of being left out, so that the two lists can be compared position by position.
    const auto marcas = [&] {
        QList<QDateTime> m;
        for (const QString& nome : arquivosSigap) {
            const QFileInfo info(arquivos::localiza(pasta, nome));
            m << (info.isFile() ? info.fileTime(QFileDevice::FileModificationTime) : QDateTime());
        }
        return m;
    };
    // A flag that was already up keeps its value: reopening an annex just to look at it does not
    // undo its earlier issue.
    const bool antes = flag;
    const QList<QDateTime> marcasAntes = marcas();
    abreAnexo(botao, nomeForm, [this, item](QWidget* j) { presetRREO(j, item); });
    if (flag && !antes) {
        const QList<QDateTime> marcasDepois = marcas();
        // A single file that is missing or unchanged lowers the flag. For annex XI, new R and A
        // files with an old D file still leave the annex as not issued.
        for (int i = 0; i < marcasDepois.size(); ++i)
            if (!marcasDepois[i].isValid() || marcasDepois[i] == marcasAntes[i]) flag = false;
    }
}

void TFrmSigapRO::SBRREOANX6Click() {
    abreAnexoRREO(SBRREOANX6, u"Form06"_s, combomes->currentIndex(), SIGAP_ANX6, {u"ANX6_RREO_SIGAP.XML"_s});
}
void TFrmSigapRO::SBRREOANX9Click() {
    abreAnexoRREO(SBRREOANX9, u"Form09"_s, combomes->currentIndex(), SIGAP_ANX9, {u"ANX9_RREO_SIGAP.XML"_s});
}
void TFrmSigapRO::SBRREOANX10Click() {
    abreAnexoRREO(SBRREOANX10, u"FQuadroX_577"_s, combomes->currentIndex(), SIGAP_ANX10, {u"ANX10_RREO_SIGAP.XML"_s});
}
void TFrmSigapRO::SBRREOANX11Click() {
    abreAnexoRREO(SBRREOANX11, u"Form11_Novo"_s, combomes->currentIndex(), SIGAP_ANX11,
                  {u"ANX11R_RREO_SIGAP.XML"_s, u"ANX11D_RREO_SIGAP.XML"_s, u"ANX11A_RREO_SIGAP.XML"_s});
}
void TFrmSigapRO::SBRREOANX13Click() {
    // Item 0 is passed whatever the bimester, because annex XIII is annual.
    abreAnexoRREO(SBRREOANX13, u"Form13"_s, 0, SIGAP_ANX13, {u"ANX13_RREO_SIGAP.XML"_s});
}
void TFrmSigapRO::SBRREOANX16Click() {
    // This window lists half-years: bimesters at positions 0 to 2 give item 0, those at 3 to 5
    // give item 1.
    abreAnexoRREO(SBRREOANX16, u"Form16"_s, combomes->currentIndex() < 3 ? 0 : 1, SIGAP_ANX16,
                  {u"ANX16_RREO_SIGAP.XML"_s});
}

// --- the RGF run -------------------------------------------------------------------

void TFrmSigapRO::bloqueiaBotoes(bool bloqueia) {
    if (bloqueia) {
        // The earlier states are kept by position, so that a button disabled for lack of its
        // window is not enabled after the run. Locking twice in a row would save the disabled
        // states over the real ones; the emExecucao_ test in executa prevents that.
        habilitados_.clear();
        for (QWidget* b : botoes_) {
            habilitados_ << b->isEnabled();
            b->setEnabled(false);
        }
    } else {
        for (int i = 0; i < botoes_.size() && i < habilitados_.size(); ++i) botoes_[i]->setEnabled(habilitados_[i]);
    }
}

// Checks the typed folder and, only when it is usable, stores it in the shared context. Both
// checks before a run call this first, so the run finds the prefix ready.
bool TFrmSigapRO::pastaInformada() {
    const QString texto = EdtLocal->text().trimmed();
    if (texto.isEmpty()) {
        ui::mostraMensagem(u"Informe o caminho onde o arquivo XML será gerado!!!"_s, this);
        return false;
    }
    // A relative folder would be taken from the program's current folder,
    // which the user does not see.
    if (QDir::isRelativePath(texto)) {
        ui::mostraMensagem(u"A pasta \"%1\" não é um caminho completo: informe o caminho completo da pasta onde os "
                           u"arquivos serão gerados (começando por \"/\"). Nenhum arquivo foi gerado."_s.arg(texto),
                           this);
        return false;
    }
    const std::optional<QString> prefixo = prefixoDaPasta(texto);
    if (!prefixo) {
        ui::mostraMensagem(
            u"A pasta \"%1\" não existe ou não é uma pasta: informe uma pasta existente onde os "
            u"arquivos serão gerados. Nenhum arquivo foi gerado."_s.arg(texto),
            this);
        return false;
    }
    Estado().PastaXML = *prefixo;
    return true;
}

// Stops at the first thing missing, so the user gets one message at a time: the folder first, then
// the annexes in order.
bool TFrmSigapRO::verificaRGF() {
    if (!pastaInformada()) return false;
    const QList<QPair<bool, QString>> flags = {
        {SIGAP_RGF_ANX1, u"I"_s}, {SIGAP_RGF_ANX2, u"II"_s}, {SIGAP_RGF_ANX3, u"III"_s}, {SIGAP_RGF_ANX4, u"IV"_s}};
    QList<QPair<bool, QString>> exigidos = flags;
    // Annexes V and VI are demanded just when the annual box is ticked, the same condition under
    // which the run builds their files.
    if (CkAnualRGF->isChecked()) exigidos << qMakePair(SIGAP_RGF_ANX5, u"V"_s) << qMakePair(SIGAP_RGF_ANX6, u"VI"_s);
    for (const auto& [gerado, anexo] : exigidos)
        if (!gerado) {
            ui::mostraMensagem(u"Efetue a geração do Anexo "_s + anexo + u" da RGF!!!"_s, this);
            return false;
        }
    return true;
}

// Goes on after a file fails, so one bad file does not keep the rest from being written.
// naoGerados lists each failed file, while erros has one message per cause.
TFrmSigapRO::Gravacao TFrmSigapRO::grava(const QString& pastaXML,
                                         const std::vector<sigap::RegistrosSigap>& arquivos) const {
    Gravacao g;
    // One cause (a full disk, a folder that refuses) fails every file the
    // same way: it is told once, by its first file's message.
    QSet<QString> causas;
    for (const sigap::RegistrosSigap& r : arquivos) {
        const QString erro = sigap::GerarXML(pastaXML, r);
        if (erro.isEmpty()) continue;
        g.naoGerados << r.nomeArquivo();
        // Takes the file's own path out of the message, leaving the cause: "/x/A.xml: disk full"
        // and "/x/B.xml: disk full" both become ": disk full". This works as long as GerarXML
        // writes the path in native form. The copy is needed because remove changes the string it
        // is called on.
        const QString causa = QString(erro).remove(QDir::toNativeSeparators(pastaXML + r.nomeArquivo()));
        if (!causas.contains(causa)) {
            causas.insert(causa);
            g.erros << erro;
        }
    }
    return g;
}

sigap::ContextoSigap TFrmSigapRO::contextoExecucao(BarraPartes* barraArquivo) const {
    // The run's own copy of the shared state, with the tab's file bar.
    sigap::ContextoSigap ctx = Estado();
    // The same folder the annex windows' files are checked in, so the run reads what they wrote.
    ctx.pastaDados = BuscaCaminho(u"D"_s);
    // The functions hold the bar's pointer, so the context must not outlive the window. Both runs
    // create it inside the build and let it go there.
    ctx.defineP1 = [barraArquivo](int partes) { barraArquivo->defineTotal(partes); };
    // Each is a step of the run: a request to end the program stops it there.
    ctx.avancaP1 = [barraArquivo] {
        anexo::paraSeTerminoSolicitado();
        barraArquivo->avanca();
    };
    ctx.processaEventos = [] {
        // The events come first, so a request to end that arrives with them is noticed at once and
        // not at the next step.
        QCoreApplication::processEvents();
        anexo::paraSeTerminoSolicitado();
    };
    ctx.aoPasso = [] { anexo::paraSeTerminoSolicitado(); };
    return ctx;
}

// The sequence both runs share: lock the controls, check, build, write, report, and reset the bars
// through aoTerminar. The callers supply the check, the build and the reset.
void TFrmSigapRO::executa(const QString& familia, const std::function<bool()>& verifica,
                          const std::function<void(std::vector<sigap::RegistrosSigap>&)>& constroi,
                          const std::function<void()>& aoTerminar) {
    // The build processes events, so a second click could arrive while a run is under way; it is
    // ignored.
    if (emExecucao_) return;
    emExecucao_ = true;
    bloqueiaBotoes(true);
    // Unlocks the window however the run ends. It stands outside the try, so the controls are
    // still locked while the handler below shows the error.
    struct Fim {
        TFrmSigapRO* tela;
        ~Fim() {
            tela->bloqueiaBotoes(false);
            tela->emExecucao_ = false;
        }
    } fim{this};
    try {
        // The check has already told the user what is missing, so nothing more is shown and
        // aoTerminar is not called.
        if (!verifica()) return;
        // Every file is built before any is written: a missing or damaged
        // data file stops the run with the folder as it was.
        std::vector<sigap::RegistrosSigap> arquivos;
        {
            // A request to end cuts a long statement of the build short.
            const db::InterrupcaoNoTermino interrupcao;
            constroi(arquivos);
        }
        // By now the object that cuts statements short is gone; it covers the build and not the
        // writing.
        const Gravacao g = grava(Estado().PastaXML, arquivos);
        // One box for the run, whatever failed: the files not written and
        // each cause once.
        if (g.naoGerados.isEmpty())
            ui::mostraMensagem(
                u"Arquivos de %1 gerados com sucesso\rPasta: %2"_s.arg(familia, pastaDoPrefixo(Estado().PastaXML)),
                this);
        else
            ui::mensagem(u"Atenção"_s,
                         u"Arquivos de %1 gerados com erros!\rArquivos não gerados: "_s.arg(familia) +
                             g.naoGerados.join(u", "_s) + u"\rErro: "_s + g.erros.join(u"\rErro: "_s),
                         ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        // Reached with or without files that failed, but not after an exception, which leaves the
        // bars where they stopped.
        aoTerminar();
    } catch (...) {
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

void TFrmSigapRO::BtnGerarRGFClick() {
    if (emExecucao_) return;
    TabSheet4Enter();  // the focus enters the tab: the period shown is the run's
    // Five of the steps below advance this bar and two more advances follow them, making seven.
    // The annual steps pass false, so the bar fills the same way with or without them.
    P2->defineTotal(7);
    executa(
        u"RGF"_s, [this] { return verificaRGF(); },
        [this](std::vector<sigap::RegistrosSigap>& arquivos) {
            // Copied here, after the check has put the folder into the shared context.
            const sigap::ContextoSigap ctx = contextoExecucao(P1);
            const auto passo = [&](const QString& status,
                                   sigap::RegistrosSigap (*construtor)(const sigap::ContextoSigap&), bool avancaRun) {
                // Empty text keeps the label of the step before: annex II gives two files under
                // one status.
                if (!status.isEmpty()) LblArqRGF->setText(status);
                // Lets the new label appear before the build of the file begins.
                ctx.repinta();
                arquivos.push_back(construtor(ctx));
                if (avancaRun) P2->avanca();
            };
            passo(u"Gerando Anexo I"_s, sigap::RGFRetLimDespesaPessoal, true);
            passo(u"Gerando Anexo II"_s, sigap::RGFDividaConsolidadaLiquida, true);
            passo(QString(), sigap::RGFTrajetoriaAjusteDividaConsolidada, true);
            passo(u"Gerando Anexo III"_s, sigap::RGFGarantiaContraGarantia, true);
            passo(u"Gerando Anexo IV"_s, sigap::RGFOperacaoCredito, true);
            if (CkAnualRGF->isChecked()) {
                passo(u"Gerando Anexo V"_s, sigap::RGFdisponibilidadeCaixa, false);
                passo(u"Gerando Anexo VI"_s, sigap::RGFRestosPagar, false);
            }
            P2->avanca();
            P2->avanca();
        },
        [this] {
            P1->defineTotal(0);
            P2->defineTotal(0);
        });
}

// --- the RREO run ------------------------------------------------------------------

bool TFrmSigapRO::verificaRREO() {
    if (!pastaInformada()) return false;
    // Another program (the SIGAP file generator) writes the publication data.
    if (!arquivos::existe(BuscaCaminho(u"D"_s), u"PublicacaoSIGAP.xml"_s)) {
        ui::mensagem(u"Atenção"_s,
                     u"Operação Cancelada!\rInforme os dados de Publicação na Configuração do sistema Gerador de "
                     u"arquivos do SIGAP.\rMenu Configurações 2011, Publicação LRF. "_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        return false;
    }
    // The order of this list is the order of the messages, and it follows the buttons on the tab.
    QList<QPair<bool, QString>> exigidos = {{SIGAP_ANX6, u"VI"_s}, {SIGAP_ANX9, u"IX"_s}, {SIGAP_ANX10, u"X"_s}};
    if (CkAnualRREO->isChecked()) exigidos << qMakePair(SIGAP_ANX11, u"XI"_s) << qMakePair(SIGAP_ANX13, u"XIII"_s);
    // The health file is written in every bimester, so its annex is always needed.
    exigidos << qMakePair(SIGAP_ANX16, u"XVI"_s);
    for (const auto& [gerado, anexo] : exigidos)
        if (!gerado) {
            ui::mostraMensagem(u"Efetue a geração do Anexo "_s + anexo + u" do RREO!!!"_s, this);
            return false;
        }
    return true;
}

void TFrmSigapRO::BtnGerarRREOClick() {
    if (emExecucao_) return;
    TabSheet3Enter();  // the focus enters the tab: the bimester shown is the run's
    P3->defineTotal(0);
    // Annexes VI, IX and X make three, the two fixed advances make five and annex XVI makes six.
    // The annual steps and the publication file do not count.
    P4->defineTotal(6);
    executa(
        u"RREO"_s, [this] { return verificaRREO(); },
        [this](std::vector<sigap::RegistrosSigap>& arquivos) {
            const sigap::ContextoSigap ctx = contextoExecucao(P3);
            const auto passo = [&](const QString& status,
                                   sigap::RegistrosSigap (*construtor)(const sigap::ContextoSigap&), bool avancaRun) {
                LblArqRREO->setText(status);
                ctx.repinta();
                // The files are kept in the order they are built, and grava writes them in that
                // order.
                arquivos.push_back(construtor(ctx));
                if (avancaRun) P4->avanca();
            };
            passo(u"Gerando Anexo VI"_s, sigap::RRresultadoNominalDivida, true);
            passo(u"Gerando Anexo IX"_s, sigap::RRrestosUnidadeorcamentaria, true);
            passo(u"Gerando Anexo X"_s, sigap::RRreceitaDespesaMDE, true);
            if (CkAnualRREO->isChecked()) {
                passo(u"Gerando Anexo XI"_s, sigap::RRreceitaOpeCreDespesaCapital, false);
                passo(u"Gerando Anexo XIII"_s, sigap::RRprojecaoAtuarialRPPS, false);
            }
            P4->avanca();
            P4->avanca();
            passo(u"Gerando Anexo XVI"_s, sigap::RRreceitaDespesaSAUDE, true);
            // The publication file counts its rows on the RGF tab's file bar.
            LblArqRGF->setText(u"Gerando Publicidade.xml"_s);
            // A context is tied to one file bar when it is created, so counting on the other tab's
            // bar takes a second one. The rest of its contents comes from the same shared state.
            const sigap::ContextoSigap ctxPublicidade = contextoExecucao(P1);
            ctxPublicidade.repinta();
            arquivos.push_back(sigap::Publicidade(ctxPublicidade));
        },
        [this] {
            P3->defineTotal(0);
            P4->defineTotal(0);
        });
}
