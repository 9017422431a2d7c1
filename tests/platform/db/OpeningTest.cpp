// Opening rules: passwords, exclusive use between processes, read-only, formats, compaction,
// repair and backups.
#include "DbFixture.h"
#include "common/LockProbe.h"
#include "platform/db/FileLock.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include <functional>

namespace ks::db::test {

class Opening : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTeams();
    }
    // PATH compacted from the fixture's file after three counter values were reserved and the
    // password "pw" set: the password, the rows, the key and the counter past the highest key.
    void expectCompacted(const QString& path) {
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path); }), 3031);
        Database c = ws.OpenDatabase(path, false, false, ";pwd=pw");
        EXPECT_EQ(c.TableDefs()["TEAM"].RecordCount(), 2);
        EXPECT_TRUE(c.TableDefs()["TEAM"].Indexes()["ZID"].Primary());
        Recordset t = c.OpenRecordset("TEAM");
        t.AddNew();
        EXPECT_EQ(t.Value("TEAM").toLong(), 3);
        t.CancelUpdate();
        c.Close();
    }
};

TEST_F(Opening, PasswordNeedsExclusiveAndIsChecked) {
    EXPECT_TRUE(db().IsExclusive());
    db().Close();
    Database shared = ws.OpenDatabase(dbPath());
    EXPECT_EQ(ErrorOf([&] { shared.NewPassword("", "7qW-pam"); }), 3621);
    shared.Close();
    Database ex = ws.OpenDatabase(dbPath(), true);
    EXPECT_EQ(ErrorOf([&] { ex.NewPassword("wrong", "x"); }), 3031);
    ex.NewPassword("", "7qW-pam");
    ex.Close();
    QByteArray raw = readFile(dbPath());
    EXPECT_FALSE(raw.contains("7qW-pam")); // only a salted verifier is kept
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3031);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), false, false, ";pwd=wrong"); }), 3031);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), false, false, ";PWD=7qw-pam"); }), 3031);
    Database ok = ws.OpenDatabase(dbPath(), true, false, "MS Access;PWD=7qW-pam");
    ok.NewPassword("7qW-pam", "");
    ok.Close();
    Database plain = ws.OpenDatabase(dbPath(), false, false, ";pwd=anything");
    EXPECT_EQ(plain.TableDefs()["TEAM"].RecordCount(), 2);
}

TEST_F(Opening, ExclusiveAgainstOtherProcessesNotAgainstItself) {
    // A second opening in this process never collides with its own lock.
    Database again = ws.OpenDatabase(dbPath());
    again.ExecuteNative("INSERT INTO TEAM (NAME) VALUES ('Gamma')");
    EXPECT_EQ(db().TableDefs()["TEAM"].RecordCount(), 3);
    again.Close();
    db().Close();
    {
        auto other = FileLock::acquireDetached(dbPath(), true); // another process holding it exclusively
        int err = ErrorOf([&] { ws.OpenDatabase(dbPath()); });
        EXPECT_EQ(err, 3356);
        EXPECT_EQ(ErrorOf([&] { ws.CompactDatabase(dbPath(), homeFile("copy.kdb")); }), 3356);
    }
    {
        auto other = FileLock::acquireDetached(dbPath(), false); // another process holding it shared
        Database s = ws.OpenDatabase(dbPath());
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), true); }), 3045);
        s.Close();
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), true); }), 3045);
    }
    Database ex = ws.OpenDatabase(dbPath(), true);
    EXPECT_EQ(ErrorOf([&] { FileLock::acquireDetached(dbPath(), false); }), 3356);
    ex.Close();
    EXPECT_FALSE(QFile::exists(FileLock::lockPath(dbPath())));
}

