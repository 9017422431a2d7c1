// SELECT: its items, INTO, FROM with its joins, and ORDER BY.
#include "platform/db/sql/Parser.h"

namespace ks::db::sql::parser {

// Reads the clauses in their fixed order, and each one but SELECT and its items may be missing.
// Subqueries and later union parts pass allowInto as false, so INTO fails there.
std::shared_ptr<SelectStmt> Parser::select(bool allowInto)
{
    Nest nest(*this);
    // Parentheses around a whole SELECT add no node of their own.
    if (acceptSymbol("(")) {
        auto inner = select(allowInto);
        expectSymbol(")");
        return inner;
    }
    expectWord("SELECT");
    auto s = std::make_shared<SelectStmt>();
    if (acceptWord("DISTINCTROW"))
        s->distinct = SelectStmt::Distinct::DistinctRow;
    else if (acceptWord("DISTINCT"))
        s->distinct = SelectStmt::Distinct::Distinct;
    else
        acceptWord("ALL");
    // TOP takes a literal whole number only; a parameter or an expression fails.
    if (acceptWord("TOP")) {
        if (peek().kind != TokenKind::Integer)
            fail(QStringLiteral("expected a number after TOP"));
        s->top = next().text.toLongLong();
        if (isWord("PERCENT"))
            unsupported(QStringLiteral("TOP ... PERCENT"));
    }
    selectItems(*s);
    if (isWord("INTO")) {
        if (!allowInto)
            fail(QStringLiteral("INTO in a subquery"));
        intoClause(*s);
    }
    if (acceptWord("FROM"))
        s->from = fromList();
    if (acceptWord("WHERE"))
        s->where = expr();
    // Both words are checked before either is skipped, so GROUP without BY is not consumed here.
    if (isWord("GROUP") && isWord("BY", 1)) {
        at_ += 2;
        do
            s->groupBy.push_back(expr());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        s->having = expr();
    if (isWord("UNION")) {
        ++at_;
        // unionAll is kept on the left part and describes its link to unionNext. Since the call
        // below reads its own UNION too, a UNION b UNION ALL c becomes the chain a, b, c, with the
        // flag false on a and true on b.
        s->unionAll = acceptWord("ALL");
        s->unionNext = select(false);
        // A trailing ORDER BY belongs to the whole union; the parser put it on the last part.
        SelectStmt* last = s->unionNext.get();
        while (last->unionNext)
            last = last->unionNext.get();
        s->orderBy = std::move(last->orderBy);
        last->orderBy.clear();
        return s;
    }
    if (isWord("ORDER") && isWord("BY", 1))
        orderBy(*s);
    if (isWord("PIVOT"))
        unsupported(QStringLiteral("PIVOT"));
    return s;
}

// The caller has checked that ORDER and BY are the current two tokens; they are skipped here
// without another test.
void Parser::orderBy(SelectStmt& s)
{
    at_ += 2;
    do {
        OrderItem item;
        item.expr = expr();
        if (acceptWord("DESC"))
            item.descending = true;
        else
            acceptWord("ASC");
        s.orderBy.push_back(std::move(item));
    } while (acceptSymbol(","));
}

void Parser::selectItems(SelectStmt& s)
{
    do {
        SelectItem item;
        if (isSymbol("*")) {
            item.expr = make(ExprKind::Star, QString(), peek().pos);
            ++at_;
        } else if ((peek().kind == TokenKind::Word || peek().kind == TokenKind::Bracketed)
                   && (isSymbol(".", 1) || isSymbol("!", 1)) && isSymbol("*", 2)) {
            // T.* is spotted by looking at three tokens, since expr() would read T alone: primary
            // takes a dot only before a name. next() skips T, and at_ += 2 skips the dot and the
            // star.
            item.expr = make(ExprKind::Star, QString(), peek().pos);
            item.expr->qualifier = next().text;
            at_ += 2;
        } else {
            item.expr = expr();
            if (acceptWord("AS")) {
                // An alias may also be a quoted text, and a column alias needs AS.
                const Token& t = peek();
                if (t.kind == TokenKind::Word || t.kind == TokenKind::Bracketed || t.kind == TokenKind::String) {
                    item.alias = t.text;
                    ++at_;
                } else {
                    fail(QStringLiteral("expected a name after AS"));
                }
            }
        }
        s.items.push_back(std::move(item));
    } while (acceptSymbol(","));
}

void Parser::intoClause(SelectStmt& s)
{
    expectWord("INTO");
    s.into = true;
    const Token& t = peek();
    // A semicolon inside the brackets marks a connect text, and a dot or ! must follow; other
    // bracketed names go on to the plain form below.
    if (t.kind == TokenKind::Bracketed && t.text.contains(QLatin1Char(';')) && (isSymbol(".", 1) || isSymbol("!", 1))) {
        // [MS Access;DATABASE=path;PWD=x].[table]: another file, named in a connect text.
        const QString connect = next().text;
        at_++;
        s.intoTable = anyName("a table name");
        QString rest;
        for (const QString& part : connect.split(QLatin1Char(';'))) {
            const QString p = part.trimmed();
            // The nine characters of DATABASE= are cut off. From MS Access;DATABASE=a.mdb;PWD=x
            // comes the database a.mdb and the rest ;PWD=x, while a part without = is dropped.
            if (p.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive))
                s.intoDatabase = p.mid(9);
            else if (p.contains(QLatin1Char('=')))
                rest += QLatin1Char(';') + p;
        }
        if (s.intoDatabase.isEmpty())
            fail(QStringLiteral("expected DATABASE= in the target"));
        s.intoConnect = rest;
        return;
    }
    s.intoTable = name("a table name");
    if (acceptWord("IN")) {
        if (peek().kind != TokenKind::String)
            fail(QStringLiteral("expected a file name after IN"));
        s.intoDatabase = next().text;
        if (peek().kind == TokenKind::String || peek().kind == TokenKind::Bracketed) {
            // IN '' [MS Access;PWD=x] or IN 'path' 'connect'
            const QString connect = next().text;
            for (const QString& part : connect.split(QLatin1Char(';'))) {
                const QString p = part.trimmed();
                // A path written after IN wins over DATABASE= in the connect text, which fills the
                // database only while it is still empty.
                if (p.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive) && s.intoDatabase.isEmpty())
                    s.intoDatabase = p.mid(9);
                else if (p.contains(QLatin1Char('=')) && !p.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive))
                    s.intoConnect += QLatin1Char(';') + p;
            }
        }
        if (s.intoDatabase.isEmpty())
            fail(QStringLiteral("expected a file name after IN"));
    }
}

