/*
 * Turns an old-format database into one the program can open, driven by a modal dialog.
 * ConvertWindowsDatabase probes and classifies the file, hands the result to the dialog as flags
 * and reads Canceled when it closes. The Convert button fixes the target path, then runs the
 * archive step and the conversion in that order. The conversion builds a work file beside the
 * target, opens it as the global gDb for the later steps and moves it into place at the end.
 * Failures inside those steps travel as StepFailed to one handler, which closes and deletes the
 * work file. Only a finished conversion changes gDbPath.
 */
#include "data/frmConvert.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/BackupArchive.h"
#include "data/ConvertCompletion.h"
#include "data/ConvertLadder.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/FieldResize.h"
#include "data/OldFileReader.h"
#include "data/TeamDatabaseState.h"
#include "data/UpdateDatabase.h"
#include "data/UpgradeDataFixes.h"
#include "data/WorkingFolders.h"
#include "data/ZipStatusBars.h"
#include "platform/db/EngineError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ks {

namespace {

const QString kCR = QStringLiteral("\r");

// While the conversion's steps run, the problems they report themselves in plain boxes (a field
// not added, a field not widened) are kept for the closing message instead of stopping the
// person at each one; every other prompt goes to the host as usual.
class ProblemCollector : public ui::Host {
public:
    // The host in use is remembered before this object takes its place, so the order matters:
    // after setHost(this), ui::host() would no longer give the one to forward to. The destructor
    // puts it back, also when a step throws.
    explicit ProblemCollector(QStringList& problems) : inner_(ui::host()), problems_(problems) { ui::setHost(this); }
    ~ProblemCollector() override { ui::setHost(&inner_); }
    ProblemCollector(const ProblemCollector&) = delete;
    ProblemCollector& operator=(const ProblemCollector&) = delete;

    int messageBox(const ui::MessageRequest& r) override
    {
        // Only a box with a lone OK button is held back, since it asks nothing; the caller gets
        // vbOK as if it had been pressed. A Yes/No question still reaches the person.
        if (r.buttons != ui::Buttons::OK)
            return inner_.messageBox(r);
        problems_ << r.text.trimmed();
        return ui::vbOK;
    }
    std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d, QWidget* o) override
    {
        return inner_.inputBox(p, t, d, o);
    }
    int showModal(QDialog& d) override { return inner_.showModal(d); }
    ui::FileDialogResult openFile(const ui::FileDialogRequest& r) override { return inner_.openFile(r); }
    ui::FileDialogResult saveFile(const ui::FileDialogRequest& r) override { return inner_.saveFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& s, QWidget* o) override
    {
        return inner_.chooseFolder(t, s, o);
    }
    bool choosePrinter(QPrinter& p, QWidget* o) override { return inner_.choosePrinter(p, o); }
    bool shellOpen(const QUrl& u) override { return inner_.shellOpen(u); }
    void showHelp(QWidget* o, const QString& f, const QString& t) override { inner_.showHelp(o, f, t); }
    void beep() override { inner_.beep(); }
    void doEvents() override { inner_.doEvents(); }
    void setClipboardText(const QString& t) override { inner_.setClipboardText(t); }
    QString clipboardText() override { return inner_.clipboardText(); }
    void setClipboardImage(const QImage& i) override { inner_.setClipboardImage(i); }
    QImage clipboardImage() override { return inner_.clipboardImage(); }
    void setBusy(bool b) override { inner_.setBusy(b); }

private:
    ui::Host& inner_;
    QStringList& problems_;
};

// A step that failed in a way it does not report itself.
struct StepFailed {
    QString step;
    QString reason;
};

// Runs WORK as the conversion step NAME: any failure stops the conversion under that name.
template <class F>
void Step(const QString& name, F&& work)
{
    // A StepFailed from inside WORK keeps its own, more exact step name. Any other standard
    // exception is given NAME, with its text taken from CurrentError while the exception is still
    // being handled.
    try {
        work();
    } catch (const StepFailed&) {
        throw;
    } catch (const std::exception&) {
        throw StepFailed{name, CurrentError().description};
    }
}

