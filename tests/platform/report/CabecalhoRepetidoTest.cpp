// A table that breaks across pages carries its headings to the top of each
// page it continues onto: the column header of a report or of a child
// sub-report, and a group header that reprints. Laid out, and written to a
// real PDF read back with pdftotext.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/report/ReportModel.h"
#include "tests/apoio/ConsultasPagina.h"

using namespace Qt::StringLiterals;

using namespace rpt;

namespace {

QString linha(int i) { return u"LINHA %1"_s.arg(i, 3, 10, QLatin1Char('0')); }

// Rows of one text field N, `grupos` values of GRUPO in runs of equal size.
void preenche(RowsPipeline& p, int linhas, int grupos = 1) {
    for (int i = 1; i <= linhas; ++i) p.append(QVariantList{u"G%1"_s.arg((i - 1) * grupos / linhas + 1), linha(i)});
}

// A4 with a page header, 5-mm rows and a footer that closes each page.
void moldura(Report& r) {
    r.pageHeader().height = 12;
    r.pageHeader().addLabel(u"ppTitulo"_s, QRectF(0, 0, 150, 5), u"RELATÓRIO DE TESTE"_s);
    r.pageHeader().addSystemVariable(u"ppPagina"_s, QRectF(160, 0, 30, 5), SystemVariable::PageNOfM,
                                     u"Página {n} de {m}"_s);
    r.pageFooter().height = 6;
    r.pageFooter().addLabel(u"ppFonte"_s, QRectF(0, 1, 100, 4), u"Fonte : teste"_s);
}

void detalhe(Report& r, Pipeline* p) {
    r.pipeline = p;
    r.detail().height = 5;
    r.detail().addDBText(u"ppN"_s + r.objectName(), QRectF(0, 0, 60, 5), u"N"_s, QString(), p);
}

// The texts of each page from its top, as read.
QStringList linhasDa(const Page& p) { return lines(p); }

// Index of the first line that holds `texto`, -1 when none.
int primeira(const QStringList& linhas, const QString& texto) {
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(texto)) return i;
    return -1;
}

// Every page that shows a row of the table shows `cabecalho` once, above its
// first row and under the page header.
void cabecalhoSobreAsLinhas(const Document& doc, const QString& cabecalho, const QString& prefixoLinha) {
    int paginasComLinhas = 0;
    for (const Page& p : doc.pages) {
        const QStringList l = linhasDa(p);
        const int primeiraLinha = primeira(l, prefixoLinha);
        if (primeiraLinha < 0) continue;
        ++paginasComLinhas;
        const int c = primeira(l, cabecalho);
        EXPECT_GE(c, 0) << "page " << p.number << ": " << l.join(u" | "_s).toStdString();
        EXPECT_LT(c, primeiraLinha) << "page " << p.number;
        EXPECT_GT(c, primeira(l, u"RELATÓRIO DE TESTE"_s)) << "page " << p.number;
        EXPECT_EQ(texts(p).count(cabecalho), 1) << "page " << p.number;
    }
    EXPECT_GE(paginasComLinhas, 2);
}

