/*
 * Unpacks chosen members of a zip archive into a folder, or one member into memory. ExtractZip
 * goes over the entries twice: the first pass picks members, checks their names and makes listed
 * folders, and the second writes the files. Both ways of reading inflate through InflateMember,
 * which charges a byte budget before it hands a piece on. A refused member is noted and passed
 * over, while a failure in writing or inflating ends the run.
 */
#include "platform/zip/ExtractZip.h"

#include "platform/zip/ReadZip.h"
#include "platform/zip/ZipInternal.h"
#include "platform/sys/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::zipfile {

bool MatchesMask(const QString& name, const QString& mask)
{
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    QString subject = name;
    if (!mask.contains(QLatin1Char('/'))) {
        QString trimmed = name;
        while (trimmed.endsWith(QLatin1Char('/')))
            trimmed.chop(1);
        subject = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // Iterative wildcard match with backtracking to the last '*'.
    qsizetype s = 0, m = 0, star = -1, mark = 0;
    while (s < subject.size()) {
        if (m < mask.size() && (mask.at(m) == QLatin1Char('?') || mask.at(m).toCaseFolded() == subject.at(s).toCaseFolded())) {
            ++s;
            ++m;
        } else if (m < mask.size() && mask.at(m) == QLatin1Char('*')) {
            star = m++;
            mark = s;
        } else if (star >= 0) {
            // The last "*" takes one more character and the rest of the mask is tried again. With
            // "*.txt" and "a.b.txt", the first "." matches but "b" is not "t", so matching
            // restarts at "b" and succeeds from the second ".".
            m = star + 1;
            s = ++mark;
        } else {
            return false;
        }
    }
    // The subject is used up; what is left of the mask may only be "*", which also stands for
    // nothing.
    while (m < mask.size() && mask.at(m) == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

// Turns a member name into a relative path with "/" between its parts, or an empty string when it
// is refused. "a\b/./c" gives "a/b/c"; "/a", "a/../b" and "C:a" give nothing. A name without a
// real part, such as "./", comes out empty too, and ExtractZip treats that as a refusal.
QString SafeMemberPath(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        return QString();
    QStringList kept;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String(".."))
            return QString();
        if (i == 0 && part.size() >= 2 && part.at(1) == QLatin1Char(':'))
            return QString(); // "C:" and "C:name" name a drive
        if (part != QLatin1String("."))
            kept.append(part);
    }
    return kept.join(QLatin1Char('/'));
}

namespace {

bool IsSymLinkOrExists(const QString& path, struct stat& st)
{
    // lstat describes a link itself instead of what it points to, so a link with a missing target
    // still counts as existing.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Makes the folders of RELATIVE below ROOT one at a time, refusing any part that exists as a link
// or a file: a link inside the target folder could otherwise lead the writes out of it.
int MakeFoldersInside(const QString& root, const QStringList& parts, QStringList& made)
{
    QString path = root;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        struct stat st;
        if (IsSymLinkOrExists(path, st)) {
            if (S_ISLNK(st.st_mode))
                return zipUnsafeMember;
            if (!S_ISDIR(st.st_mode))
                return zipFileExists;
            // A folder that was already there is not added to made, which keeps it out of the
            // clean-up after an oversized archive.
            continue;
        }
        if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) {
            if (errno != EEXIST)
                return detail::CodeFromErrno(errno);
        } else {
            made.append(path);
        }
    }
    return zipOk;
}

// Bytes a run has inflated so far against the most its caller accepts.
struct ByteBudget {
    // A negative limit means no limit, while 0 allows no bytes at all. With a limit of 100, the
    // 100th byte is still accepted and the 101st is not.
    qint64 limit = -1;
    qint64 used = 0;
    // Takes N more bytes; false once the limit would be passed.
    bool take(qint64 n)
    {
        used += n;
        return limit < 0 || used <= limit;
    }
};

// Inflates member INDEX in pieces, each handed to SINK (a code other than zipOk from it ends the run with that code);
// the budget is charged before a piece is passed on.
int InflateMember(zip_t* za, zip_uint64_t index, ByteBudget& budget, const std::function<int(const char*, qint64)>& sink)
{
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf)
        return detail::CodeFromZipError(zip_get_error(za));
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    int code = zipOk;
    zip_int64_t n = 0;
    // zip_fread returns 0 at the end of the member and a negative number on failure, and both end
    // the loop. A code from the budget or the sink ends it before another piece is read.
    while (code == zipOk && (n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
        if (!budget.take(n))
            code = zipTooLarge;
        else
            code = sink(buffer.constData(), n);
    }
    // An earlier code is kept; the read error is looked up only if nothing else stopped the loop.
    // It has to be read before zip_fclose frees zf.
    if (code == zipOk && n < 0)
        code = detail::CodeFromZipError(zip_file_get_error(zf));
    zip_fclose(zf);
    return code;
}

// Writes one member to TARGET through a temporary file beside it.
int WriteMember(zip_t* za, zip_uint64_t index, const ZipEntry& entry, const QString& target, ProgressMeter& meter,
                ByteBudget& budget)
{
    // The temporary file is in the target's own folder, so the final rename stays on one file
    // system and the target name does not show a half-written file.
    const QString folder = QFileInfo(target).path();
    QByteArray tmpl = QFile::encodeName(folder + QStringLiteral("/.ksunzip-XXXXXX"));
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return detail::CodeFromErrno(errno);
    // For failures while the descriptor is still open: closes it, removes the temporary file and
    // hands the code through, so callers can return it in one step.
    auto discard = [&](int code) {
        ::close(fd);
        ::unlink(tmpl.constData());
        return code;
    };
    qint64 pos = 0;
    int code = InflateMember(za, index, budget, [&](const char* p, qint64 left) {
        const qint64 n = left;
        // write may take fewer bytes than asked for, so the loop goes on from where it stopped,
        // and a call interrupted by a signal is repeated.
        while (left > 0) {
            const ssize_t w = ::write(fd, p, size_t(left));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return detail::CodeFromErrno(errno);
            }
            p += w;
            left -= w;
        }
        // n keeps the size of the piece, since left has been counted down to 0 by now.
        pos += n;
        return meter.advance(pos) ? int(zipOk) : int(zipCancelled);
    });
    if (code != zipOk)
        return discard(code);

    ::fchmod(fd, 0644);
    // mkstemp makes the file readable by its owner only, hence the mode set just above. The times
    // come after the last write, which would otherwise change them again.
    if (entry.modified.isValid()) {
        const struct timespec times[2] = {{time_t(entry.modified.toSecsSinceEpoch()), 0},
                                          {time_t(entry.modified.toSecsSinceEpoch()), 0}};
        ::futimens(fd, times);
    }
    // A delayed write error can first show up here. The descriptor is not closed a second time, so
    // discard is not used from here on.
    if (::close(fd) != 0) {
        // Saved first, because unlink may change errno.
        const int err = errno;
        ::unlink(tmpl.constData());
        return detail::CodeFromErrno(err);
    }
    // rename replaces a file or a link at the target itself; it never follows a link.
    if (::rename(tmpl.constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        return detail::CodeFromErrno(err);
    }
    return zipOk;
}

// The two codes left out concern a single member, which is skipped while the run goes on. The
// other failures, such as cancelling or a write error, would end it.
bool IsFatal(int code)
{
    return code != zipOk && code != zipUnsafeMember && code != zipFileExists;
}

} // namespace

