#include "clsVelmora.h"

#include "Dates.h"
#include "Errors.h"
#include "Requests.h"
#include "TextSearch.h"
#include "ThreadState.h"
#include "Transfer.h"
#include "UrlCoding.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unordered_set>

namespace Velmora {

namespace {

constexpr const char* kRequestFile = "temp_request.xml";
constexpr const char* kResponseFile = "temp_response.xml";
// The org and product lists count like the partner's own 16-bit lists.
constexpr std::size_t kMaxListEntries = 32767;

// The 1-based entry of a list, or Error 9.
const std::string& entryAt(const std::vector<std::string>& list, int32_t position)
{
    if (position < 1 || static_cast<std::size_t>(position) > list.size())
        throw Error(errSubscript);
    return list[static_cast<std::size_t>(position) - 1];
}

// The ID beside the first name equal to `name` ignoring case, or an empty text.
std::string idFor(const std::vector<std::string>& names, const std::vector<std::string>& ids, const std::string& name)
{
    for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i)
        if (SameText(names[i], name))
            return ids[i];
    return {};
}

// The column lists' lookup: the 0-based index of the first exact match ignoring case, or -1.
int32_t FindListItem(const std::vector<std::string>& list, const std::string& item)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameText(list[i], item))
            return static_cast<int32_t>(i);
    return -1;
}

bool isFailureReply(const std::string& response)
{
    return FindNoCase(response, "<StatusCode>") != std::string::npos;
}

std::string readKeyFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw Error(errno == ENOENT || errno == ENOTDIR ? errFileNotFound : errFileAccess);
    if (!S_ISREG(info.st_mode)) // a folder or a device is no key file
        throw Error(errFileAccess);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(errFileAccess);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw Error(errFileAccess);
    return text.str();
}

std::string columnPartValue(int32_t iColumn, const char* tag)
{
    const std::string& response = State().responseText;
    if (response.empty())
        throw Error(errSubscript);
    const std::size_t columns = CountOf(response, "<ResponseColumn>");
    if (iColumn < 0 || static_cast<std::size_t>(iColumn) > columns)
        throw Error(errSubscript);
    return UrlDecode(GetTagValue(PartOf(response, "<ResponseColumn>", static_cast<std::size_t>(iColumn)), tag));
}

// Reads a data reply into the value table and the column lists.
void storeDataReply(ThreadState& s)
{
    const std::string& response = s.responseText;
    const std::size_t columnCount = CountOf(response, "<ResponseColumn>");
    const int32_t rowCount = ToLong(GetTagValue(response, "<RowCount>"));
    if (rowCount < 0 || columnCount > static_cast<std::size_t>(INT32_MAX - 1))
        throw Error(errSubscript);
    const auto columns = static_cast<int32_t>(columnCount);

    s.valueTable = ValueTable{columns, rowCount, {}};
    ValueTable& table = *s.valueTable;
    const std::vector<std::string_view> rows = SplitParts(response, "<ResponseRow>");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (i > static_cast<std::size_t>(rowCount))
            throw Error(errSubscript);
        const std::vector<std::string_view> values = SplitParts(rows[i], "<Val>");
        table.filled.resize(i + 1);
        std::vector<std::string>& cells = table.filled[i];
        cells.resize(columnCount + 1);
        for (std::size_t j = 1; j <= columnCount; ++j) {
            if (j >= values.size())
                throw Error(errSubscript);
            const std::size_t end = FindNoCase(values[j], "</Val>");
            if (end == std::string_view::npos)
                throw Error(errInvalidCall);
            cells[j] = UrlDecode(values[j].substr(0, end));
        }
    }

    s.columnTypes.clear();
    s.columnNames.clear();
    const std::vector<std::string_view> columnParts = SplitParts(response, "<ResponseColumn>");
    for (std::size_t i = 1; i < columnParts.size(); ++i) {
        s.columnTypes.push_back(UpperText(UrlDecode(GetTagValue(columnParts[i], "<ColumnDataType>"))));
        s.columnNames.push_back(UpperText(UrlDecode(GetTagValue(columnParts[i], "<ColumnName>"))));
    }
}

} // namespace

