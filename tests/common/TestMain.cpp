// The main of every test executable: an offscreen QApplication, a private program folder and a
// test host for each test, so no test needs a display, touches the user's own files or blocks on a
// prompt. A prompt a test did not script fails that test at its end.
#include "common/MemoryTemp.h"
#include "common/TestHome.h"

#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

// Qt keeps some allocations for the whole run; leak reports would only show those.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:abort_on_error=0";
}
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

void ReportUnscripted(const ks::ui::TestHost& host)
{
    const QList<ks::ui::Prompt> unscripted = host.uncheckedPrompts();
    if (unscripted.isEmpty())
        return;
    QString list;
    for (const ks::ui::Prompt& p : unscripted)
        list += QStringLiteral("\n  a prompt the test did not script: ") + ks::ui::DescribePrompt(p);
    ADD_FAILURE() << unscripted.size() << " prompt(s) answered with their default" << qPrintable(list);
}

// Each test runs with a test host of its own, installed before the fixture is made; the hosts a
// fixture installs hand their prompts over to it when they end.
class PromptCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        host_ = std::make_unique<ks::ui::TestHost>();
        outer_ = ks::ui::setHost(host_.get());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ks::ui::setHost(outer_);
        ReportUnscripted(*host_);
        host_.reset();
    }

private:
    std::unique_ptr<ks::ui::TestHost> host_;
    ks::ui::Host* outer_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ks::test::UseMemoryTempFolder();
    QTemporaryDir home;
    qputenv("KESTRUN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Outside the tests (suite set-up and tear-down) prompts are answered too, and counted.
    ks::ui::TestHost outside;
    ks::ui::setHost(&outside);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PromptCheck);
    int result = RUN_ALL_TESTS();
    ks::ui::setHost(nullptr);
    for (const ks::ui::Prompt& p : outside.uncheckedPrompts()) {
        std::fprintf(stderr, "a prompt outside the tests: %s\n", qPrintable(ks::ui::DescribePrompt(p)));
        result = 1;
    }
    return result;
}
