#pragma once
// The log-in: the person opening a team database chooses an account, types its password and
// chooses single-user, multi-user or no opening. Accounts logged on from other computers are
// blocked; a mark this computer left behind is reported for clearing.
#include "platform/ui/FormBase.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ks {

class PasswordBox;

class frmLogIn : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmLogIn(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    QStringList PassWordArray;
    QString CurrentDatabase;
    // Read after it has closed.
    int OPenDataBaseMethod = 0; // 0 single-user, 1 multi-user, 2 no database
    QString UserName;
    int UserRow = 0;
    int BadUser = -1;

    std::array<QLabel*, 9> lblLoggedOn{};
    std::array<QLabel*, 9> lblComputerName{};
    std::array<QRadioButton*, 9> OptUserName{};
    std::array<PasswordBox*, 9> txtPassword{};
    std::array<QLabel*, 9> lblRestrictions{};
    std::array<QLabel*, 4> lblheader{};
    QGroupBox* fraOpenDatabase = nullptr;
    std::array<QRadioButton*, 3> optOpenDatabaseMethod{};
    QPushButton* cmdOk = nullptr;

public slots:
    void Form_Load();
    void Form_Activate();
    void OptUserName_Click(int index);
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int selectedAccount() const;
    void closeBox();

    int loggedElsewhere_ = 0;
    bool quiet_ = false;
    bool loaded_ = false;
    bool finished_ = false;
};

} // namespace ks
