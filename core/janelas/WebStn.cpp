/*
 * Writes a set of local HTML pages from XML catalogs and shows them in a browser window.
 * BTN_NETClick reads the year from the database, MontaPaginasSTN writes the pages to PAGINA and
 * its year folder, and a TForm1 is then shown in the main window's MDI area. Showing it opens the
 * start page through Navega and NavegadorSTN. PaginaSTN decides on navigation requests: local HTML
 * stays in the browser, while other files and addresses go to the desktop. Its antesDeNavegar
 * signal passes through the view to the window, which updates the address box.
 */
#include "core/janelas/WebStn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QQuickWidget>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVector>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

#include <functional>
#include <optional>
#include <stdexcept>

#include <unistd.h>

#include "core/comum/AguardeVista.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "platform/text/GrupoDaPasta.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

// BTN_NETClick creates the window by this name and casts the result to TForm1, so the two names
// must stay equal.
LC101_REGISTRA_JANELA(TForm1, "Form1");
LC101_REGISTRA_ACAO("BTN_NETClick", [] { BTN_NETClick(); });

namespace {

const char* const kImagens[] = {"Banner440.JPG", "Banner441.JPG", "BannerSTN.jpg", "img_topo1.jpg",
                                "Banner575.JPG", "Banner574.JPG", "Banner462.JPG"};

QString mensagemSemCatalogo(const QString& catalogo) {
    return u" Atenção: Atualize o TABDEF na Pagina da Tembrask na Internet. Arquivo não encontrado: "_s + catalogo;
}

// A page catalog in ORDEM order: the name of each field (field 0 is ORDEM)
// and, per row, the values of every field.
struct Catalogo {
    QStringList campos;
    QVector<int> ordem;
    QVector<QStringList> valores;

    // Field 0 is ORDEM and gives no page, so it is refused. Callers test here before they index a
    // row, so a catalog with fewer fields yields fewer pages instead of an access out of range.
    bool temCampo(int campo) const { return campo > 0 && campo < campos.size(); }
};

Catalogo leCatalogo(const QString& arquivo) {
    ClientDataSet cds(u"cdsPagina"_s);
    cds.LoadFromFile(arquivo);
    // The order of the rows becomes the order of the lines in a page, and linhasDoCampo lets an
    // empty value repeat the row before it, so both depend on this index.
    cds.SetIndexFieldNames(u"ORDEM"_s);
    Catalogo c;
    c.campos = cds.FieldNames();
    const Field ordem = cds.FieldByName(u"ORDEM"_s);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        c.ordem << ordem.AsInteger();
        QStringList linha;
        // One value is taken per field, empty ones included, so that a position in campos is also
        // the position in each row.
        for (int i = 0; i < cds.FieldCount(); ++i) linha << cds.Fields(i).AsString();
        c.valores << linha;
    }
    return c;
}

// Writes the page atomically, Windows-1252, one line per entry, CR LF.
void gravaPagina(const QString& pasta, const QString& nome, const QStringList& linhas) {
    const QString arquivo = arquivos::localiza(pasta, nome + u".htm"_s);
    QByteArray dados;
    // NavegadorSTN sets windows-1252 as its default encoding, so a change of encoding here has to
    // be made there too.
    for (const QString& l : linhas) dados += win1252::encode(l) + "\r\n";
    arquivos::gravaAtomico(arquivo, dados);
}

bool paginaExiste(const QString& pasta, const QString& nome) { return arquivos::existe(pasta, nome + u".htm"_s); }

// Fields 1 to 4 of a catalog, each written only when its page is not there
// yet, with the field's non-blank values.
void gravaPaginasFixas(const Catalogo& c, const QString& pasta, int ultimo) {
    for (int campo = 1; campo <= ultimo; ++campo) {
        // The field's name is the page's file name. A page already on disk is left alone, so a
        // newer catalog does not change it until the file is removed.
        if (!c.temCampo(campo) || paginaExiste(pasta, c.campos[campo])) continue;
        QStringList linhas;
        for (const QStringList& v : c.valores)
            if (!v[campo].trimmed().isEmpty()) linhas << v[campo];
        gravaPagina(pasta, c.campos[campo], linhas);
    }
}

