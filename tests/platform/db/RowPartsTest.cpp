// A large read split by rowid ranges over connections of their own: every row comes once, in the
// part its rowid falls in, and where another connection could not read what this one sees (its
// open transaction, its temporary tables) the rows are read here as one statement.
#include "DbFixture.h"

#include <QFile>
#include <QSet>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

namespace ks::db::test {

class RowParts : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTable("RESULT", {{"RESULT", dbLong, 0, dbAutoIncrField}, {"SCORE", dbLong}}, {{"ZID", {"RESULT"}, true, true}});
        db().BeginTrans();
        for (int i = 1; i <= kRows; ++i) db().ExecuteNative(QStringLiteral("INSERT INTO RESULT (SCORE) VALUES (%1)").arg(i % 7));
        db().CommitTrans();
        SetReadParts(3, 10);
    }
    void TearDown() override {
        SetReadParts(0, 100000);
        DbTest::TearDown();
    }

    struct Read {
        int parts = -1;
        std::vector<QList<qint64>> rowsByPart = std::vector<QList<qint64>>(3);
    };
    // The RESULT keys of rows whose SCORE is at least FROM, by the part each came in.
    Read read(const QString& sql, int from = 0) {
        Read r;
        std::mutex m;
        r.parts =
            db().ForEachRowInPlaceInParts(sql, {Variant(from)}, QStringLiteral("RESULT"), [&](int part, const NativeRow& row) {
                std::lock_guard lock(m);
                r.rowsByPart.at(size_t(part)) << row.integer(0);
                return true;
            });
        return r;
    }
    static QList<qint64> all(const Read& r) {
        QList<qint64> rows;
        for (const auto& p : r.rowsByPart) rows << p;
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QList<qint64> keys(int from, int to, int minScore = 0) {
        QList<qint64> rows;
        for (int i = from; i <= to; ++i)
            if (i % 7 >= minScore) rows << i;
        return rows;
    }

    static constexpr int kRows = 90;
    const QString select = QStringLiteral("SELECT RESULT FROM RESULT WHERE (SCORE >= ?) AND rowid BETWEEN ? AND ?");
};

TEST_F(RowParts, EveryRowComesOnceInThePartOfItsRowid) {
    // 90 rowids in three parts: 1-30, 31-60, 61-90; the caller's parameter comes before the range.
    const Read r = read(select, 3);
    EXPECT_EQ(r.parts, 3);
    EXPECT_EQ(r.rowsByPart[0], keys(1, 30, 3));
    EXPECT_EQ(r.rowsByPart[1], keys(31, 60, 3));
    EXPECT_EQ(r.rowsByPart[2], keys(61, 90, 3));

    // A part at least as large as the rows asked for each: two parts of 45 rowids, then one.
    SetReadParts(3, 45);
    const Read two = read(select);
    EXPECT_EQ(two.parts, 2);
    EXPECT_EQ(two.rowsByPart[0], keys(1, 45));
    EXPECT_EQ(two.rowsByPart[1], keys(46, 90));
    SetReadParts(3, 46);
    const Read one = read(select);
    EXPECT_EQ(one.parts, 1);
    EXPECT_EQ(one.rowsByPart[0], keys(1, 90));
}

TEST_F(RowParts, AnOpeningThatHoldsItsLocksStillLetsTheOthersRead) {
    // The file opened alone and exclusively keeps SQLite's locks between statements: after a write,
    // and after a temporary table is made (which takes the file's write lock and changes no row).
    db().Close();
    db_ = ws.OpenDatabase(dbPath(), true);
    db().BeginTrans();
    db().Execute(QStringLiteral("UPDATE RESULT SET SCORE = 6 WHERE RESULT = 90"));
    db().CommitTrans();
    EXPECT_EQ(read(select, 6).parts, 3);
    TableDef def = db().CreateTableDef(QStringLiteral("KEPT"));
    def.Fields().Append(def.CreateField(QStringLiteral("RESULT"), dbLong));
    db().CreateTempTable(def);
    const Read r = read(select, 6);
    EXPECT_EQ(r.parts, 3);
    EXPECT_EQ(all(r), keys(1, 89, 6) << 90);
}

TEST_F(RowParts, WhatOnlyThisConnectionSeesIsReadHereAsOneStatement) {
    // Its open transaction: the row it added is read with the others.
    db().BeginTrans();
    db().ExecuteNative(QStringLiteral("INSERT INTO RESULT (SCORE) VALUES (6)"));
    const Read inTransaction = read(select, 6);
    EXPECT_EQ(inTransaction.parts, 1);
    EXPECT_EQ(all(inTransaction), keys(1, 90, 6) << 91);
    db().Rollback();

    // Its temporary table.
    TableDef def = db().CreateTableDef(QStringLiteral("KEPT"));
    def.Fields().Append(def.CreateField(QStringLiteral("RESULT"), dbLong));
    db().CreateTempTable(def);
    db().ExecuteNative(QStringLiteral("INSERT INTO KEPT (RESULT) VALUES (2), (40), (88)"));
    const Read temp = read(QStringLiteral("SELECT RESULT FROM RESULT WHERE (SCORE >= ? AND RESULT IN (SELECT RESULT FROM KEPT)) "
                                          "AND rowid BETWEEN ? AND ?"));
    EXPECT_EQ(temp.parts, 1);
    EXPECT_EQ(all(temp), (QList<qint64>{2, 40, 88}));

    // And the parts again once neither is in the way.
    EXPECT_EQ(read(select).parts, 3);
}

