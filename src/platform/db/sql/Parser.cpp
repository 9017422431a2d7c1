// A recursive-descent parser for the program's SQL dialect.
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Lexer.h"

#include <iterator>

namespace ks::db::sql {

namespace {

// The binary operators from the loosest binding to the tightest, each level left-associative.
// NOT and the comparisons bind between AND and &; the signs and ^ bind tighter than * and /.
struct OperatorLevel {
    TokenKind kind; // Word or Symbol
    const char* ops[2];
};

constexpr OperatorLevel kLevels[] = {
    {TokenKind::Word, {"IMP"}},       {TokenKind::Word, {"EQV"}},        {TokenKind::Word, {"XOR"}},
    {TokenKind::Word, {"OR"}},        {TokenKind::Word, {"AND"}},        {TokenKind::Symbol, {"&"}},
    {TokenKind::Symbol, {"+", "-"}},  {TokenKind::Word, {"MOD"}},        {TokenKind::Symbol, {"\\"}},
    {TokenKind::Symbol, {"*", "/"}},
};
constexpr size_t kConcatLevel = 5; // the first level below NOT and the comparisons

class Parser {
public:
    Parser(const QString& text, int errorNumber) : text_(text), error_(errorNumber), tokens_(Tokenize(text, errorNumber)) {}

    Statement statement();
    ExprPtr criteria();

private:
    const QString& text_;
    int error_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
    int depth_ = 0;

    // Nesting is bounded, so a hostile text cannot exhaust the stack.
    struct Nest {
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
        const size_t i = std::min(at_ + ahead, tokens_.size() - 1);
        return tokens_[i];
    }
    const Token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool atEnd() const { return peek().kind == TokenKind::End; }

    bool isWord(const char* w, size_t ahead = 0) const
    {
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
        const Token& t = peek();
        const QString near = t.kind == TokenKind::End ? QStringLiteral("the end of the text") : QStringLiteral("'%1'").arg(text_.mid(t.pos, 30));
        throw EngineError(error_, QStringLiteral("Syntax error in query expression: %1 near %2.").arg(what, near));
    }
    [[noreturn]] void unsupported(const QString& construct) const
    {
        throw EngineError(error_, QStringLiteral("Syntax error in query expression: %1 is not supported.").arg(construct));
    }

    // A word that ends an expression or a FROM item where a name or alias could stand.
    bool isClauseWord(size_t ahead = 0) const
    {
        static const char* words[] = {"SELECT", "FROM", "WHERE", "HAVING", "UNION", "INTO", "VALUES", "SET", "JOIN", "INNER",
                                      "LEFT", "RIGHT", "OUTER", "FULL", "CROSS", "ON", "AND", "OR", "NOT", "IS", "IN", "LIKE",
                                      "BETWEEN", "MOD", "XOR", "EQV", "IMP", "AS", "ASC", "DESC", "WITH"};
        for (const char* w : words)
            if (isWord(w, ahead))
                return true;
        if ((isWord("ORDER", ahead) || isWord("GROUP", ahead)) && isWord("BY", ahead + 1))
            return true;
        return false;
    }

