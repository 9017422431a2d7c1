// Repair and compaction: a good file comes back cleaned, protected and open; a stale work file is
// never used; a refused space test leaves the file as it was.
#include "fixtures/ConnectionFixture.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "common/PageDamage.h"
#include "platform/db/Damage.h"

#include "base/ShellLink.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "maintenance/RepairDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"

#include "platform/ui/WaitBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <set>
#include <sys/stat.h>

using namespace ks;
using ks::test::ConnectionTest;

namespace {

class RepairTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        path = makeTeam();
        ASSERT_TRUE(open(path));
        SetDriveFreeSpaceProbe({});
        // The reason codes the rebuilt report database loads.
        ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QStringLiteral("/ksimprul.txt"), homeFile("ksimprul.txt")));
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        ConnectionTest::TearDown();
    }
    qint64 count(const QString& sql)
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
        const qint64 n = rs.Value(0).toInt64();
        rs.Close();
        return n;
    }
    // The file opens with the database password and not without it.
    void expectProtected()
    {
        EXPECT_NO_THROW(db::DBEngine().OpenDatabase(path, false, true, DatabaseConnect()).Close());
        try {
            db::DBEngine().OpenDatabase(path, false, true, QString()).Close();
            ADD_FAILURE() << "the file opened without its password";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.number(), db::errNotValidPassword);
        }
    }
    QString work() const { return sys::ProgramFolder() + QStringLiteral("/KSNEW.MDB"); }

    QString path;
};

TEST_F(RepairTest, GoodFileIsCleanedCompactedAndReopened)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    const qint32 team = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Team) FROM TEAM")));
    gDb.Execute(QStringLiteral("INSERT INTO Athlete (Team, Last, First) VALUES (?, 'Kept', 'A')"), 0, db::Params{team});
    const qint32 athlete = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Athlete) FROM Athlete")));
    const QString insert = QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, EVENT, MTEVENT, F_P, MARK_YD) "
                                          "VALUES (1, ?, ?, ?, ?, ?, ?, 'F', 'M')");
    gDb.Execute(insert, 0, db::Params{athlete, "I", team, 1000, 3, 1});      // kept, mile in English units
    gDb.Execute(insert, 0, db::Params{athlete + 50, "I", team, 1000, 1, 2}); // athlete gone
    gDb.Execute(insert, 0, db::Params{0, "R", team, 1000, 1, 3});            // relay: kept
    gDb.Execute(insert, 0, db::Params{athlete, "I", team + 50, 1000, 1, 4}); // team gone
    gDb.Execute(insert, 0, db::Params{athlete, "I", team, 5000, 23, 5});     // combined event

    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_TRUE(gDbOpen);
    EXPECT_TRUE(gDb.IsOpen());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE EVENT=3 AND MARK_YD='E'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE EVENT=23")), -5000);
    EXPECT_FALSE(QFileInfo::exists(work()));
    gDb.Close();
    gDb = db::Database();
    expectProtected();
}

// Damage noted while working that the repair's own check no longer finds (the file is whole by
// now): nothing was lost, so the repair says it completed, with no salvage report.
TEST_F(RepairTest, NotedDamageTheFileNoLongerShowsEndsAsACompletedRepair)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    db::NoteDamaged(path);      // as the engine notes a page it could not read
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
    EXPECT_FALSE(db::IsDamaged(path));
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE TCode='AAA'")), 1);
}

