#pragma once
// Calls the repair makes into procedures that are not in this build yet. Each does nothing until
// its procedure is wired in.
class QWidget;

namespace ks {

// RerankAll of ranking: recomputes every stored rank of the open database. Nothing yet.
void SeamRerankAll(bool unused, QWidget* form);

} // namespace ks
