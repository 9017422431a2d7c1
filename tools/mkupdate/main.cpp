// mkupdate key PRIVATE-KEY-FILE
//     Makes an update key pair: the private key into the named file (readable by its owner only),
//     the public key (the setting Internet/UpdatePublicKey) on standard output.
// mkupdate archive PRIVATE-KEY-FILE VERSION YYYYMMDD PROGRAM OUT.zip COMMENT [FILES...]
//     Makes an update archive: PROGRAM as KSRN4-2.ex_, the version record, FILES under their own
//     names, and the list of them signed with the private key.
#include "../common/ToolArgs.h"
#include "maintenance/UpdateArchive.h"
#include "maintenance/UpdateCheckCode.h"
#include "platform/sys/Signature.h"
#include "platform/zip/MakeZip.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>

namespace {

using ks::ListedFile;

// Always returns 1, so a caller can print the reason and leave in one statement. main keeps 2 for
// a wrong call.
int Fail(const char* text)
{
    std::fprintf(stderr, "mkupdate: %s\n", text);
    return 1;
}

// A short write counts as a failure, since the number of bytes written must equal the full size.
// An existing file is replaced.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int MakeKey(const QString& privateFile)
{
    EVP_PKEY* key = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                    &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1)
        return Fail("no key could be made");
    // From here the key is freed on every return, the failed open below included; key itself stays
    // usable as a plain pointer.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> owned(key, &EVP_PKEY_free);
    unsigned char priv[32], pub[32];
    // The lengths go in as the room in each buffer and come back as the bytes written; raw Ed25519
    // keys are 32 bytes each.
    size_t privLen = sizeof priv, pubLen = sizeof pub;
    EVP_PKEY_get_raw_private_key(key, priv, &privLen);
    EVP_PKEY_get_raw_public_key(key, pub, &pubLen);
    QFile file(privateFile);
    // NewOnly makes the open fail when the file exists, so a second run cannot overwrite a key
    // already in use.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Fail("the private key file exists or cannot be written");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QByteArray(reinterpret_cast<char*>(priv), int(privLen)).toBase64() + '\n');
    file.close();
    std::printf("%s\n", QByteArray(reinterpret_cast<char*>(pub), int(pubLen)).toBase64().constData());
    return 0;
}

// Takes the key file's text as MakeKey wrote it, so the closing newline is trimmed before
// decoding. An empty result means failure, for instance when the decoded key does not have the
// length Ed25519 needs.
QByteArray Sign(const QByteArray& privateBase64, const QByteArray& message)
{
    const QByteArray raw = QByteArray::fromBase64(privateBase64.trimmed());
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(raw.constData()),
                                     size_t(raw.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char sig[64];
    size_t len = sizeof sig;
    // Ed25519 does its own hashing, so the digest argument must stay null and the whole message
    // goes through one EVP_DigestSign call.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(message.constData()),
                          size_t(message.size()))
               != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<char*>(sig), int(len));
}

// Here main has dropped the command word: 0 is the key file, 1 the version, 2 the date, 3 the
// program, 4 the output, 5 the comment, and from 6 on the further files.
int MakeArchive(const QStringList& args)
{
    QFile keyFile(args[0]);
    if (!keyFile.open(QIODevice::ReadOnly))
        return Fail("the private key file cannot be read");
    const QByteArray version = args[1].toLatin1();
    const QByteArray date = args[2].toLatin1();
    if (version.size() > 5 || date.size() != 8)
        return Fail("the version is at most five characters and the date YYYYMMDD");
    // The directory goes away with its contents on return, so MakeZip has to run while this object
    // lives.
    QTemporaryDir work;
    // The head is always 18 characters: version 4.2 with date 20260301 gives "KSRN 4.2  20260301".
    // The check code is computed over exactly these characters and follows them directly.
    const QByteArray head = "KSRN " + version.leftJustified(5, ' ') + date;
    const QString record = work.filePath(QString::fromLatin1(ks::kVersionRecordName));
    if (!WriteFile(record, head + QByteArray::fromStdString(ks::UpdateCheckCode(head.toStdString()))))
        return Fail("the version record cannot be written");
    QList<ks::zipfile::ZipItem> items = {{record, QString::fromLatin1(ks::kVersionRecordName)},
                                         {args[3], QString::fromLatin1(ks::kUpdateProgramName)}};
    for (qsizetype i = 6; i < args.size(); ++i)
        items.append({args[i], QFileInfo(args[i]).fileName()});
    QList<ListedFile> files;
    for (const ks::zipfile::ZipItem& item : items) {
        // Names are checked as they will be stored, before anything is signed; one refused name
        // stops the whole archive.
        if (!ks::InstallableName(item.storedName))
            return Fail("a file name an update may not install");
        files.append({item.storedName, ks::sys::FileSha256(item.path), QFileInfo(item.path).size()});
    }
    // The same bytes are signed and written to the list file; building the text a second time for
    // either use could break the signature.
    const QByteArray list = ks::UpdateListText(QString::fromLatin1(version), files);
    const QByteArray signature = Sign(keyFile.readAll(), list);
    const QString listPath = work.filePath(QString::fromLatin1(ks::kUpdateListName));
    const QString sigPath = work.filePath(QString::fromLatin1(ks::kUpdateSignatureName));
    if (signature.isEmpty() || !WriteFile(listPath, list) || !WriteFile(sigPath, signature))
        return Fail("the list cannot be signed");
    // Added only after the loop above, because the list cannot contain its own hash, nor that of
    // the signature made from it.
    items.append({listPath, QString::fromLatin1(ks::kUpdateListName)});
    items.append({sigPath, QString::fromLatin1(ks::kUpdateSignatureName)});
    if (!ks::zipfile::MakeZip(args[4], items, QStringLiteral("KSRN") + args[5]).ok())
        return Fail("the archive cannot be written");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const char* const usage = "usage: mkupdate key PRIVATE-KEY-FILE\n"
                              "       mkupdate archive PRIVATE-KEY-FILE VERSION YYYYMMDD PROGRAM OUT.zip COMMENT [FILES...]\n";
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (const auto rc = ks::tools::CheckToolArgs(args, "mkupdate", usage))
        return *rc;
    if (args.size() == 2 && args[0] == QLatin1String("key"))
        return MakeKey(args[1]);
    // Seven is the command word plus the six required arguments, so MakeArchive may read args[0]
    // to args[5] without checking.
    if (args.size() >= 7 && args[0] == QLatin1String("archive"))
        return MakeArchive(args.mid(1));
    std::fputs(usage, stderr);
    return 2;
}
