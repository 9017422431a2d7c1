/*
 * Builds a grid of athletes against events, for eligibility (best marks) or for entries (entered
 * marks), in a narrow table or a wide one. run() lists the meet's age groups or divisions and
 * makes a pass for each group and sex. A pass opens its events once, works out one ColumnHead per
 * event, then writes a row for each athlete while stepping through events and heads together. The
 * event recordset, the heads and the row writer are shared by these steps, so their order matters.
 * When a narrow pass meets too many events, RunGrid() drops that result and starts again with the
 * wide layout.
 */
#include "reports/EligibilityGrid.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRowWriter.h"
#include "reports/MeetReportRows.h"

#include <QFileInfo>

#include <deque>
#include <memory>
#include <vector>

namespace ks {

namespace {

// Where a column's fields lie in the row: F(number) ... F(heatLane) of column J.
struct GridLayout {
    // The report table the rows go to; run() empties it first.
    const char* table;
    int stride;
    int columns;
    bool wide;
    // In column 2 the narrow table has number, distance and cell in F(6), F(7), F(8), name and
    // standard in F(55), F(56), heat and lane in F(103). The wide table has the first five
    // together in F(10) to F(14) and heat and lane in F(122).
    int number(int j) const { return stride * j; }
    int distance(int j) const { return stride * j + 1; }
    int name(int j) const { return wide ? 5 * j + 2 : 49 + 3 * j; }
    int standard(int j) const { return wide ? 5 * j + 3 : 50 + 3 * j; }
    int cell(int j) const { return wide ? 5 * j + 4 : 3 * j + 2; }
    // The wide table's heat and lane follow its 22 columns, clear of every column's fields.
    int heatLane(int j) const { return wide ? 120 + j : 101 + j; }
    // This is an index into the event list, not a row field: for column 2, narrow offset 6 gives
    // slot 50 and wide offset 10 gives slot 13.
    int standardSlot(int offset) const { return wide ? offset + 3 : 48 + offset / 3; }
};

// runPass() hands over a group of more than 15 events, so the limit of 16 columns never cuts a
// narrow pass short.
const GridLayout kNarrow{"RELIGIBL", 3, 16, false};
const GridLayout kWide{"RENTRYSS", 5, 22, true};

// Eligibility takes the athletes the filters and birth limits allow; Entries takes those entered
// in the meet and keeps each of their rows.
enum class GridKind { Eligibility, Entries };

// The athlete fields a grid row takes (athleteRow, BeginEligibleRow, writeColumn): the pass holds
// its athletes while it reads them, and the team joined in only keeps the athletes of a team.
const QString kAthleteColumns =
    QStringLiteral("ATHLETE.ATHLETE, ATHLETE.BIRTH, ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.INITIAL, ATHLETE.PREF, ATHLETE.SEX, "
                   "ATHLETE.INACTIVE, ATHLETE.ID_NO, ATHLETE.CLASS");

// The grid fields' names, each made once, when first asked for; a deque keeps the names already
// handed out where they are.
const QString& F(int n)
{
    static std::deque<QString> names;
    // Fills up to N in order, so that the index equals the number in the name: asking for F(5)
    // first makes F(0) to F(5).
    while (int(names.size()) <= n)
        names.push_back(QStringLiteral("F(%1)").arg(names.size()));
    return names.at(size_t(n));
}

// What a column shows the same in every row of a pass, worked out once a pass.
struct ColumnHead {
    int column = -1; // -1: the event has no column
    QString number, distance, name, standard, ageGroup;
    // Stays null when the event's division is not among the loaded brackets; athleteRow() then
    // leaves LO_HI to another event of the pass.
    db::Variant loHi;
    EligibleEventKey key; // the event's best-mark look-up
};

// One run of one kind in one layout. Host and layout are held by reference and must outlive it;
// the flags and marks are not reset, so each run needs a new object.
class GridRun {
public:
    GridRun(EligibilityHost& host, GridKind kind, const GridLayout& layout) : h_(host), kind_(kind), l_(layout) {}

