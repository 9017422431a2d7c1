/*
 * Folds one record into another by rewriting the ids in the tables that refer to it and deleting
 * the merged row last. Each public function puts a Merge on its stack, calls begin() first, chains
 * its statements so that the first refusal skips the rest, and ends in Finish, which commits. The
 * gCurrent... selection changes only after that commit. The two ids must differ, because the
 * closing deletes pick their rows by the merged id.
 */
#include "core/Merges.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"

#include <QMap>
#include <algorithm>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

namespace ks {

namespace {

// One merge: its statements under the common error handler inside one transaction, rolled back
// when the answer to a failure is to leave.
class Merge {
public:
    explicit Merge(const QString& source) : steps_(ReportFailureAs(source)) {}
    bool begin()
    {
        return step([this] { transaction_.emplace(gDb); });
    }
    bool step(const std::function<void()>& f)
    {
        if (steps_.run(f))
            return true;
        // Destroying the uncommitted transaction rolls it back. No later step may run after this:
        // commit() would reach into an empty optional, which is why callers chain on the returned
        // bool.
        transaction_.reset();
        return false;
    }
    // A statement on the whole table, without fail-on-error: a row that would break a unique
    // index stays where it is.
    bool run(const QString& sql, const db::Params& params)
    {
        return step([&] { gDb.Execute(sql, 0, params); });
    }
    bool commit()
    {
        return step([this] { transaction_->commit(); });
    }

private:
    HandledSteps steps_;
    // Empty before begin() and after a refused step. Declared after steps_, so it is destroyed
    // first.
    std::optional<db::Transaction> transaction_;
};

// The order follows the placeholders: the new value for SET comes first, then the old one for
// WHERE. Callers therefore pass the target before the merged id.
db::Params Ids(qint32 a, qint32 b)
{
    return db::Params{db::Variant(a), db::Variant(b)};
}

// The meet events of MERGED whose number TARGET already has take the target's next free numbers;
// a number moves with all its suffixes, so a combined event keeps its components.
bool RenumberClashingEvents(Merge& m, const QString& table, qint32 merged, qint32 target)
{
    // Reads and updates form one step, so a failure in either gets a single answer. This has to
    // run before the table is repointed, while MEET still tells the two sets of events apart.
    return m.step([&] {
        // Holds the numbers of both meets, so that a new number hits neither an event of the
        // target nor one of MERGED that keeps its own.
        QSet<int> taken;
        QMap<int, QSet<QString>> targetNumbers;
        {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MTEV, MTEVX FROM %1 WHERE MEET=?").arg(table),
                                                 db::dbOpenSnapshot, 0, {db::Variant(target)});
            for (; !rs.Eof(); rs.MoveNext()) {
                const int n = int(rs.Value(0).nzLong());
                taken.insert(n);
                targetNumbers[n].insert(rs.Value(1).nzString().trimmed().toUpper());
            }
        }
        QMap<int, QSet<QString>> mergedNumbers;
        {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MTEV, MTEVX FROM %1 WHERE MEET=?").arg(table),
                                                 db::dbOpenSnapshot, 0, {db::Variant(merged)});
            for (; !rs.Eof(); rs.MoveNext()) {
                const int n = int(rs.Value(0).nzLong());
                taken.insert(n);
                mergedNumbers[n].insert(rs.Value(1).nzString().trimmed().toUpper());
            }
        }
        // With target numbers 1, 2, 3 and merged numbers 2, 5, next starts at 6: the merged 2
        // becomes 6 and 5 stays.
        int next = taken.isEmpty() ? 1 : *std::max_element(taken.begin(), taken.end()) + 1;
        for (auto it = mergedNumbers.constBegin(); it != mergedNumbers.constEnd(); ++it) {
            const auto clash = targetNumbers.constFind(it.key());
            // Sharing a number is no clash by itself; a suffix must match too. Target 4A and
            // merged 4B both stay, but merged 4A and 4B move together if the target has 4A.
            if (clash == targetNumbers.constEnd() || !clash->intersects(it.value()))
                continue;
            // Unlike Merge::run, this asks for fail-on-error, so an update that fails is reported
            // instead of leaving the row under its old number.
            gDb.Execute(QStringLiteral("UPDATE %1 SET MTEV=? WHERE MEET=? AND MTEV=?").arg(table), db::dbFailOnError,
                        db::Params{db::Variant(next++), db::Variant(merged), db::Variant(it.key())});
        }
    });
}

// Points COLUMN of every row of TABLES that holds MERGED at TARGET.
bool Repoint(Merge& m, std::initializer_list<const char*> tables, const char* column, qint32 merged, qint32 target)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the ids
    // are bound.
    for (const char* table : tables)
        if (!m.run(QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(QLatin1String(table), QLatin1String(column)),
                   Ids(target, merged)))
            return false;
    return true;
}

