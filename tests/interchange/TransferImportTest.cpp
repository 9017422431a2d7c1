// The standards and records transfers: a record file and a standard set written and read back into
// an empty database row for row; the standards and records imports' sets, names, replace and
// append, the lines they leave out, and a failure that leaves every table as it was.
#include "TransferFixture.h"

#include "core/Ages.h"
#include "data/RecentDatabases.h"
#include "interchange/ImportLog.h"
#include "interchange/TransferExport.h"
#include "interchange/TransferLines.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

using TransferImportTest = TransferTest;

// Reads a written file back from disk through the program's own loader, unlike Loaded, which hands
// bytes straight to the object. A failed load is reported with its message, but the file object is
// still returned, so the caller's checks run on.
InterchangeFile LoadedFrom(const QString& path)
{
    InterchangeFile f;
    const LoadOutcome outcome = LoadInterchangeFile(f, path, QStringLiteral(".TCL"), false, true);
    EXPECT_TRUE(outcome.ok()) << outcome.message.toStdString();
    return f;
}

// The sort order makes the lists from before the export and after the import comparable row by
// row. The RECORD number is not selected, because it belongs to the database and not to the
// transfer file.
constexpr const char* kRecordColumns =
    "SELECT SEX, DISTANCE, EVENT, I_R, AGEGROUPS, LO_AGE, HI_AGE, SCORE, TIMING, EVENT_YM, MARK_YM, RECTEXT, REC_MONTH, "
    "REC_DAY, REC_YEAR, EV_SPEC, BRACKET, OUT_DOOR, AFFILIATION, RELAYNAMES FROM RECORDS ORDER BY EVENT, DISTANCE, SEX, HI_AGE";
constexpr const char* kStandardColumns =
    "SELECT Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, English, Bracket FROM [CLUB] ORDER BY Event, Distance, Sex, Hi_Age";

