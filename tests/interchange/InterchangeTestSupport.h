#pragma once
// Shared by the interchange tests: readable texts in failures and lines built by their columns.
#include "interchange/InterchangeLine.h"
#include "interchange/RecordLayouts.h"

#include <QString>

#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::test {

struct Placed {
    int first;
    int last;
    const char* text;
    bool right = false;
};

// A sealed 120-column line of CODE with the texts placed (UTF-8 texts, written in the code page).
inline QByteArray MakeLine(const char* code, std::initializer_list<Placed> values, int columns = 120)
{
    InterchangeLine line(columns);
    line.put(1, 2, QString::fromLatin1(code));
    for (const Placed& p : values) {
        if (p.right)
            line.putRight(p.first, p.last, QString::fromUtf8(p.text));
        else
            line.put(p.first, p.last, QString::fromUtf8(p.text));
    }
    line.seal();
    return line.bytes();
}

} // namespace ks::test