ZipResult ExtractZip(const QString& zipPath, const QString& folder, const ExtractOptions& options)
{
    ZipResult result;
    detail::ZipHandle za = detail::OpenForReading(zipPath, false, result.code);
    QList<ZipEntry> entries;
    if (!za || !detail::ListEntries(za.get(), entries, result.code)) {
        result.message = detail::Describe(result.code, QFileInfo(zipPath).fileName());
        return result;
    }
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QDir().mkpath(root)) {
        result.code = zipPathNotFound;
        result.message = detail::Describe(result.code, folder);
        return result;
    }

    // An empty member list selects everything; otherwise one matching mask is enough.
    auto selected = [&](const ZipEntry& e) {
        if (options.members.isEmpty())
            return true;
        for (const QString& mask : options.members) {
            if (MatchesMask(e.name, mask))
                return true;
        }
        return false;
    };
    auto skip = [&](const QString& name, int code) {
        result.skipped.append({name, code});
        // The first skipped member sets the overall code and message. Later ones are only listed,
        // so a result may carry both written files and a code other than zipOk.
        if (result.code == zipOk) {
            result.code = code;
            result.message = detail::Describe(code, name);
        }
    };

    struct Job {
        zip_uint64_t index;
        QString relative;
    };
    QList<Job> jobs;
    QStringList madeFolders; // the folders this run made, outermost first
    qint64 total = 0;
    bool anySelected = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries.at(i);
        if (!selected(e))
            continue;
        // Set before the name is checked: an archive whose matching members are all refused
        // reports the refusals, not zipNoMatch.
        anySelected = true;
        QString relative = SafeMemberPath(e.name);
        if (relative.isEmpty() || e.isLink) {
            skip(e.name, zipUnsafeMember);
            continue;
        }
        // "docs/a.txt" becomes "a.txt". Members of different folders can then share one target,
        // and the overwrite option decides what happens to the later one.
        if (options.dropFolderNames)
            relative = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
        if (e.isFolder) {
            if (!options.dropFolderNames) {
                const int code = MakeFoldersInside(root, relative.split(QLatin1Char('/')), madeFolders);
                // A file standing where the folder should go is reported as zipUnsafeMember, as in
                // the second pass.
                if (code != zipOk)
                    skip(e.name, code == zipFileExists ? zipUnsafeMember : code);
            }
            continue;
        }
        // The position in entries is also used as libzip's index, so the list must keep the
        // archive's order with no entry left out.
        jobs.append({zip_uint64_t(i), relative});
        total += e.size;
    }
    if (!anySelected) {
        result.code = zipNoMatch;
        result.message = ZipErrorText(zipNoMatch);
        return result;
    }

    ProgressMeter meter(options.progress, total);
    // One budget serves all members, so the bound applies to the bytes really inflated in the
    // whole run. The total above is the sum of the listed sizes and serves the progress display
    // only.
    ByteBudget budget{options.maxBytes};
    for (const Job& job : jobs) {
        const ZipEntry& e = entries.at(qsizetype(job.index));
        QStringList parts = job.relative.split(QLatin1Char('/'));
        // The last part is the file's own name; the rest are the folders it needs, which the
        // archive may not list as entries.
        parts.removeLast();
        int code = MakeFoldersInside(root, parts, madeFolders);
        if (code == zipFileExists)
            code = zipUnsafeMember; // a file where the member needs a folder
        const QString target = root + QLatin1Char('/') + job.relative;
        struct stat st;
        // Without overwrite, anything at the target stops this member. With it, a file or link is
        // replaced, but a folder still is not.
        if (code == zipOk && IsSymLinkOrExists(target, st) && (!options.overwrite || S_ISDIR(st.st_mode)))
            code = zipFileExists;
        if (code != zipOk && !IsFatal(code)) {
            skip(e.name, code);
            continue;
        }
        if (code == zipOk && !meter.beginFile(e.name, e.size))
            code = zipCancelled;
        if (code == zipOk)
            code = WriteMember(za.get(), job.index, e, target, meter, budget);
        // The member that broke the limit has already lost its temporary file, so the finished
        // files remain to be removed. Folders go innermost first, since a folder that still holds
        // another cannot be removed.
        if (code == zipTooLarge) {
            // Nothing of an archive that unpacks past its bound is kept.
            for (const QString& written : std::as_const(result.files))
                QFile::remove(written);
            result.files.clear();
            for (auto f = madeFolders.crbegin(); f != madeFolders.crend(); ++f)
                ::rmdir(QFile::encodeName(*f).constData()); // only when empty: nothing of another's goes
        }
        if (code != zipOk) {
            // Files finished before a cancel or another failure stay on disk and remain listed in
            // result.files.
            result.skipped.append({e.name, code});
            result.code = code;
            result.message = detail::Describe(code, code == zipCancelled ? QString() : e.name);
            return result;
        }
        result.files.append(target);
    }
    meter.finish();
    return result;
}

