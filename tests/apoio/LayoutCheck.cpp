/*
 * Measures the texts of a laid-out document and reports what would print badly, page by page.
 * ink() turns each visible text into a rectangle in millimetres and notes a text that exceeds its
 * box. checkLayout() then sorts those rectangles, compares neighbours for the gap between them and
 * tests them against the segments that rules() collects. One Metrics cache serves the whole
 * document, and describeLayoutProblems() turns the resulting list into text.
 */
#include "tests/apoio/LayoutCheck.h"

#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <optional>

#include "platform/report/ReportLayout.h"

using namespace Qt::StringLiterals;

namespace rpt {

namespace {

constexpr double kTolerance = 0.05;  // mm: rounding of the metrics
// Pen widths are in points, 72 to the inch: a 1 pt pen is 0.353 mm wide.
constexpr double kMmPerPt = 25.4 / 72.0;

// Where a text's glyphs land on the page, in millimetres: across, from the
// pen's start to its end; down, the glyphs' own extent (a wrapped text: its
// lines).
struct Ink {
    // Points into the page being checked, so it holds only while that page's items stay in place.
    const PageItem* item;
    QRectF rect;
    double digit;  // mm: the width of a digit in the text's font
};

class Metrics {
public:
    // The reference lies inside the list, and a later call with a new font may move it: finish
    // with it before asking for another.
    const QFontMetricsF& of(const FontSpec& f) {
        for (auto& [spec, fm] : cache_)
            if (spec == f) return fm;
        cache_.append({f, metricsFor(f)});
        return cache_.last().second;
    }

private:
    QList<std::pair<FontSpec, QFontMetricsF>> cache_;
};

// Line breaks show as " / ", so a quoted text does not split the message.
QString quoted(const QString& t) { return u"\""_s + QString(t).replace(u'\n', u" / "_s) + u"\""_s; }

QString mm(double v) { return QString::number(v, 'f', 1) + u" mm"_s; }

bool multiline(const PageItem& it) { return it.wordWrap || it.text.contains(u'\n'); }

// The ink of a text as ReportPainter draws it; a problem when it does not
// fit its box.
Ink ink(const PageItem& it, Metrics& metrics, std::optional<LayoutProblem>& problem, int page) {
    const QFontMetricsF& fm = metrics.of(it.font);
    const double u = metricsUnitsPerMm();
    const double digit = fm.horizontalAdvance(u'0') / u;
    const QRectF& r = it.rect;
    if (multiline(it)) {
        const QRectF area(r.left() * u, r.top() * u, r.width() * u, r.height() * u);
        // Wrapping also applies to a text with explicit line breaks whose wordWrap is off.
        const QRectF br = fm.boundingRect(area, it.alignment | Qt::TextWordWrap, it.text);
        const QRectF inMm(br.left() / u, br.top() / u, br.width() / u, br.height() / u);
        // A box lower than one line is still allowed a line's spacing: at 4 mm spacing, a 3 mm box
        // takes one line but not two.
        const double room = std::max(r.height(), fm.lineSpacing() / u);
        if (inMm.width() > r.width() + kTolerance || inMm.height() > room + kTolerance)
            problem =
                LayoutProblem{LayoutProblem::TooWide,
                              page,
                              {it.component},
                              u"text %1 takes %2 x %3, its box %4 x %5"_s.arg(
                                  quoted(it.text), mm(inMm.width()), mm(inMm.height()), mm(r.width()), mm(r.height()))};
        return {&it, inMm, digit};
    }
    const double width = fm.horizontalAdvance(it.text) / u;
    // A text too wide spills over on the side opposite its alignment: 12 mm right-aligned in a box
    // from 10 to 20 starts at 8.
    double x = r.left();
    if (it.alignment & Qt::AlignRight)
        x = r.right() - width;
    else if (it.alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    double baseline = r.top() + fm.ascent() / u;
    if (it.alignment & Qt::AlignBottom)
        baseline = r.bottom() - fm.descent() / u;
    else if (it.alignment & Qt::AlignVCenter)
        baseline = r.top() + (r.height() - fm.height() / u) / 2 + fm.ascent() / u;
    // Measured from the baseline, with a negative top for what rises above it. Only the vertical
    // extent is used; the width stays the advance.
    const QRectF glifos = fm.tightBoundingRect(it.text);
    if (width > r.width() + kTolerance)
        problem = LayoutProblem{LayoutProblem::TooWide,
                                page,
                                {it.component},
                                u"text %1 is %2 wide, its box %3"_s.arg(quoted(it.text), mm(width), mm(r.width()))};
    return {&it, QRectF(x, baseline + glifos.top() / u, width, glifos.height() / u), digit};
}

// The rules of a page: its lines and the outlines of its framed boxes.
struct Rule {
    const PageItem* item;
    QLineF line;
    double halfPen;  // mm
};

QList<Rule> rules(const Page& page) {
    QList<Rule> out;
    for (const PageItem& it : page.items) {
        // Half the pen's width, with the pen taken as at least 0.1 pt: 0.5 pt gives 0.088 mm.
        const double half = std::max(it.penWidth, 0.1) * kMmPerPt / 2;
        if (it.kind == PageItem::Line) {
            out.append({&it, QLineF(it.rect.topLeft(), it.rect.bottomRight()), half});
        } else if (it.kind == PageItem::Rect && it.penWidth > 0) {
            // A framed box counts as its four sides, each tested alone, so a text well inside the
            // frame is no problem.
            const QRectF& r = it.rect;
            out.append({&it, QLineF(r.topLeft(), r.topRight()), half});
            out.append({&it, QLineF(r.bottomLeft(), r.bottomRight()), half});
            out.append({&it, QLineF(r.topLeft(), r.bottomLeft()), half});
            out.append({&it, QLineF(r.topRight(), r.bottomRight()), half});
        }
    }
    return out;
}

// Whether a horizontal or vertical rule touches the ink.
bool touches(const Rule& rule, const QRectF& ink) {
    const QLineF& l = rule.line;
    // For a 0.5 pt rule the margin is 0.188 mm: ink ending at y = 13 is touched by a rule at 13.15
    // but not by one at 13.25.
    const double margin = rule.halfPen + 2 * kTolerance;
    if (std::abs(l.dy()) < 0.01) {
        const double x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
        // They must also share more than 0.05 mm of width, so a rule that ends where the text
        // starts does not count.
        const bool across = std::min(x2, ink.right()) - std::max(x1, ink.left()) > kTolerance;
        return across && l.y1() > ink.top() - margin && l.y1() < ink.bottom() + margin;
    }
    if (std::abs(l.dx()) < 0.01) {
        const double y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
        const bool along = std::min(y2, ink.bottom()) - std::max(y1, ink.top()) > kTolerance;
        return along && l.x1() > ink.left() - margin && l.x1() < ink.right() + margin;
    }
    return false;  // slanted rules are not drawn by the annexes
}

}  // namespace

QString LayoutProblem::toString() const {
    // Indexed by Kind, so the order must follow the enum's.
    static const char* const kinds[] = {"too wide", "overlap", "crosses a rule", "no data row"};
    // The last three values go in through a single arg() call, so a "%1" inside a description is
    // not taken for a placeholder.
    return u"page %1: %2 [%3]: %4"_s.arg(page).arg(QLatin1String(kinds[kind]), components.join(u", "_s), description);
}

QList<LayoutProblem> checkLayout(const Document& doc) {
    QList<LayoutProblem> out;
    Metrics metrics;
    for (const Page& page : doc.pages) {
        QList<Ink> inks;
        bool detail = false;
        for (const PageItem& it : page.items) {
            // Noted before the skip below, so a data row counts even through an item that is blank
            // or not a text.
            detail |= it.detail;
            if (it.kind != PageItem::Text || it.text.trimmed().isEmpty()) continue;
            std::optional<LayoutProblem> problem;
            inks.append(ink(it, metrics, problem, page.number));
            if (problem) out.append(*problem);
        }
        if (!detail) out.append({LayoutProblem::NoDetailRow, page.number, {}, u"the page holds no data row"_s});

        // The inner loop below stops at the first text that starts at or below the current one's
        // bottom, which is right only in order of top.
        std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.rect.top() < b.rect.top(); });
        for (int i = 0; i < inks.size(); ++i) {
            const QRectF& a = inks[i].rect;
            for (int j = i + 1; j < inks.size() && inks[j].rect.top() < a.bottom(); ++j) {
                const QRectF& b = inks[j].rect;
                // The height both texts share; with 0.05 mm or less they count as standing on
                // different lines.
                const double along = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (along <= kTolerance) continue;
                // negative when they overlap
                const double gap = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
                // With digits of 1.8 and 1.5 mm the minimum is 1.35 mm: texts 1 mm apart are
                // reported as touching, a negative gap as overlapping.
                const double minimum = kMinimumGapInDigits * std::max(inks[i].digit, inks[j].digit);
                if (gap >= minimum) continue;
                out.append({LayoutProblem::Overlap,
                            page.number,
                            {inks[i].item->component, inks[j].item->component},
                            gap < 0 ? u"texts %1 and %2 overlap"_s.arg(quoted(inks[i].item->text),
                                                                        quoted(inks[j].item->text))
                                    : u"texts %1 and %2 touch: %3 apart, at least %4 wanted"_s.arg(
                                          quoted(inks[i].item->text), quoted(inks[j].item->text), mm(gap),
                                          mm(minimum))});
            }
        }
        const QList<Rule> rs = rules(page);
        for (const Ink& k : inks)
            for (const Rule& r : rs)
                if (touches(r, k.rect)) {
                    out.append({LayoutProblem::CrossesRule,
                                page.number,
                                {k.item->component, r.item->component},
                                u"text %1 touches the rule"_s.arg(quoted(k.item->text))});
                    // One rule is enough: a text crossed by several is reported once.
                    break;
                }
    }
    return out;
}

QString describeLayoutProblems(const QList<LayoutProblem>& problems) {
    QStringList lines;
    for (const LayoutProblem& p : problems) lines << p.toString();
    return lines.join(u'\n');
}

}  // namespace rpt
