// The designer's layout model: column inserts and deletes with their headings and sort numbers,
// line totals and the checks of a save, the sort slots, and the rows a save writes and a load
// reads back.
#include "CustomLayoutFixture.h"

#include "data/DatabaseGlobals.h"
#include "reports/CustomLayoutModel.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::CustomLayoutsTest;

namespace {

// A line of fields "NAME:20" (field and width); "" for a blank column. The abbreviation is the
// field's name in lower case.
void Fill(CustomLayoutModel& m, int line, std::initializer_list<const char*> columns)
{
    m.setBlankLine(line);
    while (m.columnCount(line) > 1)
        m.deleteColumn(line, 0);
    int c = 0;
    for (const char* spec : columns) {
        if (c > 0)
            m.insertColumn(line, c);
        const QString s = QString::fromLatin1(spec);
        if (!s.isEmpty()) {
            const QString field = s.section(QLatin1Char(':'), 0, 0);
            m.placeField(line, c, field.toLower(), s.section(QLatin1Char(':'), 1).toInt(), field);
        }
        ++c;
    }
}

// The line as "field:width" items, "-" for a blank column, with "R" after a right-justified one.
QString Shape(const CustomLayoutModel& m, int line)
{
    if (!m.hasLine(line))
        return QStringLiteral("absent");
    QStringList out;
    for (int c = 0; c < m.columnCount(line); ++c) {
        const LayoutColumn& col = m.column(line, c);
        QString item = col.field.isEmpty() ? QStringLiteral("-") : col.field + QLatin1Char(':') + QString::number(col.width);
        if (col.rightJustified)
            item += QLatin1Char('R');
        out << item;
    }
    return out.join(QLatin1Char(' '));
}

// The headings of line 1 as "text/position/shown number".
QString Headings(const CustomLayoutModel& m)
{
    QStringList out;
    for (int c = 0; c < int(m.headings().size()); ++c)
        out << m.headings()[size_t(c)].text + QLatin1Char('/') + QString::number(m.headings()[size_t(c)].sortPosition)
                   + QLatin1Char('/') + QString::number(m.sortNumber(c));
    return out.join(QLatin1Char(' '));
}

TEST(CustomLayoutModelTest, InsertsAndDeletesMoveColumnsWithTheirHeadingsAndSort)
{
    const auto three = [] {
        CustomLayoutModel m;
        Fill(m, 0, {"NAME:20", "TEAM:5", "CITY:10"});
        m.setHeading(1, QStringLiteral("Team"));
        m.setHeading(2, QStringLiteral("Town"));
        m.sortInSlot(0, 2); // CITY sorts first
        return m;
    };
    const struct {
        const char* what;
        std::function<void(CustomLayoutModel&)> act;
        const char* shape;
        const char* headings;
    } cases[] = {
        {"left of 0", [](CustomLayoutModel& m) { m.insertColumn(0, 0); }, "- NAME:20 TEAM:5 CITY:10",
         "/0/0 /0/0 Team/0/0 Town/1/1"},
        {"left of 2", [](CustomLayoutModel& m) { m.insertColumn(0, 2); }, "NAME:20 TEAM:5 - CITY:10",
         "/0/0 Team/0/0 /0/0 Town/1/1"},
        {"right of 0", [](CustomLayoutModel& m) { m.insertColumn(0, 1); }, "NAME:20 - TEAM:5 CITY:10",
         "/0/0 /0/0 Team/0/0 Town/1/1"},
        {"right of 2", [](CustomLayoutModel& m) { m.insertColumn(0, 3); }, "NAME:20 TEAM:5 CITY:10 -",
         "/0/0 Team/0/0 Town/1/1 /0/0"},
        {"delete 1", [](CustomLayoutModel& m) { m.deleteColumn(0, 1); }, "NAME:20 CITY:10", "/0/0 Town/1/1"},
        {"delete past the last", [](CustomLayoutModel& m) { m.deleteColumn(0, 3); }, "NAME:20 TEAM:5 CITY:10",
         "/0/0 Team/0/0 Town/1/1"},
        // clang-format off
        {"justify twice", [](CustomLayoutModel& m) { m.toggleJustified(1); m.toggleJustified(1); }, "NAME:20 TEAM:5 CITY:10",
         "/0/0 Team/0/0 Town/1/1"},
        {"justify once", [](CustomLayoutModel& m) { EXPECT_TRUE(m.toggleJustified(1)); }, "NAME:20 TEAM:5R CITY:10",
         "/0/0 Team/0/0 Town/1/1"},
        {"justify the first and the last", [](CustomLayoutModel& m) { m.toggleJustified(0); m.toggleJustified(2); m.toggleJustified(3); },
         // clang-format on
         "NAME:20R TEAM:5 CITY:10R", "/0/0 Team/0/0 Town/1/1"},
    };
    for (const auto& c : cases) {
        CustomLayoutModel m = three();
        c.act(m);
        EXPECT_EQ(Shape(m, 0).toStdString(), c.shape) << c.what;
        EXPECT_EQ(Headings(m).toStdString(), c.headings) << c.what;
        // An inserted blank column adds nothing to the total.
        if (std::string(c.what).rfind("delete", 0) != 0) {
            EXPECT_EQ(m.lineTotal(0), 21 + 6 + 11) << c.what;
        }
    }

    // Lines 2 and 3: an insert into a line without columns gives it five, then one more.
    CustomLayoutModel m;
    m.insertColumn(1, 0);
    EXPECT_EQ(Shape(m, 1).toStdString(), "- - - - - -");
    EXPECT_EQ(m.columnCount(0), 0);
    // Deleting the fourth column of four removes that one; deleting past the only column changes
    // nothing, deleting it leaves none.
    Fill(m, 1, {"ADDR:20", "CITY:10", "STATE:3", "ZIP:10"});
    m.deleteColumn(1, 3);
    EXPECT_EQ(Shape(m, 1).toStdString(), "ADDR:20 CITY:10 STATE:3");
    Fill(m, 2, {"EMAIL:30"});
    m.deleteColumn(2, 1); // past the only column: the line stays
    EXPECT_EQ(Shape(m, 2).toStdString(), "EMAIL:30");
    m.deleteColumn(2, 0);
    EXPECT_EQ(Shape(m, 2).toStdString(), "absent");
    EXPECT_FALSE(m.value().hasLine3);
    EXPECT_TRUE(m.value().hasLine2);

    // Deleting the only column of line 2 leaves line 1's headings and sort numbers as they were.
    CustomLayoutModel sorted;
    Fill(sorted, 0, {"NAME:20", "TEAM:5"});
    sorted.setHeading(0, QStringLiteral("Athlete"));
    sorted.sortInSlot(0, 1);
    Fill(sorted, 1, {"ADDR:20"});
    const std::string headings = Headings(sorted).toStdString();
    ASSERT_EQ(headings, "Athlete/0/0 /1/1");
    sorted.deleteColumn(1, 0);
    EXPECT_EQ(Shape(sorted, 1).toStdString(), "absent");
    EXPECT_EQ(Headings(sorted).toStdString(), headings);
    EXPECT_EQ(sorted.sortFields(), QStringList{"TEAM"});

    // So does a column inserted on line 2 or 3, before its only column or after it.
    for (const int line : {1, 2}) {
        for (const int at : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "line " << line + 1 << " at " << at);
            CustomLayoutModel other;
            Fill(other, 0, {"NAME:20", "TEAM:5"});
            other.setHeading(0, QStringLiteral("Athlete"));
            other.sortInSlot(0, 1);
            Fill(other, line, {"ADDR:20"});
            other.insertColumn(line, at);
            EXPECT_EQ(Shape(other, line).toStdString(), at == 0 ? "- ADDR:20" : "ADDR:20 -");
            EXPECT_EQ(Headings(other).toStdString(), headings);
            EXPECT_EQ(other.sortFields(), QStringList{"TEAM"});
        }
    }
}

