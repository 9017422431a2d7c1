#pragma once
// The options every tool reads the same way: --help (or -h) prints the usage on standard output
// and ends well; an option the tool does not know is refused with the usage on standard error, so
// that a mistyped option never becomes a file name. Options are read up to "--".
#include <QStringList>

#include <cstdio>
#include <initializer_list>
#include <optional>

namespace ks::tools {

struct ToolOption {
    const char* name;
    bool takesValue = false;
};

// Empty when the tool goes on with ARGS (the program name left off); else the exit code.
inline std::optional<int> CheckToolArgs(const QStringList& args, const char* tool, const char* usage,
                                        std::initializer_list<ToolOption> known = {})
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a.size() < 2 || !a.startsWith(QLatin1Char('-')))
            continue;
        const ToolOption* option = nullptr;
        for (const ToolOption& o : known)
            if (a == QLatin1String(o.name))
                option = &o;
        if (!option) {
            std::fprintf(stderr, "%s: unknown option %s\n", tool, qPrintable(a));
            std::fputs(usage, stderr);
            return 2;
        }
        if (option->takesValue)
            ++i;
    }
    return std::nullopt;
}

} // namespace ks::tools
