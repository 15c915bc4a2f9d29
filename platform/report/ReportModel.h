#pragma once
#include <QColor>
#include <QObject>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

#include "platform/report/PageModel.h"
#include "platform/text/Erro.h"
#include "platform/report/ReportPipeline.h"

// A small banded report engine. A report is a tree of named objects:
//
//   Report ── bands (title, column header, page header, detail, group
//   │         header/footer, summary, page footer)
//   │          └─ components: Label, DBText, DBCalc, Variable,
//   │             SystemVariable, Memo, Line, Shape, Image,
//   │             Region (a named group shown or hidden as a whole),
//   │             SubReport (a section printed on its own pages, or a child
//   │             printed inside the band) ── Report ── ...
//   └─ groups breaking on a field
//
// Every component carries the name the window refers to it by (its
// objectName), so windows set captions and visibility by name:
//   rel.label("ppResoPI").caption = ResolucaoPI;
//   rel.element("ppRegAss1").visible = false;
// Geometry is in millimetres, relative to the band; the band's height is its
// designed height, stretched by memos and child sub-reports.
namespace rpt {

class Band;
class Group;
class Report;
class PreviewWindow;
class Label;
class DBText;
class DBCalc;
class Variable;
class SystemVariable;
class Memo;
class Line;
class Shape;
class Region;
class SubReport;

// Raised for a component name that the report does not have, a device it
// cannot print to, or a PDF it cannot write.
class ReportError : public Erro {
public:
    explicit ReportError(const QString& mensagem) : Erro(mensagem) {}
    explicit ReportError(const char* mensagem) : Erro(QString::fromUtf8(mensagem)) {}
};

enum class Paper { A4, Letter, Custom };

struct PageSetup {
    Paper paper = Paper::A4;
    QSizeF customSizeMm{210, 297};  // portrait width x height, Paper::Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 6.35;
    double marginTop = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    QSizeF portraitSizeMm() const;
    QSizeF sizeMm() const;  // as oriented
    void setMargins(double left, double top, double right, double bottom);
};

// Base of every component.
class Element : public QObject {
    Q_OBJECT
public:
    enum Type {
        LabelType,
        DBTextType,
        DBCalcType,
        VariableType,
        SystemVariableType,
        MemoType,
        LineType,
        ShapeType,
        RegionType,
        SubReportType
    };

    Element(Type type, QObject* parent, const QString& name, const QRectF& geometryMm);
    Type type() const { return type_; }

    QRectF geometry;  // millimetres, relative to the band
    bool visible = true;
    // OnPrint: runs each time the component's band prints, after the band's
    // BeforePrint, also while the component itself is hidden (not while its
    // band or region is); may change the caption, format, font or visibility
    // (a handler that hid the component on one row may show it again on the
    // next).
    std::function<void(Element&)> onPrint;

    Band* band() const;      // the band the component sits in
    Report* report() const;  // the report (or sub-report) that owns the band

private:
    Type type_;
};

// Components that draw a text.
class TextElement : public Element {
    Q_OBJECT
public:
    using Element::Element;
    FontSpec font;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;  // Qt::Alignment flags
    bool wordWrap = false;
    QColor color = Qt::black;
    // GetText: last say over the text to be printed.
    std::function<void(QString& text)> onGetText;

