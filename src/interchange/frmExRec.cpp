/*
 * Exports one record file through the hooks of the base dialog: the chosen combo row gives both
 * the text the file name is built from and the number of the record file to write. Captions and
 * combo rows are loaded in the constructor.
 */
#include "interchange/frmExRec.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "interchange/TransferExport.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QLabel>
#include <QPushButton>

namespace ks {

frmExRec::frmExRec(QWidget* parent) : TransferExportDialog(parent, QStringLiteral("cboRecords"), "Available Records:")
{
    setWindowTitle(QStringLiteral("Export Records"));
    cboRecords = combo;
    formLoad(QStringLiteral("frmExRec"));
    LoadRecordsCombo(this);
}

void frmExRec::LoadFormStrings()
{
    setWindowTitle(GetLocalText(436, QStringLiteral("Export Records")));
    ui::ApplyCaptions(this, {ui::CaptionOf("CancelButton", -1, 222), ui::CaptionOf("lblCombo", 0, 439),
                             ui::CaptionOf("lblCombo", 2, 437), ui::CaptionOf("OKButton", -1, 223)});
}

QString frmExRec::chosenText() const
{
    // Row 0 counts as no choice, as does an index of -1. Column 1 is the text for the file name;
    // exportTo takes the number from column 0.
    return cboRecords->listIndex() > 0 ? cboRecords->column(1) : QString();
}

QString frmExRec::emptyChoiceText() const
{
    return QStringLiteral("Please select a Record File to export.");
}

QString frmExRec::questionTitle() const
{
    return GetLocalText(1845, QStringLiteral("Export Record File"));
}

QString frmExRec::fileName(const QString& folder, const QString& text) const
{
    return RecordTransferFileName(folder, text);
}

void frmExRec::exportTo(const QString& path)
{
    gCurrentRecordFile = cboRecords->column(0).toInt();
    // toInt gives 0 for text that is not a number, so nothing is opened or written then.
    if (gCurrentRecordFile == 0)
        return;
    OpenRecords();
    ExportRecordFile(
        path, gCurrentRecordFile, [this](int percent) { showProgress(percent); }, this);
}

} // namespace ks
