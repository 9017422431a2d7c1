/*
 * Builds the table of a standard set and writes the rows that describe standard sets and record
 * files. CreateStandardsTable and AddstandardDefinitionr do not call each other, so a new set
 * needs both; each tests the name with IsStandardSetName. The table builder catches engine errors
 * itself and shows them, while the row writers run as steps under the error handler and return
 * when it answers to leave. AddRecordDefinition also works in a transaction, and
 * gCurrentRecordFile both selects its row and receives the number of an added one.
 */
#include "data/StandardSets.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/RecentDatabases.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ml/StringTables.h"
#include "platform/ui/Host.h"

#include <QRegularExpression>

#include <optional>

namespace ks {

bool IsStandardSetName(const QString& name)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9]{1,4}$"));
    // The reserved word is refused in any letter case, so "mult" fails while "MUL" passes.
    return rule.match(name).hasMatch() && name.compare(QLatin1String("MULT"), Qt::CaseInsensitive) != 0;
}

bool CreateStandardsTable(const QString& name)
{
    if (!IsStandardSetName(name)) {
        ui::MsgBox(GetLocalText(9192, "The name of a standard set must be 1 to 4 letters or digits, and not MULT."));
        return false;
    }
    try {
        db::TableDef td = gDb.CreateTableDef(name);
        auto add = [&](const char* field, int type, int size = 0, int attributes = 0) {
            db::Field f = td.CreateField(QString::fromLatin1(field), type, size);
            // Attributes are set before the field is appended. Std alone passes one, which makes
            // it the counter that the primary key ZID is built on.
            if (attributes)
                f.SetAttributes(attributes);
            td.Fields().Append(f);
        };
        add("Std", db::dbLong, 0, db::dbAutoIncrField);
        add("Lo_Age", db::dbInteger);
        add("Hi_age", db::dbInteger);
        add("Score", db::dbLong);
        add("Distance", db::dbLong);
        add("Event", db::dbInteger);
        add("Sex", db::dbText, 1);
        add("I_R", db::dbText, 1);
        add("EV_SPEC", db::dbText, 12);
        add("ENGLISH", db::dbText, 1);
        add("BRACKET", db::dbInteger);
        add("DIVISION", db::dbText, 3);

        db::Index zid = td.CreateIndex(QStringLiteral("ZID"));
        zid.SetPrimary(true);
        zid.SetUnique(true);
        zid.AppendField(QStringLiteral("STD"));
        td.Indexes().Append(zid);
        // Each field named in this list has to be among those appended above, or the index cannot
        // be built.
        for (const NamedIndex& ix : StandardsSearchIndexes()) {
            db::Index index = td.CreateIndex(ix.name);
            for (const db::IndexFieldDef& f : ix.fields)
                index.AppendField(f.name, f.descending);
            td.Indexes().Append(index);
        }
        // Up to here the definition exists only in td, so a failure while building it leaves no
        // table behind.
        gDb.TableDefs().Append(td);
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description());
        return false;
    }
    // Takes the table by name and therefore follows the Append. A false result from here on does
    // not mean that the table is absent.
    if (!FixFieldDefaults(name, false)) {
        ui::MsgBox(RecordedError().description);
        return false;
    }
    try {
        gDb.TableDefs().Refresh();
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description());
        return false;
    }
    return true;
}