TEST_F(Opening, FormatsAndMissingFiles) {
    db().Close();
    QByteArray jet(0x800, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    jet[0x14] = 1;
    writeFile(homeFile("old.mdb"), jet);
    writeFile(homeFile("notes.txt"), "just text");
    struct Case {
        QString file;
        int error;
        QString detail;
    };
    const Case cases[] = {
        {homeFile("old.mdb"), 3343, "Jet 4"},
        {homeFile("notes.txt"), 3343, {}},
        {homeFile("missing.kdb"), 3024, {}},
    };
    for (const auto& c : cases) {
        try {
            ws.OpenDatabase(c.file);
            ADD_FAILURE() << c.file.toStdString();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.number(), c.error) << c.file.toStdString();
            if (!c.detail.isEmpty()) {
                EXPECT_TRUE(e.description().contains(c.detail)) << e.description().toStdString();
            }
        }
    }
    EXPECT_EQ(DetectFormat(homeFile("old.mdb")).format, FileFormat::JetFile);
    EXPECT_EQ(DetectFormat(dbPath()).format, FileFormat::EngineFile);
    EXPECT_EQ(DetectFormat(homeFile("missing.kdb")).format, FileFormat::Missing);
    EXPECT_EQ(ErrorOf([&] { ws.CreateDatabase(dbPath()); }), 3204);
    // Paths as the callers write them: backslashes and another case.
    Database d = ws.OpenDatabase(QString(dbPath()).replace("team.kdb", "TEAM.KDB").replace('/', '\\'));
    EXPECT_EQ(d.TableDefs().Count(), 1);
}

TEST_F(Opening, ReadOnly) {
    db().Close();
    Database ro = ws.OpenDatabase(dbPath(), false, true);
    EXPECT_EQ(ErrorOf([&] { ro.Execute("DELETE FROM TEAM"); }), 3027);
    Recordset rs = ro.OpenRecordset("TEAM");
    EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), 3027);
    EXPECT_EQ(rs.RecordCount(), 2);
    ro.Close();
    if (geteuid() != 0) {
        QFile::setPermissions(dbPath(), QFile::ReadOwner);
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3051);
        QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(Opening, CompactKeepsEverythingAndResetsCounters) {
    Recordset rs = db().OpenRecordset("TEAM");
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.CancelUpdate();
    } // numbers 3..5 lost
    rs.Close();
    db().NewPassword("", "pw");
    db().Close();
    EXPECT_EQ(ErrorOf([&] { ws.CompactDatabase(dbPath(), homeFile("copy.kdb")); }), 3031);
    ws.CompactDatabase(dbPath(), homeFile("copy.kdb"), QString(), 0, ";pwd=pw");
    EXPECT_EQ(ErrorOf([&] { ws.CompactDatabase(dbPath(), homeFile("copy.kdb"), QString(), 0, ";pwd=pw"); }), 3204);
    expectCompacted(homeFile("copy.kdb"));
    // A new password through the locale argument.
    ws.CompactDatabase(dbPath(), homeFile("copy2.kdb"), ";LANGID=0x0409;pwd=other", 0, ";pwd=pw");
    EXPECT_EQ(ws.OpenDatabase(homeFile("copy2.kdb"), false, false, ";pwd=other").TableDefs().Count(), 1);
}

TEST_F(Opening, DamagedFileIsReportedAndRepaired) {
    db().NewPassword("", "pw");
    {
        TableDef td = db().CreateTableDef("BIG");
        td.Fields().Append(td.CreateField("N", dbLong));
        td.Fields().Append(td.CreateField("PAD", dbText, 200));
        db().TableDefs().Append(td);
        db().BeginTrans();
        for (int i = 0; i < 400; ++i)
            db().ExecuteNative("INSERT INTO BIG VALUES (?, ?)", Params{i, QString(150, QLatin1Char('x'))});
        db().CommitTrans();
    }
    db().Close();
    QByteArray raw = readFile(dbPath());
    ASSERT_GT(raw.size(), 20 * 4096);
    for (int i = 0; i < 4096; ++i) raw[raw.size() - 3 * 4096 + i] = static_cast<char>(0x5A);
    writeFile(dbPath(), raw);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), false, false, ";pwd=pw"); }), 3049);
    QString report = ws.RepairDatabase(dbPath(), ";pwd=pw");
    EXPECT_FALSE(report.isEmpty());
    Database d = ws.OpenDatabase(dbPath(), false, false, ";pwd=pw");
    EXPECT_EQ(d.TableDefs()["TEAM"].RecordCount(), 2);
    qint64 n = d.TableDefs()["BIG"].RecordCount();
    EXPECT_GT(n, 300);
    EXPECT_LT(n, 400);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3031);
}

