#include "export/tcems/UFrmMs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/inicio/LC101.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/anexo/ListaAnexos.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmMs, "FrmMs");

TFrmMs* FrmMs = nullptr;

namespace {

const QStringList kBimestres = {u"1 - Janeiro - Fevereiro"_s, u"2 - Março - Abril"_s,
                                u"3 - Maio - Junho"_s,        u"4 - Julho -  Agosto"_s,
                                u"5 - Setembro - Outubro "_s, u"6 - Novembro - Dezembro"_s};
const QStringList kQuadrimestres = {u"1 - Janeiro - Abril"_s, u"2 - Maio - Agosto"_s, u"3 - Setembro - Dezembro"_s};
const QStringList kSemestres = {u"1 - Janeiro - Junho"_s, u"7 - Julho - Dezembro"_s};

// The RREO list, whose notice page a chamber gets instead of an annex.
const QString kListaRREO = u"FrmImprime"_s;

// When a label may be clicked, besides its window being part of the program.
enum class Regra {
    Sempre,
    Bimestre3ou6,          // the semiannual RREO annexes
    TerceiroQuadrimestre,  // RGF V and VI
    SegundoSemestre,       // RGF V and VI
    NaoLegislativa,        // RGF II to IV by semester
    AnexoVIISemestral,     // RGF VII by semester
};

// How the window is preset.
enum class Preparo {
    Bimestre,       // combomes = the screen's bimester
    UnicoItem,      // combomes = its only item (annexes XIII and XIV)
    Saude,          // annex XVI: first item for bimesters 1 to 3, second for 4 to 6
    RGFPeriodo,     // the page's four-month period or semester
    RGFSemPeriodo,  // RGF V and VI: no period choice
};

// Locks a combo on an item without running its change handler: a preset is
// not a choice of the user.
void travaCombo(QComboBox* combo, int item) {
    if (!combo) return;
    const QSignalBlocker bloqueio(combo);
    combo->setCurrentIndex(item);
    combo->setEnabled(false);
}

// The TCE-MS presets of a window by its components' names, for windows not
// built on the RREO annex frame: the unit choice locked at R$1, the export
// box shown, ticked and locked; with the period in `combomes` for RREO ones.
void preparaUnidadeEExportacao(QWidget* janela) {
    if (auto* grunid = janela->findChild<GrupoRadio*>(u"grunid"_s)) {
        grunid->setItemIndex(0);
        grunid->setEnabled(false);
    }
    if (auto* ckms = janela->findChild<QCheckBox*>(u"ckms"_s)) {
        ckms->setVisible(true);
        ckms->setChecked(true);
        ckms->setEnabled(false);
    }
}

void preparaPorNomes(QWidget* janela, int item) {
    travaCombo(janela->findChild<QComboBox*>(u"combomes"_s), item);
    preparaUnidadeEExportacao(janela);
}

// The RGF presets of a window not built on the annex frame, by its
// components' names: the period kind `OP` chosen (as a click, so that the
// window shows that kind's list) and locked, the page's period in `comboQ`
// or `comboS`, the other list hidden on the semester page, the unit locked at
// R$1 and `ckms` shown, ticked and locked. A window on the frame gets the
// frame's own preset instead (JanelaAnexo::PreparaExportacaoMS).
void preparaRGF(QWidget* janela, bool semestre, int item, bool comPeriodo) {
    if (comPeriodo) {
        if (auto* op = janela->findChild<QWidget*>(u"OP"_s)) {
            const QList<QRadioButton*> itens = op->findChildren<QRadioButton*>();
            const int tipo = semestre ? 1 : 0;
            if (tipo < itens.size()) itens[tipo]->click();
            op->setEnabled(false);
        }
        travaCombo(janela->findChild<QComboBox*>(semestre ? u"comboS"_s : u"comboQ"_s), item);
        if (semestre) {
            if (auto* s = janela->findChild<QComboBox*>(u"comboS"_s)) s->setVisible(true);
            if (auto* q = janela->findChild<QComboBox*>(u"comboQ"_s)) q->setVisible(false);
        }
    }
    preparaUnidadeEExportacao(janela);
}


enum class Pagina { Bimestral, Quadrimestral, Semestral };

// The pages under "Inferior a 50.000 habitantes": caption, period group and
// its list, the "Gerar &XML" button.
struct PaginaDaTela {
    Pagina qual;
    QString titulo;
    QWidget* TFrmMs::*pagina;
    QString cabecalho;
    QString combo;
    QComboBox* TFrmMs::*membroCombo;
    QStringList itens;
    QString botao;
    QPushButton* TFrmMs::*membroBotao;
};
const PaginaDaTela kPaginas[] = {
    {Pagina::Bimestral, u"Bimestral"_s, &TFrmMs::TabBimestral, u"Bimestre de Referência"_s, u"combomes"_s,
     &TFrmMs::combomes, kBimestres, u"RzBitBtn1"_s, &TFrmMs::RzBitBtn1},
    {Pagina::Quadrimestral, u"Quadrimestral"_s, &TFrmMs::TabQuadrimestral, u"Quadrimestre de Referência"_s,
     u"ComboBox2"_s, &TFrmMs::ComboBox2, kQuadrimestres, u"RzBitBtn3"_s, &TFrmMs::RzBitBtn3},
    {Pagina::Semestral, u"Semestral"_s, &TFrmMs::TabSemestral, u"Semestre de Referência"_s, u"ComboBox3"_s,
     &TFrmMs::ComboBox3, kSemestres, u"RzBitBtn4"_s, &TFrmMs::RzBitBtn4},
};

// The annex labels, each page's in the order they are laid out: the window
// each opens, when it may be clicked, how the window is preset, whether a
// chamber gets the notice instead, whether the window gets the resolution
// caption.
struct RotuloDaTela {
    Pagina pagina;
    RotuloAnexo* TFrmMs::*membro;
    QString nome;
    QString texto;
    QString form;
    Regra regra;
    Preparo preparo;
    bool aviso;
    bool resolucao;
};
using R = Regra;
using P = Preparo;
const Pagina kB = Pagina::Bimestral, kQ = Pagina::Quadrimestral, kS = Pagina::Semestral;
const RotuloDaTela kRotulos[] = {
    {kB, &TFrmMs::Label1, u"Label1"_s, u"RREO - Anexo I"_s, u"Form01"_s, R::Sempre, P::Bimestre, true, true},
    {kB, &TFrmMs::Label2, u"Label2"_s, u"RREO - Anexo II"_s, u"Form02"_s, R::Sempre, P::Bimestre, true, true},
    {kB, &TFrmMs::Label3, u"Label3"_s, u"RREO - Anexo X"_s, u"FQuadroX_577"_s, R::Sempre, P::Bimestre, true, true},
    {kB, &TFrmMs::Label19, u"Label19"_s, u"RREO - Anexo III"_s, u"Form03"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label20, u"Label20"_s, u"RREO - Anexo V"_s, u"FQuadroV_577"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label21, u"Label21"_s, u"RREO - Anexo VI"_s, u"Form06"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label22, u"Label22"_s, u"RREO - Anexo VII"_s, u"Form07"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label24, u"Label24"_s, u"RREO - Anexo XVI"_s, u"Form16"_s, R::Bimestre3ou6, P::Saude, true, true},
    {kB, &TFrmMs::Label25, u"Label25"_s, u"RREO - Anexo XVII"_s, u"frmPPP"_s, R::Bimestre3ou6, P::Bimestre, false,
     false},
    {kB, &TFrmMs::Label23, u"Label23"_s, u"RREO - Resumido"_s, u"Form17"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label30, u"Label30"_s, u"RREO - Anexo XI"_s, u"Form11_Novo"_s, R::Bimestre3ou6, P::Bimestre, true,
     true},
    {kB, &TFrmMs::Label31, u"Label31"_s, u"RREO - Anexo XIII"_s, u"Form13"_s, R::Bimestre3ou6, P::UnicoItem, true,
     false},
    {kB, &TFrmMs::Label32, u"Label32"_s, u"RREO - Anexo XIV"_s, u"Form14"_s, R::Bimestre3ou6, P::UnicoItem, true,
     true},
    {kQ, &TFrmMs::Label9, u"Label9"_s, u"RGF - Anexo I"_s, u"FGR_577_Anx01"_s, R::Sempre, P::RGFPeriodo, false, true},
    {kQ, &TFrmMs::Label10, u"Label10"_s, u"RGF - Anexo II"_s, u"FGF_Anx02"_s, R::Sempre, P::RGFPeriodo, false, true},
    {kQ, &TFrmMs::Label11, u"Label11"_s, u"RGF - Anexo III"_s, u"FGF_Anx03"_s, R::Sempre, P::RGFPeriodo, false,
     true},
    {kQ, &TFrmMs::Label12, u"Label12"_s, u"RGF - Anexo IV"_s, u"FGF_Anx04"_s, R::Sempre, P::RGFPeriodo, false, true},
    {kQ, &TFrmMs::Label13, u"Label13"_s, u"RGF - Anexo VII"_s, u"FGF_Anx07"_s, R::Sempre, P::RGFPeriodo, false,
     true},
    {kQ, &TFrmMs::Label28, u"Label28"_s, u"RGF - Anexo V"_s, u"FGF_Anx05"_s, R::TerceiroQuadrimestre,
     P::RGFSemPeriodo, false, true},
    {kQ, &TFrmMs::Label29, u"Label29"_s, u"RGF - Anexo VI"_s, u"FGF_Anx06"_s, R::TerceiroQuadrimestre,
     P::RGFSemPeriodo, false, true},
    {kS, &TFrmMs::Label14, u"Label14"_s, u"RGF - Anexo I"_s, u"FGR_577_Anx01"_s, R::Sempre, P::RGFPeriodo, false,
     true},
    {kS, &TFrmMs::Label15, u"Label15"_s, u"RGF - Anexo II"_s, u"FGF_Anx02"_s, R::NaoLegislativa, P::RGFPeriodo,
     false, true},
    {kS, &TFrmMs::Label16, u"Label16"_s, u"RGF - Anexo III"_s, u"FGF_Anx03"_s, R::NaoLegislativa, P::RGFPeriodo,
     false, true},
    {kS, &TFrmMs::Label17, u"Label17"_s, u"RGF - Anexo IV"_s, u"FGF_Anx04"_s, R::NaoLegislativa, P::RGFPeriodo,
     false, true},
    {kS, &TFrmMs::Label18, u"Label18"_s, u"RGF - Anexo VII"_s, u"FGF_Anx07"_s, R::AnexoVIISemestral, P::RGFPeriodo,
     false, true},
    {kS, &TFrmMs::Label26, u"Label26"_s, u"RGF - Anexo V"_s, u"FGF_Anx05"_s, R::SegundoSemestre, P::RGFSemPeriodo,
     false, true},
    {kS, &TFrmMs::Label27, u"Label27"_s, u"RGF - Anexo VI"_s, u"FGF_Anx06"_s, R::SegundoSemestre, P::RGFSemPeriodo,
     false, true},
};

}  // namespace

