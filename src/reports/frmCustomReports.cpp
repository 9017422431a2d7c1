/*
 * Lets the user design a three-line report layout by dragging fields onto columns, and then save,
 * preview or test-print it. The design lives in layout_; the grid arrays are copies for display,
 * which ShowLine and ShowSortGrid refill after a change. Handlers therefore change layout_ first,
 * redraw next and total the line last. Choosing an entry in cboLayout loads a layout through
 * cboLayout_Change and GetLayout. CurrentLayoutID above 0 means a layout is open, LayoutChanged
 * marks unsaved edits, and the line totals decide whether preview and print are enabled.
 */
#include "reports/frmCustomReports.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reports/CustomLayoutReport.h"
#include "reports/frmCustomLayoutSample.h"
#include "reports/frmLayoutCreate.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

constexpr int kColumnTwips = 1000;

// The height is 28 plus 22 for each row: 50 for the one-row headings grid and 72 for a line grid
// with its two rows.
ui::DataGrid* MakeLayoutGrid(QWidget* parent, const QString& name, int rows)
{
    auto* g = new ui::DataGrid(parent, name);
    ui::SetGridLook(g);
    // A column is chosen here, not a row.
    g->setHighlightRow(false);
    // Two rows (field and width) or one (headings), and no more room than they take.
    g->setFixedHeight(28 + 22 * rows);
    return g;
}

// The grid's columns rebuilt: N of them, 1000 twips wide, left-aligned and shown.
void LoadGridColumns(ui::DataGrid* grid, int n, const char* routine)
{
    // An Error is shown here under the caller's routine name and goes no further, so the redraw
    // that asked for the columns continues. With n = 0 the loop adds nothing and the grid is left
    // without columns.
    try {
        grid->clearColumns();
        for (int c = 0; c < n; ++c) {
            ui::GridColumn col;
            col.width = kColumnTwips;
            grid->addColumn(col);
        }
        grid->applyColumns();
    } catch (const Error& e) {
        ui::MsgBox(QString::fromLatin1(routine) + QStringLiteral(": ") + e.description() + QStringLiteral(" Error Number: ")
                       + QString::number(e.number()),
                   ui::vbOKOnly);
    }
}

QString LineText(int line)
{
    return GetLocalText(10013, "Line %1").arg(line + 1);
}

} // namespace

frmCustomReports::frmCustomReports(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Custom Athlete Report Layout"));
    setModal(true);
    // The controls must exist before formLoad and the first load: LoadFormStrings writes through
    // the control pointers, and the loaders fill cboLayout and TDBGFields.
    buildWindow();
    formLoad(QStringLiteral("frmCustomReports"));
    // Both loads share one step, so a failure while reading the layout names also skips the field
    // list.
    RunHandledStep(
        [this] {
            LoadLayoutNames(this, cboLayout);
            GetFields();
        },
        ReportFailureOnceAs(QStringLiteral("frmCustomReports.Form_Load")));
}

// The grids are child widgets, which Qt deletes only after this class's own members are gone. They
// are detached here first, because otherwise they would still point at destroyed arrays and a
// destroyed model.
frmCustomReports::~frmCustomReports()
{
    for (ui::DataGrid* g : TDBGAthlete)
        g->setArray(nullptr);
    TDBGHeaders->setArray(nullptr);
    TDBGSort->setArray(nullptr);
    // The grid lets go of the model before the recordset behind that model is released.
    TDBGFields->setModel(nullptr);
    ui::ReleaseList(fieldsModel_.get(), DataFields);
    closeSample();
}

