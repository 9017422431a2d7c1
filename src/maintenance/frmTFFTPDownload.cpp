/*
 * Checks for a program update and downloads its archive, pumping window events while each transfer
 * blocks, and reports the outcome through HasNewDownload and the dialog's result. The first
 * showing drives the SFTP route: VersionCheck, then DownloadUpdate unless stop_ was set, then a
 * queued close. The retry command repeats the check and takes the FTP route instead, where bLogin
 * must succeed before the transfer starts. Both routes write to gDownloadFile and clear an earlier
 * copy through prepareDownloadFile first. totalSize_ carries the expected size from the log-on
 * into the FTP progress bar.
 */
#include "maintenance/frmTFFTPDownload.h"

#include "maintenance/TransferStatus.h"
#include "maintenance/UpdateReply.h"
#include "maintenance/UpdateSettings.h"
#include "platform/net/FileTransfer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

constexpr int kBarWidth = 360;

// Names the local file and the remote file of the FTP route; the SFTP route takes its remote path
// from UpdateRemotePath instead.
const QString kArchiveName = QStringLiteral("KSRN4-2Update.zip");

// The byte counts of the FTP progress, grouped by thousands; nothing for none.
QString Bytes(qint64 n)
{
    // The fixed English locale groups with commas whatever the machine's settings: 1234567 becomes
    // 1,234,567.
    return n <= 0 ? QString() : QLocale(QLocale::English).toString(n);
}

QString NumberAndText(int code, const QString& text)
{
    return QString::number(code) + QLatin1Char(' ') + text;
}

} // namespace

frmTFFTPDownload::frmTFFTPDownload(QWidget* parent)
    : ui::Dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // No control box: the dialog ends by itself, or by its Close command.
    setWindowTitle(QStringLiteral("Download Kestrun Update "));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    AddStatusLines(this, outer, kBarWidth, lblElapsed, lblStatus);

    shpProgContainer = new QFrame(this);
    shpProgContainer->setObjectName(QStringLiteral("shpProgContainer"));
    shpProgContainer->setFrameShape(QFrame::Box);
    shpProgContainer->setFixedSize(kBarWidth, 18);
    // The bar is a filled child inside the box; it starts at width 0 and setBar widens it up to
    // kBarWidth.
    shpProg = new QFrame(shpProgContainer);
    shpProg->setObjectName(QStringLiteral("shpProg"));
    shpProg->setStyleSheet(QStringLiteral("background: #000080;"));
    shpProg->setGeometry(0, 0, 0, 18);
    outer->addWidget(shpProgContainer, 0, Qt::AlignHCenter);
    shpProgContainer->hide();
    // Qt keeps an explicitly hidden child hidden when its parent is shown, so the FTP progress
    // callback has to show both frames.
    shpProg->hide();

    txtPITrail = new QPlainTextEdit(this);
    txtPITrail->setObjectName(QStringLiteral("txtPITrail"));
    txtPITrail->setReadOnly(true);
    txtPITrail->hide();
    outer->addWidget(txtPITrail);

    // AddRetryRow fills the two button pointers, so the connects must come after it.
    AddRetryRow(this, outer, QStringLiteral("Try Download Again"), cmdReTry, cmdClose);
    connect(cmdReTry, &QPushButton::clicked, this, &frmTFFTPDownload::cmdReTry_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTFFTPDownload::cmdClose_Click);
    gDownloadFile = sys::ProgramFolder() + QStringLiteral("/Download/") + kArchiveName;
    // Its texts are fixed English whatever the language, so no caption loader runs.
    formLoad(QStringLiteral("frmTFFTPDownload"), false, ui::FormKeys{false, false, true, QString()});
}

void frmTFFTPDownload::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (activated_)
        return;
    // Set before the work starts, because the check and the download pump events and a further
    // show event must not start them again.
    activated_ = true;
    Form_Activate();
}

void frmTFFTPDownload::Form_Activate()
{
    VersionCheck();
    if (!stop_) {
        displaySFTPLog(QStringLiteral("Logging on to the Corvane web site"));
        HasNewDownload = false;
        DownloadUpdate();
    }
    closeLater();
}

