/*
 * Turns a TEAM row into the fixed-column team lines of an export. Data goes one way: ReadTeamRow
 * or ReadTeamRowOf copies the columns into a TeamRow of plain strings, a function per line code
 * lays those strings out in an InterchangeLine, and the CV3 functions hand that line to the writer
 * and pass its success or failure back. A value too wide for its columns is split into a head and
 * a rest, and the two cuts must meet at the same character. No state is kept between calls.
 */
#include "interchange/TeamRecords.h"

#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "interchange/ExportFields.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

using layout::C1;
using layout::C2;
using layout::C3;
using layout::C4;
using layout::C6;
using layout::C7;

QString Field(const db::Recordset& rs, const char* name)
{
    return RowText(rs, name);
}

// Takes the line by value, so the result of a call such as C1Line can be passed straight in and is
// a named object by the time the writer gets it.
bool Put(InterchangeLine line, InterchangeWriter& writer)
{
    return writer.put(line);
}

} // namespace

// The strings are copied out, so the caller may move or close RS as soon as this returns.
TeamRow ReadTeamRow(const db::Recordset& rs)
{
    TeamRow t;
    t.TEAM_TCODE = Field(rs, "TCode");
    t.TEAM_TNAME = Field(rs, "TName");
    t.TEAM_SHORT = Field(rs, "Short");
    t.TEAM_ALTABBR = Field(rs, "AltAbbr");
    t.TEAM_MAILTO = Field(rs, "MailTo");
    t.TEAM_TADDR = Field(rs, "TAddr");
    t.TEAM_TCITY = Field(rs, "TCity");
    t.TEAM_TSTATE = Field(rs, "TState");
    t.TEAM_TZIP = Field(rs, "TZip");
    t.TEAM_TCNTRY = Field(rs, "TCntry");
    t.TEAM_TTYPE = Field(rs, "TType");
    t.TEAM_DAY = Field(rs, "Day");
    t.TEAM_EVE = Field(rs, "Eve");
    t.TEAM_FAX = Field(rs, "Fax");
    t.TEAM_EMAIL = Field(rs, "EMail");
    t.TEAM_REGION = Field(rs, "Region");
    t.TEAM_CONTACT = Field(rs, "Contact");
    return t;
}

TeamRow ReadTeamRowOf(qint32 team)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM TEAM WHERE TEAM=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(team)});
    TeamRow t;
    if (!rs.Eof())
        t = ReadTeamRow(rs);
    rs.Close();
    return t;
}

// Each limit equals the head length that C2Line or C3Line cuts to and PutTails continues from, so
// the three places must change together: an address of 26 characters counts as long, one of 25
// does not. Name, short name, code and state are not tested, because C1Line and C2Line carry their
// rest themselves.
bool HasLongField(const TeamRow& t)
{
    return t.TEAM_MAILTO.trimmed().size() > 25 || t.TEAM_TADDR.trimmed().size() > 25 || t.TEAM_TCITY.trimmed().size() > 20
           || t.TEAM_EVE.trimmed().size() > 12 || t.TEAM_DAY.trimmed().size() > 12 || t.TEAM_FAX.trimmed().size() > 12;
}

InterchangeLine C1Line(const TeamRow& t, const QString& coach1, const QString& coach2)
{
    InterchangeLine line = CodeLine("C1");
    // The last argument is the one-based character a part starts at: the code starts at 1 here and
    // goes on at 5 below, so ABCDE has its E in the Tcode+ columns.
    PutPart(line, Col(C1, "Tcode"), t.TEAM_TCODE, 1);
    PutPart(line, Col(C1, "TName"), t.TEAM_TNAME, 1);
    // Coach names end at 25 characters; unlike the team name they have no continuation columns on
    // this line.
    line.put(Col(C1, "HeadCoach"), coach1.left(25));
    line.put(Col(C1, "AsstCoach"), coach2.left(25));
    PutPart(line, Col(C1, "Short"), t.TEAM_SHORT, 1);
    line.put(Col(C1, "AltAbbr"), t.TEAM_ALTABBR);
    PutPart(line, Col(C1, "TName+"), t.TEAM_TNAME, 26);
    PutPart(line, Col(C1, "Short+"), t.TEAM_SHORT, 13);
    PutPart(line, Col(C1, "Tcode+"), t.TEAM_TCODE, 5);
    return line;
}

