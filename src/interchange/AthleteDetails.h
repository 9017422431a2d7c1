#pragma once
// An imported athlete's details (contacts, parents, doctor, medical notes, custom fields and the
// registration date) into its AthInfo row: with overlay the file's values replace the stored
// ones, else they fill only the empty fields.
namespace ks {

// The custom-field captions of the database were taken from the roster run under way (or the
// last one): the custom values of the file are then stored too.
extern bool gImpPromptsAdopted;

// Stores the details of gImpAthlete for gImpAthleteId (opening gRsAthInfo when closed).
void ProcessCV3AthInfo(bool overlay);

} // namespace ks
