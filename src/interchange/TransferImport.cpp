/*
 * Reads standards and records transfer files into the database. Both imports work in the same
 * stages: parse the whole file into memory, logging and counting the lines left out; check names
 * and ask about replacing; then store the rows inside one transaction. Questions and refusals thus
 * come before the first change to stored rows, and a return or exception before the commit takes
 * the changes back. A result without the imported flag carries a refusal text, or none when the
 * user declined or a message was already shown.
 */
#include "interchange/TransferImport.h"

#include "base/LocalText.h"
#include "core/EventCodes.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FieldOrdinals.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportLog.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/RecordLayouts.h"
#include "interchange/TransferLines.h"
#include "platform/db/Transaction.h"
#include "records/StandardSetChanges.h"

#include <vector>

namespace ks {

namespace {

// Where the older layout keeps the set's name, the mark and the description.
constexpr LineField kOldStdFile{"StdFile", 41, 44, Take::Trim};
// Column 53, between mark and description, belongs to neither field.
constexpr LineField kOldScore{"Score", 45, 52, Take::Right};
constexpr LineField kOldDescript{"Descript", 54, 73, Take::Trim};

// An older-layout line with its name, mark and description moved to where the current layout
// has them, so one reader serves both.
QByteArray CurrentLayoutOf(QByteArrayView line)
{
    // The copy is changed while the three texts are taken from LINE itself, so the order of the
    // moves cannot overwrite a value still to be read.
    InterchangeLine moved = InterchangeLine::FromBytes(line);
    const QString name = ColumnsText(line, kOldStdFile.first, kOldStdFile.last);
    const QString mark = ColumnsText(line, kOldScore.first, kOldScore.last);
    const QString description = ColumnsText(line, kOldDescript.first, kOldDescript.last);
    // Columns 41 to 77 are 37 places. They are blanked first so that no remains of the old fields
    // show beside a shorter value in the new positions.
    moved.put(41, 77, QString(37, QLatin1Char(' ')));
    moved.put(Col(layout::I1, "StdFile"), name);
    moved.put(Col(layout::I1, "Score").first, Col(layout::I1, "Score").last, mark);
    moved.put(Col(layout::I1, "Descript"), description);
    return moved.bytes();
}

// Reports the share of LINE in LAST only when it changes, so a long file is not slowed by it.
class Progress {
public:
    // A file with nothing after its header gives a last line of 0; raising it to 1 keeps the
    // division in at() valid.
    Progress(TransferImportFeedback& feedback, qsizetype last) : feedback_(feedback), last_(qMax<qsizetype>(last, 1))
    {
        feedback_.progress(0, true);
    }
    void at(qsizetype line)
    {
        const int percent = int(line * 100 / last_);
        if (percent != shown_)
            feedback_.progress(shown_ = percent, true);
    }
    // The flag is false only here; it tells the receiver that the run is over, even if 100 was
    // already reported.
    void done() { feedback_.progress(100, false); }

private:
    TransferImportFeedback& feedback_;
    qsizetype last_;
    int shown_ = 0;
};

// KINDID and KIND supply the middle words, and the name appears twice: once as what exists and
// once as what would be replaced.
QString ReplaceQuestion(const QString& name, int kindId, const char* kind)
{
    return name + GetLocalText(1982, QStringLiteral(" already exists.  Do you want to replace the existing")) + QLatin1Char('\r')
           + GetLocalText(kindId, QString::fromLatin1(kind)) + name
           + GetLocalText(1984, QStringLiteral(" with the records in this import file ?"));
}

// The age range of columns 13-16, or of the division code (columns 17-22) in a "D" file.
void TakeAges(QByteArrayView line, bool fromDivision, TransferMark& row)
{
    // Both sources hold two digits for the lower age and two for the upper: 0912 gives 9 and 12.
    // Of a division code only the first four of its six columns are used.
    const QString ages = fromDivision ? ColumnsText(line, 17, 20) : ColumnsText(line, 13, 16);
    row.Lo_Age = qint16(WholeNumberOf(ages.left(2)));
    row.Hi_Age = qint16(WholeNumberOf(ages.mid(2, 2)));
}

// The division of a "D" line, found or made.
qint16 DivisionOf(const TransferDivision& d)
{
    // The abbreviation is passed as a local copy, so the parsed division stays as it was read.
    QString abbr = d.NewBracketAbbr;
    return qint16(GetBracket(d.BracketCode, abbr, d.BracketNumber, false, QString()));
}

// A set keeps two names because the user may rename the file's first one: rows are stored under
// NAME, while lines are still matched by FILENAME.
struct PlannedSet {
    QString name;     // the name stored
    QString fileName; // the name the file's lines give it
    QString description, ageGroups;
    bool exists = false;
    bool replace = false;
};

// SET is an index into the list of planned sets, which stays valid while that list grows. LINE is
// kept to report progress and to read the ages from the file again.
struct ParsedStandard {
    std::size_t set = 0;
    qsizetype line = 0;
    StandardTransferRow row;
    TransferDivision division;
};

// Each set's name may name a set and no other table; sets that exist are asked about.
QString CheckSets(std::vector<PlannedSet>& sets)
{
    // Stops at the first name that fails and returns its message; an empty string means that all
    // sets passed. It also fills in EXISTS, on which the questions and the storing depend.
    for (PlannedSet& s : sets) {
        if (!IsStandardSetName(s.name))
            return s.name + QStringLiteral(": ")
                   + GetLocalText(9192,
                                  QStringLiteral("The name of a standard set must be 1 to 4 letters or digits, and not MULT."));
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT StdFile FROM STDNAME WHERE StdFile = ?"), db::dbOpenSnapshot,
                                             0, {db::Variant(s.name)});
        s.exists = !rs.Eof();
        // The later SQL and the opening of the table use this name, so it is taken from the
        // database and not as typed.
        if (s.exists)
            s.name = rs.Value(0).nzString(); // the table's own spelling
        rs.Close();
        // A new set gets a table of its own name, so a name that some other table already has is
        // refused before anything is created.
        if (!s.exists && TableNameTaken(s.name))
            return s.name + GetLocalText(1494, QStringLiteral(" already exists."));
    }
    return QString();
}

// The fields a standard fills, in the order of their ordinals.
enum StoredField { sSex, sDistance, sEvent, sI_R, sLo_Age, sHi_Age, sScore, sEnglish, sEv_Spec, sBracket, sStoredFields };
using StandardFields = std::array<int, sStoredFields>;
// The names follow the order of StoredField; changing one list without the other would put values
// into the wrong columns.
StandardFields StandardOrdinals(const db::Recordset& rs)
{
    return FieldOrdinals<sStoredFields>(
        rs, {"Sex", "Distance", "Event", "I_R", "Lo_Age", "Hi_Age", "Score", "English", "Ev_Spec", "Bracket"});
}

// I_R is not taken from the file but derived from the event.
void StoreStandard(db::Recordset& rs, const StandardFields& f, const StandardTransferRow& r)
{
    rs.AddNew();
    rs.SetValue(f[sSex], db::Variant(r.Sex));
    rs.SetValue(f[sDistance], db::Variant(r.Distance));
    rs.SetValue(f[sEvent], db::Variant(int(r.Event)));
    rs.SetValue(f[sI_R], db::Variant(TransferKind(r.Event)));
    rs.SetValue(f[sLo_Age], db::Variant(int(r.Lo_Age)));
    rs.SetValue(f[sHi_Age], db::Variant(int(r.Hi_Age)));
    rs.SetValue(f[sScore], db::Variant(r.Score));
    rs.SetValue(f[sEnglish], db::Variant(r.English));
    rs.SetValue(f[sEv_Spec], db::Variant(r.Ev_Spec));
    rs.SetValue(f[sBracket], db::Variant(int(r.Bracket)));
    rs.Update();
}

} // namespace

