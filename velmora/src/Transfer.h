// The exchange with the partner service: the request text is zipped, posted with the
// credentials, and the reply archive's "response.xml" becomes the response text.
#pragma once

#include <cstddef>
#include <string>

namespace Velmora {

// Largest reply body and largest "response.xml" accepted; anything bigger is refused like a
// broken archive.
inline constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20;

// True when the reply has been read into the response text. Failures are reported through the
// message handler and give false; nothing is thrown. The request and response file names are
// those used inside the transfer's private working folder, which is removed afterwards.
bool TransferFile(const std::string& url, const std::string& requestFile, const std::string& userId, const std::string& password,
                  const std::string& responseFile);

} // namespace Velmora
