// Lays out and writes a 20-page annex-like report (A4 landscape, a group per
// block of rows, twelve amount columns, page numbers "n de m", signatures)
// and prints how long each step took. An annex must take well under a second.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/report/ReportModel.h"
#include "platform/report/ReportPainter.h"

using namespace Qt::StringLiterals;

using namespace rpt;

// Fills an in-memory pipeline with made-up rows, describes the page, group and detail bands that
// read it, then times prepare() and writePdf() separately. The report holds the pipeline by
// address, so the pipeline must stay alive while the layout runs. Field names tie the two
// together: GRUPO, NOME and VALOR01 to VALOR12 must be spelled alike in the field list, the detail
// texts and the group sums. Without an argument the PDF goes to a temporary folder that is deleted
// on exit.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.pdf");

    QStringList fields{"GRUPO", "NOME"};
    for (int c = 1; c <= 12; ++c) fields << u"VALOR%1"_s.arg(c, 2, 10, QLatin1Char('0'));
    RowsPipeline data("ppDBPipeline1", fields);
    const int rows = 760;
    for (int i = 0; i < rows; ++i) {
        // Values follow the order of the field list. Integer division puts rows 0 to 39 in group 1
        // and rows 720 to 759 in group 19, so each group's rows are contiguous.
        QVariantList row{i / 40 + 1, u"LINHA DE DEMONSTRATIVO NÚMERO %1"_s.arg(i + 1)};
        for (int c = 1; c <= 12; ++c) row << (i + 1) * 1234.567 * c;
        data.append(row);
    }

    Report rel("Relatorio");
    rel.pipeline = &data;
    rel.page.orientation = QPageLayout::Landscape;
    // Taken after the orientation is set, so that the width is the landscape page's.
    const double w = rel.page.sizeMm().width() - rel.page.marginLeft - rel.page.marginRight;
    Band& h = rel.pageHeader();
    h.height = 28;
    FontSpec bold;
    bold.bold = true;
    h.addLabel("ppcli", QRectF(0, 0, w, 5), "PREFEITURA MUNICIPAL DE EXEMPLO", bold).alignment = Qt::AlignCenter;
    h.addLabel("titulo", QRectF(0, 5, w, 5), "RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA").alignment = Qt::AlignCenter;
    h.addLabel("PERI", QRectF(0, 10, w, 5), "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril");
    h.addSystemVariable("pag", QRectF(w - 40, 10, 40, 5), SystemVariable::PageNOfM).alignment = Qt::AlignRight;
    h.addShape("caixa", QRectF(0, 16, w, 11));
    Group& g = rel.addGroup("grupo", "GRUPO");
    g.header().height = 5;
    g.header().addDBText("g", QRectF(0, 0, 60, 5), "GRUPO").font.bold = true;
    g.footer().height = 5;
    Band& d = rel.detail();
    d.height = 4;
    d.addDBText("nome", QRectF(0, 0, 70, 4), "NOME");
    for (int c = 1; c <= 12; ++c) {
        // Columns start where the name ends, at 70, and are 17 wide: the first spans 70 to 87, the
        // twelfth 257 to 274.
        DBText& t = d.addDBText(u"v%1"_s.arg(c), QRectF(70 + (c - 1) * 17, 0, 17, 4),
                                u"VALOR%1"_s.arg(c, 2, 10, QLatin1Char('0')), "#,0.00;-#,0.00");
        t.alignment = Qt::AlignRight | Qt::AlignVCenter;
        t.font.size = 6;
        // Same horizontal position as the detail column, so that each sum lines up under its
        // amounts.
        g.footer().addDBCalc(u"s%1"_s.arg(c), QRectF(70 + (c - 1) * 17, 0, 17, 4),
                             u"VALOR%1"_s.arg(c, 2, 10, QLatin1Char('0')), "#,0.00;-#,0.00", "grupo");
    }
    d.addLine("regua", QRectF(0, 4, w, 0), Line::Top).weight = 0.25;
    rel.pageFooter().height = 6;
    rel.pageFooter().addLabel("fonte", QRectF(0, 0, w, 5), "Fonte : GORV - Contabilidade -");

    QElapsedTimer t;
    t.start();
    const Document doc = rel.prepare();
    const qint64 layoutMs = t.elapsed();
    // Restarted so that the PDF time leaves out the layout.
    t.restart();
    writePdf(doc, file, {"GORV", "Tembrask"});
    const qint64 pdfMs = t.elapsed();
    std::printf("%d pages, %d rows: layout (two passes) %lld ms, PDF %lld ms, total %lld ms\n", doc.pageCount(), rows,
                static_cast<long long>(layoutMs), static_cast<long long>(pdfMs),
                static_cast<long long>(layoutMs + pdfMs));
    return 0;
}
