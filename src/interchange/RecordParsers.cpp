/*
 * Reads the meet, team and coach lines of an interchange file into the ImpMeet, ImpTeam or
 * ImpCoach the caller passes in, and words the fault of a malformed line. The Load functions that
 * return a ParseOutcome hand ReadInto a small filler, which picks the columns by layout and field
 * name. Several lines build up one record, so it has to live across the lines of its group. Order
 * matters for the C6 tails: they extend texts of the C2 and C3 lines, and reading one of those
 * lines afterwards would replace the extended text.
 */
#include "interchange/RecordParsers.h"

#include "base/LocalText.h"
#include "interchange/FieldReader.h"
#include "interchange/FileDates.h"
#include "interchange/InterchangeFile.h"

namespace ks {

int ParseOutcome::textId() const
{
    // There is no default label, so a compiler can point out a new reason that has no text id yet;
    // the return after the switch covers a value outside the enum.
    switch (reason) {
    case LineFaultReason::None: return 0;
    case LineFaultReason::NotANumber: return 9961;
    case LineFaultReason::NotPlainSeconds: return 9962;
    case LineFaultReason::TooLarge: return 9963;
    }
    return 0;
}

QString ParseOutcome::text() const
{
    if (ok())
        return QString();
    // The order follows LineFaultReason, whose value is the index: TooLarge is 3 and takes the
    // fourth text, with id 9963. A reason added in the middle of the enum shifts the texts. The
    // empty first entry only holds the place of None, which has returned above.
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
    // A filler that reads numbers does not belong here: it could fail after part of the record is
    // written, and Q_ASSERT is normally compiled out of release builds.
    Q_ASSERT(r.ok());
    return r.outcome();
}

bool CodeIs(QStringView code, const char* two)
{
    return code.size() == 2 && code[0] == QLatin1Char(two[0]) && code[1] == QLatin1Char(two[1]);
}

} // namespace

ParseOutcome LoadCV3B1Rec(QByteArrayView line, ImpMeet& meet)
{
    return ReadInto(meet, line, [](FieldReader& r, ImpMeet& m) {
        r.into(m.MeetName, Col(B1, "MeetName"));
        r.into(m.Location, Col(B1, "Location"));
        // The date is converted outside the reader, so an unreadable one leaves no fault in the
        // outcome.
        m.StartDate = FileDateValue(r.text(Col(B1, "StartDate")));
        m.EndDate = FileDateValue(r.text(Col(B1, "EndDate")));
        m.AgeUpDate = FileDateValue(r.text(Col(B1, "AgeUpDate")));
        r.into(m.MeetKind, Col(B1, "MeetKind"));
        r.into(m.AgeGroups, Col(B1, "AgeGroups"));
    });
}

ParseOutcome LoadCV3B2Rec(QByteArrayView line, ImpMeet& meet)
{
    return ReadInto(meet, line, [](FieldReader& r, ImpMeet& m) {
        r.into(m.MeetType, Col(B2, "MeetType"));
        r.into(m.Remarks, Col(B2, "Remarks"));
        r.into(m.Venue, Col(B2, "Venue"));
    });
}

ParseOutcome LoadCV3C1Rec(QByteArrayView line, ImpTeam& team)
{
    return ReadInto(team, line, [](FieldReader& r, ImpTeam& t) {
        r.into(t.Tcode, Col(C1, "Tcode"));
        // The append has to follow its into, which would otherwise overwrite the added part.
        r.append(t.Tcode, Col(C1, "Tcode+"));
        r.into(t.TName, Col(C1, "TName"));
        r.append(t.TName, Col(C1, "TName+"));
        r.into(t.Short, Col(C1, "Short"));
        r.append(t.Short, Col(C1, "Short+"));
        r.into(t.AltAbbr, Col(C1, "AltAbbr"));
        r.into(t.HeadCoach, Col(C1, "HeadCoach"));
        r.into(t.AsstCoach, Col(C1, "AsstCoach"));
    });
}

ParseOutcome LoadCV3C2Rec(QByteArrayView line, ImpTeam& team)
{
    return ReadInto(team, line, [](FieldReader& r, ImpTeam& t) {
        r.into(t.Mailto, Col(C2, "Mailto"));
        r.into(t.TAddr, Col(C2, "TAddr"));
        r.into(t.TCity, Col(C2, "TCity"));
        r.into(t.TState, Col(C2, "TState"));
        r.append(t.TState, Col(C2, "TState+"));
        r.into(t.TZip, Col(C2, "TZip"));
        r.into(t.TCntry, Col(C2, "TCntry"));
        r.into(t.TType, Col(C2, "TType"));
    });
}

