/*
 * Shows a laid-out document in a dialog, one page at a time, with buttons to turn pages, zoom,
 * print and export. The window owns the document and keeps a 1-based current page and a zoom mode;
 * changes to either end in refresh(), which hands the page and the computed zoom to the sheet
 * widget. Printing and exporting reuse the same document, so the report is not laid out again.
 * runPreview() shows the window and afterwards runs the report's close event.
 */
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/report/ReportModel.h"
#include "platform/report/ReportPainter.h"

using namespace Qt::StringLiterals;

namespace rpt {

// One page as a sheet: white, with a thin edge and a shadow, on the darker
// background of the scroll area, so that the page's own extent shows.
class PageView : public QWidget {
public:
    static constexpr int kMargin = 16;  // background around the sheet, in pixels
    static constexpr int kShadow = 4;

    explicit PageView(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, backgroundColor());
        setPalette(pal);
    }
    static QColor backgroundColor() { return QColor(0x5a, 0x5e, 0x66); }

    // Keeps only the pointer, so the page must outlive its display here. The widget is resized to
    // the sheet plus background and shadow, which is what gives the scroll area its range; a null
    // page keeps the old size and paints nothing.
    void setPage(const Page* page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        if (page_) {
            const QSize sheet = sheetSize();
            resize(sheet.width() + 2 * kMargin + kShadow, sheet.height() + 2 * kMargin + kShadow);
        }
        update();
    }
    QSize sheetSize() const {
        if (!page_) return {};
        // Uses the same millimetre scale as paintPage(), so sheet and contents agree. A4 at 96 dpi
        // and zoom 1 gives 794 x 1123 pixels, and a widget of 830 x 1159.
        return {qRound(page_->sizeMm.width() / 25.4 * logicalDpiX() * zoom_),
                qRound(page_->sizeMm.height() / 25.4 * logicalDpiY() * zoom_)};
    }
    QRect sheetRect() const { return QRect(QPoint(kMargin, kMargin), sheetSize()); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!page_) return;
        QPainter p(this);
        const QRect sheet = sheetRect();
        p.fillRect(sheet.translated(kShadow, kShadow), QColor(0, 0, 0, 110));
        p.fillRect(sheet, Qt::white);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so
        // moving only the top left corner puts the whole edge just outside the sheet.
        p.drawRect(sheet.adjusted(-1, -1, 0, 0));
        p.save();
        // paintPage() draws from the origin, so the origin moves to the sheet's corner; the clip
        // keeps items that run off the page from marking the background.
        p.translate(sheet.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), sheet.size()));
        paintPage(p, *page_, zoom_);
        p.restore();
    }

private:
    const Page* page_ = nullptr;
    double zoom_ = 1;
};

