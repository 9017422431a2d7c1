/*
 * Runs a window's steps under the shared error handling: LoadStep swallows a failure after a
 * message, DeleteCurrentRow reports it through the handler and answers false, and InOneTransaction
 * lets it pass to the caller.
 */
#include "base/WindowSteps.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

namespace ks {

void LoadStep(QWidget* owner, const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        const PendingError e = CurrentError();
        ui::MsgBox(GetLocalText(2328, "Form_Load: ") + e.description + GetLocalText(1596, " Error Number: ")
                       + QString::number(e.number),
                   ui::vbOKOnly, QString(), owner);
    }
}

bool DeleteCurrentRow(const QString& source, ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list,
                      const std::function<void()>& toCurrentRow)
{
    db::Bookmark next;
    const bool goOn = RunHandledStep(
        [&] {
            toCurrentRow();
            list.Delete();
            // The row to show next is worked out inside the handled step, straight after the
            // deletion; when the handler gives up, the list is not shown again.
            next = ui::RowAfterDelete(list);
        },
        ReportFailureAs(source));
    if (!goOn)
        return false;
    ui::ShowListAt(grid, model, list, next);
    return true;
}

void InOneTransaction(db::Database& database, const std::function<void()>& work)
{
    db::Transaction transaction(database);
    // An exception here skips the commit, so the transaction ends uncommitted.
    work();
    transaction.commit();
}

void ExitToMainForm(QWidget* form)
{
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmMeets")))
        ui::CloseForm(w);
    ui::CloseForm(form);
}

} // namespace ks