TEST(CustomLayoutModelTest, TotalsWidthsAndTheChecksOfASave)
{
    CustomLayoutModel m;
    Fill(m, 0, {"NAME:20", "TEAM:10"});
    EXPECT_EQ(m.lineTotal(0), 32);
    Fill(m, 0, {"NAME:20", "", "TEAM:10"});
    EXPECT_EQ(m.lineTotal(0), 32);
    // Widths are typed as whole numbers a byte holds.
    for (const char* bad : {"-1", "256", "12.5", "ten", "", "1e2", "0x10"})
        EXPECT_FALSE(m.setWidth(0, 0, QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(m.column(0, 0).width, 20);
    EXPECT_TRUE(m.setWidth(0, 0, QStringLiteral(" 255 ")));
    EXPECT_EQ(m.column(0, 0).width, 255);
    // The last column takes a width; none before the first or past the last, nor on an empty line.
    EXPECT_TRUE(m.setWidth(0, 2, QStringLiteral("12")));
    EXPECT_EQ(m.column(0, 2).width, 12);
    EXPECT_FALSE(m.setWidth(0, 3, QStringLiteral("12")));
    EXPECT_FALSE(m.setWidth(0, -1, QStringLiteral("12")));
    EXPECT_FALSE(m.setWidth(1, 0, QStringLiteral("12")));
    EXPECT_EQ(Shape(m, 0).toStdString(), "NAME:255 - TEAM:12");

    const auto check = [](const CustomLayoutModel& l, int max = 95, const QString& title = QString()) {
        const LayoutSaveCheck c = l.checkSave(max, title);
        return std::to_string(int(c.kind)) + ":" + std::to_string(c.line) + ":" + c.text.toStdString();
    };
    Fill(m, 0, {"NAME:50", "CITY:44"}); // 51 + 45 = 96
    EXPECT_EQ(check(m), "1:1:");
    EXPECT_EQ(check(m, 125), "0:0:");
    m.setWidth(0, 1, QStringLiteral("43"));
    EXPECT_EQ(check(m), "0:0:");
    Fill(m, 2, {"ADDR:100"});
    EXPECT_EQ(check(m), "1:3:");
    m.setWidth(2, 0, QStringLiteral("30"));
    Fill(m, 1, {"ADDR:12", "", "CITY:8"});
    EXPECT_EQ(check(m), "2:2:");
    Fill(m, 1, {"", "CITY:8"}); // the blank column first
    EXPECT_EQ(check(m), "2:2:");
    Fill(m, 1, {"ADDR:12", "CITY:8", "", ""});
    EXPECT_EQ(check(m), "0:0:");
    m.setHeading(0, QStringLiteral("A heading of 21 chars"));
    EXPECT_EQ(check(m), "3:0:A heading of 21 chars");
    m.setHeading(0, QStringLiteral("Twenty characters ok"));
    EXPECT_EQ(check(m, 95, QString(51, QLatin1Char('t'))), "3:0:" + std::string(51, 't'));
    EXPECT_EQ(check(m, 95, QStringLiteral("O'Neil")), "0:0:");
}

// A save is refused naming the first field name or abbreviation too long for its stored column,
// on whichever line and column it stands; each at its limit passes.
TEST(CustomLayoutModelTest, TheSaveCheckNamesTheTooLongFieldOrAbbreviationWhereverItStands)
{
    const auto check = [](const CustomLayoutModel& l) {
        const LayoutSaveCheck c = l.checkSave(95, QString());
        return std::to_string(int(c.kind)) + ":" + std::to_string(c.limit) + ":" + c.text.toStdString();
    };
    CustomLayoutModel m;
    Fill(m, 0, {"NAME:8", "TEAM:5", "CITY:8"});
    Fill(m, 1, {"ADDR:8", "ZIP:5"});
    Fill(m, 2, {"STATE:2"});
    EXPECT_EQ(check(m), "0:0:");
    const QString abbr15(15, QLatin1Char('a')), field20(20, QLatin1Char('F'));
    m.placeField(2, 0, abbr15, 2, field20);
    EXPECT_EQ(check(m), "0:0:");
    m.placeField(2, 0, abbr15 + QLatin1Char('b'), 2, QStringLiteral("STATE"));
    EXPECT_EQ(check(m), "3:15:" + abbr15.toStdString() + "b");
    m.placeField(2, 0, QStringLiteral("state"), 2, QStringLiteral("STATE"));
    m.placeField(1, 1, QStringLiteral("zip"), 5, field20 + QLatin1Char('G'));
    EXPECT_EQ(check(m), "3:20:" + field20.toStdString() + "G");
    // Off the diagonal: the third line's first column is named, not the first line's third.
    m.placeField(1, 1, QStringLiteral("zip"), 5, QStringLiteral("ZIP"));
    m.placeField(2, 0, QStringLiteral("state"), 2, field20 + QLatin1Char('H'));
    EXPECT_EQ(check(m), "3:20:" + field20.toStdString() + "H");
}

TEST(CustomLayoutModelTest, SortSlotsPositionsAndNumbers)
{
    CustomLayoutModel m;
    Fill(m, 0, {"NAME:20", "TEAM:5", "BIRTH:10", "CITY:10"});
    for (int c : {2, 0, 1})
        EXPECT_TRUE(m.sortInFirstFreeSlot(c));
    EXPECT_FALSE(m.sortInFirstFreeSlot(3)); // all three taken: nothing changes
    EXPECT_EQ(Headings(m).toStdString(), "/2/2 /3/3 /1/1 /0/0");
    EXPECT_EQ(m.sortFields(), (QStringList{"BIRTH", "NAME", "TEAM"}));
    EXPECT_EQ(m.slot(0), QStringLiteral("birth"));

    // CITY dropped on the second slot, which NAME holds: NAME loses its position and number.
    m.sortInSlot(1, 3);
    EXPECT_EQ(Headings(m).toStdString(), "/0/0 /3/3 /1/1 /2/2");
    EXPECT_EQ(m.slot(1), QStringLiteral("city"));
    // A column moved to another slot keeps its old slot, takes the new number and position.
    m.sortInSlot(2, 2);
    EXPECT_EQ(Headings(m).toStdString(), "/0/0 /0/0 /3/3 /2/2");
    EXPECT_EQ(m.slot(0), QStringLiteral("birth"));
    EXPECT_EQ(m.slot(2), QStringLiteral("birth"));

    // Positions 1 and 3 without 2: both sort, in order, as the printed report sorts them.
    m.clearSort();
    EXPECT_EQ(Headings(m).toStdString(), "/0/0 /0/0 /0/0 /0/0");
    EXPECT_TRUE(m.slot(0).isEmpty() && m.slot(1).isEmpty() && m.slot(2).isEmpty());
    m.sortInSlot(2, 0);
    m.sortInSlot(0, 3);
    EXPECT_EQ(m.sortFields(), (QStringList{"CITY", "NAME"}));
    // Returning to the window empties the slots only.
    m.clearSlots();
    EXPECT_TRUE(m.slot(0).isEmpty());
    EXPECT_EQ(m.sortFields(), (QStringList{"CITY", "NAME"}));
    // The first slot, free again, takes TEAM: CITY loses its position and number with it.
    EXPECT_TRUE(m.sortInFirstFreeSlot(1));
    EXPECT_EQ(Headings(m).toStdString(), "/3/3 /1/1 /0/0 /0/0");
    EXPECT_EQ(m.sortFields(), (QStringList{"TEAM", "NAME"}));
}

// A slot still names the column it sorted after that column is deleted from line 1; a column
// dropped on it then takes the slot, whatever stands last on the line.
TEST(CustomLayoutModelTest, ASlotWhoseColumnIsGoneTakesTheNextColumnDroppedOnIt)
{
    for (const int gone : {0, 2}) {
        CustomLayoutModel m;
        Fill(m, 0, {"NAME:20", "TEAM:5", "CITY:10"});
        m.sortInSlot(0, gone);
        m.deleteColumn(0, gone);
        ASSERT_FALSE(m.slot(0).isEmpty()) << gone;
        m.sortInSlot(0, 1);
        EXPECT_EQ(Headings(m).toStdString(), "/0/0 /1/1") << gone;
        EXPECT_EQ(m.slot(0), gone == 0 ? QStringLiteral("city") : QStringLiteral("team")) << gone;
        EXPECT_EQ(m.sortFields(), gone == 0 ? QStringList{"CITY"} : QStringList{"TEAM"}) << gone;
    }
}

// A slot or a column outside the layout sorts nothing; the last slot and the last column do.
TEST(CustomLayoutModelTest, SortSlotsAndColumnsAtAndPastTheirEnds)
{
    const struct {
        int slot, col;
        const char* headings;
    } cases[] = {
        {kLayoutSortSlots - 1, 2, "/0/0 /0/0 /3/3"},
        {kLayoutSortSlots, 2, "/0/0 /0/0 /0/0"},
        {-1, 2, "/0/0 /0/0 /0/0"},
        {0, 3, "/0/0 /0/0 /0/0"},
        {0, -1, "/0/0 /0/0 /0/0"},
        {0, 0, "/1/1 /0/0 /0/0"},
    };
    for (const auto& c : cases) {
        CustomLayoutModel m;
        Fill(m, 0, {"NAME:20", "TEAM:5", "CITY:10"});
        m.sortInSlot(c.slot, c.col);
        EXPECT_EQ(Headings(m).toStdString(), c.headings) << "slot " << c.slot << " column " << c.col;
        EXPECT_EQ(m.sortFields().size(), c.headings == std::string("/0/0 /0/0 /0/0") ? 0 : 1)
            << "slot " << c.slot << " column " << c.col;
    }
}

// A column before the first or past the last of its line changes nothing, on a line of three, of
// one, and on a line the layout lacks; a width typed there is refused.
TEST(CustomLayoutModelTest, AColumnOutsideItsLineChangesNothing)
{
    const auto layout = [] {
        CustomLayoutModel m;
        Fill(m, 0, {"NAME:20", "TEAM:5", "CITY:10"});
        m.setHeading(1, QStringLiteral("Team"));
        m.sortInSlot(0, 2);
        Fill(m, 2, {"EMAIL:30"});
        return m;
    };
    const auto shown = [](const CustomLayoutModel& m) {
        return (Shape(m, 0) + QLatin1String(" | ") + Shape(m, 1) + QLatin1String(" | ") + Shape(m, 2) + QLatin1String(" | ")
                + Headings(m) + QLatin1String(" | ") + m.slot(0))
            .toStdString();
    };
    const std::string before = shown(layout());
    ASSERT_EQ(before, "NAME:20 TEAM:5 CITY:10 | absent | EMAIL:30 | /0/0 Team/0/0 /1/1 | city");
    const struct {
        int line, col;
    } places[] = {{0, -1}, {0, 3}, {1, -1}, {1, 0}, {2, -1}, {2, 1}};
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << "line " << p.line << " column " << p.col);
        const std::vector<std::pair<const char*, std::function<void(CustomLayoutModel&)>>> acts = {
            {"delete", [&](CustomLayoutModel& m) { m.deleteColumn(p.line, p.col); }},
            {"place",
             [&](CustomLayoutModel& m) { m.placeField(p.line, p.col, QStringLiteral("zip"), 10, QStringLiteral("ZIP")); }},
            {"width", [&](CustomLayoutModel& m) { EXPECT_FALSE(m.setWidth(p.line, p.col, QStringLiteral("7"))); }},
            {"heading", [&](CustomLayoutModel& m) { m.setHeading(p.col, QStringLiteral("Zip")); }},
            {"justify", [&](CustomLayoutModel& m) { EXPECT_FALSE(m.toggleJustified(p.col)); }},
        };
        for (const auto& [what, act] : acts) {
            // The heading and justification belong to line 1 alone.
            if (p.line != 0 && (std::string(what) == "heading" || std::string(what) == "justify"))
                continue;
            CustomLayoutModel m = layout();
            act(m);
            EXPECT_EQ(shown(m), before) << what;
        }
    }
}