// The engine file at PATH and its lock beside it.
void RemoveEngineFile(const QString& path)
{
    // An empty path means there is no work file, so a clean-up may be run without checking first.
    // A file or lock that is already gone is ignored too, because the results of the removals are
    // not looked at.
    if (path.isEmpty())
        return;
    QFile::remove(path);
    QFile::remove(db::FileLock::lockPath(path));
}

// A name in FOLDER that no file has, for the file being built.
QString FreshName(const QString& folder, const QString& stem)
{
    // For the stem "Team" the first try is "~Team-converting.mdb", then "~Team-converting1.mdb",
    // and so on. A leftover lock file also rules a name out, so that the new file does not start
    // under an old lock.
    for (int n = 0;; ++n) {
        const QString name = folder + QStringLiteral("/~%1-converting%2.mdb").arg(stem, n ? QString::number(n) : QString());
        if (!QFileInfo::exists(name) && !QFileInfo::exists(db::FileLock::lockPath(name)))
            return name;
    }
}

// The file name of PATH and its stem, which is the name less its last four characters.
QString FileName(const QString& path)
{
    // The 1 skips the separator: in "/data/Team.mdb" the parent "/data" has 5 characters, so the
    // name starts at position 6. This relies on ParentFolder giving the folder without a closing
    // slash.
    return path.mid(ParentFolder(path).size() + 1);
}

QString Stem(const QString& path)
{
    const QString name = FileName(path);
    // "Team.mdb" has 8 characters, so 4 are kept: "Team". The lower bound of 0 matters for names
    // shorter than four characters, because QString::left returns the whole string when given a
    // negative length.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

// Puts the globals and the main window's caption in the state of no open database.
// ConvertWindowsDatabase runs it before each return of false, so its callers can rely on an empty
// gDbPath then.
void NoDatabaseOpen()
{
    CloseCurrentDB();
    gDbPath.clear();
    gDbName.clear();
    gDbOpen = false;
    SetMainCaption(gProgramTitle + GetLocalText(2142, " - Database: No Database Open"));
}

} // namespace

bool ConvertWindowsDatabase()
{
    OldFileProbe probe;
    {
        // The inner block ends the busy cursor before any message box below can appear.
        ui::BusyCursor busy;
        probe = CurrentOldFileReader().Probe(gDbPath);
    }
    if (!probe.ok) {
        ui::MsgBox(GetLocalText(9401, "The database cannot be read: ") + gDbPath + QStringLiteral("\r\n\r\n") + probe.reason);
        NoDatabaseOpen();
        return false;
    }
    const OldFormat format = ClassifyOldFile(probe);
    if (format == OldFormat::NotTeamDatabase) {
        ui::MsgBox(GetLocalText(3297, "Not a valid Kestrun Database."));
        NoDatabaseOpen();
        return false;
    }
    frmConvert form(gShell.window.data());
    // At most one of the three flags is set. They have to be in place before Form_Load, which
    // picks the status text from them, and ConvertToKS3 later chooses its steps by them.
    form.IsKS10 = format == OldFormat::Version1;
    form.IsKS20 = format == OldFormat::Version2;
    form.IsCurrentLayout = format == OldFormat::CurrentLayout;
    form.Form_Load();
    ui::ShowModal(form);
    if (form.Canceled) {
        NoDatabaseOpen();
        return false;
    }
    // A successful conversion has already moved gDbPath to the new file, so the data folder and
    // the short name are worked out again from here; after a move into the data folder they differ
    // from those of the old file.
    gDataDir = ParentFolder(gDbPath);
    gDbName = DatabaseShortName();
    return true;
}

