/*
 * Stores what is entered for the current athlete in the current meet: a score or status, a
 * disqualification, a place, points or a wind reading. The writers seek the row on one shared
 * recordset by meet, athlete, kind, event and stage, then edit it in place. Scores and
 * disqualifications add a row when the seek finds none and end by re-ranking; place, points and
 * wind need an existing row and do no re-ranking. The mark helpers round hand times and derive
 * SORT_ID from the rounded score, so key and score agree.
 */
#include "core/ResultWriters.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/EventKinds.h"
#include "core/ResultSortKey.h"
#include "data/CurrentSelection.h"
#include "data/RankOne.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "data/TeamDatabaseState.h"
#include "platform/ui/Host.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <vector>

namespace ks {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The row of the current meet and athlete a window types into.
ResultRowKey ResultKey(const QString& iR, qint32 mtEvent, const QString& stage)
{
    return {.meet = gCurrentMeet, .athlete = gCurrentAthlete, .iR = iR, .mtEvent = mtEvent, .fp = stage};
}

// Seeks the result of KEY on the shared recordset; false when there is none.
bool SeekResult(db::Recordset*& rs, const ResultRowKey& key)
{
    // RS is set even when nothing is found, because AddResult then calls AddNew on it.
    // SeekResultRow asks for the same table again, so both calls must yield one recordset for RS
    // to stand on the found row.
    rs = &ResultTable(QStringLiteral("Meet"));
    return SeekResultRow(key);
}

bool CanAddResult(const MeetEventInfo& event)
{
    // A zero in any of these would store a row tied to no athlete, meet, team or event. The check
    // and the seeks use gCurrentMeet while the new row takes event.Meet, so the two must agree for
    // a later seek to find the row.
    if (gCurrentAthlete != 0 && gCurrentMeet != 0 && gCurrentTeam != 0 && event.MtEvent != 0)
        return true;
    ui::MsgBox(GetLocalText(3334, "Can't add result"));
    return false;
}

void Say(int id, const char* english)
{
    ui::MsgBox(GetLocalText(id, QString::fromLatin1(english)));
}

bool TakesNoWindInformation(const MeetEventInfo& event)
{
    // The lower bound of 1 keeps out events without a distance, which hold 0; of those, just the
    // horizontal jumps qualify.
    return (event.Distance >= 1 && event.Distance <= 200) || IsHorizontalJump(event.Event);
}

// Adds the result of the current athlete and team in EVENT at STAGE, with no place or points
// yet, when the keys allow one; FILL sets the rest before the row is stored.
bool AddResult(HandledSteps& steps, db::Recordset* rs, const MeetEventInfo& event, const QString& stage,
               const std::function<void()>& fill)
{
    if (!CanAddResult(event))
        return false;
    return steps.run([&] {
        rs->AddNew();
        rs->SetValue(QStringLiteral("MEET"), event.Meet);
        rs->SetValue(QStringLiteral("TEAM"), gCurrentTeam);
        rs->SetValue(QStringLiteral("ATHLETE"), gCurrentAthlete);
        rs->SetValue(QStringLiteral("MTEVENT"), event.MtEvent);
        rs->SetValue(QStringLiteral("EVENT"), db::Variant::fromInteger(event.Event));
        rs->SetValue(QStringLiteral("DISTANCE"), event.Distance);
        rs->SetValue(QStringLiteral("F_P"), stage);
        rs->SetValue(QStringLiteral("PLACE"), db::Variant::fromInteger(0));
        rs->SetValue(QStringLiteral("POINTS"), db::Variant::fromInteger(0));
        rs->SetValue(QStringLiteral("I_R"), event.I_R);
        // Runs between AddNew and Update, so FILL can override the defaults above and read fields
        // of the new row, such as RESULT.
        fill();
        rs->Update();
    });
}

// The writer's last step: the ranks of the athlete's (or the team's relay) results in the event.
bool RerankAfter(HandledSteps& steps, const MeetEventInfo& event)
{
    // Called once the row is stored. A relay is ranked under the team, anything else under the
    // athlete.
    return steps.run([&] {
        if (event.I_R == kKindRelay)
            AddRankForOneRelay(gCurrentTeam, event.Lo_Hi, event.Sex, event.Event, event.Distance, event.Event_YM);
        else
            AddRankForOne(gCurrentAthlete, event.Event, event.Distance, event.Event_YM, event.Ev_Spec);
    });
}

} // namespace

