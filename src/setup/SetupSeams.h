#pragma once
// Calls the set-up windows make into procedures that are not in this build yet.

namespace ks {

// CodesReport of the report database: copies the codes into the report database and previews
// the codes report. Nothing yet; the Codes window's Print stays disabled meanwhile.
void SeamCodesReport();

} // namespace ks
