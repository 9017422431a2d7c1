/*
 * One dialog serves four exports, chosen by flags set after construction: AthleteOnly selects
 * athletes, with ForEmail turning that into an email list, and otherwise forBest selects best
 * marks over the results of a meet. The constructor builds the controls for all modes, and the
 * first show hides those the mode does not use. OK turns the controls into a filter, asks whether
 * anything matches, writes a work file and packs it into an archive in the chosen folder. The
 * team, group and sex controls feed the filters of every mode, while the current meet and team are
 * globals shared with the rest of the program.
 */
#include "interchange/frmExpRes.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/ExportDialogParts.h"
#include "core/ExportFiles.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/WorkingFolders.h"
#include "interchange/ExportArchive.h"
#include "interchange/ExportLookups.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/ResultsExport.h"
#include "interchange/RosterExport.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "reports/AthleteEmailExport.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace ks {

namespace {

// Indexes into labels_. lGroup, lSubGroup and lYear must stay next to each other in this order,
// because buildTeamFrame reaches them as lGroup + i. lCount must stay last to equal the number of
// labels.
enum Label { lMeet, lSince, lUntil, lTeam, lGroup, lSubGroup, lYear, lDir, lCount };

QString WorkFilePath()
{
    // Results and athletes both use this one name, so each export removes what an earlier one left
    // before it starts.
    return sys::ProgramFolder() + QStringLiteral("/HFILE001.TCL");
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked = false)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QRadioButton* Option(QWidget* parent, const char* name, int index, const char* text)
{
    auto* option = new QRadioButton(QString::fromLatin1(text), parent);
    option->setObjectName(ui::ArrayName(QString::fromLatin1(name), index));
    return option;
}

bool AnyResult()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT"), db::dbOpenSnapshot);
    const bool any = rs.Value(0).nzLong() > 0;
    rs.Close();
    return any;
}

} // namespace

frmExpRes::frmExpRes(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Export Results"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    buildResultFrame();
    outer->addWidget(SSFrameResult);
    buildTeamFrame();
    outer->addWidget(SSFrameTeam);
    buildEmailFrame();
    outer->addWidget(SSFrameEmail);
    labels_[lDir] = new QLabel(QStringLiteral("Export to Directory:"), this);
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    outer->addWidget(labels_[lDir]);
    outer->addWidget(Dir1);
    const ExportDialogFoot foot = AddExportDialogFoot(this, outer, [this] { OKButton_Click(); });
    SSPExp = foot.SSPExp;
    OKButton = foot.OKButton;
    CancelButton = foot.CancelButton;
    formLoad(QStringLiteral("frmExpRes"));
}

