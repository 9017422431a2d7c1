/*
 * Lets the user tick athlete fields in a grid, narrow the athletes by team, group, age and sex,
 * and write the result to a CSV file in a chosen folder. A tick is stored the moment it changes,
 * and the export reads the stored ticks back instead of the grid. The grid's rows and the list of
 * offered fields are filled together and share one index, which is how a clicked row finds its
 * field. Two flags separate the row changes that should toggle a tick from those made by loading
 * or by the keyboard.
 */
#include "reports/frmAthleteFieldsExport.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/ExportDialogParts.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/WorkingFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/GridTypes.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportFormBinding.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace ks {

// The controls have to exist before loadForm, which fills the combos, the folder box and the grid
// through their pointers.
frmAthleteFieldsExport::frmAthleteFieldsExport(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Athlete Fields Export to CSV"));
    buildControls();
    formLoad(QStringLiteral("frmAthleteFieldsExport"));
    loadForm();
}

void frmAthleteFieldsExport::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    TDBGFields = new ui::DataGrid(this);
    TDBGFields->setObjectName(QStringLiteral("TDBGFields"));
    TDBGFields->setMinimumSize(260, 360);
    top->addWidget(TDBGFields, 1);

    QGroupBox* filters = ui::MakeFrame(this, QStringLiteral("vsEFilter"), "Filter by:");
    auto* fl = new QGridLayout(filters);
    // The names carry an index in brackets that LoadFormStrings repeats as a separate number, so
    // renaming a control here means changing its caption entry there.
    const ui::GridControl rows[] = {
        {ui::kCaption, "lblFilter(0)", "Team", 0, 0},
        {&CSCboTeam, "CSCboTeam(0)", "", 0, 1, 1, 2, 170},
        {ui::kCaption, "lblFilter(1)", "Group", 1, 0},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1, 1, 2},
        {ui::kCaption, "lblFilter(2)", "Subgroup", 2, 0},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 2, 1, 1, 2},
        {ui::kCaption, "lblFilter(3)", "School Yr", 3, 0},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 3, 1, 1, 2},
        {ui::kCaption, "lblFilter(4)", "Low Age", 4, 0},
        {&txtAge[0], "txtAge(0)", "", 4, 1, 1, 1, 50},
        {ui::kCaption, "lblFilter(5)", "High Age", 5, 0},
        {&txtAge[1], "txtAge(1)", "", 5, 1, 1, 1, 50},
        {&optSex, "optSex", "Male|Female|Both", 6, 0, 1, 3},
        {&chkInactive, "chkInactive", "Include Inactive", 9, 0, 1, 3}, // below the three sex options
    };
    ui::MakeControls(this, filters, fl, rows);
    // Rows 0 to 9 are in use; the empty row 10 takes the spare height and keeps the filters
    // together at the top.
    fl->setRowStretch(10, 1);
    top->addWidget(filters);

    auto* folderCaption = new QLabel(QStringLiteral("Export to Directory:"), this);
    folderCaption->setObjectName(QStringLiteral("lblCombo(2)"));
    outer->addWidget(folderCaption);
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    outer->addWidget(Dir1);

    auto* buttons = new QHBoxLayout;
    const ui::BoxControl buttonRow[] = {
        {ui::Stretch{}},
        {&cmdSave[0], "cmdSave(0)", "Create Export File"},
        {&cmdSave[1], "cmdSave(1)", "Close"},
    };
    ui::MakeControls(this, this, buttons, buttonRow);
    // The index is captured by value, since i is gone by the time a button is clicked.
    for (int i = 0; i < 2; ++i)
        connect(cmdSave[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    outer->addLayout(buttons);

    // Index 2 is Both, so the dialog opens without narrowing by sex.
    optSex->select(2);
    // Picking a team here changes the shared gCurrentTeam, not just this dialog's filter.
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] {
        const int k = CSCboTeam->listIndex();
        gCurrentTeam = TeamOfComboRow(k);
    });
    // Space toggles the row directly, because it moves nothing and so brings no row change, and
    // the key is handed back as 0. The movement keys only raise keyMove_, which tells the
    // RowColChange handler to let the next change pass without a toggle.
    connect(TDBGFields, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        switch (key) {
        case Qt::Key_Space:
            key = 0;
            toggleCurrentRow();
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: keyMove_ = true; break;
        default: break;
        }
    });
    // A movement key that moves nothing, such as Up on the first row, leaves the flag raised.
    // Without this reset the next click would be taken for a key move and its toggle lost.
    connect(TDBGFields, &ui::DataGrid::MouseDown, this, [this] { keyMove_ = false; });
    connect(TDBGFields, &ui::DataGrid::RowColChange, this, [this] {
        // GetFields selects row 0 while it binds; without this test, opening the dialog would flip
        // the first field's stored tick.
        if (binding_)
            return;
        if (keyMove_) {
            // The flag is good for one change only, so a click after a key move toggles again.
            keyMove_ = false;
            return;
        }
        toggleCurrentRow();
    });
}

