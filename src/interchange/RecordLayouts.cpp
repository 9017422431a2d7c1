/*
 * Cuts fixed-column lines into fields and finds the table for a record code. FieldBytes selects
 * and trims a field's bytes, FieldText decodes them from code page 1252, and ColumnsText decodes a
 * column range untrimmed. The two layout lists stay apart because swimming roster files use the
 * same codes for different columns.
 */
#include "interchange/RecordLayouts.h"

#include "interchange/CodePage1252.h"

namespace ks {

QString ColumnsText(QByteArrayView line, int first, int last)
{
    // A line that ends before FIRST gives an empty string; without this test the slice below would
    // start beyond the data.
    if (first < 1 || first > last || first > line.size())
        return QString();
    const qsizetype end = qMin<qsizetype>(last, line.size());
    // Columns count from 1 and include LAST, offsets count from 0. Columns 3 to 47 of a 20-byte
    // line become sliced(2, 18).
    return FromCp1252(line.sliced(first - 1, end - first + 1));
}

QByteArrayView FieldBytes(QByteArrayView line, const LineField& field)
{
    // Trimmed on the bytes, so a blank field costs no text at all.
    if (field.first < 1 || field.first > field.last || field.first > line.size())
        return {};
    qsizetype begin = field.first - 1;
    qsizetype end = qMin<qsizetype>(field.last, line.size());
    // Right takes both loops, as Trim does. RTrim keeps leading blanks, so a tail that begins with
    // the space between two words still has it when the pieces are joined.
    if (field.take != Take::Raw) {
        // In a field of nothing but blanks END comes down to BEGIN, and the result is a view of
        // length zero.
        while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t'))
            --end;
        if (field.take != Take::RTrim)
            while (begin < end && (line[begin] == ' ' || line[begin] == '\t'))
                ++begin;
    }
    // The view points into LINE's own bytes, so it must not be used after that buffer is gone or
    // changed.
    return line.sliced(begin, end - begin);
}

QString FieldText(QByteArrayView line, const LineField& field)
{
    const QByteArrayView bytes = FieldBytes(line, field);
    return bytes.isEmpty() ? QString() : FromCp1252(bytes);
}

namespace {

using namespace layout;

// Codes must stay unique here, since Find returns the first match. D3 and D5 have no row, so
// FindLayout gives nullptr for them.
constexpr RecordLayout kLayouts[] = {
    {"A1", "header", A1},
    {"B1", "meet", B1},
    {"B2", "meet, continued", B2},
    {"C1", "team", C1},
    {"C2", "team address", C2},
    {"C3", "team phones and e-mail", C3},
    {"C4", "coach names, region", C4},
    {"C5", "coach names", C5},
    {"C6", "coach names, tails of the team's long fields", C6},
    {"C7", "team contact", C7},
    {"C8", "coach", C8},
    {"C9", "coach, continued", C9},
    {"D1", "athlete", D1},
    {"D2", "athlete's first address", D2},
    {"D4", "registration", D4},
    {"D6", "athlete's second address", D6},
    {"D7", "custom field 3, mail-to name, tails", D7},
    {"D8", "doctor and emergency contact", D8},
    {"D9", "phones and e-mail", D9},
    {"DA", "medical condition (\"|\" a line break)", DA},
    {"DB", "medication (\"|\" a line break)", DB},
    {"DC", "custom fields 1 and 2", DC},
    {"DD", "parents' names", DD},
    {"DE", "second address, preferred name", DE},
    {"DG", "further phones", DG},
    {"DH", "second address's e-mails", DH},
    {"DI", "athlete's middle name, cell phone, e-mail", DI},
    {"E1", "individual event, entry or result", E1},
    {"E2", "individual result or entry's heat and lane", E2},
    {"E3", "component of a combined event", E3},
    {"F1", "relay event, entry or result", F1},
    {"F2", "relay result or entry's heat and lane", F2},
    {"G1", "record", G1},
    {"G2", "record, continued", G2},
    {"I1", "standard", I1},
};

// D7 here means the secondary contact's phones, in the list above custom field 3, so the kind of
// file has to be known before a code is looked up.
constexpr RecordLayout kSwimLayouts[] = {
    {"D1", "swimmer", swim::D1},
    {"D2", "first address", swim::D2},
    {"D3", "primary contact's phones and e-mail", swim::D3},
    {"D4", "second mail-to name and address", swim::D4},
    {"D5", "mail-to name, second street line, city tails", swim::D5},
    {"D6", "doctor and emergency contact", swim::D6},
    {"D7", "secondary contact's phones and e-mail", swim::D7},
    {"D8", "medical condition (\"|\" a line break)", swim::D8},
    {"D9", "medication (\"|\" a line break)", swim::D9},
    {"DA", "custom fields", swim::DA},
    {"DB", "contact names", swim::DB},
    {"DD", "cell and office phones", swim::DD},
    {"DE", "second e-mail addresses", swim::DE},
    {"DF", "the swimmer's own contact", swim::DF},
};

// The length is tested before the characters are indexed, so an empty or one-character code is
// simply not found. Letters match by case: "d1" finds nothing.
const RecordLayout* Find(std::span<const RecordLayout> layouts, QStringView code)
{
    for (const RecordLayout& l : layouts)
        if (code.size() == 2 && code[0] == QLatin1Char(l.code[0]) && code[1] == QLatin1Char(l.code[1]))
            return &l;
    return nullptr;
}

} // namespace

std::span<const RecordLayout> AllRecordLayouts()
{
    return kLayouts;
}

const RecordLayout* FindLayout(QStringView code)
{
    return Find(kLayouts, code);
}

std::span<const RecordLayout> SwimRecordLayouts()
{
    return kSwimLayouts;
}

const RecordLayout* FindSwimLayout(QStringView code)
{
    return Find(kSwimLayouts, code);
}

} // namespace ks
