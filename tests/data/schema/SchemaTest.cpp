// A team database made and completed by the program: every table, field and index as laid
// out, the default rows, the report copies, the system database, and the schema helpers.
#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "common/TestHome.h"
#include "fixtures/NewDatabases.h"
#include "data/CreateDatabase.h"
#include "data/CreateTable.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/DefaultRows.h"
#include "data/SchemaBuilding.h"
#include "data/SystemDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/ui/TestHost.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>

using namespace ks;

namespace {

// Every table as it must come out: fields in order as name:type, T<n> Text of n, L Long, I
// Integer, B Byte, Y Boolean, D Date, S Single; "+" auto-increment.
const std::pair<const char*, const char*> kLayouts[] = {
    {"AGEGROUPS", "Low_Age:I High_Age:I Yes_Use:Y"},
    // clang-format off
    {"AthInfo", "Athlete:L Addr:T30 City:T30 ZIP:T10 Cntry:T15 DayP1:T20 EveP1:T20 FaxP1:T20 DayP2:T20 EveP2:T20 FaxP2:T20 MailTo:T40 RegDate:D EMail:T50 MedCondition:T120 Medication:T120 DoctorName:T30 DoctorPhone:T20 EmerContact:T30 EmerPhone:T20 MailTo2:T40 Addr2:T30 City2:T30 State2:T3 ZIP2:T10 Cntry2:T20 EMail2:T50 UseMailTo:Y CusValue1:T20 CusValue2:T20 CusValue3:T20 State:T3 SecAddr:T30 SecAddr2:T30 PrimaryLast:T20 PrimaryFirst1:T20 PrimaryFirst2:T20 SecondaryLast:T20 SecondaryFirst1:T20 SecondaryFirst2:T20 CellP1:T20 CellP2:T20 UseBoth:Y EveP1P2:T20 CellP1P2:T20 EMail1P2:T50 EveP2P2:T20 CellP2P2:T20 EMail2P2:T50 CellAthlete:T20 EMailAthlete:T50 Middle:T20"},
    {"Athlete", "Athlete:L+ Team:L Group:T3 SubGr:T3 Last:T20 First:T20 Initial:T1 Sex:T1 Birth:D Age:I Class:T3 ID_NO:T15 Inactive:Y Pref:T20 Batch:I Comp_No:L REG2:T15 REG3:T12 CURR_YR:T2 PREV_YR:T2 LINK_NO:L theSort:L DateClubJoined:D DateGroupJoined:D"},
    {"ATHRECR", "Athlete:L Grad:I PicFile:T11 HS_Name:T30 HS_Phone:T20 HS_Addr:T30 HS_City:T20 HS_State:T3 HS_ZIP:T10 HS_Coach:T30 Oth_Team:T30 Oth_Coach:T30 HS_Study:T20 HS_Rank:I HS_Num:I HS_GPA:S Activities:T50 Awards:T20 Add_Info:T50 Camps:T50 T1Score:I Remarks:T50 T3Score1:I T2Score:I Height:I Weight:I Oth_Phone:T20 Picture:T60 Video:Y Comments:T255 T1Name:T8 T2Name:T8 T3Name:T8 T3SName1:T8 T3SName2:T8 T3Score2:I"},
    // clang-format on
    {"ATHREG", "ATH_REG:T1 AREG_NAME:T6 FULL_NAME:T20"},
    {"BRACKET", "BRACK_NAME:T15 LOW_YRDAT:T1 HIGH_YRDAT:T1 BRACKET:I LOW_AGE:I HIGH_AGE:I ABBR:T3"},
    {"COACHES", "Coaches:L+ Team:L CPhone:T14 CEMail:T36 CName:T30 CTitle:T15 Cert1:T15 Cert2:T15 Cert3:T15 Cert4:T15 cCell:T20 "
                "PrimaryMale:Y PrimaryFemale:Y MaleOnly:Y FemaleOnly:Y cLastName:T20 cFirstName:T20 Export:Y Head:Y"},
    {"CODE", "Abbr:T3 Desc:T30 Code:L+ Type:B"},
    {"ENTRY", "Meet:L Athlete:L I_R:T1 Team:L Score:L Ex:T1 MtEvent:L Misc:T1 Entry:L+ English:T1 Timing:T1 HEAT:B LANE:B"},
    {"ESPLITS", "SplitID:L SplitIndex:B Split:L RelayLeg:T1"},
    {"FAVORITES", "FavName:T8 FavTeam:T5 FavGroup:T3 FavSubGr:T3 FavClass:T3 FavMeetType:T3 SinceDate:D UntilDate:D"},
    {"JOURNAL", "JDate:D Subject:T20 Comment:T255"},
    // clang-format off
    {"MEET", "MEET:L+ MNAME:T50 START:D END:D AGEUP:D SINCE:D LOCATION:T45 REMARKS:T50 INDCHARGE:S RELCHARGE:S SURCHARGE:S MTYPE:T3 MAXRUNENT:I MAXFLDENT:I MAXRELENT:I MAXENT:I RESTRICTBEST:Y AGEGROUPS:T1 OUT_DOOR:T1 MEET_KIND:T1 ENFORCEQUALIFYING:Y MEET_PLACE:I TEAMS_IN:I TEAMSURCHARGE:S Instructions:T250 MEET_PLACE_MEN:I MEET_PLACE_WOMEN:I DeadLine:D ExportEntriesDate:D"},
    {"MTEVENT", "MEET:L MTEV:I MTEVX:T1 LO_HI:I ETYPE:T1 MTEVENT:L+ DISTANCE:L EVENT:I SEX:T1 I_R:T1 DIVISION:T3 BRACKET:I EV_SPEC:T12 EVENT_YM:T1 SESSION:B SESSION_LTR:T1 MultiEventID:L AthsInRelay:I"},
    {"MTEVENTE", "MEET:L MTEV:I MTEVX:T1 LO_HI:I ETYPE:T1 MTEVENT:L+ DISTANCE:L EVENT:I SEX:T1 I_R:T1 DIVISION:T3 BRACKET:I EV_SPEC:T12 EVENT_YM:T1 SESSION:I SESSION_LTR:T1 STANDARD:L FEE:S BETTERTHAN:Y AthsInRelay:I"},
    {"OPTIONS", "State:T3 Citizen:T3 Line1:T40 Line2:T40 RptUCase:Y FavSex:B Language:T8 LabelOption:B ShowMI:Y ShowAges:Y ShowBirth:Y ShowClass:Y ShowFirstFirst:Y Favorite:T8 ToScreen:Y NumCopies:B PaperSize:B ShowConversion:Y CusPrompt1:T20 CusPrompt2:T20 CusPrompt3:T20 LabelType:B ImportDir:T60 ExportDir:T60 BackupDir:T60 ReportDir:T60 FATUnder200:L FATOver200:L FATOver400:L REG1:T9 UseREG1:Y REG2:T9 UseREG2:Y AgeGrouping:T1 DashDistance:L NoAge:B ShowBirthYear:Y PhonePrompt1:T14 PhonePrompt2:T14 PhonePrompt3:T14 Version:T5 PalmImportDir:T60 BackupCheck:B UpdateCheck:B DefCity:T30 DefZIP:T10 DbVersion:T5 LastBackup:D ShowSprint:Y AgeupToCurrent:I SysAgeUp:D MtAgeUp:I MtDate:D DefaultDir:T120 LastDir:T120 rptLastFirst:Y rptShowMI:Y rptFILast:Y rptFirstLI:Y rptShowPref:Y UseState:B ShowCompNumber:Y IncludeSignature:Y Signature1:T78 Signature2:T78 Organization:T78 STAN1:T4 STAN2:T4 STAN3:T4 STAN4:T4 STAN5:T4 Place1:I Place2:I Place3:I Place4:I Place5:I Place6:I Place7:I Place8:I Place9:I Place10:I PointsByPlace:Y CusPrompt4:T20 CusPrompt5:T20 CusPrompt6:T20 CusPrompt7:T20 CusPrompt8:T20 ShowAverageKilo:Y"},
    {"RECNAME", "Record:L Descript:T15 AgeGroups:T1 OUTDOOR:T1 Flag:T1"},
    {"RECORDS", "RECORD:L LO_AGE:I HI_AGE:I RECTEXT:T39 OUT_DOOR:T1 SCORE:L AGEGROUPS:T1 MARK_YM:T1 TIMING:T1 DISTANCE:L EVENT:I SEX:T1 I_R:T1 REC_MONTH:T2 REC_DAY:T2 REC_YEAR:T4 EV_SPEC:T8 BRACKET:I AFFILIATION:T24 RELAYNAMES:T60 EVENT_YM:T1 DIVISION:T3"},
    {"RELAY", "RELAY:L+ MEET:L LO_HI:I TEAM:L LETTER:T1 AGE_RANGE:I SEX:T1 ATH(1):L ATH(2):L ATH(3):L ATH(4):L ATH(5):L ATH(6):L ATH(7):L ATH(8):L DISTANCE:L EVENT:I RELAYAGE:T3 DIVISION:T3"},
    {"RESULT", "MEET:L ATHLETE:L I_R:T1 TEAM:L SCORE:L F_P:T1 SPLIT:L EX:T1 NT:B RESULT:L+ DISTANCE:L EVENT:I MTEVENT:L POINTS:I STATUS:T1 TIMING:T1 PLACE:I RANK:I TRANK:L SORT_ID:L MARK_DAY:I WIND:T5 MARK_YD:T1 EV_SPEC:T12 MultiResultID:L"},
    // clang-format on
    {"SPLITS", "SplitID:L SplitIndex:B Split:L"},
    {"STDNAME", "StdFile:T4 Descript:T25 AGEGROUPS:T1 BETTERTHAN:Y"},
    // clang-format off
    {"TEAM", "Team:L+ TCode:T5 TName:T30 Short:T16 MailTo:T40 TAddr:T30 TCity:T30 TState:T3 TZip:T10 TCntry:T3 Day:T20 Eve:T20 Fax:T20 TType:T3 NumAth:L EMail:T50 ZU2000:Y MailType:T1 TEAM_REG:I AltAbbr:T6 Region:T3 Contact:T30"},
    {"TMREG", "TREG_NAME:T20 TEAM_REG:I"},
    {"CUSTOMRPTS", "Name:T30 Type:I Team:L Group:T3 SubGr:T3 Class:T3 SortBy:I Sex:I Prelim:I Splits:I theEvent:I Distance:T12 I_R:I chkIncRelayLO:Y chkStandards:Y chkInactive:Y chkSince:Y SinceDate:D LabelIndex:I chkUntil:Y UntilDate:D chkRecords:Y RecName:T8 chkNamesOnly:Y chkNewStd:Y Grouping:I AgeGroups:I MeetType:T3 TopN:I StanAtLeast:T4 chkChronological:Y Orientation:I chkActual:Y chkNoTimes:Y chkOnlyElig:Y chkBest:I RelaySwimmers:I StdName:T8 Designator:T4 ColIndex:I chkGoals:Y"},
    // clang-format on
    {"REPORTORDER", "EventNum:I EVENT:I DISTANCE:L"},
    {"CustomLayout", "ID:L+ Name:T20 Portrait:Y Title:T50"},
    {"CustomLayoutValues", "LayoutID:L Line:B Sequence:B FieldName:T20 FieldSize:B Abbr:T15 RJustified:Y"},
    {"CustomLayoutFields", "FieldName:T20 Description:T30 Size:I Abbr:T15"},
    {"Country", "Code:T3 Name:T40"},
    {"Settings", "FullName:M ShortName:T20 StandardFile:T8 Record:L Date:D"},
    {"Reminders", "LastUpdate:D DisableNetworkLogin:Y"},
};

// The indexes of each table: name=flags(P primary, U unique):fields, in creation order.
const std::map<QString, QString> kIndexes = {
    {"AthInfo", "ZID=PU:Athlete"},
    {"Athlete", "ZID=PU:Athlete ID_NO=:ID_NO LastName=:Last,First,Initial"},
    {"ATHRECR", "ZID=PU:Athlete"},
    {"COACHES", "ZID=PU:Coaches"},
    {"CODE", "ZID=PU:Abbr,Type"},
    {"ENTRY", "ZID=PU:Entry Athlete=U:Athlete,Meet,MtEvent,I_R Meet=U:Meet,MtEvent,Athlete,I_R MtEvent=:MtEvent"},
    {"ESPLITS", "PrimaryKey=PU:SplitID,SplitIndex"},
    {"FAVORITES", "PrimaryKey=PU:FavName"},
    {"MEET", "ZID=PU:Meet Name=U:MName,Start Start=:Start"},
    {"MTEVENT", "ZID=PU:MtEvent MtEv=U:Meet,MtEv,MtEvX"},
    {"MTEVENTE", "ZID=PU:MtEvent MtEv=U:Meet,MtEv,MtEvX"},
    {"RELAY", "ZID=PU:Relay ATH1=:ATH(1) ATH2=:ATH(2) ATH3=:ATH(3) ATH4=:ATH(4) "
              "Team=:Team,Distance,Event,Sex,Lo_Hi,Meet,Letter"},
    {"RESULT", "ZID=PU:Result Athlete=:Athlete Fast=:Athlete,I_R,Distance,Event,Mark_YD,EV_SPEC,Rank "
               "FastField=:Athlete,I_R,Distance,Event,EV_SPEC,Rank Meet=U:Meet,Athlete,I_R,MtEvent,F_P"},
    {"SPLITS", "PrimaryKey=PU:SplitID,SplitIndex"},
    {"TEAM", "ZID=PU:Team Code=:TCode Name=:TName"},
    {"Country", "ZID=PU:Code"},
    {"States", "ZID=PU:Code"},
};

// Defaults the creators set themselves, as the engine keeps them.
const std::map<QString, QString> kCreatorDefaults = {
    // clang-format off
    {"COACHES.Export", "True"},       {"MEET.OUT_DOOR", "\"O\""},     {"MTEVENTE.FEE", "0"},
    {"MTEVENTE.BETTERTHAN", "True"},  {"STDNAME.BETTERTHAN", "True"}, {"OPTIONS.RptUCase", "False"},
    {"OPTIONS.ShowMI", "True"},       {"OPTIONS.ShowAges", "True"},   {"OPTIONS.ShowBirth", "True"},
    {"OPTIONS.ShowClass", "True"},    {"OPTIONS.ShowFirstFirst", "False"}, {"OPTIONS.ToScreen", "True"},
    {"OPTIONS.ShowConversion", "True"}, {"OPTIONS.FATUnder200", "24"}, {"OPTIONS.FATOver200", "14"},
    {"OPTIONS.DashDistance", "400"},  {"OPTIONS.ShowBirthYear", "False"}, {"OPTIONS.PhonePrompt1", "\"Phone 1\""},
    {"OPTIONS.PhonePrompt2", "\"Phone 2\""}, {"OPTIONS.PhonePrompt3", "\"FAX\""}, {"Reminders.LastUpdate", "#1/1/1900#"},
    // clang-format on
    {"RESULT.TRANK", "0"},
};

// Tables whose creators skip the defaults step.
const QStringList kNoDefaults = {"AGEGROUPS", "ESPLITS", "SPLITS", "REPORTORDER", "Country", "States"};

// clang-format off
const QStringList kNewFileTables = {"AGEGROUPS", "AthInfo", "Athlete", "ATHRECR", "BRACKET", "CODE", "ENTRY",
                                    "ESPLITS", "JOURNAL", "MEET", "MTEVENT", "MTEVENTE", "OPTIONS", "RECNAME",
                                    "RELAY", "RESULT", "SPLITS", "STDNAME", "TEAM", "FAVORITES"};
// These tables appear only after completion: the new-file test expects exactly kNewFileTables,
// while the tests of a completed file expect both lists together, 20 and 9 names. A name added to
// either list also needs an entry in kLayouts, because CheckTable stops at a table that has no
// layout.
const QStringList kLaterTables = {"ATHREG", "COACHES", "RECORDS", "TMREG", "CUSTOMRPTS", "REPORTORDER",
                                  "CustomLayout", "CustomLayoutValues", "CustomLayoutFields"};
// clang-format on

struct Expected {
    QString name;
    // One of the db type constants, found from the letter after the colon.
    int type;
    // Length in characters for Text; it stays 0 for the other types, and CheckTable does not
    // compare the size of those.
    int size;
    bool autoIncrement;
};

// Turns one kLayouts string into a list in field order. "TCode:T5" becomes TCode, dbText, size 5,
// and "Team:L+" becomes Team, dbLong, size 0, auto-increment. Items are split at spaces, so a
// field name with a space in it cannot be written in a layout.
std::vector<Expected> ParseLayout(const char* text)
{
    std::vector<Expected> out;
    for (const QString& item : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
        Expected e{item.left(colon), 0, 0, item.endsWith(QLatin1Char('+'))};
        QString t = item.mid(colon + 1);
        if (e.autoIncrement)
            t.chop(1);
        static const std::map<QChar, int> types = {{'T', db::dbText},   {'L', db::dbLong},    {'I', db::dbInteger},
                                                   {'B', db::dbByte},   {'Y', db::dbBoolean}, {'D', db::dbDate},
                                                   {'S', db::dbSingle}, {'M', db::dbMemo}};
        // at() throws on a letter that is not in the map, so a mistyped layout ends the test
        // instead of passing as type 0.
        e.type = types.at(t.at(0));
        if (e.type == db::dbText)
            e.size = t.mid(1).toInt();
        out.push_back(e);
    }
    return out;
}

// Writes the indexes of a table in the notation of kIndexes, for example "ZID=PU:MtEvent
// MtEv=U:Meet,MtEv,MtEvX", so that one string comparison covers names, flags, fields and order. A
// descending field gets a trailing "-"; no entry of kIndexes has one, so such a field makes the
// comparison fail.
QString IndexText(const db::TableDef& td)
{
    QStringList parts;
    const db::IndexCollection ixs = td.Indexes();
    for (int i = 0; i < ixs.Count(); ++i) {
        const db::Index ix = ixs.Item(i);
        QStringList fields;
        for (const db::IndexFieldDef& f : ix.Fields())
            fields << f.name + (f.descending ? QStringLiteral("-") : QString());
        parts << ix.Name() + QLatin1Char('=') + (ix.Primary() ? QStringLiteral("P") : QString())
                     + (ix.Unique() ? QStringLiteral("U") : QString()) + QLatin1Char(':') + fields.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(' '));
}

// Sorted without regard to case, so the result does not depend on the order in which the tables
// were made. An expected list has to go through Sorted to get the same order; the comparison
// itself still checks the exact spelling.
QStringList TableNames(db::Database& d)
{
    QStringList names;
    const db::TableDefCollection tables = d.TableDefs();
    for (int i = 0; i < tables.Count(); ++i)
        names << tables.Item(i).Name();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Takes its list by value, so the constant lists passed to it keep their own order.
QStringList Sorted(QStringList l)
{
    l.sort(Qt::CaseInsensitive);
    return l;
}

// Checks TABLE of D against its layout. REPORT: the report database's defaults rule.
void CheckTable(db::Database& d, const QString& table, bool report = false, const std::map<QString, int>& resized = {},
                const QString& indexes = QStringLiteral("<as team>"))
{
    SCOPED_TRACE(table.toStdString());
    // States has no layout of its own and borrows the one of Country, which has the same two
    // fields. The search ignores case; the exact spelling of the table's name is checked
    // afterwards against the name stored in the database.
    const char* layout = nullptr;
    for (const auto& [name, text] : kLayouts)
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
            || (table == QLatin1String("States") && qstrcmp(name, "Country") == 0))
            layout = text;
    // An ASSERT here leaves CheckTable only. A test that loops over many tables goes on with the
    // next one, and the trace set above tells which table failed.
    ASSERT_NE(layout, nullptr);
    const db::TableDef td = d.TableDefs().Item(table);
    EXPECT_EQ(td.Name(), table);
    const std::vector<Expected> fields = ParseLayout(layout);
    const db::FieldCollection actual = td.Fields();
    // The count has to agree before the loop starts, because the loop reads the actual fields by
    // position and a shorter table would be read past its end.
    ASSERT_EQ(actual.Count(), static_cast<int>(fields.size()));
    // True for tables that went through the defaults step. The lookup is case-sensitive, so
    // callers must pass the name as kNoDefaults spells it, for example "Country" and not
    // "COUNTRY".
    const bool fixed = !kNoDefaults.contains(table);
    for (size_t i = 0; i < fields.size(); ++i) {
        const Expected& e = fields[i];
        SCOPED_TRACE(e.name.toStdString());
        // Fields are fetched by position and not by name, which makes a changed field order a
        // failure too.
        const db::Field f = actual.Item(static_cast<int>(i));
        EXPECT_EQ(f.Name(), e.name);
        EXPECT_EQ(f.Type(), e.type);
        // Holds the lengths that a report copy changes on purpose. MTYPE is laid out as T3, but
        // the report's MEET is checked with 25; a field that is not in the map keeps its laid-out
        // length.
        const auto r = resized.find(e.name);
        if (e.type == db::dbText) {
            EXPECT_EQ(f.Size(), r != resized.end() ? r->second : e.size);
        }
        EXPECT_EQ((f.Attributes() & db::dbAutoIncrField) != 0, e.autoIncrement);
        EXPECT_FALSE(f.Required());
        // Allowing zero-length text is the work of the defaults step, so it is expected on Text
        // fields of the tables that had the step and nowhere else.
        EXPECT_EQ(f.AllowZeroLength(), e.type == db::dbText && fixed);
        QString expectedDefault;
        // A default set by the creator wins over the general rule. MEET.OUT_DOOR is found in the
        // map and must be "O" in quotes; MEET.MAXENT is not found, and as an Integer it must be 0.
        // RESULT.TRANK needs its entry because it is a Long, which the general rule leaves without
        // a default. In a report copy a Byte such as CODE.Type has no default either, while an
        // Integer still has 0.
        const auto c = kCreatorDefaults.find(table + QLatin1Char('.') + e.name);
        if (c != kCreatorDefaults.end())
            expectedDefault = c->second;
        else if (fixed && (e.type == db::dbInteger || (e.type == db::dbByte && !report)))
            expectedDefault = QStringLiteral("0");
        EXPECT_EQ(f.DefaultValue(), expectedDefault);
    }
    QString expectedIndexes = indexes;
    // The marker keeps two cases apart: a caller who says nothing gets the indexes of the team
    // table, and a caller who passes a null string expects no index at all. A table missing from
    // kIndexes, such as JOURNAL, is also expected to have none.
    if (indexes == QLatin1String("<as team>")) {
        const auto it = kIndexes.find(table);
        expectedIndexes = it == kIndexes.end() ? QString() : it->second;
    }
    // Both sides are upper-cased because index definitions and layouts spell the same field
    // differently: the Name index of MEET lists MName, while the layout has MNAME.
    EXPECT_EQ(IndexText(td).toUpper(), expectedIndexes.toUpper());
}

qint64 Count(db::Database& d, const QString& table)
{
    db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM [%1]").arg(table), db::dbOpenSnapshot);
    const qint64 n = rs.Value(0).toInt64();
    rs.Close();
    return n;
}

// Flattens a query result into one string per row, with "|" between the values. Null is written as
// "<null>", which keeps it distinct from zero-length text: a row of ATHREG reads
// "A|<null>|<null>", whereas a blank text field gives nothing between the bars.
QStringList Column(db::Database& d, const QString& sql)
{
    QStringList out;
    db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    rs.Close();
    return out;
}

// Gives each test a program folder of its own and a scripted user. The creators take no database
// argument but work on the globals gDb, gRptDb and gSysDb, so a test has to fill the right global
// first, with makeTeamDatabase, openScratch or one of the program's own opening functions, and
// TearDown has to empty them again.
class SchemaTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Message texts and the text defaults written into a new file depend on the language, and
        // most expected strings below are those of 1033.
        SetCurrentLanguage(1033);
        gSingleUser = true;
    }
    void TearDown() override
    {
        // The databases are closed before the base class tears down, so that none of them still
        // holds a file of the home folder at that point.
        gDb.Close();
        gRptDb.Close();
        gSysDb.Close();
        // Fresh objects replace the closed ones, so the next test in the same process does not
        // inherit a database from this one.
        gDb = gRptDb = gSysDb = db::Database();
        // Undoes the change of a test that switched to another language.
        SetCurrentLanguage(1033);
        ProgramFolderTest::TearDown();
    }
    QString teamPath() const { return homeFile(QStringLiteral("Team.mdb")); }
    // A team database as CreateMainDatabase leaves it (COMPLETED: after its first completion too).
    // Each is made once per run and copied for every test that needs one.
    void makeTeamDatabase(bool completed = false)
    {
        // Static, so the folder outlives the single test and is removed when the process ends. It
        // holds up to two master files, one as created and one completed.
        static QTemporaryDir store;
        const QString made = store.filePath(completed ? QStringLiteral("Completed.mdb") : QStringLiteral("New.mdb"));
        // The first test that asks for a kind pays for making it. The master therefore carries the
        // language and the single-user mode of SetUp; a test that needs other settings at creation
        // has to call CreateMainDatabase itself.
        if (!QFileInfo::exists(made)) {
            ASSERT_TRUE(CreateMainDatabase(made));
            // Completion works on the database that CreateMainDatabase left open in gDb, so it has
            // to run before the close below.
            if (completed) {
                ASSERT_TRUE(CheckMainDatabase());
            }
            // Closed before copying, so that the copy is taken from a file nobody has open.
            gDb.Close();
        }
        // QFile::copy does not overwrite and returns false when the target exists, so one test can
        // call this helper once unless it removes Team.mdb in between.
        ASSERT_TRUE(QFile::copy(made, teamPath()));
        // The copy never went through CreateMainDatabase, so the path and the open database are
        // put into the globals by hand.
        gDbPath = teamPath();
        gDb = db::DBEngine().OpenDatabase(teamPath(), true, false, DatabaseConnect());
        ASSERT_TRUE(gDb.IsOpen());
    }
    // An empty database without any table, for tests that run single creators or make their own
    // tables. D is normally one of the globals, since that is where the creators look.
    void openScratch(db::Database& d, const QString& name) { d = db::DBEngine().CreateDatabase(homeFile(name)); }
    // Message boxes shown since the test began or since the last host.clear(). A test that expects
    // 0 proves that the work went through silently.
    int boxes() const { return static_cast<int>(host.prompts(ui::PromptKind::Message).size()); }

    // Stands in for the user: answers queued with queueAnswer are handed out in order as boxes
    // appear, and prompts() and last() tell what was shown.
    ui::ScopedTestHost host;
};

