#include "DemoDatabase.h"

#include "DemoTables.h"

#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "core/ResultSortKey.h"
#include "data/CreateDatabase.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/RankPasses.h"
#include "data/UpdateDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace ks::demo {

namespace {

// splitmix64: the same numbers on every machine and standard library, so that two runs give the
// same rows.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) / double(1ULL << 53); }

private:
    quint64 state_;
};

constexpr quint64 kSeed = 20250906;
constexpr int kOpenAges = 99; // Lo_Hi of an open event (0 to 99)

// A failure of the demo's own tables (a mark the parser refuses, a notable result nobody ran).
struct DemoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

struct Athlete {
    const AthleteSpec* spec = nullptr;
    QString sex;
    int order = 0;     // position in the tables, for ties
    qint32 key = 0;
    qint32 team = 0;
    QStringList events;
    bool has(const QString& k) const { return events.contains(k); }
};

struct MeetEvent {
    QString key;
    const EventSpec* event = nullptr;
    const RelaySpec* relay = nullptr;
    QString sex; // "M", "F" or "X"
    int number = 0;
    int code = 0;
    qint32 distance = 0;
    QString unit; // EVENT_YM
    QString note; // EV_SPEC
    QString division;
    qint32 entryKey = 0;
    qint32 resultKey = 0;
    bool isField() const { return distance == 0; }
};

// A mark as the program's parser gives it back from the typed text.
struct Parsed {
    qint32 score = 0;
    quint8 status = 0;
    QString exhibition;
    QString timing;
    QString unit;
};

// One athlete's (or relay team's) mark in one round of an event, before it is written.
struct Performance {
    Athlete* athlete = nullptr;
    std::vector<Athlete*> runners; // relay legs
    std::vector<qint32> legs;      // relay leg times
    QString letter;
    double level = 0;
    Parsed mark;
    qint32 sortKey = 0;
    int place = 0;
    int ourRank = 0; // among the team's marks in the race
    int points = 0;
    QString wind;
};

const char* GradeCode(Grade g)
{
    static const char* codes[] = {"FR", "SO", "JR", "SR"};
    return codes[g];
}

// The athletes' event key an event of the meet draws on.
QString AthleteKeyOf(const QString& key)
{
    if (key == QLatin1String("55"))
        return QStringLiteral("100");
    if (key == QLatin1String("55H"))
        return QStringLiteral("HH");
    if (key == QLatin1String("XCJV") || key == QLatin1String("5K"))
        return QStringLiteral("XC");
    return key;
}

// Who may run a relay leg drawn on KEY, besides those who run KEY itself.
QStringList LegPool(const QString& key)
{
    if (key == QLatin1String("100"))
        return {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("HH"), QStringLiteral("LJ")};
    if (key == QLatin1String("200"))
        return {QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("400")};
    if (key == QLatin1String("400"))
        return {QStringLiteral("400"), QStringLiteral("200"), QStringLiteral("800"), QStringLiteral("IH")};
    if (key == QLatin1String("800"))
        return {QStringLiteral("800"), QStringLiteral("1600"), QStringLiteral("400")};
    return {QStringLiteral("1600"), QStringLiteral("3200"), QStringLiteral("800")};
}

bool IsTrackMeet(MeetStyle s)
{
    return s != MeetStyle::CrossCountry && s != MeetStyle::RoadRace;
}

// How many athletes of a team a meet takes in one event.
int PlacesPerTeam(MeetStyle s)
{
    switch (s) {
    case MeetStyle::CrossCountry: return 7;
    case MeetStyle::RoadRace: return 8;
    case MeetStyle::IndoorInvitational: return 4;
    case MeetStyle::Dual: return 5;
    case MeetStyle::Upcoming: return 2;
    default: return 3;
    }
}

// The other schools' athletes in a race, as a number that scales how many of them finish ahead.
double FieldStrength(MeetStyle s)
{
    switch (s) {
    case MeetStyle::CrossCountry: return 50;
    case MeetStyle::RoadRace: return 70;
    case MeetStyle::IndoorInvitational: return 12;
    case MeetStyle::IndoorChampionship: return 7;
    case MeetStyle::Dual: return 2;
    case MeetStyle::Relays: return 9;
    default: return 6;
    }
}

std::vector<int> ScoringTable(MeetStyle s, bool relay)
{
    switch (s) {
    case MeetStyle::Dual: return relay ? std::vector<int>{5} : std::vector<int>{5, 3, 1};
    case MeetStyle::IndoorInvitational:
    case MeetStyle::Relays: return {10, 8, 6, 4, 2, 1};
    case MeetStyle::IndoorChampionship:
    case MeetStyle::Championship: return {10, 8, 6, 5, 4, 3, 2, 1};
    default: return {};
    }
}