void frmExpRes::buildResultFrame()
{
    SSFrameResult = new QGroupBox(QStringLiteral("Result Export Restrictions"), this);
    SSFrameResult->setObjectName(QStringLiteral("SSFrameResult"));
    auto* grid = new QGridLayout(SSFrameResult);
    labels_[lMeet] = new QLabel(QStringLiteral("Specific Meet:"), SSFrameResult);
    cboMeets = new QComboBox(SSFrameResult);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    cboMeets->setMinimumWidth(320);
    // Meet ids start at index 1 here, so row 2 means gMeetIds[3]; a row past the end gives 0, no
    // meet. The activated signal comes only from a person's choice, so the preselection in
    // Form_Load does not write the global.
    connect(cboMeets, &QComboBox::activated, this,
            [](int row) { gCurrentMeet = size_t(row + 1) < gMeetIds.size() ? gMeetIds[size_t(row + 1)] : 0; });
    chkRelays = Check(SSFrameResult, "chkRelays", "Export Relays", true);
    SSFInOut = new QGroupBox(SSFrameResult);
    SSFInOut->setObjectName(QStringLiteral("SSFInOut"));
    auto* venue = new QHBoxLayout(SSFInOut);
    // The indexes 1 and 2 are part of the control names, and other methods test them: 1 is
    // outdoors, 2 is indoors. Neither is checked at first, so best marks need a deliberate choice.
    optInOut[1] = Option(SSFInOut, "optInOut", 1, "Outdoors");
    optInOut[2] = Option(SSFInOut, "optInOut", 2, "Indoors");
    for (int i : {1, 2}) {
        venue->addWidget(optInOut[size_t(i)]);
        // The label is more than decoration: ResultsFilter passes its text on as the title of the
        // export.
        connect(optInOut[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            lblBest->setText(QStringLiteral("Best Marks ")
                             + (i == 1 ? GetLocalText(1841, " Outdoors") : GetLocalText(1842, " Indoors")));
        });
    }
    chkSince = Check(SSFrameResult, "chkSince", "Use Since Date");
    chkUntil = Check(SSFrameResult, "chkUntil", "Use Times Until");
    SSDateSince = new ui::DateCombo(SSFrameResult, QStringLiteral("SSDateSince"));
    SSDateUntil = new ui::DateCombo(SSFrameResult, QStringLiteral("SSDateUntil"));
    labels_[lSince] = new QLabel(QStringLiteral("Best Times Since:"), SSFrameResult);
    labels_[lUntil] = new QLabel(QStringLiteral("Best Times Until:"), SSFrameResult);
    // No fixed upper bound: the pickers take any date from 1950 on.
    for (ui::DateCombo* date : {SSDateSince, SSDateUntil}) {
        date->setRange(QDate(1950, 1, 1), QDate(9999, 12, 31));
        date->setEnabled(false);
    }
    // toggled also fires when code changes the box, unlike clicked, so a picker cannot get out of
    // step with its box.
    connect(chkSince, &QCheckBox::toggled, SSDateSince, &QWidget::setEnabled);
    connect(chkUntil, &QCheckBox::toggled, SSDateUntil, &QWidget::setEnabled);
    lblBest = new QLabel(SSFrameResult);
    lblBest->setObjectName(QStringLiteral("lblBest"));
    grid->addWidget(labels_[lMeet], 0, 0);
    grid->addWidget(cboMeets, 0, 1, 1, 2);
    grid->addWidget(SSFInOut, 1, 0, 1, 2);
    grid->addWidget(lblBest, 1, 2);
    grid->addWidget(chkSince, 2, 0);
    grid->addWidget(labels_[lSince], 2, 1);
    grid->addWidget(SSDateSince, 2, 2);
    grid->addWidget(chkUntil, 3, 0);
    grid->addWidget(labels_[lUntil], 3, 1);
    grid->addWidget(SSDateUntil, 3, 2);
    grid->addWidget(chkRelays, 4, 0);
}

void frmExpRes::buildTeamFrame()
{
    SSFrameTeam = new QGroupBox(QStringLiteral("Athlete Export Filters"), this);
    SSFrameTeam->setObjectName(QStringLiteral("SSFrameTeam"));
    auto* grid = new QGridLayout(SSFrameTeam);
    auto* sexes = new QHBoxLayout;
    const char* sexTexts[] = {"Male", "Female", "Both"};
    for (int i = 0; i < 3; ++i) {
        optSex[size_t(i)] = Option(SSFrameTeam, "optSex", i, sexTexts[i]);
        sexes->addWidget(optSex[size_t(i)]);
    }
    // With "Both" checked, the filters carry an empty sex, which stands for no restriction to "M"
    // or "F".
    optSex[2]->setChecked(true);
    grid->addLayout(sexes, 0, 0, 1, 2);
    labels_[lTeam] = new QLabel(QStringLiteral("Team:"), SSFrameTeam);
    CSCboTeam = new ui::MultiColumnCombo(SSFrameTeam, QStringLiteral("CSCboTeam(0)"));
    // This keeps the program's current team in step with the person's choice. The filters do not
    // read the global; they ask TeamOfComboRow again for the row shown at that moment.
    connect(CSCboTeam, &QComboBox::activated, this, [](int row) { gCurrentTeam = TeamOfComboRow(row); });
    grid->addWidget(labels_[lTeam], 1, 0);
    grid->addWidget(CSCboTeam, 1, 1);
    const char* groupTexts[] = {"Group:", "Subgroup:", "School Year:"};
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1, 2 lands on lGroup, lSubGroup and lYear, and the same i indexes CSCboGroup, so
        // each caption stands beside its own combo.
        labels_[size_t(lGroup + i)] = new QLabel(QString::fromLatin1(groupTexts[i]), SSFrameTeam);
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(SSFrameTeam, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        grid->addWidget(labels_[size_t(lGroup + i)], 2 + i, 0);
        grid->addWidget(CSCboGroup[size_t(i)], 2 + i, 1);
    }
    chkInactive = Check(SSFrameTeam, "chkInactive", "Include Inactive Athletes");
    grid->addWidget(chkInactive, 5, 0, 1, 2);
}

