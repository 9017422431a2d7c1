/*
 * Lists the members of an archive, and tests an archive by inflating each member to its end.
 * ReadZip and TestZip both get their list from ListEntries, which keeps archive order without
 * gaps, so a position in the list is also the libzip index of that member. TestZip opens members
 * by that position, so leaving an entry out of the list would make it test the wrong ones.
 */
#include "platform/zip/ReadZip.h"

#include "platform/zip/ZipInternal.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace ks::zipfile {

namespace detail {

// The members as ReadZip lists them; shared with the extraction.
bool ListEntries(zip_t* za, QList<ZipEntry>& entries, int& code)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0) {
            // Entries listed so far stay in the list; the caller has to drop them.
            code = CodeFromZipError(zip_get_error(za));
            return false;
        }
        ZipEntry e;
        e.name = QString::fromUtf8(st.name);
        // libzip marks the fields it could fill in st.valid; an unknown size counts as 0, also in
        // the total of TestZip.
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        e.isFolder = e.name.endsWith(QLatin1Char('/'));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // A Unix zip tool keeps the file mode in the upper 16 bits. For 0xA1FF0000 the shift gives
        // 0xA1FF and the mask leaves 0xA000, which is S_IFLNK. For other systems these bits mean
        // something else, hence the opsys test.
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
            e.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        entries.append(e);
    }
    return true;
}

} // namespace detail

ZipContents ReadZip(const QString& zipPath)
{
    ZipContents contents;
    detail::ZipHandle za = detail::OpenForReading(zipPath, false, contents.code);
    if (za) {
        int length = 0;
        if (const char* text = zip_get_archive_comment(za.get(), &length, ZIP_FL_ENC_GUESS))
            contents.comment = QString::fromUtf8(text, length);
        detail::ListEntries(za.get(), contents.entries, contents.code);
    }
    if (!contents.ok()) {
        contents.message = detail::Describe(contents.code, QFileInfo(zipPath).fileName());
        // A failed read never shows a partial list, though the comment may already be filled.
        contents.entries.clear();
    }
    return contents;
}

// Stops at the first problem; files then holds the members that passed before it.
ZipResult TestZip(const QString& zipPath, const ZipProgressFn& progress)
{
    ZipResult result;
    detail::ZipHandle za = detail::OpenForReading(zipPath, true, result.code);
    QList<ZipEntry> entries;
    if (!za || !detail::ListEntries(za.get(), entries, result.code)) {
        result.message = detail::Describe(result.code, QFileInfo(zipPath).fileName());
        return result;
    }
    qint64 total = 0;
    for (const ZipEntry& e : entries)
        total += e.size;
    ProgressMeter meter(progress, total);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries.at(i);
        if (!meter.beginFile(e.name, e.size)) {
            result.code = zipCancelled;
            break;
        }
        zip_file_t* zf = zip_fopen_index(za.get(), zip_uint64_t(i), 0);
        if (!zf) {
            result.code = detail::CodeFromZipError(zip_get_error(za.get()));
            result.message = detail::Describe(result.code, e.name);
            return result;
        }
        qint64 pos = 0;
        zip_int64_t n = 0;
        // The check sum is compared when the end of the data is reached, so a member counts as
        // tested only once zip_fread has returned 0. A mismatch arrives as a negative count.
        while ((n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            pos += n;
            if (!meter.advance(pos))
                break;
        }
        // The error belongs to zf and has to be read before zip_fclose.
        if (n < 0)
            result.code = detail::CodeFromZipError(zip_file_get_error(zf));
        else if (meter.cancelled())
            result.code = zipCancelled;
        zip_fclose(zf);
        if (result.code != zipOk) {
            result.message = detail::Describe(result.code, result.code == zipCancelled ? QString() : e.name);
            return result;
        }
        result.files.append(e.name);
    }
    // Reached with a cancel only when beginFile refused the next member; a cancel during reading
    // has returned above.
    if (result.code == zipCancelled) {
        result.message = ZipErrorText(zipCancelled);
        return result;
    }
    meter.finish();
    return result;
}

} // namespace ks::zipfile
