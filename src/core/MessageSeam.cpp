/*
 * Keeps one handler for the whole program and passes each message to it in a direct call, or logs
 * the text when none is set.
 */
#include "core/MessageSeam.h"

#include "platform/ml/StringTables.h"

#include <QDebug>

namespace ks {

namespace {
CoreMessageHandler& Handler()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static CoreMessageHandler handler;
    return handler;
}
} // namespace

QString CoreText(int id, const char* english)
{
    ml::StringTables& tables = ml::StringTables::instance();
    QString t = tables.text(id);
    // An empty table text counts as missing.
    return t.isEmpty() ? QString::fromUtf8(english) : t;
}

CoreMessageHandler SetCoreMessageHandler(CoreMessageHandler handler)
{
    CoreMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ShowCoreMessage(const QString& text, CoreMessageIcon icon, bool programTitle)
{
    const CoreMessageHandler& h = Handler();
    if (h) {
        h(CoreMessage{text, icon, programTitle});
        return;
    }
    qInfo().noquote() << "message:" << text;
}

} // namespace ks
