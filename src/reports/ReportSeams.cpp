/*
 * Answers every best-mark request with nullopt, leaving the request unread.
 */
#include "reports/ReportSeams.h"

namespace ks {

std::optional<SeedMarkRecord> SeamGetBestMark(const BestMarkRequest&)
{
    return std::nullopt;
}

} // namespace ks
