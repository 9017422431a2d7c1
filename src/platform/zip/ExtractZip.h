#pragma once
// Extracting members of a zip archive into a folder: all of them, named ones, or those that match
// masks. Nothing is ever written outside the target folder.
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipProgress.h"

#include <QString>
#include <QStringList>

namespace ks::zipfile {

struct ExtractOptions {
    QStringList members;          // member names or masks ("cvbackup.txt", "*.rpt", "*.*"); empty: all
    bool overwrite = false;       // replace files that exist; without it they are left and reported
    bool dropFolderNames = false; // write every member into the target folder itself
    // The most the run may write, counted while inflating (a member's declared size is not
    // trusted). Reaching it stops the run with zipTooLarge and removes every file it wrote. Every
    // caller gives its own; negative: no bound.
    qint64 maxBytes = -1;
    ZipProgressFn progress;
};

// Extracts into FOLDER (made when missing). Each file is written under a temporary name and put in
// place only when complete, so a failure or cancel never leaves a half-written file. A member whose
// name holds "..", is absolute or is a link is refused (zipUnsafeMember) and the others are still
// extracted, as are the others when a file exists and overwrite is off (zipFileExists). A damaged
// member, a full disk or a cancel stops the run. files lists the full paths written.
ZipResult ExtractZip(const QString& zipPath, const QString& folder, const ExtractOptions& options = {});

// The member NAME (its whole stored name, without regard to case) read into memory, at most
// MAXBYTES of it counted while inflating: more is zipTooLarge and no data; a missing member is
// zipNoMatch.
struct MemberData {
    int code = zipOk;
    QString message;
    QByteArray data;
    bool ok() const { return code == zipOk; }
};
MemberData ReadMember(const QString& zipPath, const QString& name, qint64 maxBytes);

// The bound a small member (a marker, a list, a signature, a version record) is read with.
inline constexpr qint64 kSmallMemberBound = 64 * 1024;
// The bound of an unpacking that may take the disk: the free space of FOLDER's file system less a
// margin the program keeps for its own work (never below 0).
qint64 FreeSpaceBound(const QString& folder);

// Whether a member name matches a mask: '*' and '?' as wildcards, without regard to case, against
// the name's last part unless the mask holds a '/'. "*.*" matches every name, as it always has.
bool MatchesMask(const QString& name, const QString& mask);

// A member name as a clean relative path (backslashes read as folder separators, "." and empty
// parts dropped), or an empty text when it is absolute, names a drive or climbs out with "..".
QString SafeMemberPath(const QString& name);

} // namespace ks::zipfile
