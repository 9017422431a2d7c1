#pragma once
// How a value read from a report table prints: the "format" of a field, formula or aggregate.
#include <QString>
#include <QVariant>

namespace ks::report {

// FORMAT is empty (numbers plainly, texts as they are, Null as nothing), "date:short",
// "date:shortyear" (the short date with a four-digit year), "date:medium", "date:long", "date:<pattern>" (Qt date/time pattern, e.g. "MMM d, yyyy"),
// "number:<decimals>", "currency", "upper", "lower".
// Dates may be stored as text "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD".
QString FormatValue(const QVariant& value, const QString& format);

// The value as a condition: Null and zero are false, as SQLite treats them.
bool IsTrue(const QVariant& value);

// Equality of group keys: texts without regard to case, numbers by value, Null equals Null.
bool SameKey(const QVariant& a, const QVariant& b);

} // namespace ks::report
