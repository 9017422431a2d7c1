#pragma once
// The event-entry controls the record and standard dialogs share: the event options SSOptEvent
// by event code, the distance options optDist by distance (0 "None", 1 "Custom"), the custom
// distance box txtDist and the individual / relay options SSOI_R (0 individual, 1 to 4 the relays
// of codes 19 to 22). The marks helpers reach them by these names.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QLineEdit>
#include <QString>

#include <initializer_list>
#include <vector>

class QBoxLayout;
class QGroupBox;

namespace ks {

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

// Puts the controls of EV in DIALOG's members of the same names.
template <class Dialog>
void TakeEventOptions(Dialog* dialog, const EventOptionControls& ev)
{
    dialog->SSOptEvent = ev.SSOptEvent;
    dialog->optDist = ev.optDist;
    dialog->SSOI_R = ev.SSOI_R;
    dialog->txtDist = ev.txtDist;
}

// Runs DIALOG's handlers of the same names from the event, distance, individual / relay and sex
// options and the typed distance.
template <class Dialog>
void ConnectEventOptions(Dialog* dialog)
{
    QObject::connect(dialog->SSOptEvent, &ui::OptionArray::Click, dialog, &Dialog::SSOptEvent_Click);
    QObject::connect(dialog->optDist, &ui::OptionArray::Click, dialog, &Dialog::optDist_Click);
    QObject::connect(dialog->SSOI_R, &ui::OptionArray::Click, dialog, &Dialog::SSOI_R_Click);
    QObject::connect(dialog->SSOSex, &ui::OptionArray::Click, dialog, &Dialog::SSOSex_Click);
    QObject::connect(dialog->txtDist, &QLineEdit::textChanged, dialog, [dialog] { dialog->txtDist_Change(); });
}

// The individual / relay choice INDEX on FORM: "I" with the event options open, or "R" with the
// relay's event code (19 to 22) and the event options shut.
void ChooseEventKind(QWidget* form, int index, QString& irCode, int& eventCode);

// A frame NAME titled TITLE holding the options OPTIONS (one a text of TEXTS), added to INTO.
ui::OptionArray* AddOptionFrame(QWidget* form, QBoxLayout* into, const char* name, const char* title, const char* options,
                                std::initializer_list<const char*> texts);

// Clears OPTION of OPTIONS without running its handler.
void ClearEventOption(ui::OptionArray* options, int index);

} // namespace ks
