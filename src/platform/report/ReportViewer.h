#pragma once
// The report viewer: one laid-out report with its own tool bar for paging, zoom, print and
// PDF export. The preview window holds one of these.
#include "platform/report/PageModel.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolBar;
class QAction;

namespace ks::report {

class Report;
class PageView;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { FitPage, FitWidth, Percent };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Shows REPORT (laid out here when it has not been); the viewer does not own it.
    // Throws ReportError when the report cannot be laid out.
    void setReport(Report* report);
    Report* report() const { return report_; }

    int currentPage() const { return page_; } // from 1; 0 when nothing is shown
    int pageCount() const;
    QString pageBoxText() const;
    ZoomMode zoomMode() const { return zoomMode_; }
    int zoomPercent() const; // the zoom in effect, fit modes included
    void setZoom(ZoomMode mode, int percent = 100);

    // The hooks a caller may set so that nothing waits for a person in a test: the file name
    // of an export (empty: cancelled), the print dialog (false: cancelled), and messages.
    std::function<QString(const QString& suggested)> exportFileName;
    std::function<bool(QPrinter& printer)> printDialog;
    std::function<void(const QString& message)> showMessage;

    // The export folder the file dialog starts in.
    void setExportFolder(const QString& folder) { exportFolder_ = folder; }

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    bool printReport();
    bool exportReport();
    bool exportTo(const QString& path);

signals:
    void closeRequested();
    void pageChanged(int page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void pageBoxEdited();
    void zoomChosen(int index);

private:
    void refresh();
    double scaleForZoom() const;

    Report* report_ = nullptr;
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::FitWidth;
    int percent_ = 100;
    QString exportFolder_;

    QToolBar* bar_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QAction* first_ = nullptr;
    QAction* prev_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

} // namespace ks::report
