#include "results/frmTeamResults.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "core/frmCalc.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "results/DeleteResult.h"
#include "results/MultiEventReport.h"
#include "results/ResultSplits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

std::function<void(QWidget* owner)> SeamShowMeetReports;

namespace {

constexpr const char* kFormName = "frmTeamResults";

frmTeamResults* OpenTeamResults()
{
    const QList<QWidget*> open = ui::OpenForms::instance().named(QString::fromLatin1(kFormName));
    if (!open.isEmpty()) {
        auto* w = qobject_cast<frmTeamResults*>(open.first());
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
        }
        w->raise();
        return w;
    }
    QWidget* main = gShell.window.data();
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    auto* w = new frmTeamResults(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->showMaximized();
    }
    w->show();
    return w;
}

// The relay kinds of the relays view's event list: none, Relay, Sprint Medley, Distance Medley,
// Shuttle Hurdle.
std::array<QString, 5> TeamResultsRelayKinds()
{
    return {QString(), GetLocalText(358, "Relay"), GetLocalText(2067, "Sprint Medley Relay"),
            GetLocalText(2068, "Distance Medley Relay"), GetLocalText(361, "Shuttle Hurdle Relay")};
}

// The ".html" file of the HTML export, named in the host's save dialog (the caller exports the
// selected rows when more than one is selected); empty when none was named.
QString ChooseHtmlExportFile(const QString& baseName, QWidget* owner)
{
    ui::FileDialogRequest r;
    r.title = GetLocalText(6202, "Export HTML File");
    r.filter = QStringLiteral("HTML|*.html");
    r.fileName = baseName;
    r.defaultExt = QStringLiteral("html");
    r.fileMustExist = false;
    r.overwritePrompt = true;
    r.owner = owner;
    const ui::FileDialogResult result = ui::host().saveFile(r);
    if (!result)
        return QString();
    // The typed name up to its first full stop, with ".html".
    const QFileInfo typed(result.path);
    const QString stem = typed.fileName().section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return QString();
    return QDir(typed.absolutePath()).filePath(stem + QStringLiteral(".html"));
}

QCheckBox* TeamResultsCheck(QWidget* parent, const QString& name, const char* text, QLayout* layout)
{
    auto* b = new QCheckBox(QString::fromLatin1(text), parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

QLabel* TeamResultsLabel(QWidget* parent, const QString& name, const char* text, QLayout* layout)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    layout->addWidget(l);
    return l;
}

ui::MultiColumnCombo* TeamResultsCombo(QWidget* parent, const QString& name, QLayout* layout)
{
    auto* c = new ui::MultiColumnCombo(parent, name);
    c->setDisplayCol(0);
    layout->addWidget(c);
    return c;
}

QLineEdit* TeamResultsEdit(QWidget* parent, const QString& name, QLayout* layout, int width = 50)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    layout->addWidget(e);
    return e;
}

// The buttons of one array are one exclusive group: choosing one clears the others, shown or not.
ui::OptionArray* TeamResultsOptions(QWidget* owner, QWidget* parent, const QString& name,
                                    std::initializer_list<const char*> texts, QLayout* layout)
{
    auto* options = new ui::OptionArray(owner, name);
    auto* group = new QButtonGroup(options);
    int i = 0;
    for (const char* t : texts) {
        auto* b = new QRadioButton(QString::fromLatin1(t), parent);
        group->addButton(b);
        options->add(i++, b);
        layout->addWidget(b);
    }
    return options;
}

void ShowTeamResultsOption(ui::OptionArray* options, int index)
{
    if (QAbstractButton* b = options->buttons()(index))
        b->setChecked(true);
}

ComboChoice ChoiceOf(const ui::MultiColumnCombo* combo)
{
    ComboChoice c;
    c.listIndex = combo->currentIndex();
    c.value = combo->value();
    return c;
}

} // namespace

frmTeamResults* ShowTeamResultsForTeam(qint32 team)
{
    gCurrentTeam = team;
    gCurrentMeet = 0;
    return OpenTeamResults();
}

frmTeamResults* ShowTeamResultsForMeet(qint32 meet)
{
    if (gCurrentMeet == 0)
        gCurrentMeet = meet;
    gCurrentTeam = 0;
    frmTeamResults* w = OpenTeamResults();
    w->lblTeam->setVisible(true);
    w->CSCboTeam0->setVisible(true);
    return w;
}

frmTeamResults::frmTeamResults(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Team Result Browser"));
    resize(1000, 640);
    meet_ = gCurrentMeet > 0 ? gCurrentMeet : 0;
    team_ = meet_ > 0 ? 0 : gCurrentTeam;
    model_ = std::make_unique<ui::RecordsetModel>();
    buildControls();
    buildMenus();
    ui::Form::formLoad(QString::fromLatin1(kFormName));
    formLoad();
}

frmTeamResults::~frmTeamResults()
{
    TDBGResults->setModel(nullptr);
    model_->setRecordset(db::Recordset());
    clone_.Close();
    list_.Close();
}

