/*
 * Decides whether a mark beats or ties the stored record for its event, sex, course and age class,
 * lists the match in RPTRECS and, when asked, writes it to the record file. isRecord first asks
 * knownHead for a row kept in heads_ and lets decide compare; a mark not settled there goes on to
 * lookupHead, which may query RECORDS. Under forRecords a match then goes to matchRow, which needs
 * the table that open() has emptied and opened. heads_ mirrors the record file, so matchRow
 * empties it after an update.
 */
#include "reports/RecordCheck.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RecentDatabases.h"
#include "data/ResultKinds.h"
#include "platform/db/Params.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/AllRecords.h"

#include <QLocale>

namespace ks {

namespace {

const QString kIsRecordSource = QStringLiteral("frmRptTopTimes.IsRecord");

QString RecText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}
qint32 RecWhole(const db::Recordset& rs, const char* field)
{
    return qint32(rs.Value(QString::fromLatin1(field)).nzLong());
}

bool CombinedEvent(int event)
{
    return IsMarkedInPoints(event);
}

// The hand-time offset of a record by the mark's distance and event.
qint32 RecordHandOffset(qint32 distance, int event)
{
    // A distance of 200 takes the first offset, 300 and 400 the second and 800 the third. The mile
    // run skips both distance tests, so it takes the last offset whatever its distance holds.
    if (event != kEventMileRun && distance < 300)
        return gOptFATUnder200;
    if (event != kEventMileRun && distance <= 400)
        return gOptFATOver200;
    return gOptFATOver400;
}

// The look-up of the record rows that fit M; BYDIVISION the event division's pass. Its text
// follows from its shape: the age condition and whether the course counts.
enum RecordAgeCondition { racBracket, racDivision, racOpen, racRange };

// The shape of M's look-up and the number it is run with.
struct RecordLookupShape {
    RecordAgeCondition age = racOpen;
    bool course = false;
    int number = 0;
    // Each age condition takes two neighbouring codes, the odd one with the course: racRange with
    // a course gives 3 * 2 + 1 = 7, racOpen without one 2 * 2 + 0 = 4. No two shapes share a code,
    // which keeps their entries in heads_ apart.
    int code() const { return age * 2 + (course ? 1 : 0); }
};

RecordLookupShape RecordShapeOf(const RecordCheckSettings& s, const RecordMark& m, bool byDivision)
{
    // The number stays 0 in the division and open shapes, so marks of ages 15 and 17 in one
    // division share one look-up.
    RecordLookupShape q;
    // A running record is only ever compared on the same course.
    q.course = m.distance > 0;
    if (s.ageGrouping == QLatin1String("D")) {
        q.age = racBracket;
        q.number = m.bracket;
    } else if (byDivision) {
        q.age = racDivision;
    } else if (m.age == 99) {
        // Age 99 is matched to the range 0 to 99 alone; another age, such as 12, fits each range
        // that holds it.
        q.age = racOpen;
    } else {
        q.age = racRange;
        q.number = m.age;
    }
    return q;
}

// The key of M's look-up over M's own texts.
RecordLookupView RecordLookupViewOf(const RecordCheckSettings& s, const RecordMark& m, bool byDivision)
{
    // These fields have to agree with the key RecordLookupOf builds, or knownHead would miss what
    // lookupHead stored. Unit and division are filled only where the look-up tests them, so field
    // marks in either unit share one entry.
    const RecordLookupShape q = RecordShapeOf(s, m, byDivision);
    RecordLookupView k;
    k.file = gCurrentRecordFile;
    k.shape = q.code();
    k.event = m.event;
    k.distance = m.distance;
    k.number = q.number;
    k.sex = m.sex;
    k.iR = m.iR;
    k.note = m.note;
    k.outDoor = m.outDoor;
    if (q.course)
        k.unit = m.unit;
    if (q.age == racDivision)
        k.division = m.division;
    return k;
}

// The key serves twice: heads_ is searched by it and RecordLookupParams binds its values. A new
// condition in the statement needs a field in the key too, or two different look-ups would share
// one entry.
struct RecordLookupQuery {
    RecordAgeCondition age = racOpen;
    bool course = false;
    RecordLookupKey key; // also the values the look-up is run with
};

RecordLookupQuery RecordLookupOf(const RecordCheckSettings& s, const RecordMark& m, bool byDivision)
{
    const RecordLookupShape shape = RecordShapeOf(s, m, byDivision);
    RecordLookupQuery q;
    q.age = shape.age;
    q.course = shape.course;
    // clang-format off
    q.key = {.file = gCurrentRecordFile, .shape = shape.code(), .event = m.event, .distance = m.distance,
             .number = shape.number, .sex = m.sex, .iR = m.iR, .note = m.note, .outDoor = m.outDoor,
             .unit = shape.course ? m.unit : QString(), .division = shape.age == racDivision ? m.division : QString()};
    // clang-format on
    return q;
}

// The values of the look-up's parameters, in the order of its text.
db::Params RecordLookupParams(const RecordLookupQuery& q)
{
    const RecordLookupKey& k = q.key;
    // Binding goes by position: these seven values meet the seven marks of the base statement in
    // RecordLookupSql, then come the unit and the age value. A change in one function needs the
    // same change in the other.
    db::Params p{db::Variant(k.file), db::Variant(k.event), db::Variant(k.distance), db::Variant(k.sex),
                 db::Variant(k.iR),   db::Variant(k.note),  db::Variant(k.outDoor)};
    if (q.course)
        p.add(k.unit);
    switch (q.age) {
    case racBracket: p.add(k.number); break;
    case racDivision: p.add(k.division); break;
    case racOpen: break;
    // The age is bound twice, once for each end of the range: 12 finds a row 11 to 12 because 11
    // <= 12 and 12 >= 12.
    case racRange: p.add(k.number).add(k.number); break;
    }
    return p;
}

QString RecordLookupSql(const RecordLookupQuery& q)
{
    // Joining '' to EV_SPEC turns a Null into empty text, so a record row without a note still
    // fits a mark whose note is empty.
    QString sql = QStringLiteral("SELECT * FROM RECORDS WHERE RECORD=? AND EVENT=? AND DISTANCE=? AND SEX=? AND I_R=? "
                                 "AND (EV_SPEC & '')=? AND OUT_DOOR=?");
    // Without a course the unit is not tested, so a metric field mark also finds a record kept in
    // English units; decide converts the mark before it compares.
    if (q.course)
        sql += QStringLiteral(" AND MARK_YM=?");
    switch (q.age) {
    case racBracket: sql += QStringLiteral(" AND BRACKET=?"); break;
    case racDivision: sql += QStringLiteral(" AND DIVISION=?"); break;
    case racOpen: sql += QStringLiteral(" AND LO_AGE=0 AND HI_AGE=99"); break;
    case racRange: sql += QStringLiteral(" AND LO_AGE<=? AND HI_AGE>=?"); break;
    }
    // The order settles which row is compared, since both lookupHead and matchRow take the first
    // one: for age 12, a row 9 to 12 comes before a row 11 to 12.
    return sql + QStringLiteral(" ORDER BY LO_AGE, HI_AGE, SEX, DISTANCE, EVENT");
}

db::Recordset OpenRecordLookup(const RecordLookupQuery& q)
{
    // A dynaset, because matchRow adds, edits and deletes record rows through this same recordset.
    return gDb.OpenRecordset(RecordLookupSql(q), db::dbOpenDynaset, 0, RecordLookupParams(q));
}

// A record-match mark text: the time right-aligned, a hand time's last character "h".
QString RecordPaddedTime(qint32 value, bool hand)
{
    QString t = FormatTime(value, true);
    if (hand) {
        // The letter replaces the last character instead of following it, so the text keeps its
        // width and alignment: 12.30 becomes 12.3h.
        t.chop(1);
        t += QLatin1Char('h');
    }
    return t;
}

qint32 RecordConvertedValue(qint32 score, const QString& unit, int event)
{
    // The last digit of the converted value is dropped, not rounded: 1239 gives (1239 - 9) / 10 =
    // 123.
    const qint32 c = ConvertMark(score, unit, event);
    return (c - c % 10) / 10;
}

struct RecordMatchTexts {
    QString time, converted;
};

// A field mark and its conversion by its unit.
RecordMatchTexts RecordFieldTexts(qint32 score, const QString& unit, int event)
{
    RecordMatchTexts t;
    if (unit == QLatin1String("E")) {
        t.time = FormatEnglish(score, false);
        if (gOptShowConversion)
            t.converted = FormatMetric(RecordConvertedValue(score, QStringLiteral("E"), event));
    } else {
        t.time = FormatMetric(score);
        if (gOptShowConversion)
            t.converted = FormatEnglish(RecordConvertedValue(score, QStringLiteral("M"), event), false);
    }
    return t;
}

void WriteRecordMatchTexts(db::Recordset& recs, const db::Recordset& record, const RecordMark& m)
{
    RecordMatchTexts mark;
    RecordMatchTexts rec;
    const qint32 recordScore = RecWhole(record, "SCORE");
    if (m.distance > 0) {
        const bool hand = m.timing == QLatin1String("H");
        mark.time = RecordPaddedTime(m.score, hand);
        if (hand)
            mark.converted = FormatTime(m.sortId, false);
        const bool handRecord = RecText(record, "TIMING") == QLatin1String("H");
        rec.time = RecordPaddedTime(recordScore, handRecord);
        if (handRecord && gOptShowConversion)
            rec.converted = FatAdjustedTime(recordScore, m.distance, m.event);
    } else if (CombinedEvent(m.event)) {
        mark.time = FormatEnglish(m.score, true);
        rec.time = FormatEnglish(recordScore, true);
    } else {
        // Each side is formatted from its own unit, so a metric mark can stand beside an English
        // record.
        mark = RecordFieldTexts(m.score, m.unit, m.event);
        rec = RecordFieldTexts(recordScore, RecText(record, "MARK_YM"), m.event);
    }
    recs.SetValue(QStringLiteral("NEWTIME"), mark.time);
    recs.SetValue(QStringLiteral("RECTIME"), rec.time);
    if (!mark.converted.isEmpty())
        recs.SetValue(QStringLiteral("NEWCONVT"), mark.converted);
    if (!rec.converted.isEmpty())
        recs.SetValue(QStringLiteral("RECCONVT"), rec.converted);
}

QString AgeGroupOfMatch(const RecordCheckSettings& s, const RecordMark& m, int range)
{
    if (s.ageGrouping == QLatin1String("D"))
        return DivisionName(m.bracket);
    // The range here is the plain LO_AGE * 100 + HI_AGE: an open row passes 99, not the 9999 that
    // matchRow stores in LO_HI.
    if (s.ageGrouping == QLatin1String("A"))
        return AgeGroupText(range);
    if (!m.division.isEmpty())
        return m.division;
    return GetLocalText(605, QStringLiteral("Open"));
}

// The columns a replaced or added record row takes from the mark.
void WriteRecordColumns(db::Recordset& r, const RecordMark& m, const db::Recordset& recs, const QDate& start)
{
    // The match row must be the current row of recs, because the holder text, note, affiliation
    // and relay names are read back from it.
    r.SetValue(QStringLiteral("RECORD"), gCurrentRecordFile);
    r.SetValue(QStringLiteral("RECTEXT"), recs.Value(QStringLiteral("NEWTEXT")).nzString());
    // Without a valid start date all three parts are written empty, so a replaced row does not
    // keep the date of the old record.
    r.SetValue(QStringLiteral("REC_MONTH"), start.isValid() ? QString::number(start.month()) : QString());
    r.SetValue(QStringLiteral("REC_DAY"), start.isValid() ? QString::number(start.day()) : QString());
    r.SetValue(QStringLiteral("REC_YEAR"), start.isValid() ? QString::number(start.year()) : QString());
    r.SetValue(QStringLiteral("EV_SPEC"), recs.Value(QStringLiteral("EV_SPEC")).nzString());
    r.SetValue(QStringLiteral("AFFILIATION"), recs.Value(QStringLiteral("NEWAFFILIATION")).nzString());
    r.SetValue(QStringLiteral("RELAYNAMES"), recs.Value(QStringLiteral("NEWRELAYNAMES")).nzString());
    // The mark's own timing: a hand mark stored without its "H" would be read as automatic.
    r.SetValue(QStringLiteral("TIMING"), m.timing == QLatin1String("H") ? QStringLiteral("H") : QString());
    // The score goes in as it was made, with its own unit and timing. decide applies the hand
    // offset and the conversion at each comparison, so storing an adjusted value would adjust it
    // twice.
    r.SetValue(QStringLiteral("SCORE"), m.score);
    r.SetValue(QStringLiteral("MARK_YM"), m.unit);
    r.SetValue(QStringLiteral("DIVISION"), m.division);
}

} // namespace

