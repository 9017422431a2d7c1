/*
 * Turns a test step, such as a click on "cmdSave(0)", into Qt input after checking that a person
 * could have made it. FindControl looks the name up under the form, WhyNot asks whether the
 * control and what it stands in are shown and enabled, and then the control gets a click, a
 * trigger or QTest mouse and key events. A refused step is recorded with ADD_FAILURE, which does
 * not stop the test, and gives false, so a caller that depends on the step must test the result.
 * No state is kept between calls.
 */
#include "common/Drive.h"

#include "platform/ui/FormBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace ks::test {

namespace {

using ui::ArrayName;

// Falls back on the class name, so that a failure about a nameless control still says what it was.
QString NameOf(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Why a person cannot use W, or empty when they can: W is shown with its window (or would be when
// the window is shown: tests drive windows they never show) and enabled, and the window was not
// closed.
QString WhyNot(const QWidget* w)
{
    // A window never shown is hidden too. Only an explicit show or hide sets the attribute, so
    // both conditions together tell a closed window from one the test simply never showed.
    const QWidget* win = w->window();
    if (win->isHidden() && win->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return QStringLiteral("in a closed window");
    // isVisible() would be false for everything in a window never shown; isVisibleTo() asks only
    // about the widgets between W and its window. The window itself is left out, as it is hidden
    // until it is shown.
    if (w != win && !w->isVisibleTo(win))
        return QStringLiteral("hidden");
    // Qt disables the children of a disabled widget with it, so a disabled frame or page is caught
    // here as well.
    if (!w->isEnabled())
        return QStringLiteral("disabled");
    return {};
}

// Follows an action outwards through what it stands in: the row, its menu, that menu's own title
// action, then the menu bar. One open way is enough and gives an empty answer; otherwise the
// reasons of all the ways are joined.
QString WhyNot(const QAction* a, int depth = 0)
{
    if (!a->isVisible())
        return QStringLiteral("hidden");
    if (!a->isEnabled())
        return QStringLiteral("disabled");
    // Ends the climb where menus stand in each other. DEPTH starts at 0, so an action nine menus
    // up is taken as reachable once it is itself visible and enabled.
    if (depth > 8)
        return {};
    QStringList why;
    for (QObject* o : a->associatedObjects()) {
        // An action can be attached to objects that are no widgets; those offer a person nothing
        // to click.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        QString here;
        if (auto* m = qobject_cast<QMenu*>(w)) {
            // A menu opened from a menu bar or another menu; one that nothing opens is a pop-up
            // menu its form shows on a right click.
            QAction* title = m->menuAction();
            // The title action tells whether another widget opens this menu. The menu itself does
            // not count as its own opener.
            bool opened = false;
            for (QObject* p : title->associatedObjects())
                opened = opened || (p != m && qobject_cast<QWidget*>(p));
            // A closed menu is hidden by nature, so its visibility is not asked about, only
            // whether it is enabled. A menu with an opener is judged by its title action instead,
            // one level deeper.
            if (!opened)
                here = m->isEnabled() ? QString() : QStringLiteral("in a disabled menu");
            else if (const QString t = WhyNot(title, depth + 1); !t.isEmpty())
                here = QStringLiteral("in the menu %1, which is %2").arg(m->title(), t);
        } else if (qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget())) {
            // An action added to a tool bar is attached to both the bar and the button made for
            // it. The bar gets its own turn in this loop and decides; the button, perhaps not laid
            // out yet, would give a false "hidden".
            continue; // its tool bar's button, laid out (or moved to the overflow) by the tool bar
        } else if (const QString t = WhyNot(w); !t.isEmpty()) {
            here = QStringLiteral("on %1, which is %2").arg(NameOf(w), t);
        }
        // One way in suffices, so the reasons gathered from other places are dropped.
        if (here.isEmpty())
            return {};
        why << here;
    }
    // An empty list here means that no place was judged at all, since a place without a fault has
    // already returned.
    return why.isEmpty() ? QStringLiteral("on no menu or tool bar") : why.join(QStringLiteral("; "));
}

// Picks the check by the real type of O. Anything that is neither widget nor action gets a reason,
// so it can never pass as usable.
QString WhyNot(const QObject* o)
{
    if (auto* w = qobject_cast<const QWidget*>(o))
        return WhyNot(w);
    if (auto* a = qobject_cast<const QAction*>(o))
        return WhyNot(a);
    return QStringLiteral("no control");
}

// The control NAME of FORM that a person can use, or null (the test failed, naming it).
template <class T>
T* Usable(QWidget& form, const QString& name, const char* what)
{
    QObject* o = FindControl(form, name);
    if (!o) {
        ADD_FAILURE() << form.objectName().toStdString() << " has no control " << name.toStdString();
        return nullptr;
    }
    // The kind is tested before the reach, so asking for a menu row by the name of a text box
    // reports the wrong kind, whatever state the box is in.
    T* c = qobject_cast<T*>(o);
    if (!c) {
        ADD_FAILURE() << name.toStdString() << " of " << form.objectName().toStdString() << " is no " << what << " ("
                      << o->metaObject()->className() << ")";
        return nullptr;
    }
    // FindControl also hands back controls out of reach when it has nothing better, which is what
    // lets this message give the reason instead of "no control".
    if (const QString why = WhyNot(c); !why.isEmpty()) {
        ADD_FAILURE() << "a person cannot use " << name.toStdString() << " of " << form.objectName().toStdString() << ": it is "
                      << why.toStdString();
        return nullptr;
    }
    return c;
}

// The same gate for a control given by pointer. The parameter is a plain QObject, so WhyNot sorts
// out the real type.
bool Check(const QObject* c)
{
    if (!c) {
        ADD_FAILURE() << "no control";
        return false;
    }
    if (const QString why = WhyNot(c); !why.isEmpty()) {
        ADD_FAILURE() << "a person cannot use " << NameOf(c).toStdString() << ": it is " << why.toStdString();
        return false;
    }
    return true;
}

// Runs ACT on the control C that a person can use (null: they cannot, and the test has failed).
template <class T>
bool Use(T* c, void (T::*act)())
{
    if (c)
        (c->*act)();
    // Tells only that the control was there to act on, not what its handler did. The pointer is
    // not followed after the act, as the handler may have deleted the control.
    return c;
}

// Where the keys typed into BOX go: the box itself, or the line edit it shows.
QWidget* KeyTarget(QWidget* box)
{
    // These kinds take keys themselves and must be tested first: a spin box holds a line edit of
    // its own, which the search below would otherwise find.
    if (qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QTextEdit*>(box)
        || qobject_cast<QPlainTextEdit*>(box))
        return box;
    // An editable combo passes its keys on to its line edit. One that is not editable has no text
    // to type, hence null.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->isEditable() ? combo : nullptr;
    // A compound control may name the child that takes its focus. That child is examined by the
    // same rules, so a chain of proxies is followed to its end.
    if (QWidget* proxy = box->focusProxy(); proxy && proxy != box)
        return KeyTarget(proxy);
    // The search covers all depths. With two or more line edits it would be a guess which one is
    // meant, so only a single one is accepted.
    const QList<QLineEdit*> edits = box->findChildren<QLineEdit*>();
    return edits.size() == 1 ? edits.first() : nullptr;
}

// The four kinds share no base class that has isReadOnly(), so each is asked in turn.
bool ReadOnly(QWidget* target)
{
    if (auto* e = qobject_cast<QLineEdit*>(target))
        return e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(target))
        return s->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(target))
        return t->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(target))
        return t->isReadOnly();
    return false;
}