void frmTeamResults::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);

    vsETools = new QToolBar(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    struct Tool {
        int index;
        const char* text;
        const char* tip;
    };
    const Tool tools[] = {{0, "Main", "Exit to Main Form"},        {1, "Relays", "Show/Hide Relays Only"},
                          {2, "Delete", "Delete Current Result"},  {3, "Splits", "Add/Edit Splits"},
                          {4, "Print", "Print"},                   {5, "Exit", "Exit this Form"},
                          {6, "Filters", "Show/Hide Filters"},     {8, "Calc", "Time Calculator"},
                          {10, "HTML", "Export to HTML"},          {11, "Preview", "Print Preview Grid"}};
    for (const Tool& t : tools) {
        QAction* a = vsETools->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        const int i = t.index;
        connect(a, &QAction::triggered, this, [this, i] { SSCTool_Click(i); });
        SSCTool[size_t(i)] = a;
    }
    outer->addWidget(vsETools);

    vsELetters = new QWidget(this);
    vsELetters->setObjectName(QStringLiteral("vsELetters"));
    auto* letters = new QHBoxLayout(vsELetters);
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        auto* b = new QPushButton(QString(QChar(u'A' + i)), vsELetters);
        b->setObjectName(ui::ArrayName(QStringLiteral("cmdLetter"), i));
        b->setMaximumWidth(26);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        letters->addWidget(b);
        cmdLetter[size_t(i)] = b;
    }
    outer->addWidget(vsELetters);

    // Result filters.
    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* rf = new QVBoxLayout(vsEFilter);
    rf->setContentsMargins(2, 0, 2, 0);
    TeamResultsLabel(vsEFilter, QStringLiteral("lblSort(0)"), "Result Filters", rf);
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    rf->addLayout(r1);
    rf->addLayout(r2);
    SSCFilter[0] = TeamResultsCheck(vsEFilter, QStringLiteral("SSCFilter(0)"), "Best", r1);
    txtFastest = TeamResultsEdit(vsEFilter, QStringLiteral("txtFastest"), r1, 40);
    SSCFilter[4] = TeamResultsCheck(vsEFilter, QStringLiteral("SSCFilter(4)"), "Use Since Date", r1);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(6)"), "Since:", r1);
    SSDateSince = new ui::DateCombo(vsEFilter, QStringLiteral("SSDateSince"));
    r1->addWidget(SSDateSince);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(5)"), "Meet:", r1);
    cboMeets = new QComboBox(vsEFilter);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    cboMeets->setMinimumWidth(220);
    r1->addWidget(cboMeets);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(4)"), "Event:", r1);
    ComboArray4 = new QComboBox(vsEFilter);
    ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    r1->addWidget(ComboArray4);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(1)"), "Distance:", r1);
    txtDist = TeamResultsEdit(vsEFilter, QStringLiteral("txtDist"), r1);
    r1->addStretch(1);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(0)"), "Meet Type:", r2);
    CSCboMeetType = TeamResultsCombo(vsEFilter, QStringLiteral("CSCboMeetType"), r2);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(3)"), "Meet Kind:", r2);
    CScboMeetKind = TeamResultsCombo(vsEFilter, QStringLiteral("CScboMeetKind"), r2);
    CScboMeetKind->setDisplayCol(1);
    SSFInOut = new QWidget(vsEFilter);
    SSFInOut->setObjectName(QStringLiteral("SSFInOut"));
    auto* io = new QHBoxLayout(SSFInOut);
    io->setContentsMargins(0, 0, 0, 0);
    optInOut = TeamResultsOptions(this, SSFInOut, QStringLiteral("optInOut"), {"Outdoors", "Indoors", "All"}, io);
    r2->addWidget(SSFInOut);
    optTF = TeamResultsOptions(this, vsEFilter, QStringLiteral("optTF"), {"All", "Track", "Field", "Multi"}, r2);
    TeamResultsLabel(vsEFilter, QStringLiteral("LabelArray(2)"), "Standard:", r2);
    cboStandards = TeamResultsCombo(vsEFilter, QStringLiteral("cboStandards"), r2);
    cboStandards->setDisplayCol(1);
    chkStandards = TeamResultsCheck(vsEFilter, QStringLiteral("chkStandards"), "Show Standards", r2);
    chkShowSub = TeamResultsCheck(vsEFilter, QStringLiteral("chkShowSub"), "Show Sub Events", r2);
    r2->addStretch(1);
    outer->addWidget(vsEFilter);

    // Athlete filters.
    vsEFiltAth = new QWidget(this);
    vsEFiltAth->setObjectName(QStringLiteral("vsEFiltAth"));
    auto* af = new QHBoxLayout(vsEFiltAth);
    af->setContentsMargins(2, 0, 2, 0);
    TeamResultsLabel(vsEFiltAth, QStringLiteral("lblSort(1)"), "Athlete Filters", af);
    optSex = TeamResultsOptions(this, vsEFiltAth, QStringLiteral("optSex"), {"Male", "Female", "Both"}, af);
    chkInactive = TeamResultsCheck(vsEFiltAth, QStringLiteral("chkInactive"), "Include Inactive", af);
    TeamResultsLabel(vsEFiltAth, QStringLiteral("lblFilter(4)"), "Low Age", af);
    txtAge[0] = TeamResultsEdit(vsEFiltAth, QStringLiteral("txtAge(0)"), af, 36);
    TeamResultsLabel(vsEFiltAth, QStringLiteral("lblFilter(5)"), "High Age", af);
    txtAge[1] = TeamResultsEdit(vsEFiltAth, QStringLiteral("txtAge(1)"), af, 36);
    const char* groupLabels[3] = {"Group", "Subgroup", "School Yr"};
    for (int i = 0; i < 3; ++i) {
        TeamResultsLabel(vsEFiltAth, ui::ArrayName(QStringLiteral("lblFilter"), i + 1), groupLabels[i], af);
        CSCboGroup[size_t(i)] = TeamResultsCombo(vsEFiltAth, ui::ArrayName(QStringLiteral("CSCboGroup"), i), af);
    }
    lblTeam = TeamResultsLabel(vsEFiltAth, QStringLiteral("lblTeam"), "Team", af);
    CSCboTeam0 = TeamResultsCombo(vsEFiltAth, QStringLiteral("CSCboTeam(0)"), af);
    lblTeam->setVisible(false);
    CSCboTeam0->setVisible(false);
    lblDivision = TeamResultsLabel(vsEFiltAth, QStringLiteral("lblDivision"), "Division", af);
    cboDivision = TeamResultsCombo(vsEFiltAth, QStringLiteral("cboDivision"), af);
    cboDivision->setDisplayCol(1);
    chkComp = TeamResultsCheck(vsEFiltAth, QStringLiteral("chkComp"), "Show Comp #", af);
    af->addStretch(1);
    outer->addWidget(vsEFiltAth);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGResults = new ui::DataGrid(body, QStringLiteral("TDBGResults"));
    TDBGResults->setReadOnly(true);
    TDBGResults->setMultiSelect(true);
    bl->addWidget(TDBGResults);
    TDBDDRSwimmers = new ui::DataGrid(body, QStringLiteral("TDBDDRSwimmers"));
    TDBDDRSwimmers->hide();
    outer->addWidget(body, 1);

    // The drop-down's four columns.
    const struct {
        const char* caption;
        int width;
    } legColumns[4] = {{"Leg", 400}, {"Last Name", 1400}, {"First Name", 1200}, {"Time", 1000}};
    for (const auto& c : legColumns) {
        ui::GridColumn col;
        col.caption = QString::fromLatin1(c.caption);
        col.width = c.width;
        col.locked = true;
        TDBDDRSwimmers->addColumn(col);
    }
    TDBDDRSwimmers->applyColumns();

    // The grid's events.
    TDBGResults->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
        if (loading_ || !clone_.IsOpen())
            return QVariant();
        QVariant v;
        const bool goOn = RunHandledStep(
            [&] {
                clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
                v = TeamResultsCell(ResultRow(clone_, fields_), col,
                                    TeamResultsCellContext{filters_.relays, chkStandards->isChecked()});
            },
            ReportFailureAs(QStringLiteral("frmTeamResults.TDBGResultsUnbound")));
        if (!goOn)
            QMetaObject::invokeMethod(this, &frmTeamResults::Unload, Qt::QueuedConnection);
        return v;
    };
    TDBGResults->formatText = [](int col, const QVariant& value) { return TeamResultsDisplayText(col, value); };
    TDBGResults->fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
        if (loading_ || !clone_.IsOpen())
            return;
        clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (const auto color = TeamResultsRowColor(ResultRow(clone_, fields_)))
            style.backColor = *color;
    };
    TDBGResults->fetchCellStyle = [this](const QVariant& bookmark, int col, ui::GridStyle& style) {
        if (col != colIR || loading_ || !clone_.IsOpen())
            return;
        clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (IsRelayLegRow(ResultRow(clone_, fields_))) {
            style.backColor = kLightRed;
            style.foreColor = QColor(0, 0, 0);
        }
    };
    connect(TDBGResults, &ui::DataGrid::HeadClick, this, &frmTeamResults::TDBGResults_HeadClick);
    connect(TDBGResults, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGResults_RowColChange(); });
    connect(TDBGResults, &ui::DataGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { TDBGResults_MouseDown(b); });
    connect(TDBGResults, &ui::DataGrid::BeforeColUpdate, this, [](int col, const QVariant&, bool& cancel) {
        if (col == colRelayTeam)
            cancel = true; // the runners' list is for reading
    });
    connect(TDBDDRSwimmers, &ui::DataGrid::DropDownOpen, this, &frmTeamResults::TDBDDRSwimmers_DropDownOpen);

    // The filters.
    auto requeryUnlessLoading = [this] {
        if (!loading_)
            requery();
    };
    connect(cboMeets, qOverload<int>(&QComboBox::activated), this, [this](int) { cboMeets_Click(); });
    connect(CSCboTeam0, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { CSCboTeam_Click(); });
    for (QComboBox* c : std::initializer_list<QComboBox*>{cboDivision, CSCboGroup[0], CSCboGroup[1], CSCboGroup[2],
                                                          CSCboMeetType, ComboArray4})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, requeryUnlessLoading);
    connect(chkInactive, &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(SSCFilter[0], &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(SSCFilter[4], &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(chkShowSub, &QCheckBox::clicked, this, [this] { GetTeamResults(); });
    connect(optSex, &ui::OptionArray::Click, this, [this](int) { GetTeamResults(); });
    connect(optInOut, &ui::OptionArray::Click, this, &frmTeamResults::optInOut_Click);
    connect(optTF, &ui::OptionArray::Click, this, &frmTeamResults::optTF_Click);
    for (QLineEdit* e : {txtAge[0], txtAge[1], txtDist})
        connect(e, &QLineEdit::editingFinished, this, [this] { GetTeamResults(); });
    connect(txtFastest, &QLineEdit::textChanged, this, [this] { txtFastest_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStandards_Click(); });
    connect(chkStandards, &QCheckBox::clicked, this, [this] { chkStandards_Click(); });
    connect(chkComp, &QCheckBox::toggled, this, [this] { chkComp_Click(); });

    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (hasRows())
            DeleteOneResult();
    });
}

