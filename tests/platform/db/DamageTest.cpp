// Damaged files: the salvage of a file cut short or with rows out of order, damage found while
// working, two writers at once, and passwords in the connect text.
#include "DbFixture.h"
#include "common/PageDamage.h"
#include "platform/db/Damage.h"
#include "platform/db/Engine.h"
#include "platform/db/FileLock.h"
#include "platform/db/PageCheck.h"
#include "platform/db/Password.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

namespace ks::db::test {

using ks::test::BreakFirstCell;
using ks::test::CellCount;
using ks::test::CellOffset;
using ks::test::kDbPage;
using ks::test::ReadTablePages;

class Damage : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTeams();
    }
    // A test that reads in parts sets them itself.
    void TearDown() override {
        SetReadParts(0, 100000);
        DbTest::TearDown();
    }
    // BIG with ROWS rows of a key and some text, made in one transaction.
    void makeBig(int rows, int pad) {
        makeTable("BIG", {{"N", dbLong}, {"PAD", dbText, 200}}, {{"N", {"N"}, false, true}});
        db().BeginTrans();
        for (int i = 1; i <= rows; ++i)
            db().ExecuteNative("INSERT INTO BIG (N, PAD) VALUES (?, ?)", Params{i, QString(pad, QLatin1Char('a' + i % 26))});
        db().CommitTrans();
    }
    // BIG made and the file closed: BIG's leaf pages in key order.
    std::vector<int> closedBig(int rows, int pad) {
        makeBig(rows, pad);
        db().Close();
        return ReadTablePages(dbPath(), "BIG").leaves;
    }
    qint64 bigRows() {
        Database d = ws.OpenDatabase(dbPath());
        return d.TableDefs()["BIG"].RecordCount();
    }
};

// A file cut short gives back the rows its remaining pages hold.
TEST_F(Damage, SalvageOfAFileCutShort) {
    makeBig(20000, 30);
    db().Close();
    const QByteArray good = readFile(dbPath());
    const int pages = static_cast<int>(good.size() / kDbPage);
    const struct {
        const char* what;
        int keep; // pages
    } cuts[] = {{"1/4", pages / 4}, {"1/2", pages / 2}, {"3/4", pages * 3 / 4}, {"one page short", pages - 1}};
    for (const auto& cut : cuts) {
        const qint64 held = ReadTablePages(dbPath(), "BIG", cut.keep).rowsWithin;
        writeFile(dbPath(), good.left(qint64(cut.keep) * kDbPage));
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3049) << cut.what;
        QString report;
        try {
            report = ws.RepairDatabase(dbPath());
        } catch (const EngineError& e) {
            ADD_FAILURE() << cut.what << ": " << e.description().toStdString();
            writeFile(dbPath(), good);
            continue;
        }
        const qint64 saved = bigRows();
        std::cout << "cut at " << cut.what << ": " << saved << " of the " << held << " rows its pages hold\n";
        EXPECT_EQ(saved, held) << cut.what << "\n" << report.toStdString();
        EXPECT_TRUE(report.contains("BIG: " + QString::number(saved) + " rows saved")) << report.toStdString();
        writeFile(dbPath(), good);
    }
    // A killed compaction's work file goes with the next compaction; a live one stays.
    const QString abandoned = dbPath() + ".ks-work-999999";
    writeFile(abandoned, QByteArray(10000, 'x'));
    ws.CompactInPlace(dbPath());
    EXPECT_FALSE(QFile::exists(abandoned));
    {
        WorkFileHold live(homeFile("other.kdb"), true);
        const QString renamed = dbPath() + ".ks-work-999998";
        ASSERT_TRUE(QFile::rename(live.path(), renamed)); // as another process's would be named
        ws.CompactInPlace(dbPath());
        EXPECT_TRUE(QFile::exists(renamed));
    }
}