// Creates and connects the controls once. Object names matter as much as the pointers, since
// LoadFormStrings finds most captions by name and index.
void frmCustomReports::buildWindow()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    menuBar = new QMenuBar(this);
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add Layout   ", [this] { SSCTool_Click(0); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete Layout   ", [this] { SSCTool_Click(1); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print   ", [this] { SSCTool_Click(3); });
    mnuPreview = ui::AddMenuItem(menuBar, "mnuPreview", "P&review", [this] { Preview(); });
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    // The numbers are the indexes SSCTool_Click switches on, and the menu items pass the same
    // ones. The second callback stores each action under its number, so that UpdatePreviewAndPrint
    // can switch off 2 and 3.
    vsETools = ui::MakeToolBar(
        this,
        {{0, "Add", "Add New Custom Layout"},
         {1, "Delete", "Delete Current Custom Layout"},
         {2, "Preview", "Preview One Line of Report"},
         {3, "Print", "Print Sample Report"},
         {4, "Exit", "Exit this Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    top->addWidget(vsETools);
    auto* comboLabel = new QLabel(QStringLiteral("Available Layouts"), this);
    comboLabel->setObjectName(ui::ArrayName(QStringLiteral("lblCombo"), 0));
    top->addWidget(comboLabel);
    cboLayout = new ui::MultiColumnCombo(this, QStringLiteral("cboLayout"));
    cboLayout->setMinimumWidth(180);
    // Qt reports index -1 when a combo box is emptied. Skipping it keeps a reload of the list from
    // running the change handler while there is no entry to read.
    connect(cboLayout, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboLayout_Change();
    });
    top->addWidget(cboLayout);
    auto* orientation = new QVBoxLayout;
    optPortrait = ui::MakeOptions(this, QStringLiteral("optPortrait"),
                                  {"Portrait (95 characters / line)", "Landscape (125 characters / line)"}, orientation);
    connect(optPortrait, &ui::OptionArray::Click, this, &frmCustomReports::optPortrait_Click);
    top->addLayout(orientation);
    top->addStretch();
    outer->addLayout(top);

    SSPLayout = new QWidget(this);
    SSPLayout->setObjectName(QStringLiteral("SSPLayout"));
    auto* panel = new QHBoxLayout(SSPLayout);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    // The index only forms the object name that the caption table refers to. It says nothing about
    // the position on screen, so renumbering a label here means changing LoadFormStrings too.
    const auto label = [this](int index, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), SSPLayout);
        l->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), index));
        return l;
    };
    left->addWidget(label(7, " Drag to Lines 1, 2, or 3"));
    TDBGFields = new ui::DataGrid(SSPLayout, QStringLiteral("TDBGFields"));
    TDBGFields->setReadOnly(true);
    TDBGFields->setDragRows(true);
    TDBGFields->setFixedWidth(260);
    ui::AddGridColumn(TDBGFields, QStringLiteral("Report Fields"), QStringLiteral("Description"), 2600, Qt::AlignLeft, true);
    ui::AddGridColumn(TDBGFields, QStringLiteral("Size"), QStringLiteral("Size"), 600, Qt::AlignRight, true);
    TDBGFields->applyColumns();
    left->addWidget(TDBGFields, 1);
    panel->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(label(2, "Report Title"));
    txtTitle = ui::MakeLine(SSPLayout, QStringLiteral("txtTitle"), kLayoutMaxTitle);
    // textEdited fires for typing but not for setText, so GetLayout can fill in the title without
    // marking the layout as changed.
    connect(txtTitle, &QLineEdit::textEdited, this, [this] { LayoutChanged = true; });
    titleRow->addWidget(txtTitle, 1);
    right->addLayout(titleRow);
    right->addWidget(label(0, "Column Headers"));
    right->addWidget(label(6, "Column widths are the same as Line One.  Headers trimmed to width."));
    TDBGHeaders = MakeLayoutGrid(SSPLayout, QStringLiteral("TDBGHeaders"), 1);
    TDBGHeaders->setArray(&HeaderGridArray);
    // The grid writes the typed heading into HeaderGridArray, and the handler copies it to
    // layout_. Without that copy the next ShowLine(0) would overwrite the heading with the old
    // text. Array rows start at 1, so the single heading row is row 1.
    connect(TDBGHeaders, &ui::DataGrid::AfterColUpdate, this, [this](int col) {
        layout_.setHeading(col, HeaderGridArray.value(1, col).toString());
        LayoutChanged = true;
    });
    right->addWidget(TDBGHeaders);

    // One grid per line, each with its column buttons and total; lines 2 and 3 share one place.
    const auto lineBlock = [this](int line, QBoxLayout* into, QWidget* parent) {
        // This grid reads LineGridArray for its line: array row 1 holds the field abbreviations
        // and row 2 the widths. The grid's own row() counts from 0, so the widths are row 1 in the
        // handlers below.
        ui::DataGrid* g = MakeLayoutGrid(parent, ui::ArrayName(QStringLiteral("TDBGAthlete"), line), 2);
        g->setArray(&LineGridArray[size_t(line)]);
        g->setDragRows(true);
        g->setDropRows(true);
        TDBGAthlete[size_t(line)] = g;
        // Only the widths in the second row are typed.
        connect(g, &ui::DataGrid::BeforeColEdit, this, [g](int, bool& cancel) { cancel = g->row() != 1; });
        // setWidth both checks and stores the typed width. When it returns false the edit is
        // cancelled, so the grid keeps the value that layout_ still has.
        connect(g, &ui::DataGrid::BeforeColUpdate, this, [this, g, line](int col, const QVariant&, bool& cancel) {
            if (g->row() != 1 || !layout_.setWidth(line, col, g->pendingValue().toString())) {
                cancel = true;
                ui::MsgBox(GetLocalText(10045, "A column width is a whole number from 0 to 255."), ui::vbOKOnly, QString(), this);
            }
        });
        // The line is redrawn from layout_ and the edited column made current again. The total
        // comes last because it may open a message box.
        connect(g, &ui::DataGrid::AfterColUpdate, this, [this, line](int col) {
            LayoutChanged = true;
            ShowLine(line);
            TDBGAthlete[size_t(line)]->setCol(col);
            UpdateLineTotals(line);
        });
        connect(g, &ui::DataGrid::HeadClick, g, [g](int col) { g->setCol(col); });
        connect(g, &ui::DataGrid::DropRow, this, [this, line](const ui::GridDrop& d) { LineDrop(line, d); });
        // A drag from line one makes its start column current, because SortDrop later reads the
        // dragged column from that grid's current column. The other lines cannot supply sort
        // fields and only show the message.
        connect(g, &ui::DataGrid::DragCell, this, [this, g, line](int, int, int col) {
            if (line == 0)
                g->setCol(col);
            else
                ui::MsgBox(GetLocalText(10034, "You can only drag Sort Order Columns from Line One"), ui::vbOKOnly, QString(),
                           this);
        });
        if (line == 0) {
            // The press selects the column under the pointer, so a double-click that follows finds
            // it as the current column in LineDoubleClick. A press to the right of the last column
            // gives a negative number and changes nothing.
            connect(g, &ui::DataGrid::MouseDown, g, [g](Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
                const int c = g->colContaining(x);
                if (c >= 0)
                    g->setCol(c);
            });
            connect(g, &ui::DataGrid::DblClick, this, &frmCustomReports::LineDoubleClick);
        }
        into->addWidget(g);
        auto* buttons = new QHBoxLayout;
        // Captures by reference, which is fine only because it is called right here while the
        // block is being built.
        const auto button = [&](const char* name, const char* text, std::array<QPushButton*, 3>& keep,
                                void (frmCustomReports::*click)(int)) {
            QPushButton* b = ui::MakeButton(parent, ui::ArrayName(QString::fromLatin1(name), line), text);
            keep[size_t(line)] = b;
            // The click handler outlives this function, so it copies the method pointer and the
            // line number instead of referring to the local variables.
            connect(b, &QPushButton::clicked, this, [this, click, line] { (this->*click)(line); });
            buttons->addWidget(b);
        };
        button("cmdNewColLeft", "Insert Column Left", cmdNewColLeft, &frmCustomReports::cmdNewColLeft_Click);
        button("cmdDeleteCol", "Delete Column", cmdDeleteCol, &frmCustomReports::cmdDeleteCol_Click);
        button("cmdNewColRight", "Insert Column Right", cmdNewColRight, &frmCustomReports::cmdNewColRight_Click);
        // Justification is offered for line one alone; toggleJustified takes a column and no line.
        if (line == 0) {
            cmdJustify = ui::MakeButton(parent, QStringLiteral("cmdJustify"), "Justify Column");
            connect(cmdJustify, &QPushButton::clicked, this, &frmCustomReports::cmdJustify_Click);
            buttons->addWidget(cmdJustify);
        }
        buttons->addStretch();
        auto* totalLabel = new QLabel(QStringLiteral("Total Width of Line"), parent);
        totalLabel->setObjectName(ui::ArrayName(QStringLiteral("Label1"), line));
        buttons->addWidget(totalLabel);
        lblLineTotal[size_t(line)] = new QLabel(QStringLiteral("0"), parent);
        lblLineTotal[size_t(line)]->setObjectName(ui::ArrayName(QStringLiteral("lblLineTotal"), line));
        lblLineTotal[size_t(line)]->setMinimumWidth(40);
        buttons->addWidget(lblLineTotal[size_t(line)]);
        into->addLayout(buttons);
    };
    right->addWidget(label(1, "Line 1"));
    lineBlock(0, right, SSPLayout);
    right->addWidget(label(5, "Change the second row numbers to adjust how many characters per field"));

    auto* showLines = new QHBoxLayout;
    optShowLine = ui::MakeOptions(this, QStringLiteral("optShowLine"), {"Show Line 2", "Show Line 3"}, showLines);
    connect(optShowLine, &ui::OptionArray::Click, this, &frmCustomReports::optShowLine_Click);
    showLines->addStretch();
    right->addLayout(showLines);
    SSFLine2 = ui::MakeFrame(SSPLayout, QStringLiteral("SSFLine2"), "Line 2");
    SSFLine3 = ui::MakeFrame(SSPLayout, QStringLiteral("SSFLine3"), "Line 3");
    lineBlock(1, new QVBoxLayout(SSFLine2), SSFLine2);
    lineBlock(2, new QVBoxLayout(SSFLine3), SSFLine3);
    right->addWidget(SSFLine2);
    right->addWidget(SSFLine3);
    SSFLine3->setVisible(false);
    ui::ShowOption(optShowLine, 0);

    auto* bottom = new QHBoxLayout;
    auto* sortBox = new QVBoxLayout;
    sortBox->addWidget(label(4, "Sort Fields  (drag from Line 1)"));
    TDBGSort = MakeLayoutGrid(SSPLayout, QStringLiteral("TDBGSort"), 2);
    TDBGSort->setReadOnly(true);
    TDBGSort->setFixedWidth(330);
    // Rows 1 and 2 hold the field and its number, with one column per sort slot counted from 0.
    SortGridArray.redim(1, 2, 0, kLayoutSortSlots - 1);
    for (int s = 0; s < kLayoutSortSlots; ++s) {
        ui::GridColumn col;
        col.width = 1400;
        // Only slots 0 and 2 carry a caption, and LoadFormStrings puts the translated text on the
        // same two columns.
        col.caption = s == 0 ? QStringLiteral("Sort1") : s == 2 ? QStringLiteral("Sort2") : QString();
        TDBGSort->addColumn(col);
    }
    TDBGSort->applyColumns();
    TDBGSort->setArray(&SortGridArray);
    TDBGSort->setDropRows(true);
    // The grid is read-only, so slots change only by a drop from line one, a double-click on line
    // one, or the clearing double-click here.
    connect(TDBGSort, &ui::DataGrid::DropRow, this, &frmCustomReports::SortDrop);
    connect(TDBGSort, &ui::DataGrid::DblClick, this, &frmCustomReports::SortGridDoubleClick);
    sortBox->addWidget(TDBGSort);
    bottom->addLayout(sortBox);
    bottom->addStretch();
    auto* saveBox = new QVBoxLayout;
    ui::MakeButtons(
        SSPLayout, QStringLiteral("cmdSave"), {"Save", "Close"}, saveBox, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    bottom->addLayout(saveBox);
    right->addLayout(bottom);
    right->addStretch();
    panel->addLayout(right, 1);
    outer->addWidget(SSPLayout, 1);
    // While no layout is chosen the design panel is hidden: the tool bar stays at the top.
    outer->addStretch(0);
    resize(1180, 700);
}