void frmTeamResults::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu ? menu->addAction(QString::fromLatin1(text)) : menuBar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuSplits = item(nullptr, "mnuSplits", "&Splits");
    connect(mnuSplits, &QAction::triggered, this, [this] { SSCTool_Click(3); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuAthFilters = item(mnuView, "mnuAthFilters", "Show &Athlete Filters");
    mnuResFilters = item(mnuView, "mnuResFilters", "Show &Results Filters");
    mnuDetails = item(mnuView, "mnuDetails", "Show &Meet Details");
    mnuRelays = item(mnuView, "mnuRelays", "Show R&elays");
    mnuLastEntered = item(mnuView, "mnuLastEntered", "&Last Entered First");
    for (QAction* a : {mnuAthFilters, mnuResFilters, mnuDetails, mnuRelays})
        a->setCheckable(true);
    mnuAthFilters->setChecked(true);
    mnuResFilters->setChecked(true);
    mnuDetails->setChecked(true);
    // Each tick is reversed by the action before its handler runs.
    connect(mnuAthFilters, &QAction::triggered, this, [this] {
        vsEFiltAth->setVisible(mnuAthFilters->isChecked());
    });
    connect(mnuResFilters, &QAction::triggered, this, [this] { vsEFilter->setVisible(mnuResFilters->isChecked()); });
    connect(mnuDetails, &QAction::triggered, this, [this] { ShowMeetDetails(mnuDetails->isChecked()); });
    connect(mnuRelays, &QAction::triggered, this, [this] { mnuRelays_Click(); });
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    mnuDelete = item(nullptr, "mnuDelete", "&Delete");
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteOneResult(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuResultsReports = item(mnuPrint, "mnuResultsReports", "&Meet Results Reports");
    connect(mnuResultsReports, &QAction::triggered, this, [this] { ShowKeepingCurrentMeet(SeamShowMeetReports, this); });
    mnuPrintPreview = item(mnuPrint, "mnuPrintPreview", "&Print Preview Grid");
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHTMLExport = item(nullptr, "mnuHTMLExport", "&Export to HTML");
    connect(mnuHTMLExport, &QAction::triggered, this, [this] { HTMLExport(); });
    mnuHelp = item(nullptr, "mnuHelp", "&Help");
    connect(mnuHelp, &QAction::triggered, this, [this] { ui::ShowHelp(this); });
}

void frmTeamResults::formLoad()
{
    std::unique_ptr<ui::WaitBox> wait = ui::WaitBox::open(this, GetLocalText(2834, "Opening Team Results..."));
    ui::DoEvents();
    loading_ = true;
    LoadBracketCombo(this, false);
    LoadBracketArray();
    filters_.relays = false;
    ConfigureTeamResultsGrid(TDBGResults, TDBDDRSwimmers);
    TDBGResults->setModel(model_.get());
    sort_.sortedCol = 0;
    ShowTeamResultsOption(optTF, tfAll);
    ShowTeamResultsOption(optSex, 2);
    ShowTeamResultsOption(optInOut, 2);
    fillEventList(tfAll);
    LoadMeetKindCombo(this);
    LoadGroupCombos(this);
    LoadMeetTypeCombo(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    LoadStandardsCombo(this);
    chkStandards->setEnabled(!gCurrentStandard.isEmpty());

    if (!meetMode()) {
        if (!gFavMeetType.isEmpty())
            CSCboMeetType->trySetValueText(gFavMeetType);
        gCurrentTeam = team_;
        useAgeDivisions_ = CurrentTeamType() == QLatin1String("AGE");
        CSCboTeam0->setEnabled(false);
        cboDivision->setVisible(false);
        lblDivision->setVisible(false);
    } else {
        chkInactive->setChecked(true);
        for (int row = 0; row < cboMeets->count() && row < int(gMeetIds.size()); ++row)
            if (gMeetIds[size_t(row)] == meet_) {
                cboMeets->setCurrentIndex(row);
                break;
            }
        cboMeets->setEnabled(false);
        gCurrentMeet = meet_;
        bool outdoor = false;
        useAgeDivisions_ = MeetAgeGroupsKind(outdoor) == QLatin1String("D");
        TDBGResults->setColumnVisible(colWind, outdoor, 0);
        gTeamCount = GetTeamArray();
        LoadTeamCombo(this, 0);
        if (useAgeDivisions_) {
            LoadBracketCombo(this, true);
            LoadBracketArray(true);
        } else {
            ui::ClearComboRows(cboDivision);
            LoadDivisionCombo(this);
            cboDivision->setCurrentIndex(0);
        }
    }
    sort_ = HeaderSortState{};
    if (!gFavorite.isEmpty())
        ApplyFavoriteGroups(this, true, true);
    loading_ = false;
    ShowFastestCheckBox();
    chkComp->setChecked(gOptShowCompNumber);
    chkComp_Click();
    updateCommands();
    // The opening sort: by last name.
    TDBGResults_HeadClick(LastNameColumn());
    wait.reset();
}

void frmTeamResults::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 231},
            {QStringLiteral("chkComp"), -1, P::Caption, 512},
            {QStringLiteral("chkInactive"), -1, P::Caption, 276},
            {QStringLiteral("chkShowSub"), -1, P::Caption, 266},
            {QStringLiteral("chkStandards"), -1, P::Caption, 258},
            {QStringLiteral("lblDivision"), -1, P::Caption, 137},
            {QStringLiteral("lblTeam"), -1, P::Caption, 138},
            {QStringLiteral("lblSort"), 0, P::Caption, 268},
            {QStringLiteral("lblSort"), 1, P::Caption, 277},
            {QStringLiteral("mnuAthFilters"), -1, P::Caption, 281},
            {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
            {QStringLiteral("mnuDetails"), -1, P::Caption, 283},
            {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
            {QStringLiteral("mnuHTMLExport"), -1, P::Caption, 6200},
            {QStringLiteral("mnuLastEntered"), -1, P::Caption, 285},
            {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
            {QStringLiteral("mnuPrintPreview"), -1, P::Caption, 507},
            {QStringLiteral("mnuRelays"), -1, P::Caption, 284},
            {QStringLiteral("mnuResFilters"), -1, P::Caption, 282},
            {QStringLiteral("mnuResultsReports"), -1, P::Caption, 6201},
            {QStringLiteral("mnuSplits"), -1, P::Caption, 156},
            {QStringLiteral("mnuView"), -1, P::Caption, 158},
            {QStringLiteral("SSCFilter"), 0, P::Caption, 267},
            {QStringLiteral("SSCFilter"), 4, P::Caption, 259},
        };
        const int labels[7] = {272, 275, 269, 273, 274, 271, 270};
        for (int i = 0; i < 7; ++i)
            t.push_back({QStringLiteral("LabelArray"), i, P::Caption, labels[i]});
        const int filters[5] = {144, 143, 142, 141, 140};
        for (int i = 0; i < 5; ++i)
            t.push_back({QStringLiteral("lblFilter"), i + 1, P::Caption, filters[i]});
        const int inOut[3] = {260, 261, 262};
        const int sex[3] = {135, 134, 133};
        for (int i = 0; i < 3; ++i) {
            t.push_back({QStringLiteral("optInOut"), i, P::Caption, inOut[i]});
            t.push_back({QStringLiteral("optSex"), i, P::Caption, sex[i]});
        }
        const int tf[4] = {262, 263, 264, 265};
        for (int i = 0; i < 4; ++i)
            t.push_back({QStringLiteral("optTF"), i, P::Caption, tf[i]});
        const std::pair<int, int> tips[] = {{0, 151}, {1, 279}, {2, 278},  {3, 149},   {4, 145},
                                            {5, 146}, {6, 148}, {8, 150}, {10, 6190}, {11, 1295}};
        for (const auto& [i, id] : tips)
            t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

void frmTeamResults::fillEventList(int trackField)
{
    ComboArray4->clear();
    const std::span<const QString> names(gEventNames.data(), gEventNames.size());
    switch (trackField) {
    case tfTrack:
        FillComboFromArray(ComboArray4, names, 0, 8);
        break;
    case tfField:
        ComboArray4->addItem(QString());
        FillComboFromArray(ComboArray4, names, 9, 18);
        break;
    case tfMulti:
        ComboArray4->addItem(QString());
        FillComboFromArray(ComboArray4, names, 23, 30);
        break;
    default:
        FillComboFromArray(ComboArray4, names, 0, 18);
        break;
    }
    ComboArray4->setCurrentIndex(0);
}

void frmTeamResults::readFilters()
{
    TeamResultsFilters& f = filters_;
    f.ageLow = txtAge[0]->text();
    f.ageHigh = txtAge[1]->text();
    f.groups = GroupChoices{ChoiceOf(CSCboGroup[0]), ChoiceOf(CSCboGroup[1]), ChoiceOf(CSCboGroup[2])};
    f.includeInactive = chkInactive->isChecked();
    f.sexOption = qMax(0, optSex->value());
    f.teamRow = CSCboTeam0->currentIndex();
    f.divisionRow = cboDivision->isVisible() || meetMode() ? cboDivision->currentIndex() : 0;
    f.divisionCode = cboDivision->value().trimmed();
    f.divisionBracket = int(RoundHalfEven(ValText(cboDivision->value())));
    f.useAgeDivisions = useAgeDivisions_;
    f.meetRow = cboMeets->currentIndex();
    f.inOutOption = optInOut->value() < 0 ? 2 : optInOut->value();
    f.inOut = f.inOutOption == 0 ? QStringLiteral("O") : f.inOutOption == 1 ? QStringLiteral("I") : QString();
    f.meetKindRow = CScboMeetKind->currentIndex();
    f.trackField = qMax(0, optTF->value());
    f.eventRow = qMax(0, ComboArray4->currentIndex());
    f.distance = txtDist->isEnabled() ? txtDist->text() : QString();
    f.useSince = SSCFilter[4]->isChecked();
    f.since = SSDateSince->date();
    f.meetTypeRow = CSCboMeetType->currentIndex();
    f.meetType = CSCboMeetType->value();
    f.showSub = chkShowSub->isChecked();
    f.best = SSCFilter[0]->isChecked();
    f.fastest = txtFastest->text();
}

void frmTeamResults::GetTeamResults()
{
    ui::DoEvents();
    // The window keeps its own meet and team: another window may have moved the current ones.
    if (meetMode()) {
        gCurrentMeet = meet_;
        const int r = CSCboTeam0->currentIndex();
        gCurrentTeam = r > 0 && r - 1 < int(gTeams.size()) ? gTeams[size_t(r - 1)].Team : 0;
    } else {
        gCurrentMeet = 0;
        gCurrentTeam = team_;
    }
    readFilters();
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmTeamResults.GetTeamResults"));
    TeamResultsQuery query;
    if (!RunHandledStep([&] { query = BuildTeamResultsQuery(filters_, QDate::currentDate()); }, onFailure)) {
        Unload();
        return;
    }
    chkInactive->setVisible(gCurrentMeet == 0);
    SSFInOut->setVisible(gCurrentMeet == 0);
    if (!RunHandledStep([&] { RunTeamResultsRanking(query, true); }, onFailure)) {
        Unload();
        return;
    }
    lastSql_ = query.sql;
    const bool wasLoading = loading_;
    loading_ = true;
    const bool opened = RunHandledStep(
        [&] {
            model_->setRecordset(db::Recordset());
            clone_.Close();
            list_.Close();
            list_ = gDb.OpenRecordset(query.sql, db::dbOpenDynaset, 0, query.params);
            clone_ = list_.Clone();
            fields_ = ResultRowFields(list_);
            model_->setRecordset(list_);
        },
        onFailure);
    loading_ = wasLoading;
    if (!opened) {
        Unload();
        return;
    }
    TDBGResults->rebind();
    if (currentResultId_ > 0 && hasRows()) {
        RunHandledStep(
            [&] {
                list_.FindFirst(QStringLiteral("Result=?"), {db::Variant(currentResultId_)});
                if (list_.NoMatch())
                    list_.MoveFirst();
                model_->syncFromRecordset();
            },
            GoOnSilently());
    }
    if (chkStandards->isChecked() && gCurrentStandard == QLatin1String("MULT")) {
        ui::DoEvents();
        repaintGrid();
    }
    updateCommands();
}

void frmTeamResults::requery()
{
    GetTeamResults();
    repaintGrid();
}

void frmTeamResults::repaintGrid()
{
    TDBGResults->refresh();
}

void frmTeamResults::updateCommands()
{
    mnuResultsReports->setEnabled(bool(SeamShowMeetReports));
    SSCTool[4]->setEnabled(filters_.multiWithSub() || bool(SeamShowMeetReports));
    for (QPushButton* b : cmdLetter)
        b->setEnabled(!filters_.relays);
}

void frmTeamResults::ShowFastestCheckBox()
{
    const int row = cboMeets->currentIndex();
    if (row > 0) {
        if (!meetMode())
            gCurrentMeet = row < int(gMeetIds.size()) ? gMeetIds[size_t(row)] : 0;
        SSCFilter[0]->setText(GetLocalText(2833, "Lifetime Bests Only"));
        txtFastest->setVisible(false);
    } else {
        gCurrentMeet = 0;
        SSCFilter[0]->setText(GetLocalText(267, "Best"));
        txtFastest->setVisible(true);
    }
}

void frmTeamResults::ShowMeetDetails(bool show)
{
    TDBGResults->setColumnVisible(colPlace, show, 1);
    TDBGResults->setColumnVisible(colPoints, show, 1);
    TDBGResults->setColumnVisible(colDiv, show && !useAgeDivisions_, 1);
    TDBGResults->setSplitScrollColumn(1, colIR);
}

void frmTeamResults::Form_Activate()
{
    if (meetMode())
        gCurrentMeet = meet_;
    // The details show as their tick says.
    ShowMeetDetails(mnuDetails->isChecked());
}

bool frmTeamResults::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::Form::event(e);
}

QString frmTeamResults::cell(int col) const
{
    return TDBGResults->cellText(TDBGResults->row(), col);
}

bool frmTeamResults::hasRows() const
{
    return list_.IsOpen() && list_.RecordCount() > 0;
}

bool frmTeamResults::toCurrentRow()
{
    return ui::ToGridRow(*TDBGResults, list_);
}

void frmTeamResults::DeleteOneResult()
{
    if (!hasRows() || !toCurrentRow())
        return;
    DeleteResultText t;
    t.distance = cell(colDistance);
    t.event = cell(colEvent);
    t.mark = cell(colMark);
    t.date = cell(colStart);
    t.meet = cell(colMeet);
    const QString iR = list_.Value(QStringLiteral("RESULT.I_R")).nzString();
    if (iR == kKindIndividual) {
        t.athleteLine = cell(colName1).trimmed() + QStringLiteral(", ") + cell(colName2) + QStringLiteral(" ") + cell(colMI);
    } else if (iR == kKindLeadOff) {
        t.leadOff = GetLocalText(2835, " Relay Lead Off");
    } else {
        t.athleteLine = cell(colRelayTeam) + QStringLiteral(" ") + cell(colLetter) + GetLocalText(1728, " Relay")
                        + (cell(colFP) == kRoundPrelim ? GetLocalText(2836, " Prelim") : GetLocalText(2837, " Finals"));
    }
    switch (ks::DeleteOneResult(list_, t, QStringLiteral("frmTeamResults.DeleteOneResult"), this)) {
    case DeleteOutcome::Leave: Unload(); return;
    case DeleteOutcome::Kept: return;
    case DeleteOutcome::Deleted: break;
    }
    db::Bookmark at;
    if (!(list_.Bof() || list_.Eof()))
        at = list_.GetBookmark();
    model_->refresh();
    TDBGResults->rebind();
    if (at.isValid()) {
        list_.SetBookmark(at);
        model_->syncFromRecordset();
    }
}

void frmTeamResults::ShowSplits()
{
    if (!toCurrentRow())
        return;
    std::optional<SplitEditorRequest> request;
    const bool goOn = RunHandledStep(
        [&] { request = SplitEditorRequestFor(list_, filters_.relays, [this](int col) { return cell(col); }); },
        ReportFailureAs(QStringLiteral("frmTeamResults.ShowSplits")));
    if (!goOn) {
        Unload();
        return;
    }
    if (request)
        ShowSplitEditorFor(*request);
}

void frmTeamResults::TDBDDRSwimmers_DropDownOpen()
{
    if (!toCurrentRow())
        return;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmTeamResults.TDBDDRSwimmers_DropDownOpen"));
    const ResultRow row(list_, fields_);
    std::optional<int> perLeg;
    qint32 result = 0;
    if (!RunHandledStep(
            [&] {
                result = qint32(RoundHalfEven(row.number(QStringLiteral("Result"))));
                perLeg = SplitsPerLeg(qint32(RoundHalfEven(row.number(QStringLiteral("Result.Distance")))),
                                      qint32(RoundHalfEven(row.number(QStringLiteral("Split")))));
            },
            onFailure)) {
        Unload();
        return;
    }
    if (!perLeg)
        return; // the list keeps what it showed
    legs_.redim(0, 3, 0, 3);
    for (int k = 0; k < 4; ++k)
        legs_.setValue(k, 0, k + 1);
    TDBDDRSwimmers->setArray(&legs_);
    std::vector<qint32> splits;
    RunHandledStep([&] { splits = StoredSplits(result); }, onFailure);
    const std::array<qint32, 4> times = LegTimes(*perLeg, splits);
    for (int k = 0; k < 4; ++k)
        legs_.setValue(k, 3, FormatTime(times[size_t(k)], true));
    RunHandledStep(
        [&] {
            db::Recordset ath = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
            ath.SetIndex(QStringLiteral("ZID"));
            for (int k = 0; k < 4; ++k) {
                const qint32 key = qint32(RoundHalfEven(row.number(QStringLiteral("ATH(%1)").arg(k + 1))));
                ath.Seek(QStringLiteral("="), db::Variant(key));
                if (!ath.NoMatch()) {
                    legs_.setValue(k, 1, ath.Value(QStringLiteral("Last")).nzString());
                    legs_.setValue(k, 2, ath.Value(QStringLiteral("First")).nzString());
                }
            }
            ath.Close();
        },
        onFailure);
    TDBDDRSwimmers->rebind();
    TDBDDRSwimmers->refresh();
}

void frmTeamResults::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor()); }); // colouring is decoration only
    sort_.sortedCol = col;
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

