#pragma once
// The chart control: line and bar charts of a grid of cells (rows by series), flat or in a
// turnable pseudo-3-D view, with row and series labels, a legend, a title and a footnote, value
// axes with their own scales and label formats, selection of single points, Ctrl+C to copy its
// picture and printing straight to a printer.
//
// Rows and series count from 1, as the chart's callers number their points. In the 3-D view the
// rows run along the floor's width and the series go back in depth; the rotation turns the view
// about the vertical axis (90: the rows face the viewer, 0: the series do), the elevation tilts
// it (positive: seen from above).
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace ks::ui {

// The chart kinds, numbered as the program's code stores them.
enum class ChartType { Bar3D = 0, Bar2D = 1, Line3D = 2, Line2D = 3 };

struct ChartAxis {
    bool autoScale = true;
    double minimum = 0;
    double maximum = 1;
    int majorDivisions = 5;
    int minorDivisions = 0;
    // "####.##" style digit patterns, or a time pattern such as ":mm:ss.hh" for values that are
    // fractions of a day (mm minutes, ss seconds, hh hundredths); empty: the plain number.
    QString labelFormat;
};

// A value axis label as FORMAT writes it.
QString FormatChartValue(double value, const QString& format);

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr, const QString& name = QString());

    // --- data ---------------------------------------------------------------------------------
    void setChartType(ChartType type);
    ChartType chartType() const { return type_; }
    bool isBar() const { return type_ == ChartType::Bar3D || type_ == ChartType::Bar2D; }
    bool is3D() const { return type_ == ChartType::Bar3D || type_ == ChartType::Line3D; }

    // Changing a count keeps the cells that still fit; new cells are empty (a gap: no point).
    void setRowCount(int rows);
    int rowCount() const { return rows_; }
    void setSeriesCount(int series);
    int seriesCount() const { return series_; }
    void setData(int row, int series, double value);
    void clearData(int row, int series);
    std::optional<double> data(int row, int series) const;
    void setRowLabel(int row, const QString& label);
    QString rowLabel(int row) const;
    void setSeriesLabel(int series, const QString& label);
    QString seriesLabel(int series) const;
    QColor seriesColor(int series) const;

    // --- texts, legend and plot area --------------------------------------------------------
    void setTitle(const QString& text);
    QString title() const { return title_; }
    void setTitleColor(const QColor& color);
    void setTitleAlignment(Qt::Alignment alignment);
    void setFootnote(const QString& text);
    QString footnote() const { return footnote_; }
    void setFootnoteAlignment(Qt::Alignment alignment);
    void setLegendVisible(bool on);
    bool legendVisible() const { return legendVisible_; }
    void setLegendBold(bool on);
    // The legend between these fractions of the chart's width (a person can drag it elsewhere).
    void setLegendSpan(double left, double right);
    // Where the legend stands now, in the widget's pixels.
    QRectF legendArea() const { return legendRect(size()); }
    // The plot area's right edge as a fraction of the chart's width; 0: as the chart places it.
    void setPlotRight(double fraction);

    // --- axes ----------------------------------------------------------------------------------
    // 0: the value axis the values are drawn against; 1: the second value axis, kept with the
    // same settings for callers that set both (the chart draws against the first).
    ChartAxis& valueAxis(int which = 0) { return axes_[which == 1 ? 1 : 0]; }
    const ChartAxis& valueAxis(int which = 0) const { return axes_[which == 1 ? 1 : 0]; }
    // Call after changing an axis through valueAxis().
    void axesChanged() { update(); }

    // --- 3-D view --------------------------------------------------------------------------
    // The rotation is kept in 0..359; the elevation in -90..90.
    void setRotation(int degrees);
    int rotation() const { return rotation_; }
    void setElevation(int degrees);
    int elevation() const { return elevation_; }

    // --- selection -------------------------------------------------------------------------
    // Marks a point as selected without raising PointSelected; (0, 0) clears the mark.
    void setSelection(int series, int point);
    int selectedSeries() const { return selSeries_; }
    int selectedPoint() const { return selPoint_; }
    // The point under a position of the widget, as a click there would select it; (0, 0) for none.
    QPair<int, int> pointAt(const QPoint& pos) const;
    // Where a point is drawn (its centre), for tests and pop-ups; invalid when it is not drawn.
    QPoint pointPosition(int series, int point) const;

    // --- picture, clipboard, printing ------------------------------------------------------
    // The chart drawn at SIZE (its own size when empty).
    QImage picture(const QSize& size = QSize()) const;
    // Puts the picture on the clipboard through the host; false when there is nothing to copy.
    bool copyToClipboard();
    // Draws the chart into TARGET at the proportions of LOGICAL (its own size when empty).
    void render(QPainter& painter, const QRectF& target, const QSize& logical = QSize()) const;
    // One landscape page: the chart across the page's width, half the page high, a quarter of
    // the page from the top. The printer's own orientation is put back afterwards, so the next
    // job prints as it would have. The clipboard is not used. False when the printer failed.
    bool print(QPrinter& printer) const;