// Where the athlete stands in the meet: ability, less for the younger grades, more as the season
// goes on.
double BaseLevel(const Athlete& a, double progress)
{
    return a.spec->ability / 100.0 - (3 - a.spec->grade) * 0.05 + progress * 0.06;
}

// Seconds or metres for LEVEL (0 a beginner, 1 a strong senior).
double ModelValue(const EventSpec& e, const QString& sex, double level)
{
    const bool girls = sex == QLatin1String("F");
    const double good = girls ? e.goodF : e.goodM;
    const double weak = girls ? e.weakF : e.weakM;
    return weak + (good - weak) * std::clamp(level, 0.02, 1.05);
}

qint32 Hundredths(double seconds)
{
    return qint32(std::lround(seconds * 100.0));
}

// The text a coach types for a time, a metric or an English field mark; hand times in tenths.
QString TypedTime(qint32 hundredths, bool hand)
{
    if (!hand)
        return FormatTime(hundredths, false);
    const qint32 tenths = hundredths % 10 ? hundredths - hundredths % 10 + 10 : hundredths;
    QString t = FormatTime(tenths, false);
    t.chop(1);
    return t + QLatin1Char('h');
}

QString TypedField(double metres, const QString& unit)
{
    if (unit == QLatin1String("E")) {
        const qint32 inches = qint32(std::floor(metres / 0.0254 * 100.0));
        return FormatEnglish(inches - inches % 25, false);
    }
    return FormatMetric(qint32(std::floor(metres * 100.0)));
}

Parsed Parse(const QString& typed, const MeetEvent& ev)
{
    Parsed p;
    QString text = typed;
    p.unit = ev.unit;
    if (!ParseMark(text, p.score, p.exhibition, ev.code, ev.distance, p.status, p.timing, p.unit))
        throw DemoError(QStringLiteral("the mark %1 of event %2 was refused").arg(typed).arg(ev.number).toStdString());
    return p;
}

QString WindText(int tenths)
{
    return (tenths < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(tenths) / 10.0, 'f', 1);
}

bool TakesWindReading(int code, qint32 distance)
{
    return ((code == 1 || code == 5) && distance > 0 && distance <= 200) || code == 11 || code == 12;
}

// The writer gives a new result this reading before any wind is typed.
bool GetsNoWindInformation(int code, qint32 distance)
{
    return (distance >= 1 && distance <= 200) || code == 11 || code == 12;
}

// Distance races keep the splits of their best runners: the runs from 800 m and the mile.
bool TakesSplits(const MeetEvent& ev)
{
    return (ev.code == 2 && ev.distance >= 800) || ev.code == 3;
}

// A table written row by row through a table-type recordset.
class Rows {
public:
    Rows(db::Database& d, const QString& table) : rs_(d.OpenRecordset(table, db::dbOpenTable)) {}
    ~Rows() { rs_.Close(); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    Rows& add()
    {
        rs_.AddNew();
        return *this;
    }
    Rows& set(const char* field, const db::Variant& v)
    {
        rs_.SetValue(QString::fromLatin1(field), v);
        return *this;
    }
    qint32 key(const char* field) const { return rs_.Value(QString::fromLatin1(field)).toLong(); }
    void save() { rs_.Update(); }

private:
    db::Recordset rs_;
};

class DemoBuilder {
public:
    explicit DemoBuilder(db::Database& d)
        : code_(d, QStringLiteral("CODE")), team_(d, QStringLiteral("TEAM")), coach_(d, QStringLiteral("COACHES")),
          athlete_(d, QStringLiteral("ATHLETE")), info_(d, QStringLiteral("ATHINFO")), meet_(d, QStringLiteral("MEET")),
          mtevent_(d, QStringLiteral("MTEVENT")), mtevente_(d, QStringLiteral("MTEVENTE")), entry_(d, QStringLiteral("ENTRY")),
          relay_(d, QStringLiteral("RELAY")), result_(d, QStringLiteral("RESULT")), splits_(d, QStringLiteral("SPLITS"))
    {
        // Legs up to the dash distance a new options row starts with are stored as dashes.
        dashDistance_ = d.TableDefs()[QStringLiteral("OPTIONS")].Fields()[QStringLiteral("DashDistance")].DefaultValue().toInt();
        if (dashDistance_ <= 0)
            dashDistance_ = 400;
    }

