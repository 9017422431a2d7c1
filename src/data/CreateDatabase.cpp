#include "data/CreateDatabase.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "data/CreateTable.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/DefaultRows.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Host.h"

#include <QFile>
#include <functional>

namespace ks {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Seeding whose result is ignored: a failure must not stop the sequence.
void Ignoring(const std::function<void()>& seed)
{
    try {
        seed();
    } catch (const db::EngineError&) {}
}

struct NewTable {
    std::function<bool()> create;
    std::function<bool()> then; // false stops like a failed table
    std::function<QString()> label;
};

QString Fixed(const char* text)
{
    return QString::fromLatin1(text);
}

// The tables a new file gets, in order, each with what follows it and the label its failure names.
std::vector<NewTable> NewFileTables()
{
    auto none = [] { return true; };
    return {
        // clang-format off
        {CreateAgeGroupTable, [] { Ignoring(FillAgeGroupTable); return true; }, [] { return GetLocalText(3107, "Age Group Table"); }},
        {CreateAthInfoTable, none, [] { return GetLocalText(163, "Athlete Information"); }},
        {CreateAthleteTable, [] { FixFieldDefaults(QStringLiteral("Athlete"), false); return true; }, [] { return Fixed("Athlete"); }},
        {[] { return CreateAthRecrTable(false); }, none, [] { return Fixed("Athlete Recruiting"); }},
        {CreateBracketTable, [] { Ignoring(FillBracketTable); return true; }, [] { return Fixed("Age Group Table"); }},
        // clang-format on
        {[] { return CreateCodeTable(false); }, PopulateCodeTable, [] { return Fixed("Code"); }},
        {CreateEntryTable, none, [] { return Fixed("Entry"); }},
        {CreateESplitsTable, none, [] { return Fixed("Entry Splits"); }},
        {CreateJournalTable, none, [] { return Fixed("Journal"); }},
        {[] { return CreateMeetTable(false); }, none, [] { return Fixed("Meet"); }},
        {CreateMtEventTable, none, [] { return Fixed("Meet Event"); }},
        {CreateMtEventETable, none, [] { return Fixed("Meet Event E"); }},
        {CreateOptionsTable, none, [] { return Fixed("Options"); }},
        {CreateRecNameTable, none, [] { return Fixed("Record Name"); }},
        {CreateRelayTable, none, [] { return Fixed("Relay"); }},
        {CreateResultTable, none, [] { return Fixed("Result"); }},
        {CreateSplitsTable, none, [] { return Fixed("Splits"); }},
        {CreateStdNameTable, none, [] { return Fixed("Standard Name"); }},
        {[] { return CreateTeamTable(false); }, none, [] { return Fixed("Team"); }},
        {CreateFavoritesTable, none, [] { return Fixed("Favorites"); }},
    };
}

struct LayoutTable {
    const char* name; // as TableExists is asked
    std::function<bool()> create;
    std::function<bool()> seed; // after the table was just made; false counts as a failure
};

// Every table of the current layout, in the order an opened file is completed.
std::vector<LayoutTable> CurrentLayout()
{
    auto none = [] { return true; };
    return {
        {"AGEGROUPS", CreateAgeGroupTable,
         [] {
             Ignoring(FillAgeGroupTable);
             return true;
         }},
        {"ATHINFO", CreateAthInfoTable, none},
        {"ATHLETE", CreateAthleteTable, none},
        {"ATHRECR", [] { return CreateAthRecrTable(false); }, none},
        // clang-format off
        {"ATHREG", CreateAthRegTable, [] { Ignoring(FillAthRegTable); return true; }},
        {"BRACKET", CreateBracketTable, [] { Ignoring(FillBracketTable); return true; }},
        // clang-format on
        {"COACHES", [] { return CreateCoachesTable(false); }, none},
        {"CODE", [] { return CreateCodeTable(false); }, LoadCodes},
        {"ENTRY", CreateEntryTable, none},
        {"ESPLITS", CreateESplitsTable, none},
        {"FAVORITES", CreateFavoritesTable, none},
        {"JOURNAL", CreateJournalTable, none},
        {"MEET", [] { return CreateMeetTable(false); }, none},
        {"MTEVENT", CreateMtEventTable, none},
        {"MTEVENTE", CreateMtEventETable, none},
        {"OPTIONS", CreateOptionsTable, none},
        {"RECNAME", CreateRecNameTable, none},
        {"RECORDS", CreateRecordTable, none},
        {"RELAY", CreateRelayTable, none},
        {"RESULT", CreateResultTable, none},
        {"SPLITS", CreateSplitsTable, none},
        {"STDNAME", CreateStdNameTable, none},
        {"TEAM", [] { return CreateTeamTable(false); }, none},
        {"TMREG", CreateTMRegTable,
         [] {
             Ignoring(FillTeamRegTable);
             return true;
         }},
        {"CUSTOMRPTS", CreateCustomRptsTable, none},
        {"REPORTORDER", CreateRptOrderTable, none},
        {"CUSTOMLAYOUT", CreateCustomAthleteLayoutTable, none},
        {"CUSTOMLAYOUTVALUES", CreateCustomLayoutValuesTable, none},
        {"CUSTOMLAYOUTFIELDS", CreateCustomLayoutFieldsTable, none},
    };
}

// A creation that failed leaves no half-made, unprotected file behind: close and remove it.
void DiscardNewFile(const QString& path)
{
    gDb.Close();
    gDb = db::Database();
    QFile::remove(path);
    gDbPath.clear();
    gDbName.clear();
}

} // namespace

bool CreateMainDatabase(const QString& path)
{
    gWorkspace = &db::DBEngine();
    gDbPath = path;
    bool made = false;
    try {
        gDb = gWorkspace->CreateDatabase(path, QString::fromLatin1(kNewDatabaseLocale), kNewDatabaseFormat);
        made = true;
        for (const NewTable& t : NewFileTables()) {
            if (!t.create() || !t.then()) {
                // The creator has shown and logged its failure; this names the table.
                ui::MsgBox(GetLocalText(3109, "Problem Creating the ") + t.label() + GetLocalText(3110, " Table") + kCrLf,
                           ui::vbOKOnly);
                DiscardNewFile(path);
                return false;
            }
        }
        gDbName = path;
        gDb.Close();
        // The brand-new file is ours alone: its password is set with the file opened exclusively,
        // whatever mode the program runs in (the engine refuses the change on a shared opening).
        {
            db::Database d = gWorkspace->OpenDatabase(path, true, false);
            d.NewPassword(QString(), DatabasePassword());
            d.Close();
        }
        gDb = gWorkspace->OpenDatabase(path, gSingleUser, false, DatabaseConnect());
        return true;
    } catch (const db::EngineError& e) {
        // A folder without write access, a file that appeared meanwhile, a refused opening.
        ui::MsgBox(GetLocalText(3131, "Didn't create Database") + kCrLf + e.description(), ui::vbOKOnly);
        if (made)
            DiscardNewFile(path);
        else {
            gDbPath.clear();
            gDbName.clear();
        }
        return false;
    }
}

bool CheckMainDatabase()
{
    ui::DoEvents();
    for (const LayoutTable& t : CurrentLayout()) {
        const QString name = QString::fromLatin1(t.name);
        if (!TableExists(name)) {
            if (!t.create() || !t.seed()) {
                ui::MsgBox(GetLocalText(3131, "Didn't create Database"), ui::vbOKOnly);
                return false;
            }
        }
        if (name == QLatin1String("MTEVENTE") && !IndexExists(name, QStringLiteral("MTEV")))
            CreateMtEvIndex();
    }
    return true;
}

} // namespace ks
