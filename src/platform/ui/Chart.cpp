#include "platform/ui/Chart.h"

#include "platform/ui/Host.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ks::ui {

namespace {

const QColor kSeriesColors[] = {
    {30, 90, 200},  {210, 45, 45},  {40, 160, 60},  {240, 150, 20}, {140, 60, 180}, {20, 160, 170},
    {150, 90, 40},  {220, 60, 160}, {130, 140, 30}, {90, 110, 140}, {220, 190, 40}, {130, 20, 40},
};
constexpr int kSeriesColorCount = int(sizeof(kSeriesColors) / sizeof(kSeriesColors[0]));

QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Minutes, seconds and hundredths of a value that is a fraction of a day.
QString formatTime(double value, const QString& format)
{
    qint64 h = qRound64(std::abs(value) * 8640000.0);
    const qint64 minutes = h / 6000, seconds = (h / 100) % 60, hundredths = h % 100;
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

    QString digits = QString::number(std::abs(value), 'f', decimals);
    QString whole = digits, frac;
    if (decimals > 0) {
        whole = digits.section(QLatin1Char('.'), 0, 0);
        frac = digits.section(QLatin1Char('.'), 1);
    }
    while (frac.size() > required && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    QString number = whole;
    if (!frac.isEmpty())
        number += QLatin1Char('.') + frac;
    if (number.isEmpty())
        number = QStringLiteral("0");
    const bool negative = value < 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return prefix + (negative ? QStringLiteral("-") : QString()) + number + suffix;
}

double niceStep(double span, int divisions)
{
    const double raw = span / std::max(1, divisions);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10) * mag;
}

QFont pixelFont(const QFont& base, int pixels, bool bold = false)
{
    // Pixel sizes scale with the painter, so the picture prints at the proportions it shows.
    QFont f(base);
    f.setPixelSize(std::max(6, pixels));
    f.setBold(bold);
    return f;
}

} // namespace

QString FormatChartValue(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 6);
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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setChartType(ChartType type)
{
    type_ = type;
    update();
}

