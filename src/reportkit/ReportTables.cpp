/*
 * Describes the report database's work tables as data, and creates, looks up and checks tables
 * from those descriptions. The layouts are built once, on first use, and the creators and the
 * table list both find them by name, so a name must be spelt alike in the layout, its creator and
 * its list entry. Creation runs inside a transaction on gRptDb, which is kept only when the
 * creator succeeds. Some tables are copies of team tables instead; their layouts come from the
 * team side and are adapted when asked for. Column order is part of a layout, since the check
 * compares by position and some code writes by position.
 */
#include "reportkit/ReportTables.h"

#include "data/CreateTable.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reportkit/ReportHeader.h"

#include <deque>
#include <stdexcept>

namespace ks {

namespace {

// Named one by one: a file-local Text of another file of the same unity batch must not hide them.
using schema::Bool;
using schema::Byte;
using schema::Date;
using schema::Descending;
using schema::Double;
using schema::Integer;
using schema::Long;
using schema::Plain;
using schema::Primary;
using schema::PrimaryNotUnique;
using schema::Single;
using schema::Text;
using schema::Unique;

// Names made by the numbered layouts ("F(12)", "ANAME3") live here for the whole run, since the
// layouts hold plain character pointers.
const char* Keep(const QString& name)
{
    // A deque leaves its elements in place as it grows, so pointers handed out earlier stay good.
    // Each call adds an entry that is never removed; that stays bounded because the layouts using
    // it are built once.
    static std::deque<QByteArray> names;
    names.push_back(name.toLatin1());
    return names.back().constData();
}

// Makes the name of one column in a numbered family: ("F", 12, true) gives "F(12)" and ("ANAME",
// 3) gives "ANAME3". Use it only while building layouts that are kept, since each call stores
// another name through Keep.
const char* Numbered(const char* prefix, int n, bool parenthesised = false)
{
    const QString p = QString::fromLatin1(prefix);
    return Keep(parenthesised ? QStringLiteral("%1(%2)").arg(p).arg(n) : p + QString::number(n));
}

// Common start of the work table layouts, which all belong to the report database. Members not set
// here keep the defaults of TableSpec; a layout that needs another value changes it on the
// returned object, as RATHINFO and BESTRELAY do.
TableSpec Work(const char* name, const char* creator, CreateErrors errors, std::vector<FieldSpec> fields,
               std::vector<IndexSpec> indexes = {})
{
    TableSpec t;
    t.name = name;
    t.creator = creator;
    t.database = SchemaDb::Report;
    t.fields = std::move(fields);
    t.indexes = std::move(indexes);
    t.errors = errors;
    return t;
}

// The athlete columns the two meet grids begin with.
std::vector<FieldSpec> GridAthleteFields()
{
    // Both grids count on these eight columns standing first. Adding one here moves every later
    // column of RENTRYSS and RELIGIBL, and existing tables then no longer match their layouts.
    return {Integer("Age"),   Text("LAST", 20), Text("FIRST", 20), Text("INITIAL", 1),
            Text("NAME", 43), Text("SEX", 1),   Bool("INACTIVE"),  Text("ID_NO", 17)};
}

// The athlete information layout, put together in stages because two runs of numbered columns sit
// between the single ones. The order of the stages is the order of the columns, so they cannot be
// merged or sorted without changing the table.
TableSpec AthInfo()
{
    // clang-format off
    std::vector<FieldSpec> f = {
        Text("TEAM", 5), Long("TEAMID"), Text("GROUPCODES", 7), Text("NAME", 43), Text("SEX", 1), Date("BIRTH"),
        Integer("AGE"), Text("CLASS", 3), Text("ID_NO", 17), Text("STATE", 3), Text("MAILTO", 40), Text("ADDR", 30),
        Text("SECADDR", 30), Text("CITYSTZIP", 46), Text("CNTRY", 20), Text("EMAIL", 50), Text("MAILTO2", 40),
        Text("ADDR2", 30), Text("SECADDR2", 30), Text("CITYSTZIP2", 46), Text("CNTRY2", 20), Text("EMAIL2", 50),
        Text("DAYP1", 20), Text("EVEP1", 20), Text("FAXP1", 20), Text("DAYP2", 20), Text("EVEP2", 20),
        Text("FAXP2", 20), Long("ATHLETE").byDefault("0"), Bool("INACTIVE"), Date("RegDate"), Text("PREF", 20),
        Text("LSC", 3), Text("TNAME", 30), Text("MEDCONDITION", 120), Text("MEDICATION", 120),
        Text("DOCTORNAME", 30), Text("DOCTORPHONE", 20), Text("EMERCONTACT", 30), Text("EMERPHONE", 20)};
    // clang-format on
    for (int n = 1; n <= 3; ++n) {
        // Prompt and value alternate: CUSPROMPT1, CUSVALUE1, CUSPROMPT2 and so on.
        f.push_back(Text(Numbered("CUSPROMPT", n), 20));
        f.push_back(Text(Numbered("CUSVALUE", n), 20));
    }
    for (const FieldSpec& x :
         {Text("LAST", 20),          Text("FIRST", 20),         Text("INITIAL", 1),          Text("CITY", 20),
          Text("ZIP", 10),           Long("COMP_NO"),           Text("CellP1P2", 20),        Text("EveP1P2", 20),
          Text("EMail1P2", 50),      Text("EMail2P2", 50),      Text("PrimaryLast", 20),     Text("PrimaryFirst1", 20),
          Text("PrimaryFirst2", 20), Text("SecondaryLast", 20), Text("SecondaryFirst1", 20), Text("SecondaryFirst2", 20),
          Text("CellP2P2", 20),      Text("EveP2P2", 20),       Text("CellAthlete", 20),     Text("EMailAthlete", 50),
          Text("Middle", 20),        Text("CellP1", 20),        Text("CellP2", 20),          Text("REG2", 17),
          Text("REG1PROMPT", 9),     Text("REG2PROMPT", 9)})
        f.push_back(x);
    // Pairs 4 to 8 do not follow pair 3 but stand at the end of the table. Their names are in
    // mixed case, which makes no difference to ReportTableMatches, whereas moving them up beside
    // the first three would.
    for (int n = 4; n <= 8; ++n) {
        f.push_back(Text(Numbered("CusPrompt", n), 20));
        f.push_back(Text(Numbered("CusValue", n), 20));
    }
    TableSpec t =
        Work("RATHINFO", "CreateRptAthInfoTable", CreateErrors::ContinueSteps, std::move(f), {Plain("ATHLETE", {"ATHLETE"})});
    t.defaultsName = "RAthInfo";
    return t;
}

// The entry spreadsheet grid: eleven leading columns, then F(0) to F(142), so F(k) is at position
// 11 + k counted from 0. The first 120 numbered columns make 24 slots of five. F(115) begins the
// last slot and is 12 wide, while F(120) belongs to the tail and is 15 wide although 120 divides
// by five.
TableSpec EntrySpreadsheet()
{
    std::vector<FieldSpec> f = GridAthleteFields();
    for (const FieldSpec& x : {Integer("LO_HI"), Text("CLASS", 3), Text("AGEGROUP", 15)})
        f.push_back(x);
    // Slots of five columns: the event's label (12), then four of 15; the tail is all 15.
    for (int k = 0; k <= 142; ++k)
        f.push_back(Text(Numbered("F", k, true), k % 5 == 0 && k < 120 ? 12 : 15));
    return Work("RENTRYSS", "CreateRptEntrySSTable", CreateErrors::ContinueSteps, std::move(f));
}

// The eligibility grid. F(0) to F(95) come straight after the athlete columns, in threes of widths
// 12, 15 and 15, so F(k) is at position 8 + k counted from 0. Three other columns separate them
// from the second run, F(101) to F(116), where slot s is at position 107 + s. There are no columns
// F(96) to F(100), so a loop over the numbers must not run across that gap.
TableSpec Eligibility()
{
    std::vector<FieldSpec> f = GridAthleteFields();
    for (int k = 0; k <= 95; ++k)
        f.push_back(Text(Numbered("F", k, true), k % 3 == 0 ? 12 : 15));
    for (const FieldSpec& x : {Integer("LO_HI"), Text("CLASS", 3), Text("AGEGROUP", 15)})
        f.push_back(x);
    // Heat and lane of each of the 16 slots; the names go on from F(101).
    for (int s = 0; s <= 15; ++s)
        f.push_back(Text(Numbered("F", 101 + s, true), 8));
    return Work("RELIGIBL", "CreateRptEligTable", CreateErrors::ContinueSteps, std::move(f));
}

// The spread sheet layout. Its numbered columns have no parentheses and stand family by family, 22
// in each: Dis0 to Dis21, then EV0 to EV21, then the F and Std columns. After the six leading
// columns, F5 is therefore at position 6 + 44 + 5 = 55 counted from 0.
TableSpec Spread()
{
    std::vector<FieldSpec> f = {Integer("AGE"),     Text("LAST", 20), Text("FIRST", 20),
                                Text("INITIAL", 1), Text("SEX", 1),   Bool("INACTIVE")};
    const std::pair<const char*, int> columns[] = {{"Dis", 12}, {"EV", 12}, {"F", 21}, {"Std", 4}};
    for (const auto& [prefix, size] : columns)
        for (int n = 0; n <= 21; ++n)
            f.push_back(Text(Numbered(prefix, n), size));
    for (const FieldSpec& x : {Integer("LO_HI"), Text("CLASS", 3), Text("NAME", 45), Date("MEETSTART"), Text("AGEGROUP", 15)})
        f.push_back(x);
    return Work("RSPREAD", "CreateRptSpreadTable", CreateErrors::ContinueSteps, std::move(f));
}

// One row for each individual result shown. SPLIT carries the key under which the result's
// formatted splits stand in RSPLITS, so its type has to stay the same as that of SPLITID there.
TableSpec IndividualMeet()
{
    std::vector<FieldSpec> f = {
        Text("MEET", 50),    Date("MEETSTART"),    Text("EVENT", 12),   Text("DISTANCE", 12), Text("LAST", 20),
        Text("FIRST", 20),   Text("INITIAL", 1),   Text("ID_NO", 17),   Long("TEAMID"),       Text("TEAMCODE", 5),
        Text("TEAM", 30),    Text("AGEGROUP", 15), Text("SCORE", 12),   Text("F_P", 1),       Long("SPLIT"),
        Text("EX", 1),       Integer("LO_HI"),     Text("MTEV", 8),     Text("SEX", 1),       Integer("AGE"),
        Date("BIRTH"),       Text("GROUP", 3),     Text("SUBGR", 3),    Integer("PLACE"),     Single("POINTS"),
        Text("MISC", 4),     Text("IMPROV", 12),   Date("MEETEND"),     Bool("INACTIVE"),     Long("MEETID"),
        Text("POTMEET", 50), Date("POTDATE"),      Text("I_R", 1),      Long("ATHLETES"),     Text("LETTER", 1),
        Long("CONVT"),       Text("DIVISION", 3),  Integer("INTEVENT"), Long("ATHLETE"),      Long("INTDIST"),
        Text("CLASS", 3),    Text("MEETTYPE", 3),  Text("TEAMTYPE", 3), Long("SORTORDER"),    Text("NAME", 43),
        Single("IEFee"),     Single("REFee"),      Byte("IE"),          Byte("RE"),           Text("CONVERTED", 12),
        Text("EV_SPEC", 12), Text("IN_OUT", 1),    Text("EVENTSEX", 1), Integer("HEAT"),      Single("LANE"),
        Long("COMP_NO")};
    // Score sheets and blank labels give many rows the same SPLIT: the index admits repeated keys.
    return Work("RMEETI", "CreateRptIndivMeetTable", CreateErrors::HonourAnswer, std::move(f),
                {PrimaryNotUnique("SPLIT", {"SPLIT"})});
}

// The relay counterpart of the individual results table, with eight legs in one row. The five
// columns of a leg stand together: leg n starts at position 15 + 5 * (n - 1) counted from 0, which
// puts ANAME3 at 25. RPTRSDIN arranges its legs the other way round, so positions worked out for
// one table do not fit the other.
TableSpec RelayMeet()
{
    std::vector<FieldSpec> f = {Text("MEET", 50),    Date("MEETSTART"), Text("EVENT", 22),    Text("DISTANCE", 12),
                                Text("TEAMCODE", 5), Text("TEAM", 30),  Text("AGEGROUP", 15), Text("SCORE", 12),
                                Text("F_P", 1),      Long("SPLIT"),     Text("EX", 1),        Integer("LO_HI"),
                                Text("MTEV", 8),     Integer("AGE"),    Text("LETTER", 1)};
    for (int n = 1; n <= 8; ++n) {
        f.push_back(Text(Numbered("ANAME", n), 44));
        f.push_back(Text(Numbered("AAGE", n), 3));
        f.push_back(Text(Numbered("ASEX", n), 1));
        f.push_back(Date(Numbered("ABIRTH", n)));
        f.push_back(Text(Numbered("AID_NO", n), 17));
    }
    for (const FieldSpec& x :
         {Integer("PLACE"),    Single("POINTS"),  Text("MISC", 4),     Text("IMPROV", 12),  Date("MEETEND"),
          Bool("INACTIVE"),    Long("MEETID"),    Long("CONVT"),       Text("SEX", 1),      Long("TEAMID"),
          Text("POTMEET", 50), Date("POTDATE"),   Integer("INTEVENT"), Long("INTDIST"),     Text("CONVERTED", 12),
          Text("EV_SPEC", 12), Text("IN_OUT", 1), Text("LAST", 20),    Text("FIRST", 20),   Text("INITIAL", 1),
          Text("ID_NO", 17),   Date("BIRTH"),     Text("I_R", 1),      Text("GROUP", 3),    Text("SUBGR", 3),
          Text("CLASS", 3),    Text("NAME", 43),  Long("ATHLETE"),     Text("EVENTSEX", 1), Integer("HEAT"),
          Integer("LANE")})
        f.push_back(x);
    return Work("RMEETR", "CreateRptRelayTable", CreateErrors::HonourAnswer, std::move(f));
}

// Relay legs for the import report, with parenthesised names and all dates and ages held as text.
// Fifteen columns come first and each family takes eight, so AAGE(3) is at position 15 + 8 + 2 =
// 25 counted from 0.
TableSpec RelayImport()
{
    std::vector<FieldSpec> f = {Text("REASON", 1), Text("MEETNAME", 50), Text("MEETBEG", 10),  Text("MEETEND", 10),
                                Text("LSC", 2),    Text("TEAMCODE", 5),  Text("TEAMNAME", 30), Text("EVSEX", 1),
                                Text("DIST", 12),  Text("EVENT", 15),    Integer("LO_HI"),     Text("P_TIME", 8),
                                Text("P_CORS", 1), Text("F_TIME", 8),    Text("F_CORS", 1)};
    // Five families of eight legs, each family whole before the next.
    const std::pair<const char*, int> families[] = {{"ANAME", 41}, {"AAGE", 2}, {"ASEX", 1}, {"ABIRTH", 10}, {"AID_NO", 17}};
    for (const auto& [family, size] : families)
        for (int leg = 1; leg <= 8; ++leg)
            f.push_back(Text(Numbered(family, leg, true), size));
    // RELAY is numbered by the database as rows are added and is also the primary key, so code
    // that adds rows has no key of its own to supply.
    for (const FieldSpec& x : {Text("LETTER", 1), Long("RELAY").autoIncrement(), Integer("IntEVENT"), Integer("IntDIST")})
        f.push_back(x);
    return Work("RPTRSDIN", "CreateRptRelayImportTable", CreateErrors::PlainMessage, std::move(f), {Primary("ZID", {"RELAY"})});
}

// SPLITID has to stay first and the 33 texts right behind it: AddSplitsToReport writes by
// position, from 1 for F(0) to 33 for F(32), and stops at its own constant kSplitFields. Change
// the number of columns in both places together. The primary key allows one row for each result.
TableSpec Splits()
{
    std::vector<FieldSpec> f = {Long("SPLITID")};
    // Ten characters: a split of an hour or more (1:02:03.45) fits.
    for (int n = 0; n <= 32; ++n)
        f.push_back(Text(Numbered("F", n, true), 10));
    return Work("RSPLITS", "CreateRptSplitsTable", CreateErrors::Report, std::move(f), {Primary("SPLITID", {"SPLITID"})});
}

// Twelve pairs of a category and its total, side by side after the three leading columns:
// CATEGORY1, TOTAL1, CATEGORY2, TOTAL2 and so on.
TableSpec RegType()
{
    std::vector<FieldSpec> f = {Text("TEAM", 30), Integer("PREVTOTAL"), Integer("CURRTOTAL")};
    for (int n = 1; n <= 12; ++n) {
        f.push_back(Text(Numbered("CATEGORY", n), 6));
        f.push_back(Integer(Numbered("TOTAL", n)));
    }
    return Work("REGTYPE", "CreateRptRegTypeTable", CreateErrors::ContinueSteps, std::move(f));
}

// Collects the layouts into the list that FindReportWorkTable searches. Names must differ by more
// than case, because the search returns the first match and would never reach a second one.
// ReportWorkTables calls this once and keeps the result.
std::vector<TableSpec> BuildWorkTables()
{
    std::vector<TableSpec> t;
    t.push_back(AthInfo());
    t.push_back(Work("REVENT", "CreateRptEventTable", CreateErrors::HonourAnswer,
                     {Long("Meet"), Text("MtEv", 8), Single("Fee"), Integer("Lo_Hi"), Text("Cut", 12), Long("MtEvent"),
                      Text("Distance", 12), Text("Event", 12), Text("Sex", 1), Text("I_R", 1), Text("Division", 3),
                      Text("AGEGROUP", 15), Text("EV_SPEC", 12)}));
    t.push_back(Work("RPTRECS", "CreateRptRecordsTable", CreateErrors::ContinueSteps,
                     // clang-format off
                     {Long("REC"), Text("EVENT", 12), Text("DISTANCE", 12), Integer("LO_HI"), Text("BRACKET", 15),
                      Text("SEX", 1), Text("I_R", 1), Text("RECTEXT", 39), Text("RECDATE", 12), Text("RECTIME", 12),
                      Text("NEWTEXT", 39), Text("NEWDATE", 12), Text("NEWTIME", 12), Integer("INTEVENT"),
                      Long("INTDIST"), Text("AFFILIATION", 24), Text("RELAYNAMES", 60), Text("EV_SPEC", 8),
                      Text("NEWAFFILIATION", 24), Text("NEWRELAYNAMES", 60), Text("RECCONVT", 12),
                      Text("NEWCONVT", 12), Text("AGEGROUP", 15), Long("ATHLETE"), Text("RECNAME", 15)}));
    {
        std::vector<FieldSpec> f = {Text("SEX", 1), Text("AGEGROUP", 15), Integer("INTEVENT"), Long("INTDIST"),
                                    Text("EV_SPEC", 12), Text("I_R", 1), Text("IN_OUT", 1)};
        // clang-format on
        for (int n = 1; n <= 7; ++n)
            f.push_back(Text(Numbered("RECTEXT", n), 108));
        // The columns of the index are listed in key order, and ReportTableMatches compares that
        // order too.
        t.push_back(Work("RPTMULTIRECS", "CreateRptMultiRecordsTable", CreateErrors::ContinueSteps, std::move(f),
                         {Plain("Records", {"SEX", "AGEGROUP", "INTEVENT", "INTDIST", "EV_SPEC", "IN_OUT"})}));
    }
    t.push_back(Work("RPTTSTD", "CreateRptStandardsTable", CreateErrors::ContinueSteps,
                     {Text("STANDARD", 8), Text("EVENT", 12), Text("DISTANCE", 12), Integer("LO_AGE"), Integer("HI_AGE"),
                      Text("SEX", 1), Text("I_R", 1), Text("SCORE", 12), Text("AGEGROUP", 15), Text("ENGLISH", 1),
                      Integer("BRACKET"), Text("EV_SPEC", 12)},
                     {Plain("STANDARD", {"STANDARD"})}));
    t.push_back(Eligibility());
    t.push_back(EntrySpreadsheet());
    t.push_back(IndividualMeet());
    // One athlete's results, with the same kind of index on SPLIT as RMEETI: the key may repeat
    // from row to row.
    t.push_back(Work("RTT4ONE", "CreateRptOneSwimmer", CreateErrors::HonourAnswer,
                     {Text("MEET", 50), Date("MEETSTART"), Text("EVENT", 12), Text("DISTANCE", 12), Text("SCORE", 12),
                      Text("F_P", 1), Long("SPLIT"), Text("EX", 1), Text("CONVERTED", 12), Text("I_R", 1), Date("BIRTH"),
                      Text("MISC", 4), Integer("INTEVENT"), Long("INTDIST"), Integer("Age"), Long("Convt"), Text("EV_SPEC", 12),
                      Integer("PLACE"), Single("POINTS")},
                     {PrimaryNotUnique("SPLIT", {"SPLIT"})}));
    t.push_back(RelayMeet());
    t.push_back(Work("RPTISDIN", "CreateRptIndivImportTable", CreateErrors::PlainMessage,
                     {Text("REASON", 1),   Text("MEETNAME", 50), Text("MEETBEG", 10), Text("MEETEND", 10), Text("LSC", 3),
                      Text("TEAMCODE", 5), Text("TEAMNAME", 30), Text("EVSEX", 1),    Text("DIST", 12),    Text("EVENT", 15),
                      Integer("LO_HI"),    Text("P_TIME", 12),   Text("P_CORS", 1),   Text("F_TIME", 12),  Text("F_CORS", 1),
                      Text("AGE", 2),      Text("SEX", 1),       Text("BIRTH", 10),   Text("LN", 20),      Text("FN", 20),
                      Text("MI", 1),       Text("ID_NO", 17),    Integer("IntEVENT"), Integer("IntDIST")}));
    t.push_back(RelayImport());
    t.push_back(Work("IMPRULES", "CreateImpRulesTable", CreateErrors::PlainMessage, {Text("REASON", 1), Text("DESC", 50)},
                     {Primary("REASON", {"REASON"})}));
    t.push_back(Splits());
    t.push_back(Spread());
    {
        // Held in a variable first, because one member has to be changed after Work has filled in
        // the rest.
        TableSpec best = Work("BESTRELAY", "CreateRptBestRelay", CreateErrors::HonourAnswer,
                              {Text("Meet", 50), Date("MeetStart"), Text("Event", 20), Text("Distance", 5), Text("Score", 12),
                               Text("Letter", 1), Long("AthID"), Integer("Age"), Byte("Seq"), Long("TeamID"), Text("TeamCode", 5),
                               Integer("Lo_Hi"), Text("Sex", 1), Integer("intEvent")},
                              {Plain("ATHLETE", {"ATHID"})});
        // ReportTableMatches reads this same flag: a BESTRELAY table whose text columns do admit
        // empty text is taken as not matching.
        best.fixDefaults = false; // its texts refuse empty text
        t.push_back(best);
    }
    // The index CONVT is led by MTEV, so walking it gives the rows of one MTEV together, in order
    // of CONVT within it.
    t.push_back(
        Work("RPREDICT", "CreateRptPredictTable", CreateErrors::ContinueSteps,
             {Integer("AGE"), Long("ATHLETE"), Text("TEAM", 5), Text("NAME", 43), Text("SEX", 1), Text("DIST", 12),
              Text("EVENT", 15), Text("MTEV", 8), Integer("LO_HI"), Integer("IntEVENT"), Integer("IntDIST"), Text("I_R", 1),
              Text("SCORE", 12), Text("SCORECONVT", 12), Long("CONVT"), Single("POINTS"), Long("COUNTER").autoIncrement()},
             {Plain("CONVT", {"MTEV", "CONVT"})}));
    t.push_back(RegType());
    // The header row; License carries the organisation line.
    t.push_back(Work("RPTWINKS", "CreateRptParamTable", CreateErrors::Report,
                     {Date("rev_date"), Text("header1", 78), Text("header2", 78), Text("DateLine", 78), Text("Title", 88),
                      Text("GirlSex", kSexWordSize), Text("BoySex", kSexWordSize), Text("OpenEvent", 6), Text("SortBy", 10),
                      Text("Language", 8), Integer("Total1"), Integer("Total2"), Text("TeamLine", 78), Text("MeetLine", 78),
                      Text("MiscLine", 78), Text("License", 78)}));
    t.push_back(Work("RCUSTOM", "CreateRptCustomLayoutTable", CreateErrors::ContinueSteps,
                     {Text("HEADER", 135), Text("LINE1", 135), Text("LINE2", 135), Text("LINE3", 135)}));
    t.push_back(Work("RPTENTIMP", "CreateRptEntryImportTable", CreateErrors::PlainMessage,
                     {Text("REASON", 1),  Text("LSC", 3),     Text("TEAMCODE", 5),  Text("TEAMNAME", 30),  Integer("MtEv"),
                      Text("MtEvX", 1),   Text("CurrSEX", 1), Text("CurrDIST", 12), Text("CurrEVENT", 15), Integer("CurrLO_HI"),
                      Text("CurrDIV", 3), Text("ImpSEX", 1),  Text("ImpDIST", 12),  Text("ImpEVENT", 15),  Integer("ImpLO_HI"),
                      Text("ImpDIV", 3),  Text("AGE", 2),     Text("SEX", 1),       Text("BIRTH", 10),     Text("LN", 20),
                      Text("FN", 20),     Text("MI", 1),      Text("ID_NO", 17)}));
    return t;
}

// Finds the layout of a work table that is expected to exist. The names passed here are written
// into this code, so a miss is a programming mistake and throws instead of being reported as a
// failed creation. The reference points into the list kept by ReportWorkTables and stays valid for
// the whole run.
const TableSpec& WorkTable(const char* name)
{
    const TableSpec* t = FindReportWorkTable(QString::fromLatin1(name));
    if (!t)
        throw std::logic_error("no such report table");
    return *t;
}

// The shared body of the public creators: finds the layout by name and creates the table in the
// report database, inside a transaction. The result is that of CreateTableFromSpec.
bool CreateWork(const char* name)
{
    return CreateInReportTransaction([name] { return CreateTableFromSpec(WorkTable(name), SchemaDb::Report); });
}

// Gives the report database's version of a team table's layout. It is made anew from the team
// layout at each call and returned by value, so there is no second list of columns to keep in
// step.
TableSpec CopyLayout(const char* team)
{
    const TableSpec* t = FindTableSpec(QString::fromLatin1(team));
    if (!t)
        throw std::logic_error("no such team table");
    return ReportCopyOf(*t);
}

// Builds the list entry of a work table. The layout is looked up only when the entry's last
// function is called, so a wrong name shows then and not while the list is being built. The entry
// keeps the plain NAME pointer, which must therefore outlive it; string literals do.
ReportTableEntry WorkEntry(const char* name, int labelId, const char* label, bool (*create)())
{
    return {name, labelId, label, create, [name] { return WorkTable(name); }};
}

// Builds the list entry of a table copied from the team side. Those creators take a flag, given
// here as true, and are wrapped in the report transaction at this point. WorkEntry needs no such
// wrapping, since its creators already go through CreateWork; wrapping them again would nest one
// transaction in another.
ReportTableEntry CopyEntry(const char* name, int labelId, const char* label, bool (*create)(bool))
{
    return {name, labelId, label, [create] { return CreateInReportTransaction([create] { return create(true); }); },
            [name] { return CopyLayout(name); }};
}

} // namespace

const std::vector<TableSpec>& ReportWorkTables()
{
    // Built on the first call and never changed afterwards, which is what lets FindReportWorkTable
    // hand out pointers into it.
    static const std::vector<TableSpec> tables = BuildWorkTables();
    return tables;
}

// Looks a work table up by name without regard to case, so "rmeeti" finds RMEETI. Null means that
// no work table has the name; that includes the copied team tables such as MEET or TEAM, which are
// reached through ReportDatabaseTables only.
const TableSpec* FindReportWorkTable(const QString& name)
{
    for (const TableSpec& t : ReportWorkTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The work tables and the copied team tables in one list, each with its label, its creator and a
// way to get its layout. A new work table needs three things that agree on its name: a layout in
// BuildWorkTables, a creator, and an entry here.
const std::vector<ReportTableEntry>& ReportDatabaseTables()
{
    static const std::vector<ReportTableEntry> tables = {
        WorkEntry("RATHINFO", 3137, "Report Athlete Information", CreateRptAthInfoTable),
        CopyEntry("ATHRECR", 3138, "Report Athlete Recruiting", CreateAthRecrTable),
        WorkEntry("REVENT", 0, "Report Event", CreateRptEventTable),
        WorkEntry("RPTRECS", 0, "Report Records", CreateRptRecordsTable),
        WorkEntry("RPTMULTIRECS", 0, "Report Multiple Records", CreateRptMultiRecordsTable),
        WorkEntry("RPTTSTD", 0, "Report Standards", CreateRptStandardsTable),
        WorkEntry("RELIGIBL", 0, "Report Eligibility", CreateRptEligTable),
        WorkEntry("RENTRYSS", 0, "Report Entry SS", CreateRptEntrySSTable),
        WorkEntry("RMEETI", 0, "Report Individual Results", CreateRptIndivMeetTable),
        WorkEntry("RTT4ONE", 0, "One Athlete Results", CreateRptOneSwimmer),
        WorkEntry("RMEETR", 0, "Report Relay Results", CreateRptRelayTable),
        CopyEntry("MEET", 0, "Report Meets", CreateMeetTable),
        CopyEntry("COACHES", 0, "Report Coaches", CreateCoachesTable),
        CopyEntry("TEAM", 0, "Report Team", CreateTeamTable),
        WorkEntry("RPTISDIN", 0, "Report SDIF", CreateRptIndivImportTable),
        WorkEntry("RPTRSDIN", 0, "Report SDIF Relay", CreateRptRelayImportTable),
        WorkEntry("IMPRULES", 0, "Report IMPRULES", CreateImpRulesTable),
        WorkEntry("RSPLITS", 0, "Report Splits", CreateRptSplitsTable),
        WorkEntry("RSPREAD", 0, "Report Spread Sheet", CreateRptSpreadTable),
        WorkEntry("BESTRELAY", 0, "Report Best Relay", CreateRptBestRelay),
        WorkEntry("RPREDICT", 0, "Report Predict", CreateRptPredictTable),
        WorkEntry("REGTYPE", 0, "Report Reg Type", CreateRptRegTypeTable),
        WorkEntry("RPTWINKS", 3159, "Report Parameters", CreateRptParamTable),
        WorkEntry("RCUSTOM", 3160, "Report Custom Layout", CreateRptCustomLayoutTable),
        WorkEntry("RPTENTIMP", 3161, "Report Entry Import", CreateRptEntryImportTable),
        CopyEntry("CODE", 0, "Report Code", CreateCodeTable),
    };
    return tables;
}

// Runs CREATE so that its changes to the report database stand or fall together. When it returns
// false, after making a table but failing on an index for instance, the rollback takes back what
// was done in the transaction. The caller gets the creator's own answer in either case.
bool CreateInReportTransaction(const std::function<bool()>& create)
{
    // Without an open report database the creator meets that failure and reports it itself.
    if (!gRptDb.IsOpen())
        return create();
    // Opened before the creator runs, so that the creator's changes to gRptDb fall inside it.
    db::Transaction transaction(gRptDb);
    const bool ok = create();
    if (ok)
        transaction.commit();
    else
        transaction.rollback();
    return ok;
}

// This and the creators below differ only in the table they name. They are separate functions
// without parameters because the entries of ReportDatabaseTables hold a plain function pointer for
// each table.
bool CreateRptAthInfoTable()
{
    return CreateWork("RATHINFO");
}
bool CreateRptEventTable()
{
    return CreateWork("REVENT");
}
bool CreateRptRecordsTable()
{
    return CreateWork("RPTRECS");
}
bool CreateRptMultiRecordsTable()
{
    return CreateWork("RPTMULTIRECS");
}
bool CreateRptStandardsTable()
{
    return CreateWork("RPTTSTD");
}
bool CreateRptEligTable()
{
    return CreateWork("RELIGIBL");
}
bool CreateRptEntrySSTable()
{
    return CreateWork("RENTRYSS");
}
bool CreateRptIndivMeetTable()
{
    return CreateWork("RMEETI");
}
bool CreateRptOneSwimmer()
{
    return CreateWork("RTT4ONE");
}
bool CreateRptRelayTable()
{
    return CreateWork("RMEETR");
}
bool CreateRptIndivImportTable()
{
    return CreateWork("RPTISDIN");
}
bool CreateRptRelayImportTable()
{
    return CreateWork("RPTRSDIN");
}
bool CreateImpRulesTable()
{
    return CreateWork("IMPRULES");
}
bool CreateRptSplitsTable()
{
    return CreateWork("RSPLITS");
}
bool CreateRptSpreadTable()
{
    return CreateWork("RSPREAD");
}
bool CreateRptBestRelay()
{
    return CreateWork("BESTRELAY");
}
bool CreateRptPredictTable()
{
    return CreateWork("RPREDICT");
}
bool CreateRptRegTypeTable()
{
    return CreateWork("REGTYPE");
}
bool CreateRptParamTable()
{
    return CreateWork("RPTWINKS");
}
bool CreateRptCustomLayoutTable()
{
    return CreateWork("RCUSTOM");
}
bool CreateRptEntryImportTable()
{
    return CreateWork("RPTENTIMP");
}

// Tells whether an existing table of the report database still has the given layout. Columns must
// agree in number, order, name and type. Indexes are checked from the layout's side only, so an
// extra index on the table does no harm while a missing one fails. Default values are not
// compared: a table that differs from its layout in those alone still matches.
bool ReportTableMatches(const QString& table, const TableSpec& layout)
{
    const db::TableDef td = gRptDb.TableDefs().Item(table);
    const db::FieldCollection fields = td.Fields();
    // Equal counts are settled first, which keeps the index into layout.fields within range in the
    // loop below.
    if (fields.Count() != int(layout.fields.size()))
        return false;
    for (int i = 0; i < fields.Count(); ++i) {
        const db::Field f = fields.Item(i);
        const FieldSpec& want = layout.fields[size_t(i)];
        // Compared at the same position, so two columns that have changed places fail even though
        // both are present.
        if (f.Name().compare(QLatin1String(want.name), Qt::CaseInsensitive) != 0 || f.Type() != want.type)
            return false;
        // Width and the admission of empty text matter for text columns only. An RSPLITS table
        // whose F(0) is 8 wide fails here, because the layout asks for 10.
        if (want.type == db::dbText && (f.Size() != want.size || f.AllowZeroLength() != layout.fixDefaults))
            return false;
        // Only the automatic numbering bit is compared; the table may report other attribute bits
        // that the layout does not mention.
        if ((f.Attributes() & db::dbAutoIncrField) != (want.attributes & db::dbAutoIncrField))
            return false;
    }
    const db::IndexCollection indexes = td.Indexes();
    for (const IndexSpec& want : layout.indexes) {
        // Tested before the index is fetched, so a missing index is an ordinary mismatch.
        if (!indexes.Contains(QLatin1String(want.name)))
            return false;
        const db::Index ix = indexes.Item(QLatin1String(want.name));
        if (ix.Primary() != want.primary || ix.Unique() != want.unique)
            return false;
        const std::vector<db::IndexFieldDef> have = ix.Fields();
        // As with the columns, the sizes must agree before the loop indexes both lists with the
        // same k.
        if (have.size() != want.fields.size())
            return false;
        // Order and direction count: for the index CONVT of RPREDICT, a table having CONVT before
        // MTEV does not match.
        for (size_t k = 0; k < have.size(); ++k)
            if (have[k].name.compare(QLatin1String(want.fields[k].name), Qt::CaseInsensitive) != 0
                || have[k].descending != want.fields[k].descending)
                return false;
    }
    return true;
}

} // namespace ks