TEST_F(SchemaTest, NewFileHoldsTheTwentyFirstTablesAndNeedsThePassword)
{
    makeTeamDatabase();
    EXPECT_EQ(TableNames(gDb), Sorted(kNewFileTables));
    EXPECT_EQ(boxes(), 0);
    // OPTIONS and RECNAME are made with the file but get no rows, unlike tables such as AGEGROUPS
    // and CODE.
    EXPECT_EQ(Count(gDb, "OPTIONS"), 0);
    EXPECT_EQ(Count(gDb, "RECNAME"), 0);
    // Closed first, so that the error checked below comes from the missing password and not from a
    // file that is still in use.
    gDb.Close();

    try {
        db::DBEngine().OpenDatabase(teamPath(), false, false);
        // Reached only if the open did not throw. Without it the test would pass even though the
        // password was never asked for.
        ADD_FAILURE() << "opened without the password";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.number(), db::errNotValidPassword);
    }
    db::Database d = db::DBEngine().OpenDatabase(teamPath(), false, false, DatabaseConnect());
    EXPECT_TRUE(d.IsOpen());
    d.Close();
}

TEST_F(SchemaTest, CompletedFileHoldsEveryTableAsLaidOut)
{
    makeTeamDatabase(true);
    EXPECT_EQ(TableNames(gDb), Sorted(kNewFileTables + kLaterTables));
    // All 29 tables go through the full check: fields in order, types, lengths, defaults and
    // indexes.
    for (const QString& t : kNewFileTables + kLaterTables)
        CheckTable(gDb, t);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(SchemaTest, DefaultRows)
{
    makeTeamDatabase(true);
    EXPECT_EQ(Column(gDb, "SELECT Low_Age, High_Age, Yes_Use FROM AGEGROUPS"),
              QStringList({"0|8|True", "9|10|True", "11|12|True", "13|14|True", "15|16|True", "17|18|True", "0|99|True"}));
    EXPECT_EQ(Column(gDb, "SELECT BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT FROM BRACKET"),
              QStringList({"1|Sub-Bantam|SB|0|8|D|Y", "2|Bantam|BN|9|10|Y|Y", "3|Midget|MI|11|12|Y|Y", "4|Youth|YH|13|14|Y|Y",
                           "5|Interim|IN|15|16|Y|Y", "6|Young|YG|17|18|Y|L", "7|Masters|MAS|19|99|D|D"}));
    // Ordering by the auto-increment Code shows the order in which the rows were stored.
    // Abbreviations repeat across types, SR under 2 and 3 and AG under 1 and 3, which is why the
    // key of CODE is Abbr and Type together.
    EXPECT_EQ(
        Column(gDb, "SELECT Type, Abbr, [Desc] FROM CODE ORDER BY Code"),
        QStringList({"0|G|Gold", "0|B|Blue", "1|S|Senior", "1|AG|Age Group", "2|FR|Freshman", "2|SO|Sophomore", "2|JR|Junior",
                     "2|SR|Senior", "3|HS|High School", "3|SR|Senior", "3|AG|Age Group", "4|JV|Junior Varsity", "4|V|Varsity"}));
    // Twelve placeholder rows, A to L, with both names still Null; TMREG below has the same kind
    // of rows under the numbers 1 to 12.
    EXPECT_EQ(Column(gDb, "SELECT ATH_REG, AREG_NAME, FULL_NAME FROM ATHREG"),
              QStringList({"A|<null>|<null>", "B|<null>|<null>", "C|<null>|<null>", "D|<null>|<null>", "E|<null>|<null>",
                           "F|<null>|<null>", "G|<null>|<null>", "H|<null>|<null>", "I|<null>|<null>", "J|<null>|<null>",
                           "K|<null>|<null>", "L|<null>|<null>"}));
    EXPECT_EQ(Column(gDb, "SELECT TEAM_REG, TREG_NAME FROM TMREG"),
              QStringList({"1|<null>", "2|<null>", "3|<null>", "4|<null>", "5|<null>", "6|<null>", "7|<null>", "8|<null>",
                           "9|<null>", "10|<null>", "11|<null>", "12|<null>"}));
    const QStringList catalogue = Column(gDb, "SELECT FieldName, Description, Size, Abbr FROM CustomLayoutFields");
    // The size is asserted before the positions are read, because a shorter list would make the
    // fixed index 53 run past the end.
    ASSERT_EQ(catalogue.size(), 64);
    EXPECT_EQ(catalogue.first(), "TEAM|Team|5|Team");
    EXPECT_EQ(catalogue[8], "ID_NO|Athlete ID #1|12|ID #1");
    EXPECT_EQ(catalogue[53], "NAME|Athlete Name|42|Name");
    EXPECT_EQ(catalogue.last(), "COMP_NO|Athlete Comp #|8|Comp #");
    // Tables that exist after completion but must stay empty, so that completion adds no invented
    // rows to them.
    for (const char* t : {"CustomLayout", "CustomLayoutValues", "CUSTOMRPTS", "REPORTORDER", "COACHES", "RECORDS", "OPTIONS"})
        EXPECT_EQ(Count(gDb, t), 0) << t;
}

// CheckTable compares the default texts; this test proves that they take effect, by inserting rows
// that name a single column and reading back the columns left out.
TEST_F(SchemaTest, NewRowsGetTheLaidOutDefaults)
{
    makeTeamDatabase(true);
    // OUT_DOOR is stored as O without the quotes its default text carries. MAXENT and MEET_PLACE
    // are Integers and take their 0 from the defaults step.
    gDb.Execute("INSERT INTO MEET (MNAME) VALUES ('Relays')", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT OUT_DOOR, MAXENT, MEET_PLACE FROM MEET"), QStringList({"O|0|0"}));
    // FEE is a Single, a type the general zero rule does not cover, so its 0 comes from the
    // default the creator sets. SESSION is an Integer and gets the general one.
    gDb.Execute("INSERT INTO MTEVENTE (MEET) VALUES (1)", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT FEE, BETTERTHAN, SESSION FROM MTEVENTE"), QStringList({"0|True|0"}));
    // Export is True through the creator's default; Head, a Yes/No field without any default,
    // reads as False.
    gDb.Execute("INSERT INTO COACHES (CName) VALUES ('Pat')", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT Export, Head FROM COACHES"), QStringList({"True|False"}));
    // The zero-length RECTEXT is accepted because RECORDS had the defaults step. The four Integers
    // come out as 0, while the Longs RECORD, SCORE and DISTANCE have no default and stay Null.
    gDb.Execute("INSERT INTO RECORDS (RECTEXT) VALUES ('')", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT LO_AGE, HI_AGE, EVENT, BRACKET, RECORD, SCORE, DISTANCE FROM RECORDS"),
              QStringList({"0|0|0|0|<null>|<null>|<null>"}));
    // REPORTORDER skips the defaults step, so even its Integer field stays Null.
    gDb.Execute("INSERT INTO REPORTORDER (EVENT) VALUES (3)", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT EventNum FROM REPORTORDER"), QStringList({"<null>"}));
    gDb.Execute("INSERT INTO OPTIONS (State) VALUES ('')", db::dbFailOnError);
    EXPECT_EQ(
        Column(gDb, "SELECT PhonePrompt1, PhonePrompt3, FATUnder200, FATOver400, DashDistance, ShowMI, FavSex FROM OPTIONS"),
        QStringList({"Phone 1|FAX|24|<null>|400|True|0"}));
    // Without the defaults step the Text field refuses the zero-length value.
    try {
        // Both key fields are given, so the zero-length RelayLeg is the only value the table has a
        // reason to refuse.
        gDb.Execute("INSERT INTO ESPLITS (SplitID, SplitIndex, RelayLeg) VALUES (1, 0, '')", db::dbFailOnError);
        ADD_FAILURE() << "ESPLITS took a zero-length RelayLeg";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.number(), db::errZeroLength);
    }
}

TEST_F(SchemaTest, TextDefaultsFollowTheLanguageAtCreation)
{
    // Has to come before the creation, because the translated text is written into the file at
    // that moment. The shared masters of makeTeamDatabase are made under 1033 and would not show
    // the difference.
    SetCurrentLanguage(1031);
    ASSERT_TRUE(CreateMainDatabase(teamPath()));
    EXPECT_EQ(gDb.TableDefs().Item("OPTIONS").Fields().Item("PhonePrompt3").DefaultValue(), "\"TELEFAX\"");
    // This description is the same word in both languages; the V row below is the one that proves
    // the translation.
    EXPECT_EQ(Column(gDb, "SELECT [Desc] FROM CODE WHERE Abbr = 'G'"), QStringList({"Gold"}));
    EXPECT_EQ(Column(gDb, "SELECT [Desc] FROM CODE WHERE Abbr = 'V'"), QStringList({"Erste Mannschaft"}));
}

// Damages a completed file in several ways, a dropped table, a dropped index and an emptied table,
// and adds a row of its own. A second completion must repair the structure without touching the
// rows.
TEST_F(SchemaTest, CompletionMakesOnlyWhatIsMissing)
{
    makeTeamDatabase(true);
    gDb.Execute("INSERT INTO JOURNAL (Subject) VALUES ('kept')", db::dbFailOnError);
    gDb.Execute("DELETE FROM CustomLayoutFields", db::dbFailOnError);
    gDb.TableDefs().Delete("REPORTORDER");
    gDb.TableDefs().Item("MTEVENTE").Indexes().Delete("MtEv");

    ASSERT_TRUE(CheckMainDatabase());
    EXPECT_EQ(TableNames(gDb), Sorted(kNewFileTables + kLaterTables));
    CheckTable(gDb, "REPORTORDER");
    // The dropped MtEv index must be back, and in its place after ZID, since the index text is
    // compared in order.
    CheckTable(gDb, "MTEVENTE");
    // The row added above survives, so JOURNAL was not made anew.
    EXPECT_EQ(Count(gDb, "JOURNAL"), 1);
    EXPECT_EQ(Count(gDb, "CustomLayoutFields"), 0); // an existing catalogue is never refilled
    // Neither lost nor loaded a second time: the 13 default rows are still there once.
    EXPECT_EQ(Count(gDb, "CODE"), 13);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(SchemaTest, MissingCodeTableIsLoadedFromTheCodesFile)
{
    makeTeamDatabase();
    // With the table gone, completion has to make it again and fill it, and it takes the rows from
    // Codes.txt in the home folder.
    gDb.TableDefs().Delete("CODE");
    // One sample for the reader's many cases: values with and without quotes, blanks around a
    // value, a comma inside quotes, an empty line and a CR LF line end. Exactly five rows must
    // come out, with the blanks around B removed and the comma in its description kept.
    writeFile(homeFile("Codes.txt"), "\"A\",\"Alpha\",0\n  B , \"Beta, the second\" , 1\n\n\"M\",\"Meet\",3\r\n"
                                     "\"D\",\"Division\",4\n\"R\",\"Region\",5\n");
    ASSERT_TRUE(CheckMainDatabase());
    EXPECT_EQ(Column(gDb, "SELECT Abbr, [Desc], Type FROM CODE ORDER BY Code"),
              QStringList({"A|Alpha|0", "B|Beta, the second|1", "M|Meet|3", "D|Division|4", "R|Region|5"}));
}

TEST_F(SchemaTest, BadCodesFileStopsTheLoad)
{
    makeTeamDatabase();
    gDb.TableDefs().Delete("CODE");
    // LONG has four characters and Abbr holds three, so the fourth line fails. The load stops
    // there: A, B and C stay stored, and the valid E after it is never reached.
    writeFile(homeFile("Codes.txt"), "A,Alpha,0\nB,Beta,1\nC,Gamma,2\nLONG,Too long,3\nE,Epsilon,4\n");
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CheckMainDatabase());
    EXPECT_EQ(host.last().text, "Didn't create Database");
    EXPECT_EQ(Column(gDb, "SELECT Abbr FROM CODE ORDER BY Code"), QStringList({"A", "B", "C"}));

    gDb.Execute("DELETE FROM CODE", db::dbFailOnError);
    // Three other ways to fail on the second line: 300 does not fit a Byte, which ends at 255; a
    // second A of type 0 repeats the key Abbr and Type; and the last list ends before its third
    // value. Each time the first row stays and the load returns false.
    for (const char* bad : {"A,Alpha,0\nB,Beta,300\n", "A,Alpha,0\nA,Again,0\n", "A,Alpha,0\nB,Beta\n"}) {
        SCOPED_TRACE(bad);
        writeFile(homeFile("Codes.txt"), bad);
        EXPECT_FALSE(LoadCodes());
        EXPECT_EQ(Column(gDb, "SELECT Abbr FROM CODE"), QStringList({"A"}));
        // Emptied after each list, because a leftover A of type 0 would collide with the first
        // line of the next one.
        gDb.Execute("DELETE FROM CODE", db::dbFailOnError);
    }
}

TEST_F(SchemaTest, MissingCodesFileGivesTheTwoFallbackRowsAndFails)
{
    makeTeamDatabase();
    gDb.TableDefs().Delete("CODE");
    // Two answers for two boxes: the load reports the missing file, and the completion then
    // reports that it failed.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CheckMainDatabase());
    const QList<ui::Prompt> p = host.prompts(ui::PromptKind::Message);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].text, "Required Codes.txt file not found.");
    EXPECT_EQ(p[1].text, "Didn't create Database");
    // Both fallback rows use the abbreviation HS; the key allows it because their types, 0 and 3,
    // differ.
    EXPECT_EQ(Column(gDb, "SELECT Abbr, [Desc], Type FROM CODE ORDER BY Type"),
              QStringList({"HS|High School|0", "HS|High School|3"}));
}

TEST_F(SchemaTest, ReportCopies)
{
    // Called with true, the creators build their tables in gRptDb, so this database has to exist
    // before the first of them runs.
    openScratch(gRptDb, "Report.mdb");
    ASSERT_TRUE(CreateAthRecrTable(true));
    ASSERT_TRUE(CreateTeamTable(true));
    ASSERT_TRUE(CreateCoachesTable(true));
    ASSERT_TRUE(CreateCodeTable(true));
    ASSERT_TRUE(CreateMeetTable(true));
    EXPECT_EQ(TableNames(gRptDb), Sorted({"ATHRECR", "TEAM", "COACHES", "CODE", "MEET"}));
    CheckTable(gRptDb, "ATHRECR", true);
    CheckTable(gRptDb, "TEAM", true, {}, QString());
    // Here the key is on Team and not on Coaches, and it is primary without being unique. The
    // inserts below show both halves of that: two coaches of team 1 are accepted, a coach without
    // a team is not.
    CheckTable(gRptDb, "COACHES", true, {}, "TEAM=P:Team");
    CheckTable(gRptDb, "CODE", true);
    // The report copy is wider in two fields, MTYPE 25 instead of 3 and MEET_KIND 3 instead of 1,
    // and has no indexes. "Conference Championships" has 24 characters and "T&F" has 3, so both
    // fit here but not in the team's table.
    CheckTable(gRptDb, "MEET", true, {{"MTYPE", 25}, {"MEET_KIND", 3}}, QString());

    // Several coaches of one team, several rows of one team, a long meet type and "T&F".
    gRptDb.Execute("INSERT INTO COACHES (Team, CName) VALUES (1, 'A')", db::dbFailOnError);
    gRptDb.Execute("INSERT INTO COACHES (Team, CName) VALUES (1, 'B')", db::dbFailOnError);
    gRptDb.Execute("INSERT INTO TEAM (Team, TCode) VALUES (5, 'X')", db::dbFailOnError);
    gRptDb.Execute("INSERT INTO TEAM (Team, TCode) VALUES (5, 'X')", db::dbFailOnError);
    gRptDb.Execute("INSERT INTO MEET (MTYPE, MEET_KIND) VALUES ('Conference Championships', 'T&F')", db::dbFailOnError);
    EXPECT_EQ(Count(gRptDb, "COACHES"), 2);
    // Its key is primary: a coach without a team is refused.
    try {
        gRptDb.Execute("INSERT INTO COACHES (CName) VALUES ('C')", db::dbFailOnError);
        ADD_FAILURE() << "a coach without a team was stored";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.number(), db::errNullInIndex);
    }
    // Still two, so the refused insert left nothing behind.
    EXPECT_EQ(Count(gRptDb, "COACHES"), 2);
    EXPECT_EQ(Count(gRptDb, "TEAM"), 2);
    // The copy of CODE keeps no default for Type, which is part of its key.
    EXPECT_THROW(gRptDb.Execute("INSERT INTO CODE (Abbr, [Desc]) VALUES ('X', 'x')", db::dbFailOnError), db::EngineError);
}

TEST_F(SchemaTest, CreatorFailuresFollowTheirTablesRule)
{
    // Each creator called below finds its table already made by this step, a simple way to make it
    // fail with a known error number.
    makeTeamDatabase();
    const QString log = homeFile("KSRNError.Log");

    // The common rule: reported with the creator's location, false whatever the answer.
    host.queueAnswer(ui::vbRetry);
    // Retry was answered, yet the creator returns false after a single box. The answer is only
    // recorded in gErrAction, as checked at the end of this block.
    EXPECT_FALSE(CreateJournalTable());
    EXPECT_EQ(host.last().title, "Program Error");
    EXPECT_TRUE(host.last().text.contains("Error Source: basSetup.CreateJournalTable\r\n"));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Error Number: %1\r\n").arg(db::errTableExists)));
    EXPECT_TRUE(QString::fromUtf8(readFile(log)).contains("basSetup.CreateJournalTable"));
    EXPECT_EQ(gErrAction, errRetry);

    // OPTIONS: the description alone, nothing logged.
    QFile::remove(log);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CreateOptionsTable());
    EXPECT_NE(host.last().title, "Program Error");
    // The log was removed before the call, so its absence proves that this creator wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(log));

    // AGEGROUPS honours the answer: Retry repeats the failing step, Ignore skips it, Abort leaves.
    const int before = boxes();
    // Retry runs the failing step again, it fails again and shows the second box, and Abort then
    // ends the creator with false. That is the reason for exactly two boxes.
    host.queueAnswer(ui::vbRetry);
    host.queueAnswer(ui::vbAbort);
    EXPECT_FALSE(CreateAgeGroupTable());
    EXPECT_EQ(boxes() - before, 2);
    // With Ignore the creator passes over the failed step and carries on, and it reports success.
    host.queueAnswer(ui::vbIgnore);
    EXPECT_TRUE(CreateAgeGroupTable());
    // Every queued answer was used, so no box that was expected stayed away.
    EXPECT_TRUE(host.drained());
    EXPECT_EQ(Count(gDb, "AGEGROUPS"), 7); // the existing table is untouched
}

