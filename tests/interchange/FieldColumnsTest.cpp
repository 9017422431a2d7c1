// A field read by its columns: from column 1, up to the line's last column and not one past it,
// a field that runs past the end cut there; no field before column 1 or ending before it starts.
#include "interchange/RecordLayouts.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(FieldColumns, FromColumnOneToTheLastAndNotOnePast)
{
    const QByteArrayView line("AB DE");
    const struct {
        int first;
        int last;
        Take take;
        const char* text;
    } cases[] = {
        {1, 2, Take::Raw, "AB"}, {1, 3, Take::Trim, "AB"}, {3, 5, Take::Raw, " DE"}, {3, 5, Take::Trim, "DE"},
        {5, 5, Take::Raw, "E"},  {5, 9, Take::Trim, "E"},  {6, 9, Take::Raw, ""},    {0, 2, Take::Raw, ""},
        {4, 3, Take::Raw, ""},   {5, 2, Take::Raw, ""},    {5, 1, Take::Trim, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        const LineField field{"F", c.first, c.last, c.take};
        EXPECT_EQ(FieldText(line, field), QLatin1String(c.text));
        EXPECT_EQ(FieldBytes(line, field), QByteArrayView(c.text));
        if (c.take == Take::Raw)
            EXPECT_EQ(ColumnsText(line, c.first, c.last), QLatin1String(c.text));
    }
}
