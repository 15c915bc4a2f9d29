// The treasury site built from the page catalogs, and its browser window.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/comum/AguardeVista.h"
#include "core/comum/RegistroJanelas.h"
#include "core/janelas/WebStn.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Mensagens.h"
#include "suite/TabdefDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/ImprimeQString.h"

#include <QComboBox>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The lines of a page as written (Windows-1252, CR LF after every line).
QStringList linhas(const QString& arquivo) {
    const QByteArray b = bytes(arquivo);
    QStringList l = win1252::decode(b).split(u"\r\n"_s);
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// Lines of a catalog field in ORDEM order (the page a field stands for).
QStringList campoDoCatalogo(const QString& arquivo, const QString& campo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    cds.SetIndexFieldNames(u"ORDEM"_s);
    QStringList l;
    for (cds.First(); !cds.Eof(); cds.Next()) l << cds.FieldByName(campo).AsString();
    return l;
}

void escreve(const QString& arquivo, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(conteudo);
}

// A catalog of our own: ORDEM plus the given text fields, one row per entry
// of `linhas` (its values in field order; rows listed out of ORDEM order on
// purpose by the callers that need it).
void gravaCatalogo(const QString& arquivo, const QStringList& campos, const QList<QPair<int, QStringList>>& linhas) {
    ClientDataSet cds;
    cds.AddFieldDef(u"ORDEM"_s, FieldType::Integer);
    for (const QString& c : campos) cds.AddFieldDef(c, FieldType::String, 250);
    cds.CreateDataSet();
    for (const auto& [ordem, valores] : linhas) {
        cds.Append();
        cds.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
        for (int i = 0; i < valores.size(); ++i) cds.FieldByName(campos[i]).SetAsString(valores[i]);
        cds.Post();
    }
    cds.SaveToFile(arquivo);
}

struct Site {
    QTemporaryDir raiz;
    QString td = raiz.filePath(u"TABDEF"_s);
    QString ap = raiz.filePath(u"GORV_8"_s) + u"/"_s;
    QString pagina = ap + u"PAGINA/"_s;
    QString ano = pagina + u"2012/"_s;
    Site() { QDir().mkpath(td); }
    void demo() {
        const QString erro = demo::criaTabdef(td);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    QString catalogo(const char* nome) const { return td + QLatin1Char('/') + QLatin1String(nome); }
};

const QString kNaoDisponivelRREO = u"<option value=\"RREO_MENUP.htm\">Não Disponivel</option>"_s;
const QString kNaoDisponivelRGF = u"<option value=\"RGF_MENUP.htm\">Não Disponivel</option>"_s;

}  // namespace

TEST(PaginasSTN, CatalogosPorAno) {
    EXPECT_EQ(CatalogosDoAno(2009).principal, "STN575.XML");
    EXPECT_EQ(CatalogosDoAno(2009).rgf, "574.XML");
    EXPECT_EQ(CatalogosDoAno(2009).rreo, "575.XML");
    EXPECT_EQ(CatalogosDoAno(2009).verificacao, "575.XML");
    EXPECT_EQ(CatalogosDoAno(2010).principal, "STN462.XML");
    EXPECT_EQ(CatalogosDoAno(2010).rgf, "462RGF.XML");
    EXPECT_EQ(CatalogosDoAno(2010).rreo, "462RREO.XML");
    EXPECT_EQ(CatalogosDoAno(2010).verificacao, "462RGF.XML");
}

// The demo's catalogs with only some PDFs in the year folder: each annex page
// offers exactly the periods whose PDF exists.
TEST(PaginasSTN, DisponibilidadeSegueOsPdfsPresentes) {
    Site s;
    s.demo();
    escreve(s.ano + "STN_RREO_ANX012.PDF", "%PDF");  // annex 01, bimester 2 only
    escreve(s.ano + "stn_rreo_anx176.pdf", "%PDF");  // annex 17, bimester 6, other letter case
    escreve(s.ano + "STN_RGF_ANX01_2QUAD.PDF", "%PDF");
    escreve(s.ano + "STN_RGF_ANX01_1SEM.PDF", "%PDF");
    escreve(s.ano + "STN_RGF_ANX07_1QUAD.PDF", "%PDF");
    ui::ScriptedResponder r;
    ASSERT_TRUE(MontaPaginasSTN(s.td, s.ap, 2012));
    EXPECT_TRUE(r.caixas().isEmpty());

    // RREO annex 01: line n is the catalog's row ORDEM n.
    const QStringList catalogo01 = campoDoCatalogo(s.catalogo("462RREO.XML"), "RREO_ANX01");
    const QStringList anx01 = linhas(s.ano + "RREO_ANX01.htm");
    ASSERT_EQ(anx01.size(), catalogo01.size());
    EXPECT_EQ(anx01[20], kNaoDisponivelRREO);
    EXPECT_EQ(anx01[21], catalogo01[21]);
    EXPECT_TRUE(anx01[21].contains("STN_RREO_ANX012.PDF"));
    for (int ordem = 23; ordem <= 26; ++ordem) EXPECT_EQ(anx01[ordem - 1], "") << "ORDEM " << ordem;
    for (int i = 0; i < anx01.size(); ++i)
        if (i < 20 || i > 25) EXPECT_EQ(anx01[i], catalogo01[i]) << "ORDEM " << i + 1;
    // Bytes: Windows-1252 with CR LF.
    EXPECT_TRUE(bytes(s.ano + "RREO_ANX01.htm").contains("N\xE3o Disponivel</option>\r\n"));

    const QStringList anx17 = linhas(s.ano + "RREO_ANX17.htm");
    EXPECT_EQ(anx17[20], kNaoDisponivelRREO);
    EXPECT_EQ(anx17.mid(21, 4), QStringList({"", "", "", ""}));
    EXPECT_TRUE(anx17[25].contains("STN_RREO_ANX176.PDF"));

    // Annexes without a page of their own in the site are not written.
    for (const char* semPagina :
         {"RREO_ANX04.htm", "RREO_ANX08.htm", "RREO_ANX12.htm", "RREO_ANX15.htm", "RGF_ANX05.htm", "RGF_ANX06.htm"})
        EXPECT_FALSE(QFile::exists(s.ano + semPagina)) << semPagina;

    // RGF annex 01: 1st four-month missing, 2nd present, 3rd missing;
    // 1st semester present, 2nd missing.
    const QStringList rgf01 = campoDoCatalogo(s.catalogo("462RGF.XML"), "RGF_ANX01");
    const QStringList pag01 = linhas(s.ano + "RGF_ANX01.htm");
    ASSERT_EQ(pag01.size(), rgf01.size());
    EXPECT_EQ(pag01[20], kNaoDisponivelRGF);
    EXPECT_EQ(pag01[21], rgf01[21]);
    EXPECT_EQ(pag01[22], "");
    EXPECT_EQ(pag01[30], rgf01[30]);
    EXPECT_EQ(pag01[31], "");
    // RGF annex 07 has only its first four-month PDF.
    const QStringList pag07 = linhas(s.ano + "RGF_ANX07.htm");
    EXPECT_EQ(pag07[20], campoDoCatalogo(s.catalogo("462RGF.XML"), "RGF_ANX07")[20]);
    EXPECT_EQ(pag07[21], "");
    EXPECT_EQ(pag07[30], kNaoDisponivelRGF);

    // The fixed pages: main catalog in the page folder, RGF and RREO pages
    // (with their menus) in the year folder; the images beside them.
    for (const char* p : {"STN_TOPO.htm", "STN_MENU.htm", "STN_RODAPE.htm", "STN_INDEX.htm"})
        EXPECT_TRUE(QFile::exists(s.pagina + p)) << p;
    for (const char* p : {"RGF_TOPO.htm", "RGF_RODAPE.htm", "RGF_AJUDA.htm", "RGF_MENUP.htm", "RREO_MENUP.htm"})
        EXPECT_TRUE(QFile::exists(s.ano + p)) << p;
    EXPECT_FALSE(QFile::exists(s.pagina + "STN_ANO.htm")) << "field 5 is only the year pages' model";
    EXPECT_EQ(linhas(s.ano + "RGF_MENUP.htm"), campoDoCatalogo(s.catalogo("462RGF.XML"), "RGF_MENUP"));
    for (const char* imagem : {"Banner440.JPG", "Banner441.JPG", "BannerSTN.jpg", "img_topo1.jpg", "Banner575.JPG",
                               "Banner574.JPG", "Banner462.JPG"})
        EXPECT_EQ(bytes(s.pagina + imagem), bytes(s.td + "/" + imagem)) << imagem;
}

TEST(PaginasSTN, IndiceEPaginasDosAnos) {
    Site s;
    s.demo();
    QDir().mkpath(s.pagina + "2008");
    ui::ScriptedResponder r;
    ASSERT_TRUE(MontaPaginasSTN(s.td, s.ap, 2012));
    const QStringList modelo = campoDoCatalogo(s.catalogo("STN462.XML"), "STN_INDEX");
    const QStringList indice = linhas(s.pagina + "STN_INDEX.htm");
    ASSERT_EQ(indice.size(), modelo.size());
    // Rows 22 to 29 are the years 2004 to 2011: only 2008 has a folder.
    for (int ano = 2004; ano <= 2011; ++ano) {
        const int i = 21 + ano - 2004;
        EXPECT_EQ(indice[i], ano == 2008 ? modelo[i] : QString()) << ano;
    }
    EXPECT_EQ(indice.mid(0, 21), modelo.mid(0, 21));

    const QStringList anual = campoDoCatalogo(s.catalogo("STN462.XML"), "STN_ANO");
    for (int ano : {2004, 2011}) {
        const QStringList pagina = linhas(s.pagina + u"STN_%1.htm"_s.arg(ano));
        ASSERT_EQ(pagina.size(), anual.size());
        EXPECT_EQ(pagina[7],
                  u"<p><a href=\"%1/RGF_MENUP.htm\" title=\"Portaria STN\" "
                  "target=\"_top\">Portaria STN"_s.arg(ano));
        EXPECT_EQ(pagina[9],
                  u"<p><a href=\"%1/RREO_MENUP.htm\" title=\"Portaria STN\" "
                  "target=\"_top\">Portaria STN"_s.arg(ano));
        EXPECT_EQ(pagina[8], anual[8]);
    }
    EXPECT_FALSE(QFile::exists(s.pagina + "STN_2003.htm"));
    EXPECT_FALSE(QFile::exists(s.pagina + "STN_2012.htm"));
}

// Running twice keeps what was written once and rewrites the rest.
TEST(PaginasSTN, SegundaExecucaoSoReescreveIndiceAnosEDisponibilidade) {
    Site s;
    s.demo();
    ui::ScriptedResponder r;
    ASSERT_TRUE(MontaPaginasSTN(s.td, s.ap, 2012));
    for (const QString& p :
         {s.pagina + "STN_TOPO.htm", s.pagina + "STN_RODAPE.htm", s.ano + "RGF_MENUP.htm", s.ano + "RREO_MENUP.htm",
          s.pagina + "STN_INDEX.htm", s.pagina + "STN_2005.htm", s.ano + "RREO_ANX01.htm", s.pagina + "Banner462.JPG"})
        escreve(p, "mexido a mao\r\n");
    escreve(s.ano + "STN_RREO_ANX011.PDF", "%PDF");
    QDir().mkpath(s.pagina + "2005");
    ASSERT_TRUE(MontaPaginasSTN(s.td, s.ap, 2012));

    for (const QString& p : {s.pagina + "STN_TOPO.htm", s.pagina + "STN_RODAPE.htm", s.ano + "RGF_MENUP.htm",
                             s.ano + "RREO_MENUP.htm", s.pagina + "Banner462.JPG"})
        EXPECT_EQ(bytes(p), "mexido a mao\r\n") << p.toStdString();
    EXPECT_EQ(linhas(s.pagina + "STN_INDEX.htm")[22], campoDoCatalogo(s.catalogo("STN462.XML"), "STN_INDEX")[22])
        << "2005 now has a folder";
    EXPECT_EQ(linhas(s.pagina + "STN_2005.htm").size(), 40);
    const QStringList anx01 = linhas(s.ano + "RREO_ANX01.htm");
    EXPECT_TRUE(anx01[20].contains("STN_RREO_ANX011.PDF")) << anx01[20].toStdString();
}

// Empty values repeat the line before them; blank values are left out of the
// fixed pages; rows are taken in ORDEM order, whatever the file order.
TEST(PaginasSTN, ValoresVaziosRepetemALinhaAnterior) {
    Site s;
    const QStringList principais{"P_TOPO", "P_MENU", "P_RODAPE", "P_INDEX", "P_ANO"};
    gravaCatalogo(s.catalogo("STN462.XML"), principais,
                  {{3, {"c", "", "", "", "a3"}},
                   {1, {"a", "  ", "", "i1", "a1"}},
                   {2, {"", "m2", "", "", ""}},
                   {22, {"", "", "", "ano 2004", ""}},
                   {23, {"", "", "", "", ""}},
                   {30, {"", "", "", "", ""}},
                   {8, {"", "", "", "", "trocada"}},
                   {9, {"", "", "", "", ""}}});
    const QStringList relatorio{"R_TOPO", "R_RODAPE", "R_AJUDA", "RGF_MENUP", "RGF_ANX01"};
    QList<QPair<int, QStringList>> linhasRel;
    for (int o = 19; o <= 33; ++o)
        linhasRel << qMakePair(o, QStringList{"t", "r", "a", "m", o == 19 ? u"opções"_s : QString()});
    gravaCatalogo(s.catalogo("462RGF.XML"), relatorio, linhasRel);
    QStringList rreo{"RR_TOPO", "RR_RODAPE", "RR_AJUDA", "RREO_MENUP"};
    gravaCatalogo(s.catalogo("462RREO.XML"), rreo, {{1, {"t", "r", "a", "m"}}});
    ui::ScriptedResponder r;
    ASSERT_TRUE(MontaPaginasSTN(s.td, s.ap, 2012));

    EXPECT_EQ(linhas(s.pagina + "P_TOPO.htm"), QStringList({"a", "c"}));
    EXPECT_EQ(linhas(s.pagina + "P_MENU.htm"), QStringList({"m2"})) << "a value of blanks is left out";
    EXPECT_TRUE(QFile::exists(s.pagina + "P_RODAPE.htm"));
    EXPECT_TRUE(linhas(s.pagina + "P_RODAPE.htm").isEmpty());
    // Index: row 22 (2004) has no folder and becomes empty; row 23 repeats it.
    EXPECT_EQ(linhas(s.pagina + "P_INDEX.htm"), QStringList({"i1", "i1", "i1", "i1", "i1", "", "", ""}));
    // Year page: row 8 replaced, row 9 repeats the replacement.
    const QString link = "<p><a href=\"2006/RGF_MENUP.htm\" title=\"Portaria STN\" target=\"_top\">Portaria STN";
    EXPECT_EQ(linhas(s.pagina + "STN_2006.htm"), QStringList({"a1", "a1", "a3", link, link, link, link, link}));
    // RGF annex 01 without PDFs: rows 21 "Não Disponivel", 22 and 23 empty,
    // 31 "Não Disponivel", 32 empty, the others repeat.
    const QStringList anx = linhas(s.ano + "RGF_ANX01.htm");
    ASSERT_EQ(anx.size(), 15);
    EXPECT_EQ(anx[0], "opções");
    EXPECT_EQ(anx[1], "opções");
    EXPECT_EQ(anx[2], kNaoDisponivelRGF);
    EXPECT_EQ(anx[3], "");
    EXPECT_EQ(anx[4], "");
    EXPECT_EQ(anx[11], "");
    EXPECT_EQ(anx[12], kNaoDisponivelRGF);
    EXPECT_EQ(anx[13], "");
    EXPECT_EQ(anx[14], "");
    EXPECT_TRUE(QFile::exists(s.ano + "RREO_MENUP.htm"));
}

TEST(PaginasSTN, CatalogoFaltandoParaENaoEscreve) {
    {  // 2009 looks for the ordinance-575 catalogs: only the 462 ones are there.
        Site s;
        s.demo();
        ui::ScriptedResponder r;
        EXPECT_FALSE(MontaPaginasSTN(s.td, s.ap, 2009));
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].texto,
                  "Faça uma Atualização dos \"Arquivos Auxiliares TABDEF\", Antes de Continuar...");
        EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
        EXPECT_EQ(r.caixas()[0].titulo, "Aviso");
        EXPECT_FALSE(QDir(s.pagina).exists());
    }
    {  // The main catalog is missing: the images are copied, no page is written.
        Site s;
        s.demo();
        QFile::remove(s.catalogo("STN462.XML"));
        ui::ScriptedResponder r;
        EXPECT_FALSE(MontaPaginasSTN(s.td, s.ap, 2012));
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(" Atenção: Atualize o TABDEF na Pagina"));
        EXPECT_TRUE(QFile::exists(s.pagina + "Banner462.JPG"));
        EXPECT_TRUE(QDir(s.pagina).entryList({"*.htm"}, QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(s.ano).entryList(QDir::Files).isEmpty());
    }
    {  // The RREO catalog is missing: the RGF fixed pages are written, no availability page.
        Site s;
        s.demo();
        QFile::remove(s.catalogo("462RREO.XML"));
        ui::ScriptedResponder r;
        EXPECT_FALSE(MontaPaginasSTN(s.td, s.ap, 2012));
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(" Atenção: Atualize o TABDEF na Pagina"));
        EXPECT_TRUE(QFile::exists(s.ano + "RGF_MENUP.htm"));
        EXPECT_FALSE(QFile::exists(s.ano + "RGF_ANX01.htm"));
    }
}

