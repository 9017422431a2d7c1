/*
 * Turns a password into a salted PBKDF2 verifier, checks passwords against one, and reads or
 * writes the password part of a connect text. A verifier carries its own iteration count and salt,
 * so a check splits the text and repeats the derivation with what it finds there.
 * CheckFilePassword looks first in a process-wide set of accepted combinations, guarded by a
 * mutex, and derives only on a miss. ConnectPassword relies on ConnectParts not to cut a quoted
 * value, and ConnectText writes the form those two read back.
 */
#include "platform/db/Password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstring>
#include <mutex>

namespace ks::db {

namespace {
// Used for new verifiers only; a stored one is checked with the count written in it, so changing
// this number leaves existing passwords working.
constexpr int kIterations = 20000;
}

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    // HMAC-SHA-256 with the padded keys prepared once; the loop runs many thousand times, so it
    // works in fixed buffers and reads each hash in place instead of copying it out.
    constexpr int kHash = 32;
    // HMAC needs a key of exactly one 64-byte SHA-256 block: a 70-byte password becomes its
    // 32-byte hash plus 32 zeros, a 10-byte one gets 54 zeros.
    QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    key.append(QByteArray(64 - key.size(), '\0'));
    std::array<char, 64> ipad{}, opad{};
    for (int i = 0; i < 64; ++i) {
        ipad[size_t(i)] = static_cast<char>(key.at(i) ^ 0x36);
        opad[size_t(i)] = static_cast<char>(key.at(i) ^ 0x5c);
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    std::array<char, kHash> inner{};
    // The inner hash must be copied out before the second reset, which invalidates the view. OUT
    // is written last, so it may be the buffer msg1 points to, as the loop below does with u.
    auto hmac = [&](QByteArrayView msg1, QByteArrayView msg2, std::array<char, kHash>& out) {
        h.reset();
        h.addData(QByteArrayView(ipad.data(), 64));
        h.addData(msg1);
        if (!msg2.isEmpty()) h.addData(msg2);
        std::memcpy(inner.data(), h.resultView().data(), kHash);
        h.reset();
        h.addData(QByteArrayView(opad.data(), 64));
        h.addData(QByteArrayView(inner.data(), kHash));
        std::memcpy(out.data(), h.resultView().data(), kHash);
    };
    QByteArray out;
    std::array<char, kHash> u{}, t{};
    for (quint32 block = 1; out.size() < length; ++block) {
        // The block number is hashed as four big-endian bytes counted from 1; another order or
        // start would give a different key for the same password.
        const char b[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16), static_cast<char>(block >> 8),
                           static_cast<char>(block)};
        hmac(salt, QByteArrayView(b, 4), u);
        t = u;
        for (int i = 1; i < iterations; ++i) {
            hmac(QByteArrayView(u.data(), kHash), QByteArrayView(), u);
            for (int k = 0; k < kHash; ++k) t[size_t(k)] = static_cast<char>(t[size_t(k)] ^ u[size_t(k)]);
        }
        // Each block yields 32 bytes and the surplus is cut at the end: a length of 40 takes two
        // blocks, 64 bytes, of which 40 are returned.
        out.append(t.data(), kHash);
    }
    return out.left(length);
}

QString MakePasswordVerifier(const QString& password) {
    QByteArray salt(16, '\0');
    for (auto& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    QByteArray hash = Pbkdf2Sha256(password.toUtf8(), salt, kIterations, 32);
    // Hex digits cannot contain "$", so the text splits back into exactly four parts.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool CheckPasswordVerifier(const QString& verifier, const QString& password) {
    QStringList parts = verifier.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return false;
    int iterations = parts[1].toInt();
    // toInt gives 0 for text that is no number, which is refused here too; the upper bound keeps a
    // damaged count from holding the caller in the derivation.
    if (iterations <= 0 || iterations > 10000000) return false;
    QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    QByteArray want = QByteArray::fromHex(parts[3].toLatin1());
    QByteArray got = Pbkdf2Sha256(password.toUtf8(), salt, iterations, static_cast<int>(want.size()));
    unsigned diff = got.size() == want.size() ? 0 : 1;
    for (int i = 0; i < want.size() && i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ want[i]);
    return diff == 0;
}

QStringList ConnectParts(const QString& connect) {
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < connect.size(); ++i) {
        const QChar c = connect[i];
        if (c == QLatin1Char(';')) {
            parts << part;
            part.clear();
            continue;
        }
        // Only the first "=" of a part can open a quoted value; in a="b the quote opens one, in
        // a=b="c it is an ordinary character.
        part += c;
        // A value that opens with a quote runs to its closing quote, whatever it holds.
        if (c == QLatin1Char('=') && i + 1 < connect.size() && connect[i + 1] == QLatin1Char('"')
            && !part.left(part.size() - 1).contains(QLatin1Char('='))) {
            qsizetype j = i + 2;
            for (; j < connect.size(); ++j) {
                if (connect[j] != QLatin1Char('"')) continue;
                if (j + 1 < connect.size() && connect[j + 1] == QLatin1Char('"')) {
                    ++j;
                    continue;
                }
                break;
            }
            // For pwd="a;b" i is 3 and j is 8, so five characters, both quotes included, are taken
            // and the scan goes on after them. Without a closing quote nothing is skipped and the
            // next ";" ends the part as usual.
            if (j < connect.size()) {
                part += connect.mid(i + 1, j - i);
                i = j;
            }
        }
    }
    parts << part;
    return parts;
}

namespace {

// The passwords this process has seen a file's verifier take, each as a hash of the file, the
// verifier and the password together: never the password itself, and a changed verifier (a new
// password) or another file matches none.
std::mutex gTakenMutex;
QSet<QByteArray> gTaken;

QByteArray takenKey(const QString& file, const QString& verifier, const QString& password) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& part : {file, verifier, password}) {
        const QByteArray utf8 = part.toUtf8();
        // The length before each part keeps the boundaries in the hash; otherwise "ab" with "c"
        // and "a" with "bc" would give the same key.
        const quint32 n = quint32(utf8.size());
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        h.addData(utf8);
    }
    return h.result();
}

} // namespace

bool CheckFilePassword(const QString& file, const QString& verifier, const QString& password) {
    if (verifier.isEmpty()) return true;
    const QByteArray key = takenKey(file, verifier, password);
    {
        // The lock is not held during the derivation, so a slow check does not block other
        // threads. Two threads may then both check the same password, and the second insert
        // changes nothing.
        std::lock_guard lock(gTakenMutex);
        if (gTaken.contains(key)) return true;
    }
    if (!CheckPasswordVerifier(verifier, password)) return false;
    std::lock_guard lock(gTakenMutex);
    gTaken.insert(key);
    return true;
}

QString ConnectPassword(const QString& connect, bool* has) {
    if (has) *has = false;
    for (const QString& p : ConnectParts(connect)) {
        int eq = p.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (p.left(eq).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0) {
            if (has) *has = true;
            QString value = p.mid(eq + 1);
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return value;
        }
    }
    return QString();
}

QString ConnectText(const QString& password) {
    if (!password.contains(QLatin1Char(';')) && !password.startsWith(QLatin1Char('"'))) return QStringLiteral(";pwd=") + password;
    QString quoted = password;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral(";pwd=\"") + quoted + QLatin1Char('"');
}

} // namespace ks::db
