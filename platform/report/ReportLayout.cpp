/*
 * Turns a report tree into pages of positioned items. layoutReport sets up the shared context and
 * runs a Layouter once, or twice when the page total must be known beforehand. Inside a run,
 * layoutBody moves the pipeline row by row and chooses the bands, printBand gathers and prepares a
 * band's elements, placeRun decides on page breaks and place writes the items. These steps share
 * the open page, the vertical position and the pipeline's current row, so a row must be selected
 * before a band that shows it is printed, and code that moves the row must put it back.
 */
#include "platform/report/ReportLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <limits>

namespace rpt {

// A size of zero or less falls back to 8 points, so a Qt font always gets a positive size.
QFont qfont(const FontSpec& spec) {
    QFont f(spec.family);
    f.setPointSizeF(spec.size > 0 ? spec.size : 8.0);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStyleStrategy(QFont::PreferOutline);
    // Hinting would fit glyph widths to the pixel grid of one resolution, and lines measured here
    // could then wrap differently when drawn at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// Metrics are taken at a fine resolution so that they hold for the PDF and,
// scaled, for the preview.
constexpr double kMeasureDpi = 1200.0;

// A one-pixel image that serves for its resolution alone, built on first use and shared
// afterwards. 1200 dots per inch divided by 0.0254 m is 47244 dots per metre after rounding.
const QImage& measureDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

// Tolerance in millimetres for comparing positions. Heights are summed as doubles, so a band that
// exactly fills the page could otherwise be sent to the next one by a rounding error.
constexpr double kEpsilon = 0.001;

}  // namespace

// The device's resolution turns points into units: an 8 point font is about 133 units high at 1200
// dpi.
QFontMetricsF metricsFor(const FontSpec& font) {
    return QFontMetricsF(qfont(font), const_cast<QImage*>(&measureDevice()));
}

// About 47.24 units to the millimetre; dividing a measured length by this gives millimetres.
double metricsUnitsPerMm() { return kMeasureDpi / 25.4; }

// Wraps the text in a box of the given width and practically unlimited height, then converts the
// result back. Widths under 1 mm are measured as 1 mm.
double textHeightMm(const QString& text, const FontSpec& font, double widthMm) {
    QFontMetricsF fm = metricsFor(font);
    const double pxPerMm = metricsUnitsPerMm();
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(widthMm, 1.0) * pxPerMm, 1e9),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // An empty text has no height of its own, so one line is the least that is returned.
    const double lines = std::max(r.height(), fm.lineSpacing());
    return lines / pxPerMm;
}

namespace {

// Lays out one report in one pass. With emitItems false it makes the same page breaks and runs the
// same events but stores no items, which is enough to count pages.
class Layouter {
public:
    Layouter(Report& root, Report::LayoutContext& ctx, bool emitItems) : root_(root), ctx_(ctx), emit_(emitItems) {}

    // Meant to be called once per object, since the finished document is moved out of it. The root
    // report goes in first as the owner that frames pages outside sections.
    Document run() {
        owners_ = {&root_};
        layoutBody(root_, true);
        closePage();
        if (doc_.pages.isEmpty()) {  // a report with nothing to print is one blank page
            // The blank page still gets its page header and footer, as openPage and closePage
            // print them.
            openPage();
            closePage();
        }
        return std::move(doc_);
    }

private:
    // What prepare hands to place: the element with its final text and size, worked out before the
    // page position is known.
    struct Prepared {
        Element* element;
        QString text;
        QRectF rect;  // relative to the band, stretched
    };

    // Where each report stands in its rows, for group totals.
    struct Scope {
        // Indexed by group level, outermost first. Start is the first row of the current group and
        // end is one past its last, so rows 3 to 5 are stored as 3 and 6.
        QList<int> groupStart;
        QList<int> groupEnd;
    };

