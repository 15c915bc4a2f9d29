#pragma once
#include <QList>
#include <QString>
#include <QWidget>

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
    int exercicio_ = 0;
};

// The open window, or null.
extern TFrmDigita* FrmDigita;
