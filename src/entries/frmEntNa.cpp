/*
 * Runs a window over one meet that shows a grid of athletes beside a grid of the meet's events and
 * colours their rows by what has been entered. Form_Load reads the meet, turns its entry limits
 * into members and labels through LimitsRule, sets up both grids and sorts the athletes, and only
 * then lets AthleteChange run. The grid callbacks read clones of the lists, so drawing a cell does
 * not move the current athlete or event. gCurrentMeet and gCurrentTeam are globals, so
 * Form_Activate sets them again for this window when it becomes active. The flags loaded_,
 * closing_ and activating_ keep that from happening before loading ends, during closing or inside
 * itself.
 */
#include "entries/frmEntNa.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/OpenOnce.h"
#include "core/WindowOpeners.h"
#include "core/frmCalc.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "data/StandardsAccess.h"
#include "entries/EntEvShared.h"
#include "entries/EntriesLists.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "results/AthleteResultsLink.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace ks {

// Picks one of three cases from a meet's limits, where a value below 1 counts as not set. With (0,
// 0, 0) nothing is shown and the run and field limits become 99. With (5, 3, 2) the positive first
// value wins: CombinedLimit and ShowCombined are set, while 3 and 2 are still passed through. With
// (0, 3, 2) only ShowSeparate is set, and the two limits stand as given.
EntryLimits LimitsRule(int maxEntries, int maxRun, int maxField)
{
    EntryLimits l{maxEntries, maxRun, maxField, false, false, false};
    if (maxEntries < 1 && maxRun < 1 && maxField < 1) {
        l.MaxRunEntries = 99;
        l.MaxFieldEntries = 99;
    } else if (maxEntries > 0) {
        l.CombinedLimit = true;
        l.ShowCombined = true;
    } else {
        l.ShowSeparate = true;
    }
    return l;
}

frmEntNa* OpenEntriesByName(QWidget* parent)
{
    // The ready check counts the current meet's entry events, and a count of zero stops the window
    // from opening. Form_Load's result goes back to OpenOnce, so a load that failed and closed its
    // window is reported as such.
    return OpenOnce<frmEntNa>(QStringLiteral("frmEntNa"), parent,
                              {.ready =
                                   [] {
                                       return CurrentMeetCount(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE MEET=?"),
                                                               QStringLiteral("frmEntNa.Open"))
                                              != 0;
                                   },
                               .load = [](frmEntNa& f) { return f.Form_Load(); },
                               .shown = [](frmEntNa& f) { f.Form_Activate(); }});
}

frmEntNa::frmEntNa(QWidget* parent) : ui::Form(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Entries by Name"));
    resize(1000, 700);
    buildControls();
    formLoad(QStringLiteral("frmEntNa"));
}

frmEntNa::~frmEntNa()
{
    closeLists();
}

