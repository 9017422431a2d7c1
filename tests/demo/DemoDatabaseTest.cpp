// The demo team database: the generator makes the same rows on every run and the copy that ships
// is such a generation; that copy opens as any team database does, holds a believable season of
// one school's two teams and stores its marks exactly as the program stores typed marks. (Since
// the shipped copy must equal a fresh generation, the checks of its contents read the shipped
// copy, and each test process makes the file only where it compares generations.)
#include "DemoDatabase.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/TestHome.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "fixtures/NewDatabases.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/TestHost.h"
#include "setup/frmSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace ks;

namespace {

// The tables the demo fills itself; the others hold what every new team database holds.
const QStringList kDemoTables = {
    // clang-format off
    QStringLiteral("OPTIONS"),  QStringLiteral("CODE"),     QStringLiteral("TEAM"),     QStringLiteral("COACHES"), QStringLiteral("ATHLETE"),
    QStringLiteral("ATHINFO"),  QStringLiteral("MEET"),     QStringLiteral("MTEVENT"), QStringLiteral("MTEVENTE"),
    QStringLiteral("ENTRY"),    QStringLiteral("RELAY"),    QStringLiteral("RESULT"),  QStringLiteral("SPLITS"),
    // clang-format on
};

// The tests reach a database in one of two ways. Most open a db::Database of their own through
// openDemo or openGenerated; the two opening tests set gDbPath and call OpenLocalDB, which leaves
// the program's global gDb open for TearDown to close.
class DemoTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The language and gSingleUser are state of the whole process, so they are set before each
        // test instead of relying on what an earlier test left.
        ProgramFolderTest::SetUp();
        SetCurrentLanguage(1033);
        gSingleUser = true;
    }
    void TearDown() override
    {
        // The database is closed before the base class clears up, because the open file is a copy
        // in that class's home folder. This also runs after tests that never opened gDb.
        CloseCurrentDB();
        gDbPath.clear();
        ProgramFolderTest::TearDown();
    }

    // A demo database made once per run by the generator; each test reads its own copy.
    QString generated()
    {
        // Both are static because googletest builds a new fixture object for each test, while the
        // generation is to happen once per process. The folder is deleted when the process ends,
        // so the path stays good for all tests.
        static QTemporaryDir store;
        static QString made;
        if (made.isEmpty()) {
            const QString path = store.path() + QLatin1Char('/') + QLatin1String(demo::kDemoFileName);
            // The generator answers with an error text, and an empty one means success. The check
            // is an EXPECT because ASSERT cannot be used in a function that returns a value. The
            // path is kept even after a reported failure, so later tests do not generate again.
            const QString why = demo::MakeDemoDatabase(path);
            EXPECT_TRUE(why.isEmpty()) << qPrintable(why);
            // The generator has to do its work without asking the user anything.
            EXPECT_TRUE(host.prompts().isEmpty()) << qPrintable(host.prompts().value(0).text);
            made = path;
        }
        return made;
    }

    // Copies FROM into the test's home folder as NAME and returns the new path. A second call with
    // the same name replaces the first copy, so two databases open at once need two names.
    QString copyInHome(const QString& from, const QString& name)
    {
        const QString to = homeFile(name);
        // QFile::copy refuses to overwrite an existing file, so an older copy has to go first.
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to)) << qPrintable(from);
        // QFile::copy carries the source's permissions over, so a read-only source would give a
        // read-only copy. OpenLocalDB and the save in the preferences test need one that can be
        // written.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    // The tests open this file through copyInHome and not in place, so nothing they save can
    // change the file that ships.
    static QString shipped() { return sys::ResourceFolder() + QLatin1Char('/') + QLatin1String(demo::kDemoFileName); }

    // A copy of the shipped demo, as the File menu makes it, opened read-only with the password.
    db::Database openDemo()
    {
        return db::DBEngine().OpenDatabase(copyInHome(shipped(), QStringLiteral("DEMO.MDB")), false, true, DatabaseConnect());
    }
    db::Database openGenerated()
    {
        // The name differs from the one openDemo uses, so that the last test can hold both copies
        // open side by side.
        return db::DBEngine().OpenDatabase(copyInHome(generated(), QStringLiteral("Fresh.qvx")), false, true, DatabaseConnect());
    }

    // Returns the first column of the first row as a number. It suits SELECT COUNT(*) without
    // GROUP BY, which gives exactly one row even when nothing matches.
    static qint64 count(db::Database& d, const QString& sql)
    {
        db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
        const qint64 n = rs.Value(0).nzLong();
        rs.Close();
        return n;
    }

    // Returns the first column of each row as text, in the order of the query. No rows give an
    // empty list, so callers can check the size for how many groups or distinct values there are.
    static QStringList column(db::Database& d, const QString& sql)
    {
        QStringList out;
        db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    }

    // Every row of TABLE as text, in the order the rows were written.
    static QString contents(db::Database& d, const QString& table)
    {
        // A tab ends each value and a line feed ends each row, so a value that moves to the next
        // column or a row that changes place alters the text, not just a changed value.
        QString out;
        db::Recordset rs = d.OpenRecordset(table, db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                out += rs.Value(i).toQVariant().toString() + QLatin1Char('\t');
            out += QLatin1Char('\n');
        }
        rs.Close();
        return out;
    }

    // Counts the rows of all tables the database defines, not just those in kDemoTables. Comparing
    // two such maps compares the names too, so a table present in one database and absent from the
    // other fails as surely as a differing count.
    static std::map<QString, qint64> tableCounts(db::Database& d)
    {
        std::map<QString, qint64> out;
        db::TableDefCollection defs = d.TableDefs();
        for (int i = 0; i < defs.Count(); ++i) {
            // Upper case keeps a mere difference in the case of a name from counting as another
            // table. The brackets in the query let a name that is also an SQL word parse.
            const QString name = defs.Item(i).Name().toUpper();
            out[name] = count(d, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(name));
        }
        return out;
    }

    // As a member it exists before SetUp and outlives TearDown, and each test has its own, so the
    // prompts checked in a test were raised during that test.
    ui::ScopedTestHost host;
};

