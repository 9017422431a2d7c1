#pragma once
// "Restore a T&F Kestrun database": the person picks a backup archive, sees what it holds, and
// restores its database over the open one, beside the archive, or into another folder, under
// its own name or a new one. The archive is checked, and the restored copy too, before the open
// database is closed or any file changes. Install mode (13) checks an update archive and installs it.
#include "platform/ui/FormBase.h"

#include <QDate>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ks {

class frmRestore : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(int backup MEMBER backup)
    Q_PROPERTY(bool Silent MEMBER Silent)
    Q_PROPERTY(QString DownloadPath MEMBER DownloadPath)
public:
    explicit frmRestore(QWidget* parent = nullptr);

    int backup = 5; // 5 restore, 13 install an update; 99 on return after a restore over the open database,
                    // 14 after an installed update (the program then shuts down)
    bool Silent = false;
    QString DownloadPath;

    QString zipFile() const { return ZipFile; }

    std::array<QRadioButton*, 3> optRestore{};
    std::array<QLabel*, 3> lblOption{};
    QCheckBox* chkRename = nullptr;
    QLineEdit* txtDBName = nullptr;
    QCheckBox* chkMakeCurrent = nullptr;
    QPushButton* cmdNewFolder = nullptr;
    QGroupBox* ssfRestore = nullptr;
    QGroupBox* SSFInfo = nullptr;
    QLabel* lblCreated = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblDbName = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblCreatedBy = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* SSPInfo = nullptr;
    QLabel* pnlBottext = nullptr;
    std::array<QPushButton*, 2> cmdDoBackup{};
    std::array<QProgressBar*, 2> dynastat1{};

public slots:
    void cmdDoBackup_Click(int index);
    void optRestore_Click(int index);
    void chkRename_Click();
    void cmdNewFolder_Click();
    void txtDBName_LostFocus();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    QString GetBackupFileName();
    bool CheckBackupMarker();
    bool GetZipComments();
    bool GetNewVersion();
    void UpgradeKSII();
    bool RestoreKSDatabase();
    bool restoreAfterChecks(const QString& extracted, const QString& target);
    QString targetPath() const;
    bool sameAsOpen(const QString& folder) const;
    bool olderVersionGuard();
    void closeLater();
    int selected() const;

    QString ZipFile;
    QString ZipFolder;
    QString TempFolder;
    QString UpdateVersion;
    QDate UpdateDate;
    QString ZipMember;
    QString ZipDbName;
    QString NewDbName;
    bool SameAsOpen = false;
    QString RestoreFolder;
    bool FirstActivate = true;
    bool loaded_ = false;
    std::array<QLabel*, 7> captions_{};
};

} // namespace ks