qint32 StoredResultScore(const ResultMark& mark)
{
    // Rounds a hand time up to the next multiple of 10: 1234 gives 1234 + 10 - 4 = 1240, while
    // 1230 stays. Zero and negative scores pass unchanged.
    if (mark.timing == QLatin1String("H") && mark.score > 0 && mark.score % 10 != 0)
        return mark.score + 10 - mark.score % 10;
    return mark.score;
}

qint32 ResultMarkSortKey(const ResultMark& mark)
{
    // The key starts from the rounded score, the one that goes into SCORE. A hand time of 1234 is
    // therefore keyed from 1240.
    const qint32 score = StoredResultScore(mark);
    // A field mark whose unit is neither "M" nor "E" is not converted to millimetres; its score
    // serves as the key.
    if (mark.distance == 0 && !IsCombinedEvent(mark.event) && mark.unit != QLatin1String("M") && mark.unit != QLatin1String("E"))
        return score;
    // A hand time of no score, or a negative one, sorts as it stands.
    const bool hand = mark.timing == QLatin1String("H") && score > 0;
    // Blanking the timing switches off the hand-time branch of ResultSortKey, which by itself
    // excludes only a score of 0 and would adjust a negative one.
    return ResultSortKey(score, mark.event, mark.distance, mark.unit, hand ? mark.timing : QString());
}

bool SeekResultRow(const ResultRowKey& key)
{
    db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
    // Seek matches values to the index fields by position, so meet, athlete, kind, event and stage
    // must stay in this order.
    rs.Seek(QStringLiteral("="), {db::Variant(key.meet), db::Variant(key.athlete), db::Variant(key.iR), db::Variant(key.mtEvent),
                                  db::Variant(key.fp)});
    return !rs.NoMatch();
}

void SetResultMark(const ResultMark& mark)
{
    // Writes to the shared gRsResult, which must already be in Edit or AddNew; the fields reach
    // the table at the caller's Update.
    SetResultMark(mark, gRsResult);
}

namespace {

// The rule of a mark on RS, its fields given by name or by place (unit, score, status, timing,
// sort key).
template <class Key>
void SetMarkFields(const ResultMark& mark, db::Recordset& rs, const Key& unit, const Key& score, const Key& status,
                   const Key& timing, const Key& sortKey)
{
    rs.SetValue(unit, mark.unit);
    const qint32 stored = StoredResultScore(mark);
    rs.SetValue(score, stored);
    rs.SetValue(status, db::Variant::fromByte(mark.status));
    rs.SetValue(timing, mark.timing);
    // A score of 0 leaves SORT_ID untouched, so an edited row keeps the key it had.
    if (stored != 0)
        rs.SetValue(sortKey, ResultMarkSortKey(mark));
}

} // namespace

void SetResultMark(const ResultMark& mark, db::Recordset& rs)
{
    SetMarkFields(mark, rs, QStringLiteral("MARK_YD"), QStringLiteral("SCORE"), QStringLiteral("NT"), QStringLiteral("TIMING"),
                  QStringLiteral("SORT_ID"));
}

ResultMarkColumns MarkColumnsOf(const db::Recordset& rs)
{
    // Looks the positions up by name once, so that a loop over many rows can write by position.
    // They hold only for a recordset with the same field order.
    const auto at = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).OrdinalPosition(); };
    return {.unit = at("MARK_YD"), .score = at("SCORE"), .status = at("NT"), .timing = at("TIMING"), .sortKey = at("SORT_ID")};
}