    Report& root_;
    Report::LayoutContext& ctx_;
    // False in the counting pass; page_->items then stays empty, so code that indexes it must test
    // this first.
    bool emit_;
    Document doc_;
    // Null while no page is open. It points into doc_.pages, whose append may move the elements,
    // so openPage takes it afresh.
    Page* page_ = nullptr;
    QList<Report*> owners_;  // the report whose page set-up, header and footer frame the pages
    QHash<Report*, Scope> scopes_;
    // The data rows placed on the current page: where their items start and
    // their top.
    struct RowMark {
        // Index into the page's items of the first one the row drew; 0 in the counting pass.
        qsizetype item = 0;
        double y = 0;
    };
    QList<RowMark> rows_;
    // The reports whose bodies are being laid out, innermost last, and the
    // headings (column headers, group headers that reprint) that a page
    // opened now repeats for the innermost one's table.
    QList<Report*> bodies_;
    struct Repeat {
        Report* report;
        Band* band;
    };
    QList<Repeat> repeats_;
    // Top of the next band, in millimetres from the page's top edge.
    double y_ = 0;
    // Lowest position the body may reach, above the bottom margin and a visible page footer.
    double bottom_ = 0;
    // Where the body starts under the page header and repeated headings. A y_ beyond it means that
    // the page already holds body content.
    double contentTop_ = 0;
    double left_ = 0;

    Report& owner() { return *owners_.last(); }

    // ---- pages --------------------------------------------------------------

    void openPage() {
        // The innermost section decides size, margins, header and footer. No page may be open
        // here, because closePage is what prints the footer of the previous one.
        Report& o = owner();
        Page p;
        p.number = doc_.pages.size() + 1;
        p.sizeMm = o.page.sizeMm();
        p.orientation = o.page.orientation;
        p.section = o.objectName();
        doc_.pages.append(p);
        page_ = &doc_.pages.last();
        if (emit_) page_->items.reserve(512);
        // Set before the header prints, as its texts may show the page number.
        ctx_.pageNo = p.number;
        // The marks index items of the page before and mean nothing on this one.
        rows_.clear();
        left_ = o.page.marginLeft;
        y_ = o.page.marginTop;
        bottom_ = p.sizeMm.height() - o.page.marginBottom;
        // Keeps the footer's designed height free. On a 297 mm page with a 10 mm margin and an 8
        // mm footer the body ends at 279.
        if (Band* f = o.band(BandType::PageFooter); f && f->visible) bottom_ -= f->height;
        // Printed without flow: a space check here could close the page that is just being opened.
        if (Band* h = o.band(BandType::PageHeader)) printBand(h, false);
        // Headings of an outer table are held back while a nested report is laid out, and repeat
        // again once it is done.
        if (!bodies_.isEmpty())
            for (const Repeat& rp : repeats_)
                if (rp.report == bodies_.last()) printBand(rp.band, false);
        contentTop_ = y_;
    }

    // Does nothing when no page is open, so callers needn't check. It must run while the page's
    // own report is still the last owner, or the wrong footer would be printed.
    void closePage() {
        if (!page_) return;
        Report& o = owner();
        if (Band* f = o.band(BandType::PageFooter); f && f->visible) {
            // y_ is moved down to the footer's place and is of no use to the body afterwards; the
            // next openPage sets it anew.
            y_ = page_->sizeMm.height() - o.page.marginBottom - f->height;
            printBand(f, false);
        }
        page_ = nullptr;
    }

    // Breaks the page when a height does not fit, but only if the body already holds something. A
    // band taller than a whole page is thus printed on a fresh page and runs past its bottom,
    // instead of opening pages without end.
    void ensureSpace(double h) {
        if (!page_) openPage();
        if (y_ + h > bottom_ + kEpsilon && y_ > contentTop_ + kEpsilon) {
            closePage();
            openPage();
        }
    }

