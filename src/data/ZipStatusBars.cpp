/*
 * Builds a form's pair of progress bars and feeds them; each progress report also runs pending
 * events, so the window paints while the caller is busy.
 */
#include "data/ZipStatusBars.h"

#include "base/LocalText.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Host.h"

#include <QBoxLayout>
#include <QLocale>
#include <QProgressBar>

namespace ks {

QString UnpackTooLargeText(qint64 bound)
{
    // Rounds up to whole kilobytes: 1024 bytes give 1, and 1025 give 2048 / 1024 = 2.
    return GetLocalText(10651, "The zip file unpacks to more than %1 kilobytes, the most accepted here. Nothing of it was kept.")
        .arg(QLocale::system().toString((bound + 1023) / 1024));
}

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
    // QProgressBar itself replaces %p with the percentage, after the file name.
    bars[1]->setFormat(p.file + QStringLiteral(" %p%"));
    ui::DoEvents();
    return true;
}

} // namespace ks
