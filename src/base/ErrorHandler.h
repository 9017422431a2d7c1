#pragma once
// The common error handler: sorts a failure into its message class by number, appends it to
// KSRNError.Log in the program folder, shows the "Program Error" box when asked, and answers how
// the caller goes on.
#include <QString>

#include <functional>

namespace ks {

extern QString gErrSource; // "<module>.<Proc>" of the failing procedure, set just before HandleError
extern int gErrAction;     // the answer of the last HandleError, stored by its caller

// HandleError's answers.
enum ErrorAnswer : int {
    errRetry = 0,    // repeat the failing step
    errContinue = 1, // go on with the step after it
    errLeave = 2,    // leave the procedure (a function returns its failure value)
    errOther = 3,    // any other answer; callers treat it like errContinue
};

// The failure HandleError reports: a number in the classic run-time numbering (engine failures
// keep the engine's numbers) and its description.
struct PendingError {
    int number = 0;
    QString description;
};

// Records the failure the next HandleError reports when it is not called inside a catch block.
void SetPendingError(int number, const QString& description);
// The failure in flight: inside a catch block, the caught exception (ks::db::EngineError and
// ks::Error by their numbers, anything else as an internal error); else the recorded one.
PendingError CurrentError();
// The failure last recorded with SetPendingError.
PendingError RecordedError();

// Reports the current failure (CurrentError). Logs it in every case; with SHOWMESSAGE shows the
// box. Answers 0 to 3 (ErrorAnswer); 1 without a box.
int HandleError(bool showMessage);
// The same for a given failure.
int HandleError(bool showMessage, const PendingError& error);

// The lines about what the program was working on (database, athlete, team, meet) that close each
// log entry. The current selection installs them; without them the entry ends after its text.
void SetErrorLogContext(std::function<QString()> lines);

// What the program does with a failure that says a database file is damaged (3049), after it is
// logged: the repair's owner installs it at start-up. True when it dealt with the failure (then
// no error box is shown and the failing procedure leaves); false for the usual box.
void SetDamagedDatabaseResponse(std::function<bool(const PendingError&)> respond);

// Appends one entry for ERRORTEXT to the error log; a file that cannot be written drops the entry.
void WriteErrorLog(const QString& errorText);

// The class of an error number: its message and the box's style value.
struct ErrorClass {
    QString message;
    int style = 0;
};
ErrorClass ClassifyError(int number, const QString& source);

} // namespace ks