// Loads the window in steps that depend on each other: the sort orders and group combos, then the
// meet, then the grids and combos that use the meet's settings, and last the athlete list. Returns
// false once any step has failed; by then the lists are closed and the window has been told to
// close, so the caller must not go on using it.
bool frmEntNa::Form_Load()
{
    auto wait = ui::WaitBox::open(nullptr, GetLocalText(1711, "Opening Entries by Name..."));
    bool ok = true;
    // After one step has failed, ok stays false and the later steps are skipped, so none of them
    // works on a half-read meet.
    auto step = [&](const std::function<void()>& work) {
        if (ok)
            ok = RunHandledStep(work, ReportFailureAs(QStringLiteral("frmEntNa.Form_Load")));
    };
    loading_ = true;
    step([&] {
        AthleteOrder = QStringLiteral("Last,First");
        EventOrder = QStringLiteral("MTEV,MTEVX");
        EntryTable(QStringLiteral("meet"));
        LoadGroupCombos(this);
    });
    step([&] {
        db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                            db::Params{db::Variant(gCurrentMeet)});
        // A meet that no longer exists is raised as an engine error, so it takes the same route as
        // a failed query: the step is reported and the load ends.
        if (m.Eof())
            throw db::EngineError(3021, QStringLiteral("No current record."));
        MeetID = qint32(m.Value(QStringLiteral("Meet")).nzLong());
        MeetStart = FieldDate(m.Value(QStringLiteral("Start")));
        gMeetStart = MeetStart;
        gMeetEnd = FieldDate(m.Value(QStringLiteral("End")));
        LoadBracketArray(false);
        MeetAgeGroups = m.Value(QStringLiteral("AgeGroups")).nzString().trimmed();
        TDBGEntry->setCaption(QLocale::system().toString(MeetStart, QStringLiteral("dd-MMM-yy")) + QStringLiteral("  ")
                              + m.Value(QStringLiteral("MName")).nzString());
        // Text that is not a whole number turns into 0, which LimitsRule takes as not set.
        auto number = [&](const char* f) { return int(m.Value(QString::fromLatin1(f)).nzString().trimmed().toInt()); };
        const EntryLimits l = LimitsRule(number("MaxEnt"), number("MaxRunEnt"), number("MaxFldEnt"));
        MaxEntries = l.MaxEntries;
        MaxRunEntries = l.MaxRunEntries;
        MaxFieldEntries = l.MaxFieldEntries;
        CombinedLimit = l.CombinedLimit;
        // Without a valid age-up date the member holds gNoDate, which the athlete grid's age
        // column tests for and then stays blank.
        const QDate ageUp = FieldDate(m.Value(QStringLiteral("AgeUp")));
        AgeUpDate = ageUp.isValid() ? ageUp : gNoDate;
        SSCEnter[1]->setEnabled(!MeetHasStandard(MeetID));
        if (l.ShowCombined) {
            lblEnt[0]->setText(GetLocalText(1713, "Max Combined Entries"));
            lblMax[0]->setText(QString::number(MaxEntries));
            lblEnt[0]->setVisible(true);
            lblMax[0]->setVisible(true);
        } else if (l.ShowSeparate) {
            // With separate limits the combined caption is blanked, and label pairs 3 and 4 show
            // the run and the field limit in its place.
            lblEnt[0]->setText(QString());
            for (int i : {3, 4}) {
                lblEnt[size_t(i)]->setVisible(true);
                lblMax[size_t(i)]->setVisible(true);
            }
            lblMax[3]->setText(QString::number(MaxRunEntries));
            lblMax[4]->setText(QString::number(MaxFieldEntries));
        }
        EnforceQualifying = m.Value(QStringLiteral("EnforceQualifying")).nzBool();
        const QDate since = FieldDate(m.Value(QStringLiteral("Since")));
        // The flag is kept beside the date because MeetSince holds the gNoDate marker when the
        // meet has no such date.
        HasSinceDate = since.isValid();
        MeetSince = HasSinceDate ? since : gNoDate;
    });
    step([&] {
        chkComp->setChecked(gOptShowCompNumber);
        ConfigureAthleteGrid();
        ConfigureEntryGrid();
        LoadSessionCombo(this, QStringLiteral("MTEVENTE"));
        const bool sessions = cboSession->count() > 0;
        lblSession->setVisible(sessions);
        cboSession->setVisible(sessions);
        // These calls go by column position and must follow ConfigureEntryGrid, which clears and
        // rebuilds the columns. Columns 4 and 5 are both headed "Div": one shows the bracket for
        // age groups "D", the other the division for "O", so at most one of them is visible.
        TDBGEntry->setColumnVisible(0, sessions);
        TDBGEntry->setColumnVisible(4, MeetAgeGroups == QLatin1String("D"));
        TDBGEntry->setColumnVisible(5, MeetAgeGroups == QLatin1String("O"));
        if (MeetAgeGroups == QLatin1String("O")) {
            LoadDivisionCombo(this);
            lblDivision->setVisible(cboDivision->count() > 1);
            cboDivision->setVisible(cboDivision->count() > 1);
        }
        SexToggle = true;
        SortedColumn = 0;
        LoadTeamCombo(this, 0);
        LoadTeamCombo(this, 1);
        if (!gFavorite.isEmpty())
            ApplyFavoriteGroups(this, true, false);
        if (!gFavTeam.isEmpty()) {
            // Selects the first team whose text starts with the favourite, ignoring case: "abc"
            // would pick a row reading "ABC Club". The search starts at row 1 because
            // SelectEntryTeam reads row 0 as no team chosen.
            const QString fav = gFavTeam.trimmed();
            for (int r = 1; r < CSCboTeam[1]->count(); ++r)
                if (CSCboTeam[1]->itemText(r).trimmed().left(fav.size()).compare(fav, Qt::CaseInsensitive) == 0) {
                    CSCboTeam[1]->setListIndex(r);
                    break;
                }
        }
    });
    loading_ = false;
    step([&] {
        // loading_ is raised again around the first sort, which goes through the same handler as a
        // click on the heading.
        loading_ = true;
        TDBGAthlete_HeadClick(0);
        loading_ = false;
        ResultTable(QStringLiteral("FAST"));
        gCurrentMeet = MeetID;
    });
    wait.reset();
    if (!ok) {
        // The last step may have failed between raising and clearing loading_, so it is cleared
        // here. closing_ is set before close() so that an activation arriving meanwhile does
        // nothing.
        loading_ = false;
        closing_ = true;
        closeLists();
        close();
        return false;
    }
    // loaded_ must be set first, since Form_Activate returns at once without it; the entries are
    // then brought in line with the athlete the list stands on.
    loaded_ = true;
    AthleteChange();
    return true;
}

