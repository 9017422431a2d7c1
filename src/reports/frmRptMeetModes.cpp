// The meet report form's loading for its mode, its activation and closing, and the reactions to
// the person's choices.
#include "core/WindowOpeners.h"
#include "data/ResultKinds.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptSaveCustom.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportSettings.h"
#include "reports/OptionChoices.h"
#include "reports/ReportMeetChoice.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace ks {

namespace {

// Every control it is given is built with the form.
void ShowIf(QWidget* w, bool on)
{
    w->setVisible(on);
}

// The preferred stock of the options row; a value that names no stock leaves none chosen.
int PreferredLabelStock()
{
    // Stocks run from 0 to 6; a stored 7, for example, gives -1, which LabelStock uses for no
    // choice.
    return gOptLabelType >= 0 && gOptLabelType <= 6 ? gOptLabelType : -1;
}

} // namespace

// Wires the controls to gRptSettings, which memorized reports are saved from, and to the shared
// selections such as gCurrentTeam. Handlers that test IgnoreEvents stay quiet while Form_Load
// fills the boxes; the others, such as those of SSOSex and txtDist, write at every signal.
void frmRptMeet::connectHandlers()
{
    connect(SSCPrint[0], &QPushButton::clicked, this, [this] { SSCPrint_Click(0); });
    connect(SSCPrint[1], &QPushButton::clicked, this, [this] { SSCPrint_Click(1); });
    connect(cmdCancelPrint, &QPushButton::clicked, this, &frmRptMeet::cmdCancelPrint_Click);
    connect(cmdMultiMeets, &QPushButton::clicked, this, &frmRptMeet::cmdMultiMeets_Click);
    connect(cmdClearMulti, &QPushButton::clicked, this, &frmRptMeet::cmdClearMulti_Click);
    connect(cmdSaveRpt, &QPushButton::clicked, this, &frmRptMeet::cmdSaveRpt_Click);
    connect(cboMeets, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmRptMeet::cboMeets_Click);
    connect(optSort, &ui::OptionArray::Click, this, &frmRptMeet::optSort_Click);
    connect(optReport, &ui::OptionArray::Click, this, &frmRptMeet::optReport_Click);
    connect(optTag, &ui::OptionArray::Click, this, &frmRptMeet::optTag_Click);
    connect(SSOI_R, &ui::OptionArray::Click, this, &frmRptMeet::SSOI_R_Click);
    connect(SSOEvent, &ui::OptionArray::Click, this, [this] { SSOEvent_Click(); });
    connect(SSOSex, &ui::OptionArray::Click, this, [](int i) { gRptSettings.Sex = i; });
    // Memorized reports keep the distance as the box shows it when the person leaves it.
    connect(txtDist, &QLineEdit::editingFinished, this, [this] { gRptSettings.Distance = txtDist->text().trimmed(); });
    connect(SSOSplits, &ui::OptionArray::Click, this, [this](int i) {
        if (!IgnoreEvents)
            gRptSettings.Splits = i;
    });
    connect(SSOOrient, &ui::OptionArray::Click, this, [this](int i) {
        if (!IgnoreEvents)
            gRptSettings.Orientation = i;
    });
    connect(SSOLabels, &ui::OptionArray::Click, this, [this](int i) {
        // The stocks stand in two columns: one choice across both.
        for (QAbstractButton* b : OptionButtons(SSOLabels))
            b->setChecked(b == SSOLabels->buttons()(i));
        if (!IgnoreEvents)
            LabelStock = i;
    });
    // Besides storing the team, this opens the choices that need one. The early return keeps the
    // filling of the box from changing gCurrentTeam.
    connect(CSCboTeam, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (IgnoreEvents)
            return;
        gCurrentTeam = TeamOfComboRow(row);
        if (gCurrentTeam != 0) {
            gRptSettings.Team = QString::number(gCurrentTeam);
            // The results mode starts with this box disabled, since no team is chosen yet.
            chkTeamTotals->setEnabled(true);
            if (chkLabelsByNumber->isChecked())
                LoadAthletes();
        }
        // On the entries form this box means "Include Team Address", which has no sense without a
        // team. Choosing a team in row 3 ticks it, and going back to row 0 unticks and disables
        // it.
        if (forEntry) {
            chkOnlyEligible->setChecked(row > 0);
            chkOnlyEligible->setEnabled(row > 0);
        }
    });
    for (int i = 0; i < 3; ++i) {
        connect(CSCboGroup[size_t(i)], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i] {
            if (IgnoreEvents)
                return;
            // Column 0 is what gets stored; the three boxes go to Group, SubGr and Class in that
            // order.
            const QString code = CSCboGroup[size_t(i)]->column(0);
            (i == 0 ? gRptSettings.Group : i == 1 ? gRptSettings.SubGr : gRptSettings.Class) = code;
        });
    }
    connect(ComboArray4, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (!IgnoreEvents)
            gRptSettings.theEvent = row;
    });
    // Choosing a standard opens it at once. "MULT" stands for several standards together, and
    // QueryUnload closes those when the form goes. With a blank choice nothing is opened and the
    // standards box is unticked and disabled, so no report can ask for a standard that was not
    // chosen.
    connect(cboStandards, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (IgnoreEvents)
            return;
        gCurrentStandard = cboStandards->column(0).trimmed();
        if (gCurrentStandard == QLatin1String("MULT"))
            OpenMultipleStandards();
        else if (!gCurrentStandard.isEmpty())
            OpenStandards();
        gRptSettings.StdName = cboStandards->column(0);
        chkStandards->setEnabled(!gCurrentStandard.isEmpty());
        if (!chkStandards->isEnabled())
            chkStandards->setChecked(false);
    });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] {
        // A half-typed date is no date yet, and the last complete one stays stored.
        if (SSDateSince->isDate())
            gRptSettings.SinceDate = SSDateSince->date();
    });
    connect(txtRelayRunners, &QLineEdit::textChanged, this,
            [](const QString& t) { gRptSettings.RelaySwimmers = int(RoundHalfEven(ValText(t))); });
}

