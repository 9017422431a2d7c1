// The meet list: the filters of the form as the query and the title carry them, the meets copied
// into the report's MEET table in the chosen order, the template's text, and the Reports menu row.
#include "ReportPreviewFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reports/frmRptMeets.h"

#include <QCheckBox>
#include <QStandardPaths>

using namespace ks;
using ks::test::click;
using ks::test::ExpectInOrder;
using ks::test::pick;
using ks::test::ReportPreviewTest;
using ks::test::ReportTexts;

namespace {

// Every start date in the fixture is counted from this day: one meet on 10 April 2026, two on the
// 11th and one on the 12th, so a tie and a clear first and last exist.
const QDate kDay(2026, 4, 11);

// Start fills both Start and End, so each meet lasts one day. The params must keep the order of
// the seven question marks; the fees and entry limits are fixed, as the tests below don't look at
// them.
void AddMeet(const char* name, const QDate& start, const char* outDoor, const char* kind, const char* type,
             const char* remarks = "")
{
    gDb.Execute("INSERT INTO MEET (MName, Start, [End], Out_Door, Meet_Kind, MType, Remarks, IndCharge, RelCharge, "
                "MaxRunEnt, MaxFldEnt, MaxEnt) VALUES (?, ?, ?, ?, ?, ?, ?, 5, 8, 3, 2, 4)",
                0, db::Params{name, start, start, outDoor, kind, type, remarks});
}

// The meet type combo's row of ABBR (the new database brings meet types of its own).
int TypeRow(const frmRptMeets& form, const QString& abbr)
{
    // A row's text is fields joined by semicolons, the first being the abbreviation. Row 0 is left
    // out of the search.
    for (int i = 1; i < form.CSCboMeetType->rowCount(); ++i)
        if (form.CSCboMeetType->row(i).section(QLatin1Char(';'), 0, 0).trimmed() == abbr)
            return i;
    // The callers hand the result straight to pick, so ABBR has to be in the combo. SetUp adds INV
    // and DU before a test builds its form.
    return -1;
}

// The four meets differ in day, venue, kind and type so that each filter leaves a different set.
// Changing one of them shifts the lists expected in several tests.
class MeetListReportTest : public ReportPreviewTest {
protected:
    void SetUp() override
    {
        ReportPreviewTest::SetUp();
        // 29 characters long: the cut to 25 falls right after "spring" and drops " run".
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational meet, spring run', 3)");
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('DU', 'Dual', 3)");
        AddMeet("Spring Invite", kDay, "O", "T", "INV", "Bring spikes");
        AddMeet("Hall Open", kDay.addDays(1), "I", "", "DU");
        // ZZ gets no CODE row here, which makes this the meet with an unknown type; Town Road is
        // the one with none.
        AddMeet("Hill Run", kDay.addDays(-1), "O", "C", "ZZ");
        AddMeet("Town Road", kDay, "O", "R", "");
    }
    // Sorted by Meet, not by name, so the result shows the order in which the report numbered the
    // meets.
    QStringList names() { return column("SELECT MName FROM MEET ORDER BY Meet", "MName"); }
    QString title() { return scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(); }
};

TEST_F(MeetListReportTest, OrdersByNameAndByStartEitherWay)
{
    frmRptMeets form;
    // Sort values: 0 is by name, 1 newest first (the default), 2 oldest first.
    EXPECT_EQ(form.optSort->value(), 1);
    EXPECT_FALSE(form.SSDateSince->isEnabled());
    ASSERT_TRUE(click(form, "cmdOk"));
    // Two meets start on the same day: only the newest and the oldest have their place.
    ASSERT_EQ(names().size(), 4);
    EXPECT_EQ(names().first(), "Hall Open");
    EXPECT_EQ(names().last(), "Hill Run");
    EXPECT_EQ(title(), "Meets (by Date Descending)");
    ASSERT_TRUE(click(form, "optSort", 0));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names(), (QStringList{"Hall Open", "Hill Run", "Spring Invite", "Town Road"}));
    EXPECT_EQ(title(), "Meets (by Name)");
    ASSERT_TRUE(click(form, "optSort", 2));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names().first(), "Hill Run");
    EXPECT_EQ(names().last(), "Hall Open");
    EXPECT_EQ(title(), "Meets (by Date Ascending)");
    // One preview for each of the three clicks on cmdOk, all from the same form.
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// Since and until on one day list that day's meets only; a kind and a venue narrow further.
TEST_F(MeetListReportTest, DatesKindAndVenueNarrowTheList)
{
    frmRptMeets form;
    ASSERT_TRUE(click(form, "optSort", 0));
    ASSERT_TRUE(click(form, "chkSince"));
    ASSERT_TRUE(click(form, "chkUntil"));
    EXPECT_TRUE(form.SSDateSince->isEnabled());
    form.SSDateSince->setDate(kDay);
    form.SSDateUntil->setDate(kDay);
    ASSERT_TRUE(click(form, "cmdOk"));
    // Both bounds are inclusive: 11 April to 11 April keeps the two meets of that day and drops
    // those of the 10th and 12th.
    EXPECT_EQ(names(), (QStringList{"Spring Invite", "Town Road"}));
    // The dates are taken from the combos' own text, so the check holds whatever date format they
    // use.
    EXPECT_EQ(title(), "Meets (by Name)  Since: " + form.SSDateSince->text() + "  Until: " + form.SSDateUntil->text());

    ASSERT_TRUE(pick(form, "CScboMeetKind", 3)); // road race
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names(), QStringList{"Town Road"});
    EXPECT_TRUE(title().endsWith("  Meet Kind: RR")) << title().toStdString();

    // An empty kind prints as T&F but is not a T&F meet to the filter.
    ASSERT_TRUE(click(form, "chkSince"));
    // A second click unticks each box, so the kind is the only filter for the next run.
    ASSERT_TRUE(click(form, "chkUntil"));
    ASSERT_TRUE(pick(form, "CScboMeetKind", 1));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names(), QStringList{"Spring Invite"});
    // Row 0 lifts the kind filter; with a kind still picked, Hall Open, whose kind is empty, could
    // not be listed.
    ASSERT_TRUE(pick(form, "CScboMeetKind", 0));
    ASSERT_TRUE(click(form, "optInOut", 2));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names(), QStringList{"Hall Open"});
    EXPECT_EQ(scalar(gRptDb, "SELECT Meet_Kind FROM MEET").nzString(), "T&F");
}

