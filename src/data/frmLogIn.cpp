#include "data/frmLogIn.h"

#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/AccountGrid.h"
#include "data/PasswordBox.h"
#include "data/PasswordFile.h"
#include "platform/ui/Host.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ks {

frmLogIn::frmLogIn(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Log-In"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    AddAccountGrid(this, outer, {"Logged-In", "User Name", "Password", "Restrictions"}, lblheader, lblLoggedOn, lblComputerName,
                   [this](int r, QGridLayout& grid) {
                       OptUserName[r] = new QRadioButton(AccountCaption(r), this);
                       OptUserName[r]->setObjectName(ui::ArrayName(QStringLiteral("OptUserName"), r));
                       OptUserName[r]->setAutoExclusive(true);
                       txtPassword[r] = new PasswordBox(this);
                       txtPassword[r]->setObjectName(ui::ArrayName(QStringLiteral("txtPassword"), r));
                       lblRestrictions[r] = new QLabel(AccountRestrictions(r), this);
                       lblRestrictions[r]->setObjectName(ui::ArrayName(QStringLiteral("lblRestrictions"), r));
                       grid.addWidget(OptUserName[r], r + 1, 2);
                       grid.addWidget(txtPassword[r], r + 1, 3);
                       grid.addWidget(lblRestrictions[r], r + 1, 4);
                       PasswordBox* box = txtPassword[r];
                       box->acceptsKeys = [this, r] { return OptUserName[r]->isChecked(); };
                       box->onEnter = [this] { cmdOk_Click(); };
                       connect(OptUserName[r], &QRadioButton::clicked, this, [this, r] { OptUserName_Click(r); });
                   });

    fraOpenDatabase = new QGroupBox(QStringLiteral("Open Database Method"), this);
    fraOpenDatabase->setObjectName(QStringLiteral("fraOpenDatabase"));
    auto* methods = new QHBoxLayout(fraOpenDatabase);
    const char* methodNames[3] = {"Single User", "Multi User", "Do Not Open Database"};
    for (int m = 0; m < 3; ++m) {
        optOpenDatabaseMethod[m] = new QRadioButton(QString::fromLatin1(methodNames[m]), fraOpenDatabase);
        optOpenDatabaseMethod[m]->setObjectName(ui::ArrayName(QStringLiteral("optOpenDatabaseMethod"), m));
        methods->addWidget(optOpenDatabaseMethod[m]);
    }
    outer->addWidget(fraOpenDatabase);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOk);
    bottom->addStretch();
    outer->addLayout(bottom);
    connect(cmdOk, &QPushButton::clicked, this, &frmLogIn::cmdOk_Click);

    formLoad(QStringLiteral("frmLogIn"));
}

void frmLogIn::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1024, "Log-In"));
    const int headerIds[4] = {1033, 1032, 1031, 1026};
    for (int h = 0; h < 4; ++h)
        lblheader[h]->setText(GetLocalText(headerIds[h]));
    fraOpenDatabase->setTitle(GetLocalText(1027, "Open Database Method"));
    optOpenDatabaseMethod[0]->setText(GetLocalText(1030, "Single User"));
    optOpenDatabaseMethod[1]->setText(GetLocalText(1029, "Multi User"));
    optOpenDatabaseMethod[2]->setText(GetLocalText(1028, "Do Not Open Database"));
    for (int r = 0; r < kAccountCount; ++r) {
        OptUserName[r]->setText(AccountCaption(r));
        lblRestrictions[r]->setText(AccountRestrictions(r));
    }
    cmdOk->setText(GetLocalText(223, "OK"));
    if (loaded_)
        setWindowTitle(GetLocalText(2039, "Log-In to:  ") + CurrentDatabase);
}