// Gives the boxes their storage and the rules by which they exclude one another. The boxes
// connected directly, from chkLineUp down, obey their rules even while IgnoreEvents is set; those
// joined through the helper do not.
void frmRptMeet::connectChecks()
{
    // FIELD is a pointer to member, so one lambda serves every stored box. MORE runs after the
    // value is stored, and both are skipped while IgnoreEvents is set.
    auto stored = [this](QCheckBox* box, bool ReportSettings::*field, std::function<void(bool)> more = {}) {
        connect(box, &QCheckBox::toggled, this, [this, field, more](bool on) {
            if (IgnoreEvents)
                return;
            gRptSettings.*field = on;
            if (more)
                more(on);
        });
    };
    stored(chkStandards, &ReportSettings::chkStandards);
    // First swims can be changed only while best times are asked for.
    stored(chkBest, &ReportSettings::chkBest, [this](bool on) { chkFirstSwims->setEnabled(on); });
    stored(chkInactive, &ReportSettings::chkInactive);
    // UseSinceDate follows only a tick made with events on, which is why Form_Load clears it
    // before it applies the start settings.
    stored(chkSince, &ReportSettings::chkSince, [this](bool on) { UseSinceDate = on; });
    // On the entries form this box means "Include Proof of Mark" and excludes the line-up. Each of
    // the two unticks the other only when it is ticked itself, so the pair settles after one step
    // and may also both be off.
    stored(chkNoTimes, &ReportSettings::chkNoTimes, [this](bool on) {
        if (forEntry) {
            ProofOfMark = on;
            if (on)
                chkLineUp->setChecked(false);
        }
    });
    stored(chkOnlyEligible, &ReportSettings::chkOnlyElig, [this](bool on) {
        // The entries' box is the team address; the results and labels show neither box.
        if (!forEntry) {
            if (on)
                chkNoTimes->setChecked(false);
            // On the eligibility report, asking for eligible athletes only both clears and locks
            // the box for leaving out times.
            chkNoTimes->setEnabled(!on);
        }
    });
    connect(chkLineUp, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkNoTimes->setChecked(false);
    });
    connect(chkNoImprove, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkPercent->setChecked(false);
    });
    connect(chkPercent, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkNoImprove->setChecked(false);
    });
    connect(chkBlank, &QCheckBox::toggled, this, [this](bool on) {
        // Blank labels are tied to sort 0: it is selected first and the name sort is then
        // disabled, so the disabled choice can't remain the chosen one.
        if (on) {
            optSort->select(0);
            EnableOpt(optSort, 2, false);
            chkParticipant->setChecked(false);
        } else {
            EnableOpt(optSort, 2, true);
        }
    });
    // Participation labels go by taking part and not by place, so the number of places is locked
    // while they are on. chkDQ belongs to them and is cleared when they are turned off, since a
    // disabled box would otherwise keep its tick.
    connect(chkParticipant, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkBlank->setChecked(false);
        else
            chkDQ->setChecked(false);
        chkDQ->setEnabled(on);
        SSfParticipation->setVisible(on);
        CSSpinPlaces->setEnabled(!on);
    });
    connect(chkLabelsByNumber, &QCheckBox::toggled, this, [this](bool on) {
        cboNumber->setEnabled(on);
        chkOneAthlete->setEnabled(on);
        // The list follows the one-athlete box and not this one, so a tick made earlier there
        // still counts.
        cboAthletes->setVisible(chkOneAthlete->isChecked());
        // Without a team the list stays unloaded; the team box loads it once a team is chosen.
        if (on && gCurrentTeam != 0)
            LoadAthletes();
    });
    connect(chkOneAthlete, &QCheckBox::toggled, this, [this](bool on) {
        if (on && gCurrentTeam == 0) {
            ui::MsgBox(GetLocalText(2552, "You must select a team to pull the list of athletes from."));
            // Unticking runs this handler again with ON false, before the next line is reached.
            chkOneAthlete->setChecked(false);
            cboAthletes->setVisible(false);
            return;
        }
        cboAthletes->setVisible(on);
    });
}

