// The athlete lines D1 to DI: the first line's identity and the detail lines, whose long fields
// continue in the tails of later lines.
#include "interchange/FieldReader.h"
#include "interchange/FileDates.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

using namespace layout;

// Undoes what Barred does in the export: "asthma|inhaler" comes back as two lines.
QString MedicalText(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

void ReadD1(FieldReader& r, ImpAthlete& a, const ParseOptions& options)
{
    const QString sex = r.text(Col(D1, "Sex"));
    // A value other than M or B, a blank included, becomes F, so Sex is M or F after this line.
    // The look-up of stored athletes compares it exactly.
    a.Sex = (sex == QLatin1String("M") || sex == QLatin1String("B")) ? QStringLiteral("M") : QStringLiteral("F");
    r.into(a.Last, Col(D1, "Last"));
    // The order of the two calls matters: into sets the field and append adds the tail. The export
    // puts the first 15 characters of a last name in Last, so a name of 17 has its last two in
    // Last+.
    r.append(a.Last, Col(D1, "Last+"));
    r.into(a.First, Col(D1, "First"));
    r.append(a.First, Col(D1, "First+"));
    r.into(a.Initial, Col(D1, "Initial"));
    r.into(a.IdNo, Col(D1, "IdNo"));
    r.append(a.IdNo, Col(D1, "IdNo+"));
    // Trimmed only when both parts are joined; trimming the first part alone could lose a blank
    // that belongs inside the number.
    a.IdNo = std::move(a.IdNo).trimmed();
    // 0 stands for no number: AddNewAthlete and UpdateCompetitorNumber both pass over it, so
    // switching the option off leaves stored numbers alone.
    a.CompNo = options.includeCompNo ? r.longValue(Col(D1, "CompNo")) : 0;
    a.Birth = FileDateValue(r.text(Col(D1, "Birth")));
    a.Age = r.integer(Col(D1, "Age"));
    r.into(a.Class, Col(D1, "Class"));
    r.append(a.Class, Col(D1, "Class+"));
    r.into(a.Group, Col(D1, "Group"));
    r.append(a.Group, Col(D1, "Group+"));
    r.into(a.City, Col(D1, "City"));
    r.into(a.State, Col(D1, "State"));
    r.append(a.State, Col(D1, "State+"));
    a.State = std::move(a.State).trimmed();
    r.into(a.InactiveMark, Col(D1, "InactiveMark"));
    r.into(a.SubGr, Col(D1, "SubGr"));
}

void ReadD2(FieldReader& r, ImpAthlete& a)
{
    r.into(a.Addr, Col(D2, "Addr"));
    r.into(a.SecAddr, Col(D2, "SecAddr"));
    r.into(a.ZIP, Col(D2, "ZIP"));
    r.into(a.Cntry, Col(D2, "Cntry"));
    r.into(a.DayP1, Col(D2, "DayP1"));
    r.into(a.EveP1, Col(D2, "EveP1"));
    r.into(a.faxP1, Col(D2, "faxP1"));
}

void ReadD4(FieldReader& r, ImpAthlete& a)
{
    // D7 carries Mailto and DE carries MailTo2 as well. The export writes them there and not in
    // D4, so both places have to be read.
    r.into(a.Mailto, Col(D4, "Mailto"));
    r.into(a.MailTo2, Col(D4, "MailTo2"));
    r.into(a.DayP2, Col(D4, "DayP2"));
    r.into(a.Reg2, Col(D4, "Reg2"));
    r.append(a.Reg2, Col(D4, "Reg2+"));
    a.Reg2 = std::move(a.Reg2).trimmed();
    r.into(a.Reg3, Col(D4, "Reg3"));
    r.into(a.Prev_Yr, Col(D4, "Prev_Yr"));
    r.into(a.Curr_Yr, Col(D4, "Curr_Yr"));
    // These three are written as bare digits, month first, and need another conversion than the
    // birth date of D1.
    a.RegDate = DigitsDateValue(r.text(Col(D4, "RegDate")));
    a.DateClubJoined = DigitsDateValue(r.text(Col(D4, "DateClubJoined")));
    a.DateGroupJoined = DigitsDateValue(r.text(Col(D4, "DateGroupJoined")));
}

void ReadD6(FieldReader& r, ImpAthlete& a)
{
    r.into(a.City2, Col(D6, "City2"));
    r.into(a.State2, Col(D6, "State2"));
    r.into(a.Zip2, Col(D6, "Zip2"));
    r.into(a.Cntry2, Col(D6, "Cntry2"));
    r.into(a.Addr2, Col(D6, "Addr2"));
    // Continues the city that D1 began, so D1 has to be read first. Reading the same D6 twice for
    // one athlete would add the tail twice.
    r.append(a.City, Col(D6, "City+"));
}

void ReadD7(FieldReader& r, ImpAthlete& a)
{
    r.into(a.CusPrompt3, Col(D7, "CusPrompt3"));
    r.into(a.CusValue3, Col(D7, "CusValue3"));
    // Mailto is read afresh together with its tail from this same line. The five appends after it
    // continue fields of D2, which must have been read before.
    r.into(a.Mailto, Col(D7, "Mailto"));
    r.append(a.Mailto, Col(D7, "Mailto+"));
    r.append(a.Addr, Col(D7, "Addr+"));
    r.append(a.SecAddr, Col(D7, "SecAddr+"));
    r.append(a.EveP1, Col(D7, "EveP1+"));
    r.append(a.DayP1, Col(D7, "DayP1+"));
    r.append(a.faxP1, Col(D7, "faxP1+"));
}

void ReadD8(FieldReader& r, ImpAthlete& a)
{
    r.into(a.DoctorName, Col(D8, "DoctorName"));
    r.into(a.DoctorPhone, Col(D8, "DoctorPhone"));
    r.into(a.EmerContact, Col(D8, "EmerContact"));
    r.into(a.EmerPhone, Col(D8, "EmerPhone"));
}

void ReadD9(FieldReader& r, ImpAthlete& a)
{
    r.into(a.EveP2, Col(D9, "EveP2"));
    r.into(a.FaxP2, Col(D9, "FaxP2"));
    r.into(a.EMail, Col(D9, "EMail"));
    r.append(a.EMail, Col(D9, "EMail+"));
    // Trimmed before DG adds the last part. The export cuts an address of 45 characters after 36
    // and again after 40: the start goes to EMail, characters 37 to 40 to the tail here, and the
    // last five to DG.
    a.EMail = std::move(a.EMail).trimmed();
    r.into(a.Email2, Col(D9, "Email2"));
}

void ReadDC(FieldReader& r, ImpAthlete& a)
{
    r.into(a.CusPrompt1, Col(DC, "CusPrompt1"));
    r.into(a.CusValue1, Col(DC, "CusValue1"));
    r.into(a.CusPrompt2, Col(DC, "CusPrompt2"));
    r.into(a.CusValue2, Col(DC, "CusValue2"));
    r.into(a.SecondaryFirst2, Col(DC, "SecondaryFirst2"));
    // These are the tails of the texts in DA and DB. Those lines assign their text instead of
    // adding to it, so one that came after DC would wipe out the tail.
    r.append(a.MedCondition, Col(DC, "MedCondition+"));
    r.append(a.Medication, Col(DC, "Medication+"));
}

void ReadDD(FieldReader& r, ImpAthlete& a)
{
    r.into(a.PrimaryLast, Col(DD, "PrimaryLast"));
    r.into(a.PrimaryFirst1, Col(DD, "PrimaryFirst1"));
    r.into(a.PrimaryFirst2, Col(DD, "PrimaryFirst2"));
    r.into(a.SecondaryLast, Col(DD, "SecondaryLast"));
    r.into(a.SecondaryFirst1, Col(DD, "SecondaryFirst1"));
}

void ReadDE(FieldReader& r, ImpAthlete& a)
{
    r.into(a.MailTo2, Col(DE, "MailTo2"));
    r.into(a.SecAddr2, Col(DE, "SecAddr2"));
    r.into(a.Pref, Col(DE, "Pref"));
    // DayP2 begins in D4 and Email2 in D9; both lines must come before this one.
    r.append(a.DayP2, Col(DE, "DayP2+"));
    r.append(a.Email2, Col(DE, "Email2+"));
}

void ReadDG(FieldReader& r, ImpAthlete& a)
{
    r.into(a.CellP1, Col(DG, "CellP1"));
    r.into(a.EveP1P2, Col(DG, "EveP1P2"));
    r.into(a.CellP2, Col(DG, "CellP2"));
    r.into(a.CellP1P2, Col(DG, "CellP1P2"));
    r.into(a.EveP2P2, Col(DG, "EveP2P2"));
    r.append(a.EMail, Col(DG, "EMail+"));
}

void ReadDH(FieldReader& r, ImpAthlete& a)
{
    r.into(a.Email1P2, Col(DH, "Email1P2"));
    r.append(a.Email1P2, Col(DH, "Email1P2+"));
    r.into(a.Email2P2, Col(DH, "Email2P2"));
    r.into(a.CellP2P2, Col(DH, "CellP2P2"));
}

void ReadDI(FieldReader& r, ImpAthlete& a)
{
    r.into(a.Middle, Col(DI, "Middle"));
    r.into(a.CellAthlete, Col(DI, "CellAthlete"));
    r.into(a.EmailAthlete, Col(DI, "EmailAthlete"));
    // Continues the address begun in DH.
    r.append(a.Email2P2, Col(DI, "Email2P2+"));
}

} // namespace