// Makes this window's meet and team current again and reopens the list of athletes with individual
// entries, as another window may have changed either. It is reached both from OpenOnce and from
// changeEvent. A failure to reopen the list is reported but does not stop the rest: the team is
// still selected and the grid redrawn.
void frmEntNa::Form_Activate()
{
    if (!loaded_ || closing_ || activating_)
        return;
    // Setting the focus or showing a failure message can cause another activation; this flag turns
    // such a nested call away.
    activating_ = true;
    gCurrentMeet = MeetID;
    RunHandledStep(
        [&] {
            enteredAthletes_.Close();
            enteredAthletes_ =
                gDb.OpenRecordset(QStringLiteral("SELECT ATHLETE,MEET FROM ENTRY WHERE MEET=? AND I_R='%1'").arg(kKindIndividual),
                                  db::dbOpenSnapshot, 0, db::Params{db::Variant(MeetID)});
        },
        ReportFailureAs(QStringLiteral("frmEntNa.Form_Activate")));
    // This must come before the test below, because it sets gCurrentTeam to 0 when no team is
    // chosen, and that 0 is what lets the athlete's own team take over.
    SelectEntryTeam();
    // A blank "Entries for Team" credits the current athlete's own team.
    if (gCurrentTeam == 0 && athleteList_.IsOpen() && !athleteList_.Eof() && !athleteList_.Bof())
        gCurrentTeam = qint32(athleteList_.Value(QStringLiteral("Athlete.Team")).nzLong());
    CSCboTeam[1]->setFocus();
    // Redraws the rows so that their colours come from the list just reopened.
    TDBGAthlete->refresh();
    activating_ = false;
}

// Acts only on the step from inactive to active. wasActive_ remembers the last state, so a
// repeated activation event while the window is already active does not query the database again.
void frmEntNa::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    const bool active = isActiveWindow();
    if (active && !wasActive_)
        Form_Activate();
    wasActive_ = active;
}

void frmEntNa::closeEvent(QCloseEvent* e)
{
    // Set before the athlete-results windows are closed, because closing them can activate this
    // window and Form_Activate would then reopen a list.
    closing_ = true;
    IgnoreFailure([&] { CloseAthleteResults(); }); // the window closes whether or not its athlete-results windows do
    closeLists();
    ui::Form::closeEvent(e);
}