// A show event comes at every showing, but loading happens once in the form's life. It waits for
// this moment because the opener sets the mode members after construction.
void frmRptMeet::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Lets the next closing clean up again on a form that is kept and shown more than once.
    unloaded_ = false;
    if (loaded_)
        return;
    // Set ahead of the loading, so that a show event arising during it does not start a second
    // load. SetModeCaptions is also open to LoadFormStrings from here on.
    loaded_ = true;
    Form_Load();
    Form_Activate();
}

// Fills the lists, reads the meet, arranges the controls for the mode and applies the start
// settings, in that order: the later steps show, hide or select what the earlier ones have filled.
void frmRptMeet::Form_Load()
{
    // Keeps the filling of the boxes from being taken for the person's choices and stored in the
    // settings.
    IgnoreEvents = true;
    LoadTeamCombo(this, 0);
    LoadGroupCombos(this);
    LoadSortOptions();
    bool allKinds = true;
    LoadMeetArray(this, allKinds, false, 0, QString());
    LoadBracketCombo(this, !forEntry);
    MeetsAvailable = HasMeets(gDb);
    ComboArray4->clear();
    FillComboFromArray(ComboArray4, gEventNames, 0, 18);
    if (forImprove)
        LoadMeetTypeCombo(this);
    ShowIf(SSFSignUp, forEligibility && !forSpreadSheet && !forEntry);
    ShowIf(cmdSaveRpt, !forLabels);
    // The eligibility report and the spreadsheet use no standards; every other mode, the entry
    // labels included, gets the list.
    if (forEligibility && !forEntry)
        RelayMode = false;
    else
        LoadStandardsCombo(this);
    gCurrentTeam = 0;
    // Without meets the box has no row to stand on.
    cboMeets->setCurrentIndex(ReportMeetRow(gCurrentMeet));
    // Called directly because cboMeets_Click returns at once while IgnoreEvents is set.
    GetMeetDetails();
    ShowIf(SSFSplits, !forLabels);
    // The label modes first hide every sort and then show 0 and 2 alone. Stocks 2 and 4 and the
    // choice between entries and roster belong to the entry labels only.
    if (forLabels) {
        for (QAbstractButton* b : OptionButtons(optSort))
            b->setVisible(false);
        ShowOpt(optSort, 0, true);
        ShowOpt(optSort, 2, true);
        ShowIf(SSFImprove, forImprove);
        ShowIf(SSFPrelim, forImprove);
        ShowOpt(SSOLabels, 2, forEntry);
        ShowOpt(SSOLabels, 4, forEntry);
        for (QAbstractButton* b : OptionButtons(optUseEntries))
            b->setVisible(forEntry);
        // Hiding the parent takes the whole frame away with its buttons.
        optTag->buttons()(0)->parentWidget()->setVisible(forEntry);
        ShowIf(chkBest, false);
        ShowIf(ssFStandards, false);
        chkFirstSwims->setEnabled(true);
        // No stock for now; the arranging step below puts in the preferred one.
        LabelStock = -1;
    }
    ShowIf(ssfLabels, forLabels);
    // Entry labels carry forEligibility too and take the first branch, so the second sees only
    // results, award labels and improvement labels.
    if (forEligibility)
        ArrangeEligibility();
    else
        ArrangeResultsAndLabels();
    // Events come back before the start settings are applied, so that ticking chkSince there
    // reaches its handler and turns UseSinceDate on. Clearing UseSinceDate any later would undo
    // that.
    IgnoreEvents = false;
    UseSinceDate = false;
    ApplyStartSettings();
}

