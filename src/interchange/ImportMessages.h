#pragma once
// The boxes an import dialog shows for what its run tells it (ImportFeedback): the questions and
// messages of a run, each in one place for every dialog that starts one.
#include <QString>
#include <QtGlobal>

namespace ks {

bool AskImportRestWithout(qsizetype lines);
void ShowImportStopped(const QString& message);
void ShowRosterImported(int athletes);
bool AskExceptionReport();
// The questions and notices of the meet and team matching (MatchQuestions).
bool AskSameMeet(const QString& question);
bool AskNewTeamOfSameCode(const QString& question);
void ShowMeetNotice(const QString& text);

} // namespace ks
