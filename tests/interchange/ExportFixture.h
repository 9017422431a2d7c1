#pragma once
// A team database for the export tests: the results fixture's teams, athletes, meets, meet events
// and results, with entry events, entries, relays, coaches and athlete details written by SQL,
// and the export's tables opened on them.
#include "fixtures/ResultsFixture.h"
#include "InterchangeTestSupport.h"

#include "interchange/ExportLookups.h"
#include "data/TeamDatabaseState.h"

#include <array>

namespace ks::test {

struct EntryEvent {
    qint32 meet = 0;
    int mtEv = 1;
    int event = 1;
    qint32 distance = 100;
    QString sex = QStringLiteral("M");
    QString iR = QStringLiteral("I");
    int loHi = 99;
    QString unit = QStringLiteral("M");
    int runners = 0;
    QString division{};
    int bracket = 0;
    QString note{};
};

struct EntryRowSpec {
    qint32 meet = 0;
    qint32 athlete = 0;
    qint32 team = 0;
    qint32 mtEvent = 0;
    QString iR = QStringLiteral("I");
    qint32 score = 0;
    QString misc{};
    QString timing = QStringLiteral("A");
    QString ex{};
    int heat = 0;
    int lane = 0;
    QString english = QStringLiteral("M");
};

struct CoachSpec {
    QString first;
    QString last;
    bool primaryMale = false;
    bool primaryFemale = false;
    bool exportFlag = true;
};

class ExportTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        for (const char* table : {"COACHES", "ATHINFO", "ESPLITS", "SPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    void TearDown() override
    {
        gRsExpAthlete.Close();
        gRsExpAthInfo.Close();
        gRsExpRelay.Close();
        gRsResult.Close();
        ResultsTest::TearDown();
    }
    void openTables()
    {
        OpenAthleteTables();
        OpenRelayTable();
    }

    qint32 addEntryEvent(const EntryEvent& e)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM, AthsInRelay, "
                            "DIVISION, BRACKET, EV_SPEC, STANDARD, BETTERTHAN) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,True)"),
             {db::Variant(e.meet), db::Variant(e.mtEv), db::Variant(e.event), db::Variant(e.distance), db::Variant(e.sex),
              db::Variant(e.iR), db::Variant(e.loHi), db::Variant(e.unit), db::Variant(e.runners), db::Variant(e.division),
              db::Variant(e.bracket), db::Variant(e.note)});
        return maxKey("MTEVENTE", "MTEVENT");
    }
    qint32 addEntry(const EntryRowSpec& e)
    {
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent, Score, Misc, Timing, Ex, HEAT, LANE, "
                            "English) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
             {db::Variant(e.meet), db::Variant(e.athlete), db::Variant(e.iR), db::Variant(e.team), db::Variant(e.mtEvent),
              db::Variant(e.score), db::Variant(e.misc), db::Variant(e.timing), db::Variant(e.ex), db::Variant(e.heat),
              db::Variant(e.lane), db::Variant(e.english)});
        return maxKey("ENTRY", "Entry");
    }
    qint32 addRelay(qint32 meetKey, qint32 teamKey, const QString& letter, const std::array<qint32, 8>& runners = {})
    {
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)], [ATH(5)], "
                            "[ATH(6)], [ATH(7)], [ATH(8)]) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
             {db::Variant(meetKey), db::Variant(teamKey), db::Variant(letter), db::Variant(runners[0]), db::Variant(runners[1]),
              db::Variant(runners[2]), db::Variant(runners[3]), db::Variant(runners[4]), db::Variant(runners[5]),
              db::Variant(runners[6]), db::Variant(runners[7])});
        return maxKey("RELAY", "RELAY");
    }
    void addCoach(qint32 teamKey, const CoachSpec& c)
    {
        exec(QStringLiteral("INSERT INTO COACHES (Team, cFirstName, cLastName, PrimaryMale, PrimaryFemale, Export) "
                            "VALUES (?,?,?,?,?,?)"),
             {db::Variant(teamKey), db::Variant(c.first), db::Variant(c.last), db::Variant(c.primaryMale),
              db::Variant(c.primaryFemale), db::Variant(c.exportFlag)});
    }
    // Sets FIELD of the athlete's detail row, writing the row first when there is none.
    void setInfo(qint32 athleteKey, const char* field, const QString& value)
    {
        if (number(QStringLiteral("SELECT COUNT(*) FROM ATHINFO WHERE Athlete=?"), {athleteKey}) == 0)
            exec(QStringLiteral("INSERT INTO ATHINFO (Athlete) VALUES (?)"), {db::Variant(athleteKey)});
        exec(QStringLiteral("UPDATE ATHINFO SET [%1]=? WHERE Athlete=?").arg(QLatin1String(field)),
             {db::Variant(value), db::Variant(athleteKey)});
    }
    void setField(const char* table, const char* key, qint32 keyValue, const char* field, const db::Variant& value)
    {
        exec(QStringLiteral("UPDATE %1 SET [%2]=? WHERE [%3]=?")
                 .arg(QLatin1String(table), QLatin1String(field), QLatin1String(key)),
             {value, db::Variant(keyValue)});
    }
};

} // namespace ks::test