// Serves four modes: entry labels, entry reports, the eligibility report and the entry
// spreadsheet. The group at the end applies to all four and overrules what the branches showed.
void frmRptMeet::ArrangeEligibility()
{
    ShowIf(chkBest, false);
    ShowIf(chkFirstSwims, false);
    ShowIf(ssfMeetType, forLabels);
    if (forEntry && forLabels) {
        SSOLabels->select(gOptLabelType);
        // Set by hand, because the handler of SSOLabels does not store a stock while IgnoreEvents
        // is set.
        LabelStock = PreferredLabelStock();
        // The awards frame is shown for what else it holds; the controls for places, blanks and
        // participants are hidden next.
        ShowIf(ssfAwards, true);
        for (QWidget* w : {static_cast<QWidget*>(lblTopN0), static_cast<QWidget*>(chkBlank),
                           static_cast<QWidget*>(chkParticipant), static_cast<QWidget*>(CSSpinPlaces)})
            w->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(chkOnlyEligible), static_cast<QWidget*>(chkNoTimes),
                           static_cast<QWidget*>(SSFOptions), static_cast<QWidget*>(ssFStandards)})
            w->setVisible(false);
    } else if (forEntry) {
        ShowIf(chkNewPage, true);
        chkNewPage->setChecked(true);
        for (QAbstractButton* b : OptionButtons(optReport))
            b->setVisible(true);
        optReport->select(0);
        ShowIf(chkRegID, true);
        ShowIf(chkLineUp, true);
        ShowOpt(SSOEvent, 2, true);
        ShowIf(chkFirstSwims, false);
        // A start value only: ApplyStartSettings unticks it again when no team is chosen.
        chkOnlyEligible->setChecked(true);
    }
    if (!forEntry) {
        LoadBracketCombo(this, false);
        ShowIf(ssFStandards, false);
        ShowIf(SSFEvent, false);
        // The spreadsheet drops the sort and the distance filter, and shows chkTeamTotals, which
        // it uses for heat and lane. The report shows the page and relay boxes and loses the third
        // choice of SSOSex.
        if (forSpreadSheet) {
            ShowIf(chkTeamTotals, true);
            ShowIf(chkRelays, true);
            for (QWidget* w : {static_cast<QWidget*>(SSFStrokeDist), static_cast<QWidget*>(SSFSortBy),
                               static_cast<QWidget*>(chkOnlyEligible), static_cast<QWidget*>(chkNoTimes)})
                w->setVisible(false);
        } else {
            ShowIf(chkNewPage, true);
            ShowOpt(SSOSex, 2, false);
            ShowIf(chkRelays, true);
        }
    }
    // Of the four modes only the entry reports can show standards.
    ShowIf(ssFStandards, forEntry && !forLabels);
    ShowIf(SSFSplits, false);
    ShowIf(SSFImprove, false);
    ShowIf(SSFPrelim, false);
    ShowIf(SSFOptions, !forSpreadSheet && !forLabels);
    ShowIf(chkInactive, true);
    SetModeCaptions();
}

// Handles results, award labels and improvement labels. Wind reading is offered in all three;
// improvement and percent boxes go with results alone.
void frmRptMeet::ArrangeResultsAndLabels()
{
    ShowIf(chkWindReading, true);
    ShowIf(chkNoImprove, !forLabels);
    ShowIf(chkPercent, !forLabels);
    ShowIf(chkTeamTotals, true);
    // Locked until a team is chosen; the handler of the team box unlocks it.
    chkTeamTotals->setEnabled(false);
    if (forLabels) {
        ShowIf(ssFStandards, false);
        ShowIf(chkTeamTotals, false);
        SSOLabels->select(gOptLabelType);
        LabelStock = PreferredLabelStock();
        if (!forImprove) {
            // Award labels do not show the frame of this choice, so it is fixed at its first
            // value.
            SSOPrelim->select(0);
            ShowIf(chkFirstSwims, false);
            ShowIf(ssfAwards, true);
        }
        ShowIf(SSFEvent, !forImprove);
        ShowIf(ssfMeetType, forImprove);
    } else {
        for (QAbstractButton* b : OptionButtons(optReport))
            b->setVisible(true);
        optReport->select(0);
        // Individual and relays together is offered for results but not for these labels.
        ShowOpt(SSOEvent, 2, true);
        for (QCheckBox* c : {chkIncBirthDate, chkRegID, chkCompNo})
            c->setVisible(true);
        ShowIf(cmdMultiMeets, true);
        ShowIf(ssfMeetType, false);
    }
    SetModeCaptions();
}

// The captions the mode gives; run again after a language change.
void frmRptMeet::SetModeCaptions()
{
    // An empty translation falls back to the English words, so no window or box is left without a
    // caption.
    auto caption = [](int id, const char* english) {
        const QString t = GetLocalText(id, QString::fromLatin1(english));
        return t.isEmpty() ? QString::fromLatin1(english) : t;
    };
    // The narrower mode is tested before the wider one. Entry labels also satisfy the entries
    // test, and improvement labels also satisfy the labels test, so in another order they would
    // get the wrong title.
    if (forEligibility && forEntry && forLabels) {
        setWindowTitle(caption(2554, "Tag/Competitor Labels"));
    } else if (forEligibility && forEntry) {
        // The entries mode gives boxes shared with other modes a new meaning, and the captions
        // must change with it: chkOnlyEligible becomes the team address and chkNoTimes the proof
        // of mark.
        chkNewPage->setText(caption(2555, "Totals on Separate Page"));
        setWindowTitle(caption(2556, "Meet Entries..."));
        chkOnlyEligible->setText(caption(2557, "Include Team Address"));
        chkNoTimes->setText(caption(2558, "Include Proof of Mark"));
    } else if (forEligibility && forSpreadSheet) {
        setWindowTitle(caption(2559, "Meet Entry Spreadsheet"));
        chkTeamTotals->setText(caption(2560, "Include Heat/Lane"));
    } else if (forEligibility) {
        setWindowTitle(caption(2561, "Meet Eligibility"));
    } else if (forImprove) {
        setWindowTitle(caption(932, "Improvement Labels"));
    } else if (forLabels) {
        setWindowTitle(caption(985, "Award Labels"));
    }
    // The fifth sort means age group on the eligibility report; optTag_Click gives the same button
    // the competitor number.
    if (forEligibility && !forEntry && optSort->buttons()(4))
        optSort->buttons()(4)->setText(caption(2553, "Age Group"));
}

