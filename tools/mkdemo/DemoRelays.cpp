// The demo's relays: the runners for the legs, the entries, and the results with their legs.
#include "DemoBuilder.h"

#include "core/ResultSortKey.h"

#include <algorithm>

namespace ks::demo {

// Relays: the team's fastest runners for the legs (a second team where the meet takes one),
// entered with their runners and, after the race, the relay results with their legs.
void DemoBuilder::runRelay(const MeetEvent& ev)
{
    const bool secondTeam = (style_ == MeetStyle::Dual || style_ == MeetStyle::Relays)
                            && (ev.key == QLatin1String("4x100") || ev.key == QLatin1String("4x400"));
    for (size_t t = 0; t < teamKeys_.size(); ++t) {
        if (S(Teams()[t].sex) != ev.sex)
            continue;
        std::vector<Athlete*> used;
        std::vector<Performance> field;
        for (const QString& letter : {QStringLiteral("A"), QStringLiteral("B")}) {
            if (letter == QLatin1String("B") && !secondTeam)
                break;
            std::vector<Athlete*> runners = pickRunners(ev, teamKeys_[t], used);
            if (runners.size() < 4)
                break;
            for (Athlete* a : runners)
                ++eventsRun_[a->key];
            field.push_back(runRelayLegs(ev, letter, runners));
            enterRelay(ev, teamKeys_[t], field.back());
        }
        if (style_ == MeetStyle::Upcoming || field.empty())
            continue;
        placeField(field, ScoringTable(style_, true), true, 0.5);
        for (const Performance& p : field)
            addRelayResult(ev, teamKeys_[t], p);
    }
}

std::vector<Athlete*> DemoBuilder::pickRunners(const MeetEvent& ev, qint32 team, std::vector<Athlete*>& used)
{
    const RelaySpec& r = *ev.relay;
    std::vector<Athlete*> runners;
    for (int leg = 0; leg < 4; ++leg) {
        const QString legKey = S(r.legKeys[leg]);
        Athlete* best = nullptr;
        double bestLevel = -1;
        for (Athlete& a : athletes_) {
            if (a.team != team || !takesPart(a) || eventsOf(a) >= eventCap())
                continue;
            if (std::find(used.begin(), used.end(), &a) != used.end())
                continue;
            bool can = false;
            for (const QString& k : LegPool(legKey))
                can = can || a.has(k);
            const double level = expected(a) - (a.has(legKey) ? 0.0 : 0.08);
            if (can && level > bestLevel) {
                best = &a;
                bestLevel = level;
            }
        }
        if (!best)
            break;
        runners.push_back(best);
        used.push_back(best);
    }
    if (r.code == 19 && runners.size() == 4) // the strongest runner anchors
        std::rotate(runners.begin(), runners.begin() + 1, runners.end());
    return runners;
}

// The legs' times from each runner's mark at the leg's distance, and the relay's time as typed.
Performance DemoBuilder::runRelayLegs(const MeetEvent& ev, const QString& letter, const std::vector<Athlete*>& runners)
{
    const RelaySpec& r = *ev.relay;
    Performance p;
    p.runners = runners;
    p.letter = letter;
    qint32 total = 0;
    for (int leg = 0; leg < 4; ++leg) {
        const Athlete& a = *runners[size_t(leg)];
        const EventSpec& legEvent = *FindEvent(r.legKeys[leg]);
        const double l = expected(a) - (a.has(S(r.legKeys[leg])) ? 0.0 : 0.08) + random_.uniform(-0.04, 0.04);
        const int keyDistance = a.sex == QLatin1String("F") ? legEvent.distanceF : legEvent.distanceM;
        double seconds = ModelValue(legEvent, a.sex, l) * r.legDistance[leg] / keyDistance - (leg ? r.flyingStart : 0.0);
        if (indoor_)
            seconds *= 1.015;
        p.legs.push_back(Hundredths(seconds));
        total += p.legs.back();
        p.level += l / 4;
    }
    if (style_ != MeetStyle::Upcoming) {
        p.mark = Parse(TypedTime(total, hand_), ev);
        p.sortKey = ResultSortKey(p.mark.score, ev.code, ev.distance, p.mark.unit, p.mark.timing);
    }
    return p;
}

qint32 DemoBuilder::addRelayRow(const MeetEvent& ev, qint32 team, const Performance& p)
{
    relay_.add();
    const qint32 key = relay_.key("RELAY");
    // clang-format off
    relay_.set("MEET", meetKey_).set("LO_HI", db::Variant::fromInteger(kOpenAges)).set("TEAM", team).set("LETTER", p.letter)
        .set("SEX", ev.sex).set("DISTANCE", ev.distance).set("EVENT", db::Variant::fromInteger(ev.code));
    // clang-format on
    for (size_t i = 0; i < p.runners.size(); ++i)
        relay_.set(QStringLiteral("ATH(%1)").arg(i + 1).toLatin1().constData(), p.runners[i]->key);
    relay_.save();
    return key;
}

// The entry: the relay team, its runners in leg order, the seed from its best of the season.
void DemoBuilder::enterRelay(const MeetEvent& ev, qint32 team, const Performance& p)
{
    const qint32 relay = addRelayRow(ev, team, p);
    const qint32 seed = relayBests_.value(relayKey(ev, team, p.letter));
    const auto [heat, lane] = heatAndLane(ev);
    entry_
        .add()
        // clang-format off
        .set("Meet", meetKey_).set("Athlete", relay).set("MtEvent", ev.entryKey).set("Team", team).set("I_R", "R")
        .set("Score", seed).set("Timing", seed ? QStringLiteral("A") : QString()).set("Misc", QString())
        .set("Ex", QString()).set("English", ev.unit)
        .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
        // clang-format on
        .save();
    for (size_t i = 0; i < p.runners.size(); ++i)
        entry_
            .add()
            // clang-format off
            .set("Meet", meetKey_).set("Athlete", p.runners[i]->key).set("MtEvent", ev.entryKey).set("Team", team)
            .set("I_R", "E").set("Misc", p.letter).set("Ex", QString::number(i + 1)).set("English", ev.unit)
            .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
            // clang-format on
            .save();
}

QString DemoBuilder::relayKey(const MeetEvent& ev, qint32 team, const QString& letter)
{
    return QStringLiteral("%1|%2|%3").arg(team).arg(ev.key, letter);
}

// The result: a relay team of its own with the same runners, as the results window adds it,
// with its time; splits at the end of each leg where the meet took them (not at the
// hand-timed meet), and the legs of the longer relays saved as the runners' own marks.
void DemoBuilder::addRelayResult(const MeetEvent& ev, qint32 team, const Performance& p)
{
    const qint32 relay = addRelayRow(ev, team, p);
    result_.add();
    const qint32 resultKey = result_.key("RESULT");
    // clang-format off
    result_.set("MEET", meetKey_).set("ATHLETE", relay).set("TEAM", team).set("MTEVENT", ev.resultKey)
        .set("I_R", "R").set("F_P", "F").set("DISTANCE", ev.distance).set("EVENT", db::Variant::fromInteger(ev.code))
        .set("MARK_YD", p.mark.unit).set("SCORE", p.mark.score).set("SORT_ID", p.sortKey)
        .set("NT", db::Variant::fromByte(0)).set("TIMING", p.mark.timing).set("EX", QString())
        .set("PLACE", db::Variant::fromInteger(p.place)).set("POINTS", db::Variant::fromInteger(p.points))
        // clang-format on
        .save();
    const QString best = relayKey(ev, team, p.letter);
    if (!relayBests_.contains(best) || p.mark.score < relayBests_.value(best))
        relayBests_.insert(best, p.mark.score);

    if (hand_ || (style_ != MeetStyle::Relays && style_ != MeetStyle::Championship && style_ != MeetStyle::IndoorChampionship))
        return;
    std::vector<qint32> cumulative;
    qint32 run = 0;
    for (qint32 l : p.legs)
        cumulative.push_back(run += l);
    addSplits(resultKey, cumulative);
    if (ev.key == QLatin1String("4x100") || ev.key == QLatin1String("4x200"))
        return;
    const RelaySpec& r = *ev.relay;
    for (int leg = 0; leg < 4; ++leg) {
        const int distance = r.legDistance[leg];
        result_
            .add()
            // clang-format off
            .set("MEET", meetKey_).set("TEAM", team).set("MTEVENT", ev.resultKey).set("F_P", "F")
            .set("ATHLETE", p.runners[size_t(leg)]->key).set("I_R", "N").set("DISTANCE", distance)
            .set("EVENT", db::Variant::fromInteger(distance > dashDistance_ ? 2 : 1))
            .set("SCORE", p.legs[size_t(leg)]).set("SORT_ID", p.legs[size_t(leg)]).set("MARK_YD", p.mark.unit)
            .set("NT", db::Variant::fromByte(0)).set("PLACE", db::Variant::fromInteger(0))
            // clang-format on
            .set("POINTS", db::Variant::fromInteger(0))
            .save();
    }
}

} // namespace ks::demo