void frmCustomReports::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // The entries name a control, its index (-1 for a single control) and a text number. The names
    // must match the object names given in buildWindow.
    std::vector<ui::CaptionItem> t = {
        ui::CaptionOf("", -1, 10000),           ui::CaptionOf("cmdJustify", -1, 10018), ui::CaptionOf("cmdSave", 0, 10022),
        ui::CaptionOf("cmdSave", 1, 452),       ui::CaptionOf("lblAth", 0, 10011),      ui::CaptionOf("lblAth", 2, 10007),
        ui::CaptionOf("lblAth", 4, 10020),      ui::CaptionOf("lblAth", 5, 10014),      ui::CaptionOf("lblAth", 6, 10012),
        ui::CaptionOf("lblAth", 7, 10008),      ui::CaptionOf("lblCombo", 0, 1164),     ui::CaptionOf("mnuAdd", -1, 10023),
        ui::CaptionOf("mnuDelete", -1, 10024),  ui::CaptionOf("mnuPrint", -1, 10025),   ui::CaptionOf("mnuPreview", -1, 10026),
        ui::CaptionOf("optPortrait", 0, 10005), ui::CaptionOf("optPortrait", 1, 10006),
    };
    for (int i = 0; i < 3; ++i) {
        t.push_back(ui::CaptionOf("cmdDeleteCol", i, 10016));
        t.push_back(ui::CaptionOf("cmdNewColLeft", i, 10015));
        t.push_back(ui::CaptionOf("cmdNewColRight", i, 10017));
        t.push_back(ui::CaptionOf("Label1", i, 10019));
    }
    // In tool bar order: the position in this list is the SSCTool index that gets the tip.
    const int tips[] = {10001, 10002, 10003, 10004, 146};
    for (int i = 0; i < 5; ++i)
        t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, tips[i]});
    ui::ApplyCaptions(this, t);
    // The texts that carry a number.
    ui::FormControl<QLabel>(this, QStringLiteral("lblAth"), 1)->setText(LineText(0));
    SSFLine2->setTitle(LineText(1));
    SSFLine3->setTitle(LineText(2));
    for (int i = 0; i < 2; ++i)
        (*optShowLine)(i)->setText(GetLocalText(10021, "Show Line %1").arg(i + 2));
    TDBGFields->column(0).caption = GetLocalText(10009, "Report Fields");
    TDBGFields->column(1).caption = GetLocalText(10010, "Size");
    TDBGFields->applyColumns();
    TDBGSort->column(0).caption = GetLocalText(10027, "Sort%1").arg(1);
    TDBGSort->column(2).caption = GetLocalText(10027, "Sort%1").arg(2);
    TDBGSort->applyColumns();
}

