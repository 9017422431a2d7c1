#pragma once
// What every request and transfer takes: time-outs, a progress callback that may cancel, and an
// optional protocol trace in which credentials are always masked.
#include <QString>
#include <functional>

namespace ks::net {

struct TransferProgress {
    qint64 bytes = 0; // moved so far
    qint64 total = 0; // the whole size, 0 while unknown
    int percent = 0;  // 0 to 100; 0 while the size is unknown
};

// Called often while a request runs, also while it waits for the server, so the caller can let
// window events run. Answering false cancels the request.
using TransferProgressFn = std::function<bool(const TransferProgress&)>;

enum class TraceKind {
    Command = 0, // sent to the server
    Reply = 1,   // received from the server
    Info = 2,    // the library's own remarks
};
using TraceFn = std::function<void(TraceKind, const QString&)>;

struct NetOptions {
    int connectTimeoutMs = 15000;
    int idleTimeoutMs = 15000; // gives up when nothing moves for this long
    int timeoutMs = 0;         // the whole request at most; 0: no limit beyond the idle time-out
    TransferProgressFn progress;
    TraceFn trace;  // one call per line; user names, passwords and key phrases masked
    QString caFile; // TLS: the certificates to trust instead of the system's; empty: the system's
};

// The mask put in place of a credential in every trace and message.
inline const QString kMask = QStringLiteral("******");

} // namespace ks::net
