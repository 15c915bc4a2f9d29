// Laying reports out into pages: sections, groups, regions, page numbers,
// signatures, stretching memos, child sub-reports and empty data.
#include <gtest/gtest.h>

#include "SampleReport.h"
#include "platform/report/ReportModel.h"
#include "tests/apoio/ConsultasPagina.h"

using namespace Qt::StringLiterals;

using namespace rpt;

namespace {

// Compares whole texts, not parts of them, so "1.000,50" is not found inside "11.000,50". A text
// printed twice on one page counts twice, which a list of pages would not show.
int countText(const Document& doc, const QString& text) {
    int n = 0;
    for (const Page& p : doc.pages)
        for (const QString& t : texts(p))
            if (t == text) ++n;
    return n;
}

}  // namespace

// The revenue section fills pages 1 to 3 in portrait and the expense section pages 4 and 5 in
// landscape. Numbering runs across both, so the first landscape page reads "Página 4 de 5".
TEST(ReportLayout, SectionsContinuePageNumbersAndKeepTheirOrientation) {
    SampleReport s(120, 30);
    const Document doc = s.report->prepare();
    ASSERT_EQ(doc.pageCount(), 5);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& p = doc.pages[i];
        EXPECT_EQ(p.number, i + 1);
        EXPECT_TRUE(findText(p, u"Página %1 de 5"_s.arg(i + 1))) << "page " << i + 1;
        // This split depends on the 120 and 30 rows asked for above; other row counts, or a change
        // in the sample's band heights, can move it.
        const bool revenue = i < 3;
        EXPECT_EQ(p.section, revenue ? "ppSubRec.Report" : "ppSubDes.Report");
        EXPECT_EQ(p.orientation, revenue ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_EQ(p.sizeMm, revenue ? QSizeF(210, 297) : QSizeF(297, 210));
        EXPECT_TRUE(findText(p, "Fonte : GORV - Contabilidade -"));
    }
    // Two passes: BeforePrint of the report ran in each.
    EXPECT_EQ(s.beforePrintRuns, 2);
}

