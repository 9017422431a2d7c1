/*
 * Draws one athlete's results in one event as a line or bar chart over time, with goals placed
 * after the results. GraphResults runs the chain: GetSQL builds the query, its rows become
 * GraphRow records, BuildGraphPoints orders them, GraphAxisScale sets the axis, and drawPoints and
 * HighLightPoint fill the chart. Track marks travel as hundredths of a second and reach the chart
 * as fractions of a day; field marks are metres or feet throughout. The toolbar, the menus and the
 * status panel all lead to RefreshChart, while changing the event, start date or distance only
 * marks the graph as out of date. barChart_ must be set before points are drawn or looked up,
 * because it decides how they are laid out.
 */
#include "results/frmGraph.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Database.h"
#include "platform/db/sql/Quoting.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/StatusPanels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace ks {

namespace {

// Hundredths of a second in a day: the chart labels times as fractions of a day.
constexpr double kGraphDayHundredths = 8640000.0;

double GraphRound(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return RoundHalfEven(v * f) / f;
}

// SinceDate holds its day as text in this format, and Load, GetFootNote and GraphResults parse it
// back with the same one, so a change here must be made there too.
QString GraphShortDate(const QDate& d)
{
    return QLocale().toString(d, QLocale::ShortFormat);
}

// An invalid date gives an empty string, so a footnote without a start day still prints.
QString GraphMediumDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MMM-yy")) : QString();
}

} // namespace

// GraphRow carries no result kind, so this one fixed start day is all that tells a goal from a
// result. A result with that start day would be drawn as a goal.
bool IsGoalRow(const GraphRow& row)
{
    return row.start == QDate(1950, 1, 1);
}

// Turns a stored score into the number to plot. Field scores are stored negative, hence the abs;
// track scores pass through as hundredths of a second, and ENGLISH has no effect on them.
double GraphValue(const GraphRow& r, bool field, bool english)
{
    if (!field)
        return r.score;
    const bool metricMark = r.markYD == QLatin1String("M");
    // A mark flagged "M" is in centimetres, so -615 gives 6.15 m. Other marks are in hundredths of
    // an inch: -24000 is 240 inches, which gives 6.096 m here and 20 ft in the English branch
    // below.
    if (!english)
        return metricMark ? std::abs(r.score) / 100.0 : std::abs(r.score) * 2.54 / 10000.0;
    return metricMark ? std::abs(double(ConvertMark(r.score, QStringLiteral("M"), r.event))) / 12000.0
                      : std::abs(r.score) / 1200.0;
}

// Works in two passes: the first counts the results, so the second knows where the goals start.
// Rows read as goal, A, B end up as A at 0, B at 1 and the goal at 2. The three lists stay
// parallel, and best is a 0-based position in them.
GraphPoints BuildGraphPoints(const std::vector<GraphRow>& rows, bool field, bool english)
{
    GraphPoints g;
    const int n = int(rows.size());
    // Sized up front because the second pass writes by position and does not append.
    g.labels.assign(size_t(n), QString());
    g.values.assign(size_t(n), 0.0);
    g.meets.assign(size_t(n), QString());
    int results = 0;
    for (const GraphRow& r : rows)
        if (!IsGoalRow(r))
            ++results;
    // Results fill the first positions in order; every goal gets a position after them.
    int nextResult = 0;
    int nextGoal = results;
    bool first = true;
    for (const GraphRow& r : rows) {
        const double v = GraphValue(r, field, english);
        const bool goal = IsGoalRow(r);
        const int p = goal ? nextGoal++ : nextResult++;
        g.labels[size_t(p)] = goal ? QStringLiteral("GOAL") : GraphShortDate(r.start);
        g.values[size_t(p)] = v;
        g.meets[size_t(p)] = goal ? GetLocalText(2701, "GOAL") : r.meetName;
        // The scale starts from the first point, whatever the marks.
        if (first) {
            // Goals take part in the scale and in the choice of the best point as well. The query
            // sorts by start day, so a goal is often the row that sets these first values.
            g.highest = g.lowest = v;
            g.best = p;
            first = false;
            continue;
        }
        // The strict comparison keeps the earlier row on a tie, so a goal read first stays the
        // best point when a result only equals it. In field events the highest value is the best.
        if (v > g.highest) {
            g.highest = v;
            if (field)
                g.best = p;
        }
        // In track events the lowest time is the best, so best moves here and not with the highest
        // value.
        if (v < g.lowest) {
            g.lowest = v;
            if (!field)
                g.best = p;
        }
    }
    return g;
}

