/*
 * Checks how interchange and swim roster files are split into lines, tested and described, partly
 * on fixture files and partly on lines built in memory. The extension given to a load picks the
 * tests it makes, and a fault in a line cuts the file after that line. The header tests answer
 * through a LoadOutcome but also leave the creator and type in shared globals, so these are read
 * right after the call that sets them. Line indexes count from 0, columns from 1.
 */
#include "InterchangeTestSupport.h"
#include "base/LocalText.h"
#include "interchange/InterchangeFile.h"
#include "interchange/SwimRosterFile.h"
#include "platform/sys/Settings.h"
#include "platform/ui/TestHost.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ks;

namespace {

// KESTRUN_TEST_DATA has to be a macro for a string literal, as it is joined to the literal after
// it when compiling.
QString Fixture(const char* name)
{
    return QStringLiteral(KESTRUN_TEST_DATA "/interchange/") + QLatin1String(name);
}

QByteArray Header(const char* type, const char* organisation = "Riverside Track Club", const char* creator = "KS 4.2Cc")
{
    return test::MakeLine("A1", {{3, 4, type}, {30, 54, organisation}, {55, 62, creator}});
}

} // namespace

TEST(InterchangeFile, LoaderOverTheFixtureFiles)
{
    struct Case {
        const char* file;
        const char* extension;
        LoadFault fault;
        qsizetype lines;      // the lines kept
        qsizetype failedLine; // -1 none
        const char* message;  // the start of what the user is shown
    };
    const Case cases[] = {
        {"results.tcl", ".TCL", LoadFault::None, 12, -1, ""},
        {"header_only.tcl", ".TCL", LoadFault::None, 1, -1, ""},
        {"empty.tcl", ".TCL", LoadFault::Unreadable, 0, 0, "Error reading file; "},
        {"missing.tcl", ".TCL", LoadFault::Unreadable, 0, 0, "Error reading file; "},
        {"line_119.tcl", ".TCL", LoadFault::LineLength, 5, 4, "Line length error. Line length should be 120. Found 119"},
        {"line_121.tcl", ".TCL", LoadFault::LineLength, 5, 4, "Line length error. Line length should be 120. Found 121"},
        {"blank_last.tcl", ".TCL", LoadFault::None, 12, -1, ""}, // a blank line at the end is no line
        {"results_cr.tcl", ".TCL", LoadFault::None, 12, -1, ""},
        // lines ending in LF alone are lines too, and their checksums still decide
        {"results_lf.tcl", ".TCL", LoadFault::None, 12, -1, ""},
        {"changed_column_1.tcl", ".TCL", LoadFault::Checksum, 10, 9, "This file's Integrity has been compromised"},
        {"changed_column_1.tcl", ".REC", LoadFault::Checksum, 10, 9, "This file's Integrity"},
        {"changed_column_1.tcl", ".TXT", LoadFault::None, 12, -1, ""}, // lengths only
        {"changed_column_117.tcl", ".TCL", LoadFault::None, 12, -1, ""},
        {"dv_in_ks_header.tcl", ".TCL", LoadFault::None, 12, -1, ""},
    };
    for (const Case& c : cases) {
        InterchangeFile file;
        // The extension is passed apart from the file's name, which lets one changed file run
        // three times: refused for its checksum as .TCL and .REC, loaded in full as .TXT.
        const LoadOutcome out = LoadInterchangeFile(file, Fixture(c.file), QLatin1String(c.extension), false, false);
        EXPECT_EQ(out.fault, c.fault) << c.file << c.extension;
        EXPECT_EQ(file.size(), c.lines) << c.file;
        if (!out.ok()) {
            EXPECT_EQ(out.line, c.failedLine) << c.file;
            EXPECT_TRUE(out.message.startsWith(QLatin1String(c.message))) << c.file << ": " << out.message.toStdString();
        }
    }
    // "KS" in columns 55-56 names this program whatever the organisation's name holds
    InterchangeFile file;
    ASSERT_TRUE(LoadInterchangeFile(file, Fixture("dv_in_ks_header.tcl"), QStringLiteral(".TCL"), false, false).ok());
    EXPECT_EQ(gFileCreator, QStringLiteral("KS"));
    EXPECT_EQ(file.code(1), QStringLiteral("B1"));
}

