/*
 * Builds a small two-section annex from rows made in memory, for the report tests to print or
 * preview. The constructor fills the pipelines first, then puts two sub-reports in the detail band
 * and lays both out with the same builder, each over its own rows, while the signatures of both
 * come from the single param row. The report keeps pointers to the pipelines and its hook captures
 * this, so a SampleReport must stay where it was built and outlive any printing.
 */
#include "SampleReport.h"

using namespace Qt::StringLiterals;

using namespace rpt;

namespace {

// One section: header with client, title, page number and the TCE-PI region;
// detail with name and amount; groups on GRUPO with a total; summary with
// the signature region.
void buildSection(Report& r, const QString& suffix, RowsPipeline& data, RowsPipeline& param, bool landscape) {
    // The suffix keeps object names apart between the two sections, so that ppR1 and ppR2 can be
    // addressed separately from the outer report.
    r.pipeline = &data;
    r.page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!landscape) r.page.setMargins(6.35, 3, 6.35, 4);
    // Margins must be set before this line, since w is what they leave: in portrait 210 - 6.35 -
    // 6.35 = 197.3 mm. Right-aligned items are placed back from w.
    const double w = r.page.sizeMm().width() - r.page.marginLeft - r.page.marginRight;

    Band& h = r.pageHeader();
    h.height = 30;
    FontSpec bold;
    bold.bold = true;
    bold.size = 9;
    h.addLabel("ppcli" + suffix, QRectF(0, 0, w, 5), "PREFEITURA MUNICIPAL DE EXEMPLO", bold).alignment =
        Qt::AlignCenter;
    h.addLabel("ppTitulo" + suffix, QRectF(0, 5, w, 5), "RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA").alignment =
        Qt::AlignCenter;
    h.addLabel("PERI" + suffix, QRectF(0, 10, w, 5), "PERIODO").alignment = Qt::AlignCenter;
    h.addSystemVariable("ppPagina" + suffix, QRectF(w - 40, 10, 40, 5), SystemVariable::PageNOfM).alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    Region& pi = h.addRegion("ppR" + suffix, QRectF(0, 15, w, 10));
    pi.addLabel("ppResoPI" + suffix, QRectF(0, 15, w, 5), "Resolução TCE-PI");
    h.addLine("ppLinhaCab" + suffix, QRectF(0, 29, w, 1));

    Group& g = r.addGroup("ppGroup" + suffix, "GRUPO");
    g.header().height = 5;
    g.header().addDBText("ppGrupo" + suffix, QRectF(0, 0, 60, 5), "GRUPO").font.bold = true;
    g.footer().height = 6;
    g.footer().addLabel("ppTotalRot" + suffix, QRectF(0, 0, 60, 5), "TOTAL DO GRUPO");
    // Naming the group makes the sum cover that group alone instead of running on through the
    // section.
    g.footer()
        .addDBCalc("ppTotal" + suffix, QRectF(w - 50, 0, 50, 5), "VALOR", "#,0.00;-#,0.00", g.objectName())
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    g.footer().addLine("ppRegra" + suffix, QRectF(0, 5.5, w, 0.5));

    Band& d = r.detail();
    d.height = 4.5;
    d.addDBText("ppNome" + suffix, QRectF(0, 0, 120, 4.5), "NOME");
    d.addDBText("ppValor" + suffix, QRectF(w - 50, 0, 50, 4.5), "VALOR", "#,0.00;-#,0.00").alignment =
        Qt::AlignRight | Qt::AlignVCenter;

    Band& f = r.pageFooter();
    f.height = 6;
    f.addLabel("ppFonte" + suffix, QRectF(0, 0, w, 5), "Fonte : GORV - Contabilidade -");

    Band& s = r.summary();
    s.height = 30;
    Region& ass = s.addRegion("ppRegAss" + suffix, QRectF(0, 5, w, 25));
    // The explicit pipeline makes these fields read the signature row; the section's own rows have
    // no such columns.
    ass.addDBText("ppNome1" + suffix, QRectF(0, 15, 80, 5), "NOME1", {}, &param).alignment = Qt::AlignCenter;
    ass.addDBText("ppCargo1" + suffix, QRectF(0, 20, 80, 5), "CARGO1", {}, &param).alignment = Qt::AlignCenter;
    ass.addDBText("ppNome2" + suffix, QRectF(w - 80, 15, 80, 5), "NOME2", {}, &param).alignment = Qt::AlignCenter;
    ass.addDBText("ppCargo2" + suffix, QRectF(w - 80, 20, 80, 5), "CARGO2", {}, &param).alignment = Qt::AlignCenter;
}

// Integer division spreads the rows over groups 1 to 3 in ascending order, so each group is one
// unbroken run: of 120 rows, i = 39 gives 117 / 120 + 1 = 1 and i = 40 gives 2. Two rows reach
// only groups 1 and 2, and with zero rows the loop never divides.
void fill(RowsPipeline& p, const QString& kind, int rows) {
    for (int i = 0; i < rows; ++i)
        p.append(
            QVariantList{i * 3 / rows + 1, u"%1 %2"_s.arg(kind).arg(i + 1, 3, 10, QLatin1Char('0')), 1000.5 * (i + 1)});
}

}  // namespace

SampleReport::SampleReport(int recRows, int desRows) {
    fill(rec, "RECEITA", recRows);
    fill(des, "DESPESA", desRows);
    // Values are matched by position, so they must follow the column order NOME1, CARGO1, NOME2,
    // CARGO2.
    param.append(QVariantList{"JOÃO DA SILVA", "Prefeito Municipal", "MARIA SOUZA", "Contadora"});

    report = std::make_unique<Report>("Relatorio1");
    Band& detail = report->detail();
    detail.height = 10;
    SubReport& recSec = detail.addSubReport("ppSubRec", QRectF(0, 0, 100, 5), true);
    SubReport& desSec = detail.addSubReport("ppSubDes", QRectF(0, 5, 100, 5), true);
    buildSection(recSec.report(), "1", rec, param, false);
    buildSection(desSec.report(), "2", des, param, true);

    // As the annex windows do: the TCE-PI regions and, without the
    // signature switch, the signature regions are hidden before printing.
    report->onBeforePrint = [this](Report& r) {
        ++beforePrintRuns;
        // Only the ppR regions are switched off; ppRegAss1 and ppRegAss2 stay visible, and the PDF
        // test looks for their text on pages 3 and 5.
        r.setVisible("ppR1", false);
        r.setVisible("ppR2", false);
    };
}