TEST_F(SchemaTest, AddField)
{
    makeTeamDatabase();
    gDb.Execute("INSERT INTO JOURNAL (Subject) VALUES ('one')", db::dbFailOnError);
    gDb.Execute("INSERT INTO JOURNAL (Subject) VALUES ('two')", db::dbFailOnError);

    // An existing field counts as success and is left alone: the length stays 20 instead of 40,
    // and the text "changed" reaches no row. The first argument selects the database, and 0 is the
    // team database.
    EXPECT_TRUE(AddField(0, "Journal", db::dbText, "SUBJECT", 40, "changed")); // exists, in another case
    EXPECT_EQ(gDb.TableDefs().Item("JOURNAL").Fields().Item("Subject").Size(), 20);
    EXPECT_EQ(Column(gDb, "SELECT Subject FROM JOURNAL"), QStringList({"one", "two"}));

    // For a new Text field the default does two things: it fills the rows already there, and it
    // becomes the default of the field, so the row inserted afterwards gets it as well.
    EXPECT_TRUE(AddField(0, "Journal", db::dbText, "Phone", 20, "Phone 1"));
    EXPECT_EQ(Column(gDb, "SELECT Phone FROM JOURNAL"), QStringList({"Phone 1", "Phone 1"}));
    EXPECT_TRUE(gDb.TableDefs().Item("JOURNAL").Fields().Item("Phone").AllowZeroLength());
    gDb.Execute("INSERT INTO JOURNAL (Subject) VALUES ('three')", db::dbFailOnError);
    EXPECT_EQ(Column(gDb, "SELECT Phone FROM JOURNAL WHERE Subject = 'three'"), QStringList({"Phone 1"}));

    // Without a default the existing rows get zero-length text, not Null.
    EXPECT_TRUE(AddField(0, "Journal", db::dbText, "Blank", 10));
    EXPECT_EQ(Column(gDb, "SELECT Blank FROM JOURNAL"), QStringList({"", "", ""}));

    // A default is a value: quotes and keywords in it are stored as typed.
    EXPECT_TRUE(AddField(0, "Journal", db::dbText, "Quoted", 60, "O'Brien \"Null\"'); DROP TABLE JOURNAL; --"));
    // All three rows hold the same text, so DISTINCT leaves one. That the query still works also
    // shows that JOURNAL was not dropped by the words inside the value.
    EXPECT_EQ(Column(gDb, "SELECT DISTINCT Quoted FROM JOURNAL"), QStringList({"O'Brien \"Null\"'); DROP TABLE JOURNAL; --"}));

    // The default is not applied to an Integer field: the 5 shows up neither as the field's
    // default nor in the rows, which stay Null.
    EXPECT_TRUE(AddField(0, "Journal", db::dbInteger, "Count", 0, "5"));
    EXPECT_EQ(gDb.TableDefs().Item("JOURNAL").Fields().Item("Count").DefaultValue(), "");
    EXPECT_EQ(Column(gDb, "SELECT DISTINCT Count FROM JOURNAL"), QStringList({"<null>"}));
    // last() is read only when a box was shown, so the message does not ask for a prompt that does
    // not exist.
    EXPECT_EQ(boxes(), 0) << (boxes() ? host.last().text.toStdString() : std::string());

    for (int i = 0; i < 4; ++i) // every step that fails says so
        host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(AddField(0, "NoSuchTable", db::dbText, "X", 5));
    // The number of boxes is left open, up to the four queued answers; what counts is the text and
    // the button of the last one.
    ASSERT_GE(boxes(), 1);
    EXPECT_EQ(host.last().text, "Problem adding Field: X to Table: NoSuchTable.");
    EXPECT_EQ(host.last().buttons, ui::Buttons::OK);
}

