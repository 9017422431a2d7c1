#pragma once
// The one place where report SQL text is made: quoting, and the expansion of a template's
// expressions ({@formula} references and the opt() and str() shorthands) into plain SQLite.
#include <QString>
#include <functional>

namespace ks::report {

// Quotes an identifier for SQLite: "name", with inner quotes doubled.
QString QuoteIdentifier(const QString& name);
// Quotes a text value as an SQLite literal: 'text', with inner quotes doubled.
QString QuoteLiteral(const QString& text);

// Expands EXPR, working on tokens so that string literals and quoted names are never touched:
// - {@name} becomes "(" + the expansion of that formula + ")"; FORMULA returns the formula's
//   expression or throws ReportError when there is none;
// - opt(n) becomes the n-th character of the header row's option text (RPTWINKS.SortBy),
//   '' when there is no header row;
// - str(id) becomes the localised text of string id as a literal.
QString ExpandExpression(const QString& expr, const std::function<QString(const QString&)>& formula);

} // namespace ks::report
