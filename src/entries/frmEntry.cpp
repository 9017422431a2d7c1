#include "entries/frmEntry.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FilterSQL.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "base/TextHelpers.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/SharedRecordsets.h"
#include "entries/EntEvShared.h"
#include "entries/EntriesLists.h"
#include "platform/sys/Error.h"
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

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

std::function<void(QWidget* owner)> SeamMeetEntryReport;
std::function<void(QWidget* owner)> SeamEntriesExportDialog;

namespace {

// The runner grid's row height (twips): the list is that times its rows plus 50.
constexpr int kEntryRunnerRowTwips = 255;

ui::MultiColumnCombo* EntryBrowserCombo(QWidget* parent, const QString& name)
{
    auto* c = new ui::MultiColumnCombo(parent, name);
    c->setObjectName(name);
    return c;
}

QString EntryBrowserText(const db::Variant& v)
{
    return v.nzString();
}

qint32 EntryBrowserLong(const db::Variant& v)
{
    return qint32(v.nzLong());
}

} // namespace

QString EntryMarkText(const EntryMarkInput& in)
{
    const int E = in.event;
    const qint32 D = in.distance, S = in.score;
    if (in.misc == QLatin1String("N"))
        return ResultStatusText(4, E, D);
    if (S != 0 && D == 0) {
        if (E < 23 || E == 31)
            return in.english == QLatin1String("E") ? FormatEnglish(S, false) : FormatMetric(S);
        return MarkToText(S);
    }
    if (S != 0) {
        QString t = FormatTime(S, false);
        if (in.timing.trimmed() == QLatin1String("H") && !t.isEmpty())
            t[t.size() - 1] = QLatin1Char('h');
        return t;
    }
    const StandardPair standard{in.standard, in.betterThan};
    if (in.relay) {
        if (in.letter.trimmed() != QLatin1String("A"))
            return QStringLiteral("NT");
        const BestMark m = GetFastestRelay(standard, in.team, D, E, in.unit, in.loHi, in.sex, in.hasSince, in.since,
                                           in.meetType);
        return m.Score > 0 ? FormatTime(m.Score, true) : QStringLiteral("NT");
    }
    return BestMarkText(standard, in.athlete, D, E, in.unit, in.note, in.hasSince, in.since, in.meetType).MarkText;
}

frmEntry* OpenEntryBrowser(QWidget* parent)
{
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmEntry"))) {
        w->raise();
        w->activateWindow();
        auto* f = qobject_cast<frmEntry*>(w);
        if (f)
            f->Form_Activate();
        return f;
    }
    if (gCurrentMeet == 0)
        return nullptr;
    auto* form = new frmEntry(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!form->Form_Load())
        return nullptr;
    form->show();
    form->Form_Activate();
    return form;
}

frmEntry::frmEntry(QWidget* parent) : ui::Form(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Entries Browser"));
    resize(1000, 700);
    buildControls();
    formLoad(QStringLiteral("frmEntry"));
}

frmEntry::~frmEntry()
{
    closeLists();
}

