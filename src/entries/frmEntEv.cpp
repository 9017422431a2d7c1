/*
 * Runs the window that enters athletes event by event: opening, activation, closing and the menu
 * commands. Form_Load does its work in handled steps, reading the meet once into members and then
 * filling combos, events and grids. The window keeps its own meet and team, and SelectWindowMeet
 * copies them to the shared globals whenever it becomes active or closes. The flags loaded_,
 * closing_ and activating_ keep window events from acting too early, twice or within each other.
 * closeLists undoes the grids, models and recordsets and is used by every way out.
 */
#include "entries/frmEntEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/OpenOnce.h"
#include "core/WindowOpeners.h"
#include "core/frmCalc.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/SharedRecordsets.h"
#include "entries/EntriesLists.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "results/AthleteResultsLink.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace ks {

namespace {

// A date field's value when its text reads as a date, else none.
QDate EntEvDate(const db::Variant& v)
{
    return FieldDate(v);
}

} // namespace

frmEntEv* OpenEntryByEvent(QWidget* parent)
{
    return OpenOnce<frmEntEv>(QStringLiteral("frmEntEv"), parent,
                              {.ready =
                                   [] {
                                       // The answer is false without a current meet, when the
                                       // count failed, and when the meet has no event with MTEV
                                       // above 0.
                                       return CurrentMeetCount(
                                                  QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE MTEV>0 AND MEET=?"),
                                                  QStringLiteral("frmEntEv.Open"))
                                              != 0;
                                   },
                               .load = [](frmEntEv& f) { return f.Form_Load(); }});
}

frmEntEv::frmEntEv(QWidget* parent) : ui::Form(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Entry by Event"));
    resize(1000, 700);
    // The controls must exist before their grids can be connected.
    buildControls();
    connectGrids();
    formLoad(QStringLiteral("frmEntEv"));
}

frmEntEv::~frmEntEv()
{
    // Runs again here even after a normal close, so it has to cope with lists already closed.
    closeLists();
}

