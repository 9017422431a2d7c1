/*
 * Lists the FAVORITES rows in a read-only grid and edits one at a time in an entry panel that
 * takes the grid's place. The grid and the recordset list_ share their rows through model_, and
 * toCurrentRow lines list_ up with the grid before a row is read or changed. The favourite in use
 * lives in the gFav globals, while only its name is stored, in OPTIONS. Saving, setting, clearing
 * and deleting therefore have to keep three places in step: the row, the globals and the stored
 * name. Names are compared through FavKey, so letter case and outer spaces do not count.
 */
#include "setup/frmFav.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

constexpr int kFavNameLength = 8;

// Gives the form in which names are compared: " Spring " and "SPRING" both become "SPRING". The
// query in saveEntry applies the same trimming and upper case to the stored names, so the two must
// change together.
QString FavKey(const QString& name)
{
    return name.trimmed().toUpper();
}

// A favourite's stored date: a real one, or none (Null, 01/01/1900, not a date).
QDate FavDate(const db::Variant& v)
{
    if (v.isNullOrEmpty())
        return {};
    // A value that cannot be converted counts as no date, so LoadFields can still open the row
    // with that box unticked.
    try {
        const QDate d = v.toDate();
        return d.isValid() && d != QDate(1900, 1, 1) ? d : QDate();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Builds the widgets, fills the combos, opens the list and then sets up the grid. ShowFavorite
// comes after that because it searches the grid's rows for the current name.
frmFav::frmFav(QWidget* parent) : ui::Dialog(parent)
{
    using namespace ui;
    setWindowTitle(QStringLiteral("Favorite Defaults"));
    setModal(true);
    resize(560, 380);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuAdd = AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuSetDefault = AddMenuItem(menuBar, "mnuSetDefault", "&Set Default", [this] { SSCTool_Click(3); });
    mnuClearDefault = AddMenuItem(menuBar, "mnuClearDefault", "&Clear Default", [this] { SSCTool_Click(4); });
    mnuHelp = AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // The numbers are the cases of SSCTool_Click, and the menu items above send the same ones, so
    // a menu item and its button act alike.
    vsETools = MakeToolBar(
        this,
        {{0, "Add", "Add New Favorite"},
         {1, "Edit", "Edit Current Favorite"},
         {2, "Delete", "Delete Current Favorite"},
         {3, "Default", "Set Current Favorite as Default"},
         {4, "Clear", "Clear Default"},
         {5, "Exit", "Exit this Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    auto* current = new QLabel(QStringLiteral("Current Favorite:"), vsETools);
    current->setObjectName(QStringLiteral("lblCurrFavorite(2)"));
    vsETools->addWidget(current);
    lblFavorite = new QLabel(QStringLiteral("none"), vsETools);
    lblFavorite->setObjectName(QStringLiteral("lblFavorite"));
    vsETools->addWidget(lblFavorite);
    outer->addWidget(vsETools);

    TDBGFav = new ui::DataGrid(this, QStringLiteral("TDBGFav"));
    TDBGFav->setReadOnly(true);
    // A double click and an activated row both start an edit, just like the Edit button.
    connect(TDBGFav, &ui::DataGrid::DblClick, this, [this] { SSCTool_Click(1); });
    connect(TDBGFav, &ui::DataGrid::RowActivated, this, [this](int) { SSCTool_Click(1); });
    outer->addWidget(TDBGFav, 1);

    SSFFav = MakeFrame(this, QStringLiteral("SSFFav"), "Add / Edit Favorite");
    auto* pl = new QGridLayout(SSFFav);
    // The object names matter: LoadFormStrings finds the labels by them to set their captions.
    auto label = [&](const QString& name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), SSFFav);
        l->setObjectName(name);
        return l;
    };
    txtFavorite = MakeLine(SSFFav, QStringLiteral("txtFavorite"), kFavNameLength);
    pl->addWidget(label(QStringLiteral("LabelArray(1)"), "Favorite Name:"), 0, 0);
    pl->addWidget(txtFavorite, 0, 1);
    const char* const filters[4] = {"Team", "Group", "Subgroup", "School Yr"};
    CSCboTeam0 = new ui::MultiColumnCombo(SSFFav, QStringLiteral("CSCboTeam(0)"));
    pl->addWidget(label(QStringLiteral("lblFilter(0)"), filters[0]), 1, 0);
    pl->addWidget(CSCboTeam0, 1, 1);
    // The team filter already has layout row 1 and label 0, so these start one further on: for i =
    // 0 the combo goes in row 2 beside lblFilter(1), "Group".
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(SSFFav, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        pl->addWidget(label(ui::ArrayName(QStringLiteral("lblFilter"), i + 1), filters[i + 1]), 2 + i, 0);
        pl->addWidget(CSCboGroup[size_t(i)], 2 + i, 1);
    }
    CSCboMeetType = new ui::MultiColumnCombo(SSFFav, QStringLiteral("CSCboMeetType"));
    pl->addWidget(label(QStringLiteral("LabelArray(0)"), "Meet Type:"), 5, 0);
    pl->addWidget(CSCboMeetType, 5, 1);
    QGroupBox* season = MakeFrame(SSFFav, QStringLiteral("SSFrame1"), "Preset Season Since and Until Dates");
    auto* sl = new QGridLayout(season);
    chkSince = MakeCheck(season, "chkSince", "Use Start Date");
    chkUntil = MakeCheck(season, "chkUntil", "Use End Date");
    SSDateSince = new ui::DateCombo(season, QStringLiteral("SSDateSince"));
    SSDateUntil = new ui::DateCombo(season, QStringLiteral("SSDateUntil"));
    auto* since = new QLabel(QStringLiteral("Season Start Date:"), season);
    since->setObjectName(QStringLiteral("LabelArray(6)"));
    auto* until = new QLabel(QStringLiteral("Season End Date"), season);
    until->setObjectName(QStringLiteral("LabelArray(2)"));
    sl->addWidget(chkSince, 0, 0);
    sl->addWidget(since, 0, 1);
    sl->addWidget(SSDateSince, 0, 2);
    sl->addWidget(chkUntil, 1, 0);
    sl->addWidget(until, 1, 1);
    sl->addWidget(SSDateUntil, 1, 2);
    // Qt sends clicked for a user's click but not for setChecked, which is why ClearFields and
    // LoadFields call these two handlers themselves.
    connect(chkSince, &QCheckBox::clicked, this, &frmFav::chkSince_Click);
    connect(chkUntil, &QCheckBox::clicked, this, &frmFav::chkUntil_Click);
    pl->addWidget(season, 6, 0, 1, 2);
    const char* const buttons[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdSave[size_t(i)] = MakeButton(SSFFav, ui::ArrayName(QStringLiteral("cmdSave"), i), buttons[i]);
        connect(cmdSave[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
        pl->addWidget(cmdSave[size_t(i)], 7, i);
    }
    outer->addWidget(SSFFav, 1);

    formLoad(QStringLiteral("frmFav"));
    LoadMeetTypeCombo(this);
    LoadGroupCombos(this);
    LoadTeamCombo(this, 0);
    // If the query fails, the window still opens with list_ closed; listEmpty then reports true
    // and keeps the row commands from running.
    RunHandledStep(
        [this] {
            model_ = std::make_unique<ui::RecordsetModel>();
            list_ = gDb.OpenRecordset(QStringLiteral("SELECT * FROM FAVORITES ORDER BY FavName"), db::dbOpenDynaset);
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmFav.Form_Load")));
    ConfigureFavoriteGrid();
    if (!gFavorite.isEmpty())
        ShowFavorite();
    HideGrid(true);
}

// The grid outlives model_, since child widgets are destroyed by the base class after the members,
// so it must let go of the model here.
frmFav::~frmFav()
{
    TDBGFav->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmFav::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Each entry names a control, its index in a control array or -1 for a single control, the
    // property to set and the text number. A control renamed in the constructor has to be renamed
    // here too.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 682},
        {QStringLiteral("SSFFav"), -1, P::Caption, 683},
        {QStringLiteral("SSFrame1"), -1, P::Caption, 684},
        {QStringLiteral("chkSince"), -1, P::Caption, 685},
        {QStringLiteral("chkUntil"), -1, P::Caption, 686},
        {QStringLiteral("LabelArray"), 6, P::Caption, 687},
        {QStringLiteral("LabelArray"), 2, P::Caption, 688},
        {QStringLiteral("LabelArray"), 1, P::Caption, 689},
        {QStringLiteral("LabelArray"), 0, P::Caption, 272},
        {QStringLiteral("lblFilter"), 0, P::Caption, 138},
        {QStringLiteral("lblFilter"), 1, P::Caption, 144},
        {QStringLiteral("lblFilter"), 2, P::Caption, 143},
        {QStringLiteral("lblFilter"), 3, P::Caption, 142},
        {QStringLiteral("cmdSave"), 0, P::Caption, 223},
        {QStringLiteral("cmdSave"), 1, P::Caption, 222},
        {QStringLiteral("lblCurrFavorite"), 2, P::Caption, 695},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuSetDefault"), -1, P::Caption, 697},
        {QStringLiteral("mnuClearDefault"), -1, P::Caption, 698},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 690},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 691},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 692},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 693},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 694},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 146},
    };
    ui::ApplyCaptions(this, table);
    // With no favourite set, the label gets its text here; otherwise the constructor fills it
    // through ShowFavorite.
    if (gFavorite.isEmpty())
        lblFavorite->setText(GetLocalText(696));
}