    // False with HANDEDOVER set when a group had more than 15 events.
    bool run(bool& handedOver);

private:
    bool byDivision() const { return h_.ageGroups == QLatin1String("D"); }
    QString groupField() const { return byDivision() ? QStringLiteral("BRACKET") : QStringLiteral("LO_HI"); }
    void addEventFilter(QString& sql, db::Params& p) const;
    QString relayFilter() const;
    bool loadGroups(std::vector<int>& groups);
    bool runPass(int group, const QString& letter, bool& handedOver);
    void addBirthCondition(int group, QString& sql, db::Params& p) const;
    QString groupText(int group) const;
    bool athleteRow(const db::Recordset& athletes);
    ColumnHead columnHead() const;
    void writeColumn(const ColumnHead& head, qint32 athlete, bool& eligible, bool& mark);
    QString entryCell(const ColumnHead& head, qint32 athlete, bool& found);
    bool readMarks(const QStringList& letters);
    void noteLeftOut(const QString& groupLabel);

    EligibilityHost& h_;
    GridKind kind_;
    const GridLayout& l_;
    db::TableAppender table_;
    // The current pass's events. Its current row is an unseen argument of columnHead(),
    // entryCell() and the host's markOf, so it must stand on the event being worked on.
    db::Recordset events_;
    EligibleEventList list_;
    std::vector<ColumnHead> heads_; // by the pass's event rows
    std::unique_ptr<ReportRowWriter> out_;
    StoredBestMarks marks_; // the run's best marks, when marksRead_
    bool marksRead_ = false;
    bool stored_ = false;
};

// Shared by the group list, the passes and the mark reading, so that all three see the same choice
// of events. Its values are added to P as its conditions are added to the SQL, which keeps the
// question marks in step.
void GridRun::addEventFilter(QString& sql, db::Params& p) const
{
    const MeetReportOptions& o = h_.options;
    AddDistanceEventFilter(sql, p, o);
    if (o.divisionRow <= 0)
        return;
    if (byDivision()) {
        sql += QStringLiteral(" AND BRACKET=?");
        p.add(qint32(ValText(o.division)));
    } else if (kind_ == GridKind::Eligibility || h_.ageGroups == QLatin1String("O")) {
        sql += QStringLiteral(" AND DIVISION=?");
        p.add(o.division);
    }
}

// Carries its values in the text and adds none to the parameters, so it can stand anywhere among
// the conditions.
QString GridRun::relayFilter() const
{
    return h_.relays ? QStringLiteral(" AND (I_R='%1' OR I_R='%2')").arg(kKindIndividual, kKindRelay)
                     : QStringLiteral(" AND I_R='%1'").arg(kKindIndividual);
}

bool GridRun::loadGroups(std::vector<int>& groups)
{
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM MTEVENTE WHERE MEET=?").arg(groupField());
    db::Params p;
    p.add(h_.meet);
    sql += relayFilter();
    const int sex = h_.options.sex;
    if (sex == 0 || sex == 1)
        sql += sex == 0 ? QStringLiteral(" AND SEX='M'") : QStringLiteral(" AND SEX='F'");
    else if (sex == 2 && kind_ == GridKind::Entries)
        sql += QStringLiteral(" AND SEX='X'");
    addEventFilter(sql, p);
    sql += QStringLiteral(" ORDER BY %1").arg(groupField());
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, p);
    for (; !rs.Eof(); rs.MoveNext())
        groups.push_back(int(ValText(rs.Value(0).nzString())));
    rs.Close();
    if (groups.empty()) {
        ui::MsgBox(GetLocalText(2612, "No Events"));
        return false;
    }
    return true;
}

// Keeps athletes whose age on the age-up date lies in the group. The entry grid skips this, since
// there the entry itself decides, as do the open group 99 and a run without an age-up date.
void GridRun::addBirthCondition(int group, QString& sql, db::Params& p) const
{
    if (kind_ != GridKind::Eligibility || group == 99 || !h_.ageUpDate.isValid() || h_.ageUpDate == gNoDate)
        return;
    if (byDivision() && group > 0) {
        QDate earliest, latest;
        if (!BracketBirthLimits(group, earliest, latest))
            return;
        sql += QStringLiteral(" AND (ATHLETE.BIRTH <= ?) AND (ATHLETE.BIRTH >= ?)");
        p.add(latest);
        p.add(earliest);
        return;
    }
    // Group 1112 takes births at least 11 years before the age-up date and less than 13 years
    // before it. The upper age needs the extra year: someone stays 12 until the day of turning 13,
    // which the strict > shuts out.
    sql += QStringLiteral(" AND (ATHLETE.BIRTH <= ?) AND (ATHLETE.BIRTH > ?)");
    p.add(h_.ageUpDate.addYears(-(group / 100)));
    p.add(h_.ageUpDate.addYears(-(group % 100 + 1)));
}

QString GridRun::groupText(int group) const
{
    if (byDivision() && group > 0)
        return DivisionName(group);
    return AgeRangeText(group / 100, group % 100); // the open group, 99, reads "Open" there
}

// Expects the pass's events to be open and leaves them at the first row. With 22 columns, the 23rd
// event (k = 22) is the first one named.
void GridRun::noteLeftOut(const QString& groupLabel)
{
    // Only the wide layout runs out of columns: the events past its last are named after the run.
    events_.MoveFirst();
    for (int k = 0; !events_.Eof(); ++k, events_.MoveNext()) {
        if (k < l_.columns)
            continue;
        const int code = int(EligibleNumber(events_, "Event"));
        QString name = EligibleDistanceText(EligibleNumber(events_, "Distance"), code);
        name = (name.isEmpty() ? QString() : name + QLatin1Char(' ')) + gEventNames[size_t(code) % gEventNames.size()];
        h_.leftOut << groupLabel + QStringLiteral(": ") + EligibleText(events_, "MTEV").trimmed() + EligibleText(events_, "MTEVX")
                          + QLatin1Char(' ') + name;
    }
    events_.MoveFirst();
}

// True also means there was nothing to do: no events, no list or no athletes. False ends the whole
// run, after a cancel or a handover; HANDEDOVER tells the two apart.
bool GridRun::runPass(int group, const QString& letter, bool& handedOver)
{
    QString sql = QStringLiteral("SELECT * FROM MTEVENTE WHERE MEET=?");
    db::Params p;
    p.add(h_.meet);
    addEventFilter(sql, p);
    sql += relayFilter();
    // With mixed events alone chosen, both sex passes show the same events and LETTER only picks
    // the athletes. Otherwise a pass has its own sex's events and the mixed ones.
    if (kind_ == GridKind::Entries && h_.options.sex == 2) {
        sql += QStringLiteral(" AND SEX='X'");
    } else {
        sql += QStringLiteral(" AND (SEX=? OR SEX='X')");
        p.add(letter);
    }
    sql += QStringLiteral(" AND %1=? ORDER BY MTEV, MTEVX").arg(groupField());
    p.add(group);
    events_ = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, p);
    if (events_.Eof())
        return true;
    // The count is taken after MoveLast, since a snapshot in the DAO manner is sure of it only
    // once its last row has been reached.
    events_.MoveLast();
    const qint64 eventCount = events_.RecordCount();
    events_.MoveFirst();
    // Must come before any row of this pass is written. Rows of earlier passes stay in the narrow
    // table, but the wide run fills its own table from the first group on.
    if (!l_.wide && eventCount > 15) {
        handedOver = true;
        return false;
    }
    // The list is built from the same SQL and values as events_, which lets columnHead() find each
    // event's place in it.
    const bool listed = l_.wide ? GetEntryEventArray(list_, sql, p) : GetEligibleEventArray(list_, sql, p);
    if (!listed)
        return true;
    heads_.clear();
    // Head K belongs to event row K; athleteRow() relies on this pairing. Events past the layout's
    // columns get no head.
    for (events_.MoveFirst(); !events_.Eof() && int(heads_.size()) < l_.columns; events_.MoveNext())
        heads_.push_back(columnHead());
    const QString sexWord = letter == QLatin1String("M") ? GetLocalText(2613, "Male ") : GetLocalText(2614, "Female ");
    if (l_.wide && eventCount > l_.columns)
        noteLeftOut(sexWord + groupText(group));