void SetResultMark(const ResultMark& mark, db::Recordset& rs, const ResultMarkColumns& columns)
{
    SetMarkFields(mark, rs, columns.unit, columns.score, columns.status, columns.timing, columns.sortKey);
}

QString HandTimeSortKeySql(qint32 offset)
{
    // As ResultMarkSortKey: a hand time of no score, or a negative one, sorts as it stands, and
    // the sum is held within a Long as HandTimeAdjusted holds it.
    const QString sum = QStringLiteral("SCORE+%1").arg(offset);
    // The limit is tested before adding, so the sum cannot pass the largest Long. With an offset
    // of 240 the text is IIf(SCORE>2147483407,2147483647,SCORE+240). An offset of 0 or less cannot
    // push a positive score over the limit and needs no test.
    const QString held = offset > 0 ? QStringLiteral("IIf(SCORE>%1,%2,%3)")
                                          .arg(std::numeric_limits<qint32>::max() - offset)
                                          .arg(std::numeric_limits<qint32>::max())
                                          .arg(sum)
                                    : sum;
    return QStringLiteral("IIf(SCORE>0,%1,SCORE)").arg(held);
}

bool UpdateResultScore(qint32 score, quint8 status, const QString& exhibition, const QString& stage, const MeetEventInfo& event,
                       const QString& iR, const QString& unit, const QString& timing)
{
    HandledSteps steps(ReportFailureAs(QStringLiteral("basUtil.UpdateResultScore")));
    db::Recordset* rs = nullptr;

    // A component is stored only beside the total of its combined event.
    db::Variant parent;
    if (event.MultiEventID > 0) {
        bool found = false;
        if (!steps.run([&] {
                // Same athlete, kind and stage, but the event number of the total, so a final
                // component looks for a final total.
                found = SeekResult(rs, ResultKey(iR, event.MultiEventID, stage));
                if (found)
                    parent = rs->Value(QStringLiteral("RESULT"));
            }))
            return false;
        if (!found) {
            Say(3335, "You must enter the result for the Multi Event that this Sub-Event is tied to.");
            return false;
        }
    }

    bool found = false;
    // This seek moves the shared recordset off the total's row, which is why its RESULT was read
    // into parent beforehand.
    if (!steps.run([&] { found = SeekResult(rs, ResultKey(iR, event.MtEvent, stage)); }))
        return false;

    // A typed status carries no mark; a typed mark of an event without a distance is negative.
    // clang-format off
    ResultMark mark{.score = status != 0 ? 0 : score, .status = status, .unit = unit, .timing = timing,
                    .event = event.Event, .distance = event.Distance};
    // clang-format on
    if (found) {
        steps.run([&] {
            rs->Edit();
            SetResultMark(mark);
            rs->SetValue(QStringLiteral("EX"), exhibition);
            rs->Update();
        });
    } else {
        // Forces the sign on a new row whichever way the mark was passed: 650 and -650 both become
        // -650. The edit above stores the score with the sign it came with.
        if (event.Distance == 0)
            mark.score = -std::abs(mark.score);
        // SetResultMark writes through gRsResult while the other fields go through rs; both must
        // be the same recordset, opened by AddNew in AddResult. A total can point to itself only
        // if RESULT already has its value before Update.
        const auto fill = [&] {
            SetResultMark(mark);
            rs->SetValue(QStringLiteral("EV_SPEC"), event.Ev_Spec);
            if (TakesNoWindInformation(event))
                rs->SetValue(QStringLiteral("WIND"), QStringLiteral("NWI"));
            if (event.I_R == kKindGoal) {
                rs->SetValue(QStringLiteral("RANK"), db::Variant::fromInteger(-1));
                rs->SetValue(QStringLiteral("TRANK"), -1);
            }
            rs->SetValue(QStringLiteral("EX"), exhibition);
            // A component points to its total; a total points to itself.
            if (!parent.isNullOrEmpty())
                rs->SetValue(QStringLiteral("MultiResultID"), parent);
            else if (IsCombinedEvent(event.Event))
                rs->SetValue(QStringLiteral("MultiResultID"), rs->Value(QStringLiteral("RESULT")));
        };
        if (!AddResult(steps, rs, event, stage, fill))
            return false;
    }
    return RerankAfter(steps, event);
}