// Takes a snapshot of the rows, exports them, empties the tables, imports the files and compares
// with the snapshot. A column added to the transfer has to be added to the column lists above, or
// its loss goes unnoticed.
TEST_F(TransferImportTest, ARecordFileAndAStandardSetComeBackWholeIntoAnEmptyDatabase)
{
    const qint32 file = addFile(QStringLiteral("Boys"), QStringLiteral("A"), QStringLiteral("I"));
    // The apostrophe in the holder's name, like the one in the set's description below, must
    // survive both writing and reading.
    addRecord({.file = file, .low = 9, .high = 12, .holder = QStringLiteral("Kim O'Neil")});
    // Field marks are stored as negative hundredths, so 6.25 is -625, with a distance of 0 and the
    // unit in a column of its own. Times are positive hundredths: 12.34 is 1234.
    addRecord({.file = file, .sex = QStringLiteral("F"), .event = 11, .distance = 0, .score = -625, .unit = QStringLiteral("E")});
    // For event 3 the distance is held in tenths: 15 stands for 1.5, as the stored line of event C
    // in a later test also shows.
    addRecord({.file = file, .event = 3, .distance = 15, .score = 40112});
    addRecord({.file = file, .sex = QStringLiteral("F"), .event = 19, .distance = 400, .score = 5012, .iR = QStringLiteral("R")});
    exec(QStringLiteral("UPDATE RECORDS SET AFFILIATION='Riverside', RELAYNAMES='Ann, Bea, Cat, Dee' WHERE EVENT=19"));
    // A month of two digits, the file's venue and a note that fills its eight columns, blanks and
    // all: what the lines carry back unchanged.
    exec(QStringLiteral("UPDATE RECORDS SET REC_MONTH='06', OUT_DOOR='I', EV_SPEC='  4kg   '"));
    makeSet(QStringLiteral("CLUB"), QStringLiteral("A"));
    exec(QStringLiteral("UPDATE STDNAME SET Descript='Club''s goals' WHERE StdFile='CLUB'"));
    addStandard(QStringLiteral("CLUB"), 9, 14, QStringLiteral("M"), 1, 100, 1234);
    addStandard(QStringLiteral("CLUB"), 0, 99, QStringLiteral("F"), 11, 0, -450, QStringLiteral("E"));
    addStandard(QStringLiteral("CLUB"), 15, 16, QStringLiteral("F"), 3, 10, 36000);
    // Both snapshots must be taken before the tables are emptied further down.
    const QStringList records = rows(QString::fromLatin1(kRecordColumns));
    const QStringList standards = rows(QString::fromLatin1(kStandardColumns));

    const QString recordPath = RecordTransferFileName(home(), QStringLiteral("Boys-In"));
    const QString standardPath = StandardTransferFileName(home(), QStringLiteral("CLUB"));
    // Each export ends with one box that gives its count.
    okTo(2);
    // clang-format off
    EXPECT_EQ(ExportRecordFile(recordPath, file, [](int) {}, nullptr), 4);
    EXPECT_EQ(ExportStandardFile(standardPath, QStringLiteral("CLUB"), [](int) {}, nullptr), 3);
    // clang-format on
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("4 records exported."), QStringLiteral("3 Standards exported.")}));

    // Emptied as a new database has them.
    exec(QStringLiteral("DELETE FROM RECORDS"));
    exec(QStringLiteral("DELETE FROM RECNAME"));
    exec(QStringLiteral("DELETE FROM STDNAME"));
    // A set lives in two places, its row in STDNAME and a table of its own name. Both have to go,
    // or the import would not start from an empty database.
    exec(QStringLiteral("DROP TABLE [CLUB]"));
    // With no answers given, a question would get No. The last line of the test checks that none
    // was asked.
    Answers answers;
    // Name and venue are passed in by the caller. The age grouping A, checked below in RECNAME, is
    // not an argument and so has to come from the file.
    const TransferImportResult r = ImportRecordFile(LoadedFrom(recordPath), QStringLiteral("Boys"), QStringLiteral("I"), answers);
    EXPECT_TRUE(r.imported);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(rows(QString::fromLatin1(kRecordColumns)), records);
    EXPECT_EQ(rows(QStringLiteral("SELECT Record, Descript, AgeGroups, OutDoor FROM RECNAME")), QStringList{"1|Boys|A|I"});
    const InterchangeFile standardFile = LoadedFrom(standardPath);
    // The set name the file proposes is read first and passed on unchanged, which is how an import
    // without renaming runs.
    const StandardsFileValues values = ReadStandardsFileValues(standardFile);
    EXPECT_EQ(values.setName, QStringLiteral("CLUB"));
    const TransferImportResult s = ImportStandardSets(standardFile, values.setName, answers);
    EXPECT_TRUE(s.imported);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(rows(QString::fromLatin1(kStandardColumns)), standards);
    // The file does not carry the better-than flag: an imported set's is true.
    EXPECT_EQ(rows(QStringLiteral("SELECT StdFile, Descript, AgeGroups, BetterThan FROM STDNAME")),
              QStringList{"CLUB|Club's goals|A|True"});
    EXPECT_TRUE(answers.asked.isEmpty());
}

// A record file's lines come by event, then distance, then sex, then upper age: each term decides
// between two records the terms before it leave equal.
TEST_F(TransferImportTest, ARecordFilesLinesComeByEventDistanceSexAndUpperAge)
{
    // The records are added out of order, with event 2 first, so the order in which they were
    // stored cannot pass for the sorted one.
    const qint32 file = addFile(QStringLiteral("Order"));
    addRecord({.file = file, .event = 2, .distance = 100});
    addRecord({.file = file, .sex = QStringLiteral("F"), .event = 1, .distance = 200});
    addRecord({.file = file, .high = 12, .event = 1, .distance = 200});
    addRecord({.file = file, .high = 14, .sex = QStringLiteral("F"), .event = 1, .distance = 200});
    addRecord({.file = file, .event = 1, .distance = 100});
    const QString path = RecordTransferFileName(home(), QStringLiteral("Order"));
    okTo(1);
    // An ASSERT, because the rest of the test reads the file this call writes.
    ASSERT_EQ(ExportRecordFile(
                  path, file, [](int) {}, nullptr),
              5);
    // Sex (column 4, W for women), distance (5-10), event (11) and upper age (15-16) of each record
    // line.
    QStringList order;
    const InterchangeFile written = LoadedFrom(path);
    for (qsizetype i = 0; i < written.size(); ++i) {
        // Columns count from 1 and mid counts from 0, so column 4 is mid(3, 1) and columns 15-16
        // are mid(14, 2). Lines that do not start with G1, the header among them, are passed over.
        const QByteArray line = written.line(i).toByteArray();
        if (line.startsWith("G1"))
            order << QString::fromLatin1(line.mid(3, 1) + '|' + line.mid(4, 6).trimmed() + '|' + line.mid(10, 1) + '|'
                                         + line.mid(14, 2));
    }
    // The event B line comes last despite its short distance, so event outranks distance. W with
    // age 99 comes before M with age 12, so sex outranks age. The two W lines, 14 and 99, are
    // parted by age alone.
    EXPECT_EQ(order, (QStringList{"M|100|A|99", "W|200|A|14", "W|200|A|99", "M|200|A|12", "M|100|B|99"}));
}

