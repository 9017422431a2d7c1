#include "app/frmSetup.h"

#include "app/InfoDialogs.h"
#include "app/StartOfWork.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/SessionGlobals.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/SystemDatabase.h"
#include "data/UpdateDatabase.h"
#include "data/frmLogIn.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportDatabase.h"

#include <QCloseEvent>
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// Each step of the start-up work is skipped when it fails; the next one runs.
void Step(const std::function<void()>& f)
{
    RunHandledStep(f, GoOnSilently());
}

// The design captions of the welcome panel (English).
const char* const kReady = "You are now ready to setup your Team's Database.";
const char* const kTwoWays = "You have two ways to enter information into your Team's Database:";
const char* const kFirstSteps = "\"What to Do First\"";
const char* const kFollowSteps = "Please follow the steps in the OnLine Help or User Guide under:";
const char* const kWayOpen = "1. Click on 'File' then 'Open/New' Database and enter a Database name.  Then follow the "
                             "instructions in Help or your User Guide to enter your Team, Athletes, and Meets.";
const char* const kWayConvert = "2. To carry on with a database of an older version, click on 'File' then 'Open/New' "
                                "Database and choose it: it is converted to the current format when it opens.";
const char* const kSettingUp = "Setting Up Database for T&&F Kestrun";
const char* const kWelcome = "Welcome to Corvane's T&&F Kestrun";

// Captions written with "&&" for a literal ampersand show one where no access key is drawn.
QString Plain(const QString& caption)
{
    return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int MarkIndex(int row)
{
    return 3 * row + 2;
}

QLabel* WelcomeLabel(const char* name, int index, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(ui::ArrayName(QString::fromLatin1(name), index));
    l->setWordWrap(true);
    return l;
}

} // namespace

frmSetup::frmSetup(QWidget* parent) : ui::Dialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Kestrun"));
    auto* lay = new QVBoxLayout(this);
    SSPanel1 = new ui::Panel3D(this, QStringLiteral("SSPanel1"));
    SSPanel1->setMinimumHeight(ui::TwipsToPixelsY(500));
    SSPanel1->setCaption(Plain(QString::fromLatin1(kSettingUp)));
    lay->addWidget(SSPanel1);

    SSFKSII = new QGroupBox(this);
    SSFKSII->setObjectName(QStringLiteral("SSFKSII"));
    auto* frame = new QVBoxLayout(SSFKSII);
    Label1[0] = WelcomeLabel("Label1", 0, QString::fromLatin1(kReady), SSFKSII);
    Label1[1] = WelcomeLabel("Label1", 1, QString::fromLatin1(kTwoWays), SSFKSII);
    lblInfo[2] = WelcomeLabel("lblInfo", 2, QString::fromLatin1(kWayOpen), SSFKSII);
    lblInfo[3] = WelcomeLabel("lblInfo", 3, Plain(QString::fromLatin1(kWayConvert)), SSFKSII);
    lblDBName[3] = WelcomeLabel("lblDBName", 3, QString::fromLatin1(kFollowSteps), SSFKSII);
    lblDBName[2] = WelcomeLabel("lblDBName", 2, QString::fromLatin1(kFirstSteps), SSFKSII);
    for (QLabel* l : {Label1[0], Label1[1], lblInfo[2], lblInfo[3], lblDBName[3], lblDBName[2]})
        frame->addWidget(l);
    lay->addWidget(SSFKSII);
    SSFKSII->hide();

    cmdDone[0] = new QPushButton(QStringLiteral("OK"), this);
    cmdDone[0]->setObjectName(ui::ArrayName(QStringLiteral("cmdDone"), 0));
    lay->addWidget(cmdDone[0], 0, Qt::AlignHCenter);
    cmdDone[0]->hide();
    connect(cmdDone[0], &QPushButton::clicked, this, [this] { cmdDone_Click(0); });
    setFixedWidth(ui::TwipsToPixelsX(6000));

    formLoad(QStringLiteral("frmSetup"));
}

void frmSetup::LoadFormStrings()
{
    auto set = [](QLabel* l, const QString& text) {
        if (!text.isEmpty())
            l->setText(Plain(text));
    };
    const QString ok = GetLocalText(223, "OK");
    if (!ok.isEmpty())
        cmdDone[0]->setText(ok);
    set(Label1[0], GetLocalText(828, kReady));
    set(Label1[1], GetLocalText(823, kTwoWays));
    set(lblDBName[2], GetLocalText(825, kFirstSteps));
    set(lblDBName[3], GetLocalText(824, kFollowSteps));
    set(lblInfo[2], GetLocalText(827, kWayOpen));
    set(lblInfo[3], GetLocalText(826, kWayConvert));
    // While the work runs the panel tells its step; before it, and on the welcome panel, it
    // carries the title.
    const bool welcome = SSFKSII->isVisibleTo(this);
    if (welcome || !activated_) {
        const QString panel = welcome ? GetLocalText(3406, kWelcome) : GetLocalText(822, kSettingUp);
        if (!panel.isEmpty())
            SSPanel1->setCaption(Plain(panel));
    }
}

