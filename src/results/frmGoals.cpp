/*
 * Shows the current athlete's goals, one row for each individual event of a special goal meet, and
 * lets them be typed, given splits and printed. On first showing, the venue's goal meet is found
 * or created, its events are loaded, and the grid is bound to events_; the clone eventsCopy_
 * serves lookups that must not move the grid's list. The goal column is unbound: its cells are
 * looked up in the shared result table, and edits are parsed and stored through UpdateResultScore.
 * CurrCourse and Indoors must be set before showing, as ShowGoals does. The shared team is
 * borrowed until closing, the shared meet only around a store or a print.
 */
#include "results/frmGoals.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/GoalEvents.h"
#include "core/MarkParsing.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "results/GoalsReport.h"
#include "results/frmSplits.h"

#include <QApplication>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace frmgoals {

// The goal meet's stored name: always the English one, so it is found whatever the language.
QString StoredGoalMeetName(bool indoors)
{
    return indoors ? QStringLiteral("Goals - Indoors") : QStringLiteral("Goals - Outdoors");
}

} // namespace frmgoals

// Builds the controls, then loads: the model must exist before ConfigureEventGrid hands it to the
// grid. The goal meet is not looked up here, because the caller sets the venue only after
// construction; that waits for the first showing.
frmGoals::frmGoals(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Goals"));
    resize(ui::TwipsToPixelsX(5535), ui::TwipsToPixelsY(6135));
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuSplits = ui::AddMenuItem(menuBar, "mnuSplits", "Goal &Splits", [this] { SSCTool_Click(0); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(5); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
    vsETools = ui::MakeToolBar(
        this,
        {{0, "Splits", "Add/Edit Goal Splits"}, {2, "Legs", "Relay Legs"}, {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    SSCTool[2]->setVisible(false); // relay legs do nothing here
    outer->addWidget(vsETools);

    TDBGMtEvents = new ui::DataGrid(this, QStringLiteral("TDBGMtEvents"));
    TDBGMtEvents->formatText = [](int col, const QVariant& value) {
        // A missing or null value counts as 0, which shows as an empty distance.
        const qint64 v = value.isValid() && !value.isNull() ? value.toLongLong() : 0;
        if (col == 0)
            return v == 0 ? QString() : QString::number(v);
        // The event number is an index into gEventNames; one outside the table gives an empty cell
        // instead of a read past its end.
        if (col == 1)
            return v >= 0 && v < qint64(gEventNames.size()) ? gEventNames[size_t(v)] : QString();
        return value.toString();
    };
    // Only column 2, the goal, is computed. The bookmark identifies the row being painted, which
    // need not be the current one.
    TDBGMtEvents->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
        return col == 2 ? QVariant(ResultValue(bookmark, 0, kRoundGoal)) : QVariant();
    };
    // The goal is written by the edit handler through the result writer.
    TDBGMtEvents->unboundColumnWrite = [](const QVariant&, int col, const QVariant&) { return col == 2; };
    connect(TDBGMtEvents, &ui::DataGrid::RowColChange, this, &frmGoals::TDBGMtEvents_RowColChange);
    connect(TDBGMtEvents, &ui::DataGrid::BeforeColUpdate, this, &frmGoals::TDBGMtEvents_BeforeColUpdate);
    connect(TDBGMtEvents, &ui::DataGrid::MouseDown, this, &frmGoals::TDBGMtEvents_MouseDown);
    outer->addWidget(TDBGMtEvents, 1);

    // Loading.
    setObjectName(QStringLiteral("frmGoals"));
    ui::OpenForms::instance().add(this);
    new ui::LanguageNotifier(this, [this](int id) { ml_RuntimeSupport_LanguageChanged(id); });
    ui::InstallFormKeys(this);
    // The captions above are already English, so the table of texts is applied only for another
    // language.
    if (!gEnglishUI)
        LoadFormStrings();
    TDBGMtEvents->setCaption(GetLocalText(499));
    model_ = std::make_unique<ui::RecordsetModel>();
    readAthlete();
    ConfigureEventGrid();
    // Asks for the shared result table at loading so that a failure is reported. In ResultValue
    // the same failure would only leave the cells empty.
    RunHandledStep([] { ResultTable(QStringLiteral("Meet")); }, ReportFailureOnceAs(QStringLiteral("frmGoals.Form_Load")));
}

// The grid drops the model and the model drops its recordset before anything is closed or
// destroyed. done() takes the same steps, but a window can also be destroyed without passing
// through it.
frmGoals::~frmGoals()
{
    TDBGMtEvents->setModel(nullptr);
    model_->setRecordset(db::Recordset());
    events_.Close();
    eventsCopy_.Close();
    goals_.Close();
    ui::OpenForms::instance().remove(this);
}

void frmGoals::readAthlete()
{
    // Saved outside the handled step, before the team can change, so done() has a valid team to
    // restore even if the query fails or finds no athlete.
    teamBefore_ = gCurrentTeam;
    RunHandledStep(
        [this] {
            db::Recordset rs =
                gDb.OpenRecordset(QStringLiteral("SELECT Sex, Team, Last, First, Initial, Pref FROM ATHLETE WHERE Athlete=?"),
                                  db::dbOpenSnapshot, 0, db::Params{db::Variant(gCurrentAthlete)});
            if (!rs.Eof()) {
                // The sex is needed twice later: it selects the events listed and goes into each
                // goal that is stored. With no athlete found it stays empty.
                athleteSex_ = rs.Value(QStringLiteral("Sex")).nzString();
                // The result writer needs a current team to create a goal row.
                gCurrentTeam = qint32(rs.Value(QStringLiteral("Team")).nzLong());
                athLast_ = rs.Value(QStringLiteral("Last")).nzString();
                athFirst_ = rs.Value(QStringLiteral("First")).nzString();
                athInitial_ = rs.Value(QStringLiteral("Initial")).nzString();
                athPref_ = rs.Value(QStringLiteral("Pref")).nzString();
            }
            rs.Close();
        },
        ReportFailureOnceAs(QStringLiteral("frmGoals.Form_Load")));
}

// Each entry ties a control to a text number. Index -1 marks a control that is not part of an
// array; for SSCTool the index is the tool's id, so these numbers must match those given to
// MakeToolBar.
void frmGoals::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 499},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuSplits"), -1, P::Caption, 1197},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 1195},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 1196},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 146},
    };
    ui::ApplyCaptions(this, table);
}

void frmGoals::ConfigureEventGrid()
{
    // The grid has no model while its columns are rebuilt, and gets it back as the last step.
    TDBGMtEvents->setModel(nullptr);
    TDBGMtEvents->clearColumns();
    // The order fixes the numbers used elsewhere: 0 distance, 1 event, 2 goal, 3 a narrow last
    // column. The formatting, the edit handler and ShowSplits test for these numbers, so moving a
    // column means changing them too.
    const int distance =
        ui::AddGridColumn(TDBGMtEvents, GetLocalText(323), QStringLiteral("Distance"), 705, Qt::AlignRight, true);
    const int event = ui::AddGridColumn(TDBGMtEvents, GetLocalText(325), QStringLiteral("Event"), 1000, Qt::AlignLeft, true);
    TDBGMtEvents->column(distance).numberFormat = QStringLiteral("FormatText Event");
    TDBGMtEvents->column(event).numberFormat = QStringLiteral("FormatText Event");
    // The goal column has no field name, so its text comes from unboundColumnFetch and not from
    // the event row.
    ui::AddGridColumn(TDBGMtEvents, GetLocalText(1862) + QLatin1Char('\r') + GetLocalText(1387), QString(), 1000, Qt::AlignRight,
                      false);
    ui::AddGridColumn(TDBGMtEvents, QString(), QString(), 45, Qt::AlignLeft, true);
    TDBGMtEvents->setHeaderHeight(500);
    ui::SetGridLook(TDBGMtEvents);
    TDBGMtEvents->setHighlightRow(true);
    TDBGMtEvents->applyColumns();
    TDBGMtEvents->setModel(model_.get());
}

void frmGoals::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Qt sends a show event each time the window reappears; the flag keeps the loading to the
    // first one.
    if (!shown_) {
        shown_ = true;
        Form_Activate();
    }
}

