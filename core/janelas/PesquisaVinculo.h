#pragma once
#include <QDialog>
#include <QString>

#include "core/dados/DataSetConsulta.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Pesquisa de Vínculos": picks a resource link (group and code) from a
// tree of groups and their links. The list holds the links whose name
// contains the words typed in `Edit1` (separated by ";"), or else, with
// `CHECK` ticked, only the links used by a revenue or expense distribution or
// a ledger account, or else every link.
//
//   TFrmPesquisaVinculo f;
//   if (MostraSobreFundo(&f) == mrOk) {
//       grupo = f.cdsLocVinculo.FieldByName("VINGRUPO").AsString();
//       codigo = f.cdsLocVinculo.FieldByName("VINCODIGO").AsString();
//   }
//
// Registered as "FrmPesquisaVinculo".
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget* dono = nullptr);
    ~TFrmPesquisaVinculo() override;

    // The chosen link is the current row: VINGRUPO, VINCODIGO, VINGRUPONOME,
    // VINCODIGONOME and the other VINCODIGO columns.
    DataSetConsulta cdsLocVinculo{QStringLiteral("cdsLocVinculo")};

    QTreeWidget* TreeView1;
    QLineEdit* Edit1;
    QPushButton* BtnProcurar;
    QCheckBox* CHECK;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;
    QPushButton* BtnNovo;

    // The statement CARREGA uses for the search text and the box.
    struct Comando {
        QString sql;
        QVariantList parametros;
    };
    static Comando ComandoCarga(const QString& texto, bool somenteUsados);

public slots:
    void FormActivate();
    void CARREGA();
    void PEGA();
    void CHECKClick();
    void BtnProcurarClick();
    void BtnOkClick();
    void BtnCancelaClick();
    void TreeView1Click(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void avisaSemVinculo();
    bool carregando_ = false;
};