// The sort key of a combined event becomes minus its points; a Super Weight mark (event 31, a
// throw) keeps the key its writer gave it, the mark on the metric scale, so that a 15 m throw
// still sorts ahead of a 40 ft one after the repair.
TEST_F(RepairTest, CombinedEventSortKeysAreRefreshedAndSuperWeightKeysKept)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    const qint32 team = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Team) FROM TEAM")));
    gDb.Execute(QStringLiteral("INSERT INTO Athlete (Team, Last, First) VALUES (?, 'Kept', 'A')"), 0, db::Params{team});
    const qint32 athlete = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Athlete) FROM Athlete")));
    const QString insert =
        QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, EVENT, MTEVENT, F_P, MARK_YD) "
                       "VALUES (1, ?, 'I', ?, ?, ?, ?, ?, 'F', ?)");
    gDb.Execute(insert, 0, db::Params{athlete, team, -1500, -15000, 31, 1, "M"});  // 15.00 m
    gDb.Execute(insert, 0, db::Params{athlete, team, -48000, -12192, 31, 2, "E"}); // 40' 0"
    gDb.Execute(insert, 0, db::Params{athlete, team, -612300, 0, 23, 3, "M"});     // decathlon points
    gDb.Execute(insert, 0, db::Params{athlete, team, -455000, 0, 32, 4, "M"});     // octathlon points
    gDb.Execute(insert, 0, db::Params{athlete, team, -1500, -15000, 13, 5, "M"});  // a shot put

    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE MTEVENT=1")), -15000);
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE MTEVENT=2")), -12192);
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE MTEVENT=3")), -612300);
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE MTEVENT=4")), -455000);
    EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE MTEVENT=5")), -15000);
    EXPECT_EQ(count(QStringLiteral("SELECT MTEVENT FROM RESULT WHERE EVENT=31 ORDER BY SORT_ID")), 1);
}

TEST_F(RepairTest, ReportDatabaseIsMadeAnew)
{
    ASSERT_TRUE(CheckReportDatabase(nullptr));
    gRptDb.Execute(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('V', 'Varsity', 0)"));
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
    ASSERT_TRUE(gRptDb.IsOpen());
    EXPECT_EQ(gRptDb.TableDefs().Count(), 26);
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM CODE"), db::dbOpenSnapshot);
    EXPECT_EQ(rs.Value(0).nzLong(), 0);
    rs.Close();
}

TEST_F(RepairTest, StaleWorkFileIsRemovedFirst)
{
    writeFile(work(), "left behind by a run that failed");
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_TRUE(gDb.TableDefs().Contains(QStringLiteral("OPTIONS")));
}

// A cleaning statement that fails is reported under "basUtil.RepairDB", and Ignore goes on with
// the statements after it. An overflow is not reported at all: it ends the cleaning where it
// came, and the compaction and the reopening go on as usual.
TEST_F(RepairTest, AnOverflowWhileCleaningEndsTheCleaningUnsaidWhereOtherFailuresAreReported)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    const qint32 team = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Team) FROM TEAM")));
    gDb.Execute(QStringLiteral("INSERT INTO Athlete (Team, Last, First) VALUES (?, 'Kept', 'A')"), 0, db::Params{team});
    const qint32 athlete = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Athlete) FROM Athlete")));
    const qint32 gone = athlete + 50;

    const struct {
        const char* refusal; // what the database says when the gone athlete's result is removed
        bool reported;
    } cases[] = {
        {"jet:6:Overflow", false},
        {"refused", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        host.clear();
        gDb.Execute(QStringLiteral("DELETE FROM RESULT"));
        gDb.Execute(QStringLiteral("DELETE FROM ENTRY"));
        const QString insert = QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, EVENT, MTEVENT, "
                                              "F_P, MARK_YD) VALUES (1, ?, 'I', ?, ?, 0, ?, ?, 'F', 'M')");
        gDb.Execute(insert, 0, db::Params{athlete, team, 1000, 3, 1}); // a mile in metric units
        gDb.Execute(insert, 0, db::Params{gone, team, 1000, 1, 2});
        gDb.Execute(insert, 0, db::Params{athlete, team, 5000, 23, 3}); // combined event
        gDb.Execute(QStringLiteral("INSERT INTO ENTRY (MEET, TEAM, ATHLETE, MTEVENT, I_R) VALUES (1, ?, ?, 2, 'I')"), 0,
                    db::Params{team, gone});
        // The connection's own trigger: it goes with the connection the repair closes.
        gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON RESULT WHEN OLD.ATHLETE = %1 "
                                         "BEGIN SELECT RAISE(ABORT, '%2'); END")
                              .arg(gone)
                              .arg(QLatin1String(c.refusal)));

        if (c.reported)
            host.queueAnswer(ui::vbIgnore); // the error box
        host.queueAnswer(ui::vbOK);         // "Database Optimization Completed."
        ASSERT_TRUE(RepairDB(true));
        ASSERT_TRUE(gDbOpen);
        ASSERT_EQ(messages().size(), c.reported ? 2 : 1) << messages().join(" | ").toStdString();
        if (c.reported) {
            EXPECT_TRUE(messages()[0].contains("Error Source: basUtil.RepairDB")) << messages()[0].toStdString();
            EXPECT_TRUE(messages()[0].contains("refused")) << messages()[0].toStdString();
        }
        EXPECT_EQ(messages().last(), QStringLiteral("Database Optimization Completed."));
        // The statements before the failing one ran; the refused removal removed nothing.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE EVENT=3 AND MARK_YD='E'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=%1").arg(gone)), 1);
        // The statements after it ran only when the failure was reported and passed over.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=%1").arg(gone)), c.reported ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE EVENT=23")), c.reported ? -5000 : 0);
        EXPECT_FALSE(QFileInfo::exists(work()));
    }
}

