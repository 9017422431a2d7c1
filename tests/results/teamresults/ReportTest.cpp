// The report of combined events with their components: the RMEETI rows in the order of the list,
// the template by the last sort, and no report for an empty list; outside Multi the meet results
// reports.
#include "TeamResultsFixture.h"

#include "base/ShellLink.h"
#include "common/Drive.h"
#include "data/OpenDatabase.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptMeet.h"
#include "results/MultiEventReport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ks::test {

// Runs the report without a preview window: SetUp replaces the shell's preview hook with one that
// reads the finished report's pages into texts and its title into templateName. Tests print, then
// check these and the RMEETI rows.
class TeamResultsReportTest : public TeamResultsTest {
protected:
    void SetUp() override
    {
        TeamResultsTest::SetUp();
        // QFile::copy makes no folders and refuses to overwrite, so Reports must exist and the
        // copies must be new in the test's home folder.
        QDir().mkpath(homeFile(QStringLiteral("Reports")));
        for (const char* name : {"Reports/DUVResultsMultiEvent.rpt", "Reports/DUVResultsMultiName.rpt", "ksimprul.txt"})
            ASSERT_TRUE(
                QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(name), homeFile(QLatin1String(name))));
        ASSERT_TRUE(CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr));
        // A fixed paper size keeps the page layout independent of the printers on the machine.
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        gShell.showReportPreview = [this](bool) {
            // The count adds up over a test, while texts and templateName hold the last report
            // only.
            ++shown;
            texts.clear();
            for (int p = 0; p < gRptReport->pages().pageCount(); ++p)
                texts << gRptReport->pages().texts(p);
            templateName = gRptReport->title();
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it goes first. The report is released before its
        // database is closed, and the base class comes last.
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        CloseReportsDB();
        TeamResultsTest::TearDown();
    }
    frmTeamResults* multiWithSub(qint32 teamKey)
    {
        frmTeamResults* w = openForTeam(teamKey);
        w->optTF->select(tfMulti);
        click(*w, "chkShowSub");
        return w;
    }
    QStringList rmeeti(const char* field)
    {
        QStringList out;
        // No ORDER BY: the values come in the order the table gives its rows. Null reads as an
        // empty text.
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RMEETI"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(QLatin1String(field)).nzString();
        rs.Close();
        return out;
    }
    int shown = 0;
    QStringList texts;
    QString templateName;
};

TEST_F(TeamResultsReportTest, AHeptathlonPrintsWithItsEvents)
{
    const Scenario s = makeScenario();
    exec(QStringLiteral("UPDATE RESULT SET EX='X' WHERE RESULT=?"), {s.annHeptHurdles});
    frmTeamResults* w = multiWithSub(s.teamA);
    // The total comes first, then its components in the order of their mtEvX, 1 and 2; the stored
    // rows must follow this list.
    ASSERT_EQ(listed(w), (QList<qint32>{s.annHept, s.annHeptHurdles, s.annHeptHigh}));
    EXPECT_TRUE(w->SSCTool[4]->isEnabled());
    choose(*w, "SSCTool", 4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rmeeti("SPLIT"),
              (QStringList{QString::number(s.annHept), QString::number(s.annHeptHurdles), QString::number(s.annHeptHigh)}));
    // The exhibition time reads plain: the "X" goes before metric field marks and totals only.
    EXPECT_EQ(rmeeti("SCORE"), (QStringList{QStringLiteral("5000"), QStringLiteral("14.50"), QStringLiteral("1.60m")}));
    EXPECT_EQ(rmeeti("EX"), (QStringList{QString(), QStringLiteral("X"), QString()}));
    // The high jump alone has a conversion: 160 cm is 62.99 inches, shown as 5-03.00.
    EXPECT_EQ(rmeeti("CONVERTED"), (QStringList{QString(), QString(), QStringLiteral("5-03.00")}));
    EXPECT_EQ(rmeeti("EVENT"),
              (QStringList{QStringLiteral("Heptathlon"), QStringLiteral("Hurdles"), QStringLiteral("High Jump")}));
    EXPECT_EQ(templateName, QStringLiteral("Multi-Event Results by Name"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Multi-Event Report with Sub-Events")))
        << texts.join(QLatin1Char('|')).toStdString();
    // QStringList::contains compares whole entries, so a printed X14.50 would not count as 14.50.
    EXPECT_TRUE(texts.contains(QStringLiteral("14.50"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("X14.50"))) << texts.join(QLatin1Char('|')).toStdString();

    // Sorted by event: the other template.
    clickHeading(*w, "TDBGResults", colEvent);
    w->PrintMultiWithSubEvents();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(templateName, QStringLiteral("Multi-Event Results by Event"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Heptathlon")));
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsReportTest, AnEmptyListRunsNoReport)
{
    const Scenario s = makeScenario();
    // Team BBB has just Dan's 100m, so the combined events list stays empty.
    frmTeamResults* w = multiWithSub(s.teamB);
    ASSERT_TRUE(listed(w).isEmpty());
    w->PrintMultiWithSubEvents();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(rmeeti("SPLIT").isEmpty());
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsReportTest, OutsideMultiThePrintButtonOpensTheMeetResultsReports)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    ASSERT_TRUE(w->SSCTool[4]->isEnabled());
    ASSERT_TRUE(w->mnuResultsReports->isEnabled());
    const qint32 kept = gCurrentMeet;
    bool shown = false;
    // The lambda runs while the dialog is open inside trigger(), so its references to locals hold.
    // The cast throws if another dialog comes, and close() lets the modal call return.
    host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
        auto& form = dynamic_cast<frmRptMeet&>(d);
        shown = true;
        EXPECT_FALSE(form.forLabels);
        EXPECT_FALSE(form.forEligibility);
        form.close();
    });
    w->mnuResultsReports->trigger();
    EXPECT_TRUE(shown);
    // Opening the reports from here must leave the current meet as it was.
    EXPECT_EQ(gCurrentMeet, kept);
}

} // namespace ks::test