    void build()
    {
        addCodes();
        addTeams();
        addAthletes();
        const auto meets = Meets();
        for (int i = 0; i < int(meets.size()); ++i)
            addMeet(i, meets[i], double(i) / double(meets.size() - 1));
        for (size_t i = 0; i < NotableResults().size(); ++i)
            if (!notableUsed_.contains(int(i)))
                throw DemoError(QStringLiteral("notable result of %1 in %2 has no athlete in the meet")
                                    .arg(S(NotableResults()[i].last), S(NotableResults()[i].event))
                                    .toStdString());
    }

private:
    void addCodes()
    {
        for (const CodeSpec& c : ExtraCodes())
            code_.add().set("Type", db::Variant::fromByte(c.type)).set("Abbr", S(c.abbr)).set("Desc", S(c.desc)).save();
    }

    void addTeams()
    {
        for (const TeamSpec& t : Teams()) {
            QString head;
            for (const CoachSpec& c : Coaches())
                if (c.head && &Teams()[c.team] == &t)
                    head = S(c.first) + QLatin1Char(' ') + S(c.last);
            team_.add();
            teamKeys_.push_back(team_.key("Team"));
            team_.set("TCode", S(t.code)).set("TName", S(t.name)).set("Short", S(t.shortName))
                .set("MailTo", "Larkfield High School Athletics").set("TAddr", "1200 Orchard Lane")
                .set("TCity", "Larkfield").set("TState", "OH").set("TZip", "43099").set("TCntry", "USA")
                .set("Day", S(t.phone)).set("TType", "HS").set("EMail", S(t.email)).set("Contact", head).save();
        }
        for (const CoachSpec& c : Coaches()) {
            const bool boys = S(Teams()[c.team].sex) == QLatin1String("M");
            QString mail = S(c.first).left(1) + S(c.last);
            mail = mail.toLower() + QStringLiteral("@larkfield-hs.example");
            coach_.add()
                .set("Team", teamKeys_[c.team]).set("CPhone", S(c.phone)).set("CEMail", mail)
                .set("CName", S(c.first) + QLatin1Char(' ') + S(c.last)).set("CTitle", S(c.title))
                .set("Cert1", S(c.cert)).set("PrimaryMale", c.head && boys).set("PrimaryFemale", c.head && !boys)
                .set("MaleOnly", false).set("FemaleOnly", false).set("cLastName", S(c.last))
                .set("cFirstName", S(c.first)).set("Export", true).set("Head", c.head)
                .save();
        }
    }

    void addAthletes()
    {
        int order = 0;
        int number = 0;
        for (int t = 0; t < int(Teams().size()); ++t) {
            const QString sex = S(Teams()[t].sex);
            for (const AthleteSpec& spec : sex == QLatin1String("M") ? Boys() : Girls()) {
                Athlete a;
                a.spec = &spec;
                a.sex = sex;
                a.order = order++;
                a.team = teamKeys_[t];
                a.events = S(spec.events).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Born in the school year that puts the athlete in the grade.
                const QDate birth = SeasonDay(0).addYears(-15 - spec.grade).addDays(random_.below(365) - 5);
                const QDate joined = SeasonDay(-36).addYears(-spec.grade);
                athlete_.add();
                a.key = athlete_.key("Athlete");
                athlete_.set("Team", a.team).set("Group", S(spec.group))
                    .set("SubGr", spec.ability >= 65 ? QStringLiteral("V") : QStringLiteral("JV"))
                    .set("Last", S(spec.last)).set("First", S(spec.first)).set("Initial", S(spec.initial))
                    .set("Sex", sex).set("Birth", birth).set("Class", S(GradeCode(spec.grade)))
                    .set("Inactive", spec.inactive).set("Pref", QString()).set("Comp_No", 101 + number++)
                    .set("CURR_YR", QString()).set("PREV_YR", QString()).set("REG3", QString())
                    .set("DateClubJoined", joined).set("DateGroupJoined", joined)
                    .save();
                addContact(a);
                athletes_.push_back(a);
            }
        }
    }

    // The contact page: brothers and sisters share their family's address.
    void addContact(const Athlete& a)
    {
        const QString last = S(a.spec->last);
        if (!addresses_.contains(last)) {
            const auto streets = Streets();
            addresses_.insert(last, QStringLiteral("%1 %2").arg(100 + random_.below(1900)).arg(S(streets[random_.below(int(streets.size()))])));
            phones_.insert(last, QStringLiteral("(555) 01%1-%2").arg(random_.below(10)).arg(1000 + random_.below(9000)));
        }
        const auto names = ParentNames();
        const QString parent1 = S(names[random_.below(int(names.size()))]);
        const QString parent2 = S(names[random_.below(int(names.size()))]);
        QString mail = last.toLower();
        mail.remove(QLatin1Char('\''));
        info_.add()
            .set("Athlete", a.key).set("Addr", addresses_.value(last)).set("City", "Larkfield").set("ZIP", "43099")
            .set("Cntry", "USA").set("DayP1", phones_.value(last))
            .set("MailTo", QStringLiteral("%1 and %2 %3").arg(parent1, parent2, last)).set("RegDate", SeasonDay(-21))
            .set("EMail", mail + QStringLiteral(".family@example.com"))
            .set("MedCondition", a.order % 9 == 4 ? QStringLiteral("Asthma: inhaler before races") : QString())
            .set("EmerContact", parent1 + QLatin1Char(' ') + last).set("EmerPhone", phones_.value(last))
            .set("UseMailTo", false).set("State", "OH").set("PrimaryLast", last).set("PrimaryFirst1", parent1)
            .set("PrimaryFirst2", parent2).set("UseBoth", false)
            .save();
    }

