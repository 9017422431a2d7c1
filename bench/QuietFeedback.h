#pragma once
// The feedback of a run that no dialog watches: the benchmarks measure the work, not a window.
#include "interchange/ImportFeedback.h"
#include "interchange/ImportMessages.h"

namespace ks::bench {

struct QuietFeedback : ImportFeedback {
    void progress(int, bool) override {}
    void statusText(const QString&) override {}
    void count(int, int) override {}
    void countCaption(int, const QString&) override {}
    void fileInfo(const QString&, const QString&) override {}
    void meetInfo(const QString&, const QString&) override {}
    bool importRestWithout(qsizetype) override { return true; }
    void stopped(const QString&) override {}
    void rosterImported(int) override {}
    bool wantsExceptionReport() override { return false; }
    // The matching's questions reach the benchmark's host as a dialog's boxes would.
    bool sameMeet(const QString& question) override { return AskSameMeet(question); }
    bool newTeamOfSameCode(const QString& question) override { return AskNewTeamOfSameCode(question); }
    void meetNotice(const QString& text) override { ShowMeetNotice(text); }
};

} // namespace ks::bench