TEST(InterchangeFile, FileTypesByTheAllowFlags)
{
    struct Case {
        const char* type;
        // In this table allowEntries changes the answer for 01 alone and allowRecords for 08
        // alone; 04, 12, AB and -1 are refused with both set.
        bool allowEntries, allowRecords;
        bool accepted;
        bool hasEntries;
        const char* refusal; // part of the refusal's text
    };
    const Case cases[] = {
        {"00", false, false, false, false, "UNKNOWN contents "},
        {"01", false, false, false, false, "Meet Entries and is not a candidate"},
        {"01", true, false, true, true, ""},
        {"02", false, false, true, true, ""},
        {"03", false, false, true, false, ""},
        {" 3", false, false, true, false, ""},
        {"3 ", false, false, true, false, ""},
        {"04", true, true, false, false, "Dorvale specific Merge Results "},
        {"05", false, false, true, false, ""},
        {"06", false, false, false, false, "Dorvale specific"},
        {"07", false, false, true, false, ""},
        {"08", false, false, false, false, "Records.  Import it from the Records Menu."},
        {"08", false, true, true, false, ""},
        {"09", false, false, false, false, "Dorvale specific"},
        {"10", false, false, false, false, "Dorvale specific"},
        {"11", false, false, true, false, ""},
        {"12", true, true, false, false, "UNKNOWN contents "},
        {"AB", true, true, false, false, "UNKNOWN contents "},
        {"-1", true, true, false, false, "UNKNOWN contents "},
    };
    for (const Case& c : cases) {
        const LoadOutcome out = TestFileType(Header(c.type), c.allowEntries, c.allowRecords);
        EXPECT_EQ(out.ok(), c.accepted) << c.type;
        // A refused 01 leaves the flag false although the file holds entries, while 02 sets it
        // with no allow flag given. So false does not prove that a refused file has no entries.
        EXPECT_EQ(gFileHasEntries, c.hasEntries) << c.type;
        // The code is kept as the two columns stand, for refused types too: " 3" and "3 " are
        // accepted like 03 but not rewritten to it.
        EXPECT_EQ(gFileTypeCode, QLatin1String(c.type)) << c.type;
        if (!c.accepted) {
            EXPECT_TRUE(out.message.startsWith(QLatin1String("This file contains "))) << c.type;
            EXPECT_TRUE(out.message.contains(QLatin1String(c.refusal))) << c.type << out.message.toStdString();
        }
    }
}

TEST(InterchangeFile, CreatorOfTheHeader)
{
    struct Case {
        const char* organisation;
        const char* creator;
        const char* expected;
    };
    // Without KS in 55-56, DV in 45-58 decides, and a header with neither counts as KS. The
    // organisation starts at column 30, so the 14 characters of "Northside Club" end at 43: DV
    // straight after them takes 44-45 and is missed, after a blank it takes 45-46 and is found.
    const Case cases[] = {
        {"Riverside Track Club", "KS 4.2Cc", "KS"},
        {"Lakeside DV Club", "KS 4.2Cc", "KS"}, // "KS" in 55-56 decides
        {"Lakeside Club", "DV 7.1", "DV"},
        {"Lakeside Club", "dv 7.1", "KS"}, // case counts
        {"Lakeside Club of DV", "MM 1.0", "DV"},
        // "DV" looked for in 45-58 alone: at 44-45, 45-46, 57-58 and 58-59.
        {"Northside ClubDV", "MM 1.0", "KS"},
        {"Northside Club DV", "MM 1.0", "DV"},
        {"Northside Club", "MMDV", "DV"},
        {"Northside Club", "MMMDV", "KS"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TestFileType(Header("11", c.organisation, c.creator), false, false).ok());
        EXPECT_EQ(gFileCreator, QLatin1String(c.expected)) << c.organisation << " / " << c.creator;
    }
}

