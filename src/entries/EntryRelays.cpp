/*
 * Takes relay teams apart without losing entries their runners still need. DeleteRelayTeam reads
 * the runners from the RELAY row, hands each one to ReleaseRunnerEntry, and then deletes the
 * team's own rows. ReleaseRunnerEntry moves the runner's entry to another team of the event or
 * deletes it. It opens no transaction itself, so its changes stand or fall with those of the
 * caller.
 */
#include "entries/EntryRelays.h"

#include "core/EntryWriters.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"

#include <optional>

namespace ks {

namespace {

// A runner's place on a relay team: the team's letter and his position on it.
struct RelayPlace {
    QString letter;
    int position = 0;
};

// The other relay teams of the event ATHLETE stands on, by letter: the first one's place; none
// when there is none.
std::optional<RelayPlace> OtherRelayOfRunner(qint32 meet, qint32 mtEvent, qint32 athlete, qint32 exceptRelay)
{
    // A relay's entry holds the RELAY key in ATHLETE, which is what the join uses to find the
    // teams entered in this event. Ordering by letter makes the choice repeatable.
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT RELAY.* FROM RELAY INNER JOIN ENTRY ON RELAY.RELAY=ENTRY.ATHLETE WHERE ENTRY.MEET=? "
                       "AND ENTRY.MTEVENT=? AND ENTRY.I_R='%1' AND RELAY.MEET=ENTRY.MEET AND RELAY.RELAY<>? "
                       "ORDER BY RELAY.LETTER")
            .arg(kKindRelay),
        db::dbOpenSnapshot, 0, db::Params{db::Variant(meet), db::Variant(mtEvent), db::Variant(exceptRelay)});
    for (; !rs.Eof(); rs.MoveNext())
        for (int n = 1; n <= 8; ++n)
            if (rs.Value(QStringLiteral("ATH(%1)").arg(n)).nzLong() == athlete)
                return RelayPlace{rs.Value(QStringLiteral("LETTER")).nzString(), n};
    return std::nullopt;
}

} // namespace

void ReleaseRunnerEntry(qint32 meet, qint32 mtEvent, qint32 athlete, qint32 exceptRelay, int runners)
{
    const db::Params key{db::Variant(meet), db::Variant(mtEvent), db::Variant(athlete)};
    if (const std::optional<RelayPlace> other = OtherRelayOfRunner(meet, mtEvent, athlete, exceptRelay)) {
        // The values for SET come first and the three key values after them, in the order of the
        // markers in the statement.
        db::Params p{db::Variant(other->letter), db::Variant(RunnerEx(other->position, runners))};
        for (const db::Variant& v : key.positional)
            p.add(v);
        // The entry row is changed, not replaced. A runner found at ATH(2) of team B gets Misc "B"
        // and the Ex that RunnerEx gives for position 2.
        gDb.Execute(QStringLiteral("UPDATE ENTRY SET Misc=?, Ex=? WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='%1'")
                        .arg(kKindRelayRunner),
                    db::dbFailOnError, p);
    } else {
        gDb.Execute(
            QStringLiteral("DELETE * FROM ENTRY WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='%1'").arg(kKindRelayRunner),
            db::dbFailOnError, key);
    }
}

bool DeleteRelayTeam(qint32 meet, qint32 mtEvent, qint32 relay, int runners)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RELAY WHERE RELAY=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(relay)});
    // Returns before anything is written, so the caller can still delete what is left by other
    // means.
    if (rs.Eof())
        return false;
    QList<qint32> athletes;
    // Looks at all eight places, whatever RUNNERS says, and skips the empty ones.
    for (int n = 1; n <= 8; ++n)
        if (const qint32 a = qint32(rs.Value(QStringLiteral("ATH(%1)").arg(n)).nzLong()); a > 0)
            athletes << a;
    rs.Close();
    db::Transaction transaction(gDb);
    // The RELAY row still exists here, so passing its key as the one to leave out keeps a runner
    // from being moved back to this same team.
    for (qint32 a : athletes)
        ReleaseRunnerEntry(meet, mtEvent, a, relay, runners);
    gDb.Execute(QStringLiteral("DELETE * FROM RELAY WHERE RELAY=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
    gDb.Execute(QStringLiteral("DELETE * FROM ENTRY WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='%1'").arg(kKindRelay),
                db::dbFailOnError, db::Params{db::Variant(meet), db::Variant(mtEvent), db::Variant(relay)});
    gDb.Execute(QStringLiteral("DELETE * FROM ESPLITS WHERE SPLITID=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
    // Leaving by an exception before this point skips the commit, so no runner loses his entry
    // while the team stays.
    transaction.commit();
    return true;
}

} // namespace ks
