#pragma once
// What the parts of "Entry by Event" share beyond the window's own members: how a grid column is
// laid out from its table row, and the standard test every seed mark of the window makes.
#include "core/MarkFormatting.h"
#include "platform/ui/DataGrid.h"

namespace ks::entev {

// Adds a column: heading, width (twips), cell and heading alignment, bound field ("" unbound).
inline int AddColumn(ui::DataGrid* grid, const QString& caption, const QString& field, int width, Qt::Alignment cell,
                     Qt::Alignment head = Qt::AlignHCenter, bool locked = true)
{
    ui::GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    c.alignment = cell | Qt::AlignVCenter;
    c.headAlignment = head | Qt::AlignVCenter;
    c.locked = locked;
    return grid->addColumn(c);
}

// Whether SCORE misses the event's qualifying mark: the event's own direction (BetterThan: a
// greater score misses); an equal score passes, and no standard is never missed.
inline bool MissesStandard(qint32 score, const StandardPair& standard)
{
    if (standard.Standard <= 0)
        return false;
    return standard.BetterThan ? score > standard.Standard : score < standard.Standard;
}

// The grid's colours: white on blue for the current row, a bold blue title.
inline void GridLook(ui::DataGrid* grid)
{
    ui::GridStyle hl;
    hl.name = QStringLiteral("HighlightRow");
    hl.backColor = QColor(0, 0, 255);
    hl.foreColor = QColor(255, 255, 255);
    grid->addStyle(hl);
    ui::GridStyle cap;
    cap.name = QStringLiteral("Caption");
    cap.bold = true;
    cap.foreColor = QColor(0, 0, 255);
    grid->addStyle(cap);
}

// The light red and light green styles of a best mark that misses (has "*" or "%").
inline void MarkStyles(ui::DataGrid* grid, int col)
{
    ui::GridStyle miss;
    miss.name = QStringLiteral("MissStyle");
    miss.backColor = QColor(0xFF, 0xC0, 0xC0);
    grid->addStyle(miss);
    ui::GridStyle fudge;
    fudge.name = QStringLiteral("FudgeStyle");
    fudge.backColor = QColor(0xC0, 0xFF, 0xC0);
    grid->addStyle(fudge);
    grid->addRegexStyle(col, QStringLiteral("[\\*]"), QStringLiteral("MissStyle"));
    grid->addRegexStyle(col, QStringLiteral("%"), QStringLiteral("FudgeStyle"));
}

} // namespace ks::entev
