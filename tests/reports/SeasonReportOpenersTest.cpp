// The team, registration and season reports as a coach prints them: from their rows of the Reports
// and Labels menus, and from the team browser, the coaches window and the meet browser, each
// dialog's print button leading to the preview of its report.
#include "ReportPreviewFixture.h"

#include "app/frmPrint.h"
#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "data/DatabasePassword.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "meets/frmEvent.h"
#include "meets/frmMeets.h"
#include "platform/db/Workspace.h"
#include "records/frmStan.h"
#include "roster/frmCoaches.h"
#include "roster/frmTeam.h"

#include <QDate>
#include <functional>

using namespace ks;
using ks::test::ReportTexts;

namespace {

// Runs the real main window on a freshly seeded team file and checks that each way into a report
// ends in a preview holding the seeded data. seasonTeam() builds the file, and startWith() opens
// the window on it. Printing goes through printFrom(), which queues handlers for the report dialog
// and its preview before the opening action runs, because that action blocks while the dialog is
// up. The texts are read from the global gRptReport while the preview is showing, and the tests
// look in them for a value that seasonTeam() or the test itself planted.
class SeasonReportOpenersTest : public ks::test::MainWindowTest {
protected:
    // A new team database with one team, its head coach, a registered athlete, a meet the team
    // placed in and the athlete's scored result.
    QString seasonTeam()
    {
        const QString path = makeTeam();
        db::Database d = db::DBEngine().OpenDatabase(path, true, false, DatabaseConnect());
        const auto run = [&d](const char* sql, const db::Params& params = {}) {
            d.Execute(QString::fromLatin1(sql), db::dbFailOnError, params);
        };
        // The tables are emptied so that the INSERT ... SELECT statements below, which have no
        // WHERE, add one row each. A team left over from makeTeam() would give a second head coach
        // and a second Amy Adams.
        for (const char* table : {"RESULT", "RELAY", "MTEVENT", "MEET", "COACHES", "ATHLETE", "TEAM", "TMREG", "ATHREG"})
            d.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(table));
        run("INSERT INTO TMREG (TEAM_REG, TREG_NAME) VALUES (1, 'Club')");
        run("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES ('A', 'Track')");
        run("INSERT INTO TEAM (TCode, TName, TAddr, TCity, TState, TZip, TEAM_REG) "
            "VALUES ('RED', 'Red Wings', '1 Stadium Way', 'Dover', 'DE', '19901', 1)");
        // The TEAM insert names no key, so the rows that depend on it read the key back with
        // SELECT Team FROM TEAM.
        run("INSERT INTO COACHES (Team, CName, Head) SELECT Team, 'Lee Head', True FROM TEAM");
        run("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, REG3, CURR_YR) "
            "SELECT Team, 'Adams', 'Amy', 'F', ?, 'A', '26' FROM TEAM",
            {db::Variant(QDate(2010, 3, 4))});
        run("INSERT INTO MEET (MNAME, START, [END], MEET_PLACE, TEAMS_IN, LOCATION, OUT_DOOR, MEET_KIND) "
            "VALUES ('Spring Open', ?, ?, 1, 3, 'Oak Park', 'O', 'T')",
            {db::Variant(QDate(2026, 4, 5)), db::Variant(QDate(2026, 4, 5))});
        // MEET and ATHLETE are joined without a condition; with one row in each, the product is a
        // single result that carries both keys.
        run("INSERT INTO RESULT (MEET, ATHLETE, TEAM, I_R, EVENT, DISTANCE, SCORE, POINTS, PLACE, F_P) "
            "SELECT M.Meet, A.Athlete, A.Team, 'I', 1, 100, 1250, 1000, 1, 'F' FROM MEET M, ATHLETE A");
        // Closed before the path is returned, because the caller starts the main window on the
        // same file.
        d.Close();
        return path;
    }

    // Opens a report dialog through OPEN, prints through the button CLICK names and closes the
    // preview; the preview's texts (empty when none showed).
    QStringList printFrom(const std::function<void()>& open, const QString& button, int index = -1)
    {
        // Both handlers write to this local by reference. They run inside open(), before this
        // function returns, so the reference stays valid.
        QStringList seen;
        host.queueModal([&](QDialog& d) {
            // The preview handler is queued before the click, since the click itself brings the
            // preview up and does not return until it is closed.
            host.queueModal([&](QDialog& preview) {
                // Any other dialog that turns up here, such as a message, is closed unread, so the
                // result stays empty and the caller's text check fails.
                if (dynamic_cast<frmPrint*>(&preview))
                    seen = ReportTexts(*gRptReport);
                preview.close();
            });
            // A negative index means a button that stands alone; 0 or more picks an element of a
            // control array.
            EXPECT_TRUE(index < 0 ? ks::test::click(d, button) : ks::test::click(d, button, index))
                << d.objectName().toStdString();
            d.close();
        });
        open();
        return seen;
    }
    QStringList printFromMenu(const char* row, const QString& button, int index = -1)
    {
        QAction* a = action(QString::fromLatin1(row));
        // ASSERT cannot be used in a function that returns a value, so a missing action is
        // reported here and then left by hand. A disabled action is reported too, but still
        // triggered; Qt ignores that, and the result is empty.
        EXPECT_TRUE(a && a->isEnabled()) << row;
        if (!a)
            return {};
        return printFrom([a] { a->trigger(); }, button, index);
    }
};