// The layout counts as older when columns 55-56 hold KS and the digit in column 58 is below 4: 3
// is older, 4 is current. A header without KS there is read in the current layout.
bool IsOlderStandardsLayout(QByteArrayView header)
{
    return ColumnsText(header, 55, 56) == QLatin1String("KS") && WholeNumberOf(ColumnsText(header, 58, 58)) < 4;
}

StandardsFileValues ReadStandardsFileValues(const InterchangeFile& file)
{
    StandardsFileValues v;
    if (file.isEmpty())
        return v;
    v.olderLayout = IsOlderStandardsLayout(file.line(0));
    for (qsizetype i = 1; i < file.size() && v.firstLine == 0; ++i)
        if (file.code(i) == QLatin1String("I1"))
            v.firstLine = i;
    if (v.firstLine == 0)
        return v;
    const QByteArrayView line = file.line(v.firstLine);
    // Name and description moved between the layouts, while the grouping is read from the same
    // columns in both.
    v.setName = FieldText(line, v.olderLayout ? kOldStdFile : Col(layout::I1, "StdFile"));
    v.description = FieldText(line, v.olderLayout ? kOldDescript : Col(layout::I1, "Descript"));
    v.ageGroups = FieldText(line, Col(layout::I1, "AgeGroups"));
    return v;
}

