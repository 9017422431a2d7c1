#include "results/frmAthleteResults.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/ShellLink.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "core/frmCalc.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "entries/frmEntEv.h"
#include "platform/db/Transaction.h"
#include "roster/frmAthlete.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Windows.h"
#include "reports/ReportHeader.h"
#include "reports/ReportRunner.h"
#include "reports/ReportText.h"
#include "results/AthleteResultsGrid.h"
#include "results/DeleteResult.h"
#include "results/MultiEventReport.h"
#include "results/frmGraph.h"
#include "results/ResultSplits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

std::function<void(QWidget* owner, int currentAge)> SeamShowOneAthleteReport;

namespace {

constexpr const char* kAthResSource = "frmAthleteResults";

QCheckBox* AthResCheck(QWidget* parent, const QString& name, const char* text, QLayout* layout)
{
    auto* b = new QCheckBox(QString::fromLatin1(text), parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

QLabel* AthResLabel(QWidget* parent, const QString& name, const char* text, QLayout* layout)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    layout->addWidget(l);
    return l;
}

ui::MultiColumnCombo* AthResCombo(QWidget* parent, const QString& name, QLayout* layout)
{
    auto* c = new ui::MultiColumnCombo(parent, name);
    c->setDisplayCol(0);
    layout->addWidget(c);
    return c;
}

QLineEdit* AthResEdit(QWidget* parent, const QString& name, QLayout* layout, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    layout->addWidget(e);
    return e;
}

ui::OptionArray* AthResOptions(QWidget* owner, QWidget* parent, const QString& name,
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

void AthResChoose(ui::OptionArray* options, int index)
{
    if (QAbstractButton* b = options->buttons()(index))
        b->setChecked(true);
}

} // namespace

QString FillAthleteMultiTable(db::Recordset& list, int age, bool standards)
{
    gRptDb.Execute(QStringLiteral("DELETE * FROM RTT4ONE"), db::dbFailOnError);
    if (!list.IsOpen() || list.RecordCount() == 0)
        return QString();
    const ResultRowFields fields(list);
    list.MoveFirst();
    QString name;
    {
        const ResultRow first(list, fields);
        const QString pref = first.text(QStringLiteral("Pref")).trimmed();
        if (!pref.isEmpty()) {
            name = first.text(QStringLiteral("Pref")) + QStringLiteral(" ") + first.text(QStringLiteral("Last"));
        } else {
            name = first.text(QStringLiteral("First")).trimmed() + QStringLiteral(" ");
            const QString initial = first.text(QStringLiteral("Initial")).trimmed();
            if (!initial.isEmpty())
                name += initial + QStringLiteral(" ");
            name += first.text(QStringLiteral("Last")).trimmed();
        }
    }
    auto whole = [](const ResultRow& r, const char* field) { return qint32(RoundHalfEven(r.number(QLatin1String(field)))); };
    db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RTT4ONE"), db::dbOpenTable);
    try {
        db::Transaction transaction(gRptDb);
        for (; !list.Eof(); list.MoveNext()) {
            const ResultRow r(list, fields);
            const int event = int(whole(r, "Result.Event"));
            const qint32 distance = whole(r, "Result.Distance");
            const QString iR = r.text(QStringLiteral("Result.I_R"));
            out.AddNew();
            const QDate birth = r.date(QStringLiteral("Birth"));
            if (birth.isValid())
                out.SetValue(QStringLiteral("BIRTH"), db::Variant(birth));
            out.SetValue(QStringLiteral("Age"), db::Variant(age));
            out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(r.text(QStringLiteral("MName"))).left(50)));
            // A goal has no meet day of its own.
            const QDate start = r.date(QStringLiteral("Start"));
            if (iR != kKindGoal && start.isValid())
                out.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
            out.SetValue(QStringLiteral("EX"), db::Variant(r.text(QStringLiteral("Ex")).left(1)));
            out.SetValue(QStringLiteral("F_P"), db::Variant(r.text(QStringLiteral("F_P")).left(1)));
            out.SetValue(QStringLiteral("I_R"), db::Variant(iR == kKindRelayLeg ? QStringLiteral("S") : iR.left(1)));
            out.SetValue(QStringLiteral("EV_SPEC"), db::Variant(r.text(QStringLiteral("Result.Ev_Spec")).left(12)));
            out.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
            out.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
            int legs = 4;
            out.SetValue(QStringLiteral("DISTANCE"),
                         db::Variant(EventDistanceText(distance, event, r.text(QStringLiteral("Event_YM")), legs).left(12)));
            const QString eventName = event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString();
            out.SetValue(QStringLiteral("EVENT"), db::Variant(eventName.left(12)));
            out.SetValue(QStringLiteral("POINTS"), db::Variant(r.number(QStringLiteral("Points")) / 100.0));
            out.SetValue(QStringLiteral("PLACE"), db::Variant(int(whole(r, "Place"))));
            const MarkTexts marks = MultiEventMarks(r);
            out.SetValue(QStringLiteral("SCORE"), db::Variant(marks.score.left(12)));
            if (marks.hasConverted)
                out.SetValue(QStringLiteral("CONVERTED"), db::Variant(marks.converted.left(12)));
            if (standards && whole(r, "NT") == 0) {
                int flag = 0;
                out.SetValue(QStringLiteral("MISC"),
                             db::Variant(GetStandard(flag, whole(r, "Sort_ID"), r.text(QStringLiteral("Athlete.Sex")), distance,
                                                     event, r.text(QStringLiteral("Ev_Spec")), age, false,
                                                     r.text(QStringLiteral("Event_YM")), int(whole(r, "Bracket")), QString())
                                             .left(4)));
            }
            out.SetValue(QStringLiteral("SPLIT"), db::Variant(whole(r, "Result")));
            out.Update();
        }
        transaction.commit();
    } catch (...) {
        out.Close();
        list.MoveFirst();
        throw;
    }
    out.Close();
    list.MoveFirst();
    return GetLocalText(1373, "Multi Event Report for ") + ReportNameCase(name);
}