void frmEntry::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    mnuExport = ui::AddMenuItem(menuBar, "mnuExport", "&Export Entries", [this] { ShowKeepingCurrentMeet(SeamEntriesExportDialog, this); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = mnuView->addAction(QStringLiteral("Show &Filters"));
    mnuFilters->setObjectName(QStringLiteral("mnuFilters"));
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    connect(mnuFilters, &QAction::triggered, this, [this] {
        mnuFilters->setChecked(!mnuFilters->isChecked()); // the handler inverts it
        mnuFilters_Click();
    });
    mnuRelays = mnuView->addAction(QStringLiteral("Show &Relays"));
    mnuRelays->setObjectName(QStringLiteral("mnuRelays"));
    mnuRelays->setCheckable(true);
    connect(mnuRelays, &QAction::triggered, this, [this] { ShowRelays(); }); // the action has inverted its mark
    mnuLastEntered = mnuView->addAction(QStringLiteral("&Last Entered First"));
    mnuLastEntered->setObjectName(QStringLiteral("mnuLastEntered"));
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { DeleteOneEntry(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuEntryReport = mnuPrint->addAction(QStringLiteral("&Entry Report"));
    mnuEntryReport->setObjectName(QStringLiteral("mnuEntryReport"));
    connect(mnuEntryReport, &QAction::triggered, this, [this] { SSCTool_Click(5); });
    mnuPrintPreview = mnuPrint->addAction(QStringLiteral("&Print Preview Grid"));
    mnuPrintPreview->setObjectName(QStringLiteral("mnuPrintPreview"));
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHTMLExport = ui::AddMenuItem(menuBar, "mnuHTMLExport", "Export to &HTML", [this] { ExportHtml(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    vsETools = new QWidget(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    auto* tl = new QHBoxLayout(vsETools);
    tl->setContentsMargins(0, 0, 0, 0);
    toolBar = ui::MakeToolBar(this,
                                 {{0, "Relays", "Show/Hide Relays"}, {1, "Main", "Exit to Main Form"},
                                  {2, "Delete", "Delete Current Entry"}, {4, "Find", "Find"}, {5, "Print", "Print"},
                                  {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                                  {10, "HTML", "Export to HTML"}, {11, "Layout", "Print Layout"}},
                                 [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    tl->addWidget(toolBar);
    tl->addStretch(1);
    outer->addWidget(vsETools);

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QGridLayout(vsEFilter);
    fl->setContentsMargins(0, 0, 0, 0);
    lblSort = EntriesLabel(vsEFilter, QStringLiteral("lblSort(1)"), QStringLiteral("Filter by:"));
    fl->addWidget(lblSort, 0, 0);
    const char* const captions[6] = {"Team", "Group", "Subgroup", "School Yr", "Low Age", "High Age"};
    for (int i = 0; i < 6; ++i) {
        lblFilter[size_t(i)] = EntriesLabel(vsEFilter, ui::ArrayName(QStringLiteral("lblFilter"), i), QString::fromLatin1(captions[i]));
        fl->addWidget(lblFilter[size_t(i)], 0, 1 + i);
    }
    CSCboTeam = EntryBrowserCombo(vsEFilter, QStringLiteral("CSCboTeam(0)"));
    fl->addWidget(CSCboTeam, 1, 1);
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = EntryBrowserCombo(vsEFilter, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        fl->addWidget(CSCboGroup[size_t(i)], 1, 2 + i);
    }
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)] = new QLineEdit(vsEFilter);
        txtAge[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("txtAge"), i));
        txtAge[size_t(i)]->setMaximumWidth(40);
        fl->addWidget(txtAge[size_t(i)], 1, 5 + i);
        connect(txtAge[size_t(i)], &QLineEdit::editingFinished, this, [this] {
            if (loaded_)
                GetEntries();
        });
    }
    const char* const sexes[3] = {"Male", "Female", "Both"};
    for (int i = 0; i < 3; ++i) {
        optSex[size_t(i)] = new QRadioButton(QString::fromLatin1(sexes[i]), vsEFilter);
        optSex[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("optSex"), i));
        fl->addWidget(optSex[size_t(i)], i, 7);
        connect(optSex[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (loaded_)
                GetEntries();
        });
    }
    optSex[2]->setChecked(true);
    Label2 = EntriesLabel(vsEFilter, QStringLiteral("Label2(3)"), QStringLiteral("Division:"));
    fl->addWidget(Label2, 0, 8);
    cboDivision = EntryBrowserCombo(vsEFilter, QStringLiteral("cboDivision"));
    fl->addWidget(cboDivision, 1, 8);
    lblSession = EntriesLabel(vsEFilter, QStringLiteral("lblSession"), QStringLiteral("Session"));
    fl->addWidget(lblSession, 0, 9);
    cboSession = EntryBrowserCombo(vsEFilter, QStringLiteral("cboSession"));
    fl->addWidget(cboSession, 1, 9);
    chkComp = new QCheckBox(QStringLiteral("Show Comp #"), vsEFilter);
    chkComp->setObjectName(QStringLiteral("chkComp"));
    fl->addWidget(chkComp, 0, 10);
    fl->setColumnStretch(11, 1);
    outer->addWidget(vsEFilter);

    vsELetters = new QWidget(this);
    vsELetters->setObjectName(QStringLiteral("vsELetters"));
    auto* ll = new QHBoxLayout(vsELetters);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        cmdLetter[size_t(i)] = new QPushButton(QString(QChar('A' + i)), vsELetters);
        cmdLetter[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("cmdLetter"), i));
        cmdLetter[size_t(i)]->setMaximumWidth(26);
        connect(cmdLetter[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        ll->addWidget(cmdLetter[size_t(i)]);
    }
    ll->addStretch(1);
    outer->addWidget(vsELetters);

    vsEBody = new QWidget(this);
    vsEBody->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QVBoxLayout(vsEBody);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGEntry = new ui::DataGrid(vsEBody, QStringLiteral("TDBGEntry"));
    bl->addWidget(TDBGEntry);
    outer->addWidget(vsEBody, 1);
    // The runner list floats over the entries grid.
    TDBGRSwimmers = new ui::DataGrid(this, QStringLiteral("TDBGRSwimmers"));
    TDBGRSwimmers->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    TDBGRSwimmers->setAttribute(Qt::WA_ShowWithoutActivating);
    TDBGRSwimmers->setReadOnly(true);
    TDBGRSwimmers->hide();

    connect(chkComp, &QCheckBox::toggled, this, [this](bool on) {
        if (TDBGEntry->columnCount() > 9)
            TDBGEntry->setColumnVisible(9, on);
    });
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[size_t(i)], &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loadingFilters_)
                GetEntries();
        });
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_ && !loadingFilters_)
            CSCboTeam_Click();
    });
    for (ui::MultiColumnCombo* c : {cboDivision, cboSession})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loadingFilters_)
                GetEntries();
        });
    connect(TDBGEntry, &ui::DataGrid::HeadClick, this, [this](int col) { TDBGEntry_HeadClick(col); });
    connect(TDBGEntry, &ui::DataGrid::ButtonClick, this, [this](int col) {
        if (col == 0)
            ShowRelaySwimmers();
    });
    connect(TDBGEntry, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (!RelaysView)
            return;
        hideRunnerList();
        if (button == Qt::RightButton)
            ShowRelaySwimmers();
    });
    connect(TDBGEntry, &ui::DataGrid::RowColChange, this, [this](int, int) { hideRunnerList(); });
    connect(TDBGEntry, &ui::DataGrid::Scroll, this, [this] { hideRunnerList(); });
    connect(TDBGEntry, &ui::DataGrid::BeforeColEdit, this, [](int col, bool& cancel) {
        if (col == 0)
            cancel = true;
    });
    connect(TDBGEntry, &ui::DataGrid::BeforeColUpdate, this, [](int col, const QVariant&, bool& cancel) {
        if (col == 0)
            cancel = true;
    });

    mnuExport->setEnabled(bool(SeamEntriesExportDialog));
    mnuEntryReport->setEnabled(bool(SeamMeetEntryReport));
    SSCTool[5]->setEnabled(bool(SeamMeetEntryReport));
}