void frmLogIn::Form_Load()
{
    loaded_ = true;
    while (PassWordArray.size() < kPasswordEntries)
        PassWordArray.append(QString());
    setWindowTitle(GetLocalText(2039, "Log-In to:  ") + CurrentDatabase);
    for (PasswordBox* box : txtPassword)
        box->clearTyped();
    loggedElsewhere_ = 0;
    BadUser = -1;
    for (int r = 0; r < kAccountCount; ++r) {
        lblComputerName[r]->clear();
        lblLoggedOn[r]->clear();
        const QString mark = PassWordArray[3 * r + 2];
        if (!MarkIsSet(mark))
            continue;
        const QString computer = MarkComputer(mark);
        if (computer != gComputerName) {
            lblLoggedOn[r]->setText(QStringLiteral("X"));
            lblComputerName[r]->setText(computer);
            OptUserName[r]->setEnabled(false);
            ++loggedElsewhere_;
        } else {
            BadUser = r; // left by this computer; the highest such row is reported
        }
    }
    if (loggedElsewhere_ > 0) {
        optOpenDatabaseMethod[1]->setChecked(true);
    } else {
        optOpenDatabaseMethod[0]->setChecked(true);
        quiet_ = true;
        OptUserName[0]->setChecked(true);
        OptUserName_Click(0);
        quiet_ = false;
    }
}

void frmLogIn::Form_Activate()
{
    if (loggedElsewhere_ == 0 && gNetLoginDisabled) {
        OPenDataBaseMethod = 0;
        UserRow = 0;
        UserName.clear();
        finished_ = true;
        accept();
    }
}

void frmLogIn::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (!loaded_) {
        Form_Load();
        Form_Activate();
    }
}

void frmLogIn::OptUserName_Click(int index)
{
    if (quiet_)
        return;
    if (index >= 1)
        optOpenDatabaseMethod[1]->setChecked(true);
    for (PasswordBox* box : txtPassword)
        box->clearTyped();
    txtPassword[index]->setFocus();
}

int frmLogIn::selectedAccount() const
{
    for (int r = 0; r < kAccountCount; ++r)
        if (OptUserName[r]->isChecked())
            return r;
    return -1;
}

void frmLogIn::cmdOk_Click()
{
    if (finished_)
        return;
    if (!optOpenDatabaseMethod[2]->isChecked()) {
        const int row = selectedAccount();
        if (row < 0) {
            ui::MsgBox(
                GetLocalText(2031, "Please select a User Name by clicking a radio button next to an available User Name."));
            return;
        }
        UserName = OptUserName[row]->text();
        UserRow = row;
        if (!CheckPassword(row, txtPassword[row]->typed(), PassWordArray.value(3 * row + 1))) {
            ui::MsgBox(GetLocalText(2032, "Invalid password, please re-enter."));
            txtPassword[row]->clearTyped();
            txtPassword[row]->setFocus();
            return;
        }
        if (optOpenDatabaseMethod[0]->isChecked() && row != 0) {
            ui::MsgBox(GetLocalText(2033, "Only Admin can open in Single-User mode."));
            optOpenDatabaseMethod[1]->setChecked(true);
            return;
        }
        if (optOpenDatabaseMethod[0]->isChecked() && loggedElsewhere_ > 0) {
            ui::MsgBox(GetLocalText(2034, "There is already another user logged on to ") + CurrentDatabase + QStringLiteral(".\r")
                       + GetLocalText(2035, "Single-User mode is not possible at this time."));
            optOpenDatabaseMethod[1]->setChecked(true);
            return;
        }
        const QString openIn = GetLocalText(2036, "Open in ") + QStringLiteral("&");
        if (optOpenDatabaseMethod[1]->isChecked()) {
            OPenDataBaseMethod = 1;
            SetModeMenuCaption(openIn + GetLocalText(2037, "Single-User Mode"));
        } else {
            OPenDataBaseMethod = 0;
            SetModeMenuCaption(openIn + GetLocalText(2038, "Multi-User Mode"));
        }
    } else {
        OPenDataBaseMethod = 2;
    }
    if (BadUser == UserRow)
        BadUser = -1;
    finished_ = true;
    accept();
}

void frmLogIn::closeBox()
{
    if (finished_)
        return;
    optOpenDatabaseMethod[2]->setChecked(true);
    cmdOk_Click();
}

void frmLogIn::closeEvent(QCloseEvent* event)
{
    closeBox();
    event->accept();
}

void frmLogIn::reject()
{
    closeBox();
    if (!finished_)
        ui::Dialog::reject();
}

} // namespace ks