    WhereClause w = GetAthleteFilterSql(FilterValuesOf(h_.controls), 0, false, false, 0);
    QString athSql = QStringLiteral("SELECT ") + kAthleteColumns
                     + QStringLiteral(" FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM") + w.sql;
    // The values follow the conditions in order: filters, birth limits, sex, then meet and group
    // of the inner query.
    db::Params ap = w.params;
    addBirthCondition(group, athSql, ap);
    athSql += QStringLiteral(" AND ATHLETE.SEX=?");
    ap.add(letter);
    if (kind_ == GridKind::Entries) {
        // IN gives an athlete one row however many events were entered. Relay events and the
        // entries of their runners carry different kinds, hence kKindRelayRunner here and
        // kKindRelay in relayFilter().
        athSql += QStringLiteral(" AND ATHLETE.ATHLETE IN (SELECT ENTRY.ATHLETE FROM ENTRY INNER JOIN MTEVENTE ON "
                                 "ENTRY.MTEVENT=MTEVENTE.MTEVENT WHERE ENTRY.MEET=?")
                  + (h_.relays ? QStringLiteral(" AND (ENTRY.I_R='%1' OR ENTRY.I_R='%2')").arg(kKindIndividual, kKindRelayRunner)
                               : QStringLiteral(" AND ENTRY.I_R='%1'").arg(kKindIndividual))
                  + QStringLiteral(" AND MTEVENTE.%1=?)").arg(groupField());
        ap.add(h_.meet);
        ap.add(group);
    }
    db::Recordset athletes = gDb.OpenRecordset(athSql, db::dbOpenSnapshot, 0, ap);
    if (athletes.Eof())
        return true;
    if (h_.progress.flood)
        h_.progress.flood(0);
    if (h_.caption)
        h_.caption(GetLocalText(2615, "Processing ") + sexWord + groupText(group) + GetLocalText(2616, " Age Group"));
    athletes.MoveLast();
    const qint64 total = athletes.RecordCount();
    athletes.MoveFirst();
    for (qint64 done = 1; !athletes.Eof(); ++done) {
        if (athleteRow(athletes))
            stored_ = true;
        if (h_.progress.cancelled && h_.progress.cancelled())
            return false;
        athletes.MoveNext();
        if (h_.progress.flood)
            h_.progress.flood(int(done * 100 / (total > 0 ? total : 1)));
    }
    return true;
}