bool frmSetup::GetNetworkLoginOption()
{
    // Without a readable reminders row the network log-in stays on, as in a new system database.
    return IgnoreFailureOr(false, [] {
        db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("select * from reminders"), db::dbOpenSnapshot);
        if (rs.Eof())
            return false;
        return rs.Value(QStringLiteral("DisableNetworkLogin")).nzBool();
    });
}

void frmSetup::CheckAllTables()
{
    SSPanel1->setCaption(GetLocalText(2714, "Checking System Tables"));
    ui::DoEvents();
    if (!OpenSystemDatabase())
        ui::MsgBox(GetLocalText(2715, "Error Checking System Tables"), ui::vbOKOnly);
    if (!CheckReportDatabase(SSPanel1))
        ui::MsgBox(GetLocalText(2716, "Error checking Report Tables"), ui::vbOKOnly);
    LoadRecentDatabases();
}

void frmSetup::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    Form_Activate();
}

void frmSetup::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    bool tablesChecked = false;
    if (!FromOpen) {
        Step([] { gRevisionDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified(); });
        Step([this] { CheckAllTables(); });
        tablesChecked = true;
    }
    if (!QFileInfo(DataFolderPath()).isDir()) {
        firstRun(tablesChecked);
        return;
    }
    logInAndOpen();
    finish();
}

void frmSetup::firstRun(bool tablesChecked)
{
    Step([] {
        gDataDir = DataFolderPath();
        QDir().mkpath(gDataDir);
    });
    // At start-up the tables were checked a moment ago; the check is not repeated.
    if (!tablesChecked)
        Step([this] { CheckAllTables(); });
    // Nothing is opened in this run. A database still open from before stays the current one.
    if (gDbOpen && gDb.IsOpen()) {
        gDbPath = gDb.Name();
    } else {
        gDbPath.clear();
        gDbOpen = false;
    }
    Step([] { EnableFileMenu(false); });
    SSFKSII->show();
    cmdDone[0]->show();
    SSPanel1->setCaption(Plain(GetLocalText(3406, kWelcome)));
    adjustSize();
    if (QWidget* main = gShell.window.data()) {
        const QRect m = main->frameGeometry();
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
    gSingleUser = true;
}

void frmSetup::logInAndOpen()
{
    Step([this] { gNetLoginDisabled = GetNetworkLoginOption(); });
    // Without a recent database there is nobody to log on and no password file to read.
    if (gDbPath.isEmpty()) {
        gSingleUser = true;
        return;
    }
    Step([this] {
        const PasswordFile file = LoadPasswordFile(gDbPath);
        passwordFilePath_ = file.path;
        passwordLines_ = file.entries;
    });
    while (passwordLines_.size() < kPasswordEntries)
        passwordLines_.append(QString());
    if (gComputerName.isEmpty())
        gComputerName = GetComputerName();

    int method = 2;
    Step([&] {
        frmLogIn login(this);
        login.CurrentDatabase = gDbPath;
        login.PassWordArray = passwordLines_;
        // A log-in that was not completed opens nothing.
        method = ui::ShowModal(login) == QDialog::Accepted ? login.OPenDataBaseMethod : 2;
        gSingleUser = method == 0;
        gUserName = login.UserName;
        gUserRow = std::clamp(login.UserRow, 0, kAccountCount - 1);
        SetUserLevel(gUserRow);
        passwordLines_[MarkIndex(gUserRow)] = QStringLiteral("X") + gComputerName;
        if (login.BadUser >= 1 && login.BadUser < kAccountCount)
            passwordLines_[MarkIndex(login.BadUser)].clear();
    });

    if (method == 2) {
        // Nothing is opened: the database open before is let go as well.
        CloseCurrentDB();
        gDbOpen = false;
        ui::DoEvents();
        gDbPath.clear();
        gSingleUser = true;
        return;
    }

    SSPanel1->setCaption(GetLocalText(2718, "Opening Database..."));
    ui::DoEvents();
    // A failure past OpenLocalDB's own messages counts as a refusal: no database is open.
    const bool opened = IgnoreFailureOr(false, [] { return OpenLocalDB(false); });
    if (!opened) {
        gDbPath.clear();
        // Nobody is logged on to a database that did not open: a mark left here would keep the
        // account blocked for every other computer.
        passwordLines_[MarkIndex(gUserRow)] = QStringLiteral(" ");
    } else {
        Step([] { UpdateDatabase(); });
        SSPanel1->setCaption(GetLocalText(2719, "Applying Favorite Settings..."));
        Step([] { LoadSessionGlobals(); });
    }
    if (!passwordFilePath_.isEmpty())
        Step([this] { WritePasswordFile(passwordFilePath_, passwordLines_); });
}

void frmSetup::finish()
{
    // The work runs while the dialog is being shown; it closes once its modal run has begun.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) {
                activated_ = false;
                done(QDialog::Accepted);
            }
        },
        Qt::QueuedConnection);
}

void frmSetup::cmdDone_Click(int)
{
    activated_ = false;
    done(QDialog::Accepted);
}

void frmSetup::closeEvent(QCloseEvent* event)
{
    activated_ = false;
    ui::Dialog::closeEvent(event);
}

void ShowSetupDialog(bool fromOpen)
{
    frmSetup dialog(gShell.window.data());
    dialog.FromOpen = fromOpen;
    ui::ShowModal(dialog);
}

} // namespace ks
