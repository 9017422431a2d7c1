/*
 * A small client of the Velmora C interface that runs the whole flow: the organisations of a
 * key file, the product list of the first organisation, and a table of data over a date range
 * for all of its products.
 *
 *   velmora_example KEYFILE URL STARTDATE ENDDATE [APPNAME]
 *
 * Exits 0 when the table arrived, 1 on a wrong call, 2 when the library reported a failure.
 */
#include "velmora.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void show_message(void *user, const char *title, const char *text, int style)
{
    (void)user;
    fprintf(stderr, "[%s%s] %s\n", title, style == VELMORA_MESSAGE_INFORMATION ? ", information" : "", text);
}

/* Stops the run when a member call fails. */
static void check(velmora *v, int rc, const char *what)
{
    if (rc != VELMORA_OK) {
        fprintf(stderr, "%s failed: error %d, %s\n", what, rc, velmora_error_description(v));
        velmora_release(v);
        exit(2);
    }
}

int main(int argc, char **argv)
{
    if (argc < 5 || argc > 6) {
        fprintf(stderr, "usage: %s KEYFILE URL STARTDATE ENDDATE [APPNAME]\n", argv[0]);
        return 1;
    }
    const char *app = argc == 6 ? argv[5] : "Velmora example";

    velmora_set_message_handler(show_message, NULL);
    velmora *v = velmora_create();
    if (!v) {
        fprintf(stderr, "could not create the instance\n");
        return 2;
    }

    /* 1-2: the key file and its organisations. */
    int ok = 0;
    int32_t count = 0;
    const char *text = NULL;
    check(v, velmora_KeyFile(v, argv[1]), "KeyFile");
    check(v, velmora_LoadOrgs(v, &ok), "LoadOrgs");
    check(v, velmora_GetOrgCount(v, &count), "GetOrgCount");
    printf("organisations: %d\n", (int)count);
    if (!ok || count < 1) {
        fprintf(stderr, "the key file names no organisation\n");
        velmora_release(v);
        return 2;
    }
    for (int32_t i = 1; i <= count; ++i) {
        check(v, velmora_GetOrgName(v, i, &text), "GetOrgName");
        printf("  %d: %s\n", (int)i, text);
    }
    check(v, velmora_GetOrgName(v, 1, &text), "GetOrgName");
    char *orgName = strdup(text);
    check(v, velmora_GetOrgID(v, orgName, &text), "GetOrgID");
    printf("using %s (%s)\n", orgName, text);
    free(orgName);
    check(v, velmora_OrgID(v, text), "OrgID");

    /* 3: the product list. */
    check(v, velmora_TransferURL(v, argv[2]), "TransferURL");
    check(v, velmora_ClientAppName(v, app), "ClientAppName");
    check(v, velmora_LoadProducts(v, &ok), "LoadProducts");
    if (!ok) {
        check(v, velmora_ServerErrorMessage(v, &text), "ServerErrorMessage");
        fprintf(stderr, "no product list: %s\n", text);
        velmora_release(v);
        return 2;
    }
    check(v, velmora_GetProductCount(v, &count), "GetProductCount");
    printf("products: %d\n", (int)count);
    for (int32_t i = 1; i <= count; ++i) {
        check(v, velmora_GetProductName(v, i, &text), "GetProductName");
        char *name = strdup(text);
        check(v, velmora_GetProductID(v, name, &text), "GetProductID");
        printf("  %s (%s)\n", name, text);
        free(name);
    }

    /* 4-5: all products over the date range. */
    check(v, velmora_SelectAllProducts(v, 1), "SelectAllProducts");
    check(v, velmora_StartDate(v, argv[3]), "StartDate");
    check(v, velmora_EndDate(v, argv[4]), "EndDate");
    int32_t code = 0;
    check(v, velmora_GetData(v, &code), "GetData");
    if (code != 0) {
        check(v, velmora_ServerErrorMessage(v, &text), "ServerErrorMessage");
        fprintf(stderr, "GetData answered %d %s\n", (int)code, text);
        velmora_release(v);
        return 2;
    }

    int32_t columns = 0, rows = 0;
    check(v, velmora_ColumnCount(v, &columns), "ColumnCount");
    check(v, velmora_RowCount(v, &rows), "RowCount");
    printf("table: %d columns, %d rows\n", (int)columns, (int)rows);
    for (int32_t c = 1; c <= columns; ++c) {
        int16_t type = 0;
        int32_t number = 0;
        check(v, velmora_ColumnName(v, c, &text), "ColumnName");
        char *name = strdup(text);
        check(v, velmora_ColumnNumber(v, name, &number), "ColumnNumber");
        check(v, velmora_ColumnDataType(v, c, &type), "ColumnDataType");
        check(v, velmora_ColumnLabel(v, c, &text), "ColumnLabel");
        printf("  column %d: %s \"%s\" type %d\n", (int)number, name, text, (int)type);
        free(name);
    }
    for (int32_t r = 1; r <= rows; ++r) {
        printf("  row %d:", (int)r);
        for (int32_t c = 1; c <= columns; ++c) {
            check(v, velmora_RowValue(v, c, r, &text), "RowValue");
            printf("%s%s", c == 1 ? " " : " | ", text);
        }
        printf("\n");
    }

    velmora_release(v);
    return 0;
}
