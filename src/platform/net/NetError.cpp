/*
 * Turns the network layer's result codes into sentences for the user and sorts out those that
 * concern the connection itself.
 */
#include "platform/net/NetError.h"

namespace ks::net {

QString NetErrorText(int code)
{
    switch (code) {
    // Success has no text, so an empty string means there is nothing to report.
    case netOk: return QString();
    case netCouldNotResolve: return QStringLiteral("The server's name could not be found.");
    case netCouldNotConnect: return QStringLiteral("Unable to connect to the server.");
    case netTimedOut: return QStringLiteral("The server did not answer in time.");
    case netLoginDenied: return QStringLiteral("The server refused the log-in.");
    case netRemoteFileNotFound: return QStringLiteral("The file was not found on the server.");
    case netCancelled: return QStringLiteral("The transfer was cancelled.");
    case netProtocolMissing: return QStringLiteral("This installation cannot use that protocol (SFTP support is missing).");
    case netRemoteRefused: return QStringLiteral("The server refused the request.");
    case netBadRequest: return QStringLiteral("The server address or the file name cannot be used.");
    case netHostKeyRejected: return QStringLiteral("The server's key does not match the key on record.");
    case netConnectionLost: return QStringLiteral("The connection was lost.");
    case netTlsRefused: return QStringLiteral("The server offers no secure connection that can be trusted.");
    case netFailed: return QStringLiteral("The network transfer failed.");
    // The local file codes share their numbers with the program's run-time errors, so their
    // wording comes from there, as does that of any code not listed above.
    default: return ks::Error::standardDescription(code);
    }
}

// A refused log-in, a missing remote file or a cancelled transfer does not count, as the server
// was reached or the caller gave up.
bool IsConnectionFailure(int code)
{
    return code == netCouldNotResolve || code == netCouldNotConnect || code == netTimedOut || code == netConnectionLost
           || code == netTlsRefused || code == netHostKeyRejected;
}

} // namespace ks::net