// --- field list, layout list and loading ---------------------------------------------------

void frmCustomReports::GetFields()
{
    fieldsModel_ = ui::MakeListModel(this);
    // LineDrop uses the number of the dragged grid row as the position in this recordset. The grid
    // must therefore show the records in exactly this order; sorting only the grid would make a
    // drop place the wrong field.
    DataFields = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUTFIELDS ORDER BY DESCRIPTION"), db::dbOpenDynaset);
    fieldsModel_->setRecordset(DataFields);
    TDBGFields->setModel(fieldsModel_.get());
    ui::ShowFromFirstRow(TDBGFields);
}

// Entry 0 of the list is not a layout and sets no ID here. That is why cmdSave_Click and
// DeleteLayout put CurrentLayoutID to 0 before they bring the list back to that entry.
void frmCustomReports::cboLayout_Change()
{
    // Must come before CurrentLayoutID changes, since SaveLayout writes to that ID. Later, the old
    // layout's edits would be saved under the newly chosen one.
    CheckDirty();
    if (cboLayout->listIndex() > 0) {
        // While this is set, optPortrait_Click takes over the line width without marking the
        // layout as changed.
        LoadingLayout = true;
        // A list row has its parts separated by semicolons, with the ID first and the orientation
        // last. For "7;Short;True" the ID is 7 and the last part selects option 0, portrait;
        // another last part selects landscape. This also sets MaxLineWidth before GetLayout
        // compares the totals with it.
        CurrentLayoutID = cboLayout->column(0).trimmed().toInt();
        optPortrait->select(cboLayout->row(cboLayout->listIndex()).section(QLatin1Char(';'), -1) == QLatin1String("True") ? 0
                                                                                                                          : 1);
        LoadingLayout = false;
    }
    SSPLayout->setVisible(CurrentLayoutID > 0);
    if (CurrentLayoutID <= 0)
        ClearColumns();
    else
        RunHandledStep([this] { GetLayout(); }, ReportFailureOnceAs(QStringLiteral("frmCustomReports.GetLayout")));
    mnuDelete->setEnabled(CurrentLayoutID > 0);
}

