#pragma once
// What a text box lets through as it is typed, and the small behaviours many boxes share.
#include <QFlags>
#include <QLineEdit>
#include <QList>
#include <functional>

namespace ks::ui {

enum class KeyFilter {
    None = 0,
    Upper = 1,          // letters upper-cased as typed ("12a" shows "12A")
    Digits = 2,         // digits only
    Sex = 4,            // M or F
    LettersAtoL = 8,    // A to L
    SelectOnFocus = 16, // the whole text selected when the box gets the focus
};
Q_DECLARE_FLAGS(KeyFilters, KeyFilter)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyFilters)

// Applies FILTERS to EDIT, with a maximum length (0: none) equal to the bound field's size.
void InstallKeyFilter(QLineEdit* edit, KeyFilters filters, int maxLength = 0);

// A masked box for passwords, length-limited.
void MakePasswordBox(QLineEdit* edit, int maxLength);

// A masked box: the program's mask ("###", "##:##.##") restricts what is typed.
void SetEditMask(QLineEdit* edit, const QString& mask);

// Runs CHECK when EDIT loses the focus, except when the focus goes to one of SKIP (the Cancel
// button): cancelling never runs a box's lost-focus validation.
void ValidateOnLeave(QWidget* edit, QList<QWidget*> skip, std::function<void()> check);

} // namespace ks::ui