QString RecordHolderName(const QString& first, const QString& initial, const QString& last, const QString& pref)
{
    // A preferred name replaces both the first name and the initial: Ann, B, Lee gives "Ann B.
    // Lee", and with the preferred name Annie "Annie Lee".
    if (!pref.trimmed().isEmpty())
        return pref.trimmed() + QLatin1Char(' ') + last.trimmed();
    QString name = first.trimmed() + QLatin1Char(' ');
    if (!initial.trimmed().isEmpty())
        name += initial.trimmed() + QStringLiteral(". ");
    return name + last.trimmed();
}

QString RecordDateText(const QString& month, const QString& day, const QString& year)
{
    QString text;
    // Parts that are missing or not above zero are left out with their dash: month 3, no day and
    // year 1998 give "Mar-1998" in an English locale. A month above 12 is dropped as well.
    const int mo = int(ValText(month));
    if (mo > 0 && mo <= 12)
        text += QLocale().monthName(mo, QLocale::ShortFormat) + QLatin1Char('-');
    if (ValText(day) > 0)
        text += day + QLatin1Char('-');
    if (ValText(year) > 0)
        text += year;
    return text;
}

RecordCheck::~RecordCheck()
{
    close();
}

void RecordCheck::open()
{
    if (!s_.forRecords)
        return;
    // Rows left from an earlier run would make anyMatch answer true for a run without matches.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RPTRECS"));
    recs_ = gRptDb.OpenRecordset(QStringLiteral("RPTRECS"), db::dbOpenTable);
}