// The best marks of every pass's athletes in its events, read in one go before the first pass
// rather than sought cell by cell or read again for each pass: only where a cell's look-up is the
// seek of rank 1 (no date, no meet type, no look-up of the host's own). The passes of LETTERS
// take their athletes and events from these; an athlete or event of none is only read in vain.
bool GridRun::readMarks(const QStringList& letters)
{
    const bool useDates = h_.since.isValid() && h_.since != gNoDate;
    // False sends each cell to the host's markOf instead, so the grid is still filled, only by
    // single look-ups.
    if (kind_ != GridKind::Eligibility || h_.eventTime || useDates || !h_.bestMeetType.isEmpty())
        return false;
    // One question mark per letter, "?, ?" for both sexes. The letters must therefore be added
    // last in both queries below, after the values of the filters.
    QString sexes;
    for (qsizetype i = 0; i < letters.size(); ++i)
        sexes += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    QString sql = QStringLiteral("SELECT DISTINCT DISTANCE, EVENT FROM MTEVENTE WHERE MEET=?");
    db::Params p;
    p.add(h_.meet);
    addEventFilter(sql, p);
    sql += relayFilter() + QStringLiteral(" AND (SEX IN (%1) OR SEX='X')").arg(sexes);
    for (const QString& letter : letters)
        p.add(letter);
    QList<QPair<qint32, int>> events;
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, p);
    for (; !rs.Eof(); rs.MoveNext())
        events << QPair<qint32, int>{EligibleNumber(rs, "Distance"), int(EligibleNumber(rs, "Event"))};
    rs.Close();
    if (events.isEmpty())
        return false;
    WhereClause w = GetAthleteFilterSql(FilterValuesOf(h_.controls), 0, false, false, 0);
    for (const QString& letter : letters)
        w.params.add(letter);
    QList<qint32> ids;
    db::Recordset athletes =
        gDb.OpenRecordset(QStringLiteral("SELECT ATHLETE.ATHLETE FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM")
                              + w.sql + QStringLiteral(" AND ATHLETE.SEX IN (%1)").arg(sexes),
                          db::dbOpenSnapshot, 0, w.params);
    for (; !athletes.Eof(); athletes.MoveNext())
        ids << EligibleNumber(athletes, "Athlete");
    athletes.Close();
    return marks_.load(ids, events);
}

