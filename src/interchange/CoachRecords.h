#pragma once
// The coach lines of a team: the names of its third to tenth coaches three to a line (C4, C5,
// C6; the first C4 also carries the region, a C6 the long-field tails), and a C8/C9 pair with
// each coach's details.
#include <QString>
#include <QStringList>

#include <vector>

namespace ks {

class InterchangeLine;
class InterchangeWriter;
struct TeamRow;

// The most coach names the team lines carry.
inline constexpr int kMaxExportCoaches = 10;

// The coach-name lines for NAMES (cut to the first ten); TAILS puts the long-field tails into a
// C6 line.
std::vector<InterchangeLine> CoachNameLines(const TeamRow& team, const QStringList& names, bool tails);

// One COACHES row as the C8 and C9 lines read it.
struct CoachRow {
    QString COACHES_CLASTNAME, COACHES_CFIRSTNAME, COACHES_CTITLE, COACHES_CPHONE, COACHES_CCELL;
    QString COACHES_CEMAIL, COACHES_CERT1, COACHES_CERT2, COACHES_CERT3, COACHES_CERT4;
    bool COACHES_PRIMARYMALE = false, COACHES_PRIMARYFEMALE = false;
    bool COACHES_MALEONLY = false, COACHES_FEMALEONLY = false, COACHES_EXPORT = false;
};

InterchangeLine C8Line(const CoachRow& coach);
InterchangeLine C9Line(const CoachRow& coach);

// The current team's coaches (with EXPORTONLY those flagged for export) in the coach list's order.
std::vector<CoachRow> ReadExportCoaches(bool exportOnly);

// The lines written; false when a write failed.
bool CV3CoachesRecords(const TeamRow& team, InterchangeWriter& writer, const QStringList& names, bool tails);
bool CV3CoachesRecordFull(InterchangeWriter& writer, bool exportOnly);

} // namespace ks