void RecordCheck::close()
{
    recs_.Close();
}

bool RecordCheck::anyMatch() const
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM RPTRECS"), db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

const RecordCheck::LookupHead& RecordCheck::lookupHead(const RecordMark& m, bool byDivision)
{
    const RecordLookupQuery q = RecordLookupOf(s_, m, byDivision);
    auto at = heads_.find(q.key);
    if (at == heads_.end()) {
        // A look-up that finds no row is kept too, with found false, so a class without a record
        // is not queried again for each mark. The reference returned holds only until heads_ is
        // cleared.
        LookupHead head;
        db::Recordset lookup = OpenRecordLookup(q);
        if (!lookup.Eof()) {
            head.found = true;
            head.score = RecWhole(lookup, "SCORE");
            head.handTimed = RecText(lookup, "TIMING") == QLatin1String("H");
            head.unit = RecText(lookup, "MARK_YM");
        }
        lookup.Close();
        at = heads_.emplace(q.key, std::move(head)).first;
    }
    return at->second;
}

const RecordCheck::LookupHead* RecordCheck::knownHead(const RecordMark& m) const
{
    const bool byDivision = s_.ageGrouping == QLatin1String("O") && !m.division.isEmpty();
    auto at = heads_.find(RecordLookupViewOf(s_, m, byDivision));
    if (at == heads_.end())
        return nullptr;
    // A kept division entry without a row leads on to the look-up without the division, as in
    // isRecord. If that one is not kept yet, the null answer sends the mark down the full path.
    if (at->second.found || !byDivision)
        return &at->second;
    at = heads_.find(RecordLookupViewOf(s_, m, false));
    return at == heads_.end() ? nullptr : &at->second;
}

