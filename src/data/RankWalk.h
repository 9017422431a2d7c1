#pragma once
// The one ordered walk behind every rank the program stores: RESULT.RANK over the whole database
// and after one change, and the scratch rank RESULT.TRANK of the ranking window. A walk gives each
// row its place in its group as if its rows were read in order once, and writes, in one
// transaction, only the rows whose value changes. A walk of plain shared places reads its rows once
// and ranks them in memory; any other walk is ranked by SQLite itself, one statement with window
// functions. The changed rows are written in table order; a few groups' (fewRows, ranked in memory)
// where they are ranked, in the order of their groups.
#include "base/HandledStep.h"
#include "platform/db/Params.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ks {

namespace ui {
class Panel3D;
}

// The progress panel of the window that runs a pass (its SSPProgress): shown with a flood
// percentage (0 to 100) and hidden again. Entries not set are skipped, so a pass runs the same
// without a window.
struct PassProgress {
    std::function<void(int percent)> flood;
    std::function<void()> hide;

    void show(int percent) const
    {
        if (flood)
            flood(percent);
    }
    void done() const
    {
        if (hide)
            hide();
    }
};

// The main window's progress panel, reached through the shell link.
PassProgress MainWindowProgress();
// A form's own panel: made visible with the percentage and repainted at once (no other window
// message runs meanwhile).
PassProgress PanelProgress(ui::Panel3D* panel);

