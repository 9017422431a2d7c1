/*
 * Builds report rows from import records and writes them to two tables, RPTISDIN for individuals
 * and RPTRSDIN for relays. Plain functions first shape a FileReportRow; FileReportTables then
 * stores it inside one transaction, which starts with the emptying of both tables and is committed
 * by close(). An individual row is written at once, but a relay row is held back until the next
 * relay or close(), so that runner lines after it can fill its legs. Titles and template paths
 * travel through globals, which must be set before a report is run with them.
 */
#include "interchange/FileReportRows.h"

#include "base/LocalText.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "interchange/FileDates.h"
#include "interchange/HeaderRecord.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RelayImport.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportRunner.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ks {

QString gFileReportTitle;
QString gFileReportRelayTitle;
QString gFileReportTemplate;
QString gFileReportRelayTemplate;
// The RELAY value of the relay row last added to the table; a row still held back is not counted
// yet.
qint32 gLastRelayRow = 0;

namespace {

constexpr qint16 kReportOpenAges = 99;
// A Lo_Hi of exactly 99 is written as 9999 in individual rows, which still fits the 16-bit column.
constexpr int kReportOpenAgesShown = 9999;
constexpr int kReportTitleLength = 78;

// A date of the report's columns: the short date in the system's order with a four-digit year
// (ten characters, the width of the columns), or nothing for a date that is not set.
QString RowDateText(const QDate& date)
{
    if (!FileDateGiven(date))
        return QString();
    const char* pattern = gDateOrder == 1 ? "dd/MM/yyyy" : gDateOrder == 2 ? "yyyy/MM/dd" : "MM/dd/yyyy";
    return date.toString(QLatin1String(pattern));
}

QString RowUnitOrMeters(const QString& unit)
{
    return unit.trimmed().isEmpty() ? QStringLiteral("M") : unit;
}

QString RowDistanceText(qint32 distance, int event, const QString& unit)
{
    int legs = 4;
    return EventDistanceText(distance, event, RowUnitOrMeters(unit), legs);
}

QString RowEventName(int event)
{
    // The event number indexes gEventNames directly; one outside the table gives an empty name
    // instead of a read past its end.
    return event >= 0 && std::size_t(event) < gEventNames.size() ? gEventNames[std::size_t(event)] : QString();
}

// An integer column holds what fits: a row is printed rather than refused.
int RowIntegerColumn(qint64 value)
{
    // 40000 is stored as 32767.
    return int(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// A result block of an E2 line: its status word or its mark, each followed by a blank and the
// block's trailing code.
struct RowResultBlock {
    // These are references into the event record, so a block should live no longer than the call
    // it is made for.
    const QString& kind;
    const QString& status;
    qint32 value;
    const QString& mark;
    const QString& code;
};

// A status word goes to the column of its block, the first to F_TIME and the second to P_TIME,
// while a mark goes by its kind: F to F_TIME, anything else to P_TIME. So a first block of kind P
// puts a mark in P_TIME but a status word in F_TIME. A block with neither status nor value changes
// nothing.
void PutRowResult(FileReportRow& row, const RowResultBlock& b, const ImpEvent& e, bool second)
{
    const QString status = b.status.trimmed();
    if (status.isEmpty() && b.value == 0)
        return;
    const QString tail = QLatin1Char(' ') + b.code;
    if (!status.isEmpty()) {
        const QString word = ResultStatusText(ResultStatusCode(status), e.Event, e.Distance).trimmed() + tail;
        (second ? row.pTime : row.fTime) = word;
    } else if (b.kind == QLatin1String("F")) {
        row.fTime = b.mark.trimmed() + tail;
    } else {
        row.pTime = b.mark.trimmed() + tail;
    }
}

// A seed score of 0 gives the event's no-mark text alone, without EntryEx. With SeedTiming H the
// last character is overwritten, so 11.2H becomes 11.2h; the test for an empty text guards the
// index size() - 1.
QString RowSeedText(const ImpEvent& e)
{
    if (e.SeedScore == 0)
        return NoMarkCode(e.Event);
    QString seed = e.SeedText;
    if (e.SeedTiming == QLatin1String("H") && !seed.isEmpty())
        seed[seed.size() - 1] = QLatin1Char('h');
    return seed + QLatin1Char(' ') + e.EntryEx;
}

// The blank after the last name is put in regardless, so the result is never empty, even for an
// athlete with blank names. FillReportRunners and AddReportRunners rely on this, as they take an
// empty name for a free leg.
QString RowRunnerName(const ImpAthlete& a)
{
    const QString initial = a.Initial.trimmed();
    return a.Last.trimmed() + QLatin1Char(' ') + (initial.isEmpty() ? QString() : initial + QStringLiteral(". "))
           + a.First.trimmed();
}

void WriteRowCommon(ReportRowWriter& w, const FileReportRow& row)
{
    w.text(QStringLiteral("REASON"), row.reason);
    w.text(QStringLiteral("MEETNAME"), row.meetName);
    w.text(QStringLiteral("MEETBEG"), row.meetBeg);
    w.text(QStringLiteral("MEETEND"), row.meetEnd);
    w.text(QStringLiteral("TEAMCODE"), row.teamCode);
    w.text(QStringLiteral("EVSEX"), row.evSex);
    w.text(QStringLiteral("DIST"), row.dist);
    w.text(QStringLiteral("EVENT"), row.event);
    w.set(QStringLiteral("IntDIST"), db::Variant::fromInteger(RowIntegerColumn(row.intDist)));
    w.set(QStringLiteral("IntEVENT"), db::Variant::fromInteger(RowIntegerColumn(row.intEvent)));
    w.set(QStringLiteral("LO_HI"), db::Variant::fromInteger(RowIntegerColumn(row.loHi)));
    w.text(QStringLiteral("F_TIME"), row.fTime);
    w.text(QStringLiteral("P_TIME"), row.pTime);
}

// The column names of the legs, made once.
struct RowLegColumns {
    std::array<QString, 8> name, age, sex, birth, id;
    RowLegColumns()
    {
        for (int leg = 1; leg <= 8; ++leg) {
            const std::size_t k = std::size_t(leg - 1);
            name[k] = QStringLiteral("ANAME(%1)").arg(leg);
            age[k] = QStringLiteral("AAGE(%1)").arg(leg);
            sex[k] = QStringLiteral("ASEX(%1)").arg(leg);
            birth[k] = QStringLiteral("ABIRTH(%1)").arg(leg);
            id[k] = QStringLiteral("AID_NO(%1)").arg(leg);
        }
    }
};

} // namespace

ReportRecords ReportRecordsOf(const ImpRecords& records)
{
    return ReportRecords{records.meet, records.team, records.athlete, records.event, records.relay};
}

// typeText is used only when gFileTypeCode has no branch of its own. The cut to 78 characters
// counts the shared opening text too, so a long type text loses its end.
bool SetFileReportTitles(const QString& typeText)
{
    const QString base = GetLocalText(3033, QStringLiteral("Export/Import File Report - "));
    const QString& type = gFileTypeCode;
    const auto individual = [&](int id, const char* text) { gFileReportTitle = base + GetLocalText(id, QLatin1String(text)); };
    const auto relay = [&](int id, const char* text) { gFileReportRelayTitle = base + GetLocalText(id, QLatin1String(text)); };
    if (type == QLatin1String("01") || type == QLatin1String("02")) {
        individual(8, "Meet Entries");
        relay(556, "Relay Entries");
    } else if (type == QLatin1String("03")) {
        individual(2961, "Rosters Only");
    } else if (type == QLatin1String("04")) {
        individual(2962, "Exported Results");
        relay(1093, "Relay Results");
    } else if (type == QLatin1String("07")) {
        individual(2963, "Best Marks");
        relay(322, "Relays");
    } else if (type == QLatin1String("08")) {
        individual(2964, "Records Transfer");
    } else if (type == QLatin1String("09")) {
        individual(2962, "Exported Results");
    } else if (!typeText.isEmpty()) {
        // No title of its own: the type as the dialog names it.
        gFileReportTitle = gFileReportRelayTitle = base + typeText;
    }
    gFileReportTitle = gFileReportTitle.left(kReportTitleLength);
    return true;
}

// Sets the template globals and returns a four-character code. athletesOnly wins over byEvent and
// sets no relay template, so a caller that asks for it must not run the relay report; CV3Report
// checks for this.
QString GetFileReportTemplates(bool byEvent, bool athletesOnly)
{
    const QString stem = sys::ProgramFolder() + QStringLiteral("/Reports/TFSDIF");
    QString code;
    if (athletesOnly) {
        gFileReportTemplate = stem + QStringLiteral("Athletes.rpt");
        code = QStringLiteral("AN1R");
    } else if (byEvent) {
        gFileReportTemplate = stem + QStringLiteral("IndbyEvent.rpt");
        gFileReportRelayTemplate = stem + QStringLiteral("RelaybyEvent.rpt");
        code = QStringLiteral("AE1R");
    } else {
        gFileReportTemplate = stem + QStringLiteral("IndbyName.rpt");
        gFileReportRelayTemplate = stem + QStringLiteral("RelaybyName.rpt");
        code = QStringLiteral("AN1R");
    }
    if (gOptRptUCase)
        code[0] = QLatin1Char('Y');
    return code;
}

// A roster row leaves the meet columns empty. For entries the seed goes to F_TIME and P_TIME stays
// empty. For results the two blocks are placed in order, so where both choose the same column the
// second one wins.
FileReportRow IndividualReportRow(const ReportRecords& from, bool entries, const QString& reason, bool rosterFile)
{
    const ImpEvent& e = from.event;
    const ImpAthlete& a = from.athlete;
    FileReportRow row;
    row.reason = reason;
    if (!rosterFile) {
        row.meetName = from.meet.MeetName.trimmed();
        row.meetBeg = RowDateText(from.meet.StartDate);
        row.meetEnd = RowDateText(from.meet.EndDate);
    }
    row.teamCode = from.team.Tcode.trimmed();
    row.teamName = from.team.TName.trimmed();
    row.age = a.Age == 0 ? QString() : QString::number(a.Age);
    row.birth = RowDateText(a.Birth);
    row.last = a.Last.trimmed();
    row.first = a.First.trimmed();
    row.initial = a.Initial.trimmed();
    row.sex = a.Sex;
    row.evSex = e.EvSex;
    row.dist = RowDistanceText(e.Distance, e.Event, e.Mark_YD);
    row.event = RowEventName(e.Event);
    row.intDist = e.Distance;
    row.intEvent = e.Event;
    row.loHi = e.Lo_Hi == kReportOpenAges ? kReportOpenAgesShown : e.Lo_Hi;
    if (entries) {
        row.fTime = RowSeedText(e);
    } else {
        PutRowResult(row, {e.F_P, e.NtCode, e.Score, e.MarkText, e.Ex}, e, false);
        PutRowResult(row, {e.F_P2, e.NtCode2, e.Score2, e.MarkText2, e.Ex2}, e, true);
    }
    return row;
}

// The team code comes from the relay record, not the team record. A final shows its first mark in
// F_TIME and its second in P_TIME, each only when its score is above 0; a prelim puts its mark in
// P_TIME, and any other round leaves both empty.
FileReportRow RelayReportRow(const ReportRecords& from, bool entries, const QString& reason)
{
    const ImpRelay& r = from.relay;
    FileReportRow row;
    row.reason = reason;
    row.meetName = from.meet.MeetName.trimmed();
    row.meetBeg = RowDateText(from.meet.StartDate);
    row.meetEnd = RowDateText(from.meet.EndDate);
    row.teamCode = r.Tcode.trimmed();
    row.dist = RowDistanceText(r.Distance, r.Event, r.Mark_YD);
    row.intDist = r.Distance;
    row.intEvent = r.Event;
    row.event = RowEventName(r.Event);
    row.loHi = r.Lo_Hi;
    row.letter = r.RelayLetter;
    row.evSex = r.EvSex;
    if (entries) {
        row.fTime = r.EntryEx + r.SeedText;
    } else if (r.F_P == kRoundFinal) {
        if (r.Score > 0)
            row.fTime = r.MarkText;
        if (r.Score2 > 0)
            row.pTime = r.MarkText2;
    } else if (r.F_P == kRoundPrelim) {
        row.pTime = r.MarkText;
    }
    return row;
}

// Each slot names its own leg, so slots may come in any order: a slot with leg 3 fills legs[2]. A
// slot without letters is passed over, and so is one with a leg outside 1 to kRunnerSlots, which
// would index outside legs.
void FillReportRunners(FileReportRow& row, const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line)
{
    for (int k = 0; k < kRunnerSlots; ++k) {
        const RunnerSlot slot = SlotOf(line, k);
        if (slot.letters.trimmed().isEmpty() || slot.leg < 1 || slot.leg > kRunnerSlots)
            continue;
        ReportRunner& leg = row.legs[std::size_t(slot.leg - 1)];
        if (!leg.name.isEmpty())
            continue; // the leg keeps its first runner
        const qsizetype i = runners.find(slot.id, slot.letters);
        ImpAthlete a;
        if (i <= 0 || !LoadCV3AthleteRec(file.line(i), u"D1", a).ok())
            continue;
        leg = ReportRunner{.name = RowRunnerName(a),
                           .age = a.Age == 0 ? QString() : QString::number(a.Age),
                           .sex = a.Sex,
                           .birth = RowDateText(a.Birth),
                           .id = a.IdNo.trimmed()};
    }
}

// --- The tables -----------------------------------------------------------------------------------

struct FileReportTables::State {
    // Members are destroyed in reverse order, so the writers go before their recordsets and the
    // transaction goes last.
    db::Transaction transaction{gRptDb};
    db::Recordset individual;
    db::Recordset relay;
    std::optional<ReportRowWriter> individualOut;
    std::optional<ReportRowWriter> relayOut;
    RowLegColumns legs;
};

// The transaction begins with State, before the deletes, so emptying and filling are one unit. If
// this constructor throws, the destructor does not run and nothing here commits.
FileReportTables::FileReportTables() : state_(std::make_unique<State>())
{
    gRptDb.Execute(QStringLiteral("DELETE * FROM RPTISDIN"));
    gRptDb.Execute(QStringLiteral("DELETE * FROM RPTRSDIN"));
    state_->individual = gRptDb.OpenRecordset(QStringLiteral("RPTISDIN"), db::dbOpenTable);
    state_->relay = gRptDb.OpenRecordset(QStringLiteral("RPTRSDIN"), db::dbOpenTable);
    state_->relay.SetIndex(QStringLiteral("ZID"));
    state_->individualOut.emplace(state_->individual);
    state_->relayOut.emplace(state_->relay);
    gLastRelayRow = 0;
}

FileReportTables::~FileReportTables()
{
    try {
        close();
    } catch (...) {
        // The report shows what it could write; the engine's failure was the caller's to see.
    }
}

void FileReportTables::addIndividual(const FileReportRow& row)
{
    ReportRowWriter& w = *state_->individualOut;
    state_->individual.AddNew();
    WriteRowCommon(w, row);
    w.text(QStringLiteral("TEAMNAME"), row.teamName);
    w.text(QStringLiteral("AGE"), row.age);
    w.text(QStringLiteral("BIRTH"), row.birth);
    w.text(QStringLiteral("LN"), row.last);
    w.text(QStringLiteral("FN"), row.first);
    w.text(QStringLiteral("MI"), row.initial);
    w.text(QStringLiteral("SEX"), row.sex);
    state_->individual.Update();
    ++individuals_;
}

// Writes the relay held so far before taking the new one, as relay_ has room for one row.
// pendingRelay_ is set last, so nothing is left pending when that write throws.
void FileReportTables::addRelay(const FileReportRow& row)
{
    flushRelay();
    relay_ = row;
    pendingRelay_ = true;
    ++relays_;
}

void FileReportTables::flushRelay()
{
    if (!pendingRelay_)
        return;
    // Cleared before the write: when the write throws, the close() in the destructor finds nothing
    // pending and does not try the same row again.
    pendingRelay_ = false;
    ReportRowWriter& w = *state_->relayOut;
    const RowLegColumns& c = state_->legs;
    state_->relay.AddNew();
    gLastRelayRow = qint32(state_->relay.Value(QStringLiteral("RELAY")).nzLong());
    WriteRowCommon(w, relay_);
    w.text(QStringLiteral("LETTER"), relay_.letter);
    for (std::size_t k = 0; k < relay_.legs.size(); ++k) {
        const ReportRunner& leg = relay_.legs[k];
        if (leg.name.isEmpty())
            continue;
        w.text(c.name[k], leg.name);
        w.text(c.age[k], leg.age);
        w.text(c.sex[k], leg.sex);
        w.text(c.birth[k], leg.birth);
        w.text(c.id[k], leg.id);
    }
    state_->relay.Update();
}

void FileReportTables::close()
{
    if (!state_)
        return;
    flushRelay();
    // The flush above writes through state_, so the move comes after it. From here state_ is null,
    // and a second close() returns at once even when a step below throws.
    std::unique_ptr<State> state = std::move(state_);
    state->individual.Close();
    state->relay.Close();
    state->transaction.commit();
}

bool AddFileReportRow(FileReportTables& tables, bool entries, const QString& reason, const ReportRecords& from, bool rosterFile)
{
    tables.addIndividual(IndividualReportRow(from, entries, reason, rosterFile));
    return true;
}

bool GetTTReportTitles(FileReportTables& tables, bool entries, const QString& reason, const ReportRecords& from)
{
    tables.addRelay(RelayReportRow(from, entries, reason));
    return true;
}

// Without a relay row the runners are filled into a throwaway row, just to learn whether one would
// be found. If so the result is false and the walk ends as a file error; a line naming no known
// athlete passes.
bool AddReportRunners(FileReportTables& tables, const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line)
{
    if (FileReportRow* row = tables.lastRelay()) {
        FillReportRunners(*row, file, runners, line);
        return true;
    }
    // Without a relay row, a runner the file names has no row to go to.
    FileReportRow none;
    FillReportRunners(none, file, runners, line);
    return std::all_of(none.legs.begin(), none.legs.end(), [](const ReportRunner& r) { return r.name.isEmpty(); });
}

void RunFileReport(const QString& reportTemplate, const QString& title, const QString& code, const QString& fileName)
{
    WriteReportHeader(title, code, QString(), QString(), fileName, QString());
    RunReport(reportTemplate, {.title = title});
}

ExceptionReportRows::ExceptionReportRows() = default;
ExceptionReportRows::~ExceptionReportRows() = default;

// Opening the tables empties them, so it waits for the first row: an instance that gets no row
// leaves them untouched.
void ExceptionReportRows::add(const FileReportRow& row, bool relay)
{
    if (!tables_)
        tables_ = std::make_unique<FileReportTables>();
    if (relay) {
        tables_->addRelay(row);
        ++relays_;
    } else {
        tables_->addIndividual(row);
        ++individuals_;
    }
}

// Commits the rows but keeps the counts, which show() needs afterwards. A later add() opens the
// tables anew and empties them, so clear() belongs before the next set of rows.
void ExceptionReportRows::finish()
{
    if (tables_)
        tables_->close();
    tables_.reset();
}

void ExceptionReportRows::clear()
{
    finish();
    individuals_ = relays_ = 0;
}

// finish() comes first so that the rows are committed before a report runs. The by-event templates
// are used, and a kind without rows gets no report.
void ExceptionReportRows::show(const QString& typeText)
{
    finish();
    SetFileReportTitles(typeText);
    const QString code = GetFileReportTemplates(true, false);
    if (individuals_ > 0)
        RunFileReport(gFileReportTemplate, gFileReportTitle, code, QString());
    if (relays_ > 0)
        RunFileReport(gFileReportRelayTemplate, gFileReportRelayTitle, code, QString());
}

} // namespace ks
