#include "setup/SetupControls.h"

#include "base/HandledStep.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace ks::setup {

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
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* title)
{
    auto* g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setObjectName(name);
    return g;
}

QRadioButton* AddOption(ui::OptionArray* options, int index, const char* text, QLayout* layout)
{
    auto* b = new QRadioButton(QString::fromLatin1(text), layout->parentWidget());
    options->add(index, b);
    layout->addWidget(b);
    return b;
}

ui::OptionArray* MakeOptions(QWidget* form, const QString& name, std::initializer_list<const char*> texts,
                             QLayout* layout)
{
    auto* options = new ui::OptionArray(form, name);
    int index = 0;
    for (const char* text : texts)
        AddOption(options, index++, text, layout);
    return options;
}

void ClearOptions(ui::OptionArray* options)
{
    for (int i : options->buttons().indexes()) {
        QAbstractButton* b = options->buttons()(i);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void ShowOption(ui::OptionArray* options, int index)
{
    if (QAbstractButton* b = options->buttons()(index))
        b->setChecked(true);
    else
        ClearOptions(options);
}

QAction* AddMenuItem(QMenuBar* bar, const char* name, const char* text, std::function<void()> work)
{
    QAction* a = bar->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, bar, std::move(work));
    return a;
}

std::tuple<QMenuBar*, QAction*, QAction*, QAction*, QToolBar*>
MakeAddDeleteBars(QWidget* form, QBoxLayout* outer, const std::function<void(int)>& click, std::array<QAction*, 5>& tool)
{
    auto* bar = new QMenuBar(form);
    QAction* add = AddMenuItem(bar, "mnuAdd", "&Add", [click] { click(0); });
    QAction* del = AddMenuItem(bar, "mnuDelete", "&Delete", [click] { click(2); });
    QAction* help = AddMenuItem(bar, "mnuHelp", "&Help", [form] { ui::ShowHelp(form); });
    outer->setMenuBar(bar);
    QToolBar* tools = MakeToolBar(
        form, {{0, "Add", "Add New Age Group"}, {2, "Delete", "Delete Current Age Group"}, {4, "Exit", "Exit this Form"}},
        click, [&tool](int i, QAction* a) { tool[size_t(i)] = a; });
    outer->addWidget(tools);
    return {bar, add, del, help, tools};
}

std::vector<ui::CaptionItem> AddDeleteCaptions(int captionId)
{
    using P = ui::CaptionProperty;
    return {{QString(), -1, P::Caption, captionId},
            {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
            {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
            {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
            {QStringLiteral("SSCTool"), 0, P::ToolTip, 1113},
            {QStringLiteral("SSCTool"), 2, P::ToolTip, 1114},
            {QStringLiteral("SSCTool"), 4, P::ToolTip, 146}};
}

QLabel* MakeInfoPanel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

QToolBar* MakeToolBar(QWidget* form, std::initializer_list<ToolButton> tools, const std::function<void(int)>& click,
                      const std::function<void(int, QAction*)>& keep)
{
    auto* bar = new QToolBar(form);
    bar->setObjectName(QStringLiteral("vsETools"));
    for (const ToolButton& t : tools) {
        QAction* a = bar->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        const int index = t.index;
        QObject::connect(a, &QAction::triggered, form, [click, index] { click(index); });
        keep(index, a);
    }
    return bar;
}

void MakeButtons(QWidget* parent, const QString& name, std::initializer_list<const char*> texts, QBoxLayout* layout,
                 const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep)
{
    int i = 0;
    for (const char* text : texts) {
        QPushButton* b = MakeButton(parent, ui::ArrayName(name, i), text);
        QObject::connect(b, &QPushButton::clicked, parent, [click, i] { click(i); });
        layout->addWidget(b);
        keep(i, b);
        ++i;
    }
}

void AddRowWith(db::Recordset& rs, std::initializer_list<std::pair<const char*, db::Variant>> values)
{
    rs.AddNew();
    for (const auto& [field, v] : values)
        rs.SetValue(QString::fromLatin1(field), v);
    rs.Update();
    rs.MoveFirst();
}

std::unique_ptr<ui::RecordsetModel> MakeListModel(QWidget* form)
{
    auto model = std::make_unique<ui::RecordsetModel>();
    QObject::connect(model.get(), &ui::RecordsetModel::updateFailed, form,
                     [form](int, const QString& text) { ui::MsgBox(text, ui::vbOKOnly, QString(), form); });
    return model;
}

void ShowListChanges(ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list)
{
    db::Bookmark at;
    try {
        if (list.IsOpen() && !(list.Bof() || list.Eof()))
            at = list.GetBookmark();
    } catch (...) {
    }
    model->refresh();
    grid->rebind();
    if (at.isValid()) {
        list.SetBookmark(at);
        model->syncFromRecordset();
    }
}

void CloseFormWindow(QWidget* form)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

void CloseOnce(QCloseEvent* e, bool& unloaded, const std::function<void()>& lastWork)
{
    if (!unloaded) {
        unloaded = true;
        lastWork();
    }
    e->accept();
}

void InOneTransaction(db::Database& database, const std::function<void()>& work)
{
    db::Transaction transaction(database);
    work();
    transaction.commit();
}

void ReleaseList(ui::RecordsetModel* model, db::Recordset& list)
{
    if (model)
        model->setRecordset(db::Recordset());
    try {
        list.Close();
    } catch (...) {
    }
}

void SetGridLook(ui::DataGrid* grid)
{
    ui::GridStyle highlight;
    highlight.name = QStringLiteral("HighlightRow");
    highlight.foreColor = QColor(Qt::white);
    highlight.backColor = QColor(0, 0, 255);
    grid->addStyle(highlight);
    ui::GridStyle caption;
    caption.name = QStringLiteral("Caption");
    caption.bold = true;
    caption.foreColor = QColor(0, 0, 255);
    grid->addStyle(caption);
    grid->setGridFont(QFont(QStringLiteral("Arial"), 8));
    grid->setHighlightRow(true);
}

int AddGridColumn(ui::DataGrid* grid, const QString& caption, const QString& field, int width,
                  Qt::Alignment alignment, bool locked, int maxLength)
{
    ui::GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    c.headAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    c.locked = locked;
    c.maxLength = maxLength;
    return grid->addColumn(c);
}

bool Step(const QString& source, const std::function<void()>& step)
{
    return RunHandledStep(step, ReportFailureAs(source));
}

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

bool TypedAgeFits(const ui::DataGrid& grid, int col, int lowCol, int highCol, int digits)
{
    const QRegularExpression whole(QStringLiteral("^\\d{1,%1}$").arg(digits));
    const QString typed = grid.pendingValue().toString().trimmed();
    if (!whole.match(typed).hasMatch())
        return false;
    const int age = typed.toInt();
    const int other = int(grid.cellValue(grid.row(), col == lowCol ? highCol : lowCol).toLongLong());
    return col == lowCol ? age <= other : age >= other;
}

} // namespace ks::setup