// Gives the value axis some room around the marks. Input is in the units of GraphValue; for track
// the limits come out as fractions of a day, to match what drawPoints puts on the chart.
GraphScale GraphAxisScale(double highest, double lowest, bool field)
{
    GraphScale s;
    // Half the spread of the marks, used only to lower the bottom of a track axis.
    const double mid = (highest - lowest) / 2;
    if (!field) {
        // Whole seconds, at least a tenth above the slowest time. Marks of 11.80 and 12.50 (1180
        // and 1250) give 13.1, so the top is 13; the bottom is 11.45 rounded to 11, and the axis
        // gets 2 divisions.
        const double top = RoundHalfEven(highest / 100 + 0.6);
        double bottom = RoundHalfEven((lowest - mid) / 100);
        // Rounding can lift the bottom to the fastest time or above it. Marks of 1190 and 1200
        // give 11.85, which rounds to 12, so it is lowered to 11. This also keeps the axis from
        // having no height when all marks are equal.
        if (!(bottom * 100 < lowest))
            bottom -= 1;
        s.maximum = top / 86400;
        s.minimum = bottom / 86400;
        // One division per second, up to ten; longer spans share ten divisions.
        s.major = int(std::min(top - bottom, 10.0));
        s.minor = 2;
        s.format = QStringLiteral(":mm:ss.hh");
    } else {
        s.maximum = GraphRound(highest + 0.16, 2);
        // Marks of 5.80 and 6.15 give an axis from 5.24 to 6.31. The floor of zero keeps very
        // short marks from pulling the axis below nothing.
        s.minimum = std::max(0.0, GraphRound(lowest - 0.56, 2));
        s.major = 1;
        s.minor = 0;
        s.format = QStringLiteral("####.##");
    }
    return s;
}

// For field events DISTANCE is empty, which simply leaves two spaces in a row.
QString GraphFootNote(const QString& athName, const QString& distance, const QString& event, const QDate& since,
                      const QDate& today)
{
    return QStringLiteral(" ") + athName + QStringLiteral(" ") + distance + QStringLiteral(" ") + event + QStringLiteral(" ")
           + GraphMediumDate(since) + QStringLiteral(" to ") + GraphMediumDate(today);
}

// Takes the value as the chart holds it, so a track value is a fraction of a day and not
// hundredths. The trailing blanks separate the mark from the meet name that ShowPointDetails
// appends.
QString GraphPointMark(double v, bool field, bool english)
{
    const QString tail = QStringLiteral("   ");
    // Multiplying back by the hundredths in a day leaves a small floating-point error, which the
    // rounding removes before the cast could cut a hundredth off.
    if (!field)
        return FormatTime(qint32(RoundHalfEven(v * kGraphDayHundredths)), true) + tail;
    if (!english) {
        QString m = QString::number(v, 'f', 2);
        // Marks under one metre lose the leading zero: 0.95 is shown as .95m.
        if (m.startsWith(QLatin1String("0.")))
            m.remove(0, 1);
        return m + QStringLiteral("m") + tail;
    }
    // 18.52 ft splits into 18 feet and 0.52 * 12 = 6.24 inches, shown as 18' 06.24". The
    // hundredths are rounded, not truncated, because 6.24 - 6 is not exact in binary.
    const int feet = int(std::floor(v));
    const double inches = GraphRound((v - feet) * 12, 2);
    const int whole = int(std::floor(inches));
    const int hundredths = int(RoundHalfEven((inches - whole) * 100));
    return QString::number(feet) + QStringLiteral("' ") + QStringLiteral("%1").arg(whole, 2, 10, QLatin1Char('0'))
           + QStringLiteral(".") + QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0')) + QStringLiteral("\"") + tail;
}

