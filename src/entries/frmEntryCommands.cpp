// The Entries Browser's commands: the tool bar, the filter panel shown or hidden, the grid's
// print preview and its HTML export.
#include "entries/frmEntry.h"

#include "base/LocalText.h"
#include "base/WindowSteps.h"
#include "core/FormHelpers.h"
#include "core/WindowOpeners.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/frmExportFile.h"

#include <QAction>

namespace ks {

// The menu item's check mark is the only record of the panel's state: it is inverted first and the
// panel then follows it. A caller whose click has already inverted the mark must turn it back
// before calling, or the two inversions cancel out.
void frmEntry::mnuFilters_Click()
{
    mnuFilters->setChecked(!mnuFilters->isChecked());
    if (mnuFilters->isChecked()) {
        vsEFilter->setFixedHeight(ui::TwipsToPixelsY(1080));
        vsEFilter->setVisible(true);
    } else {
        vsEFilter->setFixedHeight(0);
        vsEFilter->setVisible(false);
    }
}

void frmEntry::PrintPreviewGrid()
{
    ui::GridPrintOptions options;
    options.pageHeader = TDBGEntry->caption();
    options.repeatHeadings = true;
    TDBGEntry->printPreview(options);
}

void frmEntry::ExportHtml()
{
    try {
        // One selected row counts as no selection: with 0 or 1 the flag is false, from 2 up it is
        // true. The chooser and the export get the same flag.
        bool selected = TDBGEntry->selectedCount() > 1;
        const QString path = frmExportFile::Choose(this, TDBGEntry->caption(), selected);
        if (path.isEmpty())
            return;
        TDBGEntry->exportHtml(path, selected, TDBGEntry->caption());
        ui::MsgBox(path + QStringLiteral(" ") + GetLocalText(6239, "created."));
    } catch (const std::exception& e) {
        QString what = QString::fromUtf8(e.what());
        // An Error carries its own description, which replaces the plain what() text of other
        // exceptions.
        if (const auto* ke = dynamic_cast<const Error*>(&e))
            what = ke->description();
        ui::MsgBox(GetLocalText(6252, "Problem exporting ot HTML: ") + what);
    }
}

// The index is the number given to the button in buildToolBar; 3, 8 and 9 have no button there.
void frmEntry::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        // ShowRelays reads the mark, so it is inverted first. setChecked does not emit triggered,
        // so the menu's own handler does not run a second time.
        mnuRelays->setChecked(!mnuRelays->isChecked());
        ShowRelays();
        break;
    case 1: ExitToMainForm(this); break;
    case 2: DeleteOneEntry(); break;
    case 4: FindName(); break;
    case 5:
        ShowKeepingCurrentMeet(WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Entries")}}),
                               this);
        break;
    case 6: close(); break;
    case 7: mnuFilters_Click(); break;
    case 10: ExportHtml(); break;
    case 11: PrintPreviewGrid(); break;
    default: break;
    }
}
} // namespace ks