// Rebuilds the columns from nothing, attaches the model and selects the first row. FavName must
// stay the first column, because ShowFavorite reads the names from column 0.
void frmFav::ConfigureFavoriteGrid()
{
    TDBGFav->clearColumns();
    ui::SetGridLook(TDBGFav);
    TDBGFav->setHeaderHeight(480);
    const QString br = QStringLiteral("\n");
    ui::AddGridColumn(TDBGFav, GetLocalText(723), QStringLiteral("FavName"), 800);
    ui::AddGridColumn(TDBGFav, GetLocalText(144), QStringLiteral("FavGroup"), 600, Qt::AlignHCenter);
    ui::AddGridColumn(TDBGFav, GetLocalText(1339) + br + GetLocalText(144), QStringLiteral("FavSubGr"), 600, Qt::AlignHCenter);
    ui::AddGridColumn(TDBGFav, GetLocalText(1850) + br + GetLocalText(1130), QStringLiteral("FavClass"), 600, Qt::AlignHCenter);
    ui::AddGridColumn(TDBGFav, GetLocalText(138), QStringLiteral("FavTeam"), 600, Qt::AlignHCenter);
    ui::AddGridColumn(TDBGFav, GetLocalText(1142) + br + GetLocalText(892), QStringLiteral("FavMeetType"), 600, Qt::AlignHCenter);
    ui::AddGridColumn(TDBGFav, QString(), QString(), 45);
    TDBGFav->applyColumns();
    // The model may be missing if its creation failed in the constructor.
    if (model_)
        TDBGFav->setModel(model_.get());
    TDBGFav->rebind();
    if (TDBGFav->rowCount() > 0)
        TDBGFav->setRow(0);
}

