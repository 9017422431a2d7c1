#include "interchange/ImportTables.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "interchange/CodePage1252.h"
#include "interchange/FileDates.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportOptions.h"

#include <span>

namespace ks {

db::Recordset gRsAthInfo;
db::Recordset gRsCoaches;

namespace {

QString HeaderColumns(QByteArrayView line, int first, int last)
{
    if (line.size() < first)
        return {};
    return FromCp1252(line.sliced(first - 1, std::min<qsizetype>(last, line.size()) - first + 1));
}

struct TableOpening {
    db::Recordset* rs;
    const char* table;
    const char* index;
};

bool OpenTablesOf(std::span<const TableOpening> openings, const QString& source)
{
    HandledSteps steps(ReportFailureAs(source));
    for (const TableOpening& o : openings) {
        if (!steps.run([&] {
                *o.rs = gDb.OpenRecordset(QLatin1String(o.table), db::dbOpenTable);
                o.rs->SetIndex(QLatin1String(o.index));
            }))
            return false;
    }
    return true;
}

} // namespace

bool OpenTables()
{
    static const TableOpening openings[] = {
        {&gRsMeet, "MEET", "Name"},           {&gRsMtEvent, "MTEVENT", "MtEv"}, {&gRsTeam, "TEAM", "Code"},
        {&gRsAthlete, "ATHLETE", "LastName"}, {&gRsRelay, "RELAY", "Team"},     {&gRsSplits, "SPLITS", "PrimaryKey"},
    };
    return OpenTablesOf(openings, QStringLiteral("basImpCL.OpenTables"));
}

bool OpenEntryTables()
{
    static const TableOpening openings[] = {
        {&gRsMeet, "MEET", "Name"},           {&gRsMtEvent, "MTEVENTE", "MtEv"}, {&gRsTeam, "TEAM", "Code"},
        {&gRsAthlete, "ATHLETE", "LastName"}, {&gRsRelay, "RELAY", "Team"},
    };
    return OpenTablesOf(openings, QStringLiteral("basImpCL.OpenEntryTables"));
}

void CloseTables()
{
    for (db::Recordset* rs : {&gRsMeet, &gRsMtEvent, &gRsTeam, &gRsAthlete, &gRsAthInfo, &gRsRelay, &gRsSplits})
        // A recordset that will not close costs nothing here: the next opening replaces it.
        IgnoreFailure([rs] { rs->Close(); });
}

QString CreatorLine(QByteArrayView header)
{
    // Columns 63-70 hold the date as month-day-year, 71-78 the time.
    const QString date = HeaderColumns(header, 63, 70);
    QString made = date.trimmed().isEmpty() ? QString() : ConvertFileDate(date);
    const QString time = HeaderColumns(header, 71, 78).trimmed();
    if (!time.isEmpty())
        made += (made.isEmpty() ? QString() : QStringLiteral(" ")) + time;
    return HeaderColumns(header, 30, 54).trimmed() + GetLocalText(3149, QStringLiteral("   version: "))
           + HeaderColumns(header, 55, 62).trimmed() + GetLocalText(3150, QStringLiteral(" on ")) + made;
}

bool IsRosterFile(QByteArrayView header)
{
    return HeaderColumns(header, 3, 4) == QLatin1String("03");
}

bool ShowFileInfo(ImportFeedback& feedback, QByteArrayView header, bool resultsDialog)
{
    const QString creator = CreatorLine(header);
    const QString type = HeaderColumns(header, 3, 4);
    const bool roster = IsRosterFile(header);
    QString text;
    if (type == QLatin1String("01") || type == QLatin1String("02")) {
        text = GetLocalText(8, QStringLiteral("Meet Entries"));
        if (resultsDialog) {
            feedback.countCaption(2, GetLocalText(3146, QStringLiteral("Individual Entries")));
            feedback.countCaption(3, GetLocalText(3147, QStringLiteral("Relay Entries")));
        }
    } else if (roster) {
        text = GetLocalText(3140, QStringLiteral("Team Roster"));
        if (resultsDialog) {
            feedback.countCaption(0, QString());
            feedback.countCaption(2, GetLocalText(3148, QStringLiteral("Athletes")));
            feedback.countCaption(3, QString());
        }
    } else if (type == QLatin1String("04") || type == QLatin1String("09") || type == QLatin1String("10")) {
        text = GetLocalText(3141, QStringLiteral("Dorvale to Dorvale Results"));
    } else if (type == QLatin1String("05")) {
        text = GetLocalText(3142, QStringLiteral("Dorvale to Kestrun Results"));
    } else if (type == QLatin1String("11")) {
        text = GetLocalText(3143, QStringLiteral("Kestrun to Kestrun Results"));
    } else {
        text = GetLocalText(3144, QStringLiteral("Contents Unknown"));
    }
    feedback.fileInfo(creator, text);
    return roster;
}

void ShowMeetInfo(ImportFeedback& feedback, QByteArrayView line)
{
    if (HeaderColumns(line, 1, 2) == QLatin1String("B1"))
        feedback.meetInfo(HeaderColumns(line, 3, 47).trimmed(), ConvertFileDate(HeaderColumns(line, 93, 100)));
    else
        feedback.meetInfo(GetLocalText(3145, QStringLiteral("(Not Applicable)")), QString());
}

void ShowImportCount(ImportFeedback& feedback, const ImportCounts& counts, int index)
{
    feedback.count(index, counts[std::size_t(index)]);
}

} // namespace ks