// RESULT joined to its meet event, and the athlete column: what most walks read and slice by.
inline const QString kResultWithMeetEvent = QStringLiteral("RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
inline const QString kResultAthlete = QStringLiteral("RESULT.ATHLETE");

enum class RankTies {
    Shared,   // equal sort keys share a place and the next key takes its position: 1, 1, 3
    Numbered, // every row the next number: 1, 2, 3
};

// A table the in-memory ranking joins to a walk's rows itself, by a whole-number key, from one read
// of it before them: in place of SQLite's look-up of its row for every row (RankLean).
struct RankSideTable {
    // The table's rows a row of the walk may match (its conditions of the inner join), in the
    // program's dialect: the key, then for each variant (RankLean::variant) whether the table's
    // row lets a row of that variant through (non-zero) and that variant's VALUES group values.
    QString select;
    db::Params params;
    int values = 0;
    QString keyOf; // the walk's value that is matched to the key ("RESULT.MTEVENT")
};

// The rows and groups of a walk read with fewer joins, for the in-memory ranking: FROM and WHERE
// without the side tables, and a row's group its GROUP values, its VARIANT (0 to VARIANTS - 1, an
// expression of the walk's columns) and each side table's values of that variant. The same rows
// and groups as the walk's own, or the walk's statement ranks them: a side table whose key
// repeats or is not a whole number, or a value the in-memory ranking does not compare, leaves
// them to it.
struct RankLean {
    QString from;
    QString where;
    db::Params params;
    QStringList group; // its first the walk's slice column
    QString variant;
    int variants = 1;
    std::vector<RankSideTable> sides;
};

struct RankWalk {
    QString from;  // the tables and joins, in the program's dialect
    QString where; // the conditions; "?" markers are bound from PARAMS in order
    db::Params params;
    // The column the walk reads in slices: the first of ORDER and of GROUP (RESULT.ATHLETE or
    // RESULT.TEAM), so that no group is ever cut.
    QString sliceColumn;
    QStringList order;                       // the order before the mark status and the sort key
    QStringList group;                       // the values that make one group; a change of any starts a new one
    QString target = QStringLiteral("RANK"); // the field of RESULT that is written
    RankTies ties = RankTies::Shared;
    bool statusTakesNoPlace = true; // a row with a mark status (NT above 0) takes no place
    qint32 noPlace = 9999;          // what a row that takes no place holds; a row without a mark never takes one
    // About how many rows a slice holds. A selection of up to four slices is ranked in one
    // statement (a scan and a sort, which SQLite keeps to its cache and temporary files); a
    // larger one slice by slice, so that no one statement sorts a database of any size at once.
    qint64 sliceRows = 1000000;
    // The caller knows the rows are few (the groups one small import touched): one statement
    // ranks them, with no count or extent read before it, and the panel stays at 0 until done.
    // Ranked in memory, their changed places are written at once, inside a batch too.
    bool fewRows = false;
    // Every selected row takes no place: each is given noPlace, with no ranking.
    bool noPlaceOnly = false;
    // The same rows with fewer joins, for the in-memory ranking (only a walk it ranks).
    std::optional<RankLean> lean;
};

// A walk over FROM and WHERE in ORDER, with one group per value of GROUP (ORDER when empty),
// read in slices of SLICECOLUMN; the rest as RankWalk's defaults.
RankWalk MakeRankWalk(const QString& from, const QString& where, const QString& sliceColumn, const QStringList& order,
                      const QStringList& group = {});

// What a walk did: the rows it read and the rows it changed; LEFT when a failure's answer was to
// leave (the rows written before it keep their new values).
struct RankWalkResult {
    qint64 rows = 0;
    qint64 written = 0;
    bool left = false;
};

// While one lives, the walks that write TARGET gather the values that change instead of writing
// them (but for a walk of few rows ranked in memory, which writes its own at once), and write()
// writes them all at once in table order: one pass over the table and, where they are a large
// share of it, one build of the plain indexes that hold TARGET instead of keeping them up row by
// row. The walks of one batch change different rows, or give a row the same
// value. A batch inside another of the same target leaves the writing to the outer one.
class RankWriteBatch {
public:
    explicit RankWriteBatch(const QString& target = QStringLiteral("RANK"));
    // A batch that resets as well: every row of RESULT matching RESETWHERE (SQLite SQL, its "?"
    // bound from RESETPARAMS) that no walk of the batch places takes NOPLACE (the walks' own),
    // written with the places and only where a row changes. Its walks select rows of the reset
    // only.
    RankWriteBatch(const QString& target, qint32 noPlace, const QString& resetWhere, const db::Params& resetParams = {});
    ~RankWriteBatch(); // what was gathered and not written is dropped
    // BEGIN, the caller's transaction that the batch's walks and its write are to run in, is run
    // by the first walk once it has read its rows, which outside any transaction it reads in parts
    // at once (RunRankWalk), or by write() when no walk did. False, with BEGIN not kept, for a
    // batch that leaves the writing to an outer one: the caller begins at once then.
    bool beginAfterFirstRead(std::function<void()> begin);
    RankWriteBatch(const RankWriteBatch&) = delete;
    RankWriteBatch& operator=(const RankWriteBatch&) = delete;
    // Writes what the walks gathered, in a transaction of its own (a savepoint inside a
    // caller's); true when every row was written. A failure in writing one walk's rows is
    // answered as that walk's; ONLEFT runs when the answer to any other failure was to leave.
    bool write(const LookupFailureAnswer& onFailure = {}, const std::function<void()>& onLeft = {});

private:
    bool counted_ = false; // of the batch's depth
    bool outer_ = false;
};

// Whether a walk whose places are plain shared places over its groups (RanksInMemory in the walk's
// source) ranks its rows in memory from one read of them, as it does unless told otherwise, or
// through SQLite's window statement: the same places either way; tests compare the two.
void SetRankWalksInMemory(bool inMemory);

// Runs WALK on the open team database. Every step runs under ONFAILURE (retry, go on, leave); the
// panel is shown at 0 when the walk has rows and moves only when its percentage changes. Outside
// any transaction, a walk ranked in memory reads its rows in parts at once before its own
// transaction begins, and reads them again inside it should another connection commit between.
// Inside a batch (RankWriteBatch) the rows are written later: a failure then is answered by
// ONFAILURE too, and ONWRITELEFT runs when the answer was to leave.
RankWalkResult RunRankWalk(const RankWalk& walk, const PassProgress& progress = {}, const LookupFailureAnswer& onFailure = {},
                           const std::function<void()>& onWriteLeft = {});

} // namespace ks
