// The rules of how the demo's athletes perform: the levels, marks and texts of a meet's events.
#include "DemoModel.h"

#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"

#include <algorithm>
#include <cmath>

namespace ks::demo {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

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

} // namespace ks::demo