void frmExpRes::buildEmailFrame()
{
    SSFrameEmail = new QGroupBox(QStringLiteral("Athlete Export Options"), this);
    SSFrameEmail->setObjectName(QStringLiteral("SSFrameEmail"));
    auto* grid = new QGridLayout(SSFrameEmail);
    // Contact details start unchecked, so they go into a file only when the person asks for them.
    // The coach and email boxes below start checked.
    chkAddresses = Check(SSFrameEmail, "chkAddresses", "Include Contact Information");
    contactNote_ = new QLabel(SSFrameEmail);
    contactNote_->setWordWrap(true);
    chkCoaches = Check(SSFrameEmail, "chkCoaches", "Include Full Coaches Information", true);
    chkAthleteEmail = Check(SSFrameEmail, "chkAthleteEmail", "Include Athlete Email Addresses", true);
    chkParentEmail = Check(SSFrameEmail, "chkParentEmail", "Include Parents' Email Addresses", true);
    grid->addWidget(chkAddresses, 0, 0);
    grid->addWidget(contactNote_, 0, 1);
    grid->addWidget(chkCoaches, 1, 0);
    grid->addWidget(chkAthleteEmail, 2, 0);
    grid->addWidget(chkParentEmail, 3, 0);
}

void frmExpRes::LoadFormStrings()
{
    // The title depends on the mode flags, which are not yet set during construction; Form_Load
    // therefore calls this method again on the first show. Every control named here must exist by
    // then, including those the mode will hide.
    setWindowTitle(modeCaption());
    SSFrameResult->setTitle(GetLocalText(877, "Result Export Restrictions"));
    labels_[lMeet]->setText(GetLocalText(880, "Specific Meet:"));
    chkRelays->setText(GetLocalText(642, "Export Relays"));
    optInOut[1]->setText(GetLocalText(260, "Outdoors"));
    optInOut[2]->setText(GetLocalText(261, "Indoors"));
    chkSince->setText(GetLocalText(259, "Use Since Date"));
    labels_[lSince]->setText(GetLocalText(879, "Best Times Since:"));
    chkUntil->setText(GetLocalText(716, "Use Times Until"));
    labels_[lUntil]->setText(GetLocalText(878, "Best Times Until:"));
    SSFrameTeam->setTitle(GetLocalText(881, "Athlete Export Filters"));
    optSex[0]->setText(GetLocalText(135, "Male"));
    optSex[1]->setText(GetLocalText(134, "Female"));
    optSex[2]->setText(GetLocalText(133, "Both"));
    labels_[lTeam]->setText(GetLocalText(571, "Team:"));
    labels_[lGroup]->setText(GetLocalText(736, "Group:"));
    labels_[lSubGroup]->setText(GetLocalText(735, "Subgroup:"));
    labels_[lYear]->setText(GetLocalText(795, "School Year:"));
    chkInactive->setText(GetLocalText(882, "Include Inactive Athletes"));
    SSFrameEmail->setTitle(GetLocalText(885, "Athlete Export Options"));
    chkAddresses->setText(GetLocalText(886, "Include Contact Information"));
    contactNote_->setText(GetLocalText(6406, "(doctors, medical notes and parents' contacts go into the file)"));
    chkCoaches->setText(GetLocalText(6405, "Include Full Coaches Information"));
    chkAthleteEmail->setText(GetLocalText(883, "Include Athlete Email Addresses"));
    chkParentEmail->setText(GetLocalText(884, "Include Parents' Email Addresses"));
    labels_[lDir]->setText(GetLocalText(437, "Export to Directory:"));
    OKButton->setText(GetLocalText(223, "OK"));
    CancelButton->setText(GetLocalText(222, "Cancel"));
}