// Also true when the list could not be opened, so callers need one test before they touch a row.
bool frmFav::listEmpty() const
{
    return !list_.IsOpen() || TDBGFav->rowCount() == 0;
}

// Moves list_ to the grid's current row. Call it before reading or changing fields through list_,
// and stop when it returns false, since list_ may then stand on some other row.
bool frmFav::toCurrentRow()
{
    return ui::ToGridRow(*TDBGFav, list_);
}

// Selects the row of the current favourite and shows its name as stored in the row, whose letter
// case may differ from gFavorite. If no row matches, only the label changes; the globals keep
// their values.
void frmFav::ShowFavorite()
{
    for (int r = 0; r < TDBGFav->rowCount(); ++r)
        if (FavKey(TDBGFav->cellText(r, 0)) == FavKey(gFavorite)) {
            TDBGFav->setRow(r);
            TDBGFav->clearSelection();
            TDBGFav->selectRow(r);
            lblFavorite->setText(TDBGFav->cellText(r, 0));
            return;
        }
    lblFavorite->setText(GetLocalText(378));
}

// True shows the grid and hides the entry panel, and false does the opposite, so exactly one of
// the two is meant to be on view.
void frmFav::HideGrid(bool showGrid)
{
    TDBGFav->setVisible(showGrid);
    SSFFav->setVisible(!showGrid);
}

