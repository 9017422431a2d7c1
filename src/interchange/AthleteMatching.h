#pragma once
// Which stored athlete an imported one is, the new athlete row, the later group and competitor
// number updates, and two services every import shares: adding a code the database lacks and
// finding or making an age bracket from an interchange bracket code.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

struct ImpAthlete;

// The key of the stored athlete of A's last and first name (any initial, one of A's initial
// first) and sex, in TEAM; 0 when none. Changes nothing.
qint32 GetCurrentAth(const ImpAthlete& a, qint32 team);

// What a new athlete row holds.
struct NewAthlete {
    QString last, first, initial, pref;
    QString sex;
    QDate birth;
    QString idNo;
    bool inactive = false;
    qint32 compNo = 0;
    QString schoolYear;
    QString reg2, reg3, currYr, prevYr;
    QDate clubJoined, groupJoined;
};
// The name of A alone, for an athlete row that takes nothing more of its lines.
NewAthlete NewAthleteNamed(const ImpAthlete& a);
// A's fields as the results and roster import stores them.
NewAthlete NewAthleteOfImport(const ImpAthlete& a);
// Adds athlete A in gCurrentTeam; its key.
qint32 AddNewAthlete(const NewAthlete& a);

// Brings Group, SubGr and Class of stored athlete ATHLETE in line with the parsed A: with
// OVERLAY overwritten, else only empty ones filled. True when the row changed.
bool UpdateAthleteGroups(const ImpAthlete& a, qint32 athlete, bool overlay);
// Gives stored athlete ATHLETE the competitor number of A when it has none.
void UpdateCompetitorNumber(const ImpAthlete& a, qint32 athlete);

// Makes sure a CODE row of TYPE and ABBR exists (added with DESC when not).
void AddCode(int type, const QString& abbr, const QString& desc);

// The BRACKET id the bracket code describes, created when missing; 0 when the code is not
// usable. ABBR is the abbreviation for a new row (made from NUMBER when empty) and comes back as
// stored; NAME, when not empty, names the new row.
int GetBracket(const QString& code, QString& abbr, const QString& number, bool threeDigit, const QString& name);
// An abbreviation of up to three characters BRACKET does not hold yet (the last digit tried is
// given back even when taken).
QString UniqueBracketAbbr(const QString& abbr);

// A birth or registration date of a later year than this one is of the century before.
QDate CenturyBack(const QDate& date);

} // namespace ks
