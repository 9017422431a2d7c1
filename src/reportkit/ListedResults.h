#pragma once
// What a report dialog reads of the results window that opens it: the rows the window lists, in
// its order, and whether it shows the standards met. The window implements it; the dialog finds
// it in its owner, so neither includes the other's header.
#include "platform/db/Recordset.h"

namespace ks {

class ListedResults {
public:
    virtual db::Recordset& dataResults() = 0;
    virtual bool standardsShown() const = 0;

protected:
    ~ListedResults() = default;
};

} // namespace ks