void frmCustomReports::GetLayout()
{
    // A layout without a record gives an empty title rather than an error.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUT WHERE ID=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant::fromLong(CurrentLayoutID)});
    txtTitle->setText(rs.Eof() ? QString() : rs.Value(QStringLiteral("Title")).nzString());
    rs.Close();
    CustomLayoutModel::Loaded how = CustomLayoutModel::Loaded::Columns;
    // Replaces the whole design, unsaved edits included, so callers settle those first through
    // CheckDirty. The second argument reports how the load went and is looked at only after the
    // window has been filled.
    layout_ = CustomLayoutModel::load(CurrentLayoutID, &how);
    for (int line = 0; line < 3; ++line) {
        ShowLine(line);
        lblLineTotal[size_t(line)]->setText(QString::number(layout_.lineTotal(line)));
    }
    // Judged once every total is this layout's: the last layout's lines turn nothing off.
    for (int line = 0; line < 3; ++line)
        if (layout_.lineTotal(line) > MaxLineWidth)
            showWidthMessage();
    // Has to follow the loop that writes the totals, because it reads them back from the labels.
    UpdatePreviewAndPrint();
    ShowSortGrid();
    if (how == CustomLayoutModel::Loaded::NoLineOne)
        ui::MsgBox(GetLocalText(1569, "No columns defined for line 1."), ui::vbOKOnly, QString(), this);
}

void frmCustomReports::LoadOneDefault(int line)
{
    layout_.setBlankLine(line);
    ShowLine(line);
}

// Only the grids are emptied; layout_ keeps its columns until the next load. Saving, preview and
// test print are held back meanwhile by their check of CurrentLayoutID.
void frmCustomReports::ClearColumns()
{
    for (ui::DataGrid* g : TDBGAthlete)
        LoadGridColumns(g, 0, "LoadLineGrid");
    LoadGridColumns(TDBGHeaders, 0, "LoadHeaderGrid");
}

