/*
 * Turns a report expression into SQLite text in one left-to-right scan. ExpandExpression copies
 * quoted runs and ordinary characters as they are and replaces formula references, opt() and str()
 * as it meets them; SkipQuoted and MatchingParen find where a quoted run or an argument ends. Only
 * the argument of opt() is expanded again by recursion, with the same formula callback. An
 * unclosed quote, brace or argument ends in a ReportError.
 */
#include "platform/report/SqlText.h"

#include "platform/ml/StringTables.h"
#include "platform/report/ReportError.h"

namespace ks::report {

namespace {

// End (one past) of a quoted run starting at I with quote character Q; a doubled quote escapes.
qsizetype SkipQuoted(const QString& s, qsizetype i, QChar close)
{
    for (qsizetype j = i + 1; j < s.size(); ++j)
        if (s[j] == close) {
            // In 'it''s' the quote at index 3 is followed by another, so both are passed over and
            // the run closes at index 6, which returns 7. A [name] has no such escape: its first ]
            // ends it.
            if (close != u']' && j + 1 < s.size() && s[j + 1] == close) {
                ++j;
                continue;
            }
            return j + 1;
        }
    throw ReportError(QStringLiteral("Unterminated quote in the expression: %1").arg(s));
}

// Index of the ')' closing the '(' at OPEN, skipping quoted runs.
qsizetype MatchingParen(const QString& s, qsizetype open)
{
    int depth = 0;
    for (qsizetype j = open; j < s.size();) {
        const QChar c = s[j];
        // A parenthesis inside a literal or quoted name must not count: in opt(instr(x, ')')) the
        // quoted one would otherwise close the call too early.
        if (c == u'\'' || c == u'"' || c == u'`')
            j = SkipQuoted(s, j, c);
        else if (c == u'[')
            j = SkipQuoted(s, j, u']');
        else {
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                return j;
            ++j;
        }
    }
    throw ReportError(QStringLiteral("Unbalanced parentheses in the expression: %1").arg(s));
}

bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool IsIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

QString ExpandExpression(const QString& expr, const std::function<QString(const QString&)>& formula)
{
    QString out;
    out.reserve(expr.size());
    qsizetype i = 0;
    while (i < expr.size()) {
        const QChar c = expr[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = SkipQuoted(expr, i, c == u'[' ? QChar(u']') : c);
            out += expr.mid(i, end - i);
            i = end;
        } else if (c == u'{' && i + 1 < expr.size() && expr[i + 1] == u'@') {
            const qsizetype close = expr.indexOf(u'}', i);
            if (close < 0)
                throw ReportError(QStringLiteral("Unterminated formula reference in: %1").arg(expr));
            // The parentheses keep the formula one operand: 1+2 used in {@a}*3 becomes (1+2)*3.
            // The callback gets the name with its braces, and its text is not scanned again here.
            out += u'(' + formula(expr.mid(i, close - i + 1)) + u')';
            i = close + 1;
        } else if (IsIdentStart(c)) {
            qsizetype j = i + 1;
            // Taking the whole word keeps adopt(1) from being read as opt(1).
            while (j < expr.size() && IsIdentPart(expr[j]))
                ++j;
            const QString word = expr.mid(i, j - i);
            qsizetype k = j;
            while (k < expr.size() && expr[k].isSpace())
                ++k;
            // After a dot the word is a column, as in T.opt, and stays as written.
            const bool qualified = i > 0 && expr[i - 1] == u'.';
            const bool call = !qualified && k < expr.size() && expr[k] == u'(';
            if (call && word.compare(u"opt", Qt::CaseInsensitive) == 0) {
                const qsizetype close = MatchingParen(expr, k);
                const QString arg = ExpandExpression(expr.mid(k + 1, close - k - 1), formula);
                out += QStringLiteral("coalesce((SELECT substr(\"SortBy\",(%1),1) FROM \"RPTWINKS\" "
                                      "ORDER BY rowid LIMIT 1),'')")
                           .arg(arg);
                i = close + 1;
            } else if (call && word.compare(u"str", Qt::CaseInsensitive) == 0) {
                const qsizetype close = MatchingParen(expr, k);
                bool ok = false;
                // The id must be a plain integer, since the text is looked up now and not by
                // SQLite; spaces around it are allowed.
                const int id = expr.mid(k + 1, close - k - 1).trimmed().toInt(&ok);
                if (!ok)
                    throw ReportError(QStringLiteral("str() takes a string id: %1").arg(expr));
                out += db::sql::QuoteText(ml::StringTables::instance().text(id));
                i = close + 1;
            } else {
                out += word;
                i = j;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace ks::report
