// The blank score sheets: a title from the sex and the age boxes, and for the finish line a
// numbered line per lane.
#include "reports/frmRptScoreSheets.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ks {

// Each part brings its own leading space and is left out when its box is empty or no sex is
// chosen, so the result can be appended to any title. Low age 10 alone gives " Low Age: 10".
QString frmRptScoreSheets::GenderAgeSubTitle() const
{
    QString s = SSOSex->value() == 1   ? QStringLiteral(" - Male ")
                : SSOSex->value() == 2 ? QStringLiteral(" - Female ")
                                       : QString();
    if (!txtAge[0]->text().isEmpty())
        s += QStringLiteral(" Low Age: ") + txtAge[0]->text();
    if (!txtAge[1]->text().isEmpty())
        s += QStringLiteral(" High Age: ") + txtAge[1]->text();
    return s;
}

int frmRptScoreSheets::laneCount() const
{
    // A half goes to the even neighbour: 7.5 and 8.5 both give 8 lanes.
    return int(RoundHalfEven(ValText(txtLanes->text())));
}

// Runs a sheet that needs no rows of its own: the template gets only the header row, which must be
// written before the report reads it.
void frmRptScoreSheets::GenericFieldReport(int titleId, const char* title, const QString& templateName)
{
    const QString t = GetLocalText(titleId, title) + GenderAgeSubTitle();
    try {
        // "S" puts boys and girls on one page.
        WriteReportHeader(t, chkGender->isChecked() ? QStringLiteral("S") : QString(), QString(), QString(), QString(),
                          QString());
        RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/") + templateName, {.title = t});
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly, QString(), this);
    }
}

// Builds a numbered row per lane in RMEETI and prints them. An error at any step ends in a
// message, and the steps after it, the report included, are skipped.
void frmRptScoreSheets::BlankRunningReport()
{
    try {
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"), db::dbFailOnError);
        db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
        // A lane count below 1 adds no row, and the sheet is then run on an empty table.
        for (int lane = 1; lane <= laneCount(); ++lane) {
            out.AddNew();
            // The event columns get empty texts and zeros rather than staying unset, as RMEETI
            // also serves the sheets of a real meet; only the lane number differs from row to row.
            for (const char* text : {"EVENTSEX", "MEET", "DISTANCE", "EVENT"})
                out.SetValue(QLatin1String(text), db::Variant(QString()));
            for (const char* zero : {"INTDIST", "INTEVENT", "SPLIT"})
                out.SetValue(QLatin1String(zero), db::Variant(0));
            out.SetValue(QStringLiteral("COMP_NO"), db::Variant(lane));
            out.Update();
        }
        // Closed before the report runs, so that the report finds the finished rows.
        out.Close();
        reportPath_ = sys::ProgramFolder() + QStringLiteral("/Reports/TFScoreRunning.rpt");
        // A fixed English title: the string tables have none for it.
        const QString title = QStringLiteral("Finish Line Sheet") + GenderAgeSubTitle();
        WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
        RunReport(reportPath_, {.title = title, .onePerPage = true});
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly, QString(), this);
    }
}

} // namespace ks
