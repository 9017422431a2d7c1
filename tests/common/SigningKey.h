/*
 * Makes a fresh Ed25519 pair in memory on construction, gives out the public half as Base64 text
 * and signs with the private half, so what sign() returns verifies against publicBase64() of the
 * same object.
 */
#pragma once
// An Ed25519 key pair made for one test, to sign update lists as the archive tool does.
#include <QByteArray>
#include <QString>
#include <openssl/evp.h>

namespace ks::test {

struct TestKey {
    // The object owns the raw key pointer; a copy would free it a second time.
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;
    TestKey()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestKey() { EVP_PKEY_free(key); }
    QString publicBase64() const
    {
        // An Ed25519 public key is 32 raw bytes, which makes 44 Base64 characters.
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &len);
        return QString::fromLatin1(QByteArray(reinterpret_cast<char*>(raw), int(len)).toBase64());
    }
    QByteArray sign(const QByteArray& message) const
    {
        unsigned char sig[64];
        size_t len = sizeof sig;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // The digest stays null because Ed25519 does its own hashing and signs the message in one
        // call.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
        EVP_MD_CTX_free(ctx);
        return QByteArray(reinterpret_cast<char*>(sig), int(len));
    }
    EVP_PKEY* key = nullptr;
};

} // namespace ks::test
