// Printing a report to its device: the preview, a printer, or a PDF file.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"

using namespace Qt::StringLiterals;

namespace rpt {

Document Report::prepare() { return layoutReport(*this); }

// The device name is matched trimmed and without regard to case. Each branch lays the report out
// for itself, so an unknown device, or a PDF without a file name, raises ReportError before
// prepare() runs any event.
void Report::print() {
    const QString device = deviceType.trimmed();
    if (device.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        PreviewWindow preview(*this, prepare());
        if (onPreviewFormCreate) onPreviewFormCreate(preview);
        runPreview(preview);
        return;
    }
    if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        if (textFileName.isEmpty()) throw ReportError("Nenhum arquivo informado para o PDF.");
        writePdf(prepare(), textFileName, {pdfTitle, pdfAuthor});
        return;
    }
    if (device.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
        // Laid out before the dialog opens, because the dialog needs the page count for its range;
        // cancelling it prints nothing, although the report's events have already run.
        const Document doc = prepare();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(pdfTitle.isEmpty() ? objectName() : pdfTitle);
        // The offscreen platform has nobody to answer the dialog, so exec() would wait there
        // without end.
        if (showPrintDialog && QGuiApplication::platformName() != QLatin1String("offscreen")) {
            QPrintDialog dlg(&printer);
            dlg.setMinMax(1, doc.pageCount());
            if (dlg.exec() != QDialog::Accepted) return;
        }
        printDocument(doc, printer);
        return;
    }
    throw ReportError(u"Dispositivo de impressão desconhecido: %1"_s.arg(deviceType));
}

}  // namespace rpt
