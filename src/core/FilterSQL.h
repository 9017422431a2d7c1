#pragma once
// The shared pieces of the browsers', entry windows' and reports' SQL: whole SELECT statements
// over results or entries joined with their athlete or relay, event, team and meet rows (each
// ends in its WHERE clause), and filter fragments (" and ..." / " AND ...", empty for none) that
// callers append after a condition. Numbers go in as digits, dates as #mm/dd/yyyy#, codes and
// letters through the engine's text quoting.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// What a drop-down shows: its list index (0 is the blank "all" row) and its value (the code).
struct ComboChoice {
    int listIndex = -1;
    QString value;
};

// The group, sub-group and school-year drop-downs of a filter panel (CSCboGroup 0, 1, 2).
struct GroupChoices {
    ComboChoice group;
    ComboChoice subGroup;
    ComboChoice schoolYear;
};

// The chosen group, sub-group and school year, and " and not Inactive" unless the inactive box
// is ticked.
QString GroupFilterSQL(const GroupChoices& choices, bool inactiveChecked);

// The chosen group, sub-group and school year only.
QString GroupComboFilter(const GroupChoices& choices);

// " and ATHLETE.TEAM=<id>"; empty for 0.
QString TeamFilter(qint32 team);

// " and Age>=low" and " and Age<=high" for the texts that are not blank (their leading numbers).
QString AgeFilter(const QString& low, const QString& high);

// Athletes who have reached the low age on AGE-UP DATE and not yet the high age + 1.
QString BirthDateFilter(const QString& low, const QString& high, const QDate& ageUpDate);
// The same limits as dates: born on or before ONORBEFORE (a low age given) and after AFTER (a
// high age given); a limit not asked for is an invalid date.
struct BirthBounds {
    QDate onOrBefore;
    QDate after;
};
BirthBounds BirthDateBounds(const QString& low, const QString& high, const QDate& ageUpDate);

// The birth dates a loaded division admits (both limits included); empty when not loaded.
QString BracketBirthFilter(int bracket);

// " AND SESSION=n", and " AND SESSION_LTR='x'" for a session text ending in a letter (2B).
QString SessionFilter(const QString& session);

// The relay sex of the men / women option buttons; empty for both sexes.
QString RelaySexFilter(bool menSelected, bool womenSelected);

// Individual results with their athlete, event, team and meet, in events of the athlete's sex
// or mixed events; of gCurrentTeam when one is set.
QString IndividualResultsSQL();

// Relay results with their relay, event, team and meet: of gCurrentTeam when one is set, else
// of the team chosen in the team drop-down (row k is gTeams entry k - 1), else of all teams.
QString RelayResultsSQL(int teamListIndex);
// "SELECT * FROM " results joined with their WITH ("ATHLETE" or "RELAY"), event, team and meet
// rows; the caller adds the WHERE clause.
QString ResultJoinsSQL(const QString& with);

// Relay entries with their relay, entry event, team and meet.
QString RelayEntriesSQL();

// Relay entries whose relay belongs to the same meet.
QString RelayEntriesJoinSQL();

// Individual entries with their athlete, entry event, team and meet; WITH RELAY RUNNERS adds
// the relay-runner ("E") and "O" entries.
QString IndividualEntriesSQL(bool withRelayRunners);

// An event number and its suffix as a four-character text that sorts: "12" -> " 12 ",
// "12A" -> " 12A". TEXT is trimmed in place.
QString RightAlign3(QString& text);

} // namespace ks
