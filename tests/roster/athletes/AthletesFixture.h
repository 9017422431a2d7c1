#pragma once
// A new team database with two teams and the system database beside it; the athlete browser is
// opened on it and driven through its controls, the test host answering its messages.
#include "setup/SetupFixture.h"

#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "data/GetOptions.h"
#include "data/PasswordFile.h"
#include "platform/ui/DataGrid.h"
#include "roster/frmAthMt.h"
#include "roster/frmAthlete.h"

#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace ks::test {

class AthletesTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        for (const char* table : {"CODE", "ATHINFO", "ATHRECR", "SPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        QFile::remove(frmAthlete::layoutsFile());
        gUserLevel = 1;
        gOptAgeupToCurrent = true;
        gOptShowFirstFirst = false;
        gOptShowMI = true;
        gOptUseReg1 = true;
        gOptReg1 = QStringLiteral("Reg #");
        gCusPrompts.fill(QString());
        frmAthMt::ExistingID = 0;
        frmAthMt::ExistingTeam = 0;
        red = addTeam(QStringLiteral("RED"));
        blue = addTeam(QStringLiteral("BLU"));
        gTeamCount = GetTeamArray();
        GetGroups();
    }
    void TearDown() override
    {
        browser.reset();
        SetupTest::TearDown();
    }

    struct Ath {
        QString last;
        QString first = QStringLiteral("Ann");
        QString sex = QStringLiteral("F");
        qint32 team = 0;
        QDate birth{};
        QString initial{};
        bool inactive = false;
        QString group{};
    };
    qint32 add(const Ath& a)
    {
        exec(QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Initial, Inactive, [Group]) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {db::Variant(a.team ? a.team : red), db::Variant(a.last), db::Variant(a.first), db::Variant(a.sex),
              a.birth.isValid() ? db::Variant(a.birth) : db::Variant::null(),
              a.initial.isEmpty() ? db::Variant::null() : db::Variant(a.initial), db::Variant(a.inactive), db::Variant(a.group)});
        return maxKey("ATHLETE", "Athlete");
    }
    frmAthlete& open()
    {
        browser = std::make_unique<frmAthlete>();
        return *browser;
    }
    // The last names the grid lists, in order.
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < browser->TDBGAthlete->rowCount(); ++r)
            out << browser->TDBGAthlete->cellValue(r, browser->lastNameColumn()).toString();
        return out;
    }
    // Makes the row of LAST current in the grid.
    bool pick(const QString& last)
    {
        const QStringList names = listed();
        const int row = int(names.indexOf(last));
        if (row < 0)
            return false;
        browser->TDBGAthlete->setRow(row);
        return true;
    }
    // A result of ATHLETE (a relay team's key for I_R "R") in MEET.
    qint32 resultOf(qint32 athlete, const QString& iR = QStringLiteral("I"))
    {
        ResultRow r;
        r.meet = meet;
        r.athlete = athlete;
        r.team = red;
        r.iR = iR;
        r.event = iR == QLatin1String("R") ? 19 : 1;
        r.score = 1200;
        return addResult(r);
    }
    void addCode(int type, const QString& abbr, const QString& desc)
    {
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"),
             {db::Variant(abbr), db::Variant(desc), db::Variant::fromByte(type)});
    }
    // The OK answers of N messages to come.
    void oks(int n)
    {
        while (n-- > 0)
            host.queueAnswer(ui::vbOK);
    }
    int count(const QString& sql, const db::Params& params = {}) { return number(sql, params); }

    qint32 red = 0;
    qint32 blue = 0;
    std::unique_ptr<frmAthlete> browser;
};

} // namespace ks::test
