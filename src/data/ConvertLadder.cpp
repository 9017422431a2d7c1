/*
 * Runs a fixed list of steps on gDb, strictly in order, and stops at the first exception,
 * answering that step's number and error. The opening steps make sure OPTIONS has a DbVersion
 * field, copy its value into a local variable and then store the current version. Later steps test
 * that local copy, not the file, to decide whether their correction applies. Fields are added
 * before the statements that fill them.
 */
#include "data/ConvertLadder.h"

#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/ResultKinds.h"
#include "data/SchemaBuilding.h"
#include "data/UpdateDatabase.h"
#include "data/UpgradeDataFixes.h"
#include "platform/db/Types.h"

#include <functional>
#include <vector>

namespace ks {

namespace {

void Add(const char* table, int type, const char* field, int size = 0)
{
    AddField(0, QString::fromLatin1(table), type, QString::fromLatin1(field), size);
}

// The flag turns a failed statement into an exception, which the loop in BringDatabaseUpToDate
// needs in order to notice the failure and stop.
void Run(const QString& sql)
{
    gDb.Execute(sql, db::dbFailOnError);
}

// The goals events each venue's Goals meet should offer, as (distance, event code) pairs.
const std::vector<long> kOutdoorGoals = {300, 5, 0, 14, 0, 16, 0, 15};
// The list is flat, so an event is added or taken out as two numbers together. These 18 numbers
// make nine events, from (45, 1) to (0, 17).
const std::vector<long> kIndoorGoals = {45, 1, 50, 1, 500, 2, 600, 2, 3200, 2, 45, 5, 50, 5, 0, 13, 0, 17};

} // namespace

std::optional<LadderFailure> BringDatabaseUpToDate()
{
    // Stays empty until the third step fills it. The steps hold it by reference, so the version
    // tests give the right answer only after that step.
    QString stored;
    const QString current = QString::fromLatin1(kCurrentDbVersion);
    auto older = [&stored](const char* threshold) { return IsOlderVersion(stored, QString::fromLatin1(threshold)); };

    // A step's place in this list is the number reported on failure, so inserting one renumbers
    // those after it.
    const std::vector<std::function<void()>> steps = {
        [] { Add("OPTIONS", db::dbText, "DbVersion", 5); },
        [] { gDb.TableDefs().Refresh(); },
        [&] { stored = GetDbVersion(); },
        [&] {
            // Storing the new version this early does not disturb the tests below, because they
            // look at the copy taken in the step before.
            if (stored != current)
                gDb.Execute(QStringLiteral("Update options set DbVersion=?"), db::dbFailOnError,
                            db::Params{db::Variant(current)});
        },
        [] { UpgradeOldDatabase(); },
        [] { AddResultEvSpec(); },
        [] {
            Add("MTEVENTE", db::dbInteger, "ATHSINRELAY");
            Add("MTEVENT", db::dbInteger, "ATHSINRELAY");
        },
        [&] {
            if (older("2.0Ab"))
                Run(QStringLiteral("UPDATE MTEVENT SET ATHSINRELAY=4 WHERE I_R='%1'").arg(kKindRelay));
        },
        [&] {
            if (older("2.0Ac"))
                Run(QStringLiteral("UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
                                   "SET MARK_YD=EVENT_YM,SORT_ID=SCORE WHERE (((RESULT.I_R)='%1'));")
                        .arg(kKindRelayLeg));
        },
        [&] {
            if (!older("2.0Ba"))
                return;
            // Mile records are English and in tenths of a mile.
            Run("UPDATE RECORDS SET MARK_YM='E' WHERE EVENT=3;");
            // The limit keeps a distance from being scaled twice: 1 becomes 10, and a further run
            // leaves the 10 alone.
            Run("UPDATE RECORDS SET DISTANCE=DISTANCE*10 WHERE EVENT=3 AND DISTANCE<10;");
        },
        [&] {
            if (!older("2.0Bc"))
                return;
            FixGoalsMeetEvents(kOutdoorGoals, kOutdoorGoals, QStringLiteral("O"));
            FixGoalsMeetEvents(kIndoorGoals, kIndoorGoals, QStringLiteral("I"));
        },
        [&] {
            if (!older("2.0Ce"))
                return;
            // The index stands in the way of the widened field; a file without it goes on.
            if (IndexExists(QStringLiteral("ATHLETE"), QStringLiteral("ID_NO")))
                gDb.TableDefs().Item(QStringLiteral("ATHLETE")).Indexes().Delete(QStringLiteral("ID_NO"));
            // REG2 is tried only when ID_NO could be widened. The index is made again even if the
            // answer was false.
            if (ResizeTextField(QStringLiteral("ATHLETE"), QStringLiteral("ID_NO"), 15, false))
                ResizeTextField(QStringLiteral("ATHLETE"), QStringLiteral("REG2"), 15, false);
            CreateIdNoIndex();
            Run("UPDATE CUSTOMLAYOUTFIELDS SET SIZE=15 WHERE FIELDNAME='ID_NO' OR FIELDNAME='REG2'");
        },
        [&] {
            if (older("2.0Dd"))
                CopyResultEvSpec();
        },
        [&] {
            if (older("2.0Dh"))
                AddCompNoLayoutField();
        },
        [&] {
            if (!older("2.0Do"))
                return;
            AddStandardsIndexes();
            Add("OPTIONS", db::dbBoolean, "ShowSprint");
        },
        [&] {
            if (!older("2.0Dr"))
                return;
            Add("OPTIONS", db::dbInteger, "AgeupToCurrent");
            Add("OPTIONS", db::dbDate, "SysAgeUp");
            Add("OPTIONS", db::dbInteger, "MtAgeUp");
            Add("OPTIONS", db::dbDate, "MtDate");
        },
        [] {
            // No version test guards this step, so these fields are asked for on every run.
            Add("OPTIONS", db::dbText, "DefaultDir", 120);
            Add("OPTIONS", db::dbText, "LastDir", 120);
            for (const char* f :
                 {"rptLastFirst", "rptShowMI", "rptFILast", "rptFirstLI", "rptShowPref", "UseProvince", "ShowCompNumber"})
                Add("OPTIONS", db::dbBoolean, f);
            Add("OPTIONS", db::dbByte, "UseState");
        },
    };

    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i]();
        } catch (const std::exception&) {
            // Positions count from 0 and steps from 1: a failure in the goals meet step, at
            // position 10, is answered as step 11.
            return LadderFailure{static_cast<int>(i) + 1, CurrentError()};
        }
    }
    return std::nullopt;
}

} // namespace ks