std::vector<FromPtr> Parser::fromList()
{
    std::vector<FromPtr> items;
    do
        items.push_back(joinChain());
    while (acceptSymbol(","));
    return items;
}

// Joins group to the left: A JOIN B ON x JOIN C ON y makes the first join the left side of the
// second. The right side is a single fromPrimary, so a join there needs parentheses.
FromPtr Parser::joinChain()
{
    FromPtr left = fromPrimary();
    for (;;) {
        JoinType type;
        // Taken before the join words are skipped, so the node points at INNER, LEFT, RIGHT or
        // JOIN.
        const int pos = peek().pos;
        if (isWord("INNER") && isWord("JOIN", 1)) {
            at_ += 2;
            type = JoinType::Inner;
        } else if (isWord("JOIN")) {
            ++at_;
            type = JoinType::Inner;
        } else if (isWord("LEFT") || isWord("RIGHT")) {
            // The type must be read before at_ moves off the word.
            type = isWord("LEFT") ? JoinType::Left : JoinType::Right;
            ++at_;
            acceptWord("OUTER");
            expectWord("JOIN");
        } else if (isWord("FULL") || isWord("CROSS")) {
            unsupported(peek().text.toUpper() + QStringLiteral(" JOIN"));
        } else {
            break;
        }
        FromPtr right = fromPrimary();
        expectWord("ON");
        auto j = std::make_unique<FromItem>();
        j->kind = FromItem::Kind::Join;
        j->joinType = type;
        j->left = std::move(left);
        j->right = std::move(right);
        j->on = expr();
        j->pos = pos;
        left = std::move(j);
    }
    return left;
}

FromPtr Parser::fromPrimary()
{
    Nest nest(*this);
    const int pos = peek().pos;
    if (isSymbol("(")) {
        // One token of lookahead tells a subquery from a parenthesised join.
        if (isWord("SELECT", 1)) {
            ++at_;
            auto item = std::make_unique<FromItem>();
            item->kind = FromItem::Kind::Subquery;
            item->pos = pos;
            item->select = select(false);
            expectSymbol(")");
            acceptWord("AS");
            // A word that isClauseWord() accepts is left for the caller instead of becoming the
            // alias; in brackets any name will do.
            if (peek().kind == TokenKind::Bracketed || (peek().kind == TokenKind::Word && !isClauseWord()))
                item->alias = next().text;
            return item;
        }
        ++at_;
        FromPtr inner = joinChain();
        expectSymbol(")");
        return inner;
    }
    auto item = std::make_unique<FromItem>();
    item->kind = FromItem::Kind::Table;
    item->pos = pos;
    item->table = name("a table name");
    if (isWord("IN"))
        unsupported(QStringLiteral("FROM ... IN another database"));
    if (acceptWord("AS"))
        item->alias = name("an alias");
    else if (peek().kind == TokenKind::Bracketed || (peek().kind == TokenKind::Word && !isClauseWord()))
        item->alias = next().text;
    return item;
}

} // namespace ks::db::sql::parser