// First the engine is given an empty password and has to refuse, then the program's own opening
// has to succeed on the same copy without a prompt.
TEST_F(DemoTest, OpensLikeAnyTeamDatabaseAndOnlyWithThePassword)
{
    const QString path = copyInHome(shipped(), QStringLiteral("DEMO.MDB"));
    try {
        db::DBEngine().OpenDatabase(path, false, true, QString()).Close();
        // Reached only when the opening did not throw, which is the failure here. The expected
        // refusal is the engine's error 3031, its answer to a wrong password.
        ADD_FAILURE() << "opened without the database password";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.number(), 3031);
    }
    // OpenLocalDB takes no path argument; it works on gDbPath, so that has to be set first. The
    // name it derives drops the folder and extension: DEMO.MDB becomes DEMO.
    gDbPath = path;
    ASSERT_TRUE(OpenLocalDB(false));
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbName, QStringLiteral("DEMO"));
    EXPECT_TRUE(host.prompts().isEmpty()) << qPrintable(host.prompts().value(0).text);
    // Nothing was missing for the opening to add.
    EXPECT_EQ(count(gDb, QStringLiteral("SELECT COUNT(*) FROM TEAM")), 2);
}

// The demo is set up as a coach sets up a new database in System Preferences: the school's
// country and place, and the age grouping of a high school, so that the preferences close on
// Cancel and save on OK without a refusal.
TEST_F(DemoTest, IsSetUpSoItsPreferencesCloseWithoutARefusal)
{
    sys::EnsureProgramFolder(); // the country and state lists
    // An ASSERT, since the preferences form below works with the system database as well as the
    // team database.
    ASSERT_TRUE(test::OpenNewSystemDatabase());
    gDbPath = copyInHome(shipped(), QStringLiteral("DEMO.MDB"));
    ASSERT_TRUE(OpenLocalDB(false));
    GetOptions(); // as the start of work after an opening loads them
    const std::pair<const char*, const char*> kSetUp[] = {
        {"AgeGrouping", "O"}, {"Citizen", "USA"}, {"State", "OH"}, {"DefCity", "Larkfield"}, {"DefZIP", "43099"},
    };
    // Comparing the whole column with a list of one value also proves that OPTIONS holds exactly
    // one row; a second row would make the list longer and fail.
    for (const auto& [field, value] : kSetUp)
        EXPECT_EQ(column(gDb, QStringLiteral("SELECT [%1] FROM OPTIONS").arg(QLatin1String(field))),
                  QStringList{QLatin1String(value)})
            << field;
    // A save of "Open" leaves no age-up dates.
    EXPECT_EQ(count(gDb, QStringLiteral("SELECT COUNT(*) FROM OPTIONS WHERE YEAR(SysAgeUp)=1900 AND YEAR(MtDate)=1900 "
                                        "AND AgeupToCurrent=0 AND MtAgeUp=0")),
              1);

    // Cancel comes first, so that both passes start from the options as shipped; an OK in the
    // first pass would have saved them before the second form read them.
    for (int button : {1, 0}) { // Cancel, then OK
        // A new form in each pass loads its fields from the database again and starts without a
        // result.
        frmSystem form;
        // Choice 0 is the form's side of the value "O" checked in AgeGrouping above.
        EXPECT_EQ(form.SSOAgeGroup->value(), 0) << "Open";
        EXPECT_EQ(form.CSCboCountry->value().trimmed(), QStringLiteral("USA"));
        EXPECT_EQ(form.CSCboState->value().trimmed(), QStringLiteral("OH"));
        form.show();
        EXPECT_TRUE(test::click(form, QStringLiteral("SSComSave"), button));
        EXPECT_EQ(form.result(), button == 0 ? QDialog::Accepted : QDialog::Rejected) << button;
        EXPECT_TRUE(host.prompts().isEmpty()) << button << ": " << qPrintable(host.prompts().value(0).text);
    }
}