// Selects what TARGET shows, so that the keys typed next replace it; whether there was any.
bool SelectAll(QWidget* target)
{
    // The text and selection of a combo live in its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(target))
        target = combo->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(target)) {
        e->selectAll();
        return e->hasSelectedText();
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(target)) {
        s->selectAll();
        // A spin box has no public question about its selection, so the text it shows stands for
        // it.
        return !s->text().isEmpty();
    }
    if (auto* t = qobject_cast<QTextEdit*>(target)) {
        t->selectAll();
        return t->textCursor().hasSelection();
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(target)) {
        t->selectAll();
        return t->textCursor().hasSelection();
    }
    return false;
}

// TARGET loses the focus: for real when it has it, else as the event its window would send.
void LoseFocus(QWidget* target)
{
    // clearFocus() does nothing for a widget without the focus, the usual case in a window never
    // shown. The event is then sent straight to the widget, so that its focus-out handling runs
    // all the same.
    if (target->hasFocus()) {
        target->clearFocus();
        return;
    }
    // The reason matters: a line edit reports editingFinished for a move by Tab, but not for a
    // switch of window or an opened pop-up.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(target, &out);
}

// The second press of a double click after a click at AT: a widget sees press, release, double
// click, release.
void DoubleClickAgain(QWidget* w, const QPoint& at)
{
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// The pane of VIEW (a table view, or a control holding table views) that shows column COL.
QTableView* PaneShowing(QWidget* grid, int col)
{
    QList<QTableView*> panes;
    if (auto* v = qobject_cast<QTableView*>(grid))
        panes << v;
    panes += grid->findChildren<QTableView*>();
    // Panes can share the columns of one grid by hiding them: if column 2 is hidden in the first
    // pane and shown in the second, the second is returned. A negative column or one past the
    // model's last gives null.
    for (QTableView* v : panes)
        if (WhyNot(v).isEmpty() && col >= 0 && col < v->model()->columnCount() && !v->isColumnHidden(col))
            return v;
    return nullptr;
}

// Works for clickCell and doubleClickCell alike. Any widget is accepted as the grid at first; it
// is PaneShowing that finds out whether a table view shows the column.
bool OnCell(QWidget& form, const QString& name, int row, int col, bool twice)
{
    auto* grid = Usable<QWidget>(form, name, "grid");
    if (!grid)
        return false;
    QTableView* v = PaneShowing(grid, col);
    if (!v || !v->model() || row < 0 || row >= v->model()->rowCount()) {
        ADD_FAILURE() << name.toStdString() << " shows no cell (" << row << ", " << col << ")";
        return false;
    }
    const QModelIndex idx = v->model()->index(row, col);
    // visualRect() depends on the scroll position, so the cell is brought into view before its
    // centre is taken.
    v->scrollTo(idx);
    const QPoint at = v->visualRect(idx).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        DoubleClickAgain(v->viewport(), at);
    // Says that the mouse events were sent, not that the grid made the cell current.
    return true;
}

} // namespace

