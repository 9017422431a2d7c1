#pragma once
// What the team and athlete result browsers' filter panels share: the Outdoors / Indoors / All
// options in a panel of their own, and the event list the track/field choice fills.
class QComboBox;
class QWidget;

namespace ks {

namespace ui {
class OptionArray;
}

// The panel SSFInOut in PARENT with the option array optInOut (Outdoors, Indoors, All) of FORM,
// kept in KEEP.
QWidget* MakeInOutPanel(QWidget* form, QWidget* parent, ui::OptionArray** keep);

// Fills LIST with the events of the track/field choice TRACKFIELD (all, track, field, combined)
// and selects its first row.
void FillResultsEventList(QComboBox* list, int trackField);

} // namespace ks
