/*
 * Runs the dialog that asks four yes/no report options and keeps them in PARAMEDU (RD) and
 * PARAMORC (the other three). Showing it opens both datasets, appends an unposted row where one is
 * empty, and sets the boxes from the fields. A click changes only the row in memory. OK writes the
 * boxes' states, not the datasets, by SQL; Cancel drops the pending edits. Both ways out pass
 * through done(), which closes the datasets.
 */
#include "core/ParamEdu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BaseDados.h"
#include "core/DadosParametros.h"
#include "core/RegistroJanelas.h"

LC101_REGISTRA_JANELA(TFrmParamEdu, "FrmParamEdu");

namespace {

// A text field read as a Boolean: true when it starts with T or Y.
bool textoComoBooleano(const QString& s) { return !s.isEmpty() && QStringLiteral("TtYy").contains(s.at(0)); }

// Gives an empty string when the dataset is closed, has no row or lacks the field, so the box then
// loads as unchecked. The Insert test lets through the row FormShow has just appended, which may
// not count as a record yet.
QString valorDoCampo(DataSetConsulta& cds, const QString& campo) {
    if (!cds.Active() || (cds.IsEmpty() && cds.GetState() != ClientDataSet::State::Insert)) return QString();
    const Field f = cds.FindField(campo);
    return f.IsValid() ? f.AsString().trimmed() : QString();
}

// Runs one statement on the shared scratch query.
int executaAtualiza(const QString& sql) {
    // The query is shared, so it is closed before taking new SQL; that also covers an earlier call
    // that threw before reaching its own closing fecha().
    db::Consulta& q = dm->qrAtualiza;
    q.fecha();
    q.setSql(sql);
    const int linhas = q.executa();
    q.fecha();
    return linhas;
}

bool tabelaVazia(const QString& tabela) {
    return db::valorUnico(dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt() == 0;
}

// The caption and colour that follow a box's state.
void mostraEstado(QCheckBox* caixa) {
    caixa->setText(caixa->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    caixa->setStyleSheet(caixa->isChecked() ? QStringLiteral("QCheckBox { color: blue; }")
                                            : QStringLiteral("QCheckBox { color: red; }"));
}

}  // namespace

TFrmParamEdu::TFrmParamEdu(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("FrmParamEdu"));
    setWindowTitle(QStringLiteral("Nos Relatórios ..."));
    auto* layout = new QVBoxLayout(this);
    auto grupo = [&](QGroupBox*& g, const char* nome, const QString& titulo, QCheckBox*& caixa, const char* nomeCaixa) {
        g = new QGroupBox(titulo, this);
        g->setObjectName(QLatin1String(nome));
        caixa = new QCheckBox(g);
        caixa->setObjectName(QLatin1String(nomeCaixa));
        auto* l = new QHBoxLayout(g);
        l->addWidget(caixa);
        layout->addWidget(g);
        mostraEstado(caixa);
    };
    grupo(GroupBox1, "GroupBox1", QStringLiteral("Mostrar Empenhos de Reserva de Dotação ?"), Rd, "Rd");
    grupo(GroupBox2, "GroupBox2", QStringLiteral("Considerar o Empenhado como Liquidado no Mês 12 ?"), ChMes, "ChMes");
    grupo(GroupBox3, "GroupBox3", QStringLiteral("Desconsiderar o Elemento \"3.3__.34%\" da Despesa com Pessoal ? "),
          ch34, "ch34");
    grupo(GroupBox4, "GroupBox4", QStringLiteral("Exportar Arquivos de Incorporação [ Layout COP  - LRF ] "), chPublica,
          "chPublica");

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtnCancela->setObjectName(QStringLiteral("BtnCancela"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);

    // clicked, unlike toggled, is not emitted by setChecked, so loading the boxes in FormActivate
    // does not edit the datasets.
    connect(Rd, &QCheckBox::clicked, this, &TFrmParamEdu::RdClick);
    connect(ChMes, &QCheckBox::clicked, this, &TFrmParamEdu::ChMesClick);
    connect(ch34, &QCheckBox::clicked, this, &TFrmParamEdu::ch34Click);
    connect(chPublica, &QCheckBox::clicked, this, &TFrmParamEdu::chPublicaClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmParamEdu::BtnOKClick);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmParamEdu::BtnCancelaClick);
}

// Covers a dialog destroyed without going through done().
TFrmParamEdu::~TFrmParamEdu() { FormClose(); }

void TFrmParamEdu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow goes first: FormActivate reads the rows it opens.
    FormShow();
    FormActivate();
}

void TFrmParamEdu::FormShow() {
    for (DataSetConsulta* cds : {&cdsParamEdu, &cdsParamOrc}) {
        cds->AbreConsulta();
        // Gives marca a row to edit. Nothing here posts it: OK inserts the real row by SQL and
        // FormClose discards this one.
        if (cds->IsEmpty()) cds->Append();
    }
}

