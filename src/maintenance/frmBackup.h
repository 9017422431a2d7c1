#pragma once
// "Backup Current T&F KS Database": the open team database into the next numbered backup archive
// of a folder the person picks, with a comment. The database is closed for it; the main window
// opens it again afterwards.
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ks {

namespace ui {
class DriveChooser;
class FolderChooser;
} // namespace ui

// The archive name of the next manual backup of database NAME in FOLDER: the lowest of 01 to 99
// not there yet, else 01.
QString NextBackupName(const QString& folder, const QString& name);

class frmBackup : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(int backup MEMBER backup)
public:
    explicit frmBackup(QWidget* parent = nullptr);

    int backup = 0; // 0: back up the open database

    ui::DriveChooser* KSDrive = nullptr;
    ui::FolderChooser* KSDir = nullptr;
    QPlainTextEdit* txtZipComment = nullptr;
    QLabel* pnlUpdate = nullptr;
    std::array<QPushButton*, 2> cmdDoBackup{};
    std::array<QProgressBar*, 2> dynastat1{};

public slots:
    void cmdDoBackup_Click(int index);
    void KSDrive_Change();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    // The result box's text: "Backup cancelled." for every refusal.
    QString BackupKSDatabase();

    QLabel* lblDrive_ = nullptr;
    QLabel* lblDir_ = nullptr;
    QLabel* label1_ = nullptr;
    bool activated_ = false;
};

} // namespace ks
