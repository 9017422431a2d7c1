/*
 * Walks a token list with a single cursor, at_, that all grammar methods share. The constructor
 * tokenizes the whole text first, so a lexical error is thrown before any grammar method runs. The
 * is... tests leave the cursor alone, the accept... methods step over a match and report whether
 * there was one, and the expect... methods throw when there is none. Failures leave as an
 * EngineError, so a caller gets a complete tree or none.
 */
#pragma once
// The recursive-descent parser for the program's SQL dialect. Its work is split by the grammar's
// subjects: statements and criteria (Parser.cpp), SELECT and FROM (ParserSelect.cpp), INSERT,
// UPDATE and DELETE (ParserWrites.cpp), DDL (ParserDefinitions.cpp), expressions
// (ParserExpressions.cpp).
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Lexer.h"

#include <algorithm>

namespace ks::db::sql::parser {

// One object serves one parse: neither the cursor nor the depth is reset, so a second text needs a
// new Parser.
class Parser {
public:
    Parser(const QString& text, int errorNumber) : text_(text), error_(errorNumber), tokens_(Tokenize(text, errorNumber)) {}

    Statement statement();
    ExprPtr criteria();

private:
    // A reference, not a copy: the text must outlive the parser, because fail() quotes from it.
    const QString& text_;
    // The number put on syntax errors, chosen by the entry point. Only finish() uses another, for
    // text after a semicolon.
    int error_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
    int depth_ = 0;

    // Nesting is bounded, so a hostile text cannot exhaust the stack.
    struct Nest {
        // Held as a local variable for one level of recursion; its destructor gives the level back
        // on return. Level 200 is still allowed and level 201 throws.
        Parser& p;
        explicit Nest(Parser& parser) : p(parser)
        {
            if (++p.depth_ > 200)
                p.fail(QStringLiteral("nested too deeply"));
        }
        ~Nest() { --p.depth_; }
    };

    const Token& peek(size_t ahead = 0) const
    {
        // Looking past the end yields the End token, so callers may look ahead without checking
        // bounds. The subtraction needs a list that is not empty, which Tokenize ensures.
        const size_t i = std::min(at_ + ahead, tokens_.size() - 1);
        return tokens_[i];
    }
    // At the End token the cursor stays put, so at_ is always a valid index.
    const Token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool atEnd() const { return peek().kind == TokenKind::End; }

    bool isWord(const char* w, size_t ahead = 0) const
    {
        // Only bare words match, regardless of case. [Select] is Bracketed and therefore never
        // taken for a keyword.
        const Token& t = peek(ahead);
        return t.kind == TokenKind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* s, size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == TokenKind::Symbol && t.text == QLatin1String(s);
    }
    bool acceptWord(const char* w)
    {
        if (!isWord(w))
            return false;
        // A match is never the End token, so stepping on cannot leave the list.
        ++at_;
        return true;
    }
    bool acceptSymbol(const char* s)
    {
        if (!isSymbol(s))
            return false;
        ++at_;
        return true;
    }
    void expectWord(const char* w)
    {
        if (!acceptWord(w))
            fail(QStringLiteral("expected %1").arg(QLatin1String(w)));
    }
    void expectSymbol(const char* s)
    {
        if (!acceptSymbol(s))
            fail(QStringLiteral("expected '%1'").arg(QLatin1String(s)));
    }

    [[noreturn]] void fail(const QString& what) const
    {
        // Reports the token under the cursor, so the message depends on whether the caller fails
        // before or after consuming the offending token.
        const Token& t = peek();
        const QString near =
            t.kind == TokenKind::End ? QStringLiteral("the end of the text") : QStringLiteral("'%1'").arg(text_.mid(t.pos, 30));
        throw EngineError(error_, QStringLiteral("Syntax error in query expression: %1 near %2.").arg(what, near));
    }
    [[noreturn]] void unsupported(const QString& construct) const
    {
        throw EngineError(error_, QStringLiteral("Syntax error in query expression: %1 is not supported.").arg(construct));
    }

