// The report database: made at start-up with its 26 tables as laid out, checked again without
// change, a table that is missing or laid out otherwise made again, a file that is damaged made
// anew, the rebuild after a repair, the reason codes and the personal data emptied at the end.
#include "ReportsFixture.h"

#include "app/frmSetup.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ImportReasons.h"
#include "reportkit/ReportTables.h"
#include "platform/db/Recordset.h"
#include "reportkit/ReportRunner.h"

#include <QFile>

#include <functional>
#include <map>

using namespace ks;
using ks::test::ReportsTest;

namespace {

// "A(1):T44 A(2):T44 ...": PATTERN with %1 for each number FROM..TO, its type by TYPE.
QString Series(const QString& pattern, int from, int to, const std::function<QString(int)>& type)
{
    // Both ends of the range are included, and the type function sees the number, so widths may
    // vary along the series.
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << pattern.arg(n) + QLatin1Char(':') + type(n);
    // There is no blank at either end, so callers put their own separators around the result.
    return out.join(QLatin1Char(' '));
}
// The case of Series where the type is the same throughout: Each("Dis%1", 0, 2, "T12") gives
// "Dis0:T12 Dis1:T12 Dis2:T12".
QString Each(const QString& pattern, int from, int to, const char* type)
{
    return Series(pattern, from, to, [type](int) { return QString::fromLatin1(type); });
}

// Every table in creation order, its fields in order as name:type (T<n> Text of n, L Long,
// I Integer, B Byte, Y Boolean, D Date, S Single; "+" auto-increment), and its indexes as
// name=flags:fields (P primary, U unique).
struct Expected {
    QString table;
    // Compared as one whole text with what FieldsOf builds, so order, case and single blanks all
    // count.
    QString fields;
    // Empty for a table without indexes. "ZID=PU:Athlete" is a primary and unique index on one
    // field, and "ATHLETE=:ATHLETE" a plain one.
    QString indexes;
};

// Written out by hand rather than taken from the program's own table list, so that a change of
// layout there shows up as a difference here. A deliberate change has to be made in both places.
std::vector<Expected> Expectations()
{
    // The columns that RELIGIBL and RENTRYSS both begin with.
    const QString grid = "Age:I LAST:T20 FIRST:T20 INITIAL:T1 NAME:T43 SEX:T1 INACTIVE:Y ID_NO:T17";
    QString runners;
    // Each group starts with its own blank, so the text can follow "LETTER:T1" directly. Eight
    // runners with five fields give 40 fields in the middle of RMEETR.
    for (int n = 1; n <= 8; ++n)
        runners += QStringLiteral(" ANAME%1:T44 AAGE%1:T3 ASEX%1:T1 ABIRTH%1:D AID_NO%1:T17").arg(n);
    QString categories;
    // Twelve pairs of name and total. The name is six wide, the limit the registration report's
    // category names must keep to.
    for (int n = 1; n <= 12; ++n)
        categories += QStringLiteral(" CATEGORY%1:T6 TOTAL%1:I").arg(n);
    // Two tables have widths that follow a rule. In RELIGIBL F(0), F(3), F(6) and so on to F(93)
    // are 12 wide and the two after each are 15. In RENTRYSS each fifth field from F(0) to F(115)
    // is 12 wide, and from F(120) on they are all 15.
    return {
        {"RATHINFO",
         "TEAM:T5 TEAMID:L GROUPCODES:T7 NAME:T43 SEX:T1 BIRTH:D AGE:I CLASS:T3 ID_NO:T17 STATE:T3 MAILTO:T40 "
         "ADDR:T30 SECADDR:T30 CITYSTZIP:T46 CNTRY:T20 EMAIL:T50 MAILTO2:T40 ADDR2:T30 SECADDR2:T30 CITYSTZIP2:T46 "
         "CNTRY2:T20 EMAIL2:T50 DAYP1:T20 EVEP1:T20 FAXP1:T20 DAYP2:T20 EVEP2:T20 FAXP2:T20 ATHLETE:L INACTIVE:Y "
         "RegDate:D PREF:T20 LSC:T3 TNAME:T30 MEDCONDITION:T120 MEDICATION:T120 DOCTORNAME:T30 DOCTORPHONE:T20 "
         "EMERCONTACT:T30 EMERPHONE:T20 CUSPROMPT1:T20 CUSVALUE1:T20 CUSPROMPT2:T20 CUSVALUE2:T20 CUSPROMPT3:T20 "
         "CUSVALUE3:T20 LAST:T20 FIRST:T20 INITIAL:T1 CITY:T20 ZIP:T10 COMP_NO:L CellP1P2:T20 EveP1P2:T20 "
         "EMail1P2:T50 EMail2P2:T50 PrimaryLast:T20 PrimaryFirst1:T20 PrimaryFirst2:T20 SecondaryLast:T20 "
         "SecondaryFirst1:T20 SecondaryFirst2:T20 CellP2P2:T20 EveP2P2:T20 CellAthlete:T20 EMailAthlete:T50 "
         "Middle:T20 CellP1:T20 CellP2:T20 REG2:T17 REG1PROMPT:T9 REG2PROMPT:T9 CusPrompt4:T20 CusValue4:T20 "
         "CusPrompt5:T20 CusValue5:T20 CusPrompt6:T20 CusValue6:T20 CusPrompt7:T20 CusValue7:T20 CusPrompt8:T20 "
         "CusValue8:T20",
         "ATHLETE=:ATHLETE"},
        {"ATHRECR",
         "Athlete:L Grad:I PicFile:T11 HS_Name:T30 HS_Phone:T20 HS_Addr:T30 HS_City:T20 HS_State:T3 HS_ZIP:T10 "
         "HS_Coach:T30 Oth_Team:T30 Oth_Coach:T30 HS_Study:T20 HS_Rank:I HS_Num:I HS_GPA:S Activities:T50 Awards:T20 "
         "Add_Info:T50 Camps:T50 T1Score:I Remarks:T50 T3Score1:I T2Score:I Height:I Weight:I Oth_Phone:T20 "
         "Picture:T60 Video:Y Comments:T255 T1Name:T8 T2Name:T8 T3Name:T8 T3SName1:T8 T3SName2:T8 T3Score2:I",
         "ZID=PU:Athlete"},
        {"REVENT",
         "Meet:L MtEv:T8 Fee:S Lo_Hi:I Cut:T12 MtEvent:L Distance:T12 Event:T12 Sex:T1 I_R:T1 Division:T3 "
         "AGEGROUP:T15 EV_SPEC:T12",
         ""},
        {"RPTRECS",
         "REC:L EVENT:T12 DISTANCE:T12 LO_HI:I BRACKET:T15 SEX:T1 I_R:T1 RECTEXT:T39 RECDATE:T12 RECTIME:T12 "
         "NEWTEXT:T39 NEWDATE:T12 NEWTIME:T12 INTEVENT:I INTDIST:L AFFILIATION:T24 RELAYNAMES:T60 EV_SPEC:T8 "
         "NEWAFFILIATION:T24 NEWRELAYNAMES:T60 RECCONVT:T12 NEWCONVT:T12 AGEGROUP:T15 ATHLETE:L RECNAME:T15",
         ""},
        {"RPTMULTIRECS",
         "SEX:T1 AGEGROUP:T15 INTEVENT:I INTDIST:L EV_SPEC:T12 I_R:T1 IN_OUT:T1 " + Each("RECTEXT%1", 1, 7, "T108"),
         "Records=:SEX,AGEGROUP,INTEVENT,INTDIST,EV_SPEC,IN_OUT"},
        {"RPTTSTD",
         "STANDARD:T8 EVENT:T12 DISTANCE:T12 LO_AGE:I HI_AGE:I SEX:T1 I_R:T1 SCORE:T12 AGEGROUP:T15 ENGLISH:T1 "
         "BRACKET:I EV_SPEC:T12",
         "STANDARD=:STANDARD"},
        {"RELIGIBL",
         grid + ' ' + Series("F(%1)", 0, 95, [](int k) { return k % 3 == 0 ? "T12" : "T15"; }) + " LO_HI:I CLASS:T3 AGEGROUP:T15 "
             + Each("F(%1)", 101, 116, "T8"),
         ""},
        {"RENTRYSS",
         grid + " LO_HI:I CLASS:T3 AGEGROUP:T15 "
             + Series("F(%1)", 0, 142, [](int k) { return k % 5 == 0 && k < 120 ? "T12" : "T15"; }),
         ""},
        {"RMEETI",
         "MEET:T50 MEETSTART:D EVENT:T12 DISTANCE:T12 LAST:T20 FIRST:T20 INITIAL:T1 ID_NO:T17 TEAMID:L TEAMCODE:T5 "
         "TEAM:T30 AGEGROUP:T15 SCORE:T12 F_P:T1 SPLIT:L EX:T1 LO_HI:I MTEV:T8 SEX:T1 AGE:I BIRTH:D GROUP:T3 "
         "SUBGR:T3 PLACE:I POINTS:S MISC:T4 IMPROV:T12 MEETEND:D INACTIVE:Y MEETID:L POTMEET:T50 POTDATE:D I_R:T1 "
         "ATHLETES:L LETTER:T1 CONVT:L DIVISION:T3 INTEVENT:I ATHLETE:L INTDIST:L CLASS:T3 MEETTYPE:T3 TEAMTYPE:T3 "
         "SORTORDER:L NAME:T43 IEFee:S REFee:S IE:B RE:B CONVERTED:T12 EV_SPEC:T12 IN_OUT:T1 EVENTSEX:T1 HEAT:I "
         "LANE:S COMP_NO:L",
         "SPLIT=P:SPLIT"},
        {"RTT4ONE",
         "MEET:T50 MEETSTART:D EVENT:T12 DISTANCE:T12 SCORE:T12 F_P:T1 SPLIT:L EX:T1 CONVERTED:T12 I_R:T1 BIRTH:D "
         "MISC:T4 INTEVENT:I INTDIST:L Age:I Convt:L EV_SPEC:T12 PLACE:I POINTS:S",
         "SPLIT=P:SPLIT"},
        {"RMEETR",
         "MEET:T50 MEETSTART:D EVENT:T22 DISTANCE:T12 TEAMCODE:T5 TEAM:T30 AGEGROUP:T15 SCORE:T12 F_P:T1 SPLIT:L "
         "EX:T1 LO_HI:I MTEV:T8 AGE:I LETTER:T1"
             + runners
             + " PLACE:I POINTS:S MISC:T4 IMPROV:T12 MEETEND:D INACTIVE:Y MEETID:L CONVT:L SEX:T1 TEAMID:L "
               "POTMEET:T50 POTDATE:D INTEVENT:I INTDIST:L CONVERTED:T12 EV_SPEC:T12 IN_OUT:T1 LAST:T20 FIRST:T20 "
               "INITIAL:T1 ID_NO:T17 BIRTH:D I_R:T1 GROUP:T3 SUBGR:T3 CLASS:T3 NAME:T43 ATHLETE:L EVENTSEX:T1 HEAT:I "
               "LANE:I",
         ""},
        {"MEET",
         "MEET:L+ MNAME:T50 START:D END:D AGEUP:D SINCE:D LOCATION:T45 REMARKS:T50 INDCHARGE:S RELCHARGE:S "
         "SURCHARGE:S MTYPE:T25 MAXRUNENT:I MAXFLDENT:I MAXRELENT:I MAXENT:I RESTRICTBEST:Y AGEGROUPS:T1 "
         "OUT_DOOR:T1 MEET_KIND:T3 ENFORCEQUALIFYING:Y MEET_PLACE:I TEAMS_IN:I TEAMSURCHARGE:S Instructions:T250 "
         "MEET_PLACE_MEN:I MEET_PLACE_WOMEN:I DeadLine:D ExportEntriesDate:D",
         ""},
        {"COACHES",
         "Coaches:L+ Team:L CPhone:T14 CEMail:T36 CName:T30 CTitle:T15 Cert1:T15 Cert2:T15 Cert3:T15 Cert4:T15 "
         "cCell:T20 PrimaryMale:Y PrimaryFemale:Y MaleOnly:Y FemaleOnly:Y cLastName:T20 cFirstName:T20 Export:Y "
         "Head:Y",
         "TEAM=P:Team"},
        {"TEAM",
         "Team:L+ TCode:T5 TName:T30 Short:T16 MailTo:T40 TAddr:T30 TCity:T30 TState:T3 TZip:T10 TCntry:T3 Day:T20 "
         "Eve:T20 Fax:T20 TType:T3 NumAth:L EMail:T50 ZU2000:Y MailType:T1 TEAM_REG:I AltAbbr:T6 Region:T3 "
         "Contact:T30",
         ""},
        {"RPTISDIN",
         "REASON:T1 MEETNAME:T50 MEETBEG:T10 MEETEND:T10 LSC:T3 TEAMCODE:T5 TEAMNAME:T30 EVSEX:T1 DIST:T12 "
         "EVENT:T15 LO_HI:I P_TIME:T12 P_CORS:T1 F_TIME:T12 F_CORS:T1 AGE:T2 SEX:T1 BIRTH:T10 LN:T20 FN:T20 MI:T1 "
         "ID_NO:T17 IntEVENT:I IntDIST:I",
         ""},
        {"RPTRSDIN",
         "REASON:T1 MEETNAME:T50 MEETBEG:T10 MEETEND:T10 LSC:T2 TEAMCODE:T5 TEAMNAME:T30 EVSEX:T1 DIST:T12 "
         "EVENT:T15 LO_HI:I P_TIME:T8 P_CORS:T1 F_TIME:T8 F_CORS:T1 "
             + Each("ANAME(%1)", 1, 8, "T41") + ' ' + Each("AAGE(%1)", 1, 8, "T2") + ' ' + Each("ASEX(%1)", 1, 8, "T1") + ' '
             + Each("ABIRTH(%1)", 1, 8, "T10") + ' ' + Each("AID_NO(%1)", 1, 8, "T17")
             + " LETTER:T1 RELAY:L+ IntEVENT:I IntDIST:I",
         "ZID=PU:RELAY"},
        {"IMPRULES", "REASON:T1 DESC:T50", "REASON=PU:REASON"},
        {"RSPLITS", "SPLITID:L " + Each("F(%1)", 0, 32, "T10"), "SPLITID=PU:SPLITID"},
        {"RSPREAD",
         "AGE:I LAST:T20 FIRST:T20 INITIAL:T1 SEX:T1 INACTIVE:Y " + Each("Dis%1", 0, 21, "T12") + ' ' + Each("EV%1", 0, 21, "T12")
             + ' ' + Each("F%1", 0, 21, "T21") + ' ' + Each("Std%1", 0, 21, "T4")
             + " LO_HI:I CLASS:T3 NAME:T45 MEETSTART:D AGEGROUP:T15",
         ""},
        {"BESTRELAY",
         "Meet:T50 MeetStart:D Event:T20 Distance:T5 Score:T12 Letter:T1 AthID:L Age:I Seq:B TeamID:L TeamCode:T5 "
         "Lo_Hi:I Sex:T1 intEvent:I",
         "ATHLETE=:AthID"},
        {"RPREDICT",
         "AGE:I ATHLETE:L TEAM:T5 NAME:T43 SEX:T1 DIST:T12 EVENT:T15 MTEV:T8 LO_HI:I IntEVENT:I IntDIST:I I_R:T1 "
         "SCORE:T12 SCORECONVT:T12 CONVT:L POINTS:S COUNTER:L+",
         "CONVT=:MTEV,CONVT"},
        {"REGTYPE", "TEAM:T30 PREVTOTAL:I CURRTOTAL:I" + categories, ""},
        {"RPTWINKS",
         "rev_date:D header1:T78 header2:T78 DateLine:T78 Title:T88 GirlSex:T10 BoySex:T10 OpenEvent:T6 SortBy:T10 "
         "Language:T8 Total1:I Total2:I TeamLine:T78 MeetLine:T78 MiscLine:T78 License:T78",
         ""},
        {"RCUSTOM", "HEADER:T135 LINE1:T135 LINE2:T135 LINE3:T135", ""},
        {"RPTENTIMP",
         "REASON:T1 LSC:T3 TEAMCODE:T5 TEAMNAME:T30 MtEv:I MtEvX:T1 CurrSEX:T1 CurrDIST:T12 CurrEVENT:T15 "
         "CurrLO_HI:I CurrDIV:T3 ImpSEX:T1 ImpDIST:T12 ImpEVENT:T15 ImpLO_HI:I ImpDIV:T3 AGE:T2 SEX:T1 BIRTH:T10 "
         "LN:T20 FN:T20 MI:T1 ID_NO:T17",
         ""},
        {"CODE", "Abbr:T3 Desc:T30 Code:L+ Type:B", "ZID=PU:Abbr,Type"},
    };
}

// Turns a field of the database back into the notation of the expected layouts. Both sides must
// use the same letters, or each field of that type would differ.
QString TypeCode(const db::Field& f)
{
    switch (f.Type()) {
    case db::dbText: return QStringLiteral("T%1").arg(f.Size());
    // The auto-increment attribute is looked at for Long fields alone, the one type the layouts
    // mark with "+".
    case db::dbLong: return (f.Attributes() & db::dbAutoIncrField) ? QStringLiteral("L+") : QStringLiteral("L");
    case db::dbInteger: return QStringLiteral("I");
    case db::dbByte: return QStringLiteral("B");
    case db::dbBoolean: return QStringLiteral("Y");
    case db::dbDate: return QStringLiteral("D");
    case db::dbSingle: return QStringLiteral("S");
    // A type outside the notation yields a text that matches no expected layout, so the comparison
    // fails and prints the type's number.
    default: return QStringLiteral("?%1").arg(f.Type());
    }
}

// Lists the fields in the order the collection gives them, so a field in the wrong place fails the
// comparison as much as a missing one.
QString FieldsOf(const QString& table)
{
    const db::FieldCollection fields = gRptDb.TableDefs().Item(table).Fields();
    QStringList out;
    for (int i = 0; i < fields.Count(); ++i)
        out << fields.Item(i).Name() + QLatin1Char(':') + TypeCode(fields.Item(i));
    return out.join(QLatin1Char(' '));
}

QString IndexesOf(const QString& table)
{
    const db::IndexCollection indexes = gRptDb.TableDefs().Item(table).Indexes();
    QStringList out;
    for (int i = 0; i < indexes.Count(); ++i) {
        // The flags are written P before U, and the fields in their order within the index, since
        // SEX,AGEGROUP and AGEGROUP,SEX would be different indexes.
        const db::Index ix = indexes.Item(i);
        QStringList names;
        for (const db::IndexFieldDef& f : ix.Fields())
            names << f.name;
        out << ix.Name() + QLatin1Char('=') + (ix.Primary() ? QStringLiteral("P") : QString())
                   + (ix.Unique() ? QStringLiteral("U") : QString()) + QLatin1Char(':') + names.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}

QStringList TableNames()
{
    QStringList out;
    // The collection is fetched on each call, so a test may ask again after tables were dropped or
    // made.
    const db::TableDefCollection tables = gRptDb.TableDefs();
    for (int i = 0; i < tables.Count(); ++i)
        out << tables.Item(i).Name();
    return out;
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class ReportDatabaseTest : public ReportsTest {};

TEST_F(ReportDatabaseTest, NewFileHoldsEveryTableInCreationOrderAsLaidOut)
{
    // A leftover work file under the name the compaction uses must not get in its way; further
    // down the test expects it to be gone.
    writeFile(homeFile("Reports/TFNEWRPT.MDB"), "left by an earlier run");
    makeNewReportDatabase();
    const std::vector<Expected> expected = Expectations();
    QStringList names;
    for (const Expected& e : expected)
        names << e.table;
    // Guards the expected list itself: without it, a table missing both here and in the program
    // would go unnoticed.
    EXPECT_EQ(names.size(), 26);
    QStringList made;
    for (const ReportTableEntry& t : ReportDatabaseTables())
        made << QString::fromLatin1(t.name);
    EXPECT_EQ(made, names); // the order the check makes them in
    // The collection gives its tables by name without regard to case, not in creation order, so
    // the expected names are sorted the same way before they are compared.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(TableNames(), sorted);
    for (const Expected& e : expected) {
        EXPECT_EQ(FieldsOf(e.table), e.fields) << e.table.toStdString();
        EXPECT_EQ(IndexesOf(e.table), e.indexes) << e.table.toStdString();
    }
    // Compacted once through its work file, kept from other users, open for this program alone.
    EXPECT_FALSE(QFileInfo::exists(homeFile("Reports/TFNEWRPT.MDB")));
    EXPECT_EQ(gRptPath, homeFile("Reports/DIRaruriz.MDB"));
    const QFileDevice::Permissions mode = QFile::permissions(gRptPath);
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The mask must come out empty: a single bit for the group or for others fails the test.
    EXPECT_FALSE(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_TRUE(gRptDb.IsOpen());
    EXPECT_TRUE(gRptDb.IsExclusive());
    // Making the database also loads the reason codes, so IMPRULES is already filled.
    EXPECT_EQ(rows("IMPRULES"), 6);
}

// Defaults and the acceptance of empty text are not part of the layout strings, so rows are
// inserted to see them. The last split, '1:02:03.45', has ten characters, exactly the width of the
// F fields of RSPLITS.
TEST_F(ReportDatabaseTest, FieldPropertiesFollowTheDefaultsStep)
{
    // Work tables take empty text and read 0 for an Integer left out; BESTRELAY refuses empty text.
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT, LAST, MISC) VALUES (0, '', '')");
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT) VALUES (0)"); // the SPLIT index admits repeated keys
    EXPECT_EQ(scalar(gRptDb, "SELECT PLACE FROM RMEETI").nzLong(), 0);
    // A Long left out is Null here, unlike the Integer above. ATHLETE in RATHINFO is a Long too
    // and yet reads 0, so the default depends on the table and field and not on the type alone.
    EXPECT_TRUE(scalar(gRptDb, "SELECT CONVT FROM RMEETI").isNull());
    gRptDb.Execute("INSERT INTO RATHINFO (NAME) VALUES ('Ann')");
    EXPECT_EQ(scalar(gRptDb, "SELECT ATHLETE FROM RATHINFO").nzLong(), 0);
    gRptDb.Execute("INSERT INTO RPREDICT (NAME) VALUES ('a')");
    gRptDb.Execute("INSERT INTO RPREDICT (NAME) VALUES ('b')");
    // The counter is filled by the engine and starts at 1 in a new table; neither insert names it.
    EXPECT_EQ(column("SELECT COUNTER FROM RPREDICT", "COUNTER"), (QStringList{"1", "2"}));
    // dbFailOnError asks for the refusal to be raised. If the insert succeeds, the next statement
    // records the failure, and the error number makes sure it was refused for the empty text and
    // not for another reason.
    try {
        gRptDb.Execute("INSERT INTO BESTRELAY (Meet) VALUES ('')", db::dbFailOnError);
        ADD_FAILURE() << "BESTRELAY took an empty text";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.number(), db::errZeroLength);
    }
    // An hour's split fits its field.
    gRptDb.Execute("INSERT INTO RSPLITS (SPLITID, [F(0)]) VALUES (1, '1:02:03.45')");
}

TEST_F(ReportDatabaseTest, CompleteFileIsLeftAsItIs)
{
    // A marker row: had the check made the table again, the row would be gone.
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT, LAST) VALUES (7, 'Kept')");
    // One code is taken away so that the count of six further down can come only from a fresh
    // load, not from rows that were left alone.
    gRptDb.Execute("DELETE * FROM IMPRULES WHERE REASON='P'");
    // The check takes a panel for its status text; null means there is none to write to.
    ASSERT_TRUE(CheckReportDatabase(nullptr));
    EXPECT_EQ(rows("RMEETI"), 1);
    EXPECT_EQ(TableNames().size(), 26);
    // The reason codes are read afresh at every start.
    EXPECT_EQ(rows("IMPRULES"), 6);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportDatabaseTest, MissingOrDifferentTablesAreMadeAgain)
{
    // One row goes into each of three tables to tell the kept from the remade: RMEETR and REVENT
    // must still have theirs afterwards, while RMEETI loses a column and with it the row.
    gRptDb.Execute("INSERT INTO RMEETR (SPLIT) VALUES (1)");
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT) VALUES (1)");
    gRptDb.Execute("INSERT INTO REVENT (Meet) VALUES (1)");
    gRptDb.TableDefs().Delete("RCUSTOM");
    // A name that differs only in case is the same table.
    gRptDb.TableDefs().Item("REVENT").SetName("revent");
    // A table laid out otherwise: one field short, one field of another size, a missing index.
    gRptDb.Execute("ALTER TABLE RMEETI DROP COLUMN COMP_NO");
    // Narrows one field from 10 to 8. The field's name and position stay as they were, so the
    // check has to compare sizes as well.
    gRptDb.Execute("ALTER TABLE RSPLITS ALTER COLUMN [F(3)] TEXT(8)");
    // The fields of BESTRELAY remain right, so the missing index is the one thing that gives it
    // away.
    gRptDb.Execute("DROP INDEX ATHLETE ON BESTRELAY");
    // An index a report adds while it runs is no difference.
    gRptDb.Execute("CREATE INDEX ATH ON RMEETR (ATHLETE)");

    ASSERT_TRUE(CheckReportDatabase(nullptr));
    EXPECT_TRUE(messages().isEmpty());
    const std::vector<Expected> expected = Expectations();
    for (const Expected& e : expected) {
        EXPECT_EQ(FieldsOf(e.table), e.fields) << e.table.toStdString();
        // RMEETR keeps the extra index ATH, so its indexes rightly differ from the expected text
        // and are not compared.
        if (e.table != "RMEETR") {
            EXPECT_EQ(IndexesOf(e.table), e.indexes) << e.table.toStdString();
        }
    }
    // A remade table comes back empty; rows are not carried over from the one it replaces.
    EXPECT_EQ(rows("RMEETI"), 0);
    EXPECT_EQ(rows("RMEETR"), 1);
    EXPECT_EQ(rows("REVENT"), 1);
    // Looking it up by "REVENT" finds the table whatever its case, and the name it was given
    // stays. Together with the kept row this shows it was not made again.
    EXPECT_EQ(gRptDb.TableDefs().Item("REVENT").Name(), QStringLiteral("revent"));
}

