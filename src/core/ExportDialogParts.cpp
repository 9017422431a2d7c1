/*
 * Builds the foot that export dialogs share and tests their target folder. The returned struct
 * only points at widgets that live in the dialog, so it must not be used once the dialog is gone.
 */
#include "core/ExportDialogParts.h"

#include "base/LocalText.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>

#include <array>

namespace ks {

ExportDialogFoot AddExportDialogFoot(QDialog* dialog, QBoxLayout* outer, const std::function<void()>& ok)
{
    ExportDialogFoot foot;
    foot.SSPExp = new QProgressBar(dialog);
    foot.SSPExp->setObjectName(QStringLiteral("SSPExp"));
    foot.SSPExp->setRange(0, 100);
    // A box layout gives a hidden widget no room, so no gap shows until the bar is shown.
    foot.SSPExp->hide();
    outer->addWidget(foot.SSPExp);
    std::array<QPushButton*, 2> buttons{};
    // The second callback fills a local array and so has to run before AddButtonRow returns; ok is
    // captured by copy because clicks come later.
    ui::AddButtonRow(
        dialog, outer, QStringLiteral("Button"), {"OK", "Cancel"}, [dialog, ok](int i) { i == 0 ? ok() : dialog->reject(); },
        [&buttons](int i, QPushButton* b) { buttons[size_t(i)] = b; });
    foot.OKButton = buttons[0];
    foot.CancelButton = buttons[1];
    foot.OKButton->setObjectName(QStringLiteral("OKButton"));
    foot.CancelButton->setObjectName(QStringLiteral("CancelButton"));
    return foot;
}

bool ExportFolderReady(QWidget* owner, const ui::FolderChooser& folder)
{
    if (folder.isWritable())
        return true;
    ui::MsgBox(GetLocalText(1355, "Drive ") + folder.folder() + GetLocalText(1356, ": is not ready."), ui::vbOKOnly, QString(),
               owner);
    return false;
}

} // namespace ks
