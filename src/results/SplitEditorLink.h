#pragma once
// What the results windows hand the split editor: its members for one result and the caption of
// its splits grid. The editor is a window of its own; every move in a results grid closes it.
#include <QString>
#include <QtGlobal>

#include <array>

namespace ks {

// The split editor's public members, as a caller sets them before showing it.
struct SplitEditorMembers {
    QString Title; // the caption of the splits grid
    qint32 Distance = 0;
    qint32 ResultID = 0;   // the RESULT key whose SPLITS rows are shown
    qint32 ResultTime = 0; // hundredths of a second, put in the last split
    bool IsRelay = false;
    int AthsInRelay = 0;         // relay mode: the number of legs
    std::array<qint32, 8> Ath{}; // relay mode: the runners of legs 1 to 8 (0 none)
};

// The members of the individual result (MEET, ATHLETE, "I", MTEVENT, ROUND): its distance, key
// and time, plain mode; false when there is no such result.
bool IndividualSplitMembers(qint32 meet, qint32 athlete, qint32 mtEvent, const QString& round, SplitEditorMembers& members);

// The round word of an individual result's split title: "F" Finals (102), "P" Prelims (103),
// "S" Semi-Final (1375), "Q" Quarter Finals (105); empty for other letters.
QString IndividualRoundTitle(const QString& round);
// The round word of a relay's split title: the same four, "I" Semi-Final and "T" Time Trial (1377).
QString RelayRoundTitle(const QString& round);

// "<first> <last> - Event: <number><letter> [<age> <sex word> <distance> <event>] - Time: <mark>  <round>".
QString IndividualSplitTitle(const QString& first, const QString& last, const QString& eventNumber, const QString& eventLetter,
                             const QString& age, const QString& sex, const QString& distance, const QString& eventName,
                             const QString& mark, const QString& round);
// "<event line> - Time: <time>  <round>".
QString RelaySplitTitle(const QString& eventLine, const QString& time, const QString& round);

// Shows the program's split editor over MEMBERS, modeless and kept on top; false when it could
// not load the result.
bool ShowSplitEditorFor(const SplitEditorMembers& members);

// Closes an open split editor without asking (unsaved splits are dropped); none open, nothing.
void CloseSplitEditor();

} // namespace ks