void frmTeamResults::TDBGResults_HeadClick(int col)
{
    const int marked = sort_.sortedCol;
    const std::optional<int> mark = ApplyHeaderSort(col, filters_, sort_);
    if (!mark)
        return;
    sort_.sortedCol = marked;
    SetHeaderColor(*mark);
    currentResultId_ = 0;
    GetTeamResults();
    repaintGrid();
}

void frmTeamResults::TDBGResults_RowColChange()
{
    // The split editor belongs to the row where it was opened.
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
    if (loading_ || !hasRows())
        return;
    RunHandledStep(
        [&] {
            if (toCurrentRow())
                currentResultId_ = qint32(list_.Value(QStringLiteral("Result")).nzLong());
        },
        GoOnSilently());
}

void frmTeamResults::TDBGResults_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        SSCTool_Click(3);
}

void frmTeamResults::mnuRelays_Click()
{
    // The action reversed its tick already: the new tick is the view.
    const bool relays = mnuRelays->isChecked();
    for (int col : {colRelayTeam, colLetter})
        TDBGResults->setColumnVisible(col, relays, 0);
    for (int col : {colTeam, colName1, colName2, colMI, colGen, colAge})
        TDBGResults->setColumnVisible(col, !relays, 0);
    filters_.relays = relays;
    TDBGResults->column(colDiv).dataField = relays ? QStringLiteral("MTEvent.Division") : QStringLiteral("Division");
    TDBGResults->applyColumns();
    loading_ = true;
    ComboArray4->clear();
    if (relays) {
        const std::array<QString, 5> kinds = TeamResultsRelayKinds();
        FillComboFromArray(ComboArray4, std::span<const QString>(kinds.data(), kinds.size()), 0, 4);
    } else {
        FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 0, 18);
    }
    ComboArray4->setCurrentIndex(0);
    // The list now holds the All list (or the relay kinds): the track/field choice follows it, so
    // that no kind or offset of another list filters the rows.
    ShowTeamResultsOption(optTF, tfAll);
    txtDist->setEnabled(true);
    const TeamResultsFilters opening;
    filters_.sortOrder = opening.sortOrder;
    filters_.relaySortOrder = opening.relaySortOrder;
    filters_.sortTail = opening.sortTail;
    GetTeamResults();
    RunHandledStep(
        [&] {
            TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor());
            TDBGResults->rebind();
            repaintGrid();
        },
        GoOnSilently());
    loading_ = false;
    updateCommands();
}

