#pragma once
// The goals report: one athlete's goals of one venue with their splits, through
// Reports/TFGoals.rpt. Its procedures are the goals window's (frmGoals::GetGoals, LoadGoals,
// PrintGoalReport); the texts its rows carry, which the goals grid shows too, are here.
#include <QString>
#include <QtGlobal>

namespace ks {

// A goal as text: combined-event points plainly; a field mark as feet and inches (unit "E") or
// metres; a time without padding. Empty for no goal (score 0).
QString GoalText(qint32 score, int event, qint32 distance, const QString& unit);

// The time per mile of a Mile Run goal over more than one mile (distance in tenths of a mile);
// empty for any other goal.
QString GoalPerMileTime(qint32 score, int event, qint32 distance);

// The header row's option text: "NSM   ", its first character "Y" when reports print in capitals.
QString GoalReportOptions(bool capitals);

} // namespace ks
