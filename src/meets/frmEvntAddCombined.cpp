// The components of a combined event (decathlon, heptathlon, pentathlons and the rest) and the
// results events the editor makes for them.
#include "meets/frmEvntAdd.h"

#include "core/EventKinds.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "meets/frmEvent.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"

namespace ks {

// Holds the component lists of the combined events and turns one into rows of the results table.
// CreateSubEvents looks up the list for the event, sex and low age, copies the number and the
// other shared values from the parent row in the events window, and adds one row per component. A
// component's place in its list becomes its letter through ComponentLetter, so the order of the
// entries is stored data. Afterwards the events window's list is read again and put back on the
// parent.
std::vector<ComponentEvent> CombinedEventComponents(int event, const QString& sex, int age)
{
    // Any sex other than "F" gets the men's distances.
    const bool women = sex == QLatin1String("F");
    switch (event) {
    case kEventDecathlon: return {{100, 1}, {0, 11}, {0, 13}, {0, 9}, {400, 1}, {110, 5}, {0, 14}, {0, 10}, {0, 16}, {1500, 2}};
    case kEventHeptathlon:
        if (women)
            return {{100, 5}, {0, 9}, {0, 13}, {200, 1}, {0, 11}, {0, 16}, {800, 2}};
        return {{60, 1}, {0, 11}, {0, 13}, {0, 9}, {60, 5}, {0, 10}, {1000, 2}};
    case kEventIndoorPentathlon: return {{60, 5}, {0, 9}, {0, 13}, {0, 11}, {women ? 800 : 1500, 2}};
    // Age 13 gives 80 and age 14 gives 100 for the first component.
    case kEventOutdoorPentathlon: return {{age <= 13 ? 80 : 100, 5}, {0, 13}, {0, 9}, {0, 11}, {women ? 800 : 1500, 2}};
    case kEventTriathlon: return {{women ? 200 : 400, 1}, {0, 13}, {0, 9}};
    case kEventWeightPentathlon: return {{0, 13}, {0, 17}, {0, 14}, {0, 15}, {0, 16}};
    case kEventOctathlon: return {{100, 1}, {0, 11}, {0, 13}, {400, 1}, {women ? 100 : 110, 5}, {0, 9}, {0, 16}, {1000, 2}};
    default: return {};
    }
}

QString ComponentLetter(int number)
{
    // The longest list, the decathlon, has ten entries, so each component of an event gets its own
    // one-character letter.
    return number >= 10 ? QStringLiteral("O") : QString::number(number);
}

void frmEvntAdd::CreateSubEvents(int event, const QString& sex, int age)
{
    try {
        const std::vector<ComponentEvent> list = CombinedEventComponents(event, sex, age);
        // Thrown to reach the message box below; the list is then refreshed as usual.
        if (list.empty())
            throw std::runtime_error("There are no sub events for this multi event.");
        db::Recordset& rs = events_->DataEvents();
        // The parent's values are read from the recordset's current row, so it must first be on
        // the row selected in the window.
        events_->toCurrentRow();
        const db::Variant number = rs.Value(QStringLiteral("MTEV"));
        const db::Variant loHi = rs.Value(QStringLiteral("Lo_Hi"));
        const db::Variant parent = rs.Value(QStringLiteral("MtEvent"));
        const db::Variant bracket = rs.Value(QStringLiteral("Bracket"));
        // Only a meet grouped as "O" with a division chosen passes one on; otherwise the Division
        // field is left unset.
        const QString division = MeetAgeGrouping == QLatin1String("O") && !cboDivision->currentText().trimmed().isEmpty()
                                     ? cboDivision->value().trimmed()
                                     : QString();
        db::Recordset add = gDb.OpenRecordset(QStringLiteral("MTEVENT"), db::dbOpenTable);
        int n = 0;
        // A women's triathlon numbered 12 adds three rows with MTEV 12, MTEVX "1", "2" and "3" and
        // distances 200, 0 and 0, all with the parent's key in MultiEventID.
        for (const ComponentEvent& c : list) {
            ++n;
            add.AddNew();
            add.SetValue(QStringLiteral("Meet"), db::Variant(gCurrentMeet));
            add.SetValue(QStringLiteral("MTEV"), number);
            add.SetValue(QStringLiteral("MTEVX"), ComponentLetter(n));
            add.SetValue(QStringLiteral("MultiEventID"), parent);
            add.SetValue(QStringLiteral("Lo_Hi"), loHi);
            add.SetValue(QStringLiteral("Bracket"), bracket);
            add.SetValue(QStringLiteral("Distance"), db::Variant(c.distance));
            add.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(c.event));
            // The distances in the lists are metres, whatever unit the editor shows.
            add.SetValue(QStringLiteral("Event_YM"), QStringLiteral("M"));
            add.SetValue(QStringLiteral("Sex"), sex);
            if (!division.isEmpty())
                add.SetValue(QStringLiteral("Division"), division);
            add.SetValue(QStringLiteral("I_R"), QString(kKindIndividual));
            add.Update();
        }
        add.Close();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
    // The key is taken before Requery, which does not keep the current row; 0 stands for no
    // parent, and the search is then skipped.
    const qint64 parentKey = events_->DataEvents().IsOpen() && !events_->DataEvents().Eof()
                                 ? events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong()
                                 : 0;
    events_->DataEvents().Requery();
    if (parentKey)
        events_->DataEvents().FindFirst(QStringLiteral("MtEvent=") + QString::number(parentKey));
    events_->showListChanges();
}
} // namespace ks
