/*
 * Tells whether a mark meets a standard by searching the open standards recordsets. Both public
 * functions pack their arguments into one Wanted; Find searches by unit, FindIn picks the index
 * and seeks, and StandardValue puts the row found on the mark's scale so that the two numbers
 * compare directly. The recordsets are shared, and a search changes their index and current row,
 * so a caller cannot count on its own position in them afterwards.
 */
#include "core/StandardsLookup.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "core/MarkFormatting.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/ui/Host.h"

#include <array>
#include <optional>
#include <vector>

namespace ks {

namespace {

// GetStandard also answers this when its search step fails, so a failure reads as a standard not
// met.
const QString kNotMet = QStringLiteral("    ");

struct Wanted {
    qint32 distance;
    int event;
    QString note;
    QString sex;
    QString kind; // "I" or "R"
    int age;
    int low; // a relay's range
    int high;
    int bracket;
    QString division;
};

// The standard row that applies, as read from the set's table.
struct StandardRow {
    qint32 score = 0;
    QString unit;
};

// Case and surrounding blanks are ignored, so padded field text does not end the walk over the age
// rows.
bool SameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A score of 0 counts as no standard to reach: GetStandard answers blanks for it and
// GetMultipleStandard passes over the set.
std::optional<StandardRow> Row(const db::Recordset& rs)
{
    return StandardRow{qint32(rs.Value(QStringLiteral("Score")).nzLong()), rs.Value(QStringLiteral("ENGLISH")).nzString()};
}

// The row of TABLE that applies to W in UNIT: by bracket, by division, or by age through the
// "Hi_Age" order (the lowest upper age that holds the age, then the highest lower age).
std::optional<StandardRow> FindIn(db::Recordset& table, const Wanted& w, const QString& unit)
{
    const db::Variant none = db::Variant::null();
    // The values must stand in the order of the index fields; the bracket and division searches
    // append their own value as the last one.
    auto key = [&](const db::Variant& note) {
        return std::vector<db::Variant>{
            db::Variant(w.distance), db::Variant::fromInteger(w.event), note, db::Variant(w.sex), db::Variant(w.kind),
            db::Variant(unit)};
    };
    // A bracket outranks a division, and a division outranks the age. Each of these searches is
    // final: with a bracket given and no row for it, neither division nor age is tried.
    if (w.bracket > 0) {
        table.SetIndex(QStringLiteral("Bracket"));
        // The row with the event's own note wins over the general row, whose note is null.
        for (const db::Variant& note : {db::Variant(w.note), none}) {
            std::vector<db::Variant> k = key(note);
            k.push_back(db::Variant::fromInteger(w.bracket));
            table.Seek(QStringLiteral("="), k);
            if (!table.NoMatch())
                return Row(table);
        }
        return std::nullopt;
    }
    if (!w.division.isEmpty()) {
        table.SetIndex(QStringLiteral("Open"));
        // The division weighs more than the note: a row for the division without a note is taken
        // before a row with the note but no division. The row with neither comes last.
        const std::array<std::pair<db::Variant, db::Variant>, 4> tries = {
            std::pair{db::Variant(w.note), db::Variant(w.division)}, std::pair{none, db::Variant(w.division)},
            std::pair{db::Variant(w.note), none}, std::pair{none, none}};
        for (const auto& [note, division] : tries) {
            std::vector<db::Variant> k = key(note);
            k.push_back(division);
            table.Seek(QStringLiteral("="), k);
            if (!table.NoMatch())
                return Row(table);
        }
        return std::nullopt;
    }
    table.SetIndex(QStringLiteral("Hi_Age"));
    // The key stops short of the age, so the seek lands on the first row at or after these values.
    // That row may belong to another event, which is why the loop checks the fields again.
    table.Seek(QStringLiteral(">="), key(db::Variant(w.note)));
    if (table.NoMatch())
        table.Seek(QStringLiteral(">="), key(none));
    if (table.NoMatch())
        return std::nullopt;
    for (; !table.Eof(); table.MoveNext()) {
        if (table.Value(QStringLiteral("Event")).nzLong() != w.event
            || table.Value(QStringLiteral("Distance")).nzLong() != w.distance
            || !SameText(table.Value(QStringLiteral("Sex")).nzString(), w.sex)
            || !SameText(table.Value(QStringLiteral("I_R")).nzString(), w.kind)
            || !SameText(table.Value(QStringLiteral("EV_SPEC")).nzString(), w.note))
            return std::nullopt;
        // A race's standard is of its own unit: 100 m and 100 y are different races.
        if (w.distance != 0 && !SameText(table.Value(QStringLiteral("ENGLISH")).nzString(), unit))
            return std::nullopt;
        const qint64 lo = table.Value(QStringLiteral("Lo_Age")).nzLong();
        const qint64 hi = table.Value(QStringLiteral("Hi_age")).nzLong();
        // A relay needs its exact range, while an athlete only has to lie within one. With rows 0
        // to 10, 11 to 12 and 13 to 14, age 12 fails the first on its upper age and takes the
        // second; a relay of 11 to 12 takes only the second.
        const bool fits = w.kind == kKindRelay ? (lo == w.low && hi == w.high) : (lo <= w.age && w.age <= hi);
        if (fits)
            return Row(table);
    }
    return std::nullopt;
}

// The search with the given unit and, for a field or combined event, once more with the other.
std::optional<StandardRow> Find(db::Recordset& table, const Wanted& w, const QString& unit)
{
    if (auto row = FindIn(table, w, unit))
        return row;
    // A race has a distance and stops here, because its standard never comes from the other unit.
    if (w.distance != 0)
        return std::nullopt;
    return FindIn(table, w, unit == QLatin1String("E") ? QStringLiteral("M") : QStringLiteral("E"));
}

// The standard on the comparison scale: a time as it is, a field mark in negative millimetres.
qint32 StandardValue(const StandardRow& row, const Wanted& w)
{
    // A longer field mark is the more negative number, so for times and field marks alike the
    // lower value is the better one and the callers need a single comparison.
    return w.distance != 0 ? row.score : MarkInUnit(row.score, row.unit, QStringLiteral("M"), w.event);
}

// A relay's age carries both ends of its range: 1112 gives low 11 and high 12. For an athlete both
// stay 0 and are not read.
Wanted MakeWanted(const QString& sex, qint32 distance, int event, const QString& note, int age, bool relay, int bracket,
                  const QString& division)
{
    return Wanted{
        distance, event,   note, sex, relay ? kKindRelay : kKindIndividual, age, relay ? age / 100 : 0, relay ? age % 100 : 0,
        bracket,  division};
}

// Any index outside 0 to 4 gives null, which the caller skips.
db::Recordset* ChosenSet(int i)
{
    static db::Recordset* const sets[] = {&gRsMultiStd1, &gRsMultiStd2, &gRsMultiStd3, &gRsMultiStd4, &gRsMultiStd5};
    return i >= 0 && i < 5 ? sets[i] : nullptr;
}

} // namespace

// The flag is written only when no standard is found, so the caller must set it beforehand to tell
// the cases apart. A mark of 0 and the "MULT" route leave it as it was.
QString GetStandard(int& flag, qint32 mark, const QString& sex, qint32 distance, int event, const QString& note, int age,
                    bool relay, const QString& unit, int bracket, const QString& division)
{
    if (mark == 0)
        return QString();
    if (gCurrentStandard == QLatin1String("MULT"))
        return GetMultipleStandard(flag, mark, sex, distance, event, note, age, relay, unit, bracket, division);

    const Wanted w = MakeWanted(sex, distance, event, note, age, relay, bracket, division);
    std::optional<StandardRow> row;
    bool searched = false;
    if (!RunHandledStep(
            [&] {
                // A set that is not open leaves the row empty and ends like a search without a
                // hit: flag 0 and empty text.
                if (gRsStandard.IsOpen())
                    row = Find(gRsStandard, w, unit);
                searched = true;
            },
            ReportFailureAs(QStringLiteral("basUtil.GetStandard"))))
        return kNotMet;
    if (!searched || !row) {
        flag = 0;
        return QString();
    }
    if (row->score == 0)
        return kNotMet;
    const qint32 standard = StandardValue(*row, w);
    // With gStdBetterThan on, equalling the standard is enough; with it off, the mark must lie
    // above the standard. Against 6500, a mark of 6500 meets it only in the first case and 6501
    // only in the second.
    const bool meets = gStdBetterThan ? mark <= standard : mark > standard;
    return meets ? gCurrentStandard : kNotMet;
}

QString GetMultipleStandard(int& /*flag*/, qint32 mark, const QString& sex, qint32 distance, int event, const QString& note,
                            int age, bool relay, const QString& unit, int bracket, const QString& division)
{
    const Wanted w = MakeWanted(sex, distance, event, note, age, relay, bracket, division);
    // Starting value above the standards to be compared; a standard of 999999 or more is never
    // chosen.
    qint32 best = 999999;
    QString result;
    try {
        for (int i = 0; i < gStandardCount && i < 5; ++i) {
            // Pending window events may run here, before the set's table is fetched and its open
            // state tested, so a set closed by one of them is skipped.
            ui::DoEvents();
            db::Recordset* table = ChosenSet(i);
            if (!table || !table->IsOpen())
                continue;
            const std::optional<StandardRow> row = Find(*table, w, unit);
            if (!row || row->score == 0)
                continue;
            const qint32 standard = StandardValue(*row, w);
            // Lower is harder. For a mark of 6400 and standards 6500, 6420 and 6300, the first is
            // met, the second replaces it, and the third is not met, so the second set's name is
            // returned. gStdBetterThan plays no part here.
            if (mark <= standard && standard < best) {
                result = gStandards[size_t(i)];
                best = standard;
            }
        }
    } catch (const std::exception&) {
        // A failure in one set also discards a name already found in an earlier one.
        return QString();
    }
    return result;
}

} // namespace ks
