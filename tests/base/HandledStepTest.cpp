// The handled step: a failing step is reported, and run again, passed over or the procedure left
// as the answer says.
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "common/TestHome.h"
#include "platform/db/EngineError.h"
#include "platform/sys/Error.h"
#include "platform/ui/TestHost.h"

#include <QFile>

#include <stdexcept>

using namespace ks;

namespace {

// RunHandledStep takes the step and a callable that supplies the answer to a failure. Some tests
// script that callable themselves; those on the ReportFailure helpers go through the common error
// handler and need the host to answer its boxes.
class HandledStepTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The box title is compared in English, and the global may still hold another test's
        // language.
        gLanguageId = 1033;
    }
    ui::ScopedTestHost host;
};

TEST_F(HandledStepTest, TheAnswerRepeatsPassesOverOrLeaves)
{
    // A failure count of 5 is more than the runs expected in its rows, so there the answers alone
    // decide when the step stops.
    struct Case {
        const char* name;
        int failures; // how often the step fails before it succeeds
        QList<int> answers;
        bool goesOn;
        int runs;
    };
    // In the second row, runs 1 and 2 fail and use up the two retries; run 3 finds 2 earlier runs,
    // which is no longer below 2, and succeeds. In the last row one retry brings a second run, and
    // the next answer leaves.
    const Case cases[] = {
        {"succeeds", 0, {}, true, 1},
        {"again, then succeeds", 2, {errRetry, errRetry}, true, 3},
        {"passed over", 5, {errContinue}, true, 1},
        {"any other answer passes over", 5, {errOther}, true, 1},
        {"left", 5, {errLeave}, false, 1},
        {"again, then left", 5, {errRetry, errLeave}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // A copy, because the cases are const and a question takes one answer off the front. The
        // list must be empty at the end, so a question that was never asked is noticed too.
        QList<int> answers = c.answers;
        const bool goesOn = RunHandledStep(
            [&] {
                // Counts this run while comparing the number of earlier ones, so with 0 failures
                // the first run already succeeds.
                if (runs++ < c.failures)
                    throw db::EngineError(3021, QStringLiteral("No current record."));
            },
            [&] {
                EXPECT_EQ(CurrentError().number, 3021); // asked inside the catch block
                return answers.takeFirst();
            });
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(answers.isEmpty());
    }
}

TEST_F(HandledStepTest, WithoutAnAnswerTheFailureReachesTheCaller)
{
    // With an empty answer callable there is nobody to decide, so the failure is not swallowed and
    // keeps its type on the way out.
    EXPECT_THROW(RunHandledStep([] { throw Error::fromNumber(errOverflow); }, {}), Error);
}

TEST_F(HandledStepTest, AnyFailureIsHandledNotOnlyTheClassifiedOnes)
{
    QList<int> numbers;
    // Records the number that CurrentError gives for the failure in hand, then has the step passed
    // over. It serves both throws below.
    const LookupFailureAnswer note = [&] {
        numbers << CurrentError().number;
        return int(errContinue);
    };
    // Neither thrown value carries an error number. An int is not even an exception class, so
    // catching std::exception alone would let it through.
    EXPECT_TRUE(RunHandledStep([] { throw 42; }, note));
    EXPECT_TRUE(RunHandledStep([] { throw std::logic_error("broken"); }, note));
    EXPECT_EQ(numbers, (QList<int>{51, 51})); // both reported as internal errors
}

// The common error handler's box, titled with the failing procedure, answers for the step.
TEST_F(HandledStepTest, ReportFailureAsShowsTheProgramErrorBoxForItsSource)
{
    // Retry brings a second run and with it a second box, which Abort answers: two runs, two
    // prompts, and false because the procedure is to be left.
    host.queueAnswer(ui::vbRetry);
    host.queueAnswer(ui::vbAbort);
    int runs = 0;
    EXPECT_FALSE(RunHandledStep(
        [&] {
            ++runs;
            throw db::EngineError(3021, QStringLiteral("No current record."));
        },
        ReportFailureAs(QStringLiteral("basUtil.GetOptions"))));
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(host.prompts().size(), 2);
    EXPECT_EQ(host.last().title, QStringLiteral("Program Error"));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Error Source: basUtil.GetOptions\r\nError Number: 3021")))
        << host.last().text.toStdString();
    // The source name stays in the global after the step is over.
    EXPECT_EQ(gErrSource, QStringLiteral("basUtil.GetOptions"));
}

TEST_F(HandledStepTest, GoOnSilentlyAsksNobody)
{
    int runs = 0;
    // True although the step failed: the procedure goes on, after a single run.
    EXPECT_TRUE(RunHandledStep(
        [&] {
            ++runs;
            throw Error::fromNumber(errFileNotFound);
        },
        GoOnSilently()));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(host.prompts().isEmpty());
}

// Retry on a procedure that ends at its failure does not run the step again.
TEST_F(HandledStepTest, ReportFailureOnceAsShowsTheBoxOnceWhateverTheAnswer)
{
    // With the general handler these buttons mean run again, go on and leave. Here they all come
    // to one run and false, even Ignore.
    for (const int button : {ui::vbRetry, ui::vbIgnore, ui::vbAbort}) {
        SCOPED_TRACE(button);
        host.queueAnswer(button);
        int runs = 0;
        EXPECT_FALSE(RunHandledStep(
            [&] {
                ++runs;
                throw db::EngineError(3021, QStringLiteral("No current record."));
            },
            ReportFailureOnceAs(QStringLiteral("frmRecAdd.cmdFindRecord_Click"))));
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(host.last().text.contains(QStringLiteral("Error Source: frmRecAdd.cmdFindRecord_Click")));
    }
    // The host collects its prompts over the whole loop, one for each round.
    EXPECT_EQ(host.prompts().size(), 3);
}

// Once a step's answer was to leave, the procedure's later steps never run; until then each
// failure is answered on its own.
TEST_F(HandledStepTest, HandledStepsStopAtTheFirstLeave)
{
    // Two answers are enough for four steps: the first succeeds and the last is not run, so
    // neither asks for one.
    QList<int> answers = {errContinue, errLeave};
    HandledSteps steps([&] { return answers.takeFirst(); });
    QStringList ran;
    // Builds a step that notes its name and then fails. The name is copied, as the parameter is
    // gone by the time the step runs; the list is shared by reference.
    const auto fail = [&](const char* name) {
        return [&ran, name] {
            ran << QLatin1String(name);
            throw Error::fromNumber(errOverflow);
        };
    };
    EXPECT_TRUE(steps.run([&] { ran << QStringLiteral("first"); }));
    EXPECT_TRUE(steps.run(fail("passed over")));
    EXPECT_FALSE(steps.left());
    EXPECT_FALSE(steps.run(fail("left")));
    EXPECT_TRUE(steps.left());
    // The refusal comes before the step is called, or its name would appear in the list below.
    EXPECT_FALSE(steps.run([&] { ran << QStringLiteral("never"); }));
    EXPECT_EQ(ran, (QStringList{"first", "passed over", "left"}));
    EXPECT_TRUE(answers.isEmpty());
}

TEST_F(HandledStepTest, IgnoreFailureSaysOnlyWhetherTheStepRanThrough)
{
    // No answer callable is involved here: the result is true when the step finished, and a thrown
    // int counts as a failure just as an EngineError does.
    EXPECT_TRUE(IgnoreFailure([] {}));
    EXPECT_FALSE(IgnoreFailure([] { throw db::EngineError(3021, QStringLiteral("No current record.")); }));
    EXPECT_FALSE(IgnoreFailure([] { throw 42; }));
    EXPECT_EQ(IgnoreFailureOr(QStringLiteral("fallback"), [] { return QStringLiteral("read"); }), QStringLiteral("read"));
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which offers no value to replace.
    EXPECT_EQ(IgnoreFailureOr(QStringLiteral("fallback"), []() -> QString { throw Error::fromNumber(errFileNotFound); }),
              QStringLiteral("fallback"));
    EXPECT_EQ(IgnoreFailureOr(7, [] { return 3; }), 3);
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("KSRNError.Log")))); // nothing logged either
}

} // namespace
