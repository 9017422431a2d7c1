#pragma once
// The relay results of a file: each relay result line stores its one or two results under the
// relay team's RELAY row (found again by the result it holds, or created), and the runner line
// after it puts the runners into the rows just stored.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks {

class InterchangeFile;
struct LineResults;
struct ResultRun;
class FreshMeetRows;
struct ImpRecords;

// One of the eight runner slots of a runner line: the id text and the first letters of the last
// name the runner's athlete line carries, the result the runner ran in, and the leg.
constexpr int kRunnerSlots = 8;
struct RunnerSlot {
    QString id;
    QString letters;
    QString fp;
    int leg = 0;
};
RunnerSlot SlotOf(QByteArrayView line, int k);

// The athlete lines of a file by the runner key a runner slot names them with (the id text and
// the first five letters of the last name), and the athlete each resolved to while the file was
// stored.
class RunnerLines {
public:
    void build(const InterchangeFile& file);
    // The first athlete line of ID and LETTERS (letters without regard to case); 0 when none.
    qsizetype find(const QString& id, const QString& letters) const;
    void resolved(qsizetype line, qint32 athlete) { athletes_[line] = athlete; }
    qint32 athleteOf(qsizetype line) const { return athletes_.value(line, 0); }
    void clear();

private:
    QHash<QString, qsizetype> lines_;
    QHash<qsizetype, qint32> athletes_;
};

// Adds the RELAY row of these values and makes it the current row of gRsRelay; its key.
qint32 AddRelayTeamRow(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet, const QString& letter,
                       const QString& division);
// The results of the relay result line of RECORDS (its relay line with the marks of one F2 line)
// for gCurrentTeam, in the meet of RECORDS; OUT gets the RELAY row of each result stored.
bool ProcessRelayRec(const ImpRecords& records, ResultRun& run, LineResults& out);
// Makes the RELAY row of the relay team the current row of gRsRelay: the row of these values and
// division that holds the result of MTEVENT and FP, else a new one. Its key.
qint32 GetRelayTeam(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet, const QString& letter,
                    const QString& division, qint32 mtEvent, const QString& fp);
// Puts the runners of the runner line LINE into the relay rows of RELAYS, the results of the
// group's last relay result line; a runner not stored is added with ADDNEW.
void ProcessRelayRunners(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, const LineResults& relays,
                         bool addNew);
// Puts the runners of LINE whose slot carries FP into the current row of gRsRelay (a runner not
// stored added with ADDNEW); PLACED, when given, hears each runner placed (the athlete, 0 when
// none, and the leg).
void ProcessRelayLegsRec(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, const QString& fp,
                         bool addNew, const std::function<void(qint32, int)>& placed = {});
// The stored athlete of a runner slot's key in gCurrentTeam whose last name starts with LETTERS; 0
// when none.
qint32 FindRunnerAthlete(const QString& id, const QString& letters);

} // namespace ks
