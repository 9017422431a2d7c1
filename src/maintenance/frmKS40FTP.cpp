/*
 * Carries one upload run from the moment the window first shows: RunUpload times a small test
 * file, sends the database under a temporary name, has the service decode it, swaps it into place
 * and posts a notice. Each step first sets UploadOperation, which InetFTP_StateChanged reads to
 * choose the label texts and to decide whether an error offers a retry. A refusal by the server
 * travels through failed into UploadFailed, while an unreachable service is thrown as RunError and
 * caught in the step or in RunUpload. The requests run on the window's own thread, with events
 * pumped as they report.
 */
#include "maintenance/frmKS40FTP.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "maintenance/TransferStatus.h"
#include "maintenance/UpdateSettings.h"
#include "platform/net/FileTransfer.h"
#include "platform/net/Http.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace ks {

namespace {

// A request that could not reach the service: the upload's run ends with its message.
struct RunError {
    // One of the net:: codes, not an FTP reply or a web status; RunUpload's catch tests it with
    // IsConnectionFailure to choose its message.
    int code = 0;
    QString description;
};

// Starts again from 0 at midnight, so the difference of two readings can be negative;
// UploadTestFile allows for that.
double SecondsSinceMidnight()
{
    return TimeOfDay().msecsSinceStartOfDay() / 1000.0;
}

UploadLimitsProbe gLimitsProbe;

// ftp and post call this just before the request goes. The probe is tested first because calling
// an empty std::function throws.
void HearLimits(bool web, qint64 timeoutMs, qint64 idleTimeoutMs)
{
    if (gLimitsProbe)
        gLimitsProbe(web, timeoutMs, idleTimeoutMs);
}

} // namespace

void SetUploadLimitsProbe(UploadLimitsProbe probe)
{
    gLimitsProbe = std::move(probe);
}

// LoadFormStrings uses the buttons and lblURL without a null test, so the widgets are made before
// formLoad is called.
frmKS40FTP::frmKS40FTP(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Kestrun Online Upload"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    AddStatusLines(this, outer, 420, lblElapsed, lblStatus);
    SSPUpload = new QProgressBar(this);
    SSPUpload->setObjectName(QStringLiteral("SSPUpload"));
    SSPUpload->setRange(0, 100);
    SSPUpload->hide();
    outer->addWidget(SSPUpload);
    lblURL = new QLabel(QStringLiteral("Direct link to your Kestrun Online Data"), this);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    outer->addWidget(lblURL);
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setReadOnly(true);
    txtURL->installEventFilter(this);
    outer->addWidget(txtURL);
    AddRetryRow(this, outer, QStringLiteral("Try Upload Again"), cmdReTry, cmdClose);
    connect(cmdReTry, &QPushButton::clicked, this, &frmKS40FTP::cmdReTry_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmKS40FTP::cmdClose_Click);
    formLoad(QStringLiteral("frmKS40FTP"));
}

void frmKS40FTP::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1200, "Kestrun Online Upload"));
    cmdClose->setText(GetLocalText(452, "Close"));
    cmdReTry->setText(GetLocalText(1201, "Try Upload Again"));
    lblURL->setText(GetLocalText(1202, "Direct link to your Kestrun Online Data"));
}

bool frmKS40FTP::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop: the mouse press that brings the
    // focus would otherwise place the cursor and clear it.
    if (watched == txtURL && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtURL, [this] { txtURL->selectAll(); });
    return ui::Dialog::eventFilter(watched, event);
}

void frmKS40FTP::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (activated_)
        return;
    // Set before the upload starts, because the run pumps events: a second show event in the
    // middle of it must not begin another run.
    activated_ = true;
    Form_Activate();
}

void frmKS40FTP::Form_Activate()
{
    // The link names the key the caller set before showing the form.
    if (ValidKey(theKey))
        txtURL->setText(OnlineWebAddress() + QStringLiteral("/KSOnline/index.asp?theTeam=") + theKey
                        + QStringLiteral("&REMOTE=T"));
    UploadOperation = opOpening;
    // "upload/" and "Upload.tst" are relative paths, so the current folder has to be the program's
    // before RunUpload looks for them.
    QDir::setCurrent(sys::ProgramFolder());
    RunUpload();
    cmdClose->show();
}