    // Like ensureSpace, but a band that must go to a new page takes the
    // last `rows` data rows of this page with it (and whatever printed after
    // them), so that it never stands alone under the page's headings. The
    // page keeps at least one row; when the rows and the band would not fit
    // a page together, the band goes alone.
    void ensureSpaceKeeping(double h, int rows) {
        if (!page_) openPage();
        if (y_ + h <= bottom_ + kEpsilon || y_ <= contentTop_ + kEpsilon) return;
        // One row always stays behind: with 3 rows asked for and 2 on the page, 1 moves.
        const int move = std::min<int>(rows, int(rows_.size()) - 1);
        // y_ minus the first moving row's top is the height to carry. With that row at 250, y_ at
        // 262 and a band of 10, the next page's body needs room for 22.
        if (move <= 0 || y_ - rows_[rows_.size() - move].y + h > bottom_ - contentTop_ + kEpsilon) {
            ensureSpace(h);
            return;
        }
        // Copied now because openPage clears rows_.
        const QList<RowMark> marks = rows_.mid(rows_.size() - move);
        const RowMark from = marks.first();
        const double moved = y_ - from.y;
        QList<PageItem> carried;
        if (emit_) {
            // Takes items from the first moving row to the end of the page, so group footers
            // printed after it come along. They move as drawn; their events do not run again.
            carried = page_->items.mid(from.item);
            page_->items.resize(from.item);
        }
        y_ = from.y;
        closePage();
        openPage();
        // Distance from the old place to the new: a row block that began at 250 and now begins at
        // 40 shifts by -210, and its row at 256 lands at 46.
        const double shift = y_ - from.y;
        const qsizetype base = emit_ ? page_->items.size() : 0;
        // Marks are rebuilt for the new page, so that a later band can carry these rows again.
        // With 5 heading items already there, a mark at item 30 of a block that began at 24
        // becomes 11.
        for (const RowMark& m : marks) rows_.append({base + (m.item - from.item), m.y + shift});
        for (PageItem& it : carried) {
            it.rect.translate(0, shift);
            page_->items.append(it);
        }
        y_ += moved;
    }

    // ---- report body --------------------------------------------------------

    static QVariantList groupKey(Pipeline* p, const QList<Group*>& groups, int upTo) {
        // Holds the values of the outer groups as well, so a change outside also ends the inner
        // groups: city "Centro" in another state is a new group though the city's name is the
        // same. Reads the pipeline's current row.
        QVariantList key;
        for (int g = 0; g <= upTo; ++g) key << p->value(groups[g]->field);
        return key;
    }

    // Keeps a pipeline's views still while its rows are walked, also when
    // the walk ends in an exception.
    struct WalkGuard {
        Pipeline* p;
        explicit WalkGuard(Pipeline* pipeline) : p(pipeline) {
            if (p) p->beginWalk();
        }
        ~WalkGuard() {
            if (p) p->endWalk();
        }
        // A copy would end the same walk twice.
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
    };

    // Moves on to a new page when the bands, at their designed heights, do
    // not fit together in what is left of this one.
    void keepTogether(std::initializer_list<Band*> bands) {
        double h = 0;
        for (Band* b : bands)
            if (b && b->visible) h += b->height;
        // Without an open page the next band starts a fresh one anyway.
        if (page_) ensureSpace(h);
    }

    // A heading printed at the top of every page the table continues onto,
    // until stopRepeating; the page on which it first prints has it already.
    void repeatFromHere(Report& r, Band* band) {
        if (band) repeats_.append({&r, band});
    }
    void stopRepeating(Band* band) {
        repeats_.removeIf([band](const Repeat& rp) { return rp.band == band; });
    }

