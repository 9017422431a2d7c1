// The athlete lines D1 to DI: the first line's identity and the detail lines, whose long fields
// continue in the tails of later lines.
#include "interchange/FieldReader.h"
#include "interchange/FileDates.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

using namespace layout;

QString MedicalText(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

void ReadD1(FieldReader& r, ImpAthlete& a, const ParseOptions& options)
{
    const QString sex = r.text(Col(D1, "Sex"));
    a.Sex = (sex == QLatin1String("M") || sex == QLatin1String("B")) ? QStringLiteral("M") : QStringLiteral("F");
    a.Last = r.text(Col(D1, "Last")) + r.text(Col(D1, "Last+"));
    a.First = r.text(Col(D1, "First")) + r.text(Col(D1, "First+"));
    a.Initial = r.text(Col(D1, "Initial"));
    a.IdNo = (r.text(Col(D1, "IdNo")) + r.text(Col(D1, "IdNo+"))).trimmed();
    a.CompNo = options.includeCompNo ? r.longValue(Col(D1, "CompNo")) : 0;
    a.Birth = FileDateValue(r.text(Col(D1, "Birth")));
    a.Age = r.integer(Col(D1, "Age"));
    a.Class = r.text(Col(D1, "Class")) + r.text(Col(D1, "Class+"));
    a.Group = r.text(Col(D1, "Group")) + r.text(Col(D1, "Group+"));
    a.City = r.text(Col(D1, "City"));
    a.State = (r.text(Col(D1, "State")) + r.text(Col(D1, "State+"))).trimmed();
    a.InactiveMark = r.text(Col(D1, "InactiveMark"));
    a.SubGr = r.text(Col(D1, "SubGr"));
}

void ReadD2(FieldReader& r, ImpAthlete& a)
{
    a.Addr = r.text(Col(D2, "Addr"));
    a.SecAddr = r.text(Col(D2, "SecAddr"));
    a.ZIP = r.text(Col(D2, "ZIP"));
    a.Cntry = r.text(Col(D2, "Cntry"));
    a.DayP1 = r.text(Col(D2, "DayP1"));
    a.EveP1 = r.text(Col(D2, "EveP1"));
    a.faxP1 = r.text(Col(D2, "faxP1"));
}

void ReadD4(FieldReader& r, ImpAthlete& a)
{
    a.Mailto = r.text(Col(D4, "Mailto"));
    a.MailTo2 = r.text(Col(D4, "MailTo2"));
    a.DayP2 = r.text(Col(D4, "DayP2"));
    a.Reg2 = (r.text(Col(D4, "Reg2")) + r.text(Col(D4, "Reg2+"))).trimmed();
    a.Reg3 = r.text(Col(D4, "Reg3"));
    a.Prev_Yr = r.text(Col(D4, "Prev_Yr"));
    a.Curr_Yr = r.text(Col(D4, "Curr_Yr"));
    a.RegDate = DigitsDateValue(r.text(Col(D4, "RegDate")));
    a.DateClubJoined = DigitsDateValue(r.text(Col(D4, "DateClubJoined")));
    a.DateGroupJoined = DigitsDateValue(r.text(Col(D4, "DateGroupJoined")));
}

void ReadD6(FieldReader& r, ImpAthlete& a)
{
    a.City2 = r.text(Col(D6, "City2"));
    a.State2 = r.text(Col(D6, "State2"));
    a.Zip2 = r.text(Col(D6, "Zip2"));
    a.Cntry2 = r.text(Col(D6, "Cntry2"));
    a.Addr2 = r.text(Col(D6, "Addr2"));
    a.City += r.text(Col(D6, "City+"));
}

void ReadD7(FieldReader& r, ImpAthlete& a)
{
    a.CusPrompt3 = r.text(Col(D7, "CusPrompt3"));
    a.CusValue3 = r.text(Col(D7, "CusValue3"));
    a.Mailto = r.text(Col(D7, "Mailto")) + r.text(Col(D7, "Mailto+"));
    a.Addr += r.text(Col(D7, "Addr+"));
    a.SecAddr += r.text(Col(D7, "SecAddr+"));
    a.EveP1 += r.text(Col(D7, "EveP1+"));
    a.DayP1 += r.text(Col(D7, "DayP1+"));
    a.faxP1 += r.text(Col(D7, "faxP1+"));
}

void ReadD8(FieldReader& r, ImpAthlete& a)
{
    a.DoctorName = r.text(Col(D8, "DoctorName"));
    a.DoctorPhone = r.text(Col(D8, "DoctorPhone"));
    a.EmerContact = r.text(Col(D8, "EmerContact"));
    a.EmerPhone = r.text(Col(D8, "EmerPhone"));
}

void ReadD9(FieldReader& r, ImpAthlete& a)
{
    a.EveP2 = r.text(Col(D9, "EveP2"));
    a.FaxP2 = r.text(Col(D9, "FaxP2"));
    a.EMail = (r.text(Col(D9, "EMail")) + r.text(Col(D9, "EMail+"))).trimmed();
    a.Email2 = r.text(Col(D9, "Email2"));
}

void ReadDC(FieldReader& r, ImpAthlete& a)
{
    a.CusPrompt1 = r.text(Col(DC, "CusPrompt1"));
    a.CusValue1 = r.text(Col(DC, "CusValue1"));
    a.CusPrompt2 = r.text(Col(DC, "CusPrompt2"));
    a.CusValue2 = r.text(Col(DC, "CusValue2"));
    a.SecondaryFirst2 = r.text(Col(DC, "SecondaryFirst2"));
    a.MedCondition += r.text(Col(DC, "MedCondition+"));
    a.Medication += r.text(Col(DC, "Medication+"));
}

void ReadDD(FieldReader& r, ImpAthlete& a)
{
    a.PrimaryLast = r.text(Col(DD, "PrimaryLast"));
    a.PrimaryFirst1 = r.text(Col(DD, "PrimaryFirst1"));
    a.PrimaryFirst2 = r.text(Col(DD, "PrimaryFirst2"));
    a.SecondaryLast = r.text(Col(DD, "SecondaryLast"));
    a.SecondaryFirst1 = r.text(Col(DD, "SecondaryFirst1"));
}

void ReadDE(FieldReader& r, ImpAthlete& a)
{
    a.MailTo2 = r.text(Col(DE, "MailTo2"));
    a.SecAddr2 = r.text(Col(DE, "SecAddr2"));
    a.Pref = r.text(Col(DE, "Pref"));
    a.DayP2 += r.text(Col(DE, "DayP2+"));
    a.Email2 += r.text(Col(DE, "Email2+"));
}

void ReadDG(FieldReader& r, ImpAthlete& a)
{
    a.CellP1 = r.text(Col(DG, "CellP1"));
    a.EveP1P2 = r.text(Col(DG, "EveP1P2"));
    a.CellP2 = r.text(Col(DG, "CellP2"));
    a.CellP1P2 = r.text(Col(DG, "CellP1P2"));
    a.EveP2P2 = r.text(Col(DG, "EveP2P2"));
    a.EMail += r.text(Col(DG, "EMail+"));
}

void ReadDH(FieldReader& r, ImpAthlete& a)
{
    a.Email1P2 = r.text(Col(DH, "Email1P2")) + r.text(Col(DH, "Email1P2+"));
    a.Email2P2 = r.text(Col(DH, "Email2P2"));
    a.CellP2P2 = r.text(Col(DH, "CellP2P2"));
}

void ReadDI(FieldReader& r, ImpAthlete& a)
{
    a.Middle = r.text(Col(DI, "Middle"));
    a.CellAthlete = r.text(Col(DI, "CellAthlete"));
    a.EmailAthlete = r.text(Col(DI, "EmailAthlete"));
    a.Email2P2 += r.text(Col(DI, "Email2P2+"));
}

} // namespace

