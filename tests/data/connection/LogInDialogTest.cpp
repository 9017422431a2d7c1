// The log-in dialog and the account dialogs, driven through their controls with the test host.
#include "fixtures/ConnectionFixture.h"

#include "common/Drive.h"
#include "data/PasswordBox.h"
#include "data/frmLogIn.h"
#include "data/frmLogInPasswords.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ks;
using ks::test::ConnectionTest;
using ks::test::leave;

namespace {

// The dialogs run modally, so each test queues its answers and a callback on the host first, lets
// the show call block until the dialog closes, and then checks the dialog's public results and the
// collected messages. The entries form nine rows of three: for row r, index 3*r is the name, 3*r+1
// the password and 3*r+2 the log-on mark. A mark is an X followed by a computer name, and XHOSTA
// is this computer's own.
class LogInTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // The path has to be set before loading, because the password file's name is derived from
        // it. Loading also creates the file with its default accounts when there is none, so the
        // tests start without passwords or marks.
        gDbPath = homeFile(QStringLiteral("Team.mdb"));
        file = LoadPasswordFile(gDbPath);
    }
    // Runs the dialog over the current entries; DRIVE acts as the person.
    void run(frmLogIn& dlg, const std::function<void(frmLogIn&)>& drive)
    {
        dlg.PassWordArray = file.entries;
        dlg.CurrentDatabase = gDbPath;
        // Queued before ShowModal, which returns only after the dialog has closed. The visibility
        // test skips the drive for a dialog that closes by itself, so a test that depends on the
        // drive having run must record that itself.
        host.queueModal([&](QDialog&) {
            if (dlg.isVisible())
                drive(dlg);
        });
        ui::ShowModal(dlg);
    }
    PasswordFile file;
};

TEST_F(LogInTest, NobodyElseOnPreselectsAdminSingleUser)
{
    file.entries[1] = EncodePassword(QStringLiteral("BOSS1"));
    frmLogIn dlg;
    run(dlg, [](frmLogIn& d) {
        EXPECT_TRUE(d.optOpenDatabaseMethod[0]->isChecked());
        EXPECT_TRUE(d.OptUserName[0]->isChecked());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Log-In to:  ") + gDbPath);
        // The box drops the space and the hyphen and letter case does not count, so the seven
        // typed characters leave five, shown as five stars, and match the stored password. Return
        // then acts as the OK button.
        QTest::keyClicks(d.txtPassword[0], QStringLiteral("bo ss-1"));
        EXPECT_EQ(d.txtPassword[0]->text(), QStringLiteral("*****"));
        QTest::keyClick(d.txtPassword[0], Qt::Key_Return);
    });
    EXPECT_EQ(dlg.OPenDataBaseMethod, 0);
    EXPECT_EQ(dlg.UserRow, 0);
    EXPECT_EQ(dlg.UserName, QStringLiteral("Admin"));
    // -1 means that no other row carries a leftover mark of this computer.
    EXPECT_EQ(dlg.BadUser, -1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LogInTest, WrongPasswordEmptiesTheBoxAndStays)
{
    // 3 * 2 + 1 = 7, the password of row 2. The answers below are used up in the order in which
    // the boxes appear.
    file.entries[3 * 2 + 1] = EncodePassword(QStringLiteral("C2"));
    host.queueAnswer(ui::vbOK); // the wrong password
    host.queueAnswer(ui::vbOK); // single-user for a coach
    frmLogIn dlg;
    run(dlg, [](frmLogIn& d) {
        d.OptUserName[2]->click();
        EXPECT_TRUE(d.optOpenDatabaseMethod[1]->isChecked()); // a coach works shared
        QTest::keyClicks(d.txtPassword[2], QStringLiteral("C3"));
        QTest::keyClicks(d.txtPassword[4], QStringLiteral("ZZ")); // not the chosen row: no trace
        EXPECT_TRUE(d.txtPassword[4]->text().isEmpty());
        d.cmdOk->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtPassword[2]->text().isEmpty());
        QTest::keyClicks(d.txtPassword[2], QStringLiteral("c2"));
        // Moving to another row empties the box of the row that is left, so the coach's password,
        // though typed correctly, has to be typed again after coming back.
        d.OptUserName[0]->click(); // the administrator keeps the method
        EXPECT_TRUE(d.optOpenDatabaseMethod[1]->isChecked());
        EXPECT_TRUE(d.txtPassword[2]->text().isEmpty());
        d.OptUserName[2]->click();
        QTest::keyClicks(d.txtPassword[2], QStringLiteral("c2"));
        d.optOpenDatabaseMethod[0]->setChecked(true);
        // The refusal only moves the method back to shared. The password stays in its box, which
        // is why the next OK succeeds without more typing and without a third message.
        d.cmdOk->click(); // single-user is for the administrator only
        EXPECT_TRUE(d.optOpenDatabaseMethod[1]->isChecked());
        d.cmdOk->click();
    });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Invalid password, please re-enter."),
                                       QStringLiteral("Only Admin can open in Single-User mode.")}));
    EXPECT_EQ(dlg.OPenDataBaseMethod, 1);
    EXPECT_EQ(dlg.UserRow, 2);
    // The default file writes coach names without a space (row 1 is Coach1), so the name handed
    // back is not the stored spelling.
    EXPECT_EQ(dlg.UserName, QStringLiteral("Coach 2"));
}