void frmEntry::readMeetSettings(qint32 meet)
{
    db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                        db::Params{db::Variant(meet)});
    if (m.Eof())
        throw db::EngineError(3021, QStringLiteral("No current record."));
    MeetKey = meet;
    MeetAgeGroups = EntryBrowserText(m.Value(QStringLiteral("AgeGroups"))).trimmed();
    const QDate since = FieldDate(m.Value(QStringLiteral("Since")));
    HasSinceDate = since.isValid();
    BestSinceDate = HasSinceDate ? since : gNoDate;
    const QDate ageUp = FieldDate(m.Value(QStringLiteral("AgeUp")));
    AgeUpDate = ageUp.isValid() ? ageUp : gNoDate;
    BestMeetType = m.Value(QStringLiteral("RestrictBest")).nzBool() ? EntryBrowserText(m.Value(QStringLiteral("MType"))).trimmed()
                                                                      : QString();
    const QDate start = FieldDate(m.Value(QStringLiteral("Start")));
    meetCaption_ = QLocale::system().toString(start, QStringLiteral("dd-MMM-yy")) + QStringLiteral("  ")
                   + EntryBrowserText(m.Value(QStringLiteral("MName")));

    // The filter lists and the columns that depend on the meet.
    loadingFilters_ = true;
    // The loaders read the meet from the current selection.
    const qint32 savedMeet = gCurrentMeet;
    gCurrentMeet = meet;
    LoadSessionCombo(this, QStringLiteral("MTEVENTE"));
    lblSession->setVisible(cboSession->count() > 0);
    cboSession->setVisible(cboSession->count() > 0);
    cboDivision->clearRows();
    if (MeetAgeGroups == QLatin1String("D")) {
        LoadBracketCombo(this, false);
        LoadBracketArray(false);
    } else if (MeetAgeGroups == QLatin1String("O")) {
        LoadDivisionCombo(this);
    }
    gCurrentMeet = savedMeet;
    loadingFilters_ = false;
    if (TDBGEntry->columnCount() > 20) {
        TDBGEntry->setColumnVisible(20, MeetAgeGroups == QLatin1String("O"));
        TDBGEntry->setColumnVisible(14, cboSession->count() > 0);
    }
}

bool frmEntry::Form_Load()
{
    auto wait = ui::WaitBox::open(nullptr, GetLocalText(1724, "Opening Entries..."));
    bool ok = true;
    auto step = [&](const std::function<void()>& work) {
        if (ok)
            ok = RunHandledStep(work, ReportFailureAs(QStringLiteral("frmEntry.Form_Load")));
    };
    step([&] {
        RelaysView = false;
        EntryOrder = QStringLiteral("Last,First");
        loadingFilters_ = true;
        LoadTeamCombo(this, 0);
        LoadGroupCombos(this);
        CSCboTeam->setListIndex(0);
        loadingFilters_ = false;
        EventSexToggle = true;
        SortedColumn = 0;
        ResultTable(QStringLiteral("FAST"));
    });
    step([&] {
        chkComp->setChecked(gOptShowCompNumber);
        ConfigureEntryGrid();
        ConfigureRSwimmerGrid();
    });
    step([&] { readMeetSettings(gCurrentMeet); });
    step([&] {
        if (!gFavorite.isEmpty()) {
            loadingFilters_ = true;
            ApplyFavoriteGroups(this, false, false);
            loadingFilters_ = false;
        }
    });
    wait.reset();
    if (!ok) {
        closing_ = true;
        closeLists();
        close();
        return false;
    }
    loaded_ = true;
    return true;
}

qint32 frmEntry::browserMeet() const
{
    return gCurrentMeet != 0 ? gCurrentMeet : MeetKey;
}

void frmEntry::Form_Activate()
{
    if (!loaded_ || closing_ || activating_)
        return;
    activating_ = true;
    TDBGEntry_HeadClick(RelaysView ? 0 : 2);
    activating_ = false;
}

