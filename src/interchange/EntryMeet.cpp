/*
 * Reads the meet out of an entries file and ties it to a row of the meet table. FindEntryMeet may
 * put a question to the user and sets gCurrentMeet, while SaveEntryMeet takes the consent as a
 * flag and adds a row when no match serves. Both go through the two seek helpers, which move the
 * shared gRsMeet, so a later seek elsewhere replaces the row they left current.
 */
#include "interchange/EntryMeet.h"

#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/MeetMatching.h"
#include "interchange/FileDates.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RunQuestions.h"
#include "interchange/RecordParsers.h"
#include "platform/db/Recordset.h"

namespace ks {

namespace {

qint32 SeekEntryMeetByName(const ImpMeet& meet)
{
    gRsMeet.SetIndex(QStringLiteral("Name"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(meet.MeetName.trimmed()), db::Variant(meet.StartDate));
    return gRsMeet.NoMatch() ? 0 : qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
}

qint32 SeekEntryMeetByStart(const ImpMeet& meet)
{
    gRsMeet.SetIndex(QStringLiteral("Start"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(meet.StartDate));
    return gRsMeet.NoMatch() ? 0 : qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
}

} // namespace

std::optional<ImpMeet> EntryFileMeet(const InterchangeFile& file)
{
    ImpMeet meet;
    if (file.size() < 3 || !LoadCV3B1Rec(file.line(1), meet).ok() || !LoadCV3B2Rec(file.line(2), meet).ok())
        return std::nullopt;
    return meet;
}

qint32 FindEntryMeet(const ImpMeet& meet, MatchQuestions& questions)
{
    qint32 key = SeekEntryMeetByName(meet);
    if (key == 0) {
        key = SeekEntryMeetByStart(meet);
        // The seek has just made the candidate the current row, so its MName can go into the
        // question; without a candidate nothing is asked. One meet of that date is offered, and a
        // refusal returns 0 with gCurrentMeet unchanged.
        if (key == 0 || !questions.sameMeet(SameMeetQuestion(meet, gRsMeet.Value(QStringLiteral("MName")).nzString())))
            return 0;
    }
    gCurrentMeet = key;
    return key;
}

qint32 SaveEntryMeet(const ImpMeet& m, bool acceptSameStart)
{
    if (const qint32 key = SeekEntryMeetByName(m))
        return key;
    if (const qint32 key = SeekEntryMeetByStart(m); key != 0 && acceptSameStart)
        return key;
    gRsMeet.AddNew();
    gRsMeet.SetValue(QStringLiteral("MName"), db::Variant(m.MeetName.trimmed()));
    gRsMeet.SetValue(QStringLiteral("Start"), db::Variant(m.StartDate));
    // Without a given end date the meet ends on the day it starts.
    gRsMeet.SetValue(QStringLiteral("End"), db::Variant(FileDateGiven(m.EndDate) ? m.EndDate : m.StartDate));
    if (FileDateGiven(m.AgeUpDate))
        gRsMeet.SetValue(QStringLiteral("AgeUp"), db::Variant(m.AgeUpDate));
    gRsMeet.SetValue(QStringLiteral("Location"), db::Variant(m.Location.trimmed()));
    if (!m.MeetType.trimmed().isEmpty()) {
        gRsMeet.SetValue(QStringLiteral("MType"), db::Variant(m.MeetType));
        AddCode(3, m.MeetType, GetLocalText(1142, QStringLiteral("Meet")));
    }
    if (!m.AgeGroups.isEmpty())
        gRsMeet.SetValue(QStringLiteral("AgeGroups"), db::Variant(m.AgeGroups));
    // The key is read while the new row is still pending. The seek after Update puts gRsMeet on
    // that row again, whichever row Update leaves current.
    const qint32 key = qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
    gRsMeet.Update();
    gRsMeet.SetIndex(QStringLiteral("ZID"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(key));
    return key;
}

void WriteReportMeet(const ImpMeet& meet)
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    rs.AddNew();
    rs.SetValue(QStringLiteral("mName"), db::Variant(meet.MeetName.trimmed()));
    rs.SetValue(QStringLiteral("Start"), db::Variant(meet.StartDate));
    rs.SetValue(QStringLiteral("Location"), db::Variant(meet.Location.trimmed()));
    rs.Update();
    rs.Close();
}

} // namespace ks
