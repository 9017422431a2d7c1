/*
 * Converts record and standard rows to the fixed-column G1, G2 and I1 lines and back. The leading
 * event and division columns go through shared helpers, so a change there affects both kinds of
 * line and must be made on the writing and the reading side together. ReadRecordG1() and
 * ReadStandardI1() fill local copies and hand them over only when the reader reports no failure.
 * They leave Bracket at 0 and return what the line says of the division in a TransferDivision, for
 * the caller to match.
 */
#include "interchange/TransferLines.h"

#include "core/Ages.h"
#include "core/EventCodes.h"
#include "core/EventKinds.h"
#include "data/ResultKinds.h"
#include "interchange/FieldReader.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"

#include <cstdlib>

namespace ks {

namespace {

using namespace layout;

// Columns 3-16 of either line: class, sex, distance, letter, age grouping and age range. The
// field tables of G1 and I1 agree on them.
void PutEventColumns(InterchangeLine& line, const TransferMark& row, const QString& ageGroups)
{
    line.put(Col(G1, "Class"), EventClassLetter(row.Distance, row.Event));
    // F goes out as W, and SexRead() turns it back into F; other values are written unchanged.
    line.put(Col(G1, "Sex"), row.Sex == QLatin1String("F") ? QStringLiteral("W") : row.Sex);
    line.put(Col(G1, "Distance"), TransferDistanceText(row.Distance, row.Event));
    line.put(Col(G1, "Event"), EventCodeLetter(row.Event));
    line.put(Col(G1, "AgeGroups"), ageGroups);
    // An open range, 0 to 0 or 0 to 99, is written as " 099". Others get two digits for each age:
    // 35 to 39 becomes "3539", and 0 to 8 becomes "0008".
    if (row.Lo_Age == 0 && (row.Hi_Age == 0 || row.Hi_Age == 99))
        line.put(13, 16, QStringLiteral(" 099"));
    else
        line.put(13, 16,
                 QStringLiteral("%1%2").arg(row.Lo_Age, 2, 10, QLatin1Char('0')).arg(row.Hi_Age, 2, 10, QLatin1Char('0')));
}

// The division code of columns 17-22 (and " 099" over the ages) when the division is loaded;
// the abbreviation goes to ABBR (columns that differ between the two lines).
void PutDivision(InterchangeLine& line, int bracket, bool written, int abbrFirst)
{
    // This must run after PutEventColumns(), because a division found here replaces the ages
    // already in columns 13-16. Without one the ages stay, the code columns get a filler and the
    // abbreviation is not written.
    const int row = written ? BracketIndex(bracket) : -1; // no division (0) has no row
    if (row < 0) {
        line.put(Col(G1, "BracketCode"), QStringLiteral(" 099YY"));
        return;
    }
    // Columns 17-22 hold six characters, so only the end of the export code is used.
    line.put(Col(G1, "BracketCode"), BracketExportCode(row).right(6));
    line.put(abbrFirst, abbrFirst + 2, gBrackets[std::size_t(row)].abbr);
    line.put(13, 16, QStringLiteral(" 099"));
}

QString SexRead(const QString& letter)
{
    // Every letter other than B and M, a blank included, is read as F.
    return (letter == QLatin1String("B") || letter == QLatin1String("M")) ? QStringLiteral("M") : QStringLiteral("F");
}

// Columns 3-22 back, and the division's values; the "D" ages from the division code.
void ReadEventColumns(FieldReader& r, TransferMark& row, TransferDivision& division)
{
    row.Sex = SexRead(r.text(Col(G1, "Sex")));
    row.Event = qint16(EventCodeFromLetter(r.text(Col(G1, "Event"))));
    const LineField& distance = Col(G1, "Distance");
    const qint32 whole = r.longValue(distance);
    // Mile run distances are stored in tenths, the reverse of TransferDistanceText(): "1.5" has a
    // whole part below 10, so it is read again with one decimal and becomes 15.
    row.Distance = (row.Event == kEventMileRun && whole < 10) ? r.longValue(distance, 1) : whole;
    division.AgeGroups = r.text(Col(G1, "AgeGroups"));
    division.BracketCode = r.text(Col(G1, "BracketCode"));
    division.BracketNumber = r.text(Col(G1, "Bracket"));
    // The raw columns keep their blanks, so each age stays in its two places: " 099" splits into "
    // 0" and "99", giving 0 and 99.
    const QString ages =
        division.AgeGroups == QLatin1String("D") ? division.BracketCode : r.raw(Col(G1, "Lo_Age")) + r.raw(Col(G1, "Hi_Age"));
    row.Lo_Age = qint16(WholeNumberOf(ages.left(2)));
    row.Hi_Age = qint16(WholeNumberOf(ages.mid(2, 2)));
}

qint32 ScoreRead(FieldReader& r, const LineField& f, qint32 distance)
{
    // Marks of events without a distance are stored as negative hundredths. TransferMarkText()
    // drops the sign, so -1234 is written as "12.34" and the minus is put back here. DISTANCE must
    // therefore be read from the line before the score.
    return distance == 0 ? -r.longValue(f, 2) : r.plainMark(f, false);
}

} // namespace

QString EventClassLetter(qint32 distance, int event)
{
    // The distance decides first; the event number matters only when there is none.
    if (distance > 0)
        return QStringLiteral("T");
    return event <= kLastRelayEvent ? QStringLiteral("F") : QStringLiteral("M");
}

QString TransferDistanceText(qint32 distance, int event)
{
    if (event != kEventMileRun)
        return QString::number(distance);
    // The stored value is in tenths: 10 gives "1" and 15 gives "1.5".
    if (distance % 10 == 0)
        return QString::number(distance / 10);
    return QStringLiteral("%1.%2").arg(distance / 10).arg(std::abs(distance % 10));
}

QString TransferMarkText(qint32 score)
{
    // The value is widened before the sign is dropped, since the lowest qint32 has no positive
    // counterpart. The hundredths are padded to two digits, so 5 gives "0.05".
    const qint64 a = std::llabs(qint64(score));
    return QStringLiteral("%1.%2").arg(a / 100).arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

QString TransferKind(int event)
{
    return IsRelayEvent(event) ? QString(kKindRelay) : QString(kKindIndividual);
}

void RecordLines(const RecordTransferRow& row, const RecordFileValues& file, InterchangeLine& g1, InterchangeLine& g2)
{
    // Both lines are started afresh, so nothing of an earlier row remains when the caller reuses
    // them.
    g1 = InterchangeLine();
    g1.put(1, 2, QStringLiteral("G1"));
    PutEventColumns(g1, row, file.AgeGroups);
    PutDivision(g1, row.Bracket, true, Col(G1, "Abbr").first);
    g1.put(Col(G1, "Event_YM"), row.Event_YM);
    g1.put(Col(G1, "Record"), QString::number(file.Record).left(1));
    g1.put(Col(G1, "Descript"), file.Descript);
    g1.put(Col(G1, "Score"), TransferMarkText(row.Score));
    g1.put(Col(G1, "Timing"), row.Timing);
    g1.put(Col(G1, "Mark_YM"), row.Mark_YM);
    g1.put(Col(G1, "rectext"), row.rectext);
    g1.put(Col(G1, "Rec_Month"), row.Rec_Month);
    g1.put(Col(G1, "Rec_Day"), row.Rec_Day);
    // The year is split over two fields: "1998" puts "98" here and "19" in Rec_Year+. A year that
    // is not four characters long leaves the century blank.
    g1.put(Col(G1, "Rec_Year"), row.Rec_Year.right(2));
    if (row.Rec_Year.size() == 4)
        g1.put(Col(G1, "Rec_Year+"), row.Rec_Year.left(2));
    g1.put(96, 96, QString::number(row.Bracket)); // a two-digit id leaves its first digit
    g1.put(Col(G1, "Out_Door"), row.Out_Door);
    g1.put(Col(G1, "Ev_Spec"), row.Ev_Spec);
    g2 = InterchangeLine();
    g2.put(1, 2, QStringLiteral("G2"));
    g2.put(Col(G2, "Affiliation"), row.Affiliation);
    g2.put(Col(G2, "RelayNames"), row.RelayNames);
}

bool WriteRecordLines(const RecordTransferRow& row, const RecordFileValues& file, InterchangeWriter& writer)
{
    InterchangeLine g1, g2;
    RecordLines(row, file, g1, g2);
    // G1 goes first, and G2 is not tried when G1 fails. A false result can therefore mean that G1
    // was written without its G2.
    return writer.put(g1) && writer.put(g2);
}

InterchangeLine StandardLine(const StandardTransferRow& row, const StandardSetValues& set)
{
    InterchangeLine line;
    line.put(1, 2, QStringLiteral("I1"));
    PutEventColumns(line, row, set.AgeGroups);
    // A set with age grouping "A" gets the filler in the division columns even when the row has a
    // division, so its ages stay in the line.
    PutDivision(line, row.Bracket, set.AgeGroups != QLatin1String("A"), Col(I1, "WrittenAbbr").first);
    line.put(Col(I1, "English"), row.English);
    line.put(Col(I1, "Ev_Spec"), row.Ev_Spec);
    line.put(Col(I1, "StdFile"), set.StdFile);
    line.put(Col(I1, "Score"), TransferMarkText(row.Score));
    line.put(Col(I1, "English+"), row.English);
    line.put(Col(I1, "Descript"), set.Descript);
    return line;
}

bool WriteStandardLine(const StandardTransferRow& row, const StandardSetValues& set, InterchangeWriter& writer)
{
    InterchangeLine line = StandardLine(row, set);
    return writer.put(line);
}

ParseOutcome ReadRecordG1(QByteArrayView line, RecordTransferRow& row, TransferDivision& division)
{
    FieldReader r(line);
    // The copy starts from the caller's row, so fields a G1 line does not carry, such as
    // Affiliation, keep their values.
    RecordTransferRow out = row;
    TransferDivision d;
    ReadEventColumns(r, out, d);
    d.NewBracketAbbr = r.text(Col(G1, "Abbr"));
    // The number in the file is not taken as the row's division; it is passed on as text in
    // division.BracketNumber.
    out.Bracket = 0;
    out.Event_YM = r.text(Col(G1, "Event_YM"));
    out.Score = ScoreRead(r, Col(G1, "Score"), out.Distance);
    out.Timing = r.text(Col(G1, "Timing"));
    out.Mark_YM = r.text(Col(G1, "Mark_YM"));
    out.rectext = r.text(Col(G1, "rectext"));
    out.Rec_Month = r.text(Col(G1, "Rec_Month"));
    out.Rec_Day = r.text(Col(G1, "Rec_Day"));
    // The century comes first, so "19" and "98" make "1998"; with a blank century the trim leaves
    // "98".
    out.Rec_Year = (r.text(Col(G1, "Rec_Year+")) + r.text(Col(G1, "Rec_Year"))).trimmed();
    out.Out_Door = r.text(Col(G1, "Out_Door"));
    out.Ev_Spec = r.text(Col(G1, "Ev_Spec")); // the note keeps the blanks of its columns
    // After a failed field the caller's row and division are both unchanged, and the outcome tells
    // why.
    if (r.ok()) {
        row = std::move(out);
        division = std::move(d);
    }
    return r.outcome();
}

ParseOutcome ReadRecordG2(QByteArrayView line, RecordTransferRow& row)
{
    FieldReader r(line);
    // Unlike the G1 reader, this writes straight into the caller's row, whatever the outcome. It
    // sets only these two fields, so it can complete a row that ReadRecordG1() has filled.
    row.Affiliation = r.text(Col(G2, "Affiliation"));
    row.RelayNames = r.text(Col(G2, "RelayNames"));
    return r.outcome();
}

ParseOutcome ReadStandardI1(QByteArrayView line, StandardTransferRow& row, StandardSetValues& set, TransferDivision& division)
{
    FieldReader r(line);
    StandardTransferRow out = row;
    TransferDivision d;
    ReadEventColumns(r, out, d);
    // A new division's abbreviation where a reader looks for it, else where this writer puts it.
    d.NewBracketAbbr = r.text(Col(I1, "Abbr"));
    if (d.NewBracketAbbr.isEmpty())
        d.NewBracketAbbr = r.text(Col(I1, "WrittenAbbr"));
    out.Bracket = 0;
    out.English = r.text(Col(I1, "English"));
    out.Ev_Spec = r.text(Col(I1, "Ev_Spec")); // the note keeps the blanks of its columns
    out.Score = ScoreRead(r, Col(I1, "Score"), out.Distance);
    // Row, set and division change together or not at all, so after a refused line the caller
    // still has the values of the one before.
    if (r.ok()) {
        row = std::move(out);
        set = {d.AgeGroups, r.text(Col(I1, "StdFile")), r.text(Col(I1, "Descript"))};
        division = std::move(d);
    }
    return r.outcome();
}

} // namespace ks