TEST(InterchangeFile, ServicesOnALoadedFile)
{
    InterchangeFile file;
    ASSERT_TRUE(LoadInterchangeFile(file, Fixture("results.tcl"), QStringLiteral(".TCL"), false, false).ok());
    EXPECT_EQ(GetIndoorFlag(file), QStringLiteral("O"));
    EXPECT_FALSE(FileHasDivisionEvents(file));
    // line() gives a line without its ending, so CR LF goes back on as the file is rebuilt. The E1
    // line added at the end is then the only difference from the file that just answered false.
    QByteArray data;
    for (qsizetype i = 0; i < file.size(); ++i)
        data += file.line(i).toByteArray() + "\r\n";
    data += test::MakeLine("E1", {{22, 22, "A"}, {23, 26, " 099"}, {27, 32, "1012YY"}}) + "\r\n";
    InterchangeFile divisions;
    divisions.setData(data);
    EXPECT_TRUE(FileHasDivisionEvents(divisions));
    // A relay's event line tells it as well; a line of another code with the same columns does not.
    for (const auto& [code, bracket, has] :
         {std::tuple{"F1", " 099YY", false}, std::tuple{"F1", "1012YY", true}, std::tuple{"G1", "1012YY", false}}) {
        // Columns 23-26 are the same in all three rows, so the answer has to come from the record
        // code and columns 27-32: " 099YY" tells of no division, "1012YY" does.
        InterchangeFile relays;
        relays.setData(Header("02") + "\r\n" + test::MakeLine(code, {{22, 22, "A"}, {23, 26, " 099"}, {27, 32, bracket}})
                       + "\r\n");
        EXPECT_EQ(FileHasDivisionEvents(relays), has) << code << bracket;
    }
    InterchangeFile none;
    // With only a header and a B2 line the flag is empty text, so a caller has to allow for an
    // answer that names neither kind.
    none.setData(Header("11") + "\r\n" + test::MakeLine("B2", {}) + "\r\n");
    EXPECT_EQ(GetIndoorFlag(none), QString());
}

TEST(InterchangeFile, LoadTclFileShowsTheFailureAndTheStatusText)
{
    ui::ScopedTestHost host;
    QStringList status;
    InterchangeFile file;
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(LoadTclFile([&](const QString& s) { status << s; }, Fixture("changed_column_1.tcl"), file,
                             QStringLiteral(".TCL"), false, false));
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_EQ(host.last().text,
              QStringLiteral("This file's Integrity has been compromised - please request another copy of the file."));
    // The status text is emptied at the end even though the load failed, so "Initial File Check...
    // " does not stay on show after the message.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Initial File Check... "), QString()}));
    // An empty callback is allowed, and the same InterchangeFile can be loaded again: the 12 lines
    // replace what the failed load had kept.
    EXPECT_TRUE(LoadTclFile({}, Fixture("results.tcl"), file, QStringLiteral(".TCL"), false, false));
    EXPECT_EQ(file.size(), 12);
}