// Detaches the grid models before closing anything, so that no grid draws from a closed list, and
// closes each clone ahead of the list it belongs to. The destructor, closeEvent and a failed
// Form_Load all call it, so it has to cope with lists that are already closed or were never
// opened.
void frmEntNa::closeLists()
{
    if (athleteModel_)
        athleteModel_->setRecordset(db::Recordset());
    if (eventModel_)
        eventModel_->setRecordset(db::Recordset());
    // Closing ignores failures: the lists go with the window.
    IgnoreFailure([&] {
        athletesClone_.Close();
        athleteList_.Close();
        eventsClone_.Close();
        eventList_.Close();
        enteredAthletes_.Close();
    });
}

// Combo row r stands for gTeams[r - 1], so row 3 gives gTeams[2]. Row 0, no selection and a row
// beyond the array all give team 0. The combo and gTeams must therefore keep the same order.
void frmEntNa::SelectEntryTeam()
{
    const int r = CSCboTeam[1]->listIndex();
    gCurrentTeam = (r > 0 && r <= int(gTeams.size())) ? gTeams[size_t(r - 1)].Team : 0;
}

// Remembers the sorted column and marks its heading yellow. A column outside the grid is ignored
// and leaves SortedColumn as it was.
void frmEntNa::SetHeaderColor(int col)
{
    if (col < 0 || col >= TDBGAthlete->columnCount())
        return;
    SortedColumn = col;
    TDBGAthlete->highlightHeading(col, QColor(255, 255, 0));
}

// Opens the results of the current athlete. The key comes from gCurrentAthlete but the sex and
// name come from the list's current row, so the two must refer to the same athlete when this is
// called. The preferred name replaces the first name unless it is blank or only spaces.
void frmEntNa::AthleteResults()
{
    if (!athleteList_.IsOpen() || athleteList_.Eof() || athleteList_.Bof())
        return;
    AthleteResultsRequest r;
    r.athlete = gCurrentAthlete;
    r.sex = athleteList_.Value(QStringLiteral("Sex")).nzString();
    const QString pref = athleteList_.Value(QStringLiteral("Pref")).nzString().trimmed();
    r.name = (pref.isEmpty() ? athleteList_.Value(QStringLiteral("First")).nzString() : pref) + QStringLiteral(" ")
             + athleteList_.Value(QStringLiteral("Last")).nzString();
    r.fromForm = this;
    ShowAthleteResults(r);
}

// Moves the grid to the first row, in the list's present order, whose last name is equal to or
// after the given text. In a list sorted by last name, "M" lands on the first M name or, if there
// is none, on the next name after it. When nothing matches, the grid's bookmark is left alone.
void frmEntNa::findFirst(const QString& last)
{
    if (!athleteList_.IsOpen() || (athleteList_.Eof() && athleteList_.Bof()))
        return;
    RunHandledStep(
        [&] {
            // The typed text is a value, never part of the criteria's text.
            athleteList_.FindFirst(QStringLiteral("Last >= ?"), db::Params{db::Variant(last)});
            if (!athleteList_.NoMatch())
                TDBGAthlete->setBookmark(QVariant::fromValue(athleteList_.GetBookmark()));
        },
        ReportFailureAs(QStringLiteral("frmEntNa.Find")));
}

// Button 0 searches for "A" and button 12 for "M"; the letter comes from the index, not from the
// button's caption.
void frmEntNa::cmdLetter_Click(int index)
{
    findFirst(QString(QChar('A' + index)));
}

void frmEntNa::FindName()
{
    findFirst(ui::InputBox(GetLocalText(1323, "Enter the Name to look for: ")));
}

// Flips the check mark itself and then makes the filter panel follow it, so the tool button and
// the menu item share one state. The hidden panel also gets height 0.
void frmEntNa::mnuFilters_Click()
{
    mnuFilters->setChecked(!mnuFilters->isChecked());
    const bool on = mnuFilters->isChecked();
    vsEFilter->setFixedHeight(on ? ui::TwipsToPixelsY(960) : 0);
    vsEFilter->setVisible(on);
}

