// Header lines of the report forms: the team line from a form's filters, the meet line, the
// athlete filter with its values as parameters, the report copies of the current team and meet,
// and the top-marks option string.
#include "ReportsFixture.h"

#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportHeaderLines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QWidget>

using namespace ks;
using ks::test::ReportsTest;

namespace {

// The filter controls of a report form, as the forms fill them.
struct FilterForm {
    // Builds the controls with nothing chosen: each combo stands on its blank first row. The
    // widgets are children of form, which deletes them, so the plain pointers here own nothing.
    FilterForm()
    {
        team = new ui::MultiColumnCombo(&form);
        // A row is a list of columns split by semicolons, with the key first and the shown name
        // second.
        team->setRows({" ;", "CHS;Central High", "WHS;West High"});
        const char* groups[3][2] = {{"V", "Varsity"}, {"SPR", "Sprinters"}, {"SR", "Senior"}};
        for (int i = 0; i < 3; ++i) {
            auto* c = new ui::MultiColumnCombo(&form);
            // Each group combo also offers a value with an apostrophe, which the athlete filter
            // test uses to show that values stay out of the SQL text.
            c->setRows({" ; ", QString::fromLatin1(groups[i][0]) + ';' + groups[i][1], "O'B;Quoted"});
            c->setListIndex(0);
            controls.CSCboGroup[size_t(i)] = c;
        }
        division = new ui::MultiColumnCombo(&form);
        // The columns are key, name, lowest and highest age. The key 5 is what GetTeamLine looks
        // up in gBracketNames.
        division->setRows({"0;;;", "5;13-14;13;14"});
        division->setListIndex(0);
        for (int i = 0; i < 2; ++i)
            controls.txtAge[size_t(i)] = new QLineEdit(&form);
        inactive = new QCheckBox(&form);
        sex = new ui::OptionArray(&form);
        for (int i = 0; i < 4; ++i)
            sex->add(i, new QRadioButton(&form));
        team->setListIndex(0);
        controls.CSCboTeam = team;
        controls.cboDivision = division;
        controls.chkInactive = inactive;
        controls.SSOSex = sex;
    }
    ui::MultiColumnCombo* group(int i) { return controls.CSCboGroup[size_t(i)]; }

    QWidget form;
    ReportFormControls controls;
    ui::MultiColumnCombo* team;
    ui::MultiColumnCombo* division;
    QCheckBox* inactive;
    ui::OptionArray* sex;
};

class HeaderLinesTest : public ReportsTest {
protected:
    // These globals outlive a single test. Left set, a chosen team or the upper-case option would
    // change the results of the next one.
    void TearDown() override
    {
        gCurrentMeet = 0;
        gCurrentTeam = 0;
        gOptRptUCase = false;
        gBracketNames.clear();
        gBrackets.clear();
        ReportsTest::TearDown();
    }
    // An empty date string is stored as null. The new meet's number is read back as the highest
    // one in the table, so the call must come right after the insert.
    qint32 addMeet(const QString& name, const QString& start, const QString& end, const QString& ageUp)
    {
        gDb.Execute("INSERT INTO MEET (MNAME, START, [END], AGEUP, MTYPE, INDCHARGE, TEAMSURCHARGE) "
                    "VALUES (?, ?, ?, ?, 'INV', 2.5, 7)",
                    0,
                    db::Params{name, start.isEmpty() ? db::Variant::null() : db::Variant(QDate::fromString(start, Qt::ISODate)),
                               end.isEmpty() ? db::Variant::null() : db::Variant(QDate::fromString(end, Qt::ISODate)),
                               ageUp.isEmpty() ? db::Variant::null() : db::Variant(QDate::fromString(ageUp, Qt::ISODate))});
        return qint32(scalar(gDb, "SELECT MAX(MEET) FROM MEET").nzLong());
    }
    // Uses the system locale, as the expected month names have to match those of the machine the
    // test runs on.
    static QString medium(const char* iso)
    {
        return QLocale::system().toString(QDate::fromString(QLatin1String(iso), Qt::ISODate), "dd-MMM-yy");
    }
};

TEST_F(HeaderLinesTest, TeamLineFromTheFilters)
{
    FilterForm f;
    // With blank rows chosen throughout, the line is empty and shows no labels.
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), "");

    f.team->setListIndex(1);
    f.group(0)->setValueText("V");
    // The team shows its name and code, but the group shows only its key, V and not Varsity. The
    // trailing spaces are part of the expected text.
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), "Central High [CHS]   Group: V    ");

    f.team->setListIndex(0);
    f.group(0)->setListIndex(0);
    f.group(2)->setValueText("SR");
    // The division's name comes from this map by its key, so the map must be filled before the
    // line is built.
    gBracketNames = {{5, "13-14"}};
    f.division->setListIndex(1);
    // The third group combo is labelled School Year, the first one Group. No space separates the
    // year from the division label.
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), " School Year: SRAge Division: 13-14");

    // An event-division combo has no key: its text is shown.
    f.division->setRows({" ; ", "0;D1"});
    f.division->setListIndex(1);
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), " School Year: SRDivision: " + f.division->currentText());

    // A form without the division combo still gets the team and group parts.
    f.controls.cboDivision = nullptr;
    f.team->setListIndex(2);
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), "West High [WHS]   School Year: SR");
    // One missing group combo drops the group part as a whole: the school year disappears although
    // its own combo is still there with SR chosen.
    f.controls.CSCboGroup[1] = nullptr;
    EXPECT_EQ(GetTeamLine(FilterValuesOf(f.controls)), "West High [WHS]  ");
}