void frmCustomReports::ShowLine(int line)
{
    ui::DataGrid* g = TDBGAthlete[size_t(line)];
    const int n = layout_.columnCount(line);
    ui::GridArray& a = LineGridArray[size_t(line)];
    // Columns run from 0 to n - 1, so an empty line asks for an upper bound of -1.
    a.redim(1, 2, 0, n - 1);
    for (int c = 0; c < n; ++c) {
        a.setValue(1, c, layout_.column(line, c).abbr);
        a.setValue(2, c, layout_.column(line, c).width);
    }
    // Remembered before the columns may be rebuilt, then put back within the new range. With
    // column 4 current and three columns left, column 2 becomes current; an empty line sets none.
    const int col = g->col();
    // Columns are rebuilt only when their number differs. Otherwise the existing ones stay and
    // just take the new alignment and contents.
    if (g->columnCount() != n)
        LoadGridColumns(g, n, "LoadLineGrid");
    for (int c = 0; c < n; ++c)
        g->column(c).alignment = (layout_.column(line, c).rightJustified ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    g->applyColumns();
    g->rebind();
    if (n > 0)
        g->setCol(qBound(0, col, n - 1));
    if (line != 0)
        return;
    HeaderGridArray.redim(1, 1, 0, n - 1);
    // Relies on layout_ keeping at least one heading for each column of line one; the index is not
    // checked here.
    for (int c = 0; c < n; ++c)
        HeaderGridArray.setValue(1, c, layout_.headings()[size_t(c)].text);
    if (TDBGHeaders->columnCount() != n)
        LoadGridColumns(TDBGHeaders, n, "LoadHeaderGrid");
    for (int c = 0; c < n; ++c) {
        const int p = layout_.sortNumber(c);
        TDBGHeaders->column(c).caption = p > 0 ? QString::number(p) : QString();
        TDBGHeaders->column(c).alignment = g->column(c).alignment;
    }
    TDBGHeaders->applyColumns();
    TDBGHeaders->rebind();
}

// Row 1 shows the field of the slot and row 2 its number counted from 1. A field in slot 2 shows
// 3, while an empty slot shows 0.
void frmCustomReports::ShowSortGrid()
{
    for (int s = 0; s < kLayoutSortSlots; ++s) {
        SortGridArray.setValue(1, s, layout_.slot(s));
        SortGridArray.setValue(2, s, layout_.slot(s).isEmpty() ? 0 : s + 1);
    }
    TDBGSort->rebind();
}

// --- totals ----------------------------------------------------------------------------------

void frmCustomReports::showWidthMessage()
{
    ui::MsgBox(
        GetLocalText(10029, "Maximum line length is %1 characters which includes a space between fields.").arg(MaxLineWidth),
        ui::vbOKOnly, QString(), this);
}

// The label is written before UpdatePreviewAndPrint runs, because that method takes the totals
// from the labels and not from layout_.
void frmCustomReports::UpdateLineTotals(int line)
{
    const int sum = layout_.lineTotal(line);
    lblLineTotal[size_t(line)]->setText(QString::number(sum));
    if (sum > MaxLineWidth)
        showWidthMessage();
    UpdatePreviewAndPrint();
}

void frmCustomReports::UpdatePreviewAndPrint()
{
    // Every line counts, not only the one just totalled: a layout that cannot print stays so.
    overWidth_ = false;
    // A total equal to the limit still fits. With a limit of 95, totals of 90, 96 and 0 set the
    // flag because of the second line, while 90, 95 and 0 do not.
    for (int i = 0; i < 3; ++i)
        overWidth_ = overWidth_ || lblLineTotal[size_t(i)]->text().toInt() > MaxLineWidth;
    SSCTool[2]->setEnabled(!overWidth_);
    SSCTool[3]->setEnabled(!overWidth_);
    mnuPrint->setEnabled(!overWidth_);
}

// --- column editing --------------------------------------------------------------------------

void frmCustomReports::cmdNewColLeft_Click(int line)
{
    InsertColumn(line, false);
}

void frmCustomReports::cmdNewColRight_Click(int line)
{
    InsertColumn(line, true);
}

void frmCustomReports::InsertColumn(int line, bool right)
{
    ui::DataGrid* g = TDBGAthlete[size_t(line)];
    // An empty line has no column to insert beside, so it gets the blank starting line instead.
    if (g->columnCount() == 0) {
        LoadOneDefault(line);
        return;
    }
    // Left: the new blank column becomes current; right: the current column stays so.
    const int c = qMax(0, g->col());
    layout_.insertColumn(line, right ? c + 1 : c);
    ShowLine(line);
    g->setFocus();
    g->setCol(c);
    LayoutChanged = true;
}

void frmCustomReports::cmdDeleteCol_Click(int line)
{
    ui::DataGrid* g = TDBGAthlete[size_t(line)];
    // The grid's current column is one of the line's, or none.
    const int c = g->col();
    if (c < 0)
        return;
    layout_.deleteColumn(line, c);
    ShowLine(line);
    g->setFocus();
    // With the last column gone this names none, and the grid leaves it so.
    g->setCol(c >= 2 ? c - 1 : qMin(c, g->columnCount() - 1));
    UpdateLineTotals(line);
    LayoutChanged = true;
}

void frmCustomReports::cmdJustify_Click()
{
    ui::DataGrid* g = TDBGAthlete[0];
    const int c = g->col();
    if (!layout_.toggleJustified(c))
        return;
    ShowLine(0);
    g->setCol(c);
}

// Handles a drop on one of the three line grids. Only a drag from the field list changes the
// design; a drop from elsewhere just redraws and totals the line.
void frmCustomReports::LineDrop(int line, const ui::GridDrop& drop)
{
    ui::DataGrid* g = TDBGAthlete[size_t(line)];
    // A drop past the line's last column is on none.
    const int c = drop.col;
    if (c < 0)
        return;
    // A drag from the field list starts on one of its rows.
    if (drop.drag.source == TDBGFields) {
        RunHandledStep(
            [&] {
                // The dragged row number selects the record, whose abbreviation, size and trimmed
                // field name go into the column. A database failure is reported, and the redraw
                // below still runs.
                DataFields.SetAbsolutePosition(drop.drag.row);
                layout_.placeField(line, c, DataFields.Value(QStringLiteral("Abbr")).nzString(),
                                   int(DataFields.Value(QStringLiteral("Size")).nzLong()),
                                   DataFields.Value(QStringLiteral("FieldName")).nzString().trimmed());
            },
            ReportFailureOnceAs(QStringLiteral("frmCustomReports.TDBGAthlete_DragDrop")));
        LayoutChanged = true;
    }
    ShowLine(line);
    g->setRow(0);
    g->setCol(c);
    // Lets the grid paint the dropped field before UpdateLineTotals can open the width message
    // over it.
    ui::DoEvents();
    UpdateLineTotals(line);
}

// --- sort ------------------------------------------------------------------------------------

void frmCustomReports::LineDoubleClick()
{
    // The column was made current by the mouse press that began the double-click. When
    // sortInFirstFreeSlot returns false, nothing is redrawn or marked as changed.
    const int c = TDBGAthlete[0]->col();
    if (c < 0 || !layout_.sortInFirstFreeSlot(c))
        return;
    ShowLine(0);
    ShowSortGrid();
    LayoutChanged = true;
}

void frmCustomReports::SortDrop(const ui::GridDrop& drop)
{
    const int s = drop.col;
    if (s < 0 || s >= kLayoutSortSlots)
        return;
    const int c = TDBGAthlete[0]->col();
    // The dragged column is read from line one's current column, which DragCell set when the drag
    // began. Drags from other grids place nothing and only cause the sort grid to be redrawn.
    if (drop.drag.source == TDBGAthlete[0] && c >= 0) {
        layout_.sortInSlot(s, c);
        ShowLine(0);
        LayoutChanged = true;
    }
    ShowSortGrid();
}

void frmCustomReports::SortGridDoubleClick()
{
    if (ui::MsgBox(GetLocalText(10035, "  Clear Sort Order ?"), ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    layout_.clearSort();
    // Removes the sort numbers above the headings, which ShowSortGrid does not touch.
    ShowLine(0);
    ShowSortGrid();
    LayoutChanged = true;
}

// --- window ----------------------------------------------------------------------------------

void frmCustomReports::showEvent(QShowEvent* e)
{
    // The base class handles the event first, so a message from Activate comes after its own show
    // handling.
    ui::Dialog::showEvent(e);
    Activate();
}

void frmCustomReports::closeSample()
{
    // Letting go of a read-only copy: nothing to lose when it fails.
    IgnoreFailure([this] {
        // The recordset is closed before the database it was opened from.
        sample_.Close();
        sampleDb_.Close();
    });
    // Both handles are replaced even if closing failed, so a later step never works with the old
    // ones.
    sample_ = db::Recordset();
    sampleDb_ = db::Database();
}

// Opens the sample database afresh. It runs when the window is shown and again after the create
// dialog, a preview or a test print. If the file is missing, it drops the old handles, tells the
// user and returns before touching the sort slots.
void frmCustomReports::Activate()
{
    const QString path = sys::ProgramFile(QLatin1String(kLayoutSampleFile));
    if (!QFileInfo::exists(path)) {
        closeSample();
        ui::MsgBox(GetLocalText(10036, "The Layout Sample database is missing."), ui::vbOKOnly, QString(), this);
        return;
    }
    layout_.clearSlots();
    ShowSortGrid();
    closeSample();
    RunHandledStep(
        [&] {
            // If either open fails, the failure is reported and the window stays usable. Preview
            // then finds no open recordset and shows just the title and headings.
            sampleDb_ = db::DBEngine().OpenDatabase(path, true, true, DatabaseConnect());
            sample_ = sampleDb_.OpenRecordset(
                QStringLiteral("SELECT * FROM ATHLETE INNER JOIN ATHINFO ON ATHLETE.ATHLETE=ATHINFO.ATHLETE"),
                db::dbOpenSnapshot);
        },
        ReportFailureOnceAs(QStringLiteral("frmCustomReports.Form_Activate")));
}

void frmCustomReports::SSCTool_Click(int index)
{
    switch (index) {
    case 0: {
        // Unsaved edits are settled before the create dialog opens, while the old layout is still
        // the current one.
        CheckDirty();
        frmLayoutCreate dialog(this);
        ui::ShowModal(dialog);
        // Built to match a list row without its last part: ID 12 and name "Relay" give "12;Relay",
        // which fits the row "12;Relay;True". Cutting at the last semicolon keeps the match right
        // even if the name itself contains one.
        const QString wanted = QString::number(dialog.LayoutID) + QLatin1Char(';') + dialog.strLayout;
        RunHandledStep([this] { LoadLayoutNames(this, cboLayout); },
                       ReportFailureOnceAs(QStringLiteral("frmCustomReports.SSCTool_Click")));
        for (int i = 0; i < cboLayout->rowCount(); ++i) {
            const QString row = cboLayout->row(i);
            if (row.left(row.lastIndexOf(QLatin1Char(';'))) == wanted) {
                // Selecting the row runs cboLayout_Change, which loads the layout. If no row
                // matches, the selection is left alone.
                cboLayout->setListIndex(i);
                break;
            }
        }
        Activate();
        break;
    }
    case 1:
        // The list is not reloaded when the user declines or the deletion fails.
        if (CurrentLayoutID > 0 && DeleteLayout())
            RunHandledStep([this] { LoadLayoutNames(this, cboLayout); },
                           ReportFailureOnceAs(QStringLiteral("frmCustomReports.SSCTool_Click")));
        break;
    case 2: Preview(); break;
    case 3: CustomReportTest(); break;
    case 4: close(); break;
    default: break;
    }
}

void frmCustomReports::optPortrait_Click(int index)
{
    if (!LoadingLayout)
        LayoutChanged = true;
    // Longest line allowed in print characters. The totals and the check in SaveLayout both
    // measure against it.
    MaxLineWidth = index == 0 ? 95 : 125;
}

void frmCustomReports::optShowLine_Click(int index)
{
    // Only visibility changes; the hidden line keeps its columns and still counts for the width
    // check and for saving.
    SSFLine2->setVisible(index == 0);
    SSFLine3->setVisible(index == 1);
}

// --- preview and test print ------------------------------------------------------------------

void frmCustomReports::Preview()
{
    if (CurrentLayoutID <= 0)
        return;
    frmCustomLayoutSample sample(this);
    for (QLineEdit* box : sample.txtLine)
        box->clear();
    sample.txtTitle->setText(txtTitle->text());
    // The one formatter of the printed report, so the sample shows what prints.
    const CustomLayout value = layout_.value();
    LayoutFormatter formatter(value, &sampleDb_);
    sample.txtHeader->setText(formatter.header());
    RunHandledStep(
        [&] {
            // Without a sample record the three lines stay empty, but the title and headings are
            // already set.
            if (!sample_.IsOpen() || sample_.Eof())
                return;
            const LayoutRow row = formatter.row(sample_);
            sample.txtLine[0]->setText(row.line1);
            if (value.hasLine2)
                sample.txtLine[1]->setText(QStringLiteral("     ") + row.line2);
            if (value.hasLine3)
                sample.txtLine[2]->setText(QStringLiteral("     ") + row.line3);
        },
        ReportFailureOnceAs(QStringLiteral("frmCustomReports.Preview")));
    // Outside the handled step, so the sample opens even when formatting the record failed.
    ui::ShowModal(sample);
    Activate();
}

void frmCustomReports::CustomReportTest()
{
    // Repeats the width check that disables the buttons, so a layout over the limit does not print
    // whichever way this is called.
    if (CurrentLayoutID <= 0 || overWidth_)
        return;
    RunHandledStep(
        [this] {
            const QString order = CustomLayoutOrderBy(layout_.sortFields());
            // Prints at most 20 athletes from the open database, not from the sample one. The left
            // join keeps athletes that have no ATHINFO row.
            db::Recordset rs = gDb.OpenRecordset(
                QStringLiteral("SELECT TOP 20 * FROM ATHLETE LEFT JOIN ATHINFO ON ATHLETE.ATHLETE=ATHINFO.ATHLETE ") + order,
                db::dbOpenSnapshot);
            CustomLayoutReport(layout_.value(), rs, optPortrait->value() == 0, txtTitle->text());
            // Closed only after the report has returned, since the report is handed this
            // recordset.
            rs.Close();
        },
        ReportFailureOnceAs(QStringLiteral("frmCustomReports.CustomReportTest")));
    Activate();
}

// --- saving and deleting ---------------------------------------------------------------------

bool frmCustomReports::SaveLayout()
{
    if (CurrentLayoutID <= 0)
        return false;
    // Checks the whole design before writing. A problem shows its message and returns false,
    // leaving the stored layout and LayoutChanged as they were.
    const LayoutSaveCheck check = layout_.checkSave(MaxLineWidth, txtTitle->text());
    switch (check.kind) {
    case LayoutSaveCheck::TooWide:
        ui::MsgBox(
            GetLocalText(10030, "All lines in a Custom Layout must be %1 characters or less.").arg(MaxLineWidth).arg(check.line),
            ui::vbOKOnly, QString(), this);
        return false;
    case LayoutSaveCheck::BlankColumn:
        ui::MsgBox(GetLocalText(10031, "Blank columns are only allowed at the end of the line."), ui::vbOKOnly, QString(), this);
        return false;
    case LayoutSaveCheck::TooLong:
        ui::MsgBox(GetLocalText(10046, "\"%1\" is longer than %2 characters and cannot be saved.")
                       .arg(check.text, QString::number(check.limit)),
                   ui::vbOKOnly, QString(), this);
        return false;
    case LayoutSaveCheck::None: break;
    }
    // LayoutChanged is cleared only once the write has succeeded, so after a failed save the edits
    // still count as unsaved.
    if (!RunHandledStep([this] { layout_.save(CurrentLayoutID, txtTitle->text(), optPortrait->value() == 0); },
                        ReportFailureOnceAs(QStringLiteral("frmCustomReports.SaveLayout"))))
        return false;
    LayoutChanged = false;
    ui::MsgBox(GetLocalText(10032, "Layout Saved."), ui::vbOKOnly, QString(), this);
    return true;
}

void frmCustomReports::CheckDirty()
{
    // Asks only when there are edits. SaveLayout uses CurrentLayoutID, so callers must run this
    // before they change it.
    if (LayoutChanged
        && ui::MsgBox(GetLocalText(1567, "You have made changes to the current layout.") + QLatin1Char('\r')
                          + GetLocalText(1568, "Do you want to save current Layout before opening a new one ?"),
                      ui::vbYesNo, QString(), this)
               == ui::vbYes)
        SaveLayout();
    // The flag is down whatever the answer was, so the same edits are not asked about a second
    // time when a list change follows.
    LayoutChanged = false;
}

bool frmCustomReports::DeleteLayout()
{
    if (ui::MsgBox(GetLocalText(10033, "This will permanently remove this Custom Layout."), ui::vbYesNo, QString(), this)
        != ui::vbYes)
        return false;
    // Cleared before the list is reloaded: the reload can run cboLayout_Change, whose CheckDirty
    // would otherwise offer to save the layout just deleted.
    LayoutChanged = false;
    if (!RunHandledStep([this] { DeleteCustomLayout(CurrentLayoutID); },
                        ReportFailureOnceAs(QStringLiteral("frmCustomReports.DeleteLayout"))))
        return false;
    SSPLayout->setVisible(false);
    // Set before the reload, so that the change handler sees no open layout and does not try to
    // load the deleted one.
    CurrentLayoutID = 0;
    // The reloaded list stands on its first entry, and its change handler clears the grids.
    RunHandledStep([this] { LoadLayoutNames(this, cboLayout); },
                   ReportFailureOnceAs(QStringLiteral("frmCustomReports.DeleteLayout")));
    return true;
}

void frmCustomReports::cmdSave_Click(int index)
{
    if (index == 0) {
        SaveLayout();
        return;
    }
    // Comes before the ID is set to 0, because SaveLayout refuses to save without one.
    AskSaveBeforeClosing();
    CurrentLayoutID = 0;
    SSPLayout->setVisible(false);
    LayoutChanged = false;
    // Setting the list to the entry it already stands on sends no change signal, so the handler is
    // called directly in that case. Both ways end in cboLayout_Change, which clears the grids.
    if (cboLayout->listIndex() == 0)
        cboLayout_Change();
    else
        cboLayout->setListIndex(0);
}

// Asks as CheckDirty does, but with a text for closing that does not mention opening another
// layout.
void frmCustomReports::AskSaveBeforeClosing()
{
    if (LayoutChanged
        && ui::MsgBox(GetLocalText(10028, "You have made changes to the current Layout."), ui::vbYesNo, QString(), this)
               == ui::vbYes)
        SaveLayout();
    LayoutChanged = false;
}

// Exit, Escape and the title bar's close button all reach this method through QDialog, so the
// question about unsaved edits needs to be asked only here. The flag is set before the message box
// opens, so a second call during the question goes straight to the base class.
void frmCustomReports::done(int result)
{
    if (!closing_) {
        closing_ = true;
        AskSaveBeforeClosing();
    }
    ui::Dialog::done(result);
}

} // namespace ks