QWidget* CreateAthleteResults(QWidget* /*owner*/)
{
    auto* w = new frmAthleteResults(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

frmAthleteResults::frmAthleteResults(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Athlete Results Browser"));
    setWindowFlag(Qt::Window, true);
    resize(900, 480);
    model_ = std::make_unique<ui::RecordsetModel>();
    buildControls();
    buildMenus();
    ui::Form::formLoad(QString::fromLatin1(kAthleteResultsForm));
    formLoad();
}

frmAthleteResults::~frmAthleteResults()
{
    TDBGResults->setModel(nullptr);
    model_->setRecordset(db::Recordset());
    rsResults_.Close();
    list_.Close();
}

void frmAthleteResults::setAthlete(qint32 athlete)
{
    theAthlete_ = athlete;
    readAthleteNames();
}

void frmAthleteResults::readAthleteNames()
{
    AthLast.clear();
    AthFirst.clear();
    AthInitial.clear();
    if (theAthlete_ <= 0 || !gDb.IsOpen())
        return;
    RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Last, First, Initial FROM ATHLETE WHERE ATHLETE=?"),
                                                 db::dbOpenSnapshot, 0, {db::Variant(theAthlete_)});
            if (!rs.Eof()) {
                AthLast = rs.Value(QStringLiteral("Last")).nzString();
                AthFirst = rs.Value(QStringLiteral("First")).nzString();
                AthInitial = rs.Value(QStringLiteral("Initial")).nzString();
            }
            rs.Close();
        },
        GoOnSilently());
}