// --- RotuloAnexo -------------------------------------------------------------------

RotuloAnexo::RotuloAnexo(const QString& nome, const QString& texto, QWidget* pai) : QLabel(texto, pai) {
    setObjectName(nome);
    setCursor(Qt::PointingHandCursor);
}

void RotuloAnexo::clica() {
    if (isEnabled()) emit clicado();
}

void RotuloAnexo::ficaVermelho() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::red);
    setPalette(p);
}

void RotuloAnexo::mouseReleaseEvent(QMouseEvent* evento) {
    QLabel::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) clica();
}

// --- TFrmMs ------------------------------------------------------------------------

struct TFrmMs::Anexo {
    RotuloAnexo* rotulo;
    QString nomeForm;
    Regra regra;
    Preparo preparo;
    bool aviso;      // a chamber gets the notice instead
    bool resolucao;  // the TCE-PI resolution caption
    bool semestral;  // the RGF page
};

TFrmMs::TFrmMs(QWidget* dono) : anexo::TelaExportacao(dono) {
    FrmMs = this;
    setObjectName(u"FrmMs"_s);
    setWindowTitle(u"LRF Transparência"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);

    PnTitulo = new QLabel(u"LRF Transparência"_s, this);
    PnTitulo->setObjectName(u"PnTitulo"_s);
    QFont fonte = PnTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    PnTitulo->setFont(fonte);
    raiz->addWidget(PnTitulo);

    auto* pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(u"Caminho onde o XML será Gerado"_s, this));
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName(u"EdtLocal"_s);
    pasta->addWidget(EdtLocal, 1);
    sb = new QToolButton(this);
    sb->setObjectName(u"sb"_s);
    sb->setText(u"..."_s);
    pasta->addWidget(sb);
    raiz->addLayout(pasta);

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(u"RzPageControl1"_s);
    RzPageControl2 = new QTabWidget;
    RzPageControl2->setObjectName(u"RzPageControl2"_s);
    RzPageControl1->addTab(RzPageControl2, u"Inferior a 50.000 habitantes"_s);
    raiz->addWidget(RzPageControl1, 1);

    // Each page: its period group across the top, its labels in two columns
    // in the table's order, its button below them.
    for (const PaginaDaTela& p : kPaginas) {
        auto* pagina = new QWidget;
        pagina->setObjectName(u"Tab"_s + p.titulo);
        RzPageControl2->addTab(pagina, p.titulo);
        this->*p.pagina = pagina;
        auto* grade = new QGridLayout(pagina);
        auto* grupo = new QGroupBox(p.cabecalho, pagina);
        QComboBox* combo = new QComboBox(grupo);
        combo->setObjectName(p.combo);
        combo->addItems(p.itens);
        combo->setCurrentIndex(0);
        this->*p.membroCombo = combo;
        (new QVBoxLayout(grupo))->addWidget(combo);
        grade->addWidget(grupo, 0, 0, 1, 2);
        int n = 0;
        for (const RotuloDaTela& r : kRotulos) {
            if (r.pagina != p.qual) continue;
            auto* rotulo = new RotuloAnexo(r.nome, r.texto, pagina);
            grade->addWidget(rotulo, 1 + n / 2, n % 2);
            ++n;
            this->*r.membro = rotulo;
            anexos_ << Anexo{rotulo, r.form, r.regra, r.preparo, r.aviso, r.resolucao, p.qual == Pagina::Semestral};
        }
        QPushButton* botao = new QPushButton(u"Gerar &XML"_s, pagina);
        botao->setObjectName(p.botao);
        this->*p.membroBotao = botao;
        grade->addWidget(botao, grade->rowCount(), 0, 1, 2);
    }

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btncancel = new QPushButton(u"Fechar"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    rodape->addWidget(btncancel);
    raiz->addLayout(rodape);

    for (qsizetype i = 0; i < anexos_.size(); ++i)
        connect(anexos_[i].rotulo, &RotuloAnexo::clicado, this, [this, i] { rotuloClick(anexos_[i]); });

    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sb, &QToolButton::clicked, this, &TFrmMs::sbClick);
    connect(combomes, &QComboBox::currentIndexChanged, this, &TFrmMs::combomesChange);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TFrmMs::ComboBox2Change);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TFrmMs::ComboBox3Change);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmMs::RzBitBtn1Click);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmMs::RzBitBtn3Click);
    connect(RzBitBtn4, &QPushButton::clicked, this, &TFrmMs::RzBitBtn4Click);
    AtualizaRotulos();
}

