#pragma once
// Which stored team receives a file's team lines: the team of the same code and name, one of a
// modified code the user accepts, or a new team. The team settled on becomes gCurrentTeam; a team
// is left out by the one-team filter, or when missing and not to be added.
#include <QString>

#include <unordered_map>
#include <vector>

namespace ks {

class MatchQuestions;
struct ImpTeam;
struct ImportOptions;

// The code a second team of CODE is stored under, fitting TCode: ABC$ for ABC, ABC$ for ABCD,
// ABCD$ for ABCDE; TRY 1 to 9 puts that digit in the last place instead.
QString ModifiedTeamCode(const QString& code, int attempt = 0);

// What the check pass decided for one team line of a file, before anything is stored.
struct TeamDecision {
    enum Kind : unsigned char { Skip, Missing, Stored, SameAsLine, New };
    Kind kind = New;
    qint32 team = 0;    // Stored: its key
    qsizetype line = 0; // SameAsLine: the earlier team line that adds it
    QString code;       // New: the code it is stored under
};

// The teams a file adds, by the lines that add them.
struct FileTeam {
    qsizetype line = 0;
    QString code;
    QString name;
};

// Decides TEAM, read from team line LINE, with the run's OPTIONS (its one-team filter and "Add
// New"), against the stored teams and ADDED, the teams of the file's earlier lines (a new one
// joins them); the "Same Team" question goes to QUESTIONS. Skip: the one-team filter; Missing:
// not stored and not to be added.
TeamDecision DecideTeamRec(const ImpTeam& team, const ImportOptions& options, MatchQuestions& questions,
                           std::vector<FileTeam>& added, qsizetype line);
// How a team line was settled: left out (its lines are not stored), with the exception report's
// reason ("4": not stored and not to be added); OK false when a database step failed.
struct TeamSettled {
    bool ok = true;
    bool skipped = false;
    bool otherTeam = false; // skipped as a team the One Team box leaves out
    QString reason;
};
// Carries out DECISION for TEAM, read from team line LINE: gCurrentTeam on the team settled on;
// a new team's key goes into KEYS by line.
TeamSettled StoreTeamDecision(const TeamDecision& decision, const ImpTeam& team, qsizetype line,
                              std::unordered_map<qsizetype, qint32>& keys);

// Finds or adds TEAM at once.
TeamSettled ProcessTeamRec(const ImpTeam& team, const ImportOptions& options, MatchQuestions& questions);
// Writes TEAM's region and contact into the current team (a blank one clears the stored value),
// adding the region as a code.
void UpdateTeamRegionContact(const ImpTeam& team);

} // namespace ks