// Repeats the whole run from the speed test on; nothing is resumed. Both buttons are hidden
// meanwhile, since pumped events could otherwise deliver a click during the run.
void frmKS40FTP::cmdReTry_Click()
{
    cmdReTry->hide();
    cmdClose->hide();
    UploadOperation = opRetry;
    RunUpload();
    cmdClose->show();
}

void frmKS40FTP::cmdClose_Click()
{
    // After a failed run the error text stays as it is instead of giving way to the disconnect
    // notice.
    if (!UploadFailed)
        disconnectFromServer();
    close();
}

bool frmKS40FTP::ValidKey(const QString& key)
{
    // The key becomes part of file names and remote paths, so neither a slash nor a dot is in the
    // set. The static keeps the compiled pattern between calls.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    return shape.match(key).hasMatch();
}

int frmKS40FTP::ChunkCountOf(qint64 bytes)
{
    // Halves go to the even neighbour: 125000 bytes are 2.5 pieces and give 2, 175000 are 3.5 and
    // give 4. A file of 25000 bytes or less gives 0.
    return int(std::nearbyint(double(bytes) / 50000.0)); // rounded as the program's other divisions are
}

QString frmKS40FTP::EstimateText(qint64 intervalMs, int chunkCount)
{
    // Dividing by 1500 turns milliseconds into seconds and applies the factor 1.5 at once. A test
    // of 3000 ms and 100 pieces give 300000 / 1500 = 200, shown as 3 minutes 20 seconds.
    const qint64 e = qint64(std::floor(double(intervalMs) * chunkCount / 1500.0));
    return GetLocalText(2875, "Estimated time: ") + QString::number(e / 60) + GetLocalText(2876, " Minutes ")
           + QString::number(e % 60) + GetLocalText(2877, " seconds");
}

// The short relative form, as "upload/ABC.mdb" for the key ABC. localPath_ starts from it and may
// later get the program folder in front.
QString frmKS40FTP::localDatabase() const
{
    return gUploadPath + theKey + QStringLiteral(".mdb");
}

void frmKS40FTP::showCommands()
{
    cmdReTry->show();
    cmdClose->show();
}

void frmKS40FTP::failed(int code, const QString& info)
{
    // Code and text are stored before the notice, since state 11 builds its message from them.
    responseCode_ = code;
    responseInfo_ = info;
    InetFTP_StateChanged(11);
}

// Turns a state into label texts and into the flags the run is steered by: 11 raises UploadFailed,
// 12 raises UploadDone if the database was being sent. While disconnecting or renaming, neither
// texts nor flags change, so those steps must go by what ftp returns.
void frmKS40FTP::InetFTP_StateChanged(int state)
{
    lastState_ = state;
    if (UploadOperation != opDisconnect && UploadOperation != opRename) {
        switch (state) {
        case 0: lblStatus->clear(); break;
        case 1: lblStatus->setText(GetLocalText(2847, "Resolving Host")); break;
        case 2: lblStatus->setText(GetLocalText(2848, "Host Resolved")); break;
        case 3: lblStatus->setText(GetLocalText(2849, "Connecting...")); break;
        case 4: lblStatus->setText(GetLocalText(2850, "Connected!")); break;
        case 5: lblStatus->setText(GetLocalText(2851, "Requesting...")); break;
        case 6:
            lblStatus->setText(UploadOperation == opDatabase ? GetLocalText(2894, "Uploading...")
                                                             : GetLocalText(2852, "Request Sent"));
            break;
        case 7: lblStatus->setText(GetLocalText(2853, "Receiving Response...")); break;
        case 8: lblStatus->setText(GetLocalText(2854, "Response Received!")); break;
        case 9: lblStatus->setText(GetLocalText(2855, "Disconnecting...")); break;
        case 10: lblStatus->setText(GetLocalText(2856, "Disconnected")); break;
        case 11:
            lblElapsed->setText(GetLocalText(2857, "Error! ") + QString::number(responseCode_).trimmed() + QStringLiteral(": ")
                                + responseInfo_);
            // An error in the speed test, the decoding or the notice offers no retry here, because
            // none of those decides whether the database arrived.
            if (UploadOperation == opOpening || UploadOperation == opDatabase || UploadOperation == opRetry)
                showCommands();
            lblStatus->setText(GetLocalText(2859, "Be sure you have a connection and try again."));
            UploadFailed = true;
            break;
        case 12:
            if (UploadOperation == opDatabase) {
                lblStatus->setText(GetLocalText(2885, "Upload Complete"));
                lblStatus->repaint();
                lblElapsed->setText(GetLocalText(2895, "Upload Successful."));
                UploadDone = true;
                cmdReTry->hide();
            } else if (UploadOperation != opNotice) {
                // The notice leaves the label alone on success; RunUpload writes the closing text
                // after it.
                lblStatus->setText(GetLocalText(2861, "Response Completed!"));
            }
            break;
        default: break;
        }
    }
    // The requests block this thread, so the new texts get painted and clicks get handled here.
    ui::DoEvents();
}