ColumnHead GridRun::columnHead() const
{
    ColumnHead c;
    const int bracket = int(EligibleNumber(events_, "Bracket"));
    if (byDivision() && bracket > 0) {
        c.ageGroup = DivisionName(bracket);
        const int i = BracketIndex(bracket);
        // Packed like LO_HI: a division for ages 11 to 12 gives 11 * 100 + 12 = 1112.
        if (i >= 0)
            c.loHi = db::Variant(gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge);
    } else {
        const int loHi = int(EligibleNumber(events_, "Lo_Hi"));
        c.ageGroup = AgeGroupText(loHi);
        // The open group 99 is stored as 9999, numerically past a range such as 1718.
        c.loHi = db::Variant(loHi == 99 ? 9999 : loHi);
    }
    const int offset = l_.wide ? GetEligibleOffsetSS(list_, EligibleEventLabel(events_), true)
                               : GetEligibleOffset(list_, EligibleEventLabel(events_));
    // The event is not in the list. Its age group and range are already set and still count for
    // the row, but column -1 keeps it from being written.
    if (offset < 0)
        return c;
    // The offset counts fields, so dividing by the stride gives the column: narrow 6 / 3 and wide
    // 10 / 5 are both column 2.
    c.column = offset / l_.stride;
    c.key = ReadEligibleEventKey(events_);
    const int code = int(EligibleNumber(events_, "Event"));
    c.number = QString::number(qint64(ValText(EligibleText(events_, "MTEV")))) + EligibleText(events_, "MTEVX");
    if (kind_ == GridKind::Eligibility && EligibleText(events_, "Sex") == QLatin1String("X"))
        c.number += GetLocalText(2617, " Mix");
    const QString division = EligibleText(events_, "Division").trimmed();
    if (!division.isEmpty())
        c.number = c.number.trimmed() + QLatin1Char(' ') + division;
    c.distance = EligibleDistanceText(EligibleNumber(events_, "Distance"), code);
    c.name = gEventNames[size_t(code) % gEventNames.size()];
    c.standard = list_[size_t(l_.standardSlot(offset))].nzString();
    return c;
}

// Looks up the athlete's entry in the current event and prefers the entered mark; an entry without
// one shows the relay details or the best mark. FOUND tells no entry, where the cell stays
// untouched, from an entry without a mark, which reads "NT".
QString GridRun::entryCell(const ColumnHead& head, qint32 athlete, bool& found)
{
    const int j = head.column;
    db::Recordset& entries = EntryTable(QStringLiteral("Meet"));
    const db::Variant mtEvent = events_.Value(QStringLiteral("MTEVENT"));
    entries.Seek(QStringLiteral("="),
                 {db::Variant(h_.meet), mtEvent, db::Variant(athlete), db::Variant(QString(kKindIndividual))});
    // Tried only after the individual entry is missing, so an individual entry wins over a relay
    // one.
    if (entries.NoMatch() && h_.relays)
        entries.Seek(QStringLiteral("="),
                     {db::Variant(h_.meet), mtEvent, db::Variant(athlete), db::Variant(QString(kKindRelayRunner))});
    found = !entries.NoMatch();
    if (!found)
        return QString();
    const qint32 score = EligibleNumber(entries, "Score");
    const QString ex = EligibleText(entries, "Ex");
    const qint32 distance = EligibleNumber(events_, "Distance");
    const int code = int(EligibleNumber(events_, "Event"));
    QString cell;
    if (score != 0) {
        QString mark;
        if (distance == 0 && !IsMarkedInPoints(code))
            mark = EligibleText(entries, "English") == QLatin1String("E") ? FormatEnglish(score, false) : FormatMetric(score);
        else if (distance == 0)
            mark = MarkToText(score);
        else {
            mark = FormatTime(score, false);
            // A hand time has its last character overwritten by "h", which keeps the text's
            // length; the check for empty text keeps the index valid.
            if (EligibleText(entries, "Timing") == QLatin1String("H") && !mark.isEmpty())
                mark[mark.size() - 1] = QLatin1Char('h');
        }
        cell = ex + mark;
    } else if (EligibleText(entries, "I_R") == kKindRelayRunner) {
        cell = EligibleText(entries, "Misc") + (ex == QLatin1String("A") ? GetLocalText(2619, " Alt") : QLatin1Char(' ') + ex);
        // Pads to 12 characters and also cuts longer text. Misc "B" with Ex "A" gives "B Alt" and
        // seven spaces, where the language text is the default.
        cell = cell.leftJustified(12, QLatin1Char(' '), true);
    } else {
        cell = ex + CompactMark(h_.markOf(athlete, events_, head.key));
    }
    const qint32 heat = EligibleNumber(entries, "Heat");
    const qint32 lane = EligibleNumber(entries, "Lane");
    // Written straight to its own field, as "2/4" for heat 2, lane 4; both must be assigned.
    if (h_.heatLane && heat > 0 && lane > 0)
        out_->text(F(l_.heatLane(j)), QString::number(heat) + QLatin1Char('/') + QString::number(lane));
    const QString trimmed = cell.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("NT") ? QStringLiteral("NT") : cell;
}