void frmAthleteFieldsExport::loadForm()
{
    // The favourite export folder comes first, then the data folder if it exists; with neither,
    // the folder box keeps what it started with.
    const QString favourite = GetFavoriteDirectory(areaExport);
    if (!favourite.isEmpty())
        Dir1->setFolder(favourite);
    else if (QFileInfo(DataFolderPath()).isDir())
        Dir1->setFolder(DataFolderPath());
    HandledSteps steps(ReportFailureAs(QStringLiteral("frmAthleteFieldsExport.Form_Load")));
    steps.run([this] { LoadGroupCombos(this); });
    steps.run([this] {
        if (!gTeams.empty())
            LoadTeamCombo(this, 0);
    });
    // Runs after the group and team combos are loaded, so the favourites are applied to filled
    // lists.
    steps.run([this] {
        if (!gFavorite.isEmpty())
            ApplyFavoriteGroups(this, true, false);
    });
    // The columns must be in place before GetFields binds its rows to them.
    ConfigureFieldsGrid();
    steps.run([this] { GetFields(); });
}

void frmAthleteFieldsExport::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Each entry gives a control's name, its index, or -1 where the name has none, the property to
    // set and the number of the text.
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 1153},        {"chkInactive", -1, P::Caption, 1156}, {"cmdSave", 0, P::Caption, 1155},
        {"cmdSave", 1, P::Caption, 452},   {"lblCombo", 2, P::Caption, 437},      {"lblFilter", 0, P::Caption, 138},
        {"lblFilter", 1, P::Caption, 144}, {"lblFilter", 2, P::Caption, 143},     {"lblFilter", 3, P::Caption, 142},
        {"lblFilter", 4, P::Caption, 141}, {"lblFilter", 5, P::Caption, 140},     {"vsEFilter", -1, P::Caption, 139},
        {"optSex", 0, P::Caption, 135},    {"optSex", 1, P::Caption, 134},        {"optSex", 2, P::Caption, 133},
    };
    ui::ApplyCaptions(this, table);
}

// The column order is tied to GetFields, which fills each row as tick, description and size; a
// column added or moved here needs the same change there.
void frmAthleteFieldsExport::ConfigureFieldsGrid()
{
    ui::DataGrid* g = TDBGFields;
    g->clearColumns();
    ui::SetGridLook(g);
    const int tick = ui::AddGridColumn(g, QStringLiteral("_"), QString(), 500, Qt::AlignHCenter, true);
    g->column(tick).valueItems = ui::CheckBoxItems();
    ui::AddGridColumn(g, GetLocalText(1358, "Fields"), QString(), 2000, Qt::AlignLeft, true);
    ui::AddGridColumn(g, GetLocalText(1173, "Size"), QString(), 500, Qt::AlignLeft, true);
    g->applyColumns();
    // Ticks change only through the window: a click or space on a row.
    g->setReadOnly(true);
}

void frmAthleteFieldsExport::GetFields()
{
    offered_.clear();
    // Abbreviations are upper-cased here and again in the look-up below, so a stored "dob" still
    // ticks a field listed as "DOB".
    std::set<QString> ticked;
    for (const ExportField& f : TickedExportFields())
        ticked.insert(f.abbr.toUpper());
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUTFIELDS ORDER BY DESCRIPTION"), db::dbOpenSnapshot);
    QList<QVariantList> cells;
    for (; !rs.Eof(); rs.MoveNext()) {
        ExportField f{rs.Value(QStringLiteral("FieldName")).nzString(), rs.Value(QStringLiteral("Abbr")).nzString()};
        cells.push_back({ticked.count(f.abbr.toUpper()) > 0, rs.Value(QStringLiteral("Description")).nzString(),
                         rs.Value(QStringLiteral("Size")).nzString()});
        // Pushed in step with cells, so offered_[n] is the field shown in grid row n;
        // toggleCurrentRow relies on this, and sorting or skipping in only one of the two would
        // toggle the wrong field.
        offered_.push_back(f);
    }
    rs.Close();
    // Raised until the first row is selected, so that the row change this causes isn't taken for a
    // click.
    binding_ = true;
    // Bounds are inclusive: five fields give rows 0 to 4, and an empty list gives an upper bound
    // of -1 and no rows.
    rows_.redim(0, int(cells.size()) - 1, 0, 2);
    for (int r = 0; r < int(cells.size()); ++r)
        for (int c = 0; c < 3; ++c)
            rows_.setValue(r, c, cells[r][c]);
    // The grid is given the address of the member array, so toggleCurrentRow can change one cell
    // in it and have just that row fetched again.
    TDBGFields->setArray(&rows_);
    TDBGFields->setRow(0); // an empty list has no row 0, and the grid leaves it so
    binding_ = false;
}

