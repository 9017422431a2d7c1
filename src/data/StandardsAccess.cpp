/*
 * Keeps the standards in use and the RECORDS table open in globals. OpenStandards looks for
 * gCurrentStandard among the tables of gDb, opens it and copies its STDNAME row into the gStd
 * globals. The multiple display is opened and closed separately, by gStandardCount and the names
 * in gStandards. HasMultipleStandards and MeetHasStandard query the database afresh and let engine
 * errors reach their caller.
 */
#include "data/StandardsAccess.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <functional>

namespace ks {

QString gCurrentStandard;
QString gStdDescript;
QString gStdAgeGroups;
bool gStdBetterThan = true;
db::Recordset gRsStandard;
db::Recordset gRsMultiStd1;
db::Recordset gRsMultiStd2;
db::Recordset gRsMultiStd3;
db::Recordset gRsMultiStd4;
db::Recordset gRsMultiStd5;
db::Recordset gRsRecords;

namespace {

// A step reported through the error handler: repeat, go on, or leave (false).
bool Step(const char* source, const std::function<void()>& step)
{
    return RunHandledStep(step, ReportFailureAs(QString::fromLatin1(source)));
}

void CloseQuietly(db::Recordset& rs)
{
    IgnoreFailure([&] { rs.Close(); }); // the list is let go whether or not it closes
    rs = db::Recordset();
}

db::Recordset* MultiStd(int i)
{
    // There is no range check: the index must be 0 to 4, which OpenMultipleStandards ensures with
    // its i < 5.
    static db::Recordset* const all[] = {&gRsMultiStd1, &gRsMultiStd2, &gRsMultiStd3, &gRsMultiStd4, &gRsMultiStd5};
    return all[i];
}

} // namespace

void OpenStandards()
{
    constexpr const char* src = "basUtil.OpenStandards";
    if (gCurrentStandard.trimmed().isEmpty()) {
        gStdAgeGroups.clear();
        gStdDescript.clear();
        gStdBetterThan = true;
        CloseQuietly(gRsStandard);
        return;
    }
    bool found = false;
    if (!Step(src, [&] {
            db::TableDefCollection tables = gDb.TableDefs();
            for (int i = 0; i < tables.Count() && !found; ++i)
                found = tables.Item(i).Name() == gCurrentStandard; // exact, letter case included
        }))
        return;
    // A name without a table, or one that differs only in letter case, is cleared, so later
    // callers see no set in use.
    if (!found) {
        gCurrentStandard.clear();
        return;
    }
    if (!Step(src, [&] { gRsStandard = gDb.OpenRecordset(gCurrentStandard, db::dbOpenTable); })
        || !Step(src, [&] { gRsStandard.SetIndex(QStringLiteral("Hi_Age")); }))
        return;
    db::Recordset names;
    if (!Step(src, [&] { names = gDb.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME"), db::dbOpenDynaset); }))
        return;
    // The answer is not tested, because names has to be closed whether or not the row could be
    // read.
    Step(src, [&] {
        names.FindFirst([](const db::Recordset& r) {
            return r.Value(QStringLiteral("StdFile")).nzString().compare(gCurrentStandard, Qt::CaseInsensitive) == 0;
        });
        if (!names.NoMatch()) {
            gStdAgeGroups = names.Value(QStringLiteral("AgeGroups")).nzString();
            gStdDescript = names.Value(QStringLiteral("Descript")).nzString();
            gStdBetterThan = names.Value(QStringLiteral("BetterThan")).nzBool();
        }
    });
    CloseQuietly(names);
}

// True also when fewer than two sets are chosen and nothing is opened. After a failure, the sets
// opened before it stay open until CloseMultipleStandards.
bool OpenMultipleStandards()
{
    if (gStandardCount < 2)
        return true;
    try {
        for (int i = 0; i < gStandardCount && i < 5; ++i) {
            const QString name = gStandards[i].trimmed();
            // The first empty name ends the list: of "A", "", "C" only "A" is opened.
            if (name.isEmpty())
                break;
            *MultiStd(i) = gDb.OpenRecordset(name, db::dbOpenTable);
        }
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(6261, "Problem opening multiple standards ") + e.description());
        return false;
    }
    return true;
}

// Goes by gStandardCount, which must still be the count used for opening: lowered from 4 to 2, it
// would leave the third and fourth sets open.
void CloseMultipleStandards()
{
    CloseQuietly(gRsMultiStd1);
    CloseQuietly(gRsMultiStd2);
    if (gStandardCount > 2)
        CloseQuietly(gRsMultiStd3);
    if (gStandardCount > 3)
        CloseQuietly(gRsMultiStd4);
    if (gStandardCount == 5)
        CloseQuietly(gRsMultiStd5);
}

bool HasMultipleStandards()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select stan1,stan2 from options"), db::dbOpenSnapshot);
    bool result = false;
    // Both names must be filled; without an options row the answer is false.
    if (!rs.Eof())
        result = !rs.Value(0).nzString().isEmpty() && !rs.Value(1).nzString().isEmpty();
    rs.Close();
    return result;
}

bool MeetHasStandard(qint32 meet)
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("select * from mtevente where meet=") + QString::number(meet), db::dbOpenSnapshot);
    bool result = false;
    while (!rs.Eof() && !result) {
        // A Null STANDARD counts as 0, and the loop ends at the first row that has one.
        result = rs.Value(QStringLiteral("STANDARD")).nzLong() != 0;
        rs.MoveNext();
    }
    rs.Close();
    return result;
}

void OpenRecords()
{
    // If the opening fails, the assignment does not take place and gRsRecords keeps what it held.
    Step("basUtil.OpenRecords", [] { gRsRecords = gDb.OpenRecordset(QStringLiteral("RECORDS"), db::dbOpenTable); });
}

} // namespace ks
