/*
 * Builds a modal window of frameless, read-only text boxes that shows one sample record as it
 * would print, and formats nothing itself. The constructor creates the boxes and leaves them
 * empty. The caller fills the public boxes before showing the window, as frmCustomReports::Preview
 * does, and Close accepts the dialog.
 */
#include "reports/frmCustomLayoutSample.h"

#include "platform/ui/WindowKit.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

QLineEdit* SampleBox(QWidget* parent, const QString& name, const QFont& font)
{
    QLineEdit* box = ui::MakeLine(parent, name, 120);
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFont(font);
    return box;
}

} // namespace

frmCustomLayoutSample::frmCustomLayoutSample(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Custom Athlete Report Layout Sample"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    auto* outer = new QVBoxLayout(this);
    SSPSample = ui::MakeFrame(this, QStringLiteral("SSPSample"), "Sample Output");
    auto* inner = new QVBoxLayout(SSPSample);
    QFont titleFont(QStringLiteral("Times New Roman"), 12);
    titleFont.setBold(true);
    txtTitle = SampleBox(SSPSample, QStringLiteral("txtTitle"), titleFont);
    txtTitle->setAlignment(Qt::AlignHCenter);
    QFont fixed(QStringLiteral("Courier"), 10);
    // The hint asks Qt for a typewriter face when Courier is not installed. Columns padded with
    // spaces would not line up in a proportional font.
    fixed.setStyleHint(QFont::TypeWriter);
    // Copied after the hint is set, so the headings fall back to the same kind of face as the
    // lines below them.
    QFont italic = fixed;
    italic.setItalic(true);
    txtHeader = SampleBox(SSPSample, QStringLiteral("txtHeader"), italic);
    inner->addWidget(txtTitle);
    inner->addSpacing(12);
    inner->addWidget(txtHeader);
    for (int i = 0; i < 3; ++i) {
        txtLine[size_t(i)] = SampleBox(SSPSample, ui::ArrayName(QStringLiteral("txtLine"), i), fixed);
        inner->addWidget(txtLine[size_t(i)]);
    }
    outer->addWidget(SSPSample);
    cmdClose = ui::MakeButton(this, QStringLiteral("cmdClose"), "Close");
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdClose);
    row->addStretch();
    outer->addLayout(row);
    // 120 characters of the fixed-width font side by side.
    resize(qMin(1300, QFontMetrics(fixed).horizontalAdvance(QString(122, QLatin1Char('M'))) + 60), 200);
    // Called last, when the controls that LoadFormStrings addresses by name have been created.
    formLoad(QStringLiteral("frmCustomLayoutSample"));
}

// The empty name stands for the window itself, and -1 for a control that is not part of a numbered
// set.
void frmCustomLayoutSample::LoadFormStrings()
{
    ui::ApplyCaptions(this,
                      {ui::CaptionOf("", -1, 10037), ui::CaptionOf("cmdClose", -1, 452), ui::CaptionOf("SSPSample", -1, 10038)});
}

} // namespace ks