ParseOutcome LoadCV3AthleteRec(QByteArrayView line, QStringView code, const ParseOptions& options)
{
    if (code.size() != 2 || code[0] != QLatin1Char('D'))
        return {};
    const char which = char(code[1].unicode());
    // No field of an athlete line can fail (its numbers are too short to overflow and dates
    // fall back to the empty date or gNoDate), so the record is filled in place.
    ImpAthlete& a = gImpAthlete;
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

void ClearAthInfoFields()
{
    ImpAthlete& a = gImpAthlete;
    for (QString* s : {&a.IdNo, &a.Pref, &a.Reg2, &a.Reg3, &a.Curr_Yr, &a.Prev_Yr, &a.CusPrompt1, &a.CusPrompt2,
                       &a.CusPrompt3, &a.Addr, &a.SecAddr, &a.Addr2, &a.SecAddr2, &a.City2, &a.State2, &a.Zip2,
                       &a.Cntry2, &a.ZIP, &a.Cntry, &a.Mailto, &a.MailTo2, &a.DayP1, &a.EveP1, &a.faxP1, &a.DayP2,
                       &a.EveP2, &a.FaxP2, &a.EMail, &a.Email2, &a.CellP1, &a.CellP2, &a.CellP1P2, &a.CellP2P2,
                       &a.EveP1P2, &a.EveP2P2, &a.Email1P2, &a.Email2P2, &a.CellAthlete, &a.EmailAthlete, &a.Middle,
                       &a.PrimaryLast, &a.PrimaryFirst1, &a.PrimaryFirst2, &a.SecondaryLast, &a.SecondaryFirst1,
                       &a.SecondaryFirst2, &a.DoctorName, &a.DoctorPhone, &a.EmerContact, &a.EmerPhone,
                       &a.MedCondition, &a.Medication, &a.CusValue1, &a.CusValue2, &a.CusValue3})
        s->clear();
    a.RegDate = a.DateClubJoined = a.DateGroupJoined = ZeroDate();
}

} // namespace ks
