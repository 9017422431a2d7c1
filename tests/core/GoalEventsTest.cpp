// The default events of a goal meet, and the copy of a meet's entry events into result events
// with the count of an athlete's entries.
#include "fixtures/ResultsFixture.h"

#include "core/EntryEventCopy.h"
#include "core/GoalEvents.h"

using namespace ks;
using ks::test::EventRow;

namespace {

class GoalEventsTest : public ks::test::ResultsTest {
protected:
    // Gives the fields of one event joined by blanks, in the order of the SELECT. An empty field
    // keeps its blank, so a field can be picked by its position.
    QString eventAt(qint32 meet, int mtEv)
    {
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("SELECT EVENT, DISTANCE, SEX, EVENT_YM, LO_HI, I_R FROM MTEVENT WHERE MEET=? AND MTEV=?"),
            db::dbOpenSnapshot, 0, {meet, mtEv});
        QStringList parts;
        for (int i = 0; i < rs.FieldCount(); ++i)
            parts << rs.Value(i).nzString();
        return parts.join(QLatin1Char(' '));
    }
};

TEST_F(GoalEventsTest, IndoorAndOutdoorDefaultsForBothSexes)
{
    const qint32 indoor = addMeet(QDate(2024, 1, 1), QString(), QStringLiteral("I"));
    ASSERT_TRUE(LoadMeetEventsForGoals(indoor, true));
    // The 54 events are 27 pairs, with the male event on the odd number and the female one on the
    // even number after it.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {indoor}), 54);
    EXPECT_EQ(eventAt(indoor, 1), QStringLiteral("1 45 M M 99 I"));
    EXPECT_EQ(eventAt(indoor, 2), QStringLiteral("1 45 F M 99 I"));
    EXPECT_EQ(eventAt(indoor, 54), QStringLiteral("17 0 F M 99 I"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=? AND EVENT_YM='E'"), {indoor}), 4);
    // Position 3 is EVENT_YM. Together with the count of 4 above, this shows that no other event
    // has the value E.
    for (int mtEv : {27, 28, 33, 34})
        EXPECT_EQ(eventAt(indoor, mtEv).section(QLatin1Char(' '), 3, 3), QStringLiteral("E")) << mtEv;

    const qint32 outdoor = addMeet(QDate(2024, 1, 2));
    ASSERT_TRUE(LoadMeetEventsForGoals(outdoor, false));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {outdoor}), 48);
    // The two events of a pair may differ in distance: 110 for the males and 100 for the females.
    EXPECT_EQ(eventAt(outdoor, 25), QStringLiteral("5 110 M M 99 I"));
    EXPECT_EQ(eventAt(outdoor, 26), QStringLiteral("5 100 F M 99 I"));
}

TEST_F(GoalEventsTest, MeetWithAnIndividualEventKeepsItsListRelaysOnlyGetTheDefaults)
{
    const qint32 meet = addMeet(QDate(2024, 1, 1));
    EventRow e;
    e.meet = meet;
    e.iR = QStringLiteral("R");
    e.event = 19;
    e.distance = 400;
    addEvent(e);
    ASSERT_TRUE(LoadMeetEventsForGoals(meet, false));
    // The relay does not count as a list of its own, so the 48 outdoor defaults are added to it: 1
    // + 48 = 49.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {meet}), 49);

    const qint32 other = addMeet(QDate(2024, 1, 2));
    // The same row is used again for the second meet with just these fields changed, so event 19
    // is now an individual one; I_R is what counts.
    e.meet = other;
    e.iR = QStringLiteral("I");
    e.sex = QStringLiteral("F");
    addEvent(e);
    // The call still succeeds when it has nothing to add.
    ASSERT_TRUE(LoadMeetEventsForGoals(other, true));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {other}), 1);
}

TEST_F(GoalEventsTest, EntryEventsBecomeResultEventsAndEntriesAreCounted)
{
    // CopyEntryEventsToResults takes no meet and works on the current one, so this has to be set
    // before the copy.
    gCurrentMeet = addMeet(QDate(2024, 3, 1));
    // Adds an entry event to the current meet and returns its key, read back as the highest one in
    // the table right after the insert.
    auto entryEvent = [&](int mtEv, const QString& x, int event, qint32 distance, int session) {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, EV_SPEC, EVENT_YM, "
                            "SESSION, STANDARD) VALUES (?, ?, ?, 1214, ?, ?, 'F', 'I', '30in', 'M', ?, 1500)"),
             {gCurrentMeet, mtEv, x, distance, event, session});
        return maxKey("MTEVENTE", "MTEVENT");
    };
    const qint32 e100 = entryEvent(3, QString(), 1, 100, 2);
    // Shares the number 3 with the event before it and differs in the letter A, so both can be
    // copied.
    entryEvent(3, QStringLiteral("A"), 5, 100, 2);
    const qint32 e400 = entryEvent(12, QString(), 1, 400, 1);
    const qint32 jump = entryEvent(14, QString(), 11, 0, 1);
    // This event and the next have the numbers 0 and -2, and neither is copied: of six entry
    // events four remain.
    entryEvent(0, QString(), 2, 800, 1);
    entryEvent(-2, QString(), 2, 1500, 1);

    EXPECT_EQ(CopyEntryEventsToResults(), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {gCurrentMeet}), 4);
    EXPECT_EQ(eventAt(gCurrentMeet, 12), QStringLiteral("1 400 F M 1214 I"));
    // Both events numbered 3 arrive, with their specification and session.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=? AND MTEV=3 AND EV_SPEC='30in' AND SESSION=2"),
                     {gCurrentMeet}),
              2);

    // The same copy again: every row clashes with the unique event number; going on past each.
    for (int i = 0; i < 4; ++i)
        host.queueAnswer(ui::vbIgnore);
    // The result is again 4 although no row is added: it counts the events gone through and not
    // the new rows.
    EXPECT_EQ(CopyEntryEventsToResults(), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {gCurrentMeet}), 4);

    const qint32 team = addTeam();
    const qint32 athlete = addAthlete(team);
    // The entries refer to the keys of the entry events in MTEVENTE, not to those of the copied
    // result events.
    for (qint32 ev : {e100, e400, jump})
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, ?)"),
             {gCurrentMeet, athlete, team, ev});
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'E', ?, ?)"),
         {gCurrentMeet, athlete, team, e400});
    // The last argument separates two kinds of event: false counts the entries in the 100 and the
    // 400, true the one in event 11. The 'E' entry for the 400 is left out here, since the I_R
    // value has to match.
    EXPECT_EQ(CountMeetEntries(athlete, gCurrentMeet, QStringLiteral("I"), false), 2);
    EXPECT_EQ(CountMeetEntries(athlete, gCurrentMeet, QStringLiteral("I"), true), 1);
    EXPECT_EQ(CountMeetEntries(athlete, gCurrentMeet, QStringLiteral("E"), false), 1);
    // No athlete has this key, so the count is 0 and not an error.
    EXPECT_EQ(CountMeetEntries(athlete + 1, gCurrentMeet, QStringLiteral("I"), false), 0);
}

} // namespace
