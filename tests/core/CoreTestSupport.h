#pragma once
// Shared by the core tests: readable QStrings in failures, and a recorder that answers the
// message boxes the marks routines show, so a test can check them and nothing blocks.
#include "platform/ui/TestHost.h"

#include <QStringList>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::test {

// A test host for its lifetime that lists the texts of the message boxes shown.
class MessageRecorder : public ui::ScopedTestHost {
public:
    QStringList messages() const
    {
        QStringList out;
        for (const ui::Prompt& p : prompts(ui::PromptKind::Message))
            out << p.text;
        return out;
    }
};

} // namespace ks::test