// The controls are built before formLoad, since both Load and LoadFormStrings work on them.
frmGRAPH::frmGRAPH(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Result Graphing"));
    setWindowFlag(Qt::Window, true);
    resize(760, 520);
    buildControls();
    ui::Form::formLoad(QStringLiteral("frmGRAPH"));
}

// Covers a window destroyed without a close event; otherwise closeEvent has closed the recordset
// already.
frmGRAPH::~frmGRAPH()
{
    rsGraph_.Close();
}

// GetSQL looks up the filter controls of this window by object name. With null, the filter values
// read last stay in force.
void frmGRAPH::setFromForm(QWidget* form)
{
    fromForm_ = form;
}

// Object names matter here: LoadFormStrings finds the controls to caption by them, so renaming one
// loses its translated text.
void frmGRAPH::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    QMenu* type = menuBar->addMenu(QStringLiteral("&Chart Type"));
    type->setObjectName(QStringLiteral("mnuChartType"));
    mnuLine = type->addAction(QStringLiteral("&Line Chart"));
    mnuBar = type->addAction(QStringLiteral("&Bar Chart"));
    QMenu* dims = menuBar->addMenu(QStringLiteral("&3D/2D"));
    mnu3D = dims->addAction(QStringLiteral("&3D"));
    mnu2D = dims->addAction(QStringLiteral("&2D"));
    mnuRefresh = menuBar->addAction(QStringLiteral("&Refresh"));
    mnuLine->setObjectName(QStringLiteral("mnuLine"));
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    mnuRefresh->setObjectName(QStringLiteral("mnuRefresh"));
    connect(mnuLine, &QAction::triggered, this, [this] { SSCTool_Click(0); });
    connect(mnuBar, &QAction::triggered, this, [this] { SSCTool_Click(1); });
    connect(mnu3D, &QAction::triggered, this, [this] { SSCTool_Click(2); });
    connect(mnu2D, &QAction::triggered, this, [this] { SSCTool_Click(3); });
    connect(mnuRefresh, &QAction::triggered, this, [this] { SSCTool_Click(8); });

    vsETools = new QToolBar(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    // The index is at once the place in SSCTool, the part of the object name used for tooltips,
    // and the case in SSCTool_Click. Number 9 is not used, so no action is stored in that slot.
    const struct {
        int index;
        const char* text;
        const char* tip;
    } tools[] = {{0, "Line", "Line Graph"}, {1, "Bar", "Bar Graph"},    {2, "3D", "Show in 3D"},
                 {3, "2D", "Show in 2D"},   {4, "Left", "Rotate Left"}, {5, "Right", "Rotate Right"},
                 {6, "Up", "Rotate Up"},    {7, "Down", "Rotate Down"}, {8, "Refresh", "Refresh Graph"},
                 {10, "Help", "Help"},      {11, "Print", "Print"},     {12, "Exit", "Exit this Form"}};
    for (const auto& t : tools) {
        QAction* a = vsETools->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        const int i = t.index;
        connect(a, &QAction::triggered, this, [this, i] { SSCTool_Click(i); });
        SSCTool[size_t(i)] = a;
    }
    outer->addWidget(vsETools);

    auto* row = new QHBoxLayout;
    ComboArray4 = new QComboBox(this);
    ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    row->addWidget(ComboArray4);
    auto* since = new QLabel(QStringLiteral("Start Date:"), this);
    since->setObjectName(QStringLiteral("lblSince"));
    row->addWidget(since);
    SSDateSince = new ui::DateCombo(this, QStringLiteral("SSDateSince"));
    row->addWidget(SSDateSince);
    CSCboMeetType = new ui::MultiColumnCombo(this, QStringLiteral("CSCboMeetType"));
    CSCboMeetType->setDisplayCol(0);
    row->addWidget(CSCboMeetType);
    txtDist = new QLineEdit(this);
    txtDist->setObjectName(QStringLiteral("txtDist"));
    txtDist->setMaximumWidth(60);
    row->addWidget(txtDist);
    auto* units = new QButtonGroup(this);
    const char* unitTexts[2] = {"Show Metric", "Show English"};
    for (int i = 0; i < 2; ++i) {
        optEnglish[size_t(i)] = new QRadioButton(QString::fromLatin1(unitTexts[i]), this);
        optEnglish[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("optEnglish"), i));
        units->addButton(optEnglish[size_t(i)]);
        row->addWidget(optEnglish[size_t(i)]);
        // A change of units redraws at once, unlike the date or distance, which only mark the
        // graph as out of date. The clicked signal comes from the user alone, so the setChecked
        // below does not start a redraw.
        connect(optEnglish[size_t(i)], &QRadioButton::clicked, this, [this] { SSCTool_Click(8); });
    }
    optEnglish[0]->setChecked(true);
    row->addStretch(1);
    outer->addLayout(row);

    TMChart = new ui::Chart(this, QStringLiteral("TMChart"));
    outer->addWidget(TMChart, 1);
    connect(TMChart, &ui::Chart::PointSelected, this, &frmGRAPH::ShowPointDetails);
    StatusBar = new ui::PanelStatusBar(this, QStringLiteral("StatusBar"));
    StatusBar->addPanel(1500);
    StatusBar->addPanel(0);
    StatusBar->addPanel(2600, GetLocalText(669, "The Graph needs to be Refreshed"));
    outer->addWidget(StatusBar);
    // Panel 2 is the "needs to be Refreshed" notice; clicking it does the same as the Refresh
    // button.
    connect(StatusBar, &ui::PanelStatusBar::PanelClick, this, [this](int panel) {
        if (panel == 2) {
            RefreshChart(chartKind_);
            markOutOfDate(false);
        }
    });
    // The activated signal is sent only for a choice by the user. Code that sets the row itself,
    // as Load does, has to call ComboArray4_Click afterwards.
    connect(ComboArray4, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboArray4_Click(); });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] { markOutOfDate(true); });
    connect(txtDist, &QLineEdit::editingFinished, this, [this] { markOutOfDate(true); });
}