ParseOutcome LoadCV3AthleteRec(QByteArrayView line, QStringView code, ImpAthlete& a, const ParseOptions& options)
{
    // A code that is not a D line returns the default outcome before A is touched, as does an
    // unknown second character in the switch below.
    if (code.size() != 2 || code[0] != QLatin1Char('D'))
        return {};
    const char which = char(code[1].unicode());
    // No field of an athlete line can fail (its numbers are too short to overflow and dates
    // fall back to the empty date or gNoDate), so the record is filled in place.
    FieldReader r(line);
    switch (which) {
    case '1': ReadD1(r, a, options); break;
    case '2': ReadD2(r, a); break;
    case '4': ReadD4(r, a); break;
    case '6': ReadD6(r, a); break;
    case '7': ReadD7(r, a); break;
    case '8': ReadD8(r, a); break;
    case '9': ReadD9(r, a); break;
    case 'A': a.MedCondition = MedicalText(r.text(Col(DA, "MedCondition"))); break;
    case 'B': a.Medication = MedicalText(r.text(Col(DB, "Medication"))); break;
    case 'C': ReadDC(r, a); break;
    case 'D': ReadDD(r, a); break;
    case 'E': ReadDE(r, a); break;
    case 'G': ReadDG(r, a); break;
    case 'H': ReadDH(r, a); break;
    case 'I': ReadDI(r, a); break;
    default: return {};
    }
    Q_ASSERT(r.ok());
    return r.outcome();
}

