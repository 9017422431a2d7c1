/*
 * Runs an entries file through two passes: a check-only pass while the file is being opened, then
 * the real import on OK. Opening picks the file, tests its type, loads its lines, opens the
 * tables, finds the meet and checks the entries, and stops at the first step that fails. The path,
 * the lines and meetKey_ stay in the dialog, so the second pass works on what the first one
 * checked. The dialog is also the feedback object of both passes: findings show hidden controls
 * through its overrides, and the add-new choice is read back the same way.
 */
#include "interchange/frmImpEntries.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "data/WorkingFolders.h"
#include "interchange/CodePage1252.h"
#include "interchange/EntryMeet.h"
#include "interchange/FileDates.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Host.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// This program's backups, its older versions' and the maker's older programs' hold no entries.
QString EntriesBackupRefusal(const QString& name)
{
    // The comparison is case-sensitive and looks at the start only, so a name has to arrive in
    // capitals to match: "KSRNBK1.ZIP" is refused. An empty result means no objection.
    for (const char* prefix : {"KSRNBK", "KSRN4A", "KSRN41", "CVBACK"})
        if (name.startsWith(QLatin1String(prefix)))
            return GetLocalText(10102, QStringLiteral("The file you selected is a Corvane Backup file and does not contain "
                                                      "entries for import."));
    return QString();
}

// Columns 3-4 of the file's first line; empty when it cannot be read.
QString GetFileType(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // At most 256 bytes are read, however long the line is, since the type lies within the first
    // four.
    const QByteArray first = f.readLine(256);
    // Offsets count from 0, so columns 3-4 start at offset 2: a line beginning "A102" gives "02",
    // the type OpenCLFile asks for. A shorter line gives an empty string, which fails that test.
    return first.size() >= 4 ? QString::fromLatin1(first.mid(2, 2)) : QString();
}

// Cuts columns first to last, counted from 1 and both included, out of a fixed-column line. The
// cut is made on bytes before the conversion, because code page 1252 has one byte per character.
QString HeaderText(QByteArrayView line, int first, int last)
{
    if (line.size() < first)
        return QString();
    // Columns 93 to 100 of a full line are 8 bytes from offset 92; a line of 95 bytes gives 95 -
    // 93 + 1 = 3. The clamp is needed because sliced must stay within the line.
    return FromCp1252(line.sliced(first - 1, std::min<qsizetype>(last, line.size()) - first + 1));
}

// Builds a warning that starts hidden; customTimes and mismatchedEvents each show theirs when a
// pass reports the case.
QLabel* RedLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: red"));
    l->setWordWrap(true);
    l->hide();
    return l;
}

} // namespace

// The object names set here, with the index in brackets, correspond to the names and indexes in
// the LoadFormStrings table, so the two have to change together.
frmImpEntries::frmImpEntries(QWidget* parent) : ImportDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Entries"));
    auto* outer = new QVBoxLayout(this);
    QWidget* rows = makeFileRows(5);
    // The cast is unchecked: makeFileRows has to return a widget whose layout is a QGridLayout.
    // The extra row goes into grid row 5, counted from 0.
    auto* grid = static_cast<QGridLayout*>(rows->layout());
    lbPrompt6 = new QLabel(QStringLiteral("Licensed To:"), rows);
    lbPrompt6->setObjectName(QStringLiteral("lbPrompt(6)"));
    lbPrompt6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfo5 = new QLabel(rows);
    lblInfo5->setObjectName(QStringLiteral("lblInfo(5)"));
    lblInfo5->setStyleSheet(QStringLiteral("color: blue"));
    grid->addWidget(lbPrompt6, 5, 0);
    grid->addWidget(lblInfo5, 5, 1);
    outer->addWidget(rows);

    fEntries = new QGroupBox(QStringLiteral("Entries Already Exist for this Meet"), this);
    fEntries->setObjectName(QStringLiteral("fEntries"));
    auto* merge = new QVBoxLayout(fEntries);
    static const char* const kMerge[] = {"Merge with Existing Entries", "Replace all Existing Entries"};
    // Neither button starts checked. checkFile sets Merge itself when the meet has no entries;
    // otherwise the user has to choose before cmdImp_Click goes on.
    for (int i = 0; i < 2; ++i) {
        optMerge[i] = new QRadioButton(QString::fromLatin1(kMerge[i]), fEntries);
        optMerge[i]->setObjectName(ui::ArrayName(QStringLiteral("optMerge"), i));
        merge->addWidget(optMerge[i]);
    }
    fEntries->hide();
    outer->addWidget(fEntries);

    fAthletes = new QGroupBox(QStringLiteral("Athletes in Entry File not in current database"), this);
    fAthletes->setObjectName(QStringLiteral("fAthletes"));
    auto* athletes = new QVBoxLayout(fAthletes);
    chkAddNew = ImportCheckBox(fAthletes, QStringLiteral("chkAddNew"), "Add New Athletes");
    athletes->addWidget(chkAddNew);
    fAthletes->hide();
    outer->addWidget(fAthletes);

    lblCustomTimes = RedLabel(this, QStringLiteral("lblCustomTimes"), QString());
    lblMismatch[0] = RedLabel(this, QStringLiteral("lblMismatch(0)"),
                              QStringLiteral("Note: There are mismatched Events in this file.  They will NOT be imported."));
    outer->addWidget(lblCustomTimes);
    outer->addWidget(lblMismatch[0]);
    makeBottom(outer);
    connect(cmdImp[0], &QPushButton::clicked, this, [this] { cmdImp_Click(0); });
    formLoad(QStringLiteral("frmImpEntries"));
}

