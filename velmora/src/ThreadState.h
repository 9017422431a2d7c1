// What the class learns, kept once per thread and shared by every instance on that thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// The table of the last data reply: column index 0 to columns, row index 0 to rows. Only the
// rows the reply filled are held, so a reply that declares a huge row count costs nothing.
struct ValueTable {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<std::vector<std::string>> filled;
};

struct ThreadState {
    std::string projectId;
    std::string userId;
    std::string userPassword;
    std::string orgId;
    std::string clientAppName;
    std::string startDate;
    std::string endDate;
    std::string selectAllFlag; // "", "T" or "F"
    std::string transferUrl;
    std::string serverErrorMessage;
    std::string requestText;
    std::string responseText;
    std::string keyFilePath;
    std::string keyFileText;

    std::vector<std::string> orgNames, orgIds;
    std::vector<std::string> productNames, productIds;
    std::vector<std::string> selection;
    std::optional<ValueTable> valueTable;

    // The column lists live as long as the instances on the thread: releasing any instance
    // empties them.
    std::vector<std::string> columnNames, columnTypes;

    void instanceCreated();
    void instanceReleased();
};

ThreadState& State();

} // namespace Velmora