RecordCheck::Decision RecordCheck::decide(const LookupHead& head, const RecordMark& m) const
{
    Decision d;
    // A class with no stored record yields no match, so the first mark ever made in it is not
    // reported as a record.
    if (!head.found)
        return d;
    d.recordValue = head.score;
    // The offset brings a hand-timed record to the scale of automatic times: 1050 with an offset
    // of 24 counts as 1074. A hand-timed mark enters by its sortId instead.
    if (head.handTimed)
        d.recordValue += RecordHandOffset(m.distance, m.event);
    d.markValue = m.timing == QLatin1String("H") ? m.sortId : m.score;
    // The look-up for a field mark ignores the unit, so a mark in the other unit is converted to
    // the record's here. Combined events hold points and are left alone.
    if (m.distance == 0 && head.unit != m.unit && !CombinedEvent(m.event))
        d.markValue = qint32(RoundHalfEven(ConvertMark(m.score, m.unit, m.event) / 10.0));
    // The smaller value wins for field marks and points as well as times, so scores must be stored
    // with the better one smaller. 1040 beats 1050; 1050 against 1050 counts only with
    // checkSelected or ties.
    d.record = d.markValue < d.recordValue || (d.markValue == d.recordValue && (s_.checkSelected || s_.ties));
    return d;
}

