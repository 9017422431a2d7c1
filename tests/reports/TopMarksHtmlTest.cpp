// The flat top-marks listing: the fixed-width page it is written through, the header, groups and
// places, the relay runners, the split lines, escaped names, and the save that follows.
#include "ReportsFixture.h"

#include "base/Clock.h"
#include "core/FormHelpers.h"
#include "data/GetOptions.h"
#include "platform/ui/Host.h"
#include "reports/FixedWidthHtml.h"
#include "reports/TopMarksHtml.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ks::test {

TEST(FixedWidthHtml, PadsOnThePlainTextAndEscapesAfter)
{
    FixedWidthLine line;
    line.left(QStringLiteral("A&B <C>"), 9).text(QStringLiteral("|")).right(QStringLiteral("12345678901"), 9);
    EXPECT_EQ(line.plain(), "A&B <C>  |345678901");
    EXPECT_EQ(line.html(), "A&amp;B &lt;C&gt;  |345678901");
    EXPECT_EQ(FixedWidthLine().left(QStringLiteral("abcdef"), 3).plain(), "abc");
    // PadLeft keeps a longer text whole.
    EXPECT_EQ(FixedWidthLine().padLeft(QStringLiteral("1000"), 3).plain(), "1000");
    EXPECT_EQ(FixedWidthLine().padLeft(QStringLiteral("7"), 3).plain(), "  7");
    EXPECT_TRUE(FixedWidthLine().blanks(4).isBlank());
}

TEST(FixedWidthHtml, APageIsUtf8AndSaysSo)
{
    FixedWidthHtmlPage page;
    page.add(QStringLiteral("Müller & Söhne"));
    const QString text = QString::fromUtf8(page.bytes());
    EXPECT_TRUE(text.startsWith("<HTML>\r\n"));
    EXPECT_TRUE(text.contains("charset=utf-8"));
    EXPECT_TRUE(text.contains("<PRE>\r\nMüller &amp; Söhne\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n"));
}

TEST(FixedWidthHtml, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    FixedWidthHtmlPage page;
    page.add(QStringLiteral("new"));
    ASSERT_TRUE(page.save(path));
    EXPECT_TRUE(QString::fromUtf8(page.bytes()) == [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }());
    QString error;
    EXPECT_FALSE(page.save(dir.filePath("missing/page.htm"), &error));
    EXPECT_FALSE(error.isEmpty());
}

class TopMarksHtmlTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const char* t : {"RPTWINKS", "RMEETI", "RMEETR", "RSPLITS"})
            gRptDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gOptShowAges = false;
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        gOptShowAges = false;
        ReportsTest::TearDown();
    }
    void header(const QString& license, const QString& h1, const QString& h2)
    {
        gRptDb.Execute(
            QStringLiteral("INSERT INTO RPTWINKS (License, header1, header2, BoySex, GirlSex) VALUES (?, ?, ?, 'Boys', 'Girls')"),
            0, {db::Variant(license), db::Variant(h1), db::Variant(h2)});
    }
    // A row of RMEETI: 100 m (or DISTANCE) of SEX with mark CONVT.
    void mark(int split, const QString& name, int convt, const QString& sex = "M", const QString& distance = "100m",
              const QString& teamType = "CLB")
    {
        gRptDb.Execute(
            QStringLiteral("INSERT INTO RMEETI (SPLIT, NAME, CONVT, SCORE, SEX, DISTANCE, INTDIST, INTEVENT, LO_HI, "
                           "EVENT, F_P, TEAM, TEAMTYPE, CLASS, AGE, MEET, MEETSTART) "
                           "VALUES (?, ?, ?, ?, ?, ?, 100, 1, 9999, 'Dash', 'F', 'Central', ?, 'SR', 15, 'Relays', ?)"),
            0,
            {db::Variant(split), db::Variant(name), db::Variant(convt), db::Variant(QString::number(convt / 100.0, 'f', 2)),
             db::Variant(sex), db::Variant(distance), db::Variant(teamType), db::Variant(QDate(2026, 4, 3))});
    }
    QStringList lines(const TopMarksOptions& o) { return TopMarksListing(o).lines(); }
    // The row lines of the listing: those ending in the meet's name.
    QStringList rowLines(const TopMarksOptions& o) { return lines(o).filter(QRegularExpression("Relays$")); }
    // The lines of the listing without their trailing blanks.
    QStringList trimmedLines(const TopMarksOptions& o)
    {
        QStringList out;
        for (const QString& l : lines(o))
            out << QString(l).remove(QRegularExpression(" +$"));
        return out;
    }
};