// Deletes the merged record (when it is still there) and commits.
bool Finish(Merge& m, const char* table, const char* key, qint32 merged)
{
    return m.run(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QLatin1String(table), QLatin1String(key)), {db::Variant(merged)})
           && m.commit();
}

} // namespace

bool MergeAthlete(qint32 merged, qint32 target)
{
    Merge m(QStringLiteral("basUtil.MergeAthlete"));
    // The kind must be tested because RESULT.ATHLETE holds a relay's number in a row of kind
    // kKindRelay, and that number may equal an athlete's.
    const QString kinds = QStringLiteral("(I_R='%1' OR I_R='%2' OR I_R='%3' OR I_R='%4')")
                              .arg(kKindIndividual, kKindLeadOff, kKindRelayLeg, kKindGoal);
    const QString entryKinds = QStringLiteral("(I_R='%1' OR I_R='%2')").arg(kKindIndividual, kKindRelayRunner);
    if (!m.begin())
        return false;
    // The order matters: first move what can move, then delete the splits of what stayed, then
    // those results. The splits are found through RESULT, so they could not be found once its rows
    // were gone.
    bool ok = m.run(QStringLiteral("UPDATE RESULT SET ATHLETE=? WHERE ATHLETE=? AND ") + kinds, Ids(target, merged)) &&
              // What stayed behind is a result the target already has: it goes, with its splits.
              m.run(QStringLiteral("DELETE FROM SPLITS WHERE SplitID IN (SELECT RESULT FROM RESULT WHERE ATHLETE=? AND ") + kinds
                        + QStringLiteral(")"),
                    {db::Variant(merged)})
              && m.run(QStringLiteral("DELETE FROM RESULT WHERE ATHLETE=? AND ") + kinds, {db::Variant(merged)})
              && m.run(QStringLiteral("UPDATE ENTRY SET ATHLETE=? WHERE ATHLETE=? AND ") + entryKinds, Ids(target, merged))
              && m.run(QStringLiteral("DELETE FROM ENTRY WHERE ATHLETE=? AND ") + entryKinds, {db::Variant(merged)})
              && m.run(QStringLiteral("DELETE FROM ATHRECR WHERE ATHLETE=?"), {db::Variant(merged)});
    // The leg number is part of the column name, ATH(1) to ATH(8), and the brackets let the name
    // contain parentheses. A refused step ends the loop.
    for (int leg = 1; ok && leg <= 8; ++leg)
        ok = m.run(QStringLiteral("UPDATE RELAY SET [ATH(%1)]=? WHERE [ATH(%1)]=?").arg(leg), Ids(target, merged));
    ok = ok && m.run(QStringLiteral("DELETE FROM ATHINFO WHERE Athlete=?"), {db::Variant(merged)});
    if (!ok || !Finish(m, "ATHLETE", "Athlete", merged))
        return false;
    gCurrentAthlete = target;
    return true;
}

bool MergeTeam(qint32 merged, qint32 target)
{
    Merge m(QStringLiteral("basUtil.MergeTeam"));
    // Evaluated left to right, so the team row is deleted only after each update was let through.
    if (!m.begin() || !Repoint(m, {"ATHLETE", "RESULT", "ENTRY", "RELAY", "COACHES"}, "TEAM", merged, target)
        || !Finish(m, "TEAM", "Team", merged))
        return false;
    gCurrentTeam = target;
    return true;
}

bool MergeMeet(qint32 merged, qint32 target)
{
    Merge m(QStringLiteral("basUtil.MergeMeet"));
    bool ok = m.begin() && Repoint(m, {"RESULT", "ENTRY", "RELAY"}, "MEET", merged, target);
    // Each table is renumbered by its own clashes and then repointed, before the next one is
    // touched.
    for (const char* table : {"MTEVENT", "MTEVENTE"})
        ok = ok && RenumberClashingEvents(m, QLatin1String(table), merged, target) && Repoint(m, {table}, "MEET", merged, target);
    // Nothing may keep pointing at the meet that goes.
    ok = ok
         && m.run(QStringLiteral("DELETE FROM SPLITS WHERE SplitID IN (SELECT RESULT FROM RESULT WHERE MEET=?)"),
                  {db::Variant(merged)});
    // Removes the rows the updates left behind. RESULT may go only now, after the splits that are
    // looked up through it.
    for (const char* table : {"RESULT", "ENTRY", "RELAY", "MTEVENT", "MTEVENTE"})
        ok = ok && m.run(QStringLiteral("DELETE FROM %1 WHERE MEET=?").arg(QLatin1String(table)), {db::Variant(merged)});
    if (!ok || !Finish(m, "MEET", "Meet", merged))
        return false;
    gCurrentMeet = target;
    return true;
}

} // namespace ks
