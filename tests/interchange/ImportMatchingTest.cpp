// Which stored team, athlete and meet event an imported line lands in, the codes and brackets an
// import adds, the coach writers and the result writer's keys.
#include "core/ResultWriters.h"
#include "core/LookupArrays.h"
#include "interchange/AthleteMatching.h"
#include "interchange/CoachImport.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/MeetMatching.h"
#include "interchange/RecordParsers.h"
#include "interchange/ResultImport.h"
#include "interchange/TeamMatching.h"
#include "ImportMeetFixture.h"
#include "InterchangeTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ks::test {
namespace {

class ImportMatchingTest : public ImportMeetTest {
protected:
    void SetUp() override
    {
        ImportMeetTest::SetUp();
        options = {};
        options.AddNew = true;
    }
    qint32 addNamedTeam(const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)"), {db::Variant(code), db::Variant(name)});
        return maxKey("TEAM", "Team");
    }
    // The team step for a file team; the code of the team it settled on ("" when skipped).
    QString settleTeam(const QString& code, const QString& name)
    {
        ImpTeam team;
        team.Tcode = code;
        team.TName = name;
        const TeamSettled settled = ProcessTeamRec(team, options, questions);
        EXPECT_TRUE(settled.ok);
        reason = settled.reason;
        if (settled.skipped)
            return QString();
        return value(QStringLiteral("SELECT TCode FROM TEAM WHERE Team = ?"), {db::Variant(gCurrentTeam)}).nzString();
    }
    qint32 storedAthlete(const QString& last, const QString& first, const QString& initial, const QString& sex, qint32 team)
    {
        exec(QStringLiteral("INSERT INTO ATHLETE (Last, First, Initial, Sex, Team) VALUES (?, ?, ?, ?, ?)"),
             {db::Variant(last), db::Variant(first), initial.isNull() ? db::Variant::null() : db::Variant(initial),
              db::Variant(sex), db::Variant(team)});
        return maxKey("ATHLETE", "Athlete");
    }
    qint32 match(const QString& last, const QString& first, const QString& initial, const QString& sex, qint32 team)
    {
        ImpAthlete a;
        a.Last = last;
        a.First = first;
        a.Initial = initial;
        a.Sex = sex;
        return GetCurrentAth(a, team);
    }
    ResultEventLine eventLine(int event, qint32 distance, int number = 0, const QString& suffix = QString())
    {
        ResultEventLine line;
        line.event = event;
        line.distance = distance;
        line.loHi = 99;
        line.sex = QStringLiteral("M");
        line.eventNo = number;
        line.suffix = suffix;
        line.unit = QStringLiteral("M");
        return line;
    }
    QString eventNumber(qint32 key)
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MTEV, MTEVX FROM MTEVENT WHERE MtEvent = ?"),
                                             db::dbOpenSnapshot, 0, {db::Variant(key)});
        return rs.Eof() ? QString() : QString::number(rs.Value(0).nzLong()) + rs.Value(1).nzString();
    }

    ImportOptions options; // the run's options, as the dialog gives them
    BoxQuestions questions;
    QString reason; // the exception report's reason the last team step gave
};

