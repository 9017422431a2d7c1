#pragma once
// Writes an interchange file line by line. The file is written under a temporary name beside its
// place and put in place only when it is complete, so a failed export never leaves half a file
// where a whole one stood. The line counter is 32-bit: a file is not limited to 32,767 lines.
#include "interchange/InterchangeLine.h"

#include <QSaveFile>
#include <QString>

namespace ks {

class InterchangeWriter {
public:
    explicit InterchangeWriter(const QString& path);

    bool open();
    // Seals LINE (its checksum) and writes it with CR LF; false when the write failed.
    bool put(InterchangeLine& line);
    // Puts the complete file in place.
    bool commit();

    // The lines written so far: the record number of the last one.
    qint32 count() const { return count_; }
    QString errorString() const { return file_.errorString(); }

private:
    QSaveFile file_;
    qint32 count_ = 0;
};

} // namespace ks
