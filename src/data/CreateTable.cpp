/*
 * Makes database tables from their schema descriptions. Each public function passes a table name
 * to Create, which finds the specification and chooses the database, and CreateTableFromSpec does
 * the work. It first lines up the whole creation as a list of small steps, then runs them one by
 * one through RunHandledStep. A single answer function, steered by the error mode of the
 * specification, decides whether a failure repeats the step, passes over it or ends the creation.
 */
#include "data/CreateTable.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DefaultRows.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Host.h"

#include <functional>
#include <stdexcept>

namespace ks {

namespace {

// The defaults step that follows the append, given to the definition already (a
// change of an appended field rewrites the catalog, so the step then only confirms them).
void AppendField(const db::TableDef& td, const FieldSpec& spec, const TableSpec& table, SchemaDb target)
{
    // A size counts for text fields only; for other types the one in the specification is ignored
    // and 0 is passed.
    db::Field f = td.CreateField(QString::fromLatin1(spec.name), spec.type, spec.type == db::dbText ? spec.size : 0);
    // Added to the attributes the new field already has, so those are kept.
    if (spec.attributes)
        f.SetAttributes(f.Attributes() | spec.attributes);
    if (table.fixDefaults) {
        if (spec.type == db::dbText)
            f.SetAllowZeroLength(true);
        else if (spec.type == db::dbInteger || (spec.type == db::dbByte && target != SchemaDb::Report))
            f.SetDefaultValue(QStringLiteral("0"));
    }
    // The last setting wins: a default from the specification replaces the general "0" set above,
    // and a localized text replaces both. All of it has to happen before the field is appended.
    if (spec.defaultValue)
        f.SetDefaultValue(QString::fromLatin1(spec.defaultValue));
    if (spec.defaultTextId)
        f.SetDefaultValue(TextDefault(GetLocalText(spec.defaultTextId)));
    td.Fields().Append(f);
}

// Unlike its namesake in the conversion, this works on a table without rows, so stored values
// cannot refuse a unique index.
void AppendIndex(const db::TableDef& td, const IndexSpec& spec)
{
    db::Index ix = td.CreateIndex(QString::fromLatin1(spec.name));
    ix.SetPrimary(spec.primary);
    ix.SetUnique(spec.unique);
    if (spec.ignoreNulls)
        ix.SetIgnoreNulls(true);
    for (const IndexFieldSpec& f : spec.fields)
        ix.AppendField(QString::fromLatin1(f.name), f.descending);
    td.Indexes().Append(ix);
}

} // namespace

// The definition exists only in memory until the step that appends it to TableDefs. Giving up
// earlier leaves no table in the file; a failure in the defaults step, which comes later, gives
// false although the table is there.
bool CreateTableFromSpec(const TableSpec& spec, SchemaDb target)
{
    db::Database& d = DatabaseOf(target);
    db::TableDef td;
    bool defaultsFailed = false; // the defaults step returned false

    // The creation steps in their order; a failing step is retried or skipped as a whole.
    std::vector<std::function<void()>> steps;
    steps.emplace_back([&] { td = d.CreateTableDef(QString::fromLatin1(spec.name)); });
    // TD is captured by reference because it is still empty now and gets its definition only when
    // the first step runs. The field is a reference into SPEC, which outlives the steps.
    for (const FieldSpec& f : spec.fields)
        steps.emplace_back([&td, &f, &spec, target] { AppendField(td, f, spec, target); });
    for (const IndexSpec& ix : spec.indexes)
        steps.emplace_back([&td, &ix] { AppendIndex(td, ix); });
    steps.emplace_back([&] { d.TableDefs().Append(td); });
    if (spec.fixDefaults) {
        // The defaults functions report failure by returning false, while RunHandledStep reacts to
        // exceptions, hence the throw. Its text is not shown: the answer function sees the flag
        // and takes the recorded error instead.
        steps.emplace_back([&] {
            const QString name = QString::fromLatin1(spec.defaultsName ? spec.defaultsName : spec.name);
            const bool ok =
                target == SchemaDb::Report ? SetReportTableDefaults(name) : FixFieldDefaults(name, target == SchemaDb::System);
            defaultsFailed = !ok; // the failure it met is the pending error
            if (!ok)
                throw std::runtime_error("table defaults not set");
        });
    }
    if (spec.refreshAfter)
        steps.emplace_back([&] { d.TableDefs().Refresh(); });

    const QString source = QStringLiteral("basSetup.") + QLatin1String(spec.creator);
    bool anyFailed = false;
    const LookupFailureAnswer answer = [&] {
        const PendingError failure = defaultsFailed ? RecordedError() : CurrentError();
        // The check that called the creator names the most recent error in its message.
        if (!defaultsFailed)
            SetPendingError(failure.number, failure.description);
        // This mode shows the bare description and ends the creation, without the common handler
        // and without touching gErrSource or gErrAction.
        if (spec.errors == CreateErrors::PlainMessage) {
            ui::MsgBox(failure.description);
            return int(errLeave);
        }
        gErrSource = source;
        gErrAction = HandleError(true, failure);
        // The handler has shown the failure, but its answer is not followed here: a failed
        // defaults step ends the creation in this mode and in the remaining ones.
        if (spec.errors == CreateErrors::Report || defaultsFailed)
            return int(errLeave);
        // The remaining steps still run, yet the flag makes the final result false.
        if (spec.errors == CreateErrors::ContinueSteps) {
            anyFailed = true;
            return int(errContinue);
        }
        // The person decides: retry the step, skip it, or give up.
        return gErrAction;
    };
    for (const std::function<void()>& step : steps)
        if (!RunHandledStep(step, answer))
            return false;
    // A step passed over by the person's own choice does not set the flag, so the result can be
    // true with a field or index left out.
    return !anyFailed;
}

namespace {

bool Create(const char* name, bool reportCopy = false)
{
    const TableSpec* spec = FindTableSpec(QString::fromLatin1(name));
    // An unknown name is a programming mistake, so it is thrown to the caller and not put before
    // the person as a failed step.
    if (!spec)
        throw std::logic_error("no such table in the schema");
    // The report copy has its own form of the specification and goes to the report database;
    // otherwise the specification itself says which database gets the table.
    if (reportCopy)
        return CreateTableFromSpec(ReportCopyOf(*spec), SchemaDb::Report);
    return CreateTableFromSpec(*spec, spec->database);
}

} // namespace

// The functions without a parameter are used directly as table entries in CreateDatabase.cpp, so
// they have to stay callable with no arguments. Those with REPORTCOPY are wrapped in a lambda
// there.
bool CreateAgeGroupTable()
{
    return Create("AGEGROUPS");
}
bool CreateAthInfoTable()
{
    return Create("AthInfo");
}
bool CreateAthleteTable()
{
    return Create("Athlete");
}
bool CreateAthRecrTable(bool reportCopy)
{
    return Create("ATHRECR", reportCopy);
}
bool CreateAthRegTable()
{
    return Create("ATHREG");
}
bool CreateBracketTable()
{
    return Create("BRACKET");
}
bool CreateCoachesTable(bool reportCopy)
{
    return Create("COACHES", reportCopy);
}
bool CreateCodeTable(bool reportCopy)
{
    return Create("CODE", reportCopy);
}
bool CreateEntryTable()
{
    return Create("ENTRY");
}
bool CreateESplitsTable()
{
    return Create("ESPLITS");
}
bool CreateFavoritesTable()
{
    return Create("FAVORITES");
}
bool CreateJournalTable()
{
    return Create("JOURNAL");
}
bool CreateMeetTable(bool reportCopy)
{
    return Create("MEET", reportCopy);
}
bool CreateMtEventTable()
{
    return Create("MTEVENT");
}
bool CreateMtEventETable()
{
    return Create("MTEVENTE");
}
bool CreateOptionsTable()
{
    return Create("OPTIONS");
}
bool CreateRecNameTable()
{
    return Create("RECNAME");
}
bool CreateRecordTable()
{
    return Create("RECORDS");
}
bool CreateRelayTable()
{
    return Create("RELAY");
}
bool CreateResultTable()
{
    return Create("RESULT");
}
bool CreateSplitsTable()
{
    return Create("SPLITS");
}
bool CreateStdNameTable()
{
    return Create("STDNAME");
}
bool CreateTeamTable(bool reportCopy)
{
    return Create("TEAM", reportCopy);
}
bool CreateTMRegTable()
{
    return Create("TMREG");
}
bool CreateCustomRptsTable()
{
    return Create("CUSTOMRPTS");
}
bool CreateRptOrderTable()
{
    return Create("REPORTORDER");
}
bool CreateCustomAthleteLayoutTable()
{
    return Create("CustomLayout");
}
bool CreateCustomLayoutValuesTable()
{
    return Create("CustomLayoutValues");
}

bool CreateCustomLayoutFieldsTable()
{
    if (!Create("CustomLayoutFields"))
        return false;
    // Missing rows are only reported. The table itself exists by now, so the result stays true and
    // CheckMainDatabase goes on to the next one.
    if (!FillCustomLayoutFields())
        ui::MsgBox(GetLocalText(3170, "Problem populating Custom Reports Fields"), ui::vbOKOnly);
    return true;
}

// This function and the three after it name no database; it comes from the specification, as for
// the tables above.
bool CreateSysCountryTable()
{
    return Create("Country");
}
bool CreateSysStateTable()
{
    return Create("States");
}
bool CreateSysSettingsTable()
{
    return Create("Settings");
}
bool CreateSysReminderTable()
{
    return Create("Reminders");
}

} // namespace ks
