// The tables of the team and system databases. Each entry is one table as its creator makes it:
// fields in creation order (type, size, auto-increment, the defaults the creator sets itself),
// indexes in creation order, whether the defaults step runs, and how the report copy differs.
// After the defaults step every Text field accepts the zero-length value and every Byte and
// Integer field defaults to 0 (report copies: Byte fields keep no default).
//
// The list is constant data (plain literals the compiler lays out as they are); SchemaTables()
// turns it into the specs once. Written as one initialiser of vectors, it took a minute to
// compile under the sanitizers.
#include "data/SchemaTables.h"

#include <initializer_list>
#include <iterator>

namespace ks {
namespace schema_rows {

struct Field {
    FieldSpec spec;

    constexpr Field autoIncrement() const { Field f = *this; f.spec.attributes |= db::dbAutoIncrField; return f; }
    constexpr Field byDefault(const char* value) const { Field f = *this; f.spec.defaultValue = value; return f; }
    constexpr Field localDefault(int stringId) const { Field f = *this; f.spec.defaultTextId = stringId; return f; }
};

constexpr Field Text(const char* name, int size) { return {{name, db::dbText, size}}; }
constexpr Field Long(const char* name) { return {{name, db::dbLong}}; }
constexpr Field Integer(const char* name) { return {{name, db::dbInteger}}; }
constexpr Field Byte(const char* name) { return {{name, db::dbByte}}; }
constexpr Field Single(const char* name) { return {{name, db::dbSingle}}; }
constexpr Field Double(const char* name) { return {{name, db::dbDouble}}; }
constexpr Field Date(const char* name) { return {{name, db::dbDate}}; }
constexpr Field Bool(const char* name) { return {{name, db::dbBoolean}}; }

enum class Key { Primary, PrimaryNotUnique, Unique, Plain };

// An index's fields, ascending, in key order; the unused places stay null.
struct Columns {
    const char* names[8] = {};
};

struct Index {
    const char* name;
    Columns columns;
    Key key;
};

constexpr Index Primary(const char* name, Columns columns) { return {name, columns, Key::Primary}; }
// A primary index that admits several rows with one key (Null is still refused).
constexpr Index PrimaryNotUnique(const char* name, Columns columns) { return {name, columns, Key::PrimaryNotUnique}; }
constexpr Index Unique(const char* name, Columns columns) { return {name, columns, Key::Unique}; }
constexpr Index Plain(const char* name, Columns columns) { return {name, columns, Key::Plain}; }

struct Resize {
    const char* field;
    int size;
};

struct ReportCopy {
    bool present = true;
    std::initializer_list<Resize> resized = {};
    std::initializer_list<Index> indexes = {};
};

// TableSpec's members in TableSpec's order, so the entries read the same.
struct Table {
    const char* name = nullptr;
    const char* creator = nullptr;
    SchemaDb database = SchemaDb::Team;
    std::initializer_list<Field> fields = {};
    std::initializer_list<Index> indexes = {};
    bool fixDefaults = true;
    const char* defaultsName = nullptr;
    CreateErrors errors = CreateErrors::Report;
    bool refreshAfter = false;
    ReportCopy reportCopy = {.present = false};
};

constexpr Table kTables[] = {
    // Age groups of the reports; no key, no defaults.
    {
        .name = "AGEGROUPS",
        .creator = "CreateAgeGroupTable",
        .fields = {
            Integer("Low_Age"),
            Integer("High_Age"),
            Bool("Yes_Use"),
        },
        .fixDefaults = false,
        .errors = CreateErrors::HonourAnswer,
    },
    // One row per athlete: addresses, parents, telephones, medical details, custom values.
    {
        .name = "AthInfo",
        .creator = "CreateAthInfoTable",
        .fields = {
            Long("Athlete"),
            Text("Addr", 30),
            Text("City", 30),
            Text("ZIP", 10),
            Text("Cntry", 15),
            Text("DayP1", 20),
            Text("EveP1", 20),
            Text("FaxP1", 20),
            Text("DayP2", 20),
            Text("EveP2", 20),
            Text("FaxP2", 20),
            Text("MailTo", 40),
            Date("RegDate"),
            Text("EMail", 50),
            Text("MedCondition", 120),
            Text("Medication", 120),
            Text("DoctorName", 30),
            Text("DoctorPhone", 20),
            Text("EmerContact", 30),
            Text("EmerPhone", 20),
            Text("MailTo2", 40),
            Text("Addr2", 30),
            Text("City2", 30),
            Text("State2", 3),
            Text("ZIP2", 10),
            Text("Cntry2", 20),
            Text("EMail2", 50),
            Bool("UseMailTo"),
            Text("CusValue1", 20),
            Text("CusValue2", 20),
            Text("CusValue3", 20),
            Text("State", 3),
            Text("SecAddr", 30),
            Text("SecAddr2", 30),
            Text("PrimaryLast", 20),
            Text("PrimaryFirst1", 20),
            Text("PrimaryFirst2", 20),
            Text("SecondaryLast", 20),
            Text("SecondaryFirst1", 20),
            Text("SecondaryFirst2", 20),
            Text("CellP1", 20),
            Text("CellP2", 20),
            Bool("UseBoth"),
            Text("EveP1P2", 20),
            Text("CellP1P2", 20),
            Text("EMail1P2", 50),
            Text("EveP2P2", 20),
            Text("CellP2P2", 20),
            Text("EMail2P2", 50),
            Text("CellAthlete", 20),
            Text("EMailAthlete", 50),
            Text("Middle", 20),
        },
        .indexes = {
            Primary("ZID", {"Athlete"}),
        },
        .defaultsName = "AthInfo",
    },
    {
        .name = "Athlete",
        .creator = "CreateAthleteTable",
        .fields = {
            Long("Athlete").autoIncrement(),
            Long("Team"),
            Text("Group", 3),
            Text("SubGr", 3),
            Text("Last", 20),
            Text("First", 20),
            Text("Initial", 1),
            Text("Sex", 1),
            Date("Birth"),
            Integer("Age"),
            Text("Class", 3),
            Text("ID_NO", 15),
            Bool("Inactive"),
            Text("Pref", 20),
            Integer("Batch"),
            Long("Comp_No"),
            Text("REG2", 15),
            Text("REG3", 12),
            Text("CURR_YR", 2),
            Text("PREV_YR", 2),
            Long("LINK_NO"),
            Long("theSort"),
            Date("DateClubJoined"),
            Date("DateGroupJoined"),
        },
        .indexes = {
            Primary("ZID", {"Athlete"}),
            Plain("ID_NO", {"ID_NO"}),
            Plain("LastName", {"Last", "First", "Initial"}),
        },
        .defaultsName = "Athlete",
    },
    // The recruiting sheet; its report copy has the same layout.
    {
        .name = "ATHRECR",
        .creator = "CreateAthRecrTable",
        .fields = {
            Long("Athlete"),
            Integer("Grad"),
            Text("PicFile", 11),
            Text("HS_Name", 30),
            Text("HS_Phone", 20),
            Text("HS_Addr", 30),
            Text("HS_City", 20),
            Text("HS_State", 3),
            Text("HS_ZIP", 10),
            Text("HS_Coach", 30),
            Text("Oth_Team", 30),
            Text("Oth_Coach", 30),
            Text("HS_Study", 20),
            Integer("HS_Rank"),
            Integer("HS_Num"),
            Single("HS_GPA"),
            Text("Activities", 50),
            Text("Awards", 20),
            Text("Add_Info", 50),
            Text("Camps", 50),
            Integer("T1Score"),
            Text("Remarks", 50),
            Integer("T3Score1"),
            Integer("T2Score"),
            Integer("Height"),
            Integer("Weight"),
            Text("Oth_Phone", 20),
            Text("Picture", 60),
            Bool("Video"),
            Text("Comments", 255),
            Text("T1Name", 8),
            Text("T2Name", 8),
            Text("T3Name", 8),
            Text("T3SName1", 8),
            Text("T3SName2", 8),
            Integer("T3Score2"),
        },
        .indexes = {
            Primary("ZID", {"Athlete"}),
        },
        .defaultsName = "AthRecr",
        .reportCopy = {.indexes = {Primary("ZID", {"Athlete"})}},
    },
    // Athlete registration types, lettered A to L.
    {
        .name = "ATHREG",
        .creator = "CreateAthRegTable",
        .fields = {
            Text("ATH_REG", 1),
            Text("AREG_NAME", 6),
            Text("FULL_NAME", 20),
        },
        .defaultsName = "AthReg",
    },
    // Age divisions; the id is kept unique by the writers, not by an index.
    {
        .name = "BRACKET",
        .creator = "CreateBracketTable",
        .fields = {
            Text("BRACK_NAME", 15),
            Text("LOW_YRDAT", 1),
            Text("HIGH_YRDAT", 1),
            Integer("BRACKET"),
            Integer("LOW_AGE"),
            Integer("HIGH_AGE"),
            Text("ABBR", 3),
        },
        .defaultsName = "Bracket",
    },
    // The report copy is keyed on the team. There it holds every coach of a team, so its primary
    // index is not unique.
    {
        .name = "COACHES",
        .creator = "CreateCoachesTable",
        .fields = {
            Long("Coaches").autoIncrement(),
            Long("Team"),
            Text("CPhone", 14),
            Text("CEMail", 36),
            Text("CName", 30),
            Text("CTitle", 15),
            Text("Cert1", 15),
            Text("Cert2", 15),
            Text("Cert3", 15),
            Text("Cert4", 15),
            Text("cCell", 20),
            Bool("PrimaryMale"),
            Bool("PrimaryFemale"),
            Bool("MaleOnly"),
            Bool("FemaleOnly"),
            Text("cLastName", 20),
            Text("cFirstName", 20),
            Bool("Export").byDefault("True"),
            Bool("Head"),
        },
        .indexes = {
            Primary("ZID", {"Coaches"}),
        },
        .defaultsName = "Coaches",
        .reportCopy = {.indexes = {PrimaryNotUnique("TEAM", {"Team"})}},
    },
    // The user's codes: an abbreviation is unique within its type.
    {
        .name = "CODE",
        .creator = "CreateCodeTable",
        .fields = {
            Text("Abbr", 3),
            Text("Desc", 30),
            Long("Code").autoIncrement(),
            Byte("Type"),
        },
        .indexes = {
            Primary("ZID", {"Abbr", "Type"}),
        },
        .defaultsName = "Code",
        .reportCopy = {.indexes = {Primary("ZID", {"Abbr", "Type"})}},
    },
    {
        .name = "ENTRY",
        .creator = "CreateEntryTable",
        .fields = {
            Long("Meet"),
            Long("Athlete"),
            Text("I_R", 1),
            Long("Team"),
            Long("Score"),
            Text("Ex", 1),
            Long("MtEvent"),
            Text("Misc", 1),
            Long("Entry").autoIncrement(),
            Text("English", 1),
            Text("Timing", 1),
            Byte("HEAT"),
            Byte("LANE"),
        },
        .indexes = {
            Primary("ZID", {"Entry"}),
            Unique("Athlete", {"Athlete", "Meet", "MtEvent", "I_R"}),
            Unique("Meet", {"Meet", "MtEvent", "Athlete", "I_R"}),
            Plain("MtEvent", {"MtEvent"}),
        },
        .defaultsName = "Entry",
    },
    // Relay legs chosen for the entries; legs count from 0.
    {
        .name = "ESPLITS",
        .creator = "CreateESplitsTable",
        .fields = {
            Long("SplitID"),
            Byte("SplitIndex"),
            Long("Split"),
            Text("RelayLeg", 1),
        },
        .indexes = {
            Primary("PrimaryKey", {"SplitID", "SplitIndex"}),
        },
        .fixDefaults = false,
    },
    {
        .name = "FAVORITES",
        .creator = "CreateFavoritesTable",
        .fields = {
            Text("FavName", 8),
            Text("FavTeam", 5),
            Text("FavGroup", 3),
            Text("FavSubGr", 3),
            Text("FavClass", 3),
            Text("FavMeetType", 3),
            Date("SinceDate"),
            Date("UntilDate"),
        },
        .indexes = {
            Primary("PrimaryKey", {"FavName"}),
        },
        .defaultsName = "Favorites",
    },
    {
        .name = "JOURNAL",
        .creator = "CreateJournalTable",
        .fields = {
            Date("JDate"),
            Text("Subject", 20),
            Text("Comment", 255),
        },
        .defaultsName = "Journal",
    },
    // The report copy holds the meet type's description and the kind as "RR", "CC" or "T&F", and has no index.
    {
        .name = "MEET",
        .creator = "CreateMeetTable",
        .fields = {
            Long("MEET").autoIncrement(),
            Text("MNAME", 50),
            Date("START"),
            Date("END"),
            Date("AGEUP"),
            Date("SINCE"),
            Text("LOCATION", 45),
            Text("REMARKS", 50),
            Single("INDCHARGE"),
            Single("RELCHARGE"),
            Single("SURCHARGE"),
            Text("MTYPE", 3),
            Integer("MAXRUNENT"),
            Integer("MAXFLDENT"),
            Integer("MAXRELENT"),
            Integer("MAXENT"),
            Bool("RESTRICTBEST"),
            Text("AGEGROUPS", 1),
            Text("OUT_DOOR", 1).byDefault("\"O\""),
            Text("MEET_KIND", 1),
            Bool("ENFORCEQUALIFYING"),
            Integer("MEET_PLACE"),
            Integer("TEAMS_IN"),
            Single("TEAMSURCHARGE"),
            Text("Instructions", 250),
            Integer("MEET_PLACE_MEN"),
            Integer("MEET_PLACE_WOMEN"),
            Date("DeadLine"),
            Date("ExportEntriesDate"),
        },
        .indexes = {
            Primary("ZID", {"Meet"}),
            Unique("Name", {"MName", "Start"}),
            Plain("Start", {"Start"}),
        },
        .defaultsName = "Meet",
        .reportCopy = {.resized = {{"MTYPE", 25}, {"MEET_KIND", 3}}},
    },
    // Result events.
    {
        .name = "MTEVENT",
        .creator = "CreateMtEventTable",
        .fields = {
            Long("MEET"),
            Integer("MTEV"),
            Text("MTEVX", 1),
            Integer("LO_HI"),
            Text("ETYPE", 1),
            Long("MTEVENT").autoIncrement(),
            Long("DISTANCE"),
            Integer("EVENT"),
            Text("SEX", 1),
            Text("I_R", 1),
            Text("DIVISION", 3),
            Integer("BRACKET"),
            Text("EV_SPEC", 12),
            Text("EVENT_YM", 1),
            Byte("SESSION"),
            Text("SESSION_LTR", 1),
            Long("MultiEventID"),
            Integer("AthsInRelay"),
        },
        .indexes = {
            Primary("ZID", {"MtEvent"}),
            Unique("MtEv", {"Meet", "MtEv", "MtEvX"}),
        },
        .defaultsName = "MtEvent",
    },
    // Entry events: the result events' layout with a session Integer, the standard, the fee and its rule.
    {
        .name = "MTEVENTE",
        .creator = "CreateMtEventETable",
        .fields = {
            Long("MEET"),
            Integer("MTEV"),
            Text("MTEVX", 1),
            Integer("LO_HI"),
            Text("ETYPE", 1),
            Long("MTEVENT").autoIncrement(),
            Long("DISTANCE"),
            Integer("EVENT"),
            Text("SEX", 1),
            Text("I_R", 1),
            Text("DIVISION", 3),
            Integer("BRACKET"),
            Text("EV_SPEC", 12),
            Text("EVENT_YM", 1),
            Integer("SESSION"),
            Text("SESSION_LTR", 1),
            Long("STANDARD"),
            Single("FEE").byDefault("0"),
            Bool("BETTERTHAN").byDefault("True"),
            Integer("AthsInRelay"),
        },
        .indexes = {
            Primary("ZID", {"MtEvent"}),
            Unique("MtEv", {"Meet", "MtEv", "MtEvX"}),
        },
        .defaultsName = "MtEventE",
    },
    // The one row of preferences; no key: the row is the table's first.
    {
        .name = "OPTIONS",
        .creator = "CreateOptionsTable",
        .fields = {
            Text("State", 3),
            Text("Citizen", 3),
            Text("Line1", 40),
            Text("Line2", 40),
            Bool("RptUCase").byDefault("False"),
            Byte("FavSex"),
            Text("Language", 8),
            Byte("LabelOption"),
            Bool("ShowMI").byDefault("True"),
            Bool("ShowAges").byDefault("True"),
            Bool("ShowBirth").byDefault("True"),
            Bool("ShowClass").byDefault("True"),
            Bool("ShowFirstFirst").byDefault("False"),
            Text("Favorite", 8),
            Bool("ToScreen").byDefault("True"),
            Byte("NumCopies"),
            Byte("PaperSize"),
            Bool("ShowConversion").byDefault("True"),
            Text("CusPrompt1", 20),
            Text("CusPrompt2", 20),
            Text("CusPrompt3", 20),
            Byte("LabelType"),
            Text("ImportDir", 60),
            Text("ExportDir", 60),
            Text("BackupDir", 60),
            Text("ReportDir", 60),
            Long("FATUnder200").byDefault("24"),
            Long("FATOver200").byDefault("14"),
            Long("FATOver400"),
            Text("REG1", 9),
            Bool("UseREG1"),
            Text("REG2", 9),
            Bool("UseREG2"),
            Text("AgeGrouping", 1),
            Long("DashDistance").byDefault("400"),
            Byte("NoAge"),
            Bool("ShowBirthYear").byDefault("False"),
            Text("PhonePrompt1", 14).localDefault(3127),
            Text("PhonePrompt2", 14).localDefault(3128),
            Text("PhonePrompt3", 14).localDefault(2815),
            Text("Version", 5),
            Text("PalmImportDir", 60),
            Byte("BackupCheck"),
            Byte("UpdateCheck"),
            Text("DefCity", 30),
            Text("DefZIP", 10),
            Text("DbVersion", 5),
            Date("LastBackup"),
            Bool("ShowSprint"),
            Integer("AgeupToCurrent"),
            Date("SysAgeUp"),
            Integer("MtAgeUp"),
            Date("MtDate"),
            Text("DefaultDir", 120),
            Text("LastDir", 120),
            Bool("rptLastFirst"),
            Bool("rptShowMI"),
            Bool("rptFILast"),
            Bool("rptFirstLI"),
            Bool("rptShowPref"),
            Byte("UseState"),
            Bool("ShowCompNumber"),
            Bool("IncludeSignature"),
            Text("Signature1", 78),
            Text("Signature2", 78),
            Text("Organization", 78),
            Text("STAN1", 4),
            Text("STAN2", 4),
            Text("STAN3", 4),
            Text("STAN4", 4),
            Text("STAN5", 4),
            Integer("Place1"),
            Integer("Place2"),
            Integer("Place3"),
            Integer("Place4"),
            Integer("Place5"),
            Integer("Place6"),
            Integer("Place7"),
            Integer("Place8"),
            Integer("Place9"),
            Integer("Place10"),
            Bool("PointsByPlace"),
            Text("CusPrompt4", 20),
            Text("CusPrompt5", 20),
            Text("CusPrompt6", 20),
            Text("CusPrompt7", 20),
            Text("CusPrompt8", 20),
            Bool("ShowAverageKilo"),
        },
        .defaultsName = "Options",
        .errors = CreateErrors::PlainMessage,
    },
    // Record files.
    {
        .name = "RECNAME",
        .creator = "CreateRecNameTable",
        .fields = {
            Long("Record"),
            Text("Descript", 15),
            Text("AgeGroups", 1),
            Text("OUTDOOR", 1),
            Text("Flag", 1),
        },
        .defaultsName = "RecName",
    },
    // Records; a tie is a second row, so there is no key.
    {
        .name = "RECORDS",
        .creator = "CreateRecordTable",
        .fields = {
            Long("RECORD"),
            Integer("LO_AGE"),
            Integer("HI_AGE"),
            Text("RECTEXT", 39),
            Text("OUT_DOOR", 1),
            Long("SCORE"),
            Text("AGEGROUPS", 1),
            Text("MARK_YM", 1),
            Text("TIMING", 1),
            Long("DISTANCE"),
            Integer("EVENT"),
            Text("SEX", 1),
            Text("I_R", 1),
            Text("REC_MONTH", 2),
            Text("REC_DAY", 2),
            Text("REC_YEAR", 4),
            Text("EV_SPEC", 8),
            Integer("BRACKET"),
            Text("AFFILIATION", 24),
            Text("RELAYNAMES", 60),
            Text("EVENT_YM", 1),
            Text("DIVISION", 3),
        },
        .defaultsName = "Records",
        .errors = CreateErrors::HonourAnswer,
        .refreshAfter = true,
    },
    // Relay teams; the runner fields are named ATH(1) to ATH(8).
    {
        .name = "RELAY",
        .creator = "CreateRelayTable",
        .fields = {
            Long("RELAY").autoIncrement(),
            Long("MEET"),
            Integer("LO_HI"),
            Long("TEAM"),
            Text("LETTER", 1),
            Integer("AGE_RANGE"),
            Text("SEX", 1),
            Long("ATH(1)"),
            Long("ATH(2)"),
            Long("ATH(3)"),
            Long("ATH(4)"),
            Long("ATH(5)"),
            Long("ATH(6)"),
            Long("ATH(7)"),
            Long("ATH(8)"),
            Long("DISTANCE"),
            Integer("EVENT"),
            Text("RELAYAGE", 3),
            Text("DIVISION", 3),
        },
        .indexes = {
            Primary("ZID", {"Relay"}),
            Plain("ATH1", {"ATH(1)"}),
            Plain("ATH2", {"ATH(2)"}),
            Plain("ATH3", {"ATH(3)"}),
            Plain("ATH4", {"ATH(4)"}),
            Plain("Team", {"Team", "Distance", "Event", "Sex", "Lo_Hi", "Meet", "Letter"}),
        },
        .defaultsName = "Relay",
    },
    {
        .name = "RESULT",
        .creator = "CreateResultTable",
        .fields = {
            Long("MEET"),
            Long("ATHLETE"),
            Text("I_R", 1),
            Long("TEAM"),
            Long("SCORE"),
            Text("F_P", 1),
            Long("SPLIT"),
            Text("EX", 1),
            Byte("NT"),
            Long("RESULT").autoIncrement(),
            Long("DISTANCE"),
            Integer("EVENT"),
            Long("MTEVENT"),
            Integer("POINTS"),
            Text("STATUS", 1),
            Text("TIMING", 1),
            Integer("PLACE"),
            Integer("RANK"),
            Integer("TRANK"),
            Long("SORT_ID"),
            Integer("MARK_DAY"),
            Text("WIND", 5),
            Text("MARK_YD", 1),
            Text("EV_SPEC", 12),
            Long("MultiResultID"),
        },
        .indexes = {
            Primary("ZID", {"Result"}),
            Plain("Athlete", {"Athlete"}),
            Plain("Fast", {"Athlete", "I_R", "Distance", "Event", "Mark_YD", "EV_SPEC", "Rank"}),
            Plain("FastField", {"Athlete", "I_R", "Distance", "Event", "EV_SPEC", "Rank"}),
            Unique("Meet", {"Meet", "Athlete", "I_R", "MtEvent", "F_P"}),
        },
        .defaultsName = "Result",
    },
    // Split times of a result; splits count from 1.
    {
        .name = "SPLITS",
        .creator = "CreateSplitsTable",
        .fields = {
            Long("SplitID"),
            Byte("SplitIndex"),
            Long("Split"),
        },
        .indexes = {
            Primary("PrimaryKey", {"SplitID", "SplitIndex"}),
        },
        .fixDefaults = false,
    },
    // Standard sets; each set's standards live in a table named by StdFile.
    {
        .name = "STDNAME",
        .creator = "CreateStdNameTable",
        .fields = {
            Text("StdFile", 4),
            Text("Descript", 25),
            Text("AGEGROUPS", 1),
            Bool("BETTERTHAN").byDefault("True"),
        },
        .defaultsName = "StdName",
    },
    // The report copy has no index.
    {
        .name = "TEAM",
        .creator = "CreateTeamTable",
        .fields = {
            Long("Team").autoIncrement(),
            Text("TCode", 5),
            Text("TName", 30),
            Text("Short", 16),
            Text("MailTo", 40),
            Text("TAddr", 30),
            Text("TCity", 30),
            Text("TState", 3),
            Text("TZip", 10),
            Text("TCntry", 3),
            Text("Day", 20),
            Text("Eve", 20),
            Text("Fax", 20),
            Text("TType", 3),
            Long("NumAth"),
            Text("EMail", 50),
            Bool("ZU2000"),
            Text("MailType", 1),
            Integer("TEAM_REG"),
            Text("AltAbbr", 6),
            Text("Region", 3),
            Text("Contact", 30),
        },
        .indexes = {
            Primary("ZID", {"Team"}),
            Plain("Code", {"TCode"}),
            Plain("Name", {"TName"}),
        },
        .defaultsName = "Team",
        .reportCopy = {},
    },
    // Team registration types, numbered 1 to 12.
    {
        .name = "TMREG",
        .creator = "CreateTMRegTable",
        .fields = {
            Text("TREG_NAME", 20),
            Integer("TEAM_REG"),
        },
        .defaultsName = "TMReg",
    },
    // Memorized reports; (Name, Type) is kept unique by the dialogs.
    {
        .name = "CUSTOMRPTS",
        .creator = "CreateCustomRptsTable",
        .fields = {
            Text("Name", 30),
            Integer("Type"),
            Long("Team"),
            Text("Group", 3),
            Text("SubGr", 3),
            Text("Class", 3),
            Integer("SortBy"),
            Integer("Sex"),
            Integer("Prelim"),
            Integer("Splits"),
            Integer("theEvent"),
            Text("Distance", 12),
            Integer("I_R"),
            Bool("chkIncRelayLO"),
            Bool("chkStandards"),
            Bool("chkInactive"),
            Bool("chkSince"),
            Date("SinceDate"),
            Integer("LabelIndex"),
            Bool("chkUntil"),
            Date("UntilDate"),
            Bool("chkRecords"),
            Text("RecName", 8),
            Bool("chkNamesOnly"),
            Bool("chkNewStd"),
            Integer("Grouping"),
            Integer("AgeGroups"),
            Text("MeetType", 3),
            Integer("TopN"),
            Text("StanAtLeast", 4),
            Bool("chkChronological"),
            Integer("Orientation"),
            Bool("chkActual"),
            Bool("chkNoTimes"),
            Bool("chkOnlyElig"),
            Integer("chkBest"),
            Integer("RelaySwimmers"),
            Text("StdName", 8),
            Text("Designator", 4),
            Integer("ColIndex"),
            Bool("chkGoals"),
        },
        .defaultsName = "CustomRpts",
    },
    // The custom event order of reports; no defaults, so a row without EventNum holds Null.
    {
        .name = "REPORTORDER",
        .creator = "CreateRptOrderTable",
        .fields = {
            Integer("EventNum"),
            Integer("EVENT"),
            Long("DISTANCE"),
        },
        .fixDefaults = false,
        .errors = CreateErrors::ContinueSteps,
    },
    // Custom athlete layouts, their columns and the catalogue of fields they may use.
    {
        .name = "CustomLayout",
        .creator = "CreateCustomAthleteLayoutTable",
        .fields = {
            Long("ID").autoIncrement(),
            Text("Name", 20),
            Bool("Portrait"),
            Text("Title", 50),
        },
        .defaultsName = "CUSTOMLAYOUT",
    },
    {
        .name = "CustomLayoutValues",
        .creator = "CreateCustomLayoutValuesTable",
        .fields = {
            Long("LayoutID"),
            Byte("Line"),
            Byte("Sequence"),
            Text("FieldName", 20),
            Byte("FieldSize"),
            Text("Abbr", 15),
            Bool("RJustified"),
        },
        .defaultsName = "CUSTOMLAYOUTVALUES",
    },
    {
        .name = "CustomLayoutFields",
        .creator = "CreateCustomLayoutFieldsTable",
        .fields = {
            Text("FieldName", 20),
            Text("Description", 30),
            Integer("Size"),
            Text("Abbr", 15),
        },
        .defaultsName = "CUSTOMLAYOUTFIELDS",
    },
    // System database. The two lists take no defaults step, so an empty code or name is refused.
    {
        .name = "Country",
        .creator = "CreateSysCountryTable",
        .database = SchemaDb::System,
        .fields = {
            Text("Code", 3),
            Text("Name", 40),
        },
        .indexes = {
            Primary("ZID", {"Code"}),
        },
        .fixDefaults = false,
    },
    {
        .name = "States",
        .creator = "CreateSysStateTable",
        .database = SchemaDb::System,
        .fields = {
            Text("Code", 3),
            Text("Name", 40),
        },
        .indexes = {
            Primary("ZID", {"Code"}),
        },
        .fixDefaults = false,
    },
    // The recent-database list.
    {
        .name = "Settings",
        .creator = "CreateSysSettingsTable",
        .database = SchemaDb::System,
        .fields = {
            Text("FullName", 80),
            Text("ShortName", 20),
            Text("StandardFile", 8),
            Long("Record"),
            Date("Date"),
        },
        .defaultsName = "Settings",
    },
    {
        .name = "Reminders",
        .creator = "CreateSysReminderTable",
        .database = SchemaDb::System,
        .fields = {
            Date("LastUpdate").byDefault("#1/1/1900#"),
            Bool("DisableNetworkLogin"),
        },
        .defaultsName = "Reminders",
    },
};

std::vector<IndexSpec> IndexSpecs(std::initializer_list<Index> indexes)
{
    std::vector<IndexSpec> specs;
    specs.reserve(indexes.size());
    for (const Index& index : indexes) {
        IndexSpec spec{.name = index.name,
                       .primary = index.key == Key::Primary || index.key == Key::PrimaryNotUnique,
                       .unique = index.key == Key::Primary || index.key == Key::Unique};
        for (const char* column : index.columns.names)
            if (column)
                spec.fields.emplace_back(column);
        specs.push_back(std::move(spec));
    }
    return specs;
}

TableSpec Spec(const Table& table)
{
    TableSpec spec{.name = table.name,
                   .creator = table.creator,
                   .database = table.database,
                   .indexes = IndexSpecs(table.indexes),
                   .fixDefaults = table.fixDefaults,
                   .defaultsName = table.defaultsName,
                   .errors = table.errors,
                   .refreshAfter = table.refreshAfter};
    spec.fields.reserve(table.fields.size());
    for (const Field& field : table.fields)
        spec.fields.push_back(field.spec);
    if (table.reportCopy.present) {
        ReportCopySpec copy{.indexes = IndexSpecs(table.reportCopy.indexes)};
        for (const Resize& r : table.reportCopy.resized)
            copy.resized.emplace_back(r.field, r.size);
        spec.reportCopy = std::move(copy);
    }
    return spec;
}

} // namespace schema_rows

const std::vector<TableSpec>& SchemaTables()
{
    static const std::vector<TableSpec> tables = [] {
        std::vector<TableSpec> specs;
        specs.reserve(std::size(schema_rows::kTables));
        for (const schema_rows::Table& table : schema_rows::kTables)
            specs.push_back(schema_rows::Spec(table));
        return specs;
    }();
    return tables;
}

const TableSpec* FindTableSpec(const QString& name)
{
    for (const TableSpec& t : SchemaTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TableSpec ReportCopyOf(const TableSpec& table)
{
    TableSpec copy = table;
    copy.database = SchemaDb::Report;
    copy.indexes = table.reportCopy ? table.reportCopy->indexes : std::vector<IndexSpec>{};
    if (table.reportCopy) {
        for (const auto& [field, size] : table.reportCopy->resized)
            for (FieldSpec& f : copy.fields)
                if (qstricmp(f.name, field) == 0)
                    f.size = size;
    }
    copy.reportCopy.reset();
    return copy;
}

} // namespace ks