TEST(ImportTeamCodes, AModifiedCodeFitsTheColumnAndTakesADigitWhenTaken)
{
    const struct {
        const char* code;
        int attempt;
        const char* modified;
    } cases[] = {
        {"AB", 0, "AB$"},      {"ABC", 0, "ABC$"}, {"ABCD", 0, "ABC$"},
        {"ABCDE", 0, "ABCD$"}, {"ABC", 1, "ABC1"}, {"ABCDE", 9, "ABCD9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModifiedTeamCode(QString::fromLatin1(c.code), c.attempt), QString::fromLatin1(c.modified)) << c.code;
}

TEST_F(ImportMatchingTest, TeamsMatchByCodeAndNameAndAModifiedCodeOnlyByName)
{
    addNamedTeam(QStringLiteral("abc"), QStringLiteral("Abbey Club "));
    EXPECT_EQ(settleTeam(QStringLiteral("ABC"), QStringLiteral("ABBEY CLUB")), QStringLiteral("abc"));
    EXPECT_TRUE(host.prompts().isEmpty());

    // Another name: Yes adds ABC$, which the next import finds without a question.
    host.queueAnswer(ui::vbYes);
    EXPECT_EQ(settleTeam(QStringLiteral("ABC"), QStringLiteral("Acme")), QStringLiteral("ABC$"));
    EXPECT_EQ(host.last().title, QStringLiteral("Same Team"));
    EXPECT_EQ(settleTeam(QStringLiteral("ABC"), QStringLiteral("Acme")), QStringLiteral("ABC$"));
    EXPECT_EQ(host.prompts().size(), 1);

    // ABCD of another name also modifies to ABC$, which is Acme's: it is not merged with it.
    addNamedTeam(QStringLiteral("ABCD"), QStringLiteral("Abcd Stars"));
    host.queueAnswer(ui::vbYes);
    EXPECT_EQ(settleTeam(QStringLiteral("ABCD"), QStringLiteral("Other Stars")), QStringLiteral("ABC1"));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("(ABC1)")));
    // No keeps the team found first.
    host.queueAnswer(ui::vbNo);
    EXPECT_EQ(settleTeam(QStringLiteral("ABCD"), QStringLiteral("Third Stars")), QStringLiteral("ABCD"));
    EXPECT_EQ(host.unscripted(), 0);
}

// The tenth modified code is the last one tried: with ABC$ and ABC1 to ABC8 taken by other teams
// ABC9 is offered; with ABC9 taken as well nothing is asked and the team found first is used.
TEST_F(ImportMatchingTest, TheLastModifiedCodeIsTheNinthDigit)
{
    addNamedTeam(QStringLiteral("ABC"), QStringLiteral("Abbey Club"));
    addNamedTeam(QStringLiteral("ABC$"), QStringLiteral("Club $"));
    for (int i = 1; i <= 8; ++i)
        addNamedTeam(QStringLiteral("ABC%1").arg(i), QStringLiteral("Club %1").arg(i));
    host.queueAnswer(ui::vbNo);
    EXPECT_EQ(settleTeam(QStringLiteral("ABC"), QStringLiteral("Acme")), QStringLiteral("ABC"));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("(ABC9)")));

    addNamedTeam(QStringLiteral("ABC9"), QStringLiteral("Club 9"));
    host.clear();
    const qint32 teams = number(QStringLiteral("SELECT COUNT(*) FROM TEAM"));
    EXPECT_EQ(settleTeam(QStringLiteral("ABC"), QStringLiteral("Acme")), QStringLiteral("ABC"));
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TEAM")), teams);
}

TEST_F(ImportMatchingTest, TeamsNotStoredAreSkippedWithoutAddNewAndByTheOneTeamFilter)
{
    options.AddNew = false;
    EXPECT_EQ(settleTeam(QStringLiteral("NEW"), QStringLiteral("New Club")), QString());
    EXPECT_EQ(reason, QStringLiteral("4"));
    options.AddNew = true;
    options.OneTeam = true;
    options.OneTeamCode = QStringLiteral("ONE");
    EXPECT_EQ(settleTeam(QStringLiteral("TWO"), QStringLiteral("Two Club")), QString());
    EXPECT_TRUE(reason.isEmpty());
    gOptAgeGrouping = QStringLiteral("A");
    EXPECT_EQ(settleTeam(QStringLiteral("ONE"), QStringLiteral("One Club")), QStringLiteral("ONE"));
    EXPECT_EQ(value(QStringLiteral("SELECT TType FROM TEAM WHERE TCode='ONE'")).nzString(), QStringLiteral("AGE"));
}