// Finds the goal meet and reloads the events. Besides the first showing, it runs after the split
// editor and after printing, to bring the grid up to date. Once done() has released the
// recordsets, closed_ turns it into a no-op.
void frmGoals::Form_Activate()
{
    if (closed_)
        return;
    goalMeet_ = GetGoalMeet();
    if (goalMeet_ == 0) {
        ui::MsgBox(GetLocalText(1859), ui::vbOKOnly, QString(), this);
        // The close is queued because this can run inside the show event; the window then closes
        // after that event has finished.
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    GetEvents();
}

// Looks for the meet by type, then by stored name, and creates it if both searches find nothing.
// Of several matches the lowest meet number wins. Returns 0 on failure, which the caller takes as
// having no goal meet.
qint32 frmGoals::GetGoalMeet()
{
    goalMeetTitle_ = GetLocalText(Indoors ? 1860 : 1861);
    qint32 meet = 0;
    try {
        const db::Variant venue(CurrCourse);
        // The venue's meet of type "G"; a goal meet of an older file may carry only its name.
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("select * from meet where mtype='%1' and out_door=? order by meet").arg(kMeetTypeGoal),
            db::dbOpenDynaset, 0, db::Params{venue});
        // The second search reuses rs, so the first result is closed before it. If this one is
        // empty too, it is the recordset that receives the new row below.
        if (rs.Eof()) {
            rs.Close();
            rs = gDb.OpenRecordset(QStringLiteral("select * from meet where mname=? and out_door=? order by meet"),
                                   db::dbOpenDynaset, 0, db::Params{db::Variant(frmgoals::StoredGoalMeetName(Indoors)), venue});
        }
        if (!rs.Eof()) {
            meet = qint32(rs.Value(QStringLiteral("Meet")).nzLong());
        } else {
            const QDate day(1950, 1, 1);
            rs.AddNew();
            // The number is read while the new row is still being filled, before Update, so it
            // relies on the row having its meet number from AddNew on.
            meet = qint32(rs.Value(QStringLiteral("Meet")).nzLong());
            rs.SetValue(QStringLiteral("MName"), frmgoals::StoredGoalMeetName(Indoors));
            rs.SetValue(QStringLiteral("Start"), day);
            rs.SetValue(QStringLiteral("End"), day);
            rs.SetValue(QStringLiteral("Out_Door"), CurrCourse);
            rs.SetValue(QStringLiteral("MType"), QString(kMeetTypeGoal));
            rs.Update();
        }
        rs.Close();
    } catch (...) {
        // The failure is only logged here; the message and the closing are left to Form_Activate.
        WriteErrorLog(QStringLiteral("frmGoals.GetGoalMeet: ") + CurrentError().description);
        return 0;
    }
    return meet;
}