void frmImpEntries::LoadFormStrings()
{
    // The first item names no control and takes text 1232, which is also the title of the file
    // picker. An index of -1 goes with a control that has none.
    const std::vector<ui::CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 1232},
        ui::CaptionOf("chkAddNew", -1, 1234),
        ui::CaptionOf("cmdImp", 0, 223),
        ui::CaptionOf("cmdImp", 1, 222),
        ui::CaptionOf("fAthletes", -1, 1233),
        ui::CaptionOf("fEntries", -1, 1235),
        ui::CaptionOf("lblMismatch", 0, 1239),
        ui::CaptionOf("lbPrompt", 0, 228),
        ui::CaptionOf("lbPrompt", 1, 229),
        ui::CaptionOf("lbPrompt", 2, 230),
        ui::CaptionOf("lbPrompt", 3, 481),
        ui::CaptionOf("lbPrompt", 4, 485),
        ui::CaptionOf("lbPrompt", 6, 1238),
        ui::CaptionOf("optMerge", 0, 1236),
        ui::CaptionOf("optMerge", 1, 1237),
    };
    ui::ApplyCaptions(this, table);
}

QString frmImpEntries::noFileText() const
{
    return GetLocalText(1919, QStringLiteral("No valid import file selected."));
}

bool frmImpEntries::addNewChecked() const
{
    return chkAddNew->isChecked();
}

bool frmImpEntries::addNewShown() const
{
    // isVisibleTo asks whether the box would show if the dialog did, so the answer also holds
    // while the dialog itself is not yet on screen, where isVisible would give false.
    return chkAddNew->isVisibleTo(this) && fAthletes->isVisibleTo(this);
}

// The frame is not hidden again here, so the box stays on offer between the check and the import.
void frmImpEntries::newAthletesFound()
{
    fAthletes->show();
}

void frmImpEntries::mismatchedEvents()
{
    lblMismatch[0]->show();
}

void frmImpEntries::customTimes(const QString& caption)
{
    lblCustomTimes->setText(caption);
    lblCustomTimes->show();
}

// Returns true only after every step has passed; each failure ends in false, and the caller then
// has no file to import.
bool frmImpEntries::OpenCLFile()
{
    LoadEventCodeLetters();
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = ImportStartFolder();
    request.title = GetLocalText(1232, QStringLiteral("Import Entries"));
    request.filter = GetLocalText(1943, QStringLiteral("Entry files (*.tcl,*.zip)|*.tcl;*.zip"));
    ImportZipTexts zip;
    zip.mask = QStringLiteral("*.tcl");
    zip.noMatch = GetLocalText(1920, QStringLiteral("No import files found in the selected Zip file."));
    zip.pickVerb = GetLocalText(1923, QStringLiteral("import."));
    zip.pickFilter = GetLocalText(1942, QStringLiteral("Entry files (*.tcl)|*.tcl"));
    zip.accepted = {QStringLiteral("TCL")};
    if (!pickFile(request, EntriesBackupRefusal, zip))
        return false;
    // The type is read straight from the file before it is loaded, so a file of another type gets
    // neither as far as LoadTclFile nor to the tables.
    if (GetFileType(path_) != QLatin1String("02")) {
        ui::MsgBox(GetLocalText(10103, QStringLiteral("Not valid for Import.")), ui::vbOKOnly, QString(), this);
        return false;
    }
    const auto status = [this](const QString& text) { statusText(text); };
    // The || stops at the first failure, so the tables are opened only for a file that has loaded.
    if (!LoadTclFile(status, path_, lines_, extension_, false, false) || !openTables(true))
        return false;
    // The tables are open by now, so a failed check has to close them. After a good one this
    // method leaves them open for the import.
    if (!checkFile()) {
        CloseTables();
        return false;
    }
    statusText(GetLocalText(1936, QStringLiteral(" Import File Checked - Click OK to "))
               + GetLocalText(1149, QStringLiteral("Import")));
    return true;
}