TEST_F(ImportMatchingTest, AthletesAreFoundUnderAnyInitialOfTheirNameSexAndTeam)
{
    const qint32 x = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    const qint32 y = addNamedTeam(QStringLiteral("Y"), QStringLiteral("Y"));
    const qint32 ax = storedAthlete(QStringLiteral("SMITH"), QStringLiteral("john"), QStringLiteral("A"), QStringLiteral("M"), x);
    const qint32 by = storedAthlete(QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("B"), QStringLiteral("M"), y);
    const qint32 nullInitial = storedAthlete(QStringLiteral("Jones"), QStringLiteral("Ann"), QString(), QStringLiteral("F"), x);
    const struct {
        const char* last;
        const char* first;
        const char* initial;
        const char* sex;
        qint32 team;
        qint32 expected;
    } cases[] = {
        {"Smith", "John", "A", "M", x, ax}, {"Smith", "John", "A", "M", y, by}, {"Smith", "John", "B", "M", x, ax},
        {"Smith", "John", "Q", "M", y, by}, {"Smith", "John", "", "F", x, 0},   {"Jones", "Ann", "", "F", x, nullInitial},
        {"Jones", "Anne", "", "F", x, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match(QString::fromLatin1(c.last), QString::fromLatin1(c.first), QString::fromLatin1(c.initial),
                        QString::fromLatin1(c.sex), c.team),
                  c.expected)
            << c.last << ", " << c.first << " " << c.initial << " " << c.sex;
}

TEST_F(ImportMatchingTest, ANewAthleteBornInALaterYearIsOfTheCenturyBefore)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    const int later = QDate::currentDate().year() + 4;
    NewAthlete a;
    a.last = QStringLiteral("Young");
    a.first = QStringLiteral("Kim");
    a.sex = QStringLiteral("F");
    a.birth = QDate(later, 5, 1);
    a.schoolYear = QStringLiteral("10");
    const qint32 added = AddNewAthlete(a);
    ASSERT_NE(added, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Birth FROM ATHLETE WHERE Athlete = ?"), {db::Variant(added)}).toDate(),
              QDate(later - 100, 5, 1));
    EXPECT_TRUE(value(QStringLiteral("SELECT Comp_No FROM ATHLETE WHERE Athlete = ?"), {db::Variant(added)}).isNull());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 2 AND Abbr = '10'")), 1);
    // No joining dates given: none stored.
    EXPECT_EQ(value(QStringLiteral("SELECT IIf(DateClubJoined IS NULL, 'none', DateClubJoined) & '|' & "
                                   "IIf(DateGroupJoined IS NULL, 'none', DateGroupJoined) FROM ATHLETE WHERE Athlete = ?"),
                    {db::Variant(added)})
                  .nzString(),
              QStringLiteral("none|none"));
}

// A new athlete keeps the file's competitor number from 1 on; none (0) leaves the column empty.
TEST_F(ImportMatchingTest, ANewAthleteKeepsItsCompetitorNumberFromOneOn)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    for (const int compNo : {0, 1, 2}) {
        SCOPED_TRACE(compNo);
        NewAthlete a;
        a.last = QStringLiteral("Young%1").arg(compNo);
        a.first = QStringLiteral("Kim");
        a.sex = QStringLiteral("F");
        a.compNo = compNo;
        const qint32 added = AddNewAthlete(a);
        ASSERT_NE(added, 0);
        const db::Variant stored = value(QStringLiteral("SELECT Comp_No FROM ATHLETE WHERE Athlete = ?"), {db::Variant(added)});
        if (compNo == 0)
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored.nzLong(), compNo);
    }
}