// Sizes are checked as ranges, because the exact rows are compared in the last test. Joining TEAM
// and SEX into one text shows that teams are not mixed: a team of boys and a team of girls give
// two distinct texts, and one girl in the boys' team would give a third.
TEST_F(DemoTest, HoldsTwoTeamsOfBothSexesAgesAndCoaches)
{
    db::Database d = openDemo();
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM TEAM")), 2);
    const qint64 athletes = count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE"));
    EXPECT_GE(athletes, 55);
    EXPECT_LE(athletes, 65);
    EXPECT_GE(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE SEX='M'")), 25);
    EXPECT_GE(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE SEX='F'")), 25);
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE SEX<>'M' AND SEX<>'F'")), 0);
    // Each team is one sex, every athlete on a team, with a birth date and codes the file knows.
    EXPECT_EQ(column(d, QStringLiteral("SELECT DISTINCT TEAM & SEX FROM ATHLETE")).size(), 2);
    // The left join keeps an athlete whose team does not exist, with a null TEAM.TEAM, so one
    // query counts both unknown teams and missing birth dates.
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE LEFT JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM "
                                      "WHERE TEAM.TEAM IS NULL OR ATHLETE.BIRTH IS NULL")),
              0);
    // CODE holds the abbreviations of several lists, told apart by TYPE, so each field is looked
    // up under its own number. The field is bracketed because GROUP is an SQL word.
    for (const auto& [field, type] : {std::pair{"CLASS", 2}, std::pair{"GROUP", 0}, std::pair{"SUBGR", 1}})
        EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE [%1] NOT IN (SELECT ABBR FROM CODE WHERE TYPE=%2)")
                               .arg(QLatin1String(field))
                               .arg(type)),
                  0)
            << field;
    EXPECT_GE(column(d, QStringLiteral("SELECT DISTINCT YEAR(BIRTH) FROM ATHLETE")).size(), 4);
    EXPECT_EQ(column(d, QStringLiteral("SELECT DISTINCT CLASS FROM ATHLETE")).size(), 4);
    EXPECT_GE(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE INACTIVE=TRUE")), 1);
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHINFO")), athletes);
    // One head coach a team, and assistants besides.
    EXPECT_EQ(column(d, QStringLiteral("SELECT TEAM FROM COACHES WHERE HEAD=TRUE GROUP BY TEAM HAVING COUNT(*)=1")).size(), 2);
    // Taken with the line above, this leaves no room for a further team with two head coaches,
    // which the HAVING clause would have dropped without a trace.
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM COACHES WHERE HEAD=TRUE")), 2);
    EXPECT_GT(count(d, QStringLiteral("SELECT COUNT(*) FROM COACHES")), 2);
}