    QString name(const char* what)
    {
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
        auto e = make(ExprKind::Binary, op, a->pos);
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }
};

Statement Parser::statement()
{
    Statement st;
    if (isWord("SELECT") || (isSymbol("(") && isWord("SELECT", 1))) {
        st.select = select(true);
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
    finish();
    return st;
}

ExprPtr Parser::criteria()
{
    if (atEnd())
        fail(QStringLiteral("empty criteria"));
    ExprPtr e = expr();
    if (!atEnd())
        fail(QStringLiteral("unexpected text"));
    return e;
}

std::shared_ptr<SelectStmt> Parser::select(bool allowInto)
{
    Nest nest(*this);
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
        } else if ((peek().kind == TokenKind::Word || peek().kind == TokenKind::Bracketed) && (isSymbol(".", 1) || isSymbol("!", 1)) && isSymbol("*", 2)) {
            item.expr = make(ExprKind::Star, QString(), peek().pos);
            item.expr->qualifier = next().text;
            at_ += 2;
        } else {
            item.expr = expr();
            if (acceptWord("AS")) {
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
    if (t.kind == TokenKind::Bracketed && t.text.contains(QLatin1Char(';')) && (isSymbol(".", 1) || isSymbol("!", 1))) {
        // [MS Access;DATABASE=path;PWD=x].[table]: another file, named in a connect text.
        const QString connect = next().text;
        at_++;
        s.intoTable = anyName("a table name");
        QString rest;
        for (const QString& part : connect.split(QLatin1Char(';'))) {
            const QString p = part.trimmed();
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

FromPtr Parser::joinChain()
{
    FromPtr left = fromPrimary();
    for (;;) {
        JoinType type;
        const int pos = peek().pos;
        if (isWord("INNER") && isWord("JOIN", 1)) {
            at_ += 2;
            type = JoinType::Inner;
        } else if (isWord("JOIN")) {
            ++at_;
            type = JoinType::Inner;
        } else if (isWord("LEFT") || isWord("RIGHT")) {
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
        if (isWord("SELECT", 1)) {
            ++at_;
            auto item = std::make_unique<FromItem>();
            item->kind = FromItem::Kind::Subquery;
            item->pos = pos;
            item->select = select(false);
            expectSymbol(")");
            acceptWord("AS");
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

std::unique_ptr<InsertStmt> Parser::insert()
{
    expectWord("INSERT");
    expectWord("INTO");
    auto ins = std::make_unique<InsertStmt>();
    ins->table = name("a table name");
    if (isWord("IN"))
        unsupported(QStringLiteral("INSERT INTO ... IN another database"));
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
    up->from = joinChain();
    if (isSymbol(","))
        unsupported(QStringLiteral("UPDATE of a table list"));
    expectWord("SET");
    do {
        Assignment a;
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
    if (acceptSymbol("*")) {
    } else if (!isWord("FROM")) {
        std::vector<QString> targets;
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

// --- DDL ------------------------------------------------------------------------------------

struct TypeWord {
    const char* word;
    int type;
    int size;
    int attributes;
};

const TypeWord kTypeWords[] = {
    {"INTEGER", dbLong, 4, dbFixedField}, {"LONG", dbLong, 4, dbFixedField}, {"INT", dbLong, 4, dbFixedField},
    {"INTEGER4", dbLong, 4, dbFixedField}, {"SHORT", dbInteger, 2, dbFixedField}, {"SMALLINT", dbInteger, 2, dbFixedField},
    {"INTEGER2", dbInteger, 2, dbFixedField}, {"BYTE", dbByte, 1, dbFixedField}, {"TINYINT", dbByte, 1, dbFixedField},
    {"INTEGER1", dbByte, 1, dbFixedField}, {"TEXT", dbText, 255, dbVariableField}, {"VARCHAR", dbText, 255, dbVariableField},
    {"CHAR", dbText, 255, dbVariableField}, {"STRING", dbText, 255, dbVariableField}, {"ALPHANUMERIC", dbText, 255, dbVariableField},
    {"MEMO", dbMemo, 0, dbVariableField}, {"LONGTEXT", dbMemo, 0, dbVariableField}, {"NOTE", dbMemo, 0, dbVariableField},
    {"BIT", dbBoolean, 1, dbFixedField}, {"YESNO", dbBoolean, 1, dbFixedField}, {"LOGICAL", dbBoolean, 1, dbFixedField},
    {"LOGICAL1", dbBoolean, 1, dbFixedField}, {"BOOLEAN", dbBoolean, 1, dbFixedField}, {"DATETIME", dbDate, 8, dbFixedField},
    {"DATE", dbDate, 8, dbFixedField}, {"TIME", dbDate, 8, dbFixedField}, {"TIMESTAMP", dbDate, 8, dbFixedField},
    {"SINGLE", dbSingle, 4, dbFixedField}, {"REAL", dbSingle, 4, dbFixedField}, {"FLOAT4", dbSingle, 4, dbFixedField},
    {"IEEESINGLE", dbSingle, 4, dbFixedField}, {"DOUBLE", dbDouble, 8, dbFixedField}, {"FLOAT", dbDouble, 8, dbFixedField},
    {"FLOAT8", dbDouble, 8, dbFixedField}, {"IEEEDOUBLE", dbDouble, 8, dbFixedField}, {"NUMBER", dbDouble, 8, dbFixedField},
    {"NUMERIC", dbDouble, 8, dbFixedField}, {"CURRENCY", dbCurrency, 8, dbFixedField}, {"MONEY", dbCurrency, 8, dbFixedField},
    {"COUNTER", dbLong, 4, dbFixedField | dbAutoIncrField}, {"AUTOINCREMENT", dbLong, 4, dbFixedField | dbAutoIncrField},
    {"GUID", dbGUID, 16, dbFixedField}, {"UNIQUEIDENTIFIER", dbGUID, 16, dbFixedField}, {"LONGBINARY", dbLongBinary, 0, dbVariableField},
    {"IMAGE", dbLongBinary, 0, dbVariableField}, {"OLEOBJECT", dbLongBinary, 0, dbVariableField}, {"GENERAL", dbLongBinary, 0, dbVariableField},
};

FieldInfo Parser::columnDef(std::vector<IndexDef>* constraints)
{
    FieldInfo f;
    f.name = anyName("a field name");
    if (peek().kind != TokenKind::Word)
        fail(QStringLiteral("expected a data type"));
    const Token typeTok = next();
    const TypeWord* tw = nullptr;
    for (const TypeWord& w : kTypeWords)
        if (typeTok.text.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            tw = &w;
    if (!tw)
        fail(QStringLiteral("unknown data type '%1'").arg(typeTok.text));
    f.type = tw->type;
    f.size = tw->size;
    f.attributes = tw->attributes;
    if (isSymbol("(")) {
        ++at_;
        if (peek().kind != TokenKind::Integer)
            fail(QStringLiteral("expected a size"));
        const qint64 n = next().text.toLongLong();
        if (f.type == dbText) {
            if (n < 1 || n > 255)
                fail(QStringLiteral("a text size must be 1 to 255"));
            f.size = int(n);
        }
        if (acceptSymbol(",")) { // COUNTER(seed, increment)
            if (peek().kind != TokenKind::Integer)
                fail(QStringLiteral("expected a number"));
            ++at_;
        }
        expectSymbol(")");
    }
    for (;;) {
        if (isWord("NOT") && isWord("NULL", 1)) {
            at_ += 2;
            f.required = true;
        } else if (acceptWord("NULL")) {
        } else if (acceptWord("DEFAULT")) {
            const Token& t = peek();
            if (t.kind == TokenKind::String)
                f.defaultValue = QLatin1Char('"') + QString(t.text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            else if (t.kind == TokenKind::Date)
                f.defaultValue = QLatin1Char('#') + t.text + QLatin1Char('#');
            else if (t.kind == TokenKind::Integer || t.kind == TokenKind::Real || t.kind == TokenKind::Word)
                f.defaultValue = t.text;
            else if (t.kind == TokenKind::Symbol && t.text == QLatin1String("-") && (peek(1).kind == TokenKind::Integer || peek(1).kind == TokenKind::Real)) {
                ++at_;
                f.defaultValue = QLatin1Char('-') + peek().text;
            } else
                fail(QStringLiteral("expected a default value"));
            ++at_;
        } else if (acceptWord("CONSTRAINT")) {
            const QString cname = anyName("a constraint name");
            IndexDef def = constraintDef(cname);
            def.fields = {IndexField{f.name, false}};
            if (constraints)
                constraints->push_back(def);
        } else if (isWord("PRIMARY") || isWord("UNIQUE")) {
            IndexDef def = constraintDef(isWord("PRIMARY") ? QStringLiteral("PrimaryKey") : f.name);
            def.fields = {IndexField{f.name, false}};
            if (constraints)
                constraints->push_back(def);
        } else {
            break;
        }
    }
    return f;
}

// PRIMARY KEY | UNIQUE, without the field list.
IndexDef Parser::constraintDef(const QString& cname)
{
    IndexDef def;
    def.name = cname;
    if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        def.primary = true;
        def.unique = true;
        def.required = true;
    } else if (acceptWord("UNIQUE")) {
        def.unique = true;
    } else if (isWord("REFERENCES") || isWord("FOREIGN")) {
        unsupported(QStringLiteral("a relationship (REFERENCES)"));
    } else {
        fail(QStringLiteral("expected PRIMARY KEY or UNIQUE"));
    }
    return def;
}

std::vector<IndexField> Parser::indexFields()
{
    std::vector<IndexField> fields;
    expectSymbol("(");
    do {
        IndexField f;
        f.name = anyName("a field name");
        if (acceptWord("DESC"))
            f.descending = true;
        else
            acceptWord("ASC");
        fields.push_back(f);
    } while (acceptSymbol(","));
    expectSymbol(")");
    return fields;
}

Statement Parser::create()
{
    expectWord("CREATE");
    Statement st;
    DdlCommand cmd;
    if (acceptWord("TABLE")) {
        st.kind = StatementKind::CreateTable;
        cmd.action = DdlCommand::Action::CreateTable;
        cmd.table = anyName("a table name");
        expectSymbol("(");
        do {
            if (acceptWord("CONSTRAINT")) {
                const QString cname = anyName("a constraint name");
                IndexDef def = constraintDef(cname);
                def.fields = indexFields();
                cmd.indexes.push_back(def);
            } else {
                FieldInfo f = columnDef(&cmd.indexes);
                f.ordinal = int(cmd.fields.size());
                cmd.fields.push_back(f);
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
    } else {
        const bool unique = acceptWord("UNIQUE");
        expectWord("INDEX");
        st.kind = StatementKind::CreateIndex;
        cmd.action = DdlCommand::Action::CreateIndex;
        IndexDef def;
        def.name = anyName("an index name");
        def.unique = unique;
        expectWord("ON");
        cmd.table = anyName("a table name");
        def.fields = indexFields();
        if (acceptWord("WITH")) {
            for (;;) {
                if (acceptWord("PRIMARY")) {
                    def.primary = true;
                    def.unique = true;
                    def.required = true;
                } else if (isWord("DISALLOW") && isWord("NULL", 1)) {
                    at_ += 2;
                    def.required = true;
                } else if (isWord("IGNORE") && isWord("NULL", 1)) {
                    at_ += 2;
                    def.ignoreNulls = true;
                } else {
                    break;
                }
            }
        }
        cmd.indexes.push_back(def);
    }
    st.ddl = cmd;
    return st;
}

Statement Parser::alter()
{
    expectWord("ALTER");
    expectWord("TABLE");
    Statement st;
    st.kind = StatementKind::AlterTable;
    DdlCommand cmd;
    cmd.table = anyName("a table name");
    if (acceptWord("ADD")) {
        if (acceptWord("CONSTRAINT")) {
            cmd.action = DdlCommand::Action::CreateIndex;
            const QString cname = anyName("a constraint name");
            IndexDef def = constraintDef(cname);
            def.fields = indexFields();
            cmd.indexes.push_back(def);
        } else if (isWord("PRIMARY") || isWord("UNIQUE")) {
            cmd.action = DdlCommand::Action::CreateIndex;
            IndexDef def = constraintDef(isWord("PRIMARY") ? QStringLiteral("PrimaryKey") : QString());
            def.fields = indexFields();
            if (def.name.isEmpty())
                def.name = def.fields.front().name;
            cmd.indexes.push_back(def);
        } else {
            acceptWord("COLUMN");
            cmd.action = DdlCommand::Action::AddColumn;
            std::vector<IndexDef> constraints;
            cmd.fields.push_back(columnDef(&constraints));
            if (!constraints.empty())
                unsupported(QStringLiteral("an index in ALTER TABLE ... ADD COLUMN"));
        }
    } else if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT")) {
            cmd.action = DdlCommand::Action::DropIndex;
            cmd.indexName = anyName("a constraint name");
        } else {
            acceptWord("COLUMN");
            cmd.action = DdlCommand::Action::DropColumn;
            cmd.column = anyName("a field name");
        }
    } else if (acceptWord("ALTER")) {
        acceptWord("COLUMN");
        cmd.action = DdlCommand::Action::AlterColumn;
        std::vector<IndexDef> constraints;
        cmd.fields.push_back(columnDef(&constraints));
        if (!constraints.empty())
            unsupported(QStringLiteral("an index in ALTER TABLE ... ALTER COLUMN"));
    } else {
        fail(QStringLiteral("expected ADD, DROP or ALTER"));
    }
    st.ddl = cmd;
    return st;
}

Statement Parser::drop()
{
    expectWord("DROP");
    Statement st;
    DdlCommand cmd;
    if (acceptWord("TABLE")) {
        st.kind = StatementKind::DropTable;
        cmd.action = DdlCommand::Action::DropTable;
        cmd.table = anyName("a table name");
    } else if (acceptWord("INDEX")) {
        st.kind = StatementKind::DropIndex;
        cmd.action = DdlCommand::Action::DropIndex;
        cmd.indexName = anyName("an index name");
        expectWord("ON");
        cmd.table = anyName("a table name");
    } else {
        fail(QStringLiteral("expected TABLE or INDEX"));
    }
    st.ddl = cmd;
    return st;
}

// --- expressions ----------------------------------------------------------------------------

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

ExprPtr Parser::compareExpr()
{
    ExprPtr e = concatExpr();
    for (;;) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
                                            t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            const QString op = next().text;
            e = binary(op, std::move(e), concatExpr());
            continue;
        }
        bool negated = false;
        size_t ahead = 0;
        if (isWord("NOT") && (isWord("IN", 1) || isWord("LIKE", 1) || isWord("BETWEEN", 1))) {
            negated = true;
            ahead = 1;
        }
        if (isWord("IS", 0)) {
            ++at_;
            const bool isNot = acceptWord("NOT");
            expectWord("NULL");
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

ExprPtr Parser::powExpr()
{
    Nest nest(*this);
    ExprPtr e = primary();
    while (isSymbol("^")) {
        ++at_;
        ExprPtr rhs;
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
    case TokenKind::Integer:
        ++at_;
        return make(ExprKind::Integer, t.text, t.pos);
    case TokenKind::Real:
        ++at_;
        return make(ExprKind::Real, t.text, t.pos);
    case TokenKind::String:
        ++at_;
        return make(ExprKind::Text, t.text, t.pos);
    case TokenKind::Date:
        ++at_;
        return make(ExprKind::Date, t.text, t.pos);
    case TokenKind::Param:
        ++at_;
        return make(ExprKind::Param, QString(), t.pos);
    case TokenKind::Symbol:
        if (t.text == QLatin1String("(")) {
            ++at_;
            if (isWord("SELECT")) {
                auto e = make(ExprKind::Subquery, QString(), t.pos);
                e->select = select(false);
                expectSymbol(")");
                return e;
            }
            ExprPtr e = expr();
            expectSymbol(")");
            return e;
        }
        fail(QStringLiteral("expected an expression"));
    case TokenKind::End:
        fail(QStringLiteral("expected an expression"));
    case TokenKind::Word:
    case TokenKind::Bracketed:
        break;
    }

    if (t.kind == TokenKind::Word) {
        if (isWord("NULL")) {
            ++at_;
            return make(ExprKind::Null, QString(), t.pos);
        }
        if (isWord("TRUE") || isWord("FALSE")) {
            ++at_;
            return make(ExprKind::Bool, t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QStringLiteral("0"), t.pos);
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
    if ((isSymbol(".") || isSymbol("!")) && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::Bracketed)) {
        ++at_;
        const Token& f = next();
        e->qualifier = e->text;
        e->text = f.text;
        e->bracketed = f.kind == TokenKind::Bracketed;
    }
    return e;
}

} // namespace

Statement ParseStatement(const QString& text)
{
    Parser p(text, errSyntaxInExpression);
    return p.statement();
}

ExprPtr ParseCriteria(const QString& text)
{
    Parser p(text, errSyntaxInCriteria);
    return p.criteria();
}

} // namespace ks::db::sql