namespace {

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

PreviewWindow::PreviewWindow(Report& report, Document doc, QWidget* parent)
    : QDialog(parent), report_(report), doc_(std::move(doc)) {
    setWindowTitle(u"Visualização de Impressão"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(900, 700);

    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    auto* print = toolButton(bar, u"Imprimir"_s, u"Imprimir o relatório"_s);
    auto* pdf = toolButton(bar, u"Exportar PDF"_s, u"Gravar o relatório em um arquivo PDF"_s);
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setEditable(true);
    zoomBox_->addItems(
        {u"Página inteira"_s, u"Largura da página"_s, u"50%"_s, u"75%"_s, u"95%"_s, u"100%"_s, u"150%"_s, u"200%"_s});
    auto* first = toolButton(bar, u"|<"_s, u"Primeira página"_s);
    auto* prior = toolButton(bar, u"<"_s, u"Página anterior"_s);
    pageBox_ = new QSpinBox(bar);
    // An empty document still gets the valid range 1 to 1.
    pageBox_->setRange(1, std::max(1, doc_.pageCount()));
    pageOf_ = new QLabel(u"de %1"_s.arg(doc_.pageCount()), bar);
    auto* next = toolButton(bar, u">"_s, u"Próxima página"_s);
    auto* last = toolButton(bar, u">|"_s, u"Última página"_s);
    auto* close = toolButton(bar, u"Fechar"_s, u"Fechar a visualização"_s);
    for (QWidget* w :
         std::initializer_list<QWidget*>{print, pdf, zoomBox_, first, prior, pageBox_, pageOf_, next, last})
        h->addWidget(w);
    h->addStretch();
    h->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    {
        QPalette pal = scroll_->palette();
        // The scroll area paints its background from the Dark role set below, so the space around
        // the page view has the same colour as the view's own margin.
        pal.setColor(QPalette::Dark, PageView::backgroundColor());
        scroll_->setPalette(pal);
        scroll_->setBackgroundRole(QPalette::Dark);
    }
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    // The wheel and the paging keys turn pages once the page has no more to
    // scroll in that direction.
    scroll_->viewport()->installEventFilter(this);
    scroll_->installEventFilter(this);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(bar);
    v->addWidget(scroll_, 1);

    connect(print, &QToolButton::clicked, this, [this] { printPages(); });
    connect(pdf, &QToolButton::clicked, this, [this] { exportPdf(); });
    connect(first, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(prior, &QToolButton::clicked, this, [this] { priorPage(); });
    connect(next, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(last, &QToolButton::clicked, this, [this] { lastPage(); });
    connect(close, &QToolButton::clicked, this, [this] { reject(); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int p) { gotoPage(p); });
    // textActivated answers only to the user, so the text that setZoom() writes into the box does
    // not come back here. The first two entries are recognised by their text, the rest read as
    // numbers: "95%" gives 95, and text that is no positive number leaves the zoom alone.
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& t) {
        if (t == zoomBox_->itemText(0))
            setZoomMode(WholePage);
        else if (t == zoomBox_->itemText(1))
            setZoomMode(PageWidth);
        else {
            bool ok = false;
            const double z = QString(t).remove(QLatin1Char('%')).trimmed().toDouble(&ok);
            if (ok && z > 0) setZoom(z);
        }
    });

    scroll_->setFocus();
    if (report_.previewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
    // Comes last because it ends in refresh(), which needs the page box and the view; this call
    // puts the first page on show.
    setZoom(report_.previewZoom);
}

PreviewWindow::~PreviewWindow() {
    // The children go after this object's own part: no event of theirs may
    // reach the filter then.
    scroll_->viewport()->removeEventFilter(this);
    scroll_->removeEventFilter(this);
}

void PreviewWindow::gotoPage(int page) {
    // With no pages the upper limit would be 0, below the lower one, which std::clamp does not
    // allow.
    if (doc_.pages.isEmpty()) return;
    current_ = std::clamp(page, 1, doc_.pageCount());
    refresh();
}

// The fitting modes are worked out from the viewport on each call. For A4 at 96 dpi in a viewport
// of 830 x 700, the width allows (830 - 36) / 793.7, about 100%, and the height (700 - 36) /
// 1122.5, about 59%; the whole page takes the smaller. The floor of 10% also covers a viewport
// smaller than the margins.
double PreviewWindow::zoom() const {
    if (zoomMode_ == Percent || doc_.pages.isEmpty()) return zoomPercent_;
    const Page& p = doc_.pages[current_ - 1];
    const QSize avail = scroll_->viewport()->size();
    const double w = p.sizeMm.width() / 25.4 * logicalDpiX();
    const double h = p.sizeMm.height() / 25.4 * logicalDpiY();
    const int borda = 2 * PageView::kMargin + PageView::kShadow;
    const double byWidth = (avail.width() - borda) / w * 100;
    if (zoomMode_ == PageWidth) return std::max(10.0, byWidth);
    return std::max(10.0, std::min(byWidth, (avail.height() - borda) / h * 100));
}

void PreviewWindow::setZoom(double percent) {
    zoomMode_ = Percent;
    // The box shows the limited value: asking for 1000 gives 800%.
    zoomPercent_ = std::clamp(percent, 10.0, 800.0);
    zoomBox_->setEditText(u"%1%"_s.arg(qRound(zoomPercent_)));
    refresh();
}

void PreviewWindow::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    refresh();
}

void PreviewWindow::refresh() {
    if (doc_.pages.isEmpty()) {
        view_->setPage(nullptr, 1);
        return;
    }
    // Without the blocker, setValue() would emit valueChanged and come back through gotoPage()
    // into a second refresh.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(current_);
    view_->setPage(&doc_.pages[current_ - 1], zoom() / 100.0);
}

void PreviewWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // A fixed percentage does not depend on the window's size; the fitting modes do.
    if (zoomMode_ != Percent) refresh();
}

void PreviewWindow::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_.pdfTitle.isEmpty() ? report_.objectName() : report_.pdfTitle);
    if (report_.showPrintDialog) {
        QPrintDialog dlg(&printer, this);
        dlg.setMinMax(1, doc_.pageCount());
        if (dlg.exec() != QDialog::Accepted) return;
    }
    printDocument(doc_, printer);
}

QString PreviewWindow::exportSuggestion() const {
    return exportFileName_.isEmpty() ? report_.textFileName : exportFileName_;
}

// "mapa" and "mapa.v2" become "mapa.pdf" and "mapa.v2.pdf"; "mapa.PDF" stays as it is, and so does
// an empty name.
QString PreviewWindow::withPdfSuffix(const QString& fileName) {
    if (fileName.isEmpty() || QFileInfo(fileName).suffix().compare(u"pdf"_s, Qt::CaseInsensitive) == 0) return fileName;
    return fileName + u".pdf"_s;
}