TEST_F(DemoTest, HoldsASeasonOfMeetsOfEveryKindWithTheirEvents)
{
    db::Database d = openDemo();
    const qint64 meets = count(d, QStringLiteral("SELECT COUNT(*) FROM MEET"));
    EXPECT_GE(meets, 6);
    EXPECT_LE(meets, 10);
    const QStringList kinds = column(d, QStringLiteral("SELECT DISTINCT MEET_KIND FROM MEET ORDER BY MEET_KIND"));
    // The list has to match exactly, so a meet of a fourth kind fails as well as a missing kind.
    // The indoor and outdoor check below works the same way, for kind T alone.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("T")}));
    EXPECT_EQ(column(d, QStringLiteral("SELECT DISTINCT OUT_DOOR FROM MEET WHERE MEET_KIND='T' ORDER BY OUT_DOOR")),
              (QStringList{QStringLiteral("I"), QStringLiteral("O")}));
    // The season spans one school year; every meet has entry events, and all but the one still to
    // come have result events and results.
    const QStringList starts = column(d, QStringLiteral("SELECT START FROM MEET ORDER BY START"));
    // The rows are sorted by START, so first and last bound the season. The first ten characters
    // are the ISO date, without any time that follows.
    EXPECT_LE(
        QDate::fromString(starts.first().left(10), Qt::ISODate).daysTo(QDate::fromString(starts.last().left(10), Qt::ISODate)),
        300);
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET NOT IN (SELECT MEET FROM MTEVENTE)")), 0);
    // Exactly one meet may lack results. The test of heats and lanes finds the meet to come by
    // this same condition.
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET NOT IN (SELECT MEET FROM RESULT)")), 1);
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET NOT IN (SELECT MEET FROM ENTRY)")), 0);
    // Dashes, runs, hurdles, relays, jumps, throws and the cross-country distance.
    const QStringList codes = column(d, QStringLiteral("SELECT DISTINCT EVENT FROM MTEVENT ORDER BY EVENT"));
    // These codes have to be present; others may be there too.
    for (const char* code : {"1", "2", "3", "5", "9", "10", "11", "12", "13", "14", "19", "20", "21"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    EXPECT_GT(count(d, QStringLiteral("SELECT COUNT(*) FROM MTEVENT INNER JOIN MEET ON MTEVENT.MEET = MEET.MEET "
                                      "WHERE MEET.MEET_KIND='C' AND MTEVENT.DISTANCE=5000")),
              0);
}

// Each query counts the rows that break one rule, so each has to give 0. What RESULT.ATHLETE and
// ENTRY.ATHLETE refer to depends on I_R: with 'R' it is a RELAY number, otherwise an ATHLETE
// number, which is why the joins filter on I_R.
TEST_F(DemoTest, EveryRowNamesAMeetEventAthleteAndTeamThatExist)
{
    db::Database d = openDemo();
    // Results belong to MTEVENT and entries to MTEVENTE, so each is joined to its own event table.
    // Relay legs ('N') are exempt from matching the event and distance, because a leg hangs on the
    // relay's event but is the runner's own shorter mark. An event of sex 'X' takes athletes of
    // both sexes.
    const std::pair<const char*, const char*> orphans[] = {
        {"result without its meet",
         "SELECT COUNT(*) FROM RESULT LEFT JOIN MEET ON RESULT.MEET = MEET.MEET WHERE MEET.MEET IS NULL"},
        {"result without its event of the same meet",
         "SELECT COUNT(*) FROM RESULT LEFT JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
         "WHERE MTEVENT.MTEVENT IS NULL OR MTEVENT.MEET <> RESULT.MEET"},
        {"result of another event than its event's",
         "SELECT COUNT(*) FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
         "WHERE RESULT.I_R <> 'N' AND (RESULT.EVENT <> MTEVENT.EVENT OR RESULT.DISTANCE <> MTEVENT.DISTANCE)"},
        {"individual result or leg without its athlete",
         "SELECT COUNT(*) FROM RESULT LEFT JOIN ATHLETE ON RESULT.ATHLETE = ATHLETE.ATHLETE "
         "WHERE RESULT.I_R <> 'R' AND ATHLETE.ATHLETE IS NULL"},
        {"individual result of an athlete of another team or sex",
         "SELECT COUNT(*) FROM (RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE = ATHLETE.ATHLETE) INNER JOIN MTEVENT "
         "ON RESULT.MTEVENT = MTEVENT.MTEVENT WHERE RESULT.I_R = 'I' AND (RESULT.TEAM <> ATHLETE.TEAM OR "
         "(MTEVENT.SEX <> 'X' AND MTEVENT.SEX <> ATHLETE.SEX))"},
        {"relay result without its relay team", "SELECT COUNT(*) FROM RESULT LEFT JOIN RELAY ON RESULT.ATHLETE = RELAY.RELAY "
                                                "WHERE RESULT.I_R = 'R' AND (RELAY.RELAY IS NULL OR RELAY.MEET <> RESULT.MEET)"},
        {"result without its team",
         "SELECT COUNT(*) FROM RESULT LEFT JOIN TEAM ON RESULT.TEAM = TEAM.TEAM WHERE TEAM.TEAM IS NULL"},
        {"entry without its entry event of the same meet",
         "SELECT COUNT(*) FROM ENTRY LEFT JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT "
         "WHERE MTEVENTE.MTEVENT IS NULL OR MTEVENTE.MEET <> ENTRY.MEET"},
        {"entry without its athlete", "SELECT COUNT(*) FROM ENTRY LEFT JOIN ATHLETE ON ENTRY.ATHLETE = ATHLETE.ATHLETE "
                                      "WHERE ENTRY.I_R <> 'R' AND ATHLETE.ATHLETE IS NULL"},
        {"relay entry without its relay team", "SELECT COUNT(*) FROM ENTRY LEFT JOIN RELAY ON ENTRY.ATHLETE = RELAY.RELAY "
                                               "WHERE ENTRY.I_R = 'R' AND RELAY.RELAY IS NULL"},
        {"split without its result", "SELECT COUNT(*) FROM SPLITS LEFT JOIN RESULT ON SPLITS.SPLITID = RESULT.RESULT "
                                     "WHERE RESULT.RESULT IS NULL"},
        {"result of an athlete without an entry",
         "SELECT COUNT(*) FROM RESULT WHERE I_R = 'I' AND NOT EXISTS (SELECT * FROM ENTRY WHERE ENTRY.MEET = RESULT.MEET "
         "AND ENTRY.ATHLETE = RESULT.ATHLETE AND ENTRY.I_R = 'I')"},
    };
    for (const auto& [what, sql] : orphans)
        EXPECT_EQ(count(d, QString::fromLatin1(sql)), 0) << what;
    // An empty RESULT table would pass the result checks above, so a good number of rows is
    // required as well.
    EXPECT_GT(count(d, QStringLiteral("SELECT COUNT(*) FROM RESULT")), 300);
}

TEST_F(DemoTest, RelayResultsCarryTheirRunnersSplitsAndLegs)
{
    db::Database d = openDemo();
    // The columns are read by position below: 0 result, 1 meet, 2 event row, 3 score, 4 team, 5
    // sex, and 6 to 9 the four runners. A change to the select list has to change those numbers
    // too.
    db::Recordset rs = d.OpenRecordset(
        QStringLiteral("SELECT RESULT.RESULT, RESULT.MEET, RESULT.MTEVENT, RESULT.SCORE, RELAY.TEAM, RELAY.SEX, "
                       "[ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)] FROM RESULT INNER JOIN RELAY ON RESULT.ATHLETE = RELAY.RELAY "
                       "WHERE RESULT.I_R = 'R'"),
        db::dbOpenSnapshot);
    int relays = 0;
    int withLegs = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++relays;
        const qint64 result = rs.Value(0).nzLong();
        // A set, so that a runner listed for two legs shows up as a size below 4.
        QSet<qint64> runners;
        for (int leg = 0; leg < 4; ++leg) {
            const qint64 runner = rs.Value(6 + leg).nzLong();
            runners.insert(runner);
            // One lookup checks that the runner exists and has the relay's own team and sex.
            EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=%1 AND TEAM=%2 AND SEX='%3'")
                                   .arg(runner)
                                   .arg(rs.Value(4).nzLong())
                                   .arg(rs.Value(5).nzString())),
                      1)
                << "relay result " << result << " leg " << leg + 1;
        }
        EXPECT_EQ(runners.size(), 4) << "relay result " << result;
        const QStringList splits =
            column(d, QStringLiteral("SELECT SPLIT FROM SPLITS WHERE SPLITID=%1 ORDER BY SPLITINDEX").arg(result));
        // Splits are optional, so a relay without them is skipped; one that has any needs all
        // four.
        if (splits.isEmpty())
            continue;
        ASSERT_EQ(splits.size(), 4);
        // Splits are running totals, so the fourth is the time of the whole relay.
        EXPECT_EQ(splits.last().toLongLong(), rs.Value(3).nzLong());
        // A leg saved as the runner's own mark is the difference of two splits.
        const QString legs = QStringLiteral("SELECT ATHLETE, SCORE FROM RESULT WHERE I_R='N' AND MEET=%1 AND MTEVENT=%2")
                                 .arg(rs.Value(1).nzLong())
                                 .arg(rs.Value(2).nzLong());
        db::Recordset leg = d.OpenRecordset(legs, db::dbOpenSnapshot);
        std::vector<qint64> times;
        // Several relay teams can share one event, so the legs found by meet and event are
        // narrowed to this team's runners. They are then matched with the splits by position,
        // which needs them in running order.
        for (; !leg.Eof(); leg.MoveNext())
            if (runners.contains(leg.Value(0).nzLong()))
                times.push_back(leg.Value(1).nzLong());
        leg.Close();
        if (times.empty())
            continue;
        ++withLegs;
        // Stops the test on any other count, as the loop below uses the same index for the legs
        // and the four splits.
        ASSERT_EQ(times.size(), 4u) << "relay result " << result;
        // The split before the current leg, 0 at the start. Splits of 1100, 2230, 3340 and 4400
        // have to give legs of 1100, 1130, 1110 and 1060.
        qint64 run = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_EQ(splits.at(qsizetype(i)).toLongLong() - run, times[i]) << "relay result " << result << " leg " << i + 1;
            run = splits.at(qsizetype(i)).toLongLong();
        }
    }
    rs.Close();
    // The loop passes over relays without splits or legs, so these counts make sure that it had
    // enough to check.
    EXPECT_GT(relays, 20);
    EXPECT_GT(withLegs, 4);
    // The entries side: each entered relay team lists its four runners by letter and leg.
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R='E'")),
              4 * count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R='R'")));
}

