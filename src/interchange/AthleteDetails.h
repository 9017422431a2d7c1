#pragma once
// An imported athlete's details (contacts, parents, doctor, medical notes, custom fields and the
// registration date) into its AthInfo row: with overlay the file's values replace the stored
// ones, else they fill only the empty fields.
#include <QtGlobal>

namespace ks {

struct ImpAthlete;

// What the details of one run's athletes carry from one athlete to the next.
struct AthleteDetailsRun {
    bool firstAthlete = false;   // a roster run: its first athlete with details is yet to come
    bool promptsAdopted = false; // that athlete's custom captions became the database's: the
                                 // custom values of the file are then stored too
    bool addNew = false;         // "Add New": an athlete without details gets a row of them
    bool codesChanged = false;   // a new row's athlete took codes of the file
};

// Stores the details of A for stored athlete ATHLETE (opening gRsAthInfo when closed).
void ProcessCV3AthInfo(const ImpAthlete& a, qint32 athlete, bool overlay, AthleteDetailsRun& run);

} // namespace ks
