// DDL: CREATE, ALTER and DROP of tables and indexes, their fields and constraints.
#include "platform/db/sql/Parser.h"

namespace ks::db::sql::parser {

namespace {

// What a type name in DDL stands for. The size is what a field gets when the statement gives none,
// and 0 marks the memo and binary types, which have no set size.
struct TypeWord {
    const char* word;
    int type;
    int size;
    int attributes;
};

// Several spellings share one engine type. INTEGER and INT mean the 4-byte dbLong here, while
// dbInteger is the 2-byte type reached by SHORT or SMALLINT. COUNTER differs from LONG only in the
// added dbAutoIncrField.
const TypeWord kTypeWords[] = {
    // clang-format off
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
    // clang-format on
};

} // namespace

// Reads a name, a type, an optional size and then any options, and stops at the first token it
// does not know, which the caller must accept or reject. Indexes declared on the field go to
// constraints, not into the FieldInfo.
FieldInfo Parser::columnDef(std::vector<IndexDef>* constraints)
{
    FieldInfo f;
    f.name = anyName("a field name");
    // The type must be a bare word, so a bracketed one such as [LONG] is refused.
    if (peek().kind != TokenKind::Word)
        fail(QStringLiteral("expected a data type"));
    const Token typeTok = next();
    const TypeWord* tw = nullptr;
    for (const TypeWord& w : kTypeWords)
        if (typeTok.text.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            tw = &w;
    // The type is already consumed, so fail() will quote what follows it; the message therefore
    // names the type itself.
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
        // Only a text field takes its size from the number: VARCHAR(50) gives size 50, and plain
        // VARCHAR keeps 255 from the table.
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
    // Options may come in any order. A plain NULL is consumed and changes nothing, so it does not
    // undo an earlier NOT NULL.
    for (;;) {
        // Both words are checked before either is consumed, so a lone NOT ends the loop and is
        // left for the caller to reject.
        if (isWord("NOT") && isWord("NULL", 1)) {
            at_ += 2;
            f.required = true;
        } else if (acceptWord("NULL")) {
        } else if (acceptWord("DEFAULT")) {
            // The default is stored as expression text, not as a value, so literals get their
            // delimiters back. A string is always rewritten with double quotes and inner ones
            // doubled: 'say "hi"' becomes "say ""hi""".
            const Token& t = peek();
            if (t.kind == TokenKind::String)
                f.defaultValue =
                    QLatin1Char('"') + QString(t.text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            else if (t.kind == TokenKind::Date)
                f.defaultValue = QLatin1Char('#') + t.text + QLatin1Char('#');
            else if (t.kind == TokenKind::Integer || t.kind == TokenKind::Real || t.kind == TokenKind::Word)
                f.defaultValue = t.text;
            else if (t.kind == TokenKind::Symbol && t.text == QLatin1String("-")
                     && (peek(1).kind == TokenKind::Integer || peek(1).kind == TokenKind::Real)) {
                // Steps over the minus so that peek() gives the number; -5 is stored as the text
                // -5.
                ++at_;
                f.defaultValue = QLatin1Char('-') + peek().text;
            } else
                fail(QStringLiteral("expected a default value"));
            // Consumes the last token of the default: the number after a minus, otherwise the
            // single token that was the value.
            ++at_;
        } else if (acceptWord("CONSTRAINT")) {
            const QString cname = anyName("a constraint name");
            IndexDef def = constraintDef(cname);
            // A constraint written on a field has no field list of its own, so it covers just this
            // field, ascending.
            def.fields = {IndexField{f.name, false}};
            if (constraints)
                constraints->push_back(def);
        } else if (isWord("PRIMARY") || isWord("UNIQUE")) {
            // The word is only tested, not consumed, because constraintDef() needs to read it.
            // Without a given name a primary key is called PrimaryKey and a unique index takes the
            // field's name, so Code TEXT UNIQUE gives an index called Code.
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
    // The fields are left empty here. Each caller fills them in, from the column or from
    // indexFields().
    IndexDef def;
    def.name = cname;
    if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        // A primary key also sets unique and required, so code that reads the definition need not
        // derive them from primary.
        def.primary = true;
        def.unique = true;
        def.required = true;
    } else if (acceptWord("UNIQUE")) {
        // Unique alone does not make the field required.
        def.unique = true;
    } else if (isWord("REFERENCES") || isWord("FOREIGN")) {
        unsupported(QStringLiteral("a relationship (REFERENCES)"));
    } else {
        fail(QStringLiteral("expected PRIMARY KEY or UNIQUE"));
    }
    return def;
}

// Reads a parenthesised list of at least one field, so callers may use front() on the result. An
// empty pair of parentheses fails at the name.
std::vector<IndexField> Parser::indexFields()
{
    std::vector<IndexField> fields;
    expectSymbol("(");
    do {
        IndexField f;
        // The name is read before the direction and may be any word, so (Desc DESC) is a
        // descending index on a field called Desc.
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

// Builds one DdlCommand for either form. A new table carries its fields and its indexes together,
// while CREATE INDEX fills in a single index and no fields.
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
            // Within the list a bare CONSTRAINT always begins a table constraint, so a field of
            // that name has to be written in brackets. Unlike a constraint on a field, this one
            // brings its own field list and can span several fields.
            if (acceptWord("CONSTRAINT")) {
                const QString cname = anyName("a constraint name");
                IndexDef def = constraintDef(cname);
                def.fields = indexFields();
                cmd.indexes.push_back(def);
            } else {
                // Indexes declared on the field join those of the table constraints in one list,
                // in the order they are written.
                FieldInfo f = columnDef(&cmd.indexes);
                // Set before the field is added, so ordinals count from 0, and a constraint
                // between two fields does not use one up. In (Id COUNTER PRIMARY KEY, Code TEXT)
                // Id gets 0 and Code 1.
                f.ordinal = int(cmd.fields.size());
                cmd.fields.push_back(f);
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
    } else {
        // UNIQUE belongs to an index alone, so after it only INDEX is accepted and CREATE UNIQUE
        // TABLE fails.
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
            // Options follow one another without commas. Each only switches flags on, so their
            // order does not matter and PRIMARY also makes an index unique that was created
            // without UNIQUE.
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

// The kind is AlterTable for every form; the action in the DdlCommand tells what is to be done.
// Constraints are handled as indexes, so adding or dropping one gives CreateIndex or DropIndex.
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
            // An unnamed unique constraint can be named only after its fields are read, and takes
            // the first one: ADD UNIQUE (A, B) creates an index called A.
            if (def.name.isEmpty())
                def.name = def.fields.front().name;
            cmd.indexes.push_back(def);
        } else {
            // COLUMN is optional, so the result is ignored. A field that is itself called Column
            // must be written in brackets or follow the keyword.
            acceptWord("COLUMN");
            cmd.action = DdlCommand::Action::AddColumn;
            // columnDef() accepts PRIMARY KEY and UNIQUE on any field. They are collected here
            // only to be detected, since this command carries a field and no index; leaving them
            // out silently would lose the constraint.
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
        // Uses the same syntax as a new field, so the type must be given again even when only the
        // size or an option changes.
        cmd.fields.push_back(columnDef(&constraints));
        if (!constraints.empty())
            unsupported(QStringLiteral("an index in ALTER TABLE ... ALTER COLUMN"));
    } else {
        fail(QStringLiteral("expected ADD, DROP or ALTER"));
    }
    st.ddl = cmd;
    return st;
}

// Dropping an index needs ON and the table as well as the index name, while dropping a table needs
// just its name. Trailing text is left for finish() to reject.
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

} // namespace ks::db::sql::parser