// Index -1 leaves a combo with nothing selected. The two handlers are called at the end because
// setChecked does not trigger them, and the date boxes would otherwise keep their old enabled
// state.
void frmFav::ClearFields()
{
    txtFavorite->clear();
    for (ui::MultiColumnCombo* c : {CSCboGroup[0], CSCboGroup[1], CSCboGroup[2], CSCboTeam0, CSCboMeetType})
        c->setCurrentIndex(-1);
    SSDateSince->clear();
    SSDateUntil->clear();
    chkSince->setChecked(false);
    chkUntil->setChecked(false);
    chkSince_Click();
    chkUntil_Click();
}

// Copies the current row into the entry panel. The panel is emptied first, so a field that is
// blank in this row does not keep the value of the one edited before. Without a current row
// nothing is touched.
void frmFav::LoadFields()
{
    if (!toCurrentRow())
        return;
    ClearFields();
    auto text = [this](const char* f) { return list_.Value(QString::fromLatin1(f)).nzString(); };
    txtFavorite->setText(text("FavName"));
    const char* const codes[3] = {"FavGroup", "FavSubGr", "FavClass"};
    for (int i = 0; i < 3; ++i)
        if (const QString code = text(codes[i]).trimmed(); !code.isEmpty())
            CSCboGroup[size_t(i)]->trySetValueText(code);
    if (const QString type = text("FavMeetType").trimmed(); !type.isEmpty())
        CSCboMeetType->trySetValueText(type);
    // Only a real date ticks the box. A row holding Null or 01/01/1900 leaves the box unticked and
    // the date empty.
    if (const QDate d = FavDate(list_.Value(QStringLiteral("SinceDate"))); d.isValid()) {
        SSDateSince->setDate(d);
        chkSince->setChecked(true);
    }
    if (const QDate d = FavDate(list_.Value(QStringLiteral("UntilDate"))); d.isValid()) {
        SSDateUntil->setDate(d);
        chkUntil->setChecked(true);
    }
    chkSince_Click();
    chkUntil_Click();
    // The stored team is only part of the combo's value, as saveEntry cuts it at the last dash, so
    // FavoriteRow looks up the row for it.
    CSCboTeam0->setCurrentIndex(FavoriteRow(CSCboTeam0, text("FavTeam")));
}

// Unticking disables the date box but does not empty it; saveEntry looks at the tick first and
// ignores the date when it is off.
void frmFav::chkSince_Click()
{
    SSDateSince->setEnabled(chkSince->isChecked());
}

void frmFav::chkUntil_Click()
{
    SSDateUntil->setEnabled(chkUntil->isChecked());
}