TEST_F(RepairTest, RefusedSpaceTestLeavesTheFile)
{
    const QByteArray before = readFile(path);
    const qint64 needed = QFileInfo(path).size();
    SetDriveFreeSpaceProbe([needed](const QString&) { return needed + 999 * 1024; });
    host.queueAnswer(ui::vbOK); // not enough space
    EXPECT_FALSE(RepairDB(true));
    // Both sizes in whole kilobytes with thousands separators, and the drive named by the mount
    // point of the program folder's file system.
    const QLocale en(QLocale::English);
    const auto kb = [&en](qint64 bytes) { return en.toString(qint64(std::nearbyint(double(bytes) / 1024.0))); };
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("There are ") + kb(needed + 999 * 1024)
                          + QStringLiteral(" Kbytes of disk space left on ") + QStorageInfo(sys::ProgramFolder()).rootPath()
                          + QStringLiteral("\r\rThis operation will need at least ") + kb(needed)
                          + QStringLiteral(" Kbytes for temporary files.\r\rThere is not enough extra disk "
                                           "space available to optimize/repair this database.")});
    EXPECT_TRUE(gDbOpen); // nothing was touched: the database stays open
    EXPECT_EQ(readFile(path), before);
    gDb.Close();
    gDb = db::Database();
    expectProtected();

    // 1000 KB to spare is enough.
    host.clear();
    ASSERT_TRUE(open(path));
    const qint64 size = QFileInfo(path).size();
    SetDriveFreeSpaceProbe([size](const QString&) { return size + 1000 * 1024 + 100; });
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    EXPECT_TRUE(RepairDB(true));
}

TEST_F(RepairTest, RebuildsEveryRankUnderTheWaitWindowWithProgress)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    const qint32 team = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Team) FROM TEAM")));
    gDb.Execute(QStringLiteral("INSERT INTO Athlete (Team, Last, First) VALUES (?, 'Fast', 'A')"), 0, db::Params{team});
    const qint32 athlete = static_cast<qint32>(count(QStringLiteral("SELECT MAX(Athlete) FROM Athlete")));
    gDb.Execute(QStringLiteral(
        "INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, I_R, SEX) VALUES (1, 1, 1, 100, 'M', 'I', 'M')"));
    const qint32 event = static_cast<qint32>(count(QStringLiteral("SELECT MAX(MTEVENT) FROM MTEVENT")));
    const QString insert = QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, NT, SORT_ID, EVENT, DISTANCE, "
                                          "MTEVENT, F_P, MARK_YD, RANK) VALUES (?, ?, 'I', ?, ?, ?, ?, 1, 100, ?, 'F', 'M', 0)");
    // Ties, a status and a row without a mark.
    const int rows[][3] = {{1050, 0, 1}, {1050, 0, 2}, {1062, 0, 3}, {1001, 1, 4}, {0, 0, 5}};
    for (const auto& r : rows)
        gDb.Execute(insert, 0, db::Params{r[2], athlete, team, r[0], r[1], r[0], event});

    QList<int> floods;
    QStringList waits;
    gShell.showProgress = [&](const QString&, int percent) {
        floods << percent;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<ui::WaitBox*>(w); box && box->isVisible() && !waits.contains(box->text()))
                waits << box->text();
    };
    ASSERT_TRUE(RepairDB(false));
    gShell.showProgress = nullptr;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK=1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE=1062")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK=9999")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE=0")), 9999) << "no place without a mark";
    ASSERT_FALSE(floods.isEmpty());
    EXPECT_EQ(floods.first(), 0);
    EXPECT_TRUE(floods.contains(100));
    EXPECT_EQ(floods.last(), -1) << "hidden at the end";
    EXPECT_EQ(waits,
              (QStringList{QStringLiteral("Reranking Individual Results..."), QStringLiteral("Reranking Relay Results...")}));
    EXPECT_EQ(messages().last(), QStringLiteral("Database Optimization Completed."));
    host.acceptUnscripted(); // the messages it checks are its subject
}