void frmAthleteResults::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);

    vsETools = new QToolBar(this);
    vsETools->setObjectName(QStringLiteral("vsETools"));
    struct AthResTool {
        int index;
        const char* text;
        const char* tip;
    };
    const AthResTool tools[] = {{2, "Delete", "Delete Current Result"}, {3, "Print", "Print"},
                                {4, "Exit", "Exit this Form"},          {5, "Splits", "Add/Edit Splits"},
                                {6, "Filters", "Show/Hide Filters"},    {7, "Graph", "Graph Results"},
                                {8, "Calc", "Time Calculator"},         {10, "Lock", "Athlete Un&locked"},
                                {11, "Preview", "Print Preview Grid"}};
    for (const AthResTool& t : tools) {
        QAction* a = vsETools->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        const int i = t.index;
        connect(a, &QAction::triggered, this, [this, i] { SSCTool_Click(i); });
        SSCTool[size_t(i)] = a;
    }
    outer->addWidget(vsETools);

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* rf = new QVBoxLayout(vsEFilter);
    rf->setContentsMargins(2, 0, 2, 0);
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    auto* r3 = new QHBoxLayout;
    rf->addLayout(r1);
    rf->addLayout(r2);
    rf->addLayout(r3);
    optTF = AthResOptions(this, vsEFilter, QStringLiteral("optTF"), {"All", "Track", "Field", "Multi"}, r1);
    SSFInOut = new QWidget(vsEFilter);
    SSFInOut->setObjectName(QStringLiteral("SSFInOut"));
    auto* io = new QHBoxLayout(SSFInOut);
    io->setContentsMargins(0, 0, 0, 0);
    optInOut = AthResOptions(this, SSFInOut, QStringLiteral("optInOut"), {"Outdoors", "Indoors", "All"}, io);
    r1->addWidget(SSFInOut);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(4)"), "Event:", r1);
    ComboArray4 = new QComboBox(vsEFilter);
    ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    r1->addWidget(ComboArray4);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(1)"), "Distance:", r1);
    txtDist = AthResEdit(vsEFilter, QStringLiteral("txtDist"), r1, 50);
    txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDist));
    chkShowSub = AthResCheck(vsEFilter, QStringLiteral("chkShowSub"), "Show Sub Events", r1);
    r1->addStretch(1);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(5)"), "Meet:", r2);
    cboMeets = new QComboBox(vsEFilter);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    cboMeets->setMinimumWidth(220);
    r2->addWidget(cboMeets);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(2)"), "Meet Kind:", r2);
    CScboMeetKind = AthResCombo(vsEFilter, QStringLiteral("CScboMeetKind"), r2);
    CScboMeetKind->setDisplayCol(1);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(0)"), "Meet Type:", r2);
    CSCboMeetType = AthResCombo(vsEFilter, QStringLiteral("CSCboMeetType"), r2);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(3)"), "Standard:", r2);
    cboStandards = AthResCombo(vsEFilter, QStringLiteral("cboStandards"), r2);
    cboStandards->setDisplayCol(1);
    chkStandards = AthResCheck(vsEFilter, QStringLiteral("chkStandards"), "Show Standards", r2);
    r2->addStretch(1);
    SSCFilter[0] = AthResCheck(vsEFilter, QStringLiteral("SSCFilter(0)"), "Best", r3);
    txtFastest = AthResEdit(vsEFilter, QStringLiteral("txtFastest"), r3, 40);
    SSCFilter[1] = AthResCheck(vsEFilter, QStringLiteral("SSCFilter(1)"), "Chronological", r3);
    SSCFilter[3] = AthResCheck(vsEFilter, QStringLiteral("SSCFilter(3)"), "Show Relay Legs", r3);
    SSCFilter[5] = AthResCheck(vsEFilter, QStringLiteral("SSCFilter(5)"), "Show Goals", r3);
    SSCFilter[4] = AthResCheck(vsEFilter, QStringLiteral("SSCFilter(4)"), "Use Since Date", r3);
    AthResLabel(vsEFilter, QStringLiteral("LabelArray(6)"), "Since:", r3);
    SSDateSince = new ui::DateCombo(vsEFilter, QStringLiteral("SSDateSince"));
    r3->addWidget(SSDateSince);
    r3->addStretch(1);
    outer->addWidget(vsEFilter);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("vsEBody"));
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    TDBGResults = new ui::DataGrid(body, QStringLiteral("TDBGResults"));
    TDBGResults->setReadOnly(true);
    bl->addWidget(TDBGResults);
    outer->addWidget(body, 1);

    TDBGResults->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
        if (querying_ || !rsResults_.IsOpen())
            return QVariant();
        QVariant v;
        const bool goOn = RunHandledStep(
            [&] {
                rsResults_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
                v = AthleteResultsCell(ResultRow(rsResults_, fields_), col, chkStandards->isChecked(), StandardAge);
            },
            ReportFailureAs(QStringLiteral("frmAthleteResults.TDBGResults_UnboundColumnFetch")));
        if (!goOn)
            QMetaObject::invokeMethod(this, &frmAthleteResults::Unload, Qt::QueuedConnection);
        return v;
    };
    TDBGResults->formatText = [](int col, const QVariant& value) { return AthleteResultsDisplayText(col, value); };
    TDBGResults->fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) {
        if (querying_ || !rsResults_.IsOpen())
            return;
        rsResults_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (const auto color = AthleteResultsRowColor(ResultRow(rsResults_, fields_)))
            style.backColor = *color;
    };
    TDBGResults->fetchCellStyle = [this](const QVariant& bookmark, int col, ui::GridStyle& style) {
        if (col != arIR || querying_ || !rsResults_.IsOpen())
            return;
        rsResults_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (IsRelayLegRow(ResultRow(rsResults_, fields_))) {
            style.backColor = kLightRed;
            style.foreColor = QColor(0, 0, 0);
        }
    };
    connect(TDBGResults, &ui::DataGrid::HeadClick, this, &frmAthleteResults::TDBGResults_HeadClick);
    connect(TDBGResults, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGResults_RowColChange(); });
    connect(TDBGResults, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            SSCTool_Click(5);
    });

    auto requeryUnlessLoading = [this] {
        if (!loading_)
            requery();
    };
    connect(cboMeets, qOverload<int>(&QComboBox::activated), this, [this](int) { cboMeets_Click(); });
    for (QComboBox* c : std::initializer_list<QComboBox*>{CScboMeetKind, CSCboMeetType, ComboArray4})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, requeryUnlessLoading);
    for (int i : {0, 1, 3, 4, 5})
        connect(SSCFilter[size_t(i)], &QCheckBox::clicked, this, [this, i] { SSCFilter_Click(i); });
    connect(chkShowSub, &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(optInOut, &ui::OptionArray::Click, this, &frmAthleteResults::optInOut_Click);
    connect(optTF, &ui::OptionArray::Click, this, &frmAthleteResults::optTF_Click);
    connect(txtDist, &QLineEdit::editingFinished, this, [this] { GetResults(); });
    connect(txtFastest, &QLineEdit::textChanged, this, [this] { txtFastest_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStandards_Click(); });
    connect(chkStandards, &QCheckBox::clicked, this, [this] { chkStandards_Click(); });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] { SSDateSince_Change(); });
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (hasRows())
            DeleteOneResult();
    });
}

