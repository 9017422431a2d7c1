/*
 * Turns the dialog's raw choices into run options, switching off a date or team filter that has no
 * usable value.
 */
#include "interchange/ImportOptions.h"

namespace ks {

ImportOptions ReadImportOptions(const ImportChoices& choices)
{
    ImportOptions o;
    o.UseFromDate = choices.useFromDate && choices.fromDate.isValid();
    if (o.UseFromDate)
        o.FromDate = choices.fromDate;
    o.UseThruDate = choices.useThruDate && choices.thruDate.isValid();
    if (o.UseThruDate)
        o.ThruDate = choices.thruDate;
    // A box of " AB " filters on "AB", while one of blanks alone leaves the filter off.
    const QString team = choices.oneTeam.trimmed();
    o.OneTeam = !team.isEmpty();
    if (o.OneTeam)
        o.OneTeamCode = team;
    o.OverlayResults = choices.overlayResults;
    o.AddNew = choices.addNew;
    o.ImportRelays = choices.importRelays;
    return o;
}

} // namespace ks