// Looks among all descendants of FORM, but not at FORM itself, in three rounds: one in reach, then
// any widget or action so that the caller can say why it is out of reach, then whatever else bears
// the name.
QObject* FindControl(QWidget& form, const QString& name)
{
    const QList<QObject*> found = form.findChildren<QObject*>(name);
    for (QObject* o : found)
        if (WhyNot(o).isEmpty())
            return o;
    for (QObject* o : found)
        if (o->isWidgetType() || qobject_cast<QAction*>(o))
            return o;
    return found.isEmpty() ? nullptr : found.first();
}

QObject* FindControl(QWidget& form, const QString& name, int index)
{
    return FindControl(form, ArrayName(name, index));
}

bool click(QAbstractButton* button)
{
    // QAbstractButton::click needs no place on the screen, so it works before any layout; it
    // toggles a check box and sends the button's signals.
    return Use(Check(button) ? button : nullptr, &QAbstractButton::click);
}

bool click(QWidget& form, const QString& name)
{
    // Actions are taken out first, because the button lookup below would refuse them as the wrong
    // kind. choose() then checks the menus or tool bars they stand in.
    if (auto* a = qobject_cast<QAction*>(FindControl(form, name)))
        return choose(a);
    return Use(Usable<QAbstractButton>(form, name, "button"), &QAbstractButton::click);
}

bool click(QWidget& form, const QString& name, int index)
{
    return click(form, ArrayName(name, index));
}

bool choose(QAction* action)
{
    return Use(Check(action) ? action : nullptr, &QAction::trigger);
}

