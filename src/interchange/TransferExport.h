#pragma once
// The records and standards exports: one record file, or one standard set, written as a
// transfer file. The file is written under a temporary name and put in place only when whole,
// so a full disk or any other failure leaves the file that stood there before.
#include <QString>

#include <functional>

class QWidget;

namespace ks {

// The share written so far, 0 to 100, for the dialog's progress panel.
using ExportProgress = std::function<void(int percent)>;

// The transfer file names: the record file's list text (its description, "-In" or "-Out") and
// "_REC.tcl"; "Standards-", the set's name and ".tcl"; in FOLDER.
QString RecordTransferFileName(const QString& folder, const QString& listText);
QString StandardTransferFileName(const QString& folder, const QString& stdFile);

// Writes record file RECORD to PATH: the A1 line, then a G1 and a G2 line per record; a file
// without records gives the A1 line alone. Shows the closing count (or why nothing was written)
// over OWNER; the count written, -1 when no file was written.
int ExportRecordFile(const QString& path, qint32 record, const ExportProgress& progress, QWidget* owner);

// Writes standard set STDFILE to PATH: the A1 line, then an I1 line per standard, likewise.
int ExportStandardFile(const QString& path, const QString& stdFile, const ExportProgress& progress, QWidget* owner);

} // namespace ks