// Returns true only when all steps succeeded. Their order matters: later steps use the meet
// fields, combos and events that earlier ones fill.
bool frmEntEv::Form_Load()
{
    NotEnoughTimesText = GetLocalText(3402, "Not enough eligible Times to build best relay.");
    auto wait = ui::WaitBox::open(nullptr, GetLocalText(1654, "Opening Entries by Event..."));
    bool ok = true;
    // Each step goes to the common handler; giving up closes the window.
    auto step = [&](const std::function<void()>& work) {
        // After the first failure the remaining steps are skipped, since they would work on data
        // that was never loaded.
        if (ok)
            ok = RunHandledStep(work, ReportFailureAs(QStringLiteral("frmEntEv.Form_Load")));
    };
    step([&] {
        SetupXArray();
        ForBestList.assign(1, ForBestEntry{});
        IsRelayEvent = false;
        AthleteSort = QStringLiteral("Last,First");
        EntryTable(QStringLiteral("meet"));
        athleteTable();
        splitsTable_ = gDb.OpenRecordset(QStringLiteral("ESplits"), db::dbOpenTable);
        splitsTable_.SetIndex(QStringLiteral("PrimaryKey"));
    });
    // The meet the window keeps, read once by its key.
    step([&] {
        db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                            db::Params{db::Variant(gCurrentMeet)});
        // A meet that is gone is raised as an engine error, so it takes the same way out as a
        // failed query.
        if (m.Eof())
            throw db::EngineError(3021, QStringLiteral("No current record."));
        MeetID = qint32(m.Value(QStringLiteral("Meet")).nzLong());
        MeetName = m.Value(QStringLiteral("mName")).nzString();
        MeetStart = EntEvDate(m.Value(QStringLiteral("Start")));
        gMeetStart = MeetStart;
        gMeetEnd = EntEvDate(m.Value(QStringLiteral("End")));
        MeetAgeGroups = m.Value(QStringLiteral("AgeGroups")).nzString();
        // A stored limit of 0 or null becomes 99, while 3 stays 3, so later comparisons need no
        // special case for an unset limit.
        auto limit = [&](const char* field) {
            const qint32 v = qint32(m.Value(QString::fromLatin1(field)).nzLong());
            return v == 0 ? 99 : v;
        };
        MeetMaxEnt = limit("MaxEnt");
        MeetMaxRunEnt = limit("MaxRunEnt");
        MeetMaxFldEnt = limit("MaxFldEnt");
        const QDate ageUp = EntEvDate(m.Value(QStringLiteral("AgeUp")));
        // A missing or unreadable date becomes gNoDate, so the member always holds a comparable
        // date.
        MeetAgeUp = ageUp.isValid() ? ageUp : gNoDate;
        const QDate since = EntEvDate(m.Value(QStringLiteral("Since")));
        UseMeetSince = since.isValid();
        MeetSince = UseMeetSince ? since : gNoDate;
        MeetEnforceQualifying = m.Value(QStringLiteral("EnforceQualifying")).nzBool();
    });
    step([&] {
        // Stays set until the favourites are applied in the last step, so the whole filling of the
        // combos counts as loading.
        LoadingAthletes = true;
        LoadGroupCombos(this);
        LoadTeamCombo(this, 0);
        LoadTeamCombo(this, 1);
        LoadSessionCombo(this, QStringLiteral("MTEVENTE"));
        // A meet without sessions shows neither the list nor its label; column 0 of the event grid
        // is hidden by the same test below.
        lblSession->setVisible(cboSession->count() > 0);
        cboSession->setVisible(cboSession->count() > 0);
        CSCboTeam[0]->setListIndex(0);
        ForTeam = 0;
        gCurrentTeam = 0;
        AthleteSortColumn = 0;
        LoadBracketArray(false);
        // Only the list that fits the meet's age groups is filled: divisions for "O", brackets for
        // "D". The event grid shows column 1 or column 8 to match.
        if (MeetAgeGroups == QLatin1String("O"))
            LoadDivisionCombo(this);
        else if (MeetAgeGroups == QLatin1String("D"))
            LoadBracketCombo(this, false);
    });
    step([&] { GetMeetEvents(); });
    step([&] {
        ConfigureAthleteGrid();
        // Set from the option only after the athlete grid has been configured.
        chkComp->setChecked(gOptShowCompNumber);
        ConfigureEventGrid();
        ConfigureRelayGrid();
        ConfigureSplitGrid();
        TDBGMtEvent->setColumnVisible(0, cboSession->count() > 0);
        TDBGMtEvent->setColumnVisible(8, MeetAgeGroups == QLatin1String("D"));
        TDBGMtEvent->setColumnVisible(1, MeetAgeGroups == QLatin1String("O"));
        TDBGMtEvent->setCaption(QLocale::system().toString(MeetStart, QStringLiteral("dd-MMM-yy")) + QStringLiteral("  ")
                                + MeetName);
    });
    step([&] {
        if (!gFavorite.isEmpty()) {
            ApplyFavoriteGroups(this, true, false);
            gCurrentTeam = 0; // the favourite's team is the filter's; the credited team is "For Team"'s
        }
        if (!gFavTeam.isEmpty()) {
            const int r = FavoriteRow(CSCboTeam[1], gFavTeam);
            // A negative row means the favourite team is not in the list, and the present choice
            // stays.
            if (r >= 0)
                CSCboTeam[1]->setListIndex(r);
        }
        LoadingAthletes = false;
        // Read after the favourite team may have changed the combo, so ForTeam agrees with what
        // the combo shows.
        ForTeam = teamOfRow(CSCboTeam[1]->listIndex());
        ResultTable(QStringLiteral("FAST"));
    });
    wait.reset();
    if (!ok) {
        // Set before close(), so closeEvent skips its database updates and the Unloaded signal for
        // a window that never finished loading. The lists must therefore be closed here.
        closing_ = true;
        closeLists();
        close();
        return false;
    }
    SelectWindowMeet();
    TDBGMtEvent->rebind();
    if (TDBGMtEvent->rowCount() > 0) {
        // Marks the row change as made by the code; the event is then shown once, by EventChange
        // below.
        settingEvents_ = true;
        TDBGMtEvent->setRow(0);
        settingEvents_ = false;
    }
    SetHeaderColorAthlete(0);
    EventChange();
    SkipAthleteRowChange = true;
    // Set last, because Form_Activate does nothing until then and would otherwise work on a
    // half-filled window.
    loaded_ = true;
    return true;
}

