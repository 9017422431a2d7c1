/*
 * Builds the D lines of one athlete from its rows in gRsExpAthlete and gRsExpAthInfo and hands
 * them to the writer. CV3AthDetailRecords seeks both rows, AthleteLines builds the lines in
 * memory, and they are then put one after another. D1 is made in any case, D2, D4, D6 and D7 need
 * full detail and an info row, and the others depend on their content. A long value is split
 * between its own field and a tail field, often on a later line, so the cut length must be the
 * same in both places and the order of lines matters to the reader.
 */
#include "interchange/AthleteRecords.h"

#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "data/GetOptions.h"
#include "interchange/ExportFields.h"
#include "interchange/ExportLookups.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Recordset.h"

#include <initializer_list>

namespace ks {

namespace {

using namespace layout;

// An athlete line holds one record, so a line break inside a value would split it in two.
QString Blanked(const QString& value)
{
    return LineBreaksToBlanks(value);
}

// Cut to WIDTH, then each line break as a bar, which the reader turns back into a line break.
QString Barred(const QString& value, int width)
{
    // The cut comes first because DCLine counts its tail from character 117 of the stored text.
    // Replacing first would turn each two-character break into one bar and shift the cut, so that
    // characters would appear in both lines.
    QString cut = value.left(width);
    cut.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    return cut;
}

// A row that was not found reads as empty text and so counts as blank.
bool AnyNonBlank(const FieldRow& row, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (!row.text(n).trimmed().isEmpty())
            return true;
    return false;
}

// 5 March 2012 gives "03052012"; null, empty and invalid values give empty text. With SKIPZERODATE
// the date 30 December 1899, the zero of the database's date type, is left out too.
QString Compact(const db::Variant& v, bool skipZeroDate)
{
    if (v.isNullOrEmpty())
        return QString();
    const QDate d = v.toDate();
    if (!d.isValid() || (skipZeroDate && d == QDate(1899, 12, 30)))
        return QString();
    return d.toString(QStringLiteral("MMddyyyy"));
}

InterchangeLine D1Line(qint32 key, const AthleteRows& r, const QDate& ageDate)
{
    InterchangeLine line = CodeLine("D1");
    const FieldRow& a = r.athlete;
    // Without an athlete row the line holds its code alone, not even the key.
    if (!a.found())
        return line;
    const QString last = a.text("Last");
    const QString first = a.text("First");
    const QString idNo = a.text("ID_NO");
    line.put(Col(D1, "Sex"), a.text("Sex"));
    line.put(Col(D1, "Athlete"), QString::number(key));
    line.put(Col(D1, "Last"), last.left(15));
    line.put(Col(D1, "First"), first.left(12));
    line.put(Col(D1, "Initial"), a.text("Initial"));
    line.put(Col(D1, "IdNo"), Blanked(idNo).left(12));
    const db::Variant compNo = a.value("Comp_No");
    if (!compNo.isNullOrEmpty())
        line.put(Col(D1, "CompNo"), QString::number(compNo.toInt64()));
    const db::Variant birth = a.value("Birth");
    const bool hasBirth = !birth.isNullOrEmpty() && birth.toDate().isValid();
    if (hasBirth)
        line.put(Col(D1, "Birth"), FormatExportDate(birth.toDate()));
    // Age is 0 when the birth date or the reference date is missing; the field is written even
    // then.
    const int age = hasBirth && HoldsDate(ageDate) ? AgeOnDate(birth.toDate(), ageDate) : 0;
    line.put(Col(D1, "Age"), QString::number(age));
    const QString cls = a.text("Class");
    const QString group = a.text("Group");
    line.put(Col(D1, "Class"), cls.left(2));
    line.put(Col(D1, "Group"), group.left(2));
    if (r.info.found()) {
        const QString state = r.info.text("State");
        // The city is cut at 20 characters and its rest goes to D6. An export without full detail
        // has no D6 and so carries the first 20 only.
        line.put(Col(D1, "City"), Blanked(r.info.text("City")).left(20));
        line.put(Col(D1, "State"), state.left(2));
        PutPart(line, Col(D1, "State+"), state, 3);
    }
    // Class holds two characters, so a code such as "ABC" is written as "AB" with "C" in Class+.
    // Group is split in the same way below.
    if (cls.trimmed().size() == 3)
        PutPart(line, Col(D1, "Class+"), cls.trimmed(), 3);
    if (a.value("Inactive").nzBool())
        line.put(Col(D1, "InactiveMark"), QStringLiteral("X"));
    // The number is the position, counted from 1, where the tail begins: Last took characters 1 to
    // 15, so its tail starts at 16, and that of First at 13 after 12.
    PutPart(line, Col(D1, "Last+"), last, 16);
    PutPart(line, Col(D1, "First+"), first, 13);
    line.put(Col(D1, "SubGr"), a.text("SubGr"));
    if (group.trimmed().size() == 3)
        PutPart(line, Col(D1, "Group+"), group.trimmed(), 3);
    PutTailPastStored(line, Col(D1, "IdNo+"), idNo, 12);
    return line;
}

InterchangeLine D2Line(const FieldRow& i)
{
    InterchangeLine line = CodeLine("D2");
    line.put(Col(D2, "Addr"), Blanked(i.text("Addr")).left(25));
    line.put(Col(D2, "SecAddr"), Blanked(i.text("SecAddr")).left(25));
    line.put(Col(D2, "ZIP"), i.text("ZIP"));
    line.put(Col(D2, "Cntry"), i.text("Cntry").left(3));
    line.put(Col(D2, "DayP1"), Blanked(i.text("DayP1")).left(12));
    line.put(Col(D2, "EveP1"), Blanked(i.text("EveP1")).left(12));
    line.put(Col(D2, "faxP1"), i.text("FaxP1").left(12));
    return line;
}

InterchangeLine D4Line(const AthleteRows& r)
{
    InterchangeLine line = CodeLine("D4");
    const FieldRow& a = r.athlete;
    const QString reg2 = a.text("REG2");
    line.put(Col(D4, "DayP2"), Blanked(r.info.text("DayP2")).left(12));
    line.put(Col(D4, "Reg2"), reg2.left(12));
    line.put(Col(D4, "Reg3"), a.text("REG3"));
    line.put(Col(D4, "Prev_Yr"), a.text("PREV_YR"));
    line.put(Col(D4, "Curr_Yr"), a.text("CURR_YR"));
    PutTailPastStored(line, Col(D4, "Reg2+"), reg2, 12);
    // The registration date comes from the info row, the joining dates from the athlete row. Only
    // the latter two leave out the zero date.
    line.put(Col(D4, "RegDate"), Compact(r.info.value("RegDate"), false));
    line.put(Col(D4, "DateClubJoined"), Compact(a.value("DateClubJoined"), true));
    line.put(Col(D4, "DateGroupJoined"), Compact(a.value("DateGroupJoined"), true));
    return line;
}

InterchangeLine D6Line(const FieldRow& i)
{
    InterchangeLine line = CodeLine("D6");
    line.put(Col(D6, "City2"), Blanked(i.text("City2")));
    line.put(Col(D6, "State2"), i.text("State2"));
    line.put(Col(D6, "Zip2"), i.text("ZIP2"));
    line.put(Col(D6, "Cntry2"), i.text("Cntry2").left(3));
    line.put(Col(D6, "Addr2"), Blanked(i.text("Addr2")));
    PutTailPastStored(line, Col(D6, "City+"), i.text("City"), 20);
    return line;
}

InterchangeLine D7Line(const FieldRow& i)
{
    InterchangeLine line = CodeLine("D7");
    // The captions belong to the database, not to the athlete, so the same ones go out with each
    // athlete. The other two are in DC.
    line.put(Col(D7, "CusPrompt3"), gCusPrompts[2].left(20));
    line.put(Col(D7, "CusValue3"), i.text("CusValue3"));
    line.put(Col(D7, "Mailto"), Blanked(i.text("MailTo")).left(30));
    // Blanked before counting, as in D2Line, so that the head there and the tail here are cut from
    // the same text. The lengths 25 and 12 must match the cuts in D2Line.
    PutTailPast(line, Col(D7, "Addr+"), Blanked(i.text("Addr")), 25);
    PutTailPast(line, Col(D7, "SecAddr+"), Blanked(i.text("SecAddr")), 25);
    PutTailPast(line, Col(D7, "EveP1+"), Blanked(i.text("EveP1")), 12);
    PutTailPast(line, Col(D7, "DayP1+"), Blanked(i.text("DayP1")), 12);
    PutTailPast(line, Col(D7, "faxP1+"), i.text("FaxP1"), 12);
    PutTailPast(line, Col(D7, "Mailto+"), Blanked(i.text("MailTo")), 30);
    return line;
}

InterchangeLine D8Line(const FieldRow& i)
{
    InterchangeLine line = CodeLine("D8");
    line.put(Col(D8, "DoctorName"), i.text("DoctorName"));
    line.put(Col(D8, "DoctorPhone"), i.text("DoctorPhone"));
    line.put(Col(D8, "EmerContact"), i.text("EmerContact"));
    line.put(Col(D8, "EmerPhone"), i.text("EmerPhone"));
    return line;
}

InterchangeLine D9Line(const FieldRow& i)
{
    InterchangeLine line = CodeLine("D9");
    const QString email = i.text("EMail");
    line.put(Col(D9, "EveP2"), Blanked(i.text("EveP2")));
    line.put(Col(D9, "FaxP2"), i.text("FaxP2"));
    line.put(Col(D9, "EMail"), Blanked(email).left(36));
    line.put(Col(D9, "Email2"), Blanked(i.text("EMail2")).left(36));
    // Takes up after the 36 characters of EMail; DGLine goes on after character 40. An address of
    // 45 characters thus ends in DG, and the reader joins the three parts in that order.
    PutTailPast(line, Col(D9, "EMail+"), email, 36);
    return line;
}

InterchangeLine MedicalLine(const char* code, const LineField& field, const QString& text)
{
    InterchangeLine line = CodeLine(code);
    // DA and DB differ just in code and field, so FIELD must belong to the line CODE names. What
    // lies past 116 characters goes to DC.
    line.put(field, Barred(text, 116));
    return line;
}

InterchangeLine DCLine(const FieldRow& i)
{
    InterchangeLine line = CodeLine("DC");
    line.put(Col(DC, "CusPrompt1"), gCusPrompts[0].left(20));
    line.put(Col(DC, "CusValue1"), i.text("CusValue1"));
    line.put(Col(DC, "CusPrompt2"), gCusPrompts[1].left(20));
    line.put(Col(DC, "CusValue2"), i.text("CusValue2"));
    line.put(Col(DC, "SecondaryFirst2"), i.text("SecondaryFirst2"));
    PutTailPastStored(line, Col(DC, "MedCondition+"), i.text("MedCondition"), 116);
    PutTailPastStored(line, Col(DC, "Medication+"), i.text("Medication"), 116);
    return line;
}

InterchangeLine DDLine(const FieldRow& i)
{
    InterchangeLine line = CodeLine("DD");
    line.put(Col(DD, "PrimaryLast"), i.text("PrimaryLast"));
    line.put(Col(DD, "PrimaryFirst1"), i.text("PrimaryFirst1"));
    line.put(Col(DD, "PrimaryFirst2"), i.text("PrimaryFirst2"));
    line.put(Col(DD, "SecondaryLast"), i.text("SecondaryLast"));
    line.put(Col(DD, "SecondaryFirst1"), i.text("SecondaryFirst1"));
    return line;
}

InterchangeLine DELine(const AthleteRows& r)
{
    InterchangeLine line = CodeLine("DE");
    const FieldRow& i = r.info;
    line.put(Col(DE, "MailTo2"), i.text("MailTo2"));
    line.put(Col(DE, "SecAddr2"), Blanked(i.text("SecAddr2")));
    // DayP2 was cut at 12 in D4 and EMail2, below, at 36 in D9.
    PutTailPast(line, Col(DE, "DayP2+"), i.text("DayP2"), 12);
    line.put(Col(DE, "Pref"), r.athlete.text("Pref"));
    PutTailPast(line, Col(DE, "Email2+"), i.text("EMail2"), 36);
    return line;
}

InterchangeLine DGLine(const FieldRow& i)
{
    InterchangeLine line = CodeLine("DG");
    line.put(Col(DG, "CellP1"), Blanked(i.text("CellP1")));
    line.put(Col(DG, "EveP1P2"), Blanked(i.text("EveP1P2")));
    line.put(Col(DG, "CellP2"), Blanked(i.text("CellP2")));
    line.put(Col(DG, "CellP1P2"), Blanked(i.text("CellP1P2")));
    line.put(Col(DG, "EveP2P2"), Blanked(i.text("EveP2P2")));
    PutTailPast(line, Col(DG, "EMail+"), i.text("EMail"), 40);
    return line;
}

InterchangeLine DHLine(const FieldRow& i)
{
    InterchangeLine line = CodeLine("DH");
    line.put(Col(DH, "Email1P2"), Blanked(i.text("EMail1P2")).left(40));
    line.put(Col(DH, "Email2P2"), Blanked(i.text("EMail2P2")).left(40));
    line.put(Col(DH, "CellP2P2"), Blanked(i.text("CellP2P2")));
    PutTailPast(line, Col(DH, "Email1P2+"), i.text("EMail1P2"), 40);
    return line;
}

InterchangeLine DILine(const FieldRow& i)
{
    InterchangeLine line = CodeLine("DI");
    line.put(Col(DI, "Middle"), i.text("Middle"));
    line.put(Col(DI, "CellAthlete"), i.text("CellAthlete"));
    line.put(Col(DI, "EmailAthlete"), i.text("EMailAthlete"));
    PutTailPast(line, Col(DI, "Email2P2+"), i.text("EMail2P2"), 40);
    return line;
}

// Trimmed first, so trailing blanks alone do not cause a tail line to be written.
bool Longer(const FieldRow& i, const char* name, int n)
{
    return i.text(name).trimmed().size() > n;
}

// The lines after D7, each written only when its condition holds.
void AddOptionalLines(std::vector<InterchangeLine>& lines, const AthleteRows& r)
{
    // The order below must stay: the reader appends tails to what earlier lines set. DA and DB
    // come before DC, D9 before DE and DG, and DH before DI.
    const FieldRow& i = r.info;
    if (AnyNonBlank(i, {"DoctorName", "DoctorPhone", "EmerContact", "EmerPhone", "EveP2"}))
        lines.push_back(D8Line(i));
    if (AnyNonBlank(i, {"DayP2", "EveP2", "FaxP2", "EMail", "EMail2"}))
        lines.push_back(D9Line(i));
    if (AnyNonBlank(i, {"MedCondition"}))
        lines.push_back(MedicalLine("DA", Col(DA, "MedCondition"), i.text("MedCondition")));
    if (AnyNonBlank(i, {"Medication"}))
        lines.push_back(MedicalLine("DB", Col(DB, "Medication"), i.text("Medication")));
    // One caption in the database is enough to give each athlete with full detail a DC line, even
    // with no custom values, so the captions reach the importing side.
    const bool captions =
        !gCusPrompts[0].trimmed().isEmpty() || !gCusPrompts[1].trimmed().isEmpty() || !gCusPrompts[2].trimmed().isEmpty();
    if (captions || AnyNonBlank(i, {"CusValue1", "CusValue2", "CusValue3", "SecondaryFirst2"})
        || i.text("MedCondition").size() > 116 || i.text("Medication").size() > 116)
        lines.push_back(DCLine(i));
    if (AnyNonBlank(i, {"PrimaryLast", "PrimaryFirst1", "PrimaryFirst2", "SecondaryLast", "SecondaryFirst1"}))
        lines.push_back(DDLine(i));
    // The limits repeat the cuts of D4Line and D9Line: a DayP2 of 13 characters needs a DE line
    // for its last one, even when the other fields are blank.
    if (AnyNonBlank(i, {"MailTo2", "SecAddr2"}) || AnyNonBlank(r.athlete, {"Pref"}) || Longer(i, "DayP2", 12)
        || Longer(i, "EMail2", 36))
        lines.push_back(DELine(r));
    if (AnyNonBlank(i, {"CellP1", "EveP1P2", "CellP2", "CellP1P2", "EveP2P2"}) || Longer(i, "EMail", 40))
        lines.push_back(DGLine(i));
    if (AnyNonBlank(i, {"EMail1P2", "EMail2P2", "CellP2P2", "EveP2P2"}))
        lines.push_back(DHLine(i));
    if (AnyNonBlank(i, {"Middle", "CellAthlete", "EMailAthlete"}) || Longer(i, "EMail2P2", 40))
        lines.push_back(DILine(i));
}

} // namespace

// Keeps a pointer to the recordset, not a copy of the row. The recordset must outlive this object,
// and moving it changes what is read here. A closed recordset, or one without a current row,
// leaves the pointer null.
FieldRow::FieldRow(const db::Recordset& rs)
{
    if (rs.IsOpen() && !rs.Eof() && !rs.Bof())
        rs_ = &rs;
}

QString FieldRow::text(const char* name) const
{
    return value(name).nzString();
}

// A row that was not found gives null for each name, so the line builders can read fields without
// checking first.
db::Variant FieldRow::value(const char* name) const
{
    return rs_ ? rs_->Value(QString::fromLatin1(name)) : db::Variant::null();
}

// Both results read through the shared export recordsets, so they hold until the next seek; build
// the lines of one athlete before seeking another. Either row may be missing without the other.
AthleteRows SeekAthleteRows(qint32 athlete)
{
    AthleteRows rows;
    if (SeekKey(gRsExpAthInfo, athlete))
        rows.info = FieldRow(gRsExpAthInfo);
    if (SeekKey(gRsExpAthlete, athlete))
        rows.athlete = FieldRow(gRsExpAthlete);
    return rows;
}

std::vector<InterchangeLine> AthleteLines(qint32 athlete, const AthleteRows& rows, bool fullDetail, const QDate& ageDate)
{
    std::vector<InterchangeLine> lines;
    lines.push_back(D1Line(athlete, rows, ageDate));
    // An athlete without an info row gets D1 alone even when full detail is asked for, so its
    // Reg2, Pref and joining dates are not written.
    if (!fullDetail || !rows.info.found())
        return lines;
    lines.push_back(D2Line(rows.info));
    lines.push_back(D4Line(rows));
    lines.push_back(D6Line(rows.info));
    lines.push_back(D7Line(rows.info));
    AddOptionalLines(lines, rows);
    return lines;
}

bool CV3AthDetailRecords(qint32 athlete, InterchangeWriter& writer, bool fullDetail, const QDate& ageDate)
{
    // The lines are complete before the first is put. When a put fails the rest is dropped, but
    // the lines before it have already gone to the writer.
    for (InterchangeLine& line : AthleteLines(athlete, SeekAthleteRows(athlete), fullDetail, ageDate))
        if (!writer.put(line))
            return false;
    return true;
}

} // namespace ks
