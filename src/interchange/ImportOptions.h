#pragma once
// The options of one import run and the counters it shows. Each run takes its options as a value
// from the dialog that starts it (ImportChoices), never from a dialog found by name, and hands
// them to the steps that read them.
#include <QDate>
#include <QString>

#include <array>

namespace ks {

struct ImportOptions {
    bool UseFromDate = false;
    QDate FromDate;
    bool UseThruDate = false;
    QDate ThruDate;
    bool OverlayResults = false;
    bool AddNew = false;
    bool IncludeCompNo = false;
    bool OneTeam = false;
    QString OneTeamCode;
    bool ImportRelays = false;
};

// What the results dialog's boxes hold when the run starts: a date box without a date gives an
// invalid date.
struct ImportChoices {
    bool useFromDate = false;
    QDate fromDate;
    bool useThruDate = false;
    QDate thruDate;
    QString oneTeam; // the "One Team:" box as it stands
    bool overlayResults = false;
    bool addNew = false;
    bool importRelays = false;
};

// Which dialog starts the run: a results run reads the results options; a roster run does not.
enum class ImportRunKind : unsigned char { Results, Roster };

// The counters a run shows: 0 meets, 1 teams, 2 results or athletes, 3 relays.
using ImportCounts = std::array<int, 4>;

// The options of CHOICES, all but IncludeCompNo: a date option without its date is off, the
// one-team filter is on for a code of more than blanks (kept trimmed).
ImportOptions ReadImportOptions(const ImportChoices& choices);

} // namespace ks