// Row 0 of the combo stands for no team, so row 3 reads gTeams[2]. Rows beyond gTeamCount, or
// beyond the array's size less one, give 0.
qint32 frmEntEv::teamOfRow(int comboRow) const
{
    if (comboRow <= 0 || comboRow > int(gTeams.size()) - 1 || comboRow > gTeamCount)
        return 0;
    return gTeams[size_t(comboRow - 1)].Team;
}

// Uses the same row rule as teamOfRow; the two must change together, or code and key would name
// different teams.
QString frmEntEv::forTeamCode() const
{
    const int r = CSCboTeam[1]->listIndex();
    if (r <= 0 || r > int(gTeams.size()) - 1 || r > gTeamCount)
        return QString();
    return gTeams[size_t(r - 1)].TCode;
}

qint32 frmEntEv::EntryTeam(qint32 athleteTeam) const
{
    // The team chosen for the window wins; 0 leaves the athlete's own team.
    return ForTeam != 0 ? ForTeam : athleteTeam;
}

// Other windows share these globals and may have changed them, so this runs before work that
// depends on the current meet or team.
void frmEntEv::SelectWindowMeet()
{
    gCurrentMeet = MeetID;
    gCurrentTeam = ForTeam;
}

void frmEntEv::Form_Activate()
{
    // Ignores activation before loading ends, after closing begins, and while an earlier
    // activation is still at work, since that work can itself bring the window forward again.
    if (!loaded_ || closing_ || activating_)
        return;
    activating_ = true;
    SelectWindowMeet();
    GetEventInfo();
    TDBGAthlete->refresh();
    activating_ = false;
}

void frmEntEv::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    // Qt sends ActivationChange on losing activation too, so the second test lets only the gain
    // through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmEntEv::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A fifth of the height, but at least 60: 700 gives 140, and 250 would give 50 and so gets 60.
    // The null test covers a resize before the panel exists.
    if (vsEMtEvent)
        vsEMtEvent->setFixedHeight(qMax(60, height() / 5));
}

void frmEntEv::AdjustDisplayForRelays()
{
    QHBoxLayout* bl = qobject_cast<QHBoxLayout*>(vsEBody->layout());
    // For a relay event the athlete grid gives up room to the relay panel; otherwise it takes the
    // full share.
    if (bl)
        bl->setStretchFactor(TDBGAthlete, IsRelayEvent ? 44 : 100);
    SSFRelay->setVisible(IsRelayEvent);
    // Column 12 exists only with more than 12 columns, so a grid not yet set up is left alone.
    if (TDBGAthlete->columnCount() > 12) {
        for (int c : {10, 11, 12})
            TDBGAthlete->setColumnVisible(c, !IsRelayEvent);
        TDBGAthlete->setColumnVisible(5, IsRelayEvent);
    }
    lblFilter[6]->setVisible(!IsRelayEvent);
    lblFilter[7]->setVisible(!IsRelayEvent);
}

