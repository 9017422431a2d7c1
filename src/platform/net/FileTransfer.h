#pragma once
// FTP and SFTP file transfers: download of a named file to a local path, and for FTP upload,
// delete and rename. The server, the account and its password or key come from the caller's
// settings; they are never written to a trace or a message.
#include "platform/net/NetError.h"
#include "platform/net/NetOptions.h"

#include <QString>

namespace ks::net {

enum class Protocol { Ftp, Sftp };

struct Server {
    Protocol protocol = Protocol::Ftp;
    QString host;
    int port = 0; // 0: 21 for FTP, 22 for SFTP
    QString user;
    QString password;
    // SFTP: the key pair to sign on with instead of the password, and the key's pass phrase.
    QString privateKeyFile;
    QString publicKeyFile;
    QString keyPassphrase;
    // SFTP: a known-hosts file; when set, a server whose key is not in it is refused.
    QString knownHostsFile;
    // FTP: the log-on and every transfer only over TLS (a server that offers none is refused).
    bool requireTls = false;
};

struct TransferResult {
    int code = netOk;
    QString message;
    qint64 size = -1;    // the remote file's size, -1 when the server did not tell
    qint64 bytes = 0;    // bytes moved
    int serverReply = 0; // the last reply code of an FTP server, 0 when none
    bool ok() const { return code == netOk; }
};

// Whether the libcurl in use speaks SFTP (asked of the library at run time).
bool SftpAvailable();

// Remote paths: one that begins with '/' is taken from the server's root, any other from the
// account's own folder ("./upload/updates/KSRN4-2Update.zip"). A path holding a line break or a
// control character is refused (netBadRequest), so it can never add a command.

// Downloads REMOTEPATH to LOCALPATH. The file is written under a temporary name beside LOCALPATH
// and put in place only when complete; a failed or cancelled download leaves no file behind and
// an existing LOCALPATH as it was.
TransferResult Download(const Server& server, const QString& remotePath, const QString& localPath,
                        const NetOptions& options = {});

// The size of a remote file without fetching it.
TransferResult RemoteFileSize(const Server& server, const QString& remotePath, const NetOptions& options = {});

// FTP: uploads LOCALPATH as REMOTEPATH (replacing a file of that name), deletes and renames
// remote files. Over SFTP these answer netBadRequest.
TransferResult Upload(const Server& server, const QString& localPath, const QString& remotePath, const NetOptions& options = {});
TransferResult DeleteRemoteFile(const Server& server, const QString& remotePath, const NetOptions& options = {});
TransferResult RenameRemoteFile(const Server& server, const QString& fromPath, const QString& toPath,
                                const NetOptions& options = {});

} // namespace ks::net
