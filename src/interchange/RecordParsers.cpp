#include "interchange/RecordParsers.h"

#include "base/LocalText.h"
#include "interchange/FieldReader.h"
#include "interchange/FileDates.h"
#include "interchange/InterchangeFile.h"

namespace ks {

ImpMeet gImpMeet;
ImpTeam gImpTeam;
ImpCoach gImpCoach;
ImpAthlete gImpAthlete;
ImpEvent gImpEvent;
ImpRelay gImpRelay;

int ParseOutcome::textId() const
{
    switch (reason) {
    case LineFaultReason::None:
        return 0;
    case LineFaultReason::NotANumber:
        return 9961;
    case LineFaultReason::NotPlainSeconds:
        return 9962;
    case LineFaultReason::TooLarge:
        return 9963;
    }
    return 0;
}

QString ParseOutcome::text() const
{
    if (ok())
        return QString();
    static const char* const english[] = {"", "The field %1 holds no number.",
                                          "The field %1 holds more than a number of seconds.",
                                          "The number in the field %1 is too large for it."};
    const QString name = QString::fromLatin1(field.data(), qsizetype(field.size()));
    return GetLocalText(textId(), QLatin1String(english[int(reason)])).arg(name);
}

namespace {

using namespace layout;

// The meet, team and coach lines hold texts and dates only, which cannot fail: the record is
// filled in place.
template <class Record, class Fill>
ParseOutcome ReadInto(Record& record, QByteArrayView line, Fill fill)
{
    FieldReader r(line);
    fill(r, record);
    Q_ASSERT(r.ok());
    return r.outcome();
}

bool CodeIs(QStringView code, const char* two)
{
    return code.size() == 2 && code[0] == QLatin1Char(two[0]) && code[1] == QLatin1Char(two[1]);
}

} // namespace

ParseOutcome LoadCV3B1Rec(QByteArrayView line)
{
    return ReadInto(gImpMeet, line, [](FieldReader& r, ImpMeet& m) {
        m.MeetName = r.text(Col(B1, "MeetName"));
        m.Location = r.text(Col(B1, "Location"));
        m.StartDate = FileDateValue(r.text(Col(B1, "StartDate")));
        m.EndDate = FileDateValue(r.text(Col(B1, "EndDate")));
        m.AgeUpDate = FileDateValue(r.text(Col(B1, "AgeUpDate")));
        m.MeetKind = r.text(Col(B1, "MeetKind"));
        m.AgeGroups = r.text(Col(B1, "AgeGroups"));
    });
}

ParseOutcome LoadCV3B2Rec(QByteArrayView line)
{
    return ReadInto(gImpMeet, line, [](FieldReader& r, ImpMeet& m) {
        m.MeetType = r.text(Col(B2, "MeetType"));
        m.Remarks = r.text(Col(B2, "Remarks"));
        m.Venue = r.text(Col(B2, "Venue"));
    });
}

ParseOutcome LoadCV3C1Rec(QByteArrayView line)
{
    return ReadInto(gImpTeam, line, [](FieldReader& r, ImpTeam& t) {
        t.Tcode = r.text(Col(C1, "Tcode")) + r.text(Col(C1, "Tcode+"));
        t.TName = r.text(Col(C1, "TName")) + r.text(Col(C1, "TName+"));
        t.Short = r.text(Col(C1, "Short")) + r.text(Col(C1, "Short+"));
        t.AltAbbr = r.text(Col(C1, "AltAbbr"));
        t.HeadCoach = r.text(Col(C1, "HeadCoach"));
        t.AsstCoach = r.text(Col(C1, "AsstCoach"));
    });
}

ParseOutcome LoadCV3C2Rec(QByteArrayView line)
{
    return ReadInto(gImpTeam, line, [](FieldReader& r, ImpTeam& t) {
        t.Mailto = r.text(Col(C2, "Mailto"));
        t.TAddr = r.text(Col(C2, "TAddr"));
        t.TCity = r.text(Col(C2, "TCity"));
        t.TState = r.text(Col(C2, "TState")) + r.text(Col(C2, "TState+"));
        t.TZip = r.text(Col(C2, "TZip"));
        t.TCntry = r.text(Col(C2, "TCntry"));
        t.TType = r.text(Col(C2, "TType"));
    });
}

ParseOutcome LoadCV3C3Rec(QByteArrayView line)
{
    return ReadInto(gImpTeam, line, [](FieldReader& r, ImpTeam& t) {
        t.Day = r.text(Col(C3, "Day"));
        t.Eve = r.text(Col(C3, "Eve"));
        t.FAX = r.text(Col(C3, "FAX"));
        t.EMail = r.text(Col(C3, "EMail"));
    });
}

ParseOutcome LoadCV3C4Rec(QByteArrayView line)
{
    return ReadInto(gImpTeam, line, [](FieldReader& r, ImpTeam& t) {
        t.Region = r.text(Col(C4, "Region")) + r.text(Col(C4, "Region+"));
        t.RegionDesc = r.text(Col(C4, "RegionDesc"));
    });
}

ParseOutcome LoadCV3C7Rec(QByteArrayView line)
{
    return ReadInto(gImpTeam, line, [](FieldReader& r, ImpTeam& t) { t.Contact = r.text(Col(C7, "Contact")); });
}

void LoadCV3C6Tails(const InterchangeFile& file, qsizetype from, qsizetype last)
{
    for (qsizetype i = from; i <= last && i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        if (line.size() < 2 || line[0] != 'C')
            return;
        if (line[1] == '6') {
            FieldReader r(line);
            gImpTeam.Mailto += r.text(Col(C6, "Mailto+"));
            gImpTeam.TAddr += r.text(Col(C6, "TAddr+"));
            gImpTeam.TCity += r.text(Col(C6, "TCity+"));
            gImpTeam.Eve += r.text(Col(C6, "Eve+"));
            gImpTeam.Day += r.text(Col(C6, "Day+"));
            gImpTeam.FAX += r.text(Col(C6, "FAX+"));
            return;
        }
        if (line[1] < '3' || line[1] > '9')
            return;
    }
}

QStringList CoachNamesOfLine(QByteArrayView line)
{
    QStringList names;
    for (int k = 0; k < 3; ++k) {
        const QString name = ColumnsText(line, 3 + 30 * k, 32 + 30 * k).trimmed();
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

ParseOutcome LoadCV3CoachesRec(QByteArrayView line, QStringView code)
{
    if (CodeIs(code, "C8"))
        return ReadInto(gImpCoach, line, [](FieldReader& r, ImpCoach& c) {
            c.cLastName = r.text(Col(C8, "cLastName"));
            c.cFirstName = r.text(Col(C8, "cFirstName"));
            c.cTitle = r.text(Col(C8, "cTitle"));
            c.cPhone = r.text(Col(C8, "cPhone"));
            c.cCell = r.text(Col(C8, "cCell"));
            c.HeadFlag = r.text(Col(C8, "HeadFlag"));
            c.PrimaryFemaleFlag = r.text(Col(C8, "PrimaryFemaleFlag"));
            c.PrimaryMaleFlag = r.text(Col(C8, "PrimaryMaleFlag"));
            c.FemaleOnlyFlag = r.text(Col(C8, "FemaleOnlyFlag"));
            c.MaleOnlyFlag = r.text(Col(C8, "MaleOnlyFlag"));
            c.ExportFlag = r.text(Col(C8, "ExportFlag"));
        });
    if (CodeIs(code, "C9"))
        return ReadInto(gImpCoach, line, [](FieldReader& r, ImpCoach& c) {
            c.cEMail = r.text(Col(C9, "cEMail"));
            c.Cert1 = r.text(Col(C9, "Cert1"));
            c.Cert2 = r.text(Col(C9, "Cert2"));
            c.Cert3 = r.text(Col(C9, "Cert3"));
            c.Cert4 = r.text(Col(C9, "Cert4"));
        });
    return {};
}

void ClearImpCoach()
{
    gImpCoach = ImpCoach();
}

} // namespace ks
