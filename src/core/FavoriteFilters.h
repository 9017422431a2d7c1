#pragma once
// The current favourite filter: the default set of filter values (FAVORITES row named by the
// options row) held in memory while a team database is open, and the preset of a form's group,
// team and meet-type drop-downs from it.
// gFavorite, the name of the current favourite ("" for none), is declared with the options
// cache (data/GetOptions.h), whose loader sets it from OPTIONS.Favorite.
#include "data/GetOptions.h"

#include <QDate>
#include <QString>

class QComboBox;
class QWidget;

namespace ks {

extern QString gFavGroup;    // group code (CODE type 0); "" for none
extern QString gFavSubGr;    // subgroup code (type 1)
extern QString gFavClass;    // school-year code (type 2)
extern QString gFavTeam;     // team code (TEAM.TCode)
extern QString gFavMeetType; // meet-type code (type 3)
extern QDate gFavSince;      // season start; gNoDate for none
extern QDate gFavUntil;      // season end; gNoDate for none

// Loads the FAVORITES row named gFavorite into the seven values. When there is no such row the
// name becomes "" and the seven values keep what they held. Failures go to the common error
// handler as "basUtil.GetFavorites".
void GetFavorites();

// Selects in FORM's CSCboGroup(0), (1), (2) the current favourite's group, subgroup and school
// year; WITHTEAM also its team in CSCboTeam(0), which becomes gCurrentTeam; WITHMEETTYPE also its
// meet type in CSCboMeetType. A value selects the first row whose text, cut to the value's
// length and trimmed, equals it; without such a row the drop-down keeps its selection.
// Failures (a form without one of the drop-downs) go to the handler as
// "basUtil.ApplyFavoriteGroups".
void ApplyFavoriteGroups(QWidget* form, bool withTeam, bool withMeetType);

// The row ApplyFavoriteGroups selects for VALUE in COMBO; -1 when none.
int FavoriteRow(const QComboBox* combo, const QString& value);

} // namespace ks