qint64 FreeSpaceBound(const QString& folder)
{
    constexpr qint64 kMargin = qint64(64) * 1024 * 1024;
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs to the nearest folder that exists, because free space can be asked for only there.
    // The root is its own parent, which ends the climb.
    while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).path())
        existing = QFileInfo(existing).path(); // a folder the unpacking is still to make
    // Keeps 64 MiB back: 100 MiB free gives 36 MiB, and 50 MiB gives 0. The result must not go
    // negative, since a budget reads that as unlimited.
    return std::max<qint64>(0, sys::DiskFreeBytes(existing) - kMargin);
}

MemberData ReadMember(const QString& zipPath, const QString& name, qint64 maxBytes)
{
    MemberData out;
    detail::ZipHandle za = detail::OpenForReading(zipPath, false, out.code);
    QList<ZipEntry> entries;
    if (!za || !detail::ListEntries(za.get(), entries, out.code)) {
        out.message = detail::Describe(out.code, QFileInfo(zipPath).fileName());
        return out;
    }
    qsizetype index = -1;
    // Takes the first file whose whole name matches, folders included and case ignored; folder
    // entries and links do not count.
    for (qsizetype i = 0; i < entries.size() && index < 0; ++i)
        if (!entries.at(i).isFolder && !entries.at(i).isLink && entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0) {
        out.code = zipNoMatch;
        out.message = detail::Describe(out.code, name);
        return out;
    }
    ByteBudget budget{maxBytes};
    out.code = InflateMember(za.get(), zip_uint64_t(index), budget, [&](const char* p, qint64 n) {
        out.data.append(p, n);
        return int(zipOk);
    });
    if (!out.ok()) {
        // A failure partway leaves the pieces read so far, which are dropped so that the caller
        // does not take them for the whole member.
        out.data.clear();
        out.message = detail::Describe(out.code, name);
    }
    return out;
}

} // namespace ks::zipfile
