#pragma once
// Checking what was downloaded before it is trusted: an Ed25519 signature over some bytes, and
// the SHA-256 of a file.
#include <QByteArray>
#include <QString>

namespace ks::sys {

// True when SIGNATURE (64 bytes) is PUBLICKEY's (32 raw bytes, base64) signature of MESSAGE. A key
// or signature that cannot be read is a signature that does not hold.
bool VerifySignature(const QByteArray& message, const QByteArray& signature, const QString& publicKeyBase64);

// The SHA-256 of the file at PATH in lower-case hex; empty when it cannot be read.
QString FileSha256(const QString& path);

} // namespace ks::sys