void Chart::resizeCells(int rows, int series)
{
    rows = std::max(0, rows);
    series = std::max(0, series);
    std::vector<std::optional<double>> cells(size_t(rows) * size_t(series));
    for (int r = 1; r <= std::min(rows, rows_); ++r)
        for (int s = 1; s <= std::min(series, series_); ++s)
            cells[size_t((r - 1) * series + (s - 1))] = cells_[size_t(cellIndex(r, s))];
    cells_ = std::move(cells);
    rows_ = rows;
    series_ = series;
    while (rowLabels_.size() > rows)
        rowLabels_.removeLast();
    while (seriesLabels_.size() > series)
        seriesLabels_.removeLast();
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

std::optional<double> Chart::data(int row, int series) const
{
    if (row < 1 || row > rows_ || series < 1 || series > series_)
        return std::nullopt;
    return cells_[size_t(cellIndex(row, series))];
}

namespace {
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

// --- drawing ---------------------------------------------------------------------------------------

QRectF Chart::legendRect(const QSize& logical) const
{
    const int fontPx = std::max(9, QFontInfo(font()).pixelSize());
    const QFontMetricsF fm(pixelFont(font(), fontPx, legendBold_));
    const double lineH = fm.height() + 2;
    const double w = std::max(20.0, (legendRight_ - legendLeft_) * logical.width() - 6);
    const double h = std::min(double(logical.height()) - 8, std::max(1, series_) * lineH + 8);
    QRectF r(legendLeft_ * logical.width() + 3, (logical.height() - h) / 2, w, h);
    r.translate(legendOffset_);
    r.setSize(r.size() + legendGrow_);
    return r;
}

namespace {

struct Axis {
    double min, max;
    int divisions, minor;
};

struct View {
    double st, ct, sp, cp; // rotation and elevation sines and cosines
    double u(double x, double z) const { return x * st + z * ct; }
    double d(double x, double z) const { return x * ct - z * st; } // towards the viewer
    double v(double x, double y, double z) const { return y * cp - d(x, z) * sp; }
    double depth(double x, double y, double z) const { return d(x, z) * cp + y * sp; }
};

struct Face {
    QPolygonF poly;
    QColor fill;
    double depth;
    int series, point; // 0: no point (a ribbon between two points)
};

} // namespace

void Chart::draw(QPainter& p, const QSize& size, std::vector<Hit>* hits) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double W = size.width(), H = size.height();
    p.fillRect(QRectF(0, 0, W, H), Qt::white);
    const int fontPx = std::max(9, QFontInfo(font()).pixelSize());
    const QFont textFont = pixelFont(font(), fontPx);
    const QFontMetricsF fm(textFont);
    p.setFont(textFont);
    const double margin = 6;

    // Title at the top and footnote at the bottom.
    double top = margin, bottom = H - margin;
    if (!title_.isEmpty()) {
        const QFont tf = pixelFont(font(), fontPx + 3, true);
        const QRectF r(margin, top, W - 2 * margin, QFontMetricsF(tf).height());
        p.setFont(tf);
        p.setPen(titleColor_);
        p.drawText(r, int(titleAlign_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, title_);
        p.setFont(textFont);
        top = r.bottom() + 4;
    }
    if (!footnote_.isEmpty()) {
        const QRectF r(margin, bottom - fm.height(), W - 2 * margin, fm.height());
        p.setPen(Qt::black);
        p.drawText(r, int(footAlign_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, footnote_);
        bottom = r.top() - 4;
    }

    // The value axis.
    Axis ax{};
    const ChartAxis& a = axes_[0];
    if (a.autoScale || a.maximum <= a.minimum) {
        double lo = 0, hi = 0;
        bool any = false;
        for (const auto& c : cells_)
            if (c) {
                lo = any ? std::min(lo, *c) : std::min(0.0, *c);
                hi = any ? std::max(hi, *c) : std::max(0.0, *c);
                any = true;
            }
        if (hi <= lo)
            hi = lo + 1;
        const double step = niceStep(hi - lo, 5);
        ax.min = std::floor(lo / step) * step;
        ax.max = std::ceil(hi / step) * step;
        ax.divisions = std::max(1, int(std::lround((ax.max - ax.min) / step)));
        ax.minor = 0;
    } else {
        ax = {a.minimum, a.maximum, std::clamp(a.majorDivisions, 1, 100), std::max(0, a.minorDivisions)};
    }
    QStringList tickLabels;
    double labelW = 0;
    for (int k = 0; k <= ax.divisions; ++k) {
        tickLabels << FormatChartValue(ax.min + k * (ax.max - ax.min) / ax.divisions, a.labelFormat);
        labelW = std::max(labelW, fm.horizontalAdvance(tickLabels.last()));
    }
    bool anyRowLabel = false;
    for (const QString& l : rowLabels_)
        anyRowLabel = anyRowLabel || !l.isEmpty();

    double right = plotRight_ > 0 ? plotRight_ * W : (legendVisible_ ? legendLeft_ * W : W) - margin;
    const QRectF plot(margin + labelW + 6, top + fm.height() / 2, std::max(10.0, right - margin - labelW - 6 - 8),
                      std::max(10.0, bottom - (anyRowLabel ? fm.height() + 6 : 0) - top - fm.height() / 2));

    // The world: rows along x (one unit each), series back along z in 3-D, values up to yw.
    const bool three = is3D();
    const double X = std::max(1, rows_), Z = three ? std::max(1, series_) : 0.0;
    const double th = qDegreesToRadians(three ? double(rotation_) : 90.0);
    const double ph = qDegreesToRadians(three ? double(elevation_) : 0.0);
    const View vw{std::sin(th), std::cos(th), std::sin(ph), std::cos(ph)};
    const double spanU = X * std::abs(vw.st) + Z * std::abs(vw.ct);
    const double yw = std::max(0.1, spanU) * plot.height() / plot.width();
    double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
    for (double x : {0.0, X})
        for (double y : {0.0, yw})
            for (double z : {0.0, Z}) {
                umin = std::min(umin, vw.u(x, z));
                umax = std::max(umax, vw.u(x, z));
                vmin = std::min(vmin, vw.v(x, y, z));
                vmax = std::max(vmax, vw.v(x, y, z));
            }
    const double du = std::max(1e-6, umax - umin), dv = std::max(1e-6, vmax - vmin);
    const double sx = three ? std::min(plot.width() / du, plot.height() / dv) : plot.width() / du;
    const double sy = three ? sx : plot.height() / dv;
    const double ox = plot.left() + (plot.width() - sx * du) / 2 - sx * umin;
    const double oy = plot.top() + (plot.height() + sy * dv) / 2 + sy * vmin;
    auto at = [&](double x, double y, double z) { return QPointF(ox + sx * vw.u(x, z), oy - sy * vw.v(x, y, z)); };
    auto yOf = [&](double value) { return std::clamp((value - ax.min) / (ax.max - ax.min), 0.0, 1.0) * yw; };

    // Walls, grid lines and the value labels.
    const double zFar = three && vw.st > 0 ? Z : 0, xFar = vw.ct > 0 ? 0 : X;
    const QColor wall(244, 244, 248), grid(200, 200, 210);
    p.setPen(QPen(QColor(150, 150, 160), 1));
    if (three) {
        if (elevation_ >= 0) { // the floor, seen from above
            p.setBrush(QColor(230, 230, 236));
            p.drawPolygon(QPolygonF{at(0, 0, 0), at(X, 0, 0), at(X, 0, Z), at(0, 0, Z)});
        }
        p.setBrush(wall);
        p.drawPolygon(QPolygonF{at(0, 0, zFar), at(X, 0, zFar), at(X, yw, zFar), at(0, yw, zFar)});
        p.drawPolygon(QPolygonF{at(xFar, 0, 0), at(xFar, 0, Z), at(xFar, yw, Z), at(xFar, yw, 0)});
    } else {
        p.fillRect(plot, wall);
    }
    for (int k = 0; k <= ax.divisions; ++k) {
        const double y = yw * k / ax.divisions;
        p.setPen(QPen(grid, 1));
        p.drawLine(at(0, y, zFar), at(X, y, zFar));
        if (three)
            p.drawLine(at(xFar, y, 0), at(xFar, y, Z));
        // The label stands beside whichever upright edge of the box is leftmost in this view.
        QPointF edge(1e300, 0);
        for (double x : {0.0, X})
            for (double z : {0.0, Z})
                if (at(x, y, z).x() < edge.x())
                    edge = at(x, y, z);
        p.setPen(Qt::black);
        p.drawText(QRectF(edge.x() - 4 - labelW - 2, edge.y() - fm.height() / 2, labelW + 2, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tickLabels[k]);
        if (!three && k < ax.divisions)
            for (int m = 1; m < ax.minor; ++m) {
                const QPointF t = at(0, y + yw / ax.divisions * m / ax.minor, 0);
                p.drawLine(t, t - QPointF(3, 0));
            }
    }
    p.setPen(QPen(Qt::black, 1));
    if (!three) {
        p.drawLine(at(0, 0, 0), at(0, yw, 0));
        p.drawLine(at(0, 0, 0), at(X, 0, 0));
    }

    // Row labels under the front edge of the floor, leaving out those that would overlap.
    const double zNear = zFar == 0 ? Z : 0;
    double lastRight = -1e300;
    for (int r = 1; r <= rows_; ++r) {
        const QString l = rowLabel(r);
        if (l.isEmpty())
            continue;
        const QPointF pt = at(r - 0.5, 0, zNear);
        const double w = fm.horizontalAdvance(l);
        if (pt.x() - w / 2 < lastRight + 4)
            continue;
        p.drawText(QRectF(pt.x() - w / 2, pt.y() + 3, w + 1, fm.height()), Qt::AlignCenter, l);
        lastRight = pt.x() + w / 2;
    }

    // The data, far faces first.
    std::vector<Face> faces;
    std::vector<Hit> found;
    const double viewX = vw.ct * vw.cp, viewY = vw.sp, viewZ = -vw.st * vw.cp;
    if (isBar()) {
        for (int r = 1; r <= rows_; ++r)
            for (int s = 1; s <= series_; ++s) {
                const auto v = data(r, s);
                if (!v)
                    continue;
                double x0, x1, z0 = 0, z1 = 0;
                if (three) { // a box in its row and series slot
                    x0 = r - 1 + 0.2;
                    x1 = r - 0.2;
                    z0 = s - 1 + 0.2;
                    z1 = s - 0.2;
                } else { // the series side by side within the row
                    const double w = 0.8 / std::max(1, series_);
                    x0 = r - 1 + 0.1 + (s - 1) * w;
                    x1 = x0 + w;
                }
                const double y1 = yOf(*v);
                const QColor c = seriesColor(s);
                // Sides are shaded by how squarely they face the viewer; the top is lit.
                auto shade = [&](double nx, double nz) {
                    const double facing = std::abs(nx * viewX + nz * viewZ) / std::max(1e-9, std::hypot(viewX, viewZ));
                    return c.darker(100 + int((1 - facing) * 45));
                };
                struct Side {
                    double nx, ny, nz;
                    QPolygonF poly;
                    QColor fill;
                };
                const Side sides[] = {
                    {0, 0, -1, {at(x0, 0, z0), at(x1, 0, z0), at(x1, y1, z0), at(x0, y1, z0)}, three ? shade(0, 1) : c},
                    {0, 0, 1, {at(x0, 0, z1), at(x1, 0, z1), at(x1, y1, z1), at(x0, y1, z1)}, shade(0, 1)},
                    {-1, 0, 0, {at(x0, 0, z0), at(x0, 0, z1), at(x0, y1, z1), at(x0, y1, z0)}, shade(1, 0)},
                    {1, 0, 0, {at(x1, 0, z0), at(x1, 0, z1), at(x1, y1, z1), at(x1, y1, z0)}, shade(1, 0)},
                    {0, 1, 0, {at(x0, y1, z0), at(x1, y1, z0), at(x1, y1, z1), at(x0, y1, z1)}, c.lighter(125)},
                    {0, -1, 0, {at(x0, 0, z0), at(x1, 0, z0), at(x1, 0, z1), at(x0, 0, z1)}, c.darker(150)},
                };
                const double depth = vw.depth((x0 + x1) / 2, y1 / 2, (z0 + z1) / 2);
                QPainterPath shape;
                for (const Side& sd : sides) {
                    const bool faces2D = !three && sd.nz == -1;
                    if (three ? sd.nx * viewX + sd.ny * viewY + sd.nz * viewZ <= 1e-9 : !faces2D)
                        continue;
                    faces.push_back({sd.poly, sd.fill, depth, s, r});
                    shape.addPolygon(sd.poly);
                    shape.closeSubpath();
                }
                if (!shape.isEmpty())
                    found.push_back({s, r, shape.simplified(), shape.boundingRect().center()});
            }
    } else {
        for (int s = 1; s <= series_; ++s) {
            const double z0 = three ? s - 1 + 0.25 : 0, z1 = three ? s - 0.25 : 0;
            const QColor c = seriesColor(s);
            for (int r = 1; r < rows_ && three; ++r) {
                const auto a0 = data(r, s), a1 = data(r + 1, s);
                if (!a0 || !a1)
                    continue;
                const double y0 = yOf(*a0), y1 = yOf(*a1);
                faces.push_back({QPolygonF{at(r - 0.5, y0, z0), at(r + 0.5, y1, z0), at(r + 0.5, y1, z1), at(r - 0.5, y0, z1)},
                                 c.lighter(140), vw.depth(r, (y0 + y1) / 2, (z0 + z1) / 2), 0, 0});
            }
        }
    }
    std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth < y.depth; });
    for (const Face& f : faces) {
        p.setPen(QPen(f.fill.darker(160), 0.8));
        p.setBrush(f.fill);
        p.drawPolygon(f.poly);
    }
    if (!isBar()) {
        // The line along the front edge of each ribbon, with a mark at every point.
        for (int s = 1; s <= series_; ++s) {
            const double zFront = three ? (zNear == 0 ? s - 1 + 0.25 : s - 0.25) : 0;
            const QColor c = seriesColor(s);
            p.setPen(QPen(c.darker(120), 2));
            QPolygonF run;
            auto flush = [&] {
                if (run.size() > 1)
                    p.drawPolyline(run);
                run.clear();
            };
            for (int r = 1; r <= rows_; ++r) {
                const auto v = data(r, s);
                if (!v) {
                    flush();
                    continue;
                }
                run << at(r - 0.5, yOf(*v), zFront);
            }
            flush();
            p.setBrush(c);
            p.setPen(QPen(Qt::black, 0.8));
            for (int r = 1; r <= rows_; ++r) {
                const auto v = data(r, s);
                if (!v)
                    continue;
                const QPointF pt = at(r - 0.5, yOf(*v), zFront);
                p.drawEllipse(pt, 3.5, 3.5);
                QPainterPath shape;
                shape.addEllipse(pt, 7, 7);
                found.push_back({s, r, shape, pt});
            }
        }
    }

    // The selected point.
    for (const Hit& h : found)
        if (h.series == selSeries_ && h.point == selPoint_) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 2, Qt::DotLine));
            if (isBar())
                p.drawPath(h.shape);
            else
                p.drawRect(QRectF(h.centre - QPointF(6, 6), QSizeF(12, 12)));
        }

    // The legend.
    if (legendVisible_ && series_ > 0) {
        const QRectF lr = legendRect(size);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(lr);
        const QFont lf = pixelFont(font(), fontPx, legendBold_);
        const QFontMetricsF lfm(lf);
        p.setFont(lf);
        p.save();
        p.setClipRect(lr.adjusted(1, 1, -1, -1));
        const double lineH = lfm.height() + 2;
        for (int s = 1; s <= series_; ++s) {
            const double y = lr.top() + 4 + (s - 1) * lineH;
            if (y > lr.bottom())
                break;
            p.setPen(Qt::black);
            p.setBrush(seriesColor(s));
            p.drawRect(QRectF(lr.left() + 4, y + (lineH - 9) / 2, 9, 9));
            p.drawText(QRectF(lr.left() + 17, y, lr.width() - 20, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                       seriesLabel(s));
        }
        p.restore();
    }
    p.restore();
    if (hits)
        *hits = std::move(found);
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    draw(p, size(), nullptr);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

std::vector<Chart::Hit> Chart::currentHits() const
{
    // Laid out again rather than remembered from the last paint, so a change not yet painted counts.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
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
        l = QSize(int(std::lround(h * target.width() / target.height())), h);
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / l.width(), target.height() / l.height());
    painter.setClipRect(QRectF(0, 0, l.width(), l.height()));
    draw(painter, l, nullptr);
    painter.restore();
}

bool Chart::print(QPrinter& printer) const
{
    const QPageLayout::Orientation saved = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    bool ok = p.begin(&printer);
    if (ok) {
        const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
        render(p, QRectF(0, page.height() / 4, page.width(), page.height() / 2));
        ok = p.end();
    }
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
    if ((e->modifiers() & Qt::ControlModifier) && is3D()) {
        drag_ = Drag::Turn;
        dragRotation_ = rotation_;
        dragElevation_ = elevation_;
        return;
    }
    if (legendVisible_ && series_ > 0) {
        const QRectF lr = legendRect(size());
        if (lr.contains(pos)) {
            const bool corner = QLineF(lr.bottomRight(), QPointF(pos)).length() < 10;
            drag_ = corner ? Drag::SizeLegend : Drag::MoveLegend;
            dragLegendOffset_ = legendOffset_;
            dragLegendGrow_ = legendGrow_;
            return;
        }
    }
    const auto [series, point] = pointAt(pos);
    if (series > 0) {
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
