#pragma once
// Progress of a zip operation: the whole operation and the current file, for the two status bars
// the backup and restore dialogs show. The callback answers false to cancel.
#include <QString>
#include <functional>

namespace ks::zipfile {

struct ZipProgress {
    int percent = 0;     // of the whole operation, 0 to 100
    int filePercent = 0; // of the current file, 0 to 100
    QString file;        // the current file's stored name
};

using ZipProgressFn = std::function<bool(const ZipProgress&)>;

// Turns byte counts into calls of the callback, one per change of either percentage or of the file,
// so a large archive does not flood the caller. Cancel is sticky.
class ProgressMeter {
public:
    ProgressMeter(ZipProgressFn fn, qint64 totalBytes) : fn_(std::move(fn)), total_(totalBytes) {}

    // Starts the next file; bytes of the previous one count as done.
    bool beginFile(const QString& name, qint64 size);
    // POS bytes of the current file are done.
    bool advance(qint64 pos);
    // Everything done: reports 100 once.
    bool finish();
    bool cancelled() const { return cancelled_; }

private:
    bool report(int percent, int filePercent);

    ZipProgressFn fn_;
    qint64 total_ = 0;
    qint64 doneBefore_ = 0;
    qint64 fileSize_ = 0;
    qint64 pos_ = 0;
    QString file_;
    int lastPercent_ = -1;
    int lastFilePercent_ = -1;
    bool newFile_ = false;
    bool cancelled_ = false;
};

} // namespace ks::zipfile