void frmAthleteResults::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu ? menu->addAction(QString::fromLatin1(text)) : menuBar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = item(mnuView, "mnuFilters", "Show &Filters");
    mnuDetails = item(mnuView, "mnuDetails", "&Meet Details");
    mnuLastEntered = item(mnuView, "mnuLastEntered", "&Last Entered First");
    mnuFilters->setCheckable(true);
    mnuDetails->setCheckable(true);
    mnuFilters->setChecked(true);
    mnuDetails->setChecked(true);
    // Each tick is reversed by the action before its handler runs.
    connect(mnuFilters, &QAction::triggered, this, [this] { vsEFilter->setVisible(mnuFilters->isChecked()); });
    connect(mnuDetails, &QAction::triggered, this, [this] { ShowMeetDetails(mnuDetails->isChecked()); });
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    mnuLock = item(nullptr, "mnuLock", "Athlete Un&locked");
    connect(mnuLock, &QAction::triggered, this, [this] { mnuLock_Click(); });
    mnuDelete = item(nullptr, "mnuDelete", "&Delete");
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteOneResult(); });
    mnuGraph = item(nullptr, "mnuGraph", "&Graph");
    connect(mnuGraph, &QAction::triggered, this, [this] { GraphResults(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuAthleteReport = item(mnuPrint, "mnuAthleteReport", "Single Athlete Report");
    connect(mnuAthleteReport, &QAction::triggered, this, [this] { SSCTool_Click(3); });
    mnuPrintPreview = item(mnuPrint, "mnuPrintPreview", "&Print Preview Grid");
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHelp = item(nullptr, "mnuHelp", "&Help");
    connect(mnuHelp, &QAction::triggered, this, [this] { ui::ShowHelp(this); });
}

void frmAthleteResults::formLoad()
{
    loading_ = true;
    filters_.orderBy = kAthleteResultsOpeningOrder;
    startAscending_ = false;
    ConfigureResultsGrid(TDBGResults);
    TDBGResults->setModel(model_.get());
    ShowMeetDetails(true);
    AthResChoose(optTF, tfAll);
    AthResChoose(optInOut, 2);
    fillEventList(tfAll);
    LoadMeetKindCombo(this);
    LoadMeetTypeCombo(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    LoadStandardsCombo(this);
    LoadBracketArray();
    chkStandards->setEnabled(false);
    if (!gFavMeetType.isEmpty())
        CSCboMeetType->trySetValueText(gFavMeetType);
    SSDateSince->setMinDate(QDate(1950, 1, 1));
    SSDateSince->setMaxDate(Today());
    SSDateSince->clear();
    loading_ = false;
    updateCommands();
    TDBGResults_HeadClick(arEvent);
}

void frmAthleteResults::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 1291},
            {QStringLiteral("chkShowSub"), -1, P::Caption, 266},
            {QStringLiteral("chkStandards"), -1, P::Caption, 258},
            {QStringLiteral("mnuView"), -1, P::Caption, 158},
            {QStringLiteral("mnuFilters"), -1, P::Caption, 159},
            {QStringLiteral("mnuDetails"), -1, P::Caption, 1296},
            {QStringLiteral("mnuLastEntered"), -1, P::Caption, 285},
            {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
            {QStringLiteral("mnuGraph"), -1, P::Caption, 1298},
            {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
            {QStringLiteral("mnuAthleteReport"), -1, P::Caption, 1299},
            {QStringLiteral("mnuPrintPreview"), -1, P::Caption, 507},
            {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        };
        const int labels[7] = {272, 275, 273, 269, 274, 271, 270};
        for (int i = 0; i < 7; ++i)
            t.push_back({QStringLiteral("LabelArray"), i, P::Caption, labels[i]});
        const int inOut[3] = {260, 261, 262};
        for (int i = 0; i < 3; ++i)
            t.push_back({QStringLiteral("optInOut"), i, P::Caption, inOut[i]});
        const int tf[4] = {262, 263, 264, 265};
        for (int i = 0; i < 4; ++i)
            t.push_back({QStringLiteral("optTF"), i, P::Caption, tf[i]});
        const std::pair<int, int> filters[] = {{0, 267}, {1, 728}, {3, 1292}, {4, 259}, {5, 1293}};
        for (const auto& [i, id] : filters)
            t.push_back({QStringLiteral("SSCFilter"), i, P::Caption, id});
        const std::pair<int, int> tips[] = {{2, 278}, {3, 145}, {4, 146},  {5, 149},
                                            {6, 148}, {7, 1294}, {8, 150}, {11, 1295}};
        for (const auto& [i, id] : tips)
            t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
    mnuLock->setText(Locked ? GetLocalText(1370, "Athlete &Locked") : GetLocalText(1297, "Athlete Un&locked"));
}

void frmAthleteResults::fillEventList(int trackField)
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

void frmAthleteResults::readFilters()
{
    AthleteResultsFilters& f = filters_;
    f.athlete = theAthlete_;
    f.showLegs = SSCFilter[3]->isChecked();
    f.showGoals = SSCFilter[5]->isChecked();
    f.meetRow = cboMeets->currentIndex();
    f.meetKindRow = CScboMeetKind->currentIndex();
    f.trackField = qMax(0, optTF->value());
    f.eventRow = qMax(0, ComboArray4->currentIndex());
    f.distance = txtDist->text();
    f.useSince = SSCFilter[4]->isChecked();
    f.since = SSDateSince->date();
    f.inOutOption = optInOut->value() < 0 ? 2 : optInOut->value();
    f.meetTypeRow = CSCboMeetType->currentIndex();
    f.meetType = CSCboMeetType->value();
    f.showSub = chkShowSub->isChecked();
    f.best = SSCFilter[0]->isChecked();
    f.chronological = SSCFilter[1]->isChecked();
    f.fastest = txtFastest->text();
}

void frmAthleteResults::GetResults()
{
    querying_ = true;
    readFilters();
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmAthleteResults.GetResults"));
    TeamResultsQuery query;
    const bool built = RunHandledStep(
        [&] {
            query = BuildAthleteResultsQuery(filters_, Today());
            // The one-athlete combined-event pass codes the current athlete's totals: this
            // window's athlete for the run, the current one back afterwards.
            const qint32 current = gCurrentAthlete;
            gCurrentAthlete = theAthlete_;
            try {
                RunTeamResultsRanking(query, true);
            } catch (...) {
                gCurrentAthlete = current;
                throw;
            }
            gCurrentAthlete = current;
        },
        onFailure);
    if (!built) {
        querying_ = false;
        Unload();
        return;
    }
    lastSql_ = query.sql;
    const bool opened = RunHandledStep(
        [&] {
            model_->setRecordset(db::Recordset());
            rsResults_.Close();
            list_.Close();
            list_ = gDb.OpenRecordset(query.sql, db::dbOpenDynaset, 0, query.params);
            rsResults_ = list_.Clone();
            fields_ = ResultRowFields(list_);
            model_->setRecordset(list_);
        },
        onFailure);
    querying_ = false;
    if (!opened) {
        Unload();
        return;
    }
    TDBGResults->rebind();
    TDBGResults->refresh();
    updateCommands();
}

void frmAthleteResults::requery()
{
    GetResults();
    TDBGResults->refresh();
}

void frmAthleteResults::updateCommands()
{
    // A graph needs a listed row of an event it can draw (1 to 17).
    bool graph = false;
    if (hasRows()) {
        RunHandledStep(
            [&] {
                // Without a current grid row the list stands on its first row.
                if (TDBGResults->row() >= 0)
                    toCurrentRow();
                if (!(list_.Bof() || list_.Eof())) {
                    const int event = int(list_.Value(QStringLiteral("Result.Event")).nzLong());
                    graph = event >= 1 && event <= 17;
                }
            },
            GoOnSilently());
    }
    mnuGraph->setEnabled(graph);
    SSCTool[7]->setEnabled(graph);
    const bool report = (chkShowSub->isChecked() && optTF->value() == tfMulti) || bool(SeamShowOneAthleteReport);
    SSCTool[3]->setEnabled(report);
    mnuAthleteReport->setEnabled(report);
}

void frmAthleteResults::ShowMeetDetails(bool show)
{
    for (int col = arStand; col <= arPlace; ++col)
        TDBGResults->setColumnVisible(col, show && (col != arStand || chkStandards->isChecked()), 0);
    TDBGResults->setColumnVisible(arAthleteAge, show && gOptShowAges, 0);
    const QString lf = QStringLiteral("\n");
    const QString sep = show ? lf : QStringLiteral(" ");
    TDBGResults->column(arMeetEvent).caption = GetLocalText(1142, "Meet") + sep + GetLocalText(325, "Event");
    TDBGResults->column(arEventAge).caption = GetLocalText(325, "Event") + sep + GetLocalText(180, "Age");
    TDBGResults->column(arAthleteAge).caption = GetLocalText(1392, "Athlete") + sep + GetLocalText(180, "Age");
    TDBGResults->column(arEventGen).caption = GetLocalText(325, "Event") + sep + GetLocalText(1336, "Gen");
    TDBGResults->applyColumns();
}

void frmAthleteResults::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sortedCol_, QColor()); }); // colouring is decoration only
    sortedCol_ = col;
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