frmConvert::frmConvert(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Convert Database to Kestrun 4.1 Format"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    lblAth[0] = new QLabel(QStringLiteral("Current Database Name"), this);
    lblAth[0]->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), 0));
    lblDBName = new QLabel(this);
    lblDBName->setObjectName(QStringLiteral("lblDBName"));
    nameRow->addWidget(lblAth[0]);
    nameRow->addWidget(lblDBName, 1);
    outer->addLayout(nameRow);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(lblInfo);

    pnlConvert = new QGroupBox(QStringLiteral("Conversion Options"), this);
    pnlConvert->setObjectName(QStringLiteral("pnlConvert"));
    auto* options = new QVBoxLayout(pnlConvert);
    const char* const optionTexts[2] = {
        "Convert the KS 2.0 or KS 1.0 Database to the KS 4.1 format and move it into a directory/folder named "
        "KS3Data and change your KS 3.0 default directory to KS3Data as well as your Favorite Directory settings - "
        "RECOMMENDED.",
        "Just convert the KS 2.0 or KS 1.0 Database to the KS 4.1 format and leave everything in the current "
        "database directory.",
    };
    for (int i = 0; i < 2; ++i) {
        optConvert[i] = new QRadioButton(QString::fromLatin1(optionTexts[i]), pnlConvert);
        optConvert[i]->setObjectName(ui::ArrayName(QStringLiteral("optConvert"), i));
        options->addWidget(optConvert[i]);
    }
    outer->addWidget(pnlConvert);

    pnlInfo = new QLabel(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setFrameShape(QFrame::Panel);
    pnlInfo->setFrameShadow(QFrame::Sunken);
    outer->addWidget(pnlInfo);
    // The bars start hidden; ArchiveOldVersion shows them just for the time the archive is being
    // written.
    dynastat1 = AddZipStatusBars(this, outer, true);

    auto* buttons = new QHBoxLayout;
    const char* const buttonTexts[2] = {"&Convert", "Canc&el"};
    for (int i = 0; i < 2; ++i) {
        cmdSave[i] = new QPushButton(QString::fromLatin1(buttonTexts[i]), this);
        cmdSave[i]->setObjectName(ui::ArrayName(QStringLiteral("cmdSave"), i));
        // Both buttons share one slot and are told apart by the index, captured by value: 0
        // converts, 1 cancels or closes.
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
        buttons->addWidget(cmdSave[i]);
    }
    outer->addLayout(buttons);
    formLoad(QStringLiteral("frmConvert"));
}

// Pairs text numbers with controls by object name and array index, so the names must match those
// set in the constructor. An index of -1 stands for a control outside an array, and the empty name
// for the window itself.
void frmConvert::LoadFormStrings()
{
    ui::ApplyCaptions(this, {
                                {QString(), -1, ui::CaptionProperty::Caption, 1282},
                                {QStringLiteral("cmdSave"), 0, ui::CaptionProperty::Caption, 1283},
                                {QStringLiteral("cmdSave"), 1, ui::CaptionProperty::Caption, 1284},
                                {QStringLiteral("lblAth"), 0, ui::CaptionProperty::Caption, 1289},
                                {QStringLiteral("optConvert"), 0, ui::CaptionProperty::Caption, 1286},
                                {QStringLiteral("optConvert"), 1, ui::CaptionProperty::Caption, 1287},
                                {QStringLiteral("pnlConvert"), -1, ui::CaptionProperty::Caption, 1285},
                                {QStringLiteral("pnlInfo"), -1, ui::CaptionProperty::Caption, 1288},
                            });
}

// Neither option is preselected in the usual case, which is why cmdSave_Click has to check that
// one was chosen.
void frmConvert::Form_Load()
{
    if (IsKS10)
        status(GetLocalText(1504, "KS 1.0 Datbase format."));
    else if (IsKS20)
        status(GetLocalText(1505, "KS 2.0 Database format."));
    else
        status(GetLocalText(9409, "Windows database of the current layout."));
    lblDBName->setText(gDbPath);
    // After a restore over the open database the file belongs where it is.
    if (gRestoredInPlace) {
        optConvert[0]->setEnabled(false);
        optConvert[1]->setChecked(true);
    }
    lblInfo->setText(QStringLiteral("You have chosen to Open an old KS 2.0 or KS 1.0 Database. KS 4.2 must first convert "
                                    "that Database to the new KS 4.2 format. KS 4.2 will first backup that old database "
                                    "so that you can later Restore it and Open it with KS 2.0 or KS 1.0 or reconvert it "
                                    "to the KS 4.2 format. KS 4.2 will store that backup in the ")
                     + ParentFolder(gDbPath) + GetLocalText(1510, " directory. "));
}

