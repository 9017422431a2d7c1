/*
 * Turns the chosen options into what a top-marks run needs before its query: a template path, a
 * title, the ORDER BY pieces and the layout flags, all written into the run. The record match is
 * settled first, then relays, and what is left is an individual report, whose order comes from the
 * global sort setting. The order lists are pieces of one SQL statement, so their commas and
 * closing semicolons matter as much as their columns. The header's misc line is built separately
 * from the top-N count and the meet type.
 */
#include "reports/TopMarksTitles.h"

#include "base/LocalText.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportSettings.h"

#include <QFileInfo>

namespace ks {

namespace {

// NT, a whole number or nothing, sorts as Val(NT & '') sorts it, without a text made of it a row.
const QString kTitlesByEvent = QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & '',Nz(NT, 0),Sort_ID;");

// The first match wins, so the order of the tests is the rule: a one-meet report with points on
// gets TFITTName1Meet.rpt, and the column choice counts only when the spreadsheet, meet and points
// tests have all failed.
QString NameTemplate(const TopMarksOptions& o)
{
    if (o.forSpreadSheet)
        return QStringLiteral("KSITTSSOpen.rpt");
    if (o.meetRow > 0)
        return QStringLiteral("TFITTName1Meet.rpt");
    if (o.points)
        return QStringLiteral("TFITTNamePoints.rpt");
    if (o.column == 0)
        return QStringLiteral("TFITTName.rpt");
    if (o.column == 1)
        return QStringLiteral("TFITTNameTwoCol.rpt");
    return QStringLiteral("TFITTNameThreeCol.rpt");
}

// Records outrank columns: with recordHeaders set and column 2, the result is still
// TFITTEventMultiRecords.rpt.
QString EventTemplate(const TopMarksOptions& o)
{
    if (o.allRecords || o.recordHeaders)
        return QStringLiteral("TFITTEventMultiRecords.rpt");
    if (o.column == 0)
        return QStringLiteral("TFITTEvent.rpt");
    if (o.column == 1)
        return QStringLiteral("TFITTEventTwoCol.rpt");
    return QStringLiteral("TFITTEventThreeCol.rpt");
}

// Any value but tmvOutdoors reads as Indoors, so the caller first checks that the setting is one
// of the two venues.
QString TitleVenueCaption(int venue)
{
    return venue == tmvOutdoors ? GetLocalText(260, QStringLiteral("Outdoors")) : GetLocalText(261, QStringLiteral("Indoors"));
}

} // namespace

bool GetTTReportTitles(const TopMarksOptions& o, TopMarksRun& run)
{
    const QString folder = sys::ProgramFolder() + QStringLiteral("/Reports/");
    // Tested before relay, so a relay record match also uses TFRecordMatch.rpt and differs only in
    // the first word of its title.
    if (o.forRecords) {
        run.sortNameFields.clear();
        run.sortFields = kTitlesByEvent;
        run.reportPath = folder + QStringLiteral("TFRecordMatch.rpt");
        run.reportTitle = (o.relay ? GetLocalText(358, QStringLiteral("Relay")) : GetLocalText(321, QStringLiteral("Individual")))
                          + QLatin1Char(' ') + GetLocalText(1075, QStringLiteral("Records Report"));
        run.groupByEvent = true;
        // This stays set after the call: an individual report asked for later reads the same
        // global to choose its order, unless it is set again in between.
        gRptSettings.Sortby = 3;
        return true;
    }
    if (o.relay) {
        run.sortNameFields.clear();
        run.sortFields = kTitlesByEvent;
        // A chosen meet outranks the record options here, whereas the individual event template
        // doesn't look at the meet at all.
        run.reportPath = folder
                         + (o.meetRow > 0                     ? QStringLiteral("TFRTTEvent1Meet.rpt")
                            : o.allRecords || o.recordHeaders ? QStringLiteral("TFRTTEventMultiRecords.rpt")
                                                              : QStringLiteral("TFRTTEvent.rpt"));
        run.reportTitle = GetLocalText(2674, QStringLiteral("Relay Top Marks"));
        if (o.eventRow >= 1)
            run.reportTitle += GetLocalText(1866, QStringLiteral(" for ")) + o.eventName;
        run.groupByEvent = true;
        return true;
    }
    // Cleared up front because the branches below only ever set these flags to true; a run used
    // twice would otherwise keep the earlier layout.
    run.pagePerAthlete = false;
    run.groupByEvent = false;
    const int sort = gRptSettings.Sortby;
    if (sort == tmsName || sort == tmsNamePerPage) {
        run.sortNameFields = QStringLiteral("Last,First");
        // Starts with a comma because it continues the name columns in sortNameFields, and has no
        // semicolon because the tail is added further down.
        run.sortFields = QStringLiteral(",Result.Event,Result.Distance,Result.Ev_Spec & ''");
        if (sort == tmsNamePerPage) {
            run.reportPath = folder + (o.points ? QStringLiteral("TFITTNamePoints.rpt") : QStringLiteral("TFITTName.rpt"));
            run.pagePerAthlete = true;
        } else {
            run.reportPath = folder + NameTemplate(o);
        }
    } else {
        run.sortNameFields.clear();
        // Open-ended as the name sorts' list is: Flat HTML picks this sort though Chronological
        // may stay ticked, and its tail must follow in the same statement.
        run.sortFields = QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & '',Sort_id,Nz(NT, 0)");
        run.reportPath = folder + EventTemplate(o);
        run.groupByEvent = true;
    }
    // After a name order, Start ranks an athlete's marks within one event, newest first. After the
    // event order, Sort_id and NT already stand before it, so Start only separates rows that tie
    // on both.
    if (o.chronological)
        run.sortFields += QStringLiteral(",Start DESC,Nz(NT, 0),SORT_ID;");
    else if (sort < 2)
        run.sortFields += QStringLiteral(",Nz(NT, 0),SORT_ID;");
    run.reportTitle = GetLocalText(2676, QStringLiteral("Individual Top Marks"));
    if (o.onlyRelayLegs)
        run.reportTitle += GetLocalText(2677, QStringLiteral(" - Relay Legs Only"));
    else if (o.relayLegs)
        run.reportTitle += GetLocalText(2678, QStringLiteral(" - Including Relay Legs"));
    // Prelim holds the venue choice here; any other value adds nothing. With the English texts a
    // title can read "Individual Top Marks - Including Relay Legs   Outdoors Only".
    if (gRptSettings.Prelim == tmvOutdoors || gRptSettings.Prelim == tmvIndoors)
        run.reportTitle +=
            QStringLiteral("   ") + TitleVenueCaption(gRptSettings.Prelim) + GetLocalText(2679, QStringLiteral(" Only"));
    // Only individual reports get this far, as the two branches above have returned. The bare file
    // name is looked up through ProgramFile, and on false the run already holds its new path,
    // order and title.
    if (!QFileInfo::exists(sys::ProgramFile(QStringLiteral("Reports/") + QFileInfo(run.reportPath).fileName()))) {
        ui::MsgBox(GetLocalText(2568, QStringLiteral("Report File Not Found.")), ui::vbOKOnly);
        return false;
    }
    return true;
}

QString GetMiscLine(int topN, const QString& meetTypeKey)
{
    QString line = GetLocalText(2684, QStringLiteral("Number of Top Times: "));
    // Both 0 and 9999 mean no limit. A topN of 5 gives "Number of Top Times: 5  ", and 1 drops the
    // caption too, leaving at most the meet type.
    if (topN == 0 || topN == 9999)
        line += GetLocalText(2639, QStringLiteral("All   "));
    else if (topN == 1)
        line.clear();
    else
        line += QString::number(topN) + QStringLiteral("  ");
    if (!gRptSettings.MeetType.trimmed().isEmpty())
        line += meetTypeKey;
    return line.left(78);
}

} // namespace ks
