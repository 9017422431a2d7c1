#pragma once
// A team database with the import's tables open and a meet of its own as the import's current
// meet, for the steps of an import run without its file.
#include "fixtures/ResultsFixture.h"
#include "interchange/ImportTables.h"

#include <gtest/gtest.h>

namespace ks::test {

class ImportMeetTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        ASSERT_TRUE(OpenTables());
        meet = addMeet(QDate(2026, 4, 18));
        gRsMeet.SetIndex(QStringLiteral("ZID"));
        gRsMeet.Seek(QStringLiteral("="), db::Variant(meet));
    }
    void TearDown() override
    {
        CloseTables();
        ResultsTest::TearDown();
    }

    qint32 meet = 0;
};

} // namespace ks::test
