/*
 * Brings a database of an earlier layout up to the later one by lists of small steps on gDb.
 * CheckForAllFields adds fields and widens text fields; ConvertToKS2 exchanges phone numbers,
 * creates tables that do not exist yet and sets starting values. Both hand their steps to
 * RunSteps, which puts a failure to the common handler and may then repeat that one step. A step
 * therefore has to bear being run again after failing halfway.
 */
#include "data/ConvertCompletion.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CreateTable.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/SchemaBuilding.h"
#include "data/UpgradeDataFixes.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <vector>

namespace ks {

namespace {

// One field to add. The text fields in the lists below give a size; the other types leave it at 0.
struct NewField {
    const char* table;
    const char* field;
    int type;
    int size = 0;
};

// The fields of the later layouts before the widened ones, in the order they are made.
const NewField kFirstFields[] = {
    {"OPTIONS", "BackupCheck", db::dbByte},      {"OPTIONS", "UpdateCheck", db::dbByte},
    {"OPTIONS", "LastBackup", db::dbDate},       {"OPTIONS", "DefCity", db::dbText, 30},
    {"OPTIONS", "DefZIP", db::dbText, 10},       {"ATHINFO", "CellP1", db::dbText, 20},
    {"ATHINFO", "CellP2", db::dbText, 20},       {"ATHINFO", "CellP1P2", db::dbText, 20},
    {"ATHINFO", "EveP1P2", db::dbText, 20},      {"ATHINFO", "EMail1P2", db::dbText, 36},
    {"ATHINFO", "CellP2P2", db::dbText, 20},     {"ATHINFO", "EveP2P2", db::dbText, 20},
    {"ATHINFO", "EMail2P2", db::dbText, 36},     {"ATHINFO", "CellAthlete", db::dbText, 20},
    {"ATHINFO", "EMailAthlete", db::dbText, 50}, {"ATHINFO", "Middle", db::dbText, 20},
    {"ATHINFO", "UseBoth", db::dbBoolean},       {"MEET", "Instructions", db::dbText, 250},
    {"FAVORITES", "SinceDate", db::dbDate},      {"FAVORITES", "UntilDate", db::dbDate},
    {"CUSTOMRPTS", "chkGoals", db::dbBoolean},   {"CUSTOMRPTS", "ColIndex", db::dbInteger},
    {"TEAM", "AltAbbr", db::dbText, 6},
};

// The fields after them.
const NewField kSecondFields[] = {
    // clang-format off
    {"RELAY", "DIVISION", db::dbText, 3},          {"ATHINFO", "PrimaryLast", db::dbText, 20},
    {"ATHINFO", "PrimaryFirst1", db::dbText, 20},  {"ATHINFO", "PrimaryFirst2", db::dbText, 20},
    {"ATHINFO", "SecondaryLast", db::dbText, 20},  {"ATHINFO", "SecondaryFirst1", db::dbText, 20},
    {"ATHINFO", "SecondaryFirst2", db::dbText, 20}, {"RECNAME", "Flag", db::dbText, 1},
    {"ATHLETE", "theSort", db::dbLong},            {"ENTRY", "HEAT", db::dbInteger},
    {"ENTRY", "LANE", db::dbInteger},              {"MTEVENT", "AthsInRelay", db::dbInteger},
    {"MTEVENT", "MultiEventID", db::dbLong},       {"MTEVENTE", "AthsInRelay", db::dbInteger},
    {"RESULT", "MultiResultID", db::dbLong},       {"RECNAME", "OUTDOOR", db::dbText, 1},
    {"COACHES", "Cert4", db::dbText, 15},          {"COACHES", "cCell", db::dbText, 20},
    {"COACHES", "PrimaryMale", db::dbBoolean},     {"COACHES", "PrimaryFemale", db::dbBoolean},
    {"COACHES", "MaleOnly", db::dbBoolean},        {"COACHES", "FemaleOnly", db::dbBoolean},
    // clang-format on
    {"COACHES", "Export", db::dbBoolean},
};

// Runs STEPS in order; a failure goes to the common handler under SOURCE, whose answer repeats
// the step, goes on or gives up (false).
bool RunSteps(const QString& source, const std::vector<std::function<void()>>& steps)
{
    const LookupFailureAnswer report = ReportFailureAs(source);
    // Nothing is rolled back here: when the handler gives up, the steps already finished keep
    // their effect and the later ones do not run.
    for (const auto& step : steps)
        if (!RunHandledStep(step, report))
            return false;
    return true;
}

std::function<void()> Add(const NewField& f)
{
    // The entry is captured by value, so the step does not depend on the loop variable it was made
    // from. Nothing is added to the table until RunSteps calls it. AddField takes the type before
    // the field name, unlike the order in NewField.
    return [f] { AddField(0, QString::fromLatin1(f.table), f.type, QString::fromLatin1(f.field), f.size); };
}

} // namespace

bool CheckForAllFields()
{
    std::vector<std::function<void()>> steps;
    for (const NewField& f : kFirstFields)
        steps.push_back(Add(f));
    // Both fields form one step: Email2 is widened only when the call for Email answers true, and
    // a repeat after a failure begins with Email again.
    steps.push_back([] {
        if (ResizeTextField(QStringLiteral("ATHINFO"), QStringLiteral("Email"), 40, false))
            ResizeTextField(QStringLiteral("ATHINFO"), QStringLiteral("Email2"), 40, false);
    });
    steps.push_back([] { ResizeTextField(QStringLiteral("TEAM"), QStringLiteral("EMAIL"), 50, false); });
    for (const NewField& f : kSecondFields)
        steps.push_back(Add(f));
    steps.push_back([] { ResizeAthInfoCity(); });
    steps.push_back([] { ResizeTextField(QStringLiteral("SETTINGS"), QStringLiteral("FULLNAME"), 250, true); });
    steps.push_back([] { ResizeTextField(QStringLiteral("SETTINGS"), QStringLiteral("SHORTNAME"), 60, true); });
    // Sets EXPORT in every row of COACHES. It has to come after the loop over kSecondFields, whose
    // last entry adds that field.
    steps.push_back([] { gDb.Execute(QStringLiteral("UPDATE COACHES SET EXPORT=TRUE"), db::dbFailOnError); });
    RunSteps(QStringLiteral("frmConvert CheckForAllFields"), steps);
    return true;
}

// Runs the conversion steps in order and answers whether they got to the end. STATUS may be an
// empty function, which would throw if called, so it is tested before each use.
bool ConvertToKS2(const std::function<void(const QString&)>& status)
{
    if (status)
        status(GetLocalText(1520, "Converting from KS 1.0 to KS 2.0 format first..."));
    // Lets the window draw the status text before the steps occupy the thread.
    ui::DoEvents();
    // The order counts: BackupCheck and UpdateCheck are added before the UPDATE that fills both
    // with 7. The exchange of phone numbers comes first and takes effect as a whole or not at all,
    // so the handler can have it repeated.
    const bool done =
        RunSteps(QStringLiteral("frmConvert ConvertToKS2"),
                 {
                     [] { SwapPhoneNumbers(); },
                     [] {
                         // The test lets the step run on a database that already has the table, as
                         // the next two steps do for theirs.
                         if (!TableExists(QStringLiteral("CUSTOMLAYOUT")))
                             CreateCustomAthleteLayoutTable();
                     },
                     [] {
                         if (!TableExists(QStringLiteral("CUSTOMLAYOUTVALUES")))
                             CreateCustomLayoutValuesTable();
                     },
                     [] {
                         if (!TableExists(QStringLiteral("CUSTOMLAYOUTFIELDS")))
                             CreateCustomLayoutFieldsTable();
                     },
                     [] { AddField(0, QStringLiteral("OPTIONS"), db::dbByte, QStringLiteral("BackupCheck"), 0); },
                     [] { AddField(0, QStringLiteral("OPTIONS"), db::dbByte, QStringLiteral("UpdateCheck"), 0); },
                     [] { gDb.Execute(QStringLiteral("UPDATE OPTIONS SET BACKUPCHECK=7,UPDATECHECK=7"), db::dbFailOnError); },
                     [] { SetRecordNameVenue(); },
                     [] { SplitRecordNamesByVenue(); },
                     [] { SetDefaultFavorite(); },
                     [] { AddStandardsIndexes(); },
                 });
    // The closing message appears only when every step was got through; after giving up the caller
    // gets false and no further text.
    if (done && status)
        status(gDbPath + QStringLiteral(" has been converted to the Kestrun 4.2 format"));
    return done;
}

// Exchanges DayP1 with EveP1 and DayP2 with EveP2 in every row of ATHINFO: "111" and "222" become
// "222" and "111". A second complete run would change them back, so it must run just once for a
// database.
void SwapPhoneNumbers()
{
    // One transaction: a retry after a failure never exchanges a row twice.
    db::Transaction transaction(gDb);
    // A dynaset can be edited, which the loop needs. With no rows Eof is true at once and the loop
    // is passed over.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ATHINFO"), db::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        // All four values are read before the first is written; otherwise EveP1 would receive the
        // number just put into DayP1, and the old day number would be lost.
        const QString day1 = rs.Value(QStringLiteral("DayP1")).nzString();
        const QString eve1 = rs.Value(QStringLiteral("EveP1")).nzString();
        const QString day2 = rs.Value(QStringLiteral("DayP2")).nzString();
        const QString eve2 = rs.Value(QStringLiteral("EveP2")).nzString();
        rs.Fields(QStringLiteral("DayP1")).SetValue(eve1);
        rs.Fields(QStringLiteral("EveP1")).SetValue(day1);
        rs.Fields(QStringLiteral("DayP2")).SetValue(eve2);
        rs.Fields(QStringLiteral("EveP2")).SetValue(day2);
        // Update stores the row and has to come before MoveNext, which would drop an edit still
        // open.
        rs.Update();
    }
    rs.Close();
    // An exception in the loop leaves the function before this line, so a part of the rows is
    // never made final alone.
    transaction.commit();
}

} // namespace ks