    // A word that ends an expression or a FROM item where a name or alias could stand.
    bool isClauseWord(size_t ahead = 0) const
    {
        static const char* words[] = {"SELECT", "FROM",  "WHERE", "HAVING", "UNION", "INTO", "VALUES",  "SET",
                                      "JOIN",   "INNER", "LEFT",  "RIGHT",  "OUTER", "FULL", "CROSS",   "ON",
                                      "AND",    "OR",    "NOT",   "IS",     "IN",    "LIKE", "BETWEEN", "MOD",
                                      "XOR",    "EQV",   "IMP",   "AS",     "ASC",   "DESC", "WITH"};
        for (const char* w : words)
            if (isWord(w, ahead))
                return true;
        // ORDER and GROUP count only together with BY, which leaves both usable as names
        // elsewhere.
        if ((isWord("ORDER", ahead) || isWord("GROUP", ahead)) && isWord("BY", ahead + 1))
            return true;
        return false;
    }

    QString name(const char* what)
    {
        // The reference stays valid after the cursor moves, because the token list does not change
        // once it is built.
        const Token& t = peek();
        if (t.kind == TokenKind::Bracketed || (t.kind == TokenKind::Word && !isClauseWord())) {
            ++at_;
            return t.text;
        }
        fail(QStringLiteral("expected %1").arg(QLatin1String(what)));
    }
    // Names in DDL may be any word (DROP TABLE TEMP, a field called Desc).
    QString anyName(const char* what)
    {
        const Token& t = peek();
        if (t.kind == TokenKind::Bracketed || t.kind == TokenKind::Word) {
            ++at_;
            return t.text;
        }
        fail(QStringLiteral("expected %1").arg(QLatin1String(what)));
    }

    void finish()
    {
        // One semicolon may close a statement. Anything after it, even a second semicolon, raises
        // errCharactersAfterEnd, while leftover text without a semicolon is an ordinary syntax
        // error.
        if (acceptSymbol(";")) {
            if (!atEnd())
                throw EngineError(errCharactersAfterEnd, QStringLiteral("Characters found after end of SQL statement."));
            return;
        }
        if (!atEnd())
            fail(QStringLiteral("unexpected text"));
    }

    std::shared_ptr<SelectStmt> select(bool allowInto);
    void selectItems(SelectStmt& s);
    void intoClause(SelectStmt& s);
    std::vector<FromPtr> fromList();
    FromPtr joinChain();
    FromPtr fromPrimary();
    void orderBy(SelectStmt& s);
    std::unique_ptr<InsertStmt> insert();
    std::unique_ptr<UpdateStmt> update();
    std::unique_ptr<DeleteStmt> del();
    Statement create();
    Statement alter();
    Statement drop();
    FieldInfo columnDef(std::vector<IndexDef>* constraints);
    IndexDef constraintDef(const QString& name);
    std::vector<IndexField> indexFields();

    // Starts at level 0 of the binary operators, so this is the entry for a full expression.
    ExprPtr expr() { return binaryLevel(0); }
    ExprPtr binaryLevel(size_t level);
    ExprPtr levelOperand(size_t level);
    const char* levelOperator(size_t level) const;
    ExprPtr notExpr();
    ExprPtr compareExpr();
    ExprPtr concatExpr();
    ExprPtr unaryExpr();
    ExprPtr powExpr();
    ExprPtr primary();

    ExprPtr make(ExprKind kind, const QString& text, int pos)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->text = text;
        e->pos = pos;
        return e;
    }
    ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b)
    {
        // The node takes the position of its left operand, which must be read before a is moved
        // away. The operands go in as left, then right.
        auto e = make(ExprKind::Binary, op, a->pos);
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }
};

} // namespace ks::db::sql::parser
