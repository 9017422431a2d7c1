/*
 * Carries the report choices between the shared record gRptSettings and a memorized report's row,
 * and puts the record back to its defaults. Storing and loading both branch on the row's type:
 * entry fees stop after the team, group and sex columns, the two top marks types go through their
 * own set and return, and the other types end with the meet columns. Loading writes into the
 * record in place, so a member that the type's path does not reach keeps the value it had before.
 */
#include "reportkit/ReportSettings.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "platform/db/Recordset.h"

namespace ks {

ReportSettings gRptSettings;

namespace {

// Reading and writing one column of a CUSTOMRPTS row.
QString Text(const db::Recordset& row, const char* column)
{
    return row.Value(QLatin1String(column)).nzString();
}
int Number(const db::Recordset& row, const char* column)
{
    return int(row.Value(QLatin1String(column)).nzLong());
}
bool Flag(const db::Recordset& row, const char* column)
{
    return row.Value(QLatin1String(column)).nzBool();
}
QDate DateOf(const db::Recordset& row, const char* column)
{
    return FieldDate(row.Value(QLatin1String(column)));
}
void Put(db::Recordset& row, const char* column, const db::Variant& v)
{
    row.SetValue(QLatin1String(column), v);
}
void PutText(db::Recordset& row, const char* column, const QString& text, int size)
{
    // Cuts from the right: a standards name of ten characters keeps its first eight in an 8 wide
    // column, and a shorter text is stored whole.
    Put(row, column, text.left(size));
}
void PutDate(db::Recordset& row, const char* column, const QDate& date)
{
    // An invalid date becomes null, which also clears a date the row held before an edit.
    Put(row, column, date.isValid() ? db::Variant(date) : db::Variant::null());
}

} // namespace

void ResetReportSettings()
{
    // The fresh record takes its values from the member initialisers in the header, so a member
    // added there is reset as well unless it is copied over here.
    ReportSettings fresh;
    fresh.SinceDate = gRptSettings.SinceDate;
    fresh.UntilDate = gRptSettings.UntilDate;
    fresh.Name = gRptSettings.Name;
    fresh.chkGoals = gRptSettings.chkGoals;
    fresh.ColIndex = gRptSettings.ColIndex;
    gRptSettings = fresh;
}

void StoreReportSettings(db::Recordset& row, const QString& name, int type)
{
    const ReportSettings& s = gRptSettings;
    PutText(row, "Name", name, 30);
    Put(row, "Type", type);
    Put(row, "Team", int(ValText(s.Team)));
    PutText(row, "Group", s.Group, 3);
    PutText(row, "SubGr", s.SubGr, 3);
    PutText(row, "Class", s.Class, 3);
    Put(row, "Sex", s.Sex);
    // The remaining columns are not written for entry fees; a row being edited keeps what it had
    // in them.
    if (type == mrEntryFees)
        return;
    Put(row, "SortBy", s.Sortby);
    Put(row, "Prelim", s.Prelim);
    Put(row, "Splits", s.Splits);
    PutText(row, "Distance", s.Distance, 12);
    Put(row, "theEvent", s.theEvent);
    Put(row, "chkInactive", s.chkInactive);
    Put(row, "chkSince", s.chkSince);
    // Written whether or not chkSince is on; the flag decides at loading whether the date is
    // taken.
    PutDate(row, "SinceDate", s.SinceDate);
    Put(row, "chkStandards", s.chkStandards);
    // With the flag off the column is left alone, and loading skips it by the same test.
    if (s.chkStandards)
        PutText(row, "StdName", s.StdName, 8);
    Put(row, "chkRecords", s.chkRecords);
    PutText(row, "RecName", s.RecName, 8);
    Put(row, "I_R", s.I_R);
    // The same choice goes into two columns because loading reads I_R for the top marks types and
    // RelaySwimmers for the meet types.
    Put(row, "RelaySwimmers", s.I_R);
    // The top marks spreadsheet is the top marks form too: it keeps the same set.
    if (type == mrTopMarks || type == mrTopMarksSpreadsheet) {
        Put(row, "chkUntil", s.chkUntil);
        if (s.chkUntil && s.UntilDate.isValid())
            PutDate(row, "UntilDate", s.UntilDate);
        Put(row, "chkChronological", s.chkChronological);
        Put(row, "TopN", s.TopN);
        Put(row, "chkNamesOnly", s.chkNamesOnly);
        Put(row, "Grouping", s.Grouping);
        Put(row, "AgeGroups", s.AgeGroups);
        PutText(row, "MeetType", s.MeetType, 3);
        Put(row, "LabelIndex", s.LabelIndex);
        Put(row, "ColIndex", s.ColIndex);
        return;
    }
    Put(row, "chkActual", s.chkActual);
    Put(row, "chkNoTimes", s.chkNoTimes);
    Put(row, "chkOnlyElig", s.chkOnlyElig);
    Put(row, "chkBest", s.chkBest ? -1 : 0);
    Put(row, "Orientation", s.Orientation);
}

void LoadReportSettings(const db::Recordset& row)
{
    ReportSettings& s = gRptSettings;
    // The type comes from the row itself, so the path taken here follows the one the row was
    // stored by.
    const int type = Number(row, "Type");
    s.Name = Text(row, "Name");
    s.Team = QString::number(row.Value(QStringLiteral("Team")).nzLong());
    s.Group = Text(row, "Group");
    s.SubGr = Text(row, "SubGr");
    s.Class = Text(row, "Class");
    s.Sex = Number(row, "Sex");
    if (type == mrEntryFees)
        return;
    s.Sortby = Number(row, "SortBy");
    s.Prelim = Number(row, "Prelim");
    s.Splits = Number(row, "Splits");
    s.Distance = Text(row, "Distance");
    s.theEvent = Number(row, "theEvent");
    s.chkInactive = Flag(row, "chkInactive");
    s.chkStandards = Flag(row, "chkStandards");
    if (s.chkStandards)
        s.StdName = Text(row, "StdName");
    s.chkSince = Flag(row, "chkSince");
    // A date that is switched off or not valid leaves the record's present date standing.
    if (s.chkSince && DateOf(row, "SinceDate").isValid())
        s.SinceDate = DateOf(row, "SinceDate");
    if (type == mrTopMarks || type == mrTopMarksSpreadsheet) {
        // The top marks form takes its individual/relay choice from I_R.
        s.I_R = Number(row, "I_R");
        s.chkRecords = Flag(row, "chkRecords");
        s.RecName = Text(row, "RecName");
        s.chkUntil = Flag(row, "chkUntil");
        if (s.chkUntil && DateOf(row, "UntilDate").isValid())
            s.UntilDate = DateOf(row, "UntilDate");
        s.chkChronological = Flag(row, "chkChronological");
        s.TopN = Number(row, "TopN");
        s.MeetType = Text(row, "MeetType");
        s.AgeGroups = Number(row, "AgeGroups");
        s.Grouping = Number(row, "Grouping");
        s.LabelIndex = Number(row, "LabelIndex");
        s.chkGoals = Flag(row, "chkGoals");
        // Read as text and converted with ValText, while storing puts an int.
        s.ColIndex = int(ValText(Text(row, "ColIndex")));
        return;
    }
    s.chkBest = Flag(row, "chkBest");
    s.chkActual = Flag(row, "chkActual");
    s.chkNoTimes = Flag(row, "chkNoTimes");
    s.chkOnlyElig = Flag(row, "chkOnlyElig");
    s.Orientation = Number(row, "Orientation");
    s.RelaySwimmers = Number(row, "RelaySwimmers");
}

} // namespace ks