TEST_F(HeaderLinesTest, MeetLine)
{
    EXPECT_EQ(GetMeetLine(), "");
    // The meet ends on another day and ages up on a day other than its start, so all the parts
    // appear.
    gCurrentMeet = addMeet("Spring Open", "2026-05-01", "2026-05-02", "2026-04-01");
    EXPECT_EQ(GetMeetLine(), "Spring Open  " + medium("2026-05-01") + " to " + medium("2026-05-02")
                                 + " [Ageup: " + QLocale::system().toString(QDate(2026, 4, 1), QLocale::ShortFormat) + "]");
    // The name is trimmed, and an end or age-up date equal to the start is left out.
    gCurrentMeet = addMeet(" Relays ", "2026-05-01", "2026-05-01", "2026-05-01");
    EXPECT_EQ(GetMeetLine(), "Relays  " + medium("2026-05-01"));
    // The date 1900-01-01 counts as no date, so neither an end nor an age-up part appears.
    gCurrentMeet = addMeet("Dual", "2026-05-03", "1900-01-01", "1900-01-01");
    EXPECT_EQ(GetMeetLine(), "Dual  " + medium("2026-05-03"));
    // A long name: no age-up part, and the line is cut.
    gCurrentMeet = addMeet(QString(49, u'M'), "2026-05-04", "2026-05-06", "2026-04-01");
    EXPECT_FALSE(GetMeetLine().contains("Ageup"));
    // A meet number without a record gives an empty line, the same as no meet at all.
    gCurrentMeet = 9999;
    EXPECT_EQ(GetMeetLine(), "");
}

