#pragma once
// What the entries windows share: a grid's list replaced by a new query, a second cursor moved
// to a drawn row, the group filter of the three group combos, a label, the opener's event count.
#include "platform/db/Recordset.h"

#include <QString>
#include <array>
#include <memory>

class QLabel;
class QVariant;
class QWidget;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

// Opens SQL as the dynaset LIST (closing the old one and CLONE), makes CLONE its second cursor
// and shows LIST in GRID through MODEL (made on first use).
void ReplaceGridList(ui::DataGrid* grid, std::unique_ptr<ui::RecordsetModel>& model, db::Recordset& list,
                     db::Recordset& clone, const QString& sql, const db::Params& params);

// Moves CLONE to the grid row BOOKMARK; false when it is not open or the row is gone.
bool PositionListClone(db::Recordset& clone, const QVariant& bookmark);

// The group, subgroup and school-year conditions of a window's three group combos.
QString EntriesGroupFilter(const std::array<ui::MultiColumnCombo*, 3>& combos);

QLabel* EntriesLabel(QWidget* parent, const QString& name, const QString& text);

// The count SQL (a COUNT(*) with one MEET=? parameter) gives for the current meet; 0 without a
// current meet or when the count failed, reported as SOURCE.
qint64 CurrentMeetCount(const QString& sql, const QString& source);

} // namespace ks
