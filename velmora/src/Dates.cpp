#include "Dates.h"

#include <langinfo.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

namespace Velmora {

namespace {

struct LocaleDate {
    std::array<char, 3> order{'m', 'd', 'y'};
    char separator = '/';
};

// The field order and separator of the locale's short date format (LC_TIME's D_FMT).
LocaleDate localeDate()
{
    LocaleDate result;
    const char* format = nl_langinfo(D_FMT);
    if (!format)
        return result;
    std::string_view f(format);
    if (f == "%D")
        return result;
    if (f == "%F")
        return LocaleDate{{'y', 'm', 'd'}, '-'};

    std::array<char, 3> order{};
    std::size_t fields = 0;
    char separator = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size()) {
            char spec = f[++i];
            while ((spec == 'E' || spec == 'O' || spec == '-' || spec == '0') && i + 1 < f.size())
                spec = f[++i];
            char field = 0;
            if (spec == 'd' || spec == 'e')
                field = 'd';
            else if (spec == 'm' || spec == 'b' || spec == 'B' || spec == 'h')
                field = 'm';
            else if (spec == 'y' || spec == 'Y')
                field = 'y';
            if (field && fields < order.size())
                order[fields++] = field;
        } else if (fields > 0 && fields < 3 && !separator && f[i] != ' ') {
            separator = f[i];
        }
    }
    if (fields == 3)
        result.order = order;
    if (separator)
        result.separator = separator;
    return result;
}

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool validDate(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= days[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
}

std::string format(int year, int month, int day)
{
    const char sep = localeDate().separator;
    char buffer[36]; // room for any int in each field, so nothing can be cut
    std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", month, sep, day, sep, year);
    return buffer;
}

} // namespace

std::optional<std::string> FormatDateText(std::string_view text)
{
    // Three runs of digits; anything between them counts as a separator, but only the usual
    // ones (and blanks) are allowed.
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            const std::size_t start = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
            fields.push_back(text.substr(start, i - start));
        } else if (c == '/' || c == '-' || c == '.' || c == ' ' || c == '\t') {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (fields.size() != 3)
        return std::nullopt;
    for (auto f : fields)
        if (f.size() > 4)
            return std::nullopt;

    std::array<char, 3> order = localeDate().order;
    if (fields[0].size() > 2)
        order = {'y', 'm', 'd'};
    int year = 0, month = 0, day = 0;
    bool shortYear = false;
    for (std::size_t k = 0; k < 3; ++k) {
        const int value = std::stoi(std::string(fields[k]));
        if (order[k] == 'y') {
            year = value;
            shortYear = fields[k].size() <= 2;
        } else if (order[k] == 'm') {
            month = value;
        } else {
            day = value;
        }
    }
    if (shortYear)
        year += year < 30 ? 2000 : 1900;
    if (!validDate(year, month, day))
        return std::nullopt;
    return format(year, month, day);
}

std::string TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return format(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace Velmora