// UploadOperation must be set before the call. True means done; false means the server or the
// transfer refused and state 11 has been notified; a failed connection or a bad request leaves as
// RunError instead.
bool frmKS40FTP::ftp(const std::function<net::TransferResult(const net::NetOptions&)>& request)
{
    net::NetOptions options;
    options.caFile = TrustedCertificates();
    // This limits the time without progress, not the length of the transfer: 600 seconds become
    // 600000 ms of silence before the request is given up.
    options.idleTimeoutMs = requestTimeoutS_ * 1000;
    // States 4 and 6 are notified once, at the first progress report, which is the first sign that
    // the connection stands. The callback holds this local by reference, so options must not
    // outlive the call.
    bool sending = false;
    options.progress = [this, &sending](const net::TransferProgress& p) {
        if (!sending) {
            sending = true;
            InetFTP_StateChanged(4);
            InetFTP_StateChanged(6);
        }
        // The bar follows what has been sent of the database (0% while its size is unknown).
        if (UploadOperation == opDatabase && testFilePresent_)
            SSPUpload->setValue(p.percent);
        ui::DoEvents();
        return true;
    };
    InetFTP_StateChanged(3);
    HearLimits(false, options.timeoutMs, options.idleTimeoutMs);
    const net::TransferResult r = request(options);
    if (r.ok()) {
        InetFTP_StateChanged(12);
        return true;
    }
    if (net::IsConnectionFailure(r.code) || r.code == net::netBadRequest)
        throw RunError{r.code, r.message};
    // The server's own reply number is preferred for the message; without one, the net:: code
    // stands in.
    failed(r.serverReply ? r.serverReply : r.code, r.message);
    return false;
}

bool frmKS40FTP::post(const QString& path, const QString& query)
{
    const QString address = OnlineWebAddress() + path + QLatin1Char('?') + query;
    // The query carries the key, and for the notice a name and an e-mail address as well, so the
    // address is checked before anything is sent.
    if (!SafeWebAddress(address))
        throw RunError{net::netBadRequest, QStringLiteral("The online service must be reached over https.")};
    net::HttpOptions options;
    options.caFile = TrustedCertificates();
    // Unlike ftp, a page request is limited as a whole too, with the same value for both limits.
    options.timeoutMs = requestTimeoutS_ * 1000;
    options.idleTimeoutMs = options.timeoutMs;
    options.progress = [](const net::TransferProgress&) {
        ui::DoEvents();
        return true;
    };
    InetFTP_StateChanged(3);
    InetFTP_StateChanged(6);
    // Every value travels in the encoded query; the body stays empty.
    HearLimits(true, options.timeoutMs, options.idleTimeoutMs);
    const net::HttpResponse r = net::HttpPostForm(address, {}, options);
    if (!r.ok()) {
        if (net::IsConnectionFailure(r.code) || r.code == net::netBadRequest)
            throw RunError{r.code, r.message};
        failed(r.code, r.message);
        return false;
    }
    // An exchange that worked can still bring a refusal: any status outside 200 to 299 counts as
    // an error, with at most the first 200 bytes of the page as its text.
    if (r.status < 200 || r.status > 299) {
        failed(r.status, QString::fromUtf8(r.body.left(200)));
        return false;
    }
    if (UploadOperation == opNotice)
        replyText_ = QString::fromUtf8(r.body);
    InetFTP_StateChanged(12);
    return true;
}

