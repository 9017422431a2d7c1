/*
 * Asks for a meet event file as soon as the dialog first appears, shows the meet it holds and
 * imports it when button 0 is pressed. file_ links the two halves: ProcessMeet fills it, and the
 * import is handed what was read, not the path. A cancelled pick, a refused file or a failed read
 * closes the dialog without a click. accept and reject both end in done(), which holds the closing
 * work.
 */
#include "interchange/frmImpEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/WorkingFolders.h"
#include "interchange/TransferImportDialog.h"
#include "platform/ui/Host.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

QLabel* Prompt(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The label starts without text, so the minimum width keeps its column from opening too narrow for
// a name.
QLabel* Value(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: blue"));
    l->setMinimumWidth(300);
    return l;
}

} // namespace

frmImpEv::frmImpEv(QWidget* parent) : ui::Dialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Import Events"));
    auto* outer = new QVBoxLayout(this);
    Frame2 = new QGroupBox(QStringLiteral("Meet"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(Frame2);
    lbPrompt[0] = Prompt(Frame2, ui::ArrayName(QStringLiteral("lbPrompt"), 0), "Import File Name:");
    // Label2 uses slots 1 and 2 only. Label2[0] stays null, so a loop over the whole array has to
    // test for that.
    Label2[2] = Prompt(Frame2, ui::ArrayName(QStringLiteral("Label2"), 2), "Meet Name:");
    Label2[1] = Prompt(Frame2, ui::ArrayName(QStringLiteral("Label2"), 1), "Start Date:");
    lblFileName = Value(Frame2, "lblFileName");
    lblMeetName = Value(Frame2, "lblMeetName");
    lblStartDate = Value(Frame2, "lblStartDate");
    grid->addWidget(lbPrompt[0], 0, 0);
    grid->addWidget(lblFileName, 0, 1);
    grid->addWidget(Label2[2], 1, 0);
    grid->addWidget(lblMeetName, 1, 1);
    grid->addWidget(Label2[1], 2, 0);
    grid->addWidget(lblStartDate, 2, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The callback passes on the button's index: 0 imports, the other one cancels.
    cmdImport = MakeImportButtons(this, [this](int i) { cmdImport_Click(i); });
    for (QPushButton* b : cmdImport)
        buttons->addWidget(b);
    outer->addLayout(buttons);
    formLoad(QStringLiteral("frmImpEv"));
    // The local title is set here because the LoadFormStrings table has no item for the dialog
    // itself.
    setWindowTitle(GetLocalText(1954, QStringLiteral("Import Events")));
}

void frmImpEv::LoadFormStrings()
{
    ui::ApplyCaptions(this,
                      {ui::CaptionOf("cmdImport", 0, 223), ui::CaptionOf("cmdImport", 1, 222), ui::CaptionOf("Frame2", -1, 1142),
                       ui::CaptionOf("Label2", 1, 485), ui::CaptionOf("Label2", 2, 481), ui::CaptionOf("lbPrompt", 0, 434)});
}

void frmImpEv::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    // Qt sends a show event again when a window is restored or shown a second time; the flag
    // limits the file question to the first one.
    if (activated_)
        return;
    // Set before the picker opens, because another show event arriving while the user is choosing
    // would otherwise ask twice.
    activated_ = true;
    const QString path = OpenEventFile();
    // The close waits for the next turn of the event loop, since rejecting here would hide the
    // dialog while Qt is still showing it. The timer is bound to the dialog and lapses if that is
    // destroyed first.
    if (path.isEmpty() || !ProcessMeet(path))
        QTimer::singleShot(0, this, [this] { reject(); });
}

QString frmImpEv::OpenEventFile()
{
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = ImportStartFolder();
    request.title = GetLocalText(1954, QStringLiteral("Import Events"));
    request.filter = GetLocalText(1956, QStringLiteral("Event files (*.ev1,*.zip)|*.ev1;tfdv*.zip"));
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return QString();
    QString path = chosen.path;
    // Capitals make the case of the ending irrelevant: "meet.Ev1" gives "EV1".
    const QString end = path.right(3).toUpper();
    if (end != QLatin1String("EV1") && end != QLatin1String("ZIP")) {
        ui::MsgBox(GetLocalText(1959, QStringLiteral("Not a valid filename")) + path.toUpper(), ui::vbOKOnly, QString(), this);
        return QString();
    }
    if (end == QLatin1String("ZIP")) {
        ImportZipTexts zip;
        zip.mask = QStringLiteral("*.ev1");
        zip.noMatch = GetLocalText(1969, QStringLiteral("No meet event files were found in the selected Zip file."));
        zip.pickVerb = GetLocalText(1923, QStringLiteral("import."));
        zip.pickFilter = GetLocalText(1970, QStringLiteral("Meet Event files (*.ev1)|*.ev1"));
        zip.accepted = {QStringLiteral("EV1")};
        // From here path is the file taken out of the zip, so the label below shows that file's
        // name and not the zip's. unpack_ has to keep its folder while the file is read; done()
        // clears it.
        path = ImportZip(this, path, unpack_, zip);
        if (path.isEmpty())
            return QString();
    }
    lblFileName->setText(QFileInfo(path).fileName());
    return path;
}

bool frmImpEv::ProcessMeet(const QString& path)
{
    bool ok = false;
    // ok is set as the last step, so both a refusal and a failure leave it false. The result of
    // RunHandledStep would not do, as a refusal leaves the step by a normal return.
    RunHandledStep(
        [&] {
            file_ = ReadMeetEventFile(path);
            if (!file_.refusal.isEmpty()) {
                ui::MsgBox(file_.refusal, ui::vbOKOnly, QString(), this);
                return;
            }
            lblMeetName->setText(file_.meet.MName);
            lblStartDate->setText(file_.meet.StartText);
            ok = true;
        },
        ReportFailureOnceAs(QStringLiteral("frmImpEv.ProcessMeet")));
    return ok;
}

void frmImpEv::cmdImport_Click(int index)
{
    if (index == 0) {
        MeetEventsResult result;
        // The count and divisionsAdded_ are taken over only if the import ran through; otherwise
        // the handler has reported the failure and result holds nothing to show.
        if (RunHandledStep([&] { result = ImportMeetEvents(file_); },
                           ReportFailureOnceAs(QStringLiteral("frmImpEv.ImportEvents")))) {
            divisionsAdded_ = result.divisionsAdded;
            ui::MsgBox(GetLocalText(1955, QStringLiteral("Events imported: ")) + QString::number(result.count), ui::vbOKOnly,
                       QString(), this);
        }
    }
    // Either button closes the dialog, so an import is tried at most once per opening.
    if (index == 0)
        accept();
    else
        reject();
}

// The unpack folder is cleared here and not after the import, so that a cancel clears it too.
void frmImpEv::done(int result)
{
    // New division codes appear in the code lists.
    if (divisionsAdded_)
        GetGroups();
    unpack_.clear();
    ui::Dialog::done(result);
}

} // namespace ks
