// ksql: a command-line shell for engine files. Runs statements in the program's SQL dialect from
// the arguments or standard input and prints result rows as tab-separated text with a header.
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Password.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace ks::db;

namespace {

// Opens one engine file and passes each statement, from the arguments or standard input, to run,
// which sends text starting with a dot to meta and the rest to the engine. Rows come back through
// printRows, with cell turning each value into text. Errors inside run are printed on the same
// stream as the rows and become a false result, so later statements still run and the exit status
// ends up 1. A file that cannot be opened or created ends the program before standard input is
// read.
QTextStream out(stdout);
QTextStream err(stderr);

// Null and Empty both print as nothing, so in the output they look the same as a zero-length
// string. Dates, binary values and booleans return early and skip the escaping below, which is
// needed only for text that may hold separators.
QString cell(const Variant& v) {
    switch (v.type()) {
    case VarType::Null:
    case VarType::Empty: return QString();
    case VarType::Boolean: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case VarType::Date: return CanonicalDateText(v.toDateValue());
    case VarType::Binary: return QString::fromLatin1(v.toBinary().toHex());
    default: break;
    }
    QString s = v.toString();
    // The backslash has to be doubled first. A tab then prints as one backslash and t, while a
    // stored backslash followed by t prints as two backslashes and t, so the two stay apart.
    // Doubling last would also double the backslashes added for tabs and newlines.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

// Reads from the recordset's current position and leaves it at the end. A result without rows
// still prints its header line.
void printRows(Recordset& rs) {
    QStringList header;
    for (int i = 0; i < rs.FieldCount(); ++i) header << rs.Fields(i).Name();
    out << header.join(QLatin1Char('\t')) << '\n';
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i) row << cell(rs.Value(i));
        out << row.join(QLatin1Char('\t')) << '\n';
    }
}

void meta(Database& db, const QString& line) {
    // Only the first space splits the line, so a table name may hold spaces itself: ".fields My
    // Table" gives the command ".fields" and the argument "My Table".
    QString cmd = line.section(QLatin1Char(' '), 0, 0);
    QString arg = line.section(QLatin1Char(' '), 1).trimmed();
    if (cmd == QLatin1String(".tables")) {
        for (int i = 0; i < db.TableDefs().Count(); ++i) out << db.TableDefs()[i].Name() << '\n';
    } else if (cmd == QLatin1String(".fields")) {
        TableDef td = db.TableDefs()[arg];
        out << "name\ttype\tsize\tattributes\trequired\tzerolength\tdefault\n";
        for (int i = 0; i < td.Fields().Count(); ++i) {
            Field f = td.Fields()[i];
            // Flags print as -1 and 0, the same form cell gives boolean values in query results.
            out << f.Name() << '\t' << f.Type() << '\t' << f.Size() << '\t' << f.Attributes() << '\t' << (f.Required() ? -1 : 0)
                << '\t' << (f.AllowZeroLength() ? -1 : 0) << '\t' << f.DefaultValue() << '\n';
        }
    } else if (cmd == QLatin1String(".indexes")) {
        TableDef td = db.TableDefs()[arg];
        out << "name\tprimary\tunique\tignorenulls\tfields\n";
        for (int i = 0; i < td.Indexes().Count(); ++i) {
            Index ix = td.Indexes()[i];
            QStringList fields;
            // A leading minus marks a descending field, so an index on Last ascending and Birth
            // descending shows as "Last;-Birth".
            for (const auto& f : ix.Fields()) fields << (f.descending ? QStringLiteral("-") : QString()) + f.name;
            out << ix.Name() << '\t' << (ix.Primary() ? -1 : 0) << '\t' << (ix.Unique() ? -1 : 0) << '\t'
                << (ix.IgnoreNulls() ? -1 : 0) << '\t' << fields.join(QLatin1Char(';')) << '\n';
        }
    } else if (cmd == QLatin1String(".translate")) {
        out << db.Translate(arg) << '\n';
    } else {
        // Thrown as an EngineError so that run reports a mistyped command the way it reports a
        // failed statement, and the shell goes on with the next one.
        throw EngineError(errInvalidArgument, QStringLiteral("Unknown command %1").arg(cmd));
    }
}