    // The text as it prints now (format applied, before GetText).
    virtual QString text() const = 0;
};

class Label : public TextElement {
    Q_OBJECT
public:
    Label(QObject* parent, const QString& name, const QRectF& g, const QString& caption);
    QString caption;
    QString text() const override { return caption; }
};

// A field of a pipeline (the report's own when none is given).
class DBText : public TextElement {
    Q_OBJECT
public:
    DBText(QObject* parent, const QString& name, const QRectF& g, const QString& field, Pipeline* pipeline = nullptr);
    QString field;
    Pipeline* pipeline = nullptr;
    QString displayFormat;  // FormatFloat-style, for numbers
    Pipeline* effectivePipeline() const;
    QVariant value() const;
    QString text() const override;
};

// A sum or count of a field over the rows of a group (reset on the group's
// break) or of the whole report. In a group header or footer it is the
// group's total, known before the group's lines print; in the detail band it
// is the running total; elsewhere it covers every row.
class DBCalc : public TextElement {
    Q_OBJECT
public:
    enum Function { Sum, Count };
    DBCalc(QObject* parent, const QString& name, const QRectF& g, const QString& field, Function function = Sum);
    QString field;
    Function function = Sum;
    QString resetGroup;  // name of a Group; empty = the whole report
    Pipeline* pipeline = nullptr;
    QString displayFormat;
    QVariant value;  // set by the engine each time it prints
    QString text() const override;
};

// A calculated value: OnCalc fills it each time it prints.
class Variable : public TextElement {
    Q_OBJECT
public:
    Variable(QObject* parent, const QString& name, const QRectF& g);
    QVariant value;
    QString displayFormat;
    std::function<void(Variable&, QVariant& value)> onCalc;
    QString text() const override;
};

// Page number, page count (known in the second pass) or print date. The
// template takes {n} (page), {m} (page count), {nn}/{mm} (two digits) and
// {data} (dd/mm/yyyy).
class SystemVariable : public TextElement {
    Q_OBJECT
public:
    enum Kind { PageNumber, PageCount, PageNOfM, PrintDate, PrintDateTime };
    SystemVariable(QObject* parent, const QString& name, const QRectF& g, Kind kind, const QString& textTemplate = {});
    Kind kind;
    QString textTemplate;
    QString text() const override;
};

// A block of text; with stretch the band grows to hold all its lines.
class Memo : public TextElement {
    Q_OBJECT
public:
    Memo(QObject* parent, const QString& name, const QRectF& g, const QString& text = {});
    QString lines;  // "\n" separates lines
    bool stretch = false;
    QString text() const override { return lines; }
};

class Line : public Element {
    Q_OBJECT
public:
    enum Position { Top, Bottom, Left, Right, Center };
    Line(QObject* parent, const QString& name, const QRectF& g, Position position = Top);
    Position position = Top;
    double weight = 0.75;  // points
    QColor color = Qt::black;
};

class Shape : public Element {
    Q_OBJECT
public:
    enum Kind { Rectangle, Ellipse };
    Shape(QObject* parent, const QString& name, const QRectF& g, Kind kind = Rectangle);
    Kind kind = Rectangle;
    QColor fill;  // invalid = not filled
    QColor penColor = Qt::black;
    double penWidth = 0.75;  // points; 0 = no outline
};

// Components that hold other components.
class Container {
public:
    virtual ~Container() = default;
    Label& addLabel(const QString& name, const QRectF& g, const QString& caption, const FontSpec& f = {});
    DBText& addDBText(const QString& name, const QRectF& g, const QString& field, const QString& displayFormat = {},
                      Pipeline* pipeline = nullptr);
    DBCalc& addDBCalc(const QString& name, const QRectF& g, const QString& field, const QString& displayFormat = {},
                      const QString& resetGroup = {});
    Variable& addVariable(const QString& name, const QRectF& g, const QString& displayFormat = {});
    SystemVariable& addSystemVariable(const QString& name, const QRectF& g, SystemVariable::Kind kind,
                                      const QString& textTemplate = {});
    Memo& addMemo(const QString& name, const QRectF& g, const QString& text = {}, bool stretch = false);
    Line& addLine(const QString& name, const QRectF& g, Line::Position position = Line::Top);
    Shape& addShape(const QString& name, const QRectF& g, Shape::Kind kind = Shape::Rectangle);
    Region& addRegion(const QString& name, const QRectF& g);
    SubReport& addSubReport(const QString& name, const QRectF& g, bool section);

protected:
    virtual QObject* containerObject() = 0;
};

// Components shown or hidden as a whole. Its components are placed
// relative to the band, like the band's own.
class Region : public Element, public Container {
    Q_OBJECT
public:
    Region(QObject* parent, const QString& name, const QRectF& g);
    QColor fill;          // invalid = transparent
    double penWidth = 0;  // points; 0 = no frame
protected:
    QObject* containerObject() override { return this; }
};

// A report inside a report. A section prints on pages of its own, with its
// own page set-up, header and footer, after whatever printed before it; the
// page numbers run on. A child prints inside its band, under the band's
// other components, and flows onto further pages when it must.
class SubReport : public Element {
    Q_OBJECT
public:
    SubReport(QObject* parent, const QString& name, const QRectF& g, bool section);
    bool section;
    // OnPrint (Element::onPrint) runs before it prints; it may rewind a pipeline.
    Report& report() { return *report_; }

private:
    Report* report_;
};

enum class BandType { Title, ColumnHeader, PageHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

class Band : public QObject, public Container {
    Q_OBJECT
public:
    Band(QObject* parent, BandType type, const QString& name);
    BandType type() const { return type_; }
    double height = 0;  // millimetres
    bool visible = true;
    // A band that does not fit the page takes this many of the page's last
    // data rows to the next page with it (signatures go with the last rows).
    int keepWithRows = 0;
    std::function<void(Band&)> onBeforePrint;
    Report* report() const;

protected:
    QObject* containerObject() override { return this; }

private:
    BandType type_;
};

class Group : public QObject {
    Q_OBJECT
public:
    Group(Report* report, const QString& name, const QString& field);
    QString field;
    bool newPage = false;  // each group starts on a new page
    // The header is printed again at the top of each further page the
    // group's rows (and its footer) continue onto: a table's headings held
    // in the group header.
    bool reprintHeader = false;
    Band& header() { return *header_; }
    Band& footer() { return *footer_; }

private:
    Band* header_;
    Band* footer_;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(const QString& name = {}, QObject* parent = nullptr);
    ~Report() override;

