#include "interchange/EntryMeet.h"

#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/MeetMatching.h"
#include "interchange/FileDates.h"
#include "interchange/RecordParsers.h"
#include "platform/db/Recordset.h"

namespace ks {

namespace {

qint32 SeekEntryMeetByName()
{
    gRsMeet.SetIndex(QStringLiteral("Name"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(gImpMeet.MeetName.trimmed()), db::Variant(gImpMeet.StartDate));
    return gRsMeet.NoMatch() ? 0 : qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
}

qint32 SeekEntryMeetByStart()
{
    gRsMeet.SetIndex(QStringLiteral("Start"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(gImpMeet.StartDate));
    return gRsMeet.NoMatch() ? 0 : qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
}

} // namespace

qint32 FindEntryMeet()
{
    qint32 key = SeekEntryMeetByName();
    if (key == 0) {
        key = SeekEntryMeetByStart();
        if (key == 0 || !SameMeetAnswer(gRsMeet.Value(QStringLiteral("MName")).nzString()))
            return 0;
    }
    gCurrentMeet = key;
    return key;
}

qint32 SaveEntryMeet(bool acceptSameStart)
{
    if (const qint32 key = SeekEntryMeetByName())
        return key;
    if (const qint32 key = SeekEntryMeetByStart(); key != 0 && acceptSameStart)
        return key;
    const ImpMeet& m = gImpMeet;
    gRsMeet.AddNew();
    gRsMeet.SetValue(QStringLiteral("MName"), db::Variant(m.MeetName.trimmed()));
    gRsMeet.SetValue(QStringLiteral("Start"), db::Variant(m.StartDate));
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
    const qint32 key = qint32(gRsMeet.Value(QStringLiteral("Meet")).nzLong());
    gRsMeet.Update();
    gRsMeet.SetIndex(QStringLiteral("ZID"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(key));
    return key;
}

void WriteReportMeet()
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    rs.AddNew();
    rs.SetValue(QStringLiteral("mName"), db::Variant(gImpMeet.MeetName.trimmed()));
    rs.SetValue(QStringLiteral("Start"), db::Variant(gImpMeet.StartDate));
    rs.SetValue(QStringLiteral("Location"), db::Variant(gImpMeet.Location.trimmed()));
    rs.Update();
    rs.Close();
}

} // namespace ks
