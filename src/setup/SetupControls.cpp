#include "setup/SetupControls.h"

#include "base/HandledStep.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace ks::setup {

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text)
{
    auto* c = new QCheckBox(QString::fromLatin1(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit* MakeLine(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const char* title)
{
    auto* g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setObjectName(name);
    return g;
}

QRadioButton* AddOption(ui::OptionArray* options, int index, const char* text, QLayout* layout)
{
    auto* b = new QRadioButton(QString::fromLatin1(text), layout->parentWidget());
    options->add(index, b);
    layout->addWidget(b);
    return b;
}

void ClearOptions(ui::OptionArray* options)
{
    for (int i : options->buttons().indexes()) {
        QAbstractButton* b = options->buttons()(i);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void ShowOption(ui::OptionArray* options, int index)
{
    if (QAbstractButton* b = options->buttons()(index))
        b->setChecked(true);
    else
        ClearOptions(options);
}

void SetGridLook(ui::DataGrid* grid)
{
    ui::GridStyle highlight;
    highlight.name = QStringLiteral("HighlightRow");
    highlight.foreColor = QColor(Qt::white);
    highlight.backColor = QColor(0, 0, 255);
    grid->addStyle(highlight);
    ui::GridStyle caption;
    caption.name = QStringLiteral("Caption");
    caption.bold = true;
    caption.foreColor = QColor(0, 0, 255);
    grid->addStyle(caption);
    grid->setGridFont(QFont(QStringLiteral("Arial"), 8));
    grid->setHighlightRow(true);
}

int AddGridColumn(ui::DataGrid* grid, const QString& caption, const QString& field, int width,
                  Qt::Alignment alignment, bool locked, int maxLength)
{
    ui::GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    c.headAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    c.locked = locked;
    c.maxLength = maxLength;
    return grid->addColumn(c);
}

bool Step(const QString& source, const std::function<void()>& step)
{
    return RunHandledStep(step, ReportFailureAs(source));
}

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

} // namespace ks::setup
