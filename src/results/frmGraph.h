#pragma once
// "Result Graphing": one athlete's marks in one event over time as a line or bar chart, flat or
// turnable, the goals last; opened from the athlete results window, printed on one page.
#include "core/EventKinds.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QDate>
#include <QPointer>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QMenuBar;
class QRadioButton;
class QToolBar;

namespace ks {

namespace ui {
class Chart;
class DateCombo;
class MultiColumnCombo;
class PanelStatusBar;
} // namespace ui

// One selected row as the graph reads it.
struct GraphRow {
    QDate start;
    qint32 score = 0;
    QString markYD;
    int event = 0;
    QString meetName;
};

// A goal's meet starts on this day.
bool IsGoalRow(const GraphRow& row);

// The plotted value of ROW: a running event's hundredths as stored; a field event's metres, or
// feet with ENGLISH.
double GraphValue(const GraphRow& row, bool field, bool english);

// The points of the rows in query order: the results in that order, then every goal, each at a
// position of its own (labels "GOAL"); positions from 0.
struct GraphPoints {
    std::vector<QString> labels;
    std::vector<double> values;
    std::vector<QString> meets; // the detail text of each point
    int best = 0;               // the best mark's position; the first met in query order on a tie
    double highest = 0, lowest = 0;
};
GraphPoints BuildGraphPoints(const std::vector<GraphRow>& rows, bool field, bool english);

// The value axis of HIGHEST and LOWEST: running events in fractions of a day, field events in
// metres or feet.
struct GraphScale {
    double minimum = 0, maximum = 0;
    int major = 1, minor = 0;
    QString format;
};
GraphScale GraphAxisScale(double highest, double lowest, bool field);

// " <name> <distance> <event> <since> to <today>".
QString GraphFootNote(const QString& athName, const QString& distance, const QString& event, const QDate& since,
                      const QDate& today);

// The mark of a point as the status bar shows it (value as the chart holds it: a time as a
// fraction of a day), with its three trailing spaces.
QString GraphPointMark(double chartValue, bool field, bool english);

class frmGRAPH : public ui::Form {
    Q_OBJECT
public:
    explicit frmGRAPH(QWidget* parent = nullptr);
    ~frmGRAPH() override;

    // --- public members (set before the first build) ------------------------------------
    qint32 theAthlete = 0;
    QString SinceDate;
    QString AthName;
    int theEvent = kEventDash;
    qint32 Distance = 0;
    void setFromForm(QWidget* form);
    // Loads the boxes and builds the first graph.
    void Load();

    // --- controls ------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction* mnuLine = nullptr;
    QAction* mnuBar = nullptr;
    QAction* mnu3D = nullptr;
    QAction* mnu2D = nullptr;
    QAction* mnuRefresh = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 13> SSCTool{};
    QComboBox* ComboArray4 = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QLineEdit* txtDist = nullptr;
    std::array<QRadioButton*, 2> optEnglish{};
    ui::Chart* TMChart = nullptr;
    ui::PanelStatusBar* StatusBar = nullptr;

    // --- state ---------------------------------------------------------------------------
    bool FieldEvent() const { return fieldEvent_; }
    bool BarChart() const { return barChart_; }
    bool HasGraph() const { return hasGraph_; }
    int BestPoint() const { return bestPoint_; }
    const GraphPoints& points() const { return points_; }
    bool outOfDate() const;

    // --- procedures ----------------------------------------------------------------------
    void GraphResults();
    QString GetSQL();
    void RefreshChart(int index);
    void HighLightPoint(int point);
    void ShowRotationButtons(bool visible);
    void ShowPointDetails(int series, int point);
    QString GetFootNote() const;
    // The chart on one landscape page of PRINTER; the clipboard is not used and the printer's
    // orientation comes back afterwards.
    bool PrintGraph(QPrinter& printer) const;

public slots:
    void SSCTool_Click(int index);
    void ComboArray4_Click();

protected:
    void LoadFormStrings() override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void markOutOfDate(bool outOfDate);
    bool english() const;
    void drawPoints(const QString& footNote);

    QPointer<QWidget> fromForm_;
    // The results window's filters as last read: a graph outlives its results window.
    bool showLegs_ = false, showGoals_ = false;
    int meetRow_ = 0;
    bool fieldEvent_ = false;
    bool barChart_ = false;
    int chartKind_ = 0;
    bool loading_ = false;
    bool hasGraph_ = false;
    int bestPoint_ = 0;
    GraphPoints points_;
    db::Recordset rsGraph_;
};

} // namespace ks