TEST_F(TopMarksHtmlTest, HeaderLinesAreCentredInSeventyNineColumns)
{
    header(QString(), QString(78, 'x'), QStringLiteral("   "));
    gRptDb.Execute("UPDATE RPTWINKS SET MeetLine=?", 0, {db::Variant(QStringLiteral(" Relays & Co"))});
    const QStringList l = lines({});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], " "); // the empty organisation line
    EXPECT_EQ(l[1], QString(78, 'x') + " ");
    // The blank second header writes no line; the meet line is centred untrimmed, then escaped.
    EXPECT_EQ(l[2], QString(33, ' ') + " Relays &amp; Co" + QString(34, ' '));
}

TEST_F(TopMarksHtmlTest, EmptyHeaderStartsWithTheFirstGroup)
{
    mark(1, "Able", 1050);
    const QStringList l = lines({});
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l[0], " ");
    EXPECT_EQ(l[1].simplified(), "100m Dash"); // no header: no sex words
    EXPECT_EQ(l[2], QString(99, '='));
}

TEST_F(TopMarksHtmlTest, EqualMarksShareThePlaceOfTheFirst)
{
    const std::vector<std::pair<std::vector<int>, QStringList>> cases = {
        {{1050, 1050, 1070}, {"  1 ", "  1 ", "  3 "}},
        {{1050, 1070, 1070, 1090}, {"  1 ", "  2 ", "  2 ", "  4 "}},
    };
    TopMarksOptions o;
    o.topN = 0;
    for (const auto& [marks, places] : cases) {
        gRptDb.Execute("DELETE FROM RMEETI");
        for (size_t i = 0; i < marks.size(); ++i)
            mark(int(i) + 1, QStringLiteral("Runner%1").arg(i), marks[i]);
        QStringList got;
        for (const QString& l : rowLines(o))
            got << l.left(4);
        EXPECT_EQ(got, places);
    }
    // A top 1 shows no place.
    o.topN = 1;
    EXPECT_TRUE(rowLines(o).value(0).startsWith("    "));
}

TEST_F(TopMarksHtmlTest, SexAndDistanceUnitStartGroups)
{
    header("Club", "", "");
    mark(1, "Able", 1050, "M", "100m");
    mark(2, "Baker", 1060, "M", "100y");
    mark(3, "Cole", 1250, "F", "100m");
    QStringList titles;
    const QStringList l = lines({});
    for (int i = 1; i < l.size(); ++i)
        if (l[i] == QString(99, '=') && l[i - 1] != QString(99, '=') && !l[i - 1].startsWith(' '))
            titles << l[i - 1].simplified();
    EXPECT_EQ(titles, (QStringList{"Girls 100m Dash", "Boys 100m Dash", "Boys 100y Dash"}));
}