void frmAthleteResults::TDBGResults_HeadClick(int col)
{
    const QString tail = QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & ''");
    switch (col) {
    case arDistance:
        filters_.orderBy = QStringLiteral("Result.Distance,Result.Event,Result.Ev_Spec & ''");
        SSCFilter[1]->setEnabled(true);
        break;
    case arEvent:
        filters_.orderBy = tail;
        SSCFilter[1]->setEnabled(true);
        break;
    case arStart:
        startAscending_ = !startAscending_;
        filters_.orderBy = startAscending_ ? QStringLiteral("Start,Result.Event, Result.Distance,Result.Ev_Spec & ''")
                                           : QStringLiteral("Start desc,Result.Event, Result.Distance,Result.Ev_Spec & ''");
        SSCFilter[1]->setChecked(false);
        SSCFilter[1]->setEnabled(false);
        break;
    case arMeet:
        filters_.orderBy = QStringLiteral("Meet.MName,") + tail;
        SSCFilter[1]->setChecked(false);
        SSCFilter[1]->setEnabled(false);
        break;
    default:
        return;
    }
    SetHeaderColor(col);
    GetResults();
    TDBGResults->refresh();
}

void frmAthleteResults::TDBGResults_RowColChange()
{
    // The split editor belongs to the row where it was opened.
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
    if (!querying_)
        updateCommands();
}

