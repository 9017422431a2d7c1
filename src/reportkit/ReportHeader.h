#pragma once
// The report header row: the one row of RPTWINKS that every template prints its page header
// from (title, the user's heading lines, team, meet, free and date lines, the option text for the
// template, the organisation line and the words for the two sexes).
#include <QString>

namespace ks {

namespace db {
class Variant;
} // namespace db

// The words for the two sexes by the report option FavSex: 0 women and men, 1 female and male,
// anything else (also none) girls and boys.
struct ReportSexWords {
    QString girls;
    QString boys;
};
ReportSexWords SexWordsFor(const db::Variant& favSex);
// The room of each sex word in the header row: the longest of every language ("Masculino")
// whole.
inline constexpr int kSexWordSize = 10;

// Writes the header row: edits the first row of RPTWINKS, or adds one to an empty table. The
// heading lines come from the open team database's options row, the sex words by its FavSex.
// Every text is cut to its field (the title to 78 characters after trimming). Errors reach the
// caller (a report form's handler); the row is then not saved.
void WriteReportHeader(const QString& Title, const QString& Sortby, const QString& TeamLine, const QString& MeetLine,
                       const QString& MiscLine, const QString& DateLine);

} // namespace ks