TEST_F(DemoTest, DistanceRacesKeepCumulativeSplitsAndTheMeetToComeHasHeatsAndLanes)
{
    db::Database d = openDemo();
    db::Recordset rs = d.OpenRecordset(
        QStringLiteral("SELECT RESULT.RESULT, RESULT.SCORE, RESULT.EVENT, RESULT.DISTANCE, SPLITS.SPLITINDEX, SPLITS.SPLIT "
                       "FROM RESULT INNER JOIN SPLITS ON RESULT.RESULT = SPLITS.SPLITID WHERE RESULT.I_R = 'I' "
                       "ORDER BY RESULT.RESULT, SPLITS.SPLITINDEX"),
        db::dbOpenSnapshot);
    // Splits are gathered per result first, because the checks on the last split and on their
    // number need the complete list.
    std::map<qint64, std::vector<qint64>> splits;
    std::map<qint64, qint64> scores;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 result = rs.Value(0).nzLong();
        const int event = int(rs.Value(2).nzLong());
        // Event 2 has splits from 800 up, event 3 at any distance; no other individual event may
        // have them.
        EXPECT_TRUE((event == 2 && rs.Value(3).nzLong() >= 800) || event == 3) << "result " << result;
        // The size is read before the push, so the first row of a result expects index 1 and the
        // second 2. This relies on the query's order by result and index; a gap or repeat fails.
        EXPECT_EQ(rs.Value(4).nzLong(), qint64(splits[result].size()) + 1) << "result " << result; // numbered from 1
        splits[result].push_back(rs.Value(5).nzLong());
        scores[result] = rs.Value(1).nzLong();
    }
    rs.Close();
    EXPECT_GT(splits.size(), 20u);
    // Rising times that end on the result's own score show that the splits are cumulative and not
    // lap times, which would end on a single lap.
    for (const auto& [result, times] : splits) {
        EXPECT_GE(times.size(), 2u) << "result " << result;
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << "result " << result;
        EXPECT_EQ(times.back(), scores[result]) << "result " << result;
    }

    // The meet still to come: its running entries are drawn into heats, no two in one lane of a heat.
    const QString upcoming = QStringLiteral("(SELECT MEET FROM MEET WHERE MEET NOT IN (SELECT MEET FROM RESULT))");
    // Draws belong to the meet to come alone: it needs more than ten entries with a heat, and the
    // meets already held may have none.
    EXPECT_GT(count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE HEAT > 0 AND MEET IN %1").arg(upcoming)), 10);
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE HEAT > 0 AND MEET NOT IN %1").arg(upcoming)), 0);
    // LANE > 0 leaves out entries without a lane, which would otherwise count as sharing one.
    // Runner rows ('E') are left out too, so a relay team is counted by its 'R' row.
    EXPECT_TRUE(column(d, QStringLiteral("SELECT MTEVENT FROM ENTRY WHERE I_R <> 'E' AND LANE > 0 GROUP BY MTEVENT, HEAT, LANE "
                                         "HAVING COUNT(*) > 1"))
                    .isEmpty());
}

