#pragma once
// Deleting one listed result, shared by the results browsers: the question that names it, then
// the result with its splits, and the ranks of what is left of its group put right again.
#include "platform/db/Recordset.h"

#include <QString>

class QWidget;

namespace ks {

// What the question shows of the result.
struct DeleteResultText {
    QString distance;
    QString event;
    QString leadOff; // " Relay Lead Off" for a lead-off leg, else empty
    QString mark;
    QString date;
    QString meet;
    QString athleteLine;
};

// "Warning: This action will remove the selected result and any splits associated with it." and
// the result's lines, ending in "Do you still want to remove this result?".
QString DeleteResultPrompt(const DeleteResultText& text);

// How a deletion ended: the row kept (no row, No, or a failure the handler let pass before the
// row went), the row gone, or the handler's answer to leave (the window closes), row gone or not.
enum class DeleteOutcome { Kept, Deleted, Leave };

// Asks (Yes/No, "Remove Result") and, on Yes, deletes the current row of LIST: its RESULT row
// through LIST, the SPLITS rows of its key; LIST is then on the next row (the last when the last
// went). An individual result's athlete is ranked again in its event (AddRankForOne), a relay its
// team's relays of that kind (AddRankForOneRelay). A failure goes to the common error handler
// under SOURCE ("frmTeamResults.DeleteOneResult").
DeleteOutcome DeleteOneResult(db::Recordset& list, const DeleteResultText& text, const QString& source, QWidget* owner);

} // namespace ks
