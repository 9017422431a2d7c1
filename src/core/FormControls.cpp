/*
 * Each routine tests whether the drop-down is a ui::MultiColumnCombo and, if so, uses that class's
 * own row calls, else those of QComboBox, so callers need not know which kind a form holds.
 */
#include "core/FormControls.h"

#include "platform/ui/MultiColumnCombo.h"

namespace ks {

void ClearComboRows(QComboBox* combo)
{
    if (auto* multi = qobject_cast<ui::MultiColumnCombo*>(combo))
        multi->clearRows();
    else
        combo->clear();
}

void AddComboRow(QComboBox* combo, const QString& row)
{
    if (auto* multi = qobject_cast<ui::MultiColumnCombo*>(combo))
        multi->addRow(row);
    else
        combo->addItem(row);
}

QString ComboRowText(const QComboBox* combo, int row)
{
    if (const auto* multi = qobject_cast<const ui::MultiColumnCombo*>(combo))
        return multi->row(row);
    return combo->itemText(row);
}

} // namespace ks