void frmTeamResults::mnuLastEntered_Click()
{
    TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor());
    sort_.sortedCol = 0;
    filters_.sortOrder = QStringLiteral("result desc");
    GetTeamResults();
    if (hasRows()) {
        list_.MoveFirst();
        model_->syncFromRecordset();
    }
}

void frmTeamResults::mnuDetails_Click()
{
    mnuDetails->trigger();
}

void frmTeamResults::mnuAthFilters_Click()
{
    mnuAthFilters->trigger();
}

void frmTeamResults::mnuResFilters_Click()
{
    mnuResFilters->trigger();
}

void frmTeamResults::cmdLetter_Click(int index)
{
    if (filters_.relays || !hasRows() || index < 0 || index > 25)
        return;
    const QString letter(QChar(u'A' + index));
    RunHandledStep(
        [&] {
            list_.FindFirst(QStringLiteral("Last >= ?"), {db::Variant(letter)});
            if (!list_.NoMatch())
                model_->syncFromRecordset();
        },
        GoOnSilently());
}

void frmTeamResults::optTF_Click(int index)
{
    loading_ = true;
    fillEventList(index);
    txtDist->setEnabled(index == tfAll || index == tfTrack);
    loading_ = false;
    GetTeamResults();
}

void frmTeamResults::optInOut_Click(int)
{
    GetTeamResults();
}

