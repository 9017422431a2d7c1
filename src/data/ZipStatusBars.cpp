#include "data/ZipStatusBars.h"

#include "platform/ui/FormBase.h"
#include "platform/ui/Host.h"

#include <QBoxLayout>
#include <QProgressBar>

namespace ks {

ZipStatusBars AddZipStatusBars(QWidget* form, QBoxLayout* layout, bool hidden)
{
    ZipStatusBars bars{};
    for (int i = 0; i < 2; ++i) {
        bars[i] = new QProgressBar(form);
        bars[i]->setObjectName(ui::ArrayName(QStringLiteral("dynastat1"), i));
        bars[i]->setRange(0, 100);
        bars[i]->setVisible(!hidden);
        layout->addWidget(bars[i]);
    }
    return bars;
}

bool ShowZipProgress(const ZipStatusBars& bars, const zipfile::ZipProgress& p)
{
    bars[0]->setValue(p.percent);
    bars[1]->setValue(p.filePercent);
    bars[1]->setFormat(p.file + QStringLiteral(" %p%"));
    ui::DoEvents();
    return true;
}

} // namespace ks
