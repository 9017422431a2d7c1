#pragma once

#include <QBoxLayout>
#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>

#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "setup/SetupControls.h"

// Small helpers the meet windows share.
namespace ks::meets {

// A key as the statements splice it.
inline QString Key(qint64 k) { return QString::number(k); }

// The number a text box's text starts with.
inline double Val(const QString& text) { return setup::LeadingNumber(text); }

// A row of buttons NAME(0), NAME(1), ... with TEXTS at the right under OUTER, each running
// CLICK(index); KEEP gets each.
inline void AddButtonRow(QWidget* parent, QBoxLayout* outer, const QString& name, std::initializer_list<const char*> texts,
                         const std::function<void(int)>& click, const std::function<void(int, QPushButton*)>& keep)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    setup::MakeButtons(parent, name, texts, buttons, click, keep);
    outer->addLayout(buttons);
}

// One column of a meet window's grid: FIELD empty for an unbound one, FORMAT its number format.
struct BrowserColumn {
    QString caption;
    const char* field;
    int width;
    Qt::Alignment align;
    const char* format;
    int maxLength = 0;
};

// Appends COLS to GRID, locked; ADJUST(index in COLS, column) then sets what is that column's own.
inline void AddBrowserColumns(ui::DataGrid* grid, std::initializer_list<BrowserColumn> cols,
                              const std::function<void(int, ui::GridColumn&)>& adjust)
{
    int i = 0;
    for (const BrowserColumn& col : cols) {
        const int c = setup::AddGridColumn(grid, col.caption, QString::fromLatin1(col.field), col.width, col.align, true,
                                           col.maxLength);
        grid->column(c).numberFormat = QString::fromLatin1(col.format);
        adjust(i++, grid->column(c));
    }
}

// After a delete: CLONE is taken again and GRID shows LIST's rows, on NEXT when it is valid
// (true then).
inline bool ShowRowsAfterDelete(ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& clone, db::Recordset& list,
                                const db::Bookmark& next)
{
    clone.Close();
    clone = list.Clone();
    model->refresh();
    grid->rebind();
    if (!next.isValid())
        return false;
    list.SetBookmark(next);
    model->syncFromRecordset();
    return true;
}

// A closing browser's lists let go: GRID of MODEL, MODEL of LIST, then CLONE and LIST close.
// Nothing here may stop the window closing.
inline void ReleaseBrowserLists(ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& clone, db::Recordset& list)
{
    try {
        grid->setModel(nullptr);
        model->setRecordset(db::Recordset());
        clone.Close();
        list.Close();
    } catch (...) {
    }
}

} // namespace ks::meets
