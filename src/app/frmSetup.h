#pragma once
// The start-up dialog: checks the system and report databases, reads the recent list, logs the
// user on to the last (or chosen) team database and opens it, telling in its status panel what it
// is doing. On the first run on a computer it makes the data folder and shows the welcome panel.
#include "data/WorkingFolders.h"
#include "platform/ui/FormBase.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class Panel3D;
}

class frmSetup : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);

    // Set true by the File-menu commands before each showing; false at start-up.
    bool FromOpen = false;

    void CheckAllTables();
    // DisableNetworkLogin of the system database's reminder row; false without a row.
    bool GetNetworkLoginOption();

    ui::Panel3D* SSPanel1 = nullptr;
    QGroupBox* SSFKSII = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 4> lblDBName{}; // elements 2 and 3
    std::array<QLabel*, 4> lblInfo{};   // elements 2 and 3
    std::array<QPushButton*, 1> cmdDone{};

public slots:
    void Form_Activate();
    void cmdDone_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstRun(bool tablesChecked);
    void logInAndOpen();
    void finish();

    bool activated_ = false;
    QString passwordFilePath_;
    QStringList passwordLines_;
};

// Shows the start-up dialog modally over the main window and releases it.
void ShowSetupDialog(bool fromOpen);

} // namespace ks
