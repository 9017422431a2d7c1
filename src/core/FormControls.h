#pragma once
// The shared routines reach a form's controls by name, as any form with the right controls
// qualifies: "cboMeets", or element 2 of the control array "CSCboGroup" ("CSCboGroup(2)").
#include "platform/sys/Error.h"
#include "platform/ui/FormBase.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace ks {

// The run-time error of a form that lacks a control a routine names.
inline constexpr int errControlNotFound = 438;

// The control NAME (element INDEX of a control array when INDEX >= 0) of FORM as a T; throws
// ks::Error 438 when the form has no such control.
template <class T>
T* FormControl(QWidget* form, const QString& name, int index = -1)
{
    const QString full = index >= 0 ? ui::ArrayName(name, index) : name;
    T* control = nullptr;
    if (form) {
        if (form->objectName() == full)
            control = dynamic_cast<T*>(form);
        if (!control)
            control = form->findChild<T*>(full);
    }
    if (!control)
        throw Error(errControlNotFound, QStringLiteral("Object doesn't support this property or method: %1").arg(full));
    return control;
}

// The same, answering nullptr instead of failing.
template <class T>
T* FindFormControl(QWidget* form, const QString& name, int index = -1)
{
    if (!form)
        return nullptr;
    return form->findChild<T*>(index >= 0 ? ui::ArrayName(name, index) : name);
}

// Rows of a drop-down: a multi-column combo takes the row's columns, a plain list the text.
void ClearComboRows(QComboBox* combo);
void AddComboRow(QComboBox* combo, const QString& row);
// The row's text, columns joined by ";".
QString ComboRowText(const QComboBox* combo, int row);

} // namespace ks