TEST_F(SchemaTest, AddFieldLeavesReportAndSystemRowsNull)
{
    openScratch(gRptDb, "Report.mdb");
    openScratch(gSysDb, "Sys.mdb");
    for (db::Database* d : {&gRptDb, &gSysDb}) {
        d->Execute("CREATE TABLE T (A INTEGER)", db::dbFailOnError);
        d->Execute("INSERT INTO T (A) VALUES (1)", db::dbFailOnError);
    }
    // Selector 1 stands for the report database and 2 for the system database. Both calls succeed,
    // but unlike in the team database the row already present keeps Null instead of receiving
    // "dflt".
    EXPECT_TRUE(AddField(1, "T", db::dbText, "Name", 10, "dflt"));
    EXPECT_TRUE(AddField(2, "T", db::dbText, "Name", 10, "dflt"));
    EXPECT_EQ(Column(gRptDb, "SELECT Name FROM T"), QStringList({"<null>"}));
    EXPECT_EQ(Column(gSysDb, "SELECT Name FROM T"), QStringList({"<null>"}));
}

// Only the stored name is upper-cased, not the one asked for. TEAM matches, while Team can never
// match although a table has that name, so callers must pass upper case.
TEST_F(SchemaTest, ExistenceTestsCompareUpperCasedNames)
{
    makeTeamDatabase();
    EXPECT_TRUE(TableExists("TEAM"));
    EXPECT_FALSE(TableExists("Team"));
    EXPECT_TRUE(TableExists("ATHLETE")); // stored as "Athlete"
    // The table name may be written in any case; the index name has to be upper case, as the next
    // line shows.
    EXPECT_TRUE(IndexExists("MtEventE", "MTEV"));
    EXPECT_FALSE(IndexExists("MtEventE", "MtEv"));
    // A missing table is an error for the caller and not a plain false, so the table has to be
    // known to exist before its indexes are asked about.
    EXPECT_THROW(IndexExists("NoSuchTable", "ZID"), db::EngineError);
}