// Stores the file's standards, the first set under SETNAME and further sets under the names their
// lines give. Lines that cannot be read are logged and counted without stopping the import.
TransferImportResult ImportStandardSets(const InterchangeFile& file, const QString& setName, TransferImportFeedback& feedback)
{
    TransferImportResult result;
    LoadEventCodeLetters();
    const StandardsFileValues first = ReadStandardsFileValues(file);
    if (first.firstLine == 0) {
        result.refusal = GetLocalText(10153, QStringLiteral("The selected file does not contain Standards."));
        return result;
    }
    ImportLog log;
    log.open();
    const QString notStandard = GetLocalText(10150, QStringLiteral("Not a standard (I1) line"));

    // Every line read and every set named before anything is written.
    std::vector<PlannedSet> sets;
    std::vector<ParsedStandard> rows;
    rows.reserve(std::size_t(file.size()));
    for (qsizetype i = 1; i < file.size(); ++i) {
        if (file.code(i) != QLatin1String("I1")) {
            log.writeLine(i, notStandard, file.text(i));
            ++result.leftOut;
            continue;
        }
        ParsedStandard p;
        p.line = i;
        StandardSetValues values;
        // An older line is rearranged before parsing, so ReadStandardI1 needs to know one layout
        // only. The log still gets the line as the file has it.
        const ParseOutcome outcome = ReadStandardI1(
            first.olderLayout ? CurrentLayoutOf(file.line(i)) : file.line(i).toByteArray(), p.row, values, p.division);
        if (!outcome.ok()) {
            log.writeLine(i, outcome.text(), file.text(i));
            ++result.leftOut;
            continue;
        }
        // The file's first set takes the name the user left; in the current layout a line that
        // names another set starts it (a set named again goes on where it was).
        if (sets.empty()) {
            // The new row's SET is already 0, the index this first entry gets.
            sets.push_back({setName, values.StdFile, first.description, first.ageGroups});
        } else if (!first.olderLayout && values.StdFile != sets[rows.back().set].fileName) {
            // The size of the list stands for not found. Lines naming A, A, B, A get the sets 0,
            // 0, 1, 0, so the return to A does not start a second set.
            std::size_t found = sets.size();
            for (std::size_t s = 0; s < sets.size(); ++s)
                if (sets[s].fileName == values.StdFile)
                    found = s;
            if (found == sets.size())
                sets.push_back({values.StdFile, values.StdFile, values.Descript, values.AgeGroups});
            p.set = found;
        } else {
            // Either the line names the same set as the row before it, or the layout is the older
            // one, where all rows belong to the first set.
            p.set = rows.back().set;
        }
        rows.push_back(std::move(p));
    }
    // An I1 line was found earlier, but all of them may have been left out since.
    if (rows.empty()) {
        result.refusal = GetLocalText(10153, QStringLiteral("The selected file does not contain Standards."));
        return result;
    }
    result.refusal = CheckSets(sets);
    if (!result.refusal.isEmpty())
        return result;
    // Asked before the transaction begins, so none is held open while the user decides.
    for (PlannedSet& s : sets)
        if (s.exists)
            s.replace = feedback.confirm(ReplaceQuestion(s.name, 6276, " Standards for "));

    // Taken from the file's first standard line and not from each set's own grouping.
    const bool divisions = first.ageGroups == QLatin1String("D");
    db::Transaction transaction(gDb);
    for (const PlannedSet& s : sets) {
        // An existing set keeps its STDNAME row. Its standards are deleted only if the user
        // agreed; otherwise the file's rows are added to them.
        if (s.exists) {
            if (s.replace)
                gDb.Execute(QStringLiteral("DELETE FROM ") + db::BracketName(s.name), db::dbFailOnError);
            continue;
        }
        gDb.Execute(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES (?, ?, ?, True)"),
                    db::dbFailOnError, {db::Variant(s.name), db::Variant(s.description), db::Variant(s.ageGroups)});
        if (!CreateStandardsTable(s.name))
            return result; // its message told why; the transaction takes the rows back
    }
    Progress progress(feedback, file.size() - 1);
    // The size of the list is no valid index, so the first row is sure to open its table.
    std::size_t open = sets.size();
    db::Recordset rs;
    StandardFields fields{};
    for (ParsedStandard& p : rows) {
        progress.at(p.line);
        // The table is changed only when the set changes. Ordinals belong to the table they were
        // looked up in, so they are fetched again with each one.
        if (p.set != open) {
            rs.Close();
            rs = gDb.OpenRecordset(sets[p.set].name, db::dbOpenTable);
            fields = StandardOrdinals(rs);
            open = p.set;
        }
        // Whether division codes count is the file's first line's grouping, for every set.
        TakeAges(file.line(p.line), divisions, p.row);
        // Without divisions the bracket is 0, whatever columns 17-22 hold. The ages above come
        // from the unconverted line, which works for both layouts because columns 13-20 lie before
        // the ones the conversion blanks.
        p.row.Bracket = divisions ? DivisionOf(p.division) : 0;
        StoreStandard(rs, fields, p.row);
        ++result.count;
    }
    rs.Close();
    // Until here a return or an exception would undo the deletions, the new sets and the rows
    // together; the imported flag is set only afterwards.
    transaction.commit();
    progress.done();
    result.imported = true;
    return result;
}