TFrmMs::~TFrmMs() {
    if (FrmMs == this) FrmMs = nullptr;
}

void TFrmMs::FormShow() {
    setWindowTitle(u"Versão ("_s + VersaoModulo() + u")"_s);
    if (DMMS) DMMS->LimpaFlags();
    // The period of this visit, not of an earlier one.
    combomesChange();
    LegislativoRREO = dm ? CalculaLegislativo() : !EntidadeCamara.isEmpty();
    AtualizaRotulos();
}

void TFrmMs::combomesChange() {
    if (DMMS) {
        DMMS->LimpaFlags();
        DMMS->NUM_BIM = combomes->currentText().left(1);
        DMMS->BIM_3 = DMMS->NUM_BIM == u"3"_s || DMMS->NUM_BIM == u"6"_s;
    }
    AtualizaRotulos();
}

void TFrmMs::ComboBox2Change() {
    if (DMMS) DMMS->LimpaFlags();
    AtualizaRotulos();
}

void TFrmMs::ComboBox3Change() {
    if (DMMS) DMMS->LimpaFlags();
    AtualizaRotulos();
}

void TFrmMs::AtualizaRotulos() {
    const int bimestre = combomes->currentIndex() + 1;
    const bool semestral = bimestre == 3 || bimestre == 6;
    const bool segundoSemestre = ComboBox3->currentIndex() == 1;
    for (const Anexo& a : anexos_) {
        bool permitido = true;
        switch (a.regra) {
            case Regra::Sempre:
                break;
            case Regra::Bimestre3ou6:
                permitido = semestral;
                break;
            case Regra::TerceiroQuadrimestre:
                permitido = ComboBox2->currentIndex() == 2;
                break;
            case Regra::SegundoSemestre:
                permitido = segundoSemestre;
                break;
            case Regra::NaoLegislativa:
                permitido = !EntidadeLegislativa;
                break;
            case Regra::AnexoVIISemestral:
                // The executive run needs RGF VII in both semesters.
                permitido = !EntidadeLegislativa || segundoSemestre;
                break;
        }
        a.rotulo->setEnabled(permitido && janelas::registrada(a.nomeForm));
    }
}