bool UpdateResultDQ(bool disqualified, const QString& stage, const MeetEventInfo& event)
{
    HandledSteps steps(ReportFailureAs(QStringLiteral("basUtil.UpdateResultDQ")));
    db::Recordset* rs = nullptr;
    bool found = false;
    // The kind is fixed to individual here, so a relay or goal row is not found by this seek.
    if (!steps.run([&] { found = SeekResult(rs, ResultKey(kKindIndividual, event.MtEvent, stage)); }))
        return false;
    if (found) {
        // The sort key follows the score whichever way the flag goes, so a cleared DQ takes its
        // place again when the event is re-ranked.
        steps.run([&] {
            // The mark is rebuilt from the row, with nulls read as 0 or empty text. Status is left
            // out because the sort key does not depend on it.
            const ResultMark stored{.score = qint32(rs->Value(QStringLiteral("SCORE")).nzLong()),
                                    .unit = rs->Value(QStringLiteral("MARK_YD")).nzString(),
                                    .timing = rs->Value(QStringLiteral("TIMING")).nzString(),
                                    .event = event.Event,
                                    .distance = event.Distance};
            rs->Edit();
            // Clearing the flag writes 0 over whatever status the row held, not just over a 1.
            rs->SetValue(QStringLiteral("NT"), db::Variant::fromByte(disqualified ? 1 : 0));
            rs->SetValue(QStringLiteral("SORT_ID"), ResultMarkSortKey(stored));
            rs->SetValue(QStringLiteral("RANK"), db::Variant::fromInteger(9999));
            rs->Update();
        });
    } else {
        // A missing row is added even when the flag is off, then with a score of 0 and no status
        // set. SORT_ID is written here directly, since SetResultMark skips it for a score of 0.
        const auto fill = [&] {
            if (disqualified)
                rs->SetValue(QStringLiteral("NT"), db::Variant::fromByte(1));
            rs->SetValue(QStringLiteral("SCORE"), 0);
            rs->SetValue(QStringLiteral("RANK"), db::Variant::fromInteger(9999));
            rs->SetValue(QStringLiteral("SORT_ID"), 0);
        };
        if (!AddResult(steps, rs, event, stage, fill))
            return false;
    }
    return RerankAfter(steps, event);
}

namespace {

// The place and points writers: the field of an existing result, or MISSING's message.
bool SetOnExistingResult(const QString& source, const QString& stage, const MeetEventInfo& event, const QString& field,
                         const db::Variant& value, int missingId, const char* missing)
{
    HandledSteps steps(ReportFailureAs(source));
    db::Recordset* rs = nullptr;
    bool found = false;
    if (!steps.run([&] { found = SeekResult(rs, ResultKey(kKindIndividual, event.MtEvent, stage)); }))
        return false;
    if (!found) {
        Say(missingId, missing);
        return false;
    }
    steps.run([&] {
        rs->Edit();
        rs->SetValue(field, value);
        rs->Update();
    });
    // The edit's own answer is not kept; whether the steps were left decides what the caller gets.
    return !steps.left();
}

} // namespace

bool UpdateResultPlace(int place, const QString& stage, const MeetEventInfo& event)
{
    return SetOnExistingResult(QStringLiteral("basUtil.UpdateResultPlace"), stage, event, QStringLiteral("PLACE"),
                               db::Variant::fromInteger(place), 3337, "You must enter a result before assigning a place.");
}

