// The demo's individual results: the typed marks, places and points, splits, and the season's bests
// that seed the next meet's entries.
#include "DemoBuilder.h"

#include "core/ResultSortKey.h"

#include <algorithm>
#include <cmath>

namespace ks::demo {

// The text typed for one athlete's mark: the season's story where it fixes one, else the
// model's mark.
QString DemoBuilder::typedMark(const MeetEvent& ev, const Athlete& a, double level)
{
    const EventSpec& e = *ev.event;
    double value = ModelValue(e, a.sex, level);
    // Indoors, field marks lose 1% and races of 200 m or more take 1.5% longer, while shorter
    // sprints keep their time: a 400 m of 50.00 s becomes 50.75 s.
    if (indoor_)
        value = ev.isField() ? value * 0.99 : (ev.distance >= 200 ? value * 1.015 : value);
    QString typed = ev.isField() ? TypedField(value, ev.unit) : TypedTime(Hundredths(value), hand_);
    const auto notable = NotableResults();
    for (size_t i = 0; i < notable.size(); ++i) {
        const NotableResult& n = notable[i];
        // Neither team nor sex is compared, so a row picks out one athlete only while first and
        // last name together are unique across both teams.
        if (n.meet != meetIndex_ || S(n.event) != ev.key || S(n.last) != S(a.spec->last) || S(n.first) != S(a.spec->first))
            continue;
        notableUsed_.insert(int(i));
        // An X goes in front of the model's mark, which stays; other texts, such as DNF, replace
        // the mark altogether.
        typed = S(n.typed) == QLatin1String("X") ? QStringLiteral("X") + typed : S(n.typed);
    }
    return typed;
}

void DemoBuilder::runEvent(const MeetEvent& ev)
{
    std::vector<Athlete*> who = participants(ev);
    if (who.empty())
        return;
    // Entries are written before the check for an upcoming meet, so that such a meet has entries
    // but no results.
    for (Athlete* a : who)
        addEntry(ev, *a);
    if (style_ == MeetStyle::Upcoming)
        return;
    const bool rounds = style_ == MeetStyle::Championship
                        && (ev.key == QLatin1String("100") || ev.key == QLatin1String("200") || ev.key == QLatin1String("HH"));
    if (rounds) {
        // placeField gives no place to a mark with a status or to an exhibition mark; the test for
        // a place above 0 keeps those athletes out of the final.
        std::vector<Performance> prelims = race(ev, who, QStringLiteral("P"));
        std::vector<Athlete*> finalists;
        for (const Performance& p : prelims)
            if (p.mark.status == 0 && p.place > 0 && p.place <= 8)
                finalists.push_back(p.athlete);
        if (!finalists.empty())
            race(ev, finalists, QStringLiteral("F"));
    } else {
        race(ev, who, QStringLiteral("F"));
    }
}

// The whole field is marked and placed before the first row is written, because a row stores place
// and points. The returned field carries the places from which runEvent picks the finalists.
std::vector<Performance> DemoBuilder::race(const MeetEvent& ev, const std::vector<Athlete*>& who, const QString& round)
{
    const bool outdoorWind = !indoor_ && !hand_ && TakesWindReading(ev.code, ev.distance);
    // One wind serves a whole race, while a field event draws one per athlete below. The draw is
    // made even where no wind is written; putting it under a condition would shift the random
    // numbers that follow.
    const int raceWind = random_.below(41) - 15;
    std::vector<Performance> field;
    for (Athlete* a : who) {
        Performance p;
        p.athlete = a;
        p.level = expected(*a) + random_.uniform(-0.04, 0.04);
        p.mark = Parse(typedMark(ev, *a, p.level), ev);
        if (p.mark.status == 0)
            p.sortKey = ResultSortKey(p.mark.score, ev.code, ev.distance, p.mark.unit, p.mark.timing);
        if (GetsNoWindInformation(ev.code, ev.distance))
            p.wind = QStringLiteral("NWI");
        if (outdoorWind)
            p.wind = WindText(ev.isField() ? random_.below(41) - 15 : raceWind);
        field.push_back(p);
    }
    // Prelims get places but no points.
    placeField(field, ScoringTable(style_, false), round == QLatin1String("F"), 1.0);
    for (Performance& p : field) {
        const qint32 key = addResult(ev, p, round);
        if (p.ourRank >= 1 && p.ourRank <= 2 && TakesSplits(ev))
            addSplits(key, lapTimes(ev, p.mark.score));
        if (p.mark.status == 0)
            noteBest(*p.athlete, ev, p.mark);
    }
    return field;
}

// Places among the whole field: the team's marks in order, each behind the other schools'
// athletes the model puts ahead of it.
void DemoBuilder::placeField(std::vector<Performance>& field, const std::vector<int>& scoring, bool scored, double strengthScale)
{
    // The pointers lead into the caller's vector, so places land there directly; the vector must
    // not grow or shrink meanwhile.
    std::vector<Performance*> ranked;
    for (Performance& p : field)
        if (p.mark.status == 0 && p.mark.exhibition.isEmpty())
            ranked.push_back(&p);
    // Lower keys are better. Equal marks keep their order in the field and still get different
    // places.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Performance* x, const Performance* y) { return x->sortKey < y->sortKey; });
    int last = 0;
    int counted = 0;
    const double strength = FieldStrength(style_) * strengthScale;
    for (Performance* p : ranked) {
        // The lower the level, the more rivals finish ahead. With strength 5 and level 0.65 the
        // product is 5 * 1.6 * 0.40 = 3.2, and the random part makes that 3 or 4 athletes ahead.
        const int ahead = int(std::floor(strength * 1.6 * std::max(0.0, 1.05 - p->level) + random_.uniform(0.0, 1.0)));
        // Places rise strictly within the team: after a 3rd place, an athlete with only 1 rival
        // ahead becomes 4th, not 2nd.
        p->place = std::max(last + 1, 1 + ahead);
        p->ourRank = ++counted;
        last = p->place;
        // Points are stored in hundredths, so 10 points become 1000; places beyond the table earn
        // nothing.
        if (scored && p->place <= int(scoring.size()))
            p->points = scoring[size_t(p->place - 1)] * 100;
    }
}

std::vector<qint32> DemoBuilder::lapTimes(const MeetEvent& ev, qint32 total)
{
    // Laps of 400 m on the track (quarter miles in the mile); mile marks in the 5000 m.
    std::vector<double> parts;
    // The mile is recognized by its code because its distance is not in metres; otherwise the
    // distance decides, 3200 giving 8 laps.
    if (ev.distance == 5000)
        parts = {1609, 1609, 1782};
    else
        parts.assign(size_t(ev.code == 3 ? 4 : ev.distance / 400), 400);
    std::vector<double> weight;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Laps vary by up to 1.5% either way; the first is 3% quicker, and so is the last when
        // there are more than two.
        double w = parts[i] * random_.uniform(0.985, 1.015);
        if (i == 0)
            w *= 0.97;
        if (i + 1 == parts.size() && parts.size() > 2)
            w *= 0.97;
        weight.push_back(w);
    }
    double sum = 0;
    for (double w : weight)
        sum += w;
    // Rounding the running sum keeps errors from adding up, and the last split is the exact total.
    // Weights 388 and 400 with a total of 12000 give 5909 and 12000.
    std::vector<qint32> cumulative;
    double run = 0;
    for (size_t i = 0; i + 1 < weight.size(); ++i) {
        run += weight[i];
        cumulative.push_back(qint32(std::lround(total * run / sum)));
    }
    cumulative.push_back(total);
    return cumulative;
}