clsVelmora::clsVelmora()
{
    State().instanceCreated();
}

clsVelmora::~clsVelmora()
{
    State().instanceReleased();
}

void clsVelmora::ClearProducts()
{
    State().selection.clear();
}

void clsVelmora::ClientAppName(const std::string& sName)
{
    State().clientAppName = sName;
}

int32_t clsVelmora::ColumnCount()
{
    const std::string& response = State().responseText;
    if (response.empty())
        return -1;
    const std::size_t count = CountOf(response, "<ResponseColumn>");
    if (count > static_cast<std::size_t>(INT32_MAX))
        throw Error(errOverflow);
    return static_cast<int32_t>(count);
}

std::string clsVelmora::ColumnName(int32_t iColumn)
{
    return columnPartValue(iColumn, "<ColumnName>");
}

std::string clsVelmora::ColumnLabel(int32_t iColumn)
{
    return columnPartValue(iColumn, "<ColumnAltName>");
}

int16_t clsVelmora::ColumnDataType(int32_t iColumn)
{
    const std::vector<std::string>& types = State().columnTypes;
    if (iColumn < 1 || static_cast<std::size_t>(iColumn) > types.size())
        return 0;
    const std::string& type = types[static_cast<std::size_t>(iColumn) - 1];
    if (type == "NUMBER")
        return 1;
    if (type == "DATE")
        return 2;
    return 0; // "TEXT", "YES/NO", "LIST" and anything else
}

int32_t clsVelmora::ColumnNumber(const std::string& sColumnName)
{
    return FindListItem(State().columnNames, sColumnName) + 1;
}

int32_t clsVelmora::GetData()
{
    ThreadState& s = State();
    s.serverErrorMessage.clear();
    if (s.transferUrl.empty())
        return 1;
    if (s.clientAppName.empty())
        return 2;
    if (s.userId.empty() || s.userPassword.empty())
        return 3;
    if (s.startDate.empty() || s.endDate.empty())
        return 4;
    if (s.selectAllFlag == "F" && s.selection.empty())
        return 5;
    if (s.projectId.empty())
        return 6;
    if (s.orgId.empty())
        return 7;
    if (!BuildDataRequest())
        return 11;
    if (!TransferFile(s.transferUrl, kRequestFile, s.userId, s.userPassword, kResponseFile))
        return 12;
    if (isFailureReply(s.responseText)) {
        s.serverErrorMessage = UrlDecode(GetTagValue(s.responseText, "<StatusDesc>"));
        return 13;
    }
    storeDataReply(s);
    return 0;
}

int32_t clsVelmora::GetProductCount()
{
    return static_cast<int32_t>(State().productNames.size());
}

int32_t clsVelmora::GetOrgCount()
{
    return static_cast<int32_t>(State().orgNames.size());
}

std::string clsVelmora::GetProductName(int32_t iProductIndex)
{
    return entryAt(State().productNames, iProductIndex);
}

std::string clsVelmora::GetOrgName(int32_t iOrgIndex)
{
    return entryAt(State().orgNames, iOrgIndex);
}

void clsVelmora::KeyFile(const std::string& sFile)
{
    ThreadState& s = State();
    s.keyFilePath = sFile;
    std::string text = readKeyFile(sFile);
    s.keyFileText = std::move(text);
    s.projectId = GetTagValue(s.keyFileText, "<ProjectID>");
    s.userId = GetTagValue(s.keyFileText, "<UserID>");
    s.userPassword = GetTagValue(s.keyFileText, "<UserPassword>");
}

bool clsVelmora::LoadOrgs()
{
    ThreadState& s = State();
    if (s.keyFilePath.empty())
        return false;
    s.orgNames.clear();
    s.orgIds.clear();
    const std::vector<std::string_view> blocks = SplitParts(s.keyFileText, "<Org>");
    std::unordered_set<std::string> known; // upper-cased IDs, so that letter case never doubles an org
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (i > kMaxListEntries)
            throw Error(errOverflow);
        std::string id = UrlDecode(GetTagValue(blocks[i], "<OrgID>"));
        if (!known.insert(UpperText(id)).second)
            continue;
        s.orgIds.push_back(std::move(id));
        s.orgNames.push_back(UrlDecode(GetTagValue(blocks[i], "<OrgName>")));
    }
    return true;
}

