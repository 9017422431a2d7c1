// Report text formatting by the report options: case, the name formats, the address line, the
// slash join, centring, the event title and safe file names.
#include "data/GetOptions.h"
#include "reportkit/ReportText.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

// A case names just the options it turns on. The rest stay false, so passing one of these to set()
// fixes all eight settings at once and nothing carries over from the case before.
struct TextOptions {
    bool ucase = false, toScreen = false, fiLast = false, firstLI = false, lastFirst = false, rptShowMI = false, showMI = false,
         showPref = false;
};

class ReportTextTest : public ::testing::Test {
protected:
    // The options are globals that outlive a test, so they all go back to false here, also after a
    // failed expectation.
    void TearDown() override { set({}); }
    static void set(const TextOptions& o)
    {
        gOptRptUCase = o.ucase;
        gOptToScreen = o.toScreen;
        gOptRptFILast = o.fiLast;
        gOptRptFirstLI = o.firstLI;
        gOptRptLastFirst = o.lastFirst;
        gOptRptShowMI = o.rptShowMI;
        gOptShowMI = o.showMI;
        gOptRptShowPref = o.showPref;
    }
};

TEST_F(ReportTextTest, AthleteNameFormats)
{
    // The last name "Smith" and the initial "Q" are the same in every case, so a row varies only
    // the options, the first name and the preferred name.
    const struct {
        TextOptions options;
        const char* first;
        const char* preferred;
        const char* name;
    } cases[] = {
        {{.lastFirst = true, .showMI = true}, "John", "", "Smith, John Q"},
        // The last-name-first format follows the general middle-initial option, not the report one.
        {{.lastFirst = true, .rptShowMI = true}, "John", "", "Smith, John"},
        {{.rptShowMI = true}, "John", "", "John Q Smith"},
        {{}, "John", "", "John Smith"},
        {{.fiLast = true, .firstLI = true}, "John", "", "J. Smith"},
        {{.firstLI = true}, "John", "", "John S."},
        // Capitals do not reach the two initial formats.
        {{.ucase = true, .fiLast = true}, "John", "", "J. Smith"},
        {{.ucase = true, .lastFirst = true, .showMI = true}, "John", "", "SMITH, JOHN Q"},
        {{.showPref = true}, "John", "Jack", "Jack Smith"},
        {{}, "John", "Jack", "John Smith"},
        {{.fiLast = true, .showPref = true}, "John", "Jack", "J. Smith"},
        {{.fiLast = true}, "", "", ". Smith"},
        {{.toScreen = true}, "JOHN", "", "John Smith"},
    };
    for (const auto& c : cases) {
        set(c.options);
        EXPECT_EQ(FormatAthleteName("Smith", c.first, "Q", c.preferred).toStdString(), c.name);
    }
    // Without a middle initial no blank is left for it.
    set({.rptShowMI = true});
    EXPECT_EQ(FormatAthleteName("Smith", "John", "", ""), "John Smith");
}

TEST_F(ReportTextTest, CaseAddressJoinAndCentre)
{
    set({.ucase = true});
    EXPECT_EQ(ReportCase("chs"), "CHS");
    // Capitals reach the city, but the letters in the ZIP stay as typed.
    EXPECT_EQ(FormatCityStateZip("Springfield", "IL", "62701ab"), "SPRINGFIELD, IL 62701ab");
    set({.toScreen = true});
    // With toScreen on, ReportCase leaves a short text as it is, while ReportNameCase turns
    // capitals into mixed case.
    EXPECT_EQ(ReportCase("chs"), "chs");
    EXPECT_EQ(ReportNameCase("CENTRAL HIGH"), "Central High");
    // The blank before the ZIP stays even with nothing in front of it, whereas a city alone gets
    // no comma or trailing blank.
    EXPECT_EQ(FormatCityStateZip("", "", "62701"), " 62701");
    EXPECT_EQ(FormatCityStateZip("SPRINGFIELD", "", ""), "Springfield");
    EXPECT_EQ(FormatCityStateZip("", "IL", ""), "IL");

    EXPECT_EQ(JoinWithSlash("", ""), "");
    EXPECT_EQ(JoinWithSlash("A", ""), "A");
    // The slash depends on the second text alone, so it stays when the first is empty.
    EXPECT_EQ(JoinWithSlash("", "B"), "/B");
    EXPECT_EQ(JoinWithSlash("A", "B"), "A/B");

    // Of the 8 - 3 = 5 blanks, 2 go left and the odd one goes right.
    EXPECT_EQ(CenterText("ABC", 8), "  ABC   ");
    EXPECT_EQ(CenterText("ABCDEFGHIJ", 4), "ABCD");
    EXPECT_EQ(CenterText("ABC", 0), "");
    EXPECT_EQ(CenterText("ABC", -3), "");
}

TEST_F(ReportTextTest, EventTitles)
{
    // The title is the sex name, two blanks, the age text, a blank, then distance and event.
    // Without a text of its own, 1314 reads as 13-14.
    EXPECT_EQ(GetEventTitle("M", "Boys", "Girls", 1314, "", "Dash", "100m"), "Boys  13-14 100m Dash");
    EXPECT_EQ(GetEventTitle("F", "Boys", "Girls", 1314, "13 & 14", "Dash", "100m"), "Girls  13 & 14 100m Dash");
    // The sex code is case-sensitive: a small "m" gives Mixed. The empty age text leaves three
    // blanks in a row.
    EXPECT_EQ(GetEventTitle("m", "Boys", "Girls", 9999, "", "Relay", "4x100m"), "Mixed   4x100m Relay");
    // "Open" in any case empties the age text, although 1314 is given.
    EXPECT_EQ(GetEventTitle("F", "Boys", "Girls", 1314, "oPeN", "Run", "1600m"), "Girls   1600m Run");
}

TEST_F(ReportTextTest, SafeFileNames)
{
    // Outer blanks and the dot go, while the apostrophe, colon, slash and ampersand each become a
    // hyphen.
    EXPECT_EQ(MakeSafeFileName(" St. John's: A/B & C "), "St John-s- A-B - C");
    // The double quote is dropped, not turned into a hyphen as the apostrophe is.
    EXPECT_EQ(MakeSafeFileName("a\\b|c\"d*?<>"), "a-b-cd*?<>");
    // Control characters and leading dots would make a hidden or unprintable name.
    EXPECT_EQ(MakeSafeFileName("..Meet\tResults\n"), "MeetResults");
}

} // namespace
