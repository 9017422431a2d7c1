// A report over an engine file: the engine's text order, Booleans and dates as the runtime sees them.
#include "common/TestHome.h"
#include "platform/db/Workspace.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

namespace ks::test {

class EngineSourceTest : public ProgramFolderTest {};

TEST_F(EngineSourceTest, ReadsEngineTablesInTheEngineTextOrder)
{
    db::Database d = db::DBEngine().CreateDatabase(homeFile("DIRaruriz.mdb"));
    d.Execute("CREATE TABLE RATHINFO (LAST TEXT(30), ACTIVE BIT, BIRTH DATETIME, AGE SHORT)");
    d.ExecuteNative("INSERT INTO RATHINFO VALUES ('smith', -1, '2010-03-04 00:00:00', 15), "
                    "('Adams', 0, '2011-12-01 00:00:00', 14), ('SMITH', -1, NULL, 16), ('baker', -1, NULL, 13)");
    auto r = std::make_unique<report::Report>(report::ParseTemplate(R"({
        "format": "kestrun-report", "version": 1,
        "tables": [{"name": "RATHINFO"}],
        "sort": [{"by": "LAST"}],
        "groups": [{"area": "GH1", "by": "LAST", "header": {"height": 14, "items": [
            {"type": "aggregate", "fn": "count", "over": "GH1", "x": 0, "y": 0, "w": 40, "h": 12}]}}],
        "bands": {"details": {"height": 14, "items": [
            {"type": "field", "field": "LAST", "x": 0, "y": 0, "w": 100, "h": 12},
            {"type": "field", "field": "BIRTH", "format": "date:yyyy-MM-dd", "x": 110, "y": 0, "w": 80, "h": 12},
            {"type": "text", "text": "active", "condition": "\"RATHINFO\".\"ACTIVE\"", "x": 200, "y": 0, "w": 50, "h": 12}
        ]}}})"));
    r->setRowSource(std::make_shared<report::EngineRowSource>(d));
    const auto& m = r->pages();
    QStringList lines;
    for (const auto& b : m.pages[0].bands)
        lines << m.texts(0, b).join(' ');
    // Case does not count in the order or the groups; insertion order settles ties.
    EXPECT_EQ(lines,
              (QStringList{"1", "Adams 2011-12-01", "1", "baker  active", "2", "smith 2010-03-04 active", "SMITH  active"}));
    r->appendSortField(1, 9);
    EXPECT_THROW(r->pages(), report::ReportError);
    d.Close();
}

TEST_F(EngineSourceTest, RowValuesAreTheEngineValuesAsTheRuntimeHoldsThem)
{
    // Each kind of value read where SQLite holds it equals the engine's value of it made a
    // runtime value: a whole number past 32 bits a real, a Null an invalid value.
    db::Database d = db::DBEngine().CreateDatabase(homeFile("Values.mdb"));
    const QString sql = QStringLiteral("SELECT 7, -2147483648, 2147483648, 2.5, 'Ännchen', '', NULL, x'00ff'");
    report::EngineRowSource source(d);
    const report::RowSet set = source.select(sql);
    ASSERT_EQ(set.rows.size(), 1u);
    std::vector<db::Variant> engine;
    d.ForEachRowNative(sql, {}, [&](const std::vector<db::Variant>& row) {
        engine = row;
        return true;
    });
    ASSERT_EQ(set.rows[0].size(), engine.size());
    for (size_t c = 0; c < engine.size(); ++c) {
        const QVariant want = report::ReportValue(engine[c]);
        EXPECT_EQ(set.rows[0][c].typeId(), want.typeId()) << c;
        EXPECT_EQ(set.rows[0][c], want) << c;
    }
    EXPECT_EQ(set.rows[0][2].typeId(), QMetaType::Double);
    EXPECT_FALSE(set.rows[0][6].isValid());
    EXPECT_EQ(set.columns.size(), 8);
    d.Close();
}

} // namespace ks::test