// An empty string means the file can be imported. The type in the header is not enough, since an
// export without records writes a header alone; one G1 line must follow.
QString RecordsFileRefusal(const InterchangeFile& file)
{
    if (file.isEmpty() || ColumnsText(file.line(0), 3, 4).trimmed() != QLatin1String("08"))
        return GetLocalText(10156, QStringLiteral("The selected file does not contain Records."));
    for (qsizetype i = 1; i < file.size(); ++i)
        if (file.code(i) == QLatin1String("G1"))
            return QString();
    return GetLocalText(10157, QStringLiteral("The selected file holds no records."));
}

// Stores the file's records under NAME and VENUE, which together identify a record file: the same
// name with another venue is a different one. Declining to replace ends the import with nothing
// stored and no refusal text.
TransferImportResult ImportRecordFile(const InterchangeFile& file, const QString& name, const QString& venue,
                                      TransferImportFeedback& feedback)
{
    TransferImportResult result;
    if (name.isEmpty() || name.size() > kRecordFileNameLength) {
        result.refusal = GetLocalText(10158, QStringLiteral("The name of a record file must be 1 to 15 characters."));
        return result;
    }
    result.refusal = RecordsFileRefusal(file);
    if (!result.refusal.isEmpty())
        return result;
    LoadEventCodeLetters();
    ImportLog log;
    log.open();
    struct ParsedRecord {
        qsizetype line = 0;
        RecordTransferRow row;
        TransferDivision division;
    };
    std::vector<ParsedRecord> rows;
    // A record normally takes two lines, so half the line count is about right: 201 lines reserve
    // 101 places.
    rows.reserve(std::size_t(file.size() / 2 + 1));
    qsizetype lastG1 = -1;
    const auto leaveOut = [&](qsizetype i, const QString& reason) {
        log.writeLine(i, reason, file.text(i));
        ++result.leftOut;
    };
    for (qsizetype i = 1; i < file.size(); ++i) {
        const QString code = file.code(i);
        if (code == QLatin1String("G2")) {
            // Only the line right after its G1 completes a record.
            if (lastG1 != i - 1) {
                // This also catches a second G2 after the same G1, and the G2 of a G1 that could
                // not be read.
                leaveOut(i, GetLocalText(10152, QStringLiteral("A G2 line without its G1 line")));
                continue;
            }
            // The last row is the matching record, because lastG1 is set only right after a row
            // was added.
            const ParseOutcome outcome = ReadRecordG2(file.line(i), rows.back().row);
            // A G2 that cannot be read is logged, but the record from its G1 stays in the list.
            if (!outcome.ok())
                leaveOut(i, outcome.text());
            continue;
        }
        if (code != QLatin1String("G1")) {
            leaveOut(i, GetLocalText(10151, QStringLiteral("Not a record (G1 or G2) line")));
            continue;
        }
        ParsedRecord p;
        p.line = i;
        const ParseOutcome outcome = ReadRecordG1(file.line(i), p.row, p.division);
        if (!outcome.ok()) {
            leaveOut(i, outcome.text());
            continue;
        }
        rows.push_back(std::move(p));
        lastG1 = i;
    }
    // The earlier check saw a G1 line, but not whether it could be read.
    if (rows.empty()) {
        result.refusal = GetLocalText(10157, QStringLiteral("The selected file holds no records."));
        return result;
    }

    db::Recordset files = gDb.OpenRecordset(QStringLiteral("SELECT Record FROM RECNAME WHERE Descript = ? AND OutDoor = ?"),
                                            db::dbOpenSnapshot, 0, {db::Variant(name), db::Variant(venue)});
    // Number 0 stands for no such record file, so stored numbers have to start above it.
    qint32 number = files.Eof() ? 0 : qint32(files.Value(0).nzLong());
    files.Close();
    const bool exists = number != 0;
    if (exists && !feedback.confirm(ReplaceQuestion(name, 1983, " Records for ")))
        return result;
    if (!exists) {
        db::Recordset top = gDb.OpenRecordset(QStringLiteral("SELECT MAX(Record) FROM RECNAME"), db::dbOpenSnapshot);
        // One above the highest number in use: after 12 comes 13.
        number = qint32(top.Value(0).nzLong()) + 1;
        top.Close();
    }
    // The record file in use goes only now that this one is written.
    if (gCurrentRecordFile != 0) {
        // The number and the recordset change together, as 0 means that no record file is in use.
        gCurrentRecordFile = 0;
        gRsRecords.Close();
    }

    db::Transaction transaction(gDb);
    // When replacing, the RECNAME row keeps its number and its grouping and only the records go. A
    // new file takes its grouping from the first record read.
    if (exists)
        gDb.Execute(QStringLiteral("DELETE FROM RECORDS WHERE RECORD = ?"), db::dbFailOnError, {db::Variant(number)});
    else
        gDb.Execute(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OutDoor) VALUES (?, ?, ?, ?)"),
                    db::dbFailOnError,
                    {db::Variant(number), db::Variant(name), db::Variant(rows.front().division.AgeGroups), db::Variant(venue)});
    Progress progress(feedback, file.size() - 1);
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("RECORDS"), db::dbOpenTable);
    // clang-format off
    enum { fRecord, fSex, fEvent, fDistance, fI_R, fAgeGroups, fLo_Age, fHi_Age, fScore, fTiming, fEvent_YM, fMark_YM,
           fRectext, fRec_Month, fRec_Day, fRec_Year, fEv_Spec, fBracket, fOut_Door, fAffiliation, fRelayNames, fCount };
    // These 21 names match the enumerators above one for one; the order is what ties each value to
    // its column.
    const auto f = FieldOrdinals<fCount>(rs, {"RECORD", "SEX", "EVENT", "DISTANCE", "I_R", "AGEGROUPS", "LO_AGE", "HI_AGE",
                                              "SCORE", "TIMING", "EVENT_YM", "MARK_YM", "RECTEXT", "REC_MONTH", "REC_DAY",
                                              "REC_YEAR", "EV_SPEC", "BRACKET", "OUT_DOOR", "AFFILIATION", "RELAYNAMES"});
    // clang-format on
    for (ParsedRecord& p : rows) {
        progress.at(p.line);
        const RecordTransferRow& r = p.row;
        // Decided for each record by its own grouping, unlike the standards import, where the
        // file's first line decides for all.
        const bool divisions = p.division.AgeGroups == QLatin1String("D");
        // OUT_DOOR is filled from VENUE below and not from the line, so the records agree with the
        // RECNAME row they belong to.
        const auto set = [&](int field, const db::Variant& v) { rs.SetValue(f[std::size_t(field)], v); };
        rs.AddNew();
        set(fRecord, db::Variant(number));
        set(fSex, db::Variant(r.Sex));
        set(fEvent, db::Variant(int(r.Event)));
        set(fDistance, db::Variant(r.Distance));
        set(fI_R, db::Variant(TransferKind(r.Event)));
        set(fAgeGroups, db::Variant(p.division.AgeGroups));
        set(fLo_Age, db::Variant(int(r.Lo_Age)));
        set(fHi_Age, db::Variant(int(r.Hi_Age)));
        set(fScore, db::Variant(r.Score));
        set(fTiming, db::Variant(r.Timing));
        set(fEvent_YM, db::Variant(r.Event_YM));
        set(fMark_YM, db::Variant(r.Mark_YM));
        set(fRectext, db::Variant(r.rectext));
        set(fRec_Month, db::Variant(r.Rec_Month));
        set(fRec_Day, db::Variant(r.Rec_Day));
        set(fRec_Year, db::Variant(r.Rec_Year));
        set(fEv_Spec, db::Variant(r.Ev_Spec));
        set(fBracket, db::Variant(divisions ? int(DivisionOf(p.division)) : 0));
        set(fOut_Door, db::Variant(venue));
        set(fAffiliation, db::Variant(r.Affiliation));
        set(fRelayNames, db::Variant(r.RelayNames));
        rs.Update();
        ++result.count;
    }
    rs.Close();
    // The deletion or the new RECNAME row takes effect together with the records, so a failure
    // part way leaves the stored record file as it was.
    transaction.commit();
    progress.done();
    result.imported = true;
    return result;
}

} // namespace ks
