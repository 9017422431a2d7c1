#include "reports/TopMarksSpreadsheet.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "reportkit/ReportRowWriter.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Panel3D.h"

#include <map>

namespace ks {

namespace {

const QString kSheetSource = QStringLiteral("frmRptTopTimes.LoadReportTableSpreadSheet");

using Lists = std::array<SpreadsheetColumns, 5>;

// Indoor track, indoor field, outdoor track (men, others), outdoor field.
const Lists& FixedColumns()
{
    static const Lists lists = {{
        // clang-format off
        {{{50, 1}, {55, 1}, {60, 1}, {200, 1}, {300, 1}, {400, 1}, {500, 1}, {600, 2}, {800, 2}, {1500, 2}, {1600, 2},
          {10, 3}, {3000, 2}, {3200, 2}, {5000, 2}, {55, 5}, {60, 5}}},
        {{{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 17}}},
        {{{100, 1}, {200, 1}, {400, 1}, {800, 2}, {1500, 2}, {1600, 2}, {10, 3}, {3000, 2}, {3200, 2}, {20, 3}, {5000, 2},
          {10000, 2}, {110, 5}, {300, 5}, {400, 5}, {2000, 6}, {3000, 6}}},
        {{{100, 1}, {200, 1}, {400, 1}, {800, 2}, {1500, 2}, {1600, 2}, {10, 3}, {3000, 2}, {3200, 2}, {20, 3}, {5000, 2},
          {10000, 2}, {100, 5}, {300, 5}, {400, 5}, {2000, 6}, {3000, 6}}},
        // clang-format on
        {{{0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16}}},
    }};
    return lists;
}

SpreadsheetColumns ColumnsFor(const TopMarksOptions& o, const QString& sex, bool& ok)
{
    ok = true;
    if (o.customOrder == 1) {
        SpreadsheetColumns custom{};
        ok = GetCustomArray(custom);
        return custom;
    }
    const Lists& l = FixedColumns();
    const bool track = o.eventClass == 1;
    if (o.venue == tmvIndoors)
        return track ? l[0] : l[1];
    if (track)
        return sex == QLatin1String("M") ? l[2] : l[3];
    return l[4];
}

QString EventName(int event)
{
    return event >= 0 && event < int(gEventNames.size()) ? gEventNames[std::size_t(event)] : QString();
}

// The names of the seventeen columns' fields, made once.
struct SheetFieldNames {
    std::array<QString, 17> dis, ev, mark, standard;
};

const SheetFieldNames& FieldNames()
{
    static const SheetFieldNames names = [] {
        SheetFieldNames n;
        for (int i = 0; i < 17; ++i) {
            n.dis[std::size_t(i)] = QStringLiteral("Dis%1").arg(i);
            n.ev[std::size_t(i)] = QStringLiteral("EV%1").arg(i);
            n.mark[std::size_t(i)] = QStringLiteral("F%1").arg(i);
            n.standard[std::size_t(i)] = QStringLiteral("Std%1").arg(i);
        }
        return n;
    }();
    return names;
}

// The distance and event headings of each column.
using SheetHeadings = std::array<std::pair<QString, QString>, 17>;

SheetHeadings HeadingsOf(const SpreadsheetColumns& columns)
{
    SheetHeadings headings;
    for (int i = 0; i < 17; ++i) {
        const auto [d, e] = columns[std::size_t(i)];
        const QString n = EventName(e);
        QString dis;
        QString ev = n;
        if (d == 0) {
            const qsizetype blank = n.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                dis = n.left(blank);
                ev = n.mid(blank);
            }
        } else {
            if (n.contains(GetLocalText(2069, QStringLiteral("Mile Run"))))
                ev = QStringLiteral("Mile");
            int legs = 0;
            dis = EventDistanceText(d, e, QStringLiteral("M"), legs);
        }
        headings[std::size_t(i)] = {dis, ev};
    }
    return headings;
}

// The headings of a run by their column list: every athlete of a list has the same.
using HeadingsByColumns = std::map<SpreadsheetColumns, SheetHeadings>;

void WriteHeadings(db::TableAppender& t, const SpreadsheetColumns& columns, HeadingsByColumns& made)
{
    auto at = made.find(columns);
    if (at == made.end())
        at = made.emplace(columns, HeadingsOf(columns)).first;
    const SheetFieldNames& names = FieldNames();
    for (std::size_t i = 0; i < 17; ++i) {
        t.SetValue(names.dis[i], at->second[i].first);
        t.SetValue(names.ev[i], at->second[i].second);
    }
}

QString Field(const db::Recordset& rs, const QString& name)
{
    return rs.Value(name).nzString();
}
qint32 Number(const db::Recordset& rs, const QString& name)
{
    return qint32(rs.Value(name).nzLong());
}

// One athlete's row from the athlete's first row of RS on; RS ends on the next athlete's first row.
bool AddAthleteRow(const TopMarksOptions& o, db::Recordset& rs, db::TableAppender& t, const TopMarksFeedback& f,
                   HeadingsByColumns& headings)
{
    static const QString kAthlete = QStringLiteral("ATHLETE"), kEvent = QStringLiteral("INTEVENT"),
                         kDistance = QStringLiteral("INTDIST");
    static const std::array<QString, 8> kCopied = {QStringLiteral("LAST"), QStringLiteral("FIRST"), QStringLiteral("INITIAL"),
                                                   QStringLiteral("NAME"), QStringLiteral("SEX"),   QStringLiteral("INACTIVE"),
                                                   QStringLiteral("AGE"),  QStringLiteral("CLASS")};
    const qint32 athlete = Number(rs, kAthlete);
    const int age = int(RoundHalfEven(ValText(Field(rs, QStringLiteral("AGE")))));
    int code = 0;
    if (o.ageGrouping == QLatin1String("A") && age > 0)
        code = AgeGroupCode(age);
    else if (o.ageGrouping == QLatin1String("D"))
        code = Number(rs, QStringLiteral("LO_HI"));
    bool ok = true;
    const SpreadsheetColumns columns = ColumnsFor(o, Field(rs, QStringLiteral("SEX")), ok);
    if (!ok)
        return false;
    t.AddNew();
    for (const QString& name : kCopied)
        t.SetValue(name, rs.Value(name));
    if (o.ageGrouping == QLatin1String("O")) {
        t.SetValue(QStringLiteral("LO_HI"), 0);
    } else if (code != 0) {
        t.SetValue(QStringLiteral("LO_HI"), code);
        t.SetValue(QStringLiteral("AGEGROUP"), rs.Value(QStringLiteral("AGEGROUP")));
    }
    WriteHeadings(t, columns, headings);
    const SheetFieldNames& names = FieldNames();
    while (!rs.Eof() && Number(rs, kAthlete) == athlete) {
        const int event = Number(rs, kEvent);
        const qint32 distance = Number(rs, kDistance);
        const int c = GetSSEventOffset(columns, event, distance);
        if (c != -1) {
            t.SetValue(names.mark[std::size_t(c)], event == 0 ? QString() : Field(rs, QStringLiteral("SCORE")));
            if (o.standards)
                t.SetValue(names.standard[std::size_t(c)], Field(rs, QStringLiteral("MISC")));
        }
        // The athlete's first row of an event is the best: RMEETI is read in CONVT order.
        do
            rs.MoveNext();
        while (!rs.Eof() && Number(rs, kAthlete) == athlete && Number(rs, kEvent) == event && Number(rs, kDistance) == distance);
        if (f.panels.SSPWait)
            f.panels.SSPWait->setFloodPercent(int(rs.PercentPosition()));
    }
    t.Update();
    return true;
}

} // namespace

