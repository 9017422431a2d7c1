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
            const int answer = onFailure();
            if (answer == errRetry)
                continue;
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

LookupFailureAnswer GoOnSilently()
{
    return [] { return int(errContinue); };
}

} // namespace ks
