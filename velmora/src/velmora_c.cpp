// The plain C interface: one function per member of clsVelmora over an opaque handle, so that
// clients in any language can use the library. No exception crosses it.
#include "velmora.h"

#include "Errors.h"
#include "clsVelmora.h"

#include <new>
#include <string>

struct velmora {
    Velmora::clsVelmora object;
    std::string result;      // the last text handed out
    std::string description; // the last error's text
};

namespace {

const char* text(const char* value)
{
    return value ? value : "";
}

// Runs one member call, turning its failure into an error number and text.
template <typename Call>
int guarded(velmora* instance, Call&& call)
{
    if (!instance)
        return Velmora::errNoObject;
    instance->description.clear();
    try {
        call(instance->object);
        return VELMORA_OK;
    } catch (const Velmora::Error& error) {
        instance->description = error.what();
        return error.number();
    } catch (const std::bad_alloc&) {
        instance->description = Velmora::StandardDescription(Velmora::errOutOfMemory);
        return Velmora::errOutOfMemory;
    } catch (const std::exception& error) {
        instance->description = error.what();
        return Velmora::errInvalidCall;
    }
}

template <typename Value, typename Call>
int returning(velmora* instance, Value* result, Call&& call)
{
    return guarded(instance, [&](Velmora::clsVelmora& object) {
        Value value = call(object);
        if (result)
            *result = value;
    });
}

template <typename Call>
int returningText(velmora* instance, const char** result, Call&& call)
{
    return guarded(instance, [&](Velmora::clsVelmora& object) {
        instance->result = call(object);
        if (result)
            *result = instance->result.c_str();
    });
}

template <typename Call>
int returningBool(velmora* instance, int* result, Call&& call)
{
    return returning(instance, result, [&](Velmora::clsVelmora& object) { return call(object) ? 1 : 0; });
}

} // namespace

extern "C" {

void velmora_set_message_handler(velmora_message_handler handler, void* user)
{
    Velmora::SetMessageHandler(handler, user);
}

velmora* velmora_create(void)
{
    try {
        return new velmora();
    } catch (...) {
        return nullptr;
    }
}

void velmora_release(velmora* instance)
{
    delete instance;
}

const char* velmora_error_description(velmora* instance)
{
    return instance ? instance->description.c_str() : "Object variable not set";
}

int velmora_ClearProducts(velmora* instance)
{
    return guarded(instance, [](Velmora::clsVelmora& o) { o.ClearProducts(); });
}

int velmora_ClientAppName(velmora* instance, const char* sName)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.ClientAppName(text(sName)); });
}

int velmora_ColumnCount(velmora* instance, int32_t* result)
{
    return returning(instance, result, [](Velmora::clsVelmora& o) { return o.ColumnCount(); });
}

int velmora_ColumnName(velmora* instance, int32_t iColumn, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.ColumnName(iColumn); });
}

int velmora_ColumnLabel(velmora* instance, int32_t iColumn, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.ColumnLabel(iColumn); });
}

int velmora_ColumnDataType(velmora* instance, int32_t iColumn, int16_t* result)
{
    return returning(instance, result, [&](Velmora::clsVelmora& o) { return o.ColumnDataType(iColumn); });
}

int velmora_ColumnNumber(velmora* instance, const char* sColumnName, int32_t* result)
{
    return returning(instance, result, [&](Velmora::clsVelmora& o) { return o.ColumnNumber(text(sColumnName)); });
}

int velmora_GetData(velmora* instance, int32_t* result)
{
    return returning(instance, result, [](Velmora::clsVelmora& o) { return o.GetData(); });
}

int velmora_GetProductCount(velmora* instance, int32_t* result)
{
    return returning(instance, result, [](Velmora::clsVelmora& o) { return o.GetProductCount(); });
}

int velmora_GetOrgCount(velmora* instance, int32_t* result)
{
    return returning(instance, result, [](Velmora::clsVelmora& o) { return o.GetOrgCount(); });
}

int velmora_GetProductName(velmora* instance, int32_t iProductIndex, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.GetProductName(iProductIndex); });
}

int velmora_GetOrgName(velmora* instance, int32_t iOrgIndex, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.GetOrgName(iOrgIndex); });
}

int velmora_KeyFile(velmora* instance, const char* sFile)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.KeyFile(text(sFile)); });
}

int velmora_LoadOrgs(velmora* instance, int* result)
{
    return returningBool(instance, result, [](Velmora::clsVelmora& o) { return o.LoadOrgs(); });
}

int velmora_LoadProducts(velmora* instance, int* result)
{
    return returningBool(instance, result, [](Velmora::clsVelmora& o) { return o.LoadProducts(); });
}

int velmora_OrgID(velmora* instance, const char* sOrgID)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.OrgID(text(sOrgID)); });
}

int velmora_GetProductID(velmora* instance, const char* sProductName, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.GetProductID(text(sProductName)); });
}

int velmora_GetOrgID(velmora* instance, const char* sOrgName, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.GetOrgID(text(sOrgName)); });
}

int velmora_ProductID(velmora* instance, const char* sProductID)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.ProductID(text(sProductID)); });
}

int velmora_ProjectID(velmora* instance, const char* sID)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.ProjectID(text(sID)); });
}

int velmora_RowCount(velmora* instance, int32_t* result)
{
    return returning(instance, result, [](Velmora::clsVelmora& o) { return o.RowCount(); });
}

int velmora_RowValue(velmora* instance, int32_t iColumn, int32_t iRow, const char** result)
{
    return returningText(instance, result, [&](Velmora::clsVelmora& o) { return o.RowValue(iColumn, iRow); });
}

int velmora_SelectAllProducts(velmora* instance, int bSelectAllProducts)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.SelectAllProducts(bSelectAllProducts != 0); });
}

int velmora_ServerErrorMessage(velmora* instance, const char** result)
{
    return returningText(instance, result, [](Velmora::clsVelmora& o) { return o.ServerErrorMessage(); });
}

int velmora_StartDate(velmora* instance, const char* sStartDate)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.StartDate(text(sStartDate)); });
}

int velmora_EndDate(velmora* instance, const char* sEndDate)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.EndDate(text(sEndDate)); });
}

int velmora_TransferURL(velmora* instance, const char* sURL)
{
    return guarded(instance, [&](Velmora::clsVelmora& o) { o.TransferURL(text(sURL)); });
}

} // extern "C"