    // Prints title and column header, then for each row the footers of groups that ended, the
    // headers of groups that begin and the detail, and last the remaining footers and the summary.
    // framed is true for the root and for sections, which have pages of their own, and false for a
    // child that flows in its parent's page.
    void layoutBody(Report& r, bool framed) {
        const int pagesBefore = doc_.pages.size();
        bodies_.append(&r);
        WalkGuard walk(r.pipeline);
        if (r.onBeforePrint) r.onBeforePrint(r);
        Band* columnHeader = r.band(BandType::ColumnHeader);
        // The headings start a page rather than end one: they go with the
        // title above them and the first row under them.
        if (columnHeader && columnHeader->visible && r.pipeline && r.pipeline->rowCount() > 0)
            keepTogether({r.band(BandType::Title), columnHeader, r.band(BandType::Detail)});
        printBand(r.band(BandType::Title), true);
        printBand(columnHeader, true);
        // Registered after printing: if the header itself opened the page, it would otherwise
        // appear there twice.
        repeatFromHere(r, columnHeader);

        Pipeline* p = r.pipeline;
        const QList<Group*> groups = r.groups();
        Scope& scope = scopes_[&r];
        scope.groupStart = QList<int>(groups.size(), 0);
        scope.groupEnd = QList<int>(groups.size(), 0);
        // A report without a pipeline prints its detail once; one whose pipeline is empty prints
        // none.
        const int n = p ? p->rowCount() : 1;
        if (p && n > 0) p->gotoRow(0);

        QList<QVariantList> current(groups.size());
        for (int i = 0; i < n; ++i) {
            if (p) p->gotoRow(i);
            // Outermost group level that changes at this row, or -1. From (SP, A) to (SP, B) the
            // state key is equal and the city key differs, so it is 1. The first row opens every
            // level.
            int breakAt = -1;
            if (p) {
                for (int g = 0; g < groups.size(); ++g)
                    if (i == 0 || groupKey(p, groups, g) != current[g]) {
                        breakAt = g;
                        break;
                    }
            }
            if (breakAt >= 0) {
                if (i > 0) {
                    // Footers belong to the group that ended, so they must see its last row. They
                    // print innermost first, while the scope still holds the old group's range.
                    p->gotoRow(i - 1);
                    for (int g = groups.size() - 1; g >= breakAt; --g) printGroupFooter(*groups[g]);
                    p->gotoRow(i);
                }
                for (int g = breakAt; g < groups.size(); ++g) {
                    current[g] = groupKey(p, groups, g);
                    scope.groupStart[g] = i;
                    // Looks ahead for the group's end so that a total in the header can cover rows
                    // not printed yet. With keys A, A, B the first group gets start 0 and end 2.
                    // The row is then set back for the header.
                    int end = i + 1;
                    for (; end < n; ++end) {
                        p->gotoRow(end);
                        if (groupKey(p, groups, g) != current[g]) break;
                    }
                    scope.groupEnd[g] = end;
                    p->gotoRow(i);
                    // Skipped when the body is still empty, which avoids a blank page. The page is
                    // only closed here; the next band to print opens the new one.
                    if (groups[g]->newPage && page_ && y_ > contentTop_ + kEpsilon) {
                        closePage();
                    }
                    if (groups[g]->reprintHeader) keepTogether({&groups[g]->header(), r.band(BandType::Detail)});
                    printBand(&groups[g]->header(), true);
                    if (groups[g]->reprintHeader) repeatFromHere(r, &groups[g]->header());
                }
            }
            printBand(r.band(BandType::Detail), true);
        }
        if (p && n > 0 && !groups.isEmpty()) {
            // No later row exists to trigger the last groups' footers, so they are printed here on
            // the final row.
            p->gotoRow(n - 1);
            for (int g = groups.size() - 1; g >= 0; --g) printGroupFooter(*groups[g]);
        }
        // Ends before the summary, so a summary that moves to a new page has no column headings
        // above it.
        stopRepeating(columnHeader);
        printBand(r.band(BandType::Summary), true);
        // A section prints at least its header, also without rows.
        if (framed && &r != &root_ && doc_.pages.size() == pagesBefore) ensureSpace(0);
        bodies_.removeLast();
    }