TEST_F(ReportDatabaseTest, FailedCreatorLeavesNoHalfTable)
{
    // The creator gets as far as appending its table and then reports failure. Its false must undo
    // what it did, otherwise the next check would find a table with one field.
    const bool ok = CreateInReportTransaction([] {
        db::TableDef td = gRptDb.CreateTableDef("HALFMADE");
        td.Fields().Append(td.CreateField("A", db::dbLong));
        gRptDb.TableDefs().Append(td);
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(ReportTableExists("HALFMADE"));
    // The transaction has to be closed on the failing path as well, or later work would run inside
    // it.
    EXPECT_EQ(gRptDb.TransactionDepth(), 0);
}

TEST_F(ReportDatabaseTest, StatusPanelTellsTheCheck)
{
    ui::Panel3D panel;
    // The panel stands alone without a form, and the caption is read after the check, so the text
    // is left in place when the check ends.
    ASSERT_TRUE(CheckReportDatabase(&panel));
    EXPECT_EQ(panel.caption(), QStringLiteral("Checking Report tables..."));
}

TEST_F(ReportDatabaseTest, DamagedFileIsReportedAndMadeAnew)
{
    // Closed first, so that the file can be overwritten while no connection holds it.
    CloseReportsDB();
    writeFile(gRptPath, "not a database at all");
    writeFile(homeFile("Reports/TFNEWRPT.MDB"), "left by an earlier run");
    host.queueAnswer(ui::vbOK);
    // False although a usable file exists afterwards: the result tells that the check met a
    // problem, not that the database is missing.
    EXPECT_FALSE(CheckReportDatabase(nullptr));
    // An assertion that stops the test, because first() on an empty list would be invalid.
    ASSERT_EQ(messages().size(), 1);
    // Compared by its beginning, since more text may follow. The two blanks stand around a table
    // name that is empty here.
    EXPECT_TRUE(messages().first().startsWith("Problem Creating the  Table\r\n")) << messages().first().toStdString();
    EXPECT_EQ(TableNames().size(), 26);
    EXPECT_FALSE(QFileInfo::exists(homeFile("Reports/TFNEWRPT.MDB")));
    // The next start finds it whole.
    host.clear();
    // The messages were cleared just before, so an empty list now speaks for this second check
    // alone.
    EXPECT_TRUE(CheckReportDatabase(nullptr));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportDatabaseTest, SetupDialogReportsAFailedCheck)
{
    sys::EnsureProgramFolder(); // the seed files of the system database
    // Without the file the reason codes cannot be loaded, which is enough to make the whole check
    // fail.
    QFile::remove(homeFile("ksimprul.txt"));
    frmSetup setup;
    for (int i = 0; i < 3; ++i) // the missing file, the failed table, the failed check
        host.queueAnswer(ui::vbOK);
    setup.CheckAllTables();
    // The messages run from the cause outwards: the loader, then the table it was filling, then
    // the dialog that asked for the check.
    EXPECT_EQ(messages(), (QStringList{"Required ksimprul.txt file not found.",
                                       "Problem Creating the Report Import Reasons Table\r\n", "Error checking Report Tables"}));
}

TEST_F(ReportDatabaseTest, RebuildMakesTheDeletedFileAnew)
{
    // While the file is there it is reopened and keeps its rows.
    gRptDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('V', 'Varsity', 0)");
    // The row inserted above serves as the marker: it survives a reopening and would be lost if
    // the file were made anew.
    RebuildReportDatabase();
    EXPECT_EQ(rows("CODE"), 1);
    // Deleted, as the repair does, it comes back new with every table.
    CloseReportsDB();
    // The database is closed before the file is removed, and the result is asserted because a file
    // still there would simply be reopened.
    ASSERT_TRUE(QFile::remove(gRptPath));
    writeFile(homeFile("Reports/ZIZazever.MDB"), "x");
    RebuildReportDatabase();
    EXPECT_TRUE(gRptDb.IsOpen());
    EXPECT_EQ(TableNames().size(), 26);
    // The Varsity row is gone, so this really is a new file and not the old one opened again.
    EXPECT_EQ(rows("CODE"), 0);
    EXPECT_FALSE(QFileInfo::exists(homeFile("Reports/ZIZazever.MDB")));
    EXPECT_TRUE(messages().isEmpty());
}

// The report database holds scratch rows every report writes again: its commits do not wait for
// the disk, however it was opened. The team database's still do.
TEST_F(ReportDatabaseTest, OnlyTheReportFileSkipsTheWaitForTheDisk)
{
    // SQLite keeps this setting per connection and not in the file, so each way of opening has to
    // set it again. 0 is OFF and 2 is FULL.
    const auto synchronous = [](db::Database& d) {
        db::Recordset rs = d.OpenRecordsetNative(QStringLiteral("PRAGMA synchronous"));
        const qint64 mode = rs.Value(0).nzLong();
        rs.Close();
        return mode;
    };
    // The ways run in this order on the same database, each starting from what the one before
    // left. Those that need a closed or deleted file arrange it themselves.
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"the start's check of the file", [] { ASSERT_TRUE(CheckReportDatabase(nullptr)); }},
        {"a file made new",
         [] {
             CloseReportsDB();
             ASSERT_TRUE(QFile::remove(gRptPath));
             ASSERT_TRUE(CheckReportDatabase(nullptr));
         }},
        {"the rebuild after a repair", [] { RebuildReportDatabase(); }},
        {"a report's run",
         [] {
             // Closed beforehand, so the report's run has to open the file by itself.
             CloseReportsDB();
             RunReport(sys::ProgramFolder() + "/Reports/TFAthleteInfo.rpt");
         }},
    };
    for (const auto& [what, open] : openings) {
        SCOPED_TRACE(what);
        open();
        // An ASSERT inside one of the lambdas leaves just that lambda, so the state is checked
        // once more here before the settings are read.
        ASSERT_TRUE(gRptDb.IsOpen());
        EXPECT_EQ(synchronous(gRptDb), 0);
        // Asked in each round, so that an opening which also relaxed the team database would be
        // caught.
        EXPECT_EQ(synchronous(gDb), 2);
    }
}

