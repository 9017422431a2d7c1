#pragma once
// A new team database opened as the program opens it, with the report database beside it, the
// event names filled and the English captions; record files, records and standard sets are
// written by SQL, and the windows are driven through their controls with the test host
// answering their messages.
#include "data/EventNames.h"
#include "setup/SetupFixture.h"

#include "base/ShellLink.h"
#include "data/RecentDatabases.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "platform/report/Report.h"
#include "records/frmRecAdd.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"

#include <QLineEdit>

namespace ks::test {

class RecordsTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        BuildEventNames();
        for (const char* table : {"RECNAME", "RECORDS", "STDNAME"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        gCurrentRecordFile = 0;
        gCurrentStandard.clear();
        gStdAgeGroups.clear();
        gStdBetterThan = true;
        gOptDashDistance = 400;
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        gRsStandard.Close();
        gCurrentStandard.clear();
        gCurrentRecordFile = 0;
        SetupTest::TearDown();
    }

    // The report database as the start-up check makes it; previews are counted, not shown.
    void openReports()
    {
        ASSERT_TRUE(CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(QStringLiteral(" | ")).toStdString();
        gShell.showReportPreview = [this](bool) { ++previews; };
    }

    qint32 addFile(const QString& name, const QString& grouping = QStringLiteral("A"), const QString& venue = QStringLiteral("O"),
                   const QString& flag = QString())
    {
        const qint32 next = number(QStringLiteral("SELECT MAX(Record) FROM RECNAME")) + 1;
        exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OutDoor, Flag) VALUES (?, ?, ?, ?, ?)"),
             {db::Variant(next), db::Variant(name), db::Variant(grouping), db::Variant(venue), db::Variant(flag)});
        return next;
    }
    struct Rec {
        qint32 file = 1;
        int low = 0;
        int high = 99;
        QString sex = QStringLiteral("M");
        int event = 1;
        qint32 distance = 100;
        qint32 score = 1100;
        QString iR = QStringLiteral("I");
        QString unit = QStringLiteral("M");
        QString note{};
        QString grouping = QStringLiteral("A");
        QString holder = QStringLiteral("Holder");
        QString timing = QStringLiteral("A");
        int bracket = 0;
        QString division{};
        QString venue = QStringLiteral("O");
    };
    void addRecord(const Rec& r)
    {
        exec(QStringLiteral("INSERT INTO RECORDS (RECORD, LO_AGE, HI_AGE, RECTEXT, OUT_DOOR, SCORE, AGEGROUPS, MARK_YM, "
                            "TIMING, DISTANCE, EVENT, SEX, I_R, REC_MONTH, REC_DAY, REC_YEAR, EV_SPEC, BRACKET, EVENT_YM, "
                            "DIVISION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '6', '15', '2009', ?, ?, 'M', ?)"),
             {db::Variant(r.file), db::Variant(r.low), db::Variant(r.high), db::Variant(r.holder), db::Variant(r.venue),
              db::Variant(r.score), db::Variant(r.grouping), db::Variant(r.unit), db::Variant(r.timing), db::Variant(r.distance),
              db::Variant(r.event), db::Variant(r.sex), db::Variant(r.iR), db::Variant(r.note), db::Variant(r.bracket),
              db::Variant(r.division)});
    }
    // A set made as the program makes one: its row and its table.
    void makeSet(const QString& name, const QString& grouping = QStringLiteral("A"), bool betterThan = true)
    {
        ASSERT_TRUE(CreateStandardsTable(name));
        exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES (?, ?, ?, ?)"),
             {db::Variant(name), db::Variant(name + QStringLiteral(" set")), db::Variant(grouping), db::Variant(betterThan)});
    }
    int records(const QString& where = QStringLiteral("1=1"))
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM RECORDS WHERE ") + where);
    }

    int previews = 0;
};

// Types a 100m dash into D: male, ages 9 to 12, HOLDER and the year 2024, mark TIME.
inline void TypeDash(frmRecAdd& d, const QString& time, const QString& holder = QStringLiteral("Kim Lee"))
{
    d.SSOptEvent->select(1);
    d.optDist->select(100);
    d.SSOSex->select(0);
    d.txtAge[0]->setText(QStringLiteral("9"));
    d.txtAge[1]->setText(QStringLiteral("12"));
    d.txtDate[2]->setText(QStringLiteral("2024"));
    d.txtRecord[0]->setText(holder);
    d.txtTime->setText(time);
}

} // namespace ks::test