TEST_F(TransferImportTest, AnEmptySetOrRecordFileGivesTheHeaderAloneAndKeepsNoHalfFile)
{
    const qint32 file = addFile(QStringLiteral("Empty"));
    makeSet(QStringLiteral("NONE"));
    const QString recordPath = homeFile(QStringLiteral("Empty-Out_REC.tcl"));
    const QString standardPath = homeFile(QStringLiteral("Standards-NONE.tcl"));
    okTo(2);
    // clang-format off
    EXPECT_EQ(ExportRecordFile(recordPath, file, [](int) {}, nullptr), 0);
    // Nothing to export is a success with a count of 0; the failures further down return -1.
    EXPECT_EQ(ExportStandardFile(standardPath, QStringLiteral("NONE"), [](int) {}, nullptr), 0);
    // clang-format on
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("0 records exported."), QStringLiteral("0 Standards exported.")}));
    for (const QString& path : {recordPath, standardPath})
        EXPECT_EQ(LoadedFrom(path).size(), 1) << path.toStdString();
    // A header alone makes no record file.
    Answers answers;
    // The import is tried under a new name, Empty2, so the single row counted next is the original
    // file's and shows that the refused import added none.
    EXPECT_FALSE(ImportRecordFile(LoadedFrom(recordPath), QStringLiteral("Empty2"), QStringLiteral("O"), answers).imported);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RECNAME")), 1);

    // A file that cannot be written leaves the one that stood there.
    host.clear();
    // The folder does not exist, so the file cannot be opened for writing.
    const QString blocked = homeFile(QStringLiteral("no-such-folder/x.tcl"));
    // This failure shows two boxes, and the one checked below is the second.
    okTo(2);
    EXPECT_EQ(ExportRecordFile(
                  blocked, file, [](int) {}, nullptr),
              -1);
    EXPECT_FALSE(QFile::exists(blocked));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().last().endsWith(QLatin1String(" is full.  Could not create export file.")));
    // A record list that is gone says so, fails and writes no file.
    host.clear();
    okTo(1);
    const QString gone = homeFile(QStringLiteral("Gone_REC.tcl"));
    // The number lies 100 past the one just given out, so no row of RECNAME matches it.
    EXPECT_EQ(ExportRecordFile(
                  gone, file + 100, [](int) {}, nullptr),
              -1);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Error retrieving Record Description")});
    // A set name is bound, never pasted: a name with an apostrophe is only not found.
    host.clear();
    okTo(1);
    EXPECT_EQ(ExportStandardFile(
                  standardPath, QStringLiteral("A'B"), [](int) {}, nullptr),
              -1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Error retrieving Standard Description")});
}

