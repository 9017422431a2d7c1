#pragma once
// The windows one subsystem opens of another, by the form's name. The subsystem folders stand side
// by side and include none of each other's window headers: the table that makes each form is
// app's (app/WindowOpeners.cpp), and a window asks it here.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace ks {

// Opens FORM ("frmRptTeams", "frmTeamResults") over OWNER with ARGS, what its opener hands it
// (ARGS names them per form in the table). Answers what the form answers: the new window as a
// QObject*, a choice the dialog returns, or an invalid value (a form with nothing to answer, or a
// name the table lacks).
QVariant OpenWindow(const QString& form, QWidget* owner, const QVariantMap& args = {});

// OpenWindow's answer as the window it opened; null when it answered none.
inline QWidget* WindowOf(const QVariant& answer)
{
    return qobject_cast<QWidget*>(answer.value<QObject*>());
}

// The same opening as a function of the owner alone, for the places that take an opener.
std::function<void(QWidget* owner)> WindowOpener(const QString& form, const QVariantMap& args = {});

} // namespace ks
