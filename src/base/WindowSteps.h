#pragma once
// The program's half of the window kit (the widgets' half is platform/ui/WindowKit.h): a window's
// steps under the common error handling, and several changes as one transaction.
#include <QString>

#include <functional>

class QWidget;

namespace ks::db {
class Database;
class Recordset;
} // namespace ks::db

namespace ks::ui {
class DataGrid;
class RecordsetModel;
} // namespace ks::ui

namespace ks {

// Runs one step of opening OWNER: a failure is told ("Form_Load: ...") and the opening goes on.
void LoadStep(QWidget* owner, const std::function<void()>& work);

// Removes the current row of LIST, the rows GRID shows through MODEL, under the handler as SOURCE
// (TOCURRENTROW first puts LIST on the grid's row) and shows the row after it; false when the
// handler gave up.
bool DeleteCurrentRow(const QString& source, ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list,
                      const std::function<void()>& toCurrentRow);

// Runs WORK as one transaction of DATABASE: all of its changes stay, or none (the failure goes on).
void InOneTransaction(db::Database& database, const std::function<void()>& work);

// "Exit to Main Form" of a window opened from the meet browser: closes the meet browsers and
// FORM, each with its frame, so no empty frame is left in the main window.
void ExitToMainForm(QWidget* form);

} // namespace ks