bool choose(QWidget& form, const QString& name)
{
    return Use(Usable<QAction>(form, name, "menu row or tool-bar button"), &QAction::trigger);
}

bool choose(QWidget& form, const QString& name, int index)
{
    return choose(form, ArrayName(name, index));
}

bool typeInto(QWidget* box, const QString& text, Then then)
{
    if (!Check(box))
        return false;
    QWidget* target = KeyTarget(box);
    // The box passed its check, but the keys may go to a child that is hidden, disabled or
    // read-only by itself, so the target is checked again.
    if (!target || ReadOnly(target) || !WhyNot(target).isEmpty()) {
        ADD_FAILURE() << "a person cannot type into " << NameOf(box).toStdString();
        return false;
    }
    // Focus comes before the selection, since gaining or losing it can change what is selected.
    target->setFocus(Qt::TabFocusReason);
    const bool shown = SelectAll(target);
    // An empty TEXT sends no keys, so nothing would replace the selection; Backspace deletes it.
    // "old" with an empty TEXT thus ends as an empty box.
    if (!text.isEmpty())
        QTest::keyClicks(target, text);
    else if (shown)
        QTest::keyClick(target, Qt::Key_Backspace);
    if (then == Then::Enter)
        QTest::keyClick(target, Qt::Key_Return);
    else if (then == Then::Leave)
        LoseFocus(target);
    // The keys were sent; a validator or an input mask of the box may still have kept some out.
    return true;
}

bool typeInto(QWidget& form, const QString& name, const QString& text, Then then)
{
    auto* box = Usable<QWidget>(form, name, "box");
    return box && typeInto(box, text, then);
}

bool typeInto(QWidget& form, const QString& name, int index, const QString& text, Then then)
{
    return typeInto(form, ArrayName(name, index), text, then);
}

bool leave(QWidget& form, const QString& name)
{
    auto* box = Usable<QWidget>(form, name, "box");
    if (!box)
        return false;
    QWidget* target = KeyTarget(box);
    // A control without a place for keys, such as a check box, loses the focus itself.
    LoseFocus(target ? target : box);
    return true;
}

bool leave(QWidget& form, const QString& name, int index)
{
    return leave(form, ArrayName(name, index));
}

bool press(QWidget& form, const QString& name, int key, int modifiers)
{
    auto* w = Usable<QWidget>(form, name, "control");
    if (!w)
        return false;
    // Unlike typeInto, this neither sets the focus nor refuses a read-only box: a key such as
    // Return or an arrow has its use there too.
    QWidget* target = KeyTarget(w);
    QTest::keyClick(target ? target : w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    return true;
}

bool pick(QWidget& form, const QString& name, int row)
{
    auto* w = Usable<QWidget>(form, name, "combo or list");
    if (!w)
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (row < 0 || row >= combo->count()) {
            ADD_FAILURE() << name.toStdString() << " has no row " << row << " (" << combo->count() << " rows)";
            return false;
        }
        // The drop-down opened, the row under the pointer and taken with Enter.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // Only moves the highlight in the drop-down; the Return that follows makes the combo take
        // the row and send activated. The index is built with the combo's own column and root,
        // which need not be the model's first.
        list->setCurrentIndex(list->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(list, Qt::Key_Return);
        // Return does not take a disabled row. A handler that puts the combo on another row at
        // once fails here too.
        if (combo->currentIndex() != row) {
            ADD_FAILURE() << name.toStdString() << " did not take row " << row;
            return false;
        }
        return true;
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
        if (!list->model() || row < 0 || row >= list->model()->rowCount(list->rootIndex())) {
            ADD_FAILURE() << name.toStdString() << " has no row " << row;
            return false;
        }
        // The row is clicked in its first column and counted below the view's root, which matters
        // for a model with levels.
        const QModelIndex idx = list->model()->index(row, 0, list->rootIndex());
        list->scrollTo(idx);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(idx).center());
        return true;
    }
    ADD_FAILURE() << name.toStdString() << " of " << form.objectName().toStdString() << " is no combo or list ("
                  << w->metaObject()->className() << ")";
    return false;
}

