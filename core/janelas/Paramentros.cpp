/*
 * Edits one row of signature names and offices, plus a yes/no switch, through the shared dataset
 * cdsPARAM. FormShow reloads the dataset, puts the row into edit and fills the controls; from then
 * on gravaCampo copies each change straight into that row. "Ok" posts the row, applies it inside a
 * transaction and reloads, leaving the window ready for more changes. Leaving by the button, Esc
 * or the title bar runs btncancelClick.
 */
#include "core/janelas/Paramentros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/dados/DadosParametros.h"
#include "core/comum/RegistroJanelas.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TfrmParamentros, "frmParamentros");

TfrmParamentros* frmParamentros = nullptr;

namespace {

// Ties one edit box to its object name, its field and its label. `edit` is a pointer to member, so
// the same table lets the constructor create the boxes and mostraCampos fill them.
struct Ligacao {
    QLineEdit* TfrmParamentros::*edit;
    const char* nome;
    const char* campo;
    const char* rotulo;
};

// The order decides the layout: each name is followed by its office, and each pair makes one
// column. The constructor's loop counts to 6, so it must change together with this table.
const Ligacao kLigacoes[] = {
    {&TfrmParamentros::DBEdit1, "DBEdit1", "NOME1", "Nome da Primeira Assinatura:"},
    {&TfrmParamentros::DBEdit2, "DBEdit2", "CARGO1", "Nome do Primeiro Cargo:"},
    {&TfrmParamentros::DBEdit3, "DBEdit3", "NOME2", "Nome da Segunda Assinatura:"},
    {&TfrmParamentros::DBEdit4, "DBEdit4", "CARGO2", "Nome do Segundo Cargo:"},
    {&TfrmParamentros::DBEdit5, "DBEdit5", "NOME3", "Nome da Terceira Assinatura:"},
    {&TfrmParamentros::DBEdit6, "DBEdit6", "CARGO3", "Nome do Terceiro Cargo:"},
};

// A row being created is in Insert rather than Edit, so both states count as editing.
bool editando() {
    return cdsPARAM.GetState() == ClientDataSet::State::Edit || cdsPARAM.GetState() == ClientDataSet::State::Insert;
}

}  // namespace

TfrmParamentros::TfrmParamentros(QWidget* dono) : QDialog(dono) {
    frmParamentros = this;
    setObjectName(u"frmParamentros"_s);
    setWindowTitle(u"Cadastro de Parametros"_s);
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QLabel(u"Cadastro de Nomes e Cargos,  para o Módulo ."_s, this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont negrito = Panel1->font();
    negrito.setBold(true);
    Panel1->setFont(negrito);
    layout->addWidget(Panel1);

    DBCheckBox1 = new QCheckBox(u"Marque esse Opção para Mostrar Assinaturas nos Demonstrativos."_s, this);
    DBCheckBox1->setObjectName(u"DBCheckBox1"_s);
    layout->addWidget(DBCheckBox1);

    // One column per signature, each name above its office.
    auto* grade = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const Ligacao& l = kLigacoes[i];
        auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), this);
        QLineEdit* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(l.nome));
        e->setMaxLength(80);
        // Wide enough for an office with its registration number, the
        // longest the signatures carry ("CONTADOR - CRC GO-012345/O").
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"CONTADOR - CRC GO-012345/O-0"_s) + 16);
        rotulo->setBuddy(e);
        this->*(l.edit) = e;
        // For i = 2 (NOME2) this gives column 1, label in row 0 and box in row 1. For i = 3
        // (CARGO2) it gives column 1 again, rows 2 and 3.
        const int coluna = i / 2;
        const int linha = (i % 2) * 2;
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(e, linha + 1, coluna);
        const QString campo = QLatin1String(l.campo);
        // textEdited reports typing but not setText, so filling the boxes writes nothing back. The
        // check box's `toggled` does fire on setChecked and relies on `carregando_` instead.
        connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& texto) { gravaCampo(campo, texto); });
    }
    layout->addLayout(grade);
    connect(DBCheckBox1, &QCheckBox::toggled, this,
            [this](bool marcado) { gravaCampo(u"ASSINAR577"_s, marcado ? u"S"_s : u"N"_s); });

    btnok = new QPushButton(u"Ok"_s, this);
    btnok->setObjectName(u"btnok"_s);
    btncancel = new QPushButton(u"Cancela"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    layout->addLayout(botoes);
    connect(btnok, &QPushButton::clicked, this, &TfrmParamentros::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &TfrmParamentros::btncancelClick);
}

