#pragma once
#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace rpt {

// A font as the report designer states it: family, size in points, style.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// One thing drawn on a laid-out page. Positions are millimetres from the
// page's top-left corner, so tests can check where a text landed.
struct PageItem {
    enum Kind { Text, Line, Rect, Ellipse };
    Kind kind = Text;
    QRectF rect;               // Text, Rect, Ellipse; a Line runs from topLeft to bottomRight
    QString text;              // Text
    FontSpec font;             // Text
    int alignment = 0;         // Qt::Alignment flags, Text
    bool wordWrap = false;     // Text
    QColor color = Qt::black;  // text colour or pen colour
    double penWidth = 0.0;     // points; 0 = no outline (Rect, Ellipse), hairline for a Line
    QColor fill;               // invalid = no fill
    QString component;         // name of the component that produced it
    bool detail = false;       // drawn by a detail band (a data row)
};

struct Page {
    int number = 0;  // 1-based, continuous across sections
    QSizeF sizeMm;   // as oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString section;  // name of the report or section sub-report that made the page
    QList<PageItem> items;
};

struct Document {
    QList<Page> pages;
    int pageCount() const { return pages.size(); }
};

}  // namespace rpt