bool RecordCheck::isRecord(const RecordMark& m, const RecordHolder& holder)
{
    // Capturing by reference is enough, as the holder is asked for only while this call runs.
    return isRecord(m, RecordHolderOf([&holder] { return holder; }));
}

bool RecordCheck::isRecord(const RecordMark& m, const RecordHolderOf& holder)
{
    // Most marks reach no record, and the first row of their look-up is mostly kept from an
    // earlier mark of the run: that decides without reading the file or a step of its own.
    if (const LookupHead* known = knownHead(m); known && !decide(*known, m).record)
        return false;
    bool record = false;
    RunHandledStep(
        [&] {
            bool byDivision = s_.ageGrouping == QLatin1String("O") && !m.division.isEmpty();
            const LookupHead* head = &lookupHead(m, byDivision);
            if (!head->found && byDivision) {
                byDivision = false;
                head = &lookupHead(m, false);
            }
            // The decision is a copy, which matters because matchRow can clear heads_ and leave
            // head pointing at nothing.
            const Decision d = decide(*head, m);
            record = d.record;
            if (record && s_.forRecords) {
                // The kept head has only the compared values, so the rows are opened again for
                // writing, with the same byDivision that found the head. The holder is asked for
                // only here, so marks that set no record never cost that read.
                db::Recordset lookup = OpenRecordLookup(RecordLookupOf(s_, m, byDivision));
                matchRow(lookup, m, holder(), d.markValue, d.recordValue);
                lookup.Close();
            }
        },
        ReportFailureOnceAs(kIsRecordSource));
    return record;
}

