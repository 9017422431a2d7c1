/*
 * Moves files over FTP and SFTP with libcurl, using a fresh handle for each call and blocking
 * until it ends. Prepare checks the request and fills a Prepared, the public function adds its own
 * options and performs the transfer, and Finish turns the outcome into a TransferResult. Failures
 * that need no libcurl detail leave through Refused. Downloads pass through a temporary file,
 * uploads read from an open descriptor, and delete and rename are plain FTP commands run by
 * RunFtpCommands.
 */
#include "platform/net/FileTransfer.h"

#include "platform/net/CurlInternal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::net {

using namespace detail;

bool SftpAvailable()
{
    NewHandle(); // the global set-up must have run before the version is asked
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // The protocol list ends with a null pointer; a missing info record gives a null start, so the
    // loop does not run and the answer is false.
    for (const char* const* p = info ? info->protocols : nullptr; p && *p; ++p) {
        if (qstricmp(*p, "sftp") == 0)
            return true;
    }
    return false;
}

namespace {

bool IsSafeRemotePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (const QChar c : path) {
        // A line break would end an FTP command early, since delete and rename put the path into
        // the command as it is. Other characters, blanks and non-ASCII included, are allowed.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool IsSafeHost(const QString& host)
{
    // RemoteUrl inserts the host without encoding it, so characters such as '/' or '@' would
    // change how the address is split. Colons are accepted only through the IPv6 pattern.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[?[0-9A-Fa-f:.]+\\]?$"));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

// The address of a remote path, each part percent-encoded so that '#', '?' and blanks stay names.
QByteArray RemoteUrl(const Server& server, const QString& remotePath)
{
    const bool sftp = server.protocol == Protocol::Sftp;
    QString host = server.host;
    // Without brackets the colons of an IPv6 address would run into the port: "::1" on port 22
    // becomes "[::1]:22".
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int port = server.port > 0 ? server.port : (sftp ? 22 : 21);
    QByteArray url = (sftp ? "sftp://" : "ftp://") + host.toUtf8() + ':' + QByteArray::number(port);

    QString path = remotePath;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    while (path.startsWith(QLatin1String("./")))
        path = path.mid(2);
    // Doubled slashes and "." parts vanish: "a//./b c" ends up as "/a/b%20c".
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    QByteArray encoded;
    for (const QString& part : parts)
        encoded += '/' + QUrl::toPercentEncoding(part);
    // A trailing slash was lost in the split and is put back, as libcurl reads it as a folder. A
    // path with no parts left becomes "/".
    if (remotePath.endsWith(QLatin1Char('/')) || encoded.isEmpty())
        encoded += '/';
    // For SFTP "/srv/a.zip" stays as it is and "./up/a.zip" becomes "/~/up/a.zip". For FTP
    // "./up/a.zip" becomes "/up/a.zip", while "/srv/a.zip" becomes "/%2Fsrv/a.zip": the encoded
    // slash is what makes the path start at the server's root.
    if (sftp)
        url += absolute ? encoded : "/~" + encoded; // "/~/" is the account's own folder
    else
        url += absolute ? "/%2F" + encoded.mid(1) : encoded; // FTP paths are relative to the log-in folder
    return url;
}

// What a transfer needs besides the handle: the credentials kept alive while libcurl uses them.
struct Prepared {
    CurlHandle handle;
    // libcurl holds the address of this member and of its error buffer, so a Prepared must not be
    // copied or moved once Prepare has run.
    Session session;
    QByteArray url, user, password, privateKey, publicKey, passphrase, knownHosts;
};

// Claims every byte as handled, because a smaller count would end the request with a write error.
size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count; // what a request without a file returns (FTP's size lines) is not wanted
}

// Returns netOk or the reason for refusing. After a refusal the handle may be null, so callers
// must return without using it.
int Prepare(Prepared& p, const Server& server, const QString& remotePath, const NetOptions& options)
{
    p.session.options = &options;
    // Set before the transfer starts, so the first trace line is already masked.
    p.session.masker = Masker({server.user, server.password, server.keyPassphrase});
    if (!IsSafeHost(server.host) || !IsSafeRemotePath(remotePath))
        return netBadRequest;
    const bool sftp = server.protocol == Protocol::Sftp;
    if (sftp && !SftpAvailable())
        return netProtocolMissing;
    p.handle = NewHandle();
    CURL* h = p.handle.get();
    ApplyCommon(h, p.session, sftp ? "sftp" : "ftp");
    p.url = RemoteUrl(server, remotePath);
    curl_easy_setopt(h, CURLOPT_URL, p.url.constData());
    // libcurl would otherwise write to standard output. Download replaces this with its own
    // writer.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Discard);
    p.user = server.user.toUtf8();
    p.password = server.password.toUtf8();
    curl_easy_setopt(h, CURLOPT_USERNAME, p.user.constData());
    if (!server.password.isEmpty())
        curl_easy_setopt(h, CURLOPT_PASSWORD, p.password.constData());
    if (sftp) {
        // Both password methods are always in the set; a private key adds its method to them.
        long auth = CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
        if (!server.privateKeyFile.isEmpty()) {
            p.privateKey = QFile::encodeName(server.privateKeyFile);
            curl_easy_setopt(h, CURLOPT_SSH_PRIVATE_KEYFILE, p.privateKey.constData());
            if (!server.publicKeyFile.isEmpty()) {
                p.publicKey = QFile::encodeName(server.publicKeyFile);
                curl_easy_setopt(h, CURLOPT_SSH_PUBLIC_KEYFILE, p.publicKey.constData());
            }
            if (!server.keyPassphrase.isEmpty()) {
                p.passphrase = server.keyPassphrase.toUtf8();
                curl_easy_setopt(h, CURLOPT_KEYPASSWD, p.passphrase.constData());
            }
            auth |= CURLSSH_AUTH_PUBLICKEY;
        }
        curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, auth);
        // With the file set, libcurl compares the server's key with it, and a mismatch comes back
        // as netHostKeyRejected.
        if (!server.knownHostsFile.isEmpty()) {
            p.knownHosts = QFile::encodeName(server.knownHostsFile);
            curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, p.knownHosts.constData());
        }
    } else {
        curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
        // Sends the whole path in one command instead of changing into each folder on the way.
        curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        // CURLUSESSL_ALL demands TLS for the control and the data connection; a server without it
        // ends in netTlsRefused.
        if (server.requireTls)
            curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    }
    return netOk;
}

