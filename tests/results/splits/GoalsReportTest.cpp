// The goals report from the goals window's print command: the report rows of the goals in order
// with their splits and the per-mile time of a two-mile goal, the header row and its option text,
// the template rendered, and both messages of a report with nothing to print.
#include "SplitsFixture.h"

#include "base/ShellLink.h"
#include "common/Drive.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "results/frmGoals.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ks;
using ks::test::choose;
using ks::test::SplitsTest;

namespace {

// Runs the goals report from typing to page: typed goals become RESULT rows, printing turns them
// into rows of the report database, and the laid-out pages are read back as text. typeAndPrint
// works the goals window as a modal dialog, while a hook in place of the preview counts previews
// and copies their text. The tests then compare the tables in gRptDb, the page texts and the
// messages. SetUp must put the report files and database in place before anything prints.
class GoalsReportTest : public SplitsTest {
protected:
    void SetUp() override
    {
        SplitsTest::SetUp();
        // What ships beside the program and the report database's own check.
        QDir().mkpath(homeFile(QStringLiteral("Reports")));
        QStringList shipped{QStringLiteral("ksimprul.txt")};
        for (const QString& name : QDir(sys::ResourceFolder() + QStringLiteral("/Reports")).entryList(QDir::Files))
            shipped << QStringLiteral("Reports/") + name;
        for (const QString& rel : shipped) {
            const QString to = homeFile(rel);
            // QFile::copy does not overwrite, so a file left in the home folder would make it
            // fail. It also carries over the source's permissions, which is why write access is
            // set afterwards.
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + rel, to)) << rel.toStdString();
            QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        ASSERT_TRUE(test::CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(" | ").toStdString();
        // Drops what the database check may have reported, so that a test's messages are its own.
        host.clear();
        // Samples gCurrentMeet here because its value during printing can't be seen once the print
        // command has returned. Only the latest preview's texts are kept.
        gShell.showReportPreview = [this](bool) {
            ++previews;
            texts.clear();
            const report::PageModel& m = gRptReport->pages();
            for (int p = 0; p < m.pageCount(); ++p)
                texts << m.texts(p);
            meetWhilePrinting = gCurrentMeet;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not outlive it. The report is released before
        // its database closes, and the capitals option is a global that would carry over into the
        // next test.
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        gOptRptUCase = false;
        CloseReportsDB();
        SplitsTest::TearDown();
    }

    // Types GOALS ({event, distance, text}) for the athlete outdoors, then prints.
    void typeAndPrint(const QList<std::tuple<int, qint32, QString>>& goals, const std::function<void(frmGoals&)>& before = {})
    {
        gCurrentAthlete = athlete;
        // ShowGoals runs the dialog modally, so the handler has to be queued before the call.
        host.queueModal(QStringLiteral("frmGoals"), [&](QDialog& d) {
            auto& g = dynamic_cast<frmGoals&>(d);
            goalMeet = g.GoalMeet();
            for (const auto& [event, distance, text] : goals) {
                // Column 1 holds the event and column 0 the distance. A goal without a matching
                // row is skipped silently and comes to light only in the test's later comparisons.
                for (int r = 0; r < g.TDBGMtEvents->rowCount(); ++r)
                    if (g.TDBGMtEvents->cellValue(r, 1).toInt() == event && g.TDBGMtEvents->cellValue(r, 0).toInt() == distance) {
                        g.TDBGMtEvents->setRow(r);
                        g.TDBGMtEvents->setCol(2);
                        g.TDBGMtEvents->setCellValue(r, 2, text);
                    }
            }
            // Called once the goals are typed, so that it can look up their RESULT keys, and
            // before printing reads them.
            if (before)
                before(g);
            choose(g, "mnuPrint");
            choose(g, "SSCTool", 6);
        });
        ShowGoals(nullptr, false);
    }
    QStringList reportRows(const QString& sql, const QStringList& fields)
    {
        QStringList out;
        // Nulls come out as empty fields. The tests' queries have no ORDER BY, so rows are
        // compared in the order the table returns them.
        db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& f : fields)
                row << rs.Value(f).nzString();
            out << row.join(QLatin1Char('|'));
        }
        rs.Close();
        return out;
    }
    qint32 goalOf(int event, qint32 distance)
    {
        // The athlete is not part of the condition, so a test should keep to one goal for an event
        // and distance.
        return number("SELECT Result FROM RESULT WHERE I_R='G' AND Event=? AND Distance=?", {event, distance});
    }

    int previews = 0;
    QStringList texts;
    qint32 goalMeet = 0;
    qint32 meetWhilePrinting = -1;
};