// A file cut short after an interior page was lost while the leaves under it lie before the cut
// (a tree three pages deep, whose last interior page was made late): those leaves come back too,
// found among the pages no tree reaches. The rows of the whole pages (and of the cells whole before
// the cut in the page it went through), none other.
TEST_F(Damage, SalvageOfACutFileTakesTheLeavesOfALostInteriorPage) {
    // Rows of about a kilobyte: four to a page, so a few thousand make a tree three deep.
    makeTable("WIDE", {{"N", dbLong}, {"PAD", dbMemo}}, {{"N", {"N"}, false, true}});
    db().BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        db().ExecuteNative("INSERT INTO WIDE (N, PAD) VALUES (?, ?)", Params{i, QString(1000, QLatin1Char('a' + i % 26))});
    db().CommitTrans();
    db().Close();
    auto interiorPages = [&] {
        std::vector<int> interior;
        sqlite3* h = nullptr;
        sqlite3_open_v2(dbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT pageno FROM dbstat WHERE name = 'WIDE' AND pagetype = 'internal' ORDER BY pageno", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) interior.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return interior;
    };
    // The file whole, then with rows deleted from the middle: their pages lie on the free list,
    // still holding the rows (as an SQLite that does not clear what it deletes leaves them), and
    // none of them comes back. Then with the last rows deleted first, so that the free list
    // begins past the cuts: what else is free cannot be told, and no page is taken for its shape.
    const QByteArray original = readFile(dbPath());
    const struct {
        const char* file;
        std::vector<const char*> deletes;
        bool listWhole;
    } files[] = {{"whole", {}, true},
                 {"with 500 rows deleted", {"N > 100 AND N <= 600"}, true},
                 {"with its last rows deleted, then 500", {"N > 2900", "N > 100 AND N <= 600"}, false}};
    for (const auto& [file, deletes, listWhole] : files) {
        writeFile(dbPath(), original);
        {
            Database d = ws.OpenDatabase(dbPath());
            d.ExecuteNative("PRAGMA secure_delete = OFF");
            for (const char* rows : deletes) d.ExecuteNative(QStringLiteral("DELETE FROM WIDE WHERE ") + QLatin1String(rows));
            d.Close();
        }
        const std::vector<int> interior = interiorPages();
        ASSERT_GE(interior.size(), 3u) << "a root and at least two interior pages under it";
        const QByteArray good = readFile(dbPath());
        const int pages = static_cast<int>(good.size() / kDbPage);
        const struct {
            const char* what;
            int keep; // pages
        } cuts[] = {{"just before the last interior page", interior.back() - 1},
                    {"half a page past the last interior page", -(interior.back() + 1)},
                    {"just before the interior page before it", interior[interior.size() - 2] - 1},
                    {"one page short", pages - 1}};
        for (const auto& cut : cuts) {
            const int keep = std::abs(cut.keep);
            const ks::test::TablePages within = ReadTablePages(dbPath(), "WIDE", keep);
            // The rows of the page the cut goes through too: its cells whole before the cut come back.
            const std::vector<qint64> upToTheCut = ReadTablePages(dbPath(), "WIDE", keep + 1).rowidsWithin;
            // A negative keep: half of the next page is left too, as a write cut short leaves it.
            writeFile(dbPath(), good.left(qint64(keep) * kDbPage + (cut.keep < 0 ? kDbPage / 2 : 0)));
            const QString report = ws.RepairDatabase(dbPath());
            std::vector<qint64> back;
            {
                Database d = ws.OpenDatabase(dbPath());
                Recordset rs = d.OpenRecordset("SELECT N, PAD FROM WIDE ORDER BY N", dbOpenSnapshot);
                for (; !rs.Eof(); rs.MoveNext()) {
                    // A row read from the zeros past the end of the file would have no key.
                    back.push_back(rs.Value(0).isNull() ? -1 : rs.Value(0).toInt64());
                    if (back.back() >= 0)
                        EXPECT_EQ(rs.Value(1).toString(), QString(1000, QLatin1Char('a' + back.back() % 26))) << cut.what;
                }
                rs.Close();
            }
            std::cout << "file " << file << ", cut " << cut.what << " (" << keep << " of " << pages << " pages): " << back.size()
                      << " of the " << within.rowsWithin << " rows its whole pages hold\n";
            // None but rows the whole file held, of the pages up to the cut.
            EXPECT_TRUE(std::includes(upToTheCut.begin(), upToTheCut.end(), back.begin(), back.end()))
                << file << ", " << cut.what;
            if (!listWhole)
                EXPECT_LE(back.size(), upToTheCut.size()) << file << ", " << cut.what;
            else if (cut.keep > 0)
                EXPECT_EQ(back, within.rowidsWithin) << file << ", " << cut.what << "\n" << report.toStdString();
            else
                EXPECT_TRUE(std::includes(back.begin(), back.end(), within.rowidsWithin.begin(), within.rowidsWithin.end()))
                    << file << ", " << cut.what;
            EXPECT_TRUE(report.contains("WIDE: " + QString::number(back.size()) + " rows saved")) << report.toStdString();
            if (back.size() < upToTheCut.size())
                EXPECT_TRUE(report.contains("WIDE: " + QString::number(back.size()) + " rows saved, damaged rows lost"))
                    << report.toStdString();
            EXPECT_TRUE(report.contains("TEAM: 2 rows saved; the damaged file held 2")) << report.toStdString();
            writeFile(dbPath(), good);
        }
    }
}

// A page whose rows are out of order, before a page that cannot be read, still ends the salvage.
TEST_F(Damage, SalvageEndsOnRowsOutOfOrder) {
    const std::vector<int> leaves = closedBig(120, 110);
    ASSERT_GE(leaves.size(), 4u);
    QByteArray raw = readFile(dbPath());
    // The last cell of the second leaf says rowid 3 (keys stay below 128: one-byte numbers).
    const int a = leaves[1];
    const qsizetype cell = CellOffset(raw, a, CellCount(raw, a) - 1);
    ASSERT_LT(static_cast<uchar>(raw[cell]), 0x80);
    raw[cell + 1] = 3;
    // The third leaf is no tree page any more.
    raw[qsizetype(leaves[2] - 1) * kDbPage] = 0x00;
    writeFile(dbPath(), raw);
    const QString report = ws.RepairDatabase(dbPath());
    EXPECT_TRUE(report.contains("damaged rows lost")) << report.toStdString();
    const qint64 saved = bigRows();
    EXPECT_GT(saved, 50);
    EXPECT_LT(saved, 120);
}

// Damage found while working: the error names the file, nothing more is written to it, the
// transaction under way is undone, and the repair makes it writable again.
TEST_F(Damage, DamageFoundWhileWorkingStopsTheWrites) {
    const std::vector<int> leaves = closedBig(300, 150);
    ASSERT_GE(leaves.size(), 3u);
    {
        Database d = ws.OpenDatabase(dbPath());
        // The damage comes while the file is open (an opening would find it), written as another
        // writer writes: its change counter tells the connection to read the pages again.
        QByteArray raw = readFile(dbPath());
        BreakFirstCell(raw, leaves[1]);
        raw[27] = char(raw[27] + 1);
        writeFile(dbPath(), raw);
        d.BeginTrans();
        d.Execute("INSERT INTO TEAM (NAME) VALUES ('Before')");
        int number = 0;
        QString description;
        try {
            Recordset rs = d.OpenRecordset("SELECT N, PAD FROM BIG ORDER BY N", dbOpenSnapshot);
            rs.MoveLast();
        } catch (const EngineError& e) {
            number = e.number();
            description = e.description();
        }
        EXPECT_EQ(number, 3049);
        EXPECT_TRUE(description.contains(QFileInfo(dbPath()).fileName())) << description.toStdString();
        EXPECT_TRUE(IsDamaged(dbPath()));
        EXPECT_EQ(ErrorOf([&] { d.CommitTrans(); }), 3049);
        EXPECT_EQ(d.TransactionDepth(), 0);
        const QByteArray before = readFile(dbPath());
        EXPECT_EQ(ErrorOf([&] { d.Execute("INSERT INTO TEAM (NAME) VALUES ('After')"); }), 3049);
        EXPECT_EQ(ErrorOf([&] {
                      Recordset t = d.OpenRecordset("TEAM");
                      t.AddNew();
                      t.SetValue("NAME", QStringLiteral("Added"));
                      t.Update();
                  }),
                  3049);
        EXPECT_EQ(readFile(dbPath()), before);
        d.Close();
    }
    ws.RepairDatabase(dbPath());
    EXPECT_FALSE(IsDamaged(dbPath()));
    Database d = ws.OpenDatabase(dbPath());
    d.Execute("INSERT INTO TEAM (NAME) VALUES ('Repaired')");
    EXPECT_EQ(d.TableDefs()["TEAM"].RecordCount(), 3);
}

// A table whose tree cannot be walked from its root (the root page overwritten) comes back from
// its leaf pages, read one by one under the table's own fields.
TEST_F(Damage, ATableWhoseRootIsGoneComesBackFromItsPages) {
    // Fields no other table of the file has in this order: its rows cannot be taken for theirs.
    makeTable("BIG", {{"N", dbLong}, {"PAD", dbText, 200}, {"W", dbDouble}}, {{"N", {"N"}, false, true}});
    db().BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        db().ExecuteNative("INSERT INTO BIG (N, PAD, W) VALUES (?, ?, ?)",
                           Params{i, QString(40, QLatin1Char('a' + i % 26)), i / 4.0});
    db().CommitTrans();
    db().Close();
    int root = 0;
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'BIG'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    ASSERT_GT(root, 1);
    QByteArray raw = readFile(dbPath());
    ASSERT_EQ(raw[qsizetype(root - 1) * kDbPage], char(5)) << "an interior page leads to the rows";
    raw.replace(qsizetype(root - 1) * kDbPage, kDbPage, QByteArray(kDbPage, '\0'));
    writeFile(dbPath(), raw);
    const QString report = ws.RepairDatabase(dbPath());
    EXPECT_TRUE(report.contains("BIG: 3000 rows saved")) << report.toStdString();
    EXPECT_TRUE(report.contains("TEAM: 2 rows saved; the damaged file held 2")) << report.toStdString();
    EXPECT_EQ(bigRows(), 3000);
    Database d = ws.OpenDatabase(dbPath());
    Recordset rs = d.OpenRecordset("SELECT MIN(N), MAX(N), SUM(W), MIN(PAD) FROM BIG", dbOpenSnapshot);
    EXPECT_EQ(rs.Value(0).toInt64(), 1);
    EXPECT_EQ(rs.Value(1).toInt64(), 3000);
    EXPECT_DOUBLE_EQ(rs.Value(2).toDouble(), 3000.0 * 3001 / 8);
    EXPECT_EQ(rs.Value(3).toString(), QString(40, QLatin1Char('a')));
    rs.Close();
}

// Where a record starts in a leaf cell of a table: past the cell's size and rowid, the record's
// header size and then its fields' types (varints all).
qsizetype SkipVarint(const QByteArray& raw, qsizetype at) {
    while (static_cast<uchar>(raw[at]) & 0x80) ++at;
    return at + 1;
}

// Damage an opening's look at the page headers cannot see (every page keeps a sound header) is
// found by the opening all the same, and the file is refused as damaged, which offers its repair.
TEST_F(Damage, AnOpeningFindsDamageBehindSoundPageHeaders) {
    const std::vector<int> leaves = closedBig(300, 150);
    ASSERT_GE(leaves.size(), 3u);
    const QByteArray good = readFile(dbPath());
    // BIG's index on N: its first leaf page (or its root, when it has one page).
    int indexPage = 0;
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT pageno FROM dbstat WHERE name = (SELECT name FROM sqlite_master WHERE type = 'index' "
                           "AND tbl_name = 'BIG' LIMIT 1) AND pagetype = 'leaf' ORDER BY path LIMIT 1",
                           -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) indexPage = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    ASSERT_GT(indexPage, 1);
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"a row whose size runs past its page", [&](QByteArray& raw) { BreakFirstCell(raw, leaves[1]); }},
        {"an indexed value of a row flipped",
         [&](QByteArray& raw) {
             qsizetype at = CellOffset(raw, leaves[1], 3);
             at = SkipVarint(raw, SkipVarint(raw, at)); // the cell's size and rowid
             const qsizetype header = at;
             const qsizetype headerSize = static_cast<uchar>(raw[at]);
             raw[header + headerSize] = char(raw[header + headerSize] ^ 0x24); // N, the first field
         }},
        {"a key of the index flipped",
         [&](QByteArray& raw) {
             const qsizetype at = CellOffset(raw, indexPage, 5);
             raw[at + 3] = char(raw[at + 3] ^ 0x11);
         }},
    };
    // On the opening's connection alone, and with the reads beside it on connections of their own.
    for (const int parts : {1, 3})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(parts);
            SetReadParts(parts, 1);
            QByteArray raw = good;
            c.damage(raw);
            ASSERT_NE(raw, good);
            writeFile(dbPath(), raw);
            {
                // SQLite's full check agrees the file is damaged.
                sqlite3* h = nullptr;
                ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
                const bool ok = sqlite3_step(st) == SQLITE_ROW
                                && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
                sqlite3_finalize(st);
                sqlite3_close(h);
                ASSERT_FALSE(ok);
            }
            EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()).Close(); }), errCorrupt);
        }
    writeFile(dbPath(), good);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()).Close(); }), 0);
}

