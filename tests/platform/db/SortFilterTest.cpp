// Recordsets opened from a recordset with its Sort and Filter: a new query over the same rows,
// updatable where the source is, leaving the source as it was.
#include "DbFixture.h"

namespace ks::db::test {

class SortFilter : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // clang-format off
        makeTable("ATHLETE", {{"Athlete", dbLong, 0, dbAutoIncrField}, {"Last", dbText, 20}, {"First", dbText, 20},
                              {"Team", dbLong}, {"Best", dbLong}},
                  // clang-format on
                  {{"ZID", {"Athlete"}, true, true}});
        // Rows in Best order: 1 smith/ann/2, 2 Brown/al/1, 3 SMITH/Zoe/2, 4 adams/bo/Null-team, 5 Null/x/1
        add("smith", "Ann", 2, 10);
        add("Brown", "Al", 1, 20);
        add("SMITH", "Zoe", 2, 30);
        add("adams", "Bo", Variant::null(), 40);
        add(Variant::null(), "X", 1, 50);
    }
    void add(const Variant& last, const QString& first, const Variant& team, int best) {
        Recordset rs = db().OpenRecordset("ATHLETE");
        rs.AddNew();
        rs.SetValue("Last", last);
        rs.SetValue("First", first);
        rs.SetValue("Team", team);
        rs.SetValue("Best", best);
        rs.Update();
    }
    static QStringList firsts(Recordset rs) {
        QStringList out;
        if (rs.Bof() && rs.Eof()) return out;
        rs.MoveFirst();
        while (!rs.Eof()) {
            out << rs.Value("First").toString();
            rs.MoveNext();
        }
        return out;
    }
};

TEST_F(SortFilter, SortsAndFiltersANewRecordsetLeavingTheSource) {
    struct Case {
        const char* sort;
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        // Text ignores case; rows that sort alike keep the source's order (Best).
        {"Last", "", {"X", "Bo", "Al", "Ann", "Zoe"}},
        {"Last DESC", "", {"Ann", "Zoe", "Al", "Bo", "X"}},
        {"Last, First DESC", "", {"X", "Bo", "Al", "Zoe", "Ann"}},
        {"[Team] desc, Best ASC", "", {"Ann", "Zoe", "Al", "X", "Bo"}},
        {"Team & Last", "", {"X", "Al", "Ann", "Zoe", "Bo"}}, // "1", "1Brown", "2smith", "2SMITH", "adams"
        {"", "Team = 2", {"Ann", "Zoe"}},
        {"", "Last Like 's*' Or Team Is Null", {"Ann", "Zoe", "Bo"}},
        {"First DESC", "Best >= 20 And Best <= 40", {"Zoe", "Bo", "Al"}},
        {"", "Team = 9", {}},
    };
    for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
        Recordset src = db().OpenRecordset("SELECT * FROM ATHLETE ORDER BY Best", type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sort) + " / " + c.filter + " / " + std::to_string(type));
            src.SetSort(c.sort);
            src.SetFilter(c.filter);
            Recordset rs = src.OpenRecordset();
            EXPECT_EQ(rs.Type(), type);
            EXPECT_EQ(rs.RecordCount(), c.expected.size());
            EXPECT_EQ(firsts(rs), c.expected);
        }
        EXPECT_EQ(src.Sort(), QStringLiteral(""));
        EXPECT_EQ(firsts(src), QStringList({"Ann", "Al", "Zoe", "Bo", "X"}));
    }
}

