// Velmora: the organisation-data client, C++ interface.
//
// An instance names a key file, the partner service's address and an organisation, and asks
// for the organisation's product list and for a table of data over a date range. Everything it
// learns is kept once per thread and shared by every instance created on that thread.
// Members that fail throw Velmora::Error with the error's number (velmora.h lists them).
#pragma once

#include "velmora.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Velmora {

class VELMORA_API Error : public std::runtime_error {
public:
    explicit Error(int number, const std::string& description = {});
    ~Error() override;
    int number() const noexcept { return m_number; }

private:
    int m_number;
};

// Installs the handler for the messages a transfer reports, for the whole process; nullptr
// restores standard error.
VELMORA_API void SetMessageHandler(velmora_message_handler handler, void* user);

class VELMORA_API clsVelmora {
public:
    clsVelmora();
    ~clsVelmora();
    clsVelmora(const clsVelmora&) = delete;
    clsVelmora& operator=(const clsVelmora&) = delete;

    void ClearProducts();
    void ClientAppName(const std::string& sName);
    int32_t ColumnCount();
    std::string ColumnName(int32_t iColumn);
    std::string ColumnLabel(int32_t iColumn);
    int16_t ColumnDataType(int32_t iColumn);
    int32_t ColumnNumber(const std::string& sColumnName);
    int32_t GetData();
    int32_t GetProductCount();
    int32_t GetOrgCount();
    std::string GetProductName(int32_t iProductIndex);
    std::string GetOrgName(int32_t iOrgIndex);
    void KeyFile(const std::string& sFile);
    bool LoadOrgs();
    bool LoadProducts();
    void OrgID(const std::string& sOrgID);
    std::string GetProductID(const std::string& sProductName);
    std::string GetOrgID(const std::string& sOrgName);
    void ProductID(const std::string& sProductID);
    void ProjectID(const std::string& sID);
    int32_t RowCount();
    std::string RowValue(int32_t iColumn, int32_t iRow);
    void SelectAllProducts(bool bSelectAllProducts);
    std::string ServerErrorMessage();
    void StartDate(const std::string& sStartDate);
    void EndDate(const std::string& sEndDate);
    void TransferURL(const std::string& sURL);

private:
    // The state lives per thread, not here; the pointer keeps room to grow without changing
    // the object's size.
    [[maybe_unused]] void* m_reserved = nullptr;
};

} // namespace Velmora
