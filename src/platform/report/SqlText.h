#pragma once
// The one place where report SQL text is made: quoting, and the expansion of a template's
// expressions ({@formula} references and the opt() and str() shorthands) into plain SQLite.
#include "platform/db/sql/Quoting.h"

#include <QString>
#include <functional>

namespace ks::report {

// Quoting is the engine's one helper: "name" and 'text', inner quotes doubled.
using db::sql::QuoteIdentifier;
inline QString QuoteLiteral(const QString& text)
{
    return db::sql::QuoteText(text);
}

// Expands EXPR, working on tokens so that string literals and quoted names are never touched:
// - {@name} becomes "(" + the expansion of that formula + ")"; FORMULA returns the formula's
//   expression or throws ReportError when there is none;
// - opt(n) becomes the n-th character of the header row's option text (RPTWINKS.SortBy),
//   '' when there is no header row;
// - str(id) becomes the localised text of string id as a literal.
QString ExpandExpression(const QString& expr, const std::function<QString(const QString&)>& formula);

} // namespace ks::report