TEST(SwimRosterFile, LoaderAndHeader)
{
    InterchangeFile file;
    // the format's own extension: no header test
    EXPECT_TRUE(LoadSwimRosterFile(file, Fixture("roster.cv3"), QStringLiteral(".CV3")).ok());
    EXPECT_EQ(file.size(), 3);
    // the same file as ".TCL" is header-tested: its creator is accepted, "SportsHV" names it
    EXPECT_TRUE(LoadSwimRosterFile(file, Fixture("roster.cv3"), QStringLiteral(".TCL")).ok());
    EXPECT_EQ(file.size(), 3) << "an accepted header keeps every line";
    EXPECT_EQ(gFileCreator, QStringLiteral("HV"));
    // an interchange file fails on its second line with the expected length 130
    const LoadOutcome wrong = LoadSwimRosterFile(file, Fixture("results.tcl"), QStringLiteral(".CV3"));
    EXPECT_EQ(wrong.fault, LoadFault::LineLength);
    EXPECT_EQ(wrong.line, 1);
    EXPECT_TRUE(wrong.message.contains(QLatin1String("130. Found 120")));

    // The roster's lines under a header of another club and type 07: as ".CV3" every line loads
    // and the header's values stay as they were; as ".TCL" the header refuses it.
    {
        QFile f(Fixture("roster.cv3"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray data = f.readAll();
        InterchangeLine other(kSwimLineColumns);
        other.put(1, 4, QStringLiteral("A107"));
        other.put(30, 44, QStringLiteral("Other Club"));
        // Only the bytes before the first CR are exchanged, so the header keeps its line end and
        // the data still splits into three lines.
        data.replace(0, data.indexOf('\r'), other.bytes());
        // Set by hand, with a type other than the new header's 07, so that a header test made
        // under .CV3 would show in them.
        gFileCreator = QStringLiteral("HV");
        gFileTypeCode = QStringLiteral("03");
        InterchangeFile lines;
        lines.setData(data);
        EXPECT_TRUE(CheckSwimRosterLines(lines, QStringLiteral(".CV3")).ok());
        EXPECT_EQ(lines.size(), 3);
        EXPECT_EQ(gFileCreator, QStringLiteral("HV"));
        EXPECT_EQ(gFileTypeCode, QStringLiteral("03"));
        // A check can cut the file, so the second one starts from the whole data again; its
        // refusal then keeps the header line only.
        lines.setData(data);
        const LoadOutcome refused = CheckSwimRosterLines(lines, QStringLiteral(".TCL"));
        EXPECT_EQ(refused.fault, LoadFault::FileType);
        // This header is wrong in both creator and type, and the text is the one for the creator,
        // so that is what gets reported first. Type 07 with an accepted creator gets "This file
        // does not contain" in the table below.
        EXPECT_EQ(refused.message, QStringLiteral("Not a Corvane created .CV3 file !"));
        EXPECT_EQ(lines.size(), 1);
    }

    // The type is columns 3-4 alone: a description that starts with a digit is not part of it.
    struct Case {
        const char* type;
        const char* description;
        const char* creator;
        const char* program;
        bool accepted;
        const char* sets;
    };
    // DV wins where the program columns hold SportsHV as well, and empty ones count as KS. "2026
    // Swim Roster" begins at column 5, so a type read one column too far would be 032 instead of
    // 03.
    const Case cases[] = {
        {"03", "", "Corvane", "SportsHV", true, "HV"}, {"03", "", "Corvane", "SportsHV DV", true, "DV"},
        {"03", "", "Corvane", "", true, "KS"},         {"03", "2026 Swim Roster", "Corvane", "", true, "KS"},
        {"07", "", "Corvane", "", false, ""},          {"03", "", "corvane", "", false, ""},
    };
    for (const Case& c : cases) {
        InterchangeLine h(kSwimLineColumns);
        h.put(1, 4, QStringLiteral("A1") + QLatin1String(c.type));
        h.put(5, 29, QLatin1String(c.description));
        h.put(30, 44, QLatin1String(c.creator));
        h.put(45, 58, QLatin1String(c.program));
        const LoadOutcome out = TestSwimHeader(h.bytes());
        EXPECT_EQ(out.ok(), c.accepted) << c.creator << c.type << c.description;
        if (c.accepted) {
            EXPECT_EQ(gFileCreator, QLatin1String(c.sets));
            EXPECT_EQ(gFileTypeCode, QLatin1String(c.type));
        } else {
            EXPECT_TRUE(
                out.message.startsWith(QLatin1String(c.creator[0] == 'c' ? "Not a Corvane" : "This file does not contain")));
        }
    }
    // a header too short to name a creator names none, though the creator settings hold empty names
    const LoadOutcome shortHeader = TestSwimHeader(QByteArrayView("A103"));
    EXPECT_FALSE(shortHeader.ok());
    EXPECT_TRUE(shortHeader.message.startsWith(QLatin1String("Not a Corvane"))) << shortHeader.message.toStdString();
    // the other creator names of the settings: a short one of exactly 8 letters and a long one of
    // exactly 11, each only for a header that names it
    const struct {
        const char* key;
        const char* setting;
        const char* creator;
        bool accepted;
    } names[] = {
        {"SwimCreatorShort", "SwimProg", "SwimProg", true},       {"SwimCreatorShort", "SwimProg", "SwimPrgX", false},
        {"SwimCreatorShort", "SwimPro", "SwimPro", false},        {"SwimCreatorLong", "SwimProgram", "SwimProgram", true},
        {"SwimCreatorLong", "SwimProgram", "SwimProgrem", false}, {"SwimCreatorLong", "SwimProgra", "SwimProgra", false},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(std::string(n.setting) + " / " + n.creator);
        sys::SaveSetting(QLatin1String(kSettingsAppName), QStringLiteral("Interchange"), QLatin1String(n.key),
                         QLatin1String(n.setting));
        InterchangeLine h(kSwimLineColumns);
        h.put(1, 4, QStringLiteral("A103"));
        h.put(30, 44, QLatin1String(n.creator));
        EXPECT_EQ(TestSwimHeader(h.bytes()).ok(), n.accepted);
        // A saved setting outlasts its row, so the name is emptied before the next one. The check
        // above is an EXPECT, so a failure still gets here.
        sys::SaveSetting(QLatin1String(kSettingsAppName), QStringLiteral("Interchange"), QLatin1String(n.key), QString());
    }
    // a changed character is caught by the roster's own checksum
    QByteArray line = test::MakeLine("D1", {{9, 30, "Brooks"}}, kSwimLineColumns);
    EXPECT_TRUE(CheckSwimLineChecksum(line));
    // Index 10 is column 11, the first o of Brooks, which starts at column 9. The checksum in the
    // line is not renewed and so no longer fits.
    line[10] = 'x';
    EXPECT_FALSE(CheckSwimLineChecksum(line));
}

TEST(InterchangeFile, LinesEndAtCrLfCrOrLf)
{
    // A CR takes a following LF along, but an LF takes no CR: "\n\r" is two ends and so two empty
    // lines. In "ab\n\r\ncd" the LF ends ab and the CR LF after it ends one empty line. An end
    // that closes the data starts no further line.
    const struct {
        const char* bytes;
        std::vector<const char*> lines;
    } cases[] = {
        {"", {}},
        {"ab", {"ab"}},
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\rcd\r", {"ab", "cd"}},
        {"ab\ncd\nef", {"ab", "cd", "ef"}},
        {"ab\r\rcd", {"ab", "", "cd"}},
        {"\n\r", {"", ""}},
        {"\r\n\r\n", {"", ""}},
        {"ab\n\r\ncd\rx\ny", {"ab", "", "cd", "x", "y"}},
    };
    for (const auto& c : cases) {
        InterchangeFile file;
        file.setData(QByteArray(c.bytes));
        std::vector<QByteArray> got;
        for (qsizetype i = 0; i < file.size(); ++i)
            got.push_back(file.line(i).toByteArray());
        EXPECT_EQ(got, std::vector<QByteArray>(c.lines.begin(), c.lines.end())) << c.bytes;
    }
}

// Keeping the first N lines of a file of three: fewer cuts, as many or more keeps all three.
TEST(InterchangeFile, KeepingTheFirstLines)
{
    for (const qsizetype n : {0, 1, 2, 3, 4, 10}) {
        InterchangeFile file;
        file.setData(QByteArray("ab\r\ncd\r\nef\r\n"));
        file.truncate(n);
        // The expected text of the last line follows from this count: 2 gives mid(2, 2), "cd"; 10
        // is held at 3 and gives mid(4, 2), "ef". With 0 there is no last line to read.
        const qsizetype kept = std::min<qsizetype>(n, 3);
        ASSERT_EQ(file.size(), kept) << n;
        if (kept > 0)
            EXPECT_EQ(file.line(kept - 1).toByteArray(), QByteArray("abcdef").mid(2 * (kept - 1), 2)) << n;
    }
}

// A line's record code is its first two bytes: a line of those two alone has it, a shorter one
// or one in other letter case has not.
TEST(InterchangeFile, ARecordCodeIsTheLinesFirstTwoBytes)
{
    InterchangeFile file;
    file.setData(QByteArray("B1\r\nB\r\n\r\nb1xx\r\nB12345\r\n1B\r\n"));
    // One flag a line, the empty third line included: only B1 and B12345 match. The ASSERT on the
    // count comes first because the loop indexes this array by line.
    const bool b1[] = {true, false, false, false, true, false};
    ASSERT_EQ(file.size(), qsizetype(std::size(b1)));
    for (qsizetype i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.codeIs(i, "B1"), b1[i]) << file.line(i).toByteArray().toStdString();
    // The last line does match its own code, so its false above came from the order of the two
    // bytes and not from its place in the file.
    EXPECT_TRUE(file.codeIs(5, "1B"));
}
