/*
 * Makes the controls of the program's windows and runs the routines those windows share. The
 * factories give each control its object name as they make it, which is what a later lookup by
 * name depends on. For a browser, data goes from a recordset through a RecordsetModel to a
 * DataGrid; the list helpers refresh the model first, rebind the grid next and restore the
 * position last. When the window closes, the same chain is taken apart from the grid's end.
 */
#include "platform/ui/WindowKit.h"

#include "platform/db/Recordset.h"
#include "platform/ml/StringTables.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace ks::ui {

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text)
{
    auto* c = new QCheckBox(QString::fromLatin1(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit* MakeLine(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or less means no limit of the form's own, and the line edit keeps Qt's default length.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(name);
    // In a dialog, an auto-default button can be pressed by the Enter key; these buttons answer
    // only when pressed themselves.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* title)
{
    auto* g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setObjectName(name);
    return g;
}

QLabel* MakeInfoPanel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// Numbers the buttons from 0 in the order of the texts. The click function is stored in each
// connection, while keep is called during the loop and not stored, so keep may refer to the
// caller's locals but click must not.
void MakeButtons(QWidget* parent, const QString& name, std::initializer_list<const char*> texts, QBoxLayout* layout,
                 const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep)
{
    int i = 0;
    for (const char* text : texts) {
        QPushButton* b = MakeButton(parent, ArrayName(name, i), text);
        // Both values are captured by copy: i goes on counting, and click is the caller's
        // reference. With parent as the context, the connection ends when parent is destroyed.
        QObject::connect(b, &QPushButton::clicked, parent, [click, i] { click(i); });
        layout->addWidget(b);
        keep(i, b);
        ++i;
    }
}

void AddButtonRow(QWidget* parent, QBoxLayout* outer, const QString& name, std::initializer_list<const char*> texts,
                  const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep)
{
    auto* buttons = new QHBoxLayout;
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // right.
    buttons->addStretch();
    MakeButtons(parent, name, texts, buttons, click, keep);
    outer->addLayout(buttons);
}

QAction* AddMenuItem(QMenuBar* bar, const char* name, const char* text, std::function<void()> work)
{
    QAction* a = bar->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, bar, std::move(work));
    return a;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const char* text, std::function<void()> work)
{
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, menu, std::move(work));
    return a;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title)
{
    QMenu* m = bar->addMenu(QString::fromLatin1(title));
    m->setObjectName(QString::fromLatin1(name));
    // A menu and the action that opens it are two objects, so each needs the name to be found by
    // it.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

namespace {
// The words the tool buttons show in place of pictures, with the texts of the interface language
// that stand for them (a menu's text loses its access key here); a word not listed, as "HTML",
// reads the same in every language. The tool tips, which say more, come from each form's
// caption table.
struct ToolCaption {
    // Compared exactly, case included: "Delete All" is found, "delete all" is not.
    const char* text;
    // Must be above 0, because 0 is the lookup's answer for a word that is not listed.
    int id;
};
// clang-format off
constexpr ToolCaption kToolCaptions[] = {
    {"Add", 302}, {"Edit", 303}, {"Delete", 286}, {"Exit", 1000}, {"Print", 145}, {"Find", 147},
    {"Results", 297}, {"Filters", 731}, {"Splits", 561}, {"Relays", 322}, {"Goals", 499},
    {"Events", 298}, {"Entries", 6381}, {"Coaches", 445},
    {"Main", 11401}, {"Calc", 11402}, {"Preview", 11403}, {"Lock", 11404}, {"Legs", 11405},
    {"Layouts", 11406}, {"Layout", 11407}, {"Delete All", 11408}, {"Default", 11409}, {"Copy", 11410},
    {"Clear", 11411}, {"By Name", 11412}, {"By Event", 11413}, {"Graph", 11414},
};
// clang-format on

// A menu's text without its access key: "&&" is a plain "&".
QString WithoutAccessKey(const QString& text)
{
    // Traced: "&Add" gives "Add", "A && B" gives "A & B", and a single "&" at the very end is
    // dropped.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool key = text.at(i) == QLatin1Char('&');
        // At a doubled "&" the index steps to the second one, which is then appended below like an
        // ordinary character.
        if (key && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            ++i;
        else if (key)
            continue;
        out += text.at(i);
    }
    return out;
}

} // namespace

int ToolCaptionId(const QString& word)
{
    for (const ToolCaption& c : kToolCaptions)
        if (word == QLatin1String(c.text))
            return c.id;
    return 0;
}

// Falls back to the word itself both when it has no id and when the string table has no text for
// the id, so a button does not end up blank.
QString ToolCaptionText(const QString& word)
{
    const int id = ToolCaptionId(word);
    const QString local = id > 0 ? WithoutAccessKey(ml::StringTables::instance().text(id)) : QString();
    return local.isEmpty() ? word : local;
}

QToolBar* MakeToolBar(QWidget* form, std::initializer_list<ToolButton> tools, const std::function<void(int)>& click,
                      const std::function<void(int, QAction*)>& keep)
{
    auto* bar = new QToolBar(form);
    bar->setObjectName(QStringLiteral("vsETools"));
    // Keeps the original word beside each action. The action's own text may already be translated
    // and could not be looked up again after a language change.
    std::vector<std::pair<QAction*, QString>> words;
    for (const ToolButton& t : tools) {
        const QString word = QString::fromLatin1(t.text);
        QAction* a = bar->addAction(ToolCaptionText(word));
        a->setObjectName(ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        // The tool's own index goes to click and into the object name, not its position in the
        // list, so the numbers may have gaps or come in another order.
        const int index = t.index;
        QObject::connect(a, &QAction::triggered, form, [click, index] { click(index); });
        keep(index, a);
        words.emplace_back(a, word);
    }
    // An open form takes a new interface language at once, its tool buttons too.
    QObject::connect(&ml::StringTables::instance(), &ml::StringTables::languageChanged, bar, [words] {
        // The actions are children of the bar and the connection has the bar as its context, so
        // the copied pointers are not used after the bar is gone.
        for (const auto& [action, word] : words)
            action->setText(ToolCaptionText(word));
    });
    return bar;
}

// The button's parent is the widget that the layout is installed on; the option array is told the
// index under which the button is found later.
QRadioButton* AddOption(OptionArray* options, int index, const char* text, QLayout* layout)
{
    auto* b = new QRadioButton(QString::fromLatin1(text), layout->parentWidget());
    options->add(index, b);
    layout->addWidget(b);
    return b;
}

OptionArray* MakeOptions(QWidget* form, const QString& name, std::initializer_list<const char*> texts, QLayout* layout)
{
    auto* options = new OptionArray(form, name);
    int index = 0;
    for (const char* text : texts)
        AddOption(options, index++, text, layout);
    return options;
}

// Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is lifted around
// each change and put back afterwards.
void ClearOptions(OptionArray* options)
{
    for (int i : options->buttons().indexes()) {
        QAbstractButton* b = options->buttons()(i);
        // An exclusive group, like an auto-exclusive button, keeps its checked button checked.
        QButtonGroup* group = b->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive)
            group->setExclusive(false);
        // Auto-exclusiveness acts among buttons of one parent that are in no group, and a group
        // has a setting of its own; both have to be off for the uncheck to take effect.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        if (exclusive)
            group->setExclusive(true);
    }
}

void ShowOption(OptionArray* options, int index)
{
    // setChecked emits toggled but not clicked, so handlers connected to clicked stay quiet. An
    // index without a button clears the whole array, so the previous choice does not stay on show.
    if (QAbstractButton* b = options->buttons()(index))
        b->setChecked(true);
    else
        ClearOptions(options);
}

void SetGridLook(DataGrid* grid)
{
    GridStyle highlight;
    highlight.name = QStringLiteral("HighlightRow");
    highlight.foreColor = QColor(Qt::white);
    highlight.backColor = QColor(0, 0, 255);
    grid->addStyle(highlight);
    GridStyle caption;
    caption.name = QStringLiteral("Caption");
    caption.bold = true;
    caption.foreColor = QColor(0, 0, 255);
    grid->addStyle(caption);
    grid->setGridFont(QFont(QStringLiteral("Arial"), 8));
    grid->setHighlightRow(true);
}

int AddGridColumn(DataGrid* grid, const QString& caption, const QString& field, int width, Qt::Alignment alignment, bool locked,
                  int maxLength)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    // The caller chooses the horizontal alignment only; vertical centring is added for every
    // column.
    c.alignment = alignment | Qt::AlignVCenter;
    c.headAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    c.locked = locked;
    c.maxLength = maxLength;
    return grid->addColumn(c);
}

// The old columns go first, so calling this again replaces the columns instead of adding to them.
void SetGridColumns(DataGrid* grid, std::initializer_list<ListColumn> columns,
                    const std::function<void(int, GridColumn&)>& adjust)
{
    grid->clearColumns();
    SetGridLook(grid);
    grid->setHeaderHeight(480);
    int i = 0;
    for (const ListColumn& col : columns) {
        const int c =
            AddGridColumn(grid, col.caption, QString::fromLatin1(col.field), col.width, col.align, col.locked, col.maxLength);
        // The column is reached through the index the grid returned, since the format is not among
        // the values AddGridColumn takes.
        grid->column(c).numberFormat = QString::fromLatin1(col.format);
        // Runs after the listed values are set, so what adjust writes wins over the list.
        if (adjust)
            adjust(i, grid->column(c));
        ++i;
    }
}

std::unique_ptr<RecordsetModel> MakeListModel(QWidget* form)
{
    auto model = std::make_unique<RecordsetModel>();
    // The form is the connection's context: once it is destroyed, a failed update no longer tries
    // to show a message over it.
    QObject::connect(model.get(), &RecordsetModel::updateFailed, form,
                     [form](int, const QString& text) { MsgBox(text, vbOKOnly, QString(), form); });
    return model;
}

void AddRowWith(db::Recordset& rs, std::initializer_list<std::pair<const char*, db::Variant>> values)
{
    // AddNew opens a pending row, the values go into it and Update stores it, so a field set after
    // Update would not be part of that row.
    rs.AddNew();
    for (const auto& [field, v] : values)
        rs.SetValue(QString::fromLatin1(field), v);
    rs.Update();
    rs.MoveFirst();
}

// The bookmark is set only after the refresh and the rebind, so that neither can move the list off
// the wanted row. Setting it moves the recordset alone; syncFromRecordset then brings the model to
// the same row.
bool ShowListAt(DataGrid* grid, RecordsetModel* model, db::Recordset& list, const db::Bookmark& at)
{
    model->refresh();
    grid->rebind();
    // Without a valid bookmark the position stays as the refresh left it, and false tells the
    // caller that no row was chosen.
    if (!at.isValid())
        return false;
    list.SetBookmark(at);
    model->syncFromRecordset();
    return true;
}

// Remembers the current row before the refresh. A closed list, or one standing before its first or
// after its last row, has no row to remember, so the bookmark stays as it was constructed.
void ShowListChanges(DataGrid* grid, RecordsetModel* model, db::Recordset& list)
{
    db::Bookmark at;
    try {
        if (list.IsOpen() && !(list.Bof() || list.Eof()))
            at = list.GetBookmark();
    } catch (...) {
        // A row gone meanwhile: the refreshed list starts at its first row.
    }
    // Outside the try block: a failure while showing the list reaches the caller, unlike one while
    // reading the bookmark.
    ShowListAt(grid, model, list, at);
}

bool ShowRowsAfterDelete(DataGrid* grid, RecordsetModel* model, db::Recordset& clone, db::Recordset& list,
                         const db::Bookmark& next)
{
    // The clone is made anew from the list after the delete, before the grid reads its rows again.
    clone.Close();
    clone = list.Clone();
    return ShowListAt(grid, model, list, next);
}

void ShowFromFirstRow(DataGrid* grid)
{
    grid->rebind();
    // An empty result has no row 0 to go to.
    if (grid->rowCount() > 0)
        grid->setRow(0);
}

void HighlightSortHeading(DataGrid* grid, int col, int& sortColumn)
{
    try {
        grid->highlightHeading(col, QColor(255, 255, 0));
        // Reached only when the colouring worked; after an exception sortColumn still holds the
        // earlier column.
        sortColumn = col;
    } catch (...) {
        // colouring is decoration only
    }
}

void RefetchCurrentRowLater(DataGrid* grid)
{
    // The row number is read now because the current row may have changed by the time the posted
    // message runs.
    const int gridRow = grid->row();
    grid->postMessage([grid, gridRow] { grid->refetchRow(gridRow); });
}

void ReleaseList(RecordsetModel* model, db::Recordset& list)
{
    // The model is optional here. It gets an empty recordset before the list closes, so that it is
    // not left reading a closed one.
    if (model)
        model->setRecordset(db::Recordset());
    try {
        list.Close();
    } catch (...) {
        // The list goes with its window whether or not it closes.
    }
}

// The order runs from user to used: the grid loses its model, the model its recordset, and only
// then are the two recordsets closed.
void ReleaseBrowserLists(DataGrid* grid, RecordsetModel* model, db::Recordset& clone, db::Recordset& list)
{
    try {
        grid->setModel(nullptr);
        model->setRecordset(db::Recordset());
        clone.Close();
        list.Close();
    } catch (...) {
        // The lists go with their window whether or not they close.
    }
}

void CloseForm(QWidget* form)
{
    // A form inside the main window sits in an MDI frame. Closing the form alone would leave the
    // empty frame standing, so the frame is closed and takes the form with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

void CloseOnce(QCloseEvent* e, bool& unloaded, const std::function<void()>& lastWork)
{
    if (!unloaded) {
        // Set before lastWork runs, so that a close caused by that work finds the flag and does
        // not start it a second time.
        unloaded = true;
        lastWork();
    }
    e->accept();
}

void ClearComboRows(QComboBox* combo)
{
    // The cast decides per combo, so callers can hold either kind as a plain QComboBox and still
    // reach the row functions of the multi-column one.
    if (auto* multi = qobject_cast<MultiColumnCombo*>(combo))
        multi->clearRows();
    else
        combo->clear();
}

void AddComboRow(QComboBox* combo, const QString& row)
{
    if (auto* multi = qobject_cast<MultiColumnCombo*>(combo))
        multi->addRow(row);
    else
        combo->addItem(row);
}

QString ComboRowText(const QComboBox* combo, int row)
{
    if (const auto* multi = qobject_cast<const MultiColumnCombo*>(combo))
        return multi->row(row);
    // For a row out of range QComboBox returns an empty string.
    return combo->itemText(row);
}

} // namespace ks::ui