// Has the goal meet's events prepared, then opens those of the athlete's sex. If either step
// fails, the window is closed by a queued call.
void frmGoals::GetEvents()
{
    if (!LoadMeetEventsForGoals(goalMeet_, Indoors)) {
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    // Remembered before the reload, which loses the grid's position.
    const int row = TDBGMtEvents->row();
    const bool goOn = RunHandledStep(
        [&] {
            // As in done(), the model gives up the old events before they are closed, and the
            // clone is taken only from the newly opened list.
            model_->setRecordset(db::Recordset());
            events_.Close();
            eventsCopy_.Close();
            events_ = gDb.OpenRecordset(
                QStringLiteral("select * from mtevent where i_r='%1' and sex=? and meet=? order by event,distance")
                    .arg(kKindIndividual),
                db::dbOpenDynaset, 0, db::Params{db::Variant(athleteSex_), db::Variant(goalMeet_)});
            eventsCopy_ = events_.Clone();
            model_->setRecordset(events_);
        },
        ReportFailureAs(QStringLiteral("frmGoals.GetEvents")));
    if (!goOn) {
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    TDBGMtEvents->rebind();
    // The old row is kept within the new list: row 7 of a list now holding 5 rows becomes 4, and
    // -1 for no row becomes 0.
    if (TDBGMtEvents->rowCount() > 0)
        TDBGMtEvents->setRow(qBound(0, row, TDBGMtEvents->rowCount() - 1));
    // current_ is read here directly, so it matches the new list even if setRow caused no row
    // change.
    readCurrentEvent();
}

// Fills current_ from the grid's current row through the clone, so the grid's own recordset stays
// where it is. Returns false with no rows, no open clone or a failed read; current_ may then be
// old or half filled, so callers must check the answer first.
bool frmGoals::readCurrentEvent()
{
    if (TDBGMtEvents->rowCount() == 0 || !eventsCopy_.IsOpen())
        return false;
    // A row gone since: no current event.
    return IgnoreFailure([this] {
        eventsCopy_.SetBookmark(ui::RecordsetModel::toBookmark(TDBGMtEvents->bookmark()));
        // Emptied first so that no field of the previously read event survives.
        current_ = MeetEventInfo{};
        current_.MtEvent = qint32(eventsCopy_.Value(QStringLiteral("MtEvent")).nzLong());
        current_.Event = int(eventsCopy_.Value(QStringLiteral("Event")).nzLong());
        current_.Distance = qint32(eventsCopy_.Value(QStringLiteral("Distance")).nzLong());
        current_.Meet = qint32(eventsCopy_.Value(QStringLiteral("Meet")).nzLong());
        // The event itself is listed as individual, but what is stored for it is a goal, so the
        // kind is replaced here.
        current_.I_R = kKindGoal;
        current_.Sex = athleteSex_;
        current_.Event_YM = QStringLiteral("M");
    });
}

// Finds the text of one goal cell: the row's bookmark gives the event, and a seek in the shared
// result table gives the athlete's goal for it. No match gives an empty cell. Only index 0 is
// served.
QString frmGoals::ResultValue(const QVariant& bookmark, int index, const QString& stage)
{
    if (index != 0)
        return QString();
    // A row gone since: the cell stays empty.
    return IgnoreFailureOr(QString(), [&]() -> QString {
        eventsCopy_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        const db::Variant mtEvent = eventsCopy_.Value(QStringLiteral("MtEvent"));
        db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
        // The values must follow the field order of the table's current index: meet, athlete,
        // kind, event, round. ShowSplits seeks with the same key.
        rs.Seek(QStringLiteral("="), {db::Variant(goalMeet_), db::Variant(gCurrentAthlete), db::Variant(QString(kKindGoal)),
                                      mtEvent, db::Variant(stage)});
        if (rs.NoMatch())
            return QString();
        return GoalText(qint32(rs.Value(QStringLiteral("Score")).nzLong()), int(rs.Value(QStringLiteral("Event")).nzLong()),
                        qint32(rs.Value(QStringLiteral("Distance")).nzLong()), rs.Value(QStringLiteral("Mark_YD")).nzString());
    });
}

void frmGoals::TDBGMtEvents_RowColChange(int /*lastRow*/, int /*lastCol*/)
{
    // An open split editor belongs to the row just left, so it goes before the new row is read.
    UnloadSplitEditor();
    if (!readCurrentEvent())
        return;
    // Editing opens by itself only when the keyboard focus is inside the grid. A row set by code
    // while the focus is elsewhere, as GetEvents may do, does not open an editor.
    QWidget* focus = QApplication::focusWidget();
    if (TDBGMtEvents->col() > 1 && focus && TDBGMtEvents->isAncestorOf(focus))
        TDBGMtEvents->setEditActive(true);
}

// Stores a typed goal before the grid accepts it. Setting cancel refuses the edit, which happens
// when the row cannot be read or the result writer reports failure.
void frmGoals::TDBGMtEvents_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    if (col != 2)
        return;
    QString text = TDBGMtEvents->pendingValue().toString();
    if (text == oldValue.toString())
        return; // an editor left without a change stores nothing
    if (!readCurrentEvent()) {
        cancel = true;
        return;
    }
    // A field goal is metric unless it says English; timed goals are always "M".
    QString unit = current_.Distance != 0 ? QStringLiteral("M") : ReadTypedUnit(text).UnitOr(QStringLiteral("M"));
    qint32 score = 0;
    QString exhibition, timing;
    quint8 status = 0;
    // ParseMark fills the score and may change the unit. A text it cannot read, including an
    // emptied cell, is stored as score 0, which ShowSplits takes as no goal.
    if (!ParseMark(text, score, exhibition, current_.Event, current_.Distance, status, timing, unit)) {
        score = 0;
        text.clear();
    }
    // Goals carry no mark status and no hand-timing flag.
    const qint32 meetBefore = gCurrentMeet;
    // The shared meet becomes the goal meet just for the store. It is put back before the outcome
    // is tested, so a refused edit cannot leave other windows on the goal meet.
    gCurrentMeet = goalMeet_;
    const bool ok = UpdateResultScore(score, 0, QString(), kRoundGoal, current_, kKindGoal, unit, QString());
    gCurrentMeet = meetBefore;
    if (!ok)
        cancel = true;
}

void frmGoals::TDBGMtEvents_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*modifiers*/, int x, int y)
{
    if (button != Qt::RightButton)
        return;
    const int row = TDBGMtEvents->rowAt(y);
    // A click outside the rows gives a negative number and does nothing.
    if (row < 0)
        return;
    // The clicked row is made current first, because ShowSplits works on the current row and not
    // on the mouse position.
    TDBGMtEvents->setRow(row);
    ShowSplits(TDBGMtEvents->colContaining(x));
}

