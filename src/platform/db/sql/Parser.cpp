// A recursive-descent parser for the program's SQL dialect: a statement or a criteria text in,
// its tree out.
#include "platform/db/sql/Parser.h"

namespace ks::db::sql {

namespace parser {

// Picks the branch from the leading word without consuming it, since create(), alter() and drop()
// expect their own first word again. Those three return a whole Statement with its kind set; for
// the others the kind is set here.
Statement Parser::statement()
{
    Statement st;
    if (isWord("SELECT") || (isSymbol("(") && isWord("SELECT", 1))) {
        st.select = select(true);
        // Known only after parsing, because INTO stands inside the SELECT.
        st.kind = st.select->into ? StatementKind::MakeTable : StatementKind::Select;
    } else if (isWord("INSERT")) {
        st.kind = StatementKind::Insert;
        st.insert = insert();
    } else if (isWord("UPDATE")) {
        st.kind = StatementKind::Update;
        st.update = update();
    } else if (isWord("DELETE")) {
        st.kind = StatementKind::Delete;
        st.del = del();
    } else if (isWord("CREATE")) {
        st = create();
    } else if (isWord("ALTER")) {
        st = alter();
    } else if (isWord("DROP")) {
        st = drop();
    } else if (isWord("TRANSFORM")) {
        unsupported(QStringLiteral("TRANSFORM"));
    } else if (isWord("PARAMETERS")) {
        unsupported(QStringLiteral("PARAMETERS"));
    } else if (isWord("PIVOT")) {
        unsupported(QStringLiteral("PIVOT"));
    } else if (atEnd()) {
        fail(QStringLiteral("empty statement"));
    } else {
        fail(QStringLiteral("expected SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER or DROP"));
    }
    // Rejects leftover text, so a valid beginning is not enough for a statement to be accepted.
    finish();
    return st;
}

// The whole text must be one expression. finish() is not used here, as a criteria text has no
// closing semicolon of its own.
ExprPtr Parser::criteria()
{
    if (atEnd())
        fail(QStringLiteral("empty criteria"));
    ExprPtr e = expr();
    if (!atEnd())
        fail(QStringLiteral("unexpected text"));
    return e;
}

} // namespace parser

Statement ParseStatement(const QString& text)
{
    // The parser keeps a reference to the text and lives only for this call, so the reference
    // stays valid.
    parser::Parser p(text, errSyntaxInExpression);
    return p.statement();
}

ExprPtr ParseCriteria(const QString& text)
{
    parser::Parser p(text, errSyntaxInCriteria);
    return p.criteria();
}

} // namespace ks::db::sql
