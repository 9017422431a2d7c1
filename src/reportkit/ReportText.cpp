/*
 * Turns stored values into the display text that report rows carry. The routines keep no state of
 * their own: the case and name formats follow global report options read on each call, so changing
 * an option affects later calls only. Names and places pass through ReportNameCase as the last
 * casing step, which keeps the choice between capitals and proper case in one spot.
 */
#include "reportkit/ReportText.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "data/GetOptions.h"

namespace ks {

QString ReportCase(const QString& text)
{
    return gOptRptUCase ? text.toUpper() : text;
}

QString ReportNameCase(const QString& name)
{
    // Upper case wins over proper case when both options are on.
    if (gOptRptUCase)
        return name.toUpper();
    return gOptToScreen ? ProperCaseName(name) : name;
}

QString FormatAthleteName(const QString& last, const QString& first, const QString& middleInitial, const QString& preferred)
{
    // The two initial formats are never cased.
    if (gOptRptFILast)
        return first.left(1) + QStringLiteral(". ") + last;
    if (gOptRptFirstLI)
        return first + QLatin1Char(' ') + last.left(1) + QLatin1Char('.');
    // An empty preferred name falls back to the first name, so the option never leaves the given
    // name blank.
    const QString given = !preferred.isEmpty() && gOptRptShowPref ? preferred : first;
    QString name;
    if (gOptRptLastFirst) {
        name = last + QStringLiteral(", ") + given;
        if (!middleInitial.isEmpty() && gOptShowMI)
            name += QLatin1Char(' ') + middleInitial;
    } else {
        name = given + QLatin1Char(' ');
        if (!middleInitial.isEmpty() && gOptRptShowMI)
            name += middleInitial + QLatin1Char(' ');
        name += last;
    }
    return ReportNameCase(name);
}

QString FormatCityStateZip(const QString& city, const QString& state, const QString& zip)
{
    // The comma appears only when both parts are present; a city or a state alone stands without
    // it.
    QString place = city.isEmpty() ? state : (state.isEmpty() ? city : city + QStringLiteral(", ") + state);
    place = ReportNameCase(place);
    if (!zip.isEmpty())
        place += QLatin1Char(' ') + zip;
    return place;
}

QString JoinWithSlash(const QString& first, const QString& second)
{
    return second.isEmpty() ? first : first + QLatin1Char('/') + second;
}

QString CenterText(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    // Cutting first keeps the margin below from going negative.
    const QString t = text.left(width);
    // An odd blank goes to the right: "abc" in width 10 gets a margin of 3, then padding on the
    // right adds 4.
    const int margin = (width - int(t.size())) / 2;
    return (QString(margin, u' ') + t).leftJustified(width, u' ');
}

QString GetEventTitle(const QString& sex, const QString& boysWord, const QString& girlsWord, int loHi, const QString& ageGroup,
                      const QString& eventName, const QString& distance)
{
    QString sexPart;
    if (sex == QLatin1String("M"))
        sexPart = boysWord + QLatin1Char(' ');
    else if (sex == QLatin1String("F"))
        sexPart = girlsWord + QLatin1Char(' ');
    else
        sexPart = GetLocalText(3102, "Mixed ");
    // A given age group text wins over loHi, and 9999 stands for no age part at all.
    QString agePart = !ageGroup.isEmpty() ? ageGroup : (loHi == 9999 ? QString() : AgeGroupText(loHi));
    if (agePart.toUpper() == QLatin1String("OPEN"))
        agePart.clear();
    return sexPart + QLatin1Char(' ') + agePart + QLatin1Char(' ') + distance + QLatin1Char(' ') + eventName;
}

QString MakeSafeFileName(const QString& name)
{
    QString s;
    s.reserve(name.size());
    for (const QChar c : name) {
        // These characters vanish while the next group turns into dashes, so "Meet 3/4: A.B"
        // becomes "Meet 3-4- AB".
        if (c == u'.' || c == u'"' || c.category() == QChar::Other_Control)
            continue;
        if (c == u'\\' || c == u'/' || c == u'\'' || c == u':' || c == u'|' || c == u'&')
            s += u'-';
        else
            s += c;
    }
    // Dots are gone already, so the name cannot start with one (a hidden file).
    return s.trimmed();
}

double ReportPoints(double stored, bool individual)
{
    if (stored == 0)
        return 0;
    // An individual -7 shows as 7, while 250 shows as 2.5 and a non-individual -250 as -2.5.
    if (individual && stored < 0)
        return -stored;
    return stored / 100;
}

} // namespace ks
