/*
 * Implements the report tree that the layout walks: page set-up, elements, bands, groups and the
 * reports that hold them. Objects are created with a Qt parent, which owns them, and the same
 * parent chain is climbed to find an element's band, its report and the root. Element texts are
 * worked out on request from the pipeline's current row, from a stored value or from the root's
 * layout context, so they are right only after the layout has set these. Components are looked up
 * by object name.
 */
#include "platform/report/ReportModel.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportLayout.h"
#include "platform/text/Datas.h"

using namespace Qt::StringLiterals;

namespace rpt {

// ---- page set-up ------------------------------------------------------------

QSizeF PageSetup::portraitSizeMm() const {
    // A custom size is also read as portrait, so sizeMm swaps its sides for landscape.
    switch (paper) {
        case Paper::A4:
            return {210, 297};
        case Paper::Letter:
            return {215.9, 279.4};
        case Paper::Custom:
            break;
    }
    return customSizeMm;
}

// A4 in landscape becomes 297 by 210.
QSizeF PageSetup::sizeMm() const {
    const QSizeF s = portraitSizeMm();
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

void PageSetup::setMargins(double left, double top, double right, double bottom) {
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
}

// ---- components -------------------------------------------------------------

Element::Element(Type type, QObject* parent, const QString& name, const QRectF& geometryMm)
    : QObject(parent), geometry(geometryMm), type_(type) {
    // The object name is the key by which find and the typed lookups reach the component, and it
    // is copied into each item it draws.
    setObjectName(name);
}

// Climbs past regions, so an element inside one still finds its band. The nearest band wins: for
// an element within a sub-report that is the sub-report's band, not the one that contains it.
Band* Element::band() const {
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* b = qobject_cast<Band*>(p)) return b;
    return nullptr;
}

Report* Element::report() const {
    Band* b = band();
    return b ? b->report() : nullptr;
}

Label::Label(QObject* parent, const QString& name, const QRectF& g, const QString& c)
    : TextElement(LabelType, parent, name, g), caption(c) {}

DBText::DBText(QObject* parent, const QString& name, const QRectF& g, const QString& f, Pipeline* p)
    : TextElement(DBTextType, parent, name, g), field(f), pipeline(p) {}

// The element's own pipeline comes before its report's. Null when neither is set or the element
// isn't inside a report.
Pipeline* DBText::effectivePipeline() const {
    if (pipeline) return pipeline;
    Report* r = report();
    return r ? r->pipeline : nullptr;
}

// Reads the row the pipeline stands on. Without a pipeline or rows the result is an invalid
// QVariant.
QVariant DBText::value() const {
    Pipeline* p = effectivePipeline();
    if (!p || p->rowCount() == 0) return {};
    return p->value(field);
}

QString DBText::text() const { return displayText(value(), displayFormat); }

DBCalc::DBCalc(QObject* parent, const QString& name, const QRectF& g, const QString& f, Function fn)
    : TextElement(DBCalcType, parent, name, g), field(f), function(fn) {}

// Only formats: the number is summed by the layout and stored in value just before the band
// prints.
QString DBCalc::text() const { return displayText(value, displayFormat); }

Variable::Variable(QObject* parent, const QString& name, const QRectF& g)
    : TextElement(VariableType, parent, name, g) {}

QString Variable::text() const { return displayText(value, displayFormat); }

SystemVariable::SystemVariable(QObject* parent, const QString& name, const QRectF& g, Kind k, const QString& t)
    : TextElement(SystemVariableType, parent, name, g), kind(k), textTemplate(t) {
    // The kind merely picks a default template; one passed by the caller is used as it is,
    // whatever the kind.
    if (textTemplate.isEmpty()) {
        switch (kind) {
            case PageNumber:
                textTemplate = u"{n}"_s;
                break;
            case PageCount:
                textTemplate = u"{m}"_s;
                break;
            case PageNOfM:
                textTemplate = u"Página {n} de {m}"_s;
                break;
            case PrintDate:
                textTemplate = u"{data}"_s;
                break;
            case PrintDateTime:
                textTemplate = u"{data} {hora}"_s;
                break;
        }
    }
}

// The context is set on the root alone, so elements in sub-reports have to go up to it. Outside a
// layout both numbers are 0 and the time is the present one.
QString SystemVariable::text() const {
    Report* r = report();
    const Report::LayoutContext* ctx = r ? r->root()->layoutContext : nullptr;
    const int n = ctx ? ctx->pageNo : 0;
    // Stays 0 in the first pass and in reports laid out in one pass.
    const int m = ctx ? ctx->pageCount : 0;
    // Taken from the context so that all pages show the same time, however long the layout lasts.
    const QDateTime when = ctx ? ctx->printTime : QDateTime::currentDateTime();
    QString s = textTemplate;
    // Doubled letters pad to two digits: page 7 gives 07, and 123 stays 123.
    s.replace(u"{nn}"_s, u"%1"_s.arg(n, 2, 10, QLatin1Char('0')));
    s.replace(u"{mm}"_s, u"%1"_s.arg(m, 2, 10, QLatin1Char('0')));
    s.replace(u"{n}"_s, QString::number(n));
    s.replace(u"{m}"_s, QString::number(m));
    s.replace(u"{data}"_s, datas::dataCurta(when.date()));
    s.replace(u"{hora}"_s, when.toString(u"hh:mm:ss"_s));
    return s;
}

Memo::Memo(QObject* parent, const QString& name, const QRectF& g, const QString& t)
    : TextElement(MemoType, parent, name, g), lines(t) {
    // Wrapping and top-left alignment match how textHeightMm measures, which a stretched memo's
    // height relies on.
    wordWrap = true;
    alignment = Qt::AlignLeft | Qt::AlignTop;
}

Line::Line(QObject* parent, const QString& name, const QRectF& g, Position p)
    : Element(LineType, parent, name, g), position(p) {}

Shape::Shape(QObject* parent, const QString& name, const QRectF& g, Kind k)
    : Element(ShapeType, parent, name, g), kind(k) {}

Region::Region(QObject* parent, const QString& name, const QRectF& g) : Element(RegionType, parent, name, g) {}

// The inner report is a child of this element, so it is deleted with it, and climbing from its
// components reaches the outer report. It is named after the element: "Itens" gives
// "Itens.Report".
SubReport::SubReport(QObject* parent, const QString& name, const QRectF& g, bool s)
    : Element(SubReportType, parent, name, g), section(s), report_(new Report(name + u".Report"_s, this)) {}

// ---- containers -------------------------------------------------------------

Label& Container::addLabel(const QString& name, const QRectF& g, const QString& caption, const FontSpec& f) {
    // As in the other add functions, the container owns the new element and the reference is valid
    // as long as that element exists. The order of the calls is the order of drawing.
    auto* e = new Label(containerObject(), name, g, caption);
    e->font = f;
    return *e;
}

DBText& Container::addDBText(const QString& name, const QRectF& g, const QString& field, const QString& displayFormat,
                             Pipeline* pipeline) {
    // A null pipeline means that the report's own is used when the value is read.
    auto* e = new DBText(containerObject(), name, g, field, pipeline);
    e->displayFormat = displayFormat;
    return *e;
}

DBCalc& Container::addDBCalc(const QString& name, const QRectF& g, const QString& field, const QString& displayFormat,
                             const QString& resetGroup) {
    auto* e = new DBCalc(containerObject(), name, g, field);
    e->displayFormat = displayFormat;
    // Names the group whose rows are totalled; empty means the whole pipeline. The function isn't
    // a parameter here, so a caller who wants another than the constructor's default sets it on
    // the returned element.
    e->resetGroup = resetGroup;
    return *e;
}

Variable& Container::addVariable(const QString& name, const QRectF& g, const QString& displayFormat) {
    auto* e = new Variable(containerObject(), name, g);
    e->displayFormat = displayFormat;
    return *e;
}

SystemVariable& Container::addSystemVariable(const QString& name, const QRectF& g, SystemVariable::Kind kind,
                                             const QString& textTemplate) {
    return *new SystemVariable(containerObject(), name, g, kind, textTemplate);
}

Memo& Container::addMemo(const QString& name, const QRectF& g, const QString& text, bool stretch) {
    auto* e = new Memo(containerObject(), name, g, text);
    e->stretch = stretch;
    return *e;
}

Line& Container::addLine(const QString& name, const QRectF& g, Line::Position position) {
    return *new Line(containerObject(), name, g, position);
}

Shape& Container::addShape(const QString& name, const QRectF& g, Shape::Kind kind) {
    return *new Shape(containerObject(), name, g, kind);
}

Region& Container::addRegion(const QString& name, const QRectF& g) { return *new Region(containerObject(), name, g); }

SubReport& Container::addSubReport(const QString& name, const QRectF& g, bool section) {
    return *new SubReport(containerObject(), name, g, section);
}

// ---- bands and groups -------------------------------------------------------

Band::Band(QObject* parent, BandType type, const QString& name) : QObject(parent), type_(type) { setObjectName(name); }

// Climbs rather than taking the direct parent, because a group's bands are children of the group
// and not of the report.
Report* Band::report() const {
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* r = qobject_cast<Report*>(p)) return r;
    return nullptr;
}