TEST_F(SchemaTest, DefaultsStepsDifferOnByteFields)
{
    openScratch(gRptDb, "Report.mdb");
    makeTeamDatabase();
    // The same four fields in both databases, one of each type that matters, so that any
    // difference in the result comes from the two steps and not from the tables.
    for (db::Database* d : {&gDb, &gRptDb})
        d->Execute("CREATE TABLE Mixed (B BYTE, I SHORT, L LONG, T TEXT(5))", db::dbFailOnError);
    // Works on the team database, and the call after it on the report database. Both find the
    // table although the case of its name differs.
    EXPECT_TRUE(FixFieldDefaults("MIXED", false));
    EXPECT_TRUE(SetReportTableDefaults("mixed"));
    // Describes each field by its default text, with "z" added when zero-length text is allowed,
    // so the Text field reads "z" alone.
    auto defaults = [](db::Database& d) {
        QStringList out;
        const db::FieldCollection f = d.TableDefs().Item("Mixed").Fields();
        for (int i = 0; i < f.Count(); ++i)
            out << f.Item(i).DefaultValue() + (f.Item(i).AllowZeroLength() ? "z" : "");
        return out;
    };
    // The team step gives 0 to the Byte and the Short; the report step below gives it to the Short
    // only. Neither sets a default on the Long, and both allow zero-length text.
    EXPECT_EQ(defaults(gDb), QStringList({"0", "0", "", "z"}));
    EXPECT_EQ(defaults(gRptDb), QStringList({"", "0", "", "z"}));
    // A missing table gives false without any message, so it is up to the caller to report it.
    EXPECT_FALSE(FixFieldDefaults("NoSuchTable", false));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(SchemaTest, RetypeTeamRegFields)
{
    makeTeamDatabase(true);
    gDb.Execute("INSERT INTO TEAM (TCode, TEAM_REG) VALUES ('A', 7)", db::dbFailOnError);
    RetypeTeamRegFields(); // Integer already: the values move into a new Integer field of the same name
    EXPECT_EQ(gDb.TableDefs().Item("TEAM").Fields().Item("TEAM_REG").Type(), db::dbInteger);
    // TEAM_REG1 is the temporary name of the new field while the values are copied. It must be
    // gone once the step has finished, with the 7 now found under TEAM_REG.
    EXPECT_FALSE(gDb.TableDefs().Item("TEAM").Fields().Contains("TEAM_REG1"));
    EXPECT_EQ(Column(gDb, "SELECT TEAM_REG FROM TEAM"), QStringList({"7"}));
    // The TMREG rows keep their numbers 1 to 12 as well.
    EXPECT_EQ(Column(gDb, "SELECT Count(*) FROM TMREG WHERE TEAM_REG BETWEEN 1 AND 12"), QStringList({"12"}));

    // A Byte TEAM_REG in TEAM ends the step before TMREG is looked at.
    gDb.TableDefs().Delete("TEAM");
    gDb.Execute("CREATE TABLE TEAM (TCode TEXT(5), TEAM_REG BYTE)", db::dbFailOnError);
    gDb.TableDefs().Delete("TMREG");
    // A Text field serves as a probe: had the step got as far as TMREG, the field would no longer
    // be Text.
    gDb.Execute("CREATE TABLE TMREG (TEAM_REG TEXT(5))", db::dbFailOnError);
    RetypeTeamRegFields();
    EXPECT_EQ(gDb.TableDefs().Item("TEAM").Fields().Item("TEAM_REG").Type(), db::dbByte);
    EXPECT_EQ(gDb.TableDefs().Item("TMREG").Fields().Item("TEAM_REG").Type(), db::dbText);

    // No TEAM_REG at all: the new field is added and the copy fails to the caller.
    gDb.TableDefs().Delete("TEAM");
    gDb.Execute("CREATE TABLE TEAM (TCode TEXT(5))", db::dbFailOnError);
    EXPECT_THROW(RetypeTeamRegFields(), db::EngineError);
    EXPECT_TRUE(gDb.TableDefs().Item("TEAM").Fields().Contains("TEAM_REG1"));
}

TEST_F(SchemaTest, CreateMainDatabaseFailureLeavesNoHalfMadeFile)
{
    // An existing file is refused and kept as it was.
    writeFile(teamPath(), "not ours");
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CreateMainDatabase(teamPath()));
    // Compared byte by byte, so neither the creation nor the tidying up after its failure may
    // touch a file that was there before.
    EXPECT_EQ(readFile(teamPath()), QByteArray("not ours"));
    // The text after the line break is the reason of the failure, which is left out of the
    // comparison.
    EXPECT_TRUE(host.last().text.startsWith("Didn't create Database\r\n"));
    // After a failure both globals stay unset, so the program does not take the refused file for
    // its open database.
    EXPECT_FALSE(gDb.IsOpen());
    EXPECT_TRUE(gDbPath.isEmpty());

    // A folder that does not exist.
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CreateMainDatabase(homeFile("missing/folder/Team.mdb")));
    EXPECT_FALSE(QFileInfo::exists(homeFile("missing/folder/Team.mdb")));
    EXPECT_FALSE(gDb.IsOpen());
}