// The texts the wait window showed while REPAIR ran, each once, in order.
QStringList WaitsDuring(const std::function<void()>& repair)
{
    QStringList waits;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&waits] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<ui::WaitBox*>(w);
                box && box->isVisible() && (waits.isEmpty() || waits.last() != box->text()))
                waits << box->text();
    });
    poll.start();
    repair();
    return waits;
}

const QStringList kReranking{QStringLiteral("Reranking Individual Results..."), QStringLiteral("Reranking Relay Results...")};

// The wait window names each step of a repair the person asked for, in turn.
TEST_F(RepairTest, TheWaitWindowNamesEachStep)
{
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    const QStringList waits = WaitsDuring([] { ASSERT_TRUE(RepairDB(false)); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
    EXPECT_EQ(waits, QStringList({QStringLiteral("Repairing Database..."), QStringLiteral("Opening Files...")}) + kReranking);
}

// A silent repair (after a purge, which ranked already) shows no wait window and ranks nothing
// again, unless ranks were left pending (a purge cut short): then it ranks them.
TEST_F(RepairTest, ASilentRepairRanksOnlyWhatIsPending)
{
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "ranks pending" : "nothing pending");
        host.clear();
        if (pending)
            SetRanksPending(gDb);
        host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
        const QStringList waits = WaitsDuring([] { ASSERT_TRUE(RepairDB(true)); });
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
        EXPECT_EQ(waits, pending ? kReranking : QStringList());
        EXPECT_FALSE(RanksPending(gDb));
    }
}

// The meet name's width: a field narrower than 50 is widened to 50 and keeps its names; one of 50
// is left as it is, so a meet table held open (as the meet window holds it) is no obstacle.
TEST_F(RepairTest, AMeetNameNarrowerThanFiftyIsWidenedAndOneOfFiftyLeftAlone)
{
    const QString name49(49, QLatin1Char('n'));
    // The field's width and whether the meet of 49 letters is there, whole.
    const auto nameField = [&] {
        db::Recordset meet = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
        const int size = meet.Fields(QStringLiteral("MNAME")).Size();
        meet.Close();
        db::Recordset named = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MNAME=?"), db::dbOpenSnapshot, 0,
                                                db::Params{name49});
        const qint64 n = named.Value(0).toInt64();
        named.Close();
        return std::pair{size, n};
    };
    gDb.Execute(QStringLiteral("alter table [MEET] alter column [MNAME] Text(49)"));
    gDb.Execute(QStringLiteral("INSERT INTO MEET (MNAME) VALUES (?)"), db::dbFailOnError, db::Params{name49});
    ASSERT_EQ(nameField(), (std::pair{49, qint64(1)}));
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_EQ(nameField(), (std::pair{50, qint64(1)}));

    host.clear();
    {
        db::Recordset held = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
        host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
        ASSERT_TRUE(RepairDB(true));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
        IgnoreFailure([&] { held.Close(); }); // read from the file the repair replaced
    }
    EXPECT_EQ(nameField(), (std::pair{50, qint64(1)}));
}