TEST(ReportLayout, EveryRowPrintsOnceInOrderWithinTheMargins) {
    SampleReport s(120, 30);
    const Document doc = s.report->prepare();
    // The number is padded to three digits as in the data, and a count of 1 catches both a row
    // lost at a page break and one printed again on the next page.
    for (int i = 1; i <= 120; ++i) EXPECT_EQ(countText(doc, u"RECEITA %1"_s.arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(countText(doc, u"DESPESA %1"_s.arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    // Order is checked within a page only: a row on a new page starts higher up than the one
    // before it, so the comparison is skipped there and begins again from that row.
    double lastTop = -1;
    int lastPage = 0;
    for (const Page& p : doc.pages) {
        for (const PageItem& it : p.items) {
            EXPECT_GE(it.rect.top(), 0);
            // The lower limit differs by section: 297 - 4 = 293 mm on the portrait revenue pages
            // and 210 - 6.35 = 203.65 mm on the landscape ones. The 0.01 absorbs rounding.
            EXPECT_LE(it.rect.bottom(), p.sizeMm.height() - (p.section == "ppSubRec.Report" ? 4 : 6.35) + 0.01)
                << it.text.toStdString() << " page " << p.number;
            if (it.component == "ppNome1" && it.text.startsWith("RECEITA")) {
                if (p.number == lastPage) EXPECT_GT(it.rect.top(), lastTop);
                lastTop = it.rect.top();
                lastPage = p.number;
            }
        }
    }
}

TEST(ReportLayout, GroupTotalsUseTheDisplayFormat) {
    SampleReport s(120, 30);
    const Document doc = s.report->prepare();
    // Group 1 holds rows 1..40: 1000,5 x (1 + ... + 40) = 820.410,00.
    EXPECT_EQ(countText(doc, "820.410,00"), 1);
    // Group 3 holds rows 81..120: 1000,5 x 4020 = 4.022.010,00.
    EXPECT_EQ(countText(doc, "4.022.010,00"), 1);
    // Three groups of 40 rows in the revenue section and three more in the expense section.
    EXPECT_EQ(countText(doc, "TOTAL DO GRUPO"), 6);
    EXPECT_EQ(countText(doc, "1.000,50"), 2);  // first row of each section
    // A group footer follows its last row on the page.
    const Page* p1 = &doc.pages[0];
    const PageItem* row40 = nullptr;
    const PageItem* total = nullptr;
    for (const Page& p : doc.pages) {
        // p1 moves along with the search and stops at the page that holds row 40. Heights are
        // compared only when the total is on that same page, since a footer carried to the next
        // page would have a smaller top.
        if (!row40) row40 = findText(p, "RECEITA 040"), p1 = &p;
        if (const PageItem* t = findText(p, "820.410,00")) {
            total = t;
            if (&p == p1) EXPECT_GT(total->rect.top(), row40->rect.top());
        }
    }
    ASSERT_TRUE(row40);
    ASSERT_TRUE(total);
}

TEST(ReportLayout, RegionHiddenInBeforePrintPrintsNothingAndSignaturesPrintOncePerSection) {
    SampleReport s(120, 30);
    const Document doc = s.report->prepare();
    EXPECT_TRUE(pagesWith(doc, "Resolução TCE-PI").isEmpty());
    // Pages 3 and 5 are the last of each section: the signatures belong to the summary, which
    // follows the section's last row.
    EXPECT_EQ(pagesWith(doc, "JOÃO DA SILVA"), (QList<int>{3, 5}));
    EXPECT_EQ(pagesWith(doc, "Contadora"), (QList<int>{3, 5}));
    // Shown again, the region prints on every page.
    s.report->onBeforePrint = nullptr;
    // The handler is cleared before this because prepare() runs it, and it would hide the regions
    // again.
    s.report->setVisible("ppR1", true);
    s.report->setVisible("ppR2", true);
    EXPECT_EQ(pagesWith(s.report->prepare(), "Resolução TCE-PI").size(), 5);
    // The signature region switched off leaves the summary empty.
    s.report->setVisible("ppRegAss1", false);
    EXPECT_EQ(pagesWith(s.report->prepare(), "JOÃO DA SILVA"), (QList<int>{5}));
}

TEST(ReportLayout, EventsRunInOrderAndMayChangeWhatPrints) {
    SampleReport s(6, 3);
    QStringList log;
    Report& rec = s.report->subReport("ppSubRec").report();
    rec.onBeforePrint = [&](Report&) { log << "report"; };
    rec.detail().onBeforePrint = [&](Band& b) {
        log << "band";
        // currentRow() counts from zero, so row 1 is "RECEITA 002". The handler sets visible on
        // each call, to true as well as to false; otherwise the band would stay hidden for the
        // rows after it.
        b.visible = s.rec.currentRow() != 1;  // drop the second row
    };
    s.report->dbText("ppValor1").onPrint = [&](Element& e) {
        log << "valor";
        // The cast holds because the handler is attached to a component obtained through dbText().
        static_cast<DBText&>(e).displayFormat = "#,0;-#,0";
    };
    s.report->label("PERI1").onPrint = [](Element& e) { static_cast<Label&>(e).caption = "JAN A ABR 2012"; };
    s.report->dbText("ppNome1").onGetText = [](QString& t) { t = t.toLower(); };
    // With a single pass each event is logged once per occurrence; a second pass would run the
    // handlers again.
    s.report->twoPass = false;
    const Document doc = s.report->prepare();
    // The fourth entry is the second row's band event. It hides the band, so no "valor" follows it
    // for that row.
    EXPECT_EQ(log.mid(0, 4), (QStringList{"report", "band", "valor", "band"}));
    EXPECT_TRUE(pagesWith(doc, "receita 002").isEmpty());
    EXPECT_EQ(countText(doc, "receita 001"), 1);
    // 1000,5 with no decimals: a tie goes to the even digit, as amounts are stored.
    EXPECT_EQ(countText(doc, "1.000"), 1);
    EXPECT_EQ(countText(doc, "JAN A ABR 2012"), 1);
    // One pass: the page count is not known.
    EXPECT_TRUE(findText(doc.pages[0], "Página 1 de 0"));
}

TEST(ReportLayout, GroupHeaderTotalIsKnownBeforeItsLines) {
    Report r("R");
    RowsPipeline p("p", {"G", "V"});
    // The values are 10 to 60: group A holds 10 and 20 (30 in all), group B holds 30 to 60 (180 in
    // all), and the report adds up to 210.
    for (int i = 0; i < 6; ++i) p.append(QVariantList{i < 2 ? "A" : "B", 10.0 * (i + 1)});
    r.pipeline = &p;
    Group& g = r.addGroup("grp", "G");
    g.header().height = 5;
    // The header prints before its group's rows, so the sum has to be known ahead of them. The
    // same calculation in the detail band adds up row by row and starts again at each group.
    g.header().addDBCalc("soma", QRectF(0, 0, 40, 5), "V", "#,0.00", "grp");
    r.detail().height = 5;
    r.detail().addDBCalc("acumulado", QRectF(50, 0, 40, 5), "V", "#,0.00", "grp");
    r.summary().height = 5;
    // No group is named here, so the sum runs over all rows.
    r.summary().addDBCalc("geral", QRectF(0, 0, 40, 5), "V", "#,0.00");
    const QStringList linhas = lines(r.prepare().pages[0]);
    // Header: the group's total; detail: the running total; summary: all.
    EXPECT_EQ(linhas,
              (QStringList{"30,00", "10,00", "30,00", "180,00", "30,00", "70,00", "120,00", "180,00", "210,00"}));
}

TEST(ReportLayout, StretchingMemoGrowsItsBandAndPushesWhatFollows) {
    Report r("R");
    Memo& m = r.title().addMemo("ppMemo1", QRectF(0, 0, 40, 5), {}, true);
    // Band and memo are both designed 5 mm high; without growth the summary would start 5 mm below
    // the title's top and overlap the wrapped words.
    r.title().height = 5;
    QStringList words;
    for (int i = 0; i < 60; ++i) words << u"palavra%1"_s.arg(i);
    m.lines = words.join(' ');
    r.summary().height = 5;
    r.summary().addLabel("depois", QRectF(0, 0, 40, 5), "DEPOIS");
    const Document doc = r.prepare();
    const PageItem* memo = findComponent(doc.pages[0], "ppMemo1");
    const PageItem* after = findText(doc.pages[0], "DEPOIS");
    ASSERT_TRUE(memo && after);
    EXPECT_GT(memo->rect.height(), 20);
    EXPECT_GE(after->rect.top(), memo->rect.bottom() - 0.01);
}

TEST(ReportLayout, ChildSubReportsStackInTheSummaryAndFlowOntoNewPages) {
    Report r("R");
    r.pageHeader().height = 10;
    // {nn} and {mm} give two digits, "02 de 02", where {n} and {m} give the plain number.
    r.pageHeader().addSystemVariable("pg", QRectF(0, 0, 40, 5), SystemVariable::PageNumber, "Pag. {nn} de {mm}");
    RowsPipeline a("a", {"N"}), b("b", {"N"});
    // 80 rows of 5 mm take 400 mm, so the first child must break onto a second page although its
    // box in the band is 5 mm high.
    for (int i = 0; i < 80; ++i) a.append(QVariantList{u"A%1"_s.arg(i)});
    for (int i = 0; i < 3; ++i) b.append(QVariantList{u"B%1"_s.arg(i)});
    Band& s = r.summary();
    s.height = 30;
    s.addLabel("antes", QRectF(0, 0, 40, 5), "ANTES");
    SubReport& c1 = s.addSubReport("ppSub1", QRectF(0, 10, 100, 5), false);
    SubReport& c2 = s.addSubReport("ppSub2", QRectF(0, 15, 100, 5), false);
    s.addLabel("fim", QRectF(0, 25, 40, 5), "FIM");
    for (auto [sub, pipe] : {std::pair{&c1, &a}, std::pair{&c2, &b}}) {
        sub->report().pipeline = pipe;
        sub->report().detail().height = 5;
        sub->report().detail().addDBText("n", QRectF(0, 0, 40, 5), "N");
    }
    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc.pages[1], "Pag. 02 de 02"));
    EXPECT_EQ(pagesWith(doc, "A79"), QList<int>{2});
    const Page& last = doc.pages[1];
    // All three comparisons rest on the flow: the second child starts after the first one's last
    // row, and the label designed at 25 mm is pushed below both.
    EXPECT_LT(findText(last, "A79")->rect.top(), findText(last, "B0")->rect.top());
    EXPECT_LT(findText(last, "B2")->rect.top(), findText(last, "FIM")->rect.top());
    EXPECT_EQ(pagesWith(doc, "ANTES"), QList<int>{1});
}

TEST(ReportLayout, EmptyDataStillGivesHeaderPages) {
    // A report without rows is one page with its header and summary; a
    // section without rows prints its header and no lines.
    SampleReport s(0, 2);
    const Document doc = s.report->prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc.pages[0], "PREFEITURA MUNICIPAL DE EXEMPLO"));
    // Without rows no group opens, so there is no group footer either.
    EXPECT_FALSE(findText(doc.pages[0], "TOTAL DO GRUPO"));
    EXPECT_TRUE(findText(doc.pages[0], "Página 1 de 2"));

    Report blank("Vazio");
    RowsPipeline none("none", {"X"});
    blank.pipeline = &none;
    blank.pageHeader().height = 5;
    blank.pageHeader().addLabel("t", QRectF(0, 0, 50, 5), "CABEÇALHO");
    const Document d2 = blank.prepare();
    ASSERT_EQ(d2.pageCount(), 1);
    EXPECT_TRUE(findText(d2.pages[0], "CABEÇALHO"));
}