// The order matters: the test supplies the figures for the estimate, the database must be up
// before it is decoded, and the notice goes out after the new file has its final name. An early
// return also skips the closing texts at the end.
void frmKS40FTP::RunUpload()
{
    try {
        lblElapsed->show();
        UploadFailed = false;
        UploadDone = false;
        lblStatus->clear();
        // Set anew in each run, so a value given from outside does not last.
        gUploadPath = QStringLiteral("upload/");
        // The key names files here and on the server: nothing is sent for one that could name others.
        if (!ValidKey(theKey)) {
            ui::MsgBox(GetLocalText(10250, "The upload key may hold only letters, digits, \"-\" and \"_\" (1 to 40 of them)."),
                       ui::vbOKOnly, QString(), this);
            UploadFailed = true;
            return;
        }
        localPath_ = localDatabase();
        requestTimeoutS_ = 600;
        // Looked for in the current folder first, then in the program folder. Without it the
        // upload still runs, but with no estimate and no bar.
        testFile_ = QStringLiteral("Upload.tst");
        if (!QFileInfo(testFile_).isFile())
            testFile_ = sys::ProgramFolder() + QStringLiteral("/Upload.tst");
        testFilePresent_ = QFileInfo(testFile_).isFile();

        UploadFailed = false;
        if (testFilePresent_) {
            if (UploadTestFile()) {
                SSPUpload->setValue(0);
                SSPUpload->show();
                SSPUpload->repaint();
            } else {
                // Clearing this also switches off the estimate in UploadDatabase and the bar's
                // updates in ftp, which would have no valid figures to go by.
                testFilePresent_ = false;
                lblElapsed->setText(GetLocalText(2880, "Error testing connection speed.  No status bar will be displayed."));
            }
        }
        // A refused test has raised the flag, and UploadDatabase judges its own result by it.
        UploadFailed = false;
        if (!UploadDatabase()) {
            showCommands();
            return;
        }
        // Holds for the decoding request. RenameWebfiles puts 600 back, and the notice then runs
        // with that.
        requestTimeoutS_ = 120;
        // A failed decoding is reported but does not stop the run; the file is still put in place.
        if (!DecryptAthletes())
            // clang-format off
            ui::MsgBox(GetLocalText(2881, "Note: the process to unencrypt the Athlete Names failed."), ui::vbOKOnly, QString(), this);
        // The database is not sent again for another try, as it waits on the server under its
        // "-up" name. If the old file went the first time and the renaming failed, the next
        // removal meets a missing file, which RenameWebfiles accepts.
        while (!RenameWebfiles()) {
            const QString question = GetLocalText(2882, "Your upload was successful but the file must be renamed before it can be used.  The rename failed.")
                // clang-format on
                + GetLocalText(2883, "  This is usually because someone was using your data during the rename attempt.")
                + QStringLiteral("\r\r") + GetLocalText(2884, "Would you like to try again ?");
            // Declining leaves the new file under its temporary name, and no notice is posted.
            if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
                return;
            UploadFailed = false;
        }
        if (UploadDone)
            WebPageUpdate();
    } catch (const RunError& e) {
        // The other codes, such as a missing local file, get the longer message with the error's
        // description.
        if (net::IsConnectionFailure(e.code)) {
            showCommands();
            ui::MsgBox(GetLocalText(2845, "There is a problem connecting to the internet.") + QLatin1Char('\r')
                           + GetLocalText(2846, "Please verify your connection and try again."),
                       ui::vbOKOnly, QString(), this);
        } else {
            ui::MsgBox(GetLocalText(2886, "There was an error uploading to Kestrun Online.") + QLatin1Char('\r')
                           + GetLocalText(2887, "Please verify that you have a connection and try again.")
                           + QStringLiteral("\r\r")
                           + GetLocalText(2888, "If you lost your connection, you may need to wait about 5 minutes to retry")
                           + QLatin1Char('\r') + GetLocalText(2889, "to give the Web Server time to release the file.")
                           + QStringLiteral("\r\r") + GetLocalText(2285, "Error: ") + e.description,
                       ui::vbOKOnly, QString(), this);
            showCommands();
            lblElapsed->clear();
            lblStatus->clear();
        }
        UploadFailed = true;
        return;
    }
    // From here nothing fails the run.
    disconnectFromServer();
    // The label reads "Disconnecting..." by now; it gets its closing text if the database went
    // through and no later step raised an error.
    if (UploadDone && !UploadFailed)
        lblStatus->setText(GetLocalText(2885, "Upload Complete"));
}