// HasNewDownload is read when the timer fires, not when the close is queued. With the dialog as
// the timer's context, the call is dropped if the dialog is destroyed first.
void frmTFFTPDownload::closeLater()
{
    // Closing while the dialog is being shown would leave a modal run waiting.
    QTimer::singleShot(0, this, [this] { done(HasNewDownload ? Accepted : Rejected); });
}

// The label holds one message, so each step replaces the last. Pumping events lets it repaint
// before the next blocking call.
void frmTFFTPDownload::displaySFTPLog(const QString& text)
{
    lblElapsed->setText(text);
    ui::DoEvents();
}

void frmTFFTPDownload::sftp_PercentDone(int percent)
{
    lblStatus->setText(QString::number(percent) + QLatin1Char('%'));
    ui::DoEvents();
}

// Leaves stop_ untouched only when an update is offered and the person says yes. It never clears
// the flag, so a repeated check needs it reset beforehand, as cmdReTry_Click does.
void frmTFFTPDownload::VersionCheck()
{
    displaySFTPLog(QStringLiteral("Checking Version"));
    const UpdateReply reply = AskUpdateCheckPage();
    switch (reply.answer) {
    case UpdateAnswer::Current:
        ui::MsgBox(reply.text, ui::vbOKOnly, QString(), this);
        stop_ = true;
        return;
    case UpdateAnswer::Failed:
        ui::MsgBox(reply.text, ui::vbOKOnly, QString(), this);
        stop_ = true;
        return;
    case UpdateAnswer::Offered:
        if (ui::MsgBox(DownloadQuestion(reply.text), ui::vbYesNo, QString(), this) != ui::vbYes)
            stop_ = true;
        return;
    }
}

void frmTFFTPDownload::prepareDownloadFile()
{
    lblElapsed->show();
    lblStatus->show();
    QDir().mkpath(QFileInfo(gDownloadFile).absolutePath());
    // Removing the earlier archive keeps a failed transfer from leaving an old copy that could be
    // taken for the new one.
    QFile::remove(gDownloadFile);
}

void frmTFFTPDownload::DownloadUpdate()
{
    prepareDownloadFile();
    displaySFTPLog(QStringLiteral("Downloading..."));
    HasNewDownload = false;
    const net::Server server = UpdateSftpServer();
    const QString remote = UpdateRemotePath();
    // Only writes the closing status line; no session is held here, since each net call is given
    // the server afresh.
    const auto disconnect = [this] { displaySFTPLog(QStringLiteral("Disconnect.")); };

    // The net layer checks the server's key only against a known-hosts file: without one on
    // record nothing is fetched.
    if (server.knownHostsFile.isEmpty() || !QFileInfo(server.knownHostsFile).isFile()) {
        displaySFTPLog(QStringLiteral("connection failed."));
        ui::MsgBox(QStringLiteral("The update server's key is not on record (the setting Internet/UpdateServerKnownHosts "
                                  "names no known-hosts file), so nothing was downloaded."),
                   ui::vbOKOnly, QString(), this);
        disconnect();
        return;
    }
    net::NetOptions options; // connect and idle time-outs of 15 s
    options.progress = [](const net::TransferProgress&) {
        ui::DoEvents();
        return true;
    };
    // Asking for the size first also proves the connection and the log-on, so their failures get
    // their own messages before any transfer starts.
    const net::TransferResult size = net::RemoteFileSize(server, remote, options);
    if (!size.ok()) {
        switch (size.code) {
        case net::netLoginDenied: displaySFTPLog(QStringLiteral("Login failed.")); break;
        case net::netProtocolMissing: displaySFTPLog(QStringLiteral("sftp.InitializeSftp failed.")); break;
        case net::netRemoteFileNotFound:
            displaySFTPLog(QStringLiteral(" "));
            displaySFTPLog(QStringLiteral("Update file not exists on server."));
            ui::MsgBox(QStringLiteral("No update file found.  Please contact Corvane Support."), ui::vbOKOnly, QString(), this);
            break;
        case net::netBadRequest:
        case net::netFailed:
            // These two codes return from inside the switch, so no "Disconnect." line follows
            // their message.
            HasNewDownload = false;
            ui::MsgBox(QStringLiteral("SFTP Err:") + size.message, ui::vbOKOnly, QString(), this);
            return;
        default: displaySFTPLog(QStringLiteral("connection failed.")); break;
        }
        disconnect();
        return;
    }
    displaySFTPLog(QStringLiteral("connection complete. "));
    displaySFTPLog(QStringLiteral("Login OK"));
    // Up to 15 significant digits without trailing zeros: 1536000 bytes show as 1500 KB, 1537
    // bytes as 1.5009765625 KB.
    displaySFTPLog(QStringLiteral("File size: ") + QString::number(double(size.size) / 1024.0, 'g', 15) + QStringLiteral(" KB"));
    displaySFTPLog(QStringLiteral("Downloading..."));
    totalSize_ = size.size;
    displaySFTPLog(QStringLiteral("Downloading  File...Please wait"));

    // Starting at -1 lets 0% count as a change and be shown. The callback holds this variable by
    // reference, which works because Download returns before it goes out of scope.
    int shown = -1;
    options.progress = [this, &shown](const net::TransferProgress& p) {
        if (p.total > 0 && p.percent != shown) {
            shown = p.percent;
            sftp_PercentDone(p.percent);
        } else {
            ui::DoEvents();
        }
        return true;
    };
    const net::TransferResult got = net::Download(server, remote, gDownloadFile, options);
    if (got.ok()) {
        displaySFTPLog(QStringLiteral("Download Successful"));
        ui::MsgBox(QStringLiteral("download update file was successful. "), ui::vbOKOnly, QString(), this);
        HasNewDownload = true;
    } else {
        displaySFTPLog(QStringLiteral("Download  File Failed."));
    }
    disconnect();
}

