#pragma once
#include <QDialog>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "platform/dataset/ClientDataSet.h"

class GradeEdicao;
class QLabel;
class QPushButton;

// Entry of the net current revenue (RCL) by bimester, for the entities that
// cannot compute it themselves (the chamber, an executive without last year's
// data): the rows of the RCL store "ANX3_RCL_TOT.XML" of the year's data
// folder, one per year, edited in a grid. The RGF annexes read the figures
// from that store.
//
// Opened modally from the main window ("frmparamRCL"). Every row posted in the
// grid reaches the file when the window closes, whatever closed it; "Fechar"
// drops only the row being edited. When another copy of the program saved
// the store since the window read it, nothing is written and the user is
// asked whether to read it again (digitacao::GravaDigitado): the window then
// stays open on the store as the other copy left it, with the figures typed
// here where the other copy did not change the same cell. Closed by its
// title bar, the window saves once the close has returned to the event loop
// (adiaFechamento, core/comum/FechamentoAdiado.h), so that a box the save
// opens is painted over a painted window.
class TfrmparamRCL : public QDialog {
    Q_OBJECT
public:
    explicit TfrmparamRCL(QWidget* dono = nullptr);
    ~TfrmparamRCL() override;

    QLabel* Panel1;  // title
    QLabel* Label1;
    QLabel* Label2;  // the red note
    GradeEdicao* gridpesquisa;
    QPushButton* btnOK;
    QPushButton* btnFechar;
    ClientDataSet cdsRecCorLiq{QStringLiteral("cdsRecCorLiq")};

    // The store's path in the year's data folder.
    static QString ArquivoRCL();

    void FormShow();
    void FormActivate();
    void btnOKClick();
    void btnFecharClick();
    // False when the window stays open (the store was read again).
    bool FormClose();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool indexado_ = false;
    digitacao::ArquivoEmEdicao edicao_;
};
