#pragma once
// What the requests and transfers share: the libcurl handle, the time-outs, the progress and
// trace callbacks, the masking of credentials, and the mapping of libcurl's results to our codes.
#include "platform/net/NetOptions.h"

#include <QStringList>
#include <curl/curl.h>
#include <memory>

namespace ks::net::detail {

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

// A new handle; libcurl's global set-up runs once, the first time.
CurlHandle NewHandle();
void Append(CurlList& list, const QByteArray& line);

// Puts the mask in place of every credential in a text, and of the arguments of the commands and
// headers that carry them (USER, PASS, ACCT, Authorization).
class Masker {
public:
    explicit Masker(QStringList secrets = {});
    QString apply(QString text) const;

private:
    QStringList secrets_;
};

// The state the callbacks of one request see.
struct Session {
    const NetOptions* options = nullptr;
    Masker masker;
    bool upload = false;   // progress counts bytes sent rather than received
    qint64 knownTotal = 0; // a size known beforehand (an upload's file)
    QByteArray caFile;     // kept alive while libcurl uses it
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Time-outs, progress, trace, the error buffer, and the protocols the request may use (a
// redirect never leads to another one).
void ApplyCommon(CURL* h, Session& session, const char* protocols);

// Our code for a libcurl result. LOCALCODE is the code of a failed local write or read, when any.
int CodeFromCurl(CURLcode result, int localCode);
int CodeFromErrno(int err);

// The message for a failure: our text and libcurl's detail, credentials masked.
QString Describe(int code, CURLcode result, const Session& session);

} // namespace ks::net::detail