signals:
    // A click on a point (a bar in the bar chart), series and point from 1.
    void PointSelected(int series, int point);
    // A click that hit no point: the selection is gone.
    void SelectionCleared();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QSize sizeHint() const override { return {480, 320}; }

private:
    struct Hit {
        int series, point;
        QPainterPath shape;
        QPointF centre;
    };
    struct Layout;
    struct Face;
    // Draws into P at LOGICAL size; fills HITS when given.
    void draw(QPainter& p, const QSize& logical, std::vector<Hit>* hits) const;
    // The steps of draw (ChartDrawing.cpp).
    Layout layout(const QSize& logical) const;
    void scaleValueAxis(Layout& l) const;
    void project(Layout& l) const;
    void drawTexts(QPainter& p, const Layout& l) const;
    void drawWalls(QPainter& p, const Layout& l) const;
    void drawRowLabels(QPainter& p, const Layout& l) const;
    void barFaces(const Layout& l, std::vector<Face>& faces, std::vector<Hit>& found) const;
    void ribbonFaces(const Layout& l, std::vector<Face>& faces) const;
    void drawLines(QPainter& p, const Layout& l, std::vector<Hit>& found) const;
    void drawSelection(QPainter& p, const std::vector<Hit>& found) const;
    void drawLegend(QPainter& p, const Layout& l, const QSize& logical) const;
    QRectF legendRect(const QSize& logical) const;
    std::vector<Hit> currentHits() const;
    void resizeCells(int rows, int series);
    int cellIndex(int row, int series) const { return (row - 1) * series_ + (series - 1); }

    ChartType type_ = ChartType::Line3D;
    int rows_ = 0, series_ = 0;
    std::vector<std::optional<double>> cells_;
    QStringList rowLabels_, seriesLabels_;
    QString title_, footnote_;
    QColor titleColor_{Qt::black};
    Qt::Alignment titleAlign_ = Qt::AlignHCenter, footAlign_ = Qt::AlignLeft;
    bool legendVisible_ = false, legendBold_ = false;
    double legendLeft_ = 0.8, legendRight_ = 1.0, plotRight_ = 0;
    QPointF legendOffset_; // where a person dragged the legend, in pixels
    QSizeF legendGrow_;    // and how much larger they made it
    ChartAxis axes_[2];
    int rotation_ = 30, elevation_ = 20;
    int selSeries_ = 0, selPoint_ = 0;
    enum class Drag { None, Turn, MoveLegend, SizeLegend } drag_ = Drag::None;
    QPoint dragFrom_;
    int dragRotation_ = 0, dragElevation_ = 0;
    QPointF dragLegendOffset_;
    QSizeF dragLegendGrow_;
};

} // namespace ks::ui
