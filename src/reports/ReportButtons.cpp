/*
 * Makes the two buttons and hands them back through the pointer references, with no click handler
 * connected; the stretch added first takes the spare width and pushes them right.
 */
#include "reports/ReportButtons.h"

#include "platform/ui/WindowKit.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace ks {

void AddReportButtons(QWidget* form, QBoxLayout* outer, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = ui::MakeButton(form, QStringLiteral("cmdOk"), "Create Report");
    cancel = ui::MakeButton(form, QStringLiteral("cmdCancel"), "&Cancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

} // namespace ks
