// Searching the key file and the reply documents as text, the way the partner's documents are
// read: tags are found by position, never by parsing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// Position of `what` in `text` from `from`, ignoring the case of ASCII letters.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from = 0);

// Number of exact-case occurrences of `separator` in `text`.
std::size_t CountOf(std::string_view text, std::string_view separator);

// `text` cut at every exact-case `separator`, the stretch number `index`: 0 is the text before
// the first cut, n the text after cut n up to the next one. Empty past the last stretch.
std::string_view PartOf(std::string_view text, std::string_view separator, std::size_t index);

// All stretches of `text` cut at every exact-case `separator`, stretch 0 first.
std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separator);

// Upper case of ASCII and Latin-1 letters in UTF-8 text.
std::string UpperText(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// The value of the first element opened by `tag` (such as "<Name>"), both tags found in any
// case; the closing tag is searched from the start of the text, so one that comes before the
// opening tag gives an empty value.
std::string GetTagValue(std::string_view text, std::string_view tag);

// A text converted to a 32-bit integer as the partner writes numbers: blanks around, a sign,
// digits and a fraction that rounds half to even. Throws Error 13 when it holds no number and
// Error 6 when the number does not fit.
int32_t ToLong(std::string_view text);

} // namespace Velmora
