/*
 * Keeps a grid of optional values with labels, view settings and a selection, and paints it to the
 * widget, an image or a printer. Setters change the fields and ask for a repaint. Screen, picture
 * and print all end in draw(), which takes a logical size, so the same state serves every output.
 * draw() can also list the shapes of the points, and hit testing relies on that list. A mouse
 * press starts a turn, a legend drag or a selection, and the move and release handlers carry on
 * from the state it saved.
 */
#include "platform/ui/Chart.h"

#include "platform/ui/Host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ks::ui {

namespace {

const QColor kSeriesColors[] = {
    {30, 90, 200}, {210, 45, 45},  {40, 160, 60},  {240, 150, 20}, {140, 60, 180}, {20, 160, 170},
    {150, 90, 40}, {220, 60, 160}, {130, 140, 30}, {90, 110, 140}, {220, 190, 40}, {130, 20, 40},
};
constexpr int kSeriesColorCount = int(sizeof(kSeriesColors) / sizeof(kSeriesColors[0]));

// Two is the least width, not a limit: 720 minutes are written in full.
QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Minutes, seconds and hundredths of a value that is a fraction of a day.
QString formatTime(double value, const QString& format)
{
    // A day has 8640000 hundredths of a second. Rounding once, before the split, carries into
    // seconds and minutes, so 60 seconds never appear. For 0.001 this gives 8640, and ":mm:ss.hh"
    // writes ":01:26.40". Minutes do not wrap into hours.
    qint64 h = qRound64(std::abs(value) * 8640000.0);
    const qint64 minutes = h / 6000, seconds = (h / 100) % 60, hundredths = h % 100;
    // The sign depends on the rounded amount, so a tiny negative value is not written as minus
    // zero.
    QString out = value < 0 && h > 0 ? QStringLiteral("-") : QString();
    for (int i = 0; i < format.size(); ++i) {
        const QString two = format.mid(i, 2).toLower();
        if (two == QLatin1String("mm") || two == QLatin1String("ss") || two == QLatin1String("hh")) {
            out += twoDigits(two == QLatin1String("mm") ? minutes : two == QLatin1String("ss") ? seconds : hundredths);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Digit patterns: '0' a digit always written, '#' a digit written when it counts; the rest is
// written as it stands. A point that no decimal follows is left out.
QString formatDigits(double value, const QString& format)
{
    // The caller has made sure that the format holds a '#' or '0', so a start is found. Text
    // before and after the pattern is kept as prefix and suffix.
    const int start = int(format.indexOf(QRegularExpression(QStringLiteral("[#0.]"))));
    int end = start;
    while (end < format.size() && QStringLiteral("#0.,").contains(format[end]))
        ++end;
    const QString prefix = format.left(start), suffix = format.mid(end), pattern = format.mid(start, end - start);
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = int(decPart.count(QLatin1Char('#')) + decPart.count(QLatin1Char('0')));
    int required = 0; // the decimals written even when they are zeros
    while (required < decPart.size() && decPart[required] == QLatin1Char('0'))
        ++required;
    const int minInt = int(intPart.count(QLatin1Char('0')));

    // Rounds to the most decimals the pattern allows; the loop below then drops zeros beyond the
    // required ones. With "####.##", 12.5 becomes "12.50" and then "12.5", while 3 becomes "3".
    QString digits = QString::number(std::abs(value), 'f', decimals);
    QString whole = digits, frac;
    if (decimals > 0) {
        whole = digits.section(QLatin1Char('.'), 0, 0);
        frac = digits.section(QLatin1Char('.'), 1);
    }
    while (frac.size() > required && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without a '0' before the point a lone zero is dropped, so "#.##" writes 0.25 as ".25".
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    QString number = whole;
    if (!frac.isEmpty())
        number += QLatin1Char('.') + frac;
    // With "#" a value of 0 has lost its only digit by now, and the label would be blank.
    if (number.isEmpty())
        number = QStringLiteral("0");
    // The sign follows the written digits, not the value: -0.001 in "0.00" rounds to "0.00" and
    // gets no minus.
    const bool negative = value < 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return prefix + (negative ? QStringLiteral("-") : QString()) + number + suffix;
}

} // namespace

QString FormatChartValue(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 6);
    // Time is tested first, so a format with "mm" or "ss" is a time pattern even if it also holds
    // digit placeholders. "hh" alone does not make one.
    if (format.contains(QLatin1String("mm"), Qt::CaseInsensitive) || format.contains(QLatin1String("ss"), Qt::CaseInsensitive))
        return formatTime(value, format);
    if (!format.contains(QRegularExpression(QStringLiteral("[#0]"))))
        return QString::number(value, 'g', 6);
    return formatDigits(value, format);
}

// --- data ----------------------------------------------------------------------------------------

Chart::Chart(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setFocusPolicy(Qt::StrongFocus); // Ctrl+C reaches the chart once it is clicked
    // Qt no longer clears the background before a paint, so painting has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setChartType(ChartType type)
{
    type_ = type;
    update();
}

// Cells lie row by row, so the series count is the stride and changing it moves them. Going from 2
// to 3 series, row 2, series 1 moves from index 2 to 3. Negative counts become 0.
void Chart::resizeCells(int rows, int series)
{
    rows = std::max(0, rows);
    series = std::max(0, series);
    std::vector<std::optional<double>> cells(size_t(rows) * size_t(series));
    for (int r = 1; r <= std::min(rows, rows_); ++r)
        for (int s = 1; s <= std::min(series, series_); ++s)
            cells[size_t((r - 1) * series + (s - 1))] = cells_[size_t(cellIndex(r, s))];
    // The members change only after the copy, because cellIndex() and the loop bounds above still
    // need the old counts.
    cells_ = std::move(cells);
    rows_ = rows;
    series_ = series;
    // Label lists may be shorter than their count, since setLabel() pads them on demand; here they
    // are only cut.
    while (rowLabels_.size() > rows)
        rowLabels_.removeLast();
    while (seriesLabels_.size() > series)
        seriesLabels_.removeLast();
    // Both halves are cleared together, so the selection is a whole point or none.
    if (selPoint_ > rows || selSeries_ > series)
        selSeries_ = selPoint_ = 0;
    update();
}

void Chart::setRowCount(int rows)
{
    resizeCells(rows, series_);
}

void Chart::setSeriesCount(int series)
{
    resizeCells(rows_, series);
}

void Chart::setData(int row, int series, double value)
{
    if (row < 1 || row > rows_ || series < 1 || series > series_)
        return;
    cells_[size_t(cellIndex(row, series))] = value;
    update();
}

void Chart::clearData(int row, int series)
{
    if (row < 1 || row > rows_ || series < 1 || series > series_)
        return;
    cells_[size_t(cellIndex(row, series))].reset();
    update();
}

// An empty result means either a gap or a position outside the grid.
std::optional<double> Chart::data(int row, int series) const
{
    if (row < 1 || row > rows_ || series < 1 || series > series_)
        return std::nullopt;
    return cells_[size_t(cellIndex(row, series))];
}

namespace {
// Fills with empty labels up to the index: setting label 3 in an empty list leaves 1 and 2 blank.
// An index outside the count is ignored.
void setLabel(QStringList& labels, int index, int count, const QString& label)
{
    if (index < 1 || index > count)
        return;
    while (labels.size() < index)
        labels << QString();
    labels[index - 1] = label;
}
} // namespace

void Chart::setRowLabel(int row, const QString& label)
{
    setLabel(rowLabels_, row, rows_, label);
    update();
}

QString Chart::rowLabel(int row) const
{
    // value() gives an empty string for an index outside the list, so labels never set need no
    // check.
    return rowLabels_.value(row - 1);
}

void Chart::setSeriesLabel(int series, const QString& label)
{
    setLabel(seriesLabels_, series, series_, label);
    update();
}

QString Chart::seriesLabel(int series) const
{
    return seriesLabels_.value(series - 1);
}

QColor Chart::seriesColor(int series) const
{
    // The twelve colours repeat, so series 13 has the colour of series 1; numbers below 1 get the
    // first colour too.
    return kSeriesColors[std::max(0, series - 1) % kSeriesColorCount];
}

// --- texts, legend, view ---------------------------------------------------------------------------

void Chart::setTitle(const QString& text)
{
    title_ = text;
    update();
}

void Chart::setTitleColor(const QColor& color)
{
    titleColor_ = color;
    update();
}

void Chart::setTitleAlignment(Qt::Alignment alignment)
{
    titleAlign_ = alignment;
    update();
}

void Chart::setFootnote(const QString& text)
{
    footnote_ = text;
    update();
}

void Chart::setFootnoteAlignment(Qt::Alignment alignment)
{
    footAlign_ = alignment;
    update();
}

void Chart::setLegendVisible(bool on)
{
    legendVisible_ = on;
    update();
}

void Chart::setLegendBold(bool on)
{
    legendBold_ = on;
    update();
}

void Chart::setLegendSpan(double left, double right)
{
    legendLeft_ = std::clamp(left, 0.0, 1.0);
    // Clamped against the left edge just stored, so the order of these two lines matters: (0.9,
    // 0.5) gives an empty span at 0.9. A new span also discards what was dragged.
    legendRight_ = std::clamp(right, legendLeft_, 1.0);
    legendOffset_ = {};
    legendGrow_ = {};
    update();
}

void Chart::setPlotRight(double fraction)
{
    plotRight_ = std::clamp(fraction, 0.0, 1.0);
    update();
}

void Chart::setRotation(int degrees)
{
    // The remainder keeps its sign in C++, so 360 is added before the second one: -30 becomes 330.
    rotation_ = ((degrees % 360) + 360) % 360;
    update();
}

void Chart::setElevation(int degrees)
{
    elevation_ = std::clamp(degrees, -90, 90);
    update();
}

void Chart::setSelection(int series, int point)
{
    const bool valid = series >= 1 && series <= series_ && point >= 1 && point <= rows_;
    selSeries_ = valid ? series : 0;
    selPoint_ = valid ? point : 0;
    update();
}

// --- painting and points ------------------------------------------------------------------------

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    draw(p, size(), nullptr);
    // The focus frame is drawn here and not in draw(), which keeps it out of pictures and prints.
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

std::vector<Chart::Hit> Chart::currentHits() const
{
    // Laid out again rather than remembered from the last paint, so a change not yet painted counts.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    // draw() needs a painter, but only the shapes are wanted. They are laid out for the widget's
    // size, so one pixel of image is enough.
    QPainter p(&scratch);
    std::vector<Hit> hits;
    draw(p, size(), &hits);
    return hits;
}

QPair<int, int> Chart::pointAt(const QPoint& pos) const
{
    const std::vector<Hit> hits = currentHits();
    // Nearest the viewer first: the later a point was drawn, the more of it shows.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->shape.contains(QPointF(pos)))
            return {it->series, it->point};
    return {0, 0};
}

QPoint Chart::pointPosition(int series, int point) const
{
    for (const Hit& h : currentHits())
        if (h.series == series && h.point == point)
            return h.centre.toPoint();
    return QPoint(-1, -1);
}

// --- picture, clipboard, printing -------------------------------------------------------------------

QImage Chart::picture(const QSize& size) const
{
    // An empty size falls back to the widget's own, and to the size hint if that is empty as well.
    const QSize s = size.isEmpty() ? (this->size().isEmpty() ? sizeHint() : this->size()) : size;
    QImage img(s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    draw(p, s, nullptr);
    return img;
}

bool Chart::copyToClipboard()
{
    const QImage img = picture();
    if (img.isNull())
        return false;
    host().setClipboardImage(img);
    return true;
}

void Chart::render(QPainter& painter, const QRectF& target, const QSize& logical) const
{
    if (target.isEmpty())
        return;
    QSize l = logical;
    if (l.isEmpty()) {
        // Laid out afresh for the target's proportions, so texts keep their shape.
        const int h = height() >= 100 ? height() : sizeHint().height();
        // A 1000 by 500 target and a height of 320 give 640 by 320, scaled by 1.5625 both ways. A
        // LOGICAL of other proportions is stretched to fit instead.
        l = QSize(int(std::lround(h * target.width() / target.height())), h);
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / l.width(), target.height() / l.height());
    // Set after the scaling, so the clip is in logical units; restore() takes it back with the
    // transform.
    painter.setClipRect(QRectF(0, 0, l.width(), l.height()));
    draw(painter, l, nullptr);
    painter.restore();
}

bool Chart::print(QPrinter& printer) const
{
    const QPageLayout::Orientation saved = printer.pageLayout().orientation();
    // The orientation has to be set before begin() starts the job, and the page size is read after
    // it, so that it is the landscape one.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    bool ok = p.begin(&printer);
    if (ok) {
        const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
        render(p, QRectF(0, page.height() / 4, page.width(), page.height() / 2));
        ok = p.end();
    }
    // Reached on failure too, and after end() on success, so the printer gets its orientation back
    // either way.
    printer.setPageOrientation(saved);
    return ok;
}

// --- mouse and keys -------------------------------------------------------------------------------

void Chart::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    dragFrom_ = pos;
    // In a flat chart Ctrl changes nothing, and the press goes on to the legend and the points.
    if ((e->modifiers() & Qt::ControlModifier) && is3D()) {
        drag_ = Drag::Turn;
        dragRotation_ = rotation_;
        dragElevation_ = elevation_;
        return;
    }
    if (legendVisible_ && series_ > 0) {
        // The legend is tried before the points, so a point beneath it cannot be selected by a
        // click there.
        const QRectF lr = legendRect(size());
        if (lr.contains(pos)) {
            // Within 10 pixels of the bottom right corner the drag resizes; elsewhere in the
            // legend it moves.
            const bool corner = QLineF(lr.bottomRight(), QPointF(pos)).length() < 10;
            drag_ = corner ? Drag::SizeLegend : Drag::MoveLegend;
            dragLegendOffset_ = legendOffset_;
            dragLegendGrow_ = legendGrow_;
            return;
        }
    }
    const auto [series, point] = pointAt(pos);
    if (series > 0) {
        // Stored before the signal, so a slot that asks the chart already sees the new selection.
        setSelection(series, point);
        emit PointSelected(series, point);
    } else {
        setSelection(0, 0);
        emit SelectionCleared();
    }
}

void Chart::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint delta = e->position().toPoint() - dragFrom_;
    switch (drag_) {
    case Drag::Turn:
        // Half a degree per pixel, counted from the press: 90 pixels to the right turn 30 into 75.
        // Adding up single moves instead would lose each one-pixel step to the integer division.
        setRotation(dragRotation_ + delta.x() / 2);
        setElevation(dragElevation_ + delta.y() / 2);
        break;
    case Drag::MoveLegend:
        legendOffset_ = dragLegendOffset_ + QPointF(delta);
        update();
        break;
    case Drag::SizeLegend:
        legendGrow_ = dragLegendGrow_ + QSizeF(delta.x(), delta.y());
        update();
        break;
    case Drag::None: QWidget::mouseMoveEvent(e); break;
    }
}

void Chart::mouseReleaseEvent(QMouseEvent* e)
{
    drag_ = Drag::None;
    QWidget::mouseReleaseEvent(e);
}

void Chart::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+C copies whatever other modifier is held with it.
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        copyToClipboard();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace ks::ui
