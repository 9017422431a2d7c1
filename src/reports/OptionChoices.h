#pragma once
// Small reads and changes of an option array's buttons by index, for the report forms.
#include "platform/ui/OptionArray.h"

#include <QAbstractButton>
#include <QList>

namespace ks {

// Whether option I exists and is chosen.
inline bool Chosen(const ui::OptionArray* a, int i)
{
    const QAbstractButton* b = a->buttons()(i);
    return b && b->isChecked();
}

// The buttons in index order.
inline QList<QAbstractButton*> OptionButtons(const ui::OptionArray* a)
{
    QList<QAbstractButton*> out;
    for (int i : a->buttons().indexes())
        if (QAbstractButton* b = a->buttons()(i))
            out << b;
    return out;
}

inline void ShowOpt(const ui::OptionArray* a, int i, bool on)
{
    if (QAbstractButton* b = a->buttons()(i))
        b->setVisible(on);
}

inline void EnableOpt(const ui::OptionArray* a, int i, bool on)
{
    if (QAbstractButton* b = a->buttons()(i))
        b->setEnabled(on);
}

} // namespace ks
