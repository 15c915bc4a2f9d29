#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

// "Nos Relatórios ...": four report options of the entity, each a Yes/No
// box. "OK" stores them in PARAMEDU and PARAMORC (every row of each table;
// the row is created when the table is empty) in one transaction and closes
// with mrOk; "Cancela" closes with mrCancel and stores nothing.
//
// Registered as "FrmParamEdu"; the main window shows it modally.
class TFrmParamEdu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamEdu(QWidget* dono = nullptr);
    ~TFrmParamEdu() override;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QCheckBox* Rd;         // PARAMEDU.RD: "T" / "F"
    QCheckBox* ChMes;      // PARAMORC.EMPENHADOSTN: "S" / "N"
    QCheckBox* ch34;       // PARAMORC.ANX_DP_ELEMENTO_34: "S" / "N"
    QCheckBox* chPublica;  // PARAMORC.EXPORTLRF: "S" / "N"
    QPushButton* BtnOK;
    QPushButton* BtnCancela;

public slots:
    void FormShow();
    void FormActivate();
    void RdClick();
    void ChMesClick();
    void ch34Click();
    void chPublicaClick();
    void BtnOKClick();
    void BtnCancelaClick();
    void FormClose();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void marca(QCheckBox* caixa, const QString& campo, const QString& marcado, const QString& desmarcado);
};
