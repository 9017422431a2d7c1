#include "reports/TopMarksTable.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "base/HandledStep.h"
#include "data/ResultKinds.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportSplits.h"
#include "reportkit/ReportText.h"
#include "reports/TopMarksAges.h"
#include "reports/TopMarksFlags.h"
#include "reports/TopMarksImprovement.h"
#include "reports/TopMarksKeep.h"

#include <QHash>

#include <array>
#include <cmath>
#include <utility>

namespace ks {

namespace {

// The fields of RMEETI a row sets, found by name once for the whole table: each row sets some
// forty of them.
// clang-format off
enum class F {
    AGE, AGEGROUP, ATHLETE, BIRTH, CLASS, COMP_NO, CONVERTED, CONVT, DISTANCE, EVENT, EV_SPEC,
    EX, FIRST, F_P, GROUP, ID_NO, IMPROV, INACTIVE, INITIAL, INTDIST, INTEVENT, IN_OUT,
    I_R, LAST, LO_HI, MEET, MEETEND, MEETID, MEETSTART, MEETTYPE, MISC, MTEV, NAME,
    PLACE, POINTS, SCORE, SEX, SORTORDER, SPLIT, SUBGR, TEAM, TEAMCODE, TEAMID, TEAMTYPE,
    Count
};
// clang-format on
constexpr std::array<const char*, std::size_t(F::Count)> kFieldNames = {
    "AGE",   "AGEGROUP", "ATHLETE", "BIRTH", "CLASS",     "COMP_NO", "CONVERTED", "CONVT",    "DISTANCE", "EVENT",    "EV_SPEC",
    "EX",    "FIRST",    "F_P",     "GROUP", "ID_NO",     "IMPROV",  "INACTIVE",  "INITIAL",  "INTDIST",  "INTEVENT", "IN_OUT",
    "I_R",   "LAST",     "LO_HI",   "MEET",  "MEETEND",   "MEETID",  "MEETSTART", "MEETTYPE", "MISC",     "MTEV",     "NAME",
    "PLACE", "POINTS",   "SCORE",   "SEX",   "SORTORDER", "SPLIT",   "SUBGR",     "TEAM",     "TEAMCODE", "TEAMID",   "TEAMTYPE"};

// The new row of the table's appender, its fields by the names above.
class RowFields {
public:
    RowFields() = default;
    explicit RowFields(db::TableAppender& t) : t_(&t)
    {
        for (std::size_t i = 0; i < at_.size(); ++i)
            at_[i] = t.FieldOrdinal(QString::fromLatin1(kFieldNames[i]));
    }
    void SetValue(F f, db::Variant v)
    {
        const int at = at_[std::size_t(f)];
        // A field the table lacks is refused by its name.
        if (at < 0)
            t_->SetValue(QString::fromLatin1(kFieldNames[std::size_t(f)]), v);
        else
            t_->SetValue(at, std::move(v));
    }
    // The field holds what it held in the row written before.
    void Keep(F f)
    {
        const int at = at_[std::size_t(f)];
        if (at < 0)
            t_->SetValue(QString::fromLatin1(kFieldNames[std::size_t(f)]), db::Variant());
        else
            t_->Keep(at);
    }

private:
    db::TableAppender* t_ = nullptr;
    std::array<int, std::size_t(F::Count)> at_{};
};

// Whether TEXT is CODE: a row's one-letter codes are compared on every row, a letter with no
// call to compare texts.
bool IsCode(const QString& text, QLatin1StringView code)
{
    return text.size() == code.size() && (text.size() == 1 ? text.front() == QLatin1Char(code.front()) : text == code);
}

// A quotient of hundredths shown as a time, rounded to the hundredth.
QString PaceText(double hundredths)
{
    return FormatTime(qint32(RoundHalfEven(hundredths)), false);
}

void RunningTexts(const TopMarksRow& r, qint32 mark, bool crossCountry, TopMarksMarkTexts& t)
{
    QString time = FormatTime(mark, false);
    if (IsCode(r.timing, QLatin1StringView("H"))) {
        time.chop(1);
        time += QLatin1Char('h');
        t.hasConverted = true;
        t.converted = FormatTime(r.sortId, false);
    } else if (IsCode(r.timing, QLatin1StringView("V"))) {
        time = FormatHandTime(qint32(r.score.nzLong()));
        t.hasConverted = true;
        t.converted = FormatTime(r.sortId, false);
    }
    t.score += time;
    t.hasConvt = true;
    t.convt = r.sortId;
    const double d = r.distance;
    if (r.event == kEventMileRun && r.distance > 10) {
        t.hasConverted = true;
        t.converted = PaceText(mark / (d / 10));
    } else if (r.event == kEventRun && r.distance >= 3000) {
        if (IsCode(r.markYD, QLatin1StringView("M")) && gOptShowAverageKilo) {
            t.hasConverted = true;
            t.converted = PaceText(mark / (d / 1000));
        } else if (crossCountry && r.distance > 3000) {
            const float miles = IsCode(r.markYD, QLatin1StringView("E")) ? float(d / 1760) : float(d / (0.9144 * 1760));
            t.hasConverted = true;
            t.converted = PaceText(mark / double(miles));
        }
    }
}

void FieldTexts(const TopMarksRow& r, qint32 mark, TopMarksMarkTexts& t)
{
    const qint32 stored = qint32(r.score.nzLong());
    t.hasConvt = true;
    t.convt = r.sortId;
    if (IsCode(r.markYD, QLatin1StringView("E"))) {
        t.score += FormatEnglish(mark, false);
        if (gOptShowConversion) {
            t.hasConverted = true;
            t.converted = FormatMetric(CutConverted(ConvertMark(stored, QStringLiteral("E"), r.event)));
        }
        return;
    }
    t.score += FormatMetric(mark);
    if (gOptShowConversion) {
        const qint32 h = CutConverted(ConvertMark(stored, QStringLiteral("M"), r.event));
        t.hasConverted = true;
        // Discus, hammer and javelin in whole inches.
        t.converted = r.event >= kEventDiscus && r.event <= kEventJavelin ? FormatFeetInches(h) : FormatEnglish(h, false);
    }
}

// Whether A and B are one text in one place, and so equal: a column read in place gives the
// same text row after row while its value repeats.
bool Same(const QString& a, const QString& b)
{
    return a.data_ptr().data() == b.data_ptr().data() && a.size() == b.size();
}

// The printed names of the athletes met so far: the rows come athlete by athlete in the name
// orders, and by event, where an athlete's rows lie far apart, in the others. The names are read
// from the athlete's one row, so they are the same in each of its rows.
class NameCache {
public:
    const QString& of(const TopMarksRow& r)
    {
        // The athlete of the row before: no look-up.
        if (last_ && r.athlete == lastAthlete_)
            return last_->name;
        Entry& e = names_[r.athlete];
        if (!e.any) {
            e.name = FormatAthleteName(r.last.trimmed(), r.first.trimmed(), r.initial.trimmed(), r.pref.trimmed());
            e.any = true;
        }
        // Valid until the next athlete is added, which takes it anew.
        lastAthlete_ = r.athlete;
        last_ = &e;
        return e.name;
    }

private:
    struct Entry {
        QString name;
        bool any = false;
    };
    QHash<qint32, Entry> names_;
    qint32 lastAthlete_ = 0;
    const Entry* last_ = nullptr;
};

// The fields of the athlete's that the spreadsheet reads, and the others.
constexpr std::array kSheetAthleteFields = {F::LAST, F::FIRST, F::INITIAL, F::NAME, F::ATHLETE, F::SEX, F::CLASS, F::INACTIVE};
constexpr std::array kOtherAthleteFields = {F::BIRTH, F::ID_NO, F::COMP_NO, F::GROUP, F::SUBGR};

// The names of a row and what the table prints of the athlete; for the spreadsheet only what it
// reads. The athlete of the row written before has the fields it had then.
void WriteAthlete(RowFields& t, const TopMarksOptions& o, const TopMarksRow& r, NameCache& names, bool sheetOnly,
                  bool sameAthlete)
{
    if (sameAthlete) {
        for (const F f : kSheetAthleteFields)
            t.Keep(f);
        if (!sheetOnly)
            for (const F f : kOtherAthleteFields)
                t.Keep(f);
        return;
    }
    const bool preferred = !r.pref.trimmed().isEmpty();
    t.SetValue(F::LAST, r.last);
    t.SetValue(F::FIRST, preferred ? r.pref : r.first);
    if (preferred)
        t.SetValue(F::INITIAL, QString());
    else if (gOptShowMI)
        t.SetValue(F::INITIAL, r.initial);
    t.SetValue(F::NAME, names.of(r));
    t.SetValue(F::ATHLETE, r.athlete);
    t.SetValue(F::SEX, r.sex);
    t.SetValue(F::CLASS, r.cls);
    t.SetValue(F::INACTIVE, r.inactive);
    if (sheetOnly)
        return;
    if (o.birthdate)
        t.SetValue(F::BIRTH, r.birth);
    if (o.registration)
        t.SetValue(F::ID_NO, r.idNo);
    if (o.compNo)
        t.SetValue(F::COMP_NO,
                   r.compNo.isNumeric() ? qint32(r.compNo.nzLong()) : qint32(RoundHalfEven(ValText(r.compNo.nzString()))));
    t.SetValue(F::GROUP, r.group);
    t.SetValue(F::SUBGR, r.subGr);
}

// FIELDS kept as the row written before held them when SAME, else set by SET.
template <class Set>
void KeepOrSet(RowFields& t, bool same, std::initializer_list<F> fields, const Set& set)
{
    if (!same) {
        set();
        return;
    }
    for (const F f : fields)
        t.Keep(f);
}

// What a row shares with the row written before it: the athlete, the team, the meet, and with the
// meet whether both are goals, each of which gives the same fields.
struct RowRepeats {
    bool athlete = false, team = false, meet = false, meetAndGoal = false;
};

void WriteMeetAndEvent(RowFields& t, const TopMarksOptions& o, const TopMarksRow& r, int customOrderNo, bool sheetOnly,
                       const RowRepeats& same)
{
    t.SetValue(F::INTDIST, r.distance);
    t.SetValue(F::INTEVENT, r.event);
    if (sheetOnly)
        return;
    KeepOrSet(t, same.meetAndGoal, {F::MEET, F::MEETSTART}, [&] {
        const bool goal = IsCode(r.fp, kRoundGoal);
        t.SetValue(F::MEET, goal ? QStringLiteral("GOAL") : r.mName);
        t.SetValue(F::MEETSTART, goal ? db::Variant::null() : r.start);
    });
    KeepOrSet(t, same.meet, {F::MEETEND, F::MEETTYPE, F::MEETID, F::IN_OUT}, [&] {
        t.SetValue(F::MEETEND, r.end);
        t.SetValue(F::MEETTYPE, r.mType);
        t.SetValue(F::MEETID, r.meet);
        t.SetValue(F::IN_OUT, r.outDoor);
    });
    int legs = r.athsInRelay;
    t.SetValue(F::DISTANCE, EventDistanceText(r.distance, r.event, r.markYD, legs));
    t.SetValue(F::EVENT, r.event >= 0 && r.event < int(gEventNames.size()) ? gEventNames[std::size_t(r.event)] : QString());
    t.SetValue(F::EV_SPEC, o.ignoreNotes ? QString() : r.evSpec.trimmed());
    t.SetValue(F::I_R, r.iR == kKindRelayLeg ? QStringLiteral("S") : r.iR);
    KeepOrSet(t, same.team, {F::TEAMID, F::TEAMTYPE, F::TEAM, F::TEAMCODE}, [&] {
        t.SetValue(F::TEAMID, r.teamId);
        t.SetValue(F::TEAMTYPE, r.ttype);
        t.SetValue(F::TEAM, r.shortName.isEmpty() ? r.tcode : r.shortName);
        t.SetValue(F::TEAMCODE, r.tcode);
    });
    t.SetValue(F::SORTORDER, o.customOrder == 1 ? customOrderNo : 0);
    t.SetValue(F::EX, r.ex);
}

void WriteAges(RowFields& t, const TopMarksRowAges& a)
{
    if (a.hasAge)
        t.SetValue(F::AGE, a.age);
    if (a.hasLoHi)
        t.SetValue(F::LO_HI, a.loHi);
    if (a.hasAgeGroup)
        t.SetValue(F::AGEGROUP, a.ageGroup);
}

void WriteMark(RowFields& t, const TopMarksMarkTexts& m, bool sheetOnly)
{
    t.SetValue(F::SCORE, m.score);
    if (m.hasConverted && !sheetOnly)
        t.SetValue(F::CONVERTED, m.converted);
    if (m.hasConvt)
        t.SetValue(F::CONVT, m.convt);
    if (m.hasMisc)
        t.SetValue(F::MISC, m.misc);
}

// The printed event numbers of the meet events read so far, by number and suffix: a few dozen
// numbers recur on every athlete's rows.
class EventNumbers {
public:
    // Empty when the meet event has no number.
    const QString& of(const TopMarksRow& r)
    {
        // The meet event of the row before, its number the very texts read then: no look-up.
        if (lastKey_ && Same(r.mtEv, lastKey_->first) && Same(r.mtEvX, lastKey_->second))
            return *lastText_;
        auto at = texts_.constFind(std::make_pair(r.mtEv, r.mtEvX));
        if (at == texts_.constEnd()) {
            QString text;
            if (!r.mtEv.trimmed().isEmpty()) {
                QString number = r.mtEv.trimmed().remove(QLatin1Char(' ')) + r.mtEvX;
                text = RightAlign3(number);
            }
            at = texts_.insert(std::make_pair(r.mtEv, r.mtEvX), text);
        }
        // Valid until the next number is added, which takes them anew.
        lastKey_ = &at.key();
        lastText_ = &at.value();
        return *lastText_;
    }

private:
    QHash<std::pair<QString, QString>, QString> texts_;
    const std::pair<QString, QString>* lastKey_ = nullptr;
    const QString* lastText_ = nullptr;
};

void WriteTail(RowFields& t, const TopMarksRow& r, EventNumbers& numbers, bool sheetOnly)
{
    // Birth years in place of ages, after the standards and records used the true age.
    if (gOptShowBirthYear) {
        const QDate birth = FieldDate(r.birth);
        if (birth.isValid())
            t.SetValue(F::AGE, birth.year() % 100);
    }
    // The table's primary key: never Null.
    t.SetValue(F::SPLIT, r.result);
    if (sheetOnly)
        return;
    t.SetValue(F::F_P, r.multiEventId > 0 && r.event <= kLastRelayEvent ? QStringLiteral("M") : r.fp);
    if (const QString& number = numbers.of(r); !number.isEmpty())
        t.SetValue(F::MTEV, number);
}

struct TableState {
    const TopMarksOptions& o;
    TopMarksCursor& cursor;
    db::TableAppender meetI;
    db::Recordset splits;
    TopMarksImprovement improvement;
    RecordCheck records;
    TopMarksKeeper keeper;
    bool crossCountry = false;
    bool sheetOnly = false;
    bool keepRepeats = true; // the fields a row shares with the row before kept, not set again
    // The athlete, the team and the meet of the row written last, when one was.
    bool anyWritten = false;
    qint32 lastAthlete = 0;
    qint32 lastTeam = 0;
    qint32 lastMeet = 0;
    bool lastGoal = false;
    RowFields fields{};
    NameCache names{};
    EventNumbers eventNumbers{};
    QString openAgeGroup = AgeGroupText(99); // the same for every row of the table
};

// One row of the query into RMEETI (row steps 1 to 21).
void AddRow(TableState& s)
{
    const TopMarksRow& r = s.cursor.row();
    const TopMarksOptions& o = s.o;
    int customOrderNo = 0;
    if (o.customOrder == 1) {
        qint32 distance = r.distance;
        if (!InCustomOrder(distance, r.event, customOrderNo))
            return;
    }
    const TopMarksRowAges ages = TopMarksAgesOf(o, r, s.openAgeGroup);
    if (ages.dropped)
        return;
    const bool hasMark = r.nt != 0 || r.score.nzLong() != 0;
    TopMarksKeepKey key;
    if (s.keeper.active()) {
        int legs = r.athsInRelay;
        // The CONVT the mark's texts give it, known before they are made: most rows are cut.
        const qint32 convt = !hasMark ? qint32(kNoMarkConvt) : r.nt != 0 ? kTopMarksStatusConvt : r.sortId;
        key = {.event = r.event,
               .distance = r.distance,
               .unit = EventDistanceText(r.distance, r.event, r.markYD, legs).left(12).right(1),
               .evSpec = o.ignoreNotes ? QString() : r.evSpec.trimmed(),
               .sex = r.sex,
               .loHi = ages.hasLoHi ? ages.loHi : 0,
               .athlete = r.athlete,
               .convt = convt};
        if (!s.keeper.admits(key))
            return;
    }
    const TopMarksMarkTexts marks = hasMark ? TopMarksMarkTextsOf(r, r.ex, s.crossCountry) : TopMarksMarkTexts{};
    s.meetI.AddNew();
    RowFields& t = s.fields;
    const bool goal = IsCode(r.fp, kRoundGoal);
    RowRepeats same;
    if (s.anyWritten && s.keepRepeats) {
        same = {.athlete = r.athlete == s.lastAthlete, .team = r.teamId == s.lastTeam, .meet = r.meet == s.lastMeet};
        same.meetAndGoal = same.meet && goal == s.lastGoal;
    }
    WriteAthlete(t, o, r, s.names, s.sheetOnly, same.athlete);
    WriteMeetAndEvent(t, o, r, customOrderNo, s.sheetOnly, same);
    WriteAges(t, ages);
    if (o.points && !s.sheetOnly) {
        t.SetValue(F::POINTS, float(ReportPoints(r.points, true)));
        t.SetValue(F::PLACE, r.place);
    }
    if (r.nt != 0) {
        WriteMark(t, marks, s.sheetOnly);
    } else if (hasMark) {
        if (o.improvementMode())
            t.SetValue(F::IMPROV, s.improvement.next(s.cursor));
        WriteMark(t, marks, s.sheetOnly);
        t.SetValue(F::MISC, TopMarksMisc(o, r, ages, &s.records));
    }
    WriteTail(t, r, s.eventNumbers, s.sheetOnly);
    const qint64 rowId = s.meetI.Update();
    s.anyWritten = true;
    s.lastAthlete = r.athlete;
    s.lastTeam = r.teamId;
    s.lastMeet = r.meet;
    s.lastGoal = goal;
    if (s.keeper.active())
        s.keeper.written(key, rowId, [&s](qint64 pushedOut) { s.meetI.Delete(pushedOut); });
    if (o.splits != 0 && (r.distance >= 100 || r.event == kEventMileRun))
        AddSplitsToReport(s.splits, r.result, r.event, r.distance, o.splits == 2 ? 2 : 1, qint32(r.score.nzLong()));
}

void FloodTable(const TopMarksFeedback& f, int percent)
{
    if (f.panels.SSPWait)
        f.panels.SSPWait->setFloodPercent(percent);
}

} // namespace

TopMarksMarkTexts TopMarksMarkTextsOf(const TopMarksRow& r, const QString& ex, bool crossCountry)
{
    TopMarksMarkTexts t;
    t.score = ex;
    if (r.nt != 0) {
        if (r.score.nzLong() > 0) {
            t.score += FormatTime(qint32(r.score.nzLong()), true);
            t.hasMisc = true;
            t.misc = ResultStatusText(r.nt, r.event, r.distance);
        } else {
            t.score += ResultStatusText(r.nt, r.event, r.distance);
        }
        t.hasConvt = true;
        t.convt = kTopMarksStatusConvt;
        return t;
    }
    const qint32 mark = qint32(r.score.nzLong());
    if (IsMarkedInPoints(r.event)) {
        t.score += MarkToText(mark);
        t.hasConvt = true;
        t.convt = r.sortId;
        t.hasConverted = true;
    } else if (r.distance == 0) {
        FieldTexts(r, mark, t);
    } else {
        RunningTexts(r, mark, crossCountry, t);
    }
    return t;
}

bool LoadReportTableTopTimes(const TopMarksOptions& o, TopMarksRun& run, TopMarksCursor& cursor, const TopMarksFeedback& feedback,
                             TopMarksTableFields fields)
{
    const QString source = QStringLiteral("frmRptTopTimes.LoadReportTableTopTimes");
    run.isCrossCountryMeet = false;
    // The cut of the trim that follows, made while writing: by event, top N, outside the record
    // match, and not beside the improvement column, which reads the rows in their order.
    const bool cutWhileWriting = run.groupByEvent && !o.forRecords && !o.improvementMode();
    TableState s{
        o,
        cursor,
        {},
        {},
        TopMarksImprovement(o),
        RecordCheck(RecordSettingsOf(o)),
        TopMarksKeeper(cutWhileWriting ? run.topN : 0, run.bestOnly, o.sort == tmsEvent && o.ageGrouping != QLatin1String("O"))};
    // The spreadsheet reads a few fields of each row (LoadReportTableSpreadSheet), in the name
    // order, with no cut by event, splits or record match that would read the others.
    s.sheetOnly =
        fields == TopMarksTableFields::ForTheLayout && o.forSpreadSheet && !run.groupByEvent && !o.forRecords && o.splits == 0;
    s.keepRepeats = fields == TopMarksTableFields::ForTheLayout;
    bool indexProblem = false;
    // Made once: every row's two steps are run under it.
    const LookupFailureAnswer onFailure = ReportFailureOnceAs(source);
    // A lookup naming an index its table lacks is a damaged record file.
    auto guarded = [&](const std::function<void()>& step) {
        return RunHandledStep(
            [&] {
                try {
                    step();
                } catch (const db::EngineError& e) {
                    if (e.number() != 3015)
                        throw;
                    indexProblem = true;
                }
            },
            onFailure);
    };
    bool ok = guarded([&] {
        if (o.meetRow > 0) {
            db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT Meet_Kind FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                                {db::Variant(o.meetId)});
            run.isCrossCountryMeet = !m.Eof() && m.Value(0).nzString() == QLatin1String("C");
            m.Close();
        }
        // The rows of the run before, a table of marks the walk writes anew.
        gRptDb.EmptyScratchTable(QStringLiteral("RMEETI"));
        // The sort index is built over the written rows afterwards (AddIndexToReportTable): the
        // one the run before left would cost every row written a search of it.
        IgnoreFailure([] {
            const db::TableDef t = gRptDb.TableDefs().Item(QStringLiteral("RMEETI"));
            if (t.Indexes().Contains(QStringLiteral("CONVERT")))
                t.Indexes().Delete(QStringLiteral("CONVERT"));
        });
        gRptDb.EmptyScratchTable(QStringLiteral("RSPLITS"));
        if (o.splits != 0)
            s.splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
        PrepareRecordTables(o, s.records);
    });
    s.crossCountry = o.meetKindText.startsWith(QLatin1String("CC")) || o.meetKindText.startsWith(QLatin1String("XC"))
                     || run.isCrossCountryMeet;
    // One transaction for the whole table; rows saved before a cancel or an error stay.
    db::Transaction transaction(gRptDb);
    if (ok && !indexProblem)
        ok = guarded([&] {
            s.meetI = OpenReportRows(QStringLiteral("RMEETI"));
            // The sheet's rows, of which none is taken back and beside which nothing reads or
            // writes RMEETI, go in by many to a statement.
            if (s.sheetOnly && !s.keeper.active())
                s.meetI.SetRowsPerStatement(64);
            s.fields = RowFields(s.meetI);
        });
    // The rows are read from the team file as the walk goes: a failing read is the run's error too.
    const auto nextRow = [&] {
        bool more = false;
        ok = guarded([&] { more = cursor.next(); });
        return ok && more;
    };
    while (ok && !indexProblem && nextRow()) {
        ok = guarded([&] { AddRow(s); });
        if (!ok || indexProblem)
            break;
        if (feedback.yield)
            feedback.yield();
        if (feedback.cancelRequested && *feedback.cancelRequested) {
            *feedback.cancelRequested = false;
            ok = false;
            break;
        }
        FloodTable(feedback, cursor.percent());
    }
    // The rows saved stand, whatever ended the walk.
    if (s.meetI.IsOpen())
        s.meetI.Commit();
    transaction.commit();
    s.meetI.Close();
    s.splits.Close();
    s.records.close();
    cursor.close();
    if (indexProblem)
        ui::MsgBox(GetLocalText(2702, QStringLiteral("There is a problem with this record file.  Export it and re-import.")),
                   ui::vbOKOnly);
    if (!ok || indexProblem)
        return false;
    if (feedback.panels.SSPWait) {
        feedback.panels.SSPWait->setVisible(false);
        feedback.panels.SSPWait->repaint();
    }
    return !o.forRecords || s.records.anyMatch();
}

} // namespace ks