// A file whose checking triggers are of an older form (here: gone) gets them again the first
// time it is opened for writing; a read-only opening leaves the file as it is.
TEST_F(Opening, OlderChecksAreMadeAnewWhenOpenedForWriting) {
    auto triggers = [](Database& d) {
        Recordset rs =
            d.OpenRecordsetNative("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND sql LIKE '%jet_check_row%'");
        return rs.Value(0).toLong();
    };
    const qint64 made = triggers(db());
    ASSERT_GT(made, 0);
    db().ExecuteNative("DROP TRIGGER ks_tr_1_bi");
    db().ExecuteNative("UPDATE ks_db SET value = '1' WHERE key = 'checks'");
    db().Close();
    {
        Database reader = ws.OpenDatabase(dbPath(), false, true);
        EXPECT_EQ(triggers(reader), made - 1);
    }
    Database d = ws.OpenDatabase(dbPath());
    EXPECT_EQ(triggers(d), made);
    EXPECT_EQ(ErrorOf([&] { d.ExecuteNative("INSERT INTO TEAM (NAME) VALUES ('A name longer than thirty characters')"); }), 3163);
}

// Opening reads no more than the header of each page, yet finds a damaged header, a cut-off
// file and a tree page overwritten anywhere in the file.
TEST_F(Opening, DamageAnywhereInTheTreesIsFoundAtOpening) {
    makeTable("BIG", {{"N", dbLong}, {"PAD", dbText, 200}}, {{"N", {"N"}}});
    db().BeginTrans();
    for (int i = 0; i < 300; ++i) db().ExecuteNative("INSERT INTO BIG VALUES (?, ?)", Params{i, QString(150, QLatin1Char('x'))});
    db().CommitTrans();
    qint64 indexRoot = 0;
    {
        Recordset rs = db().OpenRecordsetNative("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'BIG'");
        indexRoot = rs.Value(0).toLong();
    }
    db().Close();
    const QByteArray good = readFile(dbPath());
    const int page = 4096;
    ASSERT_GT(indexRoot, 1);
    ASSERT_GT(good.size(), 20 * page);
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"page size",
         [](QByteArray& f) {
             f[16] = 0x0B;
             f[17] = static_cast<char>(0xB8);
         }},
        {"cut off", [&](QByteArray& f) { f.chop(4 * page); }},
        {"index root zeroed", [&](QByteArray& f) { f.replace((indexRoot - 1) * page, page, QByteArray(page, '\0')); }},
        {"schema page cell pointer",
         [](QByteArray& f) {
             f[108] = static_cast<char>(0xFF);
             f[109] = static_cast<char>(0xFF);
         }},
    };
    for (const Case& c : cases) {
        QByteArray raw = good;
        c.damage(raw);
        writeFile(dbPath(), raw);
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3049) << c.what;
    }
    writeFile(dbPath(), good);
    EXPECT_EQ(ws.OpenDatabase(dbPath()).TableDefs()["BIG"].RecordCount(), 300);
}

// A password taken once in this process is not checked in full again, yet a new password
// refuses the old one at once, as does another file with the same password text.
TEST_F(Opening, APasswordTakenBeforeStillFollowsItsFile) {
    db().NewPassword("", "first");
    db().Close();
    ws.OpenDatabase(dbPath(), false, false, ";pwd=first").Close();
    Database ex = ws.OpenDatabase(dbPath(), true, false, ";pwd=first");
    ex.NewPassword("first", "second");
    ex.Close();
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath(), false, false, ";pwd=first"); }), 3031);
    ws.OpenDatabase(dbPath(), false, false, ";pwd=second").Close();
    ASSERT_TRUE(QFile::copy(dbPath(), homeFile("copy.kdb")));
    Database copy = ws.OpenDatabase(homeFile("copy.kdb"), true, false, ";pwd=second");
    copy.NewPassword("second", "third");
    copy.Close();
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(homeFile("copy.kdb"), false, false, ";pwd=second"); }), 3031);
}

