#include "Errors.h"

namespace Velmora {

Error::Error(int number, const std::string& description)
    : std::runtime_error(description.empty() ? StandardDescription(number) : description), m_number(number)
{}

Error::~Error() = default;

std::string StandardDescription(int number)
{
    switch (number) {
    case errInvalidCall: return "Invalid procedure call or argument";
    case errOverflow: return "Overflow";
    case errOutOfMemory: return "Out of memory";
    case errSubscript: return "Subscript out of range";
    case errTypeMismatch: return "Type mismatch";
    case errFileNotFound: return "File not found";
    case errFileAccess: return "Path/File access error";
    case errNoObject: return "Object variable not set";
    default: return "Application-defined or object-defined error";
    }
}

} // namespace Velmora
