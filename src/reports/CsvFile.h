#pragma once
// The one writer of the program's comma-separated files: every value between double quotes with
// its inner quotes doubled (headers too), an empty value as "", lines ended by CR LF, UTF-8
// without a byte-order mark. The file is written beside its name and takes the old file's place
// only when it is complete, so a failed export leaves the earlier file as it was.
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace ks {

// VALUE as one quoted field. With FORMULAGUARD a value that a spreadsheet would run as a formula
// (it begins with =, +, -, @, a tab or a carriage return and is not a plain number) gets a
// leading apostrophe inside its quotes.
QString CsvField(const QString& value, bool formulaGuard);

class CsvFile {
public:
    CsvFile(const QString& path, bool formulaGuard);
    ~CsvFile(); // an uncommitted file is dropped; the old one stays

    // Opens the temporary file; a ks::Error when the folder cannot be written.
    void open();
    void writeRow(const QStringList& values);
    // Puts the written file in place of the old one; a ks::Error when that fails.
    void commit();

private:
    QSaveFile file_;
    bool guard_;
};

} // namespace ks
