#pragma once
// The password file beside each team database (nine accounts in three levels, each with its
// name line, stored password and log-on mark), logging off, and the switch between single-user
// (exclusive) and multi-user (shared) use of the open database.
#include <QString>
#include <QStringList>

namespace ks {

extern int gUserRow;           // row 0-8 of the logged-on account
extern QString gUserName;      // its caption as the log-in reported it
extern int gUserLevel;         // 1 administrator, 2 coach, 3 report only
extern QString gComputerName;  // this computer's name, at most 15 characters
extern bool gNetLoginDisabled; // the system database's network log-in switch

inline constexpr int kAccountCount = 9;
inline constexpr int kPasswordEntries = 27;

// The password file of a database: its path without the last three characters, then "pxx".
QString PasswordFilePath(const QString& databasePath);

struct PasswordFile {
    QString path;
    QStringList entries; // always 27
};
// Reads the file of DATABASEPATH, or creates the default file when it is missing.
PasswordFile LoadPasswordFile(const QString& databasePath);
QStringList CreateDefaultPassWordFile(const QString& path);
// 27 trimmed entries; missing lines are empty. Throws ks::Error when the file cannot be read.
QStringList ReadPasswordFile(const QString& path);
// Replaces the file as a whole (a crash never leaves it half-written); false after its message.
bool WritePasswordFile(const QString& path, const QStringList& entries);

void SetUserLevel(int row);
QString GetComputerName();
void LogOffUser();
bool ToggleSingleUserMode();
void DoNothing();

// A mark is set when it begins with a capital "X"; its computer is what follows (15 at most).
bool MarkIsSet(const QString& mark);
QString MarkComputer(const QString& mark);

// The stored form of a new password (already in capitals): empty, or a salted one-way hash.
QString EncodePassword(const QString& password);
// Whether TYPED (capitals) matches the stored ENTRY of ROW: hashed, legacy or empty.
bool CheckPassword(int row, const QString& typed, const QString& entry);
// The legacy form of PASSWORD for ROW (only to verify entries of earlier versions).
QString LegacyScramble(int row, const QString& password);

// Account captions, restrictions texts and levels by row (localised).
QString AccountCaption(int row);
QString AccountRestrictions(int row);

} // namespace ks
