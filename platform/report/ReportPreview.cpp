#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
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

#include "platform/report/ReportModel.h"
#include "platform/report/ReportPainter.h"

namespace rpt {

class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }
    void setPage(const Page* page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        if (page_) {
            resize(qRound(page_->sizeMm.width() / 25.4 * logicalDpiX() * zoom_),
                   qRound(page_->sizeMm.height() / 25.4 * logicalDpiY() * zoom_));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!page_) return;
        QPainter p(this);
        paintPage(p, *page_, zoom_);
    }

private:
    const Page* page_ = nullptr;
    double zoom_ = 1;
};

namespace {

PreviewRunner& runner() {
    static PreviewRunner r;
    return r;
}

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
    setWindowTitle(QStringLiteral("Visualização de Impressão"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(900, 700);

    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    auto* print = toolButton(bar, QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"));
    auto* pdf = toolButton(bar, QStringLiteral("Exportar PDF"), QStringLiteral("Gravar o relatório em um arquivo PDF"));
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setEditable(true);
    zoomBox_->addItems({QStringLiteral("Página inteira"), QStringLiteral("Largura da página"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("95%"), QStringLiteral("100%"), QStringLiteral("150%"),
                        QStringLiteral("200%")});
    auto* first = toolButton(bar, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* prior = toolButton(bar, QStringLiteral("<"), QStringLiteral("Página anterior"));
    pageBox_ = new QSpinBox(bar);
    pageBox_->setRange(1, std::max(1, doc_.pageCount()));
    pageOf_ = new QLabel(QStringLiteral("de %1").arg(doc_.pageCount()), bar);
    auto* next = toolButton(bar, QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* last = toolButton(bar, QStringLiteral(">|"), QStringLiteral("Última página"));
    auto* close = toolButton(bar, QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{print, pdf, zoomBox_, first, prior, pageBox_, pageOf_, next, last})
        h->addWidget(w);
    h->addStretch();
    h->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);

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

    if (report_.previewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
    setZoom(report_.previewZoom);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::gotoPage(int page) {
    if (doc_.pages.isEmpty()) return;
    current_ = std::clamp(page, 1, doc_.pageCount());
    refresh();
}

double PreviewWindow::zoom() const {
    if (zoomMode_ == Percent || doc_.pages.isEmpty()) return zoomPercent_;
    const Page& p = doc_.pages[current_ - 1];
    const QSize avail = scroll_->viewport()->size();
    const double w = p.sizeMm.width() / 25.4 * logicalDpiX();
    const double h = p.sizeMm.height() / 25.4 * logicalDpiY();
    const double byWidth = (avail.width() - 8) / w * 100;
    if (zoomMode_ == PageWidth) return std::max(10.0, byWidth);
    return std::max(10.0, std::min(byWidth, (avail.height() - 8) / h * 100));
}

void PreviewWindow::setZoom(double percent) {
    zoomMode_ = Percent;
    zoomPercent_ = std::clamp(percent, 10.0, 800.0);
    zoomBox_->setEditText(QStringLiteral("%1%").arg(qRound(zoomPercent_)));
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
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(current_);
    view_->setPage(&doc_.pages[current_ - 1], zoom() / 100.0);
}

void PreviewWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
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

void PreviewWindow::exportPdf(const QString& fileName) {
    QString file = fileName;
    if (file.isEmpty()) {
        file = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"), report_.textFileName,
                                            QStringLiteral("Arquivo PDF (*.pdf *.PDF)"));
        if (file.isEmpty()) return;
    }
    writePdf(doc_, file, {report_.pdfTitle, report_.pdfAuthor});
}

void PreviewWindow::done(int result) { QDialog::done(result); }

void setPreviewRunner(PreviewRunner r) { runner() = std::move(r); }

void runPreview(PreviewWindow& preview) {
    if (runner()) {
        runner()(preview);
    } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        preview.show();
        QCoreApplication::processEvents();
    } else {
        preview.exec();
    }
    if (preview.isVisible()) preview.reject();
    // The close event runs once, whatever closed the window (its buttons,
    // Esc, the close box, or code), after the modal run and outside Qt's
    // event handling, so that its failures reach the caller of print().
    if (!preview.closed_) {
        preview.closed_ = true;
        if (preview.report_.onPreviewFormClose) preview.report_.onPreviewFormClose(preview.report_);
    }
}

}  // namespace rpt