// Fills the lists, presets the choices and draws the first graph. It ends by clearing the
// out-of-date state, which the preset steps have raised on the way.
void frmGRAPH::Load()
{
    barChart_ = false;
    // While this is set GraphResults returns at once, so nothing that fires during the filling of
    // the lists can query with half-set choices.
    loading_ = true;
    chartKind_ = 0;
    FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), kEventDash,
                       kEventWeightThrow);
    LoadMeetTypeCombo(this);
    loading_ = false;
    // Today stands for "no start date": GraphResults adds a date condition only for another day.
    SSDateSince->setDate(Today());
    if (!SinceDate.isEmpty())
        SSDateSince->setDate(QLocale().toDate(SinceDate, QLocale::ShortFormat));
    // Rows follow the event numbers, which start at 1, so event n is row n - 1. An event outside
    // the list is brought to its nearest end.
    ComboArray4->setCurrentIndex(qBound(0, theEvent - 1, ComboArray4->count() - 1));
    // Must come before the distance is set: it decides fieldEvent_, tested next, and empties the
    // distance box for field events.
    ComboArray4_Click();
    if (!fieldEvent_)
        txtDist->setText(QString::number(Distance));
    TMChart->setChartType(ui::ChartType::Line3D);
    GraphResults();
    markOutOfDate(false);
}

