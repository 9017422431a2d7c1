/*
 * Copies the codes from the team database into the report database's own CODE table, then writes
 * the header row and runs the template on that copy. The steps depend on their order, because the
 * template is started only after the copy is committed.
 */
#include "reports/CodesReport.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

namespace ks {

void CodesReport()
{
    ui::BusyCursor busy;
    db::Recordset codes = gDb.OpenRecordset(QStringLiteral("Select * from CODE order by type,abbr"), db::dbOpenSnapshot);
    // Checked before anything is deleted, so with no codes the copy of the last run also stays.
    if (codes.Eof()) {
        codes.Close();
        ui::MsgBox(GetLocalText(6260, "No codes to report"), ui::vbOKOnly);
        return;
    }
    // All or nothing: a failure leaves the copy of the last run.
    db::Transaction transaction(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM CODE"));
    db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("CODE"), db::dbOpenTable);
    for (; !codes.Eof(); codes.MoveNext()) {
        copy.AddNew();
        for (const char* field : {"Abbr", "Desc", "Type"})
            copy.SetValue(QLatin1String(field), codes.Value(QLatin1String(field)));
        copy.Update();
    }
    // The table is closed before the commit, and the commit comes before the report, which must
    // find the finished rows.
    copy.Close();
    transaction.commit();
    codes.Close();

    const QString title = GetLocalText(3077, "Codes Report");
    WriteReportHeader(title, gOptRptUCase ? QStringLiteral("Y      ") : QStringLiteral("N      "), QString(), QString(),
                      QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFCodes.RPT"), {.title = title});
}

} // namespace ks
