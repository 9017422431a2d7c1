#pragma once
// Zips made to hurt an unpacker, written in a test: a member that inflates to far more than the
// size the archive declares for it. Header only, for tests that link libzip.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace ks::test {

// Declares that the member LYING of ZIPPATH unpacks to DECLARED bytes, in its local header and
// the central directory (its check sum left as it is). False when no such member was found.
inline bool DeclareMemberSize(const QString& zipPath, const QByteArray& lying, quint32 declared)
{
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

// Writes ZIPPATH with MEMBERS (name, data), deflated; a member named LYING is then declared to
// unpack to DECLARED bytes. False when libzip refused to write the archive.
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
    return lying.isEmpty() || DeclareMemberSize(zipPath, lying, declared);
}

// Writes ZIPPATH with the one member NAME of INFLATED zero bytes, deflated (a few hundred
// kilobytes for hundreds of megabytes), made as it is written so the test never holds it; the
// member is declared to unpack to DECLARED bytes.
inline bool WriteZerosDeclaring(const QString& zipPath, const QByteArray& name, qint64 inflated, quint32 declared)
{
    struct Zeros {
        qint64 size = 0;
        qint64 given = 0;
        zip_error_t error;
    };
    auto* zeros = new Zeros{inflated, 0, {}};
    zip_error_init(&zeros->error);
    const auto callback = [](void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
        auto* z = static_cast<Zeros*>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: z->given = 0; return 0;
        case ZIP_SOURCE_READ: {
            const qint64 n = std::min<qint64>(qint64(len), z->size - z->given);
            std::memset(data, 0, size_t(n));
            z->given += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(z->size);
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&z->error, data, len);
        case ZIP_SOURCE_FREE: delete z; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
        }
    };
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        delete zeros;
        return false;
    }
    zip_source_t* src = zip_source_function(za, callback, zeros);
    if (!src) {
        delete zeros;
        zip_discard(za);
        return false;
    }
    const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_RAW);
    if (index < 0 || zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0) {
        zip_source_free(src);
        zip_discard(za);
        return false;
    }
    return zip_close(za) == 0 && DeclareMemberSize(zipPath, name, declared);
}

} // namespace ks::test
