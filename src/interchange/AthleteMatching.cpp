/*
 * Ties imported athletes to stored ones, adds or completes their rows, and creates the codes and
 * age brackets an import refers to. GetCurrentAth searches the shared gRsAthlete, or asks the
 * AthleteMatchCache in gMatchCache first while one stands; it gives 0 for no match, and
 * AddNewAthlete then makes the row. AddNewAthlete also tells the cache the stored name, which
 * keeps later answers true. Look-ups change the index and position of gRsAthlete, so work on with
 * the returned key, not with the cursor.
 */
#include "interchange/AthleteMatching.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "interchange/FileDates.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

const QString kAthLast = QStringLiteral("Last");
const QString kAthFirst = QStringLiteral("First");

// LAST and FIRST must come in upper case; this converts the stored side alone.
bool SameAthleteName(const db::Recordset& rs, const QString& last, const QString& first)
{
    return rs.Value(kAthLast).nzString().toUpper() == last && rs.Value(kAthFirst).nzString().toUpper() == first;
}

// The three code types an athlete carries, with the word a new code of each is described by.
struct AthleteCodeField {
    const char* field;
    int type;
    int textId;
    const char* word;
    QString ImpAthlete::*parsed;
};
// The order counts: AddNewAthlete takes entry 2 for the school year. The type is the number
// AddCode stores in CODE for that field.
constexpr AthleteCodeField kAthleteCodes[] = {
    {"Group", 0, 144, "Group", &ImpAthlete::Group},
    {"SubGr", 1, 143, "Subgroup", &ImpAthlete::SubGr},
    {"Class", 2, 169, "School Year", &ImpAthlete::Class},
};

QString CodeWord(const AthleteCodeField& f)
{
    return GetLocalText(f.textId, QString::fromLatin1(f.word));
}

AthleteMatchCache* gMatchCache = nullptr; // the one that stands, if any

size_t NameHash(const QString& upperLast, const QString& upperFirst)
{
    return qHashMulti(0, upperLast, upperFirst);
}

// The look-up itself: the stored athlete of A's name, sex and TEAM, of A's initial if there is one.
qint32 SeekCurrentAth(const ImpAthlete& a, qint32 team)
{
    // Every athlete of the name is visited: the initial only prefers one of them, so an athlete of
    // another initial is never added a second time.
    gRsAthlete.SetIndex(QStringLiteral("LastName"));
    // Lands on the first row at or after the name in index order, which may be another name; the
    // loop condition below checks that and ends the walk at the first different name.
    gRsAthlete.Seek(QStringLiteral(">="), db::Variant(a.Last), db::Variant(a.First));
    if (gRsAthlete.NoMatch())
        return 0;
    // The first athlete that fits except for its initial. With J and K stored in that order under
    // one name, sex and team, an import with initial K gets K's key, while one with M or no
    // initial gets J's.
    qint32 any = 0;
    const QString last = a.Last.toUpper();
    const QString first = a.First.toUpper();
    const QString initial = a.Initial.trimmed().toUpper();
    for (; !gRsAthlete.Eof() && SameAthleteName(gRsAthlete, last, first); gRsAthlete.MoveNext()) {
        if (gRsAthlete.Value(QStringLiteral("Sex")).nzString() != a.Sex
            || gRsAthlete.Value(QStringLiteral("Team")).nzLong() != team)
            continue;
        const qint32 key = qint32(gRsAthlete.Value(QStringLiteral("Athlete")).nzLong());
        if (gRsAthlete.Value(QStringLiteral("Initial")).nzString().trimmed().toUpper() == initial)
            return key;
        if (any == 0)
            any = key;
    }
    return any;
}

bool SeekAthleteById(qint32 athlete)
{
    gRsAthlete.SetIndex(QStringLiteral("ZID"));
    gRsAthlete.Seek(QStringLiteral("="), db::Variant(athlete));
    return !gRsAthlete.NoMatch();
}

} // namespace

// Keeps the cache that stood before in before_ and takes its place; the destructor puts it back.
// Nested caches must therefore be destroyed in the reverse order of their making.
AthleteMatchCache::AthleteMatchCache() : before_(gMatchCache)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Last, First FROM ATHLETE"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        note(rs.Value(0).nzString(), rs.Value(1).nzString());
    rs.Close();
    gMatchCache = this;
}

