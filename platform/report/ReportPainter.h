#pragma once
#include <QString>

#include "platform/report/PageModel.h"

class QPainter;
class QPrinter;

namespace rpt {

// Paints a laid-out page. One millimetre is drawn as zoom times the
// device's logical millimetre, so fonts keep their point sizes at zoom 1.
void paintPage(QPainter& painter, const Page& page, double zoom = 1.0);

struct PdfInfo {
    QString title;
    QString author;
};

// Writes the pages to a PDF file without any dialog. The file is replaced
// only when the whole document was written. Raises ReportError when the
// file cannot be written.
void writePdf(const Document& doc, const QString& fileName, const PdfInfo& info = {});

// Sends the pages to a printer already set up (each page keeps its size and
// orientation). Raises ReportError when the printer cannot be used.
void printDocument(const Document& doc, QPrinter& printer);

}  // namespace rpt