TEST_F(GoalsReportTest, GoalsInOrderWithSplitsAndThePerMileTime)
{
    gCurrentMeet = meet;
    // clang-format off
    typeAndPrint({{2, 3200, "10:30.0"}, {3, 20, "10:00.00"}, {9, 0, "1.78"}, {3, 10, "4:50.00"}, {2, 800, "2:05.3"},
                  {1, 400, "55.0"}, {1, 400, ""}},
                 // clang-format on
                 [&](frmGoals&) { addSplit(goalOf(2, 800), 2, 6000); });
    ASSERT_EQ(previews, 1) << messages().join(" | ").toStdString();
    EXPECT_EQ(gCurrentMeet, meet);
    EXPECT_EQ(meetWhilePrinting, goalMeet);
    // The goals were typed out of order; the rows come by event, then distance. Mile distances are
    // in tenths, so 20 is 2 miles and 10:00.00 / 2 gives 5:00.00 in CONVERTED, which stays empty
    // for the single mile.
    EXPECT_EQ(
        reportRows("SELECT * FROM RMEETI", {"INTEVENT", "INTDIST", "DISTANCE", "EVENT", "SCORE", "CONVERTED", "SEX", "EVENTSEX"}),
        (QStringList{"2|800|800m|Run|2:05.30||M|M", "2|3200|3200m|Run|10:30.00||M|M", "3|10|1|Mile Run|4:50.00||M|M",
                     "3|20|2|Mile Run|10:00.00|5:00.00|M|M", "9|0||High Jump|1.78m||M|M"}));
    // CONVT is in hundredths: 2:05.30 is 125.30 seconds, hence 12530. SPLIT carries the goal's
    // RESULT key, which is also the SPLITID in RSPLITS.
    EXPECT_EQ(reportRows("SELECT * FROM RMEETI WHERE INTEVENT=2 AND INTDIST=800", {"SPLIT", "CONVT", "ATHLETE", "MEETID", "I_R"}),
              QStringList{QStringLiteral("%1|12530|%2|%3|").arg(goalOf(2, 800)).arg(athlete).arg(goalMeet)});
    // The added split of 6000 hundredths fills F(0) as 1:00.00, and the goal's own time follows it
    // in F(1).
    EXPECT_EQ(reportRows("SELECT * FROM RSPLITS", {"SPLITID", "F(0)", "F(1)", "F(2)"}),
              QStringList{QStringLiteral("%1|1:00.00|2:05.30|").arg(goalOf(2, 800))});
    const QStringList header = reportRows("SELECT * FROM RPTWINKS", {"Title", "SortBy", "TeamLine", "MeetLine"});
    EXPECT_EQ(header, QStringList{"Goals - Outdoors for A Runner|NSM   ||"});
    // the template prints them
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* piece : {"Goals - Outdoors for ", "800m Run", "2:05.30", "2 Mile Run", "5:00.00", "1.78m", "1:00.00"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(piece))) << piece << "\n" << all.toStdString();
    // The 400 was typed and then emptied, so it must not print.
    EXPECT_FALSE(all.contains(QStringLiteral("400m Dash")));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(GoalsReportTest, CapitalsOption)
{
    gOptRptUCase = true;
    typeAndPrint({{2, 800, "2:05.3"}});
    ASSERT_EQ(previews, 1);
    // The first letter of SortBy is the capitals option, Y here and N by default; the trailing
    // blanks belong to the value.
    EXPECT_TRUE(reportRows("SELECT * FROM RPTWINKS", {"SortBy"}) == QStringList{"YSM   "});
    EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("800M RUN")));
}

TEST_F(GoalsReportTest, NothingToReport)
{
    // A marker row shows whether printing got as far as clearing the table.
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT, SCORE) VALUES (1, 'old')");
    host.queueAnswer(ui::vbOK);
    typeAndPrint({});
    EXPECT_EQ(messages(), QStringList{"No Goals to report."});
    EXPECT_EQ(reportRows("SELECT * FROM RMEETI", {"SCORE"}), QStringList{"old"}); // untouched
    host.clear();
    host.queueAnswer(ui::vbOK);
    // A goal typed and then emptied takes the other path: RMEETI is cleared, marker included,
    // before the message, which differs from the first only in its capital R.
    typeAndPrint({{2, 800, "2:05.3"}, {2, 800, ""}});
    EXPECT_EQ(messages(), QStringList{"No Goals to Report."});
    EXPECT_TRUE(reportRows("SELECT * FROM RMEETI", {"SCORE"}).isEmpty());
    EXPECT_EQ(previews, 0);
}

} // namespace
