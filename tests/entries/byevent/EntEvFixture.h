#pragma once
// "Entry by Event" over a new team database: a meet with its entry events, teams and athletes
// written by SQL, the report database checked by the program's own start-up check, and the
// window opened through its opener as the meet browser opens it.
#include "entries/EntriesDb.h"

#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "entries/frmEntEv.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "base/ShellLink.h"
#include "common/GridDrag.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace ks::test {

class EntEvTest : public EntriesDbTest {
protected:
    void SetUp() override
    {
        EntriesDbTest::SetUp();
        gEventNames[1] = QStringLiteral("Dash");
        gEventNames[2] = QStringLiteral("Run");
        gEventNames[5] = QStringLiteral("Hurdles");
        gEventNames[19] = QStringLiteral("Relay");
        gEventNames[22] = QStringLiteral("ShtlHrdlR");
        gOptDashDistance = 400;
    }
    void TearDown() override
    {
        if (window)
            window->close();
        delete window.data();
        QApplication::processEvents();
        EntriesDbTest::TearDown();
    }

    // The meet every test works on: Since set, so best marks come from a query of results.
    qint32 makeMeet(const QString& ageGroups = QStringLiteral("A"), const QDate& ageUp = QDate(2024, 6, 1), bool enforce = false,
                    const QString& name = QStringLiteral("Spring Open"))
    {
        const qint32 m = addMeet(name, QDate(2024, 6, 1), QStringLiteral("T"), ageGroups);
        exec(QStringLiteral("UPDATE MEET SET AgeUp=?, Since=?, EnforceQualifying=? WHERE MEET=?"),
             db::Params{ageUp.isValid() ? db::Variant(ageUp) : db::Variant::null(), db::Variant(QDate(2000, 1, 1)),
                        db::Variant(enforce), db::Variant(m)});
        return m;
    }
    // A result of ATHLETE in a meet of its own (before the window's meet).
    void addResult(qint32 athlete, int event, qint32 distance, qint32 score, const QString& iR = QStringLiteral("I"),
                   qint32 team = 0)
    {
        static int n = 0;
        const qint32 m = addMeet(QStringLiteral("Old meet %1").arg(++n), QDate(2023, 5, 1));
        exec(
            QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, "
                           "EV_SPEC, F_P, TIMING) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, ?, 'M', '', 'F', 'A')"),
            db::Params{db::Variant(m), db::Variant(athlete), db::Variant(team), db::Variant(iR), db::Variant(event),
                       db::Variant(distance), db::Variant(score), db::Variant(score)});
    }
    void loadTeams() { gTeamCount = GetTeamArray(); }
    // Opens the window over MEET as the meet browser does: the meet current, then its command.
    frmEntEv* open(qint32 meet)
    {
        loadTeams();
        gCurrentMeet = meet;
        window = OpenEntryByEvent();
        return window;
    }
    // Chooses the "For Team" row of TEAM.
    void forTeam(qint32 team)
    {
        for (int i = 0; i < int(gTeams.size()) - 1; ++i)
            if (gTeams[size_t(i)].Team == team)
                window->CSCboTeam[1]->setListIndex(i + 1);
    }
    // The athlete grid's row of ATHLETE; -1 when not listed.
    int rowOf(qint32 athlete)
    {
        ui::DataGrid* g = window->TDBGAthlete;
        db::Recordset clone = window->DataAthlete().Clone();
        for (int r = 0; r < g->rowCount(); ++r) {
            clone.SetBookmark(ui::RecordsetModel::toBookmark(g->bookmarkAt(r)));
            if (clone.Value(QStringLiteral("athlete.Athlete")).nzLong() == athlete)
                return r;
        }
        return -1;
    }
    QList<qint32> listed()
    {
        QList<qint32> out;
        ui::DataGrid* g = window->TDBGAthlete;
        db::Recordset clone = window->DataAthlete().Clone();
        for (int r = 0; r < g->rowCount(); ++r) {
            clone.SetBookmark(ui::RecordsetModel::toBookmark(g->bookmarkAt(r)));
            out << qint32(clone.Value(QStringLiteral("athlete.Athlete")).nzLong());
        }
        return out;
    }
    // Chooses the event list's row whose Ev # is NUMBER.
    void chooseEvent(int number)
    {
        ui::DataGrid* g = window->TDBGMtEvent;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cellValue(r, 2).toInt() == number) {
                g->setRow(r);
                return;
            }
        ADD_FAILURE() << "no event " << number;
    }
    // A click on ATHLETE's cell COL of the athlete grid (a check box cell toggles).
    void clickAthlete(qint32 athlete, int col)
    {
        ui::DataGrid* g = window->TDBGAthlete;
        const int r = rowOf(athlete);
        ASSERT_GE(r, 0);
        g->setRow(r);
        g->setCol(col);
        g->toggleCell(r, col);
        QApplication::processEvents();
    }
    bool typeAthlete(qint32 athlete, int col, const QString& text)
    {
        ui::DataGrid* g = window->TDBGAthlete;
        const int r = rowOf(athlete);
        g->setRow(r);
        g->setCol(col);
        const bool ok = g->setCellValue(r, col, text);
        QApplication::processEvents();
        return ok;
    }

    // Chooses the relay grid's row of LETTER.
    void selectRelay(const QString& letter)
    {
        for (int r = 0; r < window->TDBGRelay->rowCount(); ++r)
            if (window->TDBGRelay->cellText(r, 0) == letter)
                window->TDBGRelay->setRow(r);
    }
    // Drags ATHLETE's name from the athlete grid onto POSITION (1 to 8) of the runner grid.
    void drag(qint32 athlete, int position)
    {
        const int r = rowOf(athlete);
        ASSERT_GE(r, 0);
        dragCell(*window->TDBGAthlete, r, 1, *window->TDBGRSwimmers, position - 1, 1);
    }
    QPointer<frmEntEv> window;
};

// With the report database made by the program's start-up check from the shipped reason codes and
// best-relay template, and a report preview that keeps the texts of the pages it shows.
class EntEvReportTest : public EntEvTest {
protected:
    void SetUp() override
    {
        EntEvTest::SetUp();
        for (const QString& rel : {QStringLiteral("ksimprul.txt"), QStringLiteral("Reports/TFBestRelay.rpt")}) {
            const QString to = homeFile(rel);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + rel, to)) << rel.toStdString();
            QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        ASSERT_TRUE(CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(" | ").toStdString();
        gShell.showReportPreview = [this](bool) {
            ++shown;
            texts.clear();
            const report::PageModel& m = gRptReport->pages();
            for (int p = 0; p < m.pageCount(); ++p)
                for (const QString& t : m.texts(p))
                    texts << t.trimmed();
        };
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        CloseReportsDB();
        EntEvTest::TearDown();
    }
    // The first column of the first row of SQL on the report database.
    qint64 reportRows(const QString& sql)
    {
        db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
        const qint64 n = rs.Value(0).nzLong();
        rs.Close();
        return n;
    }

    int shown = 0;     // reports previewed
    QStringList texts; // the texts of the last one's pages, trimmed
};

} // namespace ks::test
