#pragma once
// Old-style (Microsoft binary format) 4-byte single-precision numbers, as older data files
// store them, converted to and from IEEE floats.
#include <QByteArray>
#include <array>
#include <cstdint>

namespace ks::sys {

using MbfBytes = std::array<std::uint8_t, 4>;

// Bytes in file order: three mantissa bytes (low first, sign in bit 7 of the third), then the exponent.
float MbfToFloat(const MbfBytes& b);
// Throws ks::Error(errOverflow) when the value is too large for the old format (or not finite);
// values too small for it become zero.
MbfBytes FloatToMbf(float value);

// The string forms of the old conversion calls: CVSMBF takes 4 bytes, MKSMBF gives them.
float CVSMBF(const QByteArray& fourBytes);
QByteArray MKSMBF(float value);

} // namespace ks::sys