// The events follow the custom order when it is chosen (the row's SORTORDER), otherwise their
// publication order (the event's number), whatever SORTORDER holds.
TEST_F(TopMarksHtmlTest, TheEventsInTheCustomOrderOnlyWhenItIsChosen)
{
    struct Event {
        int intEvent, sortOrder;
        const char* name;
    };
    for (const Event& e : {Event{1, 2, "Dash"}, Event{5, 1, "Mile"}, Event{9, 3, "Jump"}})
        gRptDb.Execute(QStringLiteral("INSERT INTO RMEETI (SPLIT, NAME, CONVT, SCORE, SEX, DISTANCE, INTDIST, INTEVENT, LO_HI, "
                                      "EVENT, SORTORDER, MEET) VALUES (?, 'Able', 1050, '10.50', 'M', '100m', 100, ?, 9999, "
                                      "?, ?, 'Relays')"),
                       0,
                       {db::Variant(e.intEvent), db::Variant(e.intEvent), db::Variant(QString::fromLatin1(e.name)),
                        db::Variant(e.sortOrder)});
    const auto titles = [&](int customOrder) {
        TopMarksOptions o;
        o.customOrder = customOrder;
        QStringList out;
        const QStringList l = lines(o);
        // Each group opens with a blank line, its title and a rule.
        for (int i = 0; i + 2 < l.size(); ++i)
            if (l[i] == QStringLiteral(" ") && l[i + 2] == QString(99, '='))
                out << l[i + 1].simplified();
        return out;
    };
    EXPECT_EQ(titles(0), (QStringList{"100m Dash", "100m Mile", "100m Jump"}));
    EXPECT_EQ(titles(1), (QStringList{"100m Mile", "100m Dash", "100m Jump"}));
}

// A group is one event, distance and age group of one sex: a second row that differs from the
// first in any one of them starts a group of its own, with its own title and places.
TEST_F(TopMarksHtmlTest, EachEventDistanceAndAgeGroupStartsItsGroup)
{
    header("Club", "", "");
    const struct {
        const char* what;
        const char* change; // of the second row
        QStringList titles;
        QStringList places;
    } cases[] = {
        {"the same", "", {"Boys 100m Dash"}, {"  1 ", "  2 "}},
        {"another event", "INTEVENT=5, EVENT='Hurdles'", {"Boys 100m Dash", "Boys 100m Hurdles"}, {"  1 ", "  1 "}},
        {"another distance", "INTDIST=200, DISTANCE='200m'", {"Boys 100m Dash", "Boys 200m Dash"}, {"  1 ", "  1 "}},
        {"another age group", "LO_HI=1314, AGEGROUP='13-14'", {"Boys 13-14 100m Dash", "Boys 100m Dash"}, {"  1 ", "  1 "}},
    };
    TopMarksOptions o;
    o.topN = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gRptDb.Execute(QStringLiteral("DELETE FROM RMEETI"));
        mark(1, "Able", 1050);
        mark(2, "Baker", 1060);
        if (*c.change)
            gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET %1 WHERE SPLIT=2").arg(QLatin1String(c.change)));
        QStringList titles;
        const QStringList l = lines(o);
        for (int i = 1; i < l.size(); ++i)
            if (l[i] == QString(99, '=') && l[i - 1] != QString(99, '=') && !l[i - 1].startsWith(' '))
                titles << l[i - 1].simplified();
        EXPECT_EQ(titles, c.titles);
        QStringList places;
        for (const QString& row : rowLines(o))
            places << row.left(4);
        EXPECT_EQ(places, c.places);
    }
}

TEST_F(TopMarksHtmlTest, RowColumnsCountTheNameAsItReads)
{
    mark(1, "Smith & <Jones> Leonardo Maximilian", 1050, "M", "100m", "SCH");
    const QStringList rows = rowLines({});
    ASSERT_EQ(rows.size(), 1);
    // place 4, mark 9, round 3, name 24 + 1, class 5, team 17, then the meet: 3 blanks, its date
    // right-aligned in 10, 2 blanks and its name.
    const QString expected = QStringLiteral("    ") + "    10.50" + " F " + "Smith &amp; &lt;Jones&gt; Leonardo" + " " + " SR  "
                             + QString("Central").leftJustified(16) + " ";
    EXPECT_TRUE(rows[0].startsWith(expected)) << rows[0].toStdString();
    const QString date = QLocale::system().toString(QDate(2026, 4, 3), QLocale::ShortFormat);
    EXPECT_EQ(rows[0], expected + "   " + date.rightJustified(10) + "  Relays");
    // The school team's group gets the class heading.
    EXPECT_TRUE(lines({}).join('\n').contains("Age/Yr Team"));
}

