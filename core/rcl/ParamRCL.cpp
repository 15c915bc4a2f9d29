/*
 * Shows the rows of the RCL store in a grid and saves the posted ones when the dialog closes. A
 * show runs FormShow, which creates a missing store and loads it, and then FormActivate, which the
 * first time loads it again with an index on ANO. The OK button only posts into the dataset; the
 * file is written from FormClose, which done runs before the dialog may close and which can keep
 * it open.
 */
#include "core/rcl/ParamRCL.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/rcl/ArquivosRCL.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/FechamentoAdiado.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TfrmparamRCL, "frmparamRCL");

namespace {

const char* const kArquivo = "ANX3_RCL_TOT.XML";

// Runs a handler's body; the program's handler shows what escapes it.
template <class F>
void protegido(QObject* janela, F&& corpo) {
    // Qt event handlers must not let exceptions through, so done, showEvent and event run their
    // own work in here.
    try {
        corpo();
    } catch (...) {
        TrataExcecaoNaoTratada(janela, std::current_exception());
    }
}

}  // namespace

TfrmparamRCL::TfrmparamRCL(QWidget* dono) : QDialog(dono) {
    setObjectName(u"frmparamRCL"_s);
    setWindowTitle(u"Receita Corrente Líquida"_s);
    resize(900, 430);

    Panel1 = new QLabel(u"Parâmetros Necessários Para Calculo dos anexos"_s, this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    QFont titulo = Panel1->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    Panel1->setFont(titulo);
    Panel1->setMinimumHeight(32);

    Label1 = new QLabel(
        u"Preencha o quadro abaixo com os respectivos valores em milhares da Receita Corrente Líquida "
        "referente aos ultimos 12 \nmeses totalizados no período em questão.\n\nATENÇÃO: O "
        "preenchimento dessa tabela é obrigatório sempre para o LEGISLATIVO e para o EXECUTIVO que "
        "não tenha os \ndados do ano anterior."_s,
        this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setTextFormat(Qt::PlainText);

    gridpesquisa = new GradeEdicao(this);
    gridpesquisa->setObjectName(u"gridpesquisa"_s);
    gridpesquisa->permiteIncluir = true;
    gridpesquisa->delegado()->pontoViraVirgula = true;
    gridpesquisa->delegado()->corSelecao = QColor(247, 222, 156);
    gridpesquisa->modelo()->corImpar = QColor(239, 239, 230);
    gridpesquisa->modelo()->corPar = QColor(247, 247, 239);

    Label2 = new QLabel(
        u"OBS: Não digitar a coluna de mês de referencia, e sim a coluna Total referente aos ultimos 12 "
        "meses, \nda Receita Corrente Líquida calculada na prefeitura no bimestre em questão (em "
        "unidade de Real e não em Milhares)."_s,
        this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setTextFormat(Qt::PlainText);
    QPalette vermelho = Label2->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(vermelho);

    btnOK = new QPushButton(u"OK"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    // With autoDefault off, focus on this button does not make it the default, so Enter still goes
    // to OK instead of closing the window.
    btnFechar->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Label1);
    layout->addWidget(gridpesquisa, 1);
    layout->addWidget(Label2);
    layout->addLayout(botoes);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    adiaFechamento(this);  // the save's box over a painted window
}

// The dataset is a member and is destroyed before the base class deletes the child widgets, so the
// grid, which lives longer, must let go of it first.
TfrmparamRCL::~TfrmparamRCL() { gridpesquisa->setDataSet(nullptr); }

QString TfrmparamRCL::ArquivoRCL() { return arquivos::localiza(BuscaCaminho(u"D"_s), QLatin1String(kArquivo)); }

void TfrmparamRCL::FormShow() {
    const QString arquivo = ArquivoRCL();
    if (!QFileInfo::exists(arquivo)) {
        ClientDataSet temporario;
        Cria_Tabela_Anx3_RCL_TOT(temporario);
        temporario.Close();
    }
    // The grid is detached while the dataset is closed and loaded, and attached again once the
    // rows are there.
    gridpesquisa->setDataSet(nullptr);
    cdsRecCorLiq.Close();
    edicao_.carrega(cdsRecCorLiq, ArquivoRCL());
    gridpesquisa->setDataSet(&cdsRecCorLiq);
}

void TfrmparamRCL::FormActivate() {
    // Activation comes again whenever the window regains focus; a second load would drop rows
    // posted but not yet saved.
    if (indexado_) return;
    const QString arquivo = ArquivoRCL();
    if (!QFileInfo::exists(arquivo)) return;
    gridpesquisa->setDataSet(nullptr);
    cdsRecCorLiq.Close();
    // An earlier try may have failed after adding the index; clearing the definitions first lets
    // INDICE be added again.
    cdsRecCorLiq.ClearIndexDefs();
    cdsRecCorLiq.AddIndex(u"INDICE"_s, u"ANO"_s);
    cdsRecCorLiq.SetIndexName(u"INDICE"_s);
    edicao_.carrega(cdsRecCorLiq, arquivo);
    gridpesquisa->setDataSet(&cdsRecCorLiq);
    // Set last, so that a load that throws is tried again at the next activation.
    indexado_ = true;
}

void TfrmparamRCL::btnOKClick() {
    // Comes before the state test so that a cell still open in the grid is part of the row posted.
    gridpesquisa->confirmaEdicao();
    try {
        if (cdsRecCorLiq.Active() && cdsRecCorLiq.GetState() != ClientDataSet::State::Browse) cdsRecCorLiq.Post();
    } catch (const DataSetError& e) {
        TrataErroCamadaDados(e.mensagem(), {});
    } catch (const ConvertError& e) {
        TrataErroCamadaDados(e.mensagem(), {});
    }
}

void TfrmparamRCL::btnFecharClick() {
    // Drops just the unposted row. The reject below leads to done and FormClose, so rows posted
    // earlier are still saved.
    if (cdsRecCorLiq.Active()) cdsRecCorLiq.Cancel();
    reject();
}

bool TfrmparamRCL::FormClose() {
    // A dataset that did not open, or that an earlier close has already saved and closed, has
    // nothing to write.
    if (!cdsRecCorLiq.Active()) return true;
    if (cdsRecCorLiq.GetState() != ClientDataSet::State::Browse) cdsRecCorLiq.Post();
    // Another copy may have saved the store since it was read here: then
    // nothing is written, and the user chooses to read it again (the window
    // stays open on it) or to close without writing.
    const digitacao::Gravacao g = digitacao::GravaDigitado(
        edicao_, cdsRecCorLiq, u"ANO"_s, true, btnFechar->text(),
        [this](const digitacao::Divergencia& d) {
            return digitacao::DescreveDivergencia(d, cdsRecCorLiq, u"ANO"_s, u"ANO"_s);
        },
        this);
    if (g == digitacao::Gravacao::Relida || g == digitacao::Gravacao::Recusada) return false;
    gridpesquisa->setDataSet(nullptr);
    cdsRecCorLiq.Close();
    return true;
}

void TfrmparamRCL::done(int resultado) {
    // Starts true: when FormClose throws, protegido reports the error and the dialog closes all
    // the same.
    bool fecha = true;
    protegido(this, [this, &fecha] { fecha = FormClose(); });
    if (fecha) QDialog::done(resultado);
}

void TfrmparamRCL::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and must not load the file over unsaved edits.
    if (e->spontaneous()) return;
    protegido(this, [this] {
        // FormShow goes first because it creates a missing store, without which FormActivate
        // returns at once.
        FormShow();
        FormActivate();
    });
}

bool TfrmparamRCL::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isVisible()) protegido(this, [this] { FormActivate(); });
    return QDialog::event(e);
}
