#include "TextSearch.h"

#include "Errors.h"

#include <cmath>

namespace Velmora {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    if (what.empty())
        return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < what.size())
        return std::string_view::npos;
    const char first = lowerAscii(what.front());
    for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
        if (lowerAscii(text[i]) != first)
            continue;
        std::size_t k = 1;
        while (k < what.size() && lowerAscii(text[i + k]) == lowerAscii(what[k]))
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string_view::npos;
}

std::size_t CountOf(std::string_view text, std::string_view separator)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
         pos = text.find(separator, pos + separator.size()))
        ++count;
    return count;
}

std::string_view PartOf(std::string_view text, std::string_view separator, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t n = 0; n < index; ++n) {
        const std::size_t cut = text.find(separator, start);
        if (cut == std::string_view::npos)
            return {};
        start = cut + separator.size();
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator, start)) {
        parts.push_back(text.substr(start, cut - start));
        start = cut + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string UpperText(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (but not the division sign U+00F7) pair with U+00C0..U+00DE.
            unsigned char n = static_cast<unsigned char>(out[i + 1]);
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7)
                out[i + 1] = static_cast<char>(n - 0x20);
            ++i;
        }
    }
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && UpperText(a) == UpperText(b);
}

std::string GetTagValue(std::string_view text, std::string_view tag)
{
    if (tag.empty())
        return {};
    const std::size_t open = FindNoCase(text, tag);
    if (open == std::string_view::npos)
        return {};
    const std::size_t start = open + tag.size();
    std::string closing(tag.substr(0, 1));
    closing += '/';
    closing += tag.substr(1);
    const std::size_t close = FindNoCase(text, closing);
    if (close == std::string_view::npos || close < start)
        return {};
    return std::string(text.substr(start, close - start));
}

int32_t ToLong(std::string_view text)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double whole = 0;
    bool anyDigit = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        anyDigit = true;
    }
    double fraction = 0;
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            fraction += (text[i] - '0') * scale;
            scale /= 10;
            anyDigit = true;
        }
    }
    if (!anyDigit || i != text.size())
        throw Error(errTypeMismatch);

    double value = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        value += 1;
    if (negative)
        value = -value;
    if (value < -2147483648.0 || value > 2147483647.0)
        throw Error(errOverflow);
    return static_cast<int32_t>(value);
}

} // namespace Velmora
