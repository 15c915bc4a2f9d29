/*
 * Draws laid-out pages with QPainter, using one routine for the screen, a PDF and a printer.
 * paintPage() turns millimetres and points into pixels from the resolution of the painter's
 * device, so the PDF and printer functions only prepare the device, give each page its layout and
 * call it page by page. The PDF is built in memory and then handed to the atomic writer, while the
 * printer receives its pages directly.
 */
#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>

#include <optional>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportModel.h"
#include "platform/text/GravacaoAtomica.h"

using namespace Qt::StringLiterals;

namespace rpt {

namespace {

// A page's size is stored as oriented, but QPageSize wants the portrait size: a landscape page of
// 297 x 210 is passed as 210 x 297 plus the orientation. Margins are zero because item positions
// already count from the sheet's corner.
QPageLayout layoutFor(const Page& page) {
    QSizeF portrait = page.sizeMm;
    if (page.orientation == QPageLayout::Landscape) portrait.transpose();
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), page.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QPen penFor(const QColor& color, double widthPt, double pxPerPt) {
    QPen pen(color);
    // Qt draws a pen of width 0 as a one-pixel hairline, so a line of weight 0 still shows.
    pen.setWidthF(std::max(widthPt * pxPerPt, 0.0));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double zoom) {
    QPaintDevice* dev = painter.device();
    const double dpiX = dev ? dev->logicalDpiX() : 96.0;
    const double dpiY = dev ? dev->logicalDpiY() : 96.0;
    const double sx = dpiX / 25.4 * zoom;  // device pixels per millimetre
    const double sy = dpiY / 25.4 * zoom;
    auto map = [&](const QRectF& r) { return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy); };
    // At 96 dpi and zoom 1, 25.4 mm becomes 96 pixels and a 12 pt pen 16 pixels.
    const double pxPerPt = dpiY / 72.0 * zoom;

    painter.save();
    FontSpec lastFont;
    // No real font has this size, so the first text item sets the font and fills metrics, which is
    // dereferenced below.
    lastFont.size = -1;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
            case PageItem::Text: {
                if (it.text.isEmpty()) break;
                if (!(lastFont == it.font)) {
                    font = qfont(it.font);
                    font.setPointSizeF(it.font.size * zoom);
                    painter.setFont(font);
                    metrics.emplace(font, dev);
                    lastFont = it.font;
                }
                painter.setPen(it.color);
                const QRectF r = map(it.rect);
                // Wrapped or multi-line text goes through Qt's layout; TextDontClip lets lines
                // that exceed the rectangle print rather than be cut.
                if (it.wordWrap || it.text.contains(QLatin1Char('\n'))) {
                    painter.drawText(r, it.alignment | Qt::TextDontClip | Qt::TextWordWrap, it.text);
                    break;
                }
                // One line: place the baseline ourselves, much cheaper than a
                // text layout per item.
                const double width = metrics->horizontalAdvance(it.text);
                double x = r.left();
                if (it.alignment & Qt::AlignRight)
                    x = r.right() - width;
                else if (it.alignment & Qt::AlignHCenter)
                    x = r.left() + (r.width() - width) / 2;
                // drawText() at a point takes the baseline, not the top. With a height of 20,
                // ascent 12 and descent 4, the baseline lies 12 below the top when top-aligned, 14
                // when centred and 16 when bottom-aligned.
                double y = r.top() + metrics->ascent();
                if (it.alignment & Qt::AlignBottom)
                    y = r.bottom() - metrics->descent();
                else if (it.alignment & Qt::AlignVCenter)
                    y = r.top() + (r.height() - metrics->height()) / 2 + metrics->ascent();
                painter.drawText(QPointF(x, y), it.text);
                break;
            }
            case PageItem::Line:
                painter.setPen(penFor(it.color, it.penWidth, pxPerPt));
                painter.drawLine(QPointF(it.rect.left() * sx, it.rect.top() * sy),
                                 QPointF(it.rect.right() * sx, it.rect.bottom() * sy));
                break;
            case PageItem::Rect:
            case PageItem::Ellipse:
                // Width 0 means no outline here, so it must not reach penFor(), which would give a
                // hairline.
                painter.setPen(it.penWidth > 0 ? penFor(it.color, it.penWidth, pxPerPt) : QPen(Qt::NoPen));
                painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                if (it.kind == PageItem::Rect)
                    painter.drawRect(map(it.rect));
                else
                    painter.drawEllipse(map(it.rect));
                painter.setBrush(Qt::NoBrush);
                break;
        }
    }
    painter.restore();
}

void writePdf(const Document& doc, const QString& fileName, const PdfInfo& info) {
    // The document is made whole in memory and written once: a failed write
    // leaves the previous PDF as it was.
    QByteArray pdf;
    {
        // The inner scope destroys the writer and the buffer before pdf is saved.
        QBuffer memoria(&pdf);
        memoria.open(QIODevice::WriteOnly);
        QPdfWriter writer(&memoria);
        writer.setResolution(1200);
        writer.setTitle(info.title);
        writer.setCreator(info.author);
        if (!doc.pages.isEmpty()) writer.setPageLayout(layoutFor(doc.pages.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(u"Não foi possível gerar o PDF %1."_s.arg(fileName));
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) {
                // A new layout applies from the next page on, so it is set before newPage(); the
                // first page's is set before begin(), which opens that page.
                writer.setPageLayout(layoutFor(doc.pages[i]));
                writer.newPage();
            }
            paintPage(painter, doc.pages[i]);
        }
        painter.end();
    }
    try {
        arquivos::gravaAtomico(QFileInfo(fileName).absoluteFilePath(), pdf);
    } catch (const arquivos::ErroGravacao& e) {
        throw ReportError(e.mensagem());
    }
}

void printDocument(const Document& doc, QPrinter& printer) {
    // Without pages no print job is started, and first() below needs at least one.
    if (doc.pages.isEmpty()) return;
    // Puts the origin at the paper's corner instead of the printable area, matching the item
    // coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError("Não foi possível usar a impressora selecionada.");
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutFor(doc.pages[i]));
            printer.newPage();
        }
        paintPage(painter, doc.pages[i]);
    }
    painter.end();
}

}  // namespace rpt
