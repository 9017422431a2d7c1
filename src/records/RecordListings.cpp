/*
 * Builds the records listing and the standards listing in the same steps: look up the heading row
 * of the file or set in use, open its rows as a sorted snapshot, rewrite a work table of the
 * report database from them, then write the report header and run the template. The database steps
 * run under the common error handler, and a false answer from it ends the listing at that step.
 * Rows are stored mostly as display text, with some plain numbers such as event code, distance and
 * ages beside it.
 */
#include "records/RecordListings.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "records/RecordsWindowParts.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

namespace ks {

namespace recordlistings {

// A text field of ROW, empty for Null and for a field the row lacks.
QString TextOf(const db::Recordset& row, const char* field)
{
    try {
        return row.Value(QLatin1String(field)).nzString();
    } catch (const db::EngineError&) {
        // Any engine error on the read ends here, so callers see an unreadable field as an empty
        // one.
        return QString();
    }
}

// Reads the field through its text, so number columns and text columns are handled alike, and the
// cast drops any fraction. A field the row lacks gives 0, which the listings also take as "no
// distance" and "no division".
qint32 NumberOf(const db::Recordset& row, const char* field)
{
    try {
        return qint32(ValText(row.Value(QLatin1String(field)).nzString()));
    } catch (const db::EngineError&) {
        return 0;
    }
}

// Sets FIELD of the work row; a field the work table lacks is passed over.
void Put(db::Recordset& work, const char* field, const db::Variant& value)
{
    try {
        work.SetValue(QLatin1String(field), value);
    } catch (const db::EngineError& e) {
        // 3265 is the engine's number for an item not found in a collection. Other errors are
        // thrown on and reach the Guard around the refill, which keeps a half-written row from
        // passing unnoticed.
        if (e.number() != 3265)
            throw;
    }
}

// The header's option text: the upper-case option, the direction letter, blanks to eight.
QString SortByText(bool worseThan)
{
    QString text = gOptRptUCase ? QStringLiteral("Y") : QStringLiteral("N");
    // With the option on and worseThan true the result is YW and six blanks; with both off it is N
    // and seven blanks.
    text += worseThan ? QStringLiteral("W") : QStringLiteral(" ");
    return text.leftJustified(8, QLatin1Char(' '));
}

void Run(const QString& title, const QString& sortBy, const char* templateName)
{
    WriteReportHeader(title, sortBy, QString(), QString(), QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/") + QLatin1String(templateName), {.title = title});
}

// Runs WORK; a failure goes to the common handler under SOURCE: true goes on, false leaves.
bool Guard(const QString& source, const std::function<void()>& work)
{
    return RunHandledStep(work, ReportFailureAs(source));
}

// Empties the work table TABLE of the report database and fills it anew through FILL, all in one
// transaction, under the handler as SOURCE; false when the handler gave up.
bool RefillWorkTable(const QString& source, const char* table, const std::function<void(db::Recordset&)>& fill)
{
    return Guard(source, [&] {
        // An exception from the delete or from fill leaves this block before commit is reached, so
        // the emptied table and the new rows stand or fall together.
        db::Transaction transaction(gRptDb);
        gRptDb.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(table));
        db::Recordset work = gRptDb.OpenRecordset(QString::fromLatin1(table), db::dbOpenTable);
        fill(work);
        // Closed while the transaction is still open, so that all work on the table lies before
        // the commit.
        work.Close();
        transaction.commit();
    });
}

} // namespace recordlistings

// The order of the tests matters. An event marked in points is settled before the distance is
// looked at, so its score is never formatted as a measure or a time; for the other events the
// distance alone decides between the two.
QString StoredMarkText(const db::Variant& score, int event, qint32 distance, const QString& unit, const QString& timing)
{
    const qint32 value = qint32(ValText(score.nzString()));
    if (value == 0)
        return QString();
    if (IsMarkedInPoints(event))
        return MarkToText(value);
    if (distance == 0)
        return unit == QLatin1String("E") ? FormatEnglish(value, false) : FormatMetric(value);
    QString text = FormatTime(value, false);
    if (timing == QLatin1String("H") && !text.isEmpty())
        text[text.size() - 1] = QLatin1Char('h');
    return text;
}

QString FourLegDistanceText(qint32 distance, int event, const QString& unit)
{
    // A fresh variable for each call, so a change made to the count during one call cannot carry
    // over to the next row.
    int legs = 4;
    return EventDistanceText(distance, event, unit, legs);
}

// Leaves early at each step that has nothing to go on with: no heading row and no records each
// give a message, and a step the handler gives up on ends the listing without a further one.
void RecordReport(int division)
{
    const QString source = QStringLiteral("basReport.RecordReport");
    QString title;
    // Set inside the guarded step and read after it, because a return inside the lambda would
    // leave only the lambda and not RecordReport.
    bool found = false;
    if (!recordlistings::Guard(source, [&] {
            // The file name is bound as a parameter, so a quote in it cannot break the statement.
            db::Recordset file = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME WHERE Record=?"), db::dbOpenSnapshot, 0,
                                                   db::Params{db::Variant(gCurrentRecordFile)});
            found = !file.Eof();
            if (found) {
                const QString venue = recordlistings::TextOf(file, "OUTDOOR");
                title = GetLocalText(3081, "RECORDS - ") + recordlistings::TextOf(file, "Descript") + QStringLiteral(" - ");
                if (venue == QLatin1String("O"))
                    title += GetLocalText(3079, " Outdoor");
                else if (venue == QLatin1String("I"))
                    title += GetLocalText(3080, " Indoor");
            }
            file.Close();
        }))
        return;
    if (!found) {
        ui::MsgBox(GetLocalText(3078, "Record File not found"), ui::vbOKOnly);
        return;
    }

