#pragma once
// The report fixture with the result writers: a team database without its seeded teams and
// meets, the event names, and a preview that keeps what the template printed.
#include "ReportsFixture.h"

#include "base/ShellLink.h"
#include "data/CreateTable.h"
#include "data/CurrentSelection.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "fixtures/ResultsFixture.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksPrint.h"
#include "reports/TopMarksQuery.h"
#include "reports/TopMarksTable.h"
#include "reports/TopMarksTitles.h"

#include <QPageSize>

#include <array>
#include <functional>

namespace ks::test {

class TopMarksTest : public ReportsTest, protected ResultRowWriters {
protected:
    using ResultRowWriters::team;

    // A name list since New Year, newest meet first.
    static TopMarksOptions ByNameSinceNewYear()
    {
        TopMarksOptions o;
        o.sort = tmsName;
        o.topN = 0;
        o.since = true;
        o.sinceBox = QDate(2024, 1, 1);
        o.chronological = true;
        return o;
    }

    void SetUp() override
    {
        ReportsTest::SetUp();
        // A new team database gets its custom event order when the program first checks it.
        if (!gDb.TableDefs().Contains(QStringLiteral("REPORTORDER"))) {
            ASSERT_TRUE(CreateRptOrderTable());
        }
        for (const char* table : {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY", "SPLITS", "REPORTORDER"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        BuildEventNames();
        gCurrentMeet = gCurrentTeam = 0;
        // The emptied file's count, whatever teams an earlier test left: a relay run asks which
        // relays to keep only when the session holds two teams or more.
        gTeamCount = 0;
        ResetReportSettings();
        gRptSettings.Sortby = 2;
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        gShell.showReportPreview = [this](bool) {
            ++shown;
            texts.clear();
            for (int p = 0; p < gRptReport->pages().pageCount(); ++p)
                texts << gRptReport->pages().texts(p).join(QLatin1Char('\n'));
        };
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        gCurrentMeet = gCurrentTeam = 0;
        gOptShowConversion = gOptShowAverageKilo = gOptShowBirthYear = false;
        ReportsTest::TearDown();
    }

    // An athlete of TEAM with a birth date and the other fields a report line shows.
    qint32 addRunner(const QString& last, const QDate& birth, const QString& sex = QStringLiteral("M"))
    {
        const qint32 a = addAthlete(team, sex, last);
        exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(birth), db::Variant(a)});
        return a;
    }
    // A mark of ATHLETE in a new meet of its own on DAY: EVENT gives the event, ROW the rest.
    qint32 mark(qint32 athlete, EventRow event, ResultRow row, const QDate& day, const QString& venue = QStringLiteral("O"))
    {
        row.athlete = athlete;
        row.team = team;
        if (row.sortId == 0)
            row.sortId = row.score;
        return addOwnResult(event, row, day, QString(), venue);
    }

    // The rows of the query for O, as the flow's titles order it.
    bool readInParts = true;
    // Without READ_AHEAD (below) rows held in memory are made as the table asks for each; with
    // it, on a thread of their own, in batches of AHEAD_ROWS.
    bool readAhead = true;
    int aheadRows = 256;

    std::vector<TopMarksRow> query(const TopMarksOptions& o)
    {
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        TopMarksCursor cursor;
        std::vector<TopMarksRow> rows;
        if (GetTopTimes(o, run, cursor))
            while (cursor.next())
                rows.push_back(cursor.row());
        return rows;
    }
    // The query for O opened into CURSOR as the flow opens it, after the ranking the flow asks for;
    // with HOLD_ROWS the query's rows are read into memory first; without READ_IN_PARTS (above) a
    // query that may be read in parts is walked by the engine in its order.
    bool openQuery(const TopMarksOptions& o, TopMarksRun& run, TopMarksCursor& cursor, bool holdRows = false)
    {
        if (ReRankingFilters(o)) {
            QString line;
            RunRankingService(TopMarksRankingRequest(o, line));
        }
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        cursor.setHoldRows(holdRows);
        cursor.setReadInParts(readInParts);
        cursor.setReadAhead(readAhead, aheadRows);
        return GetTopTimes(o, run, cursor);
    }
    // RMEETI built for O from the query openQuery opens (HOLD_ROWS as there), FIELDS as the table
    // takes them.
    bool build(const TopMarksOptions& o, bool holdRows = false, TopMarksTableFields fields = TopMarksTableFields::ForTheLayout)
    {
        TopMarksRun run;
        TopMarksCursor cursor;
        return openQuery(o, run, cursor, holdRows) && LoadReportTableTopTimes(o, run, cursor, {}, fields);
    }
    // Feedback that asks for a cancel at the yield after row TURN, through CANCEL.
    static TopMarksFeedback CancelAfterRow(int turn, bool& cancel)
    {
        TopMarksFeedback f;
        f.cancelRequested = &cancel;
        f.yield = [&cancel, turn, turns = 0]() mutable {
            if (++turns == turn)
                cancel = true;
        };
        return f;
    }
    // COLUMN of RMEETI for the row of result RESULT.
    QString cell(qint32 result, const QString& col)
    {
        return column(QStringLiteral("SELECT * FROM RMEETI WHERE SPLIT=") + QString::number(result), col).value(0);
    }

    // SPLITS rows of RESULT, one per time, in order.
    void addSplits(qint32 result, std::initializer_list<qint32> times)
    {
        int index = 0;
        for (const qint32 t : times)
            exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"),
                 {db::Variant(result), db::Variant(++index), db::Variant(t)});
    }
    // RESULT's splits after BUILD with each splits option: none (0), cumulative (1), subtractive (2).
    void expectEachSplitsOption(qint32 result, const std::function<bool(TopMarksOptions)>& build,
                                const std::array<QStringList, 3>& expected)
    {
        for (int splits = 0; splits < 3; ++splits) {
            SCOPED_TRACE(testing::Message() << "splits " << splits);
            TopMarksOptions o;
            o.topN = 0;
            o.splits = splits;
            ASSERT_TRUE(build(o));
            EXPECT_EQ(splitTexts(result), expected[size_t(splits)]);
        }
    }

    int shown = 0;
    QStringList texts;
};

} // namespace ks::test
