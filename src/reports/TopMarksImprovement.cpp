/*
 * Works out a whole group's improvements when its first row comes, then hands them out one row at
 * a time. startGroup reads the rows ahead and fills list_ from the oldest mark to the newest,
 * while next is asked from the newest to the oldest; count_ is therefore the index that runs down
 * as the rows pass. The differences stay plain numbers until text gives them their sign and
 * format.
 */
#include "reports/TopMarksImprovement.h"

#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "reportkit/ReportSettings.h"

#include <cmath>

namespace ks {

namespace {

bool SameImprovementGroup(const TopMarksRow& a, const TopMarksRow& b)
{
    return a.athlete == b.athlete && a.event == b.event && a.distance == b.distance && a.evSpec == b.evSpec;
}

// A score of 0 stands for no mark throughout this class.
qint64 MarkScore(const TopMarksRow& r)
{
    return r.score.nzLong();
}

} // namespace

TopMarksImprovement::TopMarksImprovement(const TopMarksOptions& options) : o_(options)
{}

// BASE must not be 0; startGroup checks it before each call. From 1100 to 1050 the percentage is
// 50 / 1100 * 100 = 4.55, and the plain difference is -0.5. From -600 to -620 the percentage comes
// out as -3.33 and is turned to 3.33.
float TopMarksImprovement::improvement(qint64 mark, qint64 base) const
{
    if (o_.percent) {
        float p = float(base - mark) / float(base) * 100.0f;
        // Field marks and points are stored negative: a larger magnitude is the better mark.
        if (mark < 0 && base < 0)
            p = -p;
        return p;
    }
    return float(mark - base) / 100.0f;
}

QString TopMarksImprovement::text(float x, const TopMarksRow& row) const
{
    // No difference and no base to measure from both arrive as 0, and both leave the column empty.
    if (x == 0)
        return QString();
    if (o_.percent) {
        QString t = QString::number(double(x), 'f', 2);
        // "##.00": no leading zero below 1.
        if (t.startsWith(QLatin1String("0.")))
            t.remove(0, 1);
        else if (t.startsWith(QLatin1String("-0.")))
            t.remove(1, 1);
        return t;
    }
    QString t;
    if (row.distance > 0)
        t = FormatTime(qint32(std::lround(std::abs(double(x)) * 100)), false);
    else if (row.markYD == QLatin1String("E"))
        t = FormatEnglish(qint32(std::lround(double(x) * 100)), IsMarkedInPoints(row.event));
    else
        t = QString::number(std::abs(double(x)), 'g', 7);
    // With a distance, a negative difference is a faster time and shows the minus. Without one,
    // marks are stored negative, so a positive difference is the poorer mark and takes it.
    if ((x < 0 && row.distance >= 1) || (x > 0 && row.distance == 0))
        t.prepend(QLatin1Char('-'));
    return t;
}

void TopMarksImprovement::startGroup(const std::vector<TopMarksRow>& rows)
{
    const std::size_t index = 0;
    const TopMarksRow& row = rows[index];
    started_ = true;
    athlete_ = row.athlete;
    event_ = row.event;
    distance_ = row.distance;
    note_ = row.evSpec;
    count_ = 0;
    const QDate since = o_.sinceBox.isValid() ? o_.sinceBox : gNoDate;
    const bool bestBefore = o_.baseLine == 0;
    const bool bestSince = o_.baseLine == 1 && o_.improve == 2;
    if (bestBefore)
        base_ = GetFastestSQL(row.athlete, row.distance, row.event, row.markYD, row.evSpec, gNoDate, since, gRptSettings.MeetType)
                    .Score;
    else if (bestSince)
        base_ = GetFastestSQL(row.athlete, row.distance, row.event, row.markYD, row.evSpec, since, gNoDate, gRptSettings.MeetType)
                    .Score;

    // Count the group's marks back in time up to its first status row.
    std::size_t j = index;
    while (j < rows.size() && SameImprovementGroup(rows[j], row) && rows[j].nt == 0) {
        ++count_;
        ++j;
    }
    list_.assign(std::size_t(count_), 0.0f);
    // Back to the earliest row with a mark.
    std::ptrdiff_t pos = std::ptrdiff_t(j) - 1;
    // Oldest rows without a mark are dropped from the count, so that list_[0] belongs to the
    // earliest real mark.
    while (pos >= 0 && SameImprovementGroup(rows[std::size_t(pos)], row) && MarkScore(rows[std::size_t(pos)]) == 0) {
        --pos;
        --count_;
    }
    if (pos < 0)
        pos = 0;
    const bool fromDatabase = bestBefore || bestSince;
    qint64 mark = MarkScore(rows[std::size_t(pos)]);
    if (!fromDatabase)
        base_ = mark;
    else if (mark != 0 && base_ != 0 && !list_.empty())
        list_[0] = improvement(mark, base_);
    // Each step goes one row newer. Marks 1100, 1080, 1050, oldest first and each measured against
    // the one before, give 0, -0.2, -0.3.
    for (int i = 1; i < count_; ++i) {
        pos = pos > 0 ? pos - 1 : 0;
        mark = MarkScore(rows[std::size_t(pos)]);
        if (mark != 0 && base_ != 0)
            list_[std::size_t(i)] = improvement(mark, base_);
        if (o_.improve != 0 && o_.baseLine != 0)
            base_ = mark;
    }
    // The count becomes the index of the newest mark, the row in hand: 3 marks leave 2, and next
    // then goes on to 1 and 0.
    if (count_ > 0)
        --count_;
}

QString TopMarksImprovement::next(TopMarksCursor& cursor)
{
    const TopMarksRow& row = cursor.row();
    // Marks older than a status row of the group are measured among themselves: the count of the
    // newer part is spent when they come.
    if (!started_ || row.athlete != athlete_ || row.event != event_ || row.distance != distance_ || row.evSpec != note_
        || count_ == 0)
        startGroup(cursor.window(SameImprovementGroup));
    else
        --count_;
    // A group that opens with a status row has an empty list, so the index is checked and the text
    // stays empty.
    const std::size_t at = std::size_t(count_);
    return text(at < list_.size() ? list_[at] : 0.0f, row);
}

} // namespace ks
