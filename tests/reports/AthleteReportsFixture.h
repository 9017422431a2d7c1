/*
 * Builds the data set in SetUp: it swaps the base fixture's team database for a completed one,
 * empties the tables it fills, pins the report options and prompts, then inserts teams, athletes
 * and their detail rows. The insert helpers write to gDb, and the keys they return are kept in
 * members, so tests name rows by member rather than by number. After a report has run, athValue
 * looks up its RATHINFO rows in gRptDb and ReportTexts collects the printed texts from gRptReport.
 * Teams come before athletes, and athletes before their details, because each step needs the keys
 * of the one before.
 */
#pragma once
// The athlete reports' test team: three teams and their athletes with details written by SQL (two
// at one address, an apostrophe in a street, a 29 February birthday, recruiting sheets), on the
// report fixture's new team and report databases.
#include "ReportsFixture.h"

#include "common/TestClock.h"
#include "core/LookupArrays.h"
#include "data/GetOptions.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportRunner.h"
#include "base/ShellLink.h"

#include <QDate>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace ks::test {

class AthleteReportsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The team as its first opening completes it: the custom layout tables are there.
        gDb.Close();
        team = makeTeam(QStringLiteral("Team.mdb"), NewDatabase::CompletedTeam);
        gDb = db::DBEngine().OpenDatabase(team, true, false, DatabaseConnect());
        GetOptions();
        // Clears whatever rows the new team already holds, so the ones inserted below are the only
        // ones in these tables. RELAY is not among them.
        for (const char* table : {"ATHLETE", "ATHINFO", "ATHRECR", "TEAM", "CUSTOMLAYOUT", "CUSTOMLAYOUTVALUES"})
            gDb.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(table));
        // Assigned after GetOptions, so these values hold whatever that call left in the globals.
        gOptAgeupToCurrent = true;
        gOptRptUCase = false;
        gOptShowFirstFirst = false;
        gOptShowMI = true;
        gOptRptLastFirst = true;
        gOptRptShowMI = true;
        gOptRptFILast = false;
        gOptRptFirstLI = false;
        gOptRptShowPref = false;
        gOptUseReg1 = true;
        gOptUseReg2 = false;
        gOptReg1 = QStringLiteral("Reg #");
        gOptReg2 = QStringLiteral("Club #");
        // Only the first two prompts get text. Adams is given a third custom value, "Hidden",
        // while gCusPrompts[2] stays empty.
        gCusPrompts.fill(QString());
        gCusPrompts[0] = QStringLiteral("Shirt");
        gCusPrompts[1] = QStringLiteral("Bus");
        gPhonePrompts = {QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Cell")};
        red = addTeam("RED", "Red Wings");
        blue = addTeam("BLU", "Blue Jays");
        green = addTeam("GRN", "Green Hawks");
        // Runs once the three rows exist; called earlier it would find the TEAM table just
        // emptied.
        gTeamCount = GetTeamArray();

        adams = athlete("Adams", "Amy", "F", red, QDate(2010, 3, 4), "V");
        // clang-format off
        info(adams, {{"MailTo", "The Adams Family"}, {"Addr", "12 Oak St"}, {"City", "Springfield"}, {"State", "IL"},
                     {"ZIP", "62701"}, {"MailTo2", "Dr Adams"}, {"Addr2", "9 Elm Rd"}, {"City2", "Chicago"},
                     {"State2", "IL"}, {"ZIP2", "60601"}, {"UseBoth", true}, {"EMail", "amy@example.org"},
                     {"DayP1", "555-0101"}, {"MedCondition", "Asthma"}, {"Medication", "Inhaler"},
                     {"CusValue1", "M"}, {"CusValue2", "Yes"}, {"CusValue3", "Hidden"}});
        // Same street, city, state and ZIP as Adams, but with no MailTo and no second address.
        baker = athlete("Baker", "Ben", "M", red, QDate(2009, 3, 15), "V");
        info(baker, {{"Addr", "12 Oak St"}, {"City", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"},
                     {"EMail", "ben@example.org"}});
        clark = athlete("Clark", "Cara", "F", blue, QDate(2008, 2, 29), "JV");
        // Has a second address like Adams, but sets UseMailTo where Adams sets UseBoth.
        info(clark, {{"MailTo", "Cara Clark"}, {"Addr", "3 O'Neil Way"}, {"City", "Dover"}, {"State", "DE"},
                     {"ZIP", "19901"}, {"UseMailTo", true}, {"MailTo2", "Aunt May"}, {"Addr2", "1 Bay Ln"},
                     {"City2", "Lewes"}, {"State2", "DE"}, {"ZIP2", "19958"}});
        // clang-format on
        dunn = athlete("Dunn", "Dan", "M", blue, QDate(2011, 7, 1), "JV");
        // The sparse cases: Dunn above has no ATHINFO row at all, while Evans has one holding just
        // a state, and an empty group.
        evans = athlete("Evans", "Eve", "F", green, QDate(2007, 11, 20), "");
        info(evans, {{"State", "CA"}});
        // These columns are not part of the insert in athlete(), so they are set afterwards.
        // Clark, Dunn and Evans get no numbers.
        gDb.Execute(QStringLiteral("UPDATE ATHLETE SET ID_NO='A-1', REG2='B-1', Comp_No=11, REG3='XK' WHERE Athlete=?"), 0,
                    {db::Variant(adams)});
        gDb.Execute(QStringLiteral("UPDATE ATHLETE SET ID_NO='A-2', REG2='B-2', Comp_No=12 WHERE Athlete=?"), 0,
                    {db::Variant(baker)});
        recruit(adams, "North High");
        recruit(clark, "South High");
    }

    void TearDown() override
    {
        // Both are globals that outlive the test: a hook left set could call into a destroyed
        // fixture, and the next test would find the old report.
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        ReportsTest::TearDown();
    }

    qint32 addTeam(const char* code, const char* name)
    {
        gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)"), 0,
                    {db::Variant(QString::fromLatin1(code)), db::Variant(QString::fromUtf8(name))});
        // The new key is read back as the highest one, which relies on later rows getting higher
        // keys.
        return qint32(scalar(gDb, QStringLiteral("SELECT MAX(Team) FROM TEAM")).nzLong());
    }

    // An invalid QDate gives an athlete with a Null birthday, and the class is '10' for everyone.
    qint32 athlete(const QString& last, const QString& first, const char* sex, qint32 teamKey, const QDate& birth,
                   const char* group, bool inactive = false)
    {
        // Group is a reserved word in SQL, hence the brackets.
        gDb.Execute(QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, [Group], Inactive, Class) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, '10')"),
                    0,
                    {db::Variant(teamKey), db::Variant(last), db::Variant(first), db::Variant(QString::fromLatin1(sex)),
                     birth.isValid() ? db::Variant(birth) : db::Variant::null(), db::Variant(QString::fromLatin1(group)),
                     db::Variant(inactive)});
        return qint32(scalar(gDb, QStringLiteral("SELECT MAX(Athlete) FROM ATHLETE")).nzLong());
    }

    // The detail row of ATHLETEKEY with the given fields.
    void info(qint32 athleteKey, std::initializer_list<std::pair<const char*, db::Variant>> fields)
    {
        // Names, marks and parameters grow in step, so the n-th mark belongs to the n-th column.
        // For Evans the result is INSERT INTO ATHINFO (Athlete, State) VALUES (?, ?). Values are
        // bound, so the apostrophe in "3 O'Neil Way" needs no doubling; names are pasted in and
        // must be real column names.
        QString names = QStringLiteral("Athlete");
        QString marks = QStringLiteral("?");
        db::Params params;
        params.add(db::Variant(athleteKey));
        for (const auto& [name, value] : fields) {
            names += QStringLiteral(", ") + QLatin1String(name);
            marks += QStringLiteral(", ?");
            params.add(value);
        }
        gDb.Execute(QStringLiteral("INSERT INTO ATHINFO (%1) VALUES (%2)").arg(names, marks), 0, params);
    }

    // A women's relay of the red team at MEET with RUNNERS in legs 1, 2, ...; its key.
    qint32 addRelay(qint32 meet, std::initializer_list<qint32> runners)
    {
        QString fields = QStringLiteral("MEET, TEAM, SEX");
        QString marks = QStringLiteral("?, ?, 'F'");
        db::Params params{db::Variant(meet), db::Variant(red)};
        int leg = 0;
        for (qint32 r : runners) {
            // The leg is raised before use, so the first runner goes to [ATH(1)]; the brackets are
            // needed for the parentheses in the column name. Two runners give five columns, and
            // the other legs are left out of the insert.
            fields += QStringLiteral(", [ATH(%1)]").arg(++leg);
            marks += QStringLiteral(", ?");
            params.add(db::Variant(r));
        }
        gDb.Execute(QStringLiteral("INSERT INTO RELAY (%1) VALUES (%2)").arg(fields, marks), 0, params);
        return qint32(scalar(gDb, QStringLiteral("SELECT MAX(RELAY) FROM RELAY")).nzLong());
    }

    void recruit(qint32 athleteKey, const char* school)
    {
        // Height and remarks are the same in each row; the athlete and the school tell rows apart.
        gDb.Execute(QStringLiteral("INSERT INTO ATHRECR (Athlete, HS_Name, Height, Remarks) VALUES (?, ?, 73, 'secret')"), 0,
                    {db::Variant(athleteKey), db::Variant(QString::fromLatin1(school))});
    }

    // COL of every RATHINFO row, in table order.
    QStringList athInfo(const QString& col) { return column(QStringLiteral("SELECT * FROM RATHINFO"), col); }
    // COL of the RATHINFO row of athlete KEY (the first one).
    QString athValue(qint32 key, const QString& col)
    {
        return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RATHINFO WHERE ATHLETE=?").arg(col), {db::Variant(key)}).nzString();
    }

    // Every text of the report last run, page by page.
    static QStringList ReportTexts()
    {
        // Needs a report to have run, as gRptReport is dereferenced unchecked. The pages are
        // joined into one flat list, so page boundaries are lost.
        QStringList out;
        const report::PageModel& m = gRptReport->pages();
        for (int p = 0; p < m.pageCount(); ++p)
            out << m.texts(p);
        return out;
    }

    // Zero until SetUp stores the inserted keys.
    qint32 red = 0, blue = 0, green = 0;
    qint32 adams = 0, baker = 0, clark = 0, dunn = 0, evans = 0;
};

} // namespace ks::test
