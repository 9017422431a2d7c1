/*
 * Lists the filled report tables as a fixed-width page and saves it. One pass over a sorted
 * snapshot starts a heading whenever the event number or relay letter changes, and builds each row
 * from a mark, a name and a tail piece whose widths have to agree with the column header. The
 * relay flag found at a heading governs the rows below it until the next one. Results print the
 * mark first under column titles, entries the name first without them. Engine errors while reading
 * travel up to the export, which shows them and returns false.
 */
#include "reports/MeetReportHtml.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

// As wide as the longest header with a pace title: that title starts after 77 characters and takes
// 8.
const QString kMeetRule = QString(85, QLatin1Char('='));

QString HtmlField(const db::Recordset& rs, const char* name)
{
    return rs.Value(QLatin1String(name)).nzString();
}

double HtmlNumber(const db::Recordset& rs, const char* name)
{
    return ValText(HtmlField(rs, name));
}

bool IsBoth(const MeetHtmlOptions& o)
{
    return o.eventKind == 2;
}
bool IsRelay(const MeetHtmlOptions& o)
{
    return o.eventKind == 1;
}

// The listing compares each row only with the one before, so the sort must keep the rows of one
// heading together. Where relays occur LETTER therefore comes ahead of CONVT; otherwise the marks
// of two relays in one event would interleave and repeat their headings.
QString ListingSql(const MeetHtmlOptions& o)
{
    if ((IsBoth(o) && !o.entries) || IsRelay(o))
        return QStringLiteral("select * from rmeetr order by mtev, Letter, convt");
    // MISC comes last because relay runner rows loaded for a file hold the leg number there, which
    // puts runners with equal CONVT in leg order.
    if (IsBoth(o))
        return QStringLiteral("select * from rmeeti order by mtev,Letter, convt,misc");
    return QStringLiteral("select * from rmeeti order by mtev, convt");
}

// Long runs show the average time a mile after the row.
bool HasPace(const MeetHtmlOptions& o, const db::Recordset& rs)
{
    // Both limits are exclusive: at a cross country meet a kEventRun of 5000 shows a pace and one
    // of 3000 does not. At other meets kEventRun never does.
    const double event = HtmlNumber(rs, "INTEVENT");
    const double distance = HtmlNumber(rs, "INTDIST");
    return (event == kEventMileRun && distance > 10) || (event == kEventRun && distance > 3000 && o.meetKind == kMeetKindCross);
}

// The blanks are counted against the result rows of MeetRowLine: the name starts after 18
// characters in both, or after 24 with the standards column. A changed width in a row piece needs
// the same change here.
FixedWidthLine ColumnHeader(const MeetHtmlOptions& o, const db::Recordset& first, bool relayGroup)
{
    FixedWidthLine line;
    line.blanks(7).text(QStringLiteral("Score  Rnd"));
    if (relayGroup) {
        line.blanks(6).text(GetLocalText(358, "Relay")).blanks(12);
    } else {
        line.blanks(o.standards ? 7 : 1).text(GetLocalText(723, "Name")).blanks(19);
        line.padLeft(GetLocalText(180, "Age"), 5).blanks(1).text(GetLocalText(138, "Team")).blanks(12);
    }
    line.text(GetLocalText(1394, "Place")).text(QStringLiteral("    Pts"));
    // The English header for individuals is 75 characters long and gets 2 blanks before the title.
    // With standards it is 81 and gets no title; the test also keeps the blank count from going
    // negative.
    if (HasPace(o, first) && line.plain().size() < 78)
        line.blanks(77 - int(line.plain().size())).text(QStringLiteral("Avg/Mile"));
    return line;
}

void MarkPiece(const MeetHtmlOptions& o, const db::Recordset& rs, FixedWidthLine& line)
{
    // A result with a status keeps its time in SCORE and the status in MISC: without the standards
    // column the status stands in the mark's place, so a disqualified time never reads as a mark.
    QString mark = HtmlField(rs, "SCORE");
    // Entries are excluded because their MISC may hold a runner's leg number. A blank MISC keeps
    // SCORE even when CONVT is 999999.
    if (!o.entries && !o.standards && HtmlNumber(rs, "CONVT") == 999999 && !HtmlField(rs, "MISC").trimmed().isEmpty())
        mark = HtmlField(rs, "MISC").trimmed();
    // The round letter keeps its column when a row has none.
    line.blanks(4).right(mark, 9).blanks(1).left(HtmlField(rs, "F_P"), 1);
    if (o.standards)
        line.blanks(1).left(HtmlField(rs, "MISC"), 5);
}

QString HtmlTeamOf(const db::Recordset& rs)
{
    const QString team = HtmlField(rs, "TEAM");
    return team.trimmed().isEmpty() ? HtmlField(rs, "TEAMCODE") : team;
}

void NamePiece(const MeetHtmlOptions& o, const db::Recordset& rs, bool relayGroup, FixedWidthLine& line)
{
    // A relay takes 23 characters here against 46 for an athlete, hence the separate relay branch
    // in the column header.
    if (relayGroup) {
        line.left(QStringLiteral("  ") + HtmlField(rs, "LETTER") + QStringLiteral("  '") + HtmlTeamOf(rs).trimmed()
                      + QLatin1Char('\''),
                  22)
            .blanks(1);
        return;
    }
    line.left(HtmlField(rs, "NAME"), 24).blanks(1);
    // Each branch fills four characters, so the team starts in the same column whichever applies.
    // The class shows only when AGE is 0.
    if (o.entries)
        line.blanks(4);
    else if (HtmlNumber(rs, "AGE") != 0)
        line.right(HtmlField(rs, "AGE"), 3).blanks(1);
    else if (!HtmlField(rs, "CLASS").isEmpty())
        line.right(HtmlField(rs, "CLASS"), 3).blanks(1);
    else
        line.blanks(4);
    line.left(HtmlTeamOf(rs), 16).blanks(1);
}