// One line per row: the field's value, where an empty value repeats the line
// before it; `troca` gives the line that replaces a row's (by ORDEM), and that
// line is then the one an empty value repeats.
using Troca = std::function<std::optional<QString>(int ordem)>;
QStringList linhasDoCampo(const Catalogo& c, int campo, const Troca& troca) {
    QStringList linhas;
    QString linha;
    for (int i = 0; i < c.valores.size(); ++i) {
        const QString& valor = c.valores[i][campo];
        if (!valor.isEmpty()) linha = valor;
        // No value from troca keeps the row's line, while an empty QString blanks it. For the
        // values "A", "", "" and a troca that gives "X" for the second row, the lines are "A",
        // "X", "X".
        if (troca)
            if (const auto t = troca(c.ordem[i])) linha = *t;
        linhas << linha;
    }
    return linhas;
}

// The address is relative to PAGINA, where the STN_ pages lie: for 2005 it is
// "2005/RGF_MENUP.htm". The "_top" target replaces the whole page, so PaginaSTN sees a main-frame
// navigation and the address box can follow.
QString linkMenu(int ano, const QString& menu) {
    return u"<p><a href=\"%1/%2\" title=\"Portaria STN\" target=\"_top\">Portaria STN"_s.arg(ano).arg(menu);
}

void gravaPaginasPrincipais(const Catalogo& c, const QString& pastaPagina) {
    // Stops at field 3 because field 4 depends on the year folders present and is written anew on
    // each run.
    gravaPaginasFixas(c, pastaPagina, 3);
    if (c.temCampo(4)) {
        gravaPagina(pastaPagina, c.campos[4], linhasDoCampo(c, 4, [&](int ordem) -> std::optional<QString> {
                        if (ordem < 22 || ordem > 29) return std::nullopt;
                        // Rows 22 to 29 stand for the years 2004 to 2011; ORDEM 25, for example,
                        // gives 2004 + 25 - 22 = 2007. A year without a folder gets an empty line
                        // in place of its row.
                        const QString ano = QString::number(2004 + ordem - 22);
                        if (QFileInfo(arquivos::localiza(pastaPagina, ano)).isDir()) return std::nullopt;
                        return QString();
                    }));
    }
    if (!c.temCampo(5)) return;
    // Field 5 is a template for eight pages, STN_2004 to STN_2011, that differ only where rows 8
    // and 10 link to the menus of their year. They are written whether or not the year's folder
    // exists.
    for (int ano = 2004; ano <= 2011; ++ano) {
        gravaPagina(pastaPagina, u"STN_%1"_s.arg(ano), linhasDoCampo(c, 5, [&](int ordem) -> std::optional<QString> {
                        if (ordem == 8) return linkMenu(ano, u"RGF_MENUP.htm"_s);
                        if (ordem == 10) return linkMenu(ano, u"RREO_MENUP.htm"_s);
                        return std::nullopt;
                    }));
    }
}

bool pdfExiste(const QString& pastaAno, const QString& nome) { return arquivos::existe(pastaAno, nome); }

// Rewrites the period lists of the RGF pages to match the PDFs now in the year folder. Unlike the
// fixed pages these are overwritten on each run, so a PDF added later shows up the next time.
void gravaDisponibilidadeRGF(const Catalogo& c, const QString& pastaAno) {
    const QString naoDisponivel = u"<option value=\"RGF_MENUP.htm\">Não Disponivel</option>"_s;
    const struct {
        int campo;
        // The number as it stands in the PDF's name. In this table and the RREO one, the field is
        // this number plus 4: "07" goes with field 11.
        const char* anexo;
    } anexos[] = {{5, "01"}, {6, "02"}, {7, "03"}, {8, "04"}, {11, "07"}};
    for (const auto& a : anexos) {
        if (!c.temCampo(a.campo)) continue;
        const auto existe = [&](const char* periodo) {
            return pdfExiste(pastaAno, u"STN_RGF_ANX%1_%2.PDF"_s.arg(QLatin1String(a.anexo), QLatin1String(periodo)));
        };
        gravaPagina(pastaAno, c.campos[a.campo], linhasDoCampo(c, a.campo, [&](int ordem) -> std::optional<QString> {
                        // Rows 21 and 31 open their lists, so a missing PDF there leaves an entry
                        // that leads back to the menu; in the later rows the line is blanked. For
                        // field 5 and row 22 the file looked for is STN_RGF_ANX01_2QUAD.PDF.
                        switch (ordem) {
                            case 21:
                                if (!existe("1QUAD")) return naoDisponivel;
                                break;
                            case 22:
                                if (!existe("2QUAD")) return QString();
                                break;
                            case 23:
                                if (!existe("3QUAD")) return QString();
                                break;
                            case 31:
                                if (!existe("1SEM")) return naoDisponivel;
                                break;
                            case 32:
                                if (!existe("7SEM")) return QString();
                                break;
                            default:
                                break;
                        }
                        return std::nullopt;
                    }));
    }
}

