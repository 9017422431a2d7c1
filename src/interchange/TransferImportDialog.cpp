/*
 * The first time the dialog is shown it runs OpenFile(), and a false result closes it again.
 * Otherwise it waits for a button: OK runs the subclass's Import(), and the dialog is accepted
 * only when that returns true. The dialog is itself the feedback an import reports to, so
 * progress() fills SSPImp and confirm() asks in a message box over it. Accepting and rejecting
 * both end in done(), which clears the unpack folder.
 */
#include "interchange/TransferImportDialog.h"

#include "base/LocalText.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/StatusPanels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

// An empty result means the zip is accepted. The words may stand anywhere in NAME and in any
// letter case, so "My Mark Standards.zip" passes.
QString StandardsZipRefusal(const QString& name)
{
    if (name.contains(QLatin1String("MARK STANDARDS"), Qt::CaseInsensitive))
        return QString();
    return GetLocalText(10154, QStringLiteral("The zip file you selected does not contain Standards for import."));
}

// The buttons are children of DIALOG, which deletes them; the array only points at them.
std::array<QPushButton*, 2> MakeImportButtons(QWidget* dialog, const std::function<void(int)>& click)
{
    static const char* const kButtons[] = {"OK", "Cancel"};
    std::array<QPushButton*, 2> buttons{};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(kButtons[i]), dialog);
        buttons[i]->setObjectName(ui::ArrayName(QStringLiteral("cmdImport"), i));
        // Each connection holds its own copies of click and i, so the caller may pass a temporary
        // function. DIALOG as context ends the connection when it is destroyed.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    }
    return buttons;
}

// Rows 0 and 1 of frameGrid_ are taken here, so a subclass adds its own from row 2. The object
// names set here are the ones sharedCaptions() refers to.
TransferImportDialog::TransferImportDialog(QWidget* parent, const QString& nameBox, const char* frame) : ui::Dialog(parent)
{
    setModal(true);
    outer_ = new QVBoxLayout(this);
    Frame2 = new QGroupBox(QString::fromLatin1(frame), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    frameGrid_ = new QGridLayout(Frame2);
    lbPrompt[0] = new QLabel(QStringLiteral("Import File Name:"), Frame2);
    lbPrompt[0]->setObjectName(ui::ArrayName(QStringLiteral("lbPrompt"), 0));
    lbPrompt[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFileName = new QLabel(Frame2);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setWordWrap(true);
    lblFileName->setMinimumWidth(360);
    lblFileName->setStyleSheet(QStringLiteral("color: blue"));
    Label2[0] = new QLabel(QStringLiteral("Name:"), Frame2);
    Label2[0]->setObjectName(ui::ArrayName(QStringLiteral("Label2"), 0));
    Label2[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameBox_ = new QLineEdit(Frame2);
    nameBox_->setObjectName(nameBox);
    frameGrid_->addWidget(lbPrompt[0], 0, 0);
    frameGrid_->addWidget(lblFileName, 0, 1);
    frameGrid_->addWidget(Label2[0], 1, 0);
    frameGrid_->addWidget(nameBox_, 1, 1);
    frameGrid_->setColumnStretch(1, 1);
    outer_->addWidget(Frame2);

    lblHelp = new QLabel(this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(lblHelp, 1);
    cmdImport = MakeImportButtons(this, [this](int i) { cmdImport_Click(i); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : cmdImport)
        buttons->addWidget(b);
    row->addLayout(buttons);
    outer_->addLayout(row);
    SSPImp = new ui::Panel3D(this, QStringLiteral("SSPImp"));
    SSPImp->setMinimumHeight(20);
    SSPImp->hide();
    outer_->addWidget(SSPImp);
    StatusBarImport = new ui::PanelStatusBar(this, QStringLiteral("StatusBarImport"));
    StatusBarImport->addPanel();
    StatusBarImport->hide();
    outer_->addWidget(StatusBarImport);
}

void TransferImportDialog::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    // Show events come again whenever a hidden dialog reappears, so the file is asked for once
    // only. The flag is set before OpenFile() so that a show event arriving while it runs cannot
    // start it a second time.
    if (activated_)
        return;
    activated_ = true;
    // The show is still in progress here and exec() starts its event loop only afterwards, so a
    // direct reject() would have no loop to end. The zero timer delays it until the loop runs.
    if (!OpenFile())
        QTimer::singleShot(0, this, [this] { reject(); });
}

void TransferImportDialog::done(int result)
{
    // The folder is kept as long as the dialog stays open, also after an Import() that returned
    // false.
    unpack_.clear();
    ui::Dialog::done(result);
}

bool TransferImportDialog::load(const QString& path)
{
    // Panel 0 is the one the constructor added. The bar is hidden again whether or not the load
    // succeeded.
    StatusBarImport->show();
    const bool loaded = LoadTclFile([this](const QString& text) { StatusBarImport->setPanelText(0, text); }, path, lines_,
                                    QStringLiteral(".TCL"), false, true);
    StatusBarImport->hide();
    return loaded;
}

bool TransferImportDialog::takeTypedName(QString& name, int fromId, const char* fromText)
{
    // Outer blanks and letter case do not count as a change, and NAME then keeps the file's
    // spelling: "Masters" stays so when " masters " is typed.
    const QString typed = nameBox_->text().trimmed();
    // Another letter case is the same name.
    if (typed.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    // The box shows the trimmed name the question is about, and keeps it after a No, while NAME is
    // replaced only after a Yes.
    nameBox_->setText(typed);
    const QString question = GetLocalText(fromId, QString::fromLatin1(fromText)) + name
                             + GetLocalText(1980, QStringLiteral(" to ")) + typed + QStringLiteral(".\r\n")
                             + GetLocalText(1981, QStringLiteral("Do you want to continue with this new name?"));
    if (ui::MsgBox(question, ui::vbYesNo, ui::ProgramTitle(), this) != ui::vbYes) {
        nameBox_->setFocus();
        return false;
    }
    name = typed;
    return true;
}

void TransferImportDialog::setHelp(int firstId, const char* first, int secondId, const char* second)
{
    // The texts are joined without a separator, so a blank between them has to be part of one of
    // them.
    lblHelp->setText(GetLocalText(firstId, QString::fromLatin1(first)) + GetLocalText(secondId, QString::fromLatin1(second)));
}

std::vector<ui::CaptionItem> TransferImportDialog::sharedCaptions(int frameId) const
{
    return {
        ui::CaptionOf("cmdImport", 0, 223), ui::CaptionOf("cmdImport", 1, 222), ui::CaptionOf("Frame2", -1, frameId),
        ui::CaptionOf("Label2", 0, 435),    ui::CaptionOf("lbPrompt", 0, 434),
    };
}

void TransferImportDialog::cmdImport_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // A false Import() leaves the dialog open with its entries, ready for another OK.
    if (Import())
        accept();
}

void TransferImportDialog::progress(int percent, bool shown)
{
    SSPImp->setFloodPercent(percent);
    SSPImp->setVisible(shown);
    // The import runs inside the click handler, so an ordinary update would wait until it
    // returned; repaint() draws at once.
    if (shown)
        SSPImp->repaint();
}

bool TransferImportDialog::confirm(const QString& prompt)
{
    // Any answer but Yes, closing the box included, counts as No.
    return ui::MsgBox(prompt, ui::vbYesNo, QString(), this) == ui::vbYes;
}

} // namespace ks
