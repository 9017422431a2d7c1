/*
 * Carries an import dialog from the file pick on its first show, through the run, to the close.
 * showEvent calls the derived OpenCLFile, for which pickFile and openTables are meant, and then
 * activated; the import itself goes through runImport. Meanwhile the ImportFeedback methods here
 * move the progress bar, count and store kept-out results and put questions to the user. work_
 * exists only around a run and makes cancelClicked and done ask for or record a stop instead of
 * closing; cancelled_ carries the user's Yes back to the run.
 */
#include "interchange/ImportDialog.h"

#include "interchange/ImportMessages.h"

#include "base/LocalText.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RunningWork.h"
#include "platform/ui/StatusPanels.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace ks {

namespace {

// The results of a team the One Team box leaves out, counted apart from the report's reasons.
constexpr const char* kOtherTeam = "T";

} // namespace

QString StopImportQuestion()
{
    return GetLocalText(1896, QStringLiteral("Do you want to stop importing this file?"));
}

QCheckBox* ImportCheckBox(QWidget* parent, const QString& name, const char* text)
{
    auto* c = new QCheckBox(QString::fromLatin1(text), parent);
    c->setObjectName(name);
    return c;
}

ImportDialog::ImportDialog(QWidget* parent) : ui::Dialog(parent)
{
    setModal(true);
}

// done() clears tablesOpen_ after closing the tables, so this acts only when the dialog is
// destroyed without having been closed through it.
ImportDialog::~ImportDialog()
{
    if (tablesOpen_)
        CloseTables();
}

// PROMPTS may be at most 5, and lblInfo gets one label fewer, as row 0 belongs to lblClfile. With
// 3 prompts only lblInfo[0] and lblInfo[1] exist and the meet's two stay null, which meetInfo
// allows for; fileInfo needs the first two.
QWidget* ImportDialog::makeFileRows(int prompts)
{
    static const char* const kPrompts[] = {"File Name:", "Created by:", "File Type:", "Meet Name:", "Start Date:"};
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < prompts; ++i) {
        lbPrompt[i] = new QLabel(QString::fromLatin1(kPrompts[i]), box);
        lbPrompt[i]->setObjectName(ui::ArrayName(QStringLiteral("lbPrompt"), i));
        lbPrompt[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lbPrompt[i], i, 0);
    }
    lblClfile = new QLabel(box);
    lblClfile->setObjectName(QStringLiteral("lblClfile"));
    lblClfile->setWordWrap(true);
    // A long file name wraps inside the box instead of widening the dialog under the pointer.
    lblClfile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblClfile->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    grid->addWidget(lblClfile, 0, 1);
    for (int i = 0; i + 1 < prompts; ++i) {
        lblInfo[i] = new QLabel(box);
        lblInfo[i]->setObjectName(ui::ArrayName(QStringLiteral("lblInfo"), i));
        lblInfo[i]->setStyleSheet(QStringLiteral("color: blue"));
        grid->addWidget(lblInfo[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

void ImportDialog::makeBottom(QLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    static const char* const kButtons[] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdImp[i] = new QPushButton(QString::fromLatin1(kButtons[i]), this);
        cmdImp[i]->setObjectName(ui::ArrayName(QStringLiteral("cmdImp"), i));
        buttons->addWidget(cmdImp[i]);
    }
    buttons->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addLayout(buttons);
    SSPProgress = new ui::Panel3D(this, QStringLiteral("SSPProgress"));
    SSPProgress->setMinimumHeight(20);
    SSPProgress->hide();
    layout->addWidget(SSPProgress);
    StatusBarImport = new ui::PanelStatusBar(this, QStringLiteral("StatusBarImport"));
    StatusBarImport->addPanel();
    layout->addWidget(StatusBarImport);
    connect(cmdImp[1], &QPushButton::clicked, this, [this] { cancelClicked(); });
}

void ImportDialog::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (activated_)
        return;
    // Set before the pick, because the file dialog runs its own event loop and a further show
    // event must not start a second pick.
    activated_ = true;
    if (!OpenCLFile()) {
        // A path still set means a file was picked but turned down afterwards, so the no-file text
        // would not fit.
        if (path_.isEmpty())
            ui::MsgBox(noFileText(), ui::vbOKOnly, QString(), this);
        // Closing waits for the event loop, since the dialog is still in the middle of being
        // shown.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    activated();
}

bool ImportDialog::pickFile(const ui::FileDialogRequest& request, const std::function<QString(const QString&)>& refusedZip,
                            const ImportZipTexts& texts)
{
    path_.clear();
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return false;
    if (chosen.path.right(3).toUpper() == QLatin1String("ZIP")) {
        const QString refusal = refusedZip(QFileInfo(chosen.path).fileName().toUpper());
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbOKOnly, QString(), this);
            return false;
        }
        path_ = ImportZip(this, chosen.path, unpack_, texts);
        if (path_.isEmpty())
            return false;
    } else {
        path_ = chosen.path;
    }
    // A break is allowed after each folder: a path has no spaces to wrap at.
    lblClfile->setText(QString(path_).replace(QLatin1Char('/'), QStringLiteral("/\u200B")));
    lblClfile->setToolTip(path_);
    extension_ = path_.right(4).toUpper();
    ui::DoEvents();
    return true;
}