void frmEntry::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    // Only becoming active counts: the runner list taking the focus is no activation.
    const bool active = isActiveWindow();
    if (active && !wasActive_)
        Form_Activate();
    wasActive_ = active;
}

void frmEntry::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    hideRunnerList();
}

void frmEntry::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        if (entryList_.IsOpen() && !(entryList_.Eof() && entryList_.Bof()))
            DeleteOneEntry();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void frmEntry::closeEvent(QCloseEvent* e)
{
    closing_ = true;
    hideRunnerList();
    closeLists();
    ui::Form::closeEvent(e);
}

void frmEntry::closeLists()
{
    if (entryModel_)
        entryModel_->setRecordset(db::Recordset());
    // Closing ignores failures: the lists go with the window.
    IgnoreFailure([&] {
        entriesClone_.Close();
        entryList_.Close();
    });
}

void frmEntry::hideRunnerList()
{
    if (TDBGRSwimmers)
        TDBGRSwimmers->hide();
}

QString frmEntry::baseOrder() const
{
    return RelaysView ? QStringLiteral("TCODE,MTEV,MTEVX,Letter") : QStringLiteral("Last,First");
}

void frmEntry::GetEntries()
{
    RunHandledStep(
        [&] {
            const qint32 meet = browserMeet();
            // Another meet in the meet browser: its own settings and lists.
            if (meet != MeetKey)
                readMeetSettings(meet);
            TDBGEntry->setCaption(meetCaption_);
            QString sql = RelaysView ? RelayEntriesJoinSQL() : IndividualEntriesSQL(false);
            db::Params params;
            sql += QStringLiteral(" and entry.meet=?");
            params.add(db::Variant(meet));
            if (cboDivision->listIndex() > 0) {
                if (MeetAgeGroups == QLatin1String("O")) {
                    sql += QStringLiteral(" and MtEventE.Division=?");
                    params.add(db::Variant(cboDivision->value().trimmed()));
                } else {
                    sql += QStringLiteral(" and Bracket=?");
                    params.add(db::Variant(int(cboDivision->value().trimmed().toInt())));
                }
            }
            if (cboSession->listIndex() > 0)
                sql += SessionFilter(cboSession->currentText());
            if (!RelaysView) {
                sql += EntriesGroupFilter(CSCboGroup);
                if (AgeUpDate != gNoDate)
                    sql += BirthDateFilter(txtAge[0]->text().trimmed(), txtAge[1]->text().trimmed(), AgeUpDate);
            }
            if (CSCboTeam->listIndex() > 0) {
                sql += QStringLiteral(" AND ENTRY.TEAM=?");
                params.add(db::Variant(gCurrentTeam));
            }
            if (!optSex[2]->isChecked()) {
                sql += RelaysView ? QStringLiteral(" and relay.sex=?") : QStringLiteral(" and athlete.sex=?");
                params.add(db::Variant(optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
            }
            sql += QStringLiteral(" order by ") + EntryOrder;
            LastStatement = sql;
            ReplaceGridList(TDBGEntry, entryModel_, entryList_, entriesClone_, sql, params);
            if (TDBGEntry->rowCount() > 0)
                TDBGEntry->setRow(0);
        },
        ReportFailureAs(QStringLiteral("frmEntry.GetEntries")));
}

void frmEntry::CSCboTeam_Click()
{
    const int r = CSCboTeam->listIndex();
    gCurrentTeam = (r > 0 && r <= int(gTeams.size())) ? gTeams[size_t(r - 1)].Team : 0;
    GetEntries();
}

void frmEntry::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGEntry->setHeadingBackColor(SortedColumn, QColor()); }); // colouring is decoration only
    SortedColumn = col;
    IgnoreFailure([&] { TDBGEntry->highlightHeading(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

void frmEntry::TDBGEntry_HeadClick(int col)
{
    const QString P = baseOrder();
    switch (col) {
    case 0:
        EntryOrder = P;
        SetHeaderColor(0);
        break;
    case 2:
    case 3:
        EntryOrder = QStringLiteral("Last,First,MtEv,MtEvx");
        SetHeaderColor(gOptShowFirstFirst ? 3 : 2);
        break;
    case 10:
        EntryOrder = QStringLiteral("mteventE.distance,mteventE.Event,") + P;
        SetHeaderColor(10);
        break;
    case 11:
        EntryOrder = QStringLiteral("mteventE.Event, mteventE.distance,") + P;
        SetHeaderColor(11);
        break;
    case 15:
        EntryOrder = QStringLiteral("MtEv,MtEvX");
        SetHeaderColor(15);
        break;
    case 21:
        EventSexToggle = !EventSexToggle;
        EntryOrder = (EventSexToggle ? QStringLiteral("mteventE.Sex Desc,") : QStringLiteral("mteventE.Sex,")) + P
                     + QStringLiteral(",MtEv,MtEvx");
        SetHeaderColor(21);
        break;
    case 22:
        EventAgeToggle = !EventAgeToggle;
        EntryOrder = (EventAgeToggle ? QStringLiteral("mteventE.lo_hi,MtEv,MtEvx,") : QStringLiteral("mteventE.lo_hi desc,MtEv,MtEvx,"))
                     + P;
        SetHeaderColor(22);
        break;
    default:
        break;
    }
    GetEntries();
}

void frmEntry::mnuLastEntered_Click()
{
    TDBGEntry->setHeadingBackColor(SortedColumn, QColor());
    SortedColumn = 0;
    EntryOrder = QStringLiteral("entry desc");
    GetEntries();
}

void frmEntry::findFirst(const QString& last)
{
    if (!entryList_.IsOpen() || (entryList_.Eof() && entryList_.Bof()))
        return;
    RunHandledStep(
        [&] {
            // The typed text is a value, never part of the criteria's text.
            entryList_.FindFirst(QStringLiteral("Last >= ?"), db::Params{db::Variant(last)});
            if (!entryList_.NoMatch())
                TDBGEntry->setBookmark(QVariant::fromValue(entryList_.GetBookmark()));
        },
        GoOnSilently());
}

void frmEntry::cmdLetter_Click(int index)
{
    if (RelaysView)
        return; // relay rows carry no athlete's name
    findFirst(QString(QChar('A' + index)));
}

void frmEntry::FindName()
{
    if (RelaysView)
        return;
    const QString typed = ui::InputBox(GetLocalText(1323, "Enter the Name to look for: "));
    findFirst(typed);
}

void frmEntry::mnuFilters_Click()
{
    mnuFilters->setChecked(!mnuFilters->isChecked());
    if (mnuFilters->isChecked()) {
        vsEFilter->setFixedHeight(ui::TwipsToPixelsY(1080));
        vsEFilter->setVisible(true);
    } else {
        vsEFilter->setFixedHeight(0);
        vsEFilter->setVisible(false);
    }
}

void frmEntry::PrintPreviewGrid()
{
    ui::GridPrintOptions options;
    options.pageHeader = TDBGEntry->caption();
    options.repeatHeadings = true;
    TDBGEntry->printPreview(options);
}

void frmEntry::ExportHtml()
{
    try {
        // Until the program's export file dialog exists, the host's save dialog asks.
        ui::FileDialogRequest r;
        r.title = GetLocalText(6191, "Export to &HTML").remove(QLatin1Char('&'));
        r.fileName = TDBGEntry->caption() + QStringLiteral(".htm");
        r.filter = QStringLiteral("HTML files|*.htm;*.html");
        r.defaultExt = QStringLiteral("htm");
        r.fileMustExist = false;
        r.overwritePrompt = false;
        r.owner = this;
        const bool selected = TDBGEntry->selectedCount() > 1;
        const ui::FileDialogResult f = ui::host().saveFile(r);
        if (!f || f.path.trimmed().isEmpty())
            return;
        TDBGEntry->exportHtml(f.path, selected, TDBGEntry->caption());
        ui::MsgBox(f.path + QStringLiteral(" ") + GetLocalText(6239, "created."));
    } catch (const std::exception& e) {
        QString what = QString::fromUtf8(e.what());
        if (const auto* ke = dynamic_cast<const Error*>(&e))
            what = ke->description();
        ui::MsgBox(GetLocalText(6252, "Problem exporting ot HTML: ") + what);
    }
}

void frmEntry::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        mnuRelays->setChecked(!mnuRelays->isChecked());
        ShowRelays();
        break;
    case 1:
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmMeets")))
            w->close();
        close();
        break;
    case 2:
        DeleteOneEntry();
        break;
    case 4:
        FindName();
        break;
    case 5:
        ShowKeepingCurrentMeet(SeamMeetEntryReport, this);
        break;
    case 6:
        close();
        break;
    case 7:
        mnuFilters_Click();
        break;
    case 10:
        ExportHtml();
        break;
    case 11:
        PrintPreviewGrid();
        break;
    default:
        break;
    }
}

void frmEntry::ShowRelays()
{
    RelaysView = mnuRelays->isChecked();
    ui::DataGrid* g = TDBGEntry;
    g->setColumnVisible(0, RelaysView);
    g->setColumnVisible(1, RelaysView);
    for (int c : {2, 3, 4, 5, 6, 8})
        g->setColumnVisible(c, !RelaysView);
    g->column(10).dataField = RelaysView ? QStringLiteral("MtEventE.Distance") : QStringLiteral("Distance");
    g->column(11).dataField = RelaysView ? QStringLiteral("MtEventE.Event") : QStringLiteral("Event");
    g->setHeaderHeight(RelaysView ? 480 : 240);
    g->setSplitScrollColumn(0, RelaysView ? 0 : 2);
    TDBGEntry_HeadClick(0);
}

bool frmEntry::positionClone(const QVariant& bookmark)
{
    return PositionListClone(entriesClone_, bookmark);
}

QVariant frmEntry::EntryCell(const QVariant& bookmark, int col)
{
    if (!positionClone(bookmark))
        return QVariant();
    db::Recordset& r = entriesClone_;
    auto v = [&](const char* individual, const char* relay) {
        return r.Value(QString::fromLatin1(RelaysView ? relay : individual));
    };
    switch (col) {
    case 6: {
        if (AgeUpDate == gNoDate)
            return QString();
        const QDate birth = FieldDate(r.Value(QStringLiteral("Birth")));
        if (!birth.isValid())
            return QString();
        return AgeOnDate(birth, AgeUpDate);
    }
    case 10: {
        int legs = int(r.Value(QStringLiteral("AthsInRelay")).nzLong());
        return EventDistanceText(EntryBrowserLong(v("Distance", "MtEvente.Distance")), int(v("Event", "MtEvente.Event").nzLong()),
                                 EntryBrowserText(r.Value(QStringLiteral("Event_YM"))), legs);
    }
    case 13: {
        EntryMarkInput in;
        in.relay = RelaysView;
        in.misc = EntryBrowserText(r.Value(QStringLiteral("Misc"))).trimmed();
        in.english = EntryBrowserText(r.Value(QStringLiteral("English"))).trimmed();
        in.timing = EntryBrowserText(r.Value(QStringLiteral("Timing")));
        in.letter = RelaysView ? EntryBrowserText(r.Value(QStringLiteral("Letter"))) : QString();
        in.unit = EntryBrowserText(r.Value(QStringLiteral("Event_YM")));
        in.note = EntryBrowserText(r.Value(QStringLiteral("Ev_Spec")));
        in.score = EntryBrowserLong(r.Value(QStringLiteral("Score")));
        in.distance = EntryBrowserLong(v("Distance", "MtEvente.Distance"));
        in.event = int(v("Event", "MtEvente.Event").nzLong());
        in.standard = EntryBrowserLong(r.Value(QStringLiteral("Standard")));
        // The event's own direction decides the star.
        in.betterThan = r.Value(QStringLiteral("BetterThan")).nzBool();
        in.athlete = RelaysView ? 0 : EntryBrowserLong(r.Value(QStringLiteral("Entry.Athlete")));
        if (RelaysView) {
            in.team = EntryBrowserLong(r.Value(QStringLiteral("Entry.Team")));
            in.loHi = int(r.Value(QStringLiteral("MtEvente.Lo_Hi")).nzLong());
            in.sex = EntryBrowserText(r.Value(QStringLiteral("MtEvente.Sex")));
        }
        in.hasSince = HasSinceDate;
        in.since = BestSinceDate;
        in.meetType = BestMeetType;
        return EntryMarkText(in);
    }
    case 14: {
        const QString session = EntryBrowserText(r.Value(QStringLiteral("Session"))).trimmed();
        if (session.toInt() == 0)
            return QString();
        return session + EntryBrowserText(r.Value(QStringLiteral("Session_Ltr"))).trimmed();
    }
    case 17:
        return EntryBrowserText(r.Value(QStringLiteral("Ex"))).trimmed() == QLatin1String("X");
    case 22: {
        const int bracket = int(r.Value(QStringLiteral("Bracket")).nzLong());
        if (bracket == 0)
            return AgeGroupText(int(v("Lo_Hi", "MtEvente.Lo_Hi").nzLong()));
        return BracketAbbr(bracket);
    }
    default:
        return QVariant();
    }
}

void frmEntry::ShowRelaySwimmers()
{
    RunHandledStep(
        [&] {
            QString last[9], first[9];
            int L = 0;
            if (!entryList_.IsOpen() || entryList_.Eof() || entryList_.Bof())
                return;
            db::Recordset ath = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
            ath.SetIndex(QStringLiteral("ZID"));
            for (int n = 1; n <= 8; ++n) {
                const qint32 a = EntryBrowserLong(entryList_.Value(QStringLiteral("ATH(%1)").arg(n)));
                if (a == 0)
                    continue;
                ath.Seek(QStringLiteral("="), db::Variant(a));
                if (ath.NoMatch())
                    continue;
                last[n] = EntryBrowserText(ath.Value(QStringLiteral("Last")));
                first[n] = EntryBrowserText(ath.Value(QStringLiteral("First")));
                L = n;
            }
            ath.Close();
            if (L == 0)
                return;
            RunnerArray.redim(1, L, 0, 2);
            for (int n = 1; n <= L; ++n) {
                RunnerArray.setValue(n, 0, n);
                RunnerArray.setValue(n, 1, last[n]);
                RunnerArray.setValue(n, 2, first[n]);
            }
            TDBGRSwimmers->setArray(&RunnerArray);
            TDBGRSwimmers->rebind();
            const int heightTwips = kEntryRunnerRowTwips * (L + 1) + 50;
            TDBGRSwimmers->setFixedHeight(ui::TwipsToPixelsY(heightTwips));
            TDBGRSwimmers->setProperty("heightTwips", heightTwips);
            TDBGEntry->showPopupBesideRow(TDBGRSwimmers);
            // Above the row once it stands lower than the list is long, else below it.
            const int r = TDBGEntry->row();
            const int top = TDBGEntry->rowAt(0);
            const int position = r - qMax(0, top);
            const QRect cell = TDBGEntry->cellRect(r, TDBGEntry->visibleColumnsInOrder().value(0, 0));
            const bool above = position > L + 1;
            const QPoint rowTop = TDBGEntry->mapToGlobal(cell.topLeft());
            const int y = above ? rowTop.y() - TDBGRSwimmers->height() : rowTop.y() + cell.height();
            TDBGRSwimmers->move(TDBGRSwimmers->x(), y);
            TDBGRSwimmers->setProperty("above", above);
        },
        ReportFailureAs(QStringLiteral("frmEntry.ShowRelaySwimmers")));
}

QString frmEntry::headerCaption(int col) const
{
    const int lastPos = gOptShowFirstFirst ? 3 : 2;
    switch (col) {
    case 0:
        return GetLocalText(358, "Relay") + QStringLiteral("\r") + GetLocalText(138, "Team");
    case 1:
        return GetLocalText(1685, "Letter");
    case 2:
    case 3:
        return col == lastPos ? GetLocalText(182, "Last Name") : GetLocalText(183, "First Name");
    case 6:
        return GetLocalText(180, "Age");
    case 8:
        return GetLocalText(138, "Team");
    case 10:
        return GetLocalText(323, "Distance");
    case 11:
        return GetLocalText(325, "Event");
    case 12:
        return GetLocalText(1386, "Note");
    case 13:
        return GetLocalText(1734, "Entry Mark");
    case 15:
        return GetLocalText(1733, "Event #");
    case 18:
        return GetLocalText(1688, "Ht");
    case 22:
        return GetLocalText(1735, "Ev Age");
    default:
        return QString();
    }
}

void frmEntry::ConfigureEntryGrid()
{
    ui::DataGrid* g = TDBGEntry;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    const int lastPos = gOptShowFirstFirst ? 3 : 2;
    AddColumn(g, headerCaption(0), QStringLiteral("Tcode"), 800, R, C, false);
    AddColumn(g, headerCaption(1), QStringLiteral("Letter"), 550, C, C);
    for (int pos = 2; pos <= 3; ++pos) {
        if (pos == lastPos)
            AddColumn(g, headerCaption(pos), QStringLiteral("Last"), 1544, L, L);
        else
            AddColumn(g, headerCaption(pos), QStringLiteral("First"), 1200, L, L);
        g->column(pos).numberFormat = QStringLiteral("FormatText Event");
    }
    AddColumn(g, QStringLiteral("MI"), QStringLiteral("Initial"), 350, C, C);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Athlete.Sex"), 400, L, C);
    AddColumn(g, headerCaption(6), QString(), 375, L, C);
    AddColumn(g, QStringLiteral("Yr"), QStringLiteral("Class"), 435, C, C);
    AddColumn(g, headerCaption(8), QStringLiteral("TCode"), 650, L, C);
    AddColumn(g, QStringLiteral("Comp #"), QStringLiteral("Comp_No"), 800, L, C);
    AddColumn(g, headerCaption(10), QString(), 800, R, C);
    AddColumn(g, headerCaption(11), QStringLiteral("Event"), 1000, L, C);
    AddColumn(g, headerCaption(12), QStringLiteral("EV_SPEC"), 900, L, C);
    AddColumn(g, headerCaption(13), QString(), 1154, R, C);
    AddColumn(g, QStringLiteral("Ses"), QString(), 495, R, C);
    AddColumn(g, headerCaption(15), QStringLiteral("MtEv"), 700, R, C);
    AddColumn(g, QString(), QStringLiteral("MtEvx"), 195, L, L);
    AddColumn(g, QStringLiteral("Ex"), QString(), 400, C, C);
    AddColumn(g, headerCaption(18), QStringLiteral("Heat"), 350, R, C);
    AddColumn(g, QStringLiteral("LN"), QStringLiteral("Lane"), 350, R, C);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Division"), 400, C, C);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("MtEvente.Sex"), 400, C, C);
    AddColumn(g, headerCaption(22), QString(), 600, L, C);
    AddColumn(g, QString(), QString(), 45, L, L);
    g->column(0).button = true;
    g->column(9).headStyle.underline = true;
    // The confirmation of a delete reads the stored values by these names.
    g->column(15).name = QStringLiteral("MTEV");
    g->column(16).name = QStringLiteral("MTEVX");
    g->column(10).name = QStringLiteral("Distance");
    g->column(17).name = QStringLiteral("Ex");
    g->column(17).valueItems = ui::CheckBoxItems();
    for (int c : {11, 18, 19})
        g->column(c).numberFormat = QStringLiteral("FormatText Event");
    g->setRecordSelectors(0, true);
    g->setMultiSelect(true);
    g->applyColumns();
    g->setColumnVisible(0, false);
    g->setColumnVisible(1, false);
    g->setColumnVisible(7, gOptShowAges);
    g->setColumnVisible(9, gOptShowCompNumber);
    g->unboundColumnFetch = [this](const QVariant& bm, int col) { return EntryCell(bm, col); };
    g->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return false; };
    g->formatText = [](int col, const QVariant& value) -> QString {
        switch (col) {
        case 2:
        case 3:
            return ProperCaseName(value.toString());
        case 11: {
            const int e = value.toInt();
            return (e >= 0 && e < int(gEventNames.size())) ? gEventNames[size_t(e)] : value.toString();
        }
        case 18:
        case 19:
            return value.toInt() == 0 ? QString() : value.toString();
        default:
            return value.toString();
        }
    };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        if (RelaysView || !positionClone(bm))
            return;
        if (entriesClone_.Value(QStringLiteral("MTEV")).nzLong() == 0)
            style.backColor = QColor(192, 255, 192);
    };
}

