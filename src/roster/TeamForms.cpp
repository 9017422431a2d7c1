/*
 * Closes the frame around a form, stores one row and runs a counted statement; a failed row write
 * is thrown on to the caller, while a failed statement is reported here.
 */
#include "roster/TeamForms.h"

#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace ks {

void CloseFrameLater(QWidget* form)
{
    // Queued, so that the frame closes from the event loop, after the form's own closing has
    // returned. A form in no such frame is left alone.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

void WriteRow(db::Recordset& rs, bool edit, const std::function<void()>& fill)
{
    if (edit)
        rs.Edit();
    else
        rs.AddNew();
    try {
        fill();
        rs.Update();
    } catch (...) {
        IgnoreFailure([&] { rs.CancelUpdate(); }); // the failure in flight is the one the caller hears of
        throw;
    }
}

std::optional<qint64> ExecuteCounted(const QString& source, const QString& sql, const db::Params& params)
{
    qint64 changed = 0;
    if (!RunHandledStep(
            [&] {
                gDb.Execute(sql, db::dbFailOnError, params);
                changed = gDb.RecordsAffected();
            },
            ReportFailureAs(source)))
        return std::nullopt;
    // Zero means the statement ran and changed nothing, unlike the empty answer after a failure.
    return changed;
}

} // namespace ks