// Carries out the menu, tool bar and grid commands. Add and Edit open the same panel and differ in
// editing_, which saveEntry later reads to choose between a new row and the current one.
void frmFav::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        editing_ = false;
        ClearFields();
        HideGrid(false);
        txtFavorite->setFocus();
        break;
    case 1:
        if (listEmpty())
            return;
        editing_ = true;
        // A failure while loading is reported, and the panel opens all the same.
        RunHandledStep([this] { LoadFields(); }, ReportFailureAs(QStringLiteral("frmFav.LoadFields")));
        HideGrid(false);
        txtFavorite->setFocus();
        break;
    case 2:
        if (!listEmpty())
            DeleteOneFavorite();
        break;
    case 3: SetFavorite(true); break;
    case 4: SetFavorite(false); break;
    case 5: reject(); break;
    default: break;
    }
}

// Cancel only brings the grid back; what was typed is cleared when the panel is next filled. If
// saving throws, the failure is reported and the panel stays open with the input, because
// saveEntry returns to the grid as its last step.
void frmFav::cmdSave_Click(int index)
{
    if (index == 1) {
        HideGrid(true);
        return;
    }
    RunHandledStep([this] { saveEntry(); }, ReportFailureAs(QStringLiteral("frmFav.cmdSave_Click")));
}

// Checks the name, writes the row, updates the globals if this is the favourite in use and returns
// to the grid. A blank or taken name stops it before anything is written, and the panel stays
// open.
void frmFav::saveEntry()
{
    const QString name = txtFavorite->text().trimmed();
    if (name.isEmpty()) {
        ui::MsgBox(GetLocalText(1847), ui::vbOKOnly, QString(), this);
        return;
    }
    const int editedRow = editing_ ? TDBGFav->row() : -1;
    if (editing_ && !toCurrentRow())
        return;
    // The old name is read before the row is overwritten. It is needed to recognise the row's own
    // name in the search and to tell whether this row is the current favourite.
    const QString storedName = editing_ ? list_.Value(QStringLiteral("FavName")).nzString() : QString();
    // The name is unique whatever its letter case; an edited row may keep its own.
    db::Recordset same = gDb.OpenRecordset(QStringLiteral("SELECT FavName FROM FAVORITES WHERE UCase(Trim(FavName))=?"),
                                           db::dbOpenSnapshot, 0, db::Params{db::Variant(FavKey(name))});
    bool taken = false;
    // When adding, a single match means the name is taken. When editing, a match with the row's
    // own old name does not count, so "Spring" may become "SPRING", but not the name of another
    // favourite.
    for (; !same.Eof(); same.MoveNext())
        if (!editing_ || FavKey(same.Value(0).nzString()) != FavKey(storedName))
            taken = true;
    same.Close();
    if (taken) {
        ui::MsgBox(GetLocalText(1848), ui::vbOKOnly, QString(), this);
        txtFavorite->setFocus();
        return;
    }
    // Tested with the old name, because after a rename the new one would no longer match
    // gFavorite.
    const bool isCurrent = editing_ && FavKey(storedName) == FavKey(gFavorite) && !gFavorite.isEmpty();
    QString team = CSCboTeam0->value();
    // Keeps what stands before the last dash, so "AB-C-TX" gives "AB-C". Searching from the end
    // lets a code contain a dash itself. A value without a dash is used whole, trimmed.
    if (const qsizetype dash = team.lastIndexOf(QLatin1Char('-')); dash >= 0)
        team = team.left(dash);
    else
        team = team.trimmed();
    const QString group = CSCboGroup[0]->value().trimmed();
    const QString subGroup = CSCboGroup[1]->value().trimmed();
    const QString schoolYear = CSCboGroup[2]->value().trimmed();
    const QString meetType = CSCboMeetType->value().trimmed();

    // Edit works on the row that toCurrentRow selected above; the name search used a recordset of
    // its own and did not move list_.
    if (editing_)
        list_.Edit();
    else
        list_.AddNew();
    list_.SetValue(QStringLiteral("FavName"), name);
    list_.SetValue(QStringLiteral("FavGroup"), group);
    list_.SetValue(QStringLiteral("FavSubGr"), subGroup);
    list_.SetValue(QStringLiteral("FavClass"), schoolYear);
    list_.SetValue(QStringLiteral("FavTeam"), team);
    list_.SetValue(QStringLiteral("FavMeetType"), meetType);
    // Each date has three outcomes. An unticked box stores gNoDate, and a ticked box with a date
    // stores that date. A ticked box without a usable date leaves the variable empty, so the field
    // is not written and an edited row keeps the date it had.
    std::optional<QDate> since, until;
    if (!chkSince->isChecked())
        since = gNoDate;
    else if (SSDateSince->isDate())
        since = SSDateSince->date();
    if (!chkUntil->isChecked())
        until = gNoDate;
    else if (SSDateUntil->isDate())
        until = SSDateUntil->date();
    if (since)
        list_.SetValue(QStringLiteral("SinceDate"), *since);
    if (until)
        list_.SetValue(QStringLiteral("UntilDate"), *until);
    list_.Update();
    // Taken after Update, this bookmark marks the row just written, whether new or edited, and
    // lets it be found again after the refresh.
    const db::Bookmark saved = list_.LastModified();

    // The globals hold copies of the row, so they must follow a change to the favourite in use, or
    // the old filters would stay in force.
    if (isCurrent) {
        gFavGroup = group;
        gFavSubGr = subGroup;
        gFavClass = schoolYear;
        gFavTeam = team;
        gFavMeetType = meetType;
        if (since)
            gFavSince = *since;
        if (until)
            gFavUntil = *until;
        // This comparison is exact, so a change of letter case alone is also stored. gFavorite is
        // set first because SaveFavorite writes its value.
        if (name != gFavorite) {
            gFavorite = name;
            SaveFavorite();
            lblFavorite->setText(name);
        }
    }
    // The refresh comes first, then list_ goes back to the saved row, and then the grid's cursor
    // follows it.
    model_->refresh();
    list_.SetBookmark(saved);
    model_->syncFromRecordset();
    // If that leaves the grid without a row, an edit falls back to the row it started from. For a
    // new favourite editedRow is -1, so this is skipped.
    if (editedRow >= 0 && TDBGFav->row() < 0)
        TDBGFav->setRow(editedRow);
    HideGrid(true);
}