void DemoBuilder::addSplits(qint32 resultKey, const std::vector<qint32>& cumulative)
{
    for (size_t i = 0; i < cumulative.size(); ++i)
        splits_.add()
            .set("SplitID", resultKey)
            .set("SplitIndex", db::Variant::fromByte(int(i) + 1))
            .set("Split", cumulative[i])
            .save();
}

// A new result row as the result writers leave it: the mark (or its status), then place,
// points and wind.
qint32 DemoBuilder::addResult(const MeetEvent& ev, const Performance& p, const QString& round)
{
    result_.add();
    // The key is returned so that addSplits can tie its rows to this result.
    const qint32 key = result_.key("RESULT");
    // clang-format off
    result_.set("MEET", meetKey_).set("TEAM", p.athlete->team)
        .set("ATHLETE", p.athlete->key).set("MARK_YD", p.mark.unit)
        .set("MTEVENT", ev.resultKey).set("EVENT", db::Variant::fromInteger(ev.code)).set("DISTANCE", ev.distance)
        .set("EV_SPEC", ev.note).set("F_P", round).set("PLACE", db::Variant::fromInteger(p.place))
        .set("POINTS", db::Variant::fromInteger(p.points)).set("I_R", "I").set("EX", p.mark.exhibition);
    if (p.mark.status == 0)
        result_.set("SCORE", p.mark.score).set("NT", db::Variant::fromByte(0)).set("TIMING", p.mark.timing)
            // clang-format on
            .set("SORT_ID", p.sortKey);
    else
        result_.set("SCORE", 0).set("NT", db::Variant::fromByte(p.mark.status));
    if (!p.wind.isEmpty())
        result_.set("WIND", p.wind);
    result_.save();
    return key;
}

// Seed marks: the athlete's best of the season before this meet, else the coach's estimate.
QString DemoBuilder::bestKey(const Athlete& a, const MeetEvent& ev) const
{
    // The note is part of the key, so marks with different hurdle heights or implements are not
    // compared. Callers append the unit.
    return QStringLiteral("%1|%2|%3|%4").arg(a.key).arg(ev.code).arg(ev.distance).arg(ev.note);
}

void DemoBuilder::noteBest(const Athlete& a, const MeetEvent& ev, const Parsed& mark)
{
    if (!mark.exhibition.isEmpty())
        return;
    const QString k = bestKey(a, ev) + QLatin1Char('|') + mark.unit;
    const qint32 sortKey = ResultSortKey(mark.score, ev.code, ev.distance, mark.unit, mark.timing);
    auto it = pendingBests_.find(k);
    if (it == pendingBests_.end() || sortKey < it->second.first)
        pendingBests_[k] = {sortKey, mark};
}

// Until this runs, seasonBest does not see the marks noteBest has gathered, so a meet's own
// results cannot seed its entries.
void DemoBuilder::commitSeasonBests()
{
    for (const auto& [k, best] : pendingBests_) {
        auto it = seasonBests_.find(k);
        if (it == seasonBests_.end() || best.first < it->second.first)
            seasonBests_[k] = best;
    }
    pendingBests_.clear();
}

// The event's own unit is tried first, and a best found there wins even if the other unit holds a
// better one. The pointer leads into seasonBests_, which a later commit can overwrite.
const Parsed* DemoBuilder::seasonBest(const Athlete& a, const MeetEvent& ev) const
{
    for (const QString& unit : {ev.unit, ev.unit == QLatin1String("E") ? QStringLiteral("M") : QStringLiteral("E")}) {
        auto it = seasonBests_.find(bestKey(a, ev) + QLatin1Char('|') + unit);
        if (it != seasonBests_.end())
            return &it->second.second;
    }
    return nullptr;
}

} // namespace ks::demo
