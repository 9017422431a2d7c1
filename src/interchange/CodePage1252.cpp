#include "interchange/CodePage1252.h"

#include <array>

namespace ks {

namespace {

// 0x80-0x9F; the rest of the upper half is Latin-1. Unassigned bytes keep their own code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray ToCp1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character, one "?"
        out[n++] = c.isSurrogate() ? '?' : ByteOf(c.unicode());
    }
    out.truncate(n);
    return out;
}

QString FromCp1252(QByteArrayView bytes)
{
    // Most fields hold nothing of 0x80-0x9F, where the code page leaves Latin-1: the fast path.
    // Looked for without branching, so the compiler can test many bytes at once.
    unsigned char high = 0;
    for (char b : bytes)
        high |= static_cast<unsigned char>((static_cast<unsigned char>(b) & 0xE0) == 0x80);
    if (!high)
        return QString::fromLatin1(bytes);
    QString out;
    AppendCp1252(out, bytes);
    return out;
}

void AppendCp1252(QString& out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    QChar* d = out.data() + at;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
}

} // namespace ks