// A team database on another file system than the program folder (a memory stick): the compacted
// copy made in the program folder is brought over beside it and takes its place.
TEST_F(RepairTest, ADatabaseOnAnotherFileSystemIsRepairedInItsPlace)
{
    const auto device = [](const QString& folder) {
        struct stat st {};
        return ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? qint64(st.st_dev) : qint64(-1);
    };
    std::unique_ptr<QTemporaryDir> found;
    for (const QString& place : {QStringLiteral("/dev/shm"), QStringLiteral("/var/tmp"), QCoreApplication::applicationDirPath()})
        if (device(place) >= 0 && device(place) != device(sys::ProgramFolder())) {
            found = std::make_unique<QTemporaryDir>(place + QStringLiteral("/ksrn-repair-XXXXXX"));
            if (found->isValid())
                break;
            found.reset();
        }
    if (!found)
        GTEST_SKIP() << "no second file system to put the database on";
    const QTemporaryDir& other = *found;
    const QString elsewhere = other.path() + QStringLiteral("/Team.mdb");
    ASSERT_TRUE(CopyNewDatabase(elsewhere, ks::test::NewDatabase::Team));
    ASSERT_TRUE(open(elsewhere));
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    ASSERT_TRUE(RepairDB(true));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Database Optimization Completed.")});
    EXPECT_EQ(gDbPath, elsewhere);
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE TCode='AAA'")), 1);
    // Nothing left beside it but the open database's lock.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Team.mdb"), QStringLiteral("Team.mdb.kslock")}));
    EXPECT_FALSE(QFileInfo::exists(work()));
    gDb.Close();
    gDb = db::Database();
    path = elsewhere;
    expectProtected();
}

// A team database damaged while it is open, inside a page whose header stays sound: the damage
// shows when its rows are read. (Damage already in the file is found by the opening itself.)
class DamagedRepairTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
        gDb.BeginTrans();
        for (int i = 1; i <= 600; ++i)
            gDb.Execute(
                QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, EVENT, MTEVENT, F_P, MARK_YD, EV_SPEC) "
                               "VALUES (1, ?, 'I', 1, ?, 1, ?, 'F', 'M', 'Relay leg 4')"),
                db::dbFailOnError, db::Params{i, 1000 + i, i});
        gDb.CommitTrans();
        CloseGlobalRecordsets();
        gDb.Close();
        gDb = db::Database();
        const std::vector<int> leaves = ks::test::ReadTablePages(path, QStringLiteral("RESULT")).leaves;
        ASSERT_GE(leaves.size(), 4u);
        host.clear();
        // Shared, so that every statement looks again whether the file changed.
        ASSERT_TRUE(open(path, false));
        QByteArray raw = readFile(path);
        ks::test::BreakFirstCell(raw, leaves[2]);
        raw[27] = char(raw[27] + 1); // the change counter, as another writer moves it
        writeFile(path, raw);
    }
    // The engine error STEP raises (0 when none).
    static PendingError failureOf(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const db::EngineError& e) {
            return {e.number(), e.description()};
        }
        return {};
    }
    // Reads every result: the damage comes out as 3049.
    int readAll()
    {
        return failureOf([this] { count(QStringLiteral("SELECT SUM(SCORE) FROM RESULT")); }).number;
    }
};

TEST_F(DamagedRepairTest, RepairSalvagesADamagedFileAndSaysWhatItSaved)
{
    host.queueAnswer(ui::vbOK); // what the repair saved
    ASSERT_TRUE(RepairDB(true));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith("The database was damaged. The repair saved what could still be read:\r\n\r\n"))
        << messages().last().toStdString();
    EXPECT_TRUE(messages().last().contains("RESULT: ")) << messages().last().toStdString();
    EXPECT_TRUE(messages().last().contains("rows saved, damaged rows lost")) << messages().last().toStdString();
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(readAll(), 0);
    const qint64 saved = count(QStringLiteral("SELECT COUNT(*) FROM RESULT"));
    EXPECT_GT(saved, 500);
    EXPECT_LT(saved, 600);
    gDb.Execute(QStringLiteral("UPDATE RESULT SET SCORE = SCORE + 1"));
    expectProtected();
}

