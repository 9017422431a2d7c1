#pragma once
// A walk's places worked out in the program instead of by SQLite's window statement: for the
// groups one import touched, whose rows are read once and sorted here at a fraction of the cost
// of SQLite's sort of the same rows. The places are the statement's, row for row.
#include "data/RankWalk.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace ks {

// A row's place in the table and the value it takes.
using RankChange = std::pair<qint64, qint64>;

// Whether WALK's places can be worked out here: shared places (1, 1, 3) within groups that are
// its whole order, a row with a mark status taking none.
bool RanksInMemory(const RankWalk& walk);

struct RankedInMemory {
    qint64 rows = 0;                 // the rows read
    std::vector<RankChange> changes; // in table order
};

// The rows of SELECTION (the walk's selection, SQLite SQL bound from PARAMS) whose value changes;
// with PLACEDONLY, every row that takes a place. Nothing when a value is of a kind the statement
// would compare in a way not followed here, or when the rows are too many to hold: the caller
// ranks with the statement then.
std::optional<RankedInMemory> RankRowsInMemory(const RankWalk& walk, const QString& selection, const db::Params& params,
                                               bool placedOnly);

} // namespace ks