// Works as gravaDisponibilidadeRGF does, with one run of six periods instead of two lists.
void gravaDisponibilidadeRREO(const Catalogo& c, const QString& pastaAno) {
    const QString naoDisponivel = u"<option value=\"RREO_MENUP.htm\">Não Disponivel</option>"_s;
    const struct {
        int campo;
        const char* anexo;
    } anexos[] = {{5, "01"},  {6, "02"},  {7, "03"},  {9, "05"},  {10, "06"}, {11, "07"}, {13, "09"},
                  {14, "10"}, {15, "11"}, {17, "13"}, {18, "14"}, {20, "16"}, {21, "17"}};
    for (const auto& a : anexos) {
        if (!c.temCampo(a.campo)) continue;
        gravaPagina(pastaAno, c.campos[a.campo], linhasDoCampo(c, a.campo, [&](int ordem) -> std::optional<QString> {
                        if (ordem < 21 || ordem > 26) return std::nullopt;
                        // Rows 21 to 26 are periods 1 to 6. For field 5, ORDEM 23 gives period 3
                        // and the file STN_RREO_ANX013.PDF. Only period 1 leaves the "Não
                        // Disponivel" entry; the others are blanked.
                        const int bimestre = ordem - 20;
                        if (pdfExiste(pastaAno, u"STN_RREO_ANX%1%2.PDF"_s.arg(QLatin1String(a.anexo)).arg(bimestre)))
                            return std::nullopt;
                        return bimestre == 1 ? naoDisponivel : QString();
                    }));
    }
}

// Creates the folder if needed and returns its path with one "/" ensured at the end. Failure
// throws, which ends the page building before anything is written to that folder.
QString criaPasta(const QString& pasta) {
    if (!arquivos::criaPastas(pasta))
        throw std::runtime_error(
            u"Não é possível criar o diretório: %1"_s.arg(QDir::toNativeSeparators(pasta)).toStdString());
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// The catalog, or nothing after telling the user it is missing.
std::optional<Catalogo> catalogo(const QString& pastaTD, const QString& nome) {
    if (!arquivos::existe(pastaTD, nome)) {
        ui::mostraMensagem(mensagemSemCatalogo(nome));
        return std::nullopt;
    }
    return leCatalogo(arquivos::localiza(pastaTD, nome));
}

// Takes the first main window that holds an MDI area; null tells mostraFilhaMDI to show a window
// of its own.
QMdiArea* areaMDI() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<QMainWindow*>(w))
            if (auto* area = principal->findChild<QMdiArea*>()) return area;
    return nullptr;
}