    // Repeating stops after the footer, so a footer that spills onto a new page still gets its
    // group's header above it.
    void printGroupFooter(Group& g) {
        printBand(&g.footer(), true);
        stopRepeating(&g.header());
    }

    // ---- bands --------------------------------------------------------------

    void collect(QObject* container, QList<Element*>& out, QList<SubReport*>& subs) {
        // Walks children in creation order, which becomes drawing order: a region comes before its
        // contents and so lies beneath them. A hidden region drops its contents too. Sub-reports
        // are listed apart, as they are laid out rather than drawn. Children of a region keep
        // positions relative to the band, since no offset is added.
        for (QObject* child : container->children()) {
            auto* e = qobject_cast<Element*>(child);
            if (!e) continue;
            if (auto* s = qobject_cast<SubReport*>(e)) {
                subs << s;
                continue;
            }
            if (auto* reg = qobject_cast<Region*>(e)) {
                // Run here because the event may hide the region and its contents; prepare skips
                // it for regions.
                if (reg->onPrint) reg->onPrint(*reg);
                if (!reg->visible) continue;
                out << e;
                collect(reg, out, subs);
                continue;
            }
            out << e;
        }
    }

    // Sums by walking the rows again at each call. The range is the whole pipeline, or the current
    // group when resetGroup names one of the report's groups; a name that matches none leaves the
    // whole range.
    double groupValue(DBCalc& c, Band& band) {
        Report* r = band.report();
        Pipeline* p = c.pipeline ? c.pipeline : (r ? r->pipeline : nullptr);
        if (!p || p->rowCount() == 0) return 0;
        int from = 0, to = p->rowCount();
        if (!c.resetGroup.isEmpty() && r) {
            const QList<Group*> groups = r->groups();
            for (int g = 0; g < groups.size(); ++g)
                if (groups[g]->objectName().compare(c.resetGroup, Qt::CaseInsensitive) == 0) {
                    from = scopes_[r].groupStart.value(g);
                    to = scopes_[r].groupEnd.value(g);
                }
        }
        const int here = p->currentRow();
        // In a detail band the total runs up to the current row. For 10, 5 and 7, the second row
        // shows 15, while a footer shows 22.
        if (band.type() == BandType::Detail) to = here + 1;
        double total = 0;
        for (int i = from; i < to; ++i) {
            p->gotoRow(i);
            const QVariant v = p->value(c.field);
            // Counting takes in rows whose field is null; summing leaves them out.
            if (c.function == DBCalc::Count)
                total += 1;
            else if (v.isValid() && !v.isNull())
                total += v.toDouble();
        }
        // The rest of the band reads the current row, so it has to be restored.
        p->gotoRow(here);
        return total;
    }

    // Order matters: value first, so the print event can see it, then the event, then the text,
    // then onGetText, and last the height, which depends on the final text.
    Prepared prepare(Element* e, Band& band) {
        Prepared pr{e, {}, e->geometry};
        auto calculate = [&] {
            if (auto* v = qobject_cast<Variable*>(e); v && v->onCalc) v->onCalc(*v, v->value);
            if (auto* c = qobject_cast<DBCalc*>(e)) c->value = groupValue(*c, band);
        };
        // A hidden component's value is worked out only once its print event
        // shows it.
        const bool wasVisible = e->visible;
        if (wasVisible) calculate();
        if (e->onPrint && e->type() != Element::RegionType) e->onPrint(*e);
        if (!e->visible) return pr;
        if (!wasVisible) calculate();
        if (auto* t = qobject_cast<TextElement*>(e)) {
            pr.text = t->text();
            if (t->onGetText) t->onGetText(pr.text);
            if (auto* m = qobject_cast<Memo*>(e); m && m->stretch) {
                const double h = textHeightMm(pr.text, m->font, m->geometry.width());
                // Stretching only enlarges; a short text keeps the designed height.
                pr.rect.setHeight(std::max(m->geometry.height(), h));
            }
        }
        return pr;
    }

