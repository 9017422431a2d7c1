#pragma once
// The rows of one report: a single SELECT over the template's tables (table 1 driving, lookups
// left-joined, single-row tables beside every row) with every formula, condition and key the
// layout needs as a column, ordered by group conditions, record sort and insertion order.
// Child tables are read once each and handed out per owning row.
#include "platform/report/RowSource.h"
#include "platform/report/Template.h"

#include <QHash>
#include <map>

namespace ks::report {

class ReportQuery {
public:
    ReportQuery(const Template& tpl, RowSource& source);

    // Registration, before run(): each returns the column that will hold the value.
    // CHILD is a child table's position (from 1), or 0 for the main rows.
    int column(const ValueRef& ref, int child = 0);
    int expression(const QString& expr, int child = 0);
    // Text of a ValueRef as SQLite (resolving positions to names); throws ReportError.
    QString sqlOf(const ValueRef& ref, int child = 0);

    void run();

    // Main rows in report order. When table 1 is empty there are no rows, but values() still
    // answers for row -1 with the single-row tables' values (for report and page headers).
    int rowCount() const { return int(rows_.size()); }
    const QVariant& value(int row, int col) const;
    // Child rows of the main row ROW for child table CHILD, in insertion order.
    const std::vector<int>& children(int child, int row) const;
    const QVariant& childValue(int child, int childRow, int col) const;

    // The statement of the main rows (for error messages and diagnostics).
    const QString& statement() const { return statement_; }

private:
    struct Part {
        std::map<QString, int> bySql;
        QStringList sql;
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
    int add(int child, const QString& sql);
    QString singleJoins() const;
    void checkContext(const QString& table, int child);

    const Template& tpl_;
    RowSource& source_;
    std::map<int, QStringList> fields_;
    Part main_;
    std::map<int, Part> childParts_;
    std::map<int, ChildData> childData_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QVariant> emptyRow_;
    QString statement_;
};

} // namespace ks::report