QString frmExpRes::modeCaption() const
{
    // AthleteOnly outranks forBest, so forBest has no effect on the title of an athlete export.
    // With the fallback texts, AthleteOnly and ForEmail give "Export Athletes Email", and
    // WithAddresses adds " with Addresses" at the end.
    if (AthleteOnly)
        return GetLocalText(1818, "Export Athletes") + (ForEmail ? QStringLiteral(" Email") : QString())
               + (WithAddresses ? GetLocalText(1819, " with Addresses") : QString());
    return forBest ? GetLocalText(1821, "Export Best Marks") : GetLocalText(876, "Export Results");
}

void frmExpRes::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (activated_)
        return;
    // Set before the loading starts, so a show event arriving in the meantime, say from a message
    // box, does not load everything twice.
    activated_ = true;
    Form_Load();
    // Closing waits for the event loop, so that the dialog is not rejected while its show event is
    // still being handled.
    if (!Form_Activate())
        QTimer::singleShot(0, this, [this] { reject(); });
}

// The members are set after construction: the mode's controls are laid out when first shown.
void frmExpRes::Form_Load()
{
    LoadFormStrings();
    GetTeamArray();
    LoadTeamCombo(this, 0);
    // Best marks use venue and date limits, and plain results use the meet list. The relay box
    // stays visible for both, and an athlete export hides the whole result frame.
    SSFInOut->setVisible(forBest);
    lblBest->setVisible(forBest);
    SSFrameResult->setVisible(!AthleteOnly);
    SSFrameEmail->setVisible(AthleteOnly);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkSince, SSDateSince, labels_[lSince], chkUntil, SSDateUntil, labels_[lUntil]})
        w->setVisible(forBest);
    labels_[lMeet]->setVisible(!forBest);
    cboMeets->setVisible(!forBest);
    if (!AthleteOnly && !forBest) {
        bool allKinds = true;
        LoadMeetArray(this, allKinds, false, 0, QString());
        // Index p belongs to combo row p - 1: if gMeetIds[3] is the current meet, row 2 is
        // selected. Starting at 0 could pass -1 to the combo and clear its selection. Without a
        // match the row stays as it was after loading.
        for (size_t p = 1; gCurrentMeet > 0 && p < gMeetIds.size(); ++p)
            if (gMeetIds[p] == gCurrentMeet)
                cboMeets->setCurrentIndex(int(p) - 1);
    }
    GetGroups();
    LoadGroupCombos(this);
    // The favorite is applied after the group combos are loaded, so that it has rows to select
    // from.
    if (!gFavorite.isEmpty())
        ApplyFavoriteGroups(this, true, false);
    // These boxes split the athlete frame between its two uses: contact details and coaches for
    // the athlete file, address choices for the email list.
    chkAddresses->setVisible(AthleteOnly && !ForEmail);
    chkCoaches->setVisible(AthleteOnly && !ForEmail);
    contactNote_->setVisible(AthleteOnly && !ForEmail);
    chkAthleteEmail->setVisible(ForEmail);
    chkParentEmail->setVisible(ForEmail);
    // The venue is still open at this point; the click handlers of the two options replace this
    // text with one that names it.
    if (forBest)
        lblBest->setText(QStringLiteral("Best Marks "));
}

