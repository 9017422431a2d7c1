/*
 * Lets a handler refuse a tab change by undoing it: Qt has already switched when currentChanged
 * arrives, so a refusal switches back to previous_, the last accepted tab. While that happens
 * reverting_ keeps the nested signal from raising the events again.
 */
#include "platform/ui/IndexTabs.h"

namespace ks::ui {

IndexTabs::IndexTabs(QWidget* parent, const QString& name) : QTabWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, [this](int tab) {
        if (reverting_ || tab < 0)
            return;
        bool cancel = false;
        emit BeforeClick(tab, cancel);
        if (cancel && previous_ >= 0 && previous_ < count() && previous_ != tab) {
            reverting_ = true;
            setCurrentIndex(previous_);
            reverting_ = false;
            return;
        }
        const int was = previous_;
        // Updated before Click, so a handler that calls previousTab() already gets the new tab;
        // the old one comes as the argument.
        previous_ = tab;
        emit Click(was);
    });
}

void IndexTabs::setCaptions(const QString& captions)
{
    // Tabs beyond the list keep their captions: "A|B" on three tabs leaves the third alone.
    const QStringList parts = captions.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i >= count()) {
            auto* page = new QWidget(this);
            page->setObjectName(QStringLiteral("%1_page%2").arg(objectName()).arg(i));
            addTab(page, parts[i]);
        } else {
            setTabText(i, parts[i]);
        }
    }
}

QString IndexTabs::captions() const
{
    QStringList parts;
    for (int i = 0; i < count(); ++i)
        parts << tabText(i);
    return parts.join(QLatin1Char('|'));
}

} // namespace ks::ui