    // Declared outside the guarded step because the refill further down still walks it.
    db::Recordset records;
    if (!recordlistings::Guard(source, [&] {
            QString sql = QStringLiteral("SELECT * FROM RECORDS WHERE RECORD=?");
            db::Params params{db::Variant(gCurrentRecordFile)};
            // 0 and below list every division. The division is added second because parameters are
            // matched to the question marks by position.
            if (division > 0) {
                sql += QStringLiteral(" AND BRACKET=?");
                params.add(db::Variant(division));
            }
            // The high age sorts before the low age: 11-14 comes before 13-14, and both come
            // before 15-16.
            sql += QStringLiteral(" ORDER BY EVENT, DISTANCE, SEX, I_R, HI_AGE, LO_AGE");
            records = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
        }))
        return;
    if (records.Eof()) {
        records.Close();
        ui::MsgBox(GetLocalText(3082, "No Records in selected Record File."), ui::vbOKOnly);
        return;
    }
    // Made after the message boxes and kept until the function returns, so it covers the refill
    // and the report run.
    ui::BusyCursor busy;
    if (division > 0)
        title += GetLocalText(3083, " for Age Division: ") + DivisionName(division);

    int written = 0;
    // The work table is refilled all at once: a failure leaves the last listing's rows.
    if (!recordlistings::RefillWorkTable(source, "RPTRECS", [&](db::Recordset& work) {
            for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
                const int event = recordlistings::NumberOf(records, "EVENT");
                const qint32 distance = recordlistings::NumberOf(records, "DISTANCE");
                const int low = recordlistings::NumberOf(records, "LO_AGE");
                const int high = recordlistings::NumberOf(records, "HI_AGE");
                const int bracket = recordlistings::NumberOf(records, "BRACKET");
                const QString grouping = recordlistings::TextOf(records, "AGEGROUPS");
                const QString divisionCode = recordlistings::TextOf(records, "DIVISION");
                work.AddNew();
                recordlistings::Put(work, "EVENT", recordsparts::EventName(event));
                recordlistings::Put(work, "INTEVENT", event);
                // The text is left empty for distance 0, while INTDIST below still gets the
                // number.
                recordlistings::Put(work, "DISTANCE",
                                    distance == 0
                                        ? QString()
                                        : FourLegDistanceText(distance, event, recordlistings::TextOf(records, "EVENT_YM")));
                recordlistings::Put(work, "INTDIST", distance);
                recordlistings::Put(work, "I_R", recordlistings::TextOf(records, "I_R"));
                recordlistings::Put(work, "SEX", recordlistings::TextOf(records, "SEX"));
                QString ageGroup;
                // The row's own AGEGROUPS value picks the label: D with a division number gives
                // the division's name, A gives the age range, and the rest take the stored
                // division code or else the word Open. A D row whose bracket is 0 falls through to
                // those last two cases. BRACKET is filled in the first case only.
                if (grouping == QLatin1String("D") && bracket != 0) {
                    ageGroup = DivisionName(bracket);
                    recordlistings::Put(work, "BRACKET", ageGroup);
                } else if (grouping == QLatin1String("A")) {
                    ageGroup = AgeGroupText(low * 100 + high);
                } else if (!divisionCode.isEmpty()) {
                    ageGroup = divisionCode;
                } else {
                    ageGroup = GetLocalText(605, "Open");
                }
                recordlistings::Put(work, "AGEGROUP", ageGroup);
                // Packs both ages into one number by which rows can be compared: 13 and 14 give
                // 1314, 0 and 99 give 99. It relies on the high age staying below 100.
                recordlistings::Put(work, "LO_HI", low * 100 + high);
                recordlistings::Put(work, "RECTEXT", recordlistings::TextOf(records, "RECTEXT"));
                recordlistings::Put(work, "RECDATE",
                                    DayMonthText(recordlistings::TextOf(records, "REC_DAY"),
                                                 recordlistings::TextOf(records, "REC_MONTH"),
                                                 recordlistings::TextOf(records, "REC_YEAR")));
                // Running events and relays are times whatever their code.
                const QString mark =
                    StoredMarkText(records.Value(QStringLiteral("SCORE")), distance != 0 ? kEventDash : event, distance,
                                   recordlistings::TextOf(records, "MARK_YM"), recordlistings::TextOf(records, "TIMING"));
                recordlistings::Put(work, "RECTIME", StripLeadingZeros(mark));
                recordlistings::Put(work, "AFFILIATION", recordlistings::TextOf(records, "AFFILIATION"));
                recordlistings::Put(work, "RELAYNAMES", recordlistings::TextOf(records, "RELAYNAMES"));
                recordlistings::Put(work, "EV_SPEC", recordlistings::TextOf(records, "EV_SPEC"));
                work.Update();
                // Counted after Update, so only rows that were stored are included.
                ++written;
            }
        }))
        return;
    records.Close();
    // The query did return rows, so a count of 0 means that no row was stored even though the
    // handler let the listing go on. The template is not run then.
    if (written == 0)
        return;
    recordlistings::Guard(source, [&] { recordlistings::Run(title, recordlistings::SortByText(false), "TFRecords.RPT"); });
}