void TFrmMs::sbClick() {
    if (const auto pasta = ui::escolhePasta(u"Selecione onde o Arquivo será Gerado"_s, EdtLocal->text(), this))
        EdtLocal->setText(pasta->endsWith(u'/') ? *pasta : *pasta + u'/');
}

// --- annex labels ------------------------------------------------------------------

void TFrmMs::rotuloClick(const Anexo& anexo) {
    try {
        if (anexo.aviso && LegislativoRREO)
            imprimeAviso(anexo);
        else
            abreJanela(anexo);
    } catch (...) {
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

void TFrmMs::abreJanela(const Anexo& anexo) {
    QPointer<QWidget> janela = janelas::localizaOuCria(anexo.nomeForm);
    if (!janela) return;
    // Freed when it returns, whatever its result (unless it freed itself).
    struct Libera {
        QPointer<QWidget>& j;
        ~Libera() { delete j.data(); }
    } libera{janela};

    const int bimestre = combomes->currentIndex();
    int item = bimestre;
    if (anexo.preparo == Preparo::UnicoItem) item = 0;
    if (anexo.preparo == Preparo::Saude) item = bimestre < 3 ? 0 : 1;
    auto* moldura = qobject_cast<JanelaAnexo*>(janela.data());
    switch (anexo.preparo) {
        case Preparo::Bimestre:
        case Preparo::UnicoItem:
        case Preparo::Saude:
            if (moldura)
                moldura->PreparaExportacaoMS(item);
            else
                preparaPorNomes(janela, item);
            break;
        case Preparo::RGFPeriodo: {
            const int periodo = anexo.semestral ? ComboBox3->currentIndex() : ComboBox2->currentIndex();
            if (moldura)
                moldura->PreparaExportacaoMS(periodo, anexo.semestral ? 1 : 0);
            else
                preparaRGF(janela, anexo.semestral, periodo, true);
            break;
        }
        case Preparo::RGFSemPeriodo:
            // RGF V and VI have no period to lock.
            preparaRGF(janela, anexo.semestral, -1, false);
            break;
    }
    if (anexo.resolucao) DefineResolucaoPI(janela, ResolucaoPI);
    if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) MostraSobreFundo(dialogo);
    anexo.rotulo->ficaVermelho();
}

void TFrmMs::imprimeAviso(const Anexo& anexo) {
    // The notice page belongs to the RREO list: the open one, or one made
    // here for the print and freed.
    QPointer<QWidget> lista = janelas::localiza(kListaRREO);
    std::unique_ptr<QWidget> propria;
    if (!lista) {
        propria.reset(janelas::cria(kListaRREO));
        lista = propria.get();
    }
    auto* l = qobject_cast<ListaAnexos*>(lista.data());
    if (!l) {
        ui::mostraMensagem(
            u"A lista de anexos da RREO não faz parte desta versão do programa: o aviso ao Poder "
            u"Legislativo não pode ser impresso."_s,
            this);
        return;
    }
    for (const ListaAnexos::Linha& linha : l->linhas())
        if (linha.nomeForm.compare(anexo.nomeForm, Qt::CaseInsensitive) == 0) {
            l->ImprimeAviso(linha);
            return;
        }
}

// --- Gerar XML -----------------------------------------------------------------------

bool TFrmMs::pastaInformada() {
    if (!EdtLocal->text().trimmed().isEmpty()) return true;
    ui::mostraMensagem(u"Informe o caminho onde o arquivo XML será gerado!!!"_s, this);
    return false;
}

void TFrmMs::RzBitBtn1Click() {
    if (!pastaInformada() || !DMMS) return;
    DMMS->SEMESTRE = false;
    tcems::TransparenciaMS ms(*DMMS);
    ms.CRIAR_ATE_50_BIM(EdtLocal->text());
}

void TFrmMs::RzBitBtn3Click() {
    if (!pastaInformada() || !DMMS) return;
    DMMS->SEMESTRE = false;
    DMMS->QUAD = ComboBox2->currentIndex() + 1;
    DMMS->GERA_5_6 = ComboBox2->currentIndex() == 2;
    tcems::TransparenciaMS ms(*DMMS);
    ms.CRIAR_ATE_50_BIM_RGF(EdtLocal->text(), u"E"_s);
}

void TFrmMs::RzBitBtn4Click() {
    if (!pastaInformada() || !DMMS) return;
    DMMS->SEMESTRE = true;
    DMMS->QUAD = ComboBox3->currentIndex() + 1;
    DMMS->GERA_5_6 = ComboBox3->currentIndex() == 1;
    tcems::TransparenciaMS ms(*DMMS);
    ms.CRIAR_ATE_50_BIM_RGF(EdtLocal->text(), EntidadeLegislativa ? u"L"_s : u"E"_s);
}