// Maps tool button numbers to actions. Numbers without a case, such as 1 and 2, do nothing.
void frmEntNa::SSCTool_Click(int index)
{
    switch (index) {
    case 0: ExitToMainForm(this); break;
    case 3: AthleteResults(); break;
    case 4: FindName(); break;
    case 5:
        ShowKeepingCurrentMeet(WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Entries")}}),
                               this);
        break;
    case 6: close(); break;
    case 7: mnuFilters_Click(); break;
    case 8: frmCalc::Open(this); break;
    default: break;
    }
}

// Builds the athlete columns. Their order matters, because the visibility calls, the number
// formats and the age callback address them by position; a column inserted in the middle shifts
// all of those numbers. The first-name-first option swaps the captions and fields of columns 0 and
// 1 together, so both positions hold a name either way.
void frmEntNa::ConfigureAthleteGrid()
{
    ui::DataGrid* g = TDBGAthlete;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    const bool ff = gOptShowFirstFirst;
    AddColumn(g, ff ? GetLocalText(183, "First Name") : GetLocalText(182, "Last Name"),
              ff ? QStringLiteral("First") : QStringLiteral("Last"), 1544, L, L);
    AddColumn(g, ff ? GetLocalText(182, "Last Name") : GetLocalText(183, "First Name"),
              ff ? QStringLiteral("Last") : QStringLiteral("First"), 1200, L, L);
    AddColumn(g, QStringLiteral("Mid"), QStringLiteral("Initial"), 400, C, C);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Sex"), 400, C, C);
    AddColumn(g, GetLocalText(1337, "Birth"), QStringLiteral("Birth"), 975, R, C);
    AddColumn(g, GetLocalText(180, "Age"), QString(), 765, R, C);
    AddColumn(g, QStringLiteral("Gr"), QStringLiteral("Group"), 450, R, C);
    AddColumn(g, QStringLiteral("Sub"), QStringLiteral("SubGr"), 450, R, C);
    AddColumn(g, GetLocalText(1340, "Yr"), QStringLiteral("Class"), 450, C, C);
    AddColumn(g, GetLocalText(184, "Preferred Name"), QStringLiteral("Pref"), 1545, L, L);
    AddColumn(g, GetLocalText(138, "Team"), QStringLiteral("TCode"), 650, L, C);
    AddColumn(g, QStringLiteral("ID"), QStringLiteral("ID_NO"), 1500, L, L);
    AddColumn(g, QStringLiteral("Comp #"), QStringLiteral("Comp_No"), 800, L, C);
    AddColumn(g, GetLocalText(1720, "Citizen"), QStringLiteral("Citizen"), 735, L, C);
    AddColumn(g, QString(), QString(), 45, L, L);
    // This format sends the two name columns through the formatText callback below, which puts
    // them in proper case for display and leaves the stored names unchanged.
    for (int c : {0, 1})
        g->column(c).numberFormat = QStringLiteral("FormatText Event");
    g->column(4).numberFormat = QStringLiteral("Medium Date");
    g->setHighlightRow(true);
    g->setRecordSelectors(0, true);
    g->applyColumns();
    g->setColumnVisible(4, gOptShowBirth);
    g->setColumnVisible(5, gOptShowAges);
    g->setColumnVisible(8, gOptShowClass);
    g->setColumnVisible(12, gOptShowCompNumber);
    // Supplies only column 5, the age on the meet's age-up date. The birth date is read from the
    // clone placed on the row being drawn, so the list's current athlete does not move. An athlete
    // without a valid birth date gets an empty cell.
    g->unboundColumnFetch = [this](const QVariant& bm, int col) -> QVariant {
        if (col != 5 || AgeUpDate == gNoDate || !PositionListClone(athletesClone_, bm))
            return QVariant();
        const QDate birth = FieldDate(athletesClone_.Value(QStringLiteral("Birth")));
        return birth.isValid() ? QVariant(AgeOnDate(birth, AgeUpDate)) : QVariant(QString());
    };
    g->formatText = [](int, const QVariant& value) { return ProperCaseName(value.toString()); };
    // Colours a row light green when the athlete has an individual entry in the meet, and white
    // otherwise.
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        if (!enteredAthletes_.IsOpen() || !PositionListClone(athletesClone_, bm))
            return;
        // The row keeps its default look.
        IgnoreFailure([&] {
            const qint32 a = qint32(athletesClone_.Value(QStringLiteral("Athlete")).nzLong());
            // Queried again for each row drawn, so an entry made or removed since the last
            // activation shows at the next redraw. The price is one query per row.
            enteredAthletes_.Requery();
            enteredAthletes_.FindFirst(QStringLiteral("ATHLETE=?"), db::Params{db::Variant(a)});
            style.backColor = enteredAthletes_.NoMatch() ? QColor(255, 255, 255) : QColor(192, 255, 192);
        });
    };
}