// Opens the split editor for the current row's goal. Only the goal column qualifies, so the tool
// bar and menu pass 2 themselves. An event without a stored goal ends quietly, since having no
// splits to edit is no failure.
void frmGoals::ShowSplits(int col)
{
    if (col != 2 || !readCurrentEvent())
        return;
    qint32 result = 0, score = 0, distance = 0;
    bool found = false;
    const bool read = RunHandledStep(
        [&] {
            db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
            rs.Seek(QStringLiteral("="), {db::Variant(goalMeet_), db::Variant(gCurrentAthlete), db::Variant(QString(kKindGoal)),
                                          db::Variant(current_.MtEvent), db::Variant(QString(kRoundGoal))});
            if (rs.NoMatch())
                return;
            // The values are copied out at once: rs is a reference to the shared table, whose
            // position moves with the next cell that is looked up.
            result = qint32(rs.Value(QStringLiteral("Result")).nzLong());
            score = qint32(rs.Value(QStringLiteral("Score")).nzLong());
            distance = qint32(rs.Value(QStringLiteral("Distance")).nzLong());
            found = true;
        },
        ReportFailureOnceAs(QStringLiteral("frmGoals.ShowSplits")));
    // read is false after a failure, found is false when the seek matched nothing; both must hold
    // before the copied values mean anything.
    if (!read || !found)
        return;
    if (score == 0 || distance == 0)
        return; // no goal, or a field or combined event: no splits
    const int row = TDBGMtEvents->row();
    // The editor is obtained by reference and must have its members filled before it is shown.
    frmSplits& editor = SplitEditor();
    editor.Distance = distance;
    editor.ResultTime = score;
    editor.ResultID = result;
    editor.IsRelay = false;
    editor.Title = GetLocalText(1361) + TDBGMtEvents->cellText(row, 0) + QLatin1Char(' ') + TDBGMtEvents->cellText(row, 1)
                   + GetLocalText(1863) + TDBGMtEvents->cellText(row, 2) + QStringLiteral("  ") + QStringLiteral("Goal");
    ShowSplitEditor(QString(), true);
    // The editor may have changed the goal's time, so the meet and its events are read again.
    Form_Activate();
}