// The heading fields are written before the mark is judged, so a row carries its column headings
// even where its cell stays empty. ELIGIBLE and MARK are only ever set here, never cleared, and so
// gather over the whole row.
void GridRun::writeColumn(const ColumnHead& head, qint32 athlete, bool& eligible, bool& mark)
{
    const int j = head.column;
    out_->text(F(l_.number(j)), head.number);
    out_->text(F(l_.distance(j)), head.distance);
    out_->text(F(l_.name(j)), head.name);
    out_->text(F(l_.standard(j)), head.standard);
    if (kind_ == GridKind::Entries) {
        bool found = false;
        const QString cell = entryCell(head, athlete, found);
        if (found)
            out_->text(F(l_.cell(j)), cell);
        return;
    }
    // Marks read in advance spare a look-up per cell. Both ways use the key worked out once in the
    // column head.
    const QString text = marksRead_ ? EligibleTime(athlete, head.key, marks_) : h_.markOf(athlete, events_, head.key);
    const bool noMark = text.trimmed().isEmpty() || text.contains(QLatin1Char('N'));
    if (h_.onlyEligible) {
        if (noMark || text.contains(QLatin1Char('*')))
            return;
        eligible = true;
    }
    // Set before the cell is written, so in a sign-up grid, where the cell stays blank, the mark
    // still keeps the athlete in the report.
    if (!noMark)
        mark = true;
    out_->text(F(l_.cell(j)), h_.signup || noMark ? QString() : CompactMark(text));
}

bool GridRun::athleteRow(const db::Recordset& ath)
{
    const QDate birth = VariantDate(ath.Value(QStringLiteral("Birth")));
    const bool ageDate = h_.ageUpDate.isValid() && h_.ageUpDate != gNoDate;
    // Age 0 stands for unknown: no birth date or no age-up date. The eligibility grid may show the
    // birth year instead, 2009 as 9.
    int age = 0;
    if (kind_ == GridKind::Eligibility && gOptShowBirthYear && birth.isValid())
        age = birth.year() % 100;
    else if (birth.isValid() && ageDate)
        age = AgeAtMeet(h_.ageUpDate, birth);
    BeginEligibleRow(*out_, ath, age, h_.options.registrationId);
    bool eligible = false, mark = false;
    const qint32 athlete = EligibleNumber(ath, "ATHLETE.Athlete");
    size_t k = 0;
    // Every event of the pass gives the row its age group and range: the last one's stand.
    const ColumnHead* ageGroupOf = nullptr;
    // Both pointers look into heads_, which must not change while a row is written.
    const ColumnHead* loHiOf = nullptr;
    // A head for each of the first event rows: the rows run out no sooner than the heads.
    for (events_.MoveFirst(); k < heads_.size(); events_.MoveNext(), ++k) {
        const ColumnHead& head = heads_[k];
        ageGroupOf = &head;
        if (!head.loHi.isNull())
            loHiOf = &head;
        if (head.column >= 0)
            writeColumn(head, athlete, eligible, mark);
    }
    if (ageGroupOf)
        out_->text(QStringLiteral("AGEGROUP"), ageGroupOf->ageGroup);
    if (loHiOf)
        out_->set(QStringLiteral("LO_HI"), loHiOf->loHi);
    // An entry row is kept whatever its cells hold. An eligibility row needs a qualifying mark
    // when only eligible athletes are wanted, and some mark unless the no-times option is on.
    const bool keep = kind_ == GridKind::Entries || !((h_.onlyEligible && !eligible) || (!mark && !h_.noTimes));
    if (!keep) {
        table_.CancelUpdate();
        return false;
    }
    table_.Update();
    return true;
}

