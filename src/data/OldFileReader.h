#pragma once
// Reading team databases of the Windows file formats, which the engine does not open. A separate
// tool reads them (a damaged file cannot bring the program down) and writes what they hold into a
// new engine file; the program runs it and classifies the file by the tables and fields the tool
// lists. Tests put a reader of their own in place.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ks {

struct OldTable {
    QString name;
    QStringList fields;
};

// What the reader found in a file: its tables and their fields, or why it could not read it.
struct OldFileProbe {
    bool ok = false;
    QString reason;
    QList<OldTable> tables;
};

enum class OldFormat {
    NotTeamDatabase, // no team database of this program
    CurrentLayout,   // TEAM, ATHLETE, RESULT and OPTIONS with OPTIONS DBVERSION: the current layout
    Version1,        // otherwise TEAM has ZU2000
    Version2,        // otherwise TEAM, ATHLETE, RESULT and OPTIONS
};

// A value the reader found but could not read: it came over as Null.
struct UnreadableValue {
    QString table;
    QString field;
    qint64 row = 0; // from 1, in the order the table was read
};

class OldFileReader {
public:
    virtual ~OldFileReader() = default;
    // The tables and fields of FILE; FILE is only read.
    virtual OldFileProbe Probe(const QString& file) = 0;
    // Makes the engine file NEWPATH (no password, no index) with every table of FILE and its rows;
    // TABLESTARTED hears each table's name as it starts. Empty on success, else why it failed (then
    // nothing is left at NEWPATH).
    virtual QString Decode(const QString& file, const QString& newPath,
                           const std::function<void(const QString&)>& tableStarted) = 0;
    // The values the last Decode could not read.
    virtual QList<UnreadableValue> Unreadable() const { return {}; }
};

// The reader in use: the tool beside the program unless a test has put its own in place.
OldFileReader& CurrentOldFileReader();
// Puts READER in place (the caller keeps it); nullptr returns to the tool.
void SetOldFileReader(OldFileReader* reader);

// How long the tool may go without a line of output before it counts as hung.
inline constexpr int kToolSilenceLimitMs = 2 * 60 * 1000;

// The reader that runs the tool. Window events run while it works; a crash, a non-zero exit or
// SILENCELIMITMS without output gives a failure with the reason.
class ToolOldFileReader : public OldFileReader {
public:
    explicit ToolOldFileReader(QString toolPath = QString(), int silenceLimitMs = kToolSilenceLimitMs);
    OldFileProbe Probe(const QString& file) override;
    QString Decode(const QString& file, const QString& newPath, const std::function<void(const QString&)>& tableStarted) override;
    QList<UnreadableValue> Unreadable() const override { return unreadable_; }

private:
    QList<UnreadableValue> unreadable_;
    QString tool_;
    int silence_;
};

// The tool installed beside the program.
QString OldFileToolPath();

// The format PROBE shows (table and field names compared in capitals).
OldFormat ClassifyOldFile(const OldFileProbe& probe);

} // namespace ks