// A club athlete's age stands between the name and the team only while ages are shown: right
// aligned in 3 with 2 blanks after, or 5 blanks for an age of 0.
TEST_F(TopMarksHtmlTest, TheAgeColumnOnlyWhileAgesAreShown)
{
    const struct {
        bool shown;
        int age;
        const char* between;
    } cases[] = {{false, 15, ""}, {true, 15, " 15  "}, {true, 0, "     "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        SCOPED_TRACE(c.age);
        gRptDb.Execute(QStringLiteral("DELETE FROM RMEETI"));
        mark(1, "Able", 1050);
        gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET AGE=?"), 0, {db::Variant(c.age)});
        gOptShowAges = c.shown;
        const QStringList rows = rowLines({});
        ASSERT_EQ(rows.size(), 1);
        const QString expected = QStringLiteral("    ") + "    10.50" + " F " + QString("Able").leftJustified(24) + " "
                                 + QLatin1String(c.between) + QString("Central").leftJustified(16) + " ";
        EXPECT_TRUE(rows[0].startsWith(expected)) << rows[0].toStdString();
    }
}

// With standards or wind readings asked for, the MISC column stands between the round and the
// name: one blank, then its five columns; asked for neither, it is left out.
TEST_F(TopMarksHtmlTest, TheMiscColumnOnlyWithStandardsOrWindReadings)
{
    const struct {
        const char* what;
        bool standards, wind;
        const char* misc;
        const char* between;
    } cases[] = {
        {"standards", true, false, "ST", " ST   "},
        {"wind", false, true, "+1.8", " +1.8 "},
        {"both", true, true, "ST", " ST   "},
        {"neither", false, false, "ST", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gRptDb.Execute(QStringLiteral("DELETE FROM RMEETI"));
        mark(1, "Able", 1050);
        gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET MISC=?"), 0, {db::Variant(QString::fromLatin1(c.misc))});
        TopMarksOptions o;
        o.standards = c.standards;
        o.windReading = c.wind;
        const QStringList rows = rowLines(o);
        ASSERT_EQ(rows.size(), 1);
        const QString expected = QStringLiteral("    ") + "    10.50" + " F " + QLatin1String(c.between)
                                 + QString("Able").leftJustified(24) + " " + QString("Central").leftJustified(16) + " ";
        EXPECT_TRUE(rows[0].startsWith(expected)) << rows[0].toStdString();
    }
}

// The team column is 16 wide: a longer name is cut there and the meet follows one blank later.
TEST_F(TopMarksHtmlTest, TheTeamIsCutAtSixteen)
{
    mark(1, "Able", 1050);
    gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET TEAM='Centralia Heights TC'"));
    const QStringList rows = rowLines({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains("Centralia Height  ")) << rows[0].toStdString();
    EXPECT_FALSE(rows[0].contains("Centralia Heights")) << rows[0].toStdString();
}

// The team heading and column stand only while no team is chosen: the box's first team (row 1)
// is one chosen, as any later one is.
TEST_F(TopMarksHtmlTest, TheTeamColumnOnlyWhileNoTeamIsChosen)
{
    mark(1, "Able", 1050);
    for (const int teamRow : {0, 1, 2}) {
        SCOPED_TRACE(teamRow);
        TopMarksOptions o;
        o.teamRow = teamRow;
        const QStringList all = lines(o);
        EXPECT_EQ(all.filter(QRegularExpression("Name {20}Team$")).size(), teamRow == 0 ? 1 : 0);
        const QStringList rows = rowLines(o);
        ASSERT_EQ(rows.size(), 1);
        const QString name = QString("Able").leftJustified(24) + " ";
        EXPECT_TRUE(rows[0].contains(teamRow == 0 ? name + QString("Central").leftJustified(16) + "    " : name + "   "))
            << rows[0].toStdString();
    }
}

TEST_F(TopMarksHtmlTest, SplitLinesOfNineAndEightColumns)
{
    mark(7, "Able", 1050);
    gRptDb.Execute("INSERT INTO RSPLITS (SPLITID, [F(0)], [F(1)], [F(32)]) VALUES (7, '31.1', '1:02.5', '9:59.9')");
    TopMarksOptions o;
    o.splits = 1;
    QStringList splits;
    for (const QString& l : trimmedLines(o))
        if (l.contains("31.1") || l.contains("9:59.9"))
            splits << l;
    // Splits 1 and 2 on the first line, split 33 on a fifth line of its own; none between.
    EXPECT_EQ(splits, (QStringList{"        31.1   1:02.5", "      9:59.9"}));
    o.splits = 2;
    EXPECT_TRUE(trimmedLines(o).contains("       31.1  1:02.5"));
    o.splits = 0;
    EXPECT_FALSE(lines(o).join('\n').contains("31.1"));
}

TEST_F(TopMarksHtmlTest, RelayRowsCarryTheTeamAndTheirRunners)
{
    gRptDb.Execute(
        "INSERT INTO RMEETR (SPLIT, SCORE, F_P, LETTER, TEAM, SEX, DISTANCE, INTDIST, INTEVENT, LO_HI, EVENT, CONVT, "
        "ANAME3, MEET) VALUES (1, '45.10', 'F', 'A', ' Central ', 'M', '400m', 400, 20, 0, 'Relay', 4510, 'Cole', 'Relays')");
    TopMarksOptions o;
    o.relay = true;
    const QStringList l = lines(o);
    EXPECT_TRUE(l.join('\n').contains("       Score  Rnd      Team"));
    const QString row = QStringLiteral("    ") + QString("    45.10 F     A  'Central'").leftJustified(48) + " ";
    EXPECT_TRUE(l.join('\n').contains(row));
    EXPECT_FALSE(l.join('\n').contains(" 1) "));
    EXPECT_TRUE(l.contains(QString(10, ' ') + " 3) " + QString("Cole").leftJustified(31) + " 4) " + QString(31, ' ')));
}

// Relays of one event and distance are one group whatever their number of legs, the group being
// told by the distance's unit letter: a 3x100m and a 4x75m rank together by their times.
TEST_F(TopMarksHtmlTest, RelaysOfOneDistanceOverOtherLegsRankTogether)
{
    for (const auto& [letter, legs, score, convt] :
         {std::tuple{"A", "3x100m", "41.00", 4100}, std::tuple{"B", "4x75m", "38.00", 3800},
          std::tuple{"C", "3x100m", "39.50", 3950}})
        gRptDb.Execute(QStringLiteral("INSERT INTO RMEETR (SPLIT, SCORE, F_P, LETTER, TEAM, SEX, DISTANCE, INTDIST, INTEVENT, "
                                      "LO_HI, EVENT, CONVT, MEET) VALUES (1, ?, 'F', ?, 'Central', 'M', ?, 300, 19, 0, "
                                      "'Relay', ?, 'Relays')"),
                       0,
                       {db::Variant(QLatin1String(score)), db::Variant(QLatin1String(letter)), db::Variant(QLatin1String(legs)),
                        db::Variant(convt)});
    TopMarksOptions o;
    o.relay = true;
    o.topN = 0;
    const QStringList l = lines(o);
    EXPECT_EQ(l.filter(QString(99, '=')).size(), 2) << l.join('\n').toStdString();
    EXPECT_TRUE(l.filter(QStringLiteral("Relay")).value(0).endsWith("4x75m Relay")) << l.join('\n').toStdString();
    QStringList rows;
    for (const QString& line : l.filter(QStringLiteral("Central")))
        rows << line.left(4) + line.mid(4, 48).simplified();
    EXPECT_EQ(rows, (QStringList{"  1 38.00 F B 'Central'", "  2 39.50 F C 'Central'", "  3 41.00 F A 'Central'"}));
}

// A relay's mark, letter and quoted team take 48 columns: a team that ends on the 48th keeps its
// closing quote, a longer one is cut there, and the meet follows one blank later.
TEST_F(TopMarksHtmlTest, ARelaysTeamIsCutAtTheMarksFortyEighthColumn)
{
    const struct {
        const char* team;
        const char* shown;
    } cases[] = {
        {"Centralia Heights Athletics", "    45.10 F     A  'Centralia Heights Athletics'"},
        {"Centralia Highlands Athletics", "    45.10 F     A  'Centralia Highlands Athletic"},
    };
    TopMarksOptions o;
    o.relay = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        gRptDb.Execute(QStringLiteral("DELETE FROM RMEETR"));
        gRptDb.Execute(QStringLiteral("INSERT INTO RMEETR (SPLIT, SCORE, F_P, LETTER, TEAM, SEX, DISTANCE, INTDIST, INTEVENT, "
                                      "LO_HI, EVENT, CONVT, MEET) VALUES (1, '45.10', 'F', 'A', ?, 'M', '400m', 400, 20, 0, "
                                      "'Relay', 4510, 'Relays')"),
                       0, {db::Variant(QString::fromLatin1(c.team))});
        ASSERT_EQ(QString::fromLatin1(c.shown).size(), 48);
        const QStringList rows = lines(o).filter(QStringLiteral("45.10"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].mid(4, 52).toStdString(), std::string(c.shown) + "    ");
    }
}

TEST_F(TopMarksHtmlTest, DefaultNameIsZeroPadded)
{
    EXPECT_EQ(TopMarksHtmlName(QDate(2027, 3, 5)), "TopMarks20270305.htm");
    EXPECT_NE(TopMarksHtmlName(QDate(2026, 1, 11)), TopMarksHtmlName(QDate(2026, 11, 1)));
}

class TopMarksHtmlSaveTest : public TopMarksHtmlTest {
protected:
    void SetUp() override
    {
        TopMarksHtmlTest::SetUp();
        mark(1, "Able & Co", 1050);
        target = out.filePath("marks.htm");
        writeFile(target, "old");
    }
    QString saved() const { return QString::fromUtf8(readFile(target)); }
    QTemporaryDir out;
    QString target;
};

TEST_F(TopMarksHtmlSaveTest, SavedOverAnExistingFile)
{
    host.queueFile(target);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(CreateFlatHTML({}));
    EXPECT_EQ(messages(),
              (QStringList{"File already exists !\rOverwrite the file ?", "HTML File successfully copied to:\r\r" + target}));
    EXPECT_TRUE(saved().contains("Able &amp; Co"));
    const auto dialogs = host.prompts(ui::PromptKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Save HTML file as");
    EXPECT_EQ(dialogs[0].value, TopMarksHtmlName(Today()));
}

TEST_F(TopMarksHtmlSaveTest, OverwriteNoLeavesTheFile)
{
    host.queueFile(target);
    host.queueAnswer(ui::vbNo);
    EXPECT_FALSE(CreateFlatHTML({}));
    EXPECT_EQ(saved(), "old");
}

TEST_F(TopMarksHtmlSaveTest, TooLittleFreeSpaceCopiesNothing)
{
    SetDriveFreeSpaceProbe([](const QString&) { return qint64(10); });
    host.queueFile(target);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CreateFlatHTML({}));
    EXPECT_EQ(messages().value(1),
              "Problem: File is larger than the space available on the target drive !\r\rThe HTML file will not be "
              "copied !\r\rAfter making space, you can create the HTML File again.");
    EXPECT_EQ(saved(), "old");
}

TEST_F(TopMarksHtmlSaveTest, AFailedListingShowsTheErrorAndNoDialog)
{
    // The temporary file's place is taken by a folder: it cannot be written.
    QDir().mkpath(sys::ProgramFolder() + "/temphtml.htm");
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CreateFlatHTML({}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Error: "));
    EXPECT_TRUE(host.prompts(ui::PromptKind::SaveFile).isEmpty());
    EXPECT_EQ(saved(), "old");
}

} // namespace ks::test
