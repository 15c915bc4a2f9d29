/*
 * Lists the entities by name in a grid and lets the user pick one. The query text is set in the
 * constructor but runs when the window is shown. The choice is simply the dataset's current row:
 * BtnOk and a double click just accept, and the caller then reads EmpresaEscolhida and
 * NomeEscolhido while the window object still exists.
 */
#include "core/janelas/PesquisaEmpresa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/janelas/GradeDataSet.h"
#include "core/comum/RegistroJanelas.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmPesquisaEmpresa, "FrmPesquisaEmpresa");

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmPesquisaEmpresa"_s);
    setWindowTitle(u"Selecione a Entidade"_s);
    resize(560, 420);
    cdsEntidade.CommandText = u"select A.EMPRESA, A.NOME\nfrom TABEMPRESA A\norder by A.NOME"_s;

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new GradeDataSet(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setDataSet(&cdsEntidade, {u"EMPRESA"_s, u"NOME"_s});
    layout->addWidget(DBGrid1, 1);

    // This text is only a notice. The query above has no WHERE, so the grid lists entities of
    // every type.
    Label1 = new QLabel(
        u"Esse filtro só terá efeito caso a Entidade selecionada seja \n"
        "reconhecida como Câmara, ou sejo no cadastro de Entidades \n"
        "o tipo deve ser \"2\""_s,
        this);
    Label1->setObjectName(u"Label1"_s);
    layout->addWidget(Label1);

    BtnOk = new QPushButton(u"&Ok"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancela = new QPushButton(u"&Cancela"_s, this);
    BtnCancela->setObjectName(u"BtnCancela"_s);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::BtnOkClick);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::BtnCancelaClick);
    connect(DBGrid1, &GradeDataSet::duploClique, this, &TFrmPesquisaEmpresa::DBGrid1DblClick);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() {
    // The grid is freed after the dataset it shows: let go of it first.
    DBGrid1->setDataSet(nullptr);
    cdsEntidade.Close();
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFrmPesquisaEmpresa::FormShow() {
    cdsEntidade.AbreConsulta();
    // Section 1 is NOME, the second field given to setDataSet.
    DBGrid1->horizontalHeader()->resizeSection(1, 458);
}

// False before the first show and when the table has no rows. "Ok" is accepted even then, so mrOk
// alone does not prove that a row was chosen.
bool TFrmPesquisaEmpresa::TemEscolha() const { return cdsEntidade.Active() && !cdsEntidade.IsEmpty(); }

// Returns 0 when there is no row. After "Cancela" the dataset is still open on its current row, so
// the caller must check the dialog's result before using this value.
int TFrmPesquisaEmpresa::EmpresaEscolhida() const {
    if (!TemEscolha()) return 0;
    // The cast is needed because this method is const and FieldByName is not; the dataset is only
    // read.
    return const_cast<DataSetConsulta&>(cdsEntidade).FieldByName(u"EMPRESA"_s).AsInteger();
}

QString TFrmPesquisaEmpresa::NomeEscolhido() const {
    if (!TemEscolha()) return QString();
    return const_cast<DataSetConsulta&>(cdsEntidade).FieldByName(u"NOME"_s).AsString();
}

void TFrmPesquisaEmpresa::DBGrid1DblClick() { BtnOkClick(); }
void TFrmPesquisaEmpresa::BtnOkClick() { accept(); }
void TFrmPesquisaEmpresa::BtnCancelaClick() { reject(); }
