#pragma once
// Interchange lines for the import benchmarks: a line of values right-aligned in their columns,
// and a relay's runner line naming four athletes by key.
#include "interchange/InterchangeLine.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <tuple>

namespace ks::bench {

inline QByteArray Line(const char* code, std::initializer_list<std::tuple<int, int, QString>> values)
{
    InterchangeLine line;
    line.put(1, 2, QLatin1String(code));
    for (const auto& [first, last, text] : values)
        line.putRight(first, last, text);
    return line.closed();
}

// The runner line of four male finalists, athletes FIRSTID to FIRSTID + 3 ("Athle..."), legs 1 to 4.
inline QByteArray RunnerLine(int firstId)
{
    InterchangeLine runners;
    runners.put(1, 2, QStringLiteral("F3"));
    for (int k = 0; k < 4; ++k) {
        const int at = 3 + 13 * k;
        runners.put(at, at, QStringLiteral("M"));
        runners.putRight(at + 1, at + 5, QString::number(firstId + k));
        runners.put(at + 6, at + 10, QStringLiteral("Athle"));
        runners.put(at + 11, at + 11, QStringLiteral("F"));
        runners.put(at + 12, at + 12, QString::number(k + 1));
    }
    return runners.closed();
}

} // namespace ks::bench
