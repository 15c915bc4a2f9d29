#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "core/anexo/TelaExportacao.h"

// The TCE-MS export screen ("LRF MS", form name "FrmMs"): the user chooses
// the output folder and the period, clicks one label per required annex,
// prints each annex in the window that opens locked to that period (which
// leaves the annex data file and raises its flag in `DMMS`), then clicks
// "Gerar &XML" on the page, which runs the generation of that period
// (tcems::TransparenciaMS).
//
// The flags are cleared when the screen is shown and whenever a period list
// changes, so an annex printed for another period, or in an earlier visit,
// does not count. A label whose window is not part of the program stays
// disabled. A legislative entity (chamber mode) gets the RREO list's notice
// page instead of the RREO annex windows, annex XVII apart.

// A clickable annex label: hand cursor, red once its window was opened.
class RotuloAnexo : public QLabel {
    Q_OBJECT
public:
    RotuloAnexo(const QString& nome, const QString& texto, QWidget* pai);
    // As a click of the user (nothing when disabled).
    void clica();
    void ficaVermelho();
signals:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

class TFrmMs : public anexo::TelaExportacao {
    Q_OBJECT
public:
    explicit TFrmMs(QWidget* dono = nullptr);
    ~TFrmMs() override;

    // --- controls -------------------------------------------------------------
    QLabel* PnTitulo;  // "LRF Transparência"
    QLineEdit* EdtLocal;
    QToolButton* sb;
    QTabWidget* RzPageControl1;  // "Inferior a 50.000 habitantes"
    QTabWidget* RzPageControl2;  // "Bimestral", "Quadrimestral", "Semestral"
    QWidget* TabBimestral;
    QWidget* TabQuadrimestral;
    QWidget* TabSemestral;
    QComboBox* combomes;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QPushButton* RzBitBtn1;
    QPushButton* RzBitBtn3;
    QPushButton* RzBitBtn4;
    QPushButton* btncancel;
    // Bimestral
    RotuloAnexo *Label1, *Label2, *Label3, *Label19, *Label20, *Label21, *Label22, *Label24, *Label25, *Label23,
        *Label30, *Label31, *Label32;
    // Quadrimestral
    RotuloAnexo *Label9, *Label10, *Label11, *Label12, *Label13, *Label28, *Label29;
    // Semestral
    RotuloAnexo *Label14, *Label15, *Label16, *Label17, *Label18, *Label26, *Label27;

    // The RREO labels print the legislative notice (recomputed when shown).
    bool LegislativoRREO = false;

    // --- handlers ---------------------------------------------------------------
    void FormShow() override;
    void combomesChange();
    void ComboBox2Change();
    void ComboBox3Change();
    void sbClick();
    void RzBitBtn1Click();
    void RzBitBtn3Click();
    void RzBitBtn4Click();

    // Every label's enabled state from the lists, the entity and the windows
    // that are part of the program.
    void AtualizaRotulos();

private:
    struct Anexo;
    void rotuloClick(const Anexo& anexo);
    void abreJanela(const Anexo& anexo);
    void imprimeAviso(const Anexo& anexo);
    // The folder text when it is not blank; otherwise the message and false.
    bool pastaInformada();

    QList<Anexo> anexos_;
};

// The screen of the current visit; null when none is open.
extern TFrmMs* FrmMs;
