#pragma once
// A new team database (the program's own creation code) with results to edit the splits, relay
// legs and goals of, the event names the windows show, and the split editor closed after each test.
#include "data/EventNames.h"
#include "fixtures/ResultsFixture.h"

#include "data/GetOptions.h"
#include "data/SharedRecordsets.h"
#include "platform/ui/DataGrid.h"
#include "results/frmSplits.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::test {

class SplitsTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        BuildEventNames();
        gOptDashDistance = 400;
        for (const char* table : {"SPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        addTeamAthleteMeet();
    }
    void TearDown() override
    {
        UnloadSplitEditor();
        ResultsTest::TearDown();
    }

    // An individual result of the fixture's athlete: an 800 run of SCORE.
    qint32 addRun(qint32 score, qint32 distance = 800)
    {
        EventRow e;
        e.meet = meet;
        e.event = 2;
        e.distance = distance;
        ResultRow r;
        r.meet = meet;
        r.athlete = athlete;
        r.team = team;
        r.mtEvent = addEvent(e);
        r.event = 2;
        r.distance = distance;
        r.score = r.sortId = score;
        return addResult(r);
    }
    void addSplit(qint32 result, int index, qint32 split)
    {
        exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"),
             {db::Variant(result), db::Variant(index), db::Variant(split)});
    }
    // Splits 1, 2, 3 ... of RESULT.
    void addSplits(qint32 result, const QList<qint32>& times)
    {
        for (int i = 0; i < times.size(); ++i)
            addSplit(result, i + 1, times[i]);
    }
    // The stored splits of RESULT as "index:split" texts in index order.
    QStringList stored(qint32 result)
    {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT SplitIndex, Split FROM SPLITS WHERE SplitID=? ORDER BY SplitIndex"),
                              db::dbOpenSnapshot, 0, {db::Variant(result)});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1:%2").arg(rs.Value(0).nzLong()).arg(rs.Value(1).nzLong());
        rs.Close();
        return out;
    }

    // Opens the editor on an individual result as a results window does.
    frmSplits& openIndividual(qint32 result, qint32 time, const QString& title = QStringLiteral("Finals  Runner  800 Run"))
    {
        frmSplits& e = SplitEditor();
        e.Distance = 800;
        e.ResultID = result;
        e.ResultTime = time;
        e.IsRelay = false;
        e.Title = title;
        ShowSplitEditor();
        return e;
    }

    // Types TEXT into ROW (0 Splits, 1 Laps) and column COL of the split grid, as a person does.
    static void type(frmSplits& e, int row, int col, const QString& text)
    {
        e.TDBGSplits->setRow(row);
        e.TDBGSplits->setCol(col);
        e.TDBGSplits->setCellValue(row, col, text);
    }
    static QString shown(frmSplits& e, int row, int col) { return e.TDBGSplits->cellText(row, col).trimmed(); }
    static QStringList shownRow(frmSplits& e, int row)
    {
        QStringList out;
        for (int c = 1; c <= e.SplitCount(); ++c)
            out << shown(e, row, c);
        return out;
    }
};

} // namespace ks::test