TEST(ReportLayout, UnknownComponentNamesAreReportedByName) {
    SampleReport s(1, 1);
    EXPECT_NO_THROW(s.report->setCaption("ppResoPI1", "Resolução 905/2009"));
    EXPECT_EQ(s.report->label("ppResoPI1").caption, "Resolução 905/2009");
    // find() answers an unknown name with null, while label() throws, so a mistyped name stops at
    // the call.
    EXPECT_EQ(s.report->find("ppNaoExiste"), nullptr);
    try {
        s.report->label("ppNaoExiste");
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("ppNaoExiste"), -1);
    }
    // A region is not a label.
    EXPECT_THROW(s.report->label("ppR1"), ReportError);
}

TEST(ReportLayout, PaperSizes) {
    PageSetup p;
    p.paper = Paper::Letter;
    // Width comes first, in millimetres: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4. Landscape swaps
    // the two.
    EXPECT_EQ(p.sizeMm(), QSizeF(215.9, 279.4));
    p.orientation = QPageLayout::Landscape;
    EXPECT_EQ(p.sizeMm(), QSizeF(279.4, 215.9));
}

TEST(ReportLayout, ComponenteOcultoPeloSeuEventoVoltaQuandoOEventoOMostra) {
    // Each kind of component is hidden by its own print event on the odd
    // rows and shown again by it on the even ones.
    Report r(u"R"_s);
    RowsPipeline p(u"p"_s, {u"N"_s});
    for (int i = 0; i < 6; ++i) p.append(QVariantList{i});
    r.pipeline = &p;
    Band& d = r.detail();
    // Six bands of 12 mm take 72 mm, so all rows stay on the first page, the only one examined
    // below.
    d.height = 12;
    d.addDBText(u"ppN"_s, QRectF(0, 0, 20, 4), u"N"_s);
    Label& rotulo = d.addLabel(u"ppRotulo"_s, QRectF(30, 0, 30, 4), u"ROTULO"_s);
    Region& regiao = d.addRegion(u"ppRegiao"_s, QRectF(70, 0, 40, 4));
    regiao.addLabel(u"ppDentro"_s, QRectF(70, 0, 40, 4), u"NA REGIAO"_s);
    SubReport& filho = d.addSubReport(u"ppFilho"_s, QRectF(0, 5, 100, 5), false);
    filho.report().detail().height = 5;
    filho.report().detail().addLabel(u"ppNoFilho"_s, QRectF(0, 0, 40, 5), u"NO FILHO"_s);
    int chamadas = 0;
    // The event must run for a hidden component too, or one hidden on row 1 could never show
    // itself again on row 2.
    const auto par = [&](Element& e) {
        ++chamadas;
        e.visible = p.value(u"N"_s).toInt() % 2 == 0;
    };
    for (Element* e : QList<Element*>{&rotulo, &regiao, &filho}) e->onPrint = par;
    r.twoPass = false;
    const Document doc = r.prepare();
    // Three components on six rows in one pass. If hidden ones were skipped, each would be called
    // on rows 0 and 1 only, giving 6.
    EXPECT_EQ(chamadas, 18);
    for (const QString& texto : {u"ROTULO"_s, u"NA REGIAO"_s, u"NO FILHO"_s})
        EXPECT_EQ(countText(doc, texto), 3) << texto.toStdString();
    // They print on the rows 0, 2 and 4, beside their row's number.
    const Page& pg = doc.pages[0];
    for (const QString& texto : {u"ROTULO"_s, u"NA REGIAO"_s}) {
        QList<QString> numeros;
        // The row number is the leftmost text of its line, so the first word tells which row the
        // component printed on. The child's text sits 5 mm lower, on a line without a number, and
        // is left out of this check.
        for (const QString& l : lines(pg))
            if (l.contains(texto)) numeros << l.section(u' ', 0, 0);
        EXPECT_EQ(numeros, (QList<QString>{u"0"_s, u"2"_s, u"4"_s})) << texto.toStdString();
    }
    // A component left hidden whose event does not show it stays hidden.
    rotulo.onPrint = nullptr;
    rotulo.visible = false;
    EXPECT_EQ(countText(r.prepare(), u"ROTULO"_s), 0);
}
