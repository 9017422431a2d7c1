// Cases for the test main's prompt check; ctest runs them one by one and reads the outcome (see
// CMakeLists.txt): the Unscripted ones are meant to fail.
#include "platform/ui/Host.h"
#include "platform/ui/TestHost.h"

#include <gtest/gtest.h>

using namespace ks::ui;

namespace {

TEST(Prompts, ScriptedAnswersPass)
{
    ScopedTestHost host;
    host.queueAnswer(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Scripted."), vbYesNo), vbNo);
}

TEST(Prompts, ScriptedBeepsAndHelpNeedNoAnswer)
{
    Beep();
    ShowHelp(nullptr, QStringLiteral("Guide.chm"));
}

TEST(Prompts, Unscripted)
{
    MsgBox(QStringLiteral("Not scripted."));
}

// A host of the test's own that ends before the test hands what it saw over.
TEST(Prompts, UnscriptedInAFixtureHost)
{
    ScopedTestHost host;
    host.queueAnswer(vbOK);
    MsgBox(QStringLiteral("Scripted."));
    MsgBox(QStringLiteral("Not scripted."));
}

} // namespace

namespace {

// Clearing the host between cases forgets the prompts, not that one went unscripted.
TEST(Prompts, UnscriptedThenCleared)
{
    ScopedTestHost host;
    MsgBox(QStringLiteral("Not scripted."));
    host.clear();
    host.queueAnswer(vbOK);
    MsgBox(QStringLiteral("Scripted."));
}

// A test whose subject is the unscripted prompt says so.
TEST(Prompts, ScriptedAcceptedUnscriptedPass)
{
    ScopedTestHost host;
    MsgBox(QStringLiteral("Not scripted."));
    EXPECT_EQ(host.unscripted(), 1);
    host.acceptUnscripted();
}

} // namespace
