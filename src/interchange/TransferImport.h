#pragma once
// The standards and records imports without a window: the loaded transfer file in, the replace
// questions and the progress through a feedback the dialog implements. Every name is checked and
// every question answered before the first write, and each file is written in one transaction,
// so a refusal, a No or a failure leaves the database as it was. Lines that are not the file's
// own kind are left out and written, with their index and reason, to IMPERR.LOG.
#include <QByteArrayView>
#include <QString>

namespace ks {

class InterchangeFile;

class TransferImportFeedback {
public:
    virtual ~TransferImportFeedback() = default;
    // The progress panel, 0 to 100; SHOWN false hides it.
    virtual void progress(int percent, bool shown) = 0;
    // A Yes/No question of the import (the replace question); true for Yes.
    virtual bool confirm(const QString& prompt) = 0;
};

struct TransferImportResult {
    bool imported = false; // written and committed
    int count = 0;         // standards or records stored
    int leftOut = 0;       // lines left out (in IMPERR.LOG)
    QString refusal;       // why nothing was written, for the caller to show; empty after a No
};

// The older standards layout: "KS" in columns 55-56 of the header and a version digit below 4 in
// column 58.
bool IsOlderStandardsLayout(QByteArrayView header);

// The first standard set of a standards file as its first I1 line names it.
struct StandardsFileValues {
    bool olderLayout = false;
    qsizetype firstLine = 0; // the first I1 line; 0 when the file has none
    QString setName, description, ageGroups;
};
StandardsFileValues ReadStandardsFileValues(const InterchangeFile& file);

// Imports every set of FILE; the file's first set is stored under SETNAME (as the user left it).
// A name that cannot name a set, or names another table, refuses the whole file.
TransferImportResult ImportStandardSets(const InterchangeFile& file, const QString& setName, TransferImportFeedback& feedback);

// Whether FILE is a records transfer file (type 08) with at least one G1 line; else the refusal.
QString RecordsFileRefusal(const InterchangeFile& file);

// Imports FILE as the record file NAME of VENUE ("I" or "O"): a new file, or after Yes the
// existing one of that name and venue emptied and refilled. gCurrentRecordFile is cleared (and
// gRsRecords closed) only once the import is going to write.
TransferImportResult ImportRecordFile(const InterchangeFile& file, const QString& name, const QString& venue,
                                      TransferImportFeedback& feedback);

// The longest name of a record file (RECNAME Descript).
inline constexpr int kRecordFileNameLength = 15;

} // namespace ks