QString textoPagina(const QString& arquivo, int pagina) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, u"-f"_s, QString::number(pagina), u"-l"_s,
                             QString::number(pagina), arquivo, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(CabecalhoRepetido, ColunasDoRelatorioEmCadaPaginaDasLinhasENaoSobreOResumo) {
    Report r(u"R"_s);
    moldura(r);
    RowsPipeline p(u"p"_s, {u"GRUPO"_s, u"N"_s});
    preenche(p, 150);
    r.title().height = 8;
    r.title().addLabel(u"ppTituloTabela"_s, QRectF(0, 1, 100, 5), u"TÍTULO DA TABELA"_s);
    r.columnHeader().height = 6;
    r.columnHeader().addLabel(u"ppColunas"_s, QRectF(0, 0.5, 100, 5), u"ESPECIFICAÇÃO   VALOR"_s);
    detalhe(r, &p);
    // The summary fills a page of its own: no heading over it.
    r.summary().height = 250;
    r.summary().addLabel(u"ppResumo"_s, QRectF(0, 0, 100, 5), u"RESUMO"_s);

    const Document doc = r.prepare();
    ASSERT_GE(doc.pageCount(), 4);
    cabecalhoSobreAsLinhas(doc, u"ESPECIFICAÇÃO   VALOR"_s, u"LINHA "_s);
    EXPECT_EQ(pagesWith(doc, u"TÍTULO DA TABELA"_s), QList<int>{1});
    const QList<int> resumo = pagesWith(doc, u"RESUMO"_s);
    ASSERT_EQ(resumo.size(), 1);
    EXPECT_TRUE(pagesWith(doc, linha(150)) != resumo);
    EXPECT_FALSE(findText(doc.pages[resumo[0] - 1], u"ESPECIFICAÇÃO   VALOR"_s));
    // Every row once, nothing below the footer's top.
    for (int i = 1; i <= 150; ++i) EXPECT_EQ(pagesWith(doc, linha(i)).size(), 1) << i;
    for (const Page& pg : doc.pages)
        for (const PageItem& it : pg.items)
            if (it.component != u"ppFonte"_s) EXPECT_LE(it.rect.bottom(), 297 - 6.35 - 6 + 0.01);
}

TEST(CabecalhoRepetido, CabecalhoDeGrupoQueSeRepeteSoEnquantoOGrupoContinua) {
    Report r(u"R"_s);
    moldura(r);
    RowsPipeline p(u"p"_s, {u"GRUPO"_s, u"N"_s});
    preenche(p, 300, 2);  // G1: rows 1-150, G2: rows 151-300
    Group& g = r.addGroup(u"ppGrupo"_s, u"GRUPO"_s);
    g.reprintHeader = true;
    g.header().height = 6;
    Label& titulo = g.header().addLabel(u"ppTituloGrupo"_s, QRectF(0, 0.5, 100, 5), QString());
    titulo.onPrint = [&p](Element& e) {
        static_cast<Label&>(e).caption = u"COLUNAS DE "_s + p.value(u"GRUPO"_s).toString();
    };
    g.footer().height = 5;
    g.footer().addLabel(u"ppTotal"_s, QRectF(0, 0, 60, 5), u"TOTAL"_s);
    detalhe(r, &p);
    // A group that does not reprint keeps its header on its first page.
    Report s(u"S"_s);
    moldura(s);
    Group& h = s.addGroup(u"ppGrupo"_s, u"GRUPO"_s);
    h.header().height = 6;
    h.header().addLabel(u"ppTituloGrupo"_s, QRectF(0, 0.5, 100, 5), u"COLUNAS"_s);
    detalhe(s, &p);

    const Document doc = r.prepare();
    const int g2 = pagesWith(doc, linha(151)).value(0);
    ASSERT_GT(g2, 2);
    for (const Page& pg : doc.pages) {
        const QStringList l = linhasDa(pg);
        if (pg.number == g2) continue;  // G1 ends and G2 starts here
        const QString cabecalho = pg.number < g2 ? u"COLUNAS DE G1"_s : u"COLUNAS DE G2"_s;
        EXPECT_EQ(primeira(l, cabecalho), 1) << pg.number << l.join(u" | "_s).toStdString();
        EXPECT_EQ(primeira(l, pg.number < g2 ? u"COLUNAS DE G2"_s : u"COLUNAS DE G1"_s), -1) << pg.number;
    }
    EXPECT_EQ(pagesWith(doc, u"COLUNAS DE G2"_s).first(), g2);

    const Document semRepetir = s.prepare();
    EXPECT_EQ(pagesWith(semRepetir, u"COLUNAS"_s).size(), 2);  // once per group
}