// A file found sound is not read whole again while it stays as it was; any change to it since,
// even one that puts its time back, has it checked again.
TEST_F(Opening, AFileFoundSoundIsCheckedAgainOnceChanged) {
    makeTable("BIG", {{"N", dbLong}, {"PAD", dbText, 200}});
    db().BeginTrans();
    for (int i = 0; i < 300; ++i) db().ExecuteNative("INSERT INTO BIG VALUES (?, ?)", Params{i, QString(150, QLatin1Char('x'))});
    db().CommitTrans();
    db().Close();
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    auto age = [&] {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    };
    age();
    ws.OpenDatabase(dbPath()).Close(); // checked whole, and known sound from now on
    ws.OpenDatabase(dbPath()).Close();
    QByteArray raw = readFile(dbPath());
    for (int i = 0; i < 4096; ++i) raw[raw.size() - 3 * 4096 + i] = static_cast<char>(0x5A);
    writeFile(dbPath(), raw);
    age();
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3049);
}

// An exclusive opening alone in its process keeps its read lock between statements, yet gives
// up its write lock after each write, and a second opening of the file in the process reads and
// writes beside it.
TEST_F(Opening, AnOpeningThatHoldsItsLockLetsOthersIn) {
    db().Close();
    Database ex = ws.OpenDatabase(dbPath(), true);
    ex.Execute("INSERT INTO TEAM (NAME) VALUES ('Gamma')");
    EXPECT_EQ(ex.TableDefs()["TEAM"].RecordCount(), 3);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM TEAM", -1, &st, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << "the write lock went with the write";
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    sqlite3_close(reader);

    Database again = ws.OpenDatabase(dbPath());
    ex.SetBusyTimeout(0);
    again.SetBusyTimeout(0);
    again.Execute("INSERT INTO TEAM (NAME) VALUES ('Delta')");
    ex.Execute("INSERT INTO TEAM (NAME) VALUES ('Epsilon')");
    EXPECT_EQ(again.TableDefs()["TEAM"].RecordCount(), 5);
    EXPECT_EQ(ex.TableDefs()["TEAM"].RecordCount(), 5);
    again.Close();
    ex.Close();
}