void frmConvert::status(const QString& text)
{
    pnlInfo->setText(text);
    // The conversion runs on the window's own thread, so an ordinary update would wait until
    // control returns to the event loop. repaint() draws the new text at once, before the next
    // long step begins.
    pnlInfo->repaint();
}

// QDialog sends the Escape key and the window's close box through reject(), so this one test holds
// the dialog open against both.
void frmConvert::reject()
{
    // Nothing closes the dialog while the conversion runs; before and after, closing keeps
    // Canceled as the conversion left it.
    if (converting_)
        return;
    ui::Dialog::reject();
}

// Settles the target path and the overwrite question first, while giving up still costs nothing,
// and only then locks the dialog and starts work. The outcome reaches ConvertWindowsDatabase
// through Canceled, which turns false only when ConvertToKS3 succeeds.
void frmConvert::cmdSave_Click(int index)
{
    if (index == 1) {
        // Once a conversion has succeeded the same button reads "Close" and accepts the dialog;
        // until then it rejects it. Clicks are ignored during the work, because the steps run
        // pending events and one could arrive in the middle.
        if (!converting_)
            Canceled ? reject() : accept();
        return;
    }
    if (!optConvert[0]->isChecked() && !optConvert[1]->isChecked()) {
        ui::MsgBox(GetLocalText(1493, "Please Select a Conversion Option"));
        return;
    }
    const bool inPlace = optConvert[1]->isChecked();
    if (inPlace) {
        gsNewPathDB_ = gDbPath;
        targetExists_ = true;
    } else {
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there. With gDbName "Team" the target becomes "Team.mdb" in the data folder. Whether it
        // exists is remembered, because it decides at the end between replacing and renaming.
        QDir().mkpath(DataFolderPath());
        gsNewPathDB_ = DataFolderPath() + QLatin1Char('/') + gDbName + QStringLiteral(".mdb");
        targetExists_ = QFileInfo::exists(gsNewPathDB_);
        if (targetExists_
            && ui::MsgBox(gsNewPathDB_ + GetLocalText(1494, " already exists.") + kCR
                              + GetLocalText(1495, "Do you wish to overwrite it with this database ?"),
                          ui::vbYesNo)
                   != ui::vbYes) {
            // Declining the overwrite ends the whole dialog, not just this attempt. converting_ is
            // still false here, so reject() goes through.
            reject();
            return;
        }
    }
    cmdSave[0]->hide();
    cmdSave[1]->hide();
    converting_ = true;
    // The database open before this one is done with.
    CloseCurrentDB();

    const bool archived = ArchiveOldVersion();
    // The archive step has then already unlocked and rejected the dialog, so neither a message nor
    // the button changes below may follow.
    if (abandoned_)
        return;
    if (inPlace && !archived) {
        // The old file makes way for the new one only once a copy of it is safe.
        ui::MsgBox(GetLocalText(9410, "Without an archive of the old database it cannot be replaced; nothing was converted."));
    } else if (ConvertToKS3()) {
        Canceled = false;
    }
    // Unlocked before the button comes back, so that it answers at once. Convert stays hidden
    // after success and failure alike: each showing of the dialog allows one attempt.
    converting_ = false;
    cmdSave[1]->setText(Canceled ? GetLocalText(1284, "Canc&el") : GetLocalText(452, "Close"));
    cmdSave[1]->show();
}

void frmConvert::zipProgress(int percent, int filePercent, const QString& file)
{
    ShowZipProgress(dynastat1, {percent, filePercent, file});
}

