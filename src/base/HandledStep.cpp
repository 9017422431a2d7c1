#include "base/HandledStep.h"

#include "base/ErrorHandler.h"

#include <exception>

namespace ks {

bool RunHandledStep(const std::function<void()>& step, const LookupFailureAnswer& onFailure)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::exception&) {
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
        return HandleError(true);
    };
}

} // namespace ks