// An exclusive opening shared goes on as one opened shared would: others may open the file and
// write it between its statements, and it reads what they wrote; its connection is the same one.
TEST_F(Opening, AnExclusiveOpeningSharedLetsOthersIn) {
    db().Close();
    Database ex = ws.OpenDatabase(dbPath(), true);
    ex.ExecuteNativeUnchecked("CREATE TEMP TABLE kept (x)");
    ex.ExecuteNativeUnchecked("CREATE TABLE written (x)");
    EXPECT_EQ(ErrorOf([&] { FileLock::acquireDetached(dbPath(), false); }), 3356);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const char* insert = "INSERT INTO written VALUES (1)";
    EXPECT_EQ(sqlite3_exec(other, insert, nullptr, nullptr, nullptr), SQLITE_BUSY) << "the held read lock keeps writers out";

    ex.Share();
    ex.Share(); // harmless once shared
    EXPECT_FALSE(ex.IsExclusive());
    EXPECT_EQ(ErrorOf([&] { FileLock::acquireDetached(dbPath(), false); }), 0);
    EXPECT_EQ(ErrorOf([&] { FileLock::acquireDetached(dbPath(), true); }), 3045);
    EXPECT_EQ(sqlite3_exec(other, insert, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(ex.OpenRecordsetNative("SELECT count(*) FROM written").Value(0).toLong(), 1);
    ex.ExecuteNativeUnchecked("INSERT INTO kept VALUES (1)"); // the same connection
    ex.Execute("INSERT INTO TEAM (NAME) VALUES ('Gamma')");
    EXPECT_EQ(ex.TableDefs()["TEAM"].RecordCount(), 3);
    ex.Close();
    EXPECT_FALSE(QFile::exists(FileLock::lockPath(dbPath())));
}

// Looking at a file this process has open keeps the locks SQLite holds on it: the system's record
// locks belong to the process, so closing any handle of the file of its own would end them all,
// and another process could write in the middle of this one's transaction.
TEST_F(Opening, LookingAtAnOpenFileKeepsItsLocks) {
    const QString path = dbPath();
    const ks::test::SqliteLockProbe probe(path);
    ASSERT_TRUE(probe.ok());
    auto locked = [&] { return probe.locked(); };
    ASSERT_FALSE(locked());
    db().BeginTrans();
    db().Execute("INSERT INTO TEAM (NAME) VALUES ('Writing')");
    ASSERT_TRUE(locked()) << "a writing transaction holds its lock";
    const struct {
        const char* what;
        std::function<void()> look;
    } looks[] = {
        {"its format read", [&] { EXPECT_EQ(DetectFormat(path).format, FileFormat::EngineFile); }},
        {"a second opening, read only", [&] { ws.OpenDatabase(path, false, true).Close(); }},
        {"a second opening", [&] { ws.OpenDatabase(path).Close(); }},
    };
    for (const auto& l : looks) {
        l.look();
        EXPECT_TRUE(locked()) << l.what;
    }
    db().CommitTrans();
    db().Close();
    EXPECT_FALSE(locked());
}

// Names that differ only in case find the file; two files of such names are no one file.
TEST_F(Opening, NameInAnyCaseAndAmbiguousNameRefused) {
    db().Close();
    EXPECT_EQ(ws.OpenDatabase(homeFile("TEAM.KDB")).TableDefs()["TEAM"].RecordCount(), 2);
    EXPECT_EQ(DetectFormat(homeFile("Team.Kdb")).format, FileFormat::EngineFile);
    ASSERT_TRUE(QFile::copy(dbPath(), homeFile("Team.kdb")));
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(homeFile("TEAM.KDB")); }), 3044);
    EXPECT_EQ(ws.OpenDatabase(homeFile("Team.kdb")).TableDefs()["TEAM"].RecordCount(), 2);
}

TEST_F(Opening, BackupWhileOpen) {
    Database writer = ws.OpenDatabase(dbPath());
    writer.BeginTrans();
    writer.ExecuteNative("INSERT INTO TEAM (NAME) VALUES ('Uncommitted')");
    db().BackupTo(homeFile("backup.kdb"));
    writer.Rollback();
    Database b = ws.OpenDatabase(homeFile("backup.kdb"));
    EXPECT_EQ(b.TableDefs()["TEAM"].RecordCount(), 2);
}

TEST_F(Opening, CompactInPlaceReplacesTheFileOnlyWhenNobodyHasIt) {
    Recordset rs = db().OpenRecordset("TEAM");
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.CancelUpdate();
    }
    rs.Close();
    db().NewPassword("", "pw");
    // Open in this process, or held by another one: the file is left alone.
    EXPECT_EQ(ErrorOf([&] { ws.CompactInPlace(dbPath(), ";pwd=pw"); }), 3045);
    db().Close();
    {
        auto other = FileLock::acquireDetached(dbPath(), false);
        EXPECT_EQ(ErrorOf([&] { ws.CompactInPlace(dbPath(), ";pwd=pw"); }), 3045);
    }
    EXPECT_EQ(ErrorOf([&] { ws.CompactInPlace(dbPath(), ";pwd=wrong"); }), 3031);
    EXPECT_EQ(ErrorOf([&] { ws.CompactInPlace(homeFile("none.kdb")); }), 3024);
    ws.CompactInPlace(dbPath(), ";pwd=pw");
    expectCompacted(dbPath());
    // No work file is left beside it.
    const QStringList left = QDir(QFileInfo(dbPath()).absolutePath()).entryList({"*.ks-work-*"}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

} // namespace ks::db::test