    PageSetup page;
    Pipeline* pipeline = nullptr;  // none: the detail band prints once
    bool twoPass = true;           // first pass counts the pages

    Band& title();
    // The column headings of the report's table: printed under the title,
    // then again at the top of each further page that the rows, groups and
    // group footers continue onto (not over the summary). It holds no
    // sub-report.
    Band& columnHeader();
    Band& pageHeader();
    Band& detail();
    Band& summary();
    Band& pageFooter();
    Band* band(BandType type) const;  // null when the report has none
    Group& addGroup(const QString& name, const QString& field);
    QList<Group*> groups() const { return groups_; }

    // Events.
    std::function<void(Report&)> onBeforePrint;
    std::function<void(PreviewWindow&)> onPreviewFormCreate;
    std::function<void(Report&)> onPreviewFormClose;

    // Preview settings, used when there is no create handler to say otherwise.
    bool previewMaximized = true;
    double previewZoom = 100;

    // Output device, as the report designer names it: "Screen" (the
    // preview), "Printer", or "PDF" (the file textFileName, no dialog).
    QString deviceType = QStringLiteral("Screen");
    bool showPrintDialog = true;
    bool allowPrintToFile = false;
    QString textFileName;
    QString defaultFileDeviceType = QStringLiteral("PDF");
    QString pdfAuthor;
    QString pdfTitle;

    // Lays the report out into pages (two passes when twoPass). Events run.
    Document prepare();
    // Prints to the device; "Screen" runs the preview modally and returns
    // after its close event ran.
    void print();

    // Components by name, searched in sub-reports too. These raise
    // ReportError for an unknown name; find() returns null instead.
    Element* find(const QString& name) const;
    Element& element(const QString& name) const;
    Label& label(const QString& name) const;
    DBText& dbText(const QString& name) const;
    Memo& memo(const QString& name) const;
    SubReport& subReport(const QString& name) const;
    Band& bandNamed(const QString& name) const;
    void setCaption(const QString& labelName, const QString& caption) { label(labelName).caption = caption; }
    void setVisible(const QString& name, bool visible) { element(name).visible = visible; }

    Report* root();  // the outermost report

    struct LayoutContext;  // engine state while laying out
    LayoutContext* layoutContext = nullptr;

private:
    template <class T>
    T& typed(const QString& name, const char* kind) const;
    Band* makeBand(BandType type, const QString& suffix);
    QList<Band*> bands_;
    QList<Group*> groups_;
};

}  // namespace rpt
