#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Cadastro de Parametros": the three name and office pairs printed in the
// signature region of the annex reports, and the switch that turns the
// region on (PARAMRELATORIO, row ID = 1, through the shared cdsPARAM).
//
// "Ok" stores the row in one transaction (creating row 1 when the table has
// none), reloads it, leaves the window open and relabels "Cancela" as
// "Fechar"; "Cancela"/"Fechar" drops what was not stored and closes.
//
// Registered as "frmParamentros"; the main window shows it modally.
class TfrmParamentros : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParamentros(QWidget* dono = nullptr);
    ~TfrmParamentros() override;

    QLabel* Panel1;          // the heading
    QCheckBox* DBCheckBox1;  // ASSINAR577: "S" / "N"
    QLineEdit* DBEdit1;      // NOME1
    QLineEdit* DBEdit2;      // CARGO1
    QLineEdit* DBEdit3;      // NOME2
    QLineEdit* DBEdit4;      // CARGO2
    QLineEdit* DBEdit5;      // NOME3
    QLineEdit* DBEdit6;      // CARGO3
    QPushButton* btnok;
    QPushButton* btncancel;

public slots:
    void FormShow();
    void btnokClick();
    void btncancelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraCampos();
    void gravaCampo(const QString& campo, const QString& valor);
    bool carregando_ = false;
};

// The window while it exists (cleared when it is destroyed).
extern TfrmParamentros* frmParamentros;