using CustomLayoutRowsTest = CustomLayoutsTest;

TEST_F(CustomLayoutRowsTest, SaveWritesTheRowsALoadReadsBack)
{
    const qint32 id = layout("Contacts");
    CustomLayoutModel m;
    Fill(m, 0, {"NAME:20", "TEAM:5", "CITY:10", ""});
    m.setHeading(0, QStringLiteral("Athlete"));
    m.setHeading(3, QStringLiteral("unsaved"));
    m.toggleJustified(1);
    m.sortInSlot(0, 1); // the second column sorts first
    Fill(m, 1, {"ADDR:12", "STATE:3", "", ""});
    m.setBlankLine(2); // line 3 set up and left blank: no rows
    m.save(id, QStringLiteral("O'Neil's list"), true);
    EXPECT_EQ(stored(id), (QStringList{"0.0 Athlete 0 NAME", "0.1  1 TEAM", "0.2  0 CITY", "1.0 NAME 20 name",
                                       "1.1 TEAM 5 team R", "1.2 CITY 10 city", "2.0 ADDR 12 addr", "2.1 STATE 3 state"}));
    EXPECT_EQ(scalar(gDb, "SELECT Title FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzString(),
              QStringLiteral("O'Neil's list"));
    EXPECT_TRUE(scalar(gDb, "SELECT Portrait FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzBool());
    // The printed report sorts as the designer's test print does.
    EXPECT_EQ(GetCustomLayoutOrderBy(id), CustomLayoutOrderBy(m.sortFields()));

    CustomLayoutModel::Loaded how{};
    const CustomLayoutModel back = CustomLayoutModel::load(id, &how);
    EXPECT_EQ(how, CustomLayoutModel::Loaded::Columns);
    EXPECT_EQ(Shape(back, 0).toStdString(), "NAME:20 TEAM:5R CITY:10");
    EXPECT_EQ(Shape(back, 1).toStdString(), "ADDR:12 STATE:3");
    EXPECT_EQ(Shape(back, 2).toStdString(), "absent");
    EXPECT_EQ(Headings(back).toStdString(), "Athlete/0/0 /1/1 /0/0");
    EXPECT_EQ(back.slot(0), QStringLiteral("team"));

    // A write the engine refuses half-way leaves the old rows: the heading is too long for its field.
    const QStringList before = stored(id);
    m.setHeading(2, QString(25, QLatin1Char('h')));
    EXPECT_ANY_THROW(m.save(id, QStringLiteral("changed"), false));
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(scalar(gDb, "SELECT Title FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzString(),
              QStringLiteral("O'Neil's list"));

    DeleteCustomLayout(id);
    EXPECT_TRUE(stored(id).isEmpty());
    EXPECT_EQ(scalar(gDb, "SELECT COUNT(*) FROM CUSTOMLAYOUT WHERE ID=?", {db::Variant(id)}).nzLong(), 0);
}

// Columns stored with one sort position (a file edited by hand) sort in the order of their
// columns.
TEST_F(CustomLayoutRowsTest, ColumnsOfOneSortPositionSortInColumnOrder)
{
    const qint32 id = layout("Tied");
    cell(id, 0, 0, "", 1, "NAME");
    cell(id, 0, 1, "", 1, "TEAM");
    cell(id, 0, 2, "", 1, "CITY");
    cell(id, 1, 0, "NAME", 20, "Name");
    cell(id, 1, 1, "TEAM", 5, "Team");
    cell(id, 1, 2, "CITY", 10, "City");
    EXPECT_EQ(CustomLayoutModel::load(id).sortFields(), (QStringList{"NAME", "TEAM", "CITY"}));
}

// A stored layout whose sequence numbers leave a gap (rows deleted from the file by hand) loads
// the columns that have a place and passes over the rest, on every line; so are the rows of a
// line past the third.
TEST_F(CustomLayoutRowsTest, ARowPastItsLinesColumnsIsPassedOver)
{
    const qint32 id = layout("Gaps");
    cell(id, 0, 0, "Athlete", 0, "NAME");
    cell(id, 0, 2, "Town", 1, "CITY");
    cell(id, 1, 0, "NAME", 20, "Name");
    cell(id, 1, 2, "CITY", 10, "City");
    cell(id, 2, 0, "ADDR", 12, "Addr");
    cell(id, 2, 2, "STATE", 3, "State");
    cell(id, 4, 0, "ZIP", 5, "Zip");
    const CustomLayoutModel m = CustomLayoutModel::load(id);
    EXPECT_EQ(m.columnCount(0), 2);
    EXPECT_EQ(m.columnCount(1), 2);
    EXPECT_EQ(Shape(m, 0).toStdString(), "NAME:20 -");
    EXPECT_EQ(Shape(m, 1).toStdString(), "ADDR:12 -");
    EXPECT_EQ(Shape(m, 2).toStdString(), "absent");
    EXPECT_EQ(Headings(m).toStdString(), "Athlete/0/0 /0/0");
}

TEST_F(CustomLayoutRowsTest, LoadingKeepsSortPositionsWithoutHeadingsAndTellsEmptyLayoutsApart)
{
    const qint32 id = layout("Sorted");
    const auto row = [&](int line, int seq, const char* field, int size, const char* abbr) {
        cell(id, line, seq, field, size, abbr);
    };
    row(0, 0, "", 2, "NAME");
    row(0, 1, "", 1, "TEAM");
    row(0, 2, "", 3, "CITY");
    row(0, 3, "", 4, "ZIP"); // one past the slots: a file edited by hand
    row(1, 0, "NAME", 20, "Name");
    row(1, 1, "TEAM", 5, "Team");
    row(1, 2, "CITY", 10, "City");
    row(1, 3, "ZIP", 5, "Zip");
    CustomLayoutModel::Loaded how{};
    CustomLayoutModel m = CustomLayoutModel::load(id, &how);
    EXPECT_EQ(Headings(m).toStdString(), "/2/2 /1/1 /3/3 /4/4");
    EXPECT_EQ(m.slot(0), QStringLiteral("Team"));
    EXPECT_EQ(m.slot(1), QStringLiteral("Name"));
    EXPECT_EQ(m.slot(2), QStringLiteral("City"));
    m.save(id, QString(), false);
    EXPECT_EQ(CustomLayoutModel::load(id).sortFields(), (QStringList{"TEAM", "NAME", "CITY", "ZIP"}));

    const qint32 fresh = layout("Fresh");
    m = CustomLayoutModel::load(fresh, &how);
    EXPECT_EQ(how, CustomLayoutModel::Loaded::NeverSaved);
    EXPECT_EQ(Shape(m, 0).toStdString(), "- - - - -");
    EXPECT_EQ(m.headings().size(), 5u);

    const qint32 noLine = layout("Line two only");
    gDb.Execute("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize) VALUES (?, 2, 0, 'ADDR', 9)", 0,
                {db::Variant(noLine)});
    m = CustomLayoutModel::load(noLine, &how);
    EXPECT_EQ(how, CustomLayoutModel::Loaded::NoLineOne);
    EXPECT_FALSE(m.hasLine(0));
}

} // namespace