// Turning on copies the grid's current row into the globals; turning off empties them. Both end by
// storing the name, which SaveFavorite takes from gFavorite, so the globals have to be set before
// that call.
void frmFav::SetFavorite(bool turnOn)
{
    if (listEmpty())
        return;
    if (turnOn) {
        if (!toCurrentRow())
            return;
        TDBGFav->clearSelection();
        TDBGFav->selectRow(TDBGFav->row());
        auto text = [this](const char* f) { return list_.Value(QString::fromLatin1(f)).nzString(); };
        // An empty field gives gNoDate. If the conversion throws, the assignment does not happen
        // and the global keeps its earlier date.
        auto date = [this](const char* f, QDate& out) {
            const db::Variant v = list_.Value(QString::fromLatin1(f));
            if (v.isNullOrEmpty()) {
                out = gNoDate;
                return;
            }
            try {
                out = v.toDate();
            } catch (const std::exception&) {
                // not a date: the value stays
            }
        };
        gFavorite = text("FavName");
        gFavGroup = text("FavGroup");
        gFavSubGr = text("FavSubGr");
        gFavClass = text("FavClass");
        gFavTeam = text("FavTeam");
        gFavMeetType = text("FavMeetType");
        date("SinceDate", gFavSince);
        date("UntilDate", gFavUntil);
        lblFavorite->setText(gFavorite);
    } else {
        // With no favourite set there is nothing to clear, and OPTIONS is not written.
        if (gFavorite.isEmpty())
            return;
        TDBGFav->clearSelection();
        gFavorite.clear();
        gFavGroup.clear();
        gFavSubGr.clear();
        gFavClass.clear();
        gFavMeetType.clear();
        gFavTeam.clear();
        gFavSince = gNoDate;
        gFavUntil = gNoDate;
        lblFavorite->setText(GetLocalText(378));
    }
    RunHandledStep([this] { SaveFavorite(); }, ReportFailureAs(QStringLiteral("frmFav.SaveFavorite")));
}