// Shows the window maximized inside the main window's MDI area, closing the
// visible active child first; with no main window, as a window of its own.
void mostraFilhaMDI(QWidget* janela) {
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = areaMDI();
    if (!area) {
        janela->showMaximized();
        return;
    }
    QWidget* principal = area->window();
    // Painting stops while one child closes and the next is maximized, so the empty area between
    // them is not drawn.
    principal->setUpdatesEnabled(false);
    // The result of close() is not looked at: a child that refuses to close stays open behind the
    // new one.
    if (QMdiSubWindow* ativa = area->activeSubWindow(); ativa && ativa->isVisible()) ativa->close();
    // Frameless, as every child of the main window: nothing of it in the menu
    // bar when maximized.
    QMdiSubWindow* sub = area->addSubWindow(janela, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setSystemMenu(nullptr);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    principal->setUpdatesEnabled(true);
}

// Compares the text only, without touching the disk: "/a//PAGINA/stn_index.htm" equals
// "/a/PAGINA/STN_INDEX.htm". Links and typed addresses may differ from the built paths in just
// these ways.
bool mesmoCaminho(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The year 2010 already takes the first set, 2009 still the second. In both sets one file fills
// two of the four roles.
CatalogosSTN CatalogosDoAno(int ano) {
    if (ano >= 2010) return {u"STN462.XML"_s, u"462RGF.XML"_s, u"462RREO.XML"_s, u"462RGF.XML"_s};
    return {u"STN575.XML"_s, u"574.XML"_s, u"575.XML"_s, u"575.XML"_s};
}

// False means that a catalog is missing and the user has been told, so the caller just stops. A
// folder that cannot be created throws instead. Pages written before a later catalog is found
// missing stay on disk.
bool MontaPaginasSTN(const QString& pastaTD, const QString& pastaAP, int ano) {
    const CatalogosSTN cat = CatalogosDoAno(ano);
    if (!arquivos::existe(pastaTD, cat.verificacao)) {
        ui::dialogo(ui::Icone::Aviso,
                    u"Faça uma Atualização dos \"Arquivos Auxiliares TABDEF\", Antes de Continuar..."_s);
        return false;
    }
    const QString pastaPagina = criaPasta(arquivos::localiza(pastaAP, u"PAGINA"_s));
    // Must come before gravaPaginasPrincipais, which blanks the line of a year whose folder does
    // not exist.
    const QString pastaAno = criaPasta(arquivos::localiza(pastaPagina, QString::number(ano)));

    for (const char* imagem : kImagens) {
        const QString nome = QLatin1String(imagem);
        const QString origem = arquivos::localiza(pastaTD, nome);
        // An image missing from the source folder is skipped without a message, and one already in
        // PAGINA is not replaced.
        if (QFileInfo::exists(origem) && !arquivos::existe(pastaPagina, nome))
            arquivos::gravaAtomico(arquivos::junta(pastaPagina, nome), arquivos::leArquivo(origem));
    }

    const auto principal = catalogo(pastaTD, cat.principal);
    if (!principal) return false;
    gravaPaginasPrincipais(*principal, pastaPagina);

    const auto rgf = catalogo(pastaTD, cat.rgf);
    if (!rgf) return false;
    gravaPaginasFixas(*rgf, pastaAno, 4);
    const auto rreo = catalogo(pastaTD, cat.rreo);
    if (!rreo) return false;
    // Both catalogs write to the same folder, so if they shared a name among these fields, the
    // page of the first would stay and the second would be skipped.
    gravaPaginasFixas(*rreo, pastaAno, 4);

    gravaDisponibilidadeRGF(*rgf, pastaAno);
    gravaDisponibilidadeRREO(*rreo, pastaAno);
    return true;
}

// Meant for a window not yet shown. Qt recreates a native window when its first render-to-texture
// child arrives after it is visible, which the user sees as a flicker when the browser opens. The
// marker belongs to the window and goes with it.
void PreparaJanelaParaNavegador(QWidget* janela) {
    // A hidden render-to-texture child is enough: it marks the window, and
    // draws nothing.
    auto* marca = new QQuickWidget(janela);
    marca->setObjectName(u"preparoNavegador"_s);
    marca->hide();
}

void BTN_NETClick() {
    // Held by a local pointer, so an early return or an exception below ends the wait as well; on
    // success it passes to the window.
    auto aguarde = std::make_unique<AguardeVista>();
    const QString mexer = db::valorUnico(dm->Conexao, u"SELECT FIRST 1 MEXER FROM CADCLI"_s).toString().trimmed();
    bool ok = false;
    const int ano = mexer.toInt(&ok);
    // Empty text also fails the conversion, so a blank MEXER ends here and not with a folder for
    // year 0.
    if (!ok) throw std::runtime_error("CADCLI.MEXER não é um ano: " + mexer.toStdString());
    if (!MontaPaginasSTN(BuscaCaminho(u"TD"_s), BuscaCaminho(u"AP"_s), ano)) return;
    auto* janela = qobject_cast<TForm1*>(janelas::cria(u"Form1"_s));
    if (!janela) return;
    // The year and the wait have to be in place before the window is shown, because showing it
    // starts the first navigation.
    janela->Ano = QString::number(ano);
    janela->AguardaPrimeiraPagina(std::move(aguarde));
    mostraFilhaMDI(janela);
}

// ---- the browser ----------------------------------------------------------------

namespace {

// A file or address the browser does not show goes to the desktop's viewer;
// when the desktop has none for it, the user is told which one did not open.
// The message waits for the event loop: a navigation request is answered
// before any box is shown over the page.
void abreForaDoNavegador(const QString& alvo, bool arquivo) {
    if (ui::abreExterno(alvo)) return;
    const QString texto =
        arquivo ? u"Não há neste computador um programa para abrir o arquivo:\n%1\n\n"
                  "Instale um leitor de PDF (ou o programa próprio do arquivo) e escolha-o de novo."_s.arg(alvo)
                : u"Não há neste computador um navegador para abrir o endereço:\n%1"_s.arg(alvo);
    // The text is captured by value and the timer is tied to the application, so the message still
    // appears if the browser window has closed meanwhile.
    QTimer::singleShot(0, qApp, [texto] { ui::mensagem(u"Navegador GORV 8.0"_s, texto, ui::Icone::Aviso); });
}

}  // namespace

void preparaMotorNavegador() {
    // Chromium does not start as root with its sandbox on. The variable is read when the engine
    // starts, so it has to be set earlier; a value already in the environment is kept.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

PaginaSTN::PaginaSTN(QObject* parent) : QWebEnginePage(parent) {}

bool PaginaSTN::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    const QString esquema = url.scheme().toLower();
    // The engine's own documents (a blank page, an inline page).
    if (esquema == u"about"_s || esquema == u"data"_s) return true;
    if (!url.isLocalFile()) {
        abreForaDoNavegador(url.toString(), false);
        return false;
    }
    const QString caminho = url.toLocalFile();
    const QString sufixo = QFileInfo(caminho).suffix().toLower();
    // The suffix was lowered, so "X.HTM" stays in the browser, while a PDF is opened by the
    // desktop's program and the page shown remains.
    if (sufixo != u"htm"_s && sufixo != u"html"_s) {
        abreForaDoNavegador(caminho, true);
        return false;
    }
    // Frames inside a page pass the same tests but are not announced, so they leave the address
    // box alone.
    if (isMainFrame) emit antesDeNavegar(caminho);
    return true;
}

QWebEnginePage* PaginaSTN::createWindow(WebWindowType) {
    // A link meant for a new window ("_blank") opens in this one.
    return this;
}

// The comma expression runs preparaMotorNavegador before the base constructor; in the body it
// would come after QWebEngineView has been set up.
NavegadorSTN::NavegadorSTN(QWidget* parent) : QWebEngineView((preparaMotorNavegador(), parent)) {
    pagina_ = new PaginaSTN(this);
    setPage(pagina_);
    pagina_->settings()->setDefaultTextEncoding(u"windows-1252"_s);
    // The local pages link to each other and to their images by file.
    pagina_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    pagina_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    connect(pagina_, &PaginaSTN::antesDeNavegar, this, &NavegadorSTN::antesDeNavegar);
}

void NavegadorSTN::setSource(const QUrl& url) {
    // The address box's navigation passes the same checks as a link.
    if (url.isLocalFile()) {
        const QString sufixo = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (sufixo == u"htm"_s || sufixo == u"html"_s) {
            // The load comes back through acceptNavigationRequest, and it is there that
            // antesDeNavegar is emitted.
            load(url);
            return;
        }
        abreForaDoNavegador(url.toLocalFile(), true);
        return;
    }
    abreForaDoNavegador(url.toString(), false);
}

bool NavegadorSTN::isBackwardAvailable() const { return history()->canGoBack(); }
bool NavegadorSTN::isForwardAvailable() const { return history()->canGoForward(); }

TForm1::TForm1(QWidget* dono) : QWidget(dono) {
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Navegador GORV 8.0"_s);
    // A default for a window created by other means; BTN_NETClick replaces it with the year whose
    // pages it has just written.
    Ano = AnoExercicio;

    auto* banda = new QWidget(this);
    banda->setObjectName(u"CoolBar1"_s);
    auto* linha = new QHBoxLayout(banda);
    linha->setContentsMargins(2, 2, 2, 2);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QToolButton(banda);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        linha->addWidget(b);
        return b;
    };
    btnVolta = botao("btnVolta", u"Voltar"_s);
    btnAvanca = botao("btnAvanca", u"Avançar"_s);
    btnPrincipal = botao("btnPrincipal", u"Principal"_s);
    btnSair = botao("btnSair", u"Sair"_s);
    linha->addWidget(new QLabel(u"Endereço"_s, banda));
    URLs = new QComboBox(banda);
    URLs->setObjectName(u"URLs"_s);
    URLs->setEditable(true);
    // Typed addresses are not added to the list; only WebBrowser1BeforeNavigate2 adds entries.
    URLs->setInsertPolicy(QComboBox::NoInsert);
    URLs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    linha->addWidget(URLs, 1);

    WebBrowser1 = new NavegadorSTN(this);
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    painelEndereco = new QLabel(StatusBar1);
    StatusBar1->addWidget(painelEndereco, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banda);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(StatusBar1);

    connect(btnVolta, &QToolButton::clicked, this, &TForm1::btnVoltaClick);
    connect(btnAvanca, &QToolButton::clicked, this, &TForm1::btnAvancaClick);
    connect(btnPrincipal, &QToolButton::clicked, this, &TForm1::btnPrincipalClick);
    connect(btnSair, &QToolButton::clicked, this, &TForm1::btnSairClick);
    // This covers a choice from the list, and returnPressed below covers a typed address that is
    // not in it.
    connect(URLs, &QComboBox::activated, this, [this] { Navega(); });
    connect(URLs->lineEdit(), &QLineEdit::returnPressed, this, &TForm1::Navega);
    connect(WebBrowser1, &NavegadorSTN::antesDeNavegar, this, &TForm1::WebBrowser1BeforeNavigate2);
    // The first page ends the wait, whether it loaded or not.
    const auto fimDaEspera = [this] { aguarde_.reset(); };
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, fimDaEspera);
    // A render process that dies may never report loadFinished, and the wait would then stay on
    // screen. On later loads the reset finds nothing to end.
    connect(WebBrowser1->pagina(), &QWebEnginePage::renderProcessTerminated, this, fimDaEspera);
}

