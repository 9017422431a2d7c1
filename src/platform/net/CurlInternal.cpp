/*
 * Sets up libcurl handles for the network code and turns their outcome into net codes and masked
 * messages. The Session ties the steps together: ApplyCommon registers its address with libcurl,
 * the progress and trace callbacks get it back during the transfer, and Describe reads its error
 * buffer afterwards. It must therefore stay at one address while a transfer runs, and so must the
 * NetOptions it points to. The options pointer must be set before ApplyCommon, which dereferences
 * it.
 */
#include "platform/net/CurlInternal.h"

#include "platform/net/NetError.h"

#include <QRegularExpression>
#include <cerrno>
#include <mutex>

namespace ks::net::detail {

CurlHandle NewHandle()
{
    static std::once_flag once;
    // The global set-up must be finished before a handle is used; call_once makes threads that
    // arrive together wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlHandle(curl_easy_init());
}

void Append(CurlList& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    // For a non-empty list the append returns the same head, so ownership is released first;
    // otherwise reset would free the list it was just given. On null the old list is intact and
    // stays owned.
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

Masker::Masker(QStringList secrets)
{
    for (const QString& s : secrets) {
        // Replacing an empty string would scatter the mask through the whole text.
        if (!s.isEmpty())
            secrets_.append(s);
    }
    // Longest first, so a password that holds the user name is masked whole.
    std::sort(secrets_.begin(), secrets_.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString Masker::apply(QString text) const
{
    // These patterns also hide values that are not among the known secrets. MultilineOption
    // anchors them at each line, so "PASS abc" keeps its command word and loses only the argument.
    static const QRegularExpression command(QStringLiteral("^(USER|PASS|ACCT)\\s.*$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression header(QStringLiteral("^((?:Proxy-)?Authorization):.*$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    for (const QString& s : secrets_)
        text.replace(s, kMask);
    text.replace(command, QStringLiteral("\\1 ") + kMask);
    text.replace(header, QStringLiteral("\\1: ") + kMask);
    return text;
}

namespace {

// Returning 1 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which CodeFromCurl reports as
// netCancelled unless a local error was recorded.
int ProgressCallback(void* clientp, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* session = static_cast<Session*>(clientp);
    if (!session->options->progress)
        return 0;
    TransferProgress p;
    p.bytes = session->upload ? qint64(ulnow) : qint64(dlnow);
    p.total = session->upload ? qint64(ultotal) : qint64(dltotal);
    // libcurl gives 0 while it does not know the total. If knownTotal is 0 too, percent keeps its
    // default.
    if (p.total <= 0)
        p.total = session->knownTotal;
    // 150 of 600 bytes gives 25; the bound holds the value at 100 when more bytes move than were
    // announced.
    if (p.total > 0)
        p.percent = int(qBound<qint64>(qint64(0), p.bytes * 100 / p.total, qint64(100)));
    return session->options->progress(p) ? 0 : 1;
}

int TraceCallback(CURL*, curl_infotype type, char* data, size_t size, void* clientp)
{
    auto* session = static_cast<Session*>(clientp);
    TraceKind kind;
    switch (type) {
    case CURLINFO_TEXT: kind = TraceKind::Info; break;
    case CURLINFO_HEADER_OUT: kind = TraceKind::Command; break;
    case CURLINFO_HEADER_IN: kind = TraceKind::Reply; break;
    default: return 0; // transferred data is no part of the trace
    }
    // The data has no terminating zero, so the length must be passed.
    const QString text = QString::fromUtf8(data, qsizetype(size));
    // One chunk can hold several lines. Each is masked and reported by itself, and the empty piece
    // after the last line break is dropped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            session->options->trace(kind, session->masker.apply(line));
    }
    return 0;
}

} // namespace

void ApplyCommon(CURL* h, Session& session, const char* protocols)
{
    const NetOptions& o = *session.options;
    // Without this libcurl may use signals for time-outs, which is unsafe in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, session.errorBuffer);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Zero or less falls back to 15 seconds. The setter is variadic, so numbers must be cast to
    // long explicitly.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutMs > 0 ? o.connectTimeoutMs : 15000));
    if (o.timeoutMs > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(o.timeoutMs));
    if (o.idleTimeoutMs > 0) {
        // libcurl counts a stall in whole seconds.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounds up: 1500 ms becomes 2 s and 200 ms becomes 1 s. Rounding down would turn 200 ms
        // into 0, which switches the stall check off.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(qMax(1, (o.idleTimeoutMs + 999) / 1000)));
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(qMax(1, (o.idleTimeoutMs + 999) / 1000)));
    }
    if (!o.caFile.isEmpty()) {
        session.caFile = o.caFile.toLocal8Bit();
        curl_easy_setopt(h, CURLOPT_CAINFO, session.caFile.constData());
    }
    // libcurl calls the progress function only when NOPROGRESS is 0.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ProgressCallback);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &session);
    if (o.trace) {
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, TraceCallback);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &session);
    }
}

int CodeFromErrno(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return netDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return netLocalPermissionDenied;
    case ENOENT:
    case ENOTDIR: return netLocalPathNotFound;
    default: return netLocalFileError;
    }
}

int CodeFromCurl(CURLcode result, int localCode)
{
    // When one of our callbacks fails, libcurl knows only that it stopped; the local code knows
    // why, so a full disk gives netDiskFull instead of netLocalFileError. CURLE_OK is in the list
    // so that a local failure cannot pass as success. Other results, such as a time-out, win over
    // the local code.
    if (localCode != netOk
        && (result == CURLE_WRITE_ERROR || result == CURLE_READ_ERROR || result == CURLE_ABORTED_BY_CALLBACK
            || result == CURLE_OK))
        return localCode;
    switch (result) {
    case CURLE_OK: return netOk;
    case CURLE_UNSUPPORTED_PROTOCOL: return netProtocolMissing;
    case CURLE_URL_MALFORMAT: return netBadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return netCouldNotResolve;
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_SSL_CONNECT_ERROR: return netCouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: return netTimedOut;
    case CURLE_LOGIN_DENIED: return netLoginDenied;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE: return netRemoteFileNotFound;
    case CURLE_ABORTED_BY_CALLBACK: return netCancelled;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS: return netRemoteRefused;
    case CURLE_PEER_FAILED_VERIFICATION: return netHostKeyRejected;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE: return netTlsRefused;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return netConnectionLost;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR: return netLocalFileError;
    default: return netFailed;
    }
}

QString Describe(int code, CURLcode result, const Session& session)
{
    if (code == netOk)
        return QString();
    QString text = NetErrorText(code);
    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every failure, so its general text for the result
        // stands in. The detail can quote what was sent or received, hence the masking.
        const QString detail =
            session.errorBuffer[0] ? QString::fromUtf8(session.errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
        text += QStringLiteral(" (") + session.masker.apply(detail.trimmed()) + QLatin1Char(')');
    }
    return text;
}

} // namespace ks::net::detail