// Stores only the name; the filters and dates stay in the FAVORITES row. Exceptions pass to the
// caller.
void frmFav::SaveFavorite()
{
    db::Recordset options = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable);
    const bool none = options.Bof() && options.Eof();
    options.Close();
    // An UPDATE on a table without rows changes nothing and reports no error, so GetOptions is
    // called first when Options is empty.
    if (none)
        GetOptions();
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Favorite=?"), 0, db::Params{db::Variant(gFavorite)});
}

// Deletes the current row after a confirmation, then removes its name from OPTIONS and from the
// globals if it was the favourite in use.
void frmFav::DeleteOneFavorite()
{
    if (listEmpty())
        return;
    const QString question = GetLocalText(1856) + QStringLiteral("\r") + GetLocalText(1857);
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1858), this) != ui::vbYes)
        return;
    QString name;
    db::Bookmark next;
    const QString source = QStringLiteral("frmFav.DeleteOneFavorite");
    // The second step runs only if the first one succeeded. If either fails, the window is closed
    // instead of going on with the list. When there is no current row, the first step ends without
    // an error, name stays empty and nothing is deleted.
    const bool goOn = RunHandledStep(
                          [&] {
                              if (!toCurrentRow())
                                  return;
                              // The name must be read before Delete, as the row's fields are no
                              // longer there to read afterwards.
                              name = list_.Value(QStringLiteral("FavName")).nzString();
                              list_.Delete();
                              next = ui::RowAfterDelete(list_);
                          },
                          ReportFailureAs(source))
                      && RunHandledStep(
                          [&] {
                              // The condition on Favorite leaves OPTIONS alone when another
                              // favourite is the stored one.
                              if (!name.isEmpty())
                                  gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Favorite='' WHERE Favorite=?"), 0,
                                              db::Params{db::Variant(name)});
                          },
                          ReportFailureAs(source));
    if (!goOn) {
        reject();
        return;
    }
    model_->refresh();
    // After the refresh the cursor goes to the row chosen when the old one was deleted; the
    // bookmark is not valid when there is no such row.
    if (next.isValid()) {
        list_.SetBookmark(next);
        model_->syncFromRecordset();
    }
    // OPTIONS was already updated above, so SaveFavorite is not needed here.
    if (!name.isEmpty() && FavKey(name) == FavKey(gFavorite)) {
        gFavorite.clear();
        gFavGroup.clear();
        gFavSubGr.clear();
        gFavClass.clear();
        gFavMeetType.clear();
        gFavTeam.clear();
        lblFavorite->setText(GetLocalText(378));
    }
}

// The Delete key removes a favourite only while the grid is on view. With the entry panel open the
// key goes to the base class, so it cannot delete a row the user does not see.
void frmFav::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete && TDBGFav->isVisible() && !listEmpty()) {
        DeleteOneFavorite();
        return;
    }
    ui::Dialog::keyPressEvent(e);
}

// When favourites exist but none is set, the user is asked first. Yes returns without calling the
// base method, which keeps the window open so one can be chosen; another answer closes it. Exit
// arrives here too, because reject() calls done().
void frmFav::done(int result)
{
    if (gFavorite.isEmpty() && !listEmpty()) {
        const QString question = GetLocalText(1852) + QStringLiteral("\r\r") + GetLocalText(1853) + QStringLiteral("\r")
                                 + GetLocalText(1854) + QStringLiteral("\r\r") + GetLocalText(1855);
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) == ui::vbYes)
            return;
    }
    ui::Dialog::done(result);
}

} // namespace ks
