/*
 * Runs a modal dialog that settles on the full path of an HTML file without creating or changing
 * that file. Choose fills the public members before showing the form, showEvent copies them into
 * the widgets once, and the button handlers turn the input into a result. FileName carries the
 * outcome: OK sets it only after every check has passed, and reject clears it, so an empty path
 * means there is nothing to export.
 */
#include "reportkit/frmExportFile.h"

#include "base/LocalText.h"
#include "data/WorkingFolders.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportText.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// Builds one label of the lblCombo group. The object name made from the index has to agree with
// the entry in LoadFormStrings that captions the same label.
QLabel* Caption(QWidget* parent, int index, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(ui::ArrayName(QStringLiteral("lblCombo"), index));
    return label;
}

QString StartFolder()
{
    // A favourite report folder comes first, then the data folder if it exists on disk, and the
    // home folder as the last resort.
    const QString favourite = GetFavoriteDirectory(areaReport);
    if (!favourite.isEmpty())
        return favourite;
    return QFileInfo(DataFolderPath()).isDir() ? DataFolderPath() : QDir::homePath();
}

} // namespace

frmExportFile::frmExportFile(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Export HTML File"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Caption(this, 2, "Export to Directory:"));
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    Dir1->setMinimumWidth(360);
    outer->addWidget(Dir1);
    outer->addWidget(Caption(this, 0, "Export HTML File Name"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    outer->addWidget(txtFileName);
    outer->addWidget(Caption(this, 3, "Note: the HTML extension will automatically be added"));
    chkSelected = new QCheckBox(QStringLiteral("Export Only Selected Rows"), this);
    chkSelected->setObjectName(QStringLiteral("chkSelected"));
    // Qt emits clicked for user action but not for setChecked, so filling the box in showEvent
    // does not write back to Selected.
    connect(chkSelected, &QCheckBox::clicked, this, [this](bool checked) { Selected = checked; });
    outer->addWidget(chkSelected);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &frmExportFile::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmExportFile::CancelButton_Click);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    outer->addLayout(buttons);
    // Comes last, when all the widgets exist and carry their object names.
    formLoad(QStringLiteral("frmExportFile"), true);
}

// The form lives only for this call, so its results are copied out before it goes. SELECTED is
// written back even when the dialog was cancelled; callers should test the returned path first.
QString frmExportFile::Choose(QWidget* owner, const QString& baseName, bool& selected)
{
    frmExportFile form(owner);
    form.BaseName = baseName;
    form.Selected = selected;
    ui::ShowModal(form);
    selected = form.Selected;
    return form.FileName;
}

void frmExportFile::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Index -1 is used for entries that do not belong to the numbered lblCombo group.
    static const std::vector<ui::CaptionItem> table = {
        // clang-format off
        {"", -1, P::Caption, 6202},           {"lblCombo", 0, P::Caption, 10050}, {"lblCombo", 2, P::Caption, 437},
        {"lblCombo", 3, P::Caption, 10051},   {"chkSelected", -1, P::Caption, 10052},
        {"OKButton", -1, P::Caption, 223},    {"CancelButton", -1, P::Caption, 452},
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
}

// The members are set after construction: the dialog reads them when it is first shown.
void frmExportFile::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    // Qt can send a show event again for the same dialog; without this guard a later one would
    // overwrite what the user has typed or chosen.
    if (activated_)
        return;
    activated_ = true;
    FileName.clear();
    // The box is offered, already ticked, only when the caller passed in a selection. Otherwise it
    // stays hidden and Selected remains false.
    chkSelected->setVisible(Selected);
    chkSelected->setChecked(Selected);
    Dir1->setFolder(StartFolder());
    txtFileName->setText(BaseName);
}

void frmExportFile::OKButton_Click()
{
    // Only the typed name is cut at its first point; the folder keeps its own.
    const QString name = MakeSafeFileName(txtFileName->text().section(QLatin1Char('.'), 0, 0));
    // "results.v2" is cut to "results", but ".html" has nothing before its point and ends up here.
    // The dialog stays open for another try.
    if (name.isEmpty()) {
        ui::MsgBox(GetLocalText(10053, "You must supply an Export File Name."), ui::vbOKOnly, QString(), this);
        return;
    }
    // A folder that cannot be written to ends the whole dialog, unlike an empty name or a declined
    // overwrite, which both leave it open.
    if (!Dir1->isWritable()) {
        ui::MsgBox(GetLocalText(10054, "Failed to access ") + Dir1->folder() + GetLocalText(10055, ".  Quiting."), ui::vbOKOnly,
                   QString(), this);
        reject();
        return;
    }
    const QString path = QDir(Dir1->folder()).filePath(name + QStringLiteral(".html"));
    // An existing file is replaced by the grid's export once it is complete, never deleted here.
    if (QFileInfo::exists(path)
        && ui::MsgBox(path + GetLocalText(1494, " already exists.") + QStringLiteral("\r\n\r\n")
                          + GetLocalText(10056, "Do you wish to overwrite it ?"),
                      ui::vbYesNo, QString(), this)
               != ui::vbYes)
        return;
    // The only place that sets a path, reached after the name, the folder and any overwrite
    // question are settled.
    FileName = path;
    accept();
}

void frmExportFile::CancelButton_Click()
{
    reject();
}

// Clearing here covers the Close button, the unwritable folder and Qt's own Escape handling alike.
void frmExportFile::reject()
{
    FileName.clear();
    ui::Dialog::reject();
}

} // namespace ks