void frmAthleteResults::mnuLastEntered_Click()
{
    SSCFilter[1]->setChecked(false);
    SSCFilter[1]->setEnabled(false);
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sortedCol_, QColor()); }); // colouring is decoration only
    sortedCol_ = 0;
    filters_.orderBy = QStringLiteral("result desc");
    GetResults();
    if (hasRows()) {
        list_.MoveFirst();
        model_->syncFromRecordset();
    }
}

void frmAthleteResults::mnuLock_Click()
{
    Locked = !Locked;
    mnuLock->setText(Locked ? GetLocalText(1370, "Athlete &Locked") : GetLocalText(1297, "Athlete Un&locked"));
}

void frmAthleteResults::mnuFilters_Click()
{
    mnuFilters->trigger();
}

void frmAthleteResults::optTF_Click(int index)
{
    loading_ = true;
    fillEventList(index);
    txtDist->setEnabled(index == tfAll || index == tfTrack);
    loading_ = false;
    GetResults();
    updateCommands();
}

void frmAthleteResults::optInOut_Click(int index)
{
    filters_.inOut = index == 0 ? QStringLiteral("O") : index == 1 ? QStringLiteral("I") : QString();
    GetResults();
}

void frmAthleteResults::cboMeets_Click()
{
    if (loading_)
        return;
    SSFInOut->setVisible(cboMeets->currentIndex() <= 0);
    requery();
}

