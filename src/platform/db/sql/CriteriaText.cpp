/*
 * Prepares the SQLite text for sorting and filtering the rows of an existing query. Sort text is
 * split into items by walking its tokens, and each item is cut out of the original string and
 * translated as a criteria expression. The resulting terms refer to columns by position, and the
 * derived query gives the source exactly those names, so the two fit together. Neither function
 * runs SQL or keeps state between calls.
 */
#include "platform/db/sql/CriteriaText.h"

#include "platform/db/ErrorText.h"
#include "platform/db/sql/Lexer.h"

namespace ks::db::sql {

namespace {

bool isWord(const Token& t, const char* word)
{
    return t.kind == TokenKind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, const char* symbol)
{
    return t.kind == TokenKind::Symbol && t.text == QLatin1String(symbol);
}

} // namespace

std::vector<SortTerm> TranslateSort(const QString& sort, const std::vector<OutputColumn>& columns,
                                    std::vector<QString>* parameterNames)
{
    const std::vector<Token> tokens = Tokenize(sort, errSyntaxInCriteria);
    std::vector<SortTerm> out;
    size_t first = 0;
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // clang-format off
        if (isSymbol(t, "(")) ++depth;
        if (isSymbol(t, ")")) --depth;
        // The End token closes the last item whatever the depth, so empty sort text, or a comma at
        // the end, reaches the empty item check below.
        if (t.kind != TokenKind::End && !(depth == 0 && isSymbol(t, ","))) continue;
        // clang-format on
        // Tokens [first, i) are one item; a last ASC or DESC after its expression is its direction.
        size_t end = i;
        SortTerm term;
        // A direction needs at least one token before it, so a lone "DESC" stays an expression and
        // can name a field.
        if (end > first + 1 && (isWord(tokens[end - 1], "ASC") || isWord(tokens[end - 1], "DESC"))) {
            term.descending = isWord(tokens[end - 1], "DESC");
            --end;
        }
        if (end == first)
            Raise(errSyntaxInCriteria, sort);
        // Cutting the source text by token positions keeps brackets and inner spaces as written.
        // In "Last, [First Name] DESC" the second item runs from the bracket up to the position of
        // DESC.
        const QString expression = sort.mid(tokens[first].pos, tokens[end].pos - tokens[first].pos);
        term.sql = TranslateCriteria(expression, columns, parameterNames);
        out.push_back(std::move(term));
        first = i + 1;
    }
    return out;
}

QString DerivedQuery(const QString& sourceSql, int width, const QString& name, const QStringList& extra, const QString& where)
{
    // Built by appending: a find runs it for every new recordset.
    const QString quoted = QuoteIdentifier(name);
    QString sql;
    sql.reserve(sourceSql.size() + where.size() + 8 * width + 64);
    sql += QLatin1String("WITH ") + quoted + QLatin1Char('(');
    // A width of 2 gives the column list ("c0", "c1"). WIDTH must equal the source's column count,
    // since SQLite refuses a column list of another length.
    for (int c = 0; c < width; ++c) {
        if (c)
            sql += QLatin1String(", ");
        sql += QLatin1String("\"c") + QString::number(c) + QLatin1Char('"');
    }
    sql += QLatin1String(") AS (") + sourceSql + QLatin1String(") SELECT *");
    for (const QString& e : extra)
        sql += QLatin1String(", (") + e + QLatin1Char(')');
    sql += QLatin1String(" FROM ") + quoted;
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE (") + where + QLatin1Char(')');
    return sql;
}

} // namespace ks::db::sql