TEST_F(RowParts, AnErrorOfAnyPartIsRaisedOnceAllHaveStopped) {
    // abs() of the smallest whole number overflows: here in the last part, then in the first.
    for (int bad : {75, 5}) {
        const QString sql = QStringLiteral("SELECT CASE WHEN RESULT = %1 THEN abs(-9223372036854775807 - 1) ELSE RESULT END "
                                           "FROM RESULT WHERE (SCORE >= ?) AND rowid BETWEEN ? AND ?")
                                .arg(bad);
        EXPECT_THROW(read(sql), EngineError) << bad;
        // The connections are fit for the next read.
        EXPECT_EQ(all(read(select)), keys(1, 90)) << bad;
    }
}

// Where no thread can be had (the process has no room left for another's stack), the parts are
// read one after another here, every row in the part of its rowid, and nothing is left running.
TEST_F(RowParts, WithoutAThreadToBeHadThePartsAreReadHere) {
    // The connections of the parts are opened by a first read and kept.
    EXPECT_EQ(read(select).parts, 3);
    const pid_t child = ::fork();
    if (child == 0) {
        long sizeKb = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:")) sizeKb = line.mid(7).trimmed().split(' ').first().toLong();
        const rlimit room{rlim_t(sizeKb + 1024) * 1024, RLIM_INFINITY};
        if (sizeKb == 0 || ::setrlimit(RLIMIT_AS, &room) != 0) ::_exit(2);
        // The threads it can still have (on stacks kept from earlier ones) are all taken.
        std::atomic<bool> go{false};
        std::vector<std::thread> taken;
        bool threadRefused = false;
        while (!threadRefused && taken.size() < 10000) {
            try {
                taken.emplace_back([&go] {
                    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
            } catch (const std::system_error&) {
                threadRefused = true;
            }
        }
        int code = 3;
        if (threadRefused) {
            const Read r = read(select);
            code = r.parts == 3 && r.rowsByPart[0] == keys(1, 30) && r.rowsByPart[1] == keys(31, 60)
                           && r.rowsByPart[2] == keys(61, 90)
                       ? 0
                       : 1;
        }
        go = true;
        for (std::thread& t : taken) t.join();
        ::_exit(code);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RowParts, RowidsPastThirtyTwoBitsKeepTheirParts) {
    db().ExecuteNative(QStringLiteral("UPDATE RESULT SET rowid = rowid + 5000000000"));
    const Read r = read(QStringLiteral("SELECT rowid - 5000000000 FROM RESULT WHERE (SCORE >= ?) AND rowid BETWEEN ? AND ?"));
    EXPECT_EQ(r.parts, 3);
    EXPECT_EQ(r.rowsByPart[0], keys(1, 30));
    EXPECT_EQ(r.rowsByPart[1], keys(31, 60));
    EXPECT_EQ(r.rowsByPart[2], keys(61, 90));
}

TEST_F(RowParts, AnEmptyTableIsOnePartOfNoRows) {
    db().ExecuteNative(QStringLiteral("DELETE FROM RESULT"));
    const Read r = read(select);
    EXPECT_EQ(r.parts, 1);
    EXPECT_TRUE(all(r).isEmpty());
}

// What a range may follow with AND: a WHERE of one parenthesized term at the statement's end, the
// brackets of texts and quoted names not counted.
TEST(RowPartsWhere, OnlyOneBracketedConditionAtTheEndTakesAnotherAfterIt) {
    const struct {
        const char* sql;
        bool takes;
    } cases[] = {
        {"SELECT a FROM t WHERE (x = 1)", true},
        {"SELECT a FROM t WHERE ((x = 1) OR (y = 2))", true},
        {"SELECT a FROM t WHERE (x = ')(')", true},
        {"SELECT a FROM t WHERE (\"F(0)\" = 1)", true},
        {"SELECT a FROM t WHERE (x = 1) OR (y = 2)", false},
        {"SELECT a FROM t WHERE x = 1", false},
        {"SELECT a FROM t WHERE (x = 1) ORDER BY a", false},
        {"SELECT a FROM t", false},
        {"SELECT a FROM t WHERE (x IN (SELECT b FROM u WHERE (c = 1)))", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EndsInOneWhereTerm(QString::fromLatin1(c.sql)), c.takes) << c.sql;
}

} // namespace ks::db::test
