#include "reports/ReportMeetChoice.h"

#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/ui/Host.h"

#include <QComboBox>
#include <QWidget>

namespace ks {

bool LoadReportMeets(QWidget* form, QComboBox* meets)
{
    bool allKinds = true;
    LoadMeetArray(form, allKinds, false, 0, QString());
    if (!HasMeets(gDb))
        return false;
    const int row = qMax(0, ReportMeetRow(gCurrentMeet));
    meets->setCurrentIndex(row);
    gCurrentMeet = ReportMeetAt(row);
    return true;
}

qint32 ReportMeetAt(int row)
{
    return row >= 0 && std::size_t(row) + 1 < gMeetIds.size() ? gMeetIds[std::size_t(row) + 1] : 0;
}

int ReportMeetRow(qint32 meet)
{
    // gMeetIds keeps an empty entry 0, so the meet beside row r is entry r + 1. Its last entry is
    // empty too: no meet (0) is at no row.
    if (meet > 0)
        for (std::size_t i = 1; i < gMeetIds.size(); ++i)
            if (gMeetIds[i] == meet)
                return int(i) - 1;
    return -1;
}

void CloseWithoutMeets(QWidget* form)
{
    ui::MsgBox(GetLocalText(2546, "No meets available to report."), ui::vbOKOnly, QString(), form);
    form->close();
}

} // namespace ks