// Changes UploadOperation, so a caller that goes on with requests must set its own operation
// afterwards, as RenameWebfiles does.
void frmKS40FTP::disconnectFromServer()
{
    // Each request of the transfer ends its own connection: what is left is the notice.
    UploadOperation = opDisconnect;
    lblStatus->setText(GetLocalText(2855, "Disconnecting..."));
    ui::DoEvents();
}

bool frmKS40FTP::UploadTestFile()
{
    UploadOperation = opSpeedTest;
    const double t0 = SecondsSinceMidnight();
    lblElapsed->setText(GetLocalText(2874, "Testing Connection Speed"));
    const net::Server server = OnlineFtpServer();
    const QString remote = QStringLiteral("/") + RemoteFolder + QStringLiteral("/Upload.tst");
    // A connection failure costs just the estimate and the bar here; UploadDatabase meets it again
    // and lets it end the run.
    try {
        ftp([&](const net::NetOptions& o) { return net::Upload(server, testFile_, remote, o); });
    } catch (const RunError&) {
        return false;
    }
    const double t1 = SecondsSinceMidnight();
    // A file found in neither folder has size 0 and gives 0 pieces; UploadDatabase is the one to
    // report it missing.
    qint64 bytes = QFileInfo(localPath_).size();
    if (!QFileInfo(localPath_).isFile())
        bytes = QFileInfo(sys::ProgramFolder() + QLatin1Char('/') + localPath_).size();
    ChunkCount = ChunkCountOf(bytes);
    // Seconds become whole milliseconds: 2.5 seconds give 2500. From 86399 to 2 seconds the
    // difference is -86397000, and the test is dropped, as is one of more than 65535 ms.
    const double interval = std::round((t1 - t0) * 1000.0);
    // A test across midnight gives an interval no timer can take.
    if (interval < 0 || interval > 65535)
        return false;
    timerInterval_ = qint64(interval);
    repaint();
    // ftp's result was not looked at above; a refusal shows in this flag.
    return !UploadFailed;
}

