#include "ThreadState.h"

namespace Velmora {

ThreadState& State()
{
    thread_local ThreadState state;
    return state;
}

void ThreadState::instanceCreated()
{
    // A new instance starts from empty settings; the organisations, the key file text and
    // the column lists of earlier instances stay.
    for (std::string* field : {&projectId, &userId, &orgId, &userPassword, &clientAppName, &startDate, &endDate, &selectAllFlag,
                               &requestText, &responseText, &transferUrl, &serverErrorMessage, &keyFilePath})
        field->clear();
    valueTable.reset();
    selection.clear();
    productNames.clear();
    productIds.clear();
}

void ThreadState::instanceReleased()
{
    columnNames.clear();
    columnTypes.clear();
}

} // namespace Velmora
