#pragma once
// What a report dialog reads of the results window that opens it: the rows the window lists, in
// its order, and whether it shows the standards met. The window makes one as its child; the
// dialog finds it in its owner, so neither includes the other's header.
#include "platform/db/Recordset.h"

#include <QObject>
#include <functional>

namespace ks {

class ListedResults : public QObject {
    Q_OBJECT
public:
    ListedResults(QObject* window, std::function<db::Recordset&()> rows, std::function<bool()> standardsShown)
        : QObject(window), rows_(std::move(rows)), standardsShown_(std::move(standardsShown))
    {}

    db::Recordset& dataResults() const { return rows_(); }
    bool standardsShown() const { return standardsShown_(); }

    // The listing of WINDOW; null when it has none.
    static ListedResults* of(const QObject* window)
    {
        return window ? window->findChild<ListedResults*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

private:
    std::function<db::Recordset&()> rows_;
    std::function<bool()> standardsShown_;
};

} // namespace ks
