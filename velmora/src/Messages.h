// The messages a transfer reports go to the client's handler; a library shows no windows.
#pragma once

#include <string>

namespace Velmora {

inline constexpr const char* kMessageTitle = "Velmora";

// Hands the text to the installed handler, on the calling thread, or writes it to standard
// error when there is none.
void ShowMessage(const std::string& text, int style);

} // namespace Velmora