namespace {

// "A", "D" or "O" for the first, second or third entry of the age-grouping list that GROUPING is,
// in the current interface language or any other; empty when it is none of them.
QString GroupingCode(const QString& grouping)
{
    static const char* const codes[] = {"A", "D", "O"};
    auto lookIn = [&](const QString& list) {
        // "\r\n" comes first in the pattern, so a Windows line end splits once and adds no empty
        // entry that would shift the codes. With the English list, "age division" matches entry 1
        // and gives "D".
        const QStringList entries = list.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (int i = 0; i < 3 && i < entries.size(); ++i)
            if (entries.at(i).trimmed().compare(grouping.trimmed(), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(codes[i]);
        return QString();
    };
    // The current language is tried first; the others are searched only while no code has been
    // found.
    QString code = lookIn(GetLocalText(1305, "Age Group\nAge Division\nOpen"));
    for (int language : SupportedLanguages())
        if (code.isEmpty())
            code = lookIn(ml::StringTables::instance().text(1305, language));
    return code;
}

// Edits the row found, or adds one whose KEYFIELD is KEY.
void EditOrAdd(db::Recordset& rs, bool found, const QString& keyField, const db::Variant& key)
{
    // A found row keeps its own key and KEY is ignored, which lets AddRecordDefinition pass the
    // next free number in both cases. The caller sets the other fields and calls Update.
    if (found) {
        rs.Edit();
        return;
    }
    rs.AddNew();
    rs.SetValue(keyField, key);
}

} // namespace

void AddstandardDefinitionr(const QString& name, const QString& grouping, const QString& description, int betterThan)
{
    // A name that cannot name a table gets no row: CreateStandardsTable refuses it with its message.
    if (!IsStandardSetName(name))
        return;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.AddstandardDefinitionr"));
    db::Recordset rs;
    bool found = false;
    if (!RunHandledStep(
            [&] {
                rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME"), db::dbOpenDynaset);
                rs.FindFirst(QStringLiteral("StdFile=?"), db::Params{db::Variant(name)});
                found = !rs.NoMatch();
            },
            onFailure))
        return;
    if (!RunHandledStep(
            [&] {
                // Edit or AddNew belongs to the same step as Update, so a repeated step starts the
                // row afresh.
                EditOrAdd(rs, found, QStringLiteral("StdFile"), db::Variant(name));
                const QString code = GroupingCode(grouping);
                // A grouping that matches no entry leaves AgeGroups untouched, so an existing row
                // keeps its code.
                if (!code.isEmpty())
                    rs.SetValue(QStringLiteral("AgeGroups"), code);
                rs.SetValue(QStringLiteral("Descript"), description.trimmed());
                rs.SetValue(QStringLiteral("BetterThan"), betterThan != 0);
                rs.Update();
            },
            onFailure))
        return;
    // The recordset may be closed here if the handler chose to go on after a failed opening.
    if (rs.IsOpen())
        rs.Close();
}

// With 7 as the highest Record and gCurrentRecordFile 0 matching no row, row 8 is added, 8 becomes
// current and 8 is returned. With gCurrentRecordFile 5 and such a row present, row 5 is updated
// and stays current, yet the result is still 8.
qint32 AddRecordDefinition(const QString& description, const QString& grouping, const QString& flag, const QString& venue)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.AddRecordDefinition"));
    // The new number is read and written in one transaction, so two users never take the same.
    // Leaving takes it back.
    std::optional<db::Transaction> transaction;
    if (!RunHandledStep([&] { transaction.emplace(gDb); }, onFailure))
        return 0;

    // Declared after the transaction, so an early return destroys the recordset first and the
    // transaction after it.
    db::Recordset rs;
    // An empty RECNAME skips the search below, and the first file gets number 1.
    qint32 next = 1;
    bool found = false;
    if (!RunHandledStep(
            [&] {
                rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME ORDER BY Record"), db::dbOpenDynaset);
                if (!rs.Eof()) {
                    // The query sorts by Record, so the last row holds the highest number.
                    rs.MoveLast();
                    next = qint32(rs.Value(QStringLiteral("Record")).nzLong()) + 1;
                    rs.FindFirst(QStringLiteral("Record=?"), db::Params{db::Variant(gCurrentRecordFile)});
                    found = !rs.NoMatch();
                }
            },
            onFailure))
        return 0;
    bool added = false;
    if (!RunHandledStep(
            [&] {
                EditOrAdd(rs, found, QStringLiteral("Record"), db::Variant(next));
                added = !found;
                rs.SetValue(QStringLiteral("Descript"), description.trimmed());
                rs.SetValue(QStringLiteral("AgeGroups"), grouping);
                rs.SetValue(QStringLiteral("Flag"), flag == QLatin1String("x") ? QStringLiteral("X") : flag);
                rs.SetValue(QStringLiteral("OutDoor"), venue);
                rs.Update();
                rs.Close();
            },
            onFailure))
        return 0;
    if (!RunHandledStep([&] { transaction->commit(); }, onFailure))
        return 0;
    // Waits until the commit step is over: a return before it leaves gCurrentRecordFile as it was.
    if (added)
        gCurrentRecordFile = next;
    return next;
}

} // namespace ks
