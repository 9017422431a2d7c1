#pragma once
// A call the opening of a team database makes into a procedure that is not in this build yet. The
// seam does nothing until its procedure is wired in and does not pretend to have done its work.
#include <QString>

namespace ks {

// The converter of the two older file formats (frmConvert). Until it exists nothing is converted,
// and the opening is given up as when the user cancels: returns true ("Canceled"). The converter
// replaces this and may set gDbPath to its new file.
bool SeamShowConverter(bool isKS10, bool isKS20);

} // namespace ks