bool pick(QWidget& form, const QString& name, const QString& text)
{
    // Only reads the rows here. A control that is missing leaves ROW at -1 and goes on to the
    // other pick(), whose lookup reports it before the row is looked at; that one also checks the
    // reach.
    QObject* o = FindControl(form, name);
    int row = -1;
    if (auto* combo = qobject_cast<QComboBox*>(o))
        row = combo->findText(text);
    else if (auto* list = qobject_cast<QAbstractItemView*>(o); list && list->model())
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()) && row < 0; ++r)
            if (list->model()->index(r, 0, list->rootIndex()).data().toString() == text)
                row = r;
    // A control that is neither combo nor list ends here as well, as no row was found in it.
    if (o && row < 0) {
        ADD_FAILURE() << name.toStdString() << " has no row " << text.toStdString();
        return false;
    }
    return pick(form, name, row);
}

bool doubleClickRow(QWidget& form, const QString& name, int row)
{
    auto* list = Usable<QAbstractItemView>(form, name, "list");
    if (!list)
        return false;
    if (!list->model() || row < 0 || row >= list->model()->rowCount(list->rootIndex())) {
        ADD_FAILURE() << name.toStdString() << " has no row " << row;
        return false;
    }
    const QModelIndex idx = list->model()->index(row, 0, list->rootIndex());
    list->scrollTo(idx);
    // The point is taken once, so both presses land on the same spot even if the first click makes
    // the list scroll.
    const QPoint at = list->visualRect(idx).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    DoubleClickAgain(list->viewport(), at);
    return true;
}

bool clickTab(QWidget& form, const QString& name, int index)
{
    auto* w = Usable<QWidget>(form, name, "tab control");
    if (!w)
        return false;
    auto* tabs = qobject_cast<QTabWidget*>(w);
    QTabBar* bar = tabs ? tabs->tabBar() : qobject_cast<QTabBar*>(w);
    if (!bar || index < 0 || index >= bar->count() || !bar->isTabEnabled(index) || !bar->isTabVisible(index)) {
        ADD_FAILURE() << "a person cannot click tab " << index << " of " << name.toStdString();
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    // A click that does not turn the page gives false without recording a failure, unlike the
    // refusals above.
    return bar->currentIndex() == index;
}

bool clickCell(QWidget& form, const QString& name, int row, int col)
{
    return OnCell(form, name, row, col, false);
}

bool doubleClickCell(QWidget& form, const QString& name, int row, int col)
{
    return OnCell(form, name, row, col, true);
}

bool clickHeading(QWidget& form, const QString& name, int col)
{
    auto* grid = Usable<QWidget>(form, name, "grid");
    if (!grid)
        return false;
    QTableView* v = PaneShowing(grid, col);
    if (!v) {
        ADD_FAILURE() << name.toStdString() << " shows no column " << col;
        return false;
    }
    QHeaderView* h = v->horizontalHeader();
    if (!WhyNot(h).isEmpty() || !h->sectionsClickable()) {
        ADD_FAILURE() << "a person cannot click the headings of " << name.toStdString();
        return false;
    }
    // Near its edges a heading is the grip that resizes the column.
    const int grip = h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    // With a grip margin of 4 pixels a heading needs at least 9: at 8 or less the two grips cover
    // it all and a press would start a resize.
    if (h->isSectionHidden(col) || h->sectionSize(col) <= 2 * grip) {
        ADD_FAILURE() << "a person cannot click the heading of column " << col << " of " << name.toStdString() << ": it is "
                      << h->sectionSize(col) << " pixels wide";
        return false;
    }
    // The middle is clear of both grips, and the viewport position allows for scrolling and moved
    // columns: a heading at 200 that is 100 wide is pressed at 250.
    const int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
    const QPoint at(x, qMax(1, h->height() / 2));
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
    // The press makes the marker that shows where a dragged heading would go. In a shown window
    // it stays hidden until the pointer moves; in a window never shown it would count as showing,
    // and the release would be taken for the end of a drag instead of a click.
    if (!h->isVisible())
        for (QWidget* marker : h->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            marker->hide();
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
    return true;
}

} // namespace ks::test