TEST_F(SortFilter, OpenedDynasetWritesTheTableAndRequeriesWithItsOrder) {
    Recordset src = db().OpenRecordset("SELECT Athlete, Last, First, Team FROM ATHLETE WHERE Best > ?", 0, 0, Params{15});
    src.SetFilter("Team = 1");
    src.SetSort("First DESC");
    Recordset rs = src.OpenRecordset();
    ASSERT_TRUE(rs.Updatable());
    EXPECT_EQ(firsts(rs), QStringList({"X", "Al"}));
    rs.MoveFirst();
    rs.Edit();
    rs.SetValue("Last", "Young");
    rs.Update();
    EXPECT_EQ(db().OpenRecordset("SELECT Last FROM ATHLETE WHERE First = 'X'").Value(0).toString(), QStringLiteral("Young"));
    rs.Delete();
    EXPECT_EQ(db().TableDefs()["ATHLETE"].RecordCount(), 4);
    // A new row of team 1 with a Best past the source's parameter shows after Requery, in order.
    add("Cole", "Cy", 1, 60);
    add("Dee", "Di", 1, 5);
    rs.Requery();
    EXPECT_EQ(firsts(rs), QStringList({"Cy", "Al"}));
    // A recordset opened from an opened one keeps its order between equal rows.
    rs.SetSort("Team");
    rs.SetFilter("Last <> 'zzz'");
    EXPECT_EQ(firsts(rs.OpenRecordset(dbOpenSnapshot)), QStringList({"Cy", "Al"}));
    // The source itself still reads all its rows.
    src.Requery();
    EXPECT_EQ(src.RecordCount(), 4);
}

// Sort text is read by the statement tokenizer: commas and words inside quotes, brackets and
// parentheses belong to the item, and a bracketed name is never a direction.
TEST_F(SortFilter, SortTextIsTokenizedLikeAStatement) {
    db().Execute("ALTER TABLE ATHLETE ADD COLUMN [DESC] LONG");
    db().Execute("UPDATE ATHLETE SET [DESC] = 100 - Best");
    struct Case {
        const char* sort;
        QStringList expected;
    };
    const Case cases[] = {
        {"[DESC]", {"X", "Bo", "Zoe", "Al", "Ann"}},
        {"[DESC] DESC", {"Ann", "Al", "Zoe", "Bo", "X"}},
        {"First & ', DESC' DESC", {"Zoe", "X", "Bo", "Ann", "Al"}},
        {"Iif(Team = 2, 1, 0), ( Best ) desc", {"X", "Bo", "Al", "Zoe", "Ann"}},
    };
    Recordset src = db().OpenRecordset("SELECT * FROM ATHLETE ORDER BY Best");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        src.SetSort(c.sort);
        EXPECT_EQ(firsts(src.OpenRecordset()), c.expected);
    }
    src.SetSort("Last, DESC");
    EXPECT_EQ(ErrorOf([&] { (void)src.OpenRecordset(); }), 0) << "a field named DESC alone is a field";
    src.SetSort("Last 'x");
    EXPECT_EQ(ErrorOf([&] { (void)src.OpenRecordset(); }), 3077);
}

// Find runs one query over the recordset's rows and walks the rows it found, forward and back;
// rows added or changed through the recordset count as they are now, even where its query
// would no longer give them.
TEST_F(SortFilter, FindSeesTheRowsAsTheyAreNow) {
    for (int type : {dbOpenSnapshot, dbOpenDynaset}) {
        SCOPED_TRACE(type);
        Recordset rs = db().OpenRecordset("SELECT * FROM ATHLETE WHERE Best < 45 ORDER BY Best", type);
        auto walk = [&](const QString& criteria, bool forward) {
            QStringList out;
            // clang-format off
            if (forward) rs.FindFirst(criteria); else rs.FindLast(criteria);
            for (; !rs.NoMatch(); forward ? rs.FindNext(criteria) : rs.FindPrevious(criteria)) out << rs.Value("First").toString();
            // clang-format on
            return out;
        };
        EXPECT_EQ(walk("Last = 'SMITH'", true), QStringList({"Ann", "Zoe"}));
        EXPECT_EQ(walk("Last = 'SMITH'", false), QStringList({"Zoe", "Ann"}));
        EXPECT_EQ(rs.Value("First").toString(), QStringLiteral("Ann")) << "the last row found stays current";
        EXPECT_EQ(walk("Team Is Null Or Best > 25", true), QStringList({"Zoe", "Bo"}));
        rs.MoveFirst();
        rs.FindNext("Best >= ?", Params{20});
        EXPECT_EQ(rs.Value("First").toString(), QStringLiteral("Al"));
        rs.FindNext("Best >= ?", Params{40});
        EXPECT_EQ(rs.Value("First").toString(), QStringLiteral("Bo"));
        // Another statement's write shows at the next find.
        db().Execute("UPDATE ATHLETE SET Best = 41 WHERE First = 'Ann'");
        rs.FindFirst("Best = 41");
        if (type == dbOpenSnapshot) {
            EXPECT_TRUE(rs.NoMatch()) << "a snapshot keeps the values it copied";
            db().Execute("UPDATE ATHLETE SET Best = 10 WHERE First = 'Ann'");
            continue;
        }
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.Value("First").toString(), QStringLiteral("Ann"));
        // Edited past the query's own condition, and added outside it: still rows of the recordset.
        rs.FindFirst("First = 'Al'");
        rs.Edit();
        rs.SetValue("Best", 90);
        rs.Update();
        rs.AddNew();
        rs.SetValue("Last", "Young");
        rs.SetValue("First", "Yo");
        rs.SetValue("Best", 99);
        rs.Update();
        EXPECT_EQ(walk("Best > 80", true), QStringList({"Al", "Yo"}));
        rs.FindFirst("Last = 'adams'");
        rs.Delete();
        EXPECT_EQ(walk("First Like '?o*'", true), QStringList({"Zoe", "Yo"}));
        EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Nope = 1"); }), 3070);
    }
}