bool frmImpEntries::checkFile()
{
    // The view owns no bytes and is used again for the licence columns below, so lines_ must stay
    // unchanged until then.
    const QByteArrayView header = lines_.line(0);
    // The creator, version and date columns as every import dialog reads them.
    fileInfo(CreatorLine(header), GetLocalText(1950, QStringLiteral("Meet Entries from ")) + QStringLiteral("KSRN"));
    const std::optional<ImpMeet> meet = EntryFileMeet(lines_);
    if (!meet) {
        ui::MsgBox(GetLocalText(10104, QStringLiteral("Problem getting Meet Information")), ui::vbOKOnly, QString(), this);
        return false;
    }
    meetKey_ = FindEntryMeet(*meet, static_cast<EntriesImportFeedback&>(*this));
    // A key of 0 stands for no meet found: MeetHasEntries is then not asked, and the check pass
    // gets meetKnown as false.
    if (meetKey_ != 0 && MeetHasEntries(meetKey_)) {
        fEntries->show();
    } else {
        // With no entries there is nothing to replace, so Merge is set and the frame stays hidden.
        // Without this cmdImp_Click would ask for a choice the user cannot see.
        optMerge[0]->setChecked(true);
    }
    lblInfo[2]->setText(HeaderText(lines_.line(1), 3, 47).trimmed());
    lblInfo[3]->setText(ConvertFileDate(HeaderText(lines_.line(1), 93, 100)));
    lblInfo5->setText(HeaderText(header, 30, 54).trimmed());
    LoadBracketArray();
    // This is the check-only pass. What it finds shows the matching frame or warning, so the user
    // sees it before pressing OK.
    const bool checked = runImport([this](ui::RunningWork* work) {
        return CV3ImportEntries(*this, path_, lines_, EntriesPass{.checkOnly = true, .meetKnown = meetKey_ > 0}, work);
    });
    if (!checked) {
        ui::MsgBox(GetLocalText(10105, QStringLiteral("Problems in Import File.")), ui::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

void frmImpEntries::cmdImp_Click(int index)
{
    if (index != 0)
        return cancelClicked();
    if (!optMerge[0]->isChecked() && !optMerge[1]->isChecked()) {
        ui::MsgBox(GetLocalText(10106, QStringLiteral("You must select either Merge or Replace Entries")), ui::vbOKOnly,
                   QString(), this);
        return;
    }
    statusText(GetLocalText(1898, QStringLiteral(" Importing File... ")));
    // Hiding the button keeps a second click from starting another import. DoEvents then lets the
    // window show this and the status text before the long work begins.
    cmdImp[0]->hide();
    ui::DoEvents();
    import();
    // Reached after a failed import as well, since import() reports its own failure and returns
    // nothing.
    cmdImp[1]->setText(GetLocalText(452, QStringLiteral("Close")));
}

// Relies on a successful OpenCLFile for path_, lines_ and meetKey_; the key is passed on as 0 when
// no meet was found.
void frmImpEntries::import()
{
    const bool replace = optMerge[1]->isChecked();
    QString failure;
    // The pass writes its error text through the pointer to failure. The lambda holds failure and
    // replace by reference, which is sound because runImport returns its result before either goes
    // out of scope.
    const bool ok = runImport(
        [&](ui::RunningWork* work) { return ImportMeetEntries(*this, path_, lines_, meetKey_, replace, work, &failure); });
    if (!ok)
        ShowProgramError(GetLocalText(10107, QStringLiteral("Problems importing Entry.")), 0, failure);
}

} // namespace ks