void frmEntry::ConfigureRSwimmerGrid()
{
    ui::DataGrid* g = TDBGRSwimmers;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft;
    AddColumn(g, QString(), QString(), 270, L, L);
    AddColumn(g, GetLocalText(524, "Last"), QString(), 1600, L, L);
    AddColumn(g, GetLocalText(525, "First"), QString(), 1500, L, L);
    AddColumn(g, QString(), QString(), 45, L, L);
    for (int c = 0; c < g->columnCount(); ++c)
        g->column(c).allowFocus = false;
    g->setRowHeight(kEntryRunnerRowTwips);
    g->applyColumns();
    g->hide();
}

void frmEntry::LoadFormStrings()
{
    std::vector<ui::CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 522},
        {QStringLiteral("chkComp"), -1, ui::CaptionProperty::Caption, 512},
        {QStringLiteral("Label2(3)"), -1, ui::CaptionProperty::Caption, 523},
        {QStringLiteral("lblFilter(0)"), -1, ui::CaptionProperty::Caption, 138},
        {QStringLiteral("lblFilter(1)"), -1, ui::CaptionProperty::Caption, 144},
        {QStringLiteral("lblFilter(2)"), -1, ui::CaptionProperty::Caption, 143},
        {QStringLiteral("lblFilter(3)"), -1, ui::CaptionProperty::Caption, 142},
        {QStringLiteral("lblFilter(4)"), -1, ui::CaptionProperty::Caption, 141},
        {QStringLiteral("lblFilter(5)"), -1, ui::CaptionProperty::Caption, 140},
        {QStringLiteral("lblSession"), -1, ui::CaptionProperty::Caption, 152},
        {QStringLiteral("lblSort(1)"), -1, ui::CaptionProperty::Caption, 139},
        {QStringLiteral("mnuDelete"), -1, ui::CaptionProperty::Caption, 286},
        {QStringLiteral("mnuEntryReport"), -1, ui::CaptionProperty::Caption, 314},
        {QStringLiteral("mnuExport"), -1, ui::CaptionProperty::Caption, 533},
        {QStringLiteral("mnuFilters"), -1, ui::CaptionProperty::Caption, 159},
        {QStringLiteral("mnuHelp"), -1, ui::CaptionProperty::Caption, 95},
        {QStringLiteral("mnuHTMLExport"), -1, ui::CaptionProperty::Caption, 6191},
        {QStringLiteral("mnuLastEntered"), -1, ui::CaptionProperty::Caption, 285},
        {QStringLiteral("mnuPrint"), -1, ui::CaptionProperty::Caption, 162},
        {QStringLiteral("mnuPrintPreview"), -1, ui::CaptionProperty::Caption, 507},
        {QStringLiteral("mnuRelays"), -1, ui::CaptionProperty::Caption, 534},
        {QStringLiteral("mnuView"), -1, ui::CaptionProperty::Caption, 158},
        {QStringLiteral("optSex(0)"), -1, ui::CaptionProperty::Caption, 135},
        {QStringLiteral("optSex(1)"), -1, ui::CaptionProperty::Caption, 134},
        {QStringLiteral("optSex(2)"), -1, ui::CaptionProperty::Caption, 133},
        {QStringLiteral("SSCTool(0)"), -1, ui::CaptionProperty::ToolTip, 532},
        {QStringLiteral("SSCTool(1)"), -1, ui::CaptionProperty::ToolTip, 151},
        {QStringLiteral("SSCTool(2)"), -1, ui::CaptionProperty::ToolTip, 531},
        {QStringLiteral("SSCTool(4)"), -1, ui::CaptionProperty::ToolTip, 147},
        {QStringLiteral("SSCTool(5)"), -1, ui::CaptionProperty::ToolTip, 145},
        {QStringLiteral("SSCTool(6)"), -1, ui::CaptionProperty::ToolTip, 146},
        {QStringLiteral("SSCTool(7)"), -1, ui::CaptionProperty::ToolTip, 148},
        {QStringLiteral("SSCTool(10)"), -1, ui::CaptionProperty::ToolTip, 6190},
        {QStringLiteral("SSCTool(11)"), -1, ui::CaptionProperty::ToolTip, 500},
    };
    ui::ApplyCaptions(this, table);
    if (TDBGEntry && TDBGEntry->columnCount() > 22) {
        for (int c : {0, 1, 2, 3, 6, 8, 10, 11, 12, 13, 15, 18, 22})
            TDBGEntry->column(c).caption = headerCaption(c);
        TDBGEntry->applyColumns();
    }
}

} // namespace ks
