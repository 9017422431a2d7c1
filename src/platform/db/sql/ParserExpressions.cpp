// Expressions: the binary operator levels, NOT, the comparisons, the signs, ^ and the primaries.
#include "platform/db/sql/Parser.h"

#include <iterator>

namespace ks::db::sql::parser {

namespace {

// The binary operators from the loosest binding to the tightest, each level left-associative.
// NOT and the comparisons bind between AND and &; the signs and ^ bind tighter than * and /.
struct OperatorLevel {
    TokenKind kind; // Word or Symbol
    // A level with one operator leaves the second slot null, and levelOperator skips it.
    const char* ops[2];
};

// The index is the level, so the order of the rows is the precedence. In a + b * c the + of level
// 6 asks for its right operand, which comes back from level 9 as b * c.
constexpr OperatorLevel kLevels[] = {
    {TokenKind::Word, {"IMP"}},  {TokenKind::Word, {"EQV"}},      {TokenKind::Word, {"XOR"}},      {TokenKind::Word, {"OR"}},
    {TokenKind::Word, {"AND"}},  {TokenKind::Symbol, {"&"}},      {TokenKind::Symbol, {"+", "-"}}, {TokenKind::Word, {"MOD"}},
    {TokenKind::Symbol, {"\\"}}, {TokenKind::Symbol, {"*", "/"}},
};
// Must stay the index of the & row: adding or removing a row before it means changing this number
// too.
constexpr size_t kConcatLevel = 5; // the first level below NOT and the comparisons

} // namespace

// Folds to the left: for a - b - c it holds a, then (a - b), then ((a - b) - c). With no operator
// of this level the lone operand is returned as it is.
ExprPtr Parser::binaryLevel(size_t level)
{
    ExprPtr e = levelOperand(level);
    while (const char* op = levelOperator(level)) {
        ++at_;
        e = binary(QString::fromLatin1(op), std::move(e), levelOperand(level));
    }
    return e;
}

// What the operators of LEVEL join: the next level, NOT below AND, the signs below * and /.
ExprPtr Parser::levelOperand(size_t level)
{
    const size_t next = level + 1;
    // Only level 4, AND, gets here with next equal to 5, so NOT and the comparisons slip in
    // between. Level 5 itself is entered from concatExpr.
    if (next == kConcatLevel)
        return notExpr();
    if (next == std::size(kLevels))
        return unaryExpr();
    return binaryLevel(next);
}

// The operator of LEVEL at the current token, upper case; null when there is none.
const char* Parser::levelOperator(size_t level) const
{
    const OperatorLevel& l = kLevels[level];
    for (const char* op : l.ops)
        if (op && (l.kind == TokenKind::Word ? isWord(op) : isSymbol(op)))
            return op;
    return nullptr;
}

// NOT takes a whole comparison: NOT a = b is NOT (a = b). It calls itself for the operand, so NOT
// NOT a nests.
ExprPtr Parser::notExpr()
{
    Nest nest(*this);
    if (isWord("NOT")) {
        const int pos = next().pos;
        auto e = make(ExprKind::Unary, QStringLiteral("NOT"), pos);
        e->args.push_back(notExpr());
        return e;
    }
    return compareExpr();
}

// Each turn wraps what was read so far as the left side, so a = b = c becomes (a = b) = c. The
// right sides come from concatExpr, which stops before AND and OR and leaves them to the outer
// levels.
ExprPtr Parser::compareExpr()
{
    ExprPtr e = concatExpr();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol
            && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<")
                || t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            const QString op = next().text;
            e = binary(op, std::move(e), concatExpr());
            continue;
        }
        bool negated = false;
        size_t ahead = 0;
        // NOT counts here only when IN, LIKE or BETWEEN follows. Nothing is consumed yet; ahead
        // shifts the tests below by one token, and at_ += ahead + 1 then skips NOT and the word
        // together.
        if (isWord("NOT") && (isWord("IN", 1) || isWord("LIKE", 1) || isWord("BETWEEN", 1))) {
            negated = true;
            ahead = 1;
        }
        if (isWord("IS", 0)) {
            ++at_;
            const bool isNot = acceptWord("NOT");
            expectWord("NULL");
            // The position is read from e before e is moved into the new node; the other forms
            // below do the same.
            auto n = make(ExprKind::IsNull, QString(), e->pos);
            n->negated = isNot;
            n->args.push_back(std::move(e));
            e = std::move(n);
            continue;
        }
        if (isWord("IN", ahead)) {
            at_ += ahead + 1;
            expectSymbol("(");
            if (isWord("SELECT")) {
                auto n = make(ExprKind::InSelect, QString(), e->pos);
                n->negated = negated;
                n->args.push_back(std::move(e));
                n->select = select(false);
                expectSymbol(")");
                e = std::move(n);
            } else {
                auto n = make(ExprKind::InList, QString(), e->pos);
                n->negated = negated;
                n->args.push_back(std::move(e));
                // args[0] is the tested value and the list follows it. At least one entry is
                // needed: for IN () expr() meets the closing parenthesis and primary fails.
                do
                    n->args.push_back(expr());
                while (acceptSymbol(","));
                expectSymbol(")");
                e = std::move(n);
            }
            continue;
        }
        if (isWord("LIKE", ahead)) {
            at_ += ahead + 1;
            auto n = make(ExprKind::Like, QString(), e->pos);
            n->negated = negated;
            n->args.push_back(std::move(e));
            n->args.push_back(concatExpr());
            e = std::move(n);
            continue;
        }
        if (isWord("BETWEEN", ahead)) {
            at_ += ahead + 1;
            auto n = make(ExprKind::Between, QString(), e->pos);
            n->negated = negated;
            n->args.push_back(std::move(e));
            // The bounds are read with concatExpr so that the AND between them is not taken as the
            // logical one: x BETWEEN 1 AND 5 AND y gives the args x, 1, 5 and leaves the second
            // AND to level 4.
            n->args.push_back(concatExpr());
            expectWord("AND");
            n->args.push_back(concatExpr());
            e = std::move(n);
            continue;
        }
        break;
    }
    return e;
}

