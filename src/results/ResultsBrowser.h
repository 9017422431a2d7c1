#pragma once
// What the two results browsers (an athlete's results and a team's) share: the results grid with
// its unbound cells and its row and cell colours read from the list, the grid's text of the
// current row, the steps after a deletion and before the split editor, and their activation.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "results/DeleteResult.h"
#include "results/ResultSplits.h"
#include "results/TeamResultsGrid.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace ks {

namespace ui {
class DataGrid;
class RecordsetModel;
} // namespace ui

class ResultsBrowser : public ui::Form {
    Q_OBJECT
public:
    using ui::Form::Form;
    ~ResultsBrowser() override;

    ui::DataGrid* TDBGResults = nullptr;

    // Run when the window is activated.
    virtual void Form_Activate() = 0;
    // Closes the window.
    virtual void Unload() = 0;
    // Deletes the current result after the question.
    virtual void DeleteOneResult() = 0;

protected:
    bool event(QEvent* e) override;

    // The Delete key deletes the current result while the list has rows.
    void addDeleteKey();

    // The grid's text of column COL on its current row.
    QString cell(int col) const;
    bool hasRows() const;
    // LIST on the grid's current row.
    bool toCurrentRow();

    // How the grid reads ROWS, the recordset its bookmarks point into (nothing while BUSY): CELL
    // gives an unbound column's value (a failure goes to the error handler as SOURCE and closes the
    // window), ROWCOLOR a row's colour, and the kind column KINDCOLUMN is red on a relay leg's row.
    struct GridReads {
        db::Recordset* rows = nullptr;
        std::function<bool()> busy = {};
        int kindColumn = -1;
        QString source = {};
        std::function<QVariant(const ResultRow& row, int col)> cell = {};
        std::function<std::optional<QColor>(const ResultRow& row)> rowColor = {};
    };
    void connectResultsGrid(const GridReads& reads);

    // The grid's columns that the question before a deletion names.
    struct DeleteColumns {
        int distance, event, mark, start, meet;
    };
    // Deletes the current row after the question (WHO adds whose result it is) under SOURCE; the
    // window closes on the handler's Leave, and the list shows its change.
    void deleteCurrentResult(const DeleteColumns& cols, const QString& source, const std::function<void(DeleteResultText&)>& who);
    // The split editor of the current row: READ makes its request (none: nothing to edit); a
    // failure of READ goes to the error handler as SOURCE and closes the window.
    void showSplits(const QString& source, const std::function<std::optional<SplitEditorRequest>()>& read);

    // As the window closes: the grid lets go of the list and of ROWS, and the split editors close.
    void releaseResults(db::Recordset& rows);
    // As the window closes: the standards of several sets shown in the list are let go.
    static void releaseMultipleStandards();

    db::Recordset list_;
    ResultRowFields fields_;
    std::unique_ptr<ui::RecordsetModel> model_;
};

} // namespace ks
