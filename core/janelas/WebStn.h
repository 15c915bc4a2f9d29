#pragma once
#include <QString>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <memory>

class AguardeVista;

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

// The browser draws its pages through the graphics stack (a child rendered
// into a texture), and a window that receives such a child once shown has
// its native window made anew: the whole main window went black for about a
// second while the pages opened. The window that will hold the browser calls
// this before its first show; it then composes that way from the start.
void PreparaJanelaParaNavegador(QWidget* janela);

// The main window's "Paginas" button: builds the site for CADCLI.MEXER and
// opens the browser on its index page as a maximized MDI child (registered as
// the action "BTN_NETClick"). The wait window shows from the click until the
// index page has loaded: the browser's engine can take long to start.
void BTN_NETClick();

// The page of the site's browser: every navigation the page starts (a link,
// a form, a script setting the location, history moves) passes here first.
// Pages (".htm", ".html") of the local site open in the browser; a PDF, any
// other file and any address outside the computer go to the desktop's viewer.
class PaginaSTN : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PaginaSTN(QObject* parent = nullptr);

signals:
    // Before each page the browser opens in its main frame, with the local
    // path.
    void antesDeNavegar(const QString& endereco);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

// The web browser of the site (the treasury's catalog pages use forms,
// selection lists and scripts). Pages without a declared encoding are read as
// Windows-1252.
class NavegadorSTN : public QWebEngineView {
    Q_OBJECT
public:
    explicit NavegadorSTN(QWidget* parent = nullptr);
    PaginaSTN* pagina() const { return pagina_; }

    // Opens a local file or an address (as the address box does).
    void setSource(const QUrl& url);
    bool isBackwardAvailable() const;
    bool isForwardAvailable() const;
    void backward() { back(); }

signals:
    void antesDeNavegar(const QString& endereco);

private:
    PaginaSTN* pagina_;
};

// The browser's engine refuses to run as root with its sandbox on: called
// before the first browser is made, it turns the sandbox off in that case.
void preparaMotorNavegador();

// The browser window ("Navegador GORV 8.0").
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* dono = nullptr);
    ~TForm1() override;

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

    // Keeps `aguarde` on the screen until the browser's first page has
    // loaded (or failed to, or the window closed).
    void AguardaPrimeiraPagina(std::unique_ptr<AguardeVista> aguarde);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<AguardeVista> aguarde_;
};