int GetSSEventOffset(const SpreadsheetColumns& columns, int event, qint32 distance)
{
    for (int i = 0; i < 17; ++i)
        if (columns[std::size_t(i)] == std::pair<qint32, int>{distance, event})
            return i;
    return -1;
}

bool GetCustomArray(SpreadsheetColumns& columns)
{
    columns = {};
    bool any = false;
    RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM REPORTORDER ORDER BY EVENTNUM,EVENT,DISTANCE"),
                                                 db::dbOpenSnapshot);
            for (std::size_t i = 0; !rs.Eof() && i < columns.size(); ++i, rs.MoveNext()) {
                const int event = Number(rs, QStringLiteral("EVENT"));
                const qint32 distance = Number(rs, QStringLiteral("DISTANCE"));
                columns[i] = {event == kEventMileRun ? distance * 10 : distance, event};
                any = true;
            }
            rs.Close();
        },
        ReportFailureOnceAs(QStringLiteral("frmRptTopTimes.GetCustomArray")));
    return any;
}

bool LoadReportTableSpreadSheet(const TopMarksOptions& o, const TopMarksFeedback& f)
{
    if (f.panels.SSPWait)
        f.panels.SSPWait->setFloodPercent(0);
    if (f.panels.SSPInfo) {
        f.panels.SSPInfo->setCaption(GetLocalText(6299, QStringLiteral("Loading Spreadsheet.  Please Wait...")));
        f.panels.SSPInfo->repaint();
    }
    bool filled = false;
    const bool done = RunHandledStep(
        [&] {
            gRptDb.Execute(QStringLiteral("DELETE * FROM RSPREAD"));
            // Only the fields the rows take: RMEETI has some seventy.
            db::Recordset rs = gRptDb.OpenRecordset(
                QStringLiteral(
                    "SELECT ATHLETE, AGE, LO_HI, SEX, LAST, FIRST, INITIAL, NAME, INACTIVE, CLASS, AGEGROUP, INTEVENT, "
                    "INTDIST, SCORE, MISC FROM RMEETI ORDER BY LAST,FIRST,ATHLETE,intEvent,INTDIST,CONVt"),
                db::dbOpenSnapshot);
            db::Transaction transaction(gRptDb);
            db::TableAppender t = OpenReportRows(QStringLiteral("RSPREAD"));
            HeadingsByColumns headings;
            while (!rs.Eof() && AddAthleteRow(o, rs, t, f, headings))
                filled = true;
            t.Commit();
            transaction.commit();
            rs.Close();
        },
        ReportFailureOnceAs(kSheetSource));
    if (f.panels.SSPWait) {
        f.panels.SSPWait->setFloodPercent(100);
        f.panels.SSPWait->repaint();
    }
    return done && filled;
}

} // namespace ks
