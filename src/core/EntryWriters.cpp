/*
 * Finds an entry by its key on a shared recordset and then adds it or changes its seed, heat or
 * lane. Each writer first seeks through SeekEntry, which leaves the recordset on the row that Edit
 * then changes, so nothing may move it between the two. UpdateEntryScore falls back on AddNewEntry
 * when the seek finds nothing. Heat and lane share one routine that checks range and clashes
 * before it writes. The current meet, athlete and team come from globals that must be set
 * beforehand.
 */
#include "core/EntryWriters.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <vector>

namespace ks {

namespace {

std::vector<db::Variant> EntryKey(qint32 mtEvent, qint32 athlete, const QString& iR)
{
    // The values must stand in the order of the fields of the index that SeekEntry uses: meet,
    // event, athlete, kind.
    return {db::Variant(gCurrentMeet), db::Variant(mtEvent), db::Variant(athlete), db::Variant(iR)};
}

// Seeks the entry; false when there is none. An older database's ENTRY indexes are not unique,
// so the first row of the key is the one written.
bool SeekEntry(db::Recordset*& rs, qint32 mtEvent, qint32 athlete, const QString& iR)
{
    rs = &EntryTable(QStringLiteral("Meet"));
    rs->Seek(QStringLiteral("="), EntryKey(mtEvent, athlete, iR));
    return !rs->NoMatch();
}

// A seed typed as a mark status is stored as no seed: Misc "N" and Score 0. False for a mark.
bool StoreStatusSeed(db::Recordset& rs, quint8 status)
{
    // Status 0 means a real mark and writes nothing, leaving the caller to store the score itself.
    if (status == 0)
        return false;
    rs.SetValue(QStringLiteral("Misc"), QStringLiteral("N"));
    rs.SetValue(QStringLiteral("Score"), 0);
    return true;
}

bool InByteRange(int value)
{
    if (value >= 0 && value <= 255)
        return true;
    ui::MsgBox(GetLocalText(9193, "Heat and lane must be between 0 and 255."));
    return false;
}

// The heat and lane writers: VALUE into FIELD, the other one kept, or both cleared by a 0.
bool UpdateHeatOrLane(const QString& source, qint32 mtEvent, const QString& iR, int value, qint32 athlete, bool heat)
{
    // InByteRange has already shown its message when it refuses, so the caller need not add one.
    if (!InByteRange(value))
        return false;
    const LookupFailureAnswer onFailure = ReportFailureAs(source);
    db::Recordset* rs = nullptr;
    bool found = false;
    if (!RunHandledStep([&] { found = SeekEntry(rs, mtEvent, athlete, iR); }, onFailure))
        return false;
    // A missing entry counts as success: there is nothing to store and nothing was refused.
    if (!found)
        return true;
    const QString field = heat ? QStringLiteral("HEAT") : QStringLiteral("LANE");
    const QString other = heat ? QStringLiteral("LANE") : QStringLiteral("HEAT");
    // A 0 skips the clash test, since clearing a place cannot collide with another entry.
    if (value != 0) {
        bool duplicate = false;
        if (!RunHandledStep(
                [&] {
                    const int otherValue = int(rs->Value(other).nzLong());
                    const qint32 self = qint32(rs->Value(QStringLiteral("Entry")).nzLong());
                    // The new value is paired with the stored other one: with lane 4 stored,
                    // asking for heat 2 looks for heat 2, lane 4. The entry's own key is left out,
                    // so storing its present heat again is no clash.
                    duplicate = heat ? IsDuplicateHeatLane(mtEvent, value, otherValue, self)
                                     : IsDuplicateHeatLane(mtEvent, otherValue, value, self);
                },
                onFailure))
            return false;
        if (duplicate) {
            ui::MsgBox(GetLocalText(3382, "Duplicate Heat/Lane combination found."));
            return false;
        }
    }
    return RunHandledStep(
        [&] {
            rs->Edit();
            rs->SetValue(field, db::Variant::fromInteger(value));
            // Both fields change within one Edit, so heat and lane are cleared together: heat 3,
            // lane 5 with a new lane of 0 becomes 0 and 0.
            if (value == 0)
                rs->SetValue(other, db::Variant::fromInteger(0));
            rs->Update();
        },
        onFailure);
}

} // namespace

bool AddNewEntry(qint32 score, const QString& unit, qint32 mtEvent, const QString& iR, quint8 status, const QString& misc,
                 const QString& exhibition, const QString& timing)
{
    if (gCurrentMeet == 0 || gCurrentAthlete == 0 || gCurrentTeam == 0)
        return false;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.AddNewEntry"));
    db::Recordset* rs = nullptr;
    bool exists = false;
    // An entry already there is left unchanged and answered with false, the same as a failed seek.
    if (!RunHandledStep([&] { exists = SeekEntry(rs, mtEvent, gCurrentAthlete, iR); }, onFailure) || exists)
        return false;
    return RunHandledStep(
        [&] {
            rs->AddNew();
            rs->SetValue(QStringLiteral("Meet"), gCurrentMeet);
            rs->SetValue(QStringLiteral("Athlete"), gCurrentAthlete);
            rs->SetValue(QStringLiteral("MtEvent"), mtEvent);
            rs->SetValue(QStringLiteral("Team"), gCurrentTeam);
            rs->SetValue(QStringLiteral("I_R"), iR);
            rs->SetValue(QStringLiteral("Timing"), timing);
            if (!StoreStatusSeed(*rs, status)) {
                rs->SetValue(QStringLiteral("Score"), score);
                rs->SetValue(QStringLiteral("Misc"), misc);
            }
            rs->SetValue(QStringLiteral("Ex"), exhibition);
            // With no unit given, English is not written at all, unlike UpdateEntryScore, which
            // turns a unit other than "E" into "M" on an existing entry.
            if (!unit.isEmpty())
                rs->SetValue(QStringLiteral("English"), unit);
            rs->Update();
            // Update does not make the added row current, so the bookmark of the last change is
            // used to move onto it.
            rs->SetBookmark(rs->LastModified());
        },
        onFailure);
}

void UpdateEntryScore(const QString& unit, qint32 mtEvent, const QString& iR, qint32 score, quint8 status,
                      const QString& exhibition, const QString& timing)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.UpdateEntryScore"));
    db::Recordset* rs = nullptr;
    bool found = false;
    if (!RunHandledStep([&] { found = SeekEntry(rs, mtEvent, gCurrentAthlete, iR); }, onFailure))
        return;
    if (found) {
        RunHandledStep(
            [&] {
                rs->Edit();
                // For a status seed only Misc and Score change; the Timing and English already
                // stored stay as they were.
                if (!StoreStatusSeed(*rs, status)) {
                    rs->SetValue(QStringLiteral("Score"), score);
                    rs->SetValue(QStringLiteral("Timing"), timing);
                    rs->SetValue(QStringLiteral("English"),
                                 unit == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("M"));
                    rs->SetValue(QStringLiteral("Misc"), QString());
                }
                // The exhibition mark is only ever set here: another value leaves a stored "X" in
                // place.
                if (exhibition == QLatin1String("X"))
                    rs->SetValue(QStringLiteral("Ex"), QStringLiteral("X"));
                rs->Update();
            },
            onFailure);
        return;
    }
    // Tested here although AddNewEntry checks three of the four itself, because it does not check
    // the event, and this case has its own message.
    if (mtEvent == 0 || gCurrentAthlete == 0 || gCurrentMeet == 0 || gCurrentTeam == 0) {
        ui::MsgBox(GetLocalText(3332, "Can't add Entry"));
        return;
    }
    if (!AddNewEntry(score, unit, mtEvent, iR, status, QString(), exhibition, timing))
        ui::MsgBox(GetLocalText(3333, "Could not add Entry"));
}

