#pragma once
// A fresh program folder with the shipped reason codes and report templates, a new team database
// opened by the program, and the report database checked by the program's own start-up check.
#include "fixtures/ConnectionFixture.h"

#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "platform/db/Workspace.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"

#include <vector>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ks::test {

// The program speaks English again when it goes out of scope, however a test that switched the
// language ends, for the tests after it.
struct EnglishAfterwards {
    ~EnglishAfterwards() { SwitchLanguage(ml::LangEnglish, LanguageName(ml::LangEnglish)); }
};

class ReportsTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        ship(QStringLiteral("ksimprul.txt"));
        for (const QString& name : QDir(sys::ResourceFolder() + QStringLiteral("/Reports")).entryList(QDir::Files))
            ship(QStringLiteral("Reports/") + name);
        team = makeTeam();
        // The report services only read and write through gDb: no need of the whole opening.
        gDb = db::DBEngine().OpenDatabase(team, true, false, DatabaseConnect());
        GetOptions(); // the options row, made as a first opening makes it
        // Made by the check once per run and copied, so each test starts from the same new file.
        ASSERT_TRUE(CopyNewReportDatabase());
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
    }

    // The report database made afresh by the check, as at a first start.
    void makeNewReportDatabase()
    {
        CloseReportsDB();
        ASSERT_TRUE(QFile::remove(gRptPath));
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(QStringLiteral(" | ")).toStdString();
    }

    void TearDown() override
    {
        CloseReportsDB();
        gDb.Close();
        gDb = db::Database();
        ConnectionTest::TearDown();
    }

    // The first column of the first row of SQL on DATABASE.
    static db::Variant scalar(db::Database& database, const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = database.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        const db::Variant v = rs.Eof() ? db::Variant() : rs.Value(0);
        rs.Close();
        return v;
    }
    qint64 rows(const QString& table) { return scalar(gRptDb, QStringLiteral("SELECT COUNT(*) FROM ") + table).nzLong(); }

    // Every value of COLUMN of SQL on the report database, as text, in order.
    QStringList column(const QString& sql, const QString& col)
    {
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(col).nzString();
        rs.Close();
        return out;
    }

    // Two codes of each kind in place of the team's own, in code order JV, V (groups), S1, S2
    // (subgroups) and 10, 11 (school years), loaded as the program loads them.
    // RESULT's splits, in order: SPLITS rows 1, 2, ... of TIMES.
    static void addSplits(qint32 result, const std::vector<qint32>& times)
    {
        int index = 0;
        for (const qint32 t : times)
            gDb.Execute(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"), 0,
                        db::Params{result, ++index, t});
    }

    static void addCodes()
    {
        gDb.Execute(QStringLiteral("DELETE * FROM CODE"));
        // clang-format off
        for (const auto& [abbr, type] : {std::pair{"JV", 0}, std::pair{"V", 0}, std::pair{"S1", 1}, std::pair{"S2", 1},
                                         std::pair{"10", 2}, std::pair{"11", 2}})
            // clang-format on
            gDb.Execute(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"), 0,
                        db::Params{QString::fromLatin1(abbr), QStringLiteral("Code ") + QLatin1String(abbr), type});
        GetGroups(gDb);
    }

    // The texts of RSPLITS row RESULT up to its last filled one; none without a row.
    static QStringList splitTexts(qint32 result)
    {
        QStringList out;
        db::Recordset row = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RSPLITS WHERE SPLITID=?"), db::dbOpenSnapshot, 0,
                                                 db::Params{result});
        if (!row.Eof())
            for (int i = 1; i < row.FieldCount(); ++i)
                out << row.Value(i).nzString();
        row.Close();
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // Every row of the report table TABLE in the order written, each field as its name, its value's
    // type and its text.
    // NOW and BEFORE (rowsAsWritten's) the same rows, row by row; LABEL names the case.
    static void expectSameRows(const QStringList& now, const QStringList& before, const char* label)
    {
        ASSERT_EQ(now.size(), before.size()) << label;
        for (qsizetype r = 0; r < before.size(); ++r)
            EXPECT_EQ(now[r].toStdString(), before[r].toStdString()) << label;
    }
    static QStringList rowsAsWritten(const QString& table)
    {
        QStringList rows;
        db::Recordset rs = gRptDb.OpenRecordset(table, db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs.FieldCount(); ++c)
                values << rs.Fields(c).Name() + QLatin1Char('=') + QString::number(int(rs.Value(c).type())) + QLatin1Char(':')
                              + rs.Value(c).nzString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    QString team;
};

} // namespace ks::test