// The type's description (cut to 25), empty for an unknown or no type; remarks only when asked.
TEST_F(MeetListReportTest, TypeNamesAndRemarks)
{
    frmRptMeets form;
    ASSERT_TRUE(click(form, "optSort", 0));
    ASSERT_TRUE(click(form, "cmdOk"));
    // By name the rows are Hall Open (DU), Hill Run (ZZ), Spring Invite (INV) and Town Road (no
    // type).
    EXPECT_EQ(column("SELECT MType FROM MEET ORDER BY MName", "MType"),
              (QStringList{"Dual", "", "Invitational meet, spring", ""}));
    EXPECT_EQ(column("SELECT Meet_Kind FROM MEET ORDER BY MName", "Meet_Kind"), (QStringList{"T&F", "CC", "T&F", "RR"}));
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM MEET WHERE Remarks<>''").nzLong(), 0);
    ASSERT_TRUE(click(form, "chkRemarks"));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(scalar(gRptDb, "SELECT Remarks FROM MEET WHERE MName='Spring Invite'").nzString(), "Bring spikes");
    EXPECT_TRUE(texts.contains("Bring spikes"));

    ASSERT_TRUE(pick(form, "CSCboMeetType", TypeRow(form, "DU")));
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(names(), QStringList{"Hall Open"});
    EXPECT_EQ(title(), "Meets (by Name)  Meet Type: DU");
}

// No meet matches: the message, and the last list stays.
TEST_F(MeetListReportTest, NoMatchKeepsTheLastList)
{
    frmRptMeets form;
    ASSERT_TRUE(click(form, "cmdOk"));
    ASSERT_EQ(rows("MEET"), 4);
    ASSERT_TRUE(click(form, "chkSince"));
    // 11 May is past the latest start, 12 April, so nothing can match.
    form.SSDateSince->setDate(kDay.addDays(30));
    // The answer has to be queued before the click, because the message comes up while the click
    // is being handled.
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"No Meets for current selection criteria."});
    EXPECT_EQ(rows("MEET"), 4);
    // Still the preview of the first run: the failed one opens none.
    EXPECT_EQ(shown, 1);
}

// Every filter in the title: the header keeps its first 78 characters.
TEST_F(MeetListReportTest, LongTitleIsCutAt78)
{
    frmRptMeets form;
    ASSERT_TRUE(click(form, "chkSince"));
    ASSERT_TRUE(click(form, "chkUntil"));
    form.SSDateSince->setDate(kDay.addDays(-5));
    form.SSDateUntil->setDate(kDay.addDays(5));
    ASSERT_TRUE(pick(form, "CSCboMeetType", TypeRow(form, "INV")));
    ASSERT_TRUE(pick(form, "CScboMeetKind", 1));
    ASSERT_TRUE(click(form, "cmdOk"));
    // The fixed words, sort and type come to 73 characters before the two dates and the kind's
    // text are added, so the whole title runs past 78.
    EXPECT_EQ(title().size(), 78);
    EXPECT_TRUE(title().startsWith("Meets (by Date Descending)  Since: ")) << title().toStdString();
}

TEST_F(MeetListReportTest, PdfTextListsTheMeets)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptMeets form;
    ASSERT_TRUE(click(form, "optSort", 0));
    ASSERT_TRUE(click(form, "chkRemarks"));
    ASSERT_TRUE(click(form, "cmdOk"));
    ASSERT_TRUE(gRptReport);
    // The order matters as well as the texts: sorted by name, each meet's venue, type, kind or
    // remarks must follow its own name and precede the next.
    ExpectInOrder(lastRunAsPdfText("meets.pdf"),
                  {"Meets (by Name)", "Hall Open", "Indoors", "Dual", "Hill Run", "CC", "Spring Invite", "Outdoors",
                   "Invitational", "Bring spikes", "Town Road", "RR"});
}

// Runs through the main window instead of a form built by the test, and has none of the four meets
// above.
class MeetListMenuTest : public ks::test::MainWindowTest {};

TEST_F(MeetListMenuTest, AdministrativeReportsMeetsPrintsTheList)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    // Forgets what the start-up recorded, so the message check at the end covers only the report.
    host.clear();
    AddMeet("Spring Invite", kDay, "O", "T", "");
    QAction* open = action("mnuAdminRpt(2)");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    // The callback works the form once the menu row has opened it: cmdOk runs the report, then
    // cmdCancel leaves the form. The texts seen in the preview come back as the result.
    const QStringList seen = ks::test::PreviewFromMenu<frmRptMeets>(host, open, [](frmRptMeets& form) {
        EXPECT_EQ(form.windowTitle(), "Meet Reports");
        click(form, "cmdOk");
        click(form, "cmdCancel");
    });
    EXPECT_TRUE(seen.contains("Spring Invite")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_TRUE(host.drained());
    (void)w;
}

} // namespace
