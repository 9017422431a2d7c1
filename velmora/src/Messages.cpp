#include "Messages.h"

#include "clsVelmora.h"

#include <cstdio>
#include <mutex>

namespace Velmora {

namespace {

std::mutex handlerMutex;
velmora_message_handler currentHandler = nullptr;
void* currentUser = nullptr;

} // namespace

void SetMessageHandler(velmora_message_handler handler, void* user)
{
    std::lock_guard lock(handlerMutex);
    currentHandler = handler;
    currentUser = user;
}

void ShowMessage(const std::string& text, int style)
{
    velmora_message_handler handler;
    void* user;
    {
        std::lock_guard lock(handlerMutex);
        handler = currentHandler;
        user = currentUser;
    }
    if (handler) {
        handler(user, kMessageTitle, text.c_str(), style);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", kMessageTitle, text.c_str());
}

} // namespace Velmora
