#pragma once
// The import of one loaded interchange file: a check pass reads every line and finds what cannot
// be read, then one store pass, in one transaction, finds or adds the meets, teams, coaches,
// athletes and events the file names and stores its results and relays. A file is stored whole
// or not at all: a stop or an engine failure takes the store pass back.
#include "interchange/ImportOptions.h"
#include "interchange/MeetMatching.h"

#include <QSet>
#include <QString>

namespace ks {

namespace ui {
class RunningWork;
}

class ImportFeedback;
class InterchangeFile;

// What the dialog that starts the run chose.
struct ImportRunSettings {
    ImportRunKind kind = ImportRunKind::Results;
    ImportChoices choices;       // the results dialog's options (a results run)
    bool addNew = false;         // "Add New Teams/Athletes"
    bool includeCompNo = false;  // "Include Competitor Numbers"
    bool overlayDetails = false; // roster run: "Overlay existing administrative information"
    bool overlayGroups = false;  // roster run: "Overlay existing Athlete KS Group/Subgroups/School Year"
    NewMeetChoices meet;         // what a new meet is stored with
};

// The options of a run of SETTINGS: a results run takes its dialog's; a roster run none of those
// only the results dialog sets, so a filter chosen there never skips a roster's teams.
ImportOptions RunOptionsOf(const ImportRunSettings& settings);

// Imports FILE (line 0 its header) with the options of SETTINGS, reporting on FEEDBACK and
// yielding through WORK when given (its stop request, or FEEDBACK's cancelAsked, stops the run). FILENAME
// only names the file in messages. True when the whole file was stored.
bool CV3Import(ImportFeedback& feedback, const ImportRunSettings& settings, const QString& fileName, const InterchangeFile& file,
               ui::RunningWork* work = nullptr);

// The groups a run stored results in: the athletes and the teams (of relays), with the events
// of each kind. Every rank group lies within one athlete or team and one event, so ranking the
// rows of these athletes and events gives the ranks a whole-database pass gives them.
struct TouchedGroups {
    QSet<qint32> athletes;
    QSet<int> events;
    QSet<qint32> teams;
    QSet<int> relayEvents;
    bool relays = false; // the run imported relays
};

// Files of fewer lines than this are small: they are stored with RESULT's indexes kept up, and
// the groups they touched are ranked at once, without a percentage.
inline constexpr qsizetype kBulkFileLines = 2000;

// Ranks the results of TOUCHED again (relays too when they were imported); the whole database
// when it names more than a statement binds, or when ONLYFILESROWS says RESULT holds no row but
// those the file stored (its groups are then all the table's); one commit, with which the "ranks
// pending" mark goes. FILELINES: the lines of the file that stored them.
void ReRankAfterImport(ImportFeedback& feedback, const TouchedGroups& touched, qsizetype fileLines, bool onlyFilesRows = false);

} // namespace ks