bool clsVelmora::LoadProducts()
{
    ThreadState& s = State();
    s.serverErrorMessage.clear();
    if (s.keyFilePath.empty())
        return false;
    if (s.orgId.empty() || s.projectId.empty()) {
        s.serverErrorMessage = "Missing org ID or project ID";
        return false;
    }
    s.productNames.clear();
    s.productIds.clear();
    if (!BuildProductRequest()) {
        s.serverErrorMessage = "Could not compile product request XML";
        return false;
    }
    if (!TransferFile(s.transferUrl, kRequestFile, s.userId, s.userPassword, kResponseFile)) {
        s.serverErrorMessage = "An error occurred while transferring the XML file.";
        return false;
    }
    if (isFailureReply(s.responseText)) {
        s.serverErrorMessage = UrlDecode(GetTagValue(s.responseText, "<StatusDesc>"));
        return false;
    }
    const std::vector<std::string_view> rows = SplitParts(s.responseText, "<ResponseRow>");
    if (rows.size() - 1 > kMaxListEntries)
        throw Error(errOverflow);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string_view> values = SplitParts(rows[i], "<Val>");
        auto value = [&](std::size_t n) {
            if (n >= values.size())
                return std::string();
            const std::size_t end = FindNoCase(values[n], "</Val>");
            return end == std::string_view::npos ? std::string() : UrlDecode(values[n].substr(0, end));
        };
        s.productIds.push_back(value(1));
        s.productNames.push_back(value(2));
    }
    return true;
}

void clsVelmora::OrgID(const std::string& sOrgID)
{
    State().orgId = sOrgID;
}

std::string clsVelmora::GetProductID(const std::string& sProductName)
{
    const ThreadState& s = State();
    return idFor(s.productNames, s.productIds, sProductName);
}

std::string clsVelmora::GetOrgID(const std::string& sOrgName)
{
    const ThreadState& s = State();
    return idFor(s.orgNames, s.orgIds, sOrgName);
}

void clsVelmora::ProductID(const std::string& sProductID)
{
    State().selection.push_back(sProductID);
}

void clsVelmora::ProjectID(const std::string& sID)
{
    State().projectId = sID;
}

int32_t clsVelmora::RowCount()
{
    return ToLong(GetTagValue(State().responseText, "<RowCount>"));
}

std::string clsVelmora::RowValue(int32_t iColumn, int32_t iRow)
{
    const std::optional<ValueTable>& table = State().valueTable;
    if (!table || iColumn < 0 || iColumn > table->columns || iRow < 0 || iRow > table->rows)
        throw Error(errSubscript);
    const auto row = static_cast<std::size_t>(iRow);
    const auto column = static_cast<std::size_t>(iColumn);
    if (row < table->filled.size() && column < table->filled[row].size())
        return table->filled[row][column];
    return {};
}

void clsVelmora::SelectAllProducts(bool bSelectAllProducts)
{
    State().selectAllFlag.assign(1, bSelectAllProducts ? 'T' : 'F');
}

std::string clsVelmora::ServerErrorMessage()
{
    return State().serverErrorMessage;
}

void clsVelmora::StartDate(const std::string& sStartDate)
{
    std::optional<std::string> date = FormatDateText(sStartDate);
    if (!date)
        throw Error(errTypeMismatch);
    State().startDate = *date;
}

void clsVelmora::EndDate(const std::string& sEndDate)
{
    std::optional<std::string> date = FormatDateText(sEndDate);
    if (!date)
        throw Error(errTypeMismatch);
    State().endDate = *date;
}

void clsVelmora::TransferURL(const std::string& sURL)
{
    State().transferUrl = sURL;
}

} // namespace Velmora
