#pragma once
// Result codes of the network layer. Local file failures keep the numbers of the program's
// classified run-time errors (disk full is 61 everywhere); the rest are the layer's own.
#include "platform/sys/Error.h"

#include <QString>

namespace ks::net {

enum NetCode : int {
    netOk = 0,
    netLocalFileNotFound = ks::errFileNotFound, // the file to upload is missing
    netDiskFull = ks::errDiskFull,
    netLocalPermissionDenied = ks::errPermissionDenied,
    netLocalFileError = ks::errPathFileAccess,  // any other failure to write or read the local file
    netLocalPathNotFound = ks::errPathNotFound, // the local folder is missing
    netCouldNotResolve = 2001,                  // the host name is unknown
    netCouldNotConnect = 2002,
    netTimedOut = 2003,
    netLoginDenied = 2004,
    netRemoteFileNotFound = 2005,
    netCancelled = 2006,
    netProtocolMissing = 2007, // this build of libcurl cannot speak the protocol (SFTP)
    netRemoteRefused = 2008,   // the server refused a command, an upload or access
    netBadRequest = 2009,      // an address, host or remote path that cannot be used
    netHostKeyRejected = 2010, // the SFTP server's key is not the one on record
    netConnectionLost = 2011,  // the connection broke off or the reply was cut short
    netTlsRefused = 2012,      // TLS was required and the server offers none, or its certificate is not trusted
    netFailed = 2099,          // any other failure
};

// The plain text for a code ("Unable to connect to the server.", "Disk full", ...).
QString NetErrorText(int code);
// Whether CODE says the server could not be reached, or the connection to it not kept or trusted.
bool IsConnectionFailure(int code);

} // namespace ks::net
