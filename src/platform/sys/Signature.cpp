/*
 * Checks a detached Ed25519 signature through OpenSSL and hashes a file with SHA-256. The two
 * functions share no state, and both fold a failure of any step into their negative answer, false
 * or an empty string.
 */
#include "platform/sys/Signature.h"

#include <QCryptographicHash>
#include <QFile>

#include <memory>
#include <openssl/evp.h>

namespace ks::sys {

bool VerifySignature(const QByteArray& message, const QByteArray& signature, const QString& publicKeyBase64)
{
    // Strict decoding gives an empty array on a stray character, which the size check then
    // refuses; the lenient default would skip the character and decode the rest.
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                    static_cast<size_t>(key.size())),
        &EVP_PKEY_free);
    if (!pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Only 1 means the signature holds: 0 is a mismatch and a negative result an error, so a plain
    // truth test would accept errors.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size()))
           == 1;
}

QString FileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads to the end of the file; a read error gives the empty string, not the hash of a part.
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace ks::sys