namespace {

// The browser works on its own: these wait for it, the way a user waits for
// the page, up to a limit.
template <class Cond>
bool espera(Cond condicao, int ms = 60000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The text of the page shown, as the user reads it.
QString textoDaPagina(NavegadorSTN* n) {
    QString texto;
    bool pronto = false;
    n->page()->toPlainText([&](const QString& t) {
        texto = t;
        pronto = true;
    });
    espera([&] { return pronto; });
    return texto;
}

bool mostra(NavegadorSTN* n, const QString& arquivo, const QString& trecho) {
    return espera([&] { return n->url().toLocalFile() == arquivo && textoDaPagina(n).contains(trecho); });
}

QVariant executa(NavegadorSTN* n, const QString& script) {
    QVariant resultado;
    bool pronto = false;
    n->page()->runJavaScript(script, [&](const QVariant& v) {
        resultado = v;
        pronto = true;
    });
    espera([&] { return pronto; });
    return resultado;
}

// A click of the mouse on the page's element, as the user gives it (a click
// from a script would count as a redirect, not as a page of the history).
// On a slow machine without graphics the page may drop a click that comes
// before its input path is ready, or take the button's release without its
// press (then no click reaches the link). The page notes every click it
// receives on the element, so a click is given again only when the element
// has neither noted it nor started loading after a generous wait: never a
// second one after the first was taken. A click that lands beside the element
// (its box read before the page finished laying out) is not one.
void clica(NavegadorSTN* n, const QString& seletor) {
    bool carregando = false;
    const auto conexao = QObject::connect(n->page(), &QWebEnginePage::loadStarted, [&] { carregando = true; });
    executa(n,
            u"window.lc101Cliques = 0;"
            "document.addEventListener('click', function(ev){"
            " if (ev.target && ev.target.closest && ev.target.closest('%1')) window.lc101Cliques++; }, true);"_s
                .arg(seletor));
    auto recebido = [&] { return carregando || executa(n, u"window.lc101Cliques || 0"_s).toInt() > 0; };
    for (int tentativa = 0; tentativa < 4 && !recebido(); ++tentativa) {
        const QVariantList r =
            executa(n,
                    u"(function(){var e=document.querySelector('%1');if(!e)return null;"
                    "var r=e.getBoundingClientRect();return [r.x,r.y,r.width,r.height];})()"_s.arg(seletor))
                .toList();
        if (r.size() != 4) break;  // the page left: the last click was taken
        const QPointF ponto(r[0].toDouble() + r[2].toDouble() / 2, r[1].toDouble() + r[3].toDouble() / 2);
        QWidget* alvo = n->focusProxy() ? n->focusProxy() : n;
        const QPointF global = alvo->mapToGlobal(ponto);
        QMouseEvent aperta(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &aperta);
        QCoreApplication::sendEvent(alvo, &solta);
        espera(recebido, 30000);
    }
    // A click taken starts the navigation: wait for it as for any page.
    espera([&] { return carregando; });
    QObject::disconnect(conexao);
    EXPECT_TRUE(carregando) << "the page never took the click on " << seletor.toStdString();
}

}  // namespace

// "Paginas" from the main window: the site of CADCLI.MEXER is built and the
// browser replaces the active MDI child, maximized, on the index page.
TEST(NavegadorSTN, PaginasAbreONavegadorNoIndice) {
    ASSERT_TRUE(janelas::acaoRegistrada("BTN_NETClick"));
    ASSERT_TRUE(janelas::registrada("Form1"));
    teste::AmbienteBaseDados amb{true, false};
    Tdm modulo;
    modulo.Conexao.abre();
    const QString raiz = amb.raiz.filePath("GORV_8") + "/";
    QDir().mkpath(raiz + "TABDEF");
    ASSERT_TRUE(demo::criaTabdef(raiz + "TABDEF").isEmpty());
    escreve(raiz + "PAGINA/2012/STN_RREO_ANX011.PDF", "%PDF");

    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(900, 700);
    principal.show();
    QPointer<QMdiSubWindow> anterior = area->addSubWindow(new QLabel("lista de anexos"));
    anterior->setAttribute(Qt::WA_DeleteOnClose);
    anterior->show();
    area->setActiveSubWindow(anterior);
    QApplication::setActiveWindow(&principal);  // where the user clicks "Paginas"

    ui::ScriptedResponder r;
    ASSERT_TRUE(janelas::executaAcao("BTN_NETClick"));
    // The browser's engine may take long to start: the wait window is on
    // the screen, over the main window, until the first page has loaded.
    ASSERT_NE(frmAguardeVista, nullptr);
    EXPECT_TRUE(frmAguardeVista->isVisible());
    EXPECT_EQ(frmAguardeVista->parentWidget(), &principal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anterior.isNull()) << "the active child is closed first";
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* janela = qobject_cast<TForm1*>(area->subWindowList()[0]->widget());
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(area->subWindowList()[0]->isMaximized());
    EXPECT_EQ(janela->windowTitle(), "Navegador GORV 8.0");
    NavegadorSTN* web = janela->WebBrowser1;
    const QString indice = raiz + "PAGINA/STN_INDEX.htm";
    ASSERT_TRUE(mostra(web, indice, "Portarias da STN")) << textoDaPagina(web).toStdString();
    EXPECT_TRUE(espera([] { return frmAguardeVista == nullptr; })) << "the wait ends with the first page";
    EXPECT_TRUE(janela->UpdateCombo);
    EXPECT_EQ(janela->URLs->currentText(), indice);
    EXPECT_EQ(janela->painelEndereco->text(), indice);
    EXPECT_TRUE(r.caixas().isEmpty());

    // No page behind yet, none ahead.
    janela->btnVoltaClick();
    janela->btnAvancaClick();
    ASSERT_EQ(r.caixas().size(), 2);
    EXPECT_EQ(r.caixas()[0].titulo, "HomePage");
    EXPECT_EQ(r.caixas()[0].texto, "Fim das páginas anteriores");
    EXPECT_EQ(r.caixas()[1].titulo, "HomePage");
    EXPECT_EQ(r.caixas()[1].texto, "Fim das páginas posteriores");

    // A menu page is recorded in the address list; another page is not.
    const QString menu = raiz + "PAGINA/2012/RREO_MENUP.htm";
    janela->URLs->setEditText(menu);
    janela->Navega();
    ASSERT_TRUE(mostra(web, menu, "Anexo 1"))
        << web->url().toString().toStdString() << " | " << textoDaPagina(web).toStdString();
    EXPECT_EQ(janela->URLs->count(), 2);
    EXPECT_EQ(janela->URLs->currentIndex(), 1);
    EXPECT_EQ(janela->painelEndereco->text(), menu);
    // A link followed as the user clicks it.
    const QString anexo = raiz + "PAGINA/2012/RREO_ANX01.htm";
    clica(web, "a[href=\"RREO_ANX01.htm\"]");
    ASSERT_TRUE(mostra(web, anexo, "RREO - Anexo 01"));
    EXPECT_EQ(janela->URLs->count(), 2);
    EXPECT_EQ(janela->painelEndereco->text(), menu);
    // The availability page offers the printed bimester as an option of a
    // real selection list (its text read as Windows-1252, as written).
    EXPECT_EQ(executa(web, "document.querySelectorAll('select option').length").toInt(), 1);
    EXPECT_EQ(executa(web, "document.querySelector('select option').textContent").toString(), "1º Bimestre");
    // Back to the menu: already in the list, it becomes the selected entry.
    janela->btnVoltaClick();
    ASSERT_TRUE(mostra(web, menu, "Anexo 1"))
        << web->url().toString().toStdString() << " | " << textoDaPagina(web).left(200).toStdString() << " | "
        << r.caixas().size();
    EXPECT_EQ(janela->URLs->count(), 2);
    EXPECT_EQ(janela->URLs->currentText(), menu);
    janela->btnAvancaClick();
    ASSERT_TRUE(mostra(web, anexo, "RREO - Anexo 01"));
    EXPECT_EQ(r.caixas().size(), 2) << "there was a page ahead";

    // Choosing the option opens the annex's PDF in the desktop's viewer; the
    // page stays.
    executa(web,
            "var s = document.querySelector('select'); s.selectedIndex = 0;"
            "s.dispatchEvent(new Event('change'));");
    ASSERT_TRUE(espera([&] { return !r.caixas(ui::TipoCaixa::AbrirExterno).isEmpty(); }));
    EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno)[0].valor, raiz + "PAGINA/2012/STN_RREO_ANX011.PDF");
    EXPECT_EQ(web->url().toLocalFile(), anexo);

    janela->btnPrincipalClick();
    ASSERT_TRUE(mostra(web, indice, "Portarias da STN"));
    EXPECT_EQ(janela->URLs->currentIndex(), 0);
    EXPECT_EQ(janela->URLs->count(), 2);

    // A PDF typed in the address box goes to the viewer too.
    janela->URLs->setEditText(raiz + "PAGINA/2012/STN_RREO_ANX011.PDF");
    janela->Navega();
    EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno).size(), 2);
    EXPECT_EQ(web->url().toLocalFile(), indice);

    QPointer<TForm1> fechada = janela;
    janela->btnSairClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull()) << "a closed browser window is freed";
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// A file the browser does not show, with no viewer for it on the desktop:
// the user is told, in Portuguese, which file did not open, whether a page
// chose it (a published PDF on an availability page) or the address box did.
TEST(NavegadorSTN, SemVisualizadorDizQualArquivoNaoAbriu) {
    QTemporaryDir pasta;
    const QString pagina = pasta.filePath("RREO_ANX01.htm");
    const QString pdf = pasta.filePath("STN_RREO_ANX011.PDF");
    escreve(pagina, "<html><body><p>RREO - Anexo 01</p></body></html>");
    escreve(pdf, "%PDF");
    NavegadorSTN web;
    web.resize(600, 400);
    web.show();
    web.setSource(QUrl::fromLocalFile(pagina));
    ASSERT_TRUE(mostra(&web, pagina, "RREO - Anexo 01"));

    struct Caso {
        const char* como;
        std::function<void()> escolhe;
        QString alvo;
    } casos[] = {
        {"a page's choice", [&] { executa(&web, u"location.href = 'STN_RREO_ANX011.PDF';"_s); }, pdf},
        {"the address box", [&] { web.setSource(QUrl::fromLocalFile(pdf)); }, pdf},
        {"an address outside", [&] { web.setSource(QUrl(u"https://exemplo.invalid/"_s)); },
         u"https://exemplo.invalid/"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        ui::ScriptedResponder r;
        r.semVisualizador();
        c.escolhe();
        ASSERT_TRUE(espera([&] { return !r.caixas(ui::TipoCaixa::Mensagem).isEmpty(); }));
        ASSERT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno).size(), 1);
        EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno)[0].valor, c.alvo);
        const ui::Caixa aviso = r.caixas(ui::TipoCaixa::Mensagem)[0];
        EXPECT_EQ(aviso.titulo, "Navegador GORV 8.0");
        EXPECT_EQ(aviso.icone, ui::Icone::Aviso);
        EXPECT_TRUE(aviso.texto.startsWith(u"Não há neste computador um"_s)) << aviso.texto.toStdString();
        EXPECT_TRUE(aviso.texto.contains(c.alvo)) << aviso.texto.toStdString();
        EXPECT_EQ(web.url().toLocalFile(), pagina) << "the page stays";
    }

    // With a viewer the file opens and nothing is said.
    ui::ScriptedResponder r;
    web.setSource(QUrl::fromLocalFile(pdf));
    QCoreApplication::processEvents();
    EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno).size(), 1);
    EXPECT_TRUE(r.caixas(ui::TipoCaixa::Mensagem).isEmpty());
}

