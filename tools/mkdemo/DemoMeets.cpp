// The demo's meets: each meet's row, its events, who takes part, and the entries with their seeds.
#include "DemoBuilder.h"

#include "core/MarkParsing.h"

#include <algorithm>

namespace ks::demo {

// Everything the event code reads from the members is set before the first event row is made.
// Relay seeds come from the relays of earlier calls, so the order in which meets are added decides
// them.
void DemoBuilder::addMeet(int index, const MeetSpec& m, double progress)
{
    meetIndex_ = index;
    style_ = m.style;
    progress_ = progress;
    indoor_ = S(m.venue) == QLatin1String("I");
    // Hand times go up to the next tenth, so 5012 hundredths are typed as 5020, and relays at such
    // a meet get no splits.
    hand_ = m.style == MeetStyle::Dual;
    const bool track = S(m.kind) == QLatin1String("T");
    const bool championship = S(m.type) == QLatin1String("CHM");
    const QDate start = SeasonDay(m.day);
    meet_.add();
    // Read before the row is saved, as each event, entry and result of the meet refers to it.
    meetKey_ = meet_.key("MEET");
    const double fee = m.style == MeetStyle::RoadRace ? 25.0 : (m.style == MeetStyle::Dual ? 0.0 : 4.0);
    // clang-format off
    meet_.set("MNAME", S(m.name)).set("START", start).set("END", start.addDays(m.days - 1)).set("AGEUP", start)
        .set("SINCE", SeasonDay(m.sinceDay)).set("LOCATION", S(m.location)).set("REMARKS", S(m.remarks))
        .set("INDCHARGE", db::Variant::fromSingle(fee)).set("RELCHARGE", db::Variant::fromSingle(track ? 2 * fee : 0.0))
        .set("SURCHARGE", db::Variant::fromSingle(0.0)).set("MTYPE", S(m.type))
        .set("MAXENT", db::Variant::fromInteger(track && championship ? 4 : 0)).set("RESTRICTBEST", false)
        .set("AGEGROUPS", "O").set("OUT_DOOR", S(m.venue)).set("MEET_KIND", S(m.kind)).set("ENFORCEQUALIFYING", false)
        .set("TEAMS_IN", db::Variant::fromInteger(m.teamsIn)).set("MEET_PLACE_MEN", db::Variant::fromInteger(m.placeMen))
        .set("MEET_PLACE_WOMEN", db::Variant::fromInteger(m.placeWomen))
        .set("TEAMSURCHARGE", db::Variant::fromSingle(0.0)).set("DeadLine", start.addDays(-4))
        // clang-format on
        .save();

    std::vector<MeetEvent> events = makeEvents(m, fee);
    // The cap on events holds per meet. Individual events and relays share the count, so an
    // athlete who reaches the cap early in the list is passed over for the events after it.
    eventsRun_.clear();
    for (MeetEvent& ev : events) {
        if (ev.relay)
            runRelay(ev);
        else
            runEvent(ev);
    }
    commitSeasonBests();
}

// Makes the events in the order of the meet's key list, girls before boys, with one running
// number: "100 4x100" gives the 100 numbers 1 and 2 and the relay 3 and 4.
std::vector<MeetEvent> DemoBuilder::makeEvents(const MeetSpec& m, double fee)
{
    std::vector<MeetEvent> out;
    int number = 0;
    const QString fieldUnit = indoor_ ? QStringLiteral("M") : QStringLiteral("E");
    for (const QString& key : S(m.events).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QByteArray k = key.toLatin1();
        const EventSpec* e = FindEvent(k.constData());
        // Relays are searched only when no individual event has the key, so exactly one of the two
        // pointers is set in each event made below.
        const RelaySpec* r = e ? nullptr : FindRelay(k.constData());
        // The exception ends the whole build: MakeTeamDatabase rolls back the transaction and
        // removes the file.
        if (!e && !r)
            throw DemoError(QStringLiteral("meet %1 names the unknown event %2").arg(S(m.name), key).toStdString());
        const QStringList sexes = key == QLatin1String("MILE") ? QStringList{QStringLiteral("X")}
                                                               : QStringList{QStringLiteral("F"), QStringLiteral("M")};
        for (const QString& sex : sexes) {
            MeetEvent ev;
            ev.key = key;
            ev.event = e;
            ev.relay = r;
            ev.sex = sex;
            ev.number = ++number;
            if (e) {
                // The mixed mile has sex X, which is not F, and so takes the boys' distance and
                // note.
                const bool girls = sex == QLatin1String("F");
                ev.code = e->code;
                ev.distance = girls ? e->distanceF : e->distanceM;
                ev.note = S(girls ? e->noteF : e->noteM);
                // Code 3 is in English units at every venue; field events follow the venue, and
                // all other races are metric.
                ev.unit = ev.code == 3 ? QStringLiteral("E") : (ev.distance == 0 ? fieldUnit : QStringLiteral("M"));
            } else {
                ev.code = r->code;
                ev.distance = r->distance;
                ev.unit = QStringLiteral("M");
            }
            if (m.style == MeetStyle::CrossCountry && meetIndex_ == 0)
                ev.division = key == QLatin1String("XCJV") ? QStringLiteral("JV") : QStringLiteral("V");
            // Both keys must be in the event before it is copied into the list. A meet still to
            // come gets only the entry row, and its resultKey stays 0.
            ev.entryKey = addEventRow(mtevente_, ev, true, fee);
            if (m.style != MeetStyle::Upcoming)
                ev.resultKey = addEventRow(mtevent_, ev, false, fee);
            out.push_back(ev);
        }
    }
    return out;
}

qint32 DemoBuilder::addEventRow(Rows& rows, const MeetEvent& ev, bool entries, double fee)
{
    rows.add();
    const qint32 key = rows.key("MTEVENT");
    // clang-format off
    rows.set("MEET", meetKey_).set("MTEV", db::Variant::fromInteger(ev.number)).set("MTEVX", QString())
        .set("LO_HI", db::Variant::fromInteger(kOpenAges)).set("DISTANCE", ev.distance)
        .set("EVENT", db::Variant::fromInteger(ev.code)).set("SEX", ev.sex)
        .set("I_R", ev.relay ? QStringLiteral("R") : QStringLiteral("I")).set("DIVISION", ev.division)
        .set("EV_SPEC", ev.note).set("EVENT_YM", ev.unit)
        // clang-format on
        .set("AthsInRelay", db::Variant::fromInteger(ev.relay ? 4 : 0));
    if (entries)
        rows.set("FEE", db::Variant::fromSingle(ev.relay ? 2 * fee : fee));
    rows.save();
    return key;
}

// At a cross-country meet the cap of 1 keeps the two races apart: of ten runners in a team, a
// varsity race listed first takes seven and leaves three for the junior varsity.
int DemoBuilder::eventCap() const
{
    return IsTrackMeet(style_) ? 4 : 1;
}

bool DemoBuilder::takesPart(const Athlete& a) const
{
    return !a.spec->inactive || !IsTrackMeet(style_);
}

// Picks the athletes and also counts the event for each of them, so a second call for the same
// event would count it twice and could return others.
std::vector<Athlete*> DemoBuilder::participants(const MeetEvent& ev)
{
    const QString key = AthleteKeyOf(ev.key);
    std::vector<Athlete*> pool;
    for (Athlete& a : athletes_) {
        if (ev.sex != QLatin1String("X") && a.sex != ev.sex)
            continue;
        if (!takesPart(a) || eventsOf(a) >= eventCap())
            continue;
        // The mile is no athlete's own event: it draws on 400 and 800 runners who do not run cross
        // country.
        const bool can = ev.key == QLatin1String("MILE")
                             ? (a.has(QStringLiteral("800")) || a.has(QStringLiteral("400"))) && !a.has(QStringLiteral("XC"))
                             : a.has(key);
        if (can)
            pool.push_back(&a);
    }
    // Equal levels keep the order of the roster. An unstable sort could order them differently on
    // another library and so change the rows.
    std::stable_sort(pool.begin(), pool.end(), [&](const Athlete* x, const Athlete* y) { return expected(*x) > expected(*y); });
    // The junior varsity race takes everyone the varsity race left.
    const size_t perTeam =
        ev.key == QLatin1String("XCJV") ? pool.size() : size_t(ev.key == QLatin1String("MILE") ? 3 : PlacesPerTeam(style_));
    std::vector<Athlete*> out;
    std::map<qint32, size_t> taken;
    for (Athlete* a : pool) {
        // Inactive athletes run the 5K whatever their ability; active ones need at least 55. Those
        // skipped here use up none of their team's places.
        if (ev.key == QLatin1String("5K") && a->spec->ability < 55 && !a->spec->inactive)
            continue;
        // A team's first athlete creates its count at zero.
        size_t& n = taken[a->team];
        if (n >= perTeam)
            continue;
        ++n;
        ++eventsRun_[a->key];
        out.push_back(a);
    }
    return out;
}

// The seed is the season's best if there is one. Otherwise about one entry in four has none, and
// the rest get a mark made from the athlete's level. A random number is drawn only when no best
// exists, so a change in the bests also shifts later draws.
void DemoBuilder::addEntry(const MeetEvent& ev, const Athlete& a)
{
    Parsed seed;
    if (const Parsed* best = seasonBest(a, ev)) {
        seed = *best;
    } else if (random_.below(4) == 0) {
        // A status other than 0 is written below as score 0 with "N" in Misc.
        seed.status = 4; // entered without a seed mark
    } else {
        // The seed is set a little below the expected level: an athlete at 0.60 is seeded as if at
        // 0.57.
        const double value = ModelValue(*ev.event, a.sex, expected(a) - 0.03);
        QString text = ev.isField() ? TypedField(value, ev.unit) : TypedTime(Hundredths(value), false);
        text.remove(QLatin1Char('m')); // a seed is typed without its unit
        seed.unit = ev.unit;
        if (!ParseEntryMark(text, seed.score, seed.exhibition, ev.code, ev.distance, seed.status, seed.unit))
            throw DemoError(QStringLiteral("the seed %1 was refused").arg(text).toStdString());
        // The entry parser is given no timing to fill in, so it is set here, for races only.
        seed.timing = ev.isField() ? QString() : QStringLiteral("A");
    }
    const auto [heat, lane] = heatAndLane(ev);
    entry_
        .add()
        // clang-format off
        .set("Meet", meetKey_).set("Athlete", a.key).set("MtEvent", ev.entryKey).set("Team", a.team).set("I_R", "I")
        .set("Timing", seed.timing).set("Score", seed.status ? 0 : seed.score)
        .set("Misc", seed.status ? QStringLiteral("N") : QString()).set("Ex", QString())
        .set("English", seed.unit.isEmpty() ? ev.unit : seed.unit)
        .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
        // clang-format on
        .save();
}

// Heats and lanes are drawn only for the meet still to come: one of the team's sprinters per
// heat, the distance races in one heat from a waterfall start.
std::pair<int, int> DemoBuilder::heatAndLane(const MeetEvent& ev)
{
    // Returns before the count, so field events and meets already held leave it alone.
    if (style_ != MeetStyle::Upcoming || ev.isField())
        return {0, 0};
    // Each call moves the event on by one heat, so it is called once per entry; a relay's runners
    // reuse the heat and lane of their team.
    const int n = ++heatsDrawn_[ev.entryKey];
    // Lanes run from 3 to 6, as below(4) gives 0 to 3. The second sprinter entered in an event
    // might get heat 2, lane 5.
    if (ev.code == 1 || ev.code == 5 || (ev.relay && ev.distance <= 1600))
        return {n, 3 + random_.below(4)};
    return {1, 0};
}

} // namespace ks::demo
