#pragma once
// A new team database opened as the program opens it, with its options loaded, the system
// database beside it, and the writers of the results fixture; the set-up windows are made on it
// and driven through their controls, with the test host answering their messages.
#include "fixtures/ResultsFixture.h"

#include "core/LookupArrays.h"
#include "data/SystemDatabase.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FormBase.h"

#include <QCoreApplication>

namespace ks::test {

class SetupTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        sys::EnsureProgramFolder(); // the state lists and the other shipped files
        ASSERT_TRUE(OpenNewSystemDatabase());
        gEnglishUI = true;
        ui::SetEnglishDesignCaptions(true);
        gNoDate = QDate(1900, 1, 1);
        GetGroups();
    }
    void TearDown() override
    {
        gEnglishUI = false;
        ui::SetEnglishDesignCaptions(false);
        ResultsTest::TearDown();
    }

    // Lets the messages the grids post to themselves arrive.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString text(const QString& sql, const db::Params& params = {}) { return value(sql, params).nzString(); }
    QString lastMessage() const
    {
        const QStringList all = messages();
        return all.isEmpty() ? QString() : all.last();
    }
};

} // namespace ks::test
