/*
 * Edits four yes/no report options held in two parameter tables. Showing the window opens both
 * datasets and then loads the boxes from them; a click changes the box's caption and the dataset
 * row, but not the database. BtnOKClick reads the boxes themselves and writes with direct SQL
 * statements, so the dataset edits serve only the open window. Whichever way the dialog ends,
 * done() closes the two datasets.
 */
#include "core/janelas/ParamEdu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/dados/DadosParametros.h"
#include "core/comum/RegistroJanelas.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmParamEdu, "FrmParamEdu");

namespace {

// A text field read as a Boolean: true when it starts with T or Y.
bool textoComoBooleano(const QString& s) { return !s.isEmpty() && u"TtYy"_s.contains(s.at(0)); }

// Gives empty text when the dataset is closed, has no rows or lacks the field, which the callers
// turn into an unchecked box. A row being inserted is let through even if the dataset still counts
// as empty.
QString valorDoCampo(DataSetConsulta& cds, const QString& campo) {
    if (!cds.Active() || (cds.IsEmpty() && cds.GetState() != ClientDataSet::State::Insert)) return QString();
    const Field f = cds.FindField(campo);
    return f.IsValid() ? f.AsString().trimmed() : QString();
}

// Runs one statement on the shared scratch query.
int executaAtualiza(const QString& sql) {
    // The query object is shared, so it is closed before taking the new text and again afterwards,
    // leaving nothing open for its next user.
    db::Consulta& q = dm->qrAtualiza;
    q.fecha();
    q.setSql(sql);
    const int linhas = q.executa();
    q.fecha();
    return linhas;
}

bool tabelaVazia(const QString& tabela) {
    return db::valorUnico(dm->Conexao, u"SELECT COUNT(*) FROM "_s + tabela).toInt() == 0;
}

// The caption and colour that follow a box's state.
void mostraEstado(QCheckBox* caixa) {
    caixa->setText(caixa->isChecked() ? u"Sim"_s : u"Não"_s);
    caixa->setStyleSheet(caixa->isChecked() ? u"QCheckBox { color: blue; }"_s : u"QCheckBox { color: red; }"_s);
}

}  // namespace

TFrmParamEdu::TFrmParamEdu(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmParamEdu"_s);
    setWindowTitle(u"Nos Relatórios ..."_s);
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
    grupo(GroupBox1, "GroupBox1", u"Mostrar Empenhos de Reserva de Dotação ?"_s, Rd, "Rd");
    grupo(GroupBox2, "GroupBox2", u"Considerar o Empenhado como Liquidado no Mês 12 ?"_s, ChMes, "ChMes");
    grupo(GroupBox3, "GroupBox3", u"Desconsiderar o Elemento \"3.3__.34%\" da Despesa com Pessoal ? "_s, ch34, "ch34");
    grupo(GroupBox4, "GroupBox4", u"Exportar Arquivos de Incorporação [ Layout COP  - LRF ] "_s, chPublica,
          "chPublica");

    BtnOK = new QPushButton(u"OK"_s, this);
    BtnOK->setObjectName(u"BtnOK"_s);
    BtnOK->setDefault(true);
    BtnCancela = new QPushButton(u"Cancela"_s, this);
    BtnCancela->setObjectName(u"BtnCancela"_s);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);

    // `clicked` is emitted for the user's clicks but not for setChecked, so loading the boxes in
    // FormActivate does not put the datasets into edit.
    connect(Rd, &QCheckBox::clicked, this, &TFrmParamEdu::RdClick);
    connect(ChMes, &QCheckBox::clicked, this, &TFrmParamEdu::ChMesClick);
    connect(ch34, &QCheckBox::clicked, this, &TFrmParamEdu::ch34Click);
    connect(chPublica, &QCheckBox::clicked, this, &TFrmParamEdu::chPublicaClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmParamEdu::BtnOKClick);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmParamEdu::BtnCancelaClick);
}

// Covers a window destroyed without going through done(). After a normal close this is a second
// call, on datasets already closed.
TFrmParamEdu::~TFrmParamEdu() { FormClose(); }

void TFrmParamEdu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The order matters: FormActivate reads the datasets that FormShow opens.
    FormShow();
    FormActivate();
}

void TFrmParamEdu::FormShow() {
    for (DataSetConsulta* cds : {&cdsParamEdu, &cdsParamOrc}) {
        cds->AbreConsulta();
        // An empty table gets an unposted row, so that marca has something to edit. The stored row
        // is created by the INSERT in BtnOKClick.
        if (cds->IsEmpty()) cds->Append();
    }
}