void frmGRAPH::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Built once, on the first call, and shared by later windows. The last number of each entry is
    // the id of its text.
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 654},
            {QStringLiteral("lblSince"), -1, P::Caption, 485},
            {QStringLiteral("optEnglish"), 0, P::Caption, 657},
            {QStringLiteral("optEnglish"), 1, P::Caption, 656},
            {QStringLiteral("mnuChartType"), -1, P::Caption, 670},
            {QStringLiteral("mnuLine"), -1, P::Caption, 671},
            {QStringLiteral("mnuBar"), -1, P::Caption, 672},
            {QStringLiteral("mnuRefresh"), -1, P::Caption, 676},
        };
        const std::pair<int, int> tips[] = {{0, 659}, {1, 660}, {2, 661}, {3, 662},  {4, 663},  {5, 664},
                                            {6, 665}, {7, 666}, {8, 667}, {10, 668}, {11, 145}, {12, 146}};
        for (const auto& [i, id] : tips)
            t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

// The conversion option has to be on as well: with it off the radio buttons are hidden, and a
// choice left in them must not count.
bool frmGRAPH::english() const
{
    return gOptShowConversion && optEnglish[1]->isChecked();
}

// Keeps the notice, the Refresh button and the Refresh menu row in step; outOfDate reads the state
// back from these three, as there is no separate flag.
void frmGRAPH::markOutOfDate(bool outOfDate)
{
    StatusBar->panel(2)->setVisible(outOfDate);
    SSCTool[8]->setEnabled(outOfDate);
    mnuRefresh->setEnabled(outOfDate);
}

// Asks isHidden rather than isVisible, because isVisible is also false while the window itself is
// not yet shown.
bool frmGRAPH::outOfDate() const
{
    return !StatusBar->panel(2)->isHidden() && SSCTool[8]->isEnabled() && mnuRefresh->isEnabled();
}

// Event numbers from kEventHighJump on count as field events, which have no distance and may be
// shown in either unit. The graph is not redrawn here.
void frmGRAPH::ComboArray4_Click()
{
    fieldEvent_ = ComboArray4->currentIndex() + 1 >= kEventHighJump;
    if (fieldEvent_)
        txtDist->clear();
    txtDist->setEnabled(!fieldEvent_);
    const bool units = fieldEvent_ && gOptShowConversion;
    optEnglish[0]->setVisible(units);
    optEnglish[1]->setVisible(units);
    markOutOfDate(true);
}

// Returns a SELECT that ends inside its WHERE part, without ORDER BY, because GraphResults still
// appends the date condition and the sort order. Nothing that closes the WHERE may be added at the
// end.
QString frmGRAPH::GetSQL()
{
    // The results window's filters, read while it is open and kept for when it is not.
    if (fromForm_) {
        if (auto* legs = fromForm_->findChild<QCheckBox*>(QStringLiteral("SSCFilter(3)")))
            showLegs_ = legs->isChecked();
        if (auto* goals = fromForm_->findChild<QCheckBox*>(QStringLiteral("SSCFilter(5)")))
            showGoals_ = goals->isChecked();
        if (auto* meets = fromForm_->findChild<QComboBox*>(QStringLiteral("cboMeets")))
            meetRow_ = meets->currentIndex();
    }
    QString q =
        QStringLiteral("SELECT RESULT.*, MEET.* FROM RESULT INNER JOIN MEET ON RESULT.Meet = MEET.Meet WHERE RESULT.ATHLETE=")
        + QString::number(theAthlete);
    // Opens a bracket that the next statement closes, with or without the goals. Without it the
    // "or" terms would escape the athlete condition and bring in other athletes' rows.
    q += showLegs_ ? QStringLiteral(" AND (RESULT.I_R='%1' or RESULT.I_R='%2' ").arg(kKindIndividual, kKindRelayLeg)
                   : QStringLiteral(" AND (RESULT.I_R='%1' ").arg(kKindIndividual);
    q += showGoals_ ? QStringLiteral(" or RESULT.I_R='%1')").arg(kKindGoal) : QStringLiteral(")");
    q += SelectedMeetFilter(meetRow_, 0);
    q += QStringLiteral(" AND Result.Event=") + QString::number(ComboArray4->currentIndex() + 1);
    // An empty or zero distance adds no condition, which is the case for field events. A huge
    // typed number is capped at the largest 32-bit integer.
    const double d = RoundHalfEven(ValText(txtDist->text().trimmed()));
    if (d > 0)
        q += QStringLiteral(" AND Result.Distance=") + NumberSql(std::min(d, 2147483647.0));
    // Row 0 of the list means every meet type.
    if (CSCboMeetType->currentIndex() > 0)
        q += QStringLiteral(" AND MEET.MTYPE=") + db::sql::QuoteText(CSCboMeetType->value().trimmed());
    // The sign tells the two sorts of mark apart: field marks are negative and times positive. A
    // score of 0 fits neither and is left out.
    q += fieldEvent_ ? QStringLiteral(" AND RESULT.SCORE < 0") : QStringLiteral(" AND RESULT.SCORE>0");
    return q;
}

