/*
 * Turns the filled report table into fixed columns and saves them as a web page. TopMarksListing
 * walks the sorted rows once: a change of group writes a title and a heading, and each row then
 * becomes one line, with runner lines under a relay and split lines where the options ask.
 * HeadingLine and RowLine lay out their columns separately, so a width changed in one has to be
 * changed in the other. CreateFlatHTML builds the page before it saves, and turns an engine error
 * into a message.
 */
#include "reports/TopMarksHtml.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportText.h"

#include <QLocale>

namespace ks {

namespace {

const QString kListingRule = QString(99, QLatin1Char('='));

QString FieldText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QLatin1String(field)).nzString();
}

FixedWidthLine HeadingLine(const TopMarksOptions& o, const db::Recordset& first)
{
    FixedWidthLine line;
    if (o.relay) {
        line.blanks(7).text(QStringLiteral("Score  Rnd")).blanks(6);
    } else {
        // These stand over RowLine's first columns: 3 for the place and a blank, 9 for the mark
        // and a blank, then F_P, taken as one character, and a blank: 16.
        line.blanks(16);
        if (o.standards || o.windReading)
            line.blanks(6);
        line.text(GetLocalText(723, "Name")).blanks(20);
        if (FieldText(first, "TEAMTYPE") == QLatin1String("SCH") || gOptShowAges)
            line.text(GetLocalText(2710, "Age/Yr "));
    }
    if (o.teamRow <= 0)
        line.text(GetLocalText(138, "Team"));
    return line;
}

QString TeamText(const db::Recordset& rs)
{
    // A TEAM of nothing but blanks counts as empty here, and the team's code takes its place.
    const QString team = FieldText(rs, "TEAM").trimmed();
    return team.isEmpty() ? FieldText(rs, "TEAMCODE").trimmed() : team;
}

void MeetPiece(FixedWidthLine& line, const db::Recordset& rs)
{
    // A row without a start date gets an invalid date, whose text is empty.
    const QDate start =
        rs.Value(QStringLiteral("MEETSTART")).isNullOrEmpty() ? QDate() : rs.Value(QStringLiteral("MEETSTART")).toDate();
    line.blanks(3).right(QLocale::system().toString(start, QLocale::ShortFormat), 10).blanks(2).text(FieldText(rs, "MEET"));
}

FixedWidthLine RowLine(const TopMarksOptions& o, const db::Recordset& rs, int place)
{
    FixedWidthLine line;
    if (o.topN == 1)
        line.blanks(4);
    else
        line.padLeft(QString::number(place), 3).blanks(1);
    if (o.relay) {
        // Ten blanks in front and the last nine characters kept push the score to the right:
        // "45.12" becomes four blanks and "45.12". A score longer than nine characters would lose
        // its first ones.
        const QString mark = (QString(10, QLatin1Char(' ')) + FieldText(rs, "SCORE")).right(9) + QLatin1Char(' ')
                             + FieldText(rs, "F_P") + QString(5, QLatin1Char(' ')) + FieldText(rs, "LETTER")
                             + QStringLiteral("  '") + TeamText(rs) + QLatin1Char('\'');
        line.left(mark, 48).blanks(1);
    } else {
        line.right(FieldText(rs, "SCORE"), 9).blanks(1).text(FieldText(rs, "F_P")).blanks(1);
        if (o.standards || o.windReading)
            line.blanks(1).left(FieldText(rs, "MISC"), 5);
        line.left(FieldText(rs, "NAME"), 24).blanks(1);
        if (FieldText(rs, "TEAMTYPE") == QLatin1String("SCH"))
            line.blanks(1).left(FieldText(rs, "CLASS"), 3).blanks(1);
        else if (gOptShowAges) {
            // An age of null or 0 leaves five blanks, the width of the three digits and two blanks
            // below, so the team keeps its column.
            if (rs.Value(QStringLiteral("AGE")).isNullOrEmpty() || rs.Value(QStringLiteral("AGE")).toLong() == 0)
                line.blanks(5);
            else
                line.padLeft(FieldText(rs, "AGE"), 3).blanks(2);
        }
        if (o.teamRow <= 0)
            line.left(FieldText(rs, "TEAM").isEmpty() ? FieldText(rs, "TEAMCODE") : FieldText(rs, "TEAM"), 16).blanks(1);
    }
    MeetPiece(line, rs);
    return line;
}

} // namespace

