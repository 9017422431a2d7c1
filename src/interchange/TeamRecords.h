#pragma once
// The team lines of an interchange file: identity and the first two coaches (C1), mailing
// address (C2), phones and e-mail (C3), region (C4), the tails of long fields (C6) and the
// contact person (C7). Fields wider than their columns carry the rest in spare columns.
#include <QString>
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}
class InterchangeLine;
class InterchangeWriter;

// The TEAM fields the team lines read, taken from the export's row once.
struct TeamRow {
    QString TEAM_TCODE, TEAM_TNAME, TEAM_SHORT, TEAM_ALTABBR;
    QString TEAM_MAILTO, TEAM_TADDR, TEAM_TCITY, TEAM_TSTATE, TEAM_TZIP, TEAM_TCNTRY, TEAM_TTYPE;
    QString TEAM_DAY, TEAM_EVE, TEAM_FAX, TEAM_EMAIL;
    QString TEAM_REGION, TEAM_CONTACT;
};

// The team fields of the current row of RS (a TEAM row, or a query that carries its columns).
TeamRow ReadTeamRow(const db::Recordset& rs);
// The TEAM row of TEAM (empty fields when there is none).
TeamRow ReadTeamRowOf(qint32 team);

// Whether one of the team's mailing name, address, city or phones is longer than its columns.
bool HasLongField(const TeamRow& team);

InterchangeLine C1Line(const TeamRow& team, const QString& coach1, const QString& coach2);
InterchangeLine C2Line(const TeamRow& team);
InterchangeLine C3Line(const TeamRow& team);
InterchangeLine C4Line(const TeamRow& team);
InterchangeLine C6Line(const TeamRow& team);
InterchangeLine C7Line(const TeamRow& team);

// The region columns of a C4 line (code, name from the codes, the code's third character).
void PutRegion(InterchangeLine& line, const TeamRow& team);
// The tails of the long fields into columns 63-106 of a C6 line.
void PutTails(InterchangeLine& line, const TeamRow& team);

// The lines written; false when the write failed.
bool CV3C1Record(const TeamRow& team, InterchangeWriter& writer, const QString& coach1, const QString& coach2);
bool CV3C2Record(const TeamRow& team, InterchangeWriter& writer);
bool CV3C3Record(const TeamRow& team, InterchangeWriter& writer);
bool CV3C4Record(const TeamRow& team, InterchangeWriter& writer);
bool CV3C6Record(const TeamRow& team, InterchangeWriter& writer);
bool CV3C7Record(const TeamRow& team, InterchangeWriter& writer);

} // namespace ks