AthleteMatchCache::~AthleteMatchCache()
{
    gMatchCache = before_;
}

size_t AthleteMatchCache::QuestionHash::operator()(const Question& q) const
{
    return qHashMulti(0, q.last, q.first, q.initial, q.sex, q.team);
}

bool AthleteMatchCache::mayHold(const QString& last, const QString& first) const
{
    return names_.contains(NameHash(last.toUpper(), first.toUpper()));
}

// The pointer leads into answers_ and dies when added() clears the map. A stored 0 is an answer
// too (no such athlete), unlike nullptr (not asked yet).
const qint32* AthleteMatchCache::answer(const Question& q) const
{
    const auto it = answers_.find(q);
    return it == answers_.end() ? nullptr : &it->second;
}

void AthleteMatchCache::note(const QString& last, const QString& first)
{
    names_.insert(NameHash(last.toUpper(), first.toUpper()));
}

void AthleteMatchCache::added(const QString& last, const QString& first)
{
    note(last, first);
    // A new athlete can turn a kept 0 into a key, or match an initial better than the athlete
    // kept, so the answers are dropped as a whole. The names stay, as they only grow.
    answers_.clear();
}

qint32 GetCurrentAth(const ImpAthlete& a, qint32 team)
{
    if (gMatchCache == nullptr)
        return SeekCurrentAth(a, team);
    // Only what the look-up reads: the names as given (the seek starts from them), the initial as
    // it compares it.
    AthleteMatchCache::Question q{
        .last = a.Last, .first = a.First, .initial = a.Initial.trimmed().toUpper(), .sex = a.Sex, .team = team};
    if (const qint32* known = gMatchCache->answer(q))
        return *known;
    // A name the cache cannot hold gives 0 without a seek, and that 0 is kept like a found key. On
    // this path gRsAthlete does not move.
    const qint32 athlete = gMatchCache->mayHold(a.Last, a.First) ? SeekCurrentAth(a, team) : 0;
    gMatchCache->keep(q, athlete);
    return athlete;
}

QDate CenturyBack(const QDate& date)
{
    // If this year is 2024, a date in 2031 becomes 1931, while a later day of 2024 stays. An
    // invalid date has year 0 and comes back unchanged.
    return date.year() > Today().year() ? date.addYears(-100) : date;
}

NewAthlete NewAthleteNamed(const ImpAthlete& a)
{
    NewAthlete named;
    named.last = a.Last;
    named.first = a.First;
    named.initial = a.Initial;
    named.pref = a.Pref;
    named.sex = a.Sex;
    return named;
}

// Class becomes the school year. Group and SubGr are not taken along; UpdateAthleteGroups writes
// those to the row. InactiveMark counts as inactive only when it is exactly X.
NewAthlete NewAthleteOfImport(const ImpAthlete& a)
{
    return NewAthlete{.last = a.Last,
                      .first = a.First,
                      .initial = a.Initial,
                      .pref = a.Pref,
                      .sex = a.Sex,
                      .birth = a.Birth,
                      .idNo = a.IdNo,
                      .inactive = a.InactiveMark == QLatin1String("X"),
                      .compNo = a.CompNo,
                      .schoolYear = a.Class,
                      .reg2 = a.Reg2,
                      .reg3 = a.Reg3,
                      .currYr = a.Curr_Yr,
                      .prevYr = a.Prev_Yr,
                      .clubJoined = a.DateClubJoined,
                      .groupJoined = a.DateGroupJoined};
}

