#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "platform/dataset/ClientDataSet.h"

class GradeEdicao;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// Entry of the figures of the year before the exercise year that the
// databases cannot supply: monthly personnel expense (per entity), monthly
// net current revenue lines, bimonthly pension-fund lines and monthly
// primary-result lines. The chosen file of the year's data folder is edited
// in a grid; "Ok" saves it and fills its formula rows in two passes (the
// value rows' formulas first, then the totals, "TI").
//
// Opened by the main window as a maximized MDI child ("FrmDigita"); frees
// itself when closed.
//
// Another copy of the program may save the same file while it is open here.
// "Ok", "Cancela" and closing the window write only while the file is still
// what the window read; otherwise nothing is written and the user is asked
// whether to read the file again: the grid then shows the file as the other
// copy left it, with the figures typed here wherever the other copy did not
// change the same cell (those where it did are listed in the box and keep
// the other copy's figure), to be checked and saved with "Ok". Closing with
// figures not yet written asks first: saving then is "Ok"'s save.
class TFrmDigita : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDigita(QWidget* dono = nullptr);
    ~TFrmDigita() override;

    enum class Anexo { Pessoal, RCL, Previdencia, ResultadoPrimario };

    QComboBox* cmbAnexos;
    QWidget* paginas;
    QLabel* Label4;
    QComboBox* cmbAno;
    QLabel* lblEntidade;
    QComboBox* cmbEntidade;
    QToolButton* SpeedButton1;
    QLabel* Label7;
    GradeEdicao* DBGrid;
    QPushButton* btnok;
    QPushButton* btncancel;
    QWidget* Panel3;
    QToolButton* SpeedButton2;
    ClientDataSet cdsDados{QStringLiteral("cdsDados")};

    // The annexes offered, parallel to cmbAnexos's items.
    QList<Anexo> Anexos;
    // The file open in the grid (or last open).
    QString ArquivoAtual;
    Anexo AnexoAtual = Anexo::Pessoal;

    // Whether the entity counts as a chamber (one annex only).
    static bool EhCamara();

    void FormShow();
    void cmbAnexosChange();
    void cmbEntidadeChange();
    void cmbAnoChange();
    void cdsDadosAfterOpen();
    void CAMPOS_VISIVEIS();
    void btnokClick();
    void btncancelClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Panel3Click();

    // "Ok"'s steps: the pending edit posted, what was typed written (see
    // above), the formula rows filled and the selection controls back.
    // Raises what a step raises (a file another copy holds too long, a
    // full disk: nothing written).
    digitacao::Gravacao confirma(bool fechando);
    // What was typed goes to the file (see above).
    digitacao::Gravacao gravaDigitado(bool fechando);
    // Closing: with figures not yet in the file the user chooses to save
    // them as "Ok" does, to close without writing, or to go on typing.
    // True when the window may close.
    bool FormClose();

    // The two formula passes over the file just saved.
    void CAMPOS_CALCULADOS_FORMULA();
    void CAMPOS_CALCULADOS_TITULOS();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString filtroAnexo() const;
    int colunasValor() const;
    void passeFormula(bool titulos);
    QString descreve(const digitacao::Divergencia& d);
    int exercicio_ = 0;
    digitacao::ArquivoEmEdicao edicao_;
};

// The open window, or null.
extern TFrmDigita* FrmDigita;