void frmTeamResults::cboStandards_Click()
{
    gCurrentStandard = cboStandards->value().trimmed();
    if (gCurrentStandard == QLatin1String("MULT"))
        OpenMultipleStandards();
    else if (!gCurrentStandard.isEmpty())
        OpenStandards();
    chkStandards->setEnabled(!gCurrentStandard.isEmpty());
    repaintGrid();
}

void frmTeamResults::chkStandards_Click()
{
    if (loading_)
        return;
    TDBGResults->setColumnVisible(colStan, chkStandards->isChecked(), 1);
    TDBGResults->setSplitScrollColumn(1, colIR);
    repaintGrid();
}

void frmTeamResults::chkComp_Click()
{
    TDBGResults->setColumnVisible(colCompNo, chkComp->isChecked(), 0);
}

void frmTeamResults::cboMeets_Click()
{
    if (loading_)
        return;
    ShowFastestCheckBox();
    requery();
}

void frmTeamResults::CSCboTeam_Click()
{
    if (loading_)
        return;
    const int r = CSCboTeam0->currentIndex();
    gCurrentTeam = r > 0 && r - 1 < int(gTeams.size()) ? gTeams[size_t(r - 1)].Team : 0;
    requery();
}

void frmTeamResults::txtFastest_Change()
{
    if (SSCFilter[0]->isChecked())
        GetTeamResults();
}

