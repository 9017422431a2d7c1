#pragma once
// Completing a database of an older layout during its conversion: the fields the later layouts
// added (and a few Text fields widened), and for the oldest layout the changes its successor
// brought (phone fields exchanged, custom-layout tables, reminders, record and favourite fixes,
// standards indexes). They work on gDb, the converted file.
#include <QString>
#include <functional>

namespace ks {

// The fields of the later layouts, then true; false when the person gave up in the error box.
bool CheckForAllFields();
// The step from the oldest layout; STATUS shows its progress text. True unless the person gave up.
bool ConvertToKS2(const std::function<void(const QString&)>& status = {});
// Exchanges ATHINFO DayP1 with EveP1 and DayP2 with EveP2 in every row, all rows or none.
void SwapPhoneNumbers();

} // namespace ks
