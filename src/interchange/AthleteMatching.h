#pragma once
// Which stored athlete an imported one is, the new athlete row, the later group and competitor
// number updates, and two services every import shares: adding a code the database lacks and
// finding or making an age bracket from an interchange bracket code.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// The name of the athlete being matched, copied from the parsed athlete before each match.
extern QString gImpLast;
extern QString gImpFirst;
extern QString gImpInitial;
extern QString gImpPref;
// The roster dialog's "overlay groups" choice for the run under way.
extern bool gImpOverlayGroups;

// Copies the parsed athlete's name into gImpLast .. gImpPref.
void TakeImpAthleteName();

// The key of the stored athlete of gImpLast and gImpFirst (any initial, one of the same initial
// first), of SEX and TEAM; 0 when none. Changes nothing.
qint32 GetCurrentAth(const QString& sex, qint32 team);

// What a new athlete row holds beside the name.
struct NewAthlete {
    QString sex;
    QDate birth;
    QString idNo;
    bool inactive = false;
    qint32 compNo = 0;
    QString schoolYear;
    QString reg2, reg3, currYr, prevYr;
    QDate clubJoined, groupJoined;
};
// The parsed athlete's fields as the import stores them.
NewAthlete NewAthleteOfImport();
// Adds the athlete of gImpLast .. gImpPref in gCurrentTeam and sets gImpAthleteId to its key.
void AddNewAthlete(const NewAthlete& a);

// Brings Group, SubGr and Class of athlete gImpAthleteId in line with the parsed athlete: with
// the overlay-groups choice (and NOOVERLAY false) overwritten, else only empty ones filled. True
// when the row changed.
bool UpdateAthleteGroups(bool noOverlay);
// Gives athlete gImpAthleteId the parsed competitor number when it has none.
void UpdateCompetitorNumber();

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
