#include "common/TestHome.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace ks::ui;
using ks::test::ProgramFolderTest;

TEST(HostTest, StyleValuesDecodeToButtonsIconsAndDefaults)
{
    struct Case {
        int style;
        Buttons buttons;
        Icon icon;
        QList<int> answers;
        int def;
        int esc;
    };
    const Case cases[] = {
        {0, Buttons::OK, Icon::None, {vbOK}, vbOK, vbOK},
        {18, Buttons::AbortRetryIgnore, Icon::Critical, {vbAbort, vbRetry, vbIgnore}, vbAbort, 0},
        {50, Buttons::AbortRetryIgnore, Icon::Exclamation, {vbAbort, vbRetry, vbIgnore}, vbAbort, 0},
        {49, Buttons::OKCancel, Icon::Exclamation, {vbOK, vbCancel}, vbOK, vbCancel},
        {48, Buttons::OK, Icon::Exclamation, {vbOK}, vbOK, vbOK},
        {53, Buttons::RetryCancel, Icon::Exclamation, {vbRetry, vbCancel}, vbRetry, vbCancel},
        {vbYesNo + vbQuestion + vbDefaultButton2, Buttons::YesNo, Icon::Question, {vbYes, vbNo}, vbNo, vbNo},
        // clang-format off
        {vbYesNoCancel + vbInformation + vbDefaultButton3, Buttons::YesNoCancel, Icon::Information,
         {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        // clang-format on
        {vbOKOnly + vbDefaultButton3, Buttons::OK, Icon::None, {vbOK}, vbOK, vbOK}, // default past the set
    };
    for (const Case& c : cases) {
        const MessageRequest r = MessageRequest::fromStyle(QStringLiteral("t"), c.style);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.answers(), c.answers);
        EXPECT_EQ(r.defaultAnswer(), c.def);
        EXPECT_EQ(r.escapeAnswer(), c.esc);
    }
}

TEST(HostTest, ScriptedAnswersAreRecordedWithWhatThePersonSaw)
{
    ScopedTestHost h;
    h.queueAnswer(vbRetry);
    EXPECT_EQ(MsgBox(QStringLiteral("Data error."), 50, QStringLiteral("Program Error")), vbRetry);
    EXPECT_EQ(MsgBox(QStringLiteral("Saved.")), vbOK); // nothing queued: the default, marked unscripted
    ASSERT_EQ(h.prompts().size(), 2);
    EXPECT_EQ(h.prompts()[0].title, "Program Error");
    EXPECT_EQ(h.prompts()[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(h.prompts()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(h.prompts()[0].scripted);
    EXPECT_EQ(h.last().title, ProgramTitle()); // no title of its own: the program's
    EXPECT_EQ(h.unscripted(), 1);
    EXPECT_TRUE(h.drained());
    Beep();
    EXPECT_EQ(h.last().kind, PromptKind::Beep);
    EXPECT_EQ(&host(), static_cast<Host*>(&h));
    h.acceptUnscripted(); // the unscripted box was this test's subject
}

// Production code never answers for the person: with no host installed the real dialogs show, on
// the offscreen platform too.
TEST(HostTest, WithNoHostInstalledTheQtHostAnswers)
{
    Host* const installed = setHost(nullptr);
    EXPECT_NE(dynamic_cast<QtHost*>(&host()), nullptr);
    setHost(installed);
    EXPECT_EQ(&host(), installed);
}

// A host installed for a while gives way to the one before it.
TEST(HostTest, ScopedHostsNestAndHandTheirPromptsToTheOuterOne)
{
    ScopedTestHost outer;
    {
        ScopedTestHost inner;
        EXPECT_EQ(&host(), static_cast<Host*>(&inner));
        inner.queueAnswer(vbYes);
        MsgBox(QStringLiteral("Inner."), vbYesNo);
    }
    EXPECT_EQ(&host(), static_cast<Host*>(&outer));
    ASSERT_EQ(outer.prompts().size(), 1);
    EXPECT_EQ(outer.last().text, QStringLiteral("Inner."));
    EXPECT_EQ(outer.unscripted(), 0);
}

TEST(HostTest, InputBoxCancelAndEmptyBothGiveEmptyTextAndQuotesPassThrough)
{
    ScopedTestHost h;
    h.queueInput(std::nullopt);
    h.queueInput(QString());
    h.queueInput(QStringLiteral("O'Neil"));
    EXPECT_EQ(InputBox(QStringLiteral("Enter the Name to look for: ")), QString());
    EXPECT_EQ(InputBox(QStringLiteral("Enter the Name to look for: ")), QString());
    EXPECT_EQ(InputBox(QStringLiteral("Enter the Name to look for: ")), QStringLiteral("O'Neil"));
    EXPECT_EQ(h.last().title, ProgramTitle());
    EXPECT_EQ(h.last().text, "Enter the Name to look for: ");
}

TEST(HostTest, ShowModalRunsTheHandlerOnTheShownDialogAndReturnsItsResult)
{
    ScopedTestHost h;
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmExportFile"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    bool shownDuringHandler = false;
    h.queueModal([&](QDialog& d) {
        shownDuringHandler = d.isVisible();
        ok->click();
    });
    EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(shownDuringHandler);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected); // nothing queued: closed as by the close box
    EXPECT_EQ(h.prompts(PromptKind::Modal).size(), 2);
    EXPECT_EQ(h.last().text, "frmExportFile");
    EXPECT_EQ(h.unscripted(), 1);
    h.acceptUnscripted(); // the unscripted dialog was this test's subject
}

// Under a window manager the title bar is part of the window: a window is placed so that its frame,
// title bar and all, lies in the main window's work area (below its menu and tool bars).
TEST(HostTest, PlacedWindowsKeepTheirTitleBarInTheWorkArea)
{
    const QRect area(0, 60, 1366, 680);  // below the main window's menu and tool bars
    const QRect screen(0, 0, 1366, 768); // the screen's available area
    const QMargins frame(1, 22, 1, 1);   // a title bar 22 high
    const struct {
        const char* what;
        QSize client;
        Placement how;
        QRect placed; // the client rectangle
    } cases[] = {
        {"a small dialog is centred, its title bar inside", {400, 300}, Placement::Centre, {483, 260, 400, 300}},
        {"one that just fits starts at the area's top, frame included", {1364, 657}, Placement::Centre, {1, 82, 1364, 657}},
        {"one pixel taller still starts at the area's top, reaching below it",
         {600, 658},
         Placement::Centre,
         {383, 82, 600, 658}},
        {"one that would leave the screen there rises as little as it must", {600, 700}, Placement::Centre, {383, 67, 600, 700}},
        {"a window taller than the screen starts at the screen's top", {600, 760}, Placement::Centre, {383, 22, 600, 760}},
        {"a window filling the area is cut to it below its title bar", {1366, 768}, Placement::Fill, {1, 82, 1364, 657}},
        {"a small window filling the area keeps its size", {500, 400}, Placement::Fill, {1, 82, 500, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = PlaceClient(area, screen, c.client, frame, c.how);
        EXPECT_EQ(placed, c.placed);
        const QRect framed = placed.marginsAdded(frame);
        if (framed.height() <= area.height()) {
            EXPECT_TRUE(area.contains(framed));
        } else {
            EXPECT_TRUE(screen.contains(framed) || framed.top() == screen.top());
        }
    }
}

// MAIN shown with a menu bar over an MDI area; the area's rectangle on the screen.
static QRect ShowMainWindow(QMainWindow& main)
{
    main.menuBar()->addMenu(QStringLiteral("&File"));
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    main.setGeometry(0, 0, 800, 600);
    main.show();
    QCoreApplication::processEvents();
    return QRect(mdi->mapToGlobal(QPoint(0, 0)), mdi->size());
}

// Every dialog shown through the host is placed when it shows, whatever its size then; a dialog
// whose code put it somewhere keeps that place.
TEST(HostTest, DialogsShowInTheMainWindowsWorkAreaUnlessTheyPlacedThemselves)
{
    ScopedTestHost h;
    QMainWindow main;
    const QRect area = ShowMainWindow(main);
    ASSERT_GT(area.top(), main.geometry().top()); // the menu bar is above it

    QDialog free(&main);
    free.resize(300, 200);
    QDialog placed(&main);
    placed.resize(300, 200);
    placed.move(5, 5);
    // Taller than the area, with a layout that can spare the room: it gives it up.
    QDialog tall(&main);
    (new QVBoxLayout(&tall))->addWidget(new QLineEdit(&tall));
    tall.resize(300, 900);
    QRect seenFree, seenPlaced, seenTall;
    h.queueModal([&](QDialog& d) { seenFree = d.frameGeometry(); });
    h.queueModal([&](QDialog& d) { seenPlaced = d.frameGeometry(); });
    h.queueModal([&](QDialog& d) { seenTall = d.frameGeometry(); });
    ShowModal(free);
    ShowModal(placed);
    ShowModal(tall);
    EXPECT_TRUE(area.contains(seenTall)) << seenTall.y() << " " << seenTall.height();
    EXPECT_TRUE(area.contains(seenFree)) << seenFree.x() << "," << seenFree.y();
    EXPECT_LE(qAbs(seenFree.center().x() - area.center().x()), 1);
    EXPECT_EQ(seenPlaced.topLeft(), QPoint(5, 5));
    h.acceptUnscripted();
}

// A dialog its code did not size opens at the size its layout asks for, inside the work area, not
// at the two thirds of the screen Qt gives an unsized window, which would squeeze its frames.
TEST(HostTest, AnUnsizedDialogOpensAtItsLayoutsSizeInsideTheWorkArea)
{
    // A frame that asks for more than two thirds of the 800 x 600 screen but can do with less.
    class WideFrame : public QWidget {
    public:
        using QWidget::QWidget;
        QSize sizeHint() const override { return {700, 420}; }
        QSize minimumSizeHint() const override { return {100, 50}; }
    };
    ScopedTestHost h;
    QMainWindow main;
    const QRect area = ShowMainWindow(main);
    ASSERT_GT(area.width(), 720);
    QDialog wide(&main);
    (new QVBoxLayout(&wide))->addWidget(new WideFrame(&wide));
    QSize hint, seen;
    QRect frame;
    h.queueModal([&](QDialog& d) {
        hint = d.sizeHint();
        seen = d.size();
        frame = d.frameGeometry();
    });
    ShowModal(wide);
    EXPECT_EQ(seen, hint);
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
    h.acceptUnscripted();
}

// A choice that shows more of a dialog makes it taller upwards: the buttons along its bottom stay
// under the pointer.
TEST(HostTest, ADialogGrowingByItsLayoutKeepsItsButtonsWhereTheyWere)
{
    ScopedTestHost h;
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* more = new QWidget(&dlg);
    more->setMinimumHeight(150);
    more->hide();
    layout->addWidget(new QLineEdit(&dlg));
    layout->addWidget(more);
    auto* create = new QPushButton(QStringLiteral("Create Report"), &dlg);
    layout->addWidget(create);
    QPoint before, after;
    int heightBefore = 0, heightAfter = 0;
    h.queueModal([&](QDialog& d) {
        QTest::qWait(700); // the person reads the dialog before choosing
        before = create->mapToGlobal(QPoint(0, 0));
        heightBefore = d.height();
        more->show(); // as a choice shows its options
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        after = create->mapToGlobal(QPoint(0, 0));
        heightAfter = d.height();
    });
    ShowModal(dlg);
    EXPECT_GE(heightAfter, heightBefore + 150);
    EXPECT_EQ(after, before);
    h.acceptUnscripted();
}

// A dialog that asks for its file as it shows (an import, a file report) grows to its full size
// before the person has seen it. Growing upwards from where its empty self was put would take its
// title bar above the main window's bars, off the screen with a window manager's frame: it is put
// into the work area at its full size instead.
TEST(HostTest, ADialogGrownBeyondTheScreensTopOpensInTheWorkArea)
{
    class AsksAsItShows : public QDialog {
    public:
        explicit AsksAsItShows(QWidget* parent) : QDialog(parent)
        {
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(new QLineEdit(this));
            rows = new QWidget(this);
            rows->setMinimumHeight(420);
            rows->hide();
            layout->addWidget(rows);
            layout->addWidget(new QPushButton(QStringLiteral("OK"), this));
        }
        QWidget* rows;

    protected:
        void showEvent(QShowEvent* event) override
        {
            QDialog::showEvent(event);
            QTest::qWait(700); // the file dialog the person answers
            rows->show();      // the file's details
        }
    };
    ScopedTestHost h;
    QMainWindow main;
    const QRect area = ShowMainWindow(main);
    ASSERT_GT(area.top(), main.geometry().top());
    AsksAsItShows dlg(&main);
    QRect seen;
    h.queueModal([&](QDialog& d) {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        seen = d.frameGeometry();
    });
    ShowModal(dlg);
    EXPECT_GE(seen.height(), 420);
    EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y() << " " << seen.width() << " x " << seen.height();
    h.acceptUnscripted();
}

// A dialog whose work ends with a queued close needs no script; one left open waited for a person.
// A handler queued for a dialog's name goes to that dialog, whatever opens before it.
TEST(HostTest, ModalsThatCloseThemselvesNeedNoScriptAndNamedHandlersFindTheirDialog)
{
    ScopedTestHost h;
    QDialog closes;
    closes.setObjectName(QStringLiteral("frmSetup"));
    QMetaObject::invokeMethod(
        &closes, [&closes] { closes.accept(); }, Qt::QueuedConnection);
    EXPECT_EQ(ShowModal(closes), QDialog::Accepted);
    EXPECT_TRUE(h.last().closedItself);
    EXPECT_EQ(h.unscripted(), 0);

    QDialog info;
    info.setObjectName(QStringLiteral("frmDemoInfo"));
    QDialog login;
    login.setObjectName(QStringLiteral("frmLogIn"));
    QStringList order;
    h.queueModal(QStringLiteral("frmDemoInfo"), [&](QDialog& d) {
        order << d.objectName();
        d.accept();
    });
    h.queueModal([&](QDialog& d) { order << d.objectName(); });
    EXPECT_EQ(ShowModal(login), QDialog::Rejected);
    EXPECT_EQ(ShowModal(info), QDialog::Accepted);
    EXPECT_EQ(order, (QStringList{"frmLogIn", "frmDemoInfo"}));
    EXPECT_TRUE(h.drained());
    EXPECT_EQ(h.unscripted(), 0);
}

namespace {
// A dialog that decides while it is being shown that there is nothing to ask.
class SelfClosingDialog : public QDialog {
protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        accept();
    }
};
} // namespace

TEST(HostTest, RealHostReturnsAtOnceFromADialogThatClosesWhileShown)
{
    // Before, exec() entered its loop after the close and waited for ever.
    QtHost host;
    SelfClosingDialog dlg;
    EXPECT_EQ(host.showModal(dlg), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

// A message box of the real host opens in the main window's work area, also when its owner sits
// high over the main window's menu bar, where a box centred on it would cover the menus.
TEST(HostTest, RealMessageBoxesOpenInTheMainWindowsWorkArea)
{
    QMainWindow main;
    const QRect area = ShowMainWindow(main);
    ASSERT_GT(area.top(), main.geometry().top());
    QWidget owner;
    owner.setGeometry(0, 0, 160, 40);
    owner.show();
    QCoreApplication::processEvents();

    for (QWidget* by : {static_cast<QWidget*>(&owner), static_cast<QWidget*>(&main)}) {
        QRect seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = box->frameGeometry();
            box->button(QMessageBox::Yes)->click();
        });
        QtHost real;
        MessageRequest r;
        r.text = QStringLiteral("Do you want to copy them over?");
        r.buttons = Buttons::YesNoCancel;
        r.owner = by;
        EXPECT_EQ(real.messageBox(r), vbYes);
        EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y();
        EXPECT_LE(qAbs(seen.center().x() - area.center().x()), 1);
    }
}

TEST(HostTest, FileDialogsCancelAndAnswer)
{
    ScopedTestHost h;
    FileDialogRequest r;
    r.title = QStringLiteral("Open");
    r.filter = QStringLiteral("KSRN Database files (*.mdb)|*.mdb");
    r.fileName = QStringLiteral("MyTeam");
    h.queueFile(QString());
    EXPECT_TRUE(host().openFile(r).cancelled);
    h.queueFile(QStringLiteral("/tmp/x.mdb"));
    const FileDialogResult res = host().openFile(r);
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.path, "/tmp/x.mdb");
    EXPECT_EQ(h.last().filter, r.filter);
    EXPECT_EQ(h.last().value, "MyTeam");
    h.setShellOpenResult(false);
    EXPECT_FALSE(ShellOpen(QStringLiteral("https://example.invalid/search?q=")));
    EXPECT_EQ(h.last().kind, PromptKind::ShellOpen);
}

// A name is taken as typed into the dialog: a bare one lies in the dialog's folder and gets the
// suffix of the chosen filter, or the request's own.
TEST(HostTest, FileDialogsGiveABareNameTheDefaultSuffix)
{
    struct Case {
        const char* filter;
        int index;
        const char* defaultExt;
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"KSRN Database files (*.mdb)|*.mdb", 1, "", "Tigers", "/data/Tigers.mdb"},
        {"KSRN Database files (*.mdb)|*.mdb", 1, "", "/other/Tigers", "/other/Tigers.mdb"},
        {"KSRN Database files (*.mdb)|*.mdb", 1, "", "Tigers.MDB", "/data/Tigers.MDB"},
        {"KSRN Database files (*.mdb)|*.mdb", 1, "", "Tigers.txt", "/data/Tigers.txt"},
        {"Text|*.txt;*.csv|All|*.*", 1, "", "list", "/data/list.txt"},
        {"Text|*.txt;*.csv|All|*.*", 2, "", "list", "/data/list"},
        {"PDF (*.pdf)|*.pdf", 1, "pdf", "report", "/data/report.pdf"},
        {"All|*.*", 1, ".jpg", "picture", "/data/picture.jpg"},
    };
    ScopedTestHost h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialogRequest r;
        r.folder = QStringLiteral("/data");
        r.filter = QString::fromLatin1(c.filter);
        r.filterIndex = c.index;
        r.defaultExt = QString::fromLatin1(c.defaultExt);
        h.queueFile(QString::fromLatin1(c.typed));
        EXPECT_EQ(host().openFile(r).path, QString::fromLatin1(c.path));
        h.queueFile(QString::fromLatin1(c.typed));
        EXPECT_EQ(host().saveFile(r).path, QString::fromLatin1(c.path));
    }
}

// The real dialogs as a person uses them: a bare name typed and Enter pressed.
TEST(HostTest, RealFileDialogsGiveATypedBareNameTheFilterSuffix)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogRequest r;
    r.folder = folder.path();
    r.filter = QStringLiteral("KSRN Database files (*.mdb)|*.mdb");
    r.fileName = QStringLiteral("MyTeam");
    r.fileMustExist = false;
    QtHost real;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        bool typed = false;
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            typist.stop();
            typed = true;
            name->setText(QStringLiteral("Tigers"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        typist.start(0);
        const FileDialogResult res = save ? real.saveFile(r) : real.openFile(r);
        EXPECT_TRUE(typed);
        EXPECT_FALSE(res.cancelled);
        EXPECT_EQ(res.path.toStdString(), folder.filePath(QStringLiteral("Tigers.mdb")).toStdString());
    }
}

// The file types box shows each type as the program names it; the patterns that make the names
// match without regard to case ("*.[mM][dD][bB]") are not for the coach to read.
TEST(HostTest, RealFileDialogsShowTheTypesAsTheyAreNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogRequest r;
    r.folder = folder.path();
    r.filter = QStringLiteral("Results files (*.tcl,*.zip)|*.tcl;*.zip|All Files|*.*");
    QtHost real;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            dialog->reject();
        });
        const FileDialogResult res = save ? real.saveFile(r) : real.openFile(r);
        EXPECT_TRUE(res.cancelled);
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), "Results files (*.tcl,*.zip)|All Files");
    }
}