TEST_F(HeaderLinesTest, AthleteFilterCarriesItsValuesAsParameters)
{
    FilterForm f;
    // An athlete number other than 0 replaces the other conditions; with 0 the clause is built
    // from the form.
    WhereClause one = GetAthleteFilterSql(FilterValuesOf(f.controls), 12, false, false, 0);
    EXPECT_EQ(one.sql, " where Athlete=?");
    ASSERT_EQ(one.params.positional.size(), 1u);
    EXPECT_EQ(one.params.positional[0].nzLong(), 12);
    EXPECT_EQ(GetAthleteFilterSql(FilterValuesOf(f.controls), 0, false, false, 0).sql,
              " where Athlete.Athlete<>0 and not Inactive");

    gDb.Execute("INSERT INTO TEAM (TCode, TName) VALUES ('CHS', 'Central High')");
    const qint32 team = qint32(scalar(gDb, "SELECT MAX(Team) FROM TEAM").nzLong());
    // The columns are first name, sex, group, birth date and inactive flag. Ann meets the whole
    // filter, and each of the others misses it in one point: Bea by age, Cal by sex, Dee by group
    // and Eve by being inactive.
    const char* athletes[][5] = {{"Ann", "F", "O'B", "2012-06-01", "0"},
                                 {"Bea", "F", "O'B", "2009-06-01", "0"},
                                 {"Cal", "M", "O'B", "2012-06-01", "0"},
                                 {"Dee", "F", "V", "2012-06-01", "0"},
                                 {"Eve", "F", "O'B", "2012-06-01", "-1"}};
    for (const auto& a : athletes)
        gDb.Execute("INSERT INTO ATHLETE (Team, Last, First, Sex, [Group], Birth, Inactive) VALUES (?, 'A', ?, ?, ?, ?, ?)", 0,
                    db::Params{team, a[0], a[1], a[2], QDate::fromString(a[3], Qt::ISODate), QString(a[4]).toInt()});
    // Runs the clause with its parameters against the real table, so the test judges the athletes
    // found and not the wording of the SQL.
    const auto chosen = [](const WhereClause& w) {
        QStringList names;
        db::Recordset rs =
            gDb.OpenRecordset("SELECT First FROM ATHLETE" + w.sql + " ORDER BY First", db::dbOpenSnapshot, 0, w.params);
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Value(0).nzString();
        return names;
    };
    f.team->setListIndex(1);
    gCurrentTeam = team;
    f.group(0)->setValueText("O'B");
    f.sex->select(1);
    f.controls.txtAge[0]->setText("13");
    f.controls.txtAge[1]->setText("14");
    gOptAgeupToCurrent = false;
    // A fixed age-up day keeps the ages independent of today. On 2026-12-31 Ann, born 2012-06-01,
    // is 14 and fits 13 to 14, while Bea, born 2009-06-01, is 17.
    gOptSysAgeUp = QDate(2026, 12, 31);
    const WhereClause w = GetAthleteFilterSql(FilterValuesOf(f.controls), 0, false, true, 0);
    // The group value must travel as a parameter; written into the text, its apostrophe would end
    // the SQL string early.
    EXPECT_FALSE(w.sql.contains("O'B"));
    EXPECT_EQ(chosen(w), QStringList{"Ann"});
    // Only the inactive ones; a ticked box drops the inactive condition.
    EXPECT_EQ(chosen(GetAthleteFilterSql(FilterValuesOf(f.controls), 0, true, true, 0)), QStringList{"Eve"});
    f.inactive->setChecked(true);
    EXPECT_EQ(chosen(GetAthleteFilterSql(FilterValuesOf(f.controls), 0, false, true, 0)), (QStringList{"Ann", "Eve"}));
    // An age division admits its birth dates.
    BracketEntry division;
    // This number has to equal the division passed to the filter below, which finds the birth
    // dates by it.
    division.bracket = 5;
    division.earliest = QDate(2009, 1, 1);
    division.latest = QDate(2009, 12, 31);
    gBrackets = {division};
    // The age boxes still say 13 and 14, yet Bea at 17 is found: this call goes by the division's
    // birth dates, and only hers lies in 2009.
    EXPECT_EQ(chosen(GetAthleteFilterSql(FilterValuesOf(f.controls), 0, false, false, 5)), QStringList{"Bea"});
}

