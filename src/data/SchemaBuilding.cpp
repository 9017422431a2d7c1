/*
 * Reads and changes the layout of existing tables through the engine's table, field and index
 * collections. The helpers work on three shared database globals, which must be open before a call
 * reaches them. Errors take three routes: the defaults walk keeps them as the pending error,
 * adding a field shows a message for each failed step, and the existence tests and index creators
 * let them pass to the caller. The TEAM_REG step combines these helpers with a column conversion.
 */
#include "data/SchemaBuilding.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/ColumnConversion.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Host.h"

namespace ks {

// Returns the global itself, not a copy. AddField casts a plain int to get here, so a number other
// than 1 or 2 ends at the team database.
db::Database& DatabaseOf(SchemaDb which)
{
    switch (which) {
    case SchemaDb::Report: return gRptDb;
    case SchemaDb::System: return gSysDb;
    case SchemaDb::Team: break;
    }
    return gDb;
}

// The text 5" becomes "5""" and an empty text becomes a pair of quotes.
QString TextDefault(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Stops at the first engine error; fields changed before it stay changed. A second run passes over
// them, since a property is written only where it differs.
bool WalkDefaults(db::Database& d, const QString& table, bool byteDefaults)
{
    try {
        const db::TableDef td = d.TableDefs().Item(table);
        const db::FieldCollection fields = td.Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            db::Field f = fields.Item(i);
            const int type = f.Type();
            // Each change of an appended field rewrites the catalog: change only what differs.
            if (type == db::dbText) {
                if (!f.AllowZeroLength())
                    f.SetAllowZeroLength(true);
            } else if (type == db::dbInteger || (byteDefaults && type == db::dbByte)) {
                if (f.DefaultValue() != QLatin1String("0"))
                    f.SetDefaultValue(QStringLiteral("0"));
            }
        }
        return true;
    } catch (const db::EngineError& e) {
        SetPendingError(e.number(), e.description());
        return false;
    }
}

// Only the stored name is upper-cased here: ATHLETE finds a table named Athlete, while Athlete as
// the argument finds nothing.
bool TableNamed(db::Database& d, const QString& upperName)
{
    const db::TableDefCollection tables = d.TableDefs();
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Item(i).Name().toUpper() == upperName)
            return true;
    return false;
}

db::TableDef TeamTable(const QString& name)
{
    return gDb.TableDefs().Item(name);
}

} // namespace

bool FixFieldDefaults(const QString& table, bool systemDb)
{
    return WalkDefaults(systemDb ? gSysDb : gDb, table, true);
}

bool SetReportTableDefaults(const QString& table)
{
    return WalkDefaults(gRptDb, table, false);
}

bool AddField(int selector, const QString& table, int type, const QString& field, int size, const QString& defaultValue)
{
    db::Database& d = DatabaseOf(static_cast<SchemaDb>(selector));
    bool ok = true;
    // Each step is tried even after an earlier one failed, and each failure says so once.
    auto step = [&](auto&& body) {
        try {
            body();
        } catch (const db::EngineError&) {
            ok = false;
            ui::MsgBox(GetLocalText(3105, "Problem adding Field: ") + field + GetLocalText(3106, " to Table: ") + table
                           + GetLocalText(1497, "."),
                       ui::vbOKOnly);
        }
    };

    db::TableDef td;
    step([&] { td = d.TableDefs().Item(table); });
    bool exists = false;
    step([&] {
        const db::FieldCollection fields = td.Fields();
        for (int i = 0; i < fields.Count(); ++i)
            if (fields.Item(i).Name().toUpper() == field.toUpper())
                exists = true;
    });
    // Only the name counts: an existing field of another type or size is also a success, and its
    // rows keep their values.
    if (exists)
        return true;

    db::Field f;
    step([&] {
        // Size and default are used for Text alone; for other types both are ignored.
        if (type == db::dbText) {
            f = td.CreateField(field, db::dbText, size);
            f.SetAllowZeroLength(true);
            if (!defaultValue.isEmpty())
                f.SetDefaultValue(TextDefault(defaultValue));
        } else {
            f = td.CreateField(field, type);
        }
    });
    // The properties are set before this, so the field enters the table complete and the catalog
    // is not rewritten for each of them.
    step([&] { td.Fields().Append(f); });
    // Rows that were there before hold Null in the new column, as a default only serves rows added
    // later. With an empty default this writes the zero-length text, which the field accepts
    // because of SetAllowZeroLength above.
    if (type == db::dbText && selector == static_cast<int>(SchemaDb::Team)) {
        step([&] {
            // The default is bound, never spliced into the statement.
            d.Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::BracketName(table), db::BracketName(field)),
                      db::dbFailOnError, db::Params{db::Variant(defaultValue)});
        });
    }
    return ok;
}