// Damage found while working offers the repair at once; until it is repaired nothing more is
// written to the file, and the repair runs once the failing procedure has left.
TEST_F(DamagedRepairTest, DamageFoundWhileWorkingOffersTheRepair)
{
    const PendingError found = failureOf([this] { count(QStringLiteral("SELECT SUM(SCORE) FROM RESULT")); });
    ASSERT_EQ(found.number, db::errCorrupt);
    EXPECT_TRUE(found.description.contains(QFileInfo(path).fileName())) << found.description.toStdString();
    const QByteArray before = readFile(path);
    EXPECT_EQ(failureOf([] { gDb.Execute(QStringLiteral("UPDATE TEAM SET TName = 'Changed'")); }).number, db::errCorrupt);
    EXPECT_EQ(readFile(path), before);

    host.queueAnswer(ui::vbYes); // repair it
    host.queueAnswer(ui::vbOK);  // what the repair saved
    gErrSource = QStringLiteral("frmTest.Load");
    EXPECT_EQ(HandleError(true, found), errLeave);
    ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages()[0].endsWith("\r\n\r\nAttempt to Repair it?")) << messages()[0].toStdString();
    // A second failure before the repair has run is not offered twice.
    host.queueAnswer(ui::vbIgnore);
    HandleError(true, PendingError{db::errCorrupt, QStringLiteral("again")});
    EXPECT_EQ(messages().size(), 2);
    EXPECT_FALSE(messages()[1].endsWith("Attempt to Repair it?"));

    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().last().startsWith("The database was damaged.")) << messages().join(" | ").toStdString();
    EXPECT_FALSE(db::IsDamaged(path));
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(readAll(), 0);
    gDb.Execute(QStringLiteral("UPDATE TEAM SET TName = 'Changed'"));
    host.acceptUnscripted(); // the wait boxes of the repair
}

// A coach who declines the repair keeps the damaged file as it is: no repair runs later, and the
// damage is still there to be offered at the next opening.
TEST_F(DamagedRepairTest, DeclinedRepairLeavesTheDamagedFileAsItIs)
{
    const PendingError found = failureOf([this] { count(QStringLiteral("SELECT SUM(SCORE) FROM RESULT")); });
    ASSERT_EQ(found.number, db::errCorrupt);
    const QByteArray before = readFile(path);
    host.queueAnswer(ui::vbNo); // do not repair it
    gErrSource = QStringLiteral("frmTest.Load");
    EXPECT_EQ(HandleError(true, found), errLeave);
    ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages()[0].endsWith("\r\n\r\nAttempt to Repair it?")) << messages()[0].toStdString();

    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(db::IsDamaged(path));
    EXPECT_EQ(readFile(path), before);
}

// Damage in another file (the report database) while the team database is sound offers no repair
// of the team database: the coach sees the usual error box and answers it, and nothing runs later.
TEST_F(RepairTest, DamageOfAnotherFileOffersNoRepairOfTheSoundTeamDatabase)
{
    ASSERT_FALSE(db::IsDamaged(path));
    const QByteArray before = readFile(path);
    host.queueAnswer(ui::vbIgnore);
    gErrSource = QStringLiteral("frmTest.Load");
    EXPECT_EQ(HandleError(true, PendingError{db::errCorrupt, QStringLiteral("The file DIRaruriz.MDB is damaged.")}), errContinue);
    ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
    EXPECT_FALSE(messages()[0].contains("Attempt to Repair it?")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("Error Number: 3049")) << messages()[0].toStdString();

    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(readFile(path), before);
}