// Writes the old file, a marker file and the error log into a zip beside the database; "Team.mdb"
// gives "KSRN2Archive-Team.zip". False has two meanings, which the caller tells apart by
// abandoned_: the zip failed, or the person gave up in the error box.
bool frmConvert::ArchiveOldVersion()
{
    const QString folder = ParentFolder(gDbPath);
    const QString stem = Stem(gDbPath);
    const QString archive = folder + QStringLiteral("/KSRN2Archive-") + stem + QStringLiteral(".zip");
    if (QFileInfo::exists(archive)
        && ui::MsgBox(GetLocalText(1496, "You already have a backup of the older version of ") + stem + GetLocalText(1497, ".")
                          + kCR + GetLocalText(1498, "Do you want to replace that backup with this file ?"),
                      ui::vbYesNo)
               != ui::vbYes)
        return true; // the archive there is kept

    status(GetLocalText(1499, "Archiving old version to ") + archive);
    QString marker;
    if (!RunHandledStep([&] { marker = WriteBackupMarker(); }, ReportFailureAs(QStringLiteral("frmConvert.ArchiveOldVersion")))) {
        abandoned_ = true;
        // This has to come before reject(), which returns without closing while converting_ is
        // set.
        converting_ = false;
        reject();
        return false;
    }
    for (QProgressBar* bar : dynastat1) {
        bar->setValue(0);
        bar->show();
    }
    ui::DoEvents();
    const zipfile::ZipResult zip =
        WriteBackupArchive(archive, {gDbPath, marker.isEmpty() ? BackupMarkerPath() : marker, ErrorLogPath()},
                           GetLocalText(1500, "Old KS Format"), [this](const zipfile::ZipProgress& p) {
                               zipProgress(p.percent, p.filePercent, p.file);
                               return true;
                           });
    // Hidden before the result is looked at, so the bars are gone in both outcomes.
    for (QProgressBar* bar : dynastat1)
        bar->hide();
    if (!zip.ok()) {
        ui::MsgBox(GetLocalText(1501, "There was an error creating archive backup file.  Error: ") + QString::number(zip.code));
        return false;
    }
    ui::MsgBox(GetLocalText(1502, "Backup file created that contains the older version of your data before converting to KS 3.0.")
               + kCR + kCR + GetLocalText(1503, "Backup File Name: ") + archive);
    return true;
}

// The single way out for a StepFailed. The order is fixed: the database is closed and its handle
// dropped before the file is deleted, since an open file cannot be removed on every platform. A
// failure to close is ignored so that the message with the real reason still appears.
void frmConvert::stopped(const QString& step, const QString& reason)
{
    // The conversion has stopped and says why below; the file is let go whether or not it closes.
    IgnoreFailure([] { gDb.Close(); });
    gDb = db::Database();
    RemoveEngineFile(workPath_);
    workPath_.clear();
    ui::MsgBox(GetLocalText(9404, "The conversion stopped at this step: ") + step + kCR + reason + kCR + kCR
               + GetLocalText(9405, "The old database is unchanged; nothing was converted."));
    status(QString());
}

