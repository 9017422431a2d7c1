#pragma once
// "Download Kestrun Update": asks the update-check page whether a newer build exists and, when the
// person agrees, fetches the update archive by SFTP into the folder Download of the program folder,
// then closes itself. The server's key must be on record (a known-hosts file). An FTP download over
// TLS stands behind "Try Download Again", which only its own failures show.
#include "platform/ui/FormBase.h"

#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ks {

class frmTFFTPDownload : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool HasNewDownload MEMBER HasNewDownload)
    Q_PROPERTY(QString gDownloadFile MEMBER gDownloadFile)
public:
    explicit frmTFFTPDownload(QWidget* parent = nullptr);

    bool HasNewDownload = false; // an archive was downloaded completely during this showing
    QString gDownloadFile;       // the local archive

    QLabel* lblElapsed = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdReTry = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* shpProgContainer = nullptr;
    QFrame* shpProg = nullptr;
    QPlainTextEdit* txtPITrail = nullptr;

    // The check; sets the stop flag when no download is to follow.
    void VersionCheck();
    // The SFTP download, which closes the dialog.
    void DownloadUpdate();
    // The FTP download of the retry command.
    void DownloadKS4Update();
    // Cancels a running FTP transfer.
    void AbortFtpTransfer() { abort_ = true; }
    bool stopped() const { return stop_; }

public slots:
    void cmdReTry_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    bool bLogin();
    void displaySFTPLog(const QString& text);
    void sftp_PercentDone(int percent);
    void prepareDownloadFile();
    void showCommands();
    void setBar(qint64 bytes);
    void trace(int kind, const QString& text);
    void closeLater();

    bool stop_ = false;
    bool activated_ = false;
    bool abort_ = false;
    qint64 totalSize_ = 0;
};

} // namespace ks
