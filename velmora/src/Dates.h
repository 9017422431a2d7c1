// Dates as the partner wants them: two-digit month, two-digit day and four-digit year, joined
// by the date separator of the current locale (a "/" in English and in the C locale).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

// Reads a date typed in the locale's order (day, month and year fields), or as
// year-month-day, and formats it; nothing when the text is not a valid date.
std::optional<std::string> FormatDateText(std::string_view text);

// Today's date, formatted the same way.
std::string TodayText();

} // namespace Velmora