bool UpdateResultPoints(float points, const QString& stage, const MeetEventInfo& event)
{
    // Hundredths of a point in an Integer field.
    const double hundredths = std::nearbyint(double(points) * 100.0);
    // Rounding comes before this test because a float 327.67 times 100 is slightly above 32767 and
    // would otherwise be refused. Written as a negated range, the test also refuses NaN, which
    // fails both comparisons.
    if (!(hundredths >= -32768.0 && hundredths <= 32767.0)) {
        Say(9191, "Points must be between -327.68 and 327.67.");
        return false;
    }
    return SetOnExistingResult(QStringLiteral("basUtil.UpdateResultPoints"), stage, event, QStringLiteral("POINTS"),
                               db::Variant::fromInteger(int(hundredths)), 3338,
                               "You must enter a result before assigning points.");
}

QString WindReading(const QString& typed, bool* blank)
{
    // An empty answer means either nothing typed or an invalid entry; BLANK, when given, tells
    // them apart. Valid entries come back signed with one decimal: "3" gives "+3.0" and "-2.3"
    // stays "-2.3".
    const QString text = typed.trimmed().toUpper();
    if (blank)
        *blank = text.isEmpty();
    if (text.isEmpty())
        return QString();
    // Tested before the sign is split off, since "-0.0" would otherwise pass as an ordinary
    // reading of zero.
    if (text == QLatin1String("-0.0") || text == QLatin1String("-00") || text == QLatin1String("-000")
        || text == QLatin1String("NWI"))
        return QStringLiteral("NWI");
    QChar sign = QLatin1Char('+');
    QString number = text;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.at(0);
        number = text.mid(1);
    }
    static const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(number).hasMatch())
        return QString();
    double v = number.toDouble();
    // Exactly 10 is not divided and falls to the range test below. "99" becomes 9.9, while "150"
    // and "12.5" are too long and are refused.
    if (v > 10) {
        // Two digits typed without their point: 15 is 1.5.
        if (number.size() > 2)
            return QString();
        v /= 10;
    }
    const QString shown = QString::number(v, 'f', 1);
    // The rounded text is tested, not v: 9.94 shows as "9.9" and passes, but 9.96 shows as "10.0"
    // and is refused.
    if (shown.toDouble() >= 10)
        return QString();
    return sign + shown;
}

QString UpdateResultWind(const QString& typed, const QString& stage, const MeetEventInfo& event)
{
    const bool takesWind =
        ((event.Event == kEventDash || event.Event == kEventHurdles) && event.Distance <= 200) || IsHorizontalJump(event.Event);
    if (!takesWind) {
        ui::MsgBox(GetLocalText(3339, "Wind readings can only be entered for running and hurdle events") + kCrLf
                   + GetLocalText(3340, "of 200 meters or less and for the long jump and triple jump."));
        return QString();
    }
    bool blank = false;
    const QString reading = WindReading(typed, &blank);
    // A blank entry ends without a message and leaves the stored WIND as it is.
    if (blank)
        return QString();
    if (reading.isEmpty()) {
        ui::MsgBox(GetLocalText(3341, "Invalid entry for wind reading.") + kCrLf
                   + GetLocalText(3342, "Valid wind readings are -9.9 to +9.9"));
        return QString();
    }
    HandledSteps steps(ReportFailureAs(QStringLiteral("basUtil.UpdateResultWind")));
    db::Recordset* rs = nullptr;
    bool found = false;
    if (!steps.run([&] { found = SeekResult(rs, ResultKey(kKindIndividual, event.MtEvent, stage)); }))
        return QString();
    if (!found) {
        Say(3343, "You must enter a result before assigning Wind.");
        return QString();
    }
    steps.run([&] {
        rs->Edit();
        rs->SetValue(QStringLiteral("WIND"), reading);
        rs->Update();
    });
    // The caller gets the normalised text that was stored, so "15" typed comes back as "+1.5";
    // empty means nothing was confirmed as stored.
    return steps.left() ? QString() : reading;
}

} // namespace ks
