// The import's options, its tables, the header and meet it shows, and its exception log.
#include "fixtures/ResultsFixture.h"
#include "data/GetOptions.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "InterchangeTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

namespace ks::test {
namespace {

// Keeps what a run shows, as a dialog would.
struct ShownFeedback : ImportFeedback {
    int percent = -1;
    bool shown = false;
    // The initial text belongs to meetDate alone; the other four start empty. It stands for a date
    // never reported, and meetInfo leaves it alone when the date handed over is empty.
    QString status, creator, type, meetName, meetDate = QStringLiteral("unchanged");
    std::map<int, int> counts;
    std::map<int, QString> captions;
    void progress(int p, bool s) override { percent = p, shown = s; }
    void statusText(const QString& t) override { status = t; }
    void count(int i, int v) override { counts[i] = v; }
    void countCaption(int i, const QString& c) override { captions[i] = c; }
    void fileInfo(const QString& c, const QString& t) override { creator = c, type = t; }
    void meetInfo(const QString& n, const QString& d) override
    {
        meetName = n;
        if (!d.isEmpty())
            meetDate = d;
    }
    bool importRestWithout(qsizetype) override { return false; }
    void stopped(const QString&) override {}
    void rosterImported(int) override {}
    bool wantsExceptionReport() override { return false; }
    bool sameMeet(const QString&) override { return false; }
    bool newTeamOfSameCode(const QString&) override { return false; }
    void meetNotice(const QString&) override {}
};

TEST(ImportOptions, DateBoxesWithoutDatesAndTheOneTeamBox)
{
    ImportChoices choices;
    choices.useFromDate = true; // checked, but its box holds no date
    choices.useThruDate = true;
    choices.thruDate = QDate(2026, 5, 1);
    // A box of blanks alone counts as no team, so OneTeam stays false. Further down " abc " turns
    // it on and gives the code trimmed, its letter case kept.
    choices.oneTeam = QStringLiteral("   ");
    choices.overlayResults = choices.addNew = true;
    ImportOptions o = ReadImportOptions(choices);
    EXPECT_FALSE(o.UseFromDate);
    EXPECT_TRUE(o.UseThruDate);
    EXPECT_EQ(o.ThruDate, QDate(2026, 5, 1));
    EXPECT_FALSE(o.OneTeam);
    EXPECT_TRUE(o.OverlayResults);
    EXPECT_TRUE(o.AddNew);
    EXPECT_FALSE(o.ImportRelays);

    choices.oneTeam = QStringLiteral(" abc ");
    o = ReadImportOptions(choices);
    EXPECT_TRUE(o.OneTeam);
    EXPECT_EQ(o.OneTeamCode, QStringLiteral("abc"));

    // A roster run after it keeps no filter of the results run, but its own add-new choice.
    o = RunOptionsOf(ImportRunSettings{.kind = ImportRunKind::Roster, .choices = choices, .addNew = true});
    // The choices still ask for one team, a last date and overlaying, so these three are dropped
    // because the run is a roster run, not because they were unset.
    EXPECT_FALSE(o.OneTeam);
    EXPECT_FALSE(o.UseThruDate);
    EXPECT_FALSE(o.OverlayResults);
    EXPECT_TRUE(o.AddNew);
}

// Fills an A1 line in which only the type, columns 3-4, differs from call to call. The name,
// version, date and time stay fixed, so one creator text fits all the types.
QByteArray Header(const char* type)
{
    return MakeLine("A1", {{3, 4, type}, {30, 54, "Meet Host"}, {55, 62, "4.1"}, {63, 70, "05-02-26"}, {71, 78, "10:15 AM"}});
}

TEST(ShowFileInfo, TypeTextsCaptionsAndTheRosterMark)
{
    // The date order is shared with other tests and is put back further down. The checks in
    // between are EXPECT, which carry on after a failure; an ASSERT there would leave the test
    // early with the order still changed.
    const quint8 kept = gDateOrder;
    gDateOrder = 0; // month first
    struct Case {
        const char* type;
        const char* text;
        bool roster;
        // Holds just the captions the call has to set. Maps compare whole, so {} fails on one
        // caption too many, and {0, ""} wants caption 0 set to blank rather than left alone.
        std::map<int, QString> captions;
    };
    const Case cases[] = {
        {"01", "Meet Entries", false, {{2, "Individual Entries"}, {3, "Relay Entries"}}},
        {"02", "Meet Entries", false, {{2, "Individual Entries"}, {3, "Relay Entries"}}},
        {"03", "Team Roster", true, {{0, ""}, {2, "Athletes"}, {3, ""}}},
        {"04", "Dorvale to Dorvale Results", false, {}},
        {"10", "Dorvale to Dorvale Results", false, {}},
        {"05", "Dorvale to Kestrun Results", false, {}},
        {"11", "Kestrun to Kestrun Results", false, {}},
        {"07", "Contents Unknown", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShownFeedback shown;
        const bool roster = ShowFileInfo(shown, Header(c.type), true);
        EXPECT_EQ(shown.type, QString::fromLatin1(c.text));
        EXPECT_EQ(roster, c.roster);
        EXPECT_EQ(IsRosterFile(Header(c.type)), c.roster);
        EXPECT_EQ(shown.captions, c.captions);
        EXPECT_EQ(shown.creator, QStringLiteral("Meet Host   version: 4.1 on 05/02/26 10:15 AM"));
    }
    // The file's date in the same order as the meet's start date beside it.
    const struct {
        quint8 order;
        const char* shown;
    } orders[] = {{0, "05/02/26"}, {1, "02/05/26"}, {2, "26/05/02"}};
    // 05-02-26 stands in both the A1 and the B1 line. Order 0 gives 05/02/26, order 1 swaps month
    // and day to 02/05/26, order 2 puts the year first as 26/05/02, and both texts have to follow.
    for (const auto& o : orders) {
        gDateOrder = o.order;
        ShownFeedback shown;
        ShowFileInfo(shown, Header("02"), true);
        ShowMeetInfo(shown, MakeLine("B1", {{3, 47, "County Relays"}, {93, 100, "05-02-26"}}));
        EXPECT_EQ(shown.creator,
                  QStringLiteral("Meet Host   version: 4.1 on ") + QLatin1String(o.shown) + QStringLiteral(" 10:15 AM"));
        EXPECT_EQ(shown.meetDate, QLatin1String(o.shown));
    }
    gDateOrder = kept;
    // The roster dialog has no counter captions to set, whatever the file it is given.
    for (const Case& c : cases) {
        ShownFeedback roster;
        EXPECT_EQ(ShowFileInfo(roster, Header(c.type), false), c.roster) << c.type;
        EXPECT_TRUE(roster.captions.empty()) << c.type;
    }
}

TEST(ShowMeetInfo, AMeetLineOrNotApplicable)
{
    ShownFeedback shown;
    ShowMeetInfo(shown, MakeLine("B1", {{3, 47, "  County Relays  "}, {93, 100, "04-18-26"}}));
    EXPECT_EQ(shown.meetName, QStringLiteral("County Relays"));
    EXPECT_NE(shown.meetDate, QStringLiteral("unchanged"));
    // No date order is set in this test, so it looks for the day alone: 18 is in the text
    // whichever part comes first.
    EXPECT_TRUE(shown.meetDate.contains(QStringLiteral("18")));

    ShownFeedback other;
    ShowMeetInfo(other, MakeLine("C1", {}));
    EXPECT_EQ(other.meetName, QStringLiteral("(Not Applicable)"));
    EXPECT_EQ(other.meetDate, QStringLiteral("unchanged"));

    ImportCounts counts{};
    counts[2] = 41;
    ShowImportCount(other, counts, 2);
    EXPECT_EQ(other.counts[2], 41);
}

class ImportTablesTest : public ResultsTest {};

TEST_F(ImportTablesTest, OpenOnTheirIndexesAndCloseTwiceQuietly)
{
    ASSERT_TRUE(OpenTables());
    for (db::Recordset* rs : {&gRsMeet, &gRsMtEvent, &gRsTeam, &gRsAthlete, &gRsRelay, &gRsSplits})
        EXPECT_TRUE(rs->IsOpen());
    exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('ABC', 'Alpha')"));
    // Seek is given a value but no index, so it finds ABC only if OpenTables has already put
    // gRsTeam on an index by team code. The row was added after the opening and must be seen all
    // the same.
    gRsTeam.Seek(QStringLiteral("="), db::Variant(QStringLiteral("ABC")));
    EXPECT_FALSE(gRsTeam.NoMatch());
    CloseTables();
    for (db::Recordset* rs : {&gRsMeet, &gRsMtEvent, &gRsTeam, &gRsAthlete, &gRsRelay, &gRsSplits, &gRsAthInfo})
        EXPECT_FALSE(rs->IsOpen());
    // The recordsets are closed by now, so this passes only if closing a closed one raises
    // nothing.
    CloseTables();
}

TEST_F(ImportTablesTest, LogRecordsAreEightyBytesAndEmptiedEachRun)
{
    const QString path = ImportLog::Path();
    EXPECT_EQ(path, homeFile(QStringLiteral("IMPERR.LOG")));
    ImportLog log;
    ASSERT_TRUE(log.open());
    log.write(QStringLiteral("There is no start date found for meet: Ålesund Open"));
    log.write(QString());
    // The number and message make one record. The x characters start a new one and fill its 78
    // columns, with 22 left over for the next; with the two records written before, that makes
    // five.
    log.writeLine(4, QStringLiteral("A mark holds no number"), QString(100, QLatin1Char('x')));
    log.close();
    const QByteArray bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 5 * 80); // the 100-character line takes two records
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(bytes.mid(r * 80 + 78, 2), QByteArray("\r\n"));
    // The 39 characters before Å take one byte each, which puts it at offset 39. In UTF-8 the byte
    // here would be 0xC3 and the rest of the record would shift by one.
    EXPECT_EQ(quint8(bytes.at(39)), 0xC5); // one byte a character
    EXPECT_EQ(bytes.mid(80, 78), QByteArray(78, ' '));
    EXPECT_TRUE(bytes.mid(160, 78).startsWith("4: A mark holds no number"));

    // Opening alone empties the file: nothing is written before the close, and the five records
    // are gone.
    ASSERT_TRUE(log.open(path));
    log.close();
    EXPECT_EQ(QFile(path).size(), 0);
}

} // namespace
} // namespace ks::test
