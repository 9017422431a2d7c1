#include "data/frmLogInPasswords.h"

#include "base/LocalText.h"
#include "data/AccountGrid.h"
#include "data/CurrentSelection.h"
#include "data/PasswordBox.h"
#include "data/PasswordFile.h"
#include "platform/sys/Error.h"
#include "platform/ui/Host.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

// The summary names the report accounts in its own words.
QString SummaryCaption(int row)
{
    static const std::pair<int, const char*> kReports[3] = {{1050, "Reports 1"}, {1051, "Reports 2"}, {1052, "Reports 3"}};
    if (row >= 6 && row <= 8)
        return GetLocalText(kReports[row - 6].first, QString::fromLatin1(kReports[row - 6].second));
    return AccountCaption(row);
}

void PaintRed(QWidget* w, bool red)
{
    w->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

QPushButton* CentredButton(QWidget* form, QVBoxLayout* outer, const QString& text)
{
    auto* b = new QPushButton(text, form);
    b->setObjectName(QStringLiteral("cmdOk"));
    b->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b);
    row->addStretch();
    outer->addLayout(row);
    return b;
}

// The password file as the dialogs read it; empty when it is missing or unreadable (the dialog
// then says "User File not accessable !" and closes).
bool ReadAccounts(const QString& path, QStringList& entries)
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        entries = ReadPasswordFile(path);
    } catch (const Error&) {
        return false;
    }
    return true;
}

} // namespace

// --- Password Administration ---------------------------------------------------------------

frmLogInAdminPassWords::frmLogInAdminPassWords(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Password Administration"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    AddAccountGrid(this, outer, {"Logged-In", "User Name", "Password", "Confirm Password"}, lblheader, lblLoggedOn,
                   lblComputerName, [this](int r, QGridLayout& grid) {
                       OptUserName[r] = new QRadioButton(AccountCaption(r), this);
                       OptUserName[r]->setObjectName(ui::ArrayName(QStringLiteral("OptUserName"), r));
                       txtPassword[r] = new PasswordBox(this);
                       txtPassword[r]->setObjectName(ui::ArrayName(QStringLiteral("txtPassword"), r));
                       txtConfirm[r] = new PasswordBox(this);
                       txtConfirm[r]->setObjectName(ui::ArrayName(QStringLiteral("txtConfirm"), r));
                       for (PasswordBox* box : {txtPassword[r], txtConfirm[r]})
                           box->acceptsKeys = [this, r] { return OptUserName[r]->isChecked(); };
                       txtConfirm[r]->onLeave = [this, r] {
                           // Leaving the box as the dialog hides is no decision of the person's.
                           if (isVisible() && OptUserName[r]->isChecked())
                               QTimer::singleShot(0, this, [this, r] { txtConfirm_LostFocus(r); });
                       };
                       connect(OptUserName[r], &QRadioButton::clicked, this, [this, r] { OptUserName_Click(r); });
                       grid.addWidget(OptUserName[r], r + 1, 2);
                       grid.addWidget(txtPassword[r], r + 1, 3);
                       grid.addWidget(txtConfirm[r], r + 1, 4);
                   });
    chkRemoveLoggedIn = new QCheckBox(QStringLiteral("Remove all logged in users except Admin"), this);
    chkRemoveLoggedIn->setObjectName(QStringLiteral("chkRemoveLoggedIn"));
    outer->addWidget(chkRemoveLoggedIn);
    cmdOk = CentredButton(this, outer, QStringLiteral("Done"));
    connect(cmdOk, &QPushButton::clicked, this, &frmLogInAdminPassWords::cmdOk_Click);
    formLoad(QStringLiteral("frmLogInAdminPassWords"));
}

void frmLogInAdminPassWords::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1045, "Password Administration"));
    const int ids[4] = {1033, 1032, 1031, 1048};
    for (int h = 0; h < 4; ++h)
        lblheader[h]->setText(GetLocalText(ids[h]));
    for (int r = 0; r < kAccountCount; ++r)
        OptUserName[r]->setText(AccountCaption(r));
    chkRemoveLoggedIn->setText(GetLocalText(1047, "Remove all logged in users except Admin"));
    cmdOk->setText(GetLocalText(1046, "Done"));
}

void frmLogInAdminPassWords::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (!activated_)
        Form_Activate();
}

void frmLogInAdminPassWords::Form_Activate()
{
    path_ = PasswordFilePath(gDbPath);
    if (!ReadAccounts(path_, entries_)) {
        ui::MsgBox(GetLocalText(2042, "User File not accessable !"));
        reject();
        return;
    }
    activated_ = true;
    const QString tip =
        GetLocalText(2043, "Password must contain 6 to 16 characters or be blank; Numbers and letters only; Not case sensitive.");
    for (int r = 0; r < kAccountCount; ++r) {
        lblComputerName[r]->clear();
        lblLoggedOn[r]->clear();
        txtPassword[r]->setToolTip(tip);
        txtConfirm[r]->setToolTip(tip);
        const QString mark = entries_[3 * r + 2];
        const bool marked = MarkIsSet(mark);
        if (marked) {
            lblLoggedOn[r]->setText(QStringLiteral("X"));
            lblComputerName[r]->setText(MarkComputer(mark));
        }
        const bool own = marked && r == gUserRow;
        PaintRed(OptUserName[r], own);
        PaintRed(lblLoggedOn[r], own);
        // A logged-on account's password cannot be changed (the administrator's own row can).
        const bool locked = marked && r != 0;
        OptUserName[r]->setEnabled(!locked);
        txtPassword[r]->setEnabled(!locked);
        txtConfirm[r]->setEnabled(!locked);
    }
    cmdOk->setFocus();
}