// A writer that waits for the check's read lock to end keeps the check's other connections from
// beginning to read: the opening's own connection makes their reads, and the file is sound.
TEST_F(Damage, AWriterWaitingForTheCheckIsNoDamage) {
    // Large enough that the other connections try to read before the opening's own has read it all.
    makeBig(4000, 150);
    db().Close();
    const QByteArray path = dbPath().toUtf8();
    const auto busy = [&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        const int rc = sqlite3_exec(h, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h);
        return rc == SQLITE_BUSY;
    };
    SetReadParts(3, 1);
    Connection check;
    ASSERT_TRUE(OpenReadCompanion(check, dbPath()));
    ASSERT_TRUE(BeginCompanionRead(check));
    ASSERT_FALSE(busy());
    // The writer's commit holds the pending lock while it waits for the check's read lock.
    std::thread writer([&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 30000);
        // The file's row checks are the engine's functions, which this plain connection lacks.
        sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        EXPECT_EQ(sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE BIG SET PAD = 'z' WHERE N = 1; COMMIT;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    });
    bool waiting = false;
    for (int i = 0; i < 3000 && !(waiting = busy()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(ContentsSound(check, dbPath()));
    EndCompanionRead(check);
    writer.join();
    Database d = ws.OpenDatabase(dbPath());
    Recordset rs = d.OpenRecordset(QStringLiteral("SELECT PAD FROM BIG WHERE N = 1"), dbOpenSnapshot);
    EXPECT_EQ(rs.Value(0).toString(), QStringLiteral("z"));
}

// A write through a recordset while another connection holds a write waits for it, as the
// busy timeout promises, instead of failing with "locked" at once.
TEST_F(Damage, SecondWriterWaitsForTheFirst) {
    db().Close();
    Database first = ws.OpenDatabase(dbPath());
    Database second = ws.OpenDatabase(dbPath());
    Recordset rs = second.OpenRecordset("SELECT TEAM, NAME FROM TEAM ORDER BY TEAM", dbOpenDynaset);
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, go = false;
    std::thread writer([&] {
        first.BeginTrans();
        first.Execute("INSERT INTO TEAM (NAME) VALUES ('Gamma')");
        {
            std::unique_lock<std::mutex> g(m);
            holding = true;
            cv.notify_all();
            cv.wait(g, [&] { return go; });
        }
        first.CommitTrans();
    });
    {
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return holding; });
        go = true;
        cv.notify_all();
    }
    int err = 0;
    try {
        rs.Edit();
        rs.SetValue("NAME", QStringLiteral("Alpha 2"));
        rs.Update();
    } catch (const EngineError& e) {
        err = e.number();
    }
    writer.join();
    EXPECT_EQ(err, 0);
    rs.Close();
    EXPECT_EQ(first.TableDefs()["TEAM"].RecordCount(), 3);
}

