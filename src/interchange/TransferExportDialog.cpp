/*
 * Runs the dialog shared by the records and standards exports. The constructor builds the widgets;
 * OK then asks its questions, obtains the file name and starts the export through the virtual
 * functions that the concrete dialogs supply. Those functions are called from OKButton_Click and
 * not from the constructor, where the derived part does not exist yet. Progress comes back through
 * showProgress while the export is still running.
 */
#include "interchange/TransferExportDialog.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ExportDialogParts.h"
#include "core/ExportFiles.h"
#include "data/WorkingFolders.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

TransferExportDialog::TransferExportDialog(QWidget* parent, const QString& comboName, const char* listCaption)
    : ui::Dialog(parent)
{
    setModal(true);
    auto* grid = new QGridLayout(this);
    lblCombo[2] = new QLabel(QStringLiteral("Export to Directory:"), this);
    lblCombo[0] = new QLabel(QString::fromLatin1(listCaption), this);
    // Index 1 has no label and stays null, so code that walks lblCombo must skip it.
    for (int i : {0, 2})
        lblCombo[i]->setObjectName(ui::ArrayName(QStringLiteral("lblCombo"), i));
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    Dir1->setMinimumWidth(320);
    combo = new ui::MultiColumnCombo(this, comboName);
    combo->setMinimumWidth(220);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    SSPImp = new ui::Panel3D(this, QStringLiteral("SSPImp"));
    SSPImp->setMinimumHeight(20);
    // Hidden until the first showProgress call, and hidden again once an export has ended.
    SSPImp->hide();
    grid->addWidget(lblCombo[2], 0, 0);
    grid->addWidget(lblCombo[0], 0, 1);
    grid->addWidget(Dir1, 1, 0);
    grid->addWidget(combo, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1);
    grid->addWidget(SSPImp, 3, 0, 1, 2);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    Dir1->setFolder(ExportStartFolder());
}

// Each check or refused question returns with the dialog still open, so the user can change the
// choice and press OK again.
void TransferExportDialog::OKButton_Click()
{
    const QString text = chosenText().trimmed();
    if (text.isEmpty()) {
        ui::MsgBox(GetLocalText(emptyChoiceId(), emptyChoiceText()), ui::vbOKOnly, QString(), this);
        return;
    }
    const QString folder = Dir1->folder();
    const QString question = GetLocalText(1844, QStringLiteral("Export: ")) + text + QLatin1Char('\r')
                             + GetLocalText(1349, QStringLiteral("To: ")) + folder + QLatin1Char('?');
    if (ui::MsgBox(question, ui::vbYesNo, questionTitle(), this) != ui::vbYes)
        return;
    if (!ExportFolderReady(this, *Dir1))
        return;
    // Must come before fileName, since a derived dialog may build the name from what this call
    // makes current.
    beforeFileName(text);
    const QString path = fileName(folder, text);
    if (QFileInfo::exists(path)
        && ui::MsgBox(path + GetLocalText(1846, QStringLiteral(" already exists.  Overwrite ?")), ui::vbYesNo, QString(), this)
               != ui::vbYes)
        return;
    RunHandledStep([&] { exportTo(path); }, ReportFailureOnceAs(objectName() + QStringLiteral(".OKButton_Click")));
    SSPImp->hide();
}

void TransferExportDialog::showProgress(int percent)
{
    SSPImp->setFloodPercent(percent);
    SSPImp->show();
    // Paints at once: the export keeps the event loop busy, so a merely scheduled update would not
    // show until it ended.
    SSPImp->repaint();
}

void TransferExportDialog::done(int result)
{
    // An empty folder is not saved, which keeps the one remembered earlier.
    if (!Dir1->folder().isEmpty())
        SaveLastDirectory(Dir1->folder());
    ui::Dialog::done(result);
}

} // namespace ks