TEST_F(LogInTest, OtherComputersBlockTheirAccountsAndSingleUser)
{
    // Index 5 is the mark of row 1, and index 11 below is the mark of row 3. The dialog splits a
    // mark into its X and the computer name and shows them in separate labels.
    file.entries[3 * 1 + 2] = QStringLiteral("XHOSTB");
    file.entries[3 * 3 + 2] = QStringLiteral("Xhosta"); // other capitals: another computer
    host.queueAnswer(ui::vbOK);
    frmLogIn dlg;
    run(dlg, [](frmLogIn& d) {
        EXPECT_EQ(d.lblLoggedOn[1]->text(), QStringLiteral("X"));
        EXPECT_EQ(d.lblComputerName[1]->text(), QStringLiteral("HOSTB"));
        EXPECT_FALSE(d.OptUserName[1]->isEnabled());
        EXPECT_FALSE(d.OptUserName[3]->isEnabled());
        EXPECT_TRUE(d.optOpenDatabaseMethod[1]->isChecked());
        // Nobody is preselected while another computer is on, so the administrator is chosen by
        // hand. He has no password here, and OK gets as far as the check of the method.
        d.OptUserName[0]->click();
        d.optOpenDatabaseMethod[0]->setChecked(true);
        d.cmdOk->click();
        EXPECT_TRUE(d.optOpenDatabaseMethod[1]->isChecked());
        d.cmdOk->click();
    });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), QStringLiteral("There is already another user logged on to ") + gDbPath
                                      + QStringLiteral(".\rSingle-User mode is not possible at this time."));
    EXPECT_EQ(dlg.OPenDataBaseMethod, 1);
}

TEST_F(LogInTest, StaleMarksOfThisComputer)
{
    const struct {
        // Rows that carry this computer's mark before the dialog opens. Choosing the marked row
        // itself leaves badUser at -1, choosing another row reports the leftover one, and with
        // rows 2 and 6 marked while 4 is chosen the later one, 6, is reported.
        std::vector<int> marked;
        int row;
        int badUser;
    } cases[] = {{{3}, 3, -1}, {{3}, 5, 3}, {{2, 6}, 4, 6}};
    for (const auto& c : cases) {
        // Each case works on its own copy, so marks from one case cannot reach the next.
        PasswordFile f = file;
        for (int r : c.marked)
            f.entries[3 * r + 2] = QStringLiteral("XHOSTA");
        frmLogIn dlg;
        dlg.PassWordArray = f.entries;
        dlg.CurrentDatabase = gDbPath;
        const int row = c.row;
        host.queueModal([&dlg, row](QDialog&) {
            dlg.OptUserName[row]->click();
            dlg.cmdOk->click();
        });
        ui::ShowModal(dlg);
        EXPECT_EQ(dlg.UserRow, c.row);
        EXPECT_EQ(dlg.BadUser, c.badUser) << c.row;
        EXPECT_EQ(dlg.lblLoggedOn[c.marked.front()]->text(), QString()); // this computer's marks are not shown
    }
}

