#pragma once
// Rows the newer layouts expect, added or repaired when a team database is brought up to date.
// Each procedure looks at the data first, so running one twice does no harm. Failures the
// procedures do not report themselves reach the caller as engine errors.
#include <QString>
#include <vector>

namespace ks {

// CustomLayoutFields rows for the competition number, the registration fields and the custom
// athlete fields 4 to 8, each added when missing.
void AddCompNoLayoutField();
void AddRegLayoutFields();
void AddCustomLayoutFields();

// With at most one team and no favourite: a favourite named by that team's code, made current.
void SetDefaultFavorite();
// Each record file takes the venue of its records.
void SetRecordNameVenue();
// Records of the other venue than their file's move to a new record file of that venue.
void SplitRecordNamesByVenue();

// Adds to the Goals meet of VENUE ("I" or "O") the events of MEN and WOMEN, flat lists of
// (distance, event code) pairs, that it lacks.
void FixGoalsMeetEvents(const std::vector<long>& men, const std::vector<long>& women, const QString& venue);

// Coaches without last and first name get them from their full name; head coaches become primary
// coaches of both sexes.
void SplitCoachNames();

// The step from the oldest 4.x layout, done once (OPTIONS then has the field Version): event notes
// of results, team registration types, standards indexes, newer fields, and the measuring units
// of meets whose events carry none, which the person is asked for.
void UpgradeOldDatabase();

} // namespace ks
