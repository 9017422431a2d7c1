#pragma once
// The entries file of one meet: the meet, then per team its team and coach lines, the relay
// runners the file has not named yet, each athlete with their entries, and the relays with their
// runners, in the order a meet program reads them.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <QList>

#include <functional>
#include <utility>
#include <vector>

namespace ks {

class InterchangeWriter;

struct EntriesExportOptions {
    bool relays = true;   // relay teams and their runners
    bool noTimes = false; // every individual seed written as 0.00
};

// What one entries file holds: the first team's code (the archive's prefix), the lines written.
struct EntriesExportResult {
    bool written = false; // every line was written
    QString firstTeamCode;
    qint64 rows = 0;
};

// The base of the file name: the meet's name cleaned for a file name, the start date as
// ddMMMyyyy, and a hyphen ("Spring Relays05Apr2005-").
QString gBaseName(const QString& meetName, const QDate& start);

// Each read of the file's rows walks all the meet's entries: fewer reads of more teams each are
// faster. The teams of each read, in order, from the meet's teams in order with their number of
// entries: a read takes teams while it holds at most kEntriesRead entries; a team of more is a
// read of its own.
inline constexpr qint64 kEntriesRead = 25000;
std::vector<QList<qint32>> EntryReads(const std::vector<std::pair<qint32, qint64>>& teams);

// Writes the entries file of MEET into WRITER (opened); PROGRESS hears the share of the rows
// done (0 to 100) whenever it changes. Needs the export's tables (OpenAthleteTables).
EntriesExportResult WriteEntriesFile(qint32 meet, const EntriesExportOptions& options, InterchangeWriter& writer,
                                     const std::function<void(int)>& progress = {});

} // namespace ks