TForm1::~TForm1() {
    // The browser goes after this window's members: nothing it signals on
    // its way out may reach them.
    WebBrowser1->disconnect(this);
    WebBrowser1->pagina()->disconnect(this);
}

// Takes over the wait until the first page finishes; if the window is destroyed sooner, the wait
// ends with it.
void TForm1::AguardaPrimeiraPagina(std::unique_ptr<AguardeVista> aguarde) { aguarde_ = std::move(aguarde); }

QString TForm1::PaginaInicial() { return arquivos::localiza(BuscaCaminho(u"AP"_s), u"PAGINA/STN_INDEX.htm"_s); }

void TForm1::Navega() {
    UpdateCombo = true;
    const QString endereco = URLs->currentText().trimmed();
    if (endereco.isEmpty()) return;
    // An absolute path is made a file address directly, which keeps characters such as "#" as part
    // of the name. Other text is completed by Qt: "example.com" becomes an http address, which
    // setSource passes to the desktop.
    const QUrl url = QDir::isAbsolutePath(endereco) ? QUrl::fromLocalFile(endereco) : QUrl::fromUserInput(endereco);
    WebBrowser1->setSource(url);
}

// Only the start page and the two menus of the year in Ano enter the list and the status bar. On
// other pages both keep the last of these addresses.
void TForm1::WebBrowser1BeforeNavigate2(const QString& endereco) {
    const QString pastaAno = arquivos::localiza(BuscaCaminho(u"AP"_s), u"PAGINA/"_s + Ano);
    const bool menu = mesmoCaminho(endereco, PaginaInicial()) ||
                      mesmoCaminho(endereco, arquivos::localiza(pastaAno, u"RGF_MENUP.htm"_s)) ||
                      mesmoCaminho(endereco, arquivos::localiza(pastaAno, u"RREO_MENUP.htm"_s));
    if (!menu) return;
    int i = -1;
    for (int k = 0; k < URLs->count() && i < 0; ++k)
        if (mesmoCaminho(URLs->itemText(k), endereco)) i = k;
    if (i < 0) {
        URLs->addItem(endereco);
        i = URLs->count() - 1;
    }
    URLs->setCurrentIndex(i);
    // Selecting the entry shows the spelling kept in the list, so the address actually requested
    // is put back afterwards. Neither call emits activated, so Navega is not started again from
    // here.
    URLs->setEditText(endereco);
    painelEndereco->setText(endereco);
}

void TForm1::btnVoltaClick() {
    if (!WebBrowser1->isBackwardAvailable()) {
        ui::mensagem(u"HomePage"_s, u"Fim das páginas anteriores"_s, ui::Icone::Nenhum, ui::Botao::Ok, ui::Botao::Ok,
                     this);
        return;
    }
    WebBrowser1->backward();
}

void TForm1::btnAvancaClick() {
    if (!WebBrowser1->isForwardAvailable()) {
        ui::mensagem(u"HomePage"_s, u"Fim das páginas posteriores"_s, ui::Icone::Nenhum, ui::Botao::Ok, ui::Botao::Ok,
                     this);
        return;
    }
    WebBrowser1->forward();
}

void TForm1::btnPrincipalClick() {
    // Navega reads its target from the address box, so the box is filled first.
    URLs->setEditText(PaginaInicial());
    Navega();
}

void TForm1::btnSairClick() {
    setAttribute(Qt::WA_DeleteOnClose);
    // Inside the MDI area the subwindow is the parent and owns this window, so closing it removes
    // both. The attribute set above serves the case without an MDI area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
        return;
    }
    close();
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and must not take the user back to the start page.
    if (!e->spontaneous()) btnPrincipalClick();
}
