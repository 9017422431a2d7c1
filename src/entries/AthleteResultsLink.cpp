/*
 * Passes a request for one athlete's results to a results window that is already open and not
 * locked: it retitles the window, sets the athlete and sex as properties and then invokes
 * GetResults on it by name. When no open window qualifies, the request goes to a stub that returns
 * false.
 */
#include "entries/AthleteResultsLink.h"

#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "platform/ui/OpenForms.h"

#include <QMetaObject>
#include <QWidget>

namespace ks {

namespace {

// The athlete-results window itself is not in the program yet: nothing can be opened.
bool SeamOpenAthleteResults(const AthleteResultsRequest& /*request*/)
{
    return false;
}

} // namespace

bool AthleteResultsAvailable()
{
    return false;
}

bool ShowAthleteResults(const AthleteResultsRequest& request)
{
    const QString marker = GetLocalText(1094, "Individual Results");
    const QString caption = request.name + GetLocalText(1344, " Individual Results");
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm))) {
        if (!w->windowTitle().contains(marker, Qt::CaseInsensitive) || w->property("Locked").toBool())
            continue;
        w->setWindowTitle(caption);
        w->setProperty("theAthlete", request.athlete);
        w->setProperty("theSex", request.sex);
        // Without a valid date the window keeps its earlier MeetSinceDate.
        if (request.since.isValid())
            w->setProperty("MeetSinceDate", request.since);
        QMetaObject::invokeMethod(w, "GetResults");
        return true;
    }
    return SeamOpenAthleteResults(request);
}

} // namespace ks
