#include "platform/sys/Mbf.h"

#include "platform/sys/Error.h"

#include <bit>
#include <cmath>

namespace ks::sys {

// The old format: exponent byte biased by 129 with the binary point before the hidden bit,
// i.e. the IEEE exponent plus 2; exponent 0 means zero whatever the mantissa.
float MbfToFloat(const MbfBytes& b)
{
    const std::uint32_t exp = b[3];
    if (exp <= 2)
        return 0.0f; // zero, or too small for an IEEE normal float
    const std::uint32_t sign = (b[2] & 0x80u) << 24;
    const std::uint32_t mant = (std::uint32_t(b[2] & 0x7Fu) << 16) | (std::uint32_t(b[1]) << 8) | b[0];
    const std::uint32_t bits = sign | ((exp - 2) << 23) | mant;
    return std::bit_cast<float>(bits);
}

MbfBytes FloatToMbf(float value)
{
    if (!std::isfinite(value))
        throw Error::fromNumber(errOverflow);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t ieeeExp = (bits >> 23) & 0xFFu;
    if (ieeeExp == 0)
        return {0, 0, 0, 0}; // zero or denormal: below the old format's range
    const std::uint32_t exp = ieeeExp + 2;
    if (exp > 0xFF)
        throw Error::fromNumber(errOverflow);
    const std::uint32_t sign = (bits >> 31) & 1u;
    return {std::uint8_t(bits & 0xFFu), std::uint8_t((bits >> 8) & 0xFFu), std::uint8_t(((bits >> 16) & 0x7Fu) | (sign << 7)),
            std::uint8_t(exp)};
}

float CVSMBF(const QByteArray& fourBytes)
{
    if (fourBytes.size() < 4)
        throw Error::fromNumber(errInvalidProcedureCall);
    MbfBytes b{};
    for (int i = 0; i < 4; ++i)
        b[i] = std::uint8_t(fourBytes[i]);
    return MbfToFloat(b);
}

QByteArray MKSMBF(float value)
{
    const MbfBytes b = FloatToMbf(value);
    return QByteArray(reinterpret_cast<const char*>(b.data()), 4);
}

} // namespace ks::sys
