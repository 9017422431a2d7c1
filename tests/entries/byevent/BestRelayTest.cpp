// The best-relay builder of "Entry by Event": the four fastest ticked athletes on the current
// relay team with its seed time and leg splits, and the best-relay report of relays A, B, ...
#include "EntEvFixture.h"

#include "common/Drive.h"
#include "platform/report/Printing.h"

#include <QCheckBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

using namespace ks;
using ks::test::click;
using ks::test::doubleClickCell;
using ks::test::EntEvReportTest;
using ks::test::EntryEventRow;

namespace {

class BestRelayTest : public EntEvReportTest {
protected:
    void SetUp() override
    {
        EntEvReportTest::SetUp();
        team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        meet = makeMeet(QStringLiteral("O"));
        relayEvent = addEntryEvent(meet, EntryEventRow{.mtEv = 1, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    }
    // Athletes named in list order with their best 100 Dash (0: none).
    QList<qint32> athletes(const QList<qint32>& times)
    {
        QList<qint32> out;
        for (int i = 0; i < times.size(); ++i) {
            const qint32 a =
                addAthlete(team, QStringLiteral("Runner%1").arg(QChar('A' + i)), QStringLiteral("R"), QDate(2008, 3, 1));
            if (times[i] > 0)
                addResult(a, 1, 100, times[i]);
            out << a;
        }
        return out;
    }
    void openForTeam()
    {
        ASSERT_TRUE(open(meet));
        forTeam(team);
    }
    qint32 ath(int position) { return qint32(scalar(QStringLiteral("SELECT [ATH(%1)] FROM RELAY").arg(position)).nzLong()); }
    QString splits()
    {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset("SELECT SplitIndex, Split, RelayLeg FROM ESPLITS ORDER BY SplitIndex", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1:%2%3").arg(rs.Value(0).nzLong()).arg(rs.Value(1).nzLong()).arg(rs.Value(2).nzString());
        return out.join(' ');
    }

    qint32 team = 0, meet = 0, relayEvent = 0;
};

} // namespace

TEST_F(BestRelayTest, FindBestRelayPutsTheFastestOnLegsOneToFour)
{
    // Equal times: the athlete listed first stays ahead.
    const QList<qint32> a = athletes({1250, 1180, 1300, 1180, 1400, 0});
    openForTeam();
    click(*window, "SSCNew");
    click(*window, "SSCBest", 0);
    EXPECT_EQ((QList<qint32>{ath(1), ath(2), ath(3), ath(4)}), (QList<qint32>{a[1], a[3], a[0], a[2]}));
    EXPECT_EQ(ath(5), 0);
    EXPECT_EQ(count("SELECT Score FROM ENTRY WHERE I_R='R'"), 1180 + 1180 + 1250 + 1300);
    EXPECT_EQ(splits(), "0:1180 1:1180 2:1250 3:1300");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE I_R='E' AND MISC='A'"), 4);
    EXPECT_EQ(scalar("SELECT Ex FROM ENTRY WHERE I_R='E' AND ATHLETE=?", {a[2]}).nzString(), "4");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // Runners on it already: refused.
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCBest", 0);
    EXPECT_EQ(messages(), QStringList{"You must clear all Relay runners from the A relay before running this option."});
}

TEST_F(BestRelayTest, RelayLegSplitsAndTheFourBestTicks)
{
    const QList<qint32> a = athletes({1250, 1200, 1300, 1350, 1400});
    // Athlete 4's relay-leg split beats everyone.
    addResult(a[4], 1, 100, 1100, QStringLiteral("N"));
    openForTeam();
    // Athlete 2 is not for the best relay.
    window->TDBGAthlete->setRow(rowOf(a[1]));
    window->TDBGAthlete->toggleCell(rowOf(a[1]), 5);
    EXPECT_FALSE(window->IsForBest(a[1]));
    window->chkUseSplits->setChecked(true);
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCBest", 0);
    EXPECT_EQ(messages(), QStringList{"You must add a 'New Relay' before 'Find Best Relay'."});
    click(*window, "SSCNew");
    click(*window, "SSCBest", 0);
    EXPECT_EQ((QList<qint32>{ath(1), ath(2), ath(3), ath(4)}), (QList<qint32>{a[4], a[0], a[2], a[3]}));
    EXPECT_EQ(splits(), "0:1100* 1:1250 2:1300 3:1350");
    // The split list shows them on a right click, the relay leg's row light green.
    emit window->TDBGRelay->MouseDown(Qt::RightButton, {}, 0, 0);
    ASSERT_EQ(window->TDBGSplits->rowCount(), 4);
    EXPECT_EQ(window->TDBGSplits->cellText(0, 0), "1      11.00");
    EXPECT_EQ(window->TDBGSplits->cellStyle(0, 0).backColor, QColor(192, 255, 192));
    // A split written again without a relay leg's time loses its "*".
    window->AddRelayEntrySplit(qint32(scalar("SELECT RELAY FROM RELAY").nzLong()), 0, 1120, false);
    EXPECT_EQ(splits(), "0:1120 1:1250 2:1300 3:1350");
    // Taking a runner off drops the team's splits.
    host.queueAnswer(ui::vbYes);
    doubleClickCell(*window, "TDBGRSwimmers", 1, 1);
    EXPECT_EQ(splits(), "");
}

TEST_F(BestRelayTest, ReportOfNineGivesRelaysAAndB)
{
    athletes({1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900});
    openForTeam();
    click(*window, "SSCBest", 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(reportRows("SELECT COUNT(*) FROM BESTRELAY"), 10);
    EXPECT_EQ(reportRows("SELECT COUNT(*) FROM BESTRELAY WHERE Letter='B' AND Seq=0"), 1);
    EXPECT_EQ(reportRows("SELECT COUNT(*) FROM RATHINFO"), 8);
    EXPECT_EQ(reportRows("SELECT MAX(Age) FROM BESTRELAY"), 16);
    db::Recordset rs =
        gRptDb.OpenRecordset("SELECT Score, TeamCode FROM BESTRELAY WHERE Letter='A' AND Seq=0", db::dbOpenSnapshot);
    EXPECT_EQ(rs.Value(0).nzString(), "     50.00");
    EXPECT_EQ(rs.Value(1).nzString(), "ABC");
    rs.Close();
    for (const char* t :
         {"Best Relay Report", "Relay A", "Relay B", "R RunnerA", "R RunnerH", "Leg 4", "50.00", "1:06.00", "01-Jun-24"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t << "\n" << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("R RunnerI"));

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    const QString pdf = homeFile("bestrelay.pdf");
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Relay A")) << text.toStdString();
    EXPECT_TRUE(text.contains("R RunnerE")) << text.toStdString();
}

TEST_F(BestRelayTest, ReportRefusalsAndCancel)
{
    athletes({1100, 1200, 1300});
    ASSERT_TRUE(open(meet));
    // No "For Team": no report.
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCBest", 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("You must first select a Team for Relays."));
    forTeam(team);
    host.clear();
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCBest", 1);
    EXPECT_EQ(messages(), (QStringList{"Not enough athletes for a relay", "Not enough eligible Times to build best relay."}));
    EXPECT_EQ(shown, 0);

    // Cancelled: the relay under way is written, no report is shown, the next run is whole.
    athletes({1400, 1500, 1600, 1700, 1800});
    window->GetAthletes();
    host.clear();
    host.queueAnswer(ui::vbYes);
    // Cancel shows only while the report runs: it is clicked when the run lets events through.
    QTimer::singleShot(0, window, [this] { click(*window, "cmdCancelPrint"); });
    click(*window, "SSCBest", 1);
    EXPECT_EQ(messages(), QStringList{"          Cancel this report?"});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(reportRows("SELECT COUNT(*) FROM BESTRELAY"), 5);
    EXPECT_FALSE(window->CancelPrint);
    click(*window, "SSCBest", 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reportRows("SELECT COUNT(*) FROM BESTRELAY"), 10);
}