// Builds the event columns. Those added without a field name, such as distance, entered and the
// marks, get their content from EventCell by column number, so the order here and the numbers used
// there and in Form_Load must stay in step.
void frmEntNa::ConfigureEntryGrid()
{
    ui::DataGrid* g = TDBGEntry;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    AddColumn(g, QStringLiteral("Ses"), QString(), 495, R, C);
    AddColumn(g, GetLocalText(325, "Event"), QStringLiteral("MtEv"), 500, R, C);
    AddColumn(g, QString(), QStringLiteral("MtEvx"), 195, L, L);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Sex"), 400, C, C);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Bracket"), 500, L, C);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Division"), 500, L, C);
    AddColumn(g, GetLocalText(180, "Age"), QStringLiteral("Lo_Hi"), 900, C, C);
    AddColumn(g, GetLocalText(323, "Distance"), QString(), 800, R, C);
    AddColumn(g, GetLocalText(325, "Event"), QStringLiteral("Event"), 1000, L, C);
    AddColumn(g, GetLocalText(1386, "Note"), QStringLiteral("EV_SPEC"), 900, L, C);
    AddColumn(g, GetLocalText(1721, "Entered"), QString(), 700, C, C, false);
    AddColumn(g, GetLocalText(1722, "Best Mark"), QString(), 1154, R, L);
    AddColumn(g, GetLocalText(1723, "Custom Mark"), QString(), 1244, R, L, false);
    AddColumn(g, GetLocalText(1680, "Exhib"), QString(), 600, C, C, false);
    AddColumn(g, GetLocalText(1692, "Qualify") + QStringLiteral("\r") + GetLocalText(1387, "Mark"), QString(), 1000, R, C);
    AddColumn(g, QString(), QString(), 45, L, L);
    for (int c : {4, 5, 6, 8})
        g->column(c).numberFormat = QStringLiteral("FormatText Event");
    for (int c : {10, 13})
        g->column(c).valueItems = ui::CheckBoxItems();
    // Only the entered tick, the custom mark and the exhibition tick can take the focus; the other
    // columns are there to be read.
    for (int c = 0; c < g->columnCount(); ++c)
        g->column(c).allowFocus = c == 10 || c == 12 || c == 13;
    g->setHeaderHeight(480);
    g->applyColumns();
    entev::MarkStyles(g, 11);
    g->unboundColumnFetch = [this](const QVariant& bm, int col) { return EventCell(bm, col); };
    // Accepts every edit without storing anything, so this callback is not where a tick or typed
    // mark reaches the database.
    g->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    // Turns stored codes into text for brackets, age groups and events. An event code outside
    // gEventNames is shown as its number: with 20 names, code 5 shows the sixth name and code 25
    // shows "25". Column 5 has no case and shows its value unchanged.
    g->formatText = [](int col, const QVariant& value) -> QString {
        switch (col) {
        case 4: return BracketAbbr(value.toInt());
        case 6: return AgeGroupText(value.toInt());
        case 8: {
            const int e = value.toInt();
            return (e >= 0 && e < int(gEventNames.size())) ? gEventNames[size_t(e)] : value.toString();
        }
        default: return value.toString();
        }
    };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        if (!positionEventsClone(bm))
            return;
        // The row keeps its default look.
        IgnoreFailure([&] {
            const qint32 mtEvent = qint32(eventsClone_.Value(QStringLiteral("MtEvent")).nzLong());
            // The individual entry is looked for first, so an event holding both kinds shows
            // yellow; light green means a relay runner's entry only, and white means neither.
            if (seekEntry(mtEvent, kKindIndividual))
                style.backColor = QColor(255, 255, 0);
            else if (seekEntry(mtEvent, kKindRelayRunner))
                style.backColor = QColor(192, 255, 192);
            else
                style.backColor = QColor(255, 255, 255);
        });
    };
}

