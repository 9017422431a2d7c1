/*
 * Provides the base fixture for tests of the two results windows. SetUp empties the tables and
 * seeds two teams and a meet, whose keys the insert helpers and openers then reuse. A test adds
 * athletes and events through the row structs, opens a window, acts on it, and reads the stored
 * outcome back with the query helpers. Rows the lookup arrays must know, such as teams, have to
 * exist before a window is opened, because the openers reload those arrays first. Windows opened
 * here are remembered and closed again in TearDown.
 */
#pragma once
// A new team database (the core tests' fixture) with a meet, two teams, athletes and result
// events written as stored data, and the two results windows opened through their openers as
// the meet browser opens them; the test host answers their messages.
#include "core/TeamDb.h"

#include "core/LookupArrays.h"
#include "data/SharedRecordsets.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "results/frmResEv.h"
#include "results/frmResNa.h"

#include <QCoreApplication>
#include <QPointer>

namespace ks::test {

// Tests fill this with designated initializers, which must follow declaration order, so reordering
// the fields breaks callers. An unset birth is an invalid QDate and is stored as NULL.
struct AthleteRow {
    qint32 team = 0;
    QString last{};
    QString first = QStringLiteral("Al");
    QString sex = QStringLiteral("M");
    QDate birth{};
    QString group{};
    bool inactive = false;
};

// The defaults describe an individual event; relay tests set iR to "R". The multi value is stored
// only when the row goes to MTEVENT.
struct MtEventRow {
    int mtEv = 1;
    QString mtEvX{};
    int event = 1;
    qint32 distance = 100;
    QString sex = QStringLiteral("M");
    QString iR = QStringLiteral("I");
    int loHi = 99;
    QString unit = QStringLiteral("M");
    int bracket = 0;
    QString division{};
    qint32 multi = 0;
    int legs = 0;
};

class ResEntryTest : public TeamDbTest {
protected:
    // A derived fixture calls this before its own inserts, since the deletes below would remove
    // them.
    void SetUp() override
    {
        TeamDbTest::SetUp();
        for (const char* table : {"MTEVENT", "MTEVENTE", "RESULT", "ENTRY", "ATHLETE", "RELAY", "SPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // These settings are global and outlive the test, so TearDown turns both off again.
        gEnglishUI = true;
        ui::SetEnglishDesignCaptions(true);
        teamA = addTeam(QStringLiteral("AAA"), QStringLiteral("Alpha"));
        teamB = addTeam(QStringLiteral("BBB"), QStringLiteral("Beta"));
        meet = addMeet(QStringLiteral("Spring Open"), QDate(2024, 4, 6), QStringLiteral("T"), QStringLiteral("A"));
        exec(QStringLiteral("UPDATE MEET SET Out_Door='O', AgeUp=? WHERE Meet=?"),
             db::Params{db::Variant(QDate(2024, 4, 6)), db::Variant(meet)});
    }
    void TearDown() override
    {
        // Closing a window can still delete untimed relays, so it comes before the base class's
        // teardown and while the English texts are still on.
        closeOpened();
        gEnglishUI = false;
        ui::SetEnglishDesignCaptions(false);
        TeamDbTest::TearDown();
    }

    // Closes the windows the test opened.
    void closeOpened()
    {
        // A QPointer becomes null once its window is destroyed, so a window that is already gone
        // is skipped. That also lets a derived TearDown call this before the base one calls it
        // again.
        for (QPointer<QWidget> w : opened_)
            if (w)
                w->close();
        settle();
    }

    static void settle()
    {
        // Repeated passes let events queued by earlier ones run too; the count is fixed, so this
        // does not wait for timers.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    qint32 addAthlete(const AthleteRow& a)
    {
        exec(
            QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, [Group], Inactive) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            db::Params{db::Variant(a.team), db::Variant(a.last), db::Variant(a.first), db::Variant(a.sex),
                       a.birth.isValid() ? db::Variant(a.birth) : db::Variant::null(), db::Variant(a.group),
                       db::Variant(a.inactive)});
        // The highest key is taken as the new row's, which relies on keys ascending.
        return number(QStringLiteral("SELECT MAX(Athlete) FROM ATHLETE"));
    }
    qint32 addEvent(const MtEventRow& e, const char* table = "MTEVENT")
    {
        // MTEVENT takes 13 columns and placeholders; for another table %2 and %3 become empty,
        // leaving 12.
        exec(QStringLiteral("INSERT INTO %1 (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, BRACKET, "
                            "EVENT_YM, AthsInRelay%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%3)")
                 .arg(QLatin1String(table),
                      QLatin1String(QLatin1String(table) == QLatin1String("MTEVENT") ? ", MultiEventID" : ""),
                      QLatin1String(QLatin1String(table) == QLatin1String("MTEVENT") ? ", ?" : "")),
             [&] {
                 // Values follow the column list, not the struct: unit goes to EVENT_YM and legs
                 // to AthsInRelay.
                 db::Params p{db::Variant(meet),       db::Variant::fromInteger(e.mtEv),
                              db::Variant(e.mtEvX),    db::Variant::fromInteger(e.loHi),
                              db::Variant(e.distance), db::Variant::fromInteger(e.event),
                              db::Variant(e.sex),      db::Variant(e.iR),
                              db::Variant(e.division), db::Variant::fromInteger(e.bracket),
                              db::Variant(e.unit),     db::Variant::fromInteger(e.legs)};
                 // Must stay last, to match the placeholder that %3 appends.
                 if (QLatin1String(table) == QLatin1String("MTEVENT"))
                     p.add(db::Variant(e.multi));
                 return p;
             }());
        return number(QStringLiteral("SELECT MAX(MtEvent) FROM %1").arg(QLatin1String(table)));
    }
    qint32 number(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        // No row gives 0, so a key lookup returning 0 means nothing was found.
        const qint32 n = rs.Eof() ? 0 : qint32(rs.Value(0).nzLong());
        rs.Close();
        return n;
    }
    QString text(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        const QString t = rs.Eof() ? QString() : rs.Value(0).nzString();
        rs.Close();
        return t;
    }
    // The RESULT field FIELD of (athlete, meet event, round).
    QString field(qint32 athlete, qint32 mtEvent, const QString& round, const QString& field)
    {
        // A column name cannot be bound, so it is pasted in while the values are bound. For a
        // relay, pass its RELAY key as the athlete. A missing row gives an empty string, whose
        // toInt() is 0, just like a stored 0.
        return text(QStringLiteral("SELECT %1 FROM RESULT WHERE ATHLETE=? AND MTEVENT=? AND F_P=?").arg(field),
                    db::Params{db::Variant(athlete), db::Variant(mtEvent), db::Variant(round)});
    }
    int results(const QString& where = QStringLiteral("1=1"))
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ") + where);
    }

    void loadLookups()
    {
        gTeamCount = GetTeamArray();
        GetGroups();
    }
    frmResNa* openByName()
    {
        loadLookups();
        gCurrentMeet = meet;
        frmResNa* w = ShowResultsByName();
        opened_ << w;
        settle();
        return w;
    }
    frmResEv* openByEvent()
    {
        loadLookups();
        // The opener takes no argument, so the meet is set beforehand.
        gCurrentMeet = meet;
        frmResEv* w = ShowResultsByEvent();
        opened_ << w;
        settle();
        return w;
    }
    // The row of GRID whose column COL shows TEXT; -1 when none.
    static int rowOf(const ui::DataGrid& grid, int col, const QString& text)
    {
        // The match is exact on the displayed text, and the first of several equal rows wins.
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.cellText(r, col) == text)
                return r;
        return -1;
    }
    static QStringList column(const ui::DataGrid& grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << grid.cellText(r, col);
        return out;
    }
    // Expects exactly the messages TEXTS (each answered OK) since the last call, and forgets them.
    void expectMessages(const QStringList& texts)
    {
        // Order counts as well as wording, and an empty list asserts that no message appeared.
        EXPECT_EQ(messages(), texts);
        host.acceptUnscripted();
        host.clear();
    }

    qint32 teamA = 0;
    qint32 teamB = 0;
    qint32 meet = 0;

private:
    QList<QPointer<QWidget>> opened_;
};

} // namespace ks::test
