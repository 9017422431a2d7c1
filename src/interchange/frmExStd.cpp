/*
 * Exports one standard set through the hooks of the base dialog. The set is known by its text
 * alone, so the text that names the file also picks the set: beforeFileName stores it in a global,
 * and exportTo reads that global back. beforeFileName must therefore have run before exportTo.
 */
#include "interchange/frmExStd.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/StandardsAccess.h"
#include "interchange/TransferExport.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QLabel>
#include <QPushButton>

namespace ks {

frmExStd::frmExStd(QWidget* parent) : TransferExportDialog(parent, QStringLiteral("cboStandards"), "Available Standards:")
{
    setWindowTitle(QStringLiteral("Export Standards"));
    cboStandards = combo;
    formLoad(QStringLiteral("frmExStd"));
    LoadStandardsCombo(this);
}

void frmExStd::LoadFormStrings()
{
    setWindowTitle(GetLocalText(6304, QStringLiteral("Export Standards")));
    ui::ApplyCaptions(this, {ui::CaptionOf("CancelButton", -1, 222), ui::CaptionOf("lblCombo", 0, 338),
                             ui::CaptionOf("lblCombo", 2, 437), ui::CaptionOf("OKButton", -1, 223)});
}

QString frmExStd::chosenText() const
{
    // Row 0 counts as no choice, as does an index of -1.
    return cboStandards->listIndex() > 0 ? cboStandards->column(0) : QString();
}

QString frmExStd::emptyChoiceText() const
{
    return QStringLiteral("Please select a Standards File to export.");
}

QString frmExStd::questionTitle() const
{
    return GetLocalText(6267, QStringLiteral("Export Standard File"));
}

void frmExStd::beforeFileName(const QString& text)
{
    // The chosen set is the standard in use from here on, whatever follows.
    gCurrentStandard = text;
    OpenStandards();
}

QString frmExStd::fileName(const QString& folder, const QString& text) const
{
    return StandardTransferFileName(folder, text);
}

void frmExStd::exportTo(const QString& path)
{
    // The set comes from gCurrentStandard, since this hook receives only the path; a change to the
    // global between the two hooks would export another set.
    ExportStandardFile(
        path, gCurrentStandard, [this](int percent) { showProgress(percent); }, this);
}

} // namespace ks