FixedWidthHtmlPage TopMarksListing(const TopMarksOptions& o)
{
    FixedWidthHtmlPage page;
    const ListingSexWords words = AddListingHeader(page);
    // Relays have no custom event order: they list in publication order. A group is told by the
    // distance's unit letter, not its whole text: relays of one distance over other legs
    // (3x100m, 4x75m) rank together by their marks.
    const bool custom = o.customOrder == 1 && !o.relay;
    // A group is told only by comparing a row with the one before it, so the order must keep a
    // group's rows together, and CONVT must come last for the places to count up.
    const QString sql = QLatin1String(o.relay ? "select * from rmeetr" : "select * from rmeeti")
                        + QLatin1String(custom ? " order by sortorder,sex,lo_hi,intevent,intdist,right(distance,1),convt"
                                               : " order by sex,lo_hi,intevent,intdist,right(distance,1),convt");
    db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
    QString sex, unit;
    // The distance of -1 makes the first row differ even when its event and LO_HI are 0, so a
    // title and heading come before it.
    qint64 loHi = 0, event = 0, distance = -1, previousMark = 0;
    int place = 1, count = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString rowUnit = FieldText(rs, "DISTANCE").right(1);
        const qint64 rowLoHi = rs.Value(QStringLiteral("LO_HI")).toLong();
        const qint64 rowEvent = rs.Value(QStringLiteral("INTEVENT")).toLong();
        const qint64 rowDistance = rs.Value(QStringLiteral("INTDIST")).toLong();
        const QString rowSex = FieldText(rs, "SEX");
        const qint64 mark = rs.Value(QStringLiteral("CONVT")).toLong();
        if (rowUnit != unit || rowLoHi != loHi || rowEvent != event || rowDistance != distance || rowSex != sex) {
            unit = rowUnit, loHi = rowLoHi, event = rowEvent, distance = rowDistance, sex = rowSex;
            page.add(QStringLiteral(" "));
            page.add(GetEventTitle(rowSex, words.boys, words.girls, int(rowLoHi), FieldText(rs, "AGEGROUP"),
                                   FieldText(rs, "EVENT"), FieldText(rs, "DISTANCE")));
            page.add(kListingRule);
            page.add(HeadingLine(o, rs));
            page.add(kListingRule);
            place = count = 1;
        } else {
            // The count numbers the group's rows and the place is the rank, which equal marks
            // share: CONVT 1050, 1062, 1062, 1070 get the places 1, 2, 2, 4.
            ++count;
            if (mark != previousMark)
                place = count;
        }
        previousMark = mark;
        page.add(RowLine(o, rs, place));
        if (o.relay)
            AddRunnerLines(page, rs, 10);
        if (o.splits != 0)
            AddSplitLines(page, rs, o.splits == 2);
    }
    rs.Close();
    return page;
}

QString TopMarksHtmlName(const QDate& day)
{
    return QStringLiteral("TopMarks") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".htm");
}

bool CreateFlatHTML(const TopMarksOptions& o)
{
    try {
        // The listing is complete before the save begins, so a table that cannot be read ends in
        // the message with nothing saved.
        return SaveHtmlListing(TopMarksListing(o), TopMarksHtmlName(Today()));
    } catch (const db::EngineError& e) {
        ui::MsgBox(GetLocalText(2285, "Error: ") + e.description(), ui::vbOKOnly);
        return false;
    }
}

} // namespace ks
