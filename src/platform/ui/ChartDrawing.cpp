// The chart's drawing, in the steps it paints: the title and footnote, the walls with their grid
// lines and value labels, the row labels, the data (far faces first), the selected point and the
// legend. The same drawing finds the points a click can hit.
#include "platform/ui/Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ks::ui {

namespace {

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

// Where one drawing of the chart falls at its size: the fonts, the room between title and
// footnote, the value scale, the plot area and the view of the chart's world.
struct Chart::Layout {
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

    Layout(const QSize& size, int px, const QFont& font) : W(size.width()), H(size.height()), fontPx(px), textFont(font), fm(font)
    {}

    double W, H;
    int fontPx;
    QFont textFont;
    QFontMetricsF fm;
    const double margin = 6;
    double top = 0, bottom = 0;

    Axis ax{};
    QStringList tickLabels;
    double labelW = 0;
    QRectF plot;

    // The world: rows along x (one unit each), series back along z in 3-D, values up to yw.
    bool three = false;
    double X = 1, Z = 0, yw = 1;
    View vw{};
    double ox = 0, oy = 0, sx = 1, sy = 1;
    double zFar = 0, xFar = 0, zNear = 0;

    QPointF at(double x, double y, double z) const { return QPointF(ox + sx * vw.u(x, z), oy - sy * vw.v(x, y, z)); }
    double yOf(double value) const { return std::clamp((value - ax.min) / (ax.max - ax.min), 0.0, 1.0) * yw; }
};

struct Chart::Face {
    QPolygonF poly;
    QColor fill;
    double depth;
    int series, point; // 0: no point (a ribbon between two points)
};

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

void Chart::draw(QPainter& p, const QSize& size, std::vector<Hit>* hits) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const Layout l = layout(size);
    p.fillRect(QRectF(0, 0, l.W, l.H), Qt::white);
    p.setFont(l.textFont);
    drawTexts(p, l);
    drawWalls(p, l);
    drawRowLabels(p, l);

    // The data, far faces first.
    std::vector<Face> faces;
    std::vector<Hit> found;
    if (isBar())
        barFaces(l, faces, found);
    else
        ribbonFaces(l, faces);
    std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth < y.depth; });
    for (const Face& f : faces) {
        p.setPen(QPen(f.fill.darker(160), 0.8));
        p.setBrush(f.fill);
        p.drawPolygon(f.poly);
    }
    if (!isBar())
        drawLines(p, l, found);

    drawSelection(p, found);
    drawLegend(p, l, size);
    p.restore();
    if (hits)
        *hits = std::move(found);
}

Chart::Layout Chart::layout(const QSize& size) const
{
    const int fontPx = std::max(9, QFontInfo(font()).pixelSize());
    Layout l(size, fontPx, pixelFont(font(), fontPx));

    // Room for the title at the top and the footnote at the bottom.
    l.top = l.margin;
    l.bottom = l.H - l.margin;
    if (!title_.isEmpty())
        l.top = l.top + QFontMetricsF(pixelFont(font(), fontPx + 3, true)).height() + 4;
    if (!footnote_.isEmpty())
        l.bottom = l.bottom - l.fm.height() - 4;

    scaleValueAxis(l);
    bool anyRowLabel = false;
    for (const QString& label : rowLabels_)
        anyRowLabel = anyRowLabel || !label.isEmpty();
    const double right = plotRight_ > 0 ? plotRight_ * l.W : (legendVisible_ ? legendLeft_ * l.W : l.W) - l.margin;
    l.plot = QRectF(l.margin + l.labelW + 6, l.top + l.fm.height() / 2, std::max(10.0, right - l.margin - l.labelW - 6 - 8),
                    std::max(10.0, l.bottom - (anyRowLabel ? l.fm.height() + 6 : 0) - l.top - l.fm.height() / 2));
    project(l);
    return l;
}

// The value axis: its scale, automatic or as set, and the labels of its divisions.
void Chart::scaleValueAxis(Layout& l) const
{
    Layout::Axis& ax = l.ax;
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
    for (int k = 0; k <= ax.divisions; ++k) {
        l.tickLabels << FormatChartValue(ax.min + k * (ax.max - ax.min) / ax.divisions, a.labelFormat);
        l.labelW = std::max(l.labelW, l.fm.horizontalAdvance(l.tickLabels.last()));
    }
}

// The view of the world: turned and tilted in 3-D, face on in 2-D, scaled into the plot area.
void Chart::project(Layout& l) const
{
    const QRectF& plot = l.plot;
    const bool three = l.three = is3D();
    const double X = l.X = std::max(1, rows_), Z = l.Z = three ? std::max(1, series_) : 0.0;
    const double th = qDegreesToRadians(three ? double(rotation_) : 90.0);
    const double ph = qDegreesToRadians(three ? double(elevation_) : 0.0);
    const Layout::View vw = l.vw = {std::sin(th), std::cos(th), std::sin(ph), std::cos(ph)};
    const double spanU = X * std::abs(vw.st) + Z * std::abs(vw.ct);
    const double yw = l.yw = std::max(0.1, spanU) * plot.height() / plot.width();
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
    l.sx = three ? std::min(plot.width() / du, plot.height() / dv) : plot.width() / du;
    l.sy = three ? l.sx : plot.height() / dv;
    l.ox = plot.left() + (plot.width() - l.sx * du) / 2 - l.sx * umin;
    l.oy = plot.top() + (plot.height() + l.sy * dv) / 2 + l.sy * vmin;
    l.zFar = three && vw.st > 0 ? Z : 0;
    l.xFar = vw.ct > 0 ? 0 : X;
    l.zNear = l.zFar == 0 ? Z : 0;
}