// Pairs control names with the numbers of their local texts. The names are plain strings, so the
// compiler will not notice when a control is renamed and its line here is not. Form_Load also sets
// the text of lblEnt(0) for a meet with entry limits.
void frmEntNa::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {
        // clang-format off
        {QString(), -1, P::Caption, 552},           {QStringLiteral("chkComp"), -1, P::Caption, 512},
        {QStringLiteral("cmdLetter(13)"), -1, P::Caption, 119}, {QStringLiteral("lblDivision"), -1, P::Caption, 137},
        {QStringLiteral("lblEnt(0)"), -1, P::Caption, 558}, {QStringLiteral("lblEnt(1)"), -1, P::Caption, 555},
        {QStringLiteral("lblEnt(2)"), -1, P::Caption, 557}, {QStringLiteral("lblEnt(3)"), -1, P::Caption, 554},
        {QStringLiteral("lblEnt(4)"), -1, P::Caption, 553}, {QStringLiteral("lblFilter(1)"), -1, P::Caption, 144},
        {QStringLiteral("lblFilter(2)"), -1, P::Caption, 143}, {QStringLiteral("lblFilter(3)"), -1, P::Caption, 142},
        {QStringLiteral("lblFilter(4)"), -1, P::Caption, 141}, {QStringLiteral("lblFilter(5)"), -1, P::Caption, 140},
        {QStringLiteral("lblFilter(6)"), -1, P::Caption, 559}, {QStringLiteral("lblFilter(10)"), -1, P::Caption, 560},
        {QStringLiteral("lblFilter(11)"), -1, P::Caption, 138}, {QStringLiteral("lblSession"), -1, P::Caption, 152},
        {QStringLiteral("lblSort(1)"), -1, P::Caption, 139}, {QStringLiteral("mnuCalc"), -1, P::Caption, 157},
        {QStringLiteral("mnuFilters"), -1, P::Caption, 159}, {QStringLiteral("mnuFind"), -1, P::Caption, 155},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},   {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuResults"), -1, P::Caption, 551}, {QStringLiteral("mnuView"), -1, P::Caption, 158},
        {QStringLiteral("optSex(0)"), -1, P::Caption, 135}, {QStringLiteral("optSex(1)"), -1, P::Caption, 134},
        {QStringLiteral("optSex(2)"), -1, P::Caption, 133}, {QStringLiteral("SSCEnter(0)"), -1, P::Caption, 536},
        {QStringLiteral("SSCEnter(1)"), -1, P::Caption, 537}, {QStringLiteral("SSCTool(0)"), -1, P::ToolTip, 151},
        {QStringLiteral("SSCTool(3)"), -1, P::ToolTip, 297}, {QStringLiteral("SSCTool(4)"), -1, P::ToolTip, 147},
        {QStringLiteral("SSCTool(5)"), -1, P::ToolTip, 145}, {QStringLiteral("SSCTool(6)"), -1, P::ToolTip, 146},
        {QStringLiteral("SSCTool(7)"), -1, P::ToolTip, 148}, {QStringLiteral("SSCTool(8)"), -1, P::ToolTip, 150},
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
