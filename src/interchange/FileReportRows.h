#pragma once
// The rows of the Export/Import File Report: one individual row per result, entry or rostered
// athlete and one relay row per relay of an interchange file, made from the parsed records, and
// written into RPTISDIN and RPTRSDIN of the report database; the two titles by the file's type,
// the templates and the report code. The file report and the import's exception report both
// print through these.
#include "interchange/RecordParsers.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>

namespace ks {

class InterchangeFile;
class RunnerLines;

extern QString gFileReportTitle;         // the individual report's title, at most 78 characters
extern QString gFileReportRelayTitle;    // the relay report's title
extern QString gFileReportTemplate;      // path of the individual (or athletes) template
extern QString gFileReportRelayTemplate; // path of the relay template (left as it was when none is chosen)
extern qint32 gLastRelayRow;             // RELAY of the relay row written last

// The parsed records a row is made from.
struct ReportRecords {
    const ImpMeet& meet;
    const ImpTeam& team;
    const ImpAthlete& athlete;
    const ImpEvent& event;
    const ImpRelay& relay;
};
// The records of a walk as its last lines read left them.
ReportRecords ReportRecordsOf(const ImpRecords& records);

// One leg of a relay row.
struct ReportRunner {
    QString name, age, sex, birth, id;
};

// The values of one row, before they are written: an individual row fills the athlete's and
// team's columns, a relay row LETTER and the legs.
struct FileReportRow {
    QString reason, meetName, meetBeg, meetEnd, teamCode, teamName;
    QString age, birth, last, first, initial, sex;
    QString evSex, dist, event, fTime, pTime, letter;
    int intDist = 0, intEvent = 0, loHi = 0;
    std::array<ReportRunner, 8> legs{};
};

// The titles by gFileTypeCode; a type without titles of its own is named by TYPETEXT after the
// report's base text (the type's text the dialog shows). Always true.
bool SetFileReportTitles(const QString& typeText = QString());
// The template paths, and the report code: "AN1R" athletes only or by name, "AE1R" by event,
// "Y" first when names print in capitals.
QString GetFileReportTemplates(bool byEvent, bool athletesOnly);

// The individual row of the records (entries: the seed marks of an entries file). A roster
// file's rows carry no meet.
FileReportRow IndividualReportRow(const ReportRecords& from, bool entries, const QString& reason, bool rosterFile);
// The relay row of the records.
FileReportRow RelayReportRow(const ReportRecords& from, bool entries, const QString& reason);
// Puts the runners of the runner line LINE into ROW's free legs, each found by its athlete line
// in FILE; a leg already filled keeps its first runner.
void FillReportRunners(FileReportRow& row, const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line);

// The two report tables of one report, written in one transaction of the report database:
// emptied when opened, committed by close() (what was written stays even when the report stops).
// The relay row written last stays open for its runner line until the next relay row or close().
class FileReportTables {
public:
    FileReportTables();
    ~FileReportTables();
    FileReportTables(const FileReportTables&) = delete;
    FileReportTables& operator=(const FileReportTables&) = delete;

    void addIndividual(const FileReportRow& row);
    void addRelay(const FileReportRow& row);
    // The relay row written last, for its runners; null before the first.
    FileReportRow* lastRelay() { return pendingRelay_ ? &relay_ : nullptr; }
    void close();

    qint64 individualRows() const { return individuals_; }
    qint64 relayRows() const { return relays_; }

private:
    struct State;
    void flushRelay();
    std::unique_ptr<State> state_;
    FileReportRow relay_;
    bool pendingRelay_ = false;
    qint64 individuals_ = 0;
    qint64 relays_ = 0;
};

// The rows as the report and the import write them, from the records FROM (of a roster file when
// ROSTERFILE); false when the row cannot be made.
bool AddFileReportRow(FileReportTables& tables, bool entries, const QString& reason, const ReportRecords& from, bool rosterFile);
bool GetTTReportTitles(FileReportTables& tables, bool entries, const QString& reason, const ReportRecords& from);
// The runners of LINE into the relay row written last; false when a runner is named before any
// relay row was written.
bool AddReportRunners(FileReportTables& tables, const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line);

// Writes the header row with TITLE and CODE, the file name as the free line, and shows TEMPLATE.
void RunFileReport(const QString& reportTemplate, const QString& title, const QString& code, const QString& fileName);

// The results an import kept out, as the rows of its exception report: written as they come, in
// one transaction of the report database that the first row opens (emptying the tables) and
// finish() or show() commits, so a large file's rows are never held in memory.
class ExceptionReportRows {
public:
    ExceptionReportRows();
    ~ExceptionReportRows();
    void add(const FileReportRow& row, bool relay);
    bool isEmpty() const { return individuals_ == 0 && relays_ == 0; }
    // Commits the rows written so far.
    void finish();
    // Commits, then forgets the rows of the last run.
    void clear();
    // Shows the by-event report of each table that has rows, titled by the file's type (TYPETEXT
    // for a type without titles).
    void show(const QString& typeText);

private:
    std::unique_ptr<FileReportTables> tables_;
    qint64 individuals_ = 0;
    qint64 relays_ = 0;
};

} // namespace ks
