#pragma once
// The rows of one report: a single SELECT over the template's tables (table 1 driving, lookups
// left-joined, single-row tables beside every row) with every formula, condition and key the
// layout needs as a column, ordered by group conditions, record sort and insertion order.
// Child tables are read once each and handed out per owning row.
//
// Read in two phases, the rows' order and the columns that page breaks need come first for every
// row; the columns that are only printed are read for a few rows at a time, when a page that
// prints them is laid out, so a report of many pages shows its first page without reading every
// printed value of every row.
#include "platform/report/RowSource.h"
#include "platform/report/Template.h"

#include <QHash>
#include <map>

namespace ks::report {

class ReportQuery {
public:
    ReportQuery(const Template& tpl, RowSource& source);

    // What a main column is read for: the page breaks (every row, at once) or only printing
    // (the rows of the page being laid out, when the rows are read in two phases).
    enum class Need { Breaks, Printing };

    // Registration, before run(): each returns the column that will hold the value.
    // CHILD is a child table's position (from 1), or 0 for the main rows.
    int column(const ValueRef& ref, int child = 0, Need need = Need::Breaks);
    int expression(const QString& expr, int child = 0, Need need = Need::Breaks);
    // Text of a ValueRef as SQLite (resolving positions to names); throws ReportError.
    QString sqlOf(const ValueRef& ref, int child = 0);

    // Reads the rows: every column at once, or in two phases (see above) when TWOPHASES. Two
    // phases fall back to one where a row of table 1 is not one report row (a look-up matching
    // twice, or table 1 empty).
    void run(bool twoPhases = false);

    // Main rows in report order. When table 1 is empty there are no rows, but values() still
    // answers for row -1 with the single-row tables' values (for report and page headers).
    // A printed column's value is read with its block of rows when first asked for; copy it
    // before asking for another row's, as a later read may let its block go. Throws ReportError
    // when the block cannot be read or the rows changed since run().
    int rowCount() const { return int(rows_.size()); }
    const QVariant& value(int row, int col) const;
    // Child rows of the main row ROW for child table CHILD, in insertion order.
    const std::vector<int>& children(int child, int row) const;
    const QVariant& childValue(int child, int childRow, int col) const;

    // The statement of the main rows (for error messages and diagnostics).
    const QString& statement() const { return statement_; }
    // Whether the printed columns are read by blocks, and how many blocks are held now.
    bool readsInTwoPhases() const { return twoPhases_; }
    int blocksHeld() const { return int(blocks_.size()); }

private:
    struct Part {
        std::map<QString, int> bySql;
        QStringList sql;
        std::vector<bool> forBreaks; // per column
    };
    // Printed values of consecutive rows, from the block's first row.
    struct Block {
        int index = -1;
        std::vector<std::vector<QVariant>> rows;
    };
    struct ChildData {
        std::vector<std::vector<QVariant>> rows;
        QHash<QString, std::vector<int>> byKey;
        std::vector<int> parentKeyCols;
        std::vector<std::vector<int>> perRow; // main row -> child rows
    };

    const QStringList& fieldsOf(int tableIndex);
    QString fieldSql(int tableIndex, const QString& field);
    QString formulaText(const QString& name, QStringList& stack);
    QString expand(const QString& expr);
    int add(int child, const QString& sql, Need need);
    const Block& block(int index) const;
    QString singleJoins() const;
    void checkContext(const QString& table, int child);

    const Template& tpl_;
    RowSource& source_;
    std::map<int, QStringList> fields_;
    Part main_;
    std::map<int, Part> childParts_;
    std::map<int, ChildData> childData_;
    // Per main row its rowid and the columns read at once (every column in one phase).
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QVariant> emptyRow_;
    QString statement_;
    bool twoPhases_ = false;
    // Per main column: its place in a row of rows_ (from 1, after the rowid), or, read later,
    // minus one minus its place in a block's row.
    std::vector<int> slot_;
    QString blockSql_;                  // the printed columns of table 1's rows by rowid; the rowids follow
    mutable std::vector<Block> blocks_; // the blocks held, the newest last
    mutable int nextBlock_ = -1;        // the block after the last read
    mutable int blockRun_ = 1;          // how many blocks the last read took
};

} // namespace ks::report
