#include "entries/frmEntEv.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/frmCalc.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/SharedRecordsets.h"
#include "entries/AthleteResultsLink.h"
#include "entries/EntriesLists.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

std::function<void(QWidget* owner)> SeamMeetEntriesReportDialog;

namespace {

QLabel* EntEvLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

ui::MultiColumnCombo* EntEvCombo(QWidget* parent, const QString& name)
{
    auto* c = new ui::MultiColumnCombo(parent, name);
    c->setObjectName(name);
    return c;
}

QCheckBox* EntEvCheck(QWidget* parent, const char* name, const char* text)
{
    auto* c = new QCheckBox(QString::fromLatin1(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton* EntEvButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A date field's value when its text reads as a date, else none.
QDate EntEvDate(const db::Variant& v)
{
    return FieldDate(v);
}

} // namespace

frmEntEv* OpenEntryByEvent(QWidget* parent)
{
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmEntEv"))) {
        w->raise();
        w->activateWindow();
        return qobject_cast<frmEntEv*>(w);
    }
    if (CurrentMeetCount(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE MTEV>0 AND MEET=?"), QStringLiteral("frmEntEv.Open")) == 0)
        return nullptr;
    auto* form = new frmEntEv(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!form->Form_Load())
        return nullptr;
    form->show();
    return form;
}

frmEntEv::frmEntEv(QWidget* parent) : ui::Form(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Entry by Event"));
    resize(1000, 700);
    buildControls();
    connectGrids();
    formLoad(QStringLiteral("frmEntEv"));
}

frmEntEv::~frmEntEv()
{
    closeLists();
}

void frmEntEv::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    mnuCalc = ui::AddMenuItem(menuBar, "mnuCalc", "&Time Calc", [this] { SSCTool_Click(8); });
    mnuResults = ui::AddMenuItem(menuBar, "mnuResults", "&Athlete Results", [this] { mnuResults_Click(); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = mnuView->addAction(QStringLiteral("Show &Filters"));
    mnuFilters->setObjectName(QStringLiteral("mnuFilters"));
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    connect(mnuFilters, &QAction::triggered, this, [this] { mnuFilters->setChecked(!mnuFilters->isChecked()); mnuFilters_Click(); });
    mnuRelays = mnuView->addAction(QStringLiteral("Show &Relays Only"));
    mnuRelays->setObjectName(QStringLiteral("mnuRelays"));
    mnuRelays->setCheckable(true);
    connect(mnuRelays, &QAction::triggered, this, [this] { mnuRelays->setChecked(!mnuRelays->isChecked()); mnuRelays_Click(); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { mnuPrint_Click(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    vsEMtEvent = new QWidget(this);
    vsEMtEvent->setObjectName(QStringLiteral("vsEMtEvent"));
    auto* evl = new QVBoxLayout(vsEMtEvent);
    evl->setContentsMargins(0, 0, 0, 0);
    TDBGMtEvent = new ui::DataGrid(vsEMtEvent, QStringLiteral("TDBGMtEvent"));
    TDBGMtEvent->setReadOnly(true);
    evl->addWidget(TDBGMtEvent);
    outer->addWidget(vsEMtEvent, 1);

    vsETools = new QWidget(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    auto* tl = new QHBoxLayout(vsETools);
    tl->setContentsMargins(0, 0, 0, 0);
    toolBar = ui::MakeToolBar(this,
                                 {{0, "Relays", "Show/Hide Relays"}, {1, "Main", "Exit to Main Form"}, {3, "Results", "Results"},
                                  {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                                  {8, "Calc", "Time Calculator"}},
                                 [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    tl->addWidget(toolBar);
    LabelArray = EntEvLabel(vsETools, QStringLiteral("LabelArray(1)"), QStringLiteral("Event "));
    tl->addWidget(LabelArray);
    txtEvent = new QLineEdit(vsETools);
    txtEvent->setObjectName(QStringLiteral("txtEvent"));
    txtEvent->setMaximumWidth(60);
    txtEvent->installEventFilter(this);
    tl->addWidget(txtEvent);
    CSSpin1 = new ui::UpDown(vsETools, QStringLiteral("CSSpin1"));
    CSSpin1->bindKeys(this);
    tl->addWidget(CSSpin1);
    Label2 = EntEvLabel(vsETools, QStringLiteral("Label2(3)"), QStringLiteral("Division"));
    tl->addWidget(Label2);
    cboDivision = EntEvCombo(vsETools, QStringLiteral("cboDivision"));
    tl->addWidget(cboDivision);
    lblFilter[5] = EntEvLabel(vsETools, QStringLiteral("lblFilter(5)"), QStringLiteral("For Team"));
    tl->addWidget(lblFilter[5]);
    CSCboTeam[1] = EntEvCombo(vsETools, QStringLiteral("CSCboTeam(1)"));
    tl->addWidget(CSCboTeam[1]);
    tl->addStretch(1);
    outer->addWidget(vsETools);

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QGridLayout(vsEFilter);
    fl->setContentsMargins(0, 0, 0, 0);
    lblSort = EntEvLabel(vsEFilter, QStringLiteral("lblSort(1)"), QStringLiteral("Filter by:"));
    fl->addWidget(lblSort, 0, 0);
    const char* const filterCaptions[4] = {"Team", "Group", "Subgroup", "School Yr"};
    for (int i = 0; i < 4; ++i) {
        lblFilter[size_t(i)] = EntEvLabel(vsEFilter, ui::ArrayName(QStringLiteral("lblFilter"), i),
                                          QString::fromLatin1(filterCaptions[i]));
        fl->addWidget(lblFilter[size_t(i)], 0, 1 + i);
    }
    CSCboTeam[0] = EntEvCombo(vsEFilter, QStringLiteral("CSCboTeam(0)"));
    fl->addWidget(CSCboTeam[0], 1, 1);
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = EntEvCombo(vsEFilter, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        fl->addWidget(CSCboGroup[size_t(i)], 1, 2 + i);
    }
    lblSession = EntEvLabel(vsEFilter, QStringLiteral("lblSession"), QStringLiteral("Session"));
    fl->addWidget(lblSession, 0, 5);
    cboSession = EntEvCombo(vsEFilter, QStringLiteral("cboSession"));
    fl->addWidget(cboSession, 1, 5);
    ChkInMeet = EntEvCheck(vsEFilter, "ChkInMeet", "Only Athletes Already in Meet");
    fl->addWidget(ChkInMeet, 0, 6);
    chkShowYounger = EntEvCheck(vsEFilter, "chkShowYounger", "Show Younger Athletes");
    fl->addWidget(chkShowYounger, 1, 6);
    chkComp = EntEvCheck(vsEFilter, "chkComp", "Show Comp #");
    fl->addWidget(chkComp, 0, 7);
    SSCEnter[0] = EntEvButton(vsEFilter, QStringLiteral("SSCEnter(0)"), QStringLiteral("Clear All"));
    SSCEnter[1] = EntEvButton(vsEFilter, QStringLiteral("SSCEnter(1)"), QStringLiteral("Enter All"));
    fl->addWidget(SSCEnter[0], 0, 8);
    fl->addWidget(SSCEnter[1], 1, 8);
    lblFilter[7] = EntEvLabel(vsEFilter, QStringLiteral("lblFilter(7)"), QStringLiteral("*"));
    lblFilter[6] = EntEvLabel(vsEFilter, QStringLiteral("lblFilter(6)"), QStringLiteral("indicates a mark did not make the cuttoff."));
    fl->addWidget(lblFilter[7], 1, 9);
    fl->addWidget(lblFilter[6], 1, 10);
    fl->setColumnStretch(11, 1);
    outer->addWidget(vsEFilter);

    vsELetters = new QWidget(this);
    vsELetters->setObjectName(QStringLiteral("vsELetters"));
    auto* ll = new QHBoxLayout(vsELetters);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        cmdLetter[size_t(i)] = EntEvButton(vsELetters, ui::ArrayName(QStringLiteral("cmdLetter"), i), QString(QChar('A' + i)));
        cmdLetter[size_t(i)]->setMaximumWidth(26);
        connect(cmdLetter[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        ll->addWidget(cmdLetter[size_t(i)]);
    }
    ll->addStretch(1);
    outer->addWidget(vsELetters);

    vsEBody = new QWidget(this);
    vsEBody->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QHBoxLayout(vsEBody);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGAthlete = new ui::DataGrid(vsEBody, QStringLiteral("TDBGAthlete"));
    TDBGAthlete->setDragRows(true);
    bl->addWidget(TDBGAthlete, 44);
    SSFRelay = new QGroupBox(QStringLiteral("Frame1"), vsEBody);
    SSFRelay->setObjectName(QStringLiteral("SSFRelay"));
    auto* rl = new QGridLayout(SSFRelay);
    TDBGRelay = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRelay"));
    rl->addWidget(TDBGRelay, 0, 0, 1, 3);
    TDBGRSwimmers = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRSwimmers"));
    TDBGRSwimmers->setDragRows(true);
    TDBGRSwimmers->setDropRows(true);
    rl->addWidget(TDBGRSwimmers, 1, 0, 1, 2);
    TDBGSplits = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGSplits"));
    TDBGSplits->setReadOnly(true);
    rl->addWidget(TDBGSplits, 1, 2);
    SSCNew = EntEvButton(SSFRelay, QStringLiteral("SSCNew"), QStringLiteral("New Relay"));
    SSCBest[0] = EntEvButton(SSFRelay, QStringLiteral("SSCBest(0)"), QStringLiteral("Find Best Relay"));
    SSCBest[1] = EntEvButton(SSFRelay, QStringLiteral("SSCBest(1)"), QStringLiteral("Best Relay Report"));
    SSCEnter[2] = EntEvButton(SSFRelay, QStringLiteral("SSCEnter(2)"), QStringLiteral("Clear Runners"));
    chkUseSplits = EntEvCheck(SSFRelay, "chkUseSplits", "Include Relay Legs for Best Relay");
    rl->addWidget(SSCNew, 2, 0);
    rl->addWidget(SSCEnter[2], 2, 1);
    rl->addWidget(SSCBest[0], 3, 0);
    rl->addWidget(SSCBest[1], 3, 1);
    rl->addWidget(chkUseSplits, 4, 0, 1, 3);
    pnlBest = new ui::Panel3D(SSFRelay, QStringLiteral("pnlBest"));
    pnlBest->setCaption(QStringLiteral("Computing Best Relay Combination.  Please Wait..."));
    pnlBest->setVisible(false);
    rl->addWidget(pnlBest, 5, 0, 1, 2);
    cmdCancelPrint = EntEvButton(SSFRelay, QStringLiteral("cmdCancelPrint"), QStringLiteral("Cancel"));
    cmdCancelPrint->setVisible(false);
    rl->addWidget(cmdCancelPrint, 5, 2);
    bl->addWidget(SSFRelay, 56);
    SSFRelay->setVisible(false);
    outer->addWidget(vsEBody, 4);

    connect(SSCEnter[0], &QPushButton::clicked, this, [this] { SSCEnter_Click(0); });
    connect(SSCEnter[1], &QPushButton::clicked, this, [this] { SSCEnter_Click(1); });
    connect(SSCEnter[2], &QPushButton::clicked, this, [this] { SSCEnter_Click(2); });
    connect(SSCBest[0], &QPushButton::clicked, this, [this] { SSCBest_Click(0); });
    connect(SSCBest[1], &QPushButton::clicked, this, [this] { SSCBest_Click(1); });
    connect(SSCNew, &QPushButton::clicked, this, [this] {
        if (CSCboTeam[1]->currentText().trimmed().isEmpty() && IsRelayEvent) {
            ui::MsgBox(RelayTeamHint());
            CSCboTeam[1]->setFocus();
            return;
        }
        AddNewRelay();
    });
    connect(cmdCancelPrint, &QPushButton::clicked, this, &frmEntEv::cmdCancelPrint_Click);
    connect(CSSpin1, &ui::UpDown::SpinUp, this, [this] { MoveEvent(1); });
    connect(CSSpin1, &ui::UpDown::SpinDown, this, [this] { MoveEvent(-1); });
    connect(ChkInMeet, &QCheckBox::clicked, this, [this] {
        SkipAthleteRowChange = true;
        GetAthletes();
    });
    connect(chkShowYounger, &QCheckBox::clicked, this, [this](bool on) {
        GetAthletes();
        if (on && IsRelayEvent)
            LoadRelayGrid();
    });
    connect(chkComp, &QCheckBox::clicked, this, [this](bool on) { TDBGAthlete->setColumnVisible(6, on); });
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CSCboGroup_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(CSCboTeam[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CSCboTeam_Click(i); });
    auto filterChanged = [this] {
        if (!loaded_ || LoadingAthletes)
            return;
        GetMeetEvents();
        EventChange();
    };
    connect(cboDivision, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(cboSession, &QComboBox::currentIndexChanged, this, filterChanged);

    mnuPrint->setEnabled(bool(SeamMeetEntriesReportDialog));
    SSCTool[5]->setEnabled(bool(SeamMeetEntriesReportDialog));
}

bool frmEntEv::Form_Load()
{
    NotEnoughTimesText = GetLocalText(3402, "Not enough eligible Times to build best relay.");
    auto wait = ui::WaitBox::open(nullptr, GetLocalText(1654, "Opening Entries by Event..."));
    bool ok = true;
    // Each step goes to the common handler; giving up closes the window.
    auto step = [&](const std::function<void()>& work) {
        if (ok)
            ok = RunHandledStep(work, ReportFailureAs(QStringLiteral("frmEntEv.Form_Load")));
    };
    step([&] {
        SetupXArray();
        ForBestList.assign(1, ForBestEntry{});
        IsRelayEvent = false;
        AthleteSort = QStringLiteral("Last,First");
        EntryTable(QStringLiteral("meet"));
        if (!gRsAthlete.IsOpen())
            gRsAthlete = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
        gRsAthlete.SetIndex(QStringLiteral("ZID"));
        splitsTable_ = gDb.OpenRecordset(QStringLiteral("ESplits"), db::dbOpenTable);
        splitsTable_.SetIndex(QStringLiteral("PrimaryKey"));
    });
    // The meet the window keeps, read once by its key.
    step([&] {
        db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                            db::Params{db::Variant(gCurrentMeet)});
        if (m.Eof())
            throw db::EngineError(3021, QStringLiteral("No current record."));
        MeetID = qint32(m.Value(QStringLiteral("Meet")).nzLong());
        MeetName = m.Value(QStringLiteral("mName")).nzString();
        MeetStart = EntEvDate(m.Value(QStringLiteral("Start")));
        gMeetStart = MeetStart;
        gMeetEnd = EntEvDate(m.Value(QStringLiteral("End")));
        MeetAgeGroups = m.Value(QStringLiteral("AgeGroups")).nzString();
        auto limit = [&](const char* field) {
            const qint32 v = qint32(m.Value(QString::fromLatin1(field)).nzLong());
            return v == 0 ? 99 : v;
        };
        MeetMaxEnt = limit("MaxEnt");
        MeetMaxRunEnt = limit("MaxRunEnt");
        MeetMaxFldEnt = limit("MaxFldEnt");
        const QDate ageUp = EntEvDate(m.Value(QStringLiteral("AgeUp")));
        MeetAgeUp = ageUp.isValid() ? ageUp : gNoDate;
        const QDate since = EntEvDate(m.Value(QStringLiteral("Since")));
        UseMeetSince = since.isValid();
        MeetSince = UseMeetSince ? since : gNoDate;
        MeetEnforceQualifying = m.Value(QStringLiteral("EnforceQualifying")).nzBool();
    });
    step([&] {
        LoadingAthletes = true;
        LoadGroupCombos(this);
        LoadTeamCombo(this, 0);
        LoadTeamCombo(this, 1);
        LoadSessionCombo(this, QStringLiteral("MTEVENTE"));
        lblSession->setVisible(cboSession->count() > 0);
        cboSession->setVisible(cboSession->count() > 0);
        CSCboTeam[0]->setListIndex(0);
        ForTeam = 0;
        gCurrentTeam = 0;
        AthleteSortColumn = 0;
        LoadBracketArray(false);
        if (MeetAgeGroups == QLatin1String("O"))
            LoadDivisionCombo(this);
        else if (MeetAgeGroups == QLatin1String("D"))
            LoadBracketCombo(this, false);
    });
    step([&] { GetMeetEvents(); });
    step([&] {
        ConfigureAthleteGrid();
        chkComp->setChecked(gOptShowCompNumber);
        ConfigureEventGrid();
        ConfigureRelayGrid();
        ConfigureSplitGrid();
        TDBGMtEvent->setColumnVisible(0, cboSession->count() > 0);
        TDBGMtEvent->setColumnVisible(8, MeetAgeGroups == QLatin1String("D"));
        TDBGMtEvent->setColumnVisible(1, MeetAgeGroups == QLatin1String("O"));
        TDBGMtEvent->setCaption(QLocale::system().toString(MeetStart, QStringLiteral("dd-MMM-yy")) + QStringLiteral("  ") + MeetName);
    });
    step([&] {
        if (!gFavorite.isEmpty()) {
            ApplyFavoriteGroups(this, true, false);
            gCurrentTeam = 0; // the favourite's team is the filter's; the credited team is "For Team"'s
        }
        if (!gFavTeam.isEmpty()) {
            const int r = FavoriteRow(CSCboTeam[1], gFavTeam);
            if (r >= 0)
                CSCboTeam[1]->setListIndex(r);
        }
        LoadingAthletes = false;
        ForTeam = teamOfRow(CSCboTeam[1]->listIndex());
        ResultTable(QStringLiteral("FAST"));
    });
    wait.reset();
    if (!ok) {
        closing_ = true;
        closeLists();
        close();
        return false;
    }
    SelectWindowMeet();
    TDBGMtEvent->rebind();
    if (TDBGMtEvent->rowCount() > 0) {
        settingEvents_ = true;
        TDBGMtEvent->setRow(0);
        settingEvents_ = false;
    }
    SetHeaderColorAthlete(0);
    EventChange();
    SkipAthleteRowChange = true;
    loaded_ = true;
    return true;
}

qint32 frmEntEv::teamOfRow(int comboRow) const
{
    if (comboRow <= 0 || comboRow > int(gTeams.size()) - 1 || comboRow > gTeamCount)
        return 0;
    return gTeams[size_t(comboRow - 1)].Team;
}

QString frmEntEv::forTeamCode() const
{
    const int r = CSCboTeam[1]->listIndex();
    if (r <= 0 || r > int(gTeams.size()) - 1 || r > gTeamCount)
        return QString();
    return gTeams[size_t(r - 1)].TCode;
}

qint32 frmEntEv::EntryTeam(qint32 athleteTeam) const
{
    return ForTeam != 0 ? ForTeam : athleteTeam;
}

void frmEntEv::SelectWindowMeet()
{
    gCurrentMeet = MeetID;
    gCurrentTeam = ForTeam;
}

void frmEntEv::Form_Activate()
{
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
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmEntEv::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (vsEMtEvent)
        vsEMtEvent->setFixedHeight(qMax(60, height() / 5));
}

void frmEntEv::AdjustDisplayForRelays()
{
    QHBoxLayout* bl = qobject_cast<QHBoxLayout*>(vsEBody->layout());
    if (bl)
        bl->setStretchFactor(TDBGAthlete, IsRelayEvent ? 44 : 100);
    SSFRelay->setVisible(IsRelayEvent);
    if (TDBGAthlete->columnCount() > 12) {
        for (int c : {10, 11, 12})
            TDBGAthlete->setColumnVisible(c, !IsRelayEvent);
        TDBGAthlete->setColumnVisible(5, IsRelayEvent);
    }
    lblFilter[6]->setVisible(!IsRelayEvent);
    lblFilter[7]->setVisible(!IsRelayEvent);
}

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
    if (!closing_) {
        closing_ = true;
        // The closing never cancels; the first failure ends its clean-ups without a word.
        RunHandledStep(
            [this] {
                CloseAthleteResults();
                SelectWindowMeet();
                if (IsRelayEvent)
                    DropUnenteredRelays();
                const db::Params meet{db::Variant(MeetID)};
                gDb.Execute(QStringLiteral("UPDATE ENTRY SET HEAT=0 WHERE (val(LANE & '')=0 and val(HEAT & '')<>0) AND MEET=?"),
                            db::dbFailOnError, meet);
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
    for (ui::DataGrid* g : {TDBGMtEvent, TDBGAthlete, TDBGRelay, TDBGSplits})
        if (g)
            g->setModel(nullptr);
    for (auto* m : {eventModel_.get(), athleteModel_.get(), relayModel_.get(), splitModel_.get()})
        if (m)
            m->setRecordset(db::Recordset());
    for (db::Recordset* rs : {&athleteList_, &eventList_, &relayList_, &splitList_, &splitsTable_})
        RunHandledStep([rs] { rs->Close(); }, GoOnSilently());
}

// --- commands ----------------------------------------------------------------------------------

void frmEntEv::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        mnuRelays->setChecked(!mnuRelays->isChecked());
        mnuRelays_Click();
        break;
    case 1:
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmMeets")))
            w->close();
        close();
        break;
    case 3:
        mnuResults_Click();
        break;
    case 5:
        mnuPrint_Click();
        break;
    case 6:
        close();
        break;
    case 7:
        mnuFilters->setChecked(!mnuFilters->isChecked());
        mnuFilters_Click();
        break;
    case 8:
        frmCalc::Open(this);
        break;
    default:
        break;
    }
}

void frmEntEv::mnuFilters_Click()
{
    if (mnuFilters->isChecked()) {
        vsEFilter->setMaximumHeight(QWIDGETSIZE_MAX);
        vsEFilter->setVisible(true);
    } else {
        vsEFilter->setMaximumHeight(0);
        vsEFilter->setVisible(false);
    }
}

void frmEntEv::mnuRelays_Click()
{
    GetMeetEvents();
    EventChange();
}

void frmEntEv::mnuResults_Click()
{
    if (!athleteList_.IsOpen() || TDBGAthlete->rowCount() == 0 || !ui::ToGridRow(*TDBGAthlete, athleteList_))
        return;
    AthleteResultsRequest r;
    const QString pref = athleteList_.Value(QStringLiteral("Pref")).nzString().trimmed();
    r.name = (pref.isEmpty() ? athleteList_.Value(QStringLiteral("First")).nzString().trimmed() : pref) + QLatin1Char(' ')
             + athleteList_.Value(QStringLiteral("Last")).nzString().trimmed();
    r.athlete = qint32(athleteList_.Value(QStringLiteral("athlete.Athlete")).nzLong());
    r.sex = athleteList_.Value(QStringLiteral("Sex")).nzString();
    if (UseMeetSince && MeetSince != gNoDate)
        r.since = MeetSince;
    r.fromForm = this;
    ShowAthleteResults(r);
}

void frmEntEv::mnuPrint_Click()
{
    ShowKeepingCurrentMeet(SeamMeetEntriesReportDialog, this);
}

void frmEntEv::LoadFormStrings()
{
    using P = ui::CaptionProperty;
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