void TFrmParamEdu::FormActivate() {
    // RD is judged by its first letter, so "T", "t" or "Yes" checks the box. The other three need
    // exactly "S" after trimming: "s" leaves them unchecked.
    Rd->setChecked(textoComoBooleano(valorDoCampo(cdsParamEdu, u"RD"_s)));
    ChMes->setChecked(valorDoCampo(cdsParamOrc, u"EMPENHADOSTN"_s) == QLatin1String("S"));
    ch34->setChecked(valorDoCampo(cdsParamOrc, u"ANX_DP_ELEMENTO_34"_s) == QLatin1String("S"));
    chPublica->setChecked(valorDoCampo(cdsParamOrc, u"EXPORTLRF"_s) == QLatin1String("S"));
    // setChecked runs none of the click handlers, so the captions and colours must be brought up
    // to date here.
    for (QCheckBox* c : {Rd, ChMes, ch34, chPublica}) mostraEstado(c);
}

// The boxes are bound to their fields: a click edits the dataset's row (the
// database is written only by "OK").
void TFrmParamEdu::marca(QCheckBox* caixa, const QString& campo, const QString& marcado, const QString& desmarcado) {
    mostraEstado(caixa);
    // Rd is the one box stored in cdsParamEdu. A box added later falls to cdsParamOrc unless this
    // choice is extended.
    DataSetConsulta& cds = caixa == Rd ? cdsParamEdu : cdsParamOrc;
    if (!cds.Active()) return;
    const Field f = cds.FindField(campo);
    // Without the field only the caption has changed, yet "OK" still stores the choice, because it
    // looks at the box.
    if (!f.IsValid()) return;
    cds.Edit();
    cds.FieldByName(campo).SetAsString(caixa->isChecked() ? marcado : desmarcado);
}

void TFrmParamEdu::RdClick() { marca(Rd, u"RD"_s, u"T"_s, u"F"_s); }
void TFrmParamEdu::ChMesClick() { marca(ChMes, u"EMPENHADOSTN"_s, u"S"_s, u"N"_s); }
void TFrmParamEdu::ch34Click() { marca(ch34, u"ANX_DP_ELEMENTO_34"_s, u"S"_s, u"N"_s); }
void TFrmParamEdu::chPublicaClick() { marca(chPublica, u"EXPORTLRF"_s, u"S"_s, u"N"_s); }

void TFrmParamEdu::BtnOKClick() {
    // These are complete SQL literals, quotes included. Each can take just two fixed values, so no
    // typed text enters the statements joined below.
    const QString rd = Rd->isChecked() ? u"'T'"_s : u"'F'"_s;
    const QString empenhado = ChMes->isChecked() ? u"'S'"_s : u"'N'"_s;
    const QString elemento34 = ch34->isChecked() ? u"'S'"_s : u"'N'"_s;
    const QString exporta = chPublica->isChecked() ? u"'S'"_s : u"'N'"_s;
    // All four options or none: one transaction, and a table without its
    // row gets it, so that the choice is never silently dropped.
    const bool propria = !dm->Conexao.emTransacao();
    if (propria) Transacao.inicia(dm->Conexao);
    try {
        if (tabelaVazia(u"PARAMEDU"_s))
            executaAtualiza(u"insert into PARAMEDU (RD) values ("_s + rd + u")"_s);
        else
            executaAtualiza(u"update PARAMEDU set RD = "_s + rd);
        // Each table is tested on its own, so PARAMEDU may be updated while PARAMORC receives its
        // first row.
        if (tabelaVazia(u"PARAMORC"_s)) {
            executaAtualiza(u"insert into PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) values ("_s +
                            empenhado + u", "_s + elemento34 + u", "_s + exporta + u")"_s);
        } else {
            executaAtualiza(u"update PARAMORC set EMPENHADOSTN = "_s + empenhado);
            executaAtualiza(u"update PARAMORC set ANX_DP_ELEMENTO_34 = "_s + elemento34);
            executaAtualiza(u"update PARAMORC set EXPORTLRF = "_s + exporta);
        }
        if (propria) Transacao.commit();
    } catch (...) {
        if (propria) Transacao.rollback();
        // Passing the error on keeps accept() from being reached, so a failed write does not close
        // the window with mrOk.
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

// OK, Cancela and Esc all arrive here, since accept() and reject() both call done(). The datasets
// are closed before the dialog finishes.
void TFrmParamEdu::done(int r) {
    FormClose();
    QDialog::done(r);
}