bool ImportDialog::openTables(bool entries)
{
    if (!(entries ? OpenEntryTables() : OpenTables())) {
        ui::MsgBox(GetLocalText(1913, QStringLiteral("Error opening tables")), ui::vbOKOnly, QString(), this);
        path_.clear();
        return false;
    }
    tablesOpen_ = true;
    return true;
}

bool ImportDialog::askStop()
{
    return ui::MsgBox(StopImportQuestion(), ui::vbYesNo, ui::ProgramTitle(), this) == ui::vbYes;
}

// The last run's rows and counts are dropped only here, so its exception report stays available
// until the next run starts.
bool ImportDialog::runImport(const std::function<bool(ui::RunningWork*)>& run)
{
    exceptions_.clear();
    keptOutByReason_.clear();
    cancelled_ = false;
    work_ = std::make_unique<ui::RunningWork>(this);
    work_->setStopQuestion([this] { return askStop(); });
    const bool ok = run(work_.get());
    // Reached whether RUN gave true or false, so the rows of a stopped run are committed too.
    exceptions_.finish();
    work_.reset();
    return ok;
}

void ImportDialog::cancelClicked()
{
    // After a Yes the question is not asked again here: another Cancel falls through to reject(),
    // which done() turns into a stop request while work_ is set.
    if (work_ && !cancelled_) {
        if (askStop())
            cancelled_ = true;
        return;
    }
    reject();
}

// Accept, reject and the close box all arrive here, so this one test keeps the tables open under a
// running import.
void ImportDialog::done(int result)
{
    if (work_) {
        // Not while the run uses the tables: the close is a stop request put to the user.
        work_->requestStop();
        return;
    }
    if (tablesOpen_) {
        CloseTables();
        tablesOpen_ = false;
    }
    // Left until the close because path_ may name a file unpacked from a zip.
    unpack_.clear();
    ui::Dialog::done(result);
}

// Also the point where a close during the run takes effect: done() only records the request, and
// this step has it confirmed and sets cancelled_ for the run to read.
void ImportDialog::progress(int percent, bool shown)
{
    SSPProgress->setFloodPercent(percent);
    SSPProgress->setVisible(shown);
    // A close asked for since the last step is put to the user now, whether or not the run
    // yields in this step.
    if (work_ && work_->stopRequested() && work_->confirmStop())
        cancelled_ = true;
}

