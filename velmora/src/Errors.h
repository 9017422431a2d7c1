// Error numbers and texts of the failures that end a member call.
#pragma once

#include "clsVelmora.h"

#include <string>

namespace Velmora {

enum ErrorNumber : int {
    errInvalidCall = VELMORA_ERR_INVALID_CALL,
    errOverflow = VELMORA_ERR_OVERFLOW,
    errOutOfMemory = VELMORA_ERR_OUT_OF_MEMORY,
    errSubscript = VELMORA_ERR_SUBSCRIPT,
    errTypeMismatch = VELMORA_ERR_TYPE_MISMATCH,
    errFileNotFound = VELMORA_ERR_FILE_NOT_FOUND,
    errFileAccess = VELMORA_ERR_FILE_ACCESS,
    errNoObject = VELMORA_ERR_NO_OBJECT,
};

std::string StandardDescription(int number);

} // namespace Velmora