// Reads SinceDate, so GraphResults calls it only after settling that date.
QString frmGRAPH::GetFootNote() const
{
    return GraphFootNote(AthName, txtDist->text(), ComboArray4->currentText(), QLocale().toDate(SinceDate, QLocale::ShortFormat),
                         Today());
}

// Reads the rows and redraws the chart with the present choices. A failed read closes the window;
// fewer than two rows gives a message and leaves the chart data as it was. Callers must set
// barChart_ first.
void frmGRAPH::GraphResults()
{
    if (loading_)
        return;
    ui::DoEvents();
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmGRAPH.GraphResults"));
    std::vector<GraphRow> rows;
    QString title;
    const bool read = RunHandledStep(
        [&] {
            QString q = GetSQL();
            db::Params params;
            const QDate since = SSDateSince->date();
            if (since.isValid() && since.daysTo(Today()) != 0) {
                // Goals carry an early fixed start day, so a date condition alone would drop them;
                // when they are shown they are let through by their kind. The day itself goes in
                // as a parameter.
                q += QStringLiteral(" AND (Start >= ?")
                     + (showGoals_ ? QStringLiteral(" or RESULT.I_R='%1')").arg(kKindGoal) : QStringLiteral(")"));
                params.add(db::Variant(since));
            }
            if (CSCboMeetType->currentIndex() > 0)
                title = GetLocalText(1867, "Meet Type: ") + CSCboMeetType->currentText() + QStringLiteral(" ");
            // Sorting by start day gives BuildGraphPoints its order from left to right, and puts
            // goals in front of the results.
            q += QStringLiteral(" ORDER BY Start, F_P Desc,Score;");
            rsGraph_.Close();
            rsGraph_ = gDb.OpenRecordset(q, db::dbOpenDynaset, 0, params);
            for (; !rsGraph_.Eof(); rsGraph_.MoveNext()) {
                GraphRow r;
                r.start = FieldDate(rsGraph_.Value(QStringLiteral("Start")));
                r.score = qint32(rsGraph_.Value(QStringLiteral("Score")).nzLong());
                r.markYD = rsGraph_.Value(QStringLiteral("Mark_YD")).nzString();
                r.event = int(rsGraph_.Value(QStringLiteral("RESULT.Event")).nzLong());
                r.meetName = rsGraph_.Value(QStringLiteral("MName")).nzString();
                rows.push_back(r);
            }
        },
        onFailure);
    if (!read) {
        close();
        return;
    }
    // Goals count towards the two rows, so one result with one goal is enough.
    if (rows.size() < 2) {
        ui::MsgBox(GetLocalText(1868, "You need at least 2 results to graph that Event."), ui::vbOKOnly, QString(), this);
        return;
    }
    // From here on event no longer closes the window when it becomes active.
    hasGraph_ = true;
    points_ = BuildGraphPoints(rows, fieldEvent_, english());
    // The chart counts its points from 1, BuildGraphPoints from 0.
    bestPoint_ = points_.best + 1;
    // The graph starts at its first result (a goal's day is no start).
    for (const GraphRow& r : rows)
        if (!IsGoalRow(r)) {
            // A start day already set is kept unless a goal heads the rows; then the day of the
            // first real result replaces it.
            if (SinceDate.isEmpty() || IsGoalRow(rows.front()))
                SinceDate = GraphShortDate(r.start);
            break;
        }
    // A Change signal from the date box would mark the graph as out of date while it is being
    // drawn.
    SSDateSince->blockSignals(true);
    SSDateSince->setDate(QLocale().toDate(SinceDate, QLocale::ShortFormat));
    SSDateSince->blockSignals(false);
    const GraphScale scale = GraphAxisScale(points_.highest, points_.lowest, fieldEvent_);
    // Both value axes get the same limits, and automatic scaling is off so that these limits hold.
    for (int axis : {0, 1}) {
        ui::ChartAxis& a = TMChart->valueAxis(axis);
        a.autoScale = false;
        a.minimum = scale.minimum;
        a.maximum = scale.maximum;
        a.majorDivisions = scale.major;
        a.minorDivisions = scale.minor;
        a.labelFormat = scale.format;
    }
    TMChart->axesChanged();
    drawPoints(GetFootNote());
    if (!title.isEmpty()) {
        TMChart->setTitle(title);
        TMChart->setTitleColor(QColor(255, 0, 0));
        TMChart->setTitleAlignment(Qt::AlignTop | Qt::AlignRight);
    }
    HighLightPoint(bestPoint_);
}

