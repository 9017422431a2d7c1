#pragma once
// Drives a window as a person does: clicks its buttons, chooses its menu rows and tool-bar buttons,
// types into its boxes, picks list rows and clicks grid cells and headings. Each control is found
// by its object name under the form (an element of a control array is "name(3)"); one that is
// missing, hidden, disabled or on no menu or tool bar fails the test with its name and is not used.
// Each returns whether the control was used.
//
// Tests call these instead of the form's handlers, so a command no person can reach fails its
// test. A handler a test still calls itself stands for something no widget does (a timer, the
// form's load step, a notice from the program, a drop from another window), or checks the own
// guard of a command its window keeps disabled; a comment beside it says which.
#include <QString>

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

namespace ks::test {

// The control NAME (INDEX: the element NAME(INDEX) of an array) under FORM, or null; a control a
// person can reach is preferred when several bear the name.
QObject* FindControl(QWidget& form, const QString& name);
QObject* FindControl(QWidget& form, const QString& name, int index);

// Clicks the button, check box or option button NAME; a tool-bar button or menu row (an action)
// is chosen as by choose().
bool click(QWidget& form, const QString& name);
bool click(QWidget& form, const QString& name, int index);
bool click(QAbstractButton* button);

// Chooses the menu row or tool-bar button NAME: triggers the action when it is visible and enabled
// and so is every menu it stands in, up to a shown menu bar or tool bar of the form.
bool choose(QWidget& form, const QString& name);
bool choose(QWidget& form, const QString& name, int index);
bool choose(QAction* action);

// What a person does after typing.
enum class Then {
    Stay,  // nothing more: the box keeps the focus
    Leave, // goes to the next control: the box loses the focus
    Enter, // presses Enter
};
// Types TEXT into the box NAME (a line edit, an editable combo, a spin box, a text edit, or a
// control whose focus proxy or only line edit is one), replacing what it showed: the text is
// selected and the keys typed over it, then THEN.
bool typeInto(QWidget& form, const QString& name, const QString& text, Then then = Then::Leave);
bool typeInto(QWidget& form, const QString& name, int index, const QString& text, Then then = Then::Leave);
bool typeInto(QWidget* box, const QString& text, Then then = Then::Leave);
// The box NAME loses the focus (a person goes on to the next control), without typing.
bool leave(QWidget& form, const QString& name);
bool leave(QWidget& form, const QString& name, int index);
// Presses KEY (a Qt::Key, with MODIFIERS) in the control NAME.
bool press(QWidget& form, const QString& name, int key, int modifiers = 0);

// Picks row ROW of the combo or list NAME as a person chooses it from the drop-down or the list
// (the combo's activated signal, the list's click).
bool pick(QWidget& form, const QString& name, int row);
// Picks the first row whose text is TEXT.
bool pick(QWidget& form, const QString& name, const QString& text);
// Double-clicks row ROW of the list NAME.
bool doubleClickRow(QWidget& form, const QString& name, int row);

// Clicks tab INDEX of the tab control NAME (a tab widget or a tab bar); a disabled or hidden tab
// fails the test.
bool clickTab(QWidget& form, const QString& name, int index);

// Clicks or double-clicks the cell (ROW, COL) of the grid NAME (a table view, or a control holding
// table views: the first pane that shows the column), or clicks the heading of column COL.
bool clickCell(QWidget& form, const QString& name, int row, int col);
bool doubleClickCell(QWidget& form, const QString& name, int row, int col);
bool clickHeading(QWidget& form, const QString& name, int col);

} // namespace ks::test