void frmAthleteResults::cboStandards_Click()
{
    chkStandards->setEnabled(cboStandards->currentIndex() > 0);
    gCurrentStandard = cboStandards->value().trimmed();
    if (gCurrentStandard == QLatin1String("MULT"))
        OpenMultipleStandards();
    else if (!gCurrentStandard.isEmpty())
        OpenStandards();
    TDBGResults->refresh();
}

void frmAthleteResults::chkStandards_Click()
{
    TDBGResults->setColumnVisible(arStand, chkStandards->isChecked(), 0);
    TDBGResults->refresh();
}

void frmAthleteResults::SSCFilter_Click(int index)
{
    if (loading_)
        return;
    if (index == 4 && SSCFilter[4]->isChecked() && !SSDateSince->isDate()) {
        ui::MsgBox(GetLocalText(1372, "Please select a date"), ui::vbOKOnly, QString(), this);
        return;
    }
    requery();
}

void frmAthleteResults::txtFastest_Change()
{
    if (SSCFilter[0]->isChecked())
        GetResults();
}

void frmAthleteResults::SSDateSince_Change()
{
    if (!loading_ && SSCFilter[4]->isChecked() && SSDateSince->isDate())
        GetResults();
}

void frmAthleteResults::Form_Activate()
{
    if (!firstActivate_)
        return;
    querying_ = false;
    QObject* from = FromForm_.data();
    if (auto* browser = qobject_cast<frmAthlete*>(from); browser && browser->listEmpty())
        return;
    ui::DoEvents();
    firstActivate_ = false;
    GetResults();
}

bool frmAthleteResults::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::Form::event(e);
}

QString frmAthleteResults::cell(int col) const
{
    return TDBGResults->cellText(TDBGResults->row(), col);
}

bool frmAthleteResults::hasRows() const
{
    return list_.IsOpen() && list_.RecordCount() > 0;
}

bool frmAthleteResults::toCurrentRow()
{
    return ui::ToGridRow(*TDBGResults, list_);
}