bool UpdateEntryHeat(qint32 mtEvent, const QString& iR, int heat, qint32 athlete)
{
    return UpdateHeatOrLane(QStringLiteral("basUtil.UpdateEntryHeat"), mtEvent, iR, heat, athlete, true);
}

bool UpdateEntryLane(qint32 mtEvent, const QString& iR, int lane, qint32 athlete)
{
    return UpdateHeatOrLane(QStringLiteral("basUtil.UpdateEntryLane"), mtEvent, iR, lane, athlete, false);
}

bool IsDuplicateHeatLane(qint32 mtEvent, int heat, int lane, qint32 exceptEntry)
{
    // A heat or lane of 0 means not assigned, so many entries may share it.
    if (heat == 0 || lane == 0)
        return false;
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MTEVENT=? AND HEAT=? AND LANE=? AND Entry<>?"), db::dbOpenSnapshot, 0,
        db::Params{db::Variant(mtEvent), db::Variant(heat), db::Variant(lane), db::Variant(exceptEntry)});
    const bool duplicate = rs.Value(0).nzLong() > 0;
    rs.Close();
    return duplicate;
}

QString RunnerEx(int position, int runners)
{
    // With 4 runners, position 4 gives "4" and position 5 gives "A".
    return position > runners ? QStringLiteral("A") : QString::number(position);
}

} // namespace ks