void frmTFFTPDownload::showCommands()
{
    cmdReTry->show();
    cmdClose->show();
}

// Logs on by asking for the archive's size, and on success leaves that size in totalSize_ for the
// progress bar. On failure it shows the message and the retry and close buttons, so the caller
// only has to return.
bool frmTFFTPDownload::bLogin()
{
    net::NetOptions options;
    options.caFile = TrustedCertificates();
    options.progress = [](const net::TransferProgress&) {
        ui::DoEvents();
        return true;
    };
    const net::Server server = UpdateFtpServer();
    for (int retries = 0;; ++retries) {
        // The log-on, and the archive's size from the server's listing.
        const net::TransferResult r = net::RemoteFileSize(server, QStringLiteral("/") + kArchiveName, options);
        // A missing file still proves that the log-on worked, so it counts as success here and the
        // later transfer reports it. A negative size is stored as 0, which setBar treats as
        // unknown.
        if (r.ok() || r.code == net::netRemoteFileNotFound) {
            totalSize_ = qMax<qint64>(0, r.size);
            return true;
        }
        const QString error = NumberAndText(r.code, r.message);
        // Refusals with retries at 0, 1 and 2 show the box and go round again; the fourth refusal
        // falls through to the final messages.
        if (r.code == net::netLoginDenied && retries < 3) {
            ui::MsgBox(QStringLiteral("Error in logging in: ") + error + QStringLiteral("\rWill try to log in again."),
                       ui::vbOKOnly, QString(), this);
            continue;
        }
        if (net::IsConnectionFailure(r.code)) {
            ui::MsgBox(QStringLiteral("Error in logging in: ") + error
                           + QStringLiteral("\rCan't open data connection.\r\r"
                                            "Check the connection, exit the program, and try again."),
                       ui::vbOKOnly, QString(), this);
        } else {
            ui::MsgBox(QStringLiteral("Log in Error: ") + error, ui::vbOKOnly, QString(), this);
            ui::MsgBox(QStringLiteral("Error: ") + error, ui::vbOKOnly, QString(), this);
        }
        showCommands();
        return false;
    }
}

void frmTFFTPDownload::setBar(qint64 bytes)
{
    // Multiplying before dividing keeps the fraction in whole numbers: 500 of 2000 bytes gives 360
    // * 500 / 2000 = 90 pixels. An unknown total gives width 0 instead of a division by zero, and
    // a count beyond the total stops at the full width.
    const int width = totalSize_ > 0 ? int(qBound<qint64>(0, kBarWidth * bytes / totalSize_, qint64(kBarWidth))) : 0;
    shpProg->setGeometry(0, 0, width, shpProgContainer->height());
    lblStatus->setText(bytes <= 0 ? Bytes(totalSize_) : Bytes(bytes) + QStringLiteral(" of ") + Bytes(totalSize_));
}

