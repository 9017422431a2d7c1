/*
 * Shows a report's preview one page at a time, with a tool bar for paging, zooming, printing and
 * PDF export. Buttons, keys and typed page numbers lead to goToPage(), zoom choices to setZoom();
 * both update the state and call refresh(), which brings the page box, the buttons and the
 * PageView in line with it. Page numbers run from 1 here, with 0 for no page, and PageView
 * subtracts 1 when it asks the model. The Report is held by plain pointer, so it must outlive its
 * use here or be replaced through setReport().
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/Printing.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks::report {

// The page on screen: paper, with a thin frame, at the viewer's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    // Keeps only the pointer, so MODEL must live until the next call; null leaves an empty dark
    // area the size of a 612 by 792 point sheet. The widget takes the paper's size plus the margin
    // on both sides: at scale 2 that sheet gives 1248 by 1608 pixels. The fixed size is what makes
    // the scroll area show its bars.
    void show(const PageModel* model, int page, double pointsToPixels)
    {
        model_ = model;
        page_ = page;
        scale_ = pointsToPixels;
        const QSizeF paper = model ? model->paperPoints() : QSizeF(612, 792);
        setFixedSize(QSize(int(paper.width() * scale_) + 2 * kPad, int(paper.height() * scale_) + 2 * kPad));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!model_)
            return;
        const QSizeF paper = model_->paperPoints() * scale_;
        const QRectF sheet(kPad, kPad, paper.width(), paper.height());
        p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(sheet, Qt::white);
        // From here on the origin is the sheet's top left corner, for the error text as well as
        // the page.
        p.translate(kPad, kPad);
        // The page reads its rows when it is first laid out: a failing read shows on the sheet.
        try {
            // Called for its effect, before painting starts: a ReportError is caught here, as an
            // exception must not leave a Qt event handler.
            model_->page(page_ - 1);
        } catch (const ReportError& e) {
            p.setPen(Qt::black);
            p.drawText(QRectF(QPointF(0, 0), paper).adjusted(24, 24, -24, -24), Qt::AlignLeft | Qt::TextWordWrap,
                       e.description());
            return;
        }
        PaintPage(p, *model_, page_ - 1, scale_);
    }

private:
    // scaleForZoom() takes off 24 pixels, twice this margin, when it fits the page; change both
    // together.
    static constexpr int kPad = 12;
    const PageModel* model_ = nullptr;
    int page_ = 0;
    double scale_ = 1;
};

namespace {

// Must stay in ascending order, since zoomIn() and zoomOut() stop at the first step past the
// present zoom. setZoom() clamps to the same two ends, 25 and 400.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    // Lets the viewer take the keyboard focus by click or Tab, so that keyPressEvent() gets the
    // paging keys.
    setFocusPolicy(Qt::StrongFocus);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("viewerToolBar"));
    const auto addAction = [&](QStyle::StandardPixmap icon, const QString& tip, const char* name, auto slot) {
        QAction* a = bar_->addAction(style()->standardIcon(icon), tip);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    first_ = addAction(QStyle::SP_MediaSkipBackward, tr("First page"), "cmdFirstPage", &ReportViewer::firstPage);
    prev_ = addAction(QStyle::SP_MediaSeekBackward, tr("Previous page"), "cmdPreviousPage", &ReportViewer::previousPage);
    pageBox_ = new QLineEdit(this);
    pageBox_->setObjectName(QStringLiteral("txtPage"));
    pageBox_->setAlignment(Qt::AlignCenter);
    pageBox_->setMaximumWidth(110);
    pageBox_->setToolTip(tr("Page (type a number to go there)"));
    bar_->addWidget(pageBox_);
    connect(pageBox_, &QLineEdit::editingFinished, this, &ReportViewer::pageBoxEdited);
    next_ = addAction(QStyle::SP_MediaSeekForward, tr("Next page"), "cmdNextPage", &ReportViewer::nextPage);
    last_ = addAction(QStyle::SP_MediaSkipForward, tr("Last page"), "cmdLastPage", &ReportViewer::lastPage);
    bar_->addSeparator();
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    zoomBox_->addItem(tr("Whole page"));
    zoomBox_->addItem(tr("Page width"));
    // The percentage is stored as the item's data, which zoomChosen() reads back and setZoom()
    // searches; the text is just for show. The two fitting entries carry no data and are known by
    // their index, 0 and 1.
    for (int z : kZoomSteps)
        zoomBox_->addItem(QStringLiteral("%1 %").arg(z), z);
    zoomBox_->setCurrentIndex(1);
    bar_->addWidget(zoomBox_);
    // activated is emitted when the user picks an entry, not when code sets the index, so
    // setZoom() can update the box without being called again through zoomChosen().
    connect(zoomBox_, &QComboBox::activated, this, &ReportViewer::zoomChosen);
    bar_->addSeparator();
    QAction* print = bar_->addAction(tr("Print..."));
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &ReportViewer::printReport);
    QAction* exp = bar_->addAction(tr("Export PDF..."));
    exp->setObjectName(QStringLiteral("cmdExport"));
    connect(exp, &QAction::triggered, this, &ReportViewer::exportReport);
    bar_->addSeparator();
    QAction* close = bar_->addAction(tr("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QAction::triggered, this, &ReportViewer::closeRequested);
    lay->addWidget(bar_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageArea"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    lay->addWidget(scroll_, 1);
    // Comes last because it touches the page box, the buttons, the scroll area and the page view,
    // which must all exist.
    refresh();
}

ReportViewer::~ReportViewer() = default;

// Starts at page 1, or at 0 when there is no report or it has no pages. The zoom is kept, and
// pageChanged is not emitted.
void ReportViewer::setReport(Report* report)
{
    report_ = report;
    page_ = 0;
    if (report_ && report_->preview().pageCount() > 0)
        page_ = 1;
    refresh();
}

int ReportViewer::pageCount() const
{
    return report_ ? report_->preview().pageCount() : 0;
}

// The page number has to come first, in translations too: pageBoxEdited() reads the leading
// digits, so leaving the box untouched leads back to the same page.
QString ReportViewer::pageBoxText() const
{
    return tr("%1 of %2").arg(page_).arg(pageCount());
}

void ReportViewer::firstPage()
{
    goToPage(1);
}
void ReportViewer::previousPage()
{
    goToPage(page_ - 1);
}
void ReportViewer::nextPage()
{
    goToPage(page_ + 1);
}
void ReportViewer::lastPage()
{
    goToPage(pageCount());
}

// Clamps the number, so callers may pass one past either end: in a report of 12 pages, 0 goes to 1
// and 99 to 12. pageChanged is emitted only on a real change.
void ReportViewer::goToPage(int page)
{
    const int n = pageCount();
    if (n == 0)
        return;
    page = std::clamp(page, 1, n);
    if (page != page_) {
        page_ = page;
        refresh();
        scroll_->verticalScrollBar()->setValue(0);
        emit pageChanged(page_);
    } else {
        // Even on the same page the box may hold typed text such as "3", which this turns back
        // into "3 of 12".
        refresh();
    }
}

void ReportViewer::pageBoxEdited()
{
    // "7", "7 of 12" or "7/12" all mean page 7.
    const QString t = pageBox_->text().trimmed();
    qsizetype n = 0;
    while (n < t.size() && t[n].isDigit())
        ++n;
    // Text without leading digits, or a number too large for int, leaves ok false; the box then
    // goes back to the current page.
    bool ok = false;
    const int page = t.left(n).toInt(&ok);
    if (ok)
        goToPage(page);
    else
        refresh();
}

// The percentage is used in Percent mode, and in the fitting modes while there is no report to
// fit. One that is not a step, such as 110, has no entry in the box, so the box's selection is
// left alone.
void ReportViewer::setZoom(ZoomMode mode, int percent)
{
    zoomMode_ = mode;
    percent_ = std::clamp(percent, 25, 400);
    int index = mode == ZoomMode::FitPage ? 0 : mode == ZoomMode::FitWidth ? 1 : -1;
    if (index < 0)
        index = zoomBox_->findData(percent_);
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    refresh();
}

void ReportViewer::zoomChosen(int index)
{
    if (index == 0)
        setZoom(ZoomMode::FitPage);
    else if (index == 1)
        setZoom(ZoomMode::FitWidth);
    else
        setZoom(ZoomMode::Percent, zoomBox_->itemData(index).toInt());
}

// Works from the zoom now in effect, whatever the mode: a page fitted at 110 % goes to 125 %, and
// zoomOut() would take it to 100 %. Either way the mode becomes Percent, and past the last step
// nothing happens.
void ReportViewer::zoomIn()
{
    const int now = zoomPercent();
    for (int z : kZoomSteps)
        if (z > now) {
            setZoom(ZoomMode::Percent, z);
            return;
        }
}

void ReportViewer::zoomOut()
{
    const int now = zoomPercent();
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < now) {
            setZoom(ZoomMode::Percent, *it);
            return;
        }
}

// Returns pixels per point. Fitting divides the room left inside the margins by the paper size: a
// viewport 1248 pixels wide leaves 1224, which for paper 612 points wide gives 2, or 150 % on a 96
// dpi screen. The floor of 0.05 keeps the scale positive when the viewport is smaller than the
// margins.
double ReportViewer::scaleForZoom() const
{
    const double screen = logicalDpiX() / 72.0; // pixels per point at 100 %
    if (zoomMode_ == ZoomMode::Percent || !report_)
        return screen * percent_ / 100.0;
    const QSizeF paper = report_->preview().paperPoints();
    const QSize room = scroll_->viewport()->size() - QSize(24, 24);
    const double w = room.width() / paper.width();
    if (zoomMode_ == ZoomMode::FitWidth)
        return std::max(0.05, w);
    return std::max(0.05, std::min(w, room.height() / paper.height()));
}

int ReportViewer::zoomPercent() const
{
    return qRound(scaleForZoom() / (logicalDpiX() / 72.0) * 100.0);
}

// Call this after any change to the report, page or zoom. With no pages the view gets a null
// model, and since page_ and the count are both 0 the four paging buttons are disabled.
void ReportViewer::refresh()
{
    const int n = pageCount();
    pageBox_->setText(pageBoxText());
    first_->setEnabled(page_ > 1);
    prev_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < n);
    last_->setEnabled(page_ < n);
    view_->show(report_ && n > 0 ? &report_->preview() : nullptr, page_, scaleForZoom());
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fixed percentage does not depend on the window's size, so only the fitting modes need a
    // new scale.
    if (zoomMode_ != ZoomMode::Percent)
        refresh();
}

void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_PageUp: previousPage(); break;
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_End: lastPage(); break;
    case Qt::Key_Escape: emit closeRequested(); break;
    // Returns before accept(), so that the base class decides whether the key goes on to the
    // parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// Returns false without a message when there is no report or the user cancels; a failed print is
// reported here, so callers need not do it again. The layout, name and page range are set before
// the dialog opens, so that it starts from them. printDialog and showMessage, when set, stand in
// for the dialog and the message box.
bool ReportViewer::printReport()
{
    if (!report_)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report_->preview().layout);
    printer.setDocName(report_->title());
    printer.setFromTo(1, pageCount());
    bool accepted = false;
    if (printDialog) {
        accepted = printDialog(printer);
    } else {
        QPrintDialog dlg(&printer, this);
        dlg.setMinMax(1, pageCount());
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        accepted = dlg.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    const bool ok = PrintReport(*report_, printer);
    if (!ok) {
        const QString msg = tr("The report could not be printed.");
        if (showMessage)
            showMessage(msg);
        else
            QMessageBox::warning(this, windowTitle(), msg);
    }
    return ok;
}

bool ReportViewer::exportReport()
{
    if (!report_)
        return false;
    const QString suggested =
        QDir(exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_).filePath(report_->title() + QStringLiteral(".pdf"));
    const QString path = exportFileName
                             ? exportFileName(suggested)
                             : QFileDialog::getSaveFileName(this, tr("Export PDF"), suggested, tr("PDF files (*.pdf)"));
    // An empty path means the user cancelled, which is not reported as an error.
    if (path.isEmpty())
        return false;
    return exportTo(path);
}

bool ReportViewer::exportTo(const QString& path)
{
    if (!report_)
        return false;
    QString why;
    if (ExportPdf(report_->preview(), path, report_->title(), &why))
        return true;
    // Both values go into a single arg() call, so a "%2" inside the path is not taken for a place
    // to fill in.
    const QString msg = tr("The report could not be exported to %1: %2").arg(path, why);
    if (showMessage)
        showMessage(msg);
    else
        QMessageBox::warning(this, windowTitle(), msg);
    return false;
}

} // namespace ks::report
