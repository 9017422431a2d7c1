// The grid on paper: the rows in their present order and the visible columns, the page header and
// the headings on every page, fitted to the page width (split across pages beyond a minimum scale).
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Host.h"
#include "platform/ui/Windows.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ks::ui {

namespace {
// Sizes on paper, in twips.
constexpr double kRowHeight = 280;
// Height of one caption line; a heading is one or two of these, multiplied by the print scale.
constexpr double kHeadingLine = 260;
// The page header and footer keep their height at any scale, so pagination and drawing both use
// these two unscaled.
constexpr double kPageHeader = 480;
constexpr double kFooter = 300;

// Looks at the captions of hidden columns too when handed the whole column list. Both callers pass
// that same list, so the height reserved for headings is the height drawn.
int headingLines(const QList<GridColumn>& cols)
{
    for (const GridColumn& c : cols)
        if (c.caption.contains(QLatin1Char('\r')) || c.caption.contains(QLatin1Char('\n')))
            return 2;
    return 1;
}
} // namespace

// Works in twips, as the column widths do. The scale handed back must go to renderPage together
// with the pages, or the rows would no longer fit the heights counted here.
QList<GridPrintPage> DataGrid::paginate(const QSizeF& page, const GridPrintOptions& o, double* scaleOut) const
{
    // rowCount() covers just the rows fetched so far, so the model is drained first; otherwise the
    // printout would stop at the last row fetched.
    while (model_->canFetchMore({}))
        model_->fetchMore({});
    const QList<int> cols = visibleColumnsInOrder();
    double total = 0;
    for (int c : cols)
        total += qMax(1, columns_[c].width);
    // Shrinks but never enlarges: columns totalling 14400 twips on a page 10800 wide give 0.75,
    // while narrower ones stay at 1.
    double scale = total > 0 ? qMin(1.0, page.width() / total) : 1.0;
    // Column bands: all on one page while legible, else as many as fit at full size.
    QList<QList<int>> bands;
    if (scale >= o.minimumScale || cols.isEmpty()) {
        // With no visible columns this is one empty band, so the loop below still produces a page.
        bands << cols;
    } else {
        scale = 1.0;
        QList<int> band;
        double w = 0;
        for (int c : cols) {
            const double cw = qMax(1, columns_[c].width);
            // At a page width of 10800, columns of 5000, 5000 and 4000 give the bands {5000, 5000}
            // and {4000}. The isEmpty test lets a column wider than the page have a band to itself
            // instead of pushing an empty band before it.
            if (!band.isEmpty() && w + cw > page.width()) {
                bands << band;
                band.clear();
                w = 0;
            }
            band << c;
            w += cw;
        }
        if (!band.isEmpty())
            bands << band;
    }
    const double headH = (o.pageHeader.isEmpty() ? 0 : kPageHeader);
    const double headingH = kHeadingLine * headingLines(columns_);
    const double rowH = kRowHeight * scale;
    const int n = rowCount();
    QList<GridPrintPage> pages;
    int first = 0;
    bool firstPage = true;
    // Runs at least once: an empty grid gets a page with firstRow 0 and lastRow -1, which carries
    // the headings and no rows.
    do {
        const bool headings = o.repeatHeadings || firstPage;
        const double avail = page.height() - headH - kFooter - (headings ? headingH * scale : 0);
        // With a height of 14400, a page header and one heading line at scale 1, 14400 - 480 - 300
        // - 260 = 13360, and 13360 / 280 gives 47 rows. The minimum of 1 keeps the loop advancing
        // on a very low page.
        const int per = qMax(1, int(avail / rowH));
        const int last = qMin(n, first + per) - 1;
        // The bands of one row range follow each other before the next range starts, and they
        // share its headings flag, so no band of the first range lacks headings.
        for (const QList<int>& band : bands) {
            GridPrintPage p;
            p.firstRow = first;
            p.lastRow = last;
            p.columns = band;
            p.headings = headings;
            pages << p;
        }
        first = last + 1;
        firstPage = false;
    } while (first < n);
    if (scaleOut)
        *scaleOut = scale;
    return pages;
}