// Adds one line of the FTP dialogue to the trail, by kind: 0 client, 1 server, 2 information;
// others are dropped. Client lines that begin with USER or PASS are left out, and the account name
// is masked where a server reply repeats it.
void frmTFFTPDownload::trace(int kind, const QString& text)
{
    ui::DoEvents();
    QString line;
    switch (kind) {
    case 0:
        if (text.startsWith(QLatin1String("USER")) || text.startsWith(QLatin1String("PASS")))
            return;
        line = QStringLiteral("CLIENT: ") + text;
        break;
    case 1: {
        QString reply = text;
        // The account must not be empty for the replacement: Qt would insert the mask around every
        // character of the reply.
        const QString account = UpdateFtpServer().user;
        if (!account.isEmpty())
            reply.replace(account, net::kMask);
        line = QStringLiteral("SERVER: ") + reply;
        break;
    }
    case 2: line = QStringLiteral("INFO:   ") + text; break;
    default: return;
    }
    // insertPlainText writes at the cursor, so moving it to the end first keeps the lines in
    // order.
    txtPITrail->moveCursor(QTextCursor::End);
    txtPITrail->insertPlainText(line + QStringLiteral("\r\n"));
}

void frmTFFTPDownload::DownloadKS4Update()
{
    lblElapsed->show();
    lblStatus->show();
    // The log-on comes before prepareDownloadFile, so a failed one leaves an earlier archive in
    // place.
    if (!bLogin())
        return;
    prepareDownloadFile();
    displaySFTPLog(QStringLiteral("Downloading..."));
    // Clears a cancellation left from an earlier transfer, which would otherwise end this one at
    // its first progress call.
    abort_ = false;
    net::NetOptions options;
    options.caFile = TrustedCertificates();
    // Ten minutes without data are allowed here, against the 15 seconds of the SFTP route.
    options.idleTimeoutMs = 600 * 1000;
    bool started = false;
    // The bar appears with the first progress call, so a connection that fails before then shows
    // none. A total reported by the transfer replaces the one from the log-on, and returning false
    // once abort_ is set cancels the transfer.
    options.progress = [this, &started](const net::TransferProgress& p) {
        if (!started) {
            started = true;
            shpProg->show();
            shpProgContainer->show();
        }
        if (p.total > 0)
            totalSize_ = p.total;
        setBar(p.bytes);
        ui::DoEvents();
        return !abort_;
    };
    options.trace = [this](net::TraceKind kind, const QString& text) { trace(int(kind), text); };
    const net::TransferResult r = net::Download(UpdateFtpServer(), QStringLiteral("/") + kArchiveName, gDownloadFile, options);
    shpProgContainer->hide();
    shpProg->hide();
    if (r.ok()) {
        HasNewDownload = true;
        return;
    }
    lblStatus->setText(NumberAndText(r.code, r.message));
    HasNewDownload = false;
    if (net::IsConnectionFailure(r.code)) {
        showCommands();
        ui::MsgBox(QStringLiteral("There is a problem connecting to the internet.\rPlease verify your connection and try "
                                  "again.\rA firewall blocking the connection may be the issue."),
                   ui::vbOKOnly, QString(), this);
    } else {
        ui::MsgBox(r.message, ui::vbOKOnly, QString(), this);
        showCommands();
    }
}

// Hiding both buttons first makes their visibility a signal: if cmdClose is visible again at the
// end, the failed download has already called showCommands.
void frmTFFTPDownload::cmdReTry_Click()
{
    cmdReTry->hide();
    cmdClose->hide();
    stop_ = false;
    VersionCheck();
    if (!stop_)
        DownloadKS4Update();
    if (HasNewDownload)
        done(Accepted);
    else if (!cmdClose->isVisible())
        showCommands(); // the check ended it: the dialog has no other way to close
}

void frmTFFTPDownload::cmdClose_Click()
{
    done(HasNewDownload ? Accepted : Rejected);
}

} // namespace ks
