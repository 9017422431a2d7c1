#pragma once
// What a person sees of a laid-out window: controls that stand over one another.
#include <QAbstractButton>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace ks::test {

// The pairs of FORM's shown buttons, check boxes and option buttons whose areas overlap, as
// "name / name" (the window is shown and laid out first).
inline QStringList OverlappingButtons(QWidget& form)
{
    QList<QAbstractButton*> shown;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&form) && b->window() == &form && !b->geometry().isEmpty())
            shown << b;
    auto area = [&form](const QWidget* w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
    QStringList out;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (!shown[i]->isAncestorOf(shown[j]) && !shown[j]->isAncestorOf(shown[i])
                && area(shown[i]).intersects(area(shown[j])))
                out << shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName();
    return out;
}

} // namespace ks::test
