#pragma once
#include <QDialog>

#include <functional>

#include "platform/report/PageModel.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace rpt {

class Report;
class PageView;

// The report's on-screen preview: page navigation, zoom, print and export to
// PDF. Closing it, however it closes, runs the report's preview-close event
// once, before the modal run returns.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum ZoomMode { Percent, PageWidth, WholePage };

    PreviewWindow(Report& report, Document doc, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int pageCount() const { return doc_.pageCount(); }
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void lastPage() { gotoPage(pageCount()); }
    void nextPage() { gotoPage(current_ + 1); }
    void priorPage() { gotoPage(current_ - 1); }

    double zoom() const;  // percent actually shown
    void setZoom(double percent);
    void setZoomMode(ZoomMode mode);

    // Print through the system's print dialog (none when the report's
    // showPrintDialog is off); export to a PDF file, asking for its name
    // when none is given. The dialog starts at exportSuggestion(): the file
    // set with setExportFileName (a folder when it ends with "/"), else the
    // report's textFileName. A name without ".pdf" gets it.
    void printPages();
    void exportPdf(const QString& fileName = {});
    void setExportFileName(const QString& fileName) { exportFileName_ = fileName; }
    QString exportSuggestion() const;
    static QString withPdfSuffix(const QString& fileName);

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void runPreview(PreviewWindow& preview);
    void refresh();
    bool pageKey(QKeyEvent* e);  // PageDown/PageUp/Home/End; true when handled
    void turnPage(int step);
    Report& report_;
    Document doc_;
    int current_ = 1;
    double zoomPercent_ = 100;
    ZoomMode zoomMode_ = Percent;
    bool closed_ = false;
    QString exportFileName_;
    int wheelRest_ = 0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageOf_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// How a modal preview is run. Without an installed runner it runs modally; on
// the offscreen platform (batch runs) nobody can close it, so it is shown and
// closed at once. The tests install a runner that looks at the preview, its
// report and the pages it shows before closing it (tests/apoio/PreviaTeste.h);
// an empty function restores the default.
using PreviewRunner = std::function<void(PreviewWindow& preview, Report& report, const Document& shown)>;
inline PreviewRunner installedPreviewRunner;
void runPreview(PreviewWindow& preview);

}  // namespace rpt
