/*
 * Runs a step in a try block and turns its failure into a decision: repeat, go on or leave. The
 * answer functions made here supply that decision, and HandledSteps remembers a leave across
 * steps.
 */
#include "base/HandledStep.h"

#include "base/ErrorHandler.h"

namespace ks {

bool RunHandledStep(const std::function<void()>& step, const LookupFailureAnswer& onFailure)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (...) {
            if (!onFailure)
                throw;
            // Asked inside the catch block, while the exception is still current, because
            // HandleError reads it through CurrentError.
            const int answer = onFailure();
            if (answer == errRetry)
                continue;
            // Answers 1 and 3 both go on; only 2 gives false.
            return answer != errLeave;
        }
    }
}

LookupFailureAnswer ReportFailureAs(const QString& source)
{
    return [source] {
        gErrSource = source;
        gErrAction = HandleError(true);
        return gErrAction;
    };
}

LookupFailureAnswer ReportFailureOnceAs(const QString& source)
{
    return [source] {
        gErrSource = source;
        gErrAction = HandleError(true);
        return int(errLeave);
    };
}

LookupFailureAnswer GoOnSilently()
{
    return [] { return int(errContinue); };
}

bool HandledSteps::run(const std::function<void()>& step)
{
    if (!left_ && !RunHandledStep(step, onFailure_))
        left_ = true;
    return !left_;
}

bool IgnoreFailure(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace ks
