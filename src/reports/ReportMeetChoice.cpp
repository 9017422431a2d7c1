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
    int row = 0;
    if (gCurrentMeet > 0)
        for (std::size_t i = 0; i < gMeetIds.size(); ++i)
            if (gMeetIds[i] == gCurrentMeet) {
                row = int(i);
                break;
            }
    meets->setCurrentIndex(row);
    if (row < int(gMeetIds.size()))
        gCurrentMeet = gMeetIds[std::size_t(row)];
    return true;
}

void CloseWithoutMeets(QWidget* form)
{
    ui::MsgBox(GetLocalText(2546, "No meets available to report."), ui::vbOKOnly, QString(), form);
    form->close();
}

} // namespace ks