// Lays the points out in one of two ways: bars are n series of one row, so each has its own legend
// entry, while the line is one series of n rows. HighLightPoint and ShowPointDetails rely on this
// layout.
void frmGRAPH::drawPoints(const QString& footNote)
{
    const int n = int(points_.values.size());
    // 1180 hundredths become 1180 / 8640000 of a day, the same as 11.8 / 86400, which matches the
    // limits from GraphAxisScale.
    auto chartValue = [this](double v) { return fieldEvent_ ? v : v / kGraphDayHundredths; };
    if (barChart_) {
        TMChart->setLegendVisible(true);
        TMChart->setLegendBold(true);
        TMChart->setPlotRight(0.8);
        TMChart->setLegendSpan(0.8, 1.0);
        TMChart->setRowCount(1);
        TMChart->setSeriesCount(n);
        for (int c = 0; c < n; ++c) {
            TMChart->setData(1, c + 1, chartValue(points_.values[size_t(c)]));
            TMChart->setSeriesLabel(c + 1, points_.labels[size_t(c)]);
        }
    } else {
        TMChart->setLegendVisible(false);
        TMChart->setSeriesCount(1);
        TMChart->setRowCount(n);
        for (int r = 0; r < n; ++r) {
            TMChart->setData(r + 1, 1, chartValue(points_.values[size_t(r)]));
            TMChart->setRowLabel(r + 1, points_.labels[size_t(r)]);
        }
        TMChart->setSeriesLabel(1, GetLocalText(297, "Results"));
    }
    TMChart->setFootnote(footNote);
    TMChart->setFootnoteAlignment(Qt::AlignBottom | Qt::AlignRight);
}

// POINT counts from 1. It is the series number in a bar chart and the row number in a line chart,
// so the arguments change places.
void frmGRAPH::HighLightPoint(int point)
{
    if (barChart_) {
        TMChart->setSelection(point, 1);
        ShowPointDetails(point, 1);
    } else {
        TMChart->setSelection(1, point);
        ShowPointDetails(1, point);
    }
}

// Runs for a click on the chart and for the highlighted best point. The value is read back from
// the chart, in the units GraphPointMark expects; a place without data or outside the lists leaves
// the panels alone.
void frmGRAPH::ShowPointDetails(int series, int point)
{
    const int at = barChart_ ? series : point;
    const std::optional<double> v = barChart_ ? TMChart->data(1, series) : TMChart->data(point, 1);
    if (!v || at < 1 || at > int(points_.meets.size()))
        return;
    StatusBar->setPanelText(1, GraphPointMark(*v, fieldEvent_, english()) + points_.meets[size_t(at - 1)] + QStringLiteral(" "));
    StatusBar->setPanelText(0, QStringLiteral(" ") + points_.labels[size_t(at - 1)] + QStringLiteral(" "));
}

