// The event and relay labels the reports print are written into the report tables' event fields:
// each, in each language, fits its field. One too long fails the whole report with "The field
// 'RMEETI.EVENT' is too small ...".
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "reportkit/ReportTables.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

int EventFieldSize(const char* table)
{
    const TableSpec* layout = FindReportWorkTable(QString::fromLatin1(table));
    if (!layout)
        return 0;
    for (const FieldSpec& f : layout->fields)
        if (qstrcmp(f.name, "EVENT") == 0)
            return f.size;
    return 0;
}

TEST(EventLabelsTest, EveryEventAndRelayLabelFitsTheReportTablesInEachLanguage)
{
    InitLocalText();
    // Every table the individual labels go to holds at least the individual results' room.
    const int individual = EventFieldSize("RMEETI");
    const int relay = EventFieldSize("RMEETR");
    ASSERT_EQ(individual, 12);
    ASSERT_EQ(relay, 22);
    for (const char* table : {"RECORDS", "RSTANDARDS", "RATHINFO"})
        if (const int size = EventFieldSize(table))
            EXPECT_GE(size, individual) << table;
    for (int language : {1033, 1031, 1034, 3084}) {
        SetCurrentLanguage(language);
        BuildEventNames();
        BuildRelayNames();
        for (std::size_t code = 1; code < gEventNames.size(); ++code)
            EXPECT_LE(gEventNames[code].size(), individual)
                << language << " event " << code << ": \"" << gEventNames[code].toStdString() << "\"";
        for (std::size_t kind = 1; kind < gRelayNames.size(); ++kind)
            EXPECT_LE(gRelayNames[kind].size(), relay)
                << language << " relay " << kind << ": \"" << gRelayNames[kind].toStdString() << "\"";
    }
    SetCurrentLanguage(1033);
    BuildEventNames();
    BuildRelayNames();
}

} // namespace
} // namespace ks::test