// Returns false only for a reported EngineError or ks::Error; other exceptions leave the function.
// Blank text counts as success, which lets readStatements hand over an empty last statement.
bool run(Database& db, const QString& statement) {
    QString s = statement.trimmed();
    if (s.isEmpty()) return true;
    try {
        if (s.startsWith(QLatin1Char('.'))) {
            meta(db, s);
        } else {
            try {
                // The statement's kind is not parsed here: Execute is tried first, and
                // errCannotExecuteSelect is the sign that it returns rows and must be opened as a
                // recordset. Any other error is rethrown to the outer handlers.
                db.Execute(s);
                out << "ok " << db.RecordsAffected() << '\n';
            } catch (const EngineError& e) {
                if (e.number() != errCannotExecuteSelect) throw;
                Recordset rs = db.OpenRecordset(s, dbOpenSnapshot);
                printRows(rs);
            }
        }
    } catch (const EngineError& e) {
        out.flush();
        out << "error " << e.number() << ": " << e.description() << '\n';
        return false;
    } catch (const ks::Error& e) {
        out << "error " << e.number() << ": " << e.description() << '\n';
        return false;
    }
    out.flush();
    return true;
}

// Chooses between two input forms. If any line is a lone ";", the lines between such separators
// are joined into statements; otherwise each line is a statement of its own. "SELECT *", "FROM T",
// ";" gives one two-line statement and an empty last one, while the first two lines alone would
// give two statements.
QStringList readStatements() {
    QTextStream in(stdin);
    QStringList lines;
    while (!in.atEnd()) lines << in.readLine();
    bool separated = false;
    for (const QString& l : lines)
        if (l.trimmed() == QLatin1String(";")) separated = true;
    if (!separated) return lines;
    QStringList statements;
    QString cur;
    for (const QString& l : lines) {
        if (l.trimmed() == QLatin1String(";")) {
            statements << cur;
            cur.clear();
        } else {
            // The newline goes in only once cur holds text, so blank lines at the start of a
            // statement vanish while later ones stay.
            cur += (cur.isEmpty() ? QString() : QStringLiteral("\n")) + l;
        }
    }
    statements << cur;
    return statements;
}

// What ksql takes, for --help and for a call it cannot read.
const char* const kUsage = "usage: ksql [options] FILE [STATEMENT...]\n"
                           "Opens the engine file FILE and runs each STATEMENT in the program's SQL dialect; without\n"
                           "statements they are read from standard input, a line holding \";\" ending each one.\n"
                           "Rows are printed as tab-separated text with a header line.\n"
                           "\n"
                           "options:\n"
                           "  --exclusive    open FILE exclusively (other openers are refused while ksql runs)\n"
                           "  --password P   the file's password\n"
                           "  --create       make a new, empty FILE first (with password P when one is given)\n"
                           "  --help         show this text\n";

// Help that was asked for goes to standard output with status 0; a call that cannot be read gets
// the same text on standard error with status 2.
int usage(bool asked = false) {
    QTextStream& to = asked ? out : err;
    to << kUsage;
    to.flush();
    return asked ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool exclusive = false, create = false;
    QString password, file;
    QStringList statements;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Options count only until FILE is known. Everything after it is a statement, even text
        // beginning with "--", which the option tests would otherwise catch.
        if (file.isEmpty() && (a == QLatin1String("--help") || a == QLatin1String("-h"))) return usage(true);
        if (file.isEmpty() && a == QLatin1String("--exclusive"))
            exclusive = true;
        else if (file.isEmpty() && a == QLatin1String("--create"))
            create = true;
        else if (file.isEmpty() && a == QLatin1String("--password")) {
            // The increment steps onto the password itself, so a password that starts with "--" is
            // taken as it stands and not tried as an option.
            if (++i >= args.size()) return usage();
            password = args[i];
        } else if (file.isEmpty() && a.startsWith(QLatin1String("--"))) {
            err << "ksql: unknown option " << a << '\n';
            return usage();
        } else if (file.isEmpty())
            file = a;
        else
            statements << a;
    }
    if (file.isEmpty()) return usage();
    Database db;
    try {
        if (create) {
            db = DBEngine().CreateDatabase(file, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 64);
            if (!password.isEmpty()) db.NewPassword(QString(), password);
            // With --exclusive the handle from CreateDatabase stays in use. Without it the new
            // file is closed and opened again as shared, now with the password just set.
            if (!exclusive) {
                db.Close();
                db = DBEngine().OpenDatabase(file, false, false, ConnectText(password));
            }
        } else {
            db = DBEngine().OpenDatabase(file, exclusive, false, password.isEmpty() ? QString() : ConnectText(password));
        }
    } catch (const EngineError& e) {
        out << "error " << e.number() << ": " << e.description() << '\n';
        return 1;
    }
    if (statements.isEmpty()) statements = readStatements();
    bool ok = true;
    // run stands to the left of && so that it is called for every statement; the other way round,
    // the first failure would skip the rest.
    for (const QString& s : statements) ok = run(db, s) && ok;
    db.Close();
    out.flush();
    return ok ? 0 : 1;
}
