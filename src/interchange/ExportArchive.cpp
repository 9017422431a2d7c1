/*
 * Runs an export in two stages: a callback fills a fresh work file and returns the archive's
 * prefix, then the committed file is packed under the name made from that prefix.
 */
#include "interchange/ExportArchive.h"

#include "core/ExportFiles.h"
#include "interchange/InterchangeWriter.h"

#include <QFile>
#include <QProgressBar>

#include <stdexcept>

namespace ks {

QString WriteAndZipExport(QWidget* owner, QProgressBar* progress, const QString& path, const QString& folder,
                          const ExportWrite& write)
{
    QFile::remove(path);
    progress->setValue(0);
    progress->show();
    InterchangeWriter writer(path);
    if (!writer.open())
        throw std::runtime_error(writer.errorString().toStdString());
    const QString prefix = write(writer, [progress](int percent) {
        progress->setValue(percent);
        // Paints at once, since the callback runs to its end before the event loop gets control
        // back.
        progress->repaint();
    });
    if (!writer.commit())
        throw std::runtime_error(writer.errorString().toStdString());
    progress->hide();
    const QString zipName = GetFileName(folder, prefix, QStringLiteral(".ZIP"), false, owner);
    return ZipExportFiles(owner, zipName, path) ? zipName : QString();
}

} // namespace ks
