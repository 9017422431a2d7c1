#pragma once
// The entries import of one loaded entries file into one meet, in two passes: a check pass that
// stores nothing (it finds the teams and athletes that are not in the database, the entries in
// events that disagree with the meet's, and the lines that cannot be read) and an import pass that
// stores the teams, athletes, entries and relay entries in one transaction. The meet is the
// current row of gRsMeet (the dialog finds or stores it); what the passes cannot take is written
// to the exceptions report's table.
#include "interchange/RunQuestions.h"

#include <QString>

namespace ks {

namespace ui {
class RunningWork;
}

class InterchangeFile;
struct ImpMeet;
struct ImpTeam;

// Kept from the check pass of a file to its import pass.
extern bool gEntryFileHasRelays;   // the file holds relay entries
extern bool gEntryNewTeamAccepted; // the user let the file bring in a team not stored

// What the entries dialog shows and answers while a pass runs, the questions of the team and
// meet matching and whether to stop among them.
class EntriesImportFeedback : public MatchQuestions, public RunCancel {
public:
    virtual ~EntriesImportFeedback() = default;
    // The progress bar, 0 to 100; shown hides it when false.
    virtual void progress(int percent, bool shown) = 0;
    // The first panel of the status bar.
    virtual void statusText(const QString& text) = 0;
    // "Add New Athletes": ticked; and whether it can be seen at all.
    virtual bool addNewChecked() const = 0;
    virtual bool addNewShown() const = 0;
    // The check pass found athletes that are not in the database (the choice to add them shows).
    virtual void newAthletesFound() {}
    // The check pass found entries in events that disagree with the meet's.
    virtual void mismatchedEvents() {}
    // The caption naming the file's hand-entered custom times.
    virtual void customTimes(const QString& /*caption*/) {}
};

struct EntriesPass {
    bool checkOnly = true;
    bool meetKnown = false; // the file's meet is stored, so its events can be compared
};

// One pass over FILE (line 0 its header); FILENAME only names it in messages. WORK, when given,
// lets the window answer and carries its stop request. True when the pass ran to its end (the
// import pass has then stored the whole file).
bool CV3ImportEntries(EntriesImportFeedback& feedback, const QString& fileName, const InterchangeFile& file,
                      const EntriesPass& pass, ui::RunningWork* work = nullptr);

// The import pass of FILE into the file's meet, MEET (0: stored now from the parsed meet lines),
// with every entry of the meet deleted first when REPLACE: the new meet, the delete and the pass
// are one transaction, so a stop or a failure leaves everything as it was. gRsMeet stays on the
// meet, which becomes gCurrentMeet. FAILURE, when given, receives an engine failure's text.
bool ImportMeetEntries(EntriesImportFeedback& feedback, const QString& fileName, const InterchangeFile& file, qint32 meet,
                       bool replace, ui::RunningWork* work = nullptr, QString* failure = nullptr);

// Deletes every entry of MEET (individual, relay and runner entries); its events and relay
// teams stay.
void RemoveMeetEntries(qint32 meet);
// Whether MEET holds an entry.
bool MeetHasEntries(qint32 meet);

// Whether TEAM's code is a stored team, which then becomes gCurrentTeam.
bool TeamExists(const ImpTeam& team);

// Shows the exceptions report of the last passes over a file of MEET.
void ShowEntryImportReport(const ImpMeet& meet);

} // namespace ks