TEST_F(TransferImportTest, StandardsFilesOfEachKind)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString typedName;
        QStringList sets;   // StdFile|Descript|AgeGroups after the import
        QStringList counts; // rows of each set, in the order of SETS
        int leftOut;
        int leftOutAt = 0; // the index of the line left out, as the log names it
    };
    // The typed name replaces the first set's name alone: with NEW typed, AAAA becomes NEW and
    // BBBB stays. In the older layout, chosen by the version in the header, the set name stands in
    // columns 41-44 and the mark in 45-52. The last case puts text where that layout has its
    // description, to show that a skipped line lends the set no values.
    const Case cases[] = {
        {"two sets, each with its first line's values",
         TransferFile("11", {StdLine({}), StdLine({.mark = "12.50", .sex = "W"}),
                             StdLine({.set = "BBBB", .grouping = "O", .description = "Girls club"})}),
         // clang-format off
         QStringLiteral("AAAA"), {"AAAA|Boys club|A", "BBBB|Girls club|O"}, {"2", "1"}, 0},
        {"the first set renamed",
         TransferFile("11", {StdLine({}), StdLine({.set = "BBBB"})}), QStringLiteral("NEW"),
         {"BBBB|Boys club|A", "NEW|Boys club|A"}, {"1", "1"}, 0},
        {"the older layout is one set",
         TransferFile("11",
                      {MakeLine("I1", {{4, 4, "M"}, {5, 10, "100", true}, {11, 11, "A"}, {12, 12, "A"}, {41, 44, "OLD"},
                                       {45, 52, "12.34", true}, {54, 73, "Old set"}}),
                       MakeLine("I1", {{4, 4, "M"}, {5, 10, "200", true}, {11, 11, "A"}, {12, 12, "A"}, {41, 44, "OLD"},
                                       {45, 52, "25.00", true}})},
                      "3.1Aa"),
         QStringLiteral("OLD"), {"OLD|Old set|A"}, {"2"}, 0},
        {"lines of other records are left out",
         TransferFile("11", {StdLine({}), MakeLine("G1", {{4, 4, "M"}}), StdLine({})}), QStringLiteral("AAAA"),
         {"AAAA|Boys club|A"}, {"2"}, 1, 2},
        {"a line of another record before the first standard: the set's values are the standard's",
         TransferFile("11", {MakeLine("G1", {{4, 4, "M"}, {54, 73, "Not a set"}}), StdLine({.grouping = "O"}), StdLine({})}),
         QStringLiteral("AAAA"), {"AAAA|Boys club|O"}, {"2"}, 1, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The tables are dropped from the list in STDNAME, so this has to run before that list is
        // deleted.
        for (const QString& s : rows(QStringLiteral("SELECT StdFile FROM STDNAME")))
            exec(QStringLiteral("DROP TABLE [%1]").arg(s));
        exec(QStringLiteral("DELETE FROM STDNAME"));
        Answers answers;
        const TransferImportResult r = ImportStandardSets(Loaded(c.file), c.typedName, answers);
        EXPECT_TRUE(r.imported) << r.refusal.toStdString();
        EXPECT_EQ(r.leftOut, c.leftOut);
        EXPECT_EQ(rows(QStringLiteral("SELECT StdFile, Descript, AgeGroups FROM STDNAME ORDER BY StdFile")), c.sets);
        QStringList counts;
        // Sorted like the query for c.sets, so that the counts line up with the names.
        for (const QString& s : rows(QStringLiteral("SELECT StdFile FROM STDNAME ORDER BY StdFile")))
            counts << QString::number(rowsOf(s));
        EXPECT_EQ(counts, c.counts);
        // Without left-out lines the count is the number of line ends less the header's: the first
        // case has 4, which gives 3 standards. Both cases with a left-out line hold two I1 lines.
        EXPECT_EQ(r.count, c.leftOut == 0 ? c.file.count("\r\n") - 1 : 2);
        if (c.leftOut) {
            EXPECT_TRUE(logText().startsWith(QString::number(c.leftOutAt) + QLatin1String(": Not a standard (I1) line")));
        }
        // The older layout's mark stands four columns further left.
        if (c.typedName == QLatin1String("OLD")) {
            // The marks 12.34 and 25.00 arrive whole as 1234 and 2500, which they would not if
            // they were read from the newer columns 49-56.
            EXPECT_EQ(rows(QStringLiteral("SELECT Score FROM [OLD] ORDER BY Std")), (QStringList{"1234", "2500"}));
        }
    }
}

