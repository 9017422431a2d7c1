// The grid over an engine recordset: current row both ways, bookmarks, edits committed on leaving
// the row, and a row deleted elsewhere shown empty.
#include "common/TestHome.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/TestHost.h"

using namespace ks;
using namespace ks::ui;

namespace {
GridColumn Col(const QString& caption, const QString& field)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = field;
    return c;
}

class RecordsetGridTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = ws.CreateDatabase(homeFile("team.kdb"));
        db.Execute(QStringLiteral("CREATE TABLE COACHES (ID LONG, Last TEXT(30), Export BIT)"));
        for (int i = 1; i <= 5; ++i)
            db.Execute(
                QStringLiteral("INSERT INTO COACHES (ID, Last, Export) VALUES (%1, 'Coach %1', %2)").arg(i).arg(i % 2 ? -1 : 0));
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM COACHES ORDER BY ID"), db::dbOpenDynaset);
    }
    void TearDown() override
    {
        rs.Close();
        db.Close();
        ProgramFolderTest::TearDown();
    }
    db::Workspace ws;
    db::Database db;
    db::Recordset rs;
    ScopedTestHost host;
};
} // namespace

TEST_F(RecordsetGridTest, RowsBookmarksCurrentRowAndEdits)
{
    RecordsetModel model(rs);
    DataGrid grid;
    grid.addColumn(Col("Last", "Last"));
    GridColumn exp = Col("Export", "Export");
    exp.valueItems = CheckBoxItems();
    grid.addColumn(exp);
    grid.setModel(&model);
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cellText(2, 0), "Coach 3");
    EXPECT_EQ(grid.column(1).valueItems.find(grid.cellValue(0, 1)), 1); // stored -1 reads ticked
    const QVariant bm = grid.bookmarkAt(3);
    EXPECT_EQ(grid.rowOfBookmark(bm), 3);

    // The program moves its recordset; the grid follows. The grid moves; the recordset follows.
    rs.MoveFirst();
    rs.MoveNext();
    model.syncFromRecordset();
    EXPECT_EQ(grid.row(), 1);
    grid.setRow(4);
    EXPECT_EQ(rs.Value(QStringLiteral("ID")).toLong(), 5);

    // An edit goes to the recordset and is committed when the cursor leaves the row.
    ASSERT_TRUE(grid.toggleCell(3, 1)); // ID 4: not exported
    grid.setRow(0);
    db::Recordset check = db.OpenRecordset(QStringLiteral("SELECT Export FROM COACHES WHERE ID = 4"), db::dbOpenSnapshot);
    EXPECT_TRUE(check.Value(0).toBool());
    EXPECT_EQ(host.prompts().size(), 0);
}

TEST_F(RecordsetGridTest, ADeletedRowsBookmarkIsAnEmptyUnboundCell)
{
    RecordsetModel model(rs);
    DataGrid grid;
    grid.addColumn(Col("Last", "Last"));
    grid.addColumn(Col("Entered", QString()));
    db::Recordset clone = rs.Clone();
    grid.unboundColumnFetch = [&](const QVariant& bm, int) -> QVariant {
        clone.SetBookmark(RecordsetModel::toBookmark(bm)); // 3159 once the row is gone
        return clone.Value(QStringLiteral("ID")).toQVariant();
    };
    grid.setModel(&model);
    EXPECT_EQ(grid.cellValue(2, 1).toInt(), 3);
    // Another recordset deletes the row; the grid has not heard of it.
    db::Recordset other = db.OpenRecordset(QStringLiteral("SELECT * FROM COACHES WHERE ID = 4"), db::dbOpenDynaset);
    other.Delete();
    grid.refresh();
    EXPECT_FALSE(grid.cellValue(3, 1).isValid());
    EXPECT_EQ(grid.cellValue(4, 1).toInt(), 5);
    EXPECT_EQ(host.prompts().size(), 0);
}