// Without overlay a group the athlete has is kept and an empty one filled; a line with nothing to
// fill changes nothing, so the run need not reload its groups. Overlay puts the line's over them.
TEST_F(ImportMatchingTest, GroupsAreFilledOnlyWhereEmptyUnlessOverlaid)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    NewAthlete n;
    n.last = QStringLiteral("Young");
    n.first = QStringLiteral("Kim");
    n.sex = QStringLiteral("F");
    n.schoolYear = QStringLiteral("10");
    const qint32 added = AddNewAthlete(n);
    ASSERT_NE(added, 0);
    const auto field = [&](const char* name) {
        return value(QStringLiteral("SELECT ") + QLatin1String(name) + QStringLiteral(" FROM ATHLETE WHERE Athlete = ?"),
                     {db::Variant(added)})
            .nzString();
    };
    ImpAthlete a;
    a.Class = QStringLiteral("11");
    EXPECT_FALSE(UpdateAthleteGroups(a, added, false));
    EXPECT_EQ(field("Class"), QStringLiteral("10"));
    a.Group = QStringLiteral("A");
    EXPECT_TRUE(UpdateAthleteGroups(a, added, false));
    EXPECT_EQ(field("Group"), QStringLiteral("A"));
    EXPECT_EQ(field("SubGr"), QString());
    EXPECT_EQ(field("Class"), QStringLiteral("10"));
    a.Group = QStringLiteral("B");
    EXPECT_TRUE(UpdateAthleteGroups(a, added, true));
    EXPECT_EQ(field("Group"), QStringLiteral("B"));
    EXPECT_EQ(field("Class"), QStringLiteral("11"));
}

TEST_F(ImportMatchingTest, EventsByNumberOnlyWhenTheyAreTheLinesEvent)
{
    const qint32 five = addEvent({.meet = meet, .event = 1, .distance = 100, .mtEv = 5});
    const qint32 sevenA = addEvent({.meet = meet, .event = 1, .distance = 200, .mtEv = 7, .mtEvX = QStringLiteral("A")});
    ResultEventLine line = eventLine(1, 100, 5);
    EXPECT_EQ(GetMeetEvent(line), five);
    line = eventLine(1, 200, 7, QStringLiteral("A"));
    EXPECT_EQ(GetMeetEvent(line), sevenA);
    line = eventLine(1, 400, 12, QStringLiteral("3"));
    EXPECT_EQ(eventNumber(GetMeetEvent(line)), QStringLiteral("123"));
    // Number 5 is another event: the line's event is looked up by description, then added under
    // the meet's next free number.
    line = eventLine(1, 800, 5);
    const qint32 eight = GetMeetEvent(line);
    EXPECT_EQ(eventNumber(eight), QStringLiteral("124"));
    line = eventLine(1, 800);
    EXPECT_EQ(GetMeetEvent(line), eight);
    line = eventLine(1, 1500);
    EXPECT_EQ(eventNumber(GetMeetEvent(line)), QStringLiteral("125"));
    // A relay event without a runner count is made for four.
    line = eventLine(1, 400);
    line.iR = QStringLiteral("R");
    GetMeetEvent(line);
    EXPECT_EQ(line.runners, 4);
}

