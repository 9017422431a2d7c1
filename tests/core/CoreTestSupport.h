#pragma once
// Shared by the core tests: readable QStrings in failures, and a recorder that catches the
// messages the marks routines show, so a test can check them and nothing blocks.
#include "core/MessageSeam.h"

#include <QStringList>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::test {

class MessageRecorder {
public:
    MessageRecorder()
    {
        previous_ = SetCoreMessageHandler([this](const CoreMessage& m) { messages.append(m.text); last = m; });
    }
    ~MessageRecorder() { SetCoreMessageHandler(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
    CoreMessage last;

private:
    CoreMessageHandler previous_;
};

} // namespace ks::test
