#pragma once
// The athlete editor's text boxes of the ATHINFO row: cleared, shown, copied from a sibling and
// saved from one table (frmAthMt*.cpp only).
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

// One ATHINFO text field and the box that shows it.
struct AthInfoBox {
    const char* field;
    const char* control;
    int index;   // element of a control array, -1 for a single box
    int width;   // the field's width
    bool joined; // line breaks become one blank when stored
    bool family; // copied from a sibling
};

inline constexpr AthInfoBox kAthInfoBoxes[] = {
    {"MailTo", "txtMailTo", 0, 40, false, true},
    {"Addr", "txtAddress", 0, 30, true, true},
    {"SecAddr", "txtSecAddress", 0, 30, true, true},
    {"City", "txtCity", 0, 30, false, true},
    {"ZIP", "txtZIP", 0, 10, false, true},
    {"EMail", "txtEmail", 0, 50, false, true},
    {"MailTo2", "txtMailTo", 1, 40, false, true},
    {"Addr2", "txtAddress", 1, 30, true, true},
    {"SecAddr2", "txtSecAddress", 1, 30, true, true},
    {"City2", "txtCity", 1, 30, false, true},
    {"ZIP2", "txtZIP", 1, 10, false, true},
    {"EMail2", "txtEmail", 1, 50, false, true},
    {"DayP1", "txtDayPhone1", -1, 20, false, true},
    {"EveP1", "txtEveningPhone1", -1, 20, false, true},
    {"FaxP1", "txtFAX1", -1, 20, false, true},
    {"DayP2", "txtDayPhone2", -1, 20, false, true},
    {"FaxP2", "txtFAX2", -1, 20, false, true},
    {"EveP2", "txtEveningPhone2", -1, 20, false, true},
    {"CellP1", "txtMobilePhone1", -1, 20, false, true},
    {"CellP2", "txtMobilePhone2", -1, 20, false, true},
    {"CellP1P2", "txtMobilePhoneP1P2", -1, 20, false, true},
    {"EveP1P2", "txtEveningPhoneP1P2", -1, 20, false, true},
    {"EMail1P2", "txtEmail", 2, 50, false, true},
    {"CellP2P2", "txtMobilePhoneP2P2", -1, 20, false, true},
    {"EveP2P2", "txtEveningPhoneP2P2", -1, 20, false, true},
    {"EMail2P2", "txtEmail", 3, 50, false, true},
    {"CellAthlete", "txtAthleteCell", -1, 20, false, false},
    {"EMailAthlete", "txtAthleteEmail", -1, 50, false, false},
    {"PrimaryLast", "txtContactLast", 0, 20, false, true},
    {"PrimaryFirst1", "txtContactFirst1", 0, 20, false, true},
    {"PrimaryFirst2", "txtContactFirst2", 0, 20, false, true},
    {"SecondaryLast", "txtContactLast", 1, 20, false, true},
    {"SecondaryFirst1", "txtContactFirst1", 1, 20, false, true},
    {"SecondaryFirst2", "txtContactFirst2", 1, 20, false, true},
    {"DoctorName", "txtMed", 0, 30, false, true},
    {"DoctorPhone", "txtMed", 1, 20, false, true},
    {"EmerContact", "txtMed", 2, 30, false, true},
    {"EmerPhone", "txtMed", 3, 20, false, true},
    {"MedCondition", "txtMedical", 0, 120, true, false},
    {"Medication", "txtMedical", 1, 120, true, false},
};

inline QString AthMtText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}

} // namespace ks
