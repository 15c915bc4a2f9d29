#pragma once
#include <QDialog>
#include <QString>

#include "core/dados/DataSetConsulta.h"

class QLabel;
class QPushButton;
class GradeDataSet;

// "Selecione a Entidade": picks an entity of TABEMPRESA from a grid ordered
// by name. "&Ok" (or a double click on a row) closes with mrOk, "&Cancela"
// with mrCancel.
//
// Reading the choice after the modal run:
//
//   TFrmPesquisaEmpresa f;
//   if (MostraSobreFundo(&f) == mrOk && f.TemEscolha()) {
//       const int codigo = f.EmpresaEscolhida();    // TABEMPRESA.EMPRESA
//       const QString nome = f.NomeEscolhido();     // TABEMPRESA.NOME
//   }
//
// The choice is the grid's current row (cdsEntidade's), read while the window
// exists; with no entity listed there is none (EmpresaEscolhida() gives 0,
// NomeEscolhido() an empty text).
//
// Registered as "FrmPesquisaEmpresa".
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget* dono = nullptr);
    ~TFrmPesquisaEmpresa() override;

    bool TemEscolha() const;
    int EmpresaEscolhida() const;
    QString NomeEscolhido() const;

    // Columns EMPRESA (integer) and NOME (text of 80).
    DataSetConsulta cdsEntidade{QStringLiteral("cdsEntidade")};

    GradeDataSet* DBGrid1;
    QLabel* Label1;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;

public slots:
    void FormShow();
    void DBGrid1DblClick();
    void BtnOkClick();
    void BtnCancelaClick();

protected:
    void showEvent(QShowEvent* e) override;
};
