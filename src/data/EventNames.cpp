/*
 * Fills the two shared name arrays from the language texts, so both builders must run before the
 * names are read.
 */
#include "data/EventNames.h"

#include "base/LocalText.h"

namespace ks {

std::array<QString, 5> gRelayNames;

void BuildRelayNames()
{
    gRelayNames[0].clear();
    gRelayNames[1] = GetLocalText(358, "Relay");
    gRelayNames[2] = GetLocalText(2067, "Sprint Medley Relay");
    gRelayNames[3] = GetLocalText(2068, "Distance Medley Relay");
    gRelayNames[4] = GetLocalText(361, "Shuttle Hurdle Relay");
}

void BuildEventNames()
{
    // String ids of event codes 1 to 31, in code order.
    static constexpr std::array<int, 32> kIds = {0,    427, 412, 2069, 426,  425, 2070, 2071, 403, 423,  422,
                                                 421,  420, 416, 419,  418,  417, 2072, 413,  358, 2073, 2074,
                                                 2075, 411, 410, 2076, 2077, 407, 2078, 398,  397, 2079};
    gEventNames[0].clear();
    // The index in kIds is the event code: code 1 takes text 427 and code 31 text 2079. The
    // leading 0 only keeps the two aligned and is never looked up.
    for (int code = 1; code < int(kIds.size()); ++code)
        gEventNames[code] = GetLocalText(kIds[code]);
    gEventNames[32] = QStringLiteral("Octathlon");
}

} // namespace ks