TEST_F(ImportMatchingTest, ANewEventOfADivisionAddsTheDivisionCode)
{
    ResultEventLine line = eventLine(1, 100);
    line.divisionCode = QStringLiteral(" 3");
    const qint32 key = GetMeetEvent(line);
    EXPECT_EQ(value(QStringLiteral("SELECT Division FROM MTEVENT WHERE MtEvent = ?"), {db::Variant(key)}).nzString(),
              QStringLiteral("3"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 4 AND Abbr = '3'")), 1);
    EXPECT_TRUE(line.codeAdded);
}

// At a meet grouped by age divisions a new event takes its ages from the line's age code: low
// age from its first two digits, high age from the next two.
TEST_F(ImportMatchingTest, ANewEventAtADivisionsMeetTakesTheAgesOfItsAgeCode)
{
    const struct {
        const char* ageCode;
        qint32 distance;
        int loHi;
    } cases[] = {{"1215YY", 100, 1215},
                 {"0810YD", 200, 810},
                 {"1314YY", 400, 1314},
                 {"0099YY", 800, 99},
                 {"12159Y", 1500, 1215}}; // the high age is characters 3-4 alone
    for (const auto& c : cases) {
        ResultEventLine line = eventLine(1, c.distance);
        line.bracketMeet = true;
        line.ageCode = QString::fromLatin1(c.ageCode);
        line.divisionCode = QStringLiteral(" 3");
        const qint32 key = GetMeetEvent(line);
        EXPECT_EQ(number(QStringLiteral("SELECT Lo_Hi FROM MTEVENT WHERE MtEvent = ?"), {db::Variant(key)}), c.loHi) << c.ageCode;
    }
}

TEST_F(ImportMatchingTest, CodesAndBracketsAreAddedOnce)
{
    GetGroups();
    AddCode(0, QStringLiteral(" ab "), QStringLiteral("Group"));
    AddCode(0, QStringLiteral("AB"), QStringLiteral("Group"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 0 AND Abbr = 'ab'")), 1);

    exec(QStringLiteral("DELETE FROM BRACKET"));
    QString abbr = QStringLiteral("midget");
    const int first = GetBracket(QStringLiteral("0810YD"), abbr, QString(), false, QString());
    EXPECT_EQ(abbr, QStringLiteral("MID"));
    QString again;
    EXPECT_EQ(GetBracket(QStringLiteral("0810YD"), again, QString(), false, QString()), first);
    EXPECT_EQ(GetBracket(QStringLiteral("0810XD"), again, QString(), false, QString()), 0);
    QString made;
    GetBracket(QStringLiteral("1112YY"), made, QStringLiteral("23"), false, QString());
    EXPECT_EQ(made, QStringLiteral("D_3"));
    EXPECT_EQ(value(QStringLiteral("SELECT Brack_Name FROM BRACKET WHERE Abbr = 'D_3'")).nzString(),
              QStringLiteral("D_3 imported"));
    QString taken;
    GetBracket(QStringLiteral("1314YY"), taken, QStringLiteral("3"), false, QString());
    EXPECT_EQ(taken, QStringLiteral("D_1"));
    EXPECT_EQ(UniqueBracketAbbr(QStringLiteral("midget")), QStringLiteral("MI1"));
    // MI1 to MI9 in turn as each is taken; with all ten taken the last, MI9, is given anyway
    for (int i = 1; i <= 9; ++i) {
        exec(QStringLiteral("INSERT INTO BRACKET (Bracket, Low_Age, High_Age, Abbr) VALUES (?, 0, 0, ?)"),
             {db::Variant(100 + i), db::Variant(QStringLiteral("MI%1").arg(i))});
        EXPECT_EQ(UniqueBracketAbbr(QStringLiteral("midget")), i < 9 ? QStringLiteral("MI%1").arg(i + 1) : QStringLiteral("MI9"))
            << i;
    }
}

// A code the database already holds stops only the same type and abbreviation: a group JV is
// no reason to leave out a group VAR, nor a subgroup JV.
TEST_F(ImportMatchingTest, ACodeIsAddedUnlessItsTypeHoldsItsAbbreviation)
{
    exec(QStringLiteral("INSERT INTO CODE (Abbr, Type, [Desc]) VALUES ('JV', 0, 'Junior Varsity')"));
    exec(QStringLiteral("INSERT INTO CODE (Abbr, Type, [Desc]) VALUES ('3', 4, 'Division')"));
    GetGroups();
    const qint32 before = number(QStringLiteral("SELECT COUNT(*) FROM CODE"));
    struct Case {
        int type;
        const char* abbr;
        const char* stored; // the abbreviation of the one row of its type afterwards
    };
    // The empty entry that closes the code list is no group: an empty abbreviation is added too.
    const Case cases[] = {{0, " jv ", "JV"}, {0, "VAR", "VAR"}, {1, "JV", "JV"}, {4, "3", "3"}, {4, "4", "4"}, {0, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.abbr + "'");
        AddCode(c.type, QString::fromLatin1(c.abbr), QStringLiteral("Imported"));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = ? AND Abbr = ?"),
                         {db::Variant(c.type), db::Variant(QString::fromLatin1(c.stored))}),
                  1);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE")), before + 4); // VAR, subgroup JV, division 4, group ""
    EXPECT_EQ(value(QStringLiteral("SELECT [Desc] FROM CODE WHERE Type = 0 AND Abbr = 'JV'")).nzString(),
              QStringLiteral("Junior Varsity"));
}

TEST_F(ImportMatchingTest, CoachesAreAddedOncePerTeamAndLongValuesAreCutAndLogged)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    ImportLog log;
    ASSERT_TRUE(log.open());
    EXPECT_TRUE(AddTeamCoach(QStringLiteral("O'Neil, Pat"), true, &log));
    EXPECT_TRUE(AddTeamCoach(QStringLiteral("Pat O'Neil"), false, &log));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM COACHES")), 1);

    ImpCoach coach;
    coach.cLastName = QStringLiteral("O'Neil");
    coach.cFirstName = QStringLiteral("Pat");
    coach.cPhone = QStringLiteral("555-0100-1234-99"); // 16 characters, the column holds 14
    coach.PrimaryFemaleFlag = QStringLiteral("Y");
    EXPECT_TRUE(SaveImpCoach(coach, &log));
    log.close();
    EXPECT_EQ(value(QStringLiteral("SELECT cPhone FROM COACHES")).nzString(), QStringLiteral("555-0100-1234-"));
    EXPECT_EQ(number(QStringLiteral("SELECT Head FROM COACHES")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT PrimaryFemale FROM COACHES")), -1);
    QFile f(ImportLog::Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("cPhone = 555-0100-1234-99"));
}

// A coach line's flags, on a new coach and again on the stored one: head coach only when primary
// for both, every other flag as its own letter.
TEST_F(ImportMatchingTest, ACoachLinesFlagsAreStoredAndHeadOnlyWhenPrimaryForBoth)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    const struct {
        const char *female, *male, *femaleOnly, *maleOnly, *exported;
        int head; // the stored flags: -1 set, 0 cleared
        int primaryFemale, primaryMale, isFemaleOnly, isMaleOnly, isExported;
    } cases[] = {
        {"Y", "Y", "N", "N", "N", -1, -1, -1, 0, 0, 0},
        {"N", "Y", "N", "N", "Y", 0, 0, -1, 0, 0, -1},
        {"Y", "N", "Y", "N", "N", 0, -1, 0, -1, 0, 0},
        {"N", "N", "N", "Y", "N", 0, 0, 0, 0, -1, 0},
    };
    for (const bool stored : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("%1%2 stored %3").arg(QLatin1String(c.female), QLatin1String(c.male)).arg(stored).toStdString());
            exec(QStringLiteral("DELETE FROM COACHES"));
            if (stored)
                ASSERT_TRUE(AddTeamCoach(QStringLiteral("Reed, Pat"), true));
            ImpCoach coach;
            coach.cLastName = QStringLiteral("Reed");
            coach.cFirstName = QStringLiteral("Pat");
            coach.PrimaryFemaleFlag = QLatin1String(c.female);
            coach.PrimaryMaleFlag = QLatin1String(c.male);
            coach.FemaleOnlyFlag = QLatin1String(c.femaleOnly);
            coach.MaleOnlyFlag = QLatin1String(c.maleOnly);
            coach.ExportFlag = QLatin1String(c.exported);
            ASSERT_TRUE(SaveImpCoach(coach));
            ASSERT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM COACHES")), 1);
            const char* names[] = {"Head", "PrimaryFemale", "PrimaryMale", "FemaleOnly", "MaleOnly", "Export"};
            const int wanted[] = {c.head, c.primaryFemale, c.primaryMale, c.isFemaleOnly, c.isMaleOnly, c.isExported};
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(number(QStringLiteral("SELECT %1 FROM COACHES").arg(QLatin1String(names[k]))), wanted[k]) << names[k];
        }
    }
}

// Each of a coach's columns takes a value of its full width whole, with nothing logged; one more
// character is cut off and the cut logged.
TEST_F(ImportMatchingTest, ACoachValueFillsItsColumnAndOneMoreIsCutAndLogged)
{
    gCurrentTeam = addNamedTeam(QStringLiteral("X"), QStringLiteral("X"));
    const struct {
        const char* field;
        QString ImpCoach::*value;
        int width;
    } columns[] = {
        {"cLastName", &ImpCoach::cLastName, 20}, {"cFirstName", &ImpCoach::cFirstName, 20}, {"cTitle", &ImpCoach::cTitle, 15},
        {"cPhone", &ImpCoach::cPhone, 14},       {"cEMail", &ImpCoach::cEMail, 36},         {"cCell", &ImpCoach::cCell, 20},
        {"Cert1", &ImpCoach::Cert1, 15},         {"Cert2", &ImpCoach::Cert2, 15},           {"Cert3", &ImpCoach::Cert3, 15},
        {"Cert4", &ImpCoach::Cert4, 15},
    };
    for (const int over : {0, 1}) {
        SCOPED_TRACE(over);
        exec(QStringLiteral("DELETE FROM COACHES"));
        ImpCoach coach;
        char letter = 'a';
        for (const auto& c : columns)
            coach.*c.value = QString(c.width + over, QLatin1Char(letter++));
        ImportLog log;
        ASSERT_TRUE(log.open());
        EXPECT_TRUE(SaveImpCoach(coach, &log));
        // A team line's coach, "Last, First", whole in its 30 columns.
        const QString name = QString(14, QLatin1Char('n')) + QStringLiteral(", ") + QString(14 + over, QLatin1Char('s'));
        EXPECT_TRUE(AddTeamCoach(name, false, &log));
        log.close();
        QFile f(ImportLog::Path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString logged = QString::fromLatin1(f.readAll());
        for (const auto& c : columns) {
            SCOPED_TRACE(c.field);
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM COACHES WHERE cName IS NULL").arg(QLatin1String(c.field))).nzString(),
                      (coach.*c.value).left(c.width));
            EXPECT_EQ(logged.contains(QLatin1String(c.field) + QStringLiteral(" = ")), over == 1) << logged.toStdString();
        }
        EXPECT_EQ(value(QStringLiteral("SELECT cName FROM COACHES WHERE cName IS NOT NULL")).nzString(), name.left(30));
        EXPECT_EQ(logged.contains(QStringLiteral("cName = ")), over == 1);
        EXPECT_EQ(logged.isEmpty(), over == 0);
    }
}

TEST(ImportSortKeys, HandTimesAreRaisedToTheTenthAndTakeTheirBandsOffset)
{
    gOptFATUnder200 = 24;
    gOptFATOver200 = 14;
    gOptFATOver400 = 0;
    const struct {
        qint32 score;
        int event;
        qint32 distance;
        const char* timing;
        qint32 stored;
        qint32 sort;
    } cases[] = {
        {1234, 1, 100, "H", 1240, 1264},    {1230, 1, 100, "H", 1230, 1254}, {5000, 1, 299, "H", 5000, 5024},
        {5000, 1, 300, "H", 5000, 5014},    {5000, 1, 400, "H", 5000, 5014}, {5000, 1, 401, "H", 5000, 5000},
        {30000, 3, 10, "H", 30000, 30000},  {1234, 1, 100, "A", 1234, 1234}, {-8000, 25, 0, "A", -8000, -8000},
        {-1234, 1, 100, "H", -1234, -1234}, // a hand time of no proper score sorts as it stands
        {-655, 11, 0, "A", -655, -6550},    // a metric jump in millimetres
    };
    for (const auto& c : cases) {
        // clang-format off
        const ResultMark mark{.score = c.score, .unit = QStringLiteral("M"), .timing = QString::fromLatin1(c.timing),
                              .event = c.event, .distance = c.distance};
        // clang-format on
        EXPECT_EQ(StoredResultScore(mark), c.stored) << c.score << " " << c.distance;
        EXPECT_EQ(ResultMarkSortKey(mark), c.sort) << c.score << " " << c.distance;
    }
    // A field mark without a unit letter sorts by its score.
    EXPECT_EQ(ResultMarkSortKey({.score = -655, .timing = QStringLiteral("A"), .event = 11}), -655);
}

} // namespace
} // namespace ks::test
