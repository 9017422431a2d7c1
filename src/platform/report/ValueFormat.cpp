#include "platform/report/ValueFormat.h"

#include <QDateTime>
#include <QLocale>

namespace ks::report {

namespace {

bool IsNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::Bool;
}

QDateTime AsDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

// The date of an engine date held as its text, "yyyy-MM-dd" with or without " HH:mm:ss", read
// without making a local date and time (each asks the system for its time zone); invalid for any
// other value, which AsDateTime reads.
QDate CanonicalTextDate(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return QDate();
    const QString& s = *static_cast<const QString*>(v.constData());
    if ((s.size() != 10 && s.size() != 19) || s[4] != u'-' || s[7] != u'-' || (s.size() == 19 && s[10] != u' '))
        return QDate();
    int field[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, length[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (int i = from[f]; i < from[f] + length[f]; ++i) {
            if (s[i] < u'0' || s[i] > u'9')
                return QDate();
            field[f] = field[f] * 10 + (s[i].unicode() - u'0');
        }
    return QDate(field[0], field[1], field[2]);
}

// Whether a date pattern prints the date alone (no hour, minute, second, zone or day half).
bool DateOnlyPattern(const QString& pattern)
{
    for (const QChar c : pattern)
        if (QStringView(u"hHmszaAt").contains(c))
            return false;
    return true;
}

QString PlainNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return QString::number(v.toLongLong());
}

} // namespace

QString FormatValue(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QLocale loc;
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::QDateTime) {
            // An engine Date: the date alone when it holds no time of day.
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? loc.toString(dt.date(), QLocale::ShortFormat)
                                            : loc.toString(dt, QLocale::ShortFormat);
        }
        return IsNumber(value) ? PlainNumber(value) : value.toString();
    }

    if (format.startsWith(u"date:")) {
        const QString f = format.mid(5);
        const bool named = f == u"short" || f == u"shortyear" || f == u"long" || f == u"medium";
        QDate date = named || DateOnlyPattern(f) ? CanonicalTextDate(value) : QDate();
        QDateTime dt;
        if (!date.isValid()) {
            dt = AsDateTime(value);
            if (!dt.isValid())
                return value.toString();
            date = dt.date();
        }
        if (f == u"short")
            return loc.toString(date, QLocale::ShortFormat);
        if (f == u"shortyear") {
            // The short date in the reader's own order, its year whole (a birth year).
            QString pattern = loc.dateFormat(QLocale::ShortFormat);
            if (!pattern.contains(u"yyyy"))
                pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
            return loc.toString(date, pattern);
        }
        if (f == u"long")
            return loc.toString(date, QLocale::LongFormat);
        if (f == u"medium")
            return loc.toString(date, QStringLiteral("dd-MMM-yy"));
        return dt.isValid() ? loc.toString(dt, f) : loc.toString(date, f);
    }
    if (format.startsWith(u"number:")) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? loc.toString(d, 'f', format.mid(7).toInt()) : value.toString();
    }
    if (format == u"currency") {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? loc.toCurrencyString(d) : value.toString();
    }
    if (format == u"upper")
        return value.toString().toUpper();
    if (format == u"lower")
        return value.toString().toLower();
    return IsNumber(value) ? PlainNumber(value) : value.toString();
}

bool IsTrue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (IsNumber(value))
        return value.toDouble() != 0;
    // SQLite reads a text by its leading number: 'abc' is false, '1x' is true.
    const QString s = value.toString().trimmed();
    qsizetype n = 0;
    while (n < s.size() && (s[n].isDigit() || s[n] == u'.' || (n == 0 && (s[n] == u'-' || s[n] == u'+'))))
        ++n;
    return s.left(n).toDouble() != 0;
}

bool SameKey(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    if (IsNumber(a) && IsNumber(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // Read in place: rows of one group mostly hold the very same text.
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return x == y || x.compare(y, Qt::CaseInsensitive) == 0;
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace ks::report
