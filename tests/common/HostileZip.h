#pragma once
// Zips made to hurt an unpacker, written in a test: a member that inflates to far more than the
// size the archive declares for it. Header only, for tests that link libzip.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

namespace ks::test {

// Writes ZIPPATH with MEMBERS (name, data), deflated; a member named LYING is then declared to
// unpack to DECLARED bytes in both its local header and the central directory (its check sum
// left as it is). False when libzip refused to write the archive.
inline bool WriteZipDeclaring(const QString& zipPath, const QList<QPair<QByteArray, QByteArray>>& members,
                              const QByteArray& lying = {}, quint32 declared = 0)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    for (const auto& m : members) {
        zip_source_t* src = zip_source_buffer(za, m.second.constData(), zip_uint64_t(m.second.size()), 0);
        const zip_int64_t index = zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW);
        if (index < 0 || zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0) {
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) != 0)
        return false;
    if (lying.isEmpty())
        return true;
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray raw = f.readAll();
    auto put32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            raw[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    auto get16 = [&](qsizetype at) { return int(uchar(raw[at])) | (int(uchar(raw[at + 1])) << 8); };
    bool patched = false;
    // Local headers: PK\3\4, uncompressed size at 22, name length at 26, name at 30.
    for (qsizetype at = raw.indexOf("PK\x03\x04"); at >= 0; at = raw.indexOf("PK\x03\x04", at + 4))
        if (raw.mid(at + 30, get16(at + 26)) == lying) {
            put32(at + 22, declared);
            patched = true;
        }
    // Central headers: PK\1\2, uncompressed size at 24, name length at 28, name at 46.
    for (qsizetype at = raw.indexOf("PK\x01\x02"); at >= 0; at = raw.indexOf("PK\x01\x02", at + 4))
        if (raw.mid(at + 46, get16(at + 28)) == lying)
            put32(at + 24, declared);
    f.seek(0);
    return patched && f.write(raw) == raw.size();
}

} // namespace ks::test