void PreviewWindow::exportPdf(const QString& fileName) {
    QString file = fileName;
    // A name given by the caller skips the dialog; cancelling the dialog writes nothing.
    if (file.isEmpty()) {
        QFileDialog dialog(this, u"Exportar para PDF"_s);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(u"Arquivo PDF (*.pdf *.PDF)"_s);
        dialog.setDefaultSuffix(u"pdf"_s);
        const QString suggestion = exportSuggestion();
        if (!suggestion.isEmpty()) {
            const QFileInfo info(suggestion);
            // A suggestion that names a folder only sets where the dialog opens; otherwise it is
            // split into folder and file name.
            if (suggestion.endsWith(u'/') || info.isDir()) {
                dialog.setDirectory(suggestion);
            } else {
                dialog.setDirectory(info.absolutePath());
                dialog.selectFile(info.fileName());
            }
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        file = dialog.selectedFiles().constFirst();
        if (file.isEmpty()) return;
    }
    writePdf(doc_, withPdfSuffix(file), {report_.pdfTitle, report_.pdfAuthor});
}

// Returning true consumes the event, returning false lets the scroll area handle it as usual.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // Sideways wheel movement and Ctrl with the wheel are not page turns.
        if (delta == 0 || (wheel->modifiers() & Qt::ControlModifier)) return false;
        QScrollBar* bar = scroll_->verticalScrollBar();
        // A negative delta scrolls down. A page that fits the viewport has equal minimum and
        // maximum, so it counts as at the end both ways and the wheel turns pages at once.
        const bool atEnd = delta < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
        if (!atEnd) {
            // Steps gathered at an edge are forgotten once the page scrolls again, so they cannot
            // add to a later turn.
            wheelRest_ = 0;
            return false;  // the page scrolls first
        }
        // A notch (120) turns one page; a touchpad's small steps add up.
        wheelRest_ += delta;
        // Three touchpad steps of 40 turn the page on the third; the first two are consumed
        // without effect.
        if (std::abs(wheelRest_) < 120) return true;
        wheelRest_ = 0;
        turnPage(delta < 0 ? 1 : -1);
        return true;
    }
    if ((watched == scroll_ || watched == scroll_->viewport()) && event->type() == QEvent::KeyPress)
        return pageKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::keyPressEvent(QKeyEvent* e) {
    // Keys that pageKey() declines go on to QDialog, which keeps Esc closing the window.
    if (!pageKey(e)) QDialog::keyPressEvent(e);
}

bool PreviewWindow::pageKey(QKeyEvent* e) {
    // Shift, Alt and Meta combinations are declined; Ctrl and the keypad flag make no difference
    // to the paging keys.
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier)) return false;
    switch (e->key()) {
        case Qt::Key_PageDown:
            turnPage(1);
            return true;
        case Qt::Key_PageUp:
            turnPage(-1);
            return true;
        case Qt::Key_Home:
            firstPage();
            // Set even when the page did not change, so Home on the first page still returns to
            // its top. End likewise shows the last page from its top.
            scroll_->verticalScrollBar()->setValue(0);
            return true;
        case Qt::Key_End:
            lastPage();
            scroll_->verticalScrollBar()->setValue(0);
            return true;
        default:
            return false;
    }
}

void PreviewWindow::turnPage(int step) {
    const int before = current_;
    gotoPage(current_ + step);
    // gotoPage() stops at the first and last page; there the scroll position stays where it is.
    if (current_ == before) return;
    // Going forward the new page shows from its top, going back from its
    // bottom, as when reading on.
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(step > 0 ? bar->minimum() : bar->maximum());
}

void PreviewWindow::done(int result) { QDialog::done(result); }

// An installed runner takes the place of the display altogether. Offscreen the window is shown and
// pending events are handled once, since a modal run would wait for a user; otherwise exec()
// blocks until the window closes.
void runPreview(PreviewWindow& preview) {
    if (installedPreviewRunner) {
        installedPreviewRunner(preview, preview.report_, preview.doc_);
    } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        preview.show();
        QCoreApplication::processEvents();
    } else {
        preview.exec();
    }
    // The runner and the offscreen branch may leave the window open, and it must be closed before
    // the close event runs.
    if (preview.isVisible()) preview.reject();
    // The close event runs once, whatever closed the window (its buttons,
    // Esc, the close box, or code), after the modal run and outside Qt's
    // event handling, so that its failures reach the caller of print().
    if (!preview.closed_) {
        // Set before the handler runs, so that a handler that raises is not run a second time for
        // this window.
        preview.closed_ = true;
        if (preview.report_.onPreviewFormClose) preview.report_.onPreviewFormClose(preview.report_);
    }
}

}  // namespace rpt