bool frmExpRes::Form_Activate()
{
    // Athletes can be exported before any result exists, so only the two results modes are turned
    // away here.
    if (!AthleteOnly && !AnyResult()) {
        ui::MsgBox(GetLocalText(1817, "No results available."), ui::vbOKOnly, QString(), this);
        return false;
    }
    Dir1->setFolder(ExportStartFolder());
    OpenAthleteTables();
    return true;
}

void frmExpRes::OKButton_Click()
{
    // The folder is checked first for every mode, before any filter is read or any file is
    // touched.
    if (!ExportFolderReady(this, *Dir1))
        return;
    if (AthleteOnly) {
        // The email list takes a path of its own: it uses neither the work file nor the progress
        // bar of this dialog, so it returns before the bar is hidden.
        if (ForEmail) {
            ExportAthleteEmail(this, EmailOptions());
            return;
        }
        RunHandledStep([this] { ExportAthletes(); }, ReportFailureOnceAs(QStringLiteral("frmExpRes.ExportAthletes")));
    } else if (forBest && !optInOut[1]->isChecked() && !optInOut[2]->isChecked()) {
        // Without this stop, ResultsFilter would treat an unanswered venue as outdoors, since it
        // only tests whether "Indoors" is checked.
        ui::MsgBox(GetLocalText(1834, "KSRN will export Best Marks from either Indoor or Outdoor meets.")
                       + QStringLiteral("\r\n\r\n") + GetLocalText(1835, "Please select either Indoor or Outdoor."),
                   ui::vbOKOnly, QString(), this);
        return;
    } else {
        RunHandledStep([this] { ExportResults(); }, ReportFailureOnceAs(QStringLiteral("frmExpRes.ExportResults")));
    }
    // Reached after either export step, including one that ended early because nothing matched, so
    // the steps need not hide the bar themselves.
    SSPExp->hide();
}

ResultsExportFilter frmExpRes::ResultsFilter() const
{
    ResultsExportFilter f;
    f.forBest = forBest;
    f.relays = chkRelays->isChecked();
    // "Both" falls through the two tests and gives an empty text. RosterFilter uses the same
    // mapping, and the two must agree.
    f.sex = optSex[0]->isChecked() ? QStringLiteral("M") : optSex[1]->isChecked() ? QStringLiteral("F") : QString();
    f.team = TeamOfComboRow(CSCboTeam->currentIndex());
    f.inactive = chkInactive->isChecked();
    f.groups = GroupChoicesOf(CSCboGroup);
    const int row = cboMeets->currentIndex();
    // The whole && chain is the condition, so best marks, an empty combo and an index past the end
    // all give 0. Otherwise row 0 reads gMeetIds[1], the same shift as in the combo's handler.
    f.meet = !forBest && row >= 0 && size_t(row + 1) < gMeetIds.size() ? gMeetIds[size_t(row + 1)] : 0;
    // In a plain results export the venue options are hidden and unchecked, so this is true there.
    // For best marks OKButton_Click has made sure that one of them is checked.
    f.outdoors = !optInOut[2]->isChecked();
    // A box without a date gives no date, which bounds nothing.
    if (chkSince->isChecked())
        f.since = SSDateSince->date();
    if (chkUntil->isChecked())
        f.until = SSDateUntil->date();
    f.title = lblBest->text();
    return f;
}

RosterExportFilter frmExpRes::RosterFilter() const
{
    RosterExportFilter f;
    f.sex = optSex[0]->isChecked() ? QStringLiteral("M") : optSex[1]->isChecked() ? QStringLiteral("F") : QString();
    f.team = TeamOfComboRow(CSCboTeam->currentIndex());
    f.inactive = chkInactive->isChecked();
    f.groups = GroupChoicesOf(CSCboGroup);
    // The check box decides, not the WithAddresses member; ExportAthletes copies the answer back
    // into the member.
    f.withAddresses = chkAddresses->isChecked();
    f.coaches = chkCoaches->isChecked();
    return f;
}