void TailPieces(const MeetHtmlOptions& o, const db::Recordset& rs, FixedWidthLine& line)
{
    const double place = HtmlNumber(rs, "PLACE");
    // Place 0 counts as no place and prints as blanks of the same width.
    if (o.entries || place == 0)
        line.blanks(4);
    else
        line.padLeft(QString::number(qint64(place)), 3).blanks(1);
    const double points = HtmlNumber(rs, "POINTS");
    // Fractions are kept, so 7.5 prints as 7.5 and 8 as 8; zero points leave the column blank.
    if (points > 0)
        line.right(QString::number(points), 6);
    else
        line.blanks(6);
    if (HasPace(o, rs))
        line.blanks(4).text(HtmlField(rs, "CONVERTED"));
}

FixedWidthLine MeetRowLine(const MeetHtmlOptions& o, const db::Recordset& rs, bool relayGroup)
{
    FixedWidthLine line;
    if (o.entries) {
        line.blanks(3);
        NamePiece(o, rs, relayGroup, line);
        MarkPiece(o, rs, line);
    } else {
        MarkPiece(o, rs, line);
        line.blanks(3);
        NamePiece(o, rs, relayGroup, line);
    }
    TailPieces(o, rs, line);
    return line;
}

// A group's heading: the event number and title, the relay letter among the entries of both kinds.
bool StartGroup(const MeetHtmlOptions& o, const db::Recordset& rs, const ListingSexWords& words, FixedWidthHtmlPage& page)
{
    page.add(QStringLiteral(" "));
    // With both kinds in one listing the group's first row decides; otherwise the form's event
    // kind does.
    const bool relayGroup = IsBoth(o) ? HtmlField(rs, "I_R") == kKindRelay : IsRelay(o);
    // The event's own sex heads the group: the first row's athlete is no Mixed event's sex. Rows
    // that carry no event sex fall back on their own.
    const QString eventSex = HtmlField(rs, "EVENTSEX").trimmed();
    const QString sex = eventSex.isEmpty() ? HtmlField(rs, "SEX") : eventSex;
    QString heading = HtmlField(rs, "MTEV") + QLatin1Char(' ')
                      + GetEventTitle(sex, words.boys, words.girls, int(HtmlNumber(rs, "LO_HI")), HtmlField(rs, "AGEGROUP"),
                                      HtmlField(rs, "EVENT"), HtmlField(rs, "DISTANCE"));
    if (o.entries && IsBoth(o))
        heading += QLatin1Char(' ') + HtmlField(rs, "LETTER");
    page.add(heading);
    page.add(kMeetRule);
    if (!o.entries) {
        page.add(ColumnHeader(o, rs, relayGroup));
        page.add(kMeetRule);
    }
    return relayGroup;
}

} // namespace

FixedWidthHtmlPage MeetHtmlListing(const MeetHtmlOptions& o)
{
    FixedWidthHtmlPage page;
    // The header has to go onto the page first, and it also yields the words for boys and girls
    // that the event titles use.
    const ListingSexWords words = AddListingHeader(page);
    db::Recordset rs = gRptDb.OpenRecordset(ListingSql(o), db::dbOpenSnapshot);
    QString group;
    bool relayGroup = false;
    bool started = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString key = HtmlField(rs, "MTEV") + HtmlField(rs, "LETTER");
        // The flag is needed because the first key can be empty and would then equal the initial
        // group, leaving the first rows without a heading.
        if (!started || key != group) {
            relayGroup = StartGroup(o, rs, words, page);
            group = key;
            started = true;
        }
        page.add(MeetRowLine(o, rs, relayGroup));
        if (relayGroup)
            AddRunnerLines(page, rs, 12);
        // Splits follow the runner lines of the same row, and the last argument asks for
        // subtractive ones.
        if (o.splits != 0)
            AddSplitLines(page, rs, o.splits == 2);
    }
    rs.Close();
    return page;
}

QString MeetHtmlFileName(const QString& meetListText, bool entries)
{
    const QString suffix = entries ? QStringLiteral("Entries.htm") : QStringLiteral("Results.htm");
    // The first blank ends the date, so "D1 City Open" becomes "City Open-D1" before it is made
    // safe. Text without a blank, empty text included, gives the bare suffix.
    const qsizetype blank = meetListText.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return suffix;
    return MakeSafeFileName(meetListText.mid(blank + 1) + QLatin1Char('-') + meetListText.left(blank)) + suffix;
}

bool ExportMeetHtml(const MeetHtmlOptions& o, const QString& meetListText)
{
    try {
        // The listing is complete before SaveHtmlListing is entered, so a table that cannot be
        // read ends the export before that call.
        return SaveHtmlListing(MeetHtmlListing(o), MeetHtmlFileName(meetListText, o.entries));
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(2285, "Error: ") + e.description(), ui::vbOKOnly);
        return false;
    }
}

} // namespace ks
