#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/anexo/TelaExportacao.h"
#include "export/sigap/ArquivoPlano.h"
#include "export/sigap/ContextoSigap.h"

class GrupoRadio;

// A progress bar that counts parts: given a number of parts, advanced one
// part at a time; advancing past the total stays at the total, and a new
// total empties the bar. Beyond 1000 parts the bar draws 1000 steps.
class BarraPartes : public QProgressBar {
    Q_OBJECT
public:
    explicit BarraPartes(const QString& nome, QWidget* pai = nullptr);
    void defineTotal(int partes);
    void avanca();

private:
    int total_ = 0;
    int atual_ = 0;
};

// The TCE-RO SIGAP export screen ("LRF SIGAP - RO", form name
// "FrmSigapRO"). On its RGF and RREO tabs the user opens each annex window in
// SIGAP mode (the window is preset and locked to the tab's period); printing
// there leaves the annex's SIGAP data file and raises its flag. "Gerar &XML"
// checks the flags, builds every file's records in memory and only then
// writes the files into the folder typed in `EdtLocal`.
//
// A missing or damaged data file stops the run before anything is written,
// with the message that names the file. A file that cannot be written is
// told and skipped; the closing message then lists the files not generated.
//
// An annex button whose window is not in the program stays disabled.
class TFrmSigapRO : public anexo::TelaExportacao {
    Q_OBJECT
public:
    explicit TFrmSigapRO(QWidget* dono = nullptr);

    // The screen state every SIGAP builder reads, one copy for the program.
    static sigap::ContextoSigap& Estado();
    // The clock of the December ticks (tests set it).
    static std::function<QDate()> Relogio;

    // --- controls -------------------------------------------------------------
    QLineEdit* EdtLocal;
    QToolButton* sb;
    QPushButton* btncancel;
    QTabWidget* RzPageControl2;
    QWidget* TabSheet4;  // "RGF"
    QWidget* TabSheet3;  // "RREO"
    QWidget* TabSheet5;  // "Semestral", hidden and empty
    // RGF tab
    GrupoRadio* RbRef;
    QComboBox* ComboBox2;
    QPushButton* SBRGFANX1;
    QPushButton* SBRGFANX2;
    QPushButton* SBRGFANX3;
    QPushButton* SBRGFANX4;
    QPushButton* SpeedButton1;  // RGF annex V
    QPushButton* SpeedButton2;  // RGF annex VI
    QPushButton* BtnGerarRGF;
    QCheckBox* CkAnualRGF;
    QLabel* LblArqRGF;
    BarraPartes* P1;  // file bar
    BarraPartes* P2;  // run bar
    // RREO tab
    QComboBox* combomes;
    QPushButton* SBRREOANX6;
    QPushButton* SBRREOANX9;
    QPushButton* SBRREOANX10;
    QPushButton* SBRREOANX11;
    QPushButton* SBRREOANX13;
    QPushButton* SBRREOANX16;
    QPushButton* BtnGerarRREO;
    QCheckBox* CkAnualRREO;
    QLabel* LblArqRREO;
    BarraPartes* P3;
    BarraPartes* P4;

    // --- handlers ---------------------------------------------------------------
    void FormShow() override;
    void RbRefClick();
    void ComboBox2Change();
    void TabSheet4Enter();
    void combomesChange();
    void TabSheet3Enter();
    void sbClick();
    void SBRGFANX1Click();
    void SBRGFANX2Click();
    void SBRGFANX3Click();
    void SBRGFANX4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SBRREOANX6Click();
    void SBRREOANX9Click();
    void SBRREOANX10Click();
    void SBRREOANX11Click();
    void SBRREOANX13Click();
    void SBRREOANX16Click();
    void BtnGerarRGFClick();
    void BtnGerarRREOClick();

    // Whether a run is under way (the buttons are blocked meanwhile).

private:
    // The common steps of the annex buttons: SIGAP mode on, the window found
    // or created by its form name, preset, resolution caption, shown over
    // the backdrop, freed, caption red, SIGAP mode off (on every path).
    void abreAnexo(QPushButton* botao, const QString& nomeForm, const std::function<void(QWidget*)>& preset);
    void presetRGF(QWidget* janela) const;
    void presetRREO(QWidget* janela, int item) const;
    // An RREO annex button: the window preset to `item`; `flag` raised during
    // the visit stands only when every one of `arquivosSigap` was written.
    void abreAnexoRREO(QPushButton* botao, const QString& nomeForm, int item, bool& flag,
                       const QStringList& arquivosSigap);
    // The runs' checks; false (after the message) when one fails.
    bool verificaRGF();
    bool verificaRREO();
    // A run: checks, every file built in memory, then written; the closing
    // message names the files not written. The buttons are blocked meanwhile.
    void executa(const QString& familia, const std::function<bool()>& verifica,
                 const std::function<void(std::vector<sigap::RegistrosSigap>&)>& constroi,
                 const std::function<void()>& aoTerminar);
    // The shared state for the builders, with the given file bar.
    sigap::ContextoSigap contextoExecucao(BarraPartes* barraArquivo) const;
    // The folder typed in `EdtLocal`, trimmed, into `PastaXML`; false (after
    // the message naming the text) when it is empty or no existing folder.
    bool pastaInformada();
    // Writes the built files: the names of the files not written, and the
    // write errors, one per cause.
    struct Gravacao {
        QStringList naoGerados;
        QStringList erros;
    };
    Gravacao grava(const QString& pastaXML, const std::vector<sigap::RegistrosSigap>& arquivos) const;
    void bloqueiaBotoes(bool bloqueia);

    bool emExecucao_ = false;
    QList<QWidget*> botoes_;
    QList<bool> habilitados_;
};