void frmTeamResults::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        for (const char* browser : {"frmTeam", "frmMeets"})
            for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(browser)))
                w->close();
        Unload();
        break;
    case 1:
        mnuRelays->trigger();
        break;
    case 2:
        DeleteOneResult();
        break;
    case 3:
        if (TDBGResults->row() >= 0)
            ShowSplits();
        break;
    case 4:
        if (filters_.multiWithSub())
            PrintMultiWithSubEvents();
        else
            mnuResultsReports->trigger();
        break;
    case 5:
        Unload();
        break;
    case 6:
        mnuResFilters->trigger();
        break;
    case 8:
        frmCalc::Open(this);
        break;
    case 10:
        HTMLExport();
        break;
    case 11:
        PrintPreviewGrid();
        break;
    default:
        break;
    }
}

void frmTeamResults::PrintMultiWithSubEvents()
{
    const bool goOn = RunHandledStep([&] { ks::PrintMultiWithSubEvents(list_, filters_.sortByEvent); },
                                     ReportFailureAs(QStringLiteral("frmTeamResults.PrintMultiWithSubEvents")));
    if (!goOn) {
        Unload();
        return;
    }
    if (hasRows())
        model_->syncFromRecordset();
}

void frmTeamResults::PrintPreviewGrid()
{
    ui::GridPrintOptions options;
    options.pageHeader = cboMeets->currentIndex() <= 0 ? GetLocalText(6253, "Team Results") : cboMeets->currentText();
    options.repeatHeadings = true;
    options.landscape = true; // the wide grid prints across the page
    TDBGResults->printPreview(options);
}

