/*
 * Runs the loaders in turn to fill the shared globals, opening the standards after the options and
 * reading favourites only when gFavorite is not empty.
 */
#include "core/SessionGlobals.h"

#include "base/TextHelpers.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/GetOptions.h"
#include "data/StandardsAccess.h"

namespace ks {

void LoadSessionGlobals()
{
    GetGroups();
    gTeamCount = GetTeamArray();
    gDateOrder = GetDateOrder();
    gNoDate = QDate(1900, 1, 1);
    GetOptions();
    OpenStandards();
    if (!gFavorite.isEmpty())
        GetFavorites();
}

} // namespace ks
