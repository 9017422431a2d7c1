/*
 * Tests put rows in with the add helpers, open the browser or its events window, and then compare
 * the grids, read through column, with the tables, counted through rows. One browser at a time is
 * held in a member, and openEvents, pickMeet and the tests share it. Opening another replaces it,
 * so references taken from the earlier one must not be used afterwards.
 */
#pragma once
// A new team database opened as the program opens it, English captions, the event names the main
// window fills, and the meet browser and events window made on it and driven through their
// controls, with the test host answering their messages.
#include "data/EventNames.h"
#include "setup/SetupFixture.h"

#include "app/SharedTables.h"
#include "common/Drive.h"
#include "data/PasswordFile.h"
#include "meets/frmEvent.h"
#include "meets/frmMeets.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <memory>

namespace ks::test {

class MeetsTest : public SetupTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the globals assigned below replace whatever it leaves in
        // them.
        SetupTest::SetUp();
        BuildRelayNames();
        BuildEventNames();
        gUserLevel = 1;
        gOptAgeGrouping = QStringLiteral("O");
        gOptMtAgeUp = false;
    }
    void TearDown() override
    {
        // Destroyed here, while what the base fixture set up still stands; left to the member's
        // own destructor, the browser would outlive the base TearDown.
        meets.reset();
        gUserLevel = 1;
        SetupTest::TearDown();
    }

    frmMeets& openMeets()
    {
        meets = std::make_unique<frmMeets>();
        return *meets;
    }
    // The events window of the meet browser, on the meet NAME.
    frmEvent& openEvents(const QString& name, bool forResults = false)
    {
        frmMeets& m = meets ? *meets : openMeets();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(pickMeet(name));
        m.ShowEvents(forResults);
        EXPECT_TRUE(m.eventWindow());
        return *m.eventWindow();
    }
    // Needs an open browser, since the pointer is not checked. With duplicate names the first row
    // from the top is clicked.
    bool pickMeet(const QString& name)
    {
        for (int r = 0; r < meets->TDBGMeets->rowCount(); ++r)
            if (meets->TDBGMeets->cellText(r, 0) == name) {
                return clickCell(*meets, "TDBGMeets", r, 0);
            }
        return false;
    }
    QStringList column(ui::DataGrid* g, int col)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->cellText(r, col);
        return out;
    }
    qint32 addMeetOf(const QString& name, const QDate& start, const QString& grouping = QStringLiteral("O"),
                     const QString& venue = QStringLiteral("O"))
    {
        const qint32 k = addMeet(start, QString(), venue, name);
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE Meet=?"), {db::Variant(grouping), db::Variant(k)});
        return k;
    }
    // An entry event of MEET.
    qint32 addEntryEvent(qint32 meetKey, int mtev, int event, qint32 distance, const QString& sex = QStringLiteral("M"),
                         const QString& iR = QStringLiteral("I"), int loHi = 99, const QString& letter = QString())
    {
        // An empty letter is stored as Null, not as empty text. The key is left out of the column
        // list and read back below as the table's highest.
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, EVENT_YM, EV_SPEC, "
                            "STANDARD, FEE, BETTERTHAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'M', '', 0, 0, -1)"),
             {db::Variant(meetKey), db::Variant(mtev), letter.isEmpty() ? db::Variant::null() : db::Variant(letter),
              db::Variant(loHi), db::Variant(distance), db::Variant(event), db::Variant(sex), db::Variant(iR)});
        return maxKey("MTEVENTE", "MTEVENT");
    }
    void addCode(const QString& abbr, const QString& desc, int type)
    {
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"),
             {db::Variant(abbr), db::Variant(desc), db::Variant::fromByte(type)});
        GetGroups();
    }
    // The text starts at the table name and may go on with a condition, as in "MTEVENTE WHERE
    // MEET=?".
    int rows(const QString& sql, const db::Params& params = {})
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM ") + sql, params);
    }

    std::unique_ptr<frmMeets> meets;
};

} // namespace ks::test
