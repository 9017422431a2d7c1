/*
 * Turns table rows into widgets: MakeRowControl picks the widget from the type held in the row's
 * slot, stores its pointer through that slot and returns what is to be placed, and the two
 * MakeControls put the result into a box or grid layout. The stored pointers are set by the time
 * MakeControls returns, so signals can be connected right after it. MakeLetterRow stands apart and
 * builds its buttons directly.
 */
#include "platform/ui/ControlTable.h"

#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/FormBase.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

namespace ks::ui {

namespace {

// Joins the lambdas below into one overload set, so std::visit picks the one whose parameter type
// matches the slot. A slot type added to ControlSlot needs a lambda here too, or the visit does
// not compile.
template <class... F>
struct ControlMakers : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (the fuzz build's clang).
template <class... F>
ControlMakers(F...) -> ControlMakers<F...>;

// The widgets a row makes, in the order they are placed: one control, an option array's
// buttons, or none (a stretch).
QList<QWidget*> MakeRowControl(QWidget* form, QWidget* parent, const ControlSlot& slot, const char* name, const char* text,
                               int width, int column)
{
    const QString n = QString::fromLatin1(name);
    const QString t = QString::fromLatin1(text);
    // A null member is allowed: the control is still made and placed, but no pointer to it is
    // kept. The slot's type, not its value, chooses the widget, which is how kCaption makes a
    // label.
    auto keep = [](auto** member, auto* control) {
        if (member)
            *member = control;
        return QList<QWidget*>{control};
    };
    auto named = [&n](auto* control) {
        control->setObjectName(n);
        return control;
    };
    // A width of 0 or less leaves the widget's own limits alone, here and in least.
    auto widest = [width](auto* control) {
        if (width > 0)
            control->setMaximumWidth(width);
        return control;
    };
    auto least = [width](auto* control) {
        if (width > 0)
            control->setMinimumWidth(width);
        return control;
    };
    return std::visit(ControlMakers{
                          [&](QLabel** m) { return keep(m, named(new QLabel(t, parent))); },
                          [&](QCheckBox** m) { return keep(m, named(new QCheckBox(t, parent))); },
                          [&](QRadioButton** m) { return keep(m, named(new QRadioButton(t, parent))); },
                          [&](QLineEdit** m) { return keep(m, widest(named(new QLineEdit(parent)))); },
                          [&](QPushButton** m) { return keep(m, widest(named(new QPushButton(t, parent)))); },
                          [&](QComboBox** m) { return keep(m, least(named(new QComboBox(parent)))); },
                          [&](MultiColumnCombo** m) {
                              auto* c = least(new MultiColumnCombo(parent, n));
                              // Column 0 means the combo's shown column is left as made, so a
                              // table cannot ask for column 0 explicitly.
                              if (column > 0)
                                  c->setDisplayCol(column);
                              return keep(m, c);
                          },
                          [&](DateCombo** m) { return keep(m, new DateCombo(parent, n)); },
                          [&](UpDown** m) { return keep(m, new UpDown(parent, n)); },
                          [&](OptionArray** m) {
                              // The option array belongs to form while its buttons are children of
                              // parent, since they are laid out there. The button group makes them
                              // exclusive among themselves, apart from other radio buttons under
                              // the same parent.
                              auto* options = new OptionArray(form, n);
                              auto* group = new QButtonGroup(options);
                              QList<QWidget*> buttons;
                              int i = 0;
                              // Captions number the buttons from 0: "Yes|No" adds Yes as 0 and No
                              // as 1. An empty text still makes one button, without a caption.
                              for (const QString& caption : t.split(QLatin1Char('|'))) {
                                  auto* b = new QRadioButton(caption, parent);
                                  group->addButton(b);
                                  options->add(i++, b);
                                  buttons << b;
                              }
                              if (m)
                                  *m = options;
                              return buttons;
                          },
                          [](Stretch) { return QList<QWidget*>(); },
                      },
                      slot);
}

} // namespace

void MakeControls(QWidget* form, QWidget* parent, QBoxLayout* layout, std::span<const BoxControl> rows)
{
    for (const BoxControl& r : rows) {
        // A stretch has no widget, so it is handled before MakeRowControl, which would return an
        // empty list for it.
        if (std::holds_alternative<Stretch>(r.slot)) {
            layout->addStretch(1);
            continue;
        }
        for (QWidget* w : MakeRowControl(form, parent, r.slot, r.name, r.text, r.width, r.column))
            layout->addWidget(w);
    }
}

void MakeControls(QWidget* form, QWidget* parent, QGridLayout* layout, std::span<const GridControl> rows)
{
    for (const GridControl& r : rows) {
        // An option array's buttons stand one under the other from the row's cell, one row each:
        // its row span is the rows the whole array takes, and a button spanning them would lie
        // over the next one.
        const bool options = std::holds_alternative<OptionArray**>(r.slot);
        int row = r.row;
        // Grid rows carry no shown column, so 0 is passed and a multi-column combo keeps its own.
        // An option array of three captions at row 2 fills rows 2, 3 and 4, so the table must
        // leave those cells free. A Stretch slot adds nothing in a grid.
        for (QWidget* w : MakeRowControl(form, parent, r.slot, r.name, r.text, r.width, 0))
            layout->addWidget(w, row++, r.col, options ? 1 : r.rowSpan, r.colSpan);
    }
}

QWidget* MakeLetterRow(QWidget* form, std::array<QPushButton*, 26>& letters, const char* prefix, int width, bool stretch,
                       const std::function<void(int)>& click)
{
    auto* row = new QWidget(form);
    row->setObjectName(QStringLiteral("vsELetters"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(prefix) + QChar(u'A' + i), row);
        b->setObjectName(ArrayName(QStringLiteral("cmdLetter"), i));
        // Width is applied as given here; 0 does not mean "as made", unlike in the tables.
        b->setMaximumWidth(width);
        // The lambda holds its own copy of click, so the caller's function object may go away, but
        // whatever that function refers to must outlive the buttons' use. With form as the context
        // object, the connection ends when form is destroyed.
        QObject::connect(b, &QPushButton::clicked, form, [click, i] { click(i); });
        layout->addWidget(b);
        // The array only points at the buttons; the row widget owns them, so the pointers are good
        // for as long as the row exists.
        letters[size_t(i)] = b;
    }
    if (stretch)
        layout->addStretch(1);
    return row;
}

} // namespace ks::ui