TransferResult Finish(Prepared& p, CURLcode result, int localCode)
{
    TransferResult r;
    r.code = CodeFromCurl(result, localCode);
    r.message = Describe(r.code, result, p.session);
    long reply = 0;
    if (curl_easy_getinfo(p.handle.get(), CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK)
        r.serverReply = int(reply);
    curl_off_t length = -1;
    // libcurl reports -1 for an unknown length, and size then keeps its own -1.
    if (curl_easy_getinfo(p.handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        r.size = qint64(length);
    return r;
}

TransferResult Refused(int code)
{
    TransferResult r;
    r.code = code;
    r.message = NetErrorText(code);
    return r;
}

// The local side of a download: a temporary file beside the target, put in place when complete.
struct LocalTarget {
    // A non-empty name means the file is still ours to delete, and fd >= 0 that the descriptor is
    // still ours to close. Download resets each as it gives it up, so every early return cleans up
    // just what is left.
    QByteArray temp;
    int fd = -1;
    int err = 0;
    qint64 written = 0;

    ~LocalTarget()
    {
        if (fd >= 0)
            ::close(fd);
        if (!temp.isEmpty())
            ::unlink(temp.constData());
    }
};

size_t WriteToTarget(char* data, size_t size, size_t count, void* userdata)
{
    auto* t = static_cast<LocalTarget*>(userdata);
    const char* p = data;
    size_t left = size * count;
    while (left > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t w = ::write(t->fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            // Saved at once, since later calls can change errno; Download turns it into a net code
            // after the transfer.
            t->err = errno;
            return 0; // libcurl stops with a write error
        }
        p += w;
        left -= size_t(w);
    }
    // Counted only when the whole chunk is written, so a chunk that fails midway adds nothing.
    t->written += qint64(size * count);
    return size * count;
}

struct LocalSource {
    int fd = -1;
    int err = 0;
    ~LocalSource()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A short read is fine, and 0 at the end of the file tells libcurl that the upload is complete.
size_t ReadFromSource(char* buffer, size_t size, size_t count, void* userdata)
{
    auto* s = static_cast<LocalSource*>(userdata);
    for (;;) {
        const ssize_t n = ::read(s->fd, buffer, size * count);
        if (n >= 0)
            return size_t(n);
        if (errno != EINTR) {
            // The abort alone would look like a cancelled transfer; the saved error lets
            // CodeFromCurl report the local failure instead.
            s->err = errno;
            return CURL_READFUNC_ABORT;
        }
    }
}

// Runs FTP commands after the log-in, without transferring a file.
TransferResult RunFtpCommands(const Server& server, const QList<QByteArray>& commands, const QStringList& paths,
                              const NetOptions& options)
{
    if (server.protocol != Protocol::Ftp)
        return Refused(netBadRequest);
    // Prepare sees only "/", so the paths inside the commands must be checked here. The caller has
    // to list every path it put into a command.
    for (const QString& path : paths) {
        if (!IsSafeRemotePath(path))
            return Refused(netBadRequest);
    }
    Prepared p;
    if (const int code = Prepare(p, server, QStringLiteral("/"), options); code != netOk)
        return Refused(code);
    CurlList list;
    for (const QByteArray& c : commands)
        Append(list, c);
    // The commands run in list order, and a refused one ends the request with netRemoteRefused.
    // libcurl does not copy the list, so it must live until the request has been performed.
    curl_easy_setopt(p.handle.get(), CURLOPT_QUOTE, list.get());
    curl_easy_setopt(p.handle.get(), CURLOPT_NOBODY, 1L);
    const CURLcode result = curl_easy_perform(p.handle.get());
    TransferResult r = Finish(p, result, netOk);
    // The request names no file, so a length reported for it would mean nothing.
    r.size = -1;
    return r;
}

} // namespace

TransferResult Download(const Server& server, const QString& remotePath, const QString& localPath, const NetOptions& options)
{
    Prepared p;
    if (const int code = Prepare(p, server, remotePath, options); code != netOk)
        return Refused(code);
    const QFileInfo target(localPath);
    LocalTarget local;
    // The same folder means the same file system, which rename needs to replace the target in one
    // step. For "/data/a.zip" the template is "/data/.a.zip.part-XXXXXX", and mkstemp fills in the
    // X's in place.
    local.temp =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part-XXXXXX"));
    local.fd = ::mkstemp(local.temp.data());
    if (local.fd < 0) {
        // No file was made, so the destructor must find no name to delete.
        local.temp.clear();
        return Refused(CodeFromErrno(errno));
    }
    curl_easy_setopt(p.handle.get(), CURLOPT_WRITEFUNCTION, WriteToTarget);
    curl_easy_setopt(p.handle.get(), CURLOPT_WRITEDATA, &local);
    const CURLcode result = curl_easy_perform(p.handle.get());
    TransferResult r = Finish(p, result, local.err ? CodeFromErrno(local.err) : netOk);
    r.bytes = local.written;
    // A transfer can end without an error and still be short: 900 bytes of an announced 1000 count
    // as a lost connection. Without an announced size this check is skipped.
    if (r.ok() && r.size >= 0 && r.size != r.bytes) {
        r.code = netConnectionLost;
        r.message = NetErrorText(r.code);
    }
    // mkstemp creates the file for its owner only, so the mode is widened before the file gets its
    // final name.
    if (r.ok()) {
        ::fchmod(local.fd, 0644);
        // Some file systems report a failed write only on close, so the result is checked before
        // the rename. The descriptor is forgotten either way, as a second close could hit a reused
        // number.
        const int closed = ::close(local.fd);
        local.fd = -1;
        // If this fails the temporary name is still set, so the destructor removes the file and an
        // existing target stays untouched.
        if (closed != 0 || ::rename(local.temp.constData(), QFile::encodeName(localPath).constData()) != 0)
            return Refused(CodeFromErrno(errno));
        local.temp.clear(); // in place now
        if (r.size < 0)
            r.size = r.bytes;
    }
    return r;
}

TransferResult RemoteFileSize(const Server& server, const QString& remotePath, const NetOptions& options)
{
    Prepared p;
    if (const int code = Prepare(p, server, remotePath, options); code != netOk)
        return Refused(code);
    // Asks for the file's details without its content; Finish picks up the length. The code can be
    // netOk with size -1 when the server does not tell.
    curl_easy_setopt(p.handle.get(), CURLOPT_NOBODY, 1L);
    const CURLcode result = curl_easy_perform(p.handle.get());
    return Finish(p, result, netOk);
}

TransferResult Upload(const Server& server, const QString& localPath, const QString& remotePath, const NetOptions& options)
{
    if (server.protocol != Protocol::Ftp)
        return Refused(netBadRequest);
    Prepared p;
    if (const int code = Prepare(p, server, remotePath, options); code != netOk)
        return Refused(code);
    LocalSource source;
    source.fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // An open descriptor at this point means that fstat failed or that the path is no regular
    // file, for example a folder; both are reported as netLocalFileNotFound.
    if (source.fd < 0 || ::fstat(source.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Refused(errno == ENOENT || source.fd >= 0 ? netLocalFileNotFound : CodeFromErrno(errno));
    // Setting these after Prepare is in time, because the progress callback reads the session only
    // during the transfer.
    p.session.upload = true;
    p.session.knownTotal = qint64(st.st_size);
    curl_easy_setopt(p.handle.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(p.handle.get(), CURLOPT_READFUNCTION, ReadFromSource);
    curl_easy_setopt(p.handle.get(), CURLOPT_READDATA, &source);
    curl_easy_setopt(p.handle.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    const CURLcode result = curl_easy_perform(p.handle.get());
    TransferResult r = Finish(p, result, source.err ? CodeFromErrno(source.err) : netOk);
    r.size = qint64(st.st_size);
    // bytes is what libcurl actually sent, while size is the local file's full length, so after a
    // broken upload bytes can be lower.
    curl_off_t sent = 0;
    if (curl_easy_getinfo(p.handle.get(), CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK)
        r.bytes = qint64(sent);
    return r;
}

TransferResult DeleteRemoteFile(const Server& server, const QString& remotePath, const NetOptions& options)
{
    // The path goes out as plain UTF-8, not percent-encoded, because an FTP command is no URL.
    return RunFtpCommands(server, {"DELE " + remotePath.toUtf8()}, {remotePath}, options);
}

TransferResult RenameRemoteFile(const Server& server, const QString& fromPath, const QString& toPath, const NetOptions& options)
{
    // RNTO is valid only straight after RNFR, so the order of the two commands matters. Both paths
    // are checked before anything is sent.
    return RunFtpCommands(server, {"RNFR " + fromPath.toUtf8(), "RNTO " + toPath.toUtf8()}, {fromPath, toPath}, options);
}

} // namespace ks::net
