/*
 * Holds the shell's shared state and forwards captions to whatever the main window has linked.
 */
#include "data/ShellSeams.h"

namespace ks {

bool gDemoOpen = false;
bool gReportsShown = false;
bool gRestoredInPlace = false;
std::array<QString, 33> gEventNames;
MainWindowLink gMainWindow;
QString gMainCaption;

void SetMainCaption(const QString& caption)
{
    gMainCaption = caption;
    if (gMainWindow.setCaption)
        gMainWindow.setCaption(caption);
}

void SetModeMenuCaption(const QString& caption)
{
    // The QPointer is null when the item was never linked or has been destroyed; the text is then
    // dropped, not kept.
    if (QAction* a = gMainWindow.mnufile[16])
        a->setText(caption);
}

bool SeamShowConverter(bool, bool)
{
    return true;
}

void SeamRerankAll(bool, QWidget*) {}

void SeamRebuildReportDatabase() {}

} // namespace ks
