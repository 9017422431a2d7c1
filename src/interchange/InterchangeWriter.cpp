/*
 * Writes sealed lines through a QSaveFile: open comes first, then put for each line, and commit
 * last, without which nothing appears at the path.
 */
#include "interchange/InterchangeWriter.h"

namespace ks {

InterchangeWriter::InterchangeWriter(const QString& path) : file_(path)
{}

bool InterchangeWriter::open()
{
    count_ = 0;
    return file_.open(QIODevice::WriteOnly);
}

bool InterchangeWriter::put(InterchangeLine& line)
{
    const QByteArray bytes = line.closed();
    if (file_.write(bytes) != bytes.size())
        return false;
    ++count_;
    return true;
}

bool InterchangeWriter::commit()
{
    return file_.commit();
}

} // namespace ks
