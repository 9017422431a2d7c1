/*
 * Velmora: the organisation-data client, plain C interface.
 *
 * One handle stands for one instance of the class clsVelmora. The state behind it (key file
 * values, organisation and product lists, the last reply and its table) is kept once per
 * thread and shared by every handle created on that thread, so use a handle on the thread
 * that created it.
 *
 * Every member function returns VELMORA_OK (0) or the number of the error that ended the call;
 * velmora_error_description() then gives its text. Results come back through the last
 * argument. Returned texts are UTF-8, owned by the handle and valid until the next call on that
 * handle. A NULL text argument counts as an empty text.
 */
#ifndef VELMORA_H
#define VELMORA_H

#include <stdint.h>

#if defined(__GNUC__)
#define VELMORA_API __attribute__((visibility("default")))
#else
#define VELMORA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct velmora velmora;

/* Error numbers a member call can end with. */
enum {
    VELMORA_OK = 0,
    VELMORA_ERR_INVALID_CALL = 5,    /* Invalid procedure call or argument */
    VELMORA_ERR_OVERFLOW = 6,        /* Overflow */
    VELMORA_ERR_OUT_OF_MEMORY = 7,   /* Out of memory */
    VELMORA_ERR_SUBSCRIPT = 9,       /* Subscript out of range */
    VELMORA_ERR_TYPE_MISMATCH = 13,  /* Type mismatch */
    VELMORA_ERR_FILE_NOT_FOUND = 53, /* File not found */
    VELMORA_ERR_FILE_ACCESS = 75,    /* Path/File access error */
    VELMORA_ERR_NO_OBJECT = 91       /* Object variable not set (a NULL handle) */
};

/* Styles of a message: a plain message with an OK button, or one with the information icon. */
enum { VELMORA_MESSAGE_PLAIN = 0, VELMORA_MESSAGE_INFORMATION = 64 };

/* Receives the messages a transfer reports (title "Velmora"). Called on the thread of the
 * transfer. Without a handler the messages go to standard error. */
typedef void (*velmora_message_handler)(void* user, const char* title, const char* text, int style);

/* Installs the handler for the whole process; NULL restores standard error. */
VELMORA_API void velmora_set_message_handler(velmora_message_handler handler, void* user);

VELMORA_API velmora* velmora_create(void);
VELMORA_API void velmora_release(velmora* instance);

/* Text of the error that ended the last failed call on this handle ("" after a success). */
VELMORA_API const char* velmora_error_description(velmora* instance);

/* The members of clsVelmora, in their order. Booleans are 1 for true and 0 for false. */
VELMORA_API int velmora_ClearProducts(velmora* instance);
VELMORA_API int velmora_ClientAppName(velmora* instance, const char* sName);
VELMORA_API int velmora_ColumnCount(velmora* instance, int32_t* result);
VELMORA_API int velmora_ColumnName(velmora* instance, int32_t iColumn, const char** result);
VELMORA_API int velmora_ColumnLabel(velmora* instance, int32_t iColumn, const char** result);
VELMORA_API int velmora_ColumnDataType(velmora* instance, int32_t iColumn, int16_t* result);
VELMORA_API int velmora_ColumnNumber(velmora* instance, const char* sColumnName, int32_t* result);
VELMORA_API int velmora_GetData(velmora* instance, int32_t* result);
VELMORA_API int velmora_GetProductCount(velmora* instance, int32_t* result);
VELMORA_API int velmora_GetOrgCount(velmora* instance, int32_t* result);
VELMORA_API int velmora_GetProductName(velmora* instance, int32_t iProductIndex, const char** result);
VELMORA_API int velmora_GetOrgName(velmora* instance, int32_t iOrgIndex, const char** result);
VELMORA_API int velmora_KeyFile(velmora* instance, const char* sFile);
VELMORA_API int velmora_LoadOrgs(velmora* instance, int* result);
VELMORA_API int velmora_LoadProducts(velmora* instance, int* result);
VELMORA_API int velmora_OrgID(velmora* instance, const char* sOrgID);
VELMORA_API int velmora_GetProductID(velmora* instance, const char* sProductName, const char** result);
VELMORA_API int velmora_GetOrgID(velmora* instance, const char* sOrgName, const char** result);
VELMORA_API int velmora_ProductID(velmora* instance, const char* sProductID);
VELMORA_API int velmora_ProjectID(velmora* instance, const char* sID);
VELMORA_API int velmora_RowCount(velmora* instance, int32_t* result);
VELMORA_API int velmora_RowValue(velmora* instance, int32_t iColumn, int32_t iRow, const char** result);
VELMORA_API int velmora_SelectAllProducts(velmora* instance, int bSelectAllProducts);
VELMORA_API int velmora_ServerErrorMessage(velmora* instance, const char** result);
VELMORA_API int velmora_StartDate(velmora* instance, const char* sStartDate);
VELMORA_API int velmora_EndDate(velmora* instance, const char* sEndDate);
VELMORA_API int velmora_TransferURL(velmora* instance, const char* sURL);

#ifdef __cplusplus
}
#endif

#endif /* VELMORA_H */