// Makes both bands at once; a group "Cidade" gets "CidadeHeader" and "CidadeFooter". They aren't
// entered in the report's own band list, so Report::band does not find them.
Group::Group(Report* report, const QString& name, const QString& f) : QObject(report), field(f) {
    setObjectName(name);
    header_ = new Band(this, BandType::GroupHeader, name + u"Header"_s);
    footer_ = new Band(this, BandType::GroupFooter, name + u"Footer"_s);
}

// ---- report -----------------------------------------------------------------

Report::Report(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

Report::~Report() = default;

// Returns the band of this type or creates it, so a report holds at most one of each. The
// accessors below therefore add the band when merely asked for it; to test whether one exists, use
// band(), which returns null.
Band* Report::makeBand(BandType type, const QString& suffix) {
    if (Band* b = band(type)) return b;
    auto* b = new Band(this, type, objectName() + suffix);
    bands_ << b;
    return b;
}

Band& Report::title() { return *makeBand(BandType::Title, u"Title"_s); }
Band& Report::columnHeader() { return *makeBand(BandType::ColumnHeader, u"ColumnHeader"_s); }
Band& Report::pageHeader() { return *makeBand(BandType::PageHeader, u"Header"_s); }
Band& Report::detail() { return *makeBand(BandType::Detail, u"Detail"_s); }
Band& Report::summary() { return *makeBand(BandType::Summary, u"Summary"_s); }
Band& Report::pageFooter() { return *makeBand(BandType::PageFooter, u"Footer"_s); }

Band* Report::band(BandType type) const {
    for (Band* b : bands_)
        if (b->type() == type) return b;
    return nullptr;
}

// The order of the calls is the order of nesting: the first group added is the outermost.
Group& Report::addGroup(const QString& name, const QString& field) {
    auto* g = new Group(this, name, field);
    groups_ << g;
    return *g;
}

// Goes on to the top instead of stopping at the first report found, as sub-reports can be nested.
// A report with no report above it is its own root.
Report* Report::root() {
    Report* r = this;
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* up = qobject_cast<Report*>(p)) r = up;
    return r;
}