// Another file put in the place of the one being checked (a restore elsewhere renames its copy
// over it) is not read beside it: its rows are not the checked file's, and set against them the
// checked file would seem damaged.
TEST_F(Damage, AFilePutInThePlaceOfTheCheckedOneIsNotReadBesideIt) {
    // A table of many indexes: the one read of its sums outlasts SQLite's check of the whole
    // file, so the opening's own connection reads some of its indexes meanwhile.
    makeTable("WIDE", {{"N", dbLong}, {"A", dbText, 100}, {"B", dbText, 100}, {"C", dbText, 100}, {"D", dbText, 100}},
              {{"N", {"N"}, false, true},
               {"A", {"A", "N"}},
               {"B", {"B", "N"}},
               {"C", {"C", "N"}},
               {"D", {"D", "N"}},
               {"AB", {"A", "B"}},
               {"CD", {"C", "D"}},
               {"DA", {"D", "A"}}});
    db().BeginTrans();
    for (int i = 1; i <= 3000; ++i) {
        const QString t = QString::number(i * 7919) + QString(60, QLatin1Char('a' + i % 26));
        db().ExecuteNative("INSERT INTO WIDE (N, A, B, C, D) VALUES (?, ?, ?, ?, ?)", Params{i, t, t, t, t});
    }
    db().CommitTrans();
    db().Close();
    const QString other = dbPath() + QStringLiteral(".other");
    ASSERT_TRUE(QFile::copy(dbPath(), other));
    {
        // The same tables, other keys in every index of WIDE.
        Database d = ws.OpenDatabase(other);
        d.ExecuteNative("UPDATE WIDE SET N = N + 100000");
        d.Close();
    }
    SetReadParts(2, 1);
    const QString moved = dbPath() + QStringLiteral(".moved");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Connection check;
        ASSERT_TRUE(OpenReadCompanion(check, dbPath()));
        ASSERT_TRUE(BeginCompanionRead(check));
        // The checked file keeps its pages under the connection; its name now leads to the other.
        ASSERT_TRUE(QFile::rename(dbPath(), moved));
        ASSERT_TRUE(QFile::copy(other, dbPath()));
        EXPECT_TRUE(ContentsSound(check, dbPath()));
        EndCompanionRead(check);
        check.close();
        ASSERT_TRUE(QFile::remove(dbPath()));
        ASSERT_TRUE(QFile::rename(moved, dbPath()));
    }
}

// Any password survives the connect text, ";" and quotes included.
TEST_F(Damage, ConnectTextCarriesAnyPassword) {
    for (const QString& pw : {QStringLiteral("plain"), QStringLiteral("semi;colon"), QStringLiteral("\"quoted\""),
                              QStringLiteral("a\"b;c\"\"d"), QStringLiteral(";"), QStringLiteral(" spaced ")}) {
        EXPECT_EQ(ConnectPassword("MS Access" + ConnectText(pw) + ";LANGID=0x0409"), pw) << pw.toStdString();
        db().NewPassword(QString(), pw);
        db().Close();
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dbPath()); }), 3031);
        Database d = ws.OpenDatabase(dbPath(), true, false, ConnectText(pw));
        d.NewPassword(pw, QString());
        db_ = d;
    }
    db().Close();
    ws.CompactDatabase(dbPath(), homeFile("copy.kdb"), ";LANGID=0x0409" + ConnectText("x;y"), 0, QString());
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(homeFile("copy.kdb"), false, false, ";pwd=x"); }), 3031);
    EXPECT_EQ(ws.OpenDatabase(homeFile("copy.kdb"), false, false, ConnectText("x;y")).TableDefs()["TEAM"].RecordCount(), 2);
}

} // namespace ks::db::test
