#pragma once
// "Favorite Directories": the person picks a folder and stores it as the favourite of the import,
// export, backup/restore or report export area of the open team database.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class DriveChooser;
class FolderChooser;
} // namespace ui

class frmDirectories : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmDirectories(QWidget* parent = nullptr);
    ~frmDirectories() override;

    ui::DriveChooser* Drive1 = nullptr;
    ui::FolderChooser* Dir1 = nullptr;
    QLabel* lblInfo = nullptr;
    std::array<QGroupBox*, 4> SSFrame1{};
    std::array<QPushButton*, 4> cmdDirectory{};
    std::array<QLabel*, 4> lblDirectory{};
    QPushButton* cmdCalc = nullptr;

public slots:
    void Drive1_Change();
    void cmdDirectory_Click(int index);
    void cmdCalc_Click();

protected:
    void LoadFormStrings() override;

private:
    db::Recordset options_;
    QLabel* lblDrive_ = nullptr;
    QLabel* lblDir_ = nullptr;
};

// "Restore backup to selected directory": the folder the restore writes into.
class frmResDB : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmResDB(QWidget* parent = nullptr);

    QString RestorePath; // the chosen folder; empty after Cancel

    ui::DriveChooser* KSDrive = nullptr;
    ui::FolderChooser* KSDir = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void KSDrive_Change();
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void LoadFormStrings() override;

private:
    QLabel* lblDrive_ = nullptr;
    QLabel* lblDir_ = nullptr;
};

} // namespace ks