// Differs from RecordReport in its source: the rows come from a table named after the set, and the
// grouping is read once from the set's heading row and not from each row. A set without rows ends
// the listing without a message and leaves the work table untouched.
void StandardsReport()
{
    const QString source = QStringLiteral("basReport.StandardsReport");
    QString title;
    QString grouping;
    bool found = false;
    if (!recordlistings::Guard(source, [&] {
            db::Recordset sets = gDb.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME WHERE StdFile=?"), db::dbOpenSnapshot, 0,
                                                   db::Params{db::Variant(gCurrentStandard)});
            found = !sets.Eof();
            if (found) {
                title = gCurrentStandard + GetLocalText(3092, " STANDARDS ") + QStringLiteral(" ")
                        + recordlistings::TextOf(sets, "Descript").trimmed();
                grouping = recordlistings::TextOf(sets, "AGEGROUPS");
            }
            sets.Close();
        }))
        return;
    if (!found) {
        ui::MsgBox(GetLocalText(3091, "Standard File not found"), ui::vbOKOnly);
        return;
    }
    // Has to come before the refill, which looks up the ages of each division in gBrackets.
    if (grouping == QLatin1String("D"))
        LoadBracketArray();

    db::Recordset standards;
    if (!recordlistings::Guard(source, [&] {
            // A table name cannot be bound as a parameter, so it goes into the statement text
            // through BracketName.
            standards = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + db::BracketName(gCurrentStandard)
                                              + QStringLiteral(" ORDER BY SEX, I_R, EVENT, DISTANCE, ENGLISH, HI_AGE, LO_AGE"),
                                          db::dbOpenSnapshot);
        }))
        return;
    if (standards.Eof()) {
        standards.Close();
        return;
    }
    ui::BusyCursor busy;
    if (!recordlistings::RefillWorkTable(source, "RPTTSTD", [&](db::Recordset& work) {
            for (standards.MoveFirst(); !standards.Eof(); standards.MoveNext()) {
                bool missing = false;
                for (const char* key : {"EVENT", "I_R", "DISTANCE", "SEX"})
                    missing = missing || standards.Value(QLatin1String(key)).isNull();
                // Rows with Null in one of the four key fields are left out. The test is for Null
                // only, so a field event with distance 0 passes.
                if (missing)
                    continue;
                const int event = recordlistings::NumberOf(standards, "EVENT");
                const qint32 distance = recordlistings::NumberOf(standards, "DISTANCE");
                const QString unit = recordlistings::TextOf(standards, "ENGLISH");
                const int bracket = recordlistings::NumberOf(standards, "BRACKET");
                const QString divisionCode = recordlistings::TextOf(standards, "DIVISION");
                int low = recordlistings::NumberOf(standards, "LO_AGE");
                const int high = recordlistings::NumberOf(standards, "HI_AGE");
                // low and shownHigh are the ages written to the work table. They start as the
                // row's own, and the division cases below replace one or both.
                int shownHigh = high;
                QString ageGroup;
                if (grouping == QLatin1String("D") && bracket > 0) {
                    ageGroup = DivisionName(bracket);
                    const int at = BracketIndex(bracket);
                    // A division number without an entry in gBrackets keeps the ages of the row.
                    if (at >= 0) {
                        low = gBrackets[size_t(at)].lowAge;
                        shownHigh = gBrackets[size_t(at)].highAge;
                    }
                } else if (grouping == QLatin1String("O") && !divisionCode.isEmpty()) {
                    ageGroup = divisionCode;
                    // One low age per division, so that its standards sort together.
                    low = 0;
                    // Adds up the character codes, so the code AB gives 65 + 66 = 131 on each of
                    // its rows. The cast matters for accented letters where char is signed: É
                    // counts as 201 and not as -55.
                    for (char c : divisionCode.toLatin1())
                        low += int(static_cast<unsigned char>(c));
                } else {
                    // Also taken by a D set's row without a division number and an O set's row
                    // without a division code; both are labelled by their ages.
                    ageGroup = AgeGroupText(low * 100 + high);
                }
                work.AddNew();
                recordlistings::Put(work, "STANDARD", gCurrentStandard);
                recordlistings::Put(work, "DISTANCE", FourLegDistanceText(distance, event, unit));
                recordlistings::Put(work, "EVENT", recordsparts::EventName(event));
                recordlistings::Put(work, "I_R", recordlistings::TextOf(standards, "I_R"));
                recordlistings::Put(work, "SEX", recordlistings::TextOf(standards, "SEX"));
                recordlistings::Put(work, "ENGLISH", unit);
                recordlistings::Put(work, "BRACKET", bracket);
                recordlistings::Put(work, "EV_SPEC", recordlistings::TextOf(standards, "EV_SPEC"));
                // No timing is passed, so a running standard is not marked as a hand time.
                recordlistings::Put(work, "SCORE",
                                    StoredMarkText(standards.Value(QStringLiteral("SCORE")), event, distance, unit));
                recordlistings::Put(work, "AGEGROUP", ageGroup);
                recordlistings::Put(work, "LO_AGE", low);
                recordlistings::Put(work, "HI_AGE", shownHigh);
                work.Update();
            }
        }))
        return;
    standards.Close();
    // The header gets the letter W when gStdBetterThan is off.
    recordlistings::Guard(source,
                          [&] { recordlistings::Run(title, recordlistings::SortByText(!gStdBetterThan), "TFStandards.RPT"); });
}

} // namespace ks