// The result writer's sort key, from the rule rather than from the generator.
qint32 ExpectedSortKey(qint32 score, int event, qint32 distance, const QString& unit, const QString& timing)
{
    // A distance of 0 marks a field event, whose key is the mark in metric, so that English and
    // metric marks sort together.
    if (distance == 0)
        return MarkInUnit(score, unit, QStringLiteral("M"), event);
    if (timing != QLatin1String("H"))
        return score;
    // Hand times are made comparable with automatic ones: a hand-timed 100 of 1130 gets the key
    // 1154, a 400 of 5210 gets 5224, and an 800 keeps its score. Event 3 is tested first because
    // its distances are on another scale; its distance of 10 would otherwise count as a sprint and
    // gain 24.
    const int offset = event == 3 || distance > 400 ? 0 : distance < 300 ? 24 : 14;
    return score + offset;
}

TEST_F(DemoTest, MarksAreStoredAsTheProgramStoresTypedMarks)
{
    db::Database d = openDemo();
    db::Recordset rs = d.OpenRecordset(
        QStringLiteral("SELECT SCORE, EVENT, DISTANCE, MARK_YD, TIMING, SORT_ID, I_R, NT FROM RESULT"), db::dbOpenSnapshot);
    // Collects which ways of marking were met, so the end of the test can tell that each really
    // occurred.
    QSet<QString> seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 score = qint32(rs.Value(0).nzLong());
        const int event = int(rs.Value(1).nzLong());
        const qint32 distance = qint32(rs.Value(2).nzLong());
        const QString unit = rs.Value(3).nzString();
        const QString timing = rs.Value(4).nzString();
        const int status = int(rs.Value(7).nzLong());
        const QString what = QStringLiteral("%1 of event %2 at %3").arg(score).arg(event).arg(distance);
        // A row with a status in NT has no mark: its score has to be 0, and the checks of marks
        // below do not apply to it.
        if (status) {
            EXPECT_EQ(score, 0) << qPrintable(what);
            EXPECT_LE(status, 5);
            seen << QStringLiteral("status");
            continue;
        }
        EXPECT_TRUE(demo::MarkRoundTrips(score, event, distance, unit)) << qPrintable(what);
        // The sign tells the two sorts of mark apart: times are above zero and have a distance,
        // field marks are not above zero and have none. One ascending sort thus puts both the
        // fastest time and the longest jump first.
        EXPECT_EQ(score > 0, distance > 0) << qPrintable(what);
        const qint32 sortKey = qint32(rs.Value(5).nzLong());
        if (rs.Value(6).nzString() == QLatin1String("N")) { // a relay leg keeps its time without timing
            EXPECT_EQ(sortKey, score) << qPrintable(what);
            continue;
        }
        EXPECT_EQ(sortKey, ExpectedSortKey(score, event, distance, unit, timing)) << qPrintable(what);
        // A race adds its timing, A or H, and a field event its unit, M or E. Relay legs have
        // already left the loop, and the exact comparison below also fails on a value outside
        // these.
        seen << (distance ? timing : unit);
    }
    rs.Close();
    // Hand and automatic times, metric and English field marks, and marks without a mark.
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("A"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("E"),
                                   QStringLiteral("status")}));
    EXPECT_EQ(column(d, QStringLiteral("SELECT DISTINCT NT FROM RESULT ORDER BY NT")).size(), 5); // 0, DQ, foul, no height, DNF
    // Entries hold their seed marks the same way; an entry without one is marked "N".
    EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R='I' AND SCORE=0 AND MISC<>'N'")), 0);
    EXPECT_GT(count(d, QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R='I' AND MISC='N'")), 0);
    // Wind where the event takes one, outdoors; no wind information indoors.
    const QStringList winds = column(d, QStringLiteral("SELECT DISTINCT WIND FROM RESULT WHERE WIND IS NOT NULL"));
    EXPECT_TRUE(winds.contains(QStringLiteral("NWI")));
    // A reading has a sign, one digit, a point and one digit: +1.8 passes, while 1.8 and +12.0 do
    // not.
    for (const QString& w : winds)
        EXPECT_TRUE(w == QLatin1String("NWI") || QRegularExpression(QStringLiteral("^[+-][0-9]\\.[0-9]$")).match(w).hasMatch())
            << qPrintable(w);
    EXPECT_GT(winds.size(), 10);
}

TEST_F(DemoTest, MarksAreBelievableForTheAthletesSex)
{
    db::Database d = openDemo();
    struct Range {
        int event;
        int distance;
        const char* sex;
        double low, high; // seconds, or metres for field events
    };
    const Range ranges[] = {
        {1, 100, "M", 10.5, 13.6},  {1, 100, "F", 11.8, 15.6},  {1, 400, "M", 48.0, 62.0}, {1, 400, "F", 55.0, 74.0},
        {2, 1600, "M", 250, 360},   {2, 1600, "F", 290, 420},   {2, 5000, "M", 900, 1400}, {2, 5000, "F", 1050, 1650},
        {5, 110, "M", 14.0, 21.0},  {5, 100, "F", 14.5, 21.5},  {9, 0, "M", 1.45, 2.10},   {9, 0, "F", 1.20, 1.80},
        {11, 0, "M", 4.8, 7.3},     {11, 0, "F", 3.9, 6.1},     {13, 0, "M", 8.5, 17.5},   {13, 0, "F", 6.5, 13.8},
        {19, 400, "M", 41.0, 49.0}, {19, 400, "F", 47.0, 57.0}, {3, 10, "M", 260, 380},
    };
    // The limits are compared with SORT_ID and not SCORE, as the key already has hand times
    // adjusted and English marks turned into metric. In a mixed event the sex comes from the
    // athlete, since the event's own is 'X'.
    for (const Range& r : ranges) {
        const QString sql =
            QStringLiteral(
                "SELECT MIN(RESULT.SORT_ID), MAX(RESULT.SORT_ID), COUNT(*) FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT = "
                "MTEVENT.MTEVENT WHERE RESULT.NT=0 AND RESULT.I_R IN ('I','R') AND RESULT.EVENT=%1 AND RESULT.DISTANCE=%2 AND "
                "(MTEVENT.SEX='%3' OR (MTEVENT.SEX='X' AND RESULT.ATHLETE IN (SELECT ATHLETE FROM ATHLETE WHERE SEX='%3')))")
                .arg(r.event)
                .arg(r.distance)
                .arg(QLatin1String(r.sex));
        db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
        const QString what = QStringLiteral("event %1 at %2, %3").arg(r.event).arg(r.distance).arg(QLatin1String(r.sex));
        // MIN and MAX are null over no rows, so the test stops here when an event has no marks.
        ASSERT_GT(rs.Value(2).nzLong(), 0) << qPrintable(what);
        // Sort keys: hundredths of a second, or millimetres below zero.
        const double scale = r.distance ? 100.0 : -1000.0;
        // The negative scale turns the order round for field events: keys from -6500 to -5000 give
        // a = 6.5 and b = 5.0. That is why the limits are checked against the smaller and larger
        // of the two.
        const double a = rs.Value(0).nzLong() / scale;
        const double b = rs.Value(1).nzLong() / scale;
        EXPECT_GE(std::min(a, b), r.low) << qPrintable(what);
        EXPECT_LE(std::max(a, b), r.high) << qPrintable(what);
        rs.Close();
    }
}

// Compares the generation shared by this process with a second one made here. Row counts cover all
// tables; the text of the rows is compared for the tables the demo fills itself.
TEST_F(DemoTest, TwoRunsMakeTheSameRows)
{
    QTemporaryDir other;
    const QString again = other.path() + QStringLiteral("/again.qvx");
    ASSERT_TRUE(demo::MakeDemoDatabase(again).isEmpty());
    db::Database first = openGenerated();
    db::Database second = db::DBEngine().OpenDatabase(again, false, true, DatabaseConnect());
    EXPECT_EQ(tableCounts(first), tableCounts(second));
    for (const QString& table : kDemoTables)
        EXPECT_EQ(contents(first, table), contents(second, table)) << qPrintable(table);
    // The file lies in the folder that OTHER deletes on leaving the test, so the database has to
    // let go of it before then.
    second.Close();
}

// A change to the generator that alters any row fails here until the shipped file is made again.
TEST_F(DemoTest, ShippedFileIsAFreshGenerationAndShipsToTheProgramFolder)
{
    ASSERT_TRUE(QFileInfo::exists(shipped())) << qPrintable(shipped());
    db::Database fresh = openGenerated();
    db::Database committed = openDemo();
    EXPECT_EQ(tableCounts(committed), tableCounts(fresh)) << "regenerate the file with mkdemo";
    for (const QString& table : kDemoTables)
        EXPECT_EQ(contents(committed, table), contents(fresh, table)) << qPrintable(table) << ": regenerate the file with mkdemo";
    // Closed before the program folder is worked on, as its copy lies in the test's home folder.
    committed.Close();

    // The first start puts it in the program folder, where the File menu's demo command finds it.
    QFile::remove(homeFile(QLatin1String(demo::kDemoFileName)));
    sys::EnsureProgramFolder();
    EXPECT_TRUE(QFileInfo::exists(sys::ProgramFile(QLatin1String(demo::kDemoFileName))));
}

} // namespace