TfrmParamentros::~TfrmParamentros() {
    // Clears the pointer only if it still refers to this window; a window created later has
    // already replaced it.
    if (frmParamentros == this) frmParamentros = nullptr;
}

void TfrmParamentros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TfrmParamentros::FormShow() {
    // Closed first because the dataset is shared and may already be open; reopening it reads the
    // table again.
    cdsPARAM.Close();
    cdsPARAM.AbreConsulta();
    cdsPARAM.Edit();  // on an empty result this inserts a new row
    // The row stored is always row 1: a new one takes that key, so that
    // "Ok" creates the row the reports read.
    if (cdsPARAM.GetState() == ClientDataSet::State::Insert && cdsPARAM.FieldByName(u"ID"_s).IsNull())
        cdsPARAM.FieldByName(u"ID"_s).SetAsInteger(1);
    mostraCampos();
}

void TfrmParamentros::mostraCampos() {
    // While this is set, gravaCampo ignores the signals caused by loading, which would otherwise
    // write the loaded values back as changes.
    carregando_ = true;
    for (const Ligacao& l : kLigacoes)
        (this->*(l.edit))
            ->setText(cdsPARAM.Active() ? cdsPARAM.FieldByName(QLatin1String(l.campo)).AsString() : QString());
    DBCheckBox1->setChecked(cdsPARAM.Active() &&
                            cdsPARAM.FieldByName(u"ASSINAR577"_s).AsString().trimmed() == QLatin1String("S"));
    carregando_ = false;
}

// The controls are bound to cdsPARAM: each change goes into the row being
// edited.
void TfrmParamentros::gravaCampo(const QString& campo, const QString& valor) {
    if (carregando_ || !cdsPARAM.Active()) return;
    // Post ends the edit, so a change made after an "Ok" that failed must open the row for editing
    // again.
    if (!editando()) cdsPARAM.Edit();
    cdsPARAM.FieldByName(campo).SetAsString(valor);
}

void TfrmParamentros::btnokClick() {
    // The row in progress has to be posted first, so that its changes are counted and applied
    // below.
    if (editando()) cdsPARAM.Post();
    if (!dm->Conexao.emTransacao()) Transacao.inicia(dm->Conexao);
    int falhas = 0;
    try {
        // With nothing changed the apply step is skipped and counts as zero failures, so the code
        // goes on to the commit and the reload.
        falhas = cdsPARAM.ChangeCount() > 0 ? cdsPARAM.ApplyUpdates(-1) : 0;
    } catch (...) {
        Transacao.rollback();
        throw;
    }
    if (falhas != 0) {
        // A failure count other than zero undoes the write and returns before the reload, so the
        // boxes keep what was typed.
        Transacao.rollback();
        return;
    }
    Transacao.commit();
    // Reading the row again shows what the table now holds, and Edit makes it ready for further
    // typing.
    cdsPARAM.Close();
    cdsPARAM.AbreConsulta();
    cdsPARAM.Edit();
    mostraCampos();
    btncancel->setText(u"Fechar"_s);
}

void TfrmParamentros::btncancelClick() {
    if (editando()) {
        cdsPARAM.Cancel();
        if (cdsPARAM.ChangeCount() > 0) cdsPARAM.CancelUpdates();
        if (dm && dm->Conexao.emTransacao()) Transacao.rollback();
    }
    // Must name the base class: a plain reject() would call the override below, which calls this
    // method again without end.
    QDialog::reject();
}

// Esc and the title bar's close button reach the dialog through reject(), so they drop unsaved
// edits just as the button does.
void TfrmParamentros::reject() { btncancelClick(); }