// Success is recognised by comparing TEXT with the localized message, blanks included, so the run
// must send exactly that text for the summary to appear.
void ImportDialog::statusText(const QString& text)
{
    StatusBarImport->setPanelText(0, text);
    // A run that stored what it could says, before it asks anything more, how many results it
    // kept out and which option kept them out.
    if (text != GetLocalText(3596, QStringLiteral(" Import Successful ")) || keptOutByReason_.empty())
        return;
    // The total covers every reason, even one without a line in the table below, so the lines can
    // add up to less. With 10 under "1" and 2 under "T" the box gives 12, then 10, then 2.
    int all = 0;
    for (const auto& [reason, n] : keptOutByReason_)
        all += n;
    QString message = GetLocalText(10960, QStringLiteral("Results not imported: %1")).arg(all);
    const struct {
        const char* reason;
        int textId;
        const char* text;
        int optionId;
        const char* option;
    } why[] = {
        {"1", 10961, "Already in the database, kept as they were: %1 (\"%2\" is not ticked)", 1086, "Overlay duplicate results"},
        {"4", 10962, "Of athletes or teams not in the database: %1 (\"%2\" is not ticked)", 225, "Add New Teams/Athletes"},
        {kOtherTeam, 10964, "Of teams the \"%2\" box leaves out: %1", 1090, "One Team:"},
        {"P", 10963, "Relay results: %1 (\"%2\" is not ticked)", 1087, "Import Relays"},
    };
    for (const auto& w : why) {
        const auto it = keptOutByReason_.find(QString::fromLatin1(w.reason));
        if (it == keptOutByReason_.end())
            continue;
        // arg() fills the lowest-numbered marker left, so the count goes to %1 and the option to
        // %2 even where a text has %2 first.
        message += QStringLiteral("\r")
                   + GetLocalText(w.textId, QString::fromUtf8(w.text))
                         .arg(it->second)
                         .arg(GetLocalText(w.optionId, QString::fromLatin1(w.option)));
    }
    ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation, ui::ProgramTitle(), this);
}

void ImportDialog::fileInfo(const QString& creatorLine, const QString& typeText)
{
    lblInfo[0]->setText(creatorLine);
    lblInfo[1]->setText(typeText);
}

void ImportDialog::keptOut(const KeptOutResult& result)
{
    // Counted apart from the report's reason "4": "Add New Teams/Athletes" did not keep them out.
    ++keptOutByReason_[result.otherTeam ? QString::fromLatin1(kOtherTeam) : result.reason];
    // FROM only holds references into RESULT, so the row is built from it before this call
    // returns.
    const ReportRecords from{result.meet, result.team, result.athlete, result.event, result.relayRecord};
    exceptions_.add(result.relay ? RelayReportRow(from, false, result.reason)
                                 : IndividualReportRow(from, false, result.reason, result.rosterFile),
                    result.relay);
}

bool ImportDialog::canShowExceptionReport() const
{
    return !exceptions_.isEmpty();
}

bool ImportDialog::importRestWithout(qsizetype lines)
{
    return AskImportRestWithout(lines);
}

void ImportDialog::stopped(const QString& message)
{
    ShowImportStopped(message);
}

void ImportDialog::rosterImported(int athletes)
{
    ShowRosterImported(athletes);
}

bool ImportDialog::wantsExceptionReport()
{
    return AskExceptionReport();
}

bool ImportDialog::sameMeet(const QString& question)
{
    return AskSameMeet(question);
}

bool ImportDialog::newTeamOfSameCode(const QString& question)
{
    return AskNewTeamOfSameCode(question);
}

void ImportDialog::meetNotice(const QString& text)
{
    ShowMeetNotice(text);
}

void ImportDialog::showExceptionReport()
{
    // The label doubles as storage: the type text fileInfo put there names the report when the
    // file type has no titles of its own.
    exceptions_.show(lblInfo[1]->text());
}

void ImportDialog::meetInfo(const QString& name, const QString& startDate)
{
    // These labels exist only when makeFileRows was asked for their rows. An empty date leaves the
    // one shown, while an empty name clears its label.
    if (lblInfo[2])
        lblInfo[2]->setText(name);
    if (lblInfo[3] && !startDate.isEmpty())
        lblInfo[3]->setText(startDate);
}

} // namespace ks
