#pragma once
// The two account dialogs of the File menu's network administration: the administrator's
// "Password Administration" (set or remove passwords, clear left-over log-on marks) and the
// coaches' "User Summary" (who is logged on, from where). Neither ever shows a stored password.
#include "platform/ui/FormBase.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ks {

class PasswordBox;

class frmLogInAdminPassWords : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmLogInAdminPassWords(QWidget* parent = nullptr);

    std::array<QLabel*, 9> lblLoggedOn{};
    std::array<QLabel*, 9> lblComputerName{};
    std::array<QRadioButton*, 9> OptUserName{};
    std::array<PasswordBox*, 9> txtPassword{};
    std::array<PasswordBox*, 9> txtConfirm{};
    std::array<QLabel*, 4> lblheader{};
    QCheckBox* chkRemoveLoggedIn = nullptr;
    QPushButton* cmdOk = nullptr;

    // False when the password file was missing and the dialog closed at once.
    bool Activated() const { return activated_; }

public slots:
    void Form_Activate();
    void OptUserName_Click(int index);
    void txtConfirm_LostFocus(int index);
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    void emptyRow(int index);

    QString path_;
    QStringList entries_;
    bool activated_ = false;
    bool busy_ = false;
};

class frmLogInPasswords : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmLogInPasswords(QWidget* parent = nullptr);

    std::array<QLabel*, 9> lblLoggedOn{};
    std::array<QLabel*, 9> lblComputerName{};
    std::array<QLabel*, 9> lblUserName{};
    std::array<QLabel*, 9> lblRestrictions{};
    std::array<QLabel*, 3> lblheader{};
    QPushButton* cmdOk = nullptr;

    bool Activated() const { return activated_; }

public slots:
    void Form_Activate();
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    bool activated_ = false;
};

} // namespace ks