AthleteEmailOptions frmExpRes::EmailOptions() const
{
    AthleteEmailOptions o;
    o.folder = Dir1->folder();
    o.groups = GroupChoicesOf(CSCboGroup);
    o.team = TeamOfComboRow(CSCboTeam->currentIndex());
    // Taken from RosterFilter so that the email list and the athlete file read the sex options in
    // the same way.
    o.sex = RosterFilter().sex;
    o.inactive = chkInactive->isChecked();
    o.athletes = chkAthleteEmail->isChecked();
    o.parents = chkParentEmail->isChecked();
    return o;
}

void frmExpRes::ExportResults()
{
    // The filter is read once and used for both the test and the writing, so the two cannot
    // disagree if a control changes in between.
    const ResultsExportFilter filter = ResultsFilter();
    // Best marks have no single meet, and their filter carries 0; the guard keeps that 0 from
    // wiping out the current meet.
    if (!forBest)
        gCurrentMeet = filter.meet;
    // Removed before the test for matches, so a run that finds nothing does not leave an older
    // export's work file behind. A file that does not exist just makes remove return false, which
    // is ignored.
    QFile::remove(WorkFilePath());
    if (!HasExportResults(filter)) {
        ui::MsgBox(GetLocalText(1829, "No results to export."), ui::vbOKOnly, QString(), this);
        return;
    }
    ResultsExportCounts counts;
    const QString zipName =
        WriteAndZipExport(this, SSPExp, WorkFilePath(), Dir1->folder(), [&](InterchangeWriter& writer, const auto& progress) {
            // counts is captured by reference, because it is needed twice: its base name goes back
            // as the archive's name, and its totals appear in the closing message.
            counts = WriteResultsFile(filter, writer, progress);
            // A failed write has to leave by exception, since a normal return would be taken as
            // the name of an archive to make.
            if (!counts.written)
                throw std::runtime_error(writer.errorString().toStdString());
            return counts.baseName;
        });
    // No archive name means no archive, so no totals are announced.
    if (zipName.isEmpty())
        return;
    // With the fallback texts, 120 individual marks and 8 relays read "120 Individual Results and
    // 8 Relay Results exported to ", followed by the archive's name.
    ui::MsgBox(QString::number(counts.individual) + GetLocalText(1832, " Individual Results and ")
                   + QString::number(counts.relays) + GetLocalText(1833, " Relay Results exported to ") + zipName,
               ui::vbOKOnly, QString(), this);
}

void frmExpRes::ExportAthletes()
{
    const RosterExportFilter filter = RosterFilter();
    // Keeps the member in line with the check box, so a caption that modeCaption builds later
    // matches what was last exported.
    WithAddresses = filter.withAddresses;
    QFile::remove(WorkFilePath());
    // Counting with the same filter first avoids making an archive without athletes.
    if (CountRosterAthletes(filter) == 0) {
        ui::MsgBox(GetLocalText(1824, "No athletes to export."), ui::vbOKOnly, QString(), this);
        return;
    }
    RosterExportCounts counts;
    const QString zipName =
        WriteAndZipExport(this, SSPExp, WorkFilePath(), Dir1->folder(), [&](InterchangeWriter& writer, const auto& progress) {
            // Works as in ExportResults: the writer fills counts and chooses the base name, and a
            // failure is thrown instead of returned.
            counts = WriteRosterFile(filter, writer, progress);
            if (!counts.written)
                throw std::runtime_error(writer.errorString().toStdString());
            return counts.baseName;
        });
    if (zipName.isEmpty())
        return;
    ui::MsgBox(QString::number(counts.athletes) + GetLocalText(1827, " Athletes exported to ") + zipName, ui::vbOKOnly, QString(),
               this);
}

void frmExpRes::done(int result)
{
    // The folder is kept after a cancel too. A dialog that was never shown has no start folder
    // yet, and an empty choice must not replace the folder saved earlier.
    if (activated_ && !Dir1->folder().isEmpty())
        SaveLastDirectory(Dir1->folder());
    ui::Dialog::done(result);
}

} // namespace ks