void frmTeamResults::HTMLExport()
{
    try {
        const QString base = GetLocalText(6251, "Results for ") + cboMeets->currentText();
        const bool selected = TDBGResults->selectedCount() > 1;
        const QString path = ChooseHtmlExportFile(base, this);
        if (path.isEmpty())
            return;
        {
            ui::BusyCursor busy;
            TDBGResults->exportHtml(path, selected, windowTitle());
        }
        ui::MsgBox(path + QStringLiteral(" ") + GetLocalText(6239, "created."), ui::vbOKOnly, QString(), this);
    } catch (const std::exception& e) {
        ui::MsgBox(GetLocalText(6252, "Problem exporting ot HTML: ") + QString::fromUtf8(e.what()), ui::vbOKOnly,
                   QString(), this);
    }
}

void frmTeamResults::Unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void frmTeamResults::closeEvent(QCloseEvent* e)
{
    if (!unloaded_) {
        unloaded_ = true;
        RunHandledStep(
            [&] {
                TDBGResults->setModel(nullptr);
                model_->setRecordset(db::Recordset());
                clone_.Close();
                list_.Close();
            },
            GoOnSilently());
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
            w->close();
        if (gCurrentStandard == QLatin1String("MULT"))
            RunHandledStep([] { CloseMultipleStandards(); }, GoOnSilently());
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
