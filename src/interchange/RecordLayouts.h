/*
 * Describes each record as a compile-time table of named column ranges. Code that knows its field
 * at build time names it through Col; code that has only a record code from a line goes through
 * FindLayout or FindSwimLayout and walks the fields it gets. Either way the LineField is what
 * FieldText and FieldBytes need to cut the text out. Tables in layout and layout::swim share names
 * such as D1 but not columns, so the namespace matters. Moving a column here moves it for every
 * user of the table.
 */
#pragma once
// The columns of every record type of interchange files, stated once: the readers take their
// fields through these tables, the writers place through them, and the dump tool and the
// documentation list them. A field of two pieces has one row per piece, the second named with a
// "+" (its tail).
#include <QByteArrayView>
#include <QString>

#include <span>
#include <string_view>

namespace ks {

// How a field is read (and, for Right, written): as it stands, trimmed, right-trimmed, or
// right-aligned (written so, read trimmed).
enum class Take : unsigned char { Raw, Trim, RTrim, Right };

// Both column numbers are inclusive and start at 1. A default-made field has first 0, which
// FieldBytes reads as empty.
struct LineField {
    std::string_view name;
    int first = 0;
    int last = 0;
    Take take = Take::Trim;
    // The 1 is added because both ends belong to the field: columns 63 to 70 are 8 wide, and a
    // flag in column 98 alone is 1 wide.
    constexpr int width() const { return last - first + 1; }
};

// Holds views only, so the names and the field array must outlive it; the tables below do, being
// inline constexpr at namespace scope.
struct RecordLayout {
    std::string_view code;
    std::string_view what;
    std::span<const LineField> fields;
};

// Columns FIRST to LAST (from 1) of LINE as text; columns past the line's end read as nothing.
QString ColumnsText(QByteArrayView line, int first, int last);
// A field of LINE, converted by its Take.
QString FieldText(QByteArrayView line, const LineField& field);
// The bytes FieldText converts: the field's columns trimmed by its Take.
QByteArrayView FieldBytes(QByteArrayView line, const LineField& field);

// The field NAME of a table, found when the program is compiled: a misspelt name does not build.
consteval const LineField& Col(std::span<const LineField> table, std::string_view name)
{
    // The comparison is exact and the first match wins, so a name may appear only once within a
    // table, and a tail must be asked for with its "+".
    for (const LineField& f : table)
        if (f.name == name)
            return f;
    throw "no such field"; // not a constant expression: the build stops here
}

namespace layout {

using T = Take;

// Columns that no row covers, such as 57 and 81 to 106, belong to no field, and nothing taken
// through this table will show them.
inline constexpr LineField A1[] = {
    {"FileType", 3, 4, T::Raw},  {"Description", 5, 29, T::Trim}, {"Organisation", 30, 54, T::Trim},
    {"Creator", 55, 56, T::Raw}, {"Version", 58, 62, T::Trim},    {"Date", 63, 70, T::Raw},
    {"Time", 71, 78, T::Raw},    {"Constant", 79, 80, T::Raw},    {"Venue", 107, 107, T::Trim},
};
// The fields follow one another without a gap from column 3 to 118. All are Raw, so a reader gets
// the padding blanks too: a short meet name comes back filled up to 45 characters if the line is
// that long.
inline constexpr LineField B1[] = {
    {"MeetName", 3, 47, T::Raw},    {"Location", 48, 92, T::Raw},    {"StartDate", 93, 100, T::Raw},
    {"EndDate", 101, 108, T::Raw},  {"AgeGroups", 109, 109, T::Raw}, {"AgeUpDate", 110, 117, T::Raw},
    {"MeetKind", 118, 118, T::Raw},
};
// B2Line fills Remarks and Venue only, so MeetType stays unset on the lines it builds.
inline constexpr LineField B2[] = {
    {"Remarks", 3, 47, T::Trim},
    {"Venue", 59, 59, T::Raw},
    {"MeetType", 97, 98, T::Raw},
};
// Three fields continue further along the same line: the team code has 4 + 1 columns, the name 25
// + 5 and the short name 12 + 4.
inline constexpr LineField C1[] = {
    {"Tcode", 3, 6, T::Trim},       {"TName", 7, 31, T::Trim},     {"HeadCoach", 32, 56, T::Trim},
    {"AsstCoach", 57, 81, T::Trim}, {"Short", 82, 93, T::Trim},    {"AltAbbr", 96, 101, T::Trim},
    {"TName+", 102, 106, T::Trim},  {"Short+", 107, 110, T::Trim}, {"Tcode+", 112, 112, T::Trim},
};
// Mailto, TAddr and TCity go on in C6, for 30 characters each (25 + 5, 25 + 5, 20 + 10). They are
// Raw here and their tails are RTrim, so a blank that falls on the join survives.
inline constexpr LineField C2[] = {
    {"Mailto", 3, 27, T::Raw}, {"TAddr", 28, 52, T::Raw},     {"TCity", 53, 72, T::Raw},    {"TState", 73, 74, T::Trim},
    {"TZip", 75, 84, T::Trim}, {"TCntry", 100, 102, T::Trim}, {"TType", 105, 107, T::Trim}, {"TState+", 108, 108, T::Trim},
};
// The three phone fields hold 12 characters each; C6 has 8 more for each of them, 20 in all.
inline constexpr LineField C3[] = {
    {"Day", 3, 14, T::Trim},
    {"Eve", 15, 26, T::Trim},
    {"FAX", 27, 38, T::Trim},
    {"EMail", 69, 118, T::Trim},
};
inline constexpr LineField C4[] = {
    {"Coach1", 3, 32, T::Trim},  {"Coach2", 33, 62, T::Trim},      {"Coach3", 63, 92, T::Trim},
    {"Region", 93, 94, T::Trim}, {"RegionDesc", 95, 114, T::Trim}, {"Region+", 105, 105, T::Trim},
};
// The coach columns match those of C4, so only the record code tells which three coaches a line
// carries.
inline constexpr LineField C5[] = {
    {"Coach1", 3, 32, T::Trim},
    {"Coach2", 33, 62, T::Trim},
    {"Coach3", 63, 92, T::Trim},
};
// Apart from two coach names this is all tails, for fields of C2 and C3. Eve+ comes before Day+,
// the reverse of their order in C3, so take them by name and not by position.
inline constexpr LineField C6[] = {
    {"Coach1", 3, 32, T::Trim},   {"Coach2", 33, 62, T::Trim}, {"Mailto+", 63, 67, T::RTrim}, {"TAddr+", 68, 72, T::RTrim},
    {"TCity+", 73, 82, T::RTrim}, {"Eve+", 83, 90, T::RTrim},  {"Day+", 91, 98, T::RTrim},    {"FAX+", 99, 106, T::RTrim},
};
inline constexpr LineField C7[] = {{"Contact", 3, 32, T::Trim}};
// The flags are single Raw columns, so an unset one written as a blank reads as a space, not as
// empty text. Compare with the expected mark instead of testing for emptiness.
inline constexpr LineField C8[] = {
    // clang-format off
    {"cLastName", 3, 22, T::Trim},  {"cFirstName", 23, 42, T::Trim}, {"cTitle", 43, 57, T::Trim},
    {"cPhone", 58, 77, T::Trim},    {"cCell", 78, 97, T::Trim},      {"HeadFlag", 98, 98, T::Raw},
    {"PrimaryFemaleFlag", 99, 99, T::Raw}, {"PrimaryMaleFlag", 100, 100, T::Raw},
    {"FemaleOnlyFlag", 101, 101, T::Raw},  {"MaleOnlyFlag", 102, 102, T::Raw},
    // clang-format on
    {"ExportFlag", 103, 103, T::Raw},
};
inline constexpr LineField C9[] = {
    {"cEMail", 3, 52, T::Trim}, {"Cert1", 53, 67, T::Trim},  {"Cert2", 68, 82, T::Trim},
    {"Cert3", 83, 97, T::Trim}, {"Cert4", 98, 112, T::Trim},
};
// Several tails sit at the end of the same line: Last has 15 + 5 columns, First 12 + 8, IdNo 12 +
// 3, and Class, Group and State 2 + 1 each. City has its tail in D6 instead. Athlete is
// right-aligned, so 42 stands as three blanks and "42" in columns 4 to 8.
inline constexpr LineField D1[] = {
    {"Sex", 3, 3, T::Raw},        {"Athlete", 4, 8, T::Right},   {"Last", 9, 23, T::Trim},          {"First", 24, 35, T::Trim},
    {"Initial", 36, 36, T::Trim}, {"IdNo", 37, 48, T::Raw},      {"CompNo", 49, 53, T::Trim},       {"Birth", 54, 61, T::Raw},
    {"Age", 62, 63, T::Right},    {"Class", 64, 65, T::Trim},    {"Group", 68, 69, T::Trim},        {"City", 70, 89, T::Trim},
    {"State", 90, 91, T::Raw},    {"Class+", 92, 92, T::Trim},   {"InactiveMark", 96, 96, T::Trim}, {"State+", 98, 98, T::Raw},
    {"Last+", 99, 103, T::Trim},  {"First+", 104, 111, T::Trim}, {"SubGr", 112, 114, T::Trim},      {"Group+", 115, 115, T::Trim},
    {"IdNo+", 116, 118, T::Trim},
};
// The tails are in D7: 5 columns for each address line, making 30, and 8 for each phone, making
// 20.
inline constexpr LineField D2[] = {
    {"Addr", 3, 27, T::Raw},    {"SecAddr", 28, 52, T::Raw}, {"ZIP", 53, 62, T::Trim},     {"Cntry", 63, 65, T::Trim},
    {"DayP1", 78, 89, T::Trim}, {"EveP1", 90, 101, T::Trim}, {"faxP1", 102, 113, T::Trim},
};
// Mailto has only 12 columns here, while D7 gives a field of the same name 30 and a tail of 10.
// MailTo2 likewise has 12 here and 40 in DE.
inline constexpr LineField D4[] = {
    {"Mailto", 3, 14, T::RTrim},        {"MailTo2", 15, 26, T::Trim},        {"DayP2", 27, 38, T::Trim},
    {"Reg2", 39, 50, T::Raw},           {"Reg3", 51, 62, T::Trim},           {"Prev_Yr", 63, 64, T::Trim},
    {"Curr_Yr", 65, 66, T::Trim},       {"Reg2+", 67, 69, T::Trim},          {"RegDate", 70, 77, T::Raw},
    {"DateClubJoined", 78, 85, T::Raw}, {"DateGroupJoined", 86, 93, T::Raw},
};
// City+ continues the City of D1 (20 + 10 columns), not the City2 of this line, which has its full
// 30 columns already.
inline constexpr LineField D6[] = {
    {"City2", 33, 62, T::Trim},  {"State2", 63, 65, T::Trim}, {"Zip2", 66, 75, T::Trim},
    {"Cntry2", 76, 78, T::Trim}, {"Addr2", 79, 108, T::Trim}, {"City+", 109, 118, T::RTrim},
};
// Mailto and Mailto+ are both on this line (30 + 10). The other tails belong to D2 and mean
// nothing without that line.
inline constexpr LineField D7[] = {
    {"CusPrompt3", 3, 22, T::Trim}, {"CusValue3", 23, 42, T::Trim}, {"Mailto", 43, 72, T::Raw},
    {"Addr+", 73, 77, T::RTrim},    {"SecAddr+", 78, 82, T::RTrim}, {"EveP1+", 83, 90, T::RTrim},
    {"DayP1+", 91, 98, T::RTrim},   {"faxP1+", 99, 106, T::RTrim},  {"Mailto+", 107, 116, T::RTrim},
};
inline constexpr LineField D8[] = {
    {"DoctorName", 3, 32, T::Trim},
    {"DoctorPhone", 33, 52, T::Trim},
    {"EmerContact", 53, 82, T::Trim},
    {"EmerPhone", 83, 102, T::Trim},
};
// EMail is spread over three pieces: 36 columns here, 4 in this table's EMail+ and 10 in the
// EMail+ of DG, 50 in all. Two tables thus use the same tail name, and the pieces must be joined
// in that order. Email2 has 36 columns here and 14 in DE.
inline constexpr LineField D9[] = {
    {"EveP2", 3, 22, T::Trim},    {"FaxP2", 23, 42, T::Trim},     {"EMail", 43, 78, T::Raw},
    {"Email2", 79, 114, T::Trim}, {"EMail+", 115, 118, T::RTrim},
};
// Holds 116 characters; DC carries 4 more for this field and 4 for Medication, so either text can
// run to 120.
inline constexpr LineField DA[] = {{"MedCondition", 3, 118, T::Trim}};
inline constexpr LineField DB[] = {{"Medication", 3, 118, T::Trim}};
inline constexpr LineField DC[] = {
    {"CusPrompt1", 3, 22, T::Trim},      {"CusValue1", 23, 42, T::Trim},        {"CusPrompt2", 43, 62, T::Trim},
    {"CusValue2", 63, 82, T::Trim},      {"SecondaryFirst2", 83, 102, T::Trim}, {"MedCondition+", 103, 106, T::RTrim},
    {"Medication+", 107, 110, T::RTrim},
};
// Five names of 20 columns end at column 102. The sixth, SecondaryFirst2, is in DC, so both lines
// are needed for the full set.
inline constexpr LineField DD[] = {
    {"PrimaryLast", 3, 22, T::Trim},    {"PrimaryFirst1", 23, 42, T::Trim},    {"PrimaryFirst2", 43, 62, T::Trim},
    {"SecondaryLast", 63, 82, T::Trim}, {"SecondaryFirst1", 83, 102, T::Trim},
};
// DayP2+ completes the DayP2 of D4 (12 + 8), and Email2+ the Email2 of D9.
inline constexpr LineField DE[] = {
    {"MailTo2", 3, 42, T::Trim}, {"SecAddr2", 43, 72, T::Trim},   {"DayP2+", 73, 80, T::RTrim},
    {"Pref", 81, 100, T::Trim},  {"Email2+", 102, 115, T::RTrim},
};
inline constexpr LineField DG[] = {
    {"CellP1", 3, 22, T::Trim},    {"EveP1P2", 23, 42, T::Trim},  {"CellP2", 43, 62, T::Trim},
    {"CellP1P2", 63, 82, T::Trim}, {"EveP2P2", 83, 102, T::Trim}, {"EMail+", 103, 112, T::RTrim},
};
// Both addresses have 40 columns here and a tail of 10, but Email1P2+ is on this line and
// Email2P2+ on DI.
inline constexpr LineField DH[] = {
    {"Email1P2", 3, 42, T::Trim},
    {"Email2P2", 43, 82, T::Trim},
    {"CellP2P2", 83, 102, T::Trim},
    {"Email1P2+", 103, 112, T::RTrim},
};
inline constexpr LineField DI[] = {
    {"Middle", 3, 22, T::Trim},
    {"CellAthlete", 23, 42, T::Trim},
    {"EmailAthlete", 43, 92, T::Trim},
    {"Email2P2+", 93, 102, T::Trim},
};
// Ev_Spec+ lies directly before Ev_Spec, in columns 107 to 110 and 111 to 118, unlike tails that
// stand after their field. Last has just 5 columns, so it holds at most the start of a longer
// surname.
inline constexpr LineField E1[] = {
    // clang-format off
    {"Sex", 3, 3, T::Raw},            {"Athlete", 4, 8, T::Right},      {"Last", 9, 13, T::Raw},
    {"Kind", 14, 14, T::Raw},         {"EvSex", 15, 15, T::Raw},        {"Distance", 16, 21, T::Right},
    {"Event", 22, 22, T::Raw},        {"Lo_Hi", 23, 26, T::Raw},        {"Bracket", 27, 32, T::Raw},
    {"Course", 43, 43, T::Trim},      {"SeedTiming", 44, 44, T::Trim},  {"SeedScore", 45, 52, T::Right},
    {"SeedUnit", 53, 53, T::Trim},    {"Points", 55, 62, T::Right},     {"MtevText", 65, 67, T::Right},
    {"DivisionCode", 68, 69, T::Raw}, {"Ex", 81, 81, T::Trim},          {"MtevX", 84, 84, T::Trim},
    {"SeedCustom", 92, 92, T::Trim},  {"EntryEx", 95, 95, T::Trim},     {"Division", 99, 101, T::Trim},
    {"Ev_Spec+", 107, 110, T::Right}, {"Ev_Spec", 111, 118, T::Right},
    // clang-format on
};
// The result part E2 and E3 share, E2's own columns, and E3's component columns.
inline constexpr LineField E2[] = {
    {"F_P", 3, 3, T::Raw},        {"Score", 4, 11, T::Right},   {"Mark_YD", 12, 12, T::Raw},    {"NtCode", 13, 13, T::Trim},
    {"Timing", 14, 14, T::Raw},   {"Wind", 15, 19, T::Trim},    {"Ex", 20, 20, T::Trim},        {"AgeGroups", 33, 33, T::Raw},
    {"Heat", 42, 43, T::Right},   {"Lane", 44, 46, T::Right},   {"Place", 50, 54, T::Right},    {"F_P2", 57, 57, T::Raw},
    {"Score2", 58, 65, T::Right}, {"Mark_YD2", 66, 66, T::Raw}, {"NtCode2", 67, 67, T::Trim},   {"Timing2", 68, 68, T::Raw},
    {"Wind2", 69, 73, T::Trim},   {"Ex2", 74, 74, T::Trim},     {"Place2", 104, 108, T::Right},
};
// The first seven fields, up to column 20, stand where E2 has them. Beyond that the same columns
// mean other things: E2 has Place in 50 to 54, this record in 70 to 72.
inline constexpr LineField E3[] = {
    {"F_P", 3, 3, T::Raw},          {"Score", 4, 11, T::Right}, {"Mark_YD", 12, 12, T::Raw},  {"NtCode", 13, 13, T::Trim},
    {"Timing", 14, 14, T::Raw},     {"Wind", 15, 19, T::Trim},  {"Ex", 20, 20, T::Trim},      {"SeedScore", 45, 52, T::Right},
    {"Distance", 54, 59, T::Right}, {"Event", 60, 60, T::Raw},  {"Points", 63, 67, T::Right}, {"ComponentNo", 68, 69, T::Right},
    {"Place", 70, 72, T::Right},
};
// Much like E1 up to SeedUnit, but not after it: column 81 is EntryEx here and Ex in E1, and
// MtevText starts at 61 instead of 65. Use the table of the record at hand.
inline constexpr LineField F1[] = {
    {"Tcode", 3, 6, T::Trim},        {"RelayLetter", 7, 7, T::Raw},    {"EvSex", 15, 15, T::Raw},
    {"Distance", 16, 21, T::Right},  {"Event", 22, 22, T::Raw},        {"Lo_Hi", 23, 26, T::Raw},
    {"Bracket", 27, 32, T::Raw},     {"Course", 43, 43, T::Trim},      {"SeedTiming", 44, 44, T::Trim},
    {"SeedScore", 45, 52, T::Right}, {"SeedUnit", 53, 53, T::Raw},     {"Points", 55, 60, T::Right},
    {"MtevText", 61, 63, T::Right},  {"DivisionCode", 64, 65, T::Raw}, {"MtevX", 70, 70, T::Trim},
    {"EntryEx", 81, 81, T::Raw},     {"Division", 84, 86, T::Trim},    {"AthsInRelay", 87, 87, T::Trim},
    {"Tcode+", 88, 88, T::Trim},     {"SeedCustom", 92, 92, T::Trim},  {"Ev_Spec+", 107, 110, T::Right},
    {"Ev_Spec", 111, 118, T::Right},
};
// There is no wind field, so Ex follows Timing at column 15. The second result repeats the first
// 35 columns further on: Score 4 to 11 becomes Score2 39 to 46, and Place 31 to 35 becomes Place2
// 66 to 70.
inline constexpr LineField F2[] = {
    {"F_P", 3, 3, T::Raw},       {"Score", 4, 11, T::Right},  {"Mark_YD", 12, 12, T::Raw},  {"NtCode", 13, 13, T::Raw},
    {"Timing", 14, 14, T::Raw},  {"Ex", 15, 15, T::Raw},      {"Heat", 23, 24, T::Right},   {"Lane", 25, 27, T::Right},
    {"Place", 31, 35, T::Right}, {"F_P2", 38, 38, T::Raw},    {"Score2", 39, 46, T::Right}, {"Mark_YD2", 47, 47, T::Raw},
    {"NtCode2", 48, 48, T::Raw}, {"Timing2", 49, 49, T::Raw}, {"Ex2", 50, 50, T::Raw},      {"Place2", 66, 70, T::Right},
};
// The two pieces of Rec_Year do not touch; Bracket stands between them in 96 and 97. Ev_Spec is
// Raw here but Right in E1, so its padding is still there after reading.
inline constexpr LineField G1[] = {
    {"Class", 3, 3, T::Raw},       {"Sex", 4, 4, T::Raw},          {"Distance", 5, 10, T::Right}, {"Event", 11, 11, T::Raw},
    {"AgeGroups", 12, 12, T::Raw}, {"Lo_Age", 13, 14, T::Raw},     {"Hi_Age", 15, 16, T::Raw},    {"BracketCode", 17, 22, T::Raw},
    {"Event_YM", 23, 23, T::Raw},  {"Record", 24, 24, T::Raw},     {"Descript", 26, 40, T::Trim}, {"Score", 41, 48, T::Right},
    {"Timing", 49, 49, T::Raw},    {"Mark_YM", 50, 50, T::Raw},    {"rectext", 51, 89, T::Trim},  {"Rec_Month", 90, 91, T::Raw},
    {"Rec_Day", 92, 93, T::Raw},   {"Rec_Year", 94, 95, T::Raw},   {"Bracket", 96, 97, T::Raw},   {"Rec_Year+", 98, 99, T::Raw},
    {"Abbr", 104, 106, T::Trim},   {"Out_Door", 107, 107, T::Raw}, {"Ev_Spec", 111, 118, T::Raw},
};
inline constexpr LineField G2[] = {{"Affiliation", 3, 26, T::Trim}, {"RelayNames", 27, 86, T::Trim}};
// Columns 3 to 22 are laid out as in G1, as are Bracket and Abbr near the end. From column 23 to
// there the two records differ.
inline constexpr LineField I1[] = {
    // clang-format off
    {"Class", 3, 3, T::Raw},        {"Sex", 4, 4, T::Raw},           {"Distance", 5, 10, T::Right},
    {"Event", 11, 11, T::Raw},      {"AgeGroups", 12, 12, T::Raw},   {"Lo_Age", 13, 14, T::Raw},
    {"Hi_Age", 15, 16, T::Raw},     {"BracketCode", 17, 22, T::Raw}, {"English", 23, 23, T::Raw},
    {"Ev_Spec", 24, 35, T::Raw},    {"WrittenAbbr", 38, 40, T::Trim}, {"StdFile", 45, 48, T::Trim},
    {"Score", 49, 56, T::Right},    {"English+", 57, 57, T::Raw},    {"Descript", 58, 77, T::Trim},
    {"Bracket", 96, 97, T::Raw},    {"Abbr", 104, 106, T::Trim},
    // clang-format on
};

// The athlete lines of the swimming program's roster files (130 columns): their own columns
// under the same record codes.
namespace swim {
// Last and First have 20 columns in one piece, so there are no tails to join, and no athlete
// number is listed.
inline constexpr LineField D1[] = {
    {"Sex", 3, 3, T::Raw},        {"Last", 9, 28, T::Trim},     {"First", 29, 48, T::Trim},          {"Pref", 49, 68, T::Trim},
    {"Initial", 69, 69, T::Trim}, {"Birth", 89, 96, T::Raw},    {"Age", 97, 99, T::Right},           {"Class", 100, 101, T::Trim},
    {"Group", 106, 108, T::Trim}, {"SubGr", 109, 111, T::Trim}, {"InactiveMark", 112, 112, T::Trim},
};
// City continues in D5 (20 + 10 columns), while the third character of State is on this line, in
// column 108.
inline constexpr LineField D2[] = {
    {"Addr", 3, 32, T::Trim},  {"SecAddr", 33, 62, T::Trim}, {"City", 63, 82, T::Trim},    {"State", 93, 94, T::Raw},
    {"ZIP", 95, 104, T::Trim}, {"Cntry", 105, 107, T::Trim}, {"State+", 108, 108, T::Raw},
};
// EMail runs to column 128, so a line cut at 118 would lose its last ten characters without any
// error, as missing columns read as nothing. Its tail is in D7.
inline constexpr LineField D3[] = {
    {"EveP1", 33, 52, T::Trim},
    {"DayP1", 53, 72, T::Trim},
    {"faxP1", 73, 92, T::Trim},
    {"EMail", 93, 128, T::Trim},
};
inline constexpr LineField D4[] = {
    {"MailTo2", 3, 42, T::Trim}, {"Addr2", 43, 72, T::Trim},    {"City2", 73, 92, T::Trim},     {"State2", 103, 104, T::Raw},
    {"Zip2", 105, 114, T::Trim}, {"Cntry2", 115, 117, T::Trim}, {"State2+", 118, 118, T::Trim},
};
// Carries the tails of two different lines: City+ for the City of D2 and City2+ for the City2 of
// D4.
inline constexpr LineField D5[] = {
    {"Mailto", 3, 42, T::Trim},
    {"SecAddr2", 43, 72, T::Trim},
    {"City+", 108, 117, T::Trim},
    {"City2+", 118, 127, T::Trim},
};
// Same columns as layout::D8, under another code.
inline constexpr LineField D6[] = {
    {"DoctorName", 3, 32, T::Trim},
    {"DoctorPhone", 33, 52, T::Trim},
    {"EmerContact", 53, 82, T::Trim},
    {"EmerPhone", 83, 102, T::Trim},
};
// EMail+ belongs to the EMail of D3 (36 + 14 columns), not to the Email1P2 beside it, which is
// whole at 50.
inline constexpr LineField D7[] = {
    {"EveP2", 3, 22, T::Trim},      {"DayP2", 23, 42, T::Trim},    {"FaxP2", 43, 62, T::Trim},
    {"Email1P2", 63, 112, T::Trim}, {"EMail+", 113, 126, T::Trim},
};
// No tail is listed for this text or for Medication, so each ends at 116 characters, 4 fewer than
// in the main layouts.
inline constexpr LineField D8[] = {{"MedCondition", 3, 118, T::Trim}};
inline constexpr LineField D9[] = {{"Medication", 3, 118, T::Trim}};
// All three prompt and value pairs fit on this line, where the main layouts split them between DC
// and D7.
inline constexpr LineField DA[] = {
    {"CusPrompt1", 3, 22, T::Trim}, {"CusValue1", 23, 42, T::Trim},   {"CusPrompt2", 43, 62, T::Trim},
    {"CusValue2", 63, 82, T::Trim}, {"CusPrompt3", 83, 102, T::Trim}, {"CusValue3", 103, 122, T::Trim},
};
inline constexpr LineField DB[] = {
    {"PrimaryLast", 3, 22, T::Trim},    {"PrimaryFirst1", 23, 42, T::Trim},    {"PrimaryFirst2", 43, 62, T::Trim},
    {"SecondaryLast", 63, 82, T::Trim}, {"SecondaryFirst1", 83, 102, T::Trim}, {"SecondaryFirst2", 103, 122, T::Trim},
};
// CellP1P2 comes before CellP2, the other way round from layout::DG.
inline constexpr LineField DD[] = {
    {"CellP1", 3, 22, T::Trim},  {"EveP1P2", 23, 42, T::Trim},  {"CellP1P2", 43, 62, T::Trim},
    {"CellP2", 63, 82, T::Trim}, {"EveP2P2", 83, 102, T::Trim}, {"CellP2P2", 103, 122, T::Trim},
};
// Email2 and its tail are on one line with Email2P2 between them, so they must be read as two
// pieces (36 + 14).
inline constexpr LineField DE[] = {
    {"Email2", 3, 38, T::Trim},
    {"Email2P2", 39, 88, T::Trim},
    {"Email2+", 89, 102, T::Trim},
};
// EmailAthlete has 40 columns here and 50 in layout::DI, so a longer address fits only there.
inline constexpr LineField DF[] = {
    {"Middle", 3, 22, T::Trim},
    {"CellAthlete", 23, 42, T::Trim},
    {"EmailAthlete", 43, 82, T::Trim},
};
} // namespace swim

} // namespace layout

// Every record type's table, and the table of one record code (nullptr when none).
std::span<const RecordLayout> AllRecordLayouts();
// CODE must be exactly the two characters of the record code; a whole line finds nothing. Test the
// result before use. It points into a constant table and is not to be deleted.
const RecordLayout* FindLayout(QStringView code);
// The same for the athlete lines of swimming roster files.
std::span<const RecordLayout> SwimRecordLayouts();
// Returns nullptr for codes outside the athlete lines, such as B1 or E1, even though FindLayout
// knows them.
const RecordLayout* FindSwimLayout(QStringView code);

} // namespace ks