// To be called before the detail lines of another athlete are read into the same record. Detail
// lines may be absent and tails are appended, so old values would otherwise stay or be lengthened.
// Fields such as Last, City and Class are not in the list; ReadD1 writes those.
void ClearAthInfoFields(ImpAthlete& a)
{
    // clang-format off
    for (QString* s : {&a.IdNo, &a.Pref, &a.Reg2, &a.Reg3, &a.Curr_Yr, &a.Prev_Yr, &a.CusPrompt1, &a.CusPrompt2,
                       &a.CusPrompt3, &a.Addr, &a.SecAddr, &a.Addr2, &a.SecAddr2, &a.City2, &a.State2, &a.Zip2,
                       &a.Cntry2, &a.ZIP, &a.Cntry, &a.Mailto, &a.MailTo2, &a.DayP1, &a.EveP1, &a.faxP1, &a.DayP2,
                       &a.EveP2, &a.FaxP2, &a.EMail, &a.Email2, &a.CellP1, &a.CellP2, &a.CellP1P2, &a.CellP2P2,
                       &a.EveP1P2, &a.EveP2P2, &a.Email1P2, &a.Email2P2, &a.CellAthlete, &a.EmailAthlete, &a.Middle,
                       &a.PrimaryLast, &a.PrimaryFirst1, &a.PrimaryFirst2, &a.SecondaryLast, &a.SecondaryFirst1,
                       &a.SecondaryFirst2, &a.DoctorName, &a.DoctorPhone, &a.EmerContact, &a.EmerPhone,
                       &a.MedCondition, &a.Medication, &a.CusValue1, &a.CusValue2, &a.CusValue3})
        // clang-format on
        s->clear();
    // The zero date counts as no date; AddNewAthlete does not store it for the joining dates.
    a.RegDate = a.DateClubJoined = a.DateGroupJoined = ZeroDate();
}

} // namespace ks
