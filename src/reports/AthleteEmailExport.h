#pragma once
// The e-mail addresses of the athletes and their parents as a numbered CSV file for an address
// book: one line per address with the person's name, last and first name, the address and the
// household's home phone.
#include "core/FilterSQL.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace ks {

// What the export dialog's e-mail mode chose.
struct AthleteEmailOptions {
    QString folder;
    GroupChoices groups;
    qint32 team = 0; // 0 for every team
    QString sex;     // "M" or "F"; empty for both
    bool inactive = false;
    bool athletes = true; // the athletes' own addresses
    bool parents = true;  // the parents' addresses
};

// The athletes with at least one address under OPTIONS' filters, in name order.
QString AthleteEmailSQL(const AthleteEmailOptions& options);

// Writes the next KSRNEmailnnn.csv of the folder and tells how many addresses went into it.
// False when no name was free (and overwriting was declined), when no athlete has an address,
// or when the export failed (reported through the error handler; an earlier file stays).
bool ExportAthleteEmail(QWidget* owner, const AthleteEmailOptions& options);

// Writes the file PATH from the athletes of OPTIONS (header line included); the number of
// address lines. A ks::Error or an engine error when it fails; the old file then stays.
qint64 WriteAthleteEmailFile(const QString& path, const AthleteEmailOptions& options);

} // namespace ks
