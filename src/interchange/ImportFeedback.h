#pragma once
// What an import run tells the dialog that started it: the dialog implements this, so the run
// reads and sets no control by name, and a test can watch a run without a window.
#include "interchange/RunQuestions.h"
#include "interchange/RecordParsers.h"

#include <QString>

namespace ks {

// A result the run did not store, with the parsed records it came from, for the exception
// report: reason "1" kept (already stored, overlay off), "4" its athlete is not in the database
// and was not added, "P" a relay while relays are not imported.
struct KeptOutResult {
    QString reason;
    bool relay = false;
    bool rosterFile = false; // the file is a roster's
    bool otherTeam = false;  // of a team the One Team box leaves out
    ImpMeet meet;
    ImpTeam team;
    ImpAthlete athlete;
    ImpEvent event;
    ImpRelay relayRecord;
};

class ImportFeedback : public MatchQuestions, public RunCancel {
public:
    virtual ~ImportFeedback() = default;
    // The progress bar, 0 to 100; shown hides it when false.
    virtual void progress(int percent, bool shown) = 0;
    // The first panel of the status bar.
    virtual void statusText(const QString& text) = 0;
    // Counter INDEX (0 meets, 1 teams, 2 results or athletes, 3 relays) now reads VALUE.
    virtual void count(int index, int value) = 0;
    // The caption of counter INDEX (empty hides it).
    virtual void countCaption(int index, const QString& caption) = 0;
    // The header of the loaded file: its creator line and the type text.
    virtual void fileInfo(const QString& creatorLine, const QString& typeText) = 0;
    // The meet of the file: its name; the start date's text, empty when it is left as it was.
    virtual void meetInfo(const QString& name, const QString& startDate) = 0;
    // A result kept out of the database (the exception report's row).
    virtual void keptOut(const KeptOutResult& /*result*/) {}
    // The ranking label while the results are re-ranked ("Updating Rank"); empty hides it.
    virtual void rankCaption(const QString& /*caption*/) {}
    // Whether the dialog can show the exception report of the kept-out results, and shows it.
    virtual bool canShowExceptionReport() const { return false; }
    virtual void showExceptionReport() {}

    // The questions and messages of a run, which the dialog puts to the user (ImportMessages.h
    // has the boxes a dialog shows) and a test answers itself; those of the meet and team
    // matching are MatchQuestions'.
    // LINES cannot be read and are left out: true to import the rest of the file.
    virtual bool importRestWithout(qsizetype lines) = 0;
    // The run stopped; MESSAGE says where and why.
    virtual void stopped(const QString& message) = 0;
    // A roster run's end: the athletes of the file matched or added.
    virtual void rosterImported(int athletes) = 0;
    // Not every result was stored: true when the user wants the exception report.
    virtual bool wantsExceptionReport() = 0;
};

} // namespace ks
