/*
 * Gives a converted database its indexes from static lists of specifications. AddIndexes and
 * AddSchemaIndexes differ only in the list they walk: each hands one table after another to
 * MakeIndexes, then turns to the standards tables that STDNAME names. MakeIndexes runs AppendIndex
 * once per specification under the common error handler, so an answer given there concerns a
 * single index. The caller's RelaxedIndexes list is passed down through all of these and grows as
 * unique flags are dropped.
 */
#include "data/ConvertIndexes.h"

#include "base/HandledStep.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

using namespace schema;

QString Name(const char* text)
{
    return QString::fromLatin1(text);
}

// Makes SPEC on TD. Repeated values under a unique or primary index: the index is made without its
// unique flag and named in RELAXED.
void AppendIndex(db::TableDef td, const IndexSpec& spec, RelaxedIndexes& relaxed)
{
    // Builds a fresh Index for each attempt, so the second try carries nothing over from the
    // refused one.
    auto append = [&](bool unique) {
        db::Index ix = td.CreateIndex(Name(spec.name));
        ix.SetPrimary(spec.primary);
        ix.SetUnique(unique);
        if (spec.ignoreNulls)
            ix.SetIgnoreNulls(true);
        for (const IndexFieldSpec& f : spec.fields)
            ix.AppendField(Name(f.name), f.descending);
        td.Indexes().Append(ix);
    };
    try {
        append(spec.unique);
    } catch (const db::EngineError& e) {
        // Only repeated values under an index that asked for uniqueness lead to the second try.
        // Anything else goes on to RunHandledStep in MakeIndexes, which asks for an answer.
        if (e.number() != db::errDuplicateKey || !spec.unique)
            throw;
        // If this attempt fails as well, the exception leaves before the next line, so RELAXED
        // names only indexes that were really made. Two MTEVENT rows with equal Meet, MtEv and
        // MtEvX end up here and add "MTEVENT.MtEv".
        append(false);
        relaxed << td.Name().toUpper() + QLatin1Char('.') + Name(spec.name);
    }
}

// The indexes of one table; failures through the common handler under SOURCE.
bool MakeIndexes(db::Database& d, const QString& table, const std::vector<IndexSpec>& indexes, const QString& source,
                 RelaxedIndexes& relaxed)
{
    // An absent table gives false without a message. AddIndexes and AddSchemaIndexes ignore that
    // result, while CreateStandardsIndexes hands it to its caller.
    if (!d.TableDefs().Contains(table))
        return false;
    const db::TableDef td = d.TableDefs().Item(table);
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("frmConvert ") + source);
    // Leaving the table keeps the indexes made so far. True does not promise a full set, since an
    // index the answer passed over does not end the loop.
    for (const IndexSpec& spec : indexes)
        if (!RunHandledStep([&] { AppendIndex(td, spec, relaxed); }, report))
            return false;
    return true;
}

void AddIndexesToAllStandardsTables(db::Database& d, RelaxedIndexes& relaxed)
{
    // The names are gathered first and the recordset goes out of scope before the first index is
    // made, so STDNAME is not being read while table definitions change.
    QStringList files;
    {
        db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME ORDER BY STDFILE"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            files << rs.Value(QStringLiteral("StdFile")).nzString();
    }
    // The result is ignored: a name in STDNAME without a table behind it must not keep the
    // following ones from their indexes.
    for (const QString& file : files)
        CreateStandardsIndexes(d, file, relaxed);
}

} // namespace

