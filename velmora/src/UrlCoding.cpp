#include "UrlCoding.h"

namespace Velmora {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string UrlEncode(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // The two characters after it, read as far as they are hexadecimal digits; none
            // gives code 0. The walk goes on after both, whatever they were.
            int code = 0;
            for (std::size_t k = i + 1; k < i + 3 && k < text.size(); ++k) {
                const int d = hexDigit(text[k]);
                if (d < 0)
                    break;
                code = code * 16 + d;
            }
            out += static_cast<char>(code);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Velmora
