#pragma once
// The improvement column of the top-marks table: each mark of an athlete in an event measured
// against a base (the best mark before the since date, the earliest mark of the period, the mark
// before it, or the best of the season), as a time, a distance or a percentage. The rows of one
// group follow one another in the query, newest first.
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

#include <QString>
#include <vector>

namespace ks {

class TopMarksImprovement {
public:
    explicit TopMarksImprovement(const TopMarksOptions& options);

    // IMPROV of the row in hand of CURSOR, a row with a mark; rows of a group are asked in query
    // order. A new group is read ahead to its end.
    QString next(TopMarksCursor& cursor);

private:
    // ROWS: the group's first row in hand and the rows after it.
    void startGroup(const std::vector<TopMarksRow>& rows);
    float improvement(qint64 mark, qint64 base) const;
    QString text(float x, const TopMarksRow& row) const;

    const TopMarksOptions& o_;
    bool started_ = false;
    qint32 athlete_ = 0;
    int event_ = 0;
    qint32 distance_ = 0;
    QString note_;
    std::vector<float> list_;
    int count_ = 0;
    qint64 base_ = 0;
};

} // namespace ks
