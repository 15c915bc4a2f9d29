#pragma once
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

class QComboBox;
class QLabel;
class QStatusBar;
class QToolButton;

// The local treasury site: the model pages of the national treasury and the
// PDFs the entity produced itself, built in the page folder from the page
// catalogs delivered with the suite's table definitions, and browsed inside
// the module.
//
// Site layout under the page folder (BuscaCaminho("AP") + "PAGINA/"):
//   the seven banner images, the pages of fields 1 to 4 of the main catalog
//   (field 4 is the index, "STN_INDEX.htm"), "STN_<year>.htm" for 2004 to
//   2011, and in "<exercise year>/" the pages of fields 1 to 4 of the RGF and
//   RREO catalogs (the menus "RGF_MENUP.htm", "RREO_MENUP.htm") and one
//   availability page per annex, next to the annex PDFs.
// Every page is Windows-1252 text, one catalog value per line, CR LF.

// The catalogs of a year: ordinance 575 up to 2009, ordinance 462 from 2010.
struct CatalogosSTN {
    QString principal;    // "STN575.XML" / "STN462.XML"
    QString rgf;          // "574.XML" / "462RGF.XML"
    QString rreo;         // "575.XML" / "462RREO.XML"
    QString verificacao;  // the file whose absence means TABDEF is outdated
};
CatalogosSTN CatalogosDoAno(int ano);

// Builds (or refreshes) the site for the exercise year `ano`, reading the
// catalogs and images in `pastaTD` and writing under `pastaAP` + "PAGINA/"
// (both folders created when missing). Pages of fields 1 to 3 and the RGF and
// RREO fixed pages are written only once; the index, the year pages and the
// availability pages every time. Returns false, after telling the user, when
// a catalog is missing. A page that cannot be written raises
// std::runtime_error.
bool MontaPaginasSTN(const QString& pastaTD, const QString& pastaAP, int ano);

// The main window's "Paginas" button: builds the site for CADCLI.MEXER and
// opens the browser on its index page as a maximized MDI child (registered as
// the action "BTN_NETClick").
void BTN_NETClick();

// The text browser of the site. Pages are read as Windows-1252; a link to a
// PDF or to anything that is not a page is handed to the desktop's viewer.
class NavegadorSTN : public QTextBrowser {
    Q_OBJECT
public:
    explicit NavegadorSTN(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // Before each navigation the browser opens, with the local path (or the
    // address when it is not a local file).
    void antesDeNavegar(const QString& endereco);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

// The browser window ("Navegador GORV 8.0").
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* dono = nullptr);

    QComboBox* URLs;
    QToolButton* btnVolta;
    QToolButton* btnAvanca;
    QToolButton* btnPrincipal;
    QToolButton* btnSair;
    NavegadorSTN* WebBrowser1;
    QStatusBar* StatusBar1;
    QLabel* painelEndereco;  // the status bar's one panel

    // Becomes true with the first navigation the window starts.
    bool UpdateCombo = false;
    // Exercise year whose menu pages are recorded in the address list
    // (AnoExercicio unless set).
    QString Ano;

    // BuscaCaminho("AP") + "PAGINA/STN_INDEX.htm".
    static QString PaginaInicial();

    void Navega();  // opens the address in URLs
    void btnVoltaClick();
    void btnAvancaClick();
    void btnPrincipalClick();
    void btnSairClick();
    void WebBrowser1BeforeNavigate2(const QString& endereco);

protected:
    void showEvent(QShowEvent* e) override;
};