TEST(CabecalhoRepetido, SubRelatorioFilhoRepeteAsSuasColunasENaoAsDoPai) {
    Report r(u"R"_s);
    moldura(r);
    RowsPipeline pai(u"pai"_s, {u"GRUPO"_s, u"N"_s}), filho(u"filho"_s, {u"GRUPO"_s, u"N"_s});
    // The father's rows leave room for the child's title, not for its
    // headings and first row: the three go to the next page together.
    for (int i = 1; i <= 51; ++i) pai.append(QVariantList{u"G1"_s, u"PAI %1"_s.arg(i)});
    preenche(filho, 130);
    r.columnHeader().height = 6;
    r.columnHeader().addLabel(u"ppColunasPai"_s, QRectF(0, 0.5, 100, 5), u"COLUNAS DO PAI"_s);
    detalhe(r, &pai);
    r.summary().height = 20;
    Report& sub = r.summary().addSubReport(u"ppSubFilho"_s, QRectF(0, 0, 190, 5), false).report();
    sub.setObjectName(u"F"_s);
    sub.title().height = 5;
    sub.title().addLabel(u"ppAcima"_s, QRectF(0, 0, 100, 5), u"QUADRO DO FILHO"_s);
    sub.columnHeader().height = 6;
    sub.columnHeader().addLabel(u"ppColunasFilho"_s, QRectF(0, 0.5, 100, 5), u"COLUNAS DO FILHO"_s);
    detalhe(sub, &filho);
    r.summary().addLabel(u"ppNota"_s, QRectF(0, 10, 100, 5), u"NOTA FINAL"_s);

    const Document doc = r.prepare();
    ASSERT_GE(doc.pageCount(), 3);
    EXPECT_EQ(pagesWith(doc, u"COLUNAS DO PAI"_s), QList<int>{1});
    EXPECT_EQ(pagesWith(doc, u"PAI 51"_s), QList<int>{1});
    EXPECT_EQ(pagesWith(doc, u"QUADRO DO FILHO"_s), QList<int>{2});
    EXPECT_EQ(pagesWith(doc, linha(1)), QList<int>{2});
    cabecalhoSobreAsLinhas(doc, u"COLUNAS DO FILHO"_s, u"LINHA "_s);
    // The note after the child prints under its last row, with no heading of its own.
    const int ultima = pagesWith(doc, linha(130)).value(0);
    EXPECT_EQ(pagesWith(doc, u"NOTA FINAL"_s), QList<int>{ultima});
}

TEST(CabecalhoRepetido, NoPdfCadaPaginaComecaPeloCabecalhoDaTabela) {
    QTemporaryDir pasta;
    Report r(u"R"_s);
    moldura(r);
    RowsPipeline p(u"p"_s, {u"GRUPO"_s, u"N"_s});
    preenche(p, 120);
    r.columnHeader().height = 6;
    r.columnHeader().addLabel(u"ppColunas"_s, QRectF(0, 0.5, 100, 5), u"ESPECIFICAÇÃO DAS LINHAS"_s);
    detalhe(r, &p);
    r.deviceType = u"PDF"_s;
    r.textFileName = pasta.filePath(u"TABELA.PDF"_s);
    r.print();
    ASSERT_TRUE(QFile::exists(r.textFileName));
    const QString info = [&] {
        QProcess pi;
        pi.start(u"pdfinfo"_s, {r.textFileName});
        pi.waitForFinished(60000);
        return QString::fromUtf8(pi.readAllStandardOutput());
    }();
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    const int paginas = m.captured(1).toInt();
    ASSERT_GE(paginas, 3);
    for (int i = 1; i <= paginas; ++i) {
        QStringList l = textoPagina(r.textFileName, i).split(u'\n');
        l.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
        ASSERT_GE(l.size(), 3) << i;
        EXPECT_TRUE(l[0].contains(u"RELATÓRIO DE TESTE"_s)) << i;
        EXPECT_EQ(l[1].trimmed(), u"ESPECIFICAÇÃO DAS LINHAS"_s) << i << " " << l.join(u"\n"_s).toStdString();
        EXPECT_TRUE(l[2].trimmed().startsWith(u"LINHA "_s)) << i;
    }
}
