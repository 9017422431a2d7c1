#include "data/PasswordFile.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/db/Password.h"
#include "platform/sys/Error.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/Host.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace ks {

int gUserRow = 0;
QString gUserName;
int gUserLevel = 1;
QString gComputerName;
bool gNetLoginDisabled = false;

namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrPermissionDenied = 70;

const char* const kDefaultNames[kAccountCount] = {"Admin",  "Coach1",  "Coach2",  "Coach3", "Coach4",
                                                  "Coach5", "Report1", "Report2", "Report3"};

// Hashed entries: "PBKDF2$<iterations>$<salt>$<digest>", salt and digest in base64.
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
const QLatin1String kHashTag("PBKDF2");

// One block of PBKDF2 with HMAC-SHA-256: the 32-byte digest.
QByteArray Pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    return db::Pbkdf2Sha256(password, salt, iterations, 32);
}

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QStringList Padded(QStringList entries)
{
    while (entries.size() < kPasswordEntries)
        entries.append(QString());
    return entries;
}

} // namespace

QString PasswordFilePath(const QString& databasePath)
{
    return databasePath.left(std::max<qsizetype>(0, databasePath.size() - 3)) + QStringLiteral("pxx");
}

QStringList ReadPasswordFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error::fromNumber(f.exists() ? kErrPermissionDenied : kErrFileNotFound);
    QStringList entries;
    while (entries.size() < kPasswordEntries && !f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        entries.append(QString::fromLatin1(line).trimmed());
    }
    return Padded(entries);
}

bool WritePasswordFile(const QString& path, const QStringList& entries)
{
    QSaveFile f(path);
    QString problem;
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray text;
        for (const QString& e : entries)
            text += e.toLatin1() + "\r\n";
        if (f.write(text) != text.size() || !f.commit())
            problem = f.errorString();
    } else {
        problem = f.errorString();
    }
    if (problem.isEmpty())
        return true;
    ui::MsgBox(GetLocalText(3371, "Error writing to password file at ") + path + QStringLiteral("\r")
               + GetLocalText(2285, "Error: ") + problem);
    return false;
}

QStringList CreateDefaultPassWordFile(const QString& path)
{
    QStringList entries;
    for (int r = 0; r < kAccountCount; ++r)
        entries << QString::fromLatin1(kDefaultNames[r]) << QStringLiteral(" ") << QStringLiteral(" ");
    for (;;) {
        QSaveFile f(path);
        QByteArray text;
        for (const QString& e : entries)
            text += e.toLatin1() + "\r\n";
        if (f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit())
            break;
        gErrSource = QStringLiteral("basUtil.CreateDefaultPassWordFile");
        if (HandleError(true, PendingError{kErrPermissionDenied, f.errorString()}) != errRetry)
            break;
    }
    // In memory the single blanks read as empty entries, as after reading the file.
    for (QString& e : entries)
        e = e.trimmed();
    return entries;
}

PasswordFile LoadPasswordFile(const QString& databasePath)
{
    PasswordFile file;
    file.path = PasswordFilePath(databasePath);
    file.entries = QFileInfo::exists(file.path) ? ReadPasswordFile(file.path) : CreateDefaultPassWordFile(file.path);
    return file;
}

void SetUserLevel(int row)
{
    gUserLevel = row == 0 ? 1 : (row >= 1 && row <= 5 ? 2 : 3);
}

QString GetComputerName()
{
    return sys::ComputerName().left(15);
}

bool MarkIsSet(const QString& mark)
{
    return mark.startsWith(QLatin1Char('X'));
}

QString MarkComputer(const QString& mark)
{
    return MarkIsSet(mark) ? mark.mid(1, 15).trimmed() : QString();
}

void LogOffUser()
{
    if (gDbPath.trimmed().isEmpty())
        return;
    const QString path = PasswordFilePath(gDbPath);
    if (!QFileInfo::exists(path))
        return;
    QString problem;
    try {
        QStringList entries = ReadPasswordFile(path);
        const int at = 3 * gUserRow + 2;
        if (at >= 0 && at < entries.size())
            entries[at] = QStringLiteral(" ");
        QSaveFile f(path);
        QByteArray text;
        for (const QString& e : entries)
            text += e.toLatin1() + "\r\n";
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
            problem = f.errorString();
    } catch (const Error& e) {
        problem = e.description();
    }
    if (!problem.isEmpty())
        ui::MsgBox(GetLocalText(3372, "Error logging off and writing to password file at ") + path + QStringLiteral("\r")
                   + GetLocalText(2285, "Error: ") + problem);
}

