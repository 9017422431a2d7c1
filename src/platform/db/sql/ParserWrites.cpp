// The statements that write rows: INSERT, UPDATE and DELETE.
#include "platform/db/sql/Parser.h"

namespace ks::db::sql::parser {

std::unique_ptr<InsertStmt> Parser::insert()
{
    expectWord("INSERT");
    expectWord("INTO");
    auto ins = std::make_unique<InsertStmt>();
    ins->table = name("a table name");
    if (isWord("IN"))
        unsupported(QStringLiteral("INSERT INTO ... IN another database"));
    // An opening parenthesis may start the column list or a SELECT in parentheses; the next token
    // decides. Without a list columns stays empty.
    if (isSymbol("(") && !isWord("SELECT", 1)) {
        ++at_;
        do
            ins->columns.push_back(name("a field name"));
        while (acceptSymbol(","));
        expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(");
        do
            ins->values.push_back(expr());
        while (acceptSymbol(","));
        expectSymbol(")");
    } else if (isWord("SELECT") || (isSymbol("(") && isWord("SELECT", 1))) {
        // select() strips the parentheses itself, so they are not skipped here.
        ins->select = select(false);
    } else {
        fail(QStringLiteral("expected VALUES or SELECT"));
    }
    return ins;
}

std::unique_ptr<UpdateStmt> Parser::update()
{
    expectWord("UPDATE");
    acceptWord("DISTINCTROW"); // no effect on an update
    auto up = std::make_unique<UpdateStmt>();
    // The target may be a join, not just one table.
    up->from = joinChain();
    if (isSymbol(","))
        unsupported(QStringLiteral("UPDATE of a table list"));
    expectWord("SET");
    do {
        Assignment a;
        // Read with primary, as expr() would take field = value as one comparison and leave no =
        // to expect. In the value a comparison is allowed: a = b = c assigns the result of b = c.
        a.target = primary();
        if (a.target->kind != ExprKind::Name)
            fail(QStringLiteral("expected a field name in SET"));
        expectSymbol("=");
        a.value = expr();
        up->sets.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        up->where = expr();
    return up;
}

std::unique_ptr<DeleteStmt> Parser::del()
{
    expectWord("DELETE");
    acceptWord("DISTINCTROW");
    auto d = std::make_unique<DeleteStmt>();
    // DELETE * only needs the star skipped; as with DELETE FROM, targetQualifier stays unset.
    if (acceptSymbol("*")) {
    } else if (!isWord("FROM")) {
        std::vector<QString> targets;
        // The list is read to its end first, so DELETE a.*, b.* FROM reports the engine's own
        // error and not a syntax error.
        do {
            targets.push_back(anyName("a table name"));
            if (!acceptSymbol(".") && !acceptSymbol("!"))
                fail(QStringLiteral("expected .*"));
            expectSymbol("*");
        } while (acceptSymbol(","));
        if (targets.size() > 1)
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
        d->targetQualifier = targets.front();
    }
    expectWord("FROM");
    d->from = joinChain();
    if (isSymbol(","))
        throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
    if (acceptWord("WHERE"))
        d->where = expr();
    return d;
}

} // namespace ks::db::sql::parser
