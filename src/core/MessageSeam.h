#pragma once
// How the marks, lookups and filters routines reach the user: localised texts by id and plain
// message boxes. The shell wires the message handler to the host's MsgBox when it starts; until
// then (and in tools without a window) messages go to the log, so nothing ever blocks.
#include <QString>

#include <functional>

namespace ks {

// The text of string ID in the current language, else ENGLISH (the text the tables ship with).
QString CoreText(int id, const char* english);

enum class CoreMessageIcon { None, Critical };

struct CoreMessage {
    QString text;
    CoreMessageIcon icon = CoreMessageIcon::None;
    // True: the box carries the program title; false: the application's default title.
    bool programTitle = false;
};

using CoreMessageHandler = std::function<void(const CoreMessage&)>;

// Replaces the handler (an empty one restores the logging default); returns the previous one.
CoreMessageHandler SetCoreMessageHandler(CoreMessageHandler handler);

// An OK-only message box.
void ShowCoreMessage(const QString& text, CoreMessageIcon icon = CoreMessageIcon::None, bool programTitle = false);

} // namespace ks
