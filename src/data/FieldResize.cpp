/*
 * Changes the structure of tables that already hold rows: text fields are resized by rebuilding
 * them, RESULT gains EV_SPEC and its two indexes, and the standards tables gain DIVISION and their
 * search indexes. Two wrappers decide what an engine error does to a step: Reporting shows it and
 * goes on, Quietly just goes on. Order matters, because a field must exist before an index can
 * contain it, and the ranks are recomputed only after RESULT's indexes have been rebuilt.
 */
#include "data/FieldResize.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/SchemaBuilding.h"
#include "data/RankPasses.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Host.h"

#include <functional>

namespace ks {

namespace {

void ShowEngineError(const db::EngineError& e)
{
    ui::MsgBox(e.description(), ui::vbOKOnly);
}

// Runs STEP; an engine failure shows the engine's text and the caller goes on.
bool Reporting(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::EngineError& e) {
        ShowEngineError(e);
        return false;
    }
}

// Runs STEP; an engine failure is passed over without a word.
void Quietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (const db::EngineError&) {}
}

// FIELD of TABLE rebuilt as Text(SIZE) through the temporary field TEMPNAME. The whole change is
// one transaction: the engine takes structure changes inside one, and a rollback restores the
// table's layout and values, so a failed copy, drop or rename never leaves a half-copied column,
// a stray temporary field or a missing one.
bool RebuildTextField(db::Database& d, const QString& table, const QString& field, int size, QString tempName)
{
    // The temporary field must not share the name of the field being rebuilt, whatever the case of
    // its letters: for a field "NewField" the temporary name becomes "NEWFIELD2".
    if (field.compare(tempName, Qt::CaseInsensitive) == 0)
        tempName += QLatin1Char('2');
    try {
        db::Transaction transaction(d);
        db::TableDef td = d.TableDefs().Item(table);
        // Keeps the spelling stored in the table, so the final rename restores it even if the
        // caller wrote the name in another case.
        const QString oldName = td.Fields().Item(field).Name();
        // A temporary field left by an interrupted resize of an older program holds at most a
        // partial copy: the old field is the one to keep.
        if (td.Fields().Contains(tempName))
            td.Fields().Delete(tempName);
        db::Field nf = td.CreateField(tempName, db::dbText, size);
        // Set before the copy, because an empty string in the old field would otherwise be refused
        // by the new one.
        nf.SetAllowZeroLength(true);
        td.Fields().Append(nf);
        // dbFailOnError turns a value that cannot be copied into an error. Without it the update
        // could pass over that row, and the old field would then be deleted with its value.
        d.Execute(QStringLiteral("UPDATE %1 SET %2=%3 ;")
                      .arg(db::BracketName(td.Name()), db::BracketName(tempName), db::BracketName(oldName)),
                  db::dbFailOnError);
        td = d.TableDefs().Item(table);
        // The old field has to go first, since a table cannot hold two fields of one name.
        td.Fields().Delete(oldName);
        td.Fields().Item(tempName).SetName(oldName);
        transaction.commit();
        return true;
    } catch (const db::EngineError& e) {
        ShowEngineError(e);
        return false;
    }
}

// The index is neither primary nor unique, so rows with equal keys are accepted. The order of
// FIELDS is the sort order, and they must be added before the index is appended to the table.
void AppendIndex(const db::TableDef& td, const QString& name, const std::vector<db::IndexFieldDef>& fields)
{
    db::Index ix = td.CreateIndex(name);
    ix.SetPrimary(false);
    ix.SetUnique(false);
    for (const auto& f : fields)
        ix.AppendField(f.name, f.descending);
    td.Indexes().Append(ix);
}

std::vector<db::IndexFieldDef> Ascending(std::initializer_list<const char*> names)
{
    std::vector<db::IndexFieldDef> out;
    for (const char* n : names)
        out.push_back({QString::fromLatin1(n), false});
    return out;
}

} // namespace

// Only the table's own names are converted, so UPPERNAME must arrive in upper case; "ev_spec"
// would never match.
bool TeamFieldExists(const QString& table, const QString& upperName)
{
    const db::FieldCollection fields = gDb.TableDefs().Item(table).Fields();
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).Name().toUpper() == upperName)
            return true;
    return false;
}

bool ResizeTextField(const QString& table, const QString& field, int newSize, bool inSystemDb)
{
    db::Database& d = inSystemDb ? gSysDb : gDb;
    try {
        // The test is for the exact size, so a field already longer than NEWSIZE is rebuilt as
        // well. A missing table or field ends in the handler below, before anything is changed.
        if (d.TableDefs().Item(table).Fields().Item(field).Size() == newSize)
            return true;
    } catch (const db::EngineError& e) {
        ShowEngineError(e);
        return false;
    }
    return RebuildTextField(d, table, field, newSize, QStringLiteral("NEWFIELD"));
}

void ResizeAthInfoCity()
{
    try {
        // The size of CITY decides for both fields, yet each is then rebuilt in a transaction of
        // its own.
        if (gDb.TableDefs().Item(QStringLiteral("AthInfo")).Fields().Item(QStringLiteral("CITY")).Size() == 30)
            return;
    } catch (const db::EngineError& e) {
        ShowEngineError(e);
        return;
    }
    for (const char* f : {"CITY", "CITY2"})
        RebuildTextField(gDb, QStringLiteral("ATHINFO"), QString::fromLatin1(f), 30, QStringLiteral("NEWCITY"));
}