    void addMeet(int index, const MeetSpec& m, double progress)
    {
        meetIndex_ = index;
        style_ = m.style;
        progress_ = progress;
        indoor_ = S(m.venue) == QLatin1String("I");
        hand_ = m.style == MeetStyle::Dual;
        const bool track = S(m.kind) == QLatin1String("T");
        const bool championship = S(m.type) == QLatin1String("CHM");
        const QDate start = SeasonDay(m.day);
        meet_.add();
        meetKey_ = meet_.key("MEET");
        const double fee = m.style == MeetStyle::RoadRace ? 25.0 : (m.style == MeetStyle::Dual ? 0.0 : 4.0);
        meet_.set("MNAME", S(m.name)).set("START", start).set("END", start.addDays(m.days - 1)).set("AGEUP", start)
            .set("SINCE", SeasonDay(m.sinceDay)).set("LOCATION", S(m.location)).set("REMARKS", S(m.remarks))
            .set("INDCHARGE", db::Variant::fromSingle(fee)).set("RELCHARGE", db::Variant::fromSingle(track ? 2 * fee : 0.0))
            .set("SURCHARGE", db::Variant::fromSingle(0.0)).set("MTYPE", S(m.type))
            .set("MAXENT", db::Variant::fromInteger(track && championship ? 4 : 0)).set("RESTRICTBEST", false)
            .set("AGEGROUPS", "O").set("OUT_DOOR", S(m.venue)).set("MEET_KIND", S(m.kind)).set("ENFORCEQUALIFYING", false)
            .set("TEAMS_IN", db::Variant::fromInteger(m.teamsIn)).set("MEET_PLACE_MEN", db::Variant::fromInteger(m.placeMen))
            .set("MEET_PLACE_WOMEN", db::Variant::fromInteger(m.placeWomen))
            .set("TEAMSURCHARGE", db::Variant::fromSingle(0.0)).set("DeadLine", start.addDays(-4))
            .save();

        std::vector<MeetEvent> events = makeEvents(m, fee);
        eventsRun_.clear();
        for (MeetEvent& ev : events) {
            if (ev.relay)
                runRelay(ev);
            else
                runEvent(ev);
        }
        commitSeasonBests();
    }