// Only watches txtEvent: the base class's answer is returned, so the box still handles its own
// focus events.
bool frmEntEv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEvent) {
        if (event->type() == QEvent::FocusIn)
            txtEvent->selectAll();
        else if (event->type() == QEvent::FocusOut)
            txtEvent_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

void frmEntEv::closeEvent(QCloseEvent* e)
{
    // The clean-ups run once, and not at all when a failed load set the flag beforehand.
    if (!closing_) {
        closing_ = true;
        // The closing never cancels; the first failure ends its clean-ups without a word.
        RunHandledStep(
            [this] {
                CloseAthleteResults();
                // Comes before the relay clean-up, so that it works with this window's meet even
                // if another window chose a different one.
                SelectWindowMeet();
                if (IsRelayEvent)
                    DropUnenteredRelays();
                const db::Params meet{db::Variant(MeetID)};
                // Joining '' turns null into text that val reads as 0. Heat 3 with lane 0 or null
                // becomes heat 0; the second statement treats lane 5 without a heat the same way.
                gDb.Execute(QStringLiteral("UPDATE ENTRY SET HEAT=0 WHERE (val(LANE & '')=0 and val(HEAT & '')<>0) AND MEET=?"),
                            db::dbFailOnError, meet);
                // RecordsAffected speaks of the latest statement, so it has to be read before the
                // next Execute.
                if (gDb.RecordsAffected() > 0)
                    ui::MsgBox(GetLocalText(1640, "Removed Heat/Lane values for Entries with Heat values but no Lane values."));
                gDb.Execute(QStringLiteral("UPDATE ENTRY SET LANE=0 WHERE (val(HEAT & '')=0 AND val(LANE & '')<> 0) AND MEET=?"),
                            db::dbFailOnError, meet);
                if (gDb.RecordsAffected() > 0)
                    ui::MsgBox(GetLocalText(1641, "Removed Heat/Lane values for Entries with Lane values but no Heat values."));
            },
            GoOnSilently());
        closeLists();
        // Gone for every look-up from now on, though the widget itself goes a moment later.
        ui::OpenForms::instance().remove(this);
        // Sent after the window has left the list of open forms, so a receiver that looks there no
        // longer finds it.
        emit Unloaded();
    }
    e->accept();
    ui::Form::closeEvent(e);
}

void frmEntEv::Unload()
{
    close();
}

void frmEntEv::closeLists()
{
    // Goes from the outside in: grids drop their models, models drop their recordsets, and only
    // then are the recordsets closed. In another order a repaint could read a closed list.
    for (ui::DataGrid* g : {TDBGMtEvent, TDBGAthlete, TDBGRelay, TDBGSplits})
        if (g)
            g->setModel(nullptr);
    for (auto* m : {eventModel_.get(), athleteModel_.get(), relayModel_.get(), splitModel_.get()})
        if (m)
            m->setRecordset(db::Recordset());
    // Each recordset closes in a step of its own, so one failure does not leave the others open.
    // The shared athlete table is not among them.
    for (db::Recordset* rs : {&athleteList_, &eventList_, &relayList_, &splitList_, &splitsTable_})
        RunHandledStep([rs] { rs->Close(); }, GoOnSilently());
}

db::Recordset& frmEntEv::athleteTable()
{
    if (!gRsAthlete.IsOpen())
        gRsAthlete = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
    // Set on every call, because the table is shared and other code may have left it on a
    // different index.
    gRsAthlete.SetIndex(QStringLiteral("ZID"));
    return gRsAthlete;
}

// --- commands ----------------------------------------------------------------------------------

void frmEntEv::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        // The button flips the menu item first, as clicking the item itself would, and then runs
        // the same handler.
        mnuRelays->setChecked(!mnuRelays->isChecked());
        mnuRelays_Click();
        break;
    case 1: ExitToMainForm(this); break;
    case 3: mnuResults_Click(); break;
    case 5: mnuPrint_Click(); break;
    // Goes through closeEvent, so the button gets the same clean-ups as closing the window by its
    // frame.
    case 6: close(); break;
    case 7:
        mnuFilters->setChecked(!mnuFilters->isChecked());
        mnuFilters_Click();
        break;
    case 8: frmCalc::Open(this); break;
    default: break;
    }
}

void frmEntEv::mnuFilters_Click()
{
    if (mnuFilters->isChecked()) {
        // Lifts the zero height limit that hiding sets; making the panel visible alone would leave
        // it without height.
        vsEFilter->setMaximumHeight(QWIDGETSIZE_MAX);
        vsEFilter->setVisible(true);
    } else {
        vsEFilter->setMaximumHeight(0);
        vsEFilter->setVisible(false);
    }
}