// Returns false with the work file deleted and gDbPath untouched, or true with the new file in
// place and gDbPath naming it. The lists of relaxed indexes and problems are emptied first, so
// they describe this run alone.
bool frmConvert::ConvertToKS3()
{
    relaxed_.clear();
    problems_.clear();
    const QString oldPath = gDbPath;
    // Built in the target's own folder, so that putting it in place stays within one file system
    // and needs no copying of the data.
    workPath_ = FreshName(ParentFolder(gsNewPathDB_), Stem(gsNewPathDB_));

    // The old file read into the new one.
    QString table;
    // Decode returns an empty text on success and the reason otherwise. The callback records each
    // table name as its turn comes, so after a failure TABLE holds the last one started, which the
    // message below names.
    const QString reason = CurrentOldFileReader().Decode(oldPath, workPath_, [&](const QString& name) {
        table = name;
        status(GetLocalText(1512, "Converting Table ") + name);
        ui::DoEvents();
    });
    QStringList unreadable;
    for (const UnreadableValue& v : CurrentOldFileReader().Unreadable())
        unreadable << QStringLiteral("%1, %2, %3").arg(v.table, v.field).arg(v.row);
    // gDb has not been opened on the work file yet, so deleting the file is enough here and
    // nothing has to be closed.
    if (!reason.isEmpty()) {
        RemoveEngineFile(workPath_);
        workPath_.clear();
        ui::MsgBox(GetLocalText(1513, "Error converting table: ") + table + kCR + kCR
                   + GetLocalText(1514, "Please contact Corvane Support.") + kCR + kCR + reason + kCR + kCR
                   + GetLocalText(9405, "The old database is unchanged; nothing was converted."));
        status(QString());
        return false;
    }

    gWorkspace = &db::DBEngine();
    try {
        // Lives inside the try block on purpose: it is destroyed before the handler below runs, so
        // the box shown by stopped() reaches the person instead of being collected.
        ProblemCollector collector(problems_);
        Step(GetLocalText(1515, "Adding Indexes"), [&] {
            status(GetLocalText(1515, "Adding Indexes"));
            // From here gDb is the work file, not the database at gDbPath. The steps that are
            // given no database as an argument depend on this.
            gDb = gWorkspace->OpenDatabase(workPath_, true, false);
            if (IsCurrentLayout)
                AddSchemaIndexes(gDb, relaxed_);
            else
                AddIndexes(gDb, relaxed_);
        });
        // A file already in the current layout skips this and BringDatabaseUpToDate, but still
        // gets its indexes, its password and the final update steps. A version-1 file goes through
        // ConvertToKS2 as well before it joins the common path.
        if (!IsCurrentLayout) {
            Step(GetLocalText(9406, "Completing the fields"), [&] {
                CheckForAllFields();
                if (IsKS10)
                    ConvertToKS2([this](const QString& text) { status(text); });
            });
        }
        Step(GetLocalText(9407, "Setting the database password"), [] { gDb.NewPassword(QString(), DatabasePassword()); });

        const QString upToDate = GetLocalText(1516, "Bringing Database Up to Current Version");
        status(upToDate);
        if (!IsCurrentLayout) {
            // This call reports failure by its return value, so it is turned into a StepFailed by
            // hand. The inner step's name is added in brackets after the general one.
            if (const auto failure = BringDatabaseUpToDate())
                throw StepFailed{upToDate + QStringLiteral(" (%1)").arg(failure->step), failure->error.description};
        }
        Step(upToDate, [] {
            EnlargeEmailFields();
            // UpdateDatabase leaves its error in the recorded error instead of throwing. The
            // number is cleared first, so that an earlier error is not taken for one of this call,
            // and a non-zero number is then thrown for Step to catch.
            SetPendingError(0, QString());
            UpdateDatabase();
            if (RecordedError().number != 0)
                throw db::EngineError(RecordedError().number, RecordedError().description);
            SplitCoachNames();
        });
        status(GetLocalText(1046, "Done"));

        Step(GetLocalText(9408, "Putting the converted database in place"), [&] {
            // The file must be closed before it is moved.
            gDb.Close();
            gDb = db::Database();
            // QFile::rename refuses to overwrite an existing file, so a present target has to go
            // through the replacement. The plain rename serves only a target that did not exist
            // when Convert was pressed, and its false result is raised as an error.
            if (gsNewPathDB_ == oldPath || targetExists_)
                db::ReplaceFileAtomically(gsNewPathDB_, workPath_);
            else if (!QFile::rename(workPath_, gsNewPathDB_))
                throw Error(errPermissionDenied, gsNewPathDB_);
        });
    } catch (const StepFailed& f) {
        stopped(f.step, f.reason);
        return false;
    }
    // The work file now carries its final name, so there is nothing left to clean up under the old
    // one.
    workPath_.clear();
    gDbPath = gsNewPathDB_;

    // None of these findings fails the conversion. Up to three groups are joined into one box, and
    // no box appears when all are empty.
    QStringList closing;
    if (!relaxed_.isEmpty())
        closing << GetLocalText(9402, "Indexes made without their unique flag, because values repeat in them:") + kCR
                       + relaxed_.join(kCR);
    if (!problems_.isEmpty())
        closing << GetLocalText(9403, "Problems reported during the conversion:") + kCR + problems_.join(kCR);
    if (!unreadable.isEmpty())
        closing << GetLocalText(9411, "Values that could not be read and are left empty (table, field, row):") + kCR
                       + unreadable.join(kCR);
    if (!closing.isEmpty())
        ui::MsgBox(closing.join(kCR + kCR));
    cmdSave[0]->hide();
    return true;
}

} // namespace ks
