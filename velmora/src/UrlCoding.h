// The URL coding the partner uses inside its documents: letters and digits as they are, a
// space as "+", every other byte as "%" and two upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace Velmora {

std::string UrlEncode(std::string_view text);
std::string UrlDecode(std::string_view text);

} // namespace Velmora
