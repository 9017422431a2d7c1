#pragma once
// The event-entry controls the record and standard dialogs share: the event options SSOptEvent
// by event code, the distance options optDist by distance (0 "None", 1 "Custom"), the custom
// distance box txtDist and the individual / relay options SSOI_R (0 individual, 1 to 4 the relays
// of codes 19 to 22). The marks helpers reach them by these names.
#include "platform/ui/FormBase.h"

#include <vector>

class QGroupBox;
class QLineEdit;

namespace ks {

namespace ui {
class OptionArray;
}

struct EventOptionControls {
    ui::OptionArray* SSOptEvent = nullptr;
    ui::OptionArray* optDist = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    QLineEdit* txtDist = nullptr;
    QGroupBox* events = nullptr;    // the event options
    QGroupBox* distances = nullptr; // SSFrame5 "Distance "
    QGroupBox* kinds = nullptr;     // SSFrame7, the individual / relay options
};

// Makes the controls on FORM; SUPERWEIGHT adds the Super Weight option (code 31). KINDSTITLE is
// the title of the individual / relay frame.
EventOptionControls MakeEventOptions(QWidget* form, bool superWeight, const char* kindsTitle);

// The caption rows of the event, distance and relay options.
std::vector<ui::CaptionItem> EventOptionCaptions();

// Clears OPTION of OPTIONS without running its handler.
void ClearEventOption(ui::OptionArray* options, int index);

} // namespace ks