ExprPtr Parser::concatExpr()
{
    return binaryLevel(kConcatLevel);
}

// A sign covers the power after it but not a product: -2 ^ 2 is -(2 ^ 2), and -a * b is (-a) * b.
ExprPtr Parser::unaryExpr()
{
    Nest nest(*this);
    if (isSymbol("-") || isSymbol("+")) {
        const Token& t = next();
        auto e = make(ExprKind::Unary, t.text, t.pos);
        e->args.push_back(unaryExpr());
        return e;
    }
    return powExpr();
}

// Left-associative: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
ExprPtr Parser::powExpr()
{
    Nest nest(*this);
    ExprPtr e = primary();
    while (isSymbol("^")) {
        ++at_;
        ExprPtr rhs;
        // The exponent may carry one sign, which takes just the next primary, so 2 ^ -3 ^ 2 is (2
        // ^ -3) ^ 2.
        if (isSymbol("-") || isSymbol("+")) {
            const Token& t = next();
            rhs = make(ExprKind::Unary, t.text, t.pos);
            rhs->args.push_back(primary());
        } else {
            rhs = primary();
        }
        e = binary(QStringLiteral("^"), std::move(e), std::move(rhs));
    }
    return e;
}

ExprPtr Parser::primary()
{
    Nest nest(*this);
    const Token t = peek();
    switch (t.kind) {
    case TokenKind::Integer: ++at_; return make(ExprKind::Integer, t.text, t.pos);
    case TokenKind::Real: ++at_; return make(ExprKind::Real, t.text, t.pos);
    case TokenKind::String: ++at_; return make(ExprKind::Text, t.text, t.pos);
    case TokenKind::Date: ++at_; return make(ExprKind::Date, t.text, t.pos);
    case TokenKind::Param: ++at_; return make(ExprKind::Param, QString(), t.pos);
    case TokenKind::Symbol:
        if (t.text == QLatin1String("(")) {
            ++at_;
            if (isWord("SELECT")) {
                auto e = make(ExprKind::Subquery, QString(), t.pos);
                e->select = select(false);
                expectSymbol(")");
                return e;
            }
            // Plain parentheses make no node; the grouping shows only in the shape of the tree.
            ExprPtr e = expr();
            expectSymbol(")");
            return e;
        }
        fail(QStringLiteral("expected an expression"));
    case TokenKind::End: fail(QStringLiteral("expected an expression"));
    case TokenKind::Word:
    case TokenKind::Bracketed: break;
    }

    // Only bare words are tried as keywords and calls, so [NULL] or [Left] stays a name.
    if (t.kind == TokenKind::Word) {
        if (isWord("NULL")) {
            ++at_;
            return make(ExprKind::Null, QString(), t.pos);
        }
        if (isWord("TRUE") || isWord("FALSE")) {
            ++at_;
            return make(ExprKind::Bool,
                        t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                        : QStringLiteral("0"),
                        t.pos);
        }
        if (isWord("EXISTS") && isSymbol("(", 1)) {
            at_ += 2;
            auto e = make(ExprKind::Exists, QString(), t.pos);
            e->select = select(false);
            expectSymbol(")");
            return e;
        }
        // A word before '(' is a function, even one that is also a keyword (Left, Right).
        if (isSymbol("(", 1)) {
            at_ += 2;
            auto e = make(ExprKind::Call, t.text, t.pos);
            if (isWord("DISTINCT") || isWord("DISTINCTROW"))
                unsupported(QStringLiteral("DISTINCT inside an aggregate"));
            if (isSymbol("*")) {
                ++at_;
                e->args.push_back(make(ExprKind::Star, QString(), t.pos));
            } else if (!isSymbol(")")) {
                do
                    e->args.push_back(expr());
                while (acceptSymbol(","));
            }
            expectSymbol(")");
            return e;
        }
        // ASC, DESC and WITH only mean something after a term, so here they are names (CODE.DESC, Desc).
        if (isClauseWord() && !isWord("ASC") && !isWord("DESC") && !isWord("WITH"))
            fail(QStringLiteral("expected an expression"));
    }
    ++at_;
    auto e = make(ExprKind::Name, t.text, t.pos);
    e->bracketed = t.kind == TokenKind::Bracketed;
    // At most one qualifier is read: T.F or T!F gives the qualifier T and the text F. A dot not
    // followed by a name is left in place.
    if ((isSymbol(".") || isSymbol("!")) && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::Bracketed)) {
        ++at_;
        const Token& f = next();
        e->qualifier = e->text;
        e->text = f.text;
        e->bracketed = f.kind == TokenKind::Bracketed;
    }
    return e;
}

} // namespace ks::db::sql::parser