// Starts from the favorite filter or from a memorized report, never from both: a form opened from
// a custom report skips the favorite.
void frmRptMeet::ApplyStartSettings()
{
    if (!gFavorite.isEmpty() && !fromCustom) {
        ResetReportSettings();
        ApplyFavoriteGroups(this, true, false);
        // The favorite's date reaches results and eligibility but not entries or labels. The date
        // is set before the tick, so it is in place when the tick takes effect.
        if (!forEntry && !forLabels && gFavSince != gNoDate && gFavSince.isValid()) {
            SSDateSince->setDate(gFavSince);
            chkSince->setChecked(true);
        }
        SSOLabels->select(gOptLabelType);
    }
    if (fromCustom) {
        ApplyFilterSettings(Controls(), false);
        ApplyMeetReportSettings(Controls());
    }
    // Tested after the settings above, which may themselves have chosen a team.
    if (forEntry && gCurrentTeam == 0) {
        chkOnlyEligible->setChecked(false);
        chkOnlyEligible->setEnabled(false);
    }
    chkStandards->setEnabled(!gCurrentStandard.isEmpty());
}

// Decides what can be done without meets, then reads the meet once more, now with events on.
void frmRptMeet::Form_Activate()
{
    if (!MeetsAvailable) {
        // Only the entry labels can go on without a meet, because a roster is enough for them.
        if (!(forLabels && forEntry)) {
            ui::MsgBox(GetLocalText(2546, "No meets available to report."));
            // Queued, because this runs inside the show event; the form closes once control is
            // back in the event loop.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        ShowIf(lblSession, false);
        ShowIf(cboSession, false);
        // The roster is selected before the choice of meet entries is disabled, so the selection
        // never stands on a disabled button.
        optUseEntries->select(1);
        EnableOpt(optUseEntries, 0, false);
    }
    cboNumber->setCurrentIndex(0);
    cboMeets_Click();
}

// Makes the meet in the box the current one for the whole program and rereads what depends on it.
void frmRptMeet::cboMeets_Click()
{
    // Without meets the box has no row, which names no meet below.
    if (IgnoreEvents)
        return;
    const qint32 id = ReportMeetAt(cboMeets->currentIndex());
    if (id <= 0)
        return;
    gCurrentMeet = id;
    GetMeetDetails();
    // When the athletes come from the entries, their list changes with the meet.
    if (chkLabelsByNumber->isChecked() && Chosen(optTag, 1))
        LoadAthletes();
}

// Copies what the reports need from the meet's row and sets up the division, age and session
// controls to match. A meet that is not found changes nothing: members and controls keep their
// earlier state.
void frmRptMeet::GetMeetDetails()
{
    db::Recordset meet = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    meet.SetIndex(QStringLiteral("ZID"));
    meet.Seek(QStringLiteral("="), db::Variant(gCurrentMeet));
    if (meet.NoMatch()) {
        meet.Close();
        return;
    }
    // An empty type means that best times from any kind of meet may count. Otherwise the type goes
    // to the loaders as the seed or best meet type.
    RestrictMeetType = meet.Value(QStringLiteral("RestrictBest")).nzBool()
                           ? meet.Value(QStringLiteral("MType")).nzString().trimmed()
                           : QString();
    MeetStart = meet.Value(QStringLiteral("Start")).isNullOrEmpty() ? QDate() : meet.Value(QStringLiteral("Start")).toDate();
    MeetAgeGroups = meet.Value(QStringLiteral("AgeGroups")).nzString().trimmed();
    MeetOutDoor = meet.Value(QStringLiteral("Out_Door")).nzString().trimmed();
    MeetKind = meet.Value(QStringLiteral("Meet_Kind")).nzString().trimmed();
    // Three codes get their own handling: "D" loads brackets and the age-up date, "O" loads
    // divisions, and "A" works with ages and clears the division.
    if (MeetAgeGroups == QLatin1String("D")) {
        const db::Variant ageUp = meet.Value(QStringLiteral("AgeUp"));
        MeetInfo.AgeUp = ageUp.isNullOrEmpty() ? gNoDate : ageUp.toDate();
        gMeetStart = MeetStart;
        // A meet without an end date counts as one day: a start of May 3 gives an end of May 3.
        gMeetEnd = meet.Value(QStringLiteral("End")).isNullOrEmpty() ? MeetStart : meet.Value(QStringLiteral("End")).toDate();
        // True for results, the eligibility report and their labels; false for the spreadsheet and
        // everything about entries.
        const bool flag = !forSpreadSheet && !forEntry;
        LoadBracketCombo(this, flag);
        LoadBracketArray(flag);
    } else if (MeetAgeGroups == QLatin1String("O")) {
        LoadDivisionCombo(this);
    } else if (MeetAgeGroups == QLatin1String("A")) {
        // The box is hidden here: a division chosen at another meet would still narrow the
        // roster's labels, to nobody.
        cboDivision->setListIndex(-1);
    }
    // The age limits and the division box replace each other. On the entry forms the age limits
    // stay hidden even for a meet by age.
    const bool byAge = MeetAgeGroups == QLatin1String("A");
    ShowIf(cboDivision, !byAge);
    ShowIf(lblDivision, !byAge);
    for (int i = 0; i < 2; ++i) {
        ShowIf(txtAge[size_t(i)], byAge && !forEntry);
        ShowIf(lblAge[size_t(i)], byAge && !forEntry);
    }
    meet.Close();
    // Entry modes take their sessions from another table than the rest. The controls appear only
    // when that gave at least one session, and not for labels.
    LoadSessionCombo(this, forEntry ? QStringLiteral("MTEVENTE") : QStringLiteral("MTEVENT"));
    const bool sessions = cboSession->count() > 0 && !forLabels;
    ShowIf(cboSession, sessions);
    ShowIf(lblSession, sessions);
}

void frmRptMeet::LoadAthletes()
{
    // DISTINCT is needed because the join gives one row per entry: an athlete in three events
    // would be listed three times. The entry kind in the condition leaves out athletes who swim
    // relays only. Both texts end inside a WHERE clause, so the filters below can be appended to
    // either.
    QString sql =
        Chosen(optUseEntries, 0)
            ? QStringLiteral("SELECT distinct Athlete.Last, Athlete.First, Athlete.Initial, Athlete.Athlete FROM Athlete "
                             "inner join entry on athlete.athlete=entry.athlete where not inactive AND ENTRY.I_R='%1' "
                             "and ENTRY.MEET=")
                      .arg(kKindIndividual)
                  + QString::number(gCurrentMeet)
            : QStringLiteral("SELECT distinct Athlete.Last, Athlete.First, Athlete.Initial, Athlete.Athlete FROM Athlete "
                             "where not inactive ");
    // No team chosen (0) filters nothing.
    sql += TeamFilter(gCurrentTeam);
    sql += GroupComboFilter(Options().groups) + QStringLiteral(" ORDER BY Athlete.Last, Athlete.First, Athlete.Initial ");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    // Cleared before the test, so a team without athletes does not keep the names of the previous
    // one.
    cboAthletes->clearRows();
    if (rs.Eof()) {
        ui::MsgBox(GetLocalText(2551, "No athletes in the selected Team."));
    } else {
        // The key stands before the semicolon, as in "412;Last, First Initial"; LoadLabelsByNumber
        // depends on this layout to find the athlete again.
        for (; !rs.Eof(); rs.MoveNext())
            cboAthletes->addRow(rs.Value(QStringLiteral("Athlete")).nzString() + QLatin1Char(';')
                                + rs.Value(QStringLiteral("Last")).nzString() + QStringLiteral(", ")
                                + rs.Value(QStringLiteral("First")).nzString() + QLatin1Char(' ')
                                + rs.Value(QStringLiteral("Initial")).nzString());
        cboAthletes->setListIndex(0);
    }
    rs.Close();
}

// Sets the sorts a mode starts with. Results and their labels lose 1, 4 and 5 and start at 0; the
// entry modes keep them all here; eligibility keeps 2 and 4 and starts at 4.
void frmRptMeet::LoadSortOptions()
{
    if (!forEligibility) {
        for (int i : {1, 4, 5})
            ShowOpt(optSort, i, false);
        optSort->select(0);
        return;
    }
    if (forEntry)
        return;
    for (int i : {0, 1, 3, 5})
        ShowOpt(optSort, i, false);
    optSort->select(4);
}

void frmRptMeet::ShowSortOptions(bool html)
{
    // A first pass for all four, which the lines below narrow. Plain results end with 2 and 3,
    // entry reports with 1 to 4, and relays or the HTML page with none of them, leaving sort 0.
    for (int i = 1; i <= 4; ++i)
        ShowOpt(optSort, i, !html && !RelayMode);
    ShowOpt(optSort, 1, !html && forEntry && !RelayMode);
    ShowOpt(optSort, 3, !html && !RelayMode && !forLabels);
    // The results and label modes have no "Age" sort.
    if (!forEligibility)
        ShowOpt(optSort, 4, false);
}

void frmRptMeet::optSort_Click(int i)
{
    gRptSettings.Sortby = i;
    if (forEligibility && !forLabels && !forEntry) {
        ShowIf(SSFOrient, i == 2);
        ShowIf(chkRelays, i != 2);
    }
    // Relay swimmers matter for relays and for entries of both kinds under sort 0 or 1, where
    // PrintMeetEntries adds the relays after the individual rows.
    SSFRelaySwimmers->setVisible(Chosen(SSOI_R, 1) || ((i == 0 || i == 1) && Chosen(SSOEvent, 2) && forEntry));
    if (forEntry) {
        // The line-up goes with sorts 0 and 1 only, so it is cleared before it is locked.
        if (i >= 2) {
            chkLineUp->setChecked(false);
            chkLineUp->setEnabled(false);
        } else {
            chkLineUp->setEnabled(true);
        }
    }
    // The athletes' numbers and dates go with the name sorts. Each box is hidden in the modes
    // that do not offer it, and only a person ticks it.
    for (QCheckBox* c : {chkIncBirthDate, chkRegID, chkCompNo})
        c->setEnabled(i == 2 || i == 3);
}

// The HTML page has one order, sort 0, and can't be memorized. Going back to the printed report
// brings back the sorts the mode offers.
void frmRptMeet::optReport_Click(int i)
{
    ShowIf(cmdSaveRpt, i == 0);
    forFileExport = i == 1;
    if (i == 1) {
        optSort->select(0);
        for (int k = 1; k <= 4; ++k)
            ShowOpt(optSort, k, false);
        return;
    }
    // Relays have no further sorts to bring back.
    if (Chosen(SSOI_R, 1))
        return;
    ShowOpt(optSort, 2, true);
    ShowOpt(optSort, 4, forEligibility);
    // The label modes offer no HTML page.
    if (forEntry)
        ShowOpt(optSort, 1, true);
    ShowOpt(optSort, 3, true);
}

// Switches between tag labels (0) and competitor labels (1). Sort 4 belongs to the second and sort
// 0 to the first, so the selected sort has to move along with them.
void frmRptMeet::optTag_Click(int i)
{
    ShowOpt(optSort, 4, i == 1);
    ShowOpt(optSort, 0, i != 1);
    if (i == 1) {
        optSort->buttons()(4)->setText(GetLocalText(2573, "Competitor Number"));
        optSort->select(4);
    } else {
        // The competitor numbers' sort, hidden now, would still order the tag labels.
        if (Chosen(optSort, 4))
            optSort->select(0);
        // These choices sit in a frame that is about to be hidden; left ticked, they would still
        // steer PrintEntryLabels.
        chkOneAthlete->setChecked(false);
        chkLabelsByNumber->setChecked(false);
        cboDivision->setListIndex(-1);
    }
    SSFCompLabels->setVisible(i == 1);
    // Relays have no competitor labels, so the choice goes back to tags before the message
    // explains it.
    if (Chosen(optTag, 1) && Chosen(SSOI_R, 1)) {
        optTag->select(0);
        ui::MsgBox(GetLocalText(2574, "Only Tag Labels using Meet Entries are available for Relays.") + QLatin1Char('\r')
                   + GetLocalText(2575, "Tag Labels Selected"));
    }
}

void frmRptMeet::SSOI_R_Click(int i)
{
    if (IgnoreEvents)
        return;
    gRptSettings.I_R = i;
    RelayMode = i == 1;
    // The same row names another event in the two lists, so the box is emptied and starts again at
    // row 0.
    ComboArray4->clear();
    if (RelayMode)
        FillComboFromArray(ComboArray4, gRelayNames, 0, 4);
    else
        FillComboFromArray(ComboArray4, gEventNames, 0, 18);
    ComboArray4->setCurrentIndex(0);
    if (RelayMode)
        optSort->select(0);
    const bool relay = Chosen(SSOI_R, 1);
    chkWindReading->setEnabled(!relay);
    chkNoImprove->setEnabled(!relay);
    chkPercent->setEnabled(!relay);
    SSFRelaySwimmers->setVisible(RelayMode);
    if (forLabels && forEntry) {
        ShowOpt(optSort, 2, Chosen(SSOI_R, 0));
        if (relay && Chosen(optTag, 1)) {
            optTag->select(0);
            ui::MsgBox(GetLocalText(2574, "Only Tag Labels using Meet Entries are available for Relays.") + QLatin1Char('\r')
                       + GetLocalText(2575, "Tag Labels Selected"));
        }
        // A roster names no relay teams, so the choice moves to the entries before the roster
        // button is disabled.
        if (relay && Chosen(optUseEntries, 1))
            optUseEntries->select(0);
        EnableOpt(optUseEntries, 1, Chosen(SSOI_R, 0));
    } else {
        ShowSortOptions(forFileExport);
        // SSOEvent_Click may have disabled these two sorts; either single kind of event allows
        // them again.
        EnableOpt(optSort, 2, true);
        EnableOpt(optSort, 3, true);
    }
    if (!(forEligibility && !forEntry))
        ShowIf(ssFStandards, !RelayMode && !forLabels);
}

// Handles the third choice, individual and relays together, which is stored as 2 beside the 0 and
// 1 of SSOI_R_Click. It counts as not being in relay mode, so the sorts come back.
void frmRptMeet::SSOEvent_Click()
{
    gRptSettings.I_R = 2;
    RelayMode = false;
    SSFRelaySwimmers->setVisible(forEntry && !forLabels && (Chosen(optSort, 0) || Chosen(optSort, 1)));
    ShowSortOptions(forFileExport);
    EnableOpt(optSort, 3, true);
    // Results of both kinds can be sorted by event only: sort 0 is taken and the name sorts are
    // locked.
    if (!forEntry && !forLabels) {
        const bool on = Chosen(SSOEvent, 2);
        if (on)
            optSort->select(0);
        EnableOpt(optSort, 2, !on);
        EnableOpt(optSort, 3, !on);
    }
    ShowIf(ssFStandards, !forLabels);
}

void frmRptMeet::cmdMultiMeets_Click()
{
    // An invalid answer leaves HasMulti as it was, so an earlier choice of several meets stays in
    // force.
    if (const QVariant chosen = OpenWindow(QStringLiteral("frmMultiMeets"), this); chosen.isValid())
        HasMulti = chosen.toBool();
    pnlMultiMeets->setVisible(HasMulti);
    cmdClearMulti->setVisible(HasMulti);
    // Several meets allow neither relays, both kinds together, the HTML page nor the sort by
    // event. The selections move first and the buttons are disabled afterwards.
    if (HasMulti)
        SSOI_R->select(0);
    optReport->select(0);
    for (QAbstractButton* b : {optReport->buttons()(1), optSort->buttons()(0), SSOEvent->buttons()(2), SSOI_R->buttons()(1)})
        b->setEnabled(!HasMulti);
    // With no meet chosen the earlier sort stays.
    if (HasMulti)
        optSort->select(2);
    cboMeets_Click();
}

void frmRptMeet::cmdClearMulti_Click()
{
    HasMulti = false;
    pnlMultiMeets->setVisible(false);
    cmdClearMulti->setVisible(false);
    // Enables the same four buttons that cmdMultiMeets_Click disabled; the two lists have to stay
    // alike.
    for (QAbstractButton* b : {optReport->buttons()(1), optSort->buttons()(0), SSOEvent->buttons()(2), SSOI_R->buttons()(1)})
        b->setEnabled(true);
}

void frmRptMeet::cmdSaveRpt_Click()
{
    int type = mrMeetResults;
    // Combined modes come before their parts, as in SetModeCaptions: entry labels before entries,
    // the spreadsheet before eligibility, improvement labels before labels. Results remain when no
    // flag is set.
    if (forEntry && forLabels)
        type = mrEntryLabels;
    else if (forEntry)
        type = mrMeetEntries;
    else if (forEntryFees)
        type = mrEntryFees;
    else if (forEligibility && forSpreadSheet)
        type = mrEntrySpreadsheet;
    else if (forEligibility)
        type = mrMeetEligibility;
    else if (forImprove)
        type = mrImprovementLabels;
    else if (forLabels)
        type = mrResultLabels;
    // Takes the date as the box shows it now, so the saved report does not depend on a change
    // signal having come.
    if (chkSince->isChecked() && SSDateSince->isDate())
        gRptSettings.SinceDate = SSDateSince->date();
    SaveMemorizedReport(this, QString::number(ui::GetMyFormIndex(this)), type);
}

// Only raises the flag after a yes; nothing is stopped or undone here.
void frmRptMeet::cmdCancelPrint_Click()
{
    if (ui::MsgBox(QStringLiteral("          ") + GetLocalText(1638, "Cancel this report?"), ui::vbYesNo,
                   GetLocalText(1639, "Cancel Report"), this)
        == ui::vbYes)
        CancelPrint = true;
}

void frmRptMeet::closeEvent(QCloseEvent* e)
{
    // A form can get more than one close event for one showing; the clean-up runs for the first
    // only, until showEvent clears the mark.
    if (!unloaded_) {
        unloaded_ = true;
        QueryUnload();
    }
    ui::Dialog::closeEvent(e);
}

void frmRptMeet::QueryUnload()
{
    IgnoreFailure([&] { rsMeetResults.Close(); }); // closing a list costs nothing but itself
    // The mode ends with the showing. An opener that keeps the form must set its flags anew before
    // each showing, and can't read them once the form has closed.
    forEligibility = forEntry = forSpreadSheet = forLabels = forImprove = fromCustom = forEntryFees = ProofOfMark = false;
    LabelReportName.clear();
    ResetReportSettings();
    // Ends what choosing "MULT" in the standards box opened.
    if (gCurrentStandard == QLatin1String("MULT"))
        CloseMultipleStandards();
}

} // namespace ks
