#pragma once
// The top-marks query: every filter of the form turned into one statement over the team
// database, walked once by the table builders; the improvement column reads ahead inside an
// athlete's group, which the cursor keeps in memory while the group is in hand.
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
#include "reports/TopMarksOptions.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ks {

// The CONVT of a row with a result status in place of a mark: after every mark.
constexpr qint32 kTopMarksStatusConvt = 999999;

// One selected result of an athlete, with its athlete, meet event, team and meet.
struct TopMarksRow {
    // RESULT
    qint32 result = 0;
    int event = 0;
    qint32 distance = 0;
    QString evSpec;
    QString iR;
    qint32 meet = 0;
    db::Variant score;
    qint32 sortId = 0;
    int nt = 0;
    QString timing;
    QString markYD;
    QString ex;
    QString fp;
    qint32 points = 0;
    int place = 0;
    QString wind;
    // ATHLETE
    qint32 athlete = 0;
    QString last, first, initial, pref;
    db::Variant birth;
    QString idNo;
    db::Variant compNo;
    QString sex, group, subGr, cls;
    bool inactive = false;
    // MTEVENT
    QString mtEv, mtEvX;
    int bracket = 0;
    int loHi = 0;
    QString division;
    int athsInRelay = 0;
    qint32 multiEventId = 0;
    // TEAM
    qint32 teamId = 0;
    QString tcode, shortName, tname, ttype;
    // MEET
    QString mName;
    db::Variant start, end, ageUp;
    QString mType, outDoor;
    // RELAY, and the meet event's unit, in a relay query.
    qint32 relayKey = 0;
    QString relaySex, letter, eventYM;
    int relayLoHi = 0;
    QString meetAgeGroups;
    // The stored keys of the athlete, team and meet whose fields the row holds, when read from a
    // stream: a row of the same key holds the same fields, so they are not read again.
    struct ReadKey {
        bool whole = false; // a whole number is stored
        qint64 value = 0;
    };
    ReadKey athleteRead, teamRead, meetRead;
};

// The statement of the form's filters (without opening it) and its parameters.
struct TopMarksStatement {
    QString sql;
    db::Params params;
    // When the rows are cut to each group's top N before they are read: the native selection,
    // taking the same parameters, of the rows the cut reckons with, the N, and the statement
    // that reads only the rows kept.
    QString keepSql;
    QString cutSql;
    int keepTopN = 0;
    // When the rows may be read in parts at once and put in order after: the native selection,
    // whose last two parameters (after the same parameters) take a range of the results' row ids,
    // and the columns of its rows that put them in order, which hold the same values in every row
    // of one whole number in the column PARTS_SAME_KEYS.
    QString partsSql;
    std::vector<int> partsOrder;
    int partsSameKeys = 0;
};
// Builds the statement; sets RUN's singleMeet, teamChosen and topN and gCurrentMeet (the meet
// chosen, 0 for all meets).
TopMarksStatement TopMarksSQL(const TopMarksOptions& o, TopMarksRun& run);

class TopMarksRowSource;
class TopMarksStreamFields;
class TopMarksReadAhead;

// The rows of the query, one in hand at a time, with a look ahead.
class TopMarksCursor {
public:
    // Opens the statement (of relays with RELAY); the first next() gives the first row. True
    // when it has rows.
    bool open(const TopMarksStatement& statement, bool relays = false);
    // Whether open() reads every row into memory first, as relay rows are read, in place of
    // walking individual rows once as the table takes them (the earlier way, kept to compare).
    void setHoldRows(bool hold) { holdRows_ = hold; }
    // Whether open() reads the rows of a statement that may be read in parts in parts at once,
    // holding them and putting them in order after, in place of the engine's walk in its order
    // (the earlier way, kept to compare).
    void setReadInParts(bool parts) { readInParts_ = parts; }
    // Whether rows held in memory are made on a thread of their own, a few batches of BATCH_ROWS
    // ahead of the row in hand, in place of each as next() asks for it (the earlier way, kept to
    // compare).
    void setReadAhead(bool ahead, int batchRows = 256)
    {
        readAhead_ = ahead;
        batchRows_ = std::max(1, batchRows);
    }
    void close();
    // Moves to the next row; false after the last.
    bool next();
    const TopMarksRow& row() const { return current_; }
    // The row in hand and the rows after it that SAME keeps with it, in order.
    using SameGroup = std::function<bool(const TopMarksRow&, const TopMarksRow&)>;
    const std::vector<TopMarksRow>& window(const SameGroup& same);
    qint64 count() const { return total_; }
    // How far the walk has come, 0 to 100.
    int percent() const { return total_ > 0 ? int(position_ * 100 / total_) : 100; }

private:
    // The next row of the query into INTO; false after the last.
    bool readNext(TopMarksRow& into);
    // The rows of STATEMENT read in parts; false when they must be read as one statement.
    bool openInParts(const TopMarksStatement& statement);
    db::Recordset rs_;                          // relay rows
    db::RowStream stream_;                      // individual rows, read in place
    std::shared_ptr<TopMarksRowSource> source_; // the stream's rows, or those read in parts
    std::shared_ptr<TopMarksStreamFields> fields_;
    std::shared_ptr<TopMarksReadAhead> made_; // the rows made on a thread of their own
    std::deque<TopMarksRow> ahead_;
    TopMarksRow current_;
    std::vector<TopMarksRow> window_;
    qint64 position_ = 0;
    qint64 total_ = 0;
    bool relays_ = false;
    bool holdRows_ = false;
    bool readInParts_ = true;
    bool readAhead_ = true;
    int batchRows_ = 256;
};

// Opens the statement of the form's filters into CURSOR; true when it holds at least one row. An
// error goes to the error handler as frmRptTopTimes.GetTopTimes (its "leave" answers false). With
// CUT_BEFORE_READING, rows that the table's cut to each group's top N would leave out are left
// out of the query where the engine can tell them beforehand.
bool GetTopTimes(const TopMarksOptions& o, TopMarksRun& run, TopMarksCursor& cursor, bool cutBeforeReading = false);

// " and Athlete.Sex='M'" or 'F' by the sex option (0, 1); empty for all.
QString SexFilter(int sex);

// Whether any filter asks the ranking service to number TRANK anew (the print flow runs it then,
// and the query filters on TRANK).
bool ReRankingFilters(const TopMarksOptions& o);

// Recreates the index CONVERT of RMEETI for SORT (TopMarksSort, the top marks form's four sorts);
// with CHRONOLOGICAL the meet's start, newest first, before the sort key. The SPREADSHEET's
// template reads none of RMEETI, and the sheet puts its rows in order itself: it gets no index.
void AddIndexToReportTable(int sort, bool chronological, bool spreadsheet);

// Whether the custom event order lists EVENT at DISTANCE, with its place in ORDER; a Mile Run's
// distance (tenths of a mile) becomes whole miles in DISTANCE.
bool InCustomOrder(qint32& distance, int event, int& order);
// Whether the custom event order holds any row.
bool HasCustomEvents();

} // namespace ks