void RecordCheck::matchRow(db::Recordset& lookup, const RecordMark& m, const RecordHolder& h, qint32 markValue,
                           qint32 recordValue)
{
    const int lowAge = RecWhole(lookup, "LO_AGE");
    const int highAge = RecWhole(lookup, "HI_AGE");
    const int range = lowAge * 100 + highAge;
    // Ages 11 to 12 give 1112. The open range 0 to 99 gives 99 and is stored as 9999, the number
    // the combined-event report also uses for its open group.
    const int storedRange = range == 99 ? 9999 : range;
    const QString course =
        m.distance > 0 ? (m.unit == QLatin1String("M") ? QStringLiteral("m") : QStringLiteral("y")) : QString();
    // Once the holder has topN rows for this event, course and range, the match is neither listed
    // nor written to the record file, though isRecord still answers true.
    if (AlreadyHasNRecords(h.key, m.event, m.distance, storedRange, s_.topN, course))
        return;
    db::Recordset& r = recs_;
    r.AddNew();
    r.SetValue(QStringLiteral("EVENT"),
               m.event >= 0 && m.event < int(gEventNames.size()) ? gEventNames[std::size_t(m.event)] : QString());
    r.SetValue(QStringLiteral("DISTANCE"), m.distance > 0 ? QString::number(m.distance) + course : QString());
    r.SetValue(QStringLiteral("LO_HI"), storedRange);
    r.SetValue(QStringLiteral("SEX"), m.sex);
    r.SetValue(QStringLiteral("I_R"), m.iR);
    r.SetValue(QStringLiteral("RECTEXT"), RecText(lookup, "RECTEXT"));
    r.SetValue(QStringLiteral("RECDATE"),
               RecordDateText(RecText(lookup, "REC_MONTH"), RecText(lookup, "REC_DAY"), RecText(lookup, "REC_YEAR")));
    QString holder;
    if (m.iR == kKindRelay) {
        holder = h.teamName;
        if (h.relayNames)
            if (const std::optional<QString> names = h.relayNames())
                r.SetValue(QStringLiteral("NEWRELAYNAMES"), names->left(60));
    } else {
        // The name is cut first and the whole text again below: a name of 20 characters and " at "
        // leave 15 for the meet, and a name of 39 leaves none.
        holder = RecordHolderName(h.first, h.initial, h.last, h.pref).left(39) + GetLocalText(2498, QStringLiteral(" at "))
                 + h.meetName;
    }
    // The holder column is 39 characters wide, here and in the record file.
    r.SetValue(QStringLiteral("NEWTEXT"), holder.left(39));
    r.SetValue(QStringLiteral("NEWDATE"),
               h.start.isValid() ? QLocale().toString(h.start, QStringLiteral("MMM-dd-yyyy")) : QString());
    WriteRecordMatchTexts(r, lookup, m);
    r.SetValue(QStringLiteral("INTEVENT"), m.event);
    r.SetValue(QStringLiteral("INTDIST"), m.distance);
    r.SetValue(QStringLiteral("AFFILIATION"), RecText(lookup, "AFFILIATION"));
    r.SetValue(QStringLiteral("RELAYNAMES"), RecText(lookup, "RELAYNAMES"));
    r.SetValue(QStringLiteral("EV_SPEC"), RecText(lookup, "EV_SPEC"));
    r.SetValue(QStringLiteral("NEWAFFILIATION"), h.teamName.left(24));
    r.SetValue(QStringLiteral("AGEGROUP"), AgeGroupOfMatch(s_, m, range));
    r.SetValue(QStringLiteral("ATHLETE"), h.key);
    r.Update();
    // After Update the added row is not the current one. Going to it lets the reads of NEWTEXT and
    // the other columns below see this match.
    r.SetBookmark(r.LastModified());
    if (!s_.updateRecords)
        return;

    // The record file: a tie or a new record, decided on the values the comparison used; one
    // transaction, so a failure on the way leaves the file as it was.
    const qint32 oldScore = RecWhole(lookup, "SCORE");
    const QString newText = r.Value(QStringLiteral("NEWTEXT")).nzString();
    const db::Bookmark compared = lookup.GetBookmark();
    db::Transaction transaction(gDb);
    if (markValue == recordValue) {
        // A tie already on file under the same range, score and holder text is not added again, so
        // checking the same results twice leaves one row.
        bool held = false;
        for (lookup.MoveFirst(); !lookup.Eof() && !held; lookup.MoveNext())
            held = RecWhole(lookup, "LO_AGE") == lowAge && RecWhole(lookup, "HI_AGE") == highAge
                   && RecWhole(lookup, "SCORE") == oldScore && RecText(lookup, "RECTEXT") == newText;
        if (!held) {
            lookup.AddNew();
            lookup.SetValue(QStringLiteral("DISTANCE"), m.distance);
            lookup.SetValue(QStringLiteral("EVENT"), m.event);
            lookup.SetValue(QStringLiteral("SEX"), m.sex);
            lookup.SetValue(QStringLiteral("I_R"), m.iR);
            if (s_.ageGrouping == QLatin1String("D"))
                lookup.SetValue(QStringLiteral("BRACKET"), m.bracket);
            lookup.SetValue(QStringLiteral("AGEGROUPS"), s_.ageGrouping);
            lookup.SetValue(QStringLiteral("LO_AGE"), lowAge);
            lookup.SetValue(QStringLiteral("HI_AGE"), highAge);
            lookup.SetValue(QStringLiteral("OUT_DOOR"), m.outDoor);
            WriteRecordColumns(lookup, m, r, h.start);
            lookup.Update();
        }
    } else {
        // The other rows of this record at the old score (its ties) go; the look-up holds exactly
        // the rows of this file, event, course and group.
        for (lookup.MoveFirst(); !lookup.Eof(); lookup.MoveNext())
            if (!(lookup.GetBookmark() == compared) && RecWhole(lookup, "LO_AGE") == lowAge
                && RecWhole(lookup, "HI_AGE") == highAge && RecWhole(lookup, "SCORE") == oldScore)
                lookup.Delete();
        // The loop ends past the last row, so the compared row has to be made current again before
        // Edit.
        lookup.SetBookmark(compared);
        lookup.Edit();
        WriteRecordColumns(lookup, m, r, h.start);
        lookup.Update();
    }
    // A failure before this point skips the clearing below as well, and the kept heads still agree
    // with the unchanged file.
    transaction.commit();
    // The next mark compares with the file as this update left it.
    heads_.clear();
}

} // namespace ks