InterchangeLine C2Line(const TeamRow& t)
{
    InterchangeLine line = CodeLine("C2");
    // Line breaks become blanks before the cut, so the 25 counts characters of the converted text,
    // as the head length in PutTails does.
    line.put(Col(C2, "Mailto"), LineBreaksToBlanks(t.TEAM_MAILTO).left(25));
    line.put(Col(C2, "TAddr"), LineBreaksToBlanks(t.TEAM_TADDR).left(25));
    line.put(Col(C2, "TCity"), LineBreaksToBlanks(t.TEAM_TCITY).left(20));
    PutPart(line, Col(C2, "TState"), t.TEAM_TSTATE, 1);
    line.put(Col(C2, "TZip"), t.TEAM_TZIP);
    line.put(Col(C2, "TCntry"), t.TEAM_TCNTRY);
    line.put(Col(C2, "TType"), t.TEAM_TTYPE);
    PutPart(line, Col(C2, "TState+"), t.TEAM_TSTATE, 3);
    return line;
}

InterchangeLine C3Line(const TeamRow& t)
{
    InterchangeLine line = CodeLine("C3");
    line.put(Col(C3, "Day"), LineBreaksToBlanks(t.TEAM_DAY).left(12));
    line.put(Col(C3, "Eve"), LineBreaksToBlanks(t.TEAM_EVE).left(12));
    line.put(Col(C3, "FAX"), LineBreaksToBlanks(t.TEAM_FAX).left(12));
    line.put(Col(C3, "EMail"), t.TEAM_EMAIL);
    return line;
}

void PutRegion(InterchangeLine& line, const TeamRow& t)
{
    // Trimmed before it is measured, so blanks around a two-letter code do not make it pass for a
    // three-letter one.
    const QString code = t.TEAM_REGION.trimmed();
    if (code.isEmpty())
        return;
    line.put(Col(C4, "Region"), code.left(2));
    // The name first: a three-letter code's last letter then takes the name's eleventh column.
    line.put(Col(C4, "RegionDesc"), RegionName(code));
    // ABC puts AB in the Region columns and C in Region+; a code of one or two characters has
    // nothing to continue.
    if (code.size() == 3)
        PutPart(line, Col(C4, "Region+"), code, 3);
}

InterchangeLine C4Line(const TeamRow& t)
{
    InterchangeLine line = CodeLine("C4");
    PutRegion(line, t);
    return line;
}

void PutTails(InterchangeLine& line, const TeamRow& t)
{
    // Cut from the value as its head was, line breaks as blanks, so head and tail join again.
    const auto tail = [&line](const LineField& field, const QString& value, int head) {
        PutTailPast(line, field, LineBreaksToBlanks(value), head);
    };
    tail(Col(C6, "Mailto+"), t.TEAM_MAILTO, 25);
    tail(Col(C6, "TAddr+"), t.TEAM_TADDR, 25);
    tail(Col(C6, "TCity+"), t.TEAM_TCITY, 20);
    tail(Col(C6, "Eve+"), t.TEAM_EVE, 12);
    tail(Col(C6, "Day+"), t.TEAM_DAY, 12);
    tail(Col(C6, "FAX+"), t.TEAM_FAX, 12);
}

// Builds the line whether or not a field is long; HasLongField is the test for that.
InterchangeLine C6Line(const TeamRow& t)
{
    InterchangeLine line = CodeLine("C6");
    PutTails(line, t);
    return line;
}

InterchangeLine C7Line(const TeamRow& t)
{
    InterchangeLine line = CodeLine("C7");
    line.put(Col(C7, "Contact"), t.TEAM_CONTACT.trimmed());
    return line;
}

bool CV3C1Record(const TeamRow& team, InterchangeWriter& writer, const QString& coach1, const QString& coach2)
{
    return Put(C1Line(team, coach1, coach2), writer);
}

bool CV3C2Record(const TeamRow& team, InterchangeWriter& writer)
{
    return Put(C2Line(team), writer);
}

bool CV3C3Record(const TeamRow& team, InterchangeWriter& writer)
{
    return Put(C3Line(team), writer);
}

bool CV3C4Record(const TeamRow& team, InterchangeWriter& writer)
{
    return Put(C4Line(team), writer);
}

bool CV3C6Record(const TeamRow& team, InterchangeWriter& writer)
{
    return Put(C6Line(team), writer);
}

bool CV3C7Record(const TeamRow& team, InterchangeWriter& writer)
{
    return Put(C7Line(team), writer);
}

} // namespace ks