bool TableExists(const QString& name)
{
    return TableNamed(gDb, name);
}

bool SystemTableExists(const QString& name)
{
    return TableNamed(gSysDb, name);
}

bool ReportTableExists(const QString& name)
{
    return TableNamed(gRptDb, name);
}

// The argument must be upper-case: MTEV finds the index MtEv, but MtEv does not.
bool IndexExists(const QString& table, const QString& index)
{
    const db::IndexCollection indexes = TeamTable(table).Indexes();
    for (int i = 0; i < indexes.Count(); ++i)
        if (indexes.Item(i).Name().toUpper() == index)
            return true;
    return false;
}

// The three fields form one key, so two rows may share Meet and MtEv as long as MtEvX differs.
// Existing rows that repeat a whole key make Append fail. The fields go in before Append, in key
// order.
void CreateMtEvIndex()
{
    const db::TableDef td = TeamTable(QStringLiteral("MtEventE"));
    db::Index ix = td.CreateIndex(QStringLiteral("MtEv"));
    ix.SetUnique(true);
    ix.SetPrimary(false);
    ix.AppendField(QStringLiteral("Meet"));
    ix.AppendField(QStringLiteral("MtEv"));
    ix.AppendField(QStringLiteral("MtEvX"));
    td.Indexes().Append(ix);
}

void CreateIdNoIndex()
{
    const db::TableDef td = TeamTable(QStringLiteral("Athlete"));
    db::Index ix = td.CreateIndex(QStringLiteral("ID_NO"));
    // Not unique, so several athletes may have the same ID_NO or none.
    ix.SetUnique(false);
    ix.SetPrimary(false);
    ix.AppendField(QStringLiteral("ID_NO"));
    td.Indexes().Append(ix);
}

namespace {

// False also when the table has no TEAM_REG field at all.
bool TeamRegIsByte(const QString& table)
{
    const db::FieldCollection fields = TeamTable(table).Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const db::Field f = fields.Item(i);
        if (f.Name().toUpper() == QLatin1String("TEAM_REG") && f.Type() == db::dbByte)
            return true;
    }
    return false;
}

} // namespace

void RetypeTeamRegFields()
{
    const std::pair<QString, QString> tables[] = {{QStringLiteral("Team"), QStringLiteral("TEAM")},
                                                  {QStringLiteral("TMREG"), QStringLiteral("TMREG")}};
    for (const auto& [addName, convertName] : tables) {
        if (TeamRegIsByte(convertName))
            return;
        // TEAM_REG1 is the Integer column the conversion works with, so it must exist first.
        // AddField also answers true when the column is already there, and the conversion then
        // goes ahead; if adding it fails, this table is left unconverted.
        if (AddField(0, addName, db::dbInteger, QStringLiteral("TEAM_REG1"), 0))
            ConvertColumn(gDb, convertName, QStringLiteral("TEAM_REG"), QStringLiteral("TEAM_REG1"), 1,
                          QStringLiteral("TEAM_REG"));
    }
}

} // namespace ks
