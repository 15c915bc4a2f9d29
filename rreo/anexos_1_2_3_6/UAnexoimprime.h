#pragma once

// The list of the eighteen annexes of the bimonthly report (RREO). A click on
// a line opens that annex's window modally over the backdrop, prints a
// one-page notice when the entity is a legislative body, or refuses the
// annexes that only the federal government issues. The list also holds the
// one path box of the RREO family (`Edit1`): the TCE-MA workbook of clients in
// Maranhão, or the folder of the text exports when those are switched on.
//
// The main window opens it by its form name, "FrmImprime", as a maximized MDI
// child. The annex windows are opened by their form names too, so a line
// whose window is not part of the program yet is shown disabled (see
// core/anexo/JanelaComRelatorio.h for what a window must offer).
//
// The path button picks the export folder with the module's folder picker
// (TfrmOpenDiretorio, registered as "frmOpenDiretorio"; without it, the
// desktop's folder dialog), and the TCE-MA workbook with a file dialog.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

namespace rpt {
class Report;
}

// The entity is a legislative body, so it does not issue the RREO itself.
// Recomputed at every click on the list (and by the TCE-MS export screen).
extern bool LegislativoRREO;

// True when `EntidadeCamara` is set, or when the entity's type (TABEMPRESA.TIPO,
// else the client's name) is "2" or begins with "C"/"c". Reads the database.
bool CalculaLegislativoRREO();

class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImprime(QWidget* dono = nullptr);
    ~TFrmImprime() override;

    // One line of the list.
    struct Linha {
        QString numero;         // "01"
        QString anexo;          // "Anexo I"
        QString demonstrativo;  // "Balanço Orçamentário"
        int imagem;             // 0 produced here, 1 federal government only
        QString nomeForm;       // the window opened; empty for federal-only lines
        bool resolucao;         // the opener sets ppResoPI (and ppResoPI1)
        // The notice printed for a legislative entity; empty title = none.
        QString tituloAviso, modeloAviso, artigoAviso;
    };
    static const QList<Linha>& Linhas();

    // --- components ----------------------------------------------------------
    QWidget* pnlTitulo;
    QLabel* Image1;
    QLabel* TIT;
    QLabel* Label1;
    QWidget* pnlVisXLS;
    QGroupBox* RzGroupArq;
    QLineEdit* Edit1;
    QToolButton* spArquivo;
    QTreeWidget* ListView1;
    QPushButton* BitFechar;
    // The notice of the legislative entities (also printed by the TCE-MS
    // export screen): labels PPCLIENTE, PPMUNICIPIO, PPENTIDADES,
    // PPRELATORIO, PPMODELO, PPARTIGO, PPBIMESTRE; memo ppMemo1.
    rpt::Report& relatorio() { return *relatorio_; }

    // --- handlers --------------------------------------------------------------
    void FormCreate();
    void ListView1Click();
    void spArquivoClick();
    void BitFecharClick();

    // Fills the notice for a line's annex and prints it (preview).
    void ImprimeAviso(const Linha& linha);
    // Opens an annex window by its form name, over the backdrop, and frees it.
    void AbreAnexo(const QString& nomeForm, bool resolucao);
    // Enables the lines that can do something now: federal-only lines (they
    // answer with a message), lines whose window is registered, and every
    // line with a notice when the entity is legislative.
    void AtualizaLinhas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static QString ValorExportLRF();
    void MontaRelatorio();
    std::unique_ptr<rpt::Report> relatorio_;
};

// The newest list the main window created; null once it is destroyed.
extern TFrmImprime* FrmImprime;