void TFrmParamEdu::FormActivate() {
    // RD is read as T or F, while a PARAMORC field must be exactly "S" after trimming to check its
    // box; "s" or "T" leaves it unchecked.
    Rd->setChecked(textoComoBooleano(valorDoCampo(cdsParamEdu, QStringLiteral("RD"))));
    ChMes->setChecked(valorDoCampo(cdsParamOrc, QStringLiteral("EMPENHADOSTN")) == QLatin1String("S"));
    ch34->setChecked(valorDoCampo(cdsParamOrc, QStringLiteral("ANX_DP_ELEMENTO_34")) == QLatin1String("S"));
    chPublica->setChecked(valorDoCampo(cdsParamOrc, QStringLiteral("EXPORTLRF")) == QLatin1String("S"));
    for (QCheckBox* c : {Rd, ChMes, ch34, chPublica}) mostraEstado(c);
}

// The boxes are bound to their fields: a click edits the dataset's row (the
// database is written only by "OK").
void TFrmParamEdu::marca(QCheckBox* caixa, const QString& campo, const QString& marcado, const QString& desmarcado) {
    mostraEstado(caixa);
    // The box picks the dataset: any box other than Rd is taken to belong to a PARAMORC field.
    DataSetConsulta& cds = caixa == Rd ? cdsParamEdu : cdsParamOrc;
    if (!cds.Active()) return;
    const Field f = cds.FindField(campo);
    if (!f.IsValid()) return;
    cds.Edit();
    cds.FieldByName(campo).SetAsString(caixa->isChecked() ? marcado : desmarcado);
}

void TFrmParamEdu::RdClick() { marca(Rd, QStringLiteral("RD"), QStringLiteral("T"), QStringLiteral("F")); }
void TFrmParamEdu::ChMesClick() {
    marca(ChMes, QStringLiteral("EMPENHADOSTN"), QStringLiteral("S"), QStringLiteral("N"));
}
void TFrmParamEdu::ch34Click() {
    marca(ch34, QStringLiteral("ANX_DP_ELEMENTO_34"), QStringLiteral("S"), QStringLiteral("N"));
}
void TFrmParamEdu::chPublicaClick() {
    marca(chPublica, QStringLiteral("EXPORTLRF"), QStringLiteral("S"), QStringLiteral("N"));
}

void TFrmParamEdu::BtnOKClick() {
    // The quotes are part of the values, ready to be joined into the statements: a checked Rd
    // gives update PARAMEDU set RD = 'T'. Only these fixed literals enter the SQL.
    const QString rd = Rd->isChecked() ? QStringLiteral("'T'") : QStringLiteral("'F'");
    const QString empenhado = ChMes->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    const QString elemento34 = ch34->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    const QString exporta = chPublica->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    // All four options or none: one transaction, and a table without its
    // row gets it, so that the choice is never silently dropped.
    const bool propria = !dm->Conexao.emTransacao();
    // If the connection is already in a transaction the statements join it, and commit or rollback
    // stays with whoever began it.
    if (propria) Transacao.inicia(dm->Conexao);
    try {
        // An update on an empty table would change no row and raise no error, hence the insert.
        // The updates have no WHERE, so they set every row of the table.
        if (tabelaVazia(QStringLiteral("PARAMEDU")))
            executaAtualiza(QStringLiteral("insert into PARAMEDU (RD) values (") + rd + QStringLiteral(")"));
        else
            executaAtualiza(QStringLiteral("update PARAMEDU set RD = ") + rd);
        if (tabelaVazia(QStringLiteral("PARAMORC"))) {
            executaAtualiza(
                QStringLiteral("insert into PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) values (") +
                empenhado + QStringLiteral(", ") + elemento34 + QStringLiteral(", ") + exporta + QStringLiteral(")"));
        } else {
            executaAtualiza(QStringLiteral("update PARAMORC set EMPENHADOSTN = ") + empenhado);
            executaAtualiza(QStringLiteral("update PARAMORC set ANX_DP_ELEMENTO_34 = ") + elemento34);
            executaAtualiza(QStringLiteral("update PARAMORC set EXPORTLRF = ") + exporta);
        }
        if (propria) Transacao.commit();
    } catch (...) {
        // The exception is passed on after the rollback, so accept() is not reached and the dialog
        // stays open with the choices.
        if (propria) Transacao.rollback();
        throw;
    }
    accept();
}

void TFrmParamEdu::BtnCancelaClick() {
    cdsParamEdu.Cancel();
    cdsParamOrc.Cancel();
    reject();
}

void TFrmParamEdu::FormClose() {
    // An unposted new row is dropped with the rows.
    cdsParamEdu.Close();
    cdsParamOrc.Close();
}

void TFrmParamEdu::done(int r) {
    // accept(), reject() and Esc all end here. The datasets are closed before QDialog::done hides
    // the window and emits finished.
    FormClose();
    QDialog::done(r);
}