// A browser window closed before its first page has loaded takes the wait
// window with it; a wait started meanwhile by another computation is not
// the browser's to end.
TEST(NavegadorSTN, EsperaTerminaComAJanelaEEPoupaAEsperaDeOutroCalculo) {
    QTemporaryDir pasta;
    {
        auto* janela = new TForm1;
        janela->AguardaPrimeiraPagina(std::make_unique<AguardeVista>());
        ASSERT_NE(frmAguardeVista, nullptr);
        delete janela;
        EXPECT_EQ(frmAguardeVista, nullptr);
    }
    const QString pagina = pasta.filePath("STN_INDEX.htm");
    escreve(pagina, "<html><body><p>Portarias da STN</p></body></html>");
    TForm1 janela;
    janela.AguardaPrimeiraPagina(std::make_unique<AguardeVista>());
    {
        AguardeVista calculo;  // a report computed meanwhile
        TfrmAguardeVista* doCalculo = frmAguardeVista;
        bool carregada = false;
        QObject::connect(janela.WebBrowser1, &QWebEngineView::loadFinished, [&] { carregada = true; });
        janela.WebBrowser1->setSource(QUrl::fromLocalFile(pagina));
        ASSERT_TRUE(espera([&] { return carregada; }));
        EXPECT_EQ(frmAguardeVista, doCalculo) << "the computation's wait stays";
        EXPECT_TRUE(doCalculo->isVisible());
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}