const std::vector<ConvertTableIndexes>& ConvertIndexSet()
{
    // Column order is part of each index's meaning. Fast has Mark_YD ahead of EV_SPEC and so runs
    // by mark within an event and distance; FastField is the same list without the mark.
    static const std::vector<ConvertTableIndexes> set = {
        {"ATHLETE",
         "CreateAthleteIndexes",
         {Primary("ZID", {"Athlete"}), Plain("ID_NO", {"ID_NO"}), Plain("LastName", {"Last", "First", "Initial"})}},
        {"ATHINFO", "CreateAthInfoIndexes", {Primary("ZID", {"Athlete"})}},
        {"ATHRECR", "CreateAthRecrIndexes", {Primary("ZID", {"Athlete"})}},
        {"COACHES", "CreateCoachesIndexes", {Primary("ZID", {"Coaches"})}},
        {"CODE", "CreateCodeIndexes", {Primary("ZID", {"Abbr", "Type"})}},
        // Older files hold repeated entries: these two are not unique in a converted database.
        {"ENTRY",
         "CreateEntryIndexes",
         {Primary("ZID", {"Entry"}), Plain("Athlete", {"Athlete", "Meet", "MtEvent", "I_R"}),
          Plain("Meet", {"Meet", "MtEvent", "Athlete", "I_R"}), Plain("MtEvent", {"MtEvent"})}},
        {"ESPLITS", "CreateESplitsIndexes", {Primary("PrimaryKey", {"SplitID", "SplitIndex"})}},
        {"FAVORITES", "CreateFavoritesIndexes", {Primary("PrimaryKey", {"FavName"})}},
        {"MEET", "CreateMeetIndexes", {Primary("ZID", {"Meet"}), Unique("Name", {"MName", "Start"}), Plain("Start", {"Start"})}},
        {"MTEVENTE", "CreateMtEventEIndexes", {Primary("ZID", {"MtEvent"}), Unique("MtEv", {"Meet", "MtEv", "MtEvX"})}},
        {"MTEVENT", "CreateMtEventIndexes", {Primary("ZID", {"MtEvent"}), Unique("MtEv", {"Meet", "MtEv", "MtEvX"})}},
        {"RELAY",
         "CreateRelayIndexes",
         {Primary("ZID", {"Relay"}), Plain("ATH1", {"ATH(1)"}), Plain("ATH2", {"ATH(2)"}), Plain("ATH3", {"ATH(3)"}),
          Plain("ATH4", {"ATH(4)"}), Plain("Team", {"Team", "Distance", "Event", "Sex", "Lo_Hi", "Meet", "Letter"})}},
        {"RESULT",
         "CreateResultIndexes",
         {Primary("ZID", {"Result"}), Plain("Athlete", {"Athlete"}),
          Plain("Fast", {"Athlete", "I_R", "Distance", "Event", "Mark_YD", "EV_SPEC", "Rank"}),
          Plain("FastField", {"Athlete", "I_R", "Distance", "Event", "EV_SPEC", "Rank"}),
          Unique("Meet", {"Meet", "Athlete", "I_R", "MtEvent", "F_P"})}},
        {"SPLITS", "CreateSplitsIndexes", {Primary("PrimaryKey", {"SplitID", "SplitIndex"})}},
        {"TEAM", "CreateTeamIndexes", {Primary("ZID", {"Team"}), Plain("Code", {"TCode"}), Plain("Name", {"TName"})}},
    };
    return set;
}

const std::vector<IndexSpec>& ConvertStandardsIndexes()
{
    // Lo_Age runs downwards so that, among standards with the same upper age, the narrowest group
    // comes first: 9 to 10 is met before 0 to 10.
    static const std::vector<IndexSpec> set = {
        Primary("ZID", {"STD"}),
        Plain("Hi_Age", {"Distance", "Event", "Ev_Spec", "Sex", "I_R", "ENGLISH", "Hi_Age", Descending("Lo_Age")}),
    };
    return set;
}

void AddIndexes(db::Database& newDb, RelaxedIndexes& relaxed)
{
    for (const ConvertTableIndexes& t : ConvertIndexSet())
        MakeIndexes(newDb, Name(t.table), t.indexes, Name(t.member), relaxed);
    // Without this test the query on STDNAME would fail in a file that lacks the table.
    if (newDb.TableDefs().Contains(QStringLiteral("STDNAME")))
        AddIndexesToAllStandardsTables(newDb, relaxed);
}

void AddSchemaIndexes(db::Database& newDb, RelaxedIndexes& relaxed)
{
    for (const TableSpec& t : SchemaTables()) {
        // The schema also describes tables of other databases; only those of the team database
        // belong in this file.
        if (t.database != SchemaDb::Team || t.indexes.empty())
            continue;
        MakeIndexes(newDb, Name(t.name), t.indexes, Name(t.creator), relaxed);
    }
    if (newDb.TableDefs().Contains(QStringLiteral("STDNAME")))
        AddIndexesToAllStandardsTables(newDb, relaxed);
}

bool CreateStandardsIndexes(db::Database& newDb, const QString& table, RelaxedIndexes& relaxed)
{
    // The stored name may differ in case from the table's own.
    const db::TableDefCollection tables = newDb.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const QString name = tables.Item(i).Name();
        // The first match ends the search, and the table's own spelling is passed on: " std1 "
        // finds "Std1". A blank name matches nothing and ends in false.
        if (name.toUpper() == table.trimmed().toUpper() && !table.trimmed().isEmpty())
            return MakeIndexes(newDb, name, ConvertStandardsIndexes(), QStringLiteral("CreateStandardsIndexes"), relaxed);
    }
    return false;
}

} // namespace ks