TEST_F(HeaderLinesTest, ReportCopiesOfTheCurrentTeamAndMeet)
{
    gOptRptUCase = true;
    gDb.Execute("INSERT INTO TEAM (TCode, TName, TType, Short, TCity, TState, TZip, Day, EMail) "
                "VALUES ('chs', 'Central High', 'SCH', 'Central', 'springfield', 'il', '62701', '555-0100', 'c@h.org')");
    gCurrentTeam = qint32(scalar(gDb, "SELECT MAX(Team) FROM TEAM").nzLong());
    EXPECT_TRUE(CopyTeamToReport());
    // The second copy replaces the first, so the report table still holds one row.
    EXPECT_TRUE(CopyTeamToReport());
    EXPECT_EQ(rows("TEAM"), 1);
    EXPECT_EQ(column("SELECT * FROM TEAM", "TName"), QStringList{"CENTRAL HIGH"});
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), QStringList{"CHS"});
    // The type is translated on the way: SCH arrives as COL.
    EXPECT_EQ(column("SELECT * FROM TEAM", "TType"), QStringList{"COL"});
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCity"), QStringList{"SPRINGFIELD"});
    EXPECT_EQ(column("SELECT * FROM TEAM", "Day"), QStringList{"555-0100"});
    gCurrentTeam = 0;
    EXPECT_TRUE(CopyTeamToReport());
    // Without a current team the copy still succeeds and leaves a row with an empty name, not the
    // previous team's.
    EXPECT_EQ(column("SELECT * FROM TEAM", "TName"), QStringList{""});

    MeetReportInfo info;
    gCurrentMeet = 4242;
    // An unknown meet makes the copy fail and leaves no row behind.
    EXPECT_FALSE(CopyMeetToReport(info));
    EXPECT_EQ(rows("MEET"), 0);
    gCurrentMeet = addMeet("Spring Open", "2026-05-01", "2026-05-02", "");
    ASSERT_TRUE(CopyMeetToReport(info));
    EXPECT_EQ(info.Meet, gCurrentMeet);
    // The age-up date was stored as null and comes back as gNoDate, so callers compare with that
    // value.
    EXPECT_EQ(info.AgeUp, gNoDate);
    EXPECT_EQ(info.Since, gNoDate);
    EXPECT_EQ(info.MType, "INV");
    // The upper-case option is still on, but unlike the team name the meet name keeps its case.
    EXPECT_EQ(column("SELECT * FROM MEET", "MNAME"), QStringList{"Spring Open"});
    EXPECT_EQ(column("SELECT * FROM MEET", "TEAMSURCHARGE"), QStringList{"7"});

    gCurrentTeam = 3;
    // Two relay entries and one individual entry for team 3, all in event 1. The athlete number
    // grows with the rows already in ENTRY, so no two of the three are alike.
    for (const char* ir : {"R", "R", "I"})
        gDb.Execute("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, ?, 3, 1)", 0,
                    db::Params{gCurrentMeet, qint32(rows("MEET") + scalar(gDb, "SELECT COUNT(*) FROM ENTRY").nzLong()), ir});
    gDb.Execute("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, 77, 'R', 4, 1)", 0, db::Params{gCurrentMeet});
    // Writes its result into the copied MEET row, so CopyMeetToReport has to come first. Team 3
    // has two relay entries; the individual entry and team 4's relay don't count.
    SetMaxRelayEntries();
    EXPECT_EQ(column("SELECT * FROM MEET", "MaxRelEnt"), QStringList{"2"});
    // Another team's relay counts only when no team is chosen.
    gCurrentTeam = 0;
    SetMaxRelayEntries();
    EXPECT_EQ(column("SELECT * FROM MEET", "MaxRelEnt"), QStringList{"3"});
}

TEST_F(HeaderLinesTest, TopTimesOptionString)
{
    // A count of 0 is written as 999, the same text as an explicit 999.
    EXPECT_EQ(GetTopTimesOptionString(false, false, false, 0, false), "NSL999W   ");
    EXPECT_EQ(GetTopTimesOptionString(false, false, false, 999, false), "NSL999W   ");
    // The count is padded to three digits, so 5 becomes 005, and the second flag turns L into M.
    EXPECT_EQ(GetTopTimesOptionString(false, true, false, 5, false), "NSM005W   ");
    // Only the last three digits of a longer count are kept, so 1234 becomes 234 and the string
    // stays ten characters long.
    EXPECT_EQ(GetTopTimesOptionString(false, false, false, 1234, false), "NSL234W   ");
    gOptRptUCase = true;
    // With all flags and the upper-case option set, the third letter is C, although the second
    // flag alone gives M.
    EXPECT_EQ(GetTopTimesOptionString(true, true, true, 10, true), "YTC010S   ");
}

} // namespace
