#include "platform/db/Password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace ks::db {

namespace {
constexpr int kIterations = 20000;
}

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    // HMAC-SHA-256 with the padded keys prepared once; the loop runs many thousand times.
    QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
    key.append(QByteArray(64 - key.size(), '\0'));
    QByteArray ipad(64, '\0'), opad(64, '\0');
    for (int i = 0; i < 64; ++i) {
        ipad[i] = static_cast<char>(key[i] ^ 0x36);
        opad[i] = static_cast<char>(key[i] ^ 0x5c);
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    QByteArray inner;
    auto hmac = [&](QByteArrayView msg1, QByteArrayView msg2, QByteArray& out) {
        h.reset();
        h.addData(ipad);
        h.addData(msg1);
        if (!msg2.isEmpty()) h.addData(msg2);
        inner = h.result();
        h.reset();
        h.addData(opad);
        h.addData(inner);
        out = h.result();
    };
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray b(4, '\0');
        b[0] = static_cast<char>(block >> 24);
        b[1] = static_cast<char>(block >> 16);
        b[2] = static_cast<char>(block >> 8);
        b[3] = static_cast<char>(block);
        QByteArray u;
        hmac(salt, b, u);
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            hmac(u, QByteArrayView(), u);
            for (int k = 0; k < t.size(); ++k) t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

QString MakePasswordVerifier(const QString& password) {
    QByteArray salt(16, '\0');
    for (auto& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    QByteArray hash = Pbkdf2Sha256(password.toUtf8(), salt, kIterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool CheckPasswordVerifier(const QString& verifier, const QString& password) {
    QStringList parts = verifier.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return false;
    int iterations = parts[1].toInt();
    if (iterations <= 0 || iterations > 10000000) return false;
    QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    QByteArray want = QByteArray::fromHex(parts[3].toLatin1());
    QByteArray got = Pbkdf2Sha256(password.toUtf8(), salt, iterations, static_cast<int>(want.size()));
    unsigned diff = got.size() == want.size() ? 0 : 1;
    for (int i = 0; i < want.size() && i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ want[i]);
    return diff == 0;
}

QString ConnectPassword(const QString& connect, bool* has) {
    if (has) *has = false;
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString& p : parts) {
        int eq = p.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (p.left(eq).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0) {
            if (has) *has = true;
            return p.mid(eq + 1);
        }
    }
    return QString();
}

} // namespace ks::db
