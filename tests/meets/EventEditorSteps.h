#pragma once
// Typing a new event into the event editor, as the events tests and the meet round both do.
#include "common/Drive.h"
#include "meets/frmEvntAdd.h"
#include "platform/ui/OptionArray.h"

#include <QLineEdit>

namespace ks::test {

// Fills a new individual event: number, event option, distance option (none when below 0), sex.
inline void FillNewEvent(frmEvntAdd& e, const QString& number, int event, int distance, int sex)
{
    typeInto(e, "txtNumber", number);
    e.SSOptEvent->select(event);
    if (distance >= 0)
        e.optDist->select(distance);
    e.SSOSex->select(sex);
}

} // namespace ks::test