qint32 AddNewAthlete(const NewAthlete& a)
{
    db::Recordset& rs = gRsAthlete;
    rs.AddNew();
    rs.SetValue(kAthLast, db::Variant(a.last));
    rs.SetValue(kAthFirst, db::Variant(a.first));
    rs.SetValue(QStringLiteral("Initial"), db::Variant(a.initial));
    rs.SetValue(QStringLiteral("Pref"), db::Variant(a.pref));
    rs.SetValue(QStringLiteral("Sex"), db::Variant(a.sex));
    rs.SetValue(QStringLiteral("ID_NO"), db::Variant(a.idNo.trimmed()));
    const std::pair<const char*, const QString*> marks[] = {
        {"REG2", &a.reg2}, {"REG3", &a.reg3}, {"CURR_YR", &a.currYr}, {"PREV_YR", &a.prevYr}};
    for (const auto& [field, value] : marks)
        if (!value->isEmpty())
            rs.SetValue(QLatin1String(field), db::Variant(*value));
    // The team comes from gCurrentTeam, not from A, so it must be set before the call, and to the
    // team GetCurrentAth is asked about if a later look-up is to find this row.
    rs.SetValue(QStringLiteral("Team"), db::Variant(gCurrentTeam));
    if (HoldsDate(a.birth) && a.birth != ZeroDate())
        rs.SetValue(QStringLiteral("Birth"), db::Variant(CenturyBack(a.birth)));
    rs.SetValue(QStringLiteral("Inactive"), db::Variant(a.inactive));
    if (a.compNo > 0)
        rs.SetValue(QStringLiteral("Comp_No"), db::Variant(a.compNo));
    if (!a.schoolYear.isEmpty())
        rs.SetValue(QStringLiteral("Class"), db::Variant(a.schoolYear));
    // A missing date can be invalid or the zero date; both are kept out of the row.
    if (a.clubJoined.isValid() && a.clubJoined != ZeroDate())
        rs.SetValue(QStringLiteral("DateClubJoined"), db::Variant(a.clubJoined));
    if (a.groupJoined.isValid() && a.groupJoined != ZeroDate())
        rs.SetValue(QStringLiteral("DateGroupJoined"), db::Variant(a.groupJoined));
    rs.Update();
    // Update does not leave the cursor on the new row, so the bookmark of the last change leads
    // there; the key and the names below are read from it.
    rs.SetBookmark(rs.LastModified());
    const qint32 key = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
    if (gMatchCache != nullptr)
        gMatchCache->added(rs.Value(kAthLast).nzString(), rs.Value(kAthFirst).nzString()); // as stored
    if (!a.schoolYear.isEmpty())
        AddCode(2, a.schoolYear, CodeWord(kAthleteCodes[2]));
    return key;
}

bool UpdateAthleteGroups(const ImpAthlete& a, qint32 athlete, bool overlay)
{
    if (!SeekAthleteById(athlete))
        return false;
    bool changed = false;
    gRsAthlete.Edit();
    for (const AthleteCodeField& f : kAthleteCodes) {
        const QString parsed = a.*f.parsed;
        const QString field = QLatin1String(f.field);
        // With overlay an empty parsed value clears the stored one. Without it a stored "A" stays
        // against a parsed "B", an empty column takes "B", and an empty parsed value changes
        // nothing.
        if (!overlay && (!gRsAthlete.Value(field).nzString().isEmpty() || parsed.isEmpty()))
            continue;
        gRsAthlete.SetValue(field, db::Variant(parsed));
        if (!parsed.isEmpty())
            AddCode(f.type, parsed, CodeWord(f));
        changed = true;
    }
    // Ends the open Edit without writing. With overlay this is not reached, because each of the
    // fields is set.
    if (!changed) {
        gRsAthlete.CancelUpdate();
        return false;
    }
    gRsAthlete.Update();
    gRsAthlete.SetBookmark(gRsAthlete.LastModified());
    return true;
}

void UpdateCompetitorNumber(const ImpAthlete& a, qint32 athlete)
{
    if (a.CompNo <= 0 || !SeekAthleteById(athlete))
        return;
    if (gRsAthlete.Value(QStringLiteral("Comp_No")).nzLong() != 0)
        return;
    gRsAthlete.Edit();
    gRsAthlete.SetValue(QStringLiteral("Comp_No"), db::Variant(a.CompNo));
    gRsAthlete.Update();
}