bool frmKS40FTP::UploadDatabase()
{
    UploadOperation = opDatabase;
    // A full date and time, so the elapsed time is right across midnight too.
    const QDateTime start = Now();
    if (!QFileInfo(localPath_).isFile())
        localPath_ = sys::ProgramFolder() + QLatin1Char('/') + localPath_;
    cmdClose->hide();
    if (testFilePresent_) {
        lblElapsed->setText(EstimateText(timerInterval_, ChunkCount));
        lblElapsed->repaint();
    }
    const net::Server server = OnlineFtpServer();
    // Sent beside the current online file, not over it, so a broken transfer leaves the data in
    // use untouched.
    const QString remote = QStringLiteral("/") + RemoteFolder + QStringLiteral("/") + theKey + QStringLiteral("-up.mdb");
    // Checked before any connection is made. The message names the short path, not the one
    // extended by the program folder.
    if (!QFileInfo(localPath_).isFile())
        throw RunError{net::netLocalFileNotFound,
                       net::NetErrorText(net::netLocalFileNotFound) + QStringLiteral(": ") + localDatabase()};
    ftp([&](const net::NetOptions& o) { return net::Upload(server, localPath_, remote, o); });
    if (UploadFailed) {
        lblElapsed->setText(GetLocalText(2879, "Error uploading to Kestrun Online."));
    } else {
        // 125 seconds are shown as 2 minutes 5 seconds.
        const qint64 s = start.secsTo(Now());
        lblElapsed->setText(GetLocalText(2878, "Elapsed time: ") + QString::number(s / 60) + GetLocalText(2876, " Minutes ")
                            + QString::number(s % 60) + GetLocalText(2877, " seconds"));
    }
    SSPUpload->hide();
    return !UploadFailed;
}

bool frmKS40FTP::DecryptAthletes()
{
    UploadOperation = opDecode;
    lblElapsed->setText(GetLocalText(2896, "Validating Data"));
    bool ok = false;
    try {
        post(QStringLiteral("/KSOnline/upload/FTPKSAthleteDecrypt.asp"), net::QueryString({{QStringLiteral("License"), theKey}}));
        ok = !UploadFailed;
    } catch (const RunError&) {
        ok = false;
    }
    // Cleared after ok has been taken from it, so that a failed decoding does not mark the whole
    // run as failed.
    UploadFailed = false;
    return ok;
}

bool frmKS40FTP::RenameWebfiles()
{
    lblElapsed->setText(GetLocalText(2890, "Removing Old KSO data."));
    lblElapsed->clear();
    // Must come before the operation is set, because it sets UploadOperation itself.
    disconnectFromServer();
    requestTimeoutS_ = 600;
    UploadOperation = opRename;
    const net::Server server = OnlineFtpServer();
    const QString folder = QStringLiteral("/") + RemoteFolder + QStringLiteral("/");
    const QString target = folder + theKey + QStringLiteral(".mdb");
    // A first upload has no old file to remove: the server's refusal of that is passed over.
    bool missing = false;
    // ftp hands back just a bool, so the request notes for itself whether the refusal was reply
    // 550, which FTP gives for a file that is not available.
    const bool removed = ftp([&](const net::NetOptions& o) {
        net::TransferResult r = net::DeleteRemoteFile(server, target, o);
        missing = r.code == net::netRemoteRefused && r.serverReply == 550;
        return r;
    });
    // With any other refusal the old file may still hold the name, so no renaming is tried.
    if (!removed && !missing) {
        lblElapsed->setText(GetLocalText(2891, "Error removing old KSO data."));
        return false;
    }
    UploadFailed = false;
    lblElapsed->setText(GetLocalText(2892, "Renaming temp files to License Name."));
    // Until this succeeds the server has no file under the final name, which is why RunUpload
    // offers to repeat it.
    if (!ftp([&](const net::NetOptions& o) {
            return net::RenameRemoteFile(server, folder + theKey + QStringLiteral("-up.mdb"), target, o);
        })) {
        lblElapsed->setText(GetLocalText(2893, "Error renaming temp file."));
        return false;
    }
    lblElapsed->clear();
    return true;
}

void frmKS40FTP::WebPageUpdate()
{
    UploadOperation = opNotice;
    // A refusal raises UploadFailed through state 11; a failed connection passes on to RunUpload's
    // catch.
    post(QStringLiteral("/KSOnline/upload/FTPKSInsert.asp"), net::QueryString({{QStringLiteral("License"), theKey},
                                                                               {QStringLiteral("Name"), theName},
                                                                               {QStringLiteral("EMail"), theEmail},
                                                                               {QStringLiteral("LT"), QString::number(teams)},
                                                                               {QStringLiteral("FTP"), QStringLiteral("True")}}));
}

} // namespace ks
