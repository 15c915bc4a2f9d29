// Writing reports to PDF (checked with pdftotext and pdfinfo) and running
// the preview offscreen.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SampleReport.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "tests/apoio/PreviaTeste.h"

using namespace Qt::StringLiterals;

using namespace rpt;

namespace {

// Only standard output comes back. A tool that cannot start, or that runs past 30 s, yields an
// empty or partial string, so the callers' contains checks fail instead of an error being raised
// here.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The same number goes to -f and -l, which limits the text to one page, and "-" sends it to
// standard output for run() to collect. -layout keeps columns side by side, so a name and its
// amount stay on one line for the patterns below.
QString pdfPageText(const QString& file, int page) {
    return run("pdftotext",
               {"-layout", "-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
}

// The preview runner outlives the test that sets it, while the lambdas capture that test's locals
// by reference. Clearing it in a destructor also covers an early return from an ASSERT.
struct RunnerGuard {
    ~RunnerGuard() { setPreviewRunner({}); }
};

}  // namespace

TEST(ReportPdf, TextsLandOnTheirPagesWithContinuousNumbers) {
    QTemporaryDir dir;
    // 120 rows fill three portrait pages and 30 rows two landscape ones; the page numbers expected
    // below depend on these counts.
    SampleReport s(120, 30);
    s.report->deviceType = "PDF";
    s.report->textFileName = dir.filePath("STN_RREO_ANX012.PDF");
    s.report->print();
    const QString file = s.report->textFileName;
    ASSERT_TRUE(QFile::exists(file));

    // With -f and -l pdfinfo lists a size for each page; without them it prints a single "Page
    // size" line, which the pattern below would not match.
    const QString info = run("pdfinfo", {"-f", "1", "-l", "5", file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+5")));
    // Pages 1-3 portrait A4, 4-5 landscape.
    for (int p = 1; p <= 5; ++p) {
        const QRegularExpression size(u"Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)"_s.arg(p));
        const auto m = size.match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        if (p <= 3) {
            // Sizes are in points: 210 mm / 25.4 * 72 = 595.3 and 297 mm gives 841.9.
            EXPECT_NEAR(w, 595.3, 1);
            EXPECT_NEAR(h, 841.9, 1);
        } else {
            EXPECT_NEAR(w, 841.9, 1);
            EXPECT_NEAR(h, 595.3, 1);
        }
    }

    for (int p = 1; p <= 5; ++p) {
        const QString text = pdfPageText(file, p);
        EXPECT_TRUE(text.contains(u"Página %1 de 5"_s.arg(p))) << p << text.toStdString();
        EXPECT_TRUE(text.contains("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
        // The label sits in the ppR regions, which the sample's onBeforePrint hides, so no page
        // may show it.
        EXPECT_FALSE(text.contains("Resolução TCE-PI"));
    }
    const QString p1 = pdfPageText(file, 1), p3 = pdfPageText(file, 3), p4 = pdfPageText(file, 4),
                  p5 = pdfPageText(file, 5);
    // Row n is worth 1000.5 * n. With 120 rows the first group holds rows 1 to 40, whose numbers
    // add up to 820, so its total is 820 * 1000.5 = 820.410,00; row 120 gives 120.060,00.
    EXPECT_TRUE(p1.contains(QRegularExpression("RECEITA 001\\s+1\\.000,50")));
    EXPECT_TRUE(p1.contains(QRegularExpression("TOTAL DO GRUPO\\s+820\\.410,00")));
    EXPECT_TRUE(p3.contains(QRegularExpression("RECEITA 120\\s+120\\.060,00")));
    EXPECT_TRUE(p3.contains("JOÃO DA SILVA"));
    EXPECT_TRUE(p4.contains("DESPESA 001"));
    // The second section starts on a fresh page, so nothing of the first may spill over to page 4.
    EXPECT_FALSE(p4.contains("RECEITA"));
    EXPECT_TRUE(p5.contains("DESPESA 030"));
    EXPECT_TRUE(p5.contains("MARIA SOUZA"));
    EXPECT_TRUE(p5.contains("Contadora"));
}

TEST(ReportPdf, AFileThatCannotBeWrittenRaisesAndLeavesNothingHalfWritten) {
    QTemporaryDir dir;
    SampleReport s(3, 3);
    const Document doc = s.report->prepare();
    // The folder sem_pasta is never created, so the file cannot be opened for writing.
    EXPECT_THROW(writePdf(doc, dir.filePath("sem_pasta/x.pdf")), ReportError);
    // An existing PDF is replaced whole.
    const QString file = dir.filePath("a.pdf");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    writePdf(doc, file, {"GORV", "Tembrask"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // The first string of the third argument ends up as the title in the PDF's properties.
    EXPECT_TRUE(run("pdfinfo", {file}).contains(QRegularExpression("Title:\\s+GORV")));
}

TEST(ReportPdf, UnknownDeviceIsRefused) {
    SampleReport s(1, 1);
    s.report->deviceType = "Telex";
    EXPECT_THROW(s.report->print(), ReportError);
}

// The create handler runs before the runner, so the runner already finds zoom 95 and the last
// page, 5; priorPage() then gives 4. The sample sets no deviceType, and print() then opens the
// preview.
TEST(ReportPreview, OpensOffscreenAndClosingRunsTheCloseEventOnce) {
    RunnerGuard guard;
    SampleReport s(120, 30);
    QStringList log;
    s.report->onPreviewFormCreate = [&](PreviewWindow& w) {
        log << "create";
        w.setZoom(95);
        w.lastPage();
    };
    s.report->onPreviewFormClose = [&](Report&) { log << "close"; };
    int seenPage = 0, seenCount = 0;
    double seenZoom = 0;
    setPreviewRunner([&](PreviewWindow& w) {
        w.show();
        seenPage = rpt::paginaMostrada(w);
        seenCount = w.pageCount();
        seenZoom = w.zoom();
        w.priorPage();
        EXPECT_EQ(rpt::paginaMostrada(w), 4);
        // Closing in two ways, one after the other, must still log a single "close".
        w.reject();
        w.close();
    });
    s.report->print();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(log, (QStringList{"create", "close"}));
    EXPECT_EQ(seenPage, 5);
    EXPECT_EQ(seenCount, 5);
    EXPECT_DOUBLE_EQ(seenZoom, 95);
}

// No runner is set here, so this relies on the other tests having cleared theirs. print() has to
// return without anyone closing the window.
TEST(ReportPreview, WithoutARunnerTheOffscreenPreviewClosesByItself) {
    SampleReport s(2, 2);
    bool closed = false;
    bool maximized = false;
    s.report->onPreviewFormCreate = [&](PreviewWindow& w) { maximized = w.windowState() & Qt::WindowMaximized; };
    s.report->onPreviewFormClose = [&](Report&) { closed = true; };
    s.report->print();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(maximized);  // the report's preview settings: maximized, 100 %
}

TEST(ReportPreview, ExportsWhatItShowsAndPaintsEveryPage) {
    RunnerGuard guard;
    QTemporaryDir dir;
    SampleReport s(40, 10);
    setPreviewRunner([&](PreviewWindow& w) {
        // Given a path, exportPdf() writes straight to it; the form without arguments asks through
        // a file dialog.
        w.exportPdf(dir.filePath("preview.pdf"));
        for (int p = 1; p <= w.pageCount(); ++p) {
            w.gotoPage(p);
            w.grab();  // paints the page at the current zoom
        }
        w.setZoomMode(PreviewWindow::WholePage);
        EXPECT_GT(w.zoom(), 0);
    });
    s.report->print();
    EXPECT_TRUE(pdfPageText(dir.filePath("preview.pdf"), 1).contains("RECEITA 001"));
}

// The handler throws while the preview is closing, and the error has to come out of print()
// itself.
TEST(ReportPreview, AFailingCloseHandlerReachesTheCaller) {
    SampleReport s(1, 1);
    s.report->onPreviewFormClose = [](Report&) { throw ReportError("falhou"); };
    EXPECT_THROW(s.report->print(), ReportError);
}

namespace {

// sendEvent() delivers at once, so the event can live on the stack. Qt hands a key press that a
// widget does not accept to its parent, which lets a press on the scroll area reach the window.
void sendKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// The delta is in eighths of a degree: 120 is one 15 degree notch, and a negative value scrolls
// down.
void sendWheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
}

}  // namespace

TEST(ReportPreview, WheelAndPagingKeysTurnThePages) {
    RunnerGuard guard;
    SampleReport s(120, 30);
    setPreviewRunner([&](PreviewWindow& w) {
        w.resize(900, 700);
        w.show();
        auto* scroll = w.findChild<QScrollArea*>();
        // ASSERT leaves only the lambda, not the test, and needs a function returning void.
        ASSERT_NE(scroll, nullptr);
        ASSERT_EQ(w.pageCount(), 5);
        // Keys reach the page area first (it has the focus); the scroll area
        // does not eat them.
        for (QWidget* target : {static_cast<QWidget*>(scroll), static_cast<QWidget*>(&w)}) {
            // Going back to page 1 gives both targets the same start; the keys then lead through
            // 2, 5, 5, 4 and 1.
            w.firstPage();
            sendKey(target, Qt::Key_PageDown);
            EXPECT_EQ(rpt::paginaMostrada(w), 2);
            sendKey(target, Qt::Key_End);
            EXPECT_EQ(rpt::paginaMostrada(w), 5);
            sendKey(target, Qt::Key_PageDown);
            EXPECT_EQ(rpt::paginaMostrada(w), 5) << "no page after the last";
            sendKey(target, Qt::Key_PageUp);
            EXPECT_EQ(rpt::paginaMostrada(w), 4);
            sendKey(target, Qt::Key_Home);
            EXPECT_EQ(rpt::paginaMostrada(w), 1);
        }
        // The whole page in view: each notch of the wheel is one page.
        w.setZoomMode(PreviewWindow::WholePage);
        w.firstPage();
        sendWheel(scroll->viewport(), -120);
        EXPECT_EQ(rpt::paginaMostrada(w), 2);
        sendWheel(scroll->viewport(), -120);
        EXPECT_EQ(rpt::paginaMostrada(w), 3);
        sendWheel(scroll->viewport(), 120);
        EXPECT_EQ(rpt::paginaMostrada(w), 2);
        // Zoomed in, the wheel scrolls the page down first and turns the
        // page only at its bottom.
        w.setZoom(200);
        w.firstPage();
        QScrollBar* bar = scroll->verticalScrollBar();
        // Without a scroll range the first notch would turn the page at once and the check after
        // it would mean nothing.
        ASSERT_GT(bar->maximum(), 0);
        sendWheel(scroll->viewport(), -120);
        EXPECT_EQ(rpt::paginaMostrada(w), 1);
        // Jumping to the bottom saves counting the notches needed to get there; the next one turns
        // to page 2.
        bar->setValue(bar->maximum());
        sendWheel(scroll->viewport(), -120);
        EXPECT_EQ(rpt::paginaMostrada(w), 2);
        EXPECT_EQ(bar->value(), 0) << "the next page shows from its top";
        w.reject();
    });
    s.report->print();
}

TEST(ReportPreview, PageIsAWhiteSheetWithAnEdgeOnADarkerBackground) {
    RunnerGuard guard;
    SampleReport s(2, 2);
    setPreviewRunner([&](PreviewWindow& w) {
        w.show();
        w.setZoom(50);
        auto* scroll = w.findChild<QScrollArea*>();
        // The grab takes the widget inside the scroll area, so it holds the sheet and the
        // background around it, without scroll bars.
        const QImage img = scroll->widget()->grab().toImage();
        ASSERT_GT(img.width(), 100);
        // Grey level from 0 for black to 255 for white. The fixed points below hold for 50 % zoom:
        // at the left, x = 3 is background, 15 the edge and 20 already the sheet.
        const auto luz = [&](int x, int y) { return qGray(img.pixel(x, y)); };
        EXPECT_LT(luz(3, 3), 130) << "background around the sheet is dark";
        EXPECT_EQ(luz(20, 20), 255) << "sheet is white (its top-left margin)";
        EXPECT_LT(luz(15, 40), 60) << "the sheet's edge is drawn";
        EXPECT_LT(luz(img.width() - 3, img.height() / 2), 130);
        w.reject();
    });
    s.report->print();
}

TEST(ReportPreview, ExportStartsAtTheSuggestedFileAndAddsPdf) {
    RunnerGuard guard;
    QTemporaryDir dir;
    const QString pasta = dir.filePath("PAGINA/2012");
    QDir().mkpath(pasta);
    EXPECT_EQ(PreviewWindow::withPdfSuffix("/x/anexo"), "/x/anexo.pdf");
    EXPECT_EQ(PreviewWindow::withPdfSuffix("/x/anexo.PDF"), "/x/anexo.PDF");
    // Only a .pdf ending, in either case, counts as present; another ending is kept and .pdf goes
    // after it.
    EXPECT_EQ(PreviewWindow::withPdfSuffix("/x/anexo.v2"), "/x/anexo.v2.pdf");
    SampleReport s(2, 2);
    QString dialogDir, dialogFile;
    setPreviewRunner([&](PreviewWindow& w) {
        w.setExportFileName(pasta + "/STN_RREO_ANX011.PDF");
        // exportPdf() blocks in the modal dialog's own event loop. The timer is queued beforehand
        // and fires inside that loop, where the dialog is the active modal widget; started after
        // the call it would come too late.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogDir = dialog->directory().absolutePath();
            // value(0) gives an empty string when nothing is selected, where an index would fail.
            dialogFile = dialog->selectedFiles().value(0);
            // The user types a name without the extension.
            dialog->selectFile(pasta + "/meu anexo");
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        w.exportPdf();
        w.reject();
    });
    s.report->print();
    EXPECT_EQ(dialogDir, QDir(pasta).absolutePath());
    EXPECT_EQ(QFileInfo(dialogFile).fileName(), "STN_RREO_ANX011.PDF");
    // The suffix is added to the typed name before writing, so no file appears under the bare
    // name.
    EXPECT_TRUE(QFile::exists(pasta + "/meu anexo.pdf"));
    EXPECT_FALSE(QFile::exists(pasta + "/meu anexo"));
}