// Searches the whole tree below, sub-reports included, so a name used twice leaves it unclear to
// the caller which component is meant. Null when there is none.
Element* Report::find(const QString& name) const { return findChild<Element*>(name); }

// Finds a descendant by name and type and returns a reference, so callers need no null check. A
// missing name and a component of another type end the same way, in a ReportError naming the
// report, the component and the expected kind.
template <class T>
T& Report::typed(const QString& name, const char* kind) const {
    T* t = findChild<T*>(name);
    if (!t)
        throw ReportError(u"O relatório %1 não tem o componente %2 (%3)."_s.arg(objectName(), name, QLatin1String(kind)));
    return *t;
}

// Accepts a component of whatever element type, for callers that need just the common properties.
Element& Report::element(const QString& name) const { return typed<Element>(name, "componente"); }
Label& Report::label(const QString& name) const { return typed<Label>(name, "rótulo"); }
DBText& Report::dbText(const QString& name) const { return typed<DBText>(name, "campo"); }
Memo& Report::memo(const QString& name) const { return typed<Memo>(name, "memo"); }
SubReport& Report::subReport(const QString& name) const { return typed<SubReport>(name, "sub-relatório"); }
// Also reaches the header and footer of a group, since the search goes below the report's direct
// children.
Band& Report::bandNamed(const QString& name) const { return typed<Band>(name, "banda"); }

}  // namespace rpt