TEST_F(LogInTest, NetworkLoginDisabledClosesByItself)
{
    gNetLoginDisabled = true;
    {
        frmLogIn dlg;
        dlg.PassWordArray = file.entries;
        // No modal callback is queued, so the dialog has to finish without being driven. It
        // accepts with single-user mode and row 0, but leaves the user name empty.
        ui::ShowModal(dlg);
        EXPECT_EQ(dlg.OPenDataBaseMethod, 0);
        EXPECT_EQ(dlg.UserRow, 0);
        EXPECT_TRUE(dlg.UserName.isEmpty());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    // With another computer on, it is shown.
    file.entries[5] = QStringLiteral("XHOSTB");
    frmLogIn dlg;
    // Needed because run() skips the drive silently when the dialog is not visible; without the
    // flag, a dialog that closed by itself would not be noticed here.
    bool shown = false;
    run(dlg, [&](frmLogIn& d) {
        shown = true;
        d.close();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg.OPenDataBaseMethod, 2); // the close box means "do not open"
}

TEST_F(LogInTest, NoAccountChosenIsRefused)
{
    // A mark of another computer keeps the dialog from preselecting the administrator, so the
    // first OK finds no row chosen.
    file.entries[3 * 1 + 2] = QStringLiteral("XHOSTB");
    host.queueAnswer(ui::vbOK);
    frmLogIn dlg;
    run(dlg, [](frmLogIn& d) {
        d.cmdOk->click();
        EXPECT_TRUE(d.isVisible());
        // Method 2 means "do not open" and needs no account, so the same OK button now closes the
        // dialog.
        d.optOpenDatabaseMethod[2]->setChecked(true);
        d.cmdOk->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Please select a User Name by clicking a radio button next to an available User Name.")});
    EXPECT_EQ(dlg.OPenDataBaseMethod, 2);
}

TEST_F(LogInTest, AdministratorSetsAndRemovesPasswords)
{
    file.entries[3 * 2 + 2] = QStringLiteral("XHOSTB");
    file.entries[3 * 8 + 2] = QStringLiteral("XHOSTC");
    file.entries[2] = QStringLiteral("XHOSTA");
    // This dialog is given no entries; it works on the file, so the marks must be on disk before
    // it opens.
    ASSERT_TRUE(WritePasswordFile(file.path, file.entries));
    frmLogInAdminPassWords dlg;
    host.queueAnswer(ui::vbOK);  // confirmed
    host.queueAnswer(ui::vbOK);  // not confirmed
    host.queueAnswer(ui::vbNo);  // blank: keep the old one
    host.queueAnswer(ui::vbYes); // clear the marks
    host.queueModal([&dlg](QDialog&) {
        // The confirmation is checked once the focus has gone on to the next control.
        auto leaveConfirm = [&dlg](int row) {
            leave(dlg, "txtConfirm", row);
            // Lets the postponed check run now. Otherwise its message and the emptied boxes would
            // come after the lines that depend on them.
            QCoreApplication::processEvents();
        };
        ASSERT_TRUE(dlg.Activated());
        EXPECT_FALSE(dlg.OptUserName[2]->isEnabled()); // logged on: locked
        EXPECT_TRUE(dlg.OptUserName[0]->isEnabled());  // the administrator's own row stays usable
        EXPECT_EQ(dlg.lblComputerName[8]->text(), QStringLiteral("HOSTC"));
        dlg.OptUserName[4]->click();
        // The two spellings differ only in letter case and count as equal, so the first queued
        // answer belongs to the "confirmed" box.
        QTest::keyClicks(dlg.txtPassword[4], QStringLiteral("new4"));
        QTest::keyClicks(dlg.txtConfirm[4], QStringLiteral("NEW4"));
        leaveConfirm(4);
        dlg.OptUserName[5]->click();
        QTest::keyClicks(dlg.txtPassword[5], QStringLiteral("abc"));
        QTest::keyClicks(dlg.txtConfirm[5], QStringLiteral("abd"));
        // Backspace turns abd into ab and leaves the password box alone. The x typed afterwards
        // makes abx, which still differs from abc, so leaving the box reports a mismatch and
        // empties the password.
        QTest::keyClick(dlg.txtConfirm[5], Qt::Key_Backspace);
        EXPECT_EQ(dlg.txtPassword[5]->text(), QStringLiteral("***"));
        EXPECT_EQ(dlg.txtConfirm[5]->text(), QStringLiteral("**"));
        QTest::keyClicks(dlg.txtConfirm[5], QStringLiteral("x"));
        leaveConfirm(5);
        EXPECT_TRUE(dlg.txtPassword[5]->text().isEmpty());
        // Row 4 is chosen again with its boxes blank, which raises the question about removing its
        // password. The queued No keeps the one confirmed earlier, as the check of back[13]
        // proves.
        dlg.OptUserName[4]->click();
        leaveConfirm(4);
        dlg.chkRemoveLoggedIn->setChecked(true);
        dlg.cmdOk->click();
    });
    ui::ShowModal(dlg);
    const QStringList back = ReadPasswordFile(file.path);
    // Index 13 is 3 * 4 + 1, the password of row 4, and 16 is that of row 5. Indexes 2, 8 and 26
    // are the marks of rows 0, 2 and 8.
    EXPECT_TRUE(CheckPassword(4, QStringLiteral("NEW4"), back[13]));
    EXPECT_TRUE(back[16].isEmpty());
    EXPECT_EQ(back[2], QStringLiteral("XHOSTA")); // the administrator's mark stays
    EXPECT_TRUE(back[8].isEmpty());
    EXPECT_TRUE(back[26].isEmpty());
    const QStringList m = messages();
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], QStringLiteral("User:  Coach 4\r\rNew password confirmed."));
    EXPECT_EQ(m[1], QStringLiteral("User:  Coach 5\r\rNew password NOT confirmed. Please re-enter."));
    EXPECT_TRUE(m[2].endsWith(QStringLiteral("Remove previous password and make new password blank ?")));
    EXPECT_TRUE(m[3].startsWith(QStringLiteral("Are you sure you want to remove all logged-in users except Admin ?")));
    EXPECT_TRUE(host.drained());
}

TEST_F(LogInTest, SummaryShowsWhoIsOnAndMissingFileCloses)
{
    file.entries[3 * 4 + 2] = QStringLiteral("XHOSTA");
    file.entries[3 * 6 + 2] = QStringLiteral("XHOSTB");
    ASSERT_TRUE(WritePasswordFile(file.path, file.entries));
    // The summary paints the name in this row red. Row 6 belongs to another computer and must stay
    // unpainted although it is logged on too.
    gUserRow = 4;
    {
        frmLogInPasswords dlg;
        host.queueModal([&dlg](QDialog&) {
            EXPECT_EQ(dlg.lblLoggedOn[6]->text(), QStringLiteral("X"));
            EXPECT_EQ(dlg.lblComputerName[6]->text(), QStringLiteral("HOSTB"));
            EXPECT_TRUE(dlg.lblUserName[4]->styleSheet().contains(QStringLiteral("red")));
            EXPECT_FALSE(dlg.lblUserName[6]->styleSheet().contains(QStringLiteral("red")));
            EXPECT_EQ(dlg.lblUserName[6]->text(), QStringLiteral("Reports 1"));
            dlg.cmdOk->click();
        });
        ui::ShowModal(dlg);
        EXPECT_TRUE(messages().isEmpty());
    }
    QFile::remove(file.path);
    // One answer for each of the two dialogs. No modal callback is queued, so both must report the
    // missing file and close by themselves.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    frmLogInPasswords summary;
    ui::ShowModal(summary);
    frmLogInAdminPassWords admin;
    ui::ShowModal(admin);
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("User File not accessable !"), QStringLiteral("User File not accessable !")}));
    EXPECT_FALSE(admin.Activated());
}

} // namespace