// The rows a find query returns are placed by their row ids whatever the recordset's order: row
// id order, another order, a join's several ids, a recordset opened with a Sort.
TEST_F(SortFilter, FindPlacesRowsInAnyOrder) {
    makeTable("TEAM", {{"Team", dbLong}, {"TName", dbText, 20}}, {{"PK", {"Team"}, true, true}});
    db().Execute("INSERT INTO TEAM (Team, TName) VALUES (1, 'Owls')");
    db().Execute("INSERT INTO TEAM (Team, TName) VALUES (2, 'Hawks')");
    auto walk = [](Recordset rs, const QString& criteria) {
        QStringList out;
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) out << rs.Value("First").toString();
        return out;
    };
    EXPECT_EQ(walk(db().OpenRecordset("SELECT * FROM ATHLETE"), "Last = 'smith'"), QStringList({"Ann", "Zoe"}));
    EXPECT_EQ(walk(db().OpenRecordset("SELECT * FROM ATHLETE ORDER BY Best DESC"), "Last = 'smith'"),
              QStringList({"Zoe", "Ann"}));
    EXPECT_EQ(walk(db().OpenRecordset(
                       "SELECT ATHLETE.*, TName FROM ATHLETE INNER JOIN TEAM ON ATHLETE.Team = TEAM.Team ORDER BY TName, First"),
                   "TName = 'Hawks' Or First = 'X'"),
              QStringList({"Ann", "Zoe", "X"}));
    Recordset src = db().OpenRecordset("SELECT * FROM ATHLETE");
    src.SetSort("First DESC");
    EXPECT_EQ(walk(src.OpenRecordset(), "Best > 15"), QStringList({"Zoe", "X", "Bo", "Al"}));
}

TEST_F(SortFilter, RefusalsAndBadTexts) {
    Recordset table = db().OpenRecordset("ATHLETE");
    Recordset dyn = db().OpenRecordset("SELECT * FROM ATHLETE");
    Recordset native = db().OpenRecordsetNative("SELECT * FROM ATHLETE");
    struct Case {
        const char* what;
        std::function<void()> fn;
        int error;
    };
    const Case cases[] = {
        {"sort on a table", [&] { table.SetSort("Last"); }, 3251},
        {"filter on a table", [&] { table.SetFilter("Team = 1"); }, 3251},
        {"open from a native recordset", [&] { (void)native.OpenRecordset(); }, 3219},
        // clang-format off
        {"unknown field in the filter", [&] { dyn.SetSort(""); dyn.SetFilter("Nope = 1"); (void)dyn.OpenRecordset(); }, 3070},
        {"broken filter", [&] { dyn.SetFilter("Team = = 1"); (void)dyn.OpenRecordset(); }, 3077},
        {"unknown field in the sort", [&] { dyn.SetFilter(""); dyn.SetSort("Last, Nope DESC"); (void)dyn.OpenRecordset(); }, 3070},
        {"empty sort item", [&] { dyn.SetSort("Last,,First"); (void)dyn.OpenRecordset(); }, 3077},
        {"table type asked", [&] { dyn.SetSort(""); (void)dyn.OpenRecordset(dbOpenTable); }, 3001},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.fn), c.error);
    }
    EXPECT_EQ(dyn.RecordCount(), 5);
}

} // namespace ks::db::test
