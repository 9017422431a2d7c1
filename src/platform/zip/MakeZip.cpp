/*
 * Builds an archive in a work file beside the target and renames it into place once it is
 * complete. Names are checked and missing files set aside first, before the disk is touched. Each
 * remaining file is then registered with libzip as a callback source, and its bytes are read only
 * when zip_close pulls them through FileSourceCallback. One MakeState is shared by the sources and
 * MakeZip, and carries the progress, the cancel and the details of a failed read out of the
 * callback, so it has to live until zip_close returns.
 */
#include "platform/zip/MakeZip.h"

#include "platform/zip/ExtractZip.h"
#include "platform/zip/ZipInternal.h"
#include "platform/sys/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::zipfile {

using detail::ZipHandle;

namespace {

// One per run; each FileSource points to it. MakeZip reads it after zip_close has failed, because
// libzip's own error does not say which source file was being read.
struct MakeState {
    ProgressMeter meter;
    QString currentFile; // stored name of the file being read, for the error message
    int fileErrno = 0;   // errno of a failed read of a source file
};

// A source over one file that reports its reads to the progress meter, so the status bars move
// while libzip compresses and a cancel stops it between two reads.
struct FileSource {
    QString path;
    QString storedName;
    // Size and time come from the QFileInfo taken while planning, not from the file as it is when
    // libzip reads it.
    qint64 size = 0;
    time_t mtime = 0;
    MakeState* state = nullptr;
    // When set, file stays null and the bytes come from this function alone.
    ZipItemReader read;
    FILE* file = nullptr;
    // Bytes delivered since the last open, which is also the offset passed to read.
    qint64 pos = 0;
    zip_error_t error;
};

// libzip calls this for each step in the life of a source. Failure is -1, after which libzip asks
// for the reason with ZIP_SOURCE_ERROR, so a failing branch has to fill src->error before it
// returns.
zip_int64_t FileSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* src = static_cast<FileSource*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!src->read)
            src->file = std::fopen(QFile::encodeName(src->path).constData(), "rb");
        if (!src->read && !src->file) {
            src->state->fileErrno = errno;
            src->state->currentFile = src->storedName;
            zip_error_set(&src->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        // Each open starts again at the first byte, so a source that is opened twice delivers the
        // whole file both times.
        src->pos = 0;
        src->state->currentFile = src->storedName;
        if (!src->state->meter.beginFile(src->storedName, src->size)) {
            zip_error_set(&src->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        size_t n = 0;
        if (src->read) {
            // The reader has no short count, so it is asked for exactly what remains of the
            // planned size. With size 100000, pos 98304 and len 8192 that is 1696 bytes; the next
            // call gets 0, which tells libzip the data has ended.
            n = size_t(std::clamp<qint64>(src->size - src->pos, 0, qint64(len)));
            if (n > 0 && !src->read(static_cast<char*>(data), qint64(n), src->pos)) {
                // The reader reports only true or false, so EIO stands for its failure;
                // CodeFromErrno turns that into zipAccessError.
                src->state->fileErrno = EIO;
                zip_error_set(&src->error, ZIP_ER_READ, EIO);
                return -1;
            }
        } else {
            n = std::fread(data, 1, size_t(len), src->file);
        }
        // A short count is normal at the end of the file; only ferror tells a failed read from
        // that.
        if (!src->read && n < len && std::ferror(src->file)) {
            src->state->fileErrno = errno;
            zip_error_set(&src->error, ZIP_ER_READ, errno);
            return -1;
        }
        src->pos += qint64(n);
        if (!src->state->meter.advance(src->pos)) {
            zip_error_set(&src->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        if (src->file)
            std::fclose(src->file);
        // Cleared so that ZIP_SOURCE_FREE does not close the same FILE a second time.
        src->file = nullptr;
        return 0;
    case ZIP_SOURCE_STAT: {
        // Null when the buffer of libzip is too small for a zip_stat_t; the macro has then set
        // src->error itself.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &src->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = zip_uint64_t(src->size);
        st->mtime = src->mtime;
        // libzip takes only the fields whose bits are set here.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&src->error, data, len);
    // The end of the FileSource's life. MakeZip's state may already be destroyed when a discarded
    // archive frees its sources, so src->state must not be used here.
    case ZIP_SOURCE_FREE:
        if (src->file)
            std::fclose(src->file);
        zip_error_fini(&src->error);
        delete src;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The -1 ends the argument list. Seeking is not offered, so libzip has to read the source
        // from front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&src->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

// A stored name must stay inside the archive's own tree, so that extracting it anywhere is safe.
bool IsPlainRelativeName(const QString& name)
{
    // The second-character test catches drive names such as "C:/data", and with them any name like
    // "a:b".
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return false;
    // split keeps empty parts, so "a//b" and "a/" are refused as well as "a/../b"; "a..b" passes,
    // since only a whole part counts.
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Removes the work files of earlier runs making ZIPPATH whose process is gone.
void RemoveDeadRunsFiles(const QString& zipPath)
{
    const QFileInfo info(zipPath);
    const QString stem = info.fileName() + QStringLiteral(".kszip-");
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const QString rest = f.fileName().mid(stem.size());
        bool number = false;
        // The process id runs up to the first dot, so for "book.zip" both ".kszip-4321" and
        // ".kszip-4321.Ab12Cd" after the name give 4321. A file without a number there is left
        // alone.
        const qint64 pid = rest.section(QLatin1Char('.'), 0, 0).toLongLong(&number);
        if (number && sys::ProcessGone(pid))
            QFile::remove(f.absoluteFilePath());
    }
}

} // namespace

// A bad stored name ends the run at once, while a missing file only goes to skipped. Both are
// settled before the work file is opened, so these early returns have nothing to undo.
ZipResult MakeZip(const QString& zipPath, const QList<ZipItem>& items, const QString& comment, const ZipProgressFn& progress)
{
    ZipResult result;
    struct Planned {
        QString path;
        QString storedName;
        QFileInfo info;
        ZipItemReader read;
    };
    QList<Planned> planned;
    qint64 total = 0;
    for (const ZipItem& item : items) {
        const QFileInfo info(item.path);
        QString stored = item.storedName.isEmpty() ? info.fileName() : item.storedName;
        stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!IsPlainRelativeName(stored)) {
            result.code = zipBadStoredName;
            result.message = detail::Describe(zipBadStoredName, stored);
            return result;
        }
        // A folder fails this test too and is reported as not found.
        if (!info.isFile()) {
            result.skipped.append({stored, zipFileNotFound});
            continue;
        }
        planned.append({item.path, stored, info, item.read});
        total += info.size();
    }
    if (planned.isEmpty()) {
        result.code = zipNothingToZip;
        result.message = ZipErrorText(zipNothingToZip);
        return result;
    }

    // libzip writes the archive under its name and six characters and renames it when done: a run
    // killed on the way leaves that file. Written under a work name that carries the process id,
    // it is known for a dead run's when the same archive is made again, and removed then.
    RemoveDeadRunsFiles(zipPath);
    // The work file lies in the folder of the target, so the rename at the end stays within one
    // file system and replaces the old archive in one step.
    const QString work = zipPath + QStringLiteral(".kszip-") + QString::number(::getpid());
    int err = 0;
    ZipHandle za(zip_open(QFile::encodeName(work).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err));
    if (!za) {
        // A failed zip_open leaves no archive to ask for its error, so one is built from the code
        // it returned.
        zip_error_t error;
        zip_error_init_with_code(&error, err);
        result.code = detail::CodeFromZipError(&error);
        zip_error_fini(&error);
        result.message = detail::Describe(result.code, QFileInfo(zipPath).fileName());
        return result;
    }

    // Declared after za and therefore destroyed before it on every early return.
    MakeState state{ProgressMeter(progress, total), QString(), 0};
    // On failure no listed file has been stored, so files is emptied; skipped keeps what planning
    // found.
    auto fail = [&](int code, const QString& name) {
        result.code = code;
        result.message = detail::Describe(code, name);
        result.files.clear();
        return result;
    };

    for (const Planned& p : planned) {
        // Owned here until zip_source_function succeeds; from then on ZIP_SOURCE_FREE deletes it.
        auto* src = new FileSource;
        src->path = p.path;
        src->storedName = p.storedName;
        src->read = p.read;
        src->size = p.info.size();
        src->mtime = time_t(p.info.lastModified().toSecsSinceEpoch());
        src->state = &state;
        zip_error_init(&src->error);
        zip_source_t* source = zip_source_function(za.get(), FileSourceCallback, src);
        if (!source) {
            zip_error_fini(&src->error);
            delete src;
            return fail(detail::CodeFromZipError(zip_get_error(za.get())), p.storedName);
        }
        const QByteArray name = p.storedName.toUtf8();
        // When two items have the same stored name, the later one replaces the earlier instead of
        // failing.
        const zip_int64_t index = zip_file_add(za.get(), name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // zip_file_add takes over the source only on success. Freeing it here runs
            // ZIP_SOURCE_FREE, which deletes src, so a delete of its own would free it twice.
            zip_source_free(source);
            return fail(detail::CodeFromZipError(zip_get_error(za.get())), p.storedName);
        }
        zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kCompressionLevel);
        // Unpacked on a Unix system, a member is readable by its user only, as a team database is.
        zip_file_set_external_attributes(za.get(), zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | 0600) << 16);
        result.files.append(p.storedName);
    }
    if (!comment.isEmpty()) {
        const QByteArray text = comment.toUtf8();
        // The zip format keeps the comment length in 16 bits. Without the cap a text of 70000
        // bytes would be passed as 4464; with it, 65535 bytes are stored.
        if (zip_set_archive_comment(za.get(), text.constData(), zip_uint16_t(qMin<qsizetype>(text.size(), 0xFFFF))) < 0)
            return fail(detail::CodeFromZipError(zip_get_error(za.get())), QString());
    }

    // All reading, compressing and writing happens in this call. When it fails za stays valid, so
    // its error can still be read.
    if (zip_close(za.get()) < 0) {
        zip_error_t* error = zip_get_error(za.get());
        // A cancel wins over everything else, then the errno of a failed source read, then
        // libzip's own error. A disk that fills up leaves fileErrno at 0, so the result is
        // zipDiskFull with the name of the archive, not of the member being read.
        int code = state.meter.cancelled() ? zipCancelled : detail::CodeFromZipError(error);
        QString name = state.currentFile;
        if (state.fileErrno != 0 && !state.meter.cancelled())
            code = detail::CodeFromErrno(state.fileErrno);
        else if (code != zipCancelled && zip_error_code_zip(error) != ZIP_ER_READ)
            name = QFileInfo(zipPath).fileName(); // writing the archive failed, not reading a file
        return fail(code, name);                  // za is discarded: no half-written archive is left behind
    }
    za.release(); // zip_close freed it
    if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        // Taken before the work file is removed, since that call may change errno.
        const int code = detail::CodeFromErrno(errno);
        QFile::remove(work);
        return fail(code, QFileInfo(zipPath).fileName());
    }
    state.meter.finish();
    return result;
}

QList<ZipItem> FilesMatching(const QString& folder, const QString& mask)
{
    QList<ZipItem> items;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // MatchesMask is used instead of QDir's own filters, so "*.*" also takes a file named
        // "README", which has no dot.
        if (MatchesMask(name, mask))
            items.append({dir.filePath(name), name});
    }
    return items;
}

} // namespace ks::zipfile
