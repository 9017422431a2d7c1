#pragma once
// Where the program asks whether it is current, where it fetches its update, and where the
// online team service is: every host, account and key is a setting of the Internet section (no
// default reaches a server), and the passwords are kept only in their protected form.
#include "platform/net/FileTransfer.h"
#include "platform/net/Http.h"

#include <QDate>
#include <QString>

namespace ks {

// The day this build was made; the update check sends it with the version text.
inline QDate BuildDate()
{
    return QDate(2017, 12, 13);
}

// The address of the update-check page: the first line of AutoUpdateServers.txt in the program
// folder when it begins with "http", else the setting.
QString GetAutoUpdateURL();
// The query the update-check page is asked with: "?DATE=yyyymmdd&FULLVERSION=...".
QString VersionQuery();
// The time-outs of a request to the maker's web pages (the setting WebTimeoutSeconds), letting
// window messages run while it waits.
net::HttpOptions WebRequestOptions();

// Whether a request may go to ADDRESS: https anywhere, plain http only on this computer (127.0.0.1).
bool SafeWebAddress(const QString& address);

// The update download server: host, account and the account's password in clear text.
QString UpdateServerHost();
QString UpdateServerUser();
QString UpdateServerPassword();
void SaveUpdateServerPassword(const QString& password);
// The archive's path on that server, its port, the known-hosts file that holds its key, and the
// private key to sign on with (empty: the password).
QString UpdateRemotePath();
int UpdateServerPort();
QString UpdateServerKnownHosts();
QString UpdateServerKeyFile();
// The SFTP server of the download, as the net layer takes it.
net::Server UpdateSftpServer();
// The FTP server of the download's retry: UpdateFtpHost ("host" or "host:port"), UpdateFtpUser and
// the protected UpdateFtpPassword; always over TLS.
net::Server UpdateFtpServer();
// The certificates a TLS server is checked against (CaFile; empty: the system's).
QString TrustedCertificates();

// The online team service: its FTP address ("ftp://host[:port]"), account, password (protected)
// and the address of its web pages, without a closing "/".
QString OnlineFtpAddress();
QString OnlineFtpUser();
QString OnlineFtpPassword();
QString OnlineWebAddress();
// The service's FTP server, always over TLS.
net::Server OnlineFtpServer();

// A secret setting of the Internet section: the stored protected form read back; one written in
// by hand is protected from then on.
QString ProtectedSetting(const QString& key);
void SaveProtectedSetting(const QString& key, const QString& clear);

// The protected form of a secret setting and its way back. The key is this installation's own,
// kept in a file of the program folder that only its owner may read; a stored value that was
// made with another key, or altered, gives the empty text.
QString ScrambleSetting(const QString& clear);
QString DescrambleSetting(const QString& stored);

} // namespace ks
