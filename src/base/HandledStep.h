#pragma once
// One step of a procedure guarded by the common error handler: a failing step is reported and,
// as the answer says, run again, passed over, or the procedure is left.
#include <QString>

#include <functional>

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

// Goes on after a failure without a word: for steps whose failure costs only themselves.
LookupFailureAnswer GoOnSilently();

} // namespace ks