void EnlargeEmailFields()
{
    for (const char* f : {"EMAIL", "EMAIL2", "EMAILATHLETE", "EMAIL1P2", "EMAIL2P2"}) {
        Reporting([&] {
            // A failure gives two messages, the engine's own from ResizeTextField and then this
            // general one, and the loop goes on to the next field.
            if (!ResizeTextField(QStringLiteral("ATHINFO"), QString::fromLatin1(f), 50, false))
                ui::MsgBox(GetLocalText(1548, "Error adjusting size of Email field."), ui::vbOKOnly);
        });
    }
}

void AddResultEvSpec()
{
    if (TeamFieldExists(QStringLiteral("RESULT"), QStringLiteral("EV_SPEC")))
        return;
    AddField(0, QStringLiteral("RESULT"), db::dbText, QStringLiteral("EV_SPEC"), 12);
    RecreateFastIndexes();
}

bool AddResultEvSpecFromEvents()
{
    if (TeamFieldExists(QStringLiteral("RESULT"), QStringLiteral("EV_SPEC")))
        return true;
    if (AddField(0, QStringLiteral("RESULT"), db::dbText, QStringLiteral("EV_SPEC"), 12)) {
        // The notes are copied before the rebuild, so the new indexes are built over the filled
        // field.
        CopyResultEvSpec();
        RecreateFastIndexes();
    }
    return false;
}

// The inner join leaves a result without a matching meet event as it is. Engine errors reach the
// caller.
void CopyResultEvSpec()
{
    gDb.Execute(
        QStringLiteral("UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET RESULT.EV_SPEC=MTEVENT.EV_SPEC"));
}

void RecreateFastIndexes()
{
    const QString result = QStringLiteral("RESULT");
    // The old indexes are deleted first to free their names. Each step is wrapped separately, so
    // an index that was not there costs a message but does not keep the new ones from being built.
    Reporting([&] { gDb.TableDefs().Item(result).Indexes().Delete(QStringLiteral("Fast")); });
    Reporting([&] { gDb.TableDefs().Item(result).Indexes().Delete(QStringLiteral("FastField")); });
    Reporting([&] { gDb.TableDefs().Item(result).Refresh(); });
    Reporting([&] {
        AppendIndex(gDb.TableDefs().Item(result), QStringLiteral("Fast"),
                    Ascending({"Athlete", "I_R", "Distance", "Event", "Mark_YD", "EV_SPEC", "Rank"}));
    });
    // The same fields as "Fast" but without Mark_YD.
    Reporting([&] {
        AppendIndex(gDb.TableDefs().Item(result), QStringLiteral("FastField"),
                    Ascending({"Athlete", "I_R", "Distance", "Event", "EV_SPEC", "Rank"}));
    });
    Reporting([&] { gDb.TableDefs().Refresh(); });
    AddRank(MainWindowProgress());
    AddRankFieldEvents(MainWindowProgress());
}

std::vector<NamedIndex> StandardsSearchIndexes()
{
    const QString prefix[] = {QStringLiteral("Distance"), QStringLiteral("Event"), QStringLiteral("Ev_Spec"),
                              QStringLiteral("Sex"),      QStringLiteral("I_R"),   QStringLiteral("ENGLISH")};
    auto withPrefix = [&](std::initializer_list<db::IndexFieldDef> rest) {
        std::vector<db::IndexFieldDef> out;
        for (const QString& p : prefix)
            out.push_back({p, false});
        out.insert(out.end(), rest);
        return out;
    };
    // Lo_Age runs downwards so that, for one upper age, the narrower range comes first: 9 to 10
    // stands before 0 to 10.
    return {
        {QStringLiteral("Hi_Age"), withPrefix({{QStringLiteral("Hi_Age"), false}, {QStringLiteral("Lo_Age"), true}})},
        {QStringLiteral("Bracket"), withPrefix({{QStringLiteral("Bracket"), false}})},
        {QStringLiteral("Open"), withPrefix({{QStringLiteral("Division"), false}})},
    };
}

void AddStandardsIndexes()
{
    QStringList files;
    try {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("STDNAME"));
        while (!rs.Eof()) {
            files << rs.Value(QStringLiteral("StdFile")).nzString();
            rs.MoveNext();
        }
        // The names are collected and the recordset closed before any standards table is altered.
        rs.Close();
    } catch (const db::EngineError&) {
        return;
    }
    if (files.isEmpty())
        return;

    const std::vector<NamedIndex> indexes = StandardsSearchIndexes();

    for (const QString& file : files) {
        bool exists = false;
        // A blank name is refused before TableExists is asked. If the check itself fails, exists
        // stays false and the table is skipped.
        Quietly([&] { exists = !file.trimmed().isEmpty() && TableExists(file.toUpper()); });
        if (!exists)
            continue;
        // Quiet, because the table may have the field already. It comes before the indexes, since
        // "Open" contains DIVISION.
        Quietly([&] { AddField(0, file, db::dbText, QStringLiteral("DIVISION"), 3); });
        for (const auto& ix : indexes)
            Quietly([&] { gDb.TableDefs().Item(file).Indexes().Delete(ix.name); });
        // Unlike the deletions, where a missing index is expected, a failure to build one is
        // shown, and the remaining indexes and tables are still handled.
        for (const auto& ix : indexes)
            Reporting([&] { AppendIndex(gDb.TableDefs().Item(file), ix.name, ix.fields); });
    }
    Quietly([&] { gDb.TableDefs().Refresh(); });
}

} // namespace ks