TEST_F(SchemaTest, NewFileInSharedMode)
{
    // Set before the creation, because CreateMainDatabase leaves its new file open in the mode
    // this flag asks for. SetUp turns it on again for the next test.
    gSingleUser = false;
    ASSERT_TRUE(CreateMainDatabase(teamPath()));
    EXPECT_FALSE(gDb.IsExclusive());
    EXPECT_EQ(TableNames(gDb).size(), kNewFileTables.size());
}

// Every index of the program's files is on plain fields and holds every row (no expression, no
// condition): the opening's check of each index against its table, which compares plain fields,
// covers them all.
TEST_F(SchemaTest, EveryIndexIsOnPlainFieldsAndHoldsEveryRow)
{
    const struct {
        const char* what;
        test::NewDatabase kind;
    } files[] = {
        {"team", test::NewDatabase::OpenedTeam}, {"system", test::NewDatabase::System}, {"report", test::NewDatabase::Report}};
    for (const auto& f : files) {
        const QString path = homeFile(QStringLiteral("indexes.mdb"));
        ASSERT_TRUE(test::CopyNewDatabase(path, f.kind)) << f.what;
        sqlite3* h = nullptr;
        // The file is read with SQLite directly and not through the engine, because the question
        // is how the indexes are really stored. Read-only, so that the check cannot change the
        // file.
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(
                      h,
                      "SELECT count(*), coalesce(sum(sql LIKE '% WHERE %' OR EXISTS (SELECT 1 FROM pragma_index_info(name) "
                      "WHERE cid < 0)), 0) FROM sqlite_master WHERE type = 'index'",
                      -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // Guards the next check, which would also pass on a file without any indexes.
        EXPECT_GT(sqlite3_column_int(st, 0), 5) << f.what;
        EXPECT_EQ(sqlite3_column_int(st, 1), 0) << f.what << ": indexes on an expression or with a condition";
        // The statement is finalized before the close, since sqlite3_close refuses a connection
        // that still has one.
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
}

TEST_F(SchemaTest, PasswordIsASetting)
{
    EXPECT_EQ(DatabasePassword(), "7qW-pam");
    // The connect string is the password behind ";pwd=", so the two expected values have to change
    // together. makeTeamDatabase opens its copies with this string.
    EXPECT_EQ(DatabaseConnect(), ";pwd=7qW-pam");
}

// Adds the list files to the program folder before a test opens the system database, because the
// first opening fills Country and States from them.
class SystemDatabaseTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        writeFile(homeFile("Country.txt"), "\"USA\",\"United States\"\n\"CAN\",\"Canada\"\n\"KOR\",\"Korea, Republic of\"\n");
        writeFile(homeFile("States.txt"), "\"AL\",\"Alabama\"\n\"AK\",\"Alaska\"\n");
        // The QC pair is spread over two lines on purpose. The reader takes value after value and
        // not line by line, so SwitchStateFile must still find QC with Quebec.
        writeFile(homeFile("STATECAN.TXT"), "\"ON\",\"Ontario\"\n\"QC\"\n\"Quebec\"\n");
    }
    QString sysPath() const { return homeFile(kSystemDatabaseFile); }
};

