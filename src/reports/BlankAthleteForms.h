#pragma once
// The special fillings of the athlete rows: a page of empty lines for the roster and attendance
// forms, one empty registration form, and one mailing label per address.
#include <functional>

namespace ks {

// RATHINFO made 29 rows whose NAME is two blanks, nothing else set.
void LoadBlankForm();

// RATHINFO made one row: every text field "", every Integer and Long field 0, others unset.
void LoadBlankAthleteInfoForm();

// Deletes the label rows of RATHINFO whose address repeats another's: of the rows with one
// address line (not blank) and one city line (not Null), compared without regard to case, the
// first in address order stays, and each row after it goes while its trimmed texts equal the kept
// row's exactly. PROGRESS, when set, hears the share of addresses done (0 to 100); it is not
// called when there is nothing to remove. Returns how many rows went.
int GetRidOfDups(const std::function<void(int percent)>& progress = {});

} // namespace ks