TEST_F(TransferImportTest, AStandardLineIsStoredByItsColumns)
{
    // The brackets are loaded before the import, which has to give the division codes of these
    // lines a bracket number.
    LoadBracketArray();
    // In the first line the age columns say 0914 and the division 0911YD; the stored ages are 9 to
    // 11, so the division wins. The second turns W into F and 6.25 into -625. The third turns G
    // into F and 1.5 into 15, and still takes its ages from 0911QQ although QQ gets no bracket.
    const QByteArray file = TransferFile(
        "11", {StdLine({.grouping = "D", .division = "0911YD"}),
               StdLine({.mark = "6.25", .sex = "W", .distance = "0", .event = "L", .grouping = "D"}),
               StdLine({.mark = "360.00", .sex = "G", .distance = "1.5", .event = "C", .grouping = "D", .division = "0911QQ"})});
    Answers answers;
    ASSERT_TRUE(ImportStandardSets(Loaded(file), QStringLiteral("AAAA"), answers).imported);
    const QStringList got =
        rows(QStringLiteral("SELECT Sex, Distance, Event, I_R, Lo_Age, Hi_Age, Score FROM [AAAA] ORDER BY Std"));
    // A "D" set takes its ages from the division code; a code with other letters gets no division.
    EXPECT_EQ(got, (QStringList{"M|100|1|I|9|11|1234", "F|0|10|I|0|99|-625", "F|15|3|I|9|11|36000"}));
    const QStringList brackets = rows(QStringLiteral("SELECT Bracket FROM [AAAA] ORDER BY Std"));
    // An ASSERT, because three entries are indexed below.
    ASSERT_EQ(brackets.size(), 3);
    EXPECT_GT(brackets[0].toInt(), 0);
    EXPECT_GT(brackets[1].toInt(), 0);
    EXPECT_EQ(brackets[2], QStringLiteral("0"));
    // The code 0911YD splits into the ages 09 and 11 and the letters Y and D, and exactly one
    // bracket row may hold that combination.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM BRACKET WHERE Low_Age=9 AND High_Age=11 AND Low_YrDat='Y' AND "
                                    "High_YrDat='D'")),
              1);
}

TEST_F(TransferImportTest, ASetOfATakenNameIsReplacedOrAddedToAsAnswered)
{
    const QByteArray file = TransferFile("11", {StdLine({}), StdLine({.mark = "13.00"})});
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        // The second round has to lose the set the first one left behind before makeSet can make
        // it again.
        if (sets() > 0) {
            exec(QStringLiteral("DROP TABLE [AAAA]"));
            exec(QStringLiteral("DELETE FROM STDNAME"));
        }
        // The grouping O and the false flag differ from what the file would give, A and true, so
        // an import that overwrote the set's own row would show up in the last check.
        makeSet(QStringLiteral("AAAA"), QStringLiteral("O"), false);
        addStandard(QStringLiteral("AAAA"), 0, 99, QStringLiteral("M"), 1, 200, 2500);
        Answers answers;
        answers.yes = {replace};
        // The lookup ignores letter case.
        const TransferImportResult r = ImportStandardSets(Loaded(file), QStringLiteral("aaaa"), answers);
        ASSERT_TRUE(r.imported);
        // The name was typed as aaaa, but the question uses the stored spelling.
        EXPECT_EQ(answers.asked,
                  QStringList{"AAAA already exists.  Do you want to replace the existing\r Standards for AAAA with the records "
                              "in this import file ?"});
        // Yes leaves the file's 2 lines; No adds them to the 1 row already there, which makes 3.
        // For standards No still imports, whereas for record files it cancels.
        EXPECT_EQ(rowsOf(QStringLiteral("AAAA")), replace ? 2 : 3);
        // The set's own row stays as it was.
        EXPECT_EQ(rows(QStringLiteral("SELECT StdFile, Descript, AgeGroups, BetterThan FROM STDNAME")),
                  QStringList{"AAAA|AAAA set|O|False"});
    }
}

