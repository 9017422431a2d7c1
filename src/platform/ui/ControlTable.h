#pragma once
// A window's plain controls as a table: one row a control, made as the type of the member that
// keeps it says (a QCheckBox* member: a check box), named, captioned and sized, and placed in a
// layout, a row of a box layout in table order or a cell of a grid layout. What is a control's
// own beyond that (its signals, a validator) the window adds after the table. The panels the
// tables fill, and the row of letter buttons, are made here too.
#include <QMargins>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <variant>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ks::ui {

class DateCombo;
class MultiColumnCombo;
class OptionArray;
class UpDown;

// Space that takes what a box layout's row leaves.
struct Stretch {};

// The member a control is kept in; its type is the kind of control the row makes. An option
// array's buttons are one exclusive group: choosing one clears the others, shown or not.
using ControlSlot = std::variant<QLabel**, QCheckBox**, QLineEdit**, QPushButton**, QRadioButton**, QComboBox**,
                                 MultiColumnCombo**, DateCombo**, UpDown**, OptionArray**, Stretch>;

// A caption that no member keeps.
inline constexpr QLabel** kCaption = nullptr;

// A control of a box layout's row. TEXT is a label's, check box's or button's caption, or an
// option array's captions with "|" between them. WIDTH is an edit's or button's largest width
// and a list's least (0: as made); COLUMN a multi-column combo's shown column.
struct BoxControl {
    ControlSlot slot;
    const char* name = "";
    const char* text = "";
    int width = 0;
    int column = 0;
};

// A control in the cell ROW, COL of a grid layout, ROWSPAN rows high and COLSPAN wide.
struct GridControl {
    ControlSlot slot;
    const char* name = "";
    const char* text = "";
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    int width = 0;
};

// Makes the controls of ROWS as children of PARENT (option arrays belong to FORM), keeps each in
// its member and adds them to LAYOUT in the table's order.
void MakeControls(QWidget* form, QWidget* parent, QBoxLayout* layout, std::span<const BoxControl> rows);
void MakeControls(QWidget* form, QWidget* parent, QGridLayout* layout, std::span<const GridControl> rows);

// A panel NAME of PARENT, kept in KEEP when given, laid out by a new L with MARGINS; answers the
// layout (the panel is its parentWidget()).
template <class L>
L* MakePanel(QWidget* parent, const char* name, QWidget** keep = nullptr, const QMargins& margins = QMargins())
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new L(panel);
    layout->setContentsMargins(margins);
    if (keep)
        *keep = panel;
    return layout;
}

// The row vsELetters of FORM's letter buttons cmdLetter(0) to (25): PREFIX and "A" to "Z", at most
// WIDTH wide, each running CLICK(index) and kept in LETTERS; STRETCH leaves the row's rest empty.
QWidget* MakeLetterRow(QWidget* form, std::array<QPushButton*, 26>& letters, const char* prefix, int width, bool stretch,
                       const std::function<void(int)>& click);

} // namespace ks::ui