TEST_F(SeasonReportOpenersTest, EachReportPrintsFromItsMenuRow)
{
    frmMDI& w = startWith(seasonTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    host.clear();
    struct Case {
        const char* row;
        const char* button;
        int index;
        const char* shows;
    };
    // Each expected text is a value from seasonTeam(), so a report that opens without its data
    // fails as well. "Adams, Amy" is put together from the separate Last and First fields.
    const Case cases[] = {
        {"mnuPerfRpt(8)", "SSCPrint", 0, "Adams, Amy"}, // high point
        {"mnuAdminRpt(1)", "cmdOk", -1, "Lee Head"},    // team list
        {"mnuLabel(4)", "cmdOk", -1, "1 Stadium Way"},  // team labels
        {"mnuRegistrationReport", "cmdOk", 0, "Track"}, // registration counts
        {"mnuRpt(9)", "cmdOk", -1, "Spring Open"},      // win/loss
        {"mnuRpt(10)", "cmdOk", -1, "Adams, Amy"},      // meets attended
    };
    for (const Case& c : cases) {
        const QStringList texts = printFromMenu(c.row, QString::fromLatin1(c.button), c.index);
        EXPECT_TRUE(texts.join(' ').contains(QLatin1String(c.shows))) << c.row << ": " << texts.join(" | ").toStdString();
        EXPECT_TRUE(messages().isEmpty()) << c.row << ": " << messages().join(" | ").toStdString();
        // Messages are dropped after each case, so that one report's message is not counted
        // against the next.
        host.clear();
    }
    EXPECT_TRUE(host.drained());
    (void)w;
}

TEST_F(SeasonReportOpenersTest, TheTeamCoachesAndMeetWindowsPrintTheirReports)
{
    frmMDI& w = startWith(seasonTeam());
    host.clear();
    action("mnuTeams")->trigger();
    auto* teams = w.findChild<frmTeam*>();
    ASSERT_TRUE(teams);
    // The same window is printed from twice: the tool button is checked for the team's name, the
    // menu entry for its head coach.
    EXPECT_TRUE(printFrom([teams] { teams->SSCTool[4]->trigger(); }, QStringLiteral("cmdOk")).join(' ').contains("Red Wings"));
    EXPECT_TRUE(printFrom([teams] { teams->mnuPrint->trigger(); }, QStringLiteral("cmdOk")).join(' ').contains("Lee Head"));

    teams->mnuCoaches->trigger();
    auto* coaches = w.findChild<frmCoaches*>();
    ASSERT_TRUE(coaches);
    EXPECT_TRUE(printFrom([coaches] { coaches->SSCTool[3]->trigger(); }, QStringLiteral("cmdOk")).join(' ').contains("Lee Head"));
    coaches->Unload();

    action("mnuMeets")->trigger();
    auto* meets = w.findChild<frmMeets*>();
    ASSERT_TRUE(meets);
    EXPECT_TRUE(
        printFrom([meets] { meets->mnuReport[10]->trigger(); }, QStringLiteral("cmdOk")).join(' ').contains("Spring Open"));
    EXPECT_TRUE(
        printFrom([meets] { meets->mnuReport[11]->trigger(); }, QStringLiteral("cmdOk")).join(' ').contains("Adams, Amy"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_TRUE(host.drained());
}

TEST_F(SeasonReportOpenersTest, TheStandardsBrowserPrintsTheSetItShows)
{
    frmMDI& w = startWith(seasonTeam());
    host.clear();
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("ST")));
    // The set needs both its own table, made above, and this row, whose Descript supplies the
    // second half of the report title checked below.
    gDb.Execute(
        QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES ('ST', 'State marks', 'A', True)"));
    gDb.Execute(QStringLiteral("INSERT INTO [ST] (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, ENGLISH, BRACKET) "
                               "VALUES (9, 12, 1300, 100, 1, 'M', 'I', 'M', 0)"));
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Stan1='ST'"));
    // The set is made current before the browser opens, so that the browser shows ST and prints
    // it.
    gCurrentStandard = QStringLiteral("ST");
    action("mnuStan(0)")->trigger();
    auto* standards = w.findChild<frmStan*>();
    ASSERT_TRUE(standards);
    const QStringList texts = printFrom([standards] { standards->mnuPrint->trigger(); }, QStringLiteral("SSCPrint"), 0);
    // The standard was stored as 1300 and prints with two decimals, as 13.00.
    EXPECT_TRUE(texts.join(' ').contains("13.00")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    db::Recordset title = gRptDb.OpenRecordset(QStringLiteral("SELECT Title FROM RPTWINKS"), db::dbOpenSnapshot);
    // An empty header table gives an empty string here, so the comparison fails instead of reading
    // past the end.
    EXPECT_EQ(title.Eof() ? QString() : title.Value(0).nzString(), QStringLiteral("ST STANDARDS  State marks"));
    title.Close();
    // The current set is a global that outlives the fixture, so it is cleared for the tests that
    // follow.
    gCurrentStandard.clear();
}

} // namespace
