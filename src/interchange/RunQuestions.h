#pragma once
// What a run asks of the one who started it: the questions of the meet and team matching, and
// whether to stop. The run's feedback answers (a dialog with the shared boxes of ImportMessages
// and its Cancel button, a test from its own script), so no step shows a box or reads a flag.
#include <QString>

namespace ks {

class MatchQuestions {
public:
    virtual ~MatchQuestions() = default;
    // QUESTION names the file's meet and a stored meet of its start date: true when they are one.
    virtual bool sameMeet(const QString& question) = 0;
    // QUESTION names the file's team and the other team of its code: true for a new team under a
    // modified code, false to store with the team already there.
    virtual bool newTeamOfSameCode(const QString& question) = 0;
    // A notice of the meet matching: a meet without a name, a meet outside the dates.
    virtual void meetNotice(const QString& text) = 0;
};

class RunCancel {
public:
    virtual ~RunCancel() = default;
    // True once the user asked the run under way to stop (a dialog's Cancel, answered Yes). A run
    // asks between its groups while it can still take everything back.
    virtual bool cancelAsked() { return false; }
};

} // namespace ks
