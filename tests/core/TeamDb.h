#pragma once
// A team database made by the program's own creation code and opened as the program opens it,
// with its seeded codes, age groups, divisions, teams and meets removed so a test lists exactly
// the rows it writes; a test host; and the lookup and selection globals reset around each test.
#include "CoreTestSupport.h"
#include "fixtures/ConnectionFixture.h"
#include "core/Ages.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"

namespace ks::test {

inline void ResetLookups()
{
    gCodes.assign(1, CodeEntry{});
    gTeams.clear();
    gTeamCount = 0;
    gMeetIds.clear();
    gBrackets.clear();
    gBracketNames.clear();
    gAgeGroups.clear();
    gCurrentMeet = 0;
    gCurrentTeam = 0;
    gCurrentAthlete = 0;
    gFavorite.clear();
    gFavGroup.clear();
    gFavSubGr.clear();
    gFavClass.clear();
    gFavTeam.clear();
    gFavMeetType.clear();
    gFavSince = gFavUntil = gNoDate = QDate(1900, 1, 1);
    gMeetStart = gMeetEnd = QDate();
}

class TeamDbTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        ResetLookups();
        ASSERT_TRUE(open(makeTeam()));
        GetOptions(); // a new file gets its options row here
        for (const char* table : {"CODE", "AGEGROUPS", "BRACKET", "TEAM", "MEET"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    void TearDown() override
    {
        gDb.Close();
        gDb = db::Database();
        ResetLookups();
        ConnectionTest::TearDown();
    }

    void exec(const QString& sql, const db::Params& params = {}) { gDb.Execute(sql, db::dbFailOnError, params); }

    void addCode(int type, const QString& abbr, const QString& desc)
    {
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"),
             db::Params{db::Variant(abbr), db::Variant(desc), db::Variant(type)});
    }
    // Adds a team and answers its key.
    qint32 addTeam(const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)"), db::Params{db::Variant(code), db::Variant(name)});
        return lastKey(QStringLiteral("SELECT Team FROM TEAM WHERE TCode = ?"), code);
    }
    qint32 addMeet(const QString& name, const QDate& start, const QString& kind = QStringLiteral("T"),
                   const QString& ageGroups = QStringLiteral("O"))
    {
        exec(QStringLiteral("INSERT INTO MEET (MName, Start, [End], MEET_KIND, AGEGROUPS) VALUES (?, ?, ?, ?, ?)"),
             db::Params{db::Variant(name), db::Variant(start), db::Variant(start), db::Variant(kind), db::Variant(ageGroups)});
        return lastKey(QStringLiteral("SELECT Meet FROM MEET WHERE MName = ?"), name);
    }
    qint32 lastKey(const QString& sql, const QString& value)
    {
        db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, db::Params{db::Variant(value)});
        const qint32 key = rs.Eof() ? 0 : static_cast<qint32>(rs.Value(0).nzLong());
        rs.Close();
        return key;
    }
};

} // namespace ks::test
