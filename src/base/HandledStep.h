#pragma once
// One step of a procedure guarded by the common error handler: a failing step is reported and,
// as the answer says, run again, passed over, or the procedure is left.
#include <QString>

#include <functional>
#include <utility>

namespace ks {

// Answers a failed step like the common error handler: 0 again, 1 go on, 2 leave (ErrorAnswer).
// It runs inside the catch block, so CurrentError() names the failure. Without one, a failure
// reaches the caller.
using LookupFailureAnswer = std::function<int()>;

// Runs STEP, asking ONFAILURE what to do when it throws; false when the answer is to leave.
bool RunHandledStep(const std::function<void()>& step, const LookupFailureAnswer& onFailure);

// The answer of the common error handler (its box shown) for failures of SOURCE
// ("basUtil.GetGroups"): sets gErrSource, calls HandleError and keeps its answer in gErrAction.
LookupFailureAnswer ReportFailureAs(const QString& source);

// The same box where the answer changes nothing (the procedure ends at the failure, or skips the
// step): the step is not run again, and RunHandledStep answers false.
LookupFailureAnswer ReportFailureOnceAs(const QString& source);

// Goes on after a failure without a word: for steps whose failure costs only themselves.
LookupFailureAnswer GoOnSilently();

// The steps of one procedure under one answer: once an answer was to leave, no further step runs.
class HandledSteps {
public:
    explicit HandledSteps(LookupFailureAnswer onFailure) : onFailure_(std::move(onFailure)) {}
    // Runs STEP unless the procedure was left; false once it is.
    bool run(const std::function<void()>& step);
    bool left() const { return left_; }

private:
    LookupFailureAnswer onFailure_;
    bool left_ = false;
};

// Runs STEP and passes over its failure without a word or a log entry: only for a step whose
// failure costs nothing but itself (closing a list, a colour, a guess with a fallback). Every
// call says why its failure may be ignored. False when STEP failed.
bool IgnoreFailure(const std::function<void()>& step);

// The same for a step with a value: FALLBACK when STEP fails.
template <class T, class Step>
T IgnoreFailureOr(T fallback, Step&& step)
{
    T value = std::move(fallback);
    IgnoreFailure([&] { value = step(); });
    return value;
}

} // namespace ks