void frmLogInAdminPassWords::emptyRow(int index)
{
    txtPassword[index]->clearTyped();
    txtConfirm[index]->clearTyped();
}

void frmLogInAdminPassWords::OptUserName_Click(int index)
{
    for (int r = 0; r < kAccountCount; ++r)
        emptyRow(r);
    txtPassword[index]->setFocus();
}

void frmLogInAdminPassWords::txtConfirm_LostFocus(int index)
{
    if (busy_ || index < 0 || index >= kAccountCount)
        return;
    busy_ = true;
    const QString password = txtPassword[index]->typed();
    const QString confirm = txtConfirm[index]->typed();
    const QString head = GetLocalText(2044, "User:  ") + OptUserName[index]->text() + QStringLiteral("\r\r");
    bool store = false;
    if (confirm != password) {
        ui::MsgBox(head + GetLocalText(2048, "New password NOT confirmed. Please re-enter."));
        emptyRow(index);
        txtPassword[index]->setFocus();
        busy_ = false;
        return;
    }
    if (!password.isEmpty()) {
        ui::MsgBox(head + GetLocalText(2047, "New password confirmed."));
        store = true;
    } else {
        store = ui::MsgBox(head + GetLocalText(2045, "No Password has been entered.") + QStringLiteral("\r")
                               + GetLocalText(2046, "Remove previous password and make new password blank ?"),
                           ui::vbYesNo)
                == ui::vbYes;
    }
    if (store) {
        // Read afresh so that log-ons of other computers are kept; only this entry changes.
        QStringList fresh;
        if (!ReadAccounts(path_, fresh))
            fresh = entries_;
        fresh[3 * index + 1] = EncodePassword(password);
        if (WritePasswordFile(path_, fresh))
            entries_ = fresh;
    }
    emptyRow(index);
    cmdOk->setFocus();
    busy_ = false;
}

void frmLogInAdminPassWords::cmdOk_Click()
{
    bool othersMarked = false;
    for (int r = 1; r < kAccountCount; ++r)
        othersMarked = othersMarked || MarkIsSet(entries_.value(3 * r + 2));
    if (chkRemoveLoggedIn->isChecked() && othersMarked) {
        const int answer = ui::MsgBox(
            GetLocalText(2040, "Are you sure you want to remove all logged-in users except Admin ?") + QStringLiteral("\r\r")
                + GetLocalText(
                    2041,
                    "Only do this if all users have actually exited Dorvale and they are erroneously showing as logged on."),
            ui::vbYesNo);
        if (answer == ui::vbYes) {
            QStringList fresh;
            if (!ReadAccounts(path_, fresh))
                fresh = entries_;
            for (int r = 1; r < kAccountCount; ++r)
                fresh[3 * r + 2] = QStringLiteral(" ");
            WritePasswordFile(path_, fresh);
        }
    }
    busy_ = true; // leaving a box while closing stores nothing
    accept();
}

// --- User Summary --------------------------------------------------------------------------

frmLogInPasswords::frmLogInPasswords(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("User Summary"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    AddAccountGrid(this, outer, {"Logged-In", "User Name", "Restrictions"}, lblheader, lblLoggedOn, lblComputerName,
                   [this](int r, QGridLayout& grid) {
                       lblUserName[r] = new QLabel(SummaryCaption(r), this);
                       lblUserName[r]->setObjectName(ui::ArrayName(QStringLiteral("lblUserName"), r));
                       lblRestrictions[r] = new QLabel(AccountRestrictions(r), this);
                       lblRestrictions[r]->setObjectName(ui::ArrayName(QStringLiteral("lblRestrictions"), r));
                       grid.addWidget(lblUserName[r], r + 1, 2);
                       grid.addWidget(lblRestrictions[r], r + 1, 3);
                   });
    cmdOk = CentredButton(this, outer, QStringLiteral("OK"));
    connect(cmdOk, &QPushButton::clicked, this, &frmLogInPasswords::cmdOk_Click);
    formLoad(QStringLiteral("frmLogInPasswords"));
}

void frmLogInPasswords::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1049, "User Summary"));
    const int ids[3] = {1033, 1032, 1026};
    for (int h = 0; h < 3; ++h)
        lblheader[h]->setText(GetLocalText(ids[h]));
    for (int r = 0; r < kAccountCount; ++r) {
        lblUserName[r]->setText(SummaryCaption(r));
        lblRestrictions[r]->setText(AccountRestrictions(r));
    }
    cmdOk->setText(GetLocalText(223, "OK"));
}

void frmLogInPasswords::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (!activated_)
        Form_Activate();
}

void frmLogInPasswords::Form_Activate()
{
    QStringList entries;
    if (!ReadAccounts(PasswordFilePath(gDbPath), entries)) {
        ui::MsgBox(GetLocalText(2042, "User File not accessable !"));
        reject();
        return;
    }
    activated_ = true;
    for (int r = 0; r < kAccountCount; ++r) {
        lblComputerName[r]->clear();
        lblLoggedOn[r]->clear();
        const QString mark = entries[3 * r + 2];
        const bool marked = MarkIsSet(mark);
        if (marked) {
            lblLoggedOn[r]->setText(QStringLiteral("X"));
            lblComputerName[r]->setText(MarkComputer(mark));
        }
        const bool own = marked && r == gUserRow;
        PaintRed(lblUserName[r], own);
        PaintRed(lblRestrictions[r], own);
        PaintRed(lblLoggedOn[r], own);
    }
    cmdOk->setFocus();
}

void frmLogInPasswords::cmdOk_Click()
{
    accept();
}

} // namespace ks