void frmGoals::SSCTool_Click(int index)
{
    // Tool 2 exists but is hidden and has no case here; the menu items reuse numbers 0 and 5.
    switch (index) {
    case 0: ShowSplits(2); break;
    case 5: {
        const qint32 meetBefore = gCurrentMeet;
        // The report takes no argument and works on the shared meet, so the goal meet stands in
        // for it during the print.
        gCurrentMeet = goalMeet_;
        PrintGoalReport();
        gCurrentMeet = meetBefore;
        Form_Activate();
        break;
    }
    case 6: close(); break;
    default: break;
    }
}

// Closing, accepting and rejecting a dialog all end here. closed_ makes the cleanup run once,
// however often done() is called, and is set first so that a Form_Activate arriving during the
// cleanup does nothing.
void frmGoals::done(int result)
{
    if (!closed_) {
        closed_ = true;
        UnloadSplitEditor();
        TDBGMtEvents->setModel(nullptr);
        model_->setRecordset(db::Recordset());
        events_.Close();
        eventsCopy_.Close();
        goals_.Close();
        goalMeetTitle_.clear();
        goalMeet_ = 0;
        // Ends the loan made in readAthlete, so the rest of the program has its own team again.
        gCurrentTeam = teamBefore_;
    }
    ui::Dialog::done(result);
}

void ShowGoals(QWidget* owner, bool indoors)
{
    // The constructor reads the current athlete's data, so without an athlete no window is made.
    if (gCurrentAthlete == 0)
        return;
    frmGoals goals(owner);
    // The code and the flag must agree: the code selects the meet and is stored in a new one,
    // while the flag selects its name and title and the events loaded.
    goals.CurrCourse = indoors ? QStringLiteral("I") : QStringLiteral("O");
    goals.Indoors = indoors;
    ui::CenterOnOwner(&goals, owner);
    ui::ShowModal(goals);
    goals.reject(); // the closing steps, however the window went
}

} // namespace ks
