/*
 * Turns byte positions into whole percentages and passes them to the callback when one of them or
 * the file changes; once the callback answers false, later reports return false without calling
 * it.
 */
#include "platform/zip/ZipProgress.h"

namespace ks::zipfile {

namespace {
int PercentOf(qint64 part, qint64 whole)
{
    // An empty whole counts as complete, which also keeps the division below from dividing by
    // zero.
    if (whole <= 0)
        return 100;
    return int(qBound<qint64>(qint64(0), part * 100 / whole, qint64(100)));
}
} // namespace

bool ProgressMeter::beginFile(const QString& name, qint64 size)
{
    doneBefore_ += fileSize_;
    fileSize_ = size;
    pos_ = 0;
    file_ = name;
    // Forces a report even when both percentages repeat, as with two empty files in a row.
    newFile_ = true;
    return report(PercentOf(doneBefore_, total_), size > 0 ? 0 : 100);
}

bool ProgressMeter::advance(qint64 pos)
{
    // A source read again from the start (libzip may restart a member) never runs past its size.
    pos_ = qBound<qint64>(qint64(0), pos, fileSize_);
    return report(PercentOf(doneBefore_ + pos_, total_), PercentOf(pos_, fileSize_));
}

bool ProgressMeter::finish()
{
    doneBefore_ += fileSize_;
    fileSize_ = 0;
    pos_ = 0;
    return report(100, 100);
}

bool ProgressMeter::report(int percent, int filePercent)
{
    if (cancelled_)
        return false;
    if (!fn_ || (!newFile_ && percent == lastPercent_ && filePercent == lastFilePercent_))
        return true;
    newFile_ = false;
    lastPercent_ = percent;
    lastFilePercent_ = filePercent;
    if (!fn_(ZipProgress{percent, filePercent, file_}))
        cancelled_ = true;
    return !cancelled_;
}

} // namespace ks::zipfile