    void place(const Prepared& pr, double offsetY, bool detail) {
        if (!emit_) return;  // the counting pass needs positions only
        Element* e = pr.element;
        const QRectF r = pr.rect.translated(left_, offsetY);
        PageItem it;
        it.component = e->objectName();
        it.detail = detail;
        switch (e->type()) {
            case Element::LineType: {
                auto* l = static_cast<Line*>(e);
                it.kind = PageItem::Line;
                it.color = l->color;
                it.penWidth = l->weight;
                switch (l->position) {
                    case Line::Top:
                        it.rect = QRectF(r.topLeft(), r.topRight());
                        break;
                    case Line::Bottom:
                        it.rect = QRectF(r.bottomLeft(), r.bottomRight());
                        break;
                    case Line::Left:
                        it.rect = QRectF(r.topLeft(), r.bottomLeft());
                        break;
                    case Line::Right:
                        it.rect = QRectF(r.topRight(), r.bottomRight());
                        break;
                    case Line::Center:
                        // The line follows the longer side of the box; a square one gives a
                        // horizontal line.
                        it.rect = r.width() >= r.height()
                                      ? QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()))
                                      : QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
                        break;
                }
                break;
            }
            case Element::ShapeType: {
                auto* s = static_cast<Shape*>(e);
                it.kind = s->kind == Shape::Ellipse ? PageItem::Ellipse : PageItem::Rect;
                it.rect = r;
                it.fill = s->fill;
                it.color = s->penColor;
                it.penWidth = s->penWidth;
                break;
            }
            case Element::RegionType: {
                auto* g = static_cast<Region*>(e);
                // A region with neither fill nor outline just groups its contents and draws
                // nothing.
                if (!g->fill.isValid() && g->penWidth <= 0) return;
                it.kind = PageItem::Rect;
                it.rect = r;
                it.fill = g->fill;
                it.penWidth = g->penWidth;
                break;
            }
            // The cast holds because the element types left here derive from TextElement;
            // sub-reports were set apart by collect. An element type that isn't a text needs its
            // own case above.
            default: {
                auto* t = static_cast<TextElement*>(e);
                it.kind = PageItem::Text;
                it.rect = r;
                it.text = pr.text;
                it.font = t->font;
                it.alignment = t->alignment;
                it.wordWrap = t->wordWrap;
                it.color = t->color;
                break;
            }
        }
        page_->items.append(it);
    }

    // Places a run of prepared components whose tops lie in [from, ...),
    // 'minHeight' being the run's designed height.
    void placeRun(const QList<Prepared>& run, double from, double minHeight, bool flow, const Band& band) {
        // The run grows with its lowest component: in a 5 mm band, a memo at 1 mm stretched to 12
        // mm gives 13. The other components keep their tops and aren't pushed down.
        double h = minHeight;
        for (const Prepared& pr : run) h = std::max(h, pr.rect.bottom() - from);
        if (run.isEmpty() && h <= kEpsilon) return;
        const bool detail = band.type() == BandType::Detail;
        if (flow) {
            if (band.keepWithRows > 0 && !run.isEmpty())
                ensureSpaceKeeping(h, band.keepWithRows);
            else
                ensureSpace(h);
        }
        // Taken after the space check, which may have changed the page, and before the items are
        // added, so the mark points at the row's first item.
        if (detail && !run.isEmpty()) rows_.append({emit_ && page_ ? page_->items.size() : 0, y_});
        for (const Prepared& pr : run) place(pr, y_ - from, detail);
        y_ += h;
    }

    // With flow the band may break to a new page; without it, as for page headers, footers and
    // repeated headings, it prints where y_ stands. A band hidden beforehand does not run its
    // event, while one that its event hides takes no room.
    void printBand(Band* band, bool flow) {
        if (!band || !band->visible) return;
        if (band->onBeforePrint) band->onBeforePrint(*band);
        if (!band->visible) return;

        QList<Element*> elements;
        QList<SubReport*> subs;
        collect(band, elements, subs);
        // The whole band is prepared before anything is placed, because stretched heights must be
        // known for the space check.
        QList<Prepared> prepared;
        prepared.reserve(elements.size());
        for (Element* e : elements) {
            Prepared pr = prepare(e, *band);
            if (pr.element->visible) prepared << pr;
        }
        // A hidden sub-report's print event runs too, first, as it may show
        // it; one that stays hidden takes no room. A shown one's event runs
        // when its turn comes, after what is above it printed.
        QList<SubReport*> shown;
        QList<SubReport*> handled;
        for (SubReport* s : subs) {
            if (!s->visible && s->onPrint) {
                s->onPrint(*s);
                handled << s;
            }
            if (s->visible) shown << s;
        }
        subs = shown;
        std::stable_sort(subs.begin(), subs.end(),
                         [](SubReport* a, SubReport* b) { return a->geometry.top() < b->geometry.top(); });

        if (subs.isEmpty()) {
            placeRun(prepared, 0, band->height, flow, *band);
            return;
        }
        // Components above a sub-report print before it, those below after it.
        double from = 0;
        for (SubReport* s : subs) {
            QList<Prepared> run;
            for (const Prepared& pr : prepared)
                if (pr.rect.top() >= from - kEpsilon && pr.rect.top() < s->geometry.top()) run << pr;
            // A section starts pages of its own, so the space designed above it is not kept.
            const double gap = s->section ? 0 : s->geometry.top() - from;
            placeRun(run, from, run.isEmpty() ? 0 : gap, flow, *band);
            if (run.isEmpty() && gap > kEpsilon && page_) y_ += gap;
            // If the event below hides the sub-report, the rest of the band continues from its top
            // and its room closes up.
            from = s->geometry.top();
            if (s->onPrint && !handled.contains(s)) s->onPrint(*s);
            if (!s->visible) continue;
            if (s->section)
                printSection(s->report());
            else
                printChild(s->report());
            // What lies below keeps its designed distance: with a child designed from 10 to 20 and
            // a label at 22, the label prints 2 mm under the child's actual end.
            from = s->geometry.bottom();
        }
        QList<Prepared> rest;
        for (const Prepared& pr : prepared)
            if (pr.rect.top() >= from - kEpsilon) rest << pr;
        placeRun(rest, from, rest.isEmpty() ? 0 : std::max(0.0, band->height - from), flow, *band);
    }

    // The first closePage prints the outer report's footer and the second the section's, so each
    // has to come before the change of owner. The outer report's next band then opens a page
    // framed by the outer report again.
    void printSection(Report& r) {
        closePage();
        owners_.append(&r);
        layoutBody(r, true);
        closePage();
        owners_.removeLast();
    }

    void printChild(Report& r) {
        // Opened before the child becomes the innermost body, so the headings of the surrounding
        // table still repeat on this page.
        if (!page_) openPage();
        layoutBody(r, false);
    }
};

}  // namespace

Document layoutReport(Report& report) {
    Report::LayoutContext ctx;
    ctx.printTime = QDateTime::currentDateTime();
    report.layoutContext = &ctx;
    // The context lives on this function's stack, so the report's pointer is cleared also when an
    // event throws.
    struct Reset {
        Report& r;
        ~Reset() { r.layoutContext = nullptr; }
    } reset{report};
    // The first pass finds the page count and the second prints it. The report's events run in
    // both, so a handler that accumulates must start over in the second. Without twoPass the page
    // count stays 0.
    if (report.twoPass) {
        ctx.pass = 1;
        const int pages = Layouter(report, ctx, false).run().pageCount();
        ctx.pass = 2;
        ctx.pageCount = pages;
        ctx.pageNo = 0;
    }
    return Layouter(report, ctx, true).run();
}

}  // namespace rpt