ParseOutcome LoadCV3C3Rec(QByteArrayView line, ImpTeam& team)
{
    return ReadInto(team, line, [](FieldReader& r, ImpTeam& t) {
        r.into(t.Day, Col(C3, "Day"));
        r.into(t.Eve, Col(C3, "Eve"));
        r.into(t.FAX, Col(C3, "FAX"));
        r.into(t.EMail, Col(C3, "EMail"));
    });
}

ParseOutcome LoadCV3C4Rec(QByteArrayView line, ImpTeam& team)
{
    return ReadInto(team, line, [](FieldReader& r, ImpTeam& t) {
        r.into(t.Region, Col(C4, "Region"));
        r.append(t.Region, Col(C4, "Region+"));
        r.into(t.RegionDesc, Col(C4, "RegionDesc"));
    });
}

ParseOutcome LoadCV3C7Rec(QByteArrayView line, ImpTeam& team)
{
    return ReadInto(team, line, [](FieldReader& r, ImpTeam& t) { t.Contact = r.text(Col(C7, "Contact")); });
}

void LoadCV3C6Tails(const InterchangeFile& file, qsizetype from, qsizetype last, ImpTeam& team)
{
    for (qsizetype i = from; i <= last && i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        // A line too short for a code, or one that is no C line, ends the team group.
        if (line.size() < 2 || line[0] != 'C')
            return;
        if (line[1] == '6') {
            FieldReader r(line);
            r.append(team.Mailto, Col(C6, "Mailto+"));
            r.append(team.TAddr, Col(C6, "TAddr+"));
            r.append(team.TCity, Col(C6, "TCity+"));
            r.append(team.Eve, Col(C6, "Eve+"));
            r.append(team.Day, Col(C6, "Day+"));
            r.append(team.FAX, Col(C6, "FAX+"));
            return;
        }
        // C3 to C9 lines may stand before the C6 line and are passed over; C1 or C2 ends the scan,
        // so FROM has to lie past the group's own C1 and C2 lines.
        if (line[1] < '3' || line[1] > '9')
            return;
    }
}

QStringList CoachNamesOfLine(QByteArrayView line)
{
    QStringList names;
    for (int k = 0; k < 3; ++k) {
        // The names sit in columns 3-32, 33-62 and 63-92. A blank second name ends the list even
        // if a third follows.
        const QString name = ColumnsText(line, 3 + 30 * k, 32 + 30 * k).trimmed();
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

ParseOutcome LoadCV3CoachesRec(QByteArrayView line, QStringView code, ImpCoach& coach)
{
    if (CodeIs(code, "C8"))
        return ReadInto(coach, line, [](FieldReader& r, ImpCoach& c) {
            r.into(c.cLastName, Col(C8, "cLastName"));
            r.into(c.cFirstName, Col(C8, "cFirstName"));
            r.into(c.cTitle, Col(C8, "cTitle"));
            r.into(c.cPhone, Col(C8, "cPhone"));
            r.into(c.cCell, Col(C8, "cCell"));
            r.into(c.HeadFlag, Col(C8, "HeadFlag"));
            r.into(c.PrimaryFemaleFlag, Col(C8, "PrimaryFemaleFlag"));
            r.into(c.PrimaryMaleFlag, Col(C8, "PrimaryMaleFlag"));
            r.into(c.FemaleOnlyFlag, Col(C8, "FemaleOnlyFlag"));
            r.into(c.MaleOnlyFlag, Col(C8, "MaleOnlyFlag"));
            r.into(c.ExportFlag, Col(C8, "ExportFlag"));
        });
    if (CodeIs(code, "C9"))
        return ReadInto(coach, line, [](FieldReader& r, ImpCoach& c) {
            r.into(c.cEMail, Col(C9, "cEMail"));
            r.into(c.Cert1, Col(C9, "Cert1"));
            r.into(c.Cert2, Col(C9, "Cert2"));
            r.into(c.Cert3, Col(C9, "Cert3"));
            r.into(c.Cert4, Col(C9, "Cert4"));
        });
    // An empty outcome has reason None, so a code not read here counts as success.
    return {};
}

} // namespace ks
