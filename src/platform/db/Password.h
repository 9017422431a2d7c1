#pragma once
// The database password is kept only as a salted verifier (PBKDF2-HMAC-SHA-256); the file itself
// is not encrypted.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ks::db {

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" for PASSWORD.
QString MakePasswordVerifier(const QString& password);
// Constant-time comparison of PASSWORD against a stored verifier.
bool CheckPasswordVerifier(const QString& verifier, const QString& password);
// Whether the file at FILE, whose verifier is VERIFIER (empty: no password), takes PASSWORD. The
// full check runs once per process for a file, verifier and password; a wrong password is
// checked in full every time.
bool CheckFilePassword(const QString& file, const QString& verifier, const QString& password);
// The ";pwd=" value of a connect text (keys without regard to case); HAS tells whether one was given.
// A value in double quotes may hold ";" (a doubled quote stands for one).
QString ConnectPassword(const QString& connect, bool* has = nullptr);
// The parts of a connect text between its ";", a quoted value kept whole.
QStringList ConnectParts(const QString& connect);
// ";pwd=" with PASSWORD, quoted when it holds what would end or quote the value, so that
// ConnectPassword gives back exactly PASSWORD.
QString ConnectText(const QString& password);

} // namespace ks::db