void frmAthleteResults::DeleteOneResult()
{
    if (!hasRows() || !toCurrentRow())
        return;
    DeleteResultText t;
    t.distance = cell(arDistance);
    t.event = cell(arEvent);
    t.mark = cell(arMark);
    t.date = cell(arStart);
    t.meet = cell(arMeet);
    t.athleteLine = AthLast.trimmed() + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
    switch (ks::DeleteOneResult(list_, t, QStringLiteral("frmAthleteResults.DeleteOneResult"), this)) {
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

void frmAthleteResults::ShowSplits()
{
    if (!toCurrentRow())
        return;
    SplitEditorRequest r;
    const bool goOn = RunHandledStep(
        [&] {
            const ResultRow row(list_, fields_);
            r.Distance = qint32(RoundHalfEven(row.number(QStringLiteral("Result.Distance"))));
            r.ResultTime = qint32(RoundHalfEven(row.number(QStringLiteral("Score"))));
            r.ResultID = qint32(RoundHalfEven(row.number(QStringLiteral("Result"))));
            r.Title = AthFirst + QStringLiteral(" ") + AthLast + GetLocalText(1380, " - Event: ") + cell(arMeetEvent)
                      + QStringLiteral(" [") + cell(arEventAge) + QStringLiteral(" ") + SexText(cell(arEventGen))
                      + QStringLiteral(" ") + cell(arDistance) + QStringLiteral(" ") + cell(arEvent)
                      + GetLocalText(1382, "] - Time: ") + cell(arMark) + QStringLiteral("  ")
                      + RoundWord(row.text(QStringLiteral("F_P")));
            r.Caption = cell(arStart) + GetLocalText(1383, "   Meet: ") + cell(arMeet);
        },
        ReportFailureAs(QStringLiteral("frmAthleteResults.ShowSplits")));
    if (!goOn) {
        Unload();
        return;
    }
    // Field and combined events have no splits.
    if (r.Distance == 0)
        return;
    ShowSplitEditorFor(r);
}

void frmAthleteResults::PrintMultiWithSubEvents()
{
    QString title;
    const bool goOn = RunHandledStep(
        [&] {
            title = FillAthleteMultiTable(list_, StandardAge, chkStandards->isChecked());
            if (title.isEmpty())
                return; // nothing listed: no report
            WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
            RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFITT1SwimmerMulti.rpt"), {.title = title});
        },
        ReportFailureAs(QStringLiteral("frmAthleteResults.PrintMultiWithSubEvents")));
    if (!goOn) {
        Unload();
        return;
    }
    if (hasRows())
        model_->syncFromRecordset();
}

void frmAthleteResults::GraphResults()
{
    if (!hasRows() || (TDBGResults->row() >= 0 && !toCurrentRow()) || list_.Bof() || list_.Eof())
        return;
    const QString name = AthLast + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
    const QString marker = GetLocalText(1374, " Results Graph");
    int count = 0;
    for (QWidget* w : ui::OpenForms::instance().forms()) {
        if (w->objectName().compare(QStringLiteral("frmMDI"), Qt::CaseInsensitive) == 0)
            continue;
        ++count;
        if (auto* graph = qobject_cast<frmGRAPH*>(w); graph && w->windowTitle().contains(marker)) {
            graph->setWindowTitle(name + marker);
            graph->setFromForm(this);
            graph->theAthlete = theAthlete_;
            graph->GraphResults();
            graph->show();
            return;
        }
    }
    if (count >= 4) {
        ui::MsgBox(GetLocalText(1345, "You are only allowed to show a maximum of 4 windows at a time."), ui::vbOKOnly,
                   QString(), this);
        return;
    }
    auto* graph = new frmGRAPH(nullptr);
    graph->setAttribute(Qt::WA_DeleteOnClose);
    graph->theAthlete = theAthlete_;
    graph->SinceDate = SSCFilter[4]->isChecked() && SSDateSince->isDate() ? SSDateSince->text() : QString();
    graph->AthName = name;
    graph->theEvent = int(list_.Value(QStringLiteral("Result.Event")).nzLong());
    graph->Distance = qint32(list_.Value(QStringLiteral("Result.Distance")).nzLong());
    graph->setFromForm(this);
    graph->setWindowTitle(name + marker);
    graph->Load();
    const QPoint here = mapToGlobal(QPoint(0, 0));
    QWidget* main = gShell.window.data();
    const QRect frame = main ? main->geometry() : QRect(here, size());
    graph->setGeometry(here.x() + SSDateSince->x(), frame.top(), qMax(200, width() - SSDateSince->x()), frame.height());
    graph->show();
    ui::SetTopMost(graph, true);
}

void frmAthleteResults::PrintPreviewGrid()
{
    ui::SetTopMost(this, false);
    ui::GridPrintOptions options;
    options.pageHeader = windowTitle();
    options.repeatHeadings = true;
    options.landscape = true;
    TDBGResults->printPreview(options);
    ui::SetTopMost(this, true);
}

void frmAthleteResults::SSCTool_Click(int index)
{
    switch (index) {
    case 2:
        DeleteOneResult();
        break;
    case 3:
        ui::SetTopMost(this, false);
        if (chkShowSub->isChecked() && optTF->value() == tfMulti)
            PrintMultiWithSubEvents();
        else if (SeamShowOneAthleteReport)
            SeamShowOneAthleteReport(this, StandardAge);
        ui::SetTopMost(this, true);
        break;
    case 4:
        Unload();
        break;
    case 5:
        if (TDBGResults->row() >= 0)
            ShowSplits();
        break;
    case 6:
        mnuFilters->trigger();
        break;
    case 7:
        GraphResults();
        break;
    case 8:
        frmCalc::Open(this);
        break;
    case 10:
        if (mnuLock->isEnabled())
            mnuLock_Click();
        break;
    case 11:
        PrintPreviewGrid();
        break;
    default:
        break;
    }
}

void frmAthleteResults::Unload()
{
    close();
}

void frmAthleteResults::closeEvent(QCloseEvent* e)
{
    if (!unloaded_) {
        unloaded_ = true;
        RunHandledStep(
            [&] {
                TDBGResults->setModel(nullptr);
                model_->setRecordset(db::Recordset());
                rsResults_.Close();
                list_.Close();
            },
            GoOnSilently());
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
            w->close();
        if (auto* entries = qobject_cast<frmEntEv*>(FromForm_.data()))
            entries->AthleteResultsUnloaded = true;
        else
            RunHandledStep([this] { TileAthleteResults(this); }, GoOnSilently());
        if (gCurrentStandard == QLatin1String("MULT"))
            RunHandledStep([] { CloseMultipleStandards(); }, GoOnSilently());
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