// The title at the top and the footnote at the bottom.
void Chart::drawTexts(QPainter& p, const Layout& l) const
{
    const double margin = l.margin;
    if (!title_.isEmpty()) {
        const QFont tf = pixelFont(font(), l.fontPx + 3, true);
        const QRectF r(margin, margin, l.W - 2 * margin, QFontMetricsF(tf).height());
        p.setFont(tf);
        p.setPen(titleColor_);
        p.drawText(r, int(titleAlign_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, title_);
        p.setFont(l.textFont);
    }
    if (!footnote_.isEmpty()) {
        const QRectF r(margin, l.H - margin - l.fm.height(), l.W - 2 * margin, l.fm.height());
        p.setPen(Qt::black);
        p.drawText(r, int(footAlign_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, footnote_);
    }
}

// Walls, grid lines and the value labels.
void Chart::drawWalls(QPainter& p, const Layout& l) const
{
    const bool three = l.three;
    const double X = l.X, Z = l.Z, yw = l.yw, zFar = l.zFar, xFar = l.xFar;
    const Layout::Axis& ax = l.ax;
    auto at = [&l](double x, double y, double z) { return l.at(x, y, z); };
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
        p.fillRect(l.plot, wall);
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
        p.drawText(QRectF(edge.x() - 4 - l.labelW - 2, edge.y() - l.fm.height() / 2, l.labelW + 2, l.fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, l.tickLabels[k]);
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
}

// Row labels under the front edge of the floor, leaving out those that would overlap.
void Chart::drawRowLabels(QPainter& p, const Layout& l) const
{
    double lastRight = -1e300;
    for (int r = 1; r <= rows_; ++r) {
        const QString label = rowLabel(r);
        if (label.isEmpty())
            continue;
        const QPointF pt = l.at(r - 0.5, 0, l.zNear);
        const double w = l.fm.horizontalAdvance(label);
        if (pt.x() - w / 2 < lastRight + 4)
            continue;
        p.drawText(QRectF(pt.x() - w / 2, pt.y() + 3, w + 1, l.fm.height()), Qt::AlignCenter, label);
        lastRight = pt.x() + w / 2;
    }
}

// The sides of each bar that face the viewer, and each bar's outline as the point a click hits.
void Chart::barFaces(const Layout& l, std::vector<Face>& faces, std::vector<Hit>& found) const
{
    const bool three = l.three;
    const Layout::View& vw = l.vw;
    auto at = [&l](double x, double y, double z) { return l.at(x, y, z); };
    const double viewX = vw.ct * vw.cp, viewY = vw.sp, viewZ = -vw.st * vw.cp;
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
            const double y1 = l.yOf(*v);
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
}

// In 3-D each line chart series is a ribbon: one face between each two neighbouring points.
void Chart::ribbonFaces(const Layout& l, std::vector<Face>& faces) const
{
    const bool three = l.three;
    auto at = [&l](double x, double y, double z) { return l.at(x, y, z); };
    for (int s = 1; s <= series_; ++s) {
        const double z0 = three ? s - 1 + 0.25 : 0, z1 = three ? s - 0.25 : 0;
        const QColor c = seriesColor(s);
        for (int r = 1; r < rows_ && three; ++r) {
            const auto a0 = data(r, s), a1 = data(r + 1, s);
            if (!a0 || !a1)
                continue;
            const double y0 = l.yOf(*a0), y1 = l.yOf(*a1);
            faces.push_back({QPolygonF{at(r - 0.5, y0, z0), at(r + 0.5, y1, z0), at(r + 0.5, y1, z1), at(r - 0.5, y0, z1)},
                             c.lighter(140), l.vw.depth(r, (y0 + y1) / 2, (z0 + z1) / 2), 0, 0});
        }
    }
}

// The line along the front edge of each ribbon, with a mark at every point.
void Chart::drawLines(QPainter& p, const Layout& l, std::vector<Hit>& found) const
{
    const bool three = l.three;
    for (int s = 1; s <= series_; ++s) {
        const double zFront = three ? (l.zNear == 0 ? s - 1 + 0.25 : s - 0.25) : 0;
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
            run << l.at(r - 0.5, l.yOf(*v), zFront);
        }
        flush();
        p.setBrush(c);
        p.setPen(QPen(Qt::black, 0.8));
        for (int r = 1; r <= rows_; ++r) {
            const auto v = data(r, s);
            if (!v)
                continue;
            const QPointF pt = l.at(r - 0.5, l.yOf(*v), zFront);
            p.drawEllipse(pt, 3.5, 3.5);
            QPainterPath shape;
            shape.addEllipse(pt, 7, 7);
            found.push_back({s, r, shape, pt});
        }
    }
}

// The selected point.
void Chart::drawSelection(QPainter& p, const std::vector<Hit>& found) const
{
    for (const Hit& h : found)
        if (h.series == selSeries_ && h.point == selPoint_) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 2, Qt::DotLine));
            if (isBar())
                p.drawPath(h.shape);
            else
                p.drawRect(QRectF(h.centre - QPointF(6, 6), QSizeF(12, 12)));
        }
}

void Chart::drawLegend(QPainter& p, const Layout& l, const QSize& size) const
{
    if (!legendVisible_ || series_ <= 0)
        return;
    const QRectF lr = legendRect(size);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(lr);
    const QFont lf = pixelFont(font(), l.fontPx, legendBold_);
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
        p.drawText(QRectF(lr.left() + 17, y, lr.width() - 20, lineH), Qt::AlignLeft | Qt::AlignVCenter, seriesLabel(s));
    }
    p.restore();
}

} // namespace ks::ui
