/*
 * Supplies what a grid window with add and delete needs: bars whose items report a tool index to
 * one callback, the captions for them, and a test of a typed age against its partner in the same
 * row.
 */
#include "setup/SetupControls.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"

#include <QBoxLayout>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>

namespace ks::setup {

std::tuple<QMenuBar*, QAction*, QAction*, QAction*, QToolBar*>
MakeAddDeleteBars(QWidget* form, QBoxLayout* outer, const std::function<void(int)>& click, std::array<QAction*, 5>& tool)
{
    auto* bar = new QMenuBar(form);
    // The lambda holds its own copy of click, because the menu item can fire after the reference
    // passed in is gone. The indexes match the tool bar's, so menu item and button reach the same
    // case.
    QAction* add = ui::AddMenuItem(bar, "mnuAdd", "&Add", [click] { click(0); });
    QAction* del = ui::AddMenuItem(bar, "mnuDelete", "&Delete", [click] { click(2); });
    QAction* help = ui::AddMenuItem(bar, "mnuHelp", "&Help", [form] { ui::ShowHelp(form); });
    outer->setMenuBar(bar);
    QToolBar* tools = ui::MakeToolBar(
        form, {{0, "Add", "Add New Age Group"}, {2, "Delete", "Delete Current Age Group"}, {4, "Exit", "Exit this Form"}}, click,
        [&tool](int i, QAction* a) { tool[size_t(i)] = a; });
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

bool TypedAgeFits(const ui::DataGrid& grid, int col, int lowCol, int highCol, int digits)
{
    // With 3 digits the pattern is ^\d{1,3}$, so blank text, signs and decimals fail before toInt
    // is reached.
    const QRegularExpression whole(QStringLiteral("^\\d{1,%1}$").arg(digits));
    const QString typed = grid.pendingValue().toString().trimmed();
    if (!whole.match(typed).hasMatch())
        return false;
    const int age = typed.toInt();
    const int other = int(grid.cellValue(grid.row(), col == lowCol ? highCol : lowCol).toLongLong());
    // Equal ages pass: a low of 12 fits a high of 12, while 13 does not. A blank partner reads as
    // 0.
    return col == lowCol ? age <= other : age >= other;
}

} // namespace ks::setup