bool GridRun::run(bool& handedOver)
{
    ResultTable(QStringLiteral("FAST"));
    gRptDb.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(l_.table));
    db::Transaction tx(gRptDb);
    table_ = OpenReportRows(QLatin1String(l_.table));
    out_ = std::make_unique<ReportRowWriter>(table_);
    if (byDivision()) {
        gCurrentMeet = h_.meet;
        // The host's optional reload comes after the current meet is set and before the brackets
        // are loaded, so that both steps run with this meet as the current one.
        if (h_.reloadDivisions)
            h_.reloadDivisions();
        LoadBracketArray(false);
    }
    std::vector<int> groups;
    bool finished = loadGroups(groups);
    const int sex = h_.options.sex;
    // Any other choice, mixed included, makes two passes per group, female first, and so fixes the
    // order in which the rows are added.
    const QStringList letters = sex == 0   ? QStringList{QStringLiteral("M")}
                                : sex == 1 ? QStringList{QStringLiteral("F")}
                                           : QStringList{QStringLiteral("F"), QStringLiteral("M")};
    // Read once for all passes, with the very letters the passes use; without groups there is
    // nothing to read.
    if (finished && !groups.empty())
        marksRead_ = readMarks(letters);
    for (size_t g = 0; finished && g < groups.size(); ++g) {
        for (const QString& letter : letters) {
            if (!runPass(groups[g], letter, handedOver)) {
                // The break leaves only the letters; clearing FINISHED also stops the loop over
                // the groups.
                finished = false;
                break;
            }
        }
    }
    // Reached after a cancel or a handover as well, so the rows added so far are kept, though the
    // result is then false.
    table_.Commit();
    table_.Close();
    tx.commit();
    if (!finished)
        return false;
    if (h_.caption)
        h_.caption(GetLocalText(2618, "Finished Processing Age Groups"));
    return stored_;
}

bool RunGrid(EligibilityHost& host, GridKind kind, const char* source)
{
    bool handedOver = false;
    bool stored = false;
    try {
        stored = GridRun(host, kind, kNarrow).run(handedOver);
    } catch (...) {
        ReportFailureOnceAs(QString::fromLatin1(source))();
        return false;
    }
    // Without a handover the narrow result stands. After one, STORED is passed over and the wide
    // run decides the answer.
    if (!handedOver)
        return stored;
    // Keeps the folder and swaps the template, since the wide table needs its own. The change is
    // made in the host, where the caller can see it.
    host.reportFile = QFileInfo(host.reportFile).path() + QStringLiteral("/TFEntrySS.rpt");
    return kind == GridKind::Eligibility ? NewEligibilityReport22Events(host) : NewEntrySpreadSheet22Events(host);
}

bool RunWideGrid(EligibilityHost& host, GridKind kind, const char* source)
{
    // Only there to be passed on: run() sets it in the narrow layout alone.
    bool handedOver = false;
    try {
        return GridRun(host, kind, kWide).run(handedOver);
    } catch (...) {
        ReportFailureOnceAs(QString::fromLatin1(source))();
        return false;
    }
}

} // namespace

// The host's report file may name another template afterwards, so it has to be read after this
// call and not before.
bool NewEligibilityReport(EligibilityHost& host)
{
    return RunGrid(host, GridKind::Eligibility, "frmRptMeet.NewEligibilityReport");
}

bool NewEligibilityReport22Events(EligibilityHost& host)
{
    return RunWideGrid(host, GridKind::Eligibility, "frmRptMeet.NewEligibilityReport22Events");
}

bool NewEntrySpreadSheet(EligibilityHost& host)
{
    return RunGrid(host, GridKind::Entries, "frmRptMeet.NewEntrySpreadSheet");
}

// Events beyond the 22 columns are added to the host's leftOut list, which is not emptied here.
bool NewEntrySpreadSheet22Events(EligibilityHost& host)
{
    return RunWideGrid(host, GridKind::Entries, "frmRptMeet.NewEntrySpreadSheet22Events");
}

} // namespace ks
