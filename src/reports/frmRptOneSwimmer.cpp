/*
 * Builds a report for one athlete from the rows that an athlete-results window lists at the
 * moment. Show ties the dialog to that window, and Create Report copies the rows through
 * LoadReportTable into the report database, writes the header and runs the report file. The copy
 * also sets ReportTitle and ReportPath, so it has to come before the header and the report. The
 * best-marks and DQ boxes filter rows during the copy, while the points box only picks the report
 * file.
 */
#include "reports/frmRptOneSwimmer.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ListedResults.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSplits.h"
#include "results/MultiEventReport.h"
#include "results/TeamResultsGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace ks {

frmRptOneSwimmer::frmRptOneSwimmer(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Report for One Athlete"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    SSFSplits = ui::MakeFrame(this, QStringLiteral("SSFSplits"), "Splits");
    auto* splits = new QVBoxLayout(SSFSplits);
    SSOSplits = ui::MakeOptions(this, QStringLiteral("SSOSplits"), {"None", "Cumulative", "Subtractive"}, splits);
    ui::ShowOption(SSOSplits, 0);
    grid->addWidget(SSFSplits, 0, 0, 2, 1);
    auto* buttons = new QVBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, buttons, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[std::size_t(i)] = b; });
    grid->addLayout(buttons, 0, 1, 2, 1);
    chkFastest = ui::MakeCheck(this, "chkFastest", "Show Only Best Marks");
    chkDQ = ui::MakeCheck(this, "chkDQ", "Include DQs and NSs");
    chkPoints = ui::MakeCheck(this, "chkPoints", "Include Points and Place");
    grid->addWidget(chkFastest, 2, 0, 1, 2);
    grid->addWidget(chkDQ, 3, 0, 1, 2);
    grid->addWidget(chkPoints, 4, 0, 1, 2);
    SSPInfo = ui::MakeInfoPanel(this, QStringLiteral("SSPInfo"));
    SSPInfo->setText(QStringLiteral("Building Report ...."));
    SSPInfo->setVisible(false);
    grid->addWidget(SSPInfo, 5, 0, 1, 2);
    resize(360, 240);
    formLoad(QStringLiteral("frmRptOneSwimmer"));
}

void frmRptOneSwimmer::Show(QWidget* owner, int currentAge)
{
    frmRptOneSwimmer form(owner);
    // ListedResults::of may find no list on OWNER. FromForm then stays null, and SSCPrint_Click
    // returns before anything reads Listed.
    form.Listed = ListedResults::of(owner);
    if (form.Listed)
        form.FromForm = owner;
    form.CurrentAge = currentAge;
    ui::ShowModal(form);
}

// The rows come straight from the window's list, and the callback further down decides which of
// them stay. Listed must be set, which the caller ensures by checking FromForm first.
bool frmRptOneSwimmer::LoadReportTable()
{
    ReportPath = sys::ProgramFolder()
                 + (chkPoints->isChecked() ? QStringLiteral("/Reports/TFITT1SwimmerPoints.rpt")
                                           : QStringLiteral("/Reports/TFITT1Swimmer.rpt"));
    // Emptied even when no splits are asked for, or those of the last report would remain beside
    // the new rows.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RSPLITS"), db::dbFailOnError);
    db::Recordset& list = Listed->dataResults();
    if (!list.IsOpen() || list.RecordCount() == 0) {
        // FillAthleteReportTable is not reached on this path, so the old rows are deleted here.
        gRptDb.Execute(QStringLiteral("DELETE * FROM RTT4ONE"), db::dbFailOnError);
        return false;
    }
    ReportTitle = GetLocalText(2647, "Top Times Report for ") + AthleteReportName(list);
    const int splitMode = SSOSplits->value();
    db::Recordset splits;
    if (splitMode != 0)
        splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
    const bool withStatus = chkDQ->isChecked();
    const bool bestOnly = chkFastest->isChecked();
    // The first row of each event, distance and spec in the list's order stays, and every goal.
    QSet<QString> listed;
    // A value halfway between two whole numbers goes to the even one: 2.5 gives 2 and 3.5 gives 4.
    auto whole = [](const ResultRow& r, const char* field) { return qint32(RoundHalfEven(r.number(QLatin1String(field)))); };
    FillAthleteReportTable(list, CurrentAge, Listed->standardsShown(), [&](const ResultRow& r, db::Recordset&) {
        // Tested before the best-only filter, so a row dropped here never enters LISTED and cannot
        // push out a later mark of the same event.
        if (whole(r, "NT") != 0 && !withStatus)
            return false;
        const int event = int(whole(r, "Result.Event"));
        const qint32 distance = whole(r, "Result.Distance");
        if (bestOnly) {
            // Event 5 over 100 with an empty spec gives the key 5|100| and a later row with that
            // key is a repeat. No marks are compared: the list's order decides which row comes
            // first. Specs that agree in their first 12 characters count as the same.
            const QString group =
                QStringLiteral("%1|%2|%3").arg(event).arg(distance).arg(r.text(QStringLiteral("Result.Ev_Spec")).left(12));
            if (listed.contains(group) && r.text(QStringLiteral("Result.I_R")) != kKindGoal)
                return false;
            listed.insert(group);
        }
        // Only rows that passed the filters get here, so RSPLITS holds no splits of a dropped row.
        if (distance > 0 && splitMode != 0)
            AddSplitsToReport(splits, whole(r, "Result"), event, distance,
                              splitMode == 1 ? kSplitsCumulative : kSplitsSubtractive, whole(r, "Score"));
        return true;
    });
    splits.Close();
    return true;
}

void frmRptOneSwimmer::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // FromForm is a QPointer: it is null when the owner had no list and also once that window has
    // been destroyed. In both cases Listed must not be used.
    if (!FromForm)
        return;
    SSPInfo->setVisible(true);
    // Gives the info panel a chance to be painted before the copy occupies this thread.
    ui::DoEvents();
    bool listed = false;
    {
        // The busy cursor lasts to the end of this block, so it is gone before the message box or
        // the report appears.
        ui::BusyCursor busy;
        listed = LoadReportTable();
        if (listed)
            WriteReportHeader(ReportTitle, QString(), QString(), QString(), QString(), QString());
    }
    SSPInfo->setVisible(false);
    if (!listed) {
        ui::MsgBox(GetLocalText(2587, "No Results to Report."), ui::vbOKOnly, QString(), this);
        return;
    }
    RunReport(ReportPath, {.title = ReportTitle});
}

void frmRptOneSwimmer::LoadFormStrings()
{
    const auto c = ui::CaptionOf;
    // An index of -1 marks a control outside any array, and the empty name addresses the dialog
    // itself. The other names must match those the constructor gave its controls.
    static const std::vector<ui::CaptionItem> table = {
        c("", -1, 1098),        c("chkDQ", -1, 1100),   c("chkFastest", -1, 1101), c("chkPoints", -1, 1102),
        c("SSCPrint", 0, 702),  c("SSCPrint", 1, 222),  c("SSFSplits", -1, 561),   c("SSOSplits", 0, 378),
        c("SSOSplits", 1, 769), c("SSOSplits", 2, 770), c("SSPInfo", -1, 1099),
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