// Damage an opening finds (a page whose header is sound, a row that runs past it) offers the
// repair as any failed opening does; the coach then reads what was saved of what the file held,
// table by table, and where the damaged file is kept, and the ranks are made again.
TEST_F(DamagedRepairTest, AnOpeningThatFindsDamageRepairsAndSaysWhatItSaved)
{
    // A row without a mark, left unranked: the re-rank after the repair gives it no place.
    gDb.Execute(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, EVENT, MTEVENT, F_P, MARK_YD, RANK) "
                               "VALUES (1, 9000, 'I', 1, 0, 1, 9000, 'F', 'M', 0)"));
    CloseGlobalRecordsets();
    gDb.Close();
    gDb = db::Database();
    gDbOpen = false;
    host.queueAnswer(ui::vbYes); // attempt to repair it
    host.queueAnswer(ui::vbOK);  // what the repair saved
    ASSERT_TRUE(open(path));
    ASSERT_EQ(messages().size(), 2) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages()[0].endsWith("\r\n\r\nAttempt to Repair it?")) << messages()[0].toStdString();
    const QString& report = messages()[1];
    EXPECT_TRUE(report.startsWith("The database was damaged. The repair saved what could still be read:\r\n\r\n"));
    // The one row whose cell runs past its page is lost; the file's own count is readable.
    EXPECT_TRUE(report.contains(QStringLiteral("\nRESULT: 600 rows saved, damaged rows lost; the damaged file held 601\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("TEAM: 1 rows saved; the damaged file held 1"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("The damaged file is kept as ") + path + QStringLiteral(".damaged-")))
        << report.toStdString();
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(readAll(), 0);
    EXPECT_FALSE(RanksPending(gDb)) << "the opening re-ranked what came back";
    EXPECT_EQ(count(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE=0")), 9999);
    host.acceptUnscripted(); // the re-rank's wait box
}

// A team file cut short (a copy that stopped part way, a disk that filled): the opening finds it
// damaged and offers the repair, which gives back every row of the pages still whole and those of
// the page the cut went through that lie whole before it, none other, table by table, and says so. The results were ranked after they were stored, as an import
// does, so their pages split and lie out of key order in the file.
class CutFileRepairTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"));
        gDb.BeginTrans();
        for (int i = 1; i <= kResults; ++i)
            gDb.Execute(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, EVENT, DISTANCE, MTEVENT, F_P, "
                                       "MARK_YD, RANK) VALUES (1, ?, 'I', 1, ?, 1, 100, ?, 'F', 'M', 0)"),
                        db::dbFailOnError, db::Params{i, 1000 + (i * 37) % 400, 1 + i % 8});
        gDb.CommitTrans();
        RerankAll({});
        CloseGlobalRecordsets();
        gDb.Close();
        gDb = db::Database();
        gDbOpen = false;
        good = readFile(path);
    }
    // The athletes of the rows of RESULT's leaf pages within the first PAGES pages of the whole file.
    std::set<qint64> athletesWithin(int pages)
    {
        writeFile(path, good);
        const std::vector<qint64> rowids = ks::test::ReadTablePages(path, QStringLiteral("RESULT"), pages).rowidsWithin;
        std::set<qint64> out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT ATHLETE FROM RESULT WHERE rowid = ?", -1, &st, nullptr);
        for (qint64 r : rowids) {
            sqlite3_bind_int64(st, 1, r);
            if (sqlite3_step(st) == SQLITE_ROW)
                out.insert(sqlite3_column_int64(st, 0));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    }
    // Each result of the file at PATH by its athlete: every field as SQLite gives it, but the ranks
    // (made again after a repair).
    static std::map<qint64, QString> resultsOf(const QString& path)
    {
        std::map<qint64, QString> out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "SELECT ATHLETE, quote(MEET) || quote(I_R) || quote(TEAM) || quote(SCORE) || quote(F_P) || quote(SPLIT) "
            "|| quote(EX) || quote(NT) || quote(RESULT) || quote(DISTANCE) || quote(EVENT) || quote(MTEVENT) || "
            "quote(POINTS) || quote(STATUS) || quote(TIMING) || quote(SORT_ID) || quote(MARK_DAY) || quote(WIND) "
            "|| quote(MARK_YD) || quote(EV_SPEC) || quote(MultiResultID) FROM RESULT",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out[sqlite3_column_type(st, 0) == SQLITE_NULL ? -1 : sqlite3_column_int64(st, 0)] +=
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    }
    // The first page of the tree of NAME of the whole file, by SQLite's page list.
    std::vector<int> pagesOf(const QString& name, const char* type)
    {
        std::vector<int> out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = ? ORDER BY pageno", -1, &st, nullptr);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, type, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    }
    static constexpr int kResults = 900;
    QByteArray good;
};

TEST_F(CutFileRepairTest, TheRepairGivesBackEveryRowStillWholeAndNoOther)
{
    const std::vector<int> leaves = pagesOf(QStringLiteral("RESULT"), "leaf");
    ASSERT_GE(leaves.size(), 6u);
    // The last page of RESULT's indexes.
    int index = 0;
    {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT max(pageno) FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE type = 'index' "
                           "AND tbl_name = 'RESULT')",
                           -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            index = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    const int pages = int(good.size() / ks::test::kDbPage);
    ASSERT_GT(index, 1);
    const struct {
        const char* what;
        qint64 bytes;
    } cuts[] = {
        {"inside RESULT's pages", qint64(leaves[leaves.size() / 2]) * ks::test::kDbPage - 1000},
        {"after RESULT's first leaf", qint64(leaves.front()) * ks::test::kDbPage},
        {"inside an index of RESULT", qint64(index - 1) * ks::test::kDbPage + 100},
        {"inside the last page", good.size() - 10},
    };
    for (const auto& cut : cuts) {
        const int whole = int(cut.bytes / ks::test::kDbPage);
        const std::set<qint64> expected = athletesWithin(whole);
        // The rows of the page the cut went through: those of its cells that lie whole before the cut come back too.
        const std::set<qint64> upToTheCut = athletesWithin(whole + 1);
        const std::map<qint64, QString> stored = resultsOf(path);
        writeFile(path, good.left(cut.bytes));
        host.clear();
        host.queueAnswer(ui::vbYes); // attempt to repair it
        host.queueAnswer(ui::vbOK);  // what the repair saved
        ASSERT_TRUE(open(path)) << cut.what;
        ASSERT_EQ(messages().size(), 2) << cut.what << ": " << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages()[0].endsWith("\r\n\r\nAttempt to Repair it?")) << messages()[0].toStdString();
        const QString& report = messages()[1];
        // None invented: each row back is a row the file held, field for field (one read from the
        // zeros past the end would have no athlete, or other values).
        const std::map<qint64, QString> saved = resultsOf(path);
        std::set<qint64> back;
        for (const auto& [athlete, row] : saved) {
            back.insert(athlete);
            EXPECT_EQ(row, stored.count(athlete) ? stored.at(athlete) : QString()) << cut.what << ": athlete " << athlete;
        }
        EXPECT_EQ(qint64(saved.size()), count(QStringLiteral("SELECT COUNT(*) FROM RESULT")))
            << cut.what << ": one row an athlete";
        std::cout << "cut " << cut.what << " (" << cut.bytes << " of " << good.size() << " bytes, " << pages
                  << " pages): " << back.size() << " results back, of the " << expected.size() << " its whole pages hold and the "
                  << upToTheCut.size() - expected.size() << " of the page cut through; of " << kResults << "\n";
        EXPECT_TRUE(std::includes(back.begin(), back.end(), expected.begin(), expected.end()))
            << cut.what << ": every row of the whole pages\n"
            << report.toStdString();
        EXPECT_TRUE(std::includes(upToTheCut.begin(), upToTheCut.end(), back.begin(), back.end()))
            << cut.what << ": no row of a page past the cut\n"
            << report.toStdString();
        if (cut.bytes % ks::test::kDbPage > ks::test::kDbPage / 2 && upToTheCut.size() > expected.size())
            EXPECT_GT(back.size(), expected.size()) << cut.what << ": the rows before the cut in the page it went through";
        const QString line = QStringLiteral("\nRESULT: %1 rows saved").arg(back.size());
        EXPECT_TRUE(report.contains(line
                                    + (back.size() == kResults ? QStringLiteral("; the damaged file held %1\n").arg(kResults)
                                                               : QStringLiteral(", damaged rows lost"))))
            << cut.what << "\n"
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("TEAM: 1 rows saved; the damaged file held 1"))) << report.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEAM")), 1);
        EXPECT_FALSE(RanksPending(gDb)) << "the opening re-ranked what came back";
        CloseGlobalRecordsets();
        gDb.Close();
        gDb = db::Database();
        gDbOpen = false;
        for (const QFileInfo& f : QDir(QFileInfo(path).absolutePath()).entryInfoList({QFileInfo(path).fileName() + ".damaged-*"}))
            QFile::remove(f.absoluteFilePath());
    }
    host.acceptUnscripted(); // the re-rank's wait box
}

} // namespace