    std::vector<MeetEvent> makeEvents(const MeetSpec& m, double fee)
    {
        std::vector<MeetEvent> out;
        int number = 0;
        const QString fieldUnit = indoor_ ? QStringLiteral("M") : QStringLiteral("E");
        for (const QString& key : S(m.events).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QByteArray k = key.toLatin1();
            const EventSpec* e = FindEvent(k.constData());
            const RelaySpec* r = e ? nullptr : FindRelay(k.constData());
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
                    const bool girls = sex == QLatin1String("F");
                    ev.code = e->code;
                    ev.distance = girls ? e->distanceF : e->distanceM;
                    ev.note = S(girls ? e->noteF : e->noteM);
                    ev.unit = ev.code == 3 ? QStringLiteral("E") : (ev.distance == 0 ? fieldUnit : QStringLiteral("M"));
                } else {
                    ev.code = r->code;
                    ev.distance = r->distance;
                    ev.unit = QStringLiteral("M");
                }
                if (m.style == MeetStyle::CrossCountry && meetIndex_ == 0)
                    ev.division = key == QLatin1String("XCJV") ? QStringLiteral("JV") : QStringLiteral("V");
                ev.entryKey = addEventRow(mtevente_, ev, true, fee);
                if (m.style != MeetStyle::Upcoming)
                    ev.resultKey = addEventRow(mtevent_, ev, false, fee);
                out.push_back(ev);
            }
        }
        return out;
    }

    qint32 addEventRow(Rows& rows, const MeetEvent& ev, bool entries, double fee)
    {
        rows.add();
        const qint32 key = rows.key("MTEVENT");
        rows.set("MEET", meetKey_).set("MTEV", db::Variant::fromInteger(ev.number)).set("MTEVX", QString())
            .set("LO_HI", db::Variant::fromInteger(kOpenAges)).set("DISTANCE", ev.distance)
            .set("EVENT", db::Variant::fromInteger(ev.code)).set("SEX", ev.sex)
            .set("I_R", ev.relay ? QStringLiteral("R") : QStringLiteral("I")).set("DIVISION", ev.division)
            .set("EV_SPEC", ev.note).set("EVENT_YM", ev.unit)
            .set("AthsInRelay", db::Variant::fromInteger(ev.relay ? 4 : 0));
        if (entries)
            rows.set("FEE", db::Variant::fromSingle(ev.relay ? 2 * fee : fee));
        rows.save();
        return key;
    }

    // Events an athlete does at this meet, relays included.
    int eventsOf(const Athlete& a) const { return eventsRun_.value(a.key); }

    int eventCap() const
    {
        return IsTrackMeet(style_) ? 4 : 1;
    }

    bool takesPart(const Athlete& a) const
    {
        return !a.spec->inactive || !IsTrackMeet(style_);
    }

    double expected(const Athlete& a) const { return BaseLevel(a, progress_); }

    std::vector<Athlete*> participants(const MeetEvent& ev)
    {
        const QString key = AthleteKeyOf(ev.key);
        std::vector<Athlete*> pool;
        for (Athlete& a : athletes_) {
            if (ev.sex != QLatin1String("X") && a.sex != ev.sex)
                continue;
            if (!takesPart(a) || eventsOf(a) >= eventCap())
                continue;
            const bool can = ev.key == QLatin1String("MILE")
                                 ? (a.has(QStringLiteral("800")) || a.has(QStringLiteral("400"))) && !a.has(QStringLiteral("XC"))
                                 : a.has(key);
            if (can)
                pool.push_back(&a);
        }
        std::stable_sort(pool.begin(), pool.end(), [&](const Athlete* x, const Athlete* y) { return expected(*x) > expected(*y); });
        // The junior varsity race takes everyone the varsity race left.
        const size_t perTeam = ev.key == QLatin1String("XCJV") ? pool.size()
                               : size_t(ev.key == QLatin1String("MILE") ? 3 : PlacesPerTeam(style_));
        std::vector<Athlete*> out;
        std::map<qint32, size_t> taken;
        for (Athlete* a : pool) {
            if (ev.key == QLatin1String("5K") && a->spec->ability < 55 && !a->spec->inactive)
                continue;
            size_t& n = taken[a->team];
            if (n >= perTeam)
                continue;
            ++n;
            ++eventsRun_[a->key];
            out.push_back(a);
        }
        return out;
    }

    // The text typed for one athlete's mark: the season's story where it fixes one, else the
    // model's mark.
    QString typedMark(const MeetEvent& ev, const Athlete& a, double level)
    {
        const EventSpec& e = *ev.event;
        double value = ModelValue(e, a.sex, level);
        if (indoor_)
            value = ev.isField() ? value * 0.99 : (ev.distance >= 200 ? value * 1.015 : value);
        QString typed = ev.isField() ? TypedField(value, ev.unit) : TypedTime(Hundredths(value), hand_);
        const auto notable = NotableResults();
        for (size_t i = 0; i < notable.size(); ++i) {
            const NotableResult& n = notable[i];
            if (n.meet != meetIndex_ || S(n.event) != ev.key || S(n.last) != S(a.spec->last) || S(n.first) != S(a.spec->first))
                continue;
            notableUsed_.insert(int(i));
            typed = S(n.typed) == QLatin1String("X") ? QStringLiteral("X") + typed : S(n.typed);
        }
        return typed;
    }

    void runEvent(const MeetEvent& ev)
    {
        std::vector<Athlete*> who = participants(ev);
        if (who.empty())
            return;
        for (Athlete* a : who)
            addEntry(ev, *a);
        if (style_ == MeetStyle::Upcoming)
            return;
        const bool rounds = style_ == MeetStyle::Championship
                            && (ev.key == QLatin1String("100") || ev.key == QLatin1String("200") || ev.key == QLatin1String("HH"));
        if (rounds) {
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

    std::vector<Performance> race(const MeetEvent& ev, const std::vector<Athlete*>& who, const QString& round)
    {
        const bool outdoorWind = !indoor_ && !hand_ && TakesWindReading(ev.code, ev.distance);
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
    void placeField(std::vector<Performance>& field, const std::vector<int>& scoring, bool scored, double strengthScale)
    {
        std::vector<Performance*> ranked;
        for (Performance& p : field)
            if (p.mark.status == 0 && p.mark.exhibition.isEmpty())
                ranked.push_back(&p);
        std::stable_sort(ranked.begin(), ranked.end(), [](const Performance* x, const Performance* y) {
            return x->sortKey < y->sortKey;
        });
        int last = 0;
        int counted = 0;
        const double strength = FieldStrength(style_) * strengthScale;
        for (Performance* p : ranked) {
            const int ahead = int(std::floor(strength * 1.6 * std::max(0.0, 1.05 - p->level) + random_.uniform(0.0, 1.0)));
            p->place = std::max(last + 1, 1 + ahead);
            p->ourRank = ++counted;
            last = p->place;
            if (scored && p->place <= int(scoring.size()))
                p->points = scoring[size_t(p->place - 1)] * 100;
        }
    }

    std::vector<qint32> lapTimes(const MeetEvent& ev, qint32 total)
    {
        // Laps of 400 m on the track (quarter miles in the mile); mile marks in the 5000 m.
        std::vector<double> parts;
        if (ev.distance == 5000)
            parts = {1609, 1609, 1782};
        else
            parts.assign(size_t(ev.code == 3 ? 4 : ev.distance / 400), 400);
        std::vector<double> weight;
        for (size_t i = 0; i < parts.size(); ++i) {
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
        std::vector<qint32> cumulative;
        double run = 0;
        for (size_t i = 0; i + 1 < weight.size(); ++i) {
            run += weight[i];
            cumulative.push_back(qint32(std::lround(total * run / sum)));
        }
        cumulative.push_back(total);
        return cumulative;
    }

    void addSplits(qint32 resultKey, const std::vector<qint32>& cumulative)
    {
        for (size_t i = 0; i < cumulative.size(); ++i)
            splits_.add()
                .set("SplitID", resultKey).set("SplitIndex", db::Variant::fromByte(int(i) + 1)).set("Split", cumulative[i])
                .save();
    }

    // A new result row as the result writers leave it: the mark (or its status), then place,
    // points and wind.
    qint32 addResult(const MeetEvent& ev, const Performance& p, const QString& round)
    {
        result_.add();
        const qint32 key = result_.key("RESULT");
        result_.set("MEET", meetKey_).set("TEAM", p.athlete->team)
            .set("ATHLETE", p.athlete->key).set("MARK_YD", p.mark.unit)
            .set("MTEVENT", ev.resultKey).set("EVENT", db::Variant::fromInteger(ev.code)).set("DISTANCE", ev.distance)
            .set("EV_SPEC", ev.note).set("F_P", round).set("PLACE", db::Variant::fromInteger(p.place))
            .set("POINTS", db::Variant::fromInteger(p.points)).set("I_R", "I").set("EX", p.mark.exhibition);
        if (p.mark.status == 0)
            result_.set("SCORE", p.mark.score).set("NT", db::Variant::fromByte(0)).set("TIMING", p.mark.timing)
                .set("SORT_ID", p.sortKey);
        else
            result_.set("SCORE", 0).set("NT", db::Variant::fromByte(p.mark.status));
        if (!p.wind.isEmpty())
            result_.set("WIND", p.wind);
        result_.save();
        return key;
    }

    // Seed marks: the athlete's best of the season before this meet, else the coach's estimate.
    QString bestKey(const Athlete& a, const MeetEvent& ev) const
    {
        return QStringLiteral("%1|%2|%3|%4").arg(a.key).arg(ev.code).arg(ev.distance).arg(ev.note);
    }

    void noteBest(const Athlete& a, const MeetEvent& ev, const Parsed& mark)
    {
        if (!mark.exhibition.isEmpty())
            return;
        const QString k = bestKey(a, ev) + QLatin1Char('|') + mark.unit;
        const qint32 sortKey = ResultSortKey(mark.score, ev.code, ev.distance, mark.unit, mark.timing);
        auto it = pendingBests_.find(k);
        if (it == pendingBests_.end() || sortKey < it->second.first)
            pendingBests_[k] = {sortKey, mark};
    }

    void commitSeasonBests()
    {
        for (const auto& [k, best] : pendingBests_) {
            auto it = seasonBests_.find(k);
            if (it == seasonBests_.end() || best.first < it->second.first)
                seasonBests_[k] = best;
        }
        pendingBests_.clear();
    }

    const Parsed* seasonBest(const Athlete& a, const MeetEvent& ev) const
    {
        for (const QString& unit : {ev.unit, ev.unit == QLatin1String("E") ? QStringLiteral("M") : QStringLiteral("E")}) {
            auto it = seasonBests_.find(bestKey(a, ev) + QLatin1Char('|') + unit);
            if (it != seasonBests_.end())
                return &it->second.second;
        }
        return nullptr;
    }

    void addEntry(const MeetEvent& ev, const Athlete& a)
    {
        Parsed seed;
        if (const Parsed* best = seasonBest(a, ev)) {
            seed = *best;
        } else if (random_.below(4) == 0) {
            seed.status = 4; // entered without a seed mark
        } else {
            const double value = ModelValue(*ev.event, a.sex, expected(a) - 0.03);
            QString text = ev.isField() ? TypedField(value, ev.unit) : TypedTime(Hundredths(value), false);
            text.remove(QLatin1Char('m')); // a seed is typed without its unit
            seed.unit = ev.unit;
            if (!ParseEntryMark(text, seed.score, seed.exhibition, ev.code, ev.distance, seed.status, seed.unit))
                throw DemoError(QStringLiteral("the seed %1 was refused").arg(text).toStdString());
            seed.timing = ev.isField() ? QString() : QStringLiteral("A");
        }
        const auto [heat, lane] = heatAndLane(ev);
        entry_.add()
            .set("Meet", meetKey_).set("Athlete", a.key).set("MtEvent", ev.entryKey).set("Team", a.team).set("I_R", "I")
            .set("Timing", seed.timing).set("Score", seed.status ? 0 : seed.score)
            .set("Misc", seed.status ? QStringLiteral("N") : QString()).set("Ex", QString())
            .set("English", seed.unit.isEmpty() ? ev.unit : seed.unit)
            .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
            .save();
    }

    // Heats and lanes are drawn only for the meet still to come: one of the team's sprinters per
    // heat, the distance races in one heat from a waterfall start.
    std::pair<int, int> heatAndLane(const MeetEvent& ev)
    {
        if (style_ != MeetStyle::Upcoming || ev.isField())
            return {0, 0};
        const int n = ++heatsDrawn_[ev.entryKey];
        if (ev.code == 1 || ev.code == 5 || (ev.relay && ev.distance <= 1600))
            return {n, 3 + random_.below(4)};
        return {1, 0};
    }

    // Relays: the team's fastest runners for the legs (a second team where the meet takes one),
    // entered with their runners and, after the race, the relay results with their legs.
    void runRelay(const MeetEvent& ev)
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

    std::vector<Athlete*> pickRunners(const MeetEvent& ev, qint32 team, std::vector<Athlete*>& used)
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
    Performance runRelayLegs(const MeetEvent& ev, const QString& letter, const std::vector<Athlete*>& runners)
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

    qint32 addRelayRow(const MeetEvent& ev, qint32 team, const Performance& p)
    {
        relay_.add();
        const qint32 key = relay_.key("RELAY");
        relay_.set("MEET", meetKey_).set("LO_HI", db::Variant::fromInteger(kOpenAges)).set("TEAM", team).set("LETTER", p.letter)
            .set("SEX", ev.sex).set("DISTANCE", ev.distance).set("EVENT", db::Variant::fromInteger(ev.code));
        for (size_t i = 0; i < p.runners.size(); ++i)
            relay_.set(QStringLiteral("ATH(%1)").arg(i + 1).toLatin1().constData(), p.runners[i]->key);
        relay_.save();
        return key;
    }

    // The entry: the relay team, its runners in leg order, the seed from its best of the season.
    void enterRelay(const MeetEvent& ev, qint32 team, const Performance& p)
    {
        const qint32 relay = addRelayRow(ev, team, p);
        const qint32 seed = relayBests_.value(relayKey(ev, team, p.letter));
        const auto [heat, lane] = heatAndLane(ev);
        entry_.add()
            .set("Meet", meetKey_).set("Athlete", relay).set("MtEvent", ev.entryKey).set("Team", team).set("I_R", "R")
            .set("Score", seed).set("Timing", seed ? QStringLiteral("A") : QString()).set("Misc", QString())
            .set("Ex", QString()).set("English", ev.unit)
            .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
            .save();
        for (size_t i = 0; i < p.runners.size(); ++i)
            entry_.add()
                .set("Meet", meetKey_).set("Athlete", p.runners[i]->key).set("MtEvent", ev.entryKey).set("Team", team)
                .set("I_R", "E").set("Misc", p.letter).set("Ex", QString::number(i + 1)).set("English", ev.unit)
                .set("HEAT", db::Variant::fromByte(heat)).set("LANE", db::Variant::fromByte(lane))
                .save();
    }

    static QString relayKey(const MeetEvent& ev, qint32 team, const QString& letter)
    {
        return QStringLiteral("%1|%2|%3").arg(team).arg(ev.key, letter);
    }

    // The result: a relay team of its own with the same runners, as the results window adds it,
    // with its time; splits at the end of each leg where the meet took them (not at the
    // hand-timed meet), and the legs of the longer relays saved as the runners' own marks.
    void addRelayResult(const MeetEvent& ev, qint32 team, const Performance& p)
    {
        const qint32 relay = addRelayRow(ev, team, p);
        result_.add();
        const qint32 resultKey = result_.key("RESULT");
        result_.set("MEET", meetKey_).set("ATHLETE", relay).set("TEAM", team).set("MTEVENT", ev.resultKey)
            .set("I_R", "R").set("F_P", "F").set("DISTANCE", ev.distance).set("EVENT", db::Variant::fromInteger(ev.code))
            .set("MARK_YD", p.mark.unit).set("SCORE", p.mark.score).set("SORT_ID", p.sortKey)
            .set("NT", db::Variant::fromByte(0)).set("TIMING", p.mark.timing).set("EX", QString())
            .set("PLACE", db::Variant::fromInteger(p.place)).set("POINTS", db::Variant::fromInteger(p.points))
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
            result_.add()
                .set("MEET", meetKey_).set("TEAM", team).set("MTEVENT", ev.resultKey).set("F_P", "F")
                .set("ATHLETE", p.runners[size_t(leg)]->key).set("I_R", "N").set("DISTANCE", distance)
                .set("EVENT", db::Variant::fromInteger(distance > dashDistance_ ? 2 : 1))
                .set("SCORE", p.legs[size_t(leg)]).set("SORT_ID", p.legs[size_t(leg)]).set("MARK_YD", p.mark.unit)
                .set("NT", db::Variant::fromByte(0)).set("PLACE", db::Variant::fromInteger(0))
                .set("POINTS", db::Variant::fromInteger(0))
                .save();
        }
    }

    Rows code_, team_, coach_, athlete_, info_, meet_, mtevent_, mtevente_, entry_, relay_, result_, splits_;
    Random random_{kSeed};
    int dashDistance_ = 400;
    std::vector<qint32> teamKeys_;
    std::vector<Athlete> athletes_;
    QHash<QString, QString> addresses_;
    QHash<QString, QString> phones_;
    QSet<int> notableUsed_;
    std::map<QString, std::pair<qint32, Parsed>> seasonBests_;
    std::map<QString, std::pair<qint32, Parsed>> pendingBests_;
    QHash<QString, qint32> relayBests_;
    QHash<qint32, int> eventsRun_;
    QHash<qint32, int> heatsDrawn_;
    int meetIndex_ = 0;
    MeetStyle style_ = MeetStyle::Dual;
    double progress_ = 0;
    bool indoor_ = false;
    bool hand_ = false;
    qint32 meetKey_ = 0;
};

} // namespace

bool MarkRoundTrips(qint32 score, int event, qint32 distance, const QString& unit)
{
    QString text = MarkText(score, event, unit);
    qint32 mark = 0;
    QString exhibition;
    quint8 status = 0;
    QString timing;
    QString parsedUnit = unit;
    if (!ParseMark(text, mark, exhibition, event, distance, status, timing, parsedUnit))
        return false;
    return status == 0 && mark == score && (distance > 0 || parsedUnit == unit);
}

QString MakeDemoDatabase(const QString& path)
{
    QFile::remove(path);
    const bool single = gSingleUser;
    gSingleUser = true;
    auto fail = [&](const QString& why) {
        CloseCurrentDB();
        gDbPath.clear();
        gSingleUser = single;
        QFile::remove(path);
        return why;
    };
    if (!CreateMainDatabase(path))
        return fail(QStringLiteral("the team database could not be created"));
    gDb.Close();
    gDb = db::Database();

    // Opened as the program opens a team database, so the file gets every table of the layout.
    gDbPath = path;
    if (!OpenLocalDB(false))
        return fail(QStringLiteral("the new team database could not be opened"));
    UpdateDatabase();

    // All rows or none: a failure leaves no half-filled demo behind.
    auto rollback = [] {
        if (gDb.TransactionDepth() > 0)
            gDb.Rollback();
    };
    try {
        gDb.BeginTrans();
        DemoBuilder(gDb).build();
        gDb.CommitTrans();
    } catch (const db::EngineError& e) {
        rollback();
        return fail(QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const DemoError& e) {
        rollback();
        return fail(QString::fromStdString(e.what()));
    }
    // The stored ranks, as the program keeps them: the whole-database passes, and the relay legs
    // the split editor ranks as it saves them.
    RerankAll(PassProgress());
    AddRankIndividualRelayLeg(PassProgress());
    CloseCurrentDB();
    gDbPath.clear();
    gSingleUser = single;
    return QString();
}

} // namespace ks::demo
