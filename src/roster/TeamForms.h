#pragma once
// What the team and coach windows share: a window closed by itself taking its frame along,
// writing one row through a table recordset, and a statement whose changed rows are counted.
#include "platform/db/Params.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ks::db {
class Recordset;
}

namespace ks {

// FORM has closed by itself (Esc, Alt+C): the frame it sits in inside the main window goes too.
void CloseFrameLater(QWidget* form);

// Starts an edit of RS's current row (EDIT) or a new row, lets FILL set the fields and stores the
// row; a failure cancels the row and reaches the caller.
void WriteRow(db::Recordset& rs, bool edit, const std::function<void()>& fill);

// Runs one statement on the open database and answers how many rows it changed; a failure goes to
// the common error handler as SOURCE, and the answer to leave gives no count.
std::optional<qint64> ExecuteCounted(const QString& source, const QString& sql, const db::Params& params = {});

} // namespace ks