class FileFilterTest : public ProgramFolderTest {};

TEST_F(FileFilterTest, PatternsMatchWithoutRegardToCase)
{
    writeFile(homeFile("TEAM.MDB"), "x");
    writeFile(homeFile("other.mdb"), "x");
    writeFile(homeFile("notes.txt"), "x");
    writeFile(homeFile("x.tcl"), "x");
    const QString mdb = QStringLiteral("KSRN Database files (*.mdb)|*.mdb");
    EXPECT_EQ(FilesMatching(home(), mdb), (QStringList{"TEAM.MDB", "other.mdb"}));
    const QString two = QStringLiteral("Text|*.txt;*.TCL|All|*.*");
    EXPECT_EQ(FilesMatching(home(), two, 1), (QStringList{"notes.txt", "x.tcl"}));
    EXPECT_EQ(FilesMatching(home(), two, 2).size(), 4);
    EXPECT_TRUE(FilesMatching(home(), two, 3).isEmpty());
    EXPECT_EQ(CaseInsensitivePattern("*.mdb"), "*.[mM][dD][bB]");
    EXPECT_EQ(QtNameFilters(mdb), QStringList{"KSRN Database files (*.mdb) (*.[mM][dD][bB])"});
    EXPECT_EQ(WithDefaultExtension("/a/MyTeam", ".mdb"), "/a/MyTeam.mdb");
    EXPECT_EQ(WithDefaultExtension("/a/MyTeam.MDB", "mdb"), "/a/MyTeam.MDB");
    EXPECT_EQ(FilterDefaultSuffix(mdb, 1), "mdb");
    EXPECT_EQ(FilterDefaultSuffix(two, 1), "txt");
    EXPECT_EQ(FilterDefaultSuffix(two, 2), "");
    EXPECT_EQ(FilterDefaultSuffix(two, 3), "");
    EXPECT_EQ(FilterDefaultSuffix(QStringLiteral("Backups|KSRN*.zip"), 1), "");
}

// The program folder a first start makes holds the help pages that Help > Contents and F1 show in
// the program's own help window, with no web browser needed.
TEST_F(FileFilterTest, TheShippedHelpContentsAreFound)
{
    ks::sys::EnsureProgramFolder();
    const QString doc = HelpDocument("TFkestrun4-2.chm");
    ASSERT_FALSE(doc.isEmpty());
    QFile page(doc);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Kestrun 4.2 for Track and Field - Help</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Contents</h2>")));
}

TEST_F(FileFilterTest, HelpDocumentIsFoundAsHtmlWhateverTheCase)
{
    EXPECT_TRUE(HelpDocument("TFkestrun4-2.chm").isEmpty());
    writeFile(homeFile("help/tfkestrun4-2/INDEX.HTML"), "<html><title>Help</title></html>");
    EXPECT_FALSE(HelpDocument("TFkestrun4-2.chm").isEmpty());
    ScopedTestHost h;
    SetHelpFile("TFkestrun4-2.chm"); // as the program sets it at start-up
    ShowHelp(nullptr);
    EXPECT_EQ(h.last().kind, PromptKind::Help);
    EXPECT_EQ(h.last().text, "TFkestrun4-2.chm");
    SetHelpFile(QString());
}
