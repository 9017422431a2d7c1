#pragma once
// The check code of an update's version record zdane.bmt. The tool that makes update archives
// includes this header too, so both sides always agree on the two constants.
#include <cstdint>
#include <string>

namespace ks {

inline constexpr std::int64_t kUpdateCheckMultiplier = 7919;
inline constexpr std::int64_t kUpdateCheckAddend = 1357911;

// The seven digits that follow the record's first 18 characters.
inline std::string UpdateCheckCode(const std::string& first18)
{
    std::int64_t sum = 0;
    for (char c : first18)
        sum += static_cast<unsigned char>(c);
    std::string digits = std::to_string(sum * kUpdateCheckMultiplier + kUpdateCheckAddend);
    if (digits.size() < 7)
        digits.insert(0, 7 - digits.size(), '0');
    return digits.substr(digits.size() - 7);
}

} // namespace ks