TEST_F(ReportDatabaseTest, PersonalDataIsEmptiedAtTheEnd)
{
    // One row in each of the three tables that hold personal data, and one in RMEETI as the
    // counterpart that must stay.
    gRptDb.Execute("INSERT INTO RATHINFO (NAME, MEDCONDITION) VALUES ('Ann', 'Asthma')");
    gRptDb.Execute("INSERT INTO RCUSTOM (LINE1) VALUES ('Ann  555-0100')");
    gRptDb.Execute("INSERT INTO ATHRECR (Athlete, HS_Phone) VALUES (1, '555-0100')");
    gRptDb.Execute("INSERT INTO RMEETI (SPLIT) VALUES (1)");
    EmptyPersonalReportTables();
    EXPECT_EQ(rows("RATHINFO"), 0);
    EXPECT_EQ(rows("RCUSTOM"), 0);
    EXPECT_EQ(rows("ATHRECR"), 0);
    EXPECT_EQ(rows("RMEETI"), 1); // other work tables keep their rows until their next report
}

// A work table of the report database is emptied or dropped with the connection's handling of
// freed pages as it was; the personal tables emptied at the end leave none of their text in the
// file where deletes overwrite what they free.
TEST_F(ReportDatabaseTest, WorkTablesGoWithTheConnectionAsItWasAndPersonalDataLeavesTheFile)
{
    // Reads SQLite's secure_delete of this connection: 0 is off, 1 on and 2 fast. The start value
    // of -1 matches none of them, so a query without a row cannot pass for a setting.
    const auto setting = [] {
        qint64 v = -1;
        gRptDb.ForEachRowNative("PRAGMA secure_delete", {}, [&](const std::vector<db::Variant>& row) {
            v = row[0].nzLong();
            return false;
        });
        return v;
    };
    // Searches the raw bytes of the file, where text of deleted rows can remain although no query
    // returns it. A file that cannot be opened also gives false.
    const auto fileHolds = [](const char* text) {
        QFile f(gRptPath);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    // Each of the three settings is tried, because emptying may switch the setting for its own
    // work and must then bring back the one it found, not a fixed value.
    for (const auto& [pragma, value] : {std::pair{"ON", 1}, std::pair{"FAST", 2}, std::pair{"OFF", 0}}) {
        gRptDb.ExecuteNative(QStringLiteral("PRAGMA secure_delete=") + pragma);
        gRptDb.Execute("INSERT INTO RMEETI (SPLIT) VALUES (1)");
        gRptDb.EmptyScratchTable("RMEETI");
        EXPECT_EQ(rows("RMEETI"), 0) << pragma;
        EXPECT_EQ(setting(), value) << pragma;
        // The copy is made by a query, so the drop is tried on a table that is not one of the 26.
        gRptDb.Execute("SELECT RMEETI.SPLIT INTO SCRATCHCOPY FROM RMEETI");
        gRptDb.DropScratchTable("SCRATCHCOPY");
        // The collection is read again before it is asked, so the answer reflects the database
        // after the drop.
        gRptDb.TableDefs().Refresh();
        EXPECT_FALSE(gRptDb.TableDefs().Contains("SCRATCHCOPY")) << pragma;
        EXPECT_EQ(setting(), value) << pragma;
    }
    // Rows over many pages, so that emptying the table frees pages and not only clears its first.
    gRptDb.ExecuteNative("PRAGMA secure_delete=ON");
    {
        // One transaction for the 300 rows saves a commit for each, and the block ends it before
        // the file is read.
        db::Transaction fill(gRptDb);
        for (int i = 0; i < 300; ++i)
            gRptDb.Execute("INSERT INTO RATHINFO (NAME, MEDCONDITION) VALUES (?, 'Qzxasthmaxq')", 0,
                           {db::Variant(QStringLiteral("Ann %1").arg(i))});
        fill.commit();
    }
    // Without this the last expectation would prove little: the text must first be seen in the
    // file for its absence to mean anything.
    ASSERT_TRUE(fileHolds("Qzxasthmaxq"));
    EmptyPersonalReportTables();
    EXPECT_EQ(rows("RATHINFO"), 0);
    EXPECT_FALSE(fileHolds("Qzxasthmaxq"));
}

// --- Reason codes ---------------------------------------------------------------------------------

TEST(ReasonLines, ValuesAreReadOneRecordALine)
{
    // A description may hold commas, quoted or not, so the line is divided at the first separating
    // comma alone. Blanks around a value and the quotes themselves are dropped, and a code without
    // a comma has an empty description.
    const struct {
        const char* line;
        const char* code;
        const char* description;
    } cases[] = {
        {R"("1","Result already on file")", "1", "Result already on file"},
        {R"("4","Team, or athlete, not on file")", "4", "Team, or athlete, not on file"},
        {R"(P,Relay not imported, relay option off)", "P", "Relay not imported, relay option off"},
        {R"(  A ,  "Athlete not found"  )", "A", "Athlete not found"},
        {R"(E)", "E", ""},
    };
    for (const auto& c : cases) {
        const auto [code, description] = ParseReasonLine(QString::fromLatin1(c.line));
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.line;
        EXPECT_EQ(description, QString::fromLatin1(c.description)) << c.line;
    }
}

TEST_F(ReportDatabaseTest, ReasonCodesRefusedByTheTableAreShownAndSkipped)
{
    // Two of the lines can be stored, the first and the last. The second "1" breaks the unique
    // index, "XY" is too long for the one-character code, and 51 letters exceed the 50 of DESC.
    // The blank line is passed over without a message, and the last line counts although no line
    // end follows it.
    writeFile(homeFile("ksimprul.txt"), "\"1\",\"First, kept\"\r\n\r\n\"1\",\"Again\"\r\n\"XY\",\"Too long\"\r\n"
                                        "\"4\",\""
                                            + QByteArray(51, 'd') + "\"\r\n\"P\",\"Relays\"");
    for (int i = 0; i < 3; ++i) // each refused line
        host.queueAnswer(ui::vbOK);
    // Refused lines do not make the load fail; it goes on to the next line and returns true.
    EXPECT_TRUE(LoadImpRules());
    EXPECT_EQ(messages().size(), 3);
    EXPECT_EQ(column("SELECT * FROM IMPRULES ORDER BY REASON", "DESC"), (QStringList{"First, kept", "Relays"}));

    // A file that is gone leaves the codes loaded before.
    host.clear();
    QFile::remove(homeFile("ksimprul.txt"));
    host.queueAnswer(ui::vbOK);
    // Here the result is false, and the old rows must still be there, so the table may not be
    // emptied before the file is known to exist.
    EXPECT_FALSE(LoadImpRules());
    EXPECT_EQ(messages(), QStringList{"Required ksimprul.txt file not found."});
    EXPECT_EQ(rows("IMPRULES"), 2);

    // An empty file empties the table.
    host.clear();
    writeFile(homeFile("ksimprul.txt"), "");
    // An empty file is a valid one without codes: the load succeeds, asks nothing and leaves no
    // rows, in contrast to the missing file above.
    EXPECT_TRUE(LoadImpRules());
    EXPECT_EQ(rows("IMPRULES"), 0);
}

TEST_F(ReportDatabaseTest, ShippedReasonCodesDescribeEveryCodeTheProgramWrites)
{
    // Works on the codes loaded when the fixture made the database. Sorted as text, the digits
    // come before the letters.
    EXPECT_EQ(column("SELECT * FROM IMPRULES ORDER BY REASON", "REASON"), (QStringList{"1", "4", "A", "E", "I", "P"}));
    for (const QString& d : column("SELECT * FROM IMPRULES", "DESC"))
        EXPECT_FALSE(d.isEmpty());
}

} // namespace
