#pragma once
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>

#include "platform/report/PageModel.h"
#include "platform/report/ReportModel.h"

namespace rpt {

// What the engine exposes to components while a report is laid out.
struct Report::LayoutContext {
    int pass = 1;       // 1 or 2
    int pageNo = 0;     // page being filled, 1-based, continuous across sections
    int pageCount = 0;  // known in the second pass of a two-pass report
    QDateTime printTime;
};

// The Qt font for a report font. Sizes are in points.
QFont qfont(const FontSpec& spec);

// Metrics of a report font as the engine measures texts, in units of which
// metricsUnitsPerMm() make a millimetre.
QFontMetricsF metricsFor(const FontSpec& font);
double metricsUnitsPerMm();

// Height in millimetres that a text takes when wrapped to a width.
double textHeightMm(const QString& text, const FontSpec& font, double widthMm);

// Lays a report out into pages. Runs the report's events.
Document layoutReport(Report& report);

}  // namespace rpt
