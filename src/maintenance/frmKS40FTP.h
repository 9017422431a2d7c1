#pragma once
// "Kestrun Online Upload": sends a prepared copy of a team database (upload/<key>.mdb in the
// program folder) to the online team service by FTP over TLS, asks the service to decode its
// athlete names, puts the new file in place of the old one and notifies the service's page. It
// shows the progress, the estimated and the elapsed time, and the direct link to the online data.
// Whoever shows it sets its public members first; showing it runs the whole upload.
#include "platform/ui/FormBase.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ks {

namespace net {
struct TransferResult;
struct NetOptions;
} // namespace net

// Hears the wait limits of each request the upload makes, before it goes (tests): whether it is
// a web page's (else an FTP command's), its whole limit and its limit without progress, in
// milliseconds (0: none). An empty function hears nothing.
using UploadLimitsProbe = std::function<void(bool web, qint64 timeoutMs, qint64 idleTimeoutMs)>;
void SetUploadLimitsProbe(UploadLimitsProbe probe);

class frmKS40FTP : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmKS40FTP(QWidget* parent = nullptr);

    QString theKey;  // the licence key: names the files on the server and in upload/
    QString theName; // sent with the upload notification
    QString theEmail;
    int teams = 0; // the notification's "LT"
    QString gUploadPath;

    QLabel* lblElapsed = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* SSPUpload = nullptr;
    QPushButton* cmdReTry = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblURL = nullptr;
    QLineEdit* txtURL = nullptr;

    // The upload's pieces of 50000 bytes, and the estimate's text for a speed test that took
    // INTERVALMS: the database is taken to travel 1.5 times as fast per piece as the test file.
    static int ChunkCountOf(qint64 bytes);
    static QString EstimateText(qint64 intervalMs, int chunkCount);
    // Whether KEY may name the files: 1 to 40 letters, digits, "-" or "_".
    static bool ValidKey(const QString& key);

public slots:
    void cmdReTry_Click();
    void cmdClose_Click();
    // The transfer's state notice (0 to 12).
    void InetFTP_StateChanged(int state);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // clang-format off
    enum Operation { opOpening = 1, opDatabase = 2, opDisconnect = 3, opNotice = 4, opSpeedTest = 5, opRetry = 7,
                     opRename = 8, opDecode = 9 };
    // clang-format on

    void Form_Activate();
    void RunUpload();
    bool UploadTestFile();
    bool UploadDatabase();
    bool DecryptAthletes();
    bool RenameWebfiles();
    void WebPageUpdate();
    void disconnectFromServer();
    void showCommands();
    // One FTP request of the transfer: its states notified, a connection that cannot be made
    // raised as a run-time error, any other failure the error state.
    bool ftp(const std::function<net::TransferResult(const net::NetOptions&)>& request);
    // One POST to the service's page PATH with QUERY, its reply kept.
    bool post(const QString& path, const QString& query);
    void failed(int code, const QString& info);
    QString localDatabase() const;

    int UploadOperation = opOpening;
    bool UploadFailed = false;
    bool UploadDone = false;
    QString RemoteFolder; // nothing sets it: every remote path is "/" + "/" + name
    QString localPath_;
    QString testFile_;
    bool testFilePresent_ = false;
    int ChunkCount = 0;
    qint64 timerInterval_ = 15000; // TimerInternet's, replaced by the speed test
    int lastState_ = 0;
    QString replyText_;
    int responseCode_ = 0;
    QString responseInfo_;
    int requestTimeoutS_ = 600;
    bool activated_ = false;
};

} // namespace ks
