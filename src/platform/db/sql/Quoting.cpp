// The engine's one escaping helper and its name rule.
#include "platform/db/sql/Quoting.h"

namespace ks::db::sql {

// A quote inside the name is doubled so that it can't end the identifier early: a"b becomes
// "a""b", and an empty name gives just the two outer quotes.
QString QuoteIdentifier(const QString& name)
{
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : name) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString QuoteText(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : value) {
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString ReservedPrefix()
{
    return QStringLiteral("ks_");
}

bool IsValidName(const QString& name)
{
    // Length counts UTF-16 units, so a character outside the basic plane uses two of the 64.
    if (name.isEmpty() || name.size() > 64)
        return false;
    if (name.at(0) == QLatin1Char(' '))
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('`') || c == QLatin1Char('[')
            || c == QLatin1Char(']'))
            return false;
    }
    // Case is ignored because SQLite matches table names that way: KS_x would otherwise collide
    // with a catalog table ks_x.
    if (name.startsWith(ReservedPrefix(), Qt::CaseInsensitive))
        return false;
    return true;
}

} // namespace ks::db::sql
