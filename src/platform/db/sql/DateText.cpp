// Date literals and field default texts, in the engine's stored forms.
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Translator.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace ks::db::sql {

namespace {

// h:mm[:ss] [AM|PM]; false when it is not a time.
bool parseTime(const QString& text, int* h, int* m, int* s)
{
    // The marker may be a single letter, so "3:05 p" is read like "3:05 PM". Seconds left out
    // count as 0.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm]?)?$"));
    const auto match = re.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    *h = match.captured(1).toInt();
    *m = match.captured(2).toInt();
    *s = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString ampm = match.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (*h < 1 || *h > 12)
            return false;
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15, while "13:00 PM" is refused.
        if (ampm.startsWith(QLatin1Char('P')) && *h != 12)
            *h += 12;
        else if (ampm.startsWith(QLatin1Char('A')) && *h == 12)
            *h = 0;
    }
    return *h < 24 && *m < 60 && *s < 60;
}

// One or two digits are placed in a century: 29 gives 2029 and 30 gives 1930. Longer years are
// taken as written.
int fullYear(const QString& written)
{
    const int y = written.toInt();
    if (written.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// The fields have fixed widths and run from year to second, so for four-digit years comparing two
// of these texts as strings also compares them in time.
QString canonical(int y, int mo, int d, int h, int mi, int s)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(mi, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

int monthOfName(const QString& w)
{
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString l = w.toLower();
    if (l.size() < 3)
        return 0;
    // Only the first three letters are compared, so "Sep" and "September" both give 9. The 0 for
    // an unknown name is not a valid month, and the caller's QDate check then refuses the date.
    for (int i = 0; i < 12; ++i)
        if (l.startsWith(QLatin1String(names[i])))
            return i + 1;
    return 0;
}

} // namespace

// An empty result means the text is not a date, and callers test for that rather than catch an
// error. A time alone is tried first, then the numeric form, then the form with a month name.
QString CanonicalDateText(const QString& literal)
{
    const QString text = literal.trimmed();
    if (text.isEmpty())
        return {};
    int h = 0, mi = 0, s = 0;
    if (parseTime(text, &h, &mi, &s))
        return canonical(1899, 12, 30, h, mi, s); // a time alone is a time of the zero date

    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})[/\\-.](\\d{1,2})(?:[/\\-.](\\d{1,4}))?(?:[ T]+(.+))?$"));
    static const QRegularExpression named(
        QStringLiteral("^(?:(\\d{1,2})[ \\-]+([A-Za-z]+)|([A-Za-z]+)[ \\-]+(\\d{1,2}))[ ,\\-]+(\\d{1,4})(?:\\s+(.+))?$"));
    int y = 0, mo = 0, d = 0;
    QString timePart;
    auto m = numeric.match(text);
    if (m.hasMatch()) {
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
        timePart = m.captured(4);
        // Three or more leading digits can only be a year, and then all three parts are required:
        // "2024-3-5" is 5 March, while "2024-3" is refused.
        if (a.size() >= 3) { // y/m/d
            if (c.isEmpty())
                return {};
            y = a.toInt();
            mo = b.toInt();
            d = c.toInt();
        } else {
            int first = a.toInt(), second = b.toInt();
            y = c.isEmpty() ? QDate::currentDate().year() : fullYear(c);
            // Month first is the normal reading, so 3/4/2024 is 4 March. 25/12/2024 cannot be read
            // that way and is swapped to 25 December. 13/13/2024 is not swapped and fails the
            // validity check below.
            if (first > 12 && second <= 12) // the engine's fallback: day first
                std::swap(first, second);
            mo = first;
            d = second;
        }
    } else if ((m = named.match(text)).hasMatch()) {
        // The pattern has two alternatives: "5 March 2024" fills groups 1 and 2, "March 5, 2024"
        // fills groups 3 and 4. An empty group 1 therefore means the month came first.
        if (!m.captured(1).isEmpty()) {
            d = m.captured(1).toInt();
            mo = monthOfName(m.captured(2));
        } else {
            mo = monthOfName(m.captured(3));
            d = m.captured(4).toInt();
        }
        y = fullYear(m.captured(5));
        timePart = m.captured(6);
    } else {
        return {};
    }
    // This one check covers all the forms above, including month 0 from an unknown name and days
    // such as 30 February.
    if (y < 100 || y > 9999 || !QDate(y, mo, d).isValid())
        return {};
    // Without a time part h, mi and s are still 0 here, which gives midnight.
    if (!timePart.isEmpty() && !parseTime(timePart, &h, &mi, &s))
        return {};
    return canonical(y, mo, d, h, mi, s);
}

// Turns the default text of a field into a value: a number, a text, or an invalid QVariant when
// there is no default. Dates come back as canonical text and Yes/No values as -1 or 0. The order
// of the tests matters, because quoted texts, dates between # signs and the date functions are
// recognized for Text and Memo fields too, before the rest is taken literally.
QVariant DefaultValue(const FieldInfo& field)
{
    QString text = field.defaultValue.trimmed();
    if (text.startsWith(QLatin1Char('=')))
        text = text.mid(1).trimmed();
    const bool isText = field.type == dbText || field.type == dbMemo;
    // A Yes/No field gets 0 instead of no value, here and for the word NULL below.
    if (text.isEmpty())
        return field.type == dbBoolean ? QVariant(qlonglong(0)) : QVariant();
    if (text.size() >= 2 && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''))
        && text.back() == text.front()) {
        const QChar q = text.front();
        QString inner = text.mid(1, text.size() - 2);
        // A doubled quote inside stands for one: 'It''s' becomes It's.
        inner.replace(QString(2, q), QString(q));
        return inner;
    }
    const QString upper = text.toUpper();
    if (upper == QLatin1String("NULL"))
        return field.type == dbBoolean ? QVariant(qlonglong(0)) : QVariant();
    if (text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')) && text.size() >= 2) {
        const QString c = CanonicalDateText(text.mid(1, text.size() - 2));
        if (c.isEmpty())
            throw EngineError(errSyntaxInExpression, QStringLiteral("The default value '%1' is not a valid date.").arg(text));
        return c;
    }
    if (upper == QLatin1String("DATE()") || upper == QLatin1String("NOW()") || upper == QLatin1String("TIME()")) {
        const QDateTime now = QDateTime::currentDateTime();
        if (upper == QLatin1String("DATE()"))
            return now.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        if (upper == QLatin1String("NOW()"))
            return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QStringLiteral("1899-12-30 ") + now.time().toString(QStringLiteral("HH:mm:ss"));
    }
    if (isText)
        return text; // an unquoted text is the literal
    // Text and Memo fields have already returned, so there the word Yes stays a word. For the
    // other types it becomes -1, the stored form of true.
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("YES") || upper == QLatin1String("ON"))
        return qlonglong(-1);
    if (upper == QLatin1String("FALSE") || upper == QLatin1String("NO") || upper == QLatin1String("OFF"))
        return qlonglong(0);
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Any nonzero number means true for a Yes/No field, so 5 is stored as -1. For other types the
    // number is kept as it is.
    if (ok)
        return field.type == dbBoolean ? qlonglong(n != 0 ? -1 : 0) : n;
    const double d = text.toDouble(&ok);
    if (ok) {
        if (field.type == dbBoolean)
            return qlonglong(d != 0 ? -1 : 0);
        return d;
    }
    // Numbers are tried before this point, so only text that is not a number, such as 12/25/2024
    // without # signs, is read as a date here.
    if (field.type == dbDate) {
        const QString c = CanonicalDateText(text);
        if (!c.isEmpty())
            return c;
    }
    return text; // the field's coercion refuses it when it is used
}

// Gives the default as SQLite text. The three date functions become expressions that SQLite
// evaluates in local time; other defaults are worked out now and written as literals. An invalid
// date between # signs throws from DefaultValue.
QString DefaultValueSql(const FieldInfo& field)
{
    const QString upper = field.defaultValue.trimmed().toUpper().remove(QLatin1Char('=')).trimmed();
    // The current date and time are taken when the row is written, not when the text was read.
    if (upper == QLatin1String("DATE()"))
        return QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')");
    if (upper == QLatin1String("NOW()"))
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
    if (upper == QLatin1String("TIME()"))
        return QStringLiteral("strftime('1899-12-30 %H:%M:%S', 'now', 'localtime')");
    const QVariant v = DefaultValue(field);
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: {
        QString s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        // A whole double prints without a point, for example "2", which SQLite would read as an
        // integer. Adding ".0" keeps it a real; a text with an exponent is already one.
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
            s += QLatin1String(".0");
        return s;
    }
    default: return QuoteText(v.toString());
    }
}

} // namespace ks::db::sql