// Tools 4 to 7 turn and tilt the chart, which has a visible effect only in 3D, so the 2D view
// hides them.
void frmGRAPH::ShowRotationButtons(bool visible)
{
    for (int i = 4; i <= 7; ++i)
        SSCTool[size_t(i)]->setVisible(visible);
}

// INDEX is 0 for a line and 1 for a bar chart; other values do nothing. It puts the chart back to
// 3D, so a 2D view does not survive a refresh. The callers clear the out-of-date state and, if
// needed, store the kind.
void frmGRAPH::RefreshChart(int index)
{
    if (index < 0 || index > 1)
        return;
    StatusBar->panel(2)->setVisible(false);
    // Taken over before GraphResults runs, since that reads SinceDate for the footnote and writes
    // it back to the date box.
    SinceDate = GraphShortDate(SSDateSince->date());
    ShowRotationButtons(true);
    TMChart->setVisible(false);
    TMChart->setElevation(0);
    if (index == 1) {
        // The quarter turn is made only when the kind really changes; otherwise each refresh would
        // turn the chart further.
        if (!barChart_)
            TMChart->setRotation(TMChart->rotation() - 90);
        TMChart->setChartType(ui::ChartType::Bar3D);
        barChart_ = true;
    } else {
        if (barChart_)
            TMChart->setRotation(TMChart->rotation() + 90);
        TMChart->setChartType(ui::ChartType::Line3D);
        barChart_ = false;
    }
    // barChart_ has its new value by now, which drawPoints needs to choose the layout.
    GraphResults();
    TMChart->setVisible(true);
}

// The one entry point for toolbar and menu commands; numbers without a case are ignored.
void frmGRAPH::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
    case 1:
        RefreshChart(index);
        markOutOfDate(false);
        // Remembered for Refresh and for the status panel, which redraw the kind chosen last.
        chartKind_ = index;
        break;
    case 2:
        StatusBar->panel(2)->setVisible(false);
        TMChart->setElevation(0);
        // The two angles are 90 degrees apart, the same difference RefreshChart applies when it
        // changes the kind.
        TMChart->setRotation(barChart_ ? 10 : 100);
        TMChart->setChartType(barChart_ ? ui::ChartType::Bar3D : ui::ChartType::Line3D);
        ShowRotationButtons(true);
        break;
    case 3:
        StatusBar->panel(2)->setVisible(false);
        TMChart->setChartType(barChart_ ? ui::ChartType::Bar2D : ui::ChartType::Line2D);
        ShowRotationButtons(false);
        break;
    case 4: TMChart->setRotation(TMChart->rotation() - 10); break;
    case 5: TMChart->setRotation(TMChart->rotation() + 10); break;
    case 6: TMChart->setElevation(TMChart->elevation() - 10); break;
    case 7: TMChart->setElevation(TMChart->elevation() + 10); break;
    case 8:
        RefreshChart(chartKind_);
        markOutOfDate(false);
        break;
    case 10: ui::ShowHelp(this); break;
    case 11: {
        QPrinter printer(QPrinter::HighResolution);
        // Nothing is printed when the printer choice is cancelled.
        if (ui::host().choosePrinter(printer, this))
            PrintGraph(printer);
        break;
    }
    case 12: close(); break;
    default: break;
    }
}

bool frmGRAPH::PrintGraph(QPrinter& printer) const
{
    return TMChart->print(printer);
}

// The close is queued so that the activation event is finished before the window goes away. This
// is how a window whose first query gave too few rows disappears after its message.
bool frmGRAPH::event(QEvent* e)
{
    // A window that never drew a graph has nothing to show.
    if (e->type() == QEvent::WindowActivate && !hasGraph_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return ui::Form::event(e);
}

// An error while closing the recordset is passed over, so it can't keep the window open.
void frmGRAPH::closeEvent(QCloseEvent* e)
{
    RunHandledStep([this] { rsGraph_.Close(); }, GoOnSilently());
    e->accept();
}

} // namespace ks