TEST_F(TransferImportTest, NamesThatCannotNameASetRefuseTheWholeFile)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString typedName;
        const char* refusal;
    };
    // The typed name stands in for BBBB, the first set, so in the cases built on this file it is
    // the typed name that gets refused.
    const QByteArray plain = TransferFile("11", {StdLine({.set = "BBBB"}), StdLine({.set = "CCCC"})});
    // A set name has the four columns 45-48 in the file, so ABCDE is one character too long. TEAM
    // and MEET are tables of the database itself, and a set's table would collide with them. MEET
    // comes from the second set, so names after the first are checked as well.
    const Case cases[] = {
        {"several sets at once", plain, QStringLiteral("MULT"), "MULT: The name of a standard set"},
        {"another table", plain, QStringLiteral("TEAM"), "TEAM already exists."},
        {"too long", plain, QStringLiteral("ABCDE"), "ABCDE: The name of a standard set"},
        {"empty", plain, QString(), ": The name of a standard set"},
        {"a later set's name", TransferFile("11", {StdLine({}), StdLine({.set = "MEET"})}), QStringLiteral("AAAA"),
         "MEET already exists."},
        {"a results file", TransferFile("11", {MakeLine("D1", {{3, 3, "M"}})}), QStringLiteral("AAAA"),
         "The selected file does not contain Standards."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Answers answers;
        const TransferImportResult r = ImportStandardSets(Loaded(c.file), c.typedName, answers);
        EXPECT_FALSE(r.imported);
        EXPECT_TRUE(r.refusal.startsWith(QLatin1String(c.refusal))) << r.refusal.toStdString();
        EXPECT_EQ(sets(), 0);
        EXPECT_FALSE(TableNameTaken(QStringLiteral("BBBB")));
        // AAAA is a good name in the case where MEET is refused, and it still must not exist: the
        // names are checked before a set is made, or what was made is undone.
        EXPECT_FALSE(TableNameTaken(QStringLiteral("AAAA")));
    }
    // A refusal is handed back in the result; showing it in a box is left to the caller.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TransferImportTest, AFailureOnTheWayLeavesEveryTableAsItWas)
{
    // Set AAAA has lost its table: emptying it fails once BBBB was made.
    makeSet(QStringLiteral("AAAA"));
    // The row in STDNAME stays while the table goes. The import therefore takes AAAA for an
    // existing set, asks, gets Yes and fails when it tries to empty it.
    exec(QStringLiteral("DROP TABLE [AAAA]"));
    // BBBB stands first so that there is already something to undo when AAAA fails.
    const QByteArray file = TransferFile("11", {StdLine({.set = "BBBB"}), StdLine({.set = "AAAA"})});
    Answers answers;
    answers.yes = {true};
    EXPECT_ANY_THROW(ImportStandardSets(Loaded(file), QStringLiteral("BBBB"), answers));
    EXPECT_EQ(rows(QStringLiteral("SELECT StdFile FROM STDNAME")), QStringList{"AAAA"});
    // The new table has to vanish along with its row, so creating the table must be undone by the
    // same step that undoes the inserts.
    EXPECT_FALSE(TableNameTaken(QStringLiteral("BBBB")));
}

// Builds the main line of a record, a 100 m mark of grouping A. Just the sex, event, mark and
// holder vary; the fixed columns keep the lines valid for the import.
QByteArray G1(const char* sex, const char* event, const char* mark, const char* holder = "Holder")
{
    // clang-format off
    return MakeLine("G1", {{4, 4, sex}, {5, 10, "100", true}, {11, 11, event}, {12, 12, "A"}, {13, 16, " 099"},
                           {17, 22, " 099YY"}, {23, 23, "M"}, {41, 48, mark, true}, {51, 89, holder}, {94, 95, "24"}});
    // clang-format on
}
// An additional line that carries the affiliation for the G1 line before it. It has no meaning by
// itself, so its place in the file decides which record it belongs to.
QByteArray G2(const char* affiliation)
{
    return MakeLine("G2", {{3, 26, affiliation}});
}

TEST_F(TransferImportTest, ARecordFileIsNewOrReplacesTheOneOfItsNameAndVenue)
{
    const qint32 indoor = addFile(QStringLiteral("Boys"), QStringLiteral("A"), QStringLiteral("I"));
    addRecord({.file = indoor});
    // Riverside follows the M line and belongs to that record; the F record has no such line and
    // ends up with an empty affiliation.
    const QByteArray data = TransferFile("08", {G1("M", "A", "11.00"), G2("Riverside"), G1("F", "A", "12.00")});
    Answers answers;
    // The indoor file of that name is not the outdoor one: a new file gets the next number.
    TransferImportResult r = ImportRecordFile(Loaded(data), QStringLiteral("BOYS"), QStringLiteral("O"), answers);
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.count, 2);
    // A record file is known by its name and venue together, so Boys indoors and BOYS outdoors
    // exist side by side.
    EXPECT_EQ(rows(QStringLiteral("SELECT Record, Descript, OutDoor FROM RECNAME ORDER BY Record")),
              (QStringList{"1|Boys|I", "2|BOYS|O"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SEX, AFFILIATION FROM RECORDS WHERE RECORD=2 ORDER BY SEX")),
              (QStringList{"F|", "M|Riverside"}));
    EXPECT_TRUE(answers.asked.isEmpty());

    // No to the replace question changes nothing, not even the record file in use.
    gCurrentRecordFile = indoor;
    answers.yes = {false};
    r = ImportRecordFile(Loaded(data), QStringLiteral("boys"), QStringLiteral("I"), answers);
    EXPECT_FALSE(r.imported);
    // An empty refusal with imported false is how the caller tells a No from a file that was
    // turned away, which comes with a message.
    EXPECT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(answers.asked, QStringList{"boys already exists.  Do you want to replace the existing\r Records for boys with the "
                                         "records in this import file ?"});
    EXPECT_EQ(gCurrentRecordFile, indoor);
    EXPECT_EQ(records(QStringLiteral("RECORD=1")), 1);
    // Yes empties it and fills it again; its row stays as it was.
    answers.yes = {true};
    r = ImportRecordFile(Loaded(data), QStringLiteral("boys"), QStringLiteral("I"), answers);
    EXPECT_TRUE(r.imported);
    // Once replaced, the file is no longer the one in use: the number goes back to 0 rather than
    // pointing at rows that were swapped underneath it.
    EXPECT_EQ(gCurrentRecordFile, 0);
    EXPECT_EQ(records(QStringLiteral("RECORD=1")), 2);
    // The records take the venue passed to the import; the file's header sets none.
    EXPECT_EQ(records(QStringLiteral("RECORD=1 AND OUT_DOOR='I'")), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Record, Descript, OutDoor FROM RECNAME ORDER BY Record")),
              (QStringList{"1|Boys|I", "2|BOYS|O"}));
}

TEST_F(TransferImportTest, RecordsFilesThatCannotBeTakenWhole)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString name;
        const char* refusal; // empty: imported
        int count, leftOut;
    };
    // In the first case three lines are left out: the G2 with no record before it, the second G2
    // after the same record, and the I1 line. Kept is the first G2 after its G1 and is stored. For
    // names the limit is 15 characters with blanks counted: Fifteen letters has exactly 15,
    // Sixteen letters! has 16.
    const Case cases[] = {
        {"a lone G2 and a line of another record",
         TransferFile("08", {G2("Lone"), G1("M", "A", "11.00"), G2("Kept"), G2("Twice"), MakeLine("I1", {{4, 4, "M"}})}),
         QStringLiteral("Club"), "", 1, 3},
        {"a standards file", TransferFile("11", {StdLine({})}), QStringLiteral("Club"),
         "The selected file does not contain Records.", 0, 0},
        {"only G2 lines", TransferFile("08", {G2("Lone")}), QStringLiteral("Club"), "The selected file holds no records.", 0, 0},
        {"a name of the longest length", TransferFile("08", {G1("M", "A", "11.00"), G2("Kept")}),
         QStringLiteral("Fifteen letters"), "", 1, 0},
        {"a name too long", TransferFile("08", {G1("M", "A", "11.00")}), QStringLiteral("Sixteen letters!"),
         "The name of a record file must be 1 to 15 characters.", 0, 0},
        {"no name", TransferFile("08", {G1("M", "A", "11.00")}), QString(),
         "The name of a record file must be 1 to 15 characters.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Several cases use the name Club, so without emptying both tables a later one could meet
        // the file of an earlier one and ask whether to replace it.
        exec(QStringLiteral("DELETE FROM RECORDS"));
        exec(QStringLiteral("DELETE FROM RECNAME"));
        Answers answers;
        const TransferImportResult r = ImportRecordFile(Loaded(c.file), c.name, QStringLiteral("O"), answers);
        EXPECT_EQ(r.refusal, QString::fromLatin1(c.refusal));
        // An empty refusal text starts with its terminating zero, so the expression is true just
        // for the cases that expect an import.
        EXPECT_EQ(r.imported, !*c.refusal);
        EXPECT_EQ(records(), c.count);
        EXPECT_EQ(r.leftOut, c.leftOut);
        // A refused file must not leave a row in RECNAME either, or the list would show a record
        // file with nothing in it.
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RECNAME")), *c.refusal ? 0 : 1);
        // Both cases that import hold one record with Kept as its affiliation, so one expected
        // value serves them both.
        if (c.count) {
            EXPECT_EQ(rows(QStringLiteral("SELECT AFFILIATION FROM RECORDS")), QStringList{"Kept"});
        }
    }
}

} // namespace
} // namespace ks::test