void frmAthleteFieldsExport::toggleCurrentRow()
{
    const int row = TDBGFields->row();
    // With no fields offered there is no row to toggle, and a row outside offered_ has no field
    // behind it.
    if (row < 0 || row >= int(offered_.size()))
        return;
    // The cell takes the state ToggleExportField returns instead of being flipped by itself. If
    // that call throws, setValue is never reached and the old tick stays.
    RunHandledStep([&] { rows_.setValue(row, colTick, ToggleExportField(offered_[size_t(row)])); },
                   ReportFailureOnceAs(QStringLiteral("frmAthleteFieldsExport.TDBGFields_RowColChange")));
    TDBGFields->refetchRow(row);
}

void frmAthleteFieldsExport::cmdSave_Click(int index)
{
    if (index == 1)
        close();
    else
        ExportFields();
}

// Reads the controls at the moment of the call, so the export follows the filters as they stand
// after the questions are answered. The controls are passed in the shared report-form bundle,
// where the sex options go by the name SSOSex.
WhereClause frmAthleteFieldsExport::athleteFilter() const
{
    ReportFormControls c;
    c.CSCboTeam = CSCboTeam;
    c.CSCboGroup = CSCboGroup;
    c.txtAge = txtAge;
    c.chkInactive = chkInactive;
    c.SSOSex = optSex;
    return GetAthleteFilterSql(FilterValuesOf(c), 0, false, true, 0);
}

// Each check ends the export before the next begins: ticked fields, the user's yes, a usable
// folder, then the file name. Nothing is written until all of them have passed.
void frmAthleteFieldsExport::ExportFields()
{
    std::vector<ExportField> fields;
    // The ticks are read from where they are stored, in the order TickedExportFields gives, which
    // need not be the grid's order by description.
    if (!RunHandledStep([&] { fields = TickedExportFields(); },
                        ReportFailureOnceAs(QStringLiteral("frmAthleteFieldsExport.GetLayout"))))
        return;
    if (fields.empty()) {
        ui::MsgBox(GetLocalText(1347, "No fields were selected for export."), ui::vbOKOnly, QString(), this);
        return;
    }
    const QString question = GetLocalText(1348, "Export Selected Athlete Fields") + QStringLiteral("\r\n")
                             + GetLocalText(1349, "To: ") + Dir1->folder() + QLatin1Char('?');
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1350, "Export Athlete Fields"), this) != ui::vbYes)
        return;
    if (!ExportFolderReady(this, *Dir1))
        return;
    bool allTaken = false;
    const QString path = AthleteFieldsFileName(Dir1->folder(), allTaken);
    // This only informs: the export goes on and writes to the path named in the message.
    if (allTaken)
        ui::MsgBox(GetLocalText(1351, "You have 10 Field Export files.  This routine will continue to use ") + path
                       + GetLocalText(1352, " as the export file until you delete or move some of your export files."),
                   ui::vbOKOnly, QString(), this);
    qint64 athletes = 0;
    // The filter is built inside the step, so a failure there is reported like a failed write, and
    // the closing message with its count appears only when both succeed.
    if (!RunHandledStep([&] { athletes = WriteAthleteFieldsFile(path, fields, athleteFilter()); },
                        ReportFailureOnceAs(QStringLiteral("frmAthleteFieldsExport.ExportFields"))))
        return;
    ui::MsgBox(QString::number(athletes) + GetLocalText(1354, " Athletes Exported to ") + path, ui::vbOKOnly, QString(), this);
}

} // namespace ks