TEST_F(SystemDatabaseTest, FirstStartMakesAndFillsIt)
{
    ASSERT_TRUE(OpenSystemDatabase());
    EXPECT_EQ(TableNames(gSysDb), Sorted({"Country", "States", "Settings", "Reminders"}));
    // States is checked against the layout of Country. Settings and Reminders went through the
    // defaults step, Country and States did not.
    for (const char* t : {"Country", "States", "Settings", "Reminders"})
        CheckTable(gSysDb, t);
    EXPECT_EQ(Column(gSysDb, "SELECT Code, Name FROM Country ORDER BY Code"),
              QStringList({"CAN|Canada", "KOR|Korea, Republic of", "USA|United States"}));
    EXPECT_EQ(Column(gSysDb, "SELECT Code FROM States ORDER BY Code"), QStringList({"AK", "AL"}));
    EXPECT_EQ(Count(gSysDb, "Settings"), 0);
    EXPECT_EQ(Count(gSysDb, "Reminders"), 0);
    // LastUpdate is left out of the insert, so the date read back is the default that the creator
    // gave the field.
    gSysDb.Execute("INSERT INTO Reminders (DisableNetworkLogin) VALUES (False)", db::dbFailOnError);
    EXPECT_EQ(gSysDb.OpenRecordset("Reminders").Value("LastUpdate").toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(SystemDatabaseTest, ReopeningCompletesAnOlderFile)
{
    ASSERT_TRUE(OpenSystemDatabase());
    gSysDb.TableDefs().Delete("Reminders");
    // Imitates an older file: Reminders exists but has only its first field, so the opening has to
    // add the missing one rather than make the table.
    gSysDb.Execute("CREATE TABLE Reminders (LastUpdate DATETIME)", db::dbFailOnError);
    gSysDb.Execute("DELETE FROM States", db::dbFailOnError);
    gSysDb.Close();
    // Leaves the file readable only, so the opening must make it writable before it can complete
    // it.
    QFile::setPermissions(sysPath(), QFileDevice::ReadOwner);

    ASSERT_TRUE(OpenSystemDatabase());
    EXPECT_TRUE(QFileInfo(sysPath()).isWritable());
    EXPECT_TRUE(gSysDb.TableDefs().Item("Reminders").Fields().Contains("DisableNetworkLogin"));
    // States exists but was emptied, and an empty list is loaded again on opening.
    EXPECT_EQ(Count(gSysDb, "States"), 2);
    EXPECT_EQ(Count(gSysDb, "Country"), 3); // not reloaded: it has rows
}

TEST_F(SystemDatabaseTest, MissingListFiles)
{
    QFile::remove(homeFile("States.txt"));
    // One box for the missing file and one for the failed load. The opening still succeeds with an
    // empty States, whereas a missing country list, tried below, makes it fail and leaves no
    // database open.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(OpenSystemDatabase());
    QList<ui::Prompt> p = host.prompts(ui::PromptKind::Message);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].text, "Required States.txt file not found.");
    EXPECT_EQ(p[1].text, "Error loading States.");
    EXPECT_EQ(Count(gSysDb, "States"), 0);
    gSysDb.Close();

    // The old file has to go, because its Country table has rows and would not be loaded again, so
    // the missing list would not be noticed.
    QFile::remove(sysPath());
    QFile::remove(homeFile("Country.txt"));
    // Forgets the boxes of the first half, so that p[0] and p[1] are those of the second opening.
    host.clear();
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(OpenSystemDatabase());
    p = host.prompts(ui::PromptKind::Message);
    ASSERT_GE(p.size(), 2);
    EXPECT_EQ(p[0].text, "Required Country.txt file not found.");
    EXPECT_EQ(p[1].text, "Error loading Countries.");
    EXPECT_FALSE(gSysDb.IsOpen());
}