void AddCode(int type, const QString& abbr, const QString& desc)
{
    const QString key = abbr.trimmed().toUpper();
    // An entry without abbreviation and with Code 0 is passed over, so that it cannot stand for a
    // stored code when ABBR is blank.
    for (const CodeEntry& c : gCodes)
        if (c.Type == type && c.Abbr.trimmed().toUpper() == key && !(c.Abbr.isEmpty() && c.Code == 0))
            return;
    // The insert below does not extend gCodes, so this query is what keeps a second call with the
    // same code from adding it again.
    db::Recordset found = gDb.OpenRecordset(QStringLiteral("SELECT Code FROM CODE WHERE Abbr = ? AND Type = ?"),
                                            db::dbOpenSnapshot, 0, {db::Variant(abbr.trimmed()), db::Variant(type)});
    const bool exists = !found.Eof();
    found.Close();
    if (exists)
        return;
    // Stored trimmed: the blanks around a file's value would not fit the column.
    gDb.Execute(QStringLiteral("INSERT INTO CODE (Abbr, Type, [Desc]) VALUES (?, ?, ?)"), db::dbFailOnError,
                {db::Variant(abbr.trimmed()), db::Variant(type), db::Variant(desc)});
}

int GetBracket(const QString& code, QString& abbr, const QString& number, bool threeDigit, const QString& name)
{
    // With two digits "1112YD" splits into low age 11, high age 12, low letter Y and high letter
    // D; with three, each age takes three characters. The high letter is the last character, so
    // "1112Y" gives Y for both.
    const int width = threeDigit ? 3 : 2;
    const int low = WholeNumberOf(code.mid(0, width));
    const int high = WholeNumberOf(code.mid(width, width));
    const QString lowLetter = code.mid(2 * width, 1).toUpper();
    const QString highLetter = code.right(1).toUpper();
    const auto letterOk = [](const QString& l) {
        return l.isEmpty() || l == QLatin1String("Y") || l == QLatin1String("L") || l == QLatin1String("D");
    };
    // The low letter may be absent, the high one may not. A bare "1112" ends in the digit 2, which
    // is no accepted letter, and gives 0.
    if (code.trimmed().isEmpty() || !letterOk(lowLetter) || highLetter.isEmpty() || !letterOk(highLetter))
        return 0;
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT Bracket FROM BRACKET WHERE Low_Age = ? AND High_Age = ? AND Low_YrDat = ? AND High_YrDat = ?"),
        db::dbOpenSnapshot, 0, {db::Variant(low), db::Variant(high), db::Variant(lowLetter), db::Variant(highLetter)});
    if (!rs.Eof())
        return int(rs.Value(0).nzLong());
    rs.Close();
    db::Recordset top = gDb.OpenRecordset(QStringLiteral("SELECT MAX(Bracket) FROM BRACKET"), db::dbOpenSnapshot);
    // The id is assigned here, one above the highest, and not by the database.
    const int id = int(top.Value(0).nzLong()) + 1;
    top.Close();
    QString made;
    // Without an abbreviation, NUMBER "27" gives "D_7" and a name made from it. The name is made
    // before UniqueBracketAbbr runs, so it keeps "D_7" even when the row is stored as "D_1".
    if (abbr.trimmed().isEmpty()) {
        abbr = QStringLiteral("D_") + QString::number(WholeNumberOf(number) % 10);
        made = abbr + GetLocalText(3573, QStringLiteral(" imported"));
    }
    abbr = UniqueBracketAbbr(abbr);
    if (made.isEmpty())
        made = abbr;
    gDb.Execute(QStringLiteral("INSERT INTO BRACKET (Bracket, Low_Age, High_Age, Low_YrDat, High_YrDat, Brack_Name, Abbr) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                db::dbFailOnError,
                {db::Variant(id), db::Variant(low), db::Variant(high), db::Variant(lowLetter), db::Variant(highLetter),
                 db::Variant(name.isEmpty() ? made : name.left(15)), db::Variant(abbr)});
    return id;
}

QString UniqueBracketAbbr(const QString& abbr)
{
    QString candidate = abbr.trimmed().toUpper().left(3);
    const auto taken = [](const QString& a) {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Bracket FROM BRACKET WHERE Abbr = ?"), db::dbOpenSnapshot, 0,
                                             {db::Variant(a)});
        return !rs.Eof();
    };
    for (int i = 1; i <= 9; ++i) {
        if (!taken(candidate))
            return candidate;
        // The digit replaces the last character, so the length does not grow: when "AGE" is taken,
        // "AG1" is tried, then "AG2".
        candidate = candidate.left(candidate.size() - 1) + QString::number(i);
    }
    return candidate;
}

} // namespace ks