// Draws from the top down with the same heights paginate() counted, so page, options and scale
// must be the ones used there. The painter's state is put back at the end.
void DataGrid::renderPage(QPainter& p, const QRectF& page, const GridPrintPage& pg, const GridPrintOptions& o, double scale,
                          int pageNumber, int pageCount) const
{
    p.save();
    QFont base = font();
    base.setPointSizeF(9 * scale);
    double y = page.top();
    if (!o.pageHeader.isEmpty()) {
        QFont hf = base;
        hf.setPointSizeF(12);
        hf.setBold(true);
        p.setFont(hf);
        p.setPen(Qt::black);
        p.drawText(QRectF(page.left(), y, page.width(), kPageHeader), Qt::AlignHCenter | Qt::AlignVCenter, o.pageHeader);
        y += kPageHeader;
    }
    p.setFont(base);
    const double rowH = kRowHeight * scale;
    if (pg.headings) {
        const double hh = kHeadingLine * headingLines(columns_) * scale;
        double x = page.left();
        QFont bf = base;
        bf.setBold(true);
        p.setFont(bf);
        for (int c : pg.columns) {
            const double w = qMax(1, columns_[c].width) * scale;
            const QRectF r(x, y, w, hh);
            p.fillRect(r, QColor(225, 225, 225));
            p.setPen(QColor(128, 128, 128));
            p.drawRect(r);
            p.setPen(Qt::black);
            QString cap = columns_[c].caption;
            // The pair goes first; replacing single returns first would turn "\r\n" into two line
            // breaks.
            cap.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            p.drawText(r.adjusted(30, 0, -30, 0), int(columns_[c].headAlignment) | Qt::TextWordWrap, cap);
            x += w;
        }
        y += hh;
        p.setFont(base);
    }
    for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
        double x = page.left();
        for (int c : pg.columns) {
            const double w = qMax(1, columns_[c].width) * scale;
            const QRectF cell(x, y, w, rowH);
            const GridStyle s = model_->cellStyle(r, c);
            // When row highlighting is on, the current row prints without its cell colours, as
            // black text with no fill.
            if (s.backColor && !(highlightRow_ && r == row()))
                p.fillRect(cell, *s.backColor);
            p.setPen(QColor(200, 200, 200));
            p.drawRect(cell);
            p.setPen(s.foreColor && !(highlightRow_ && r == row()) ? *s.foreColor : QColor(Qt::black));
            QString text = model_->displayText(r, c);
            if (columns_[c].valueItems.presentation == ValuePresentation::CheckBox) {
                // A check cell prints by the truth of the item found, not by its text, since check
                // items may have no display text. A value that matches no item prints blank.
                const int i = columns_[c].valueItems.find(model_->rawValue(r, c));
                text = i >= 0 && columns_[c].valueItems.items[i].value.toBool() ? QStringLiteral("X") : QString();
            }
            const QRectF tr = cell.adjusted(30, 0, -30, 0);
            p.drawText(tr, int(columns_[c].alignment), p.fontMetrics().elidedText(text, Qt::ElideRight, int(tr.width())));
            x += w;
        }
        y += rowH;
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(page.left(), page.bottom() - kFooter, page.width(), kFooter), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("%1 / %2").arg(pageNumber).arg(pageCount));
    p.restore();
}

// Returns the number of pages, or 0 when the printer cannot be opened for painting.
int DataGrid::print(QPrinter& printer, const GridPrintOptions& o) const
{
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    // Drawing in twips.
    const double k = printer.resolution() / 1440.0;
    // At 1200 dpi k is 0.833, so a column of 1440 twips comes out 1200 device pixels, or one inch,
    // wide.
    p.scale(k, k);
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size() / k);
    double scale = 1;
    // All pages are laid out before the first is drawn because the footer shows the total.
    const QList<GridPrintPage> pages = paginate(page.size(), o, &scale);
    for (int i = 0; i < pages.size(); ++i) {
        // The printer already stands on its first page, so a new one is asked for only between
        // pages.
        if (i > 0)
            printer.newPage();
        renderPage(p, page, pages[i], o, scale, i + 1, int(pages.size()));
    }
    p.end();
    return int(pages.size());
}

void DataGrid::printPreview(const GridPrintOptions& o)
{
    // Declared before the dialog, which keeps a pointer to it, and so destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(o.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dlg(&printer, window());
    dlg.setObjectName(QStringLiteral("GridPrintPreview"));
    dlg.setWindowTitle(o.pageHeader.trimmed().isEmpty() ? ProgramTitle() : o.pageHeader.trimmed());
    // The preview can ask for painting more than once, for instance after a change of paper, and
    // each request lays out the pages anew. The options are captured by value.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this, o](QPrinter* pr) { print(*pr, o); });
    // A window kept on top would hide its own preview.
    NotTopMost notOnTop(window());
    host().showModal(dlg);
}

} // namespace ks::ui