void frmEntEv::mnuRelays_Click()
{
    // The events are fetched anew before EventChange, which then works on the new list's current
    // event.
    GetMeetEvents();
    EventChange();
}

void frmEntEv::mnuResults_Click()
{
    // The tests run from left to right: an open list, then rows in the grid, and only then is the
    // list moved to the grid's row. If that fails, nothing opens.
    if (!athleteList_.IsOpen() || TDBGAthlete->rowCount() == 0 || !ui::ToGridRow(*TDBGAthlete, athleteList_))
        return;
    AthleteResultsRequest r;
    const QString pref = athleteList_.Value(QStringLiteral("Pref")).nzString().trimmed();
    // Uses the preferred name when there is one and the first name otherwise, followed by a space
    // and the last name.
    r.name = (pref.isEmpty() ? athleteList_.Value(QStringLiteral("First")).nzString().trimmed() : pref) + QLatin1Char(' ')
             + athleteList_.Value(QStringLiteral("Last")).nzString().trimmed();
    r.athlete = qint32(athleteList_.Value(QStringLiteral("athlete.Athlete")).nzLong());
    r.sex = athleteList_.Value(QStringLiteral("Sex")).nzString();
    // Without a since date the request keeps its default, so gNoDate is not passed on as a real
    // date.
    if (UseMeetSince && MeetSince != gNoDate)
        r.since = MeetSince;
    r.fromForm = this;
    ShowAthleteResults(r);
}

void frmEntEv::mnuPrint_Click()
{
    ShowKeepingCurrentMeet(WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Entries")}}),
                           this);
}

void frmEntEv::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Each row gives a control name, its index in a control array or -1, the property to set and
    // the number of the text. The table is static and so built only on the first call.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 301},
        {QStringLiteral("chkComp"), -1, P::Caption, 512},
        {QStringLiteral("ChkInMeet"), -1, P::Caption, 538},
        {QStringLiteral("chkShowYounger"), -1, P::Caption, 539},
        {QStringLiteral("chkUseSplits"), -1, P::Caption, 549},
        {QStringLiteral("Label2"), 3, P::Caption, 137},
        {QStringLiteral("LabelArray"), 1, P::Caption, 357},
        {QStringLiteral("lblFilter"), 0, P::Caption, 138},
        {QStringLiteral("lblFilter"), 1, P::Caption, 144},
        {QStringLiteral("lblFilter"), 2, P::Caption, 143},
        {QStringLiteral("lblFilter"), 3, P::Caption, 142},
        {QStringLiteral("lblFilter"), 5, P::Caption, 550},
        {QStringLiteral("lblFilter"), 6, P::Caption, 541},
        {QStringLiteral("lblSession"), -1, P::Caption, 152},
        {QStringLiteral("lblSort"), 1, P::Caption, 139},
        {QStringLiteral("mnuCalc"), -1, P::Caption, 157},
        {QStringLiteral("mnuFilters"), -1, P::Caption, 159},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuRelays"), -1, P::Caption, 521},
        {QStringLiteral("mnuResults"), -1, P::Caption, 551},
        {QStringLiteral("mnuView"), -1, P::Caption, 158},
        {QStringLiteral("pnlBest"), -1, P::Caption, 542},
        {QStringLiteral("SSCBest"), 0, P::Caption, 547},
        {QStringLiteral("SSCBest"), 1, P::Caption, 548},
        {QStringLiteral("SSCEnter"), 0, P::Caption, 536},
        {QStringLiteral("SSCEnter"), 1, P::Caption, 537},
        {QStringLiteral("SSCEnter"), 2, P::Caption, 545},
        {QStringLiteral("SSCNew"), -1, P::Caption, 546},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 532},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 151},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 297},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 7, P::ToolTip, 148},
        {QStringLiteral("SSCTool"), 8, P::ToolTip, 150},
        {QStringLiteral("SSFRelay"), -1, P::Caption, 543},
        {QStringLiteral("TDBGRSwimmers"), 1, P::Heading, 495},
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