TEST_F(SystemDatabaseTest, BadPairs)
{
    // Bad country pairs are passed over and the load goes on: LONG is longer than three
    // characters, one pair has no code, CAN has no name, and the second USA repeats a key, so the
    // first name stays. GBR is kept, but its name exceeds 40 characters and is stored as Null. AUS
    // at the end still loads.
    writeFile(homeFile("Country.txt"), "USA,United States\nLONG,Too long a code\n,No code\nCAN,\nUSA,Again\n"
                                       "GBR,\"A name that is much longer than forty characters allow\"\nAUS,Australia\n");
    // The states load is stricter: it stops at LONG, so AK is never reached and AL alone remains.
    // This is also the source of the single box.
    writeFile(homeFile("States.txt"), "AL,Alabama\nLONG,Bad\nAK,Alaska\n");
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(OpenSystemDatabase());
    EXPECT_EQ(Column(gSysDb, "SELECT Code, Name FROM Country ORDER BY Code"),
              QStringList({"AUS|Australia", "GBR|<null>", "USA|United States"}));
    EXPECT_EQ(Column(gSysDb, "SELECT Code FROM States"), QStringList({"AL"}));
    EXPECT_EQ(host.last().text, "Error loading States.");

    writeFile(homeFile("Country.txt"), "");
    gSysDb.Execute("DELETE FROM Country", db::dbFailOnError);
    // An empty list is no error: the load succeeds and adds no rows.
    EXPECT_TRUE(LoadCountries());
    EXPECT_EQ(Count(gSysDb, "Country"), 0);
}

TEST_F(SystemDatabaseTest, SwitchStateFile)
{
    ASSERT_TRUE(OpenSystemDatabase());
    host.queueAnswer(ui::vbOK);
    // The missing file is noticed before the present list is given up, so both states are still
    // there.
    EXPECT_FALSE(SwitchStateFile(2)); // no Australian list here: nothing changes
    EXPECT_TRUE(host.last().text.startsWith("The requested State file can't be found: "));
    EXPECT_EQ(Count(gSysDb, "States"), 2);

    // Selects STATECAN.TXT. The list in use is saved as STATES.BAK first, which is why the backup
    // now contains Alabama.
    ASSERT_TRUE(SwitchStateFile(1));
    EXPECT_EQ(Column(gSysDb, "SELECT Code, Name FROM States ORDER BY Code"), QStringList({"ON|Ontario", "QC|Quebec"}));
    EXPECT_TRUE(readFile(homeFile("STATES.BAK")).contains("Alabama"));
    writeFile(homeFile("STATEUS.TXT"), "\"AL\",\"Alabama\"\n");
    ASSERT_TRUE(SwitchStateFile(0));
    // The backup holds only the list before the latest switch; Ontario has taken the place of
    // Alabama.
    EXPECT_TRUE(readFile(homeFile("STATES.BAK")).contains("Ontario"));
    EXPECT_EQ(Count(gSysDb, "States"), 1);

    // A list that fails to load: the previous one comes back.
    writeFile(homeFile("STATEUK.TXT"), "\"LONG\",\"Bad\"\n");
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(SwitchStateFile(3));
    EXPECT_EQ(host.last().text, "Failed to create new State file. Reloading previous one.");
    // AL is the one row of the list loaded just before, brought back after the new list failed on
    // a code of four characters.
    EXPECT_EQ(Column(gSysDb, "SELECT Code FROM States"), QStringList({"AL"}));
}

TEST_F(SystemDatabaseTest, ShippedListsLoad)
{
    // The lists that ship beside the program load completely.
    const QString res = QStringLiteral(KESTRUN_TEST_DATA) + QStringLiteral("/../../resources/");
    for (const char* f :
         {"Country.txt", "States.txt", "STATEUS.TXT", "STATECAN.TXT", "STATEAUS.TXT", "STATEUK.TXT", "Codes.txt"}) {
        // SetUp has already written short versions of some of these files, and QFile::copy does
        // not overwrite, so the old file is removed first.
        QFile::remove(homeFile(f));
        ASSERT_TRUE(QFile::copy(res + QString::fromLatin1(f), homeFile(f))) << f;
    }
    ASSERT_TRUE(OpenSystemDatabase());
    EXPECT_EQ(Count(gSysDb, "Country"), 249);
    EXPECT_EQ(Column(gSysDb, "SELECT Name FROM Country WHERE Code = 'GBR'"), QStringList({"United Kingdom"}));
    EXPECT_EQ(Count(gSysDb, "States"), 57);
    // Each step changes to a different list, and the last one returns to 0.
    for (int country : {1, 2, 3, 0})
        EXPECT_TRUE(SwitchStateFile(country)) << country;
    EXPECT_EQ(boxes(), 0);

    makeTeamDatabase();
    // Without the table, completion has to read the shipped Codes.txt. More than 13 rows prove it,
    // since 13 is the number of the built-in ones.
    gDb.TableDefs().Delete("CODE");
    EXPECT_TRUE(CheckMainDatabase());
    EXPECT_GT(Count(gDb, "CODE"), 13);
}

} // namespace