bool ToggleSingleUserMode()
{
    if (gSingleUser) {
        if (ui::MsgBox(GetLocalText(3376, "Open current database in shared Multi-User mode ?"), ui::vbYesNo) != ui::vbYes)
            return false;
    } else {
        PasswordFile file;
        try {
            file = LoadPasswordFile(gDbPath);
        } catch (const Error&) {
            return false;
        }
        int marked = 0;
        for (int r = 0; r < kAccountCount; ++r)
            if (MarkIsSet(file.entries[3 * r + 2]))
                ++marked;
        if (marked > 1) {
            ui::MsgBox(GetLocalText(3373, "Cannot open in Single User mode because : ") + QString::number(marked - 1)
                       + GetLocalText(3374, " other user(s) logged on !"));
            return false;
        }
        if (ui::MsgBox(GetLocalText(3375, "Open current database in Single-User mode ?"), ui::vbYesNo) != ui::vbYes)
            return false;
    }
    gSingleUser = !gSingleUser;
    // The work in hand survives the reopening: the selection, the favourite and the sets in use.
    const QString favorite = gFavorite, standard = gCurrentStandard, path = gDbPath;
    const qint32 recordFile = gCurrentRecordFile, athlete = gCurrentAthlete, team = gCurrentTeam, meet = gCurrentMeet;
    CloseCurrentDB();
    gDbPath = path;
    // A failure past OpenLocalDB's own messages counts as a refusal, handled below.
    const bool reopened = IgnoreFailureOr(false, [] { return OpenLocalDB(false); });
    if (!reopened) {
        gDbPath.clear();
        return false;
    }
    gFavorite = favorite;
    gCurrentStandard = standard;
    gCurrentRecordFile = recordFile;
    gCurrentAthlete = athlete;
    gCurrentTeam = team;
    gCurrentMeet = meet;
    OpenStandards();
    SetModeMenuCaption(GetLocalText(2036, "Open in ") + QStringLiteral("&")
                       + (gSingleUser ? GetLocalText(2038, "Multi-User Mode") : GetLocalText(2037, "Single-User Mode")));
    return true;
}

void DoNothing()
{}

QString EncodePassword(const QString& password)
{
    if (password.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray digest = Pbkdf2(password.toUpper().toUtf8(), salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kHashTag)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool CheckPassword(int row, const QString& typed, const QString& entry)
{
    const QString stored = entry.trimmed();
    if (stored.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty())
        return false;
    if (stored.size() > 16) {
        const QStringList parts = stored.split(QLatin1Char('$'));
        if (parts.size() != 4 || parts[0] != kHashTag)
            return false;
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (!ok || iterations < 1 || iterations > 10000000)
            return false;
        const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
        const QByteArray digest = QByteArray::fromBase64(parts[3].toLatin1());
        return ConstantTimeEqual(Pbkdf2(typed.toUpper().toUtf8(), salt, iterations), digest);
    }
    return ConstantTimeEqual(LegacyScramble(row, typed.toUpper()).toLatin1(), stored.toLatin1());
}

QString LegacyScramble(int row, const QString& password)
{
    // Each position has a rule of its own; most fold in the value of an earlier position.
    static const int kAdd[16] = {17, 41, 9, 63, 28, 55, 12, 37, 71, 5, 44, 19, 66, 31, 8, 52};
    static const int kFrom[16] = {-1, 0, 1, -1, 2, 3, 0, 5, -1, 7, 4, 9, 6, 11, 2, 13};
    const QByteArray codes = password.left(16).toLatin1();
    std::vector<int> values(static_cast<size_t>(codes.size()));
    QString out;
    for (int j = 0; j < codes.size(); ++j) {
        int v = static_cast<unsigned char>(codes[j]) * (j % 3 + 1) + kAdd[j];
        if (kFrom[j] >= 0 && kFrom[j] < j)
            v += values[static_cast<size_t>(kFrom[j])] / 2;
        values[static_cast<size_t>(j)] = v;
        int c = (v + 7 * (row + 1)) % 256;
        // Values that would break a line of the text file get fixed substitutes.
        switch (c) {
        case 0: c = 0xA4; break;
        case 10: c = 0xA6; break;
        case 13: c = 0xA7; break;
        case 26: c = 0xA8; break;
        case 32: c = 0xA9; break; // a blank would be trimmed away when the file is read
        default: break;
        }
        out += QChar(c);
    }
    return out;
}

QString AccountCaption(int row)
{
    static const std::pair<int, const char*> kCaptions[kAccountCount] = {
        {1044, "Admin"},   {1043, "Coach 1"},  {1042, "Coach 2"},  {1041, "Coach 3"}, {1037, "Coach 4"},
        {1036, "Coach 5"}, {1040, "Report 1"}, {1039, "Report 2"}, {1038, "Report 3"}};
    if (row < 0 || row >= kAccountCount)
        return QString();
    return GetLocalText(kCaptions[row].first, QString::fromLatin1(kCaptions[row].second));
}

QString AccountRestrictions(int row)
{
    if (row == 0)
        return GetLocalText(378, "None");
    if (row >= 1 && row <= 5)
        return GetLocalText(1034, "Network Administration");
    return GetLocalText(1035, "Reports and Labels Only");
}

} // namespace ks
