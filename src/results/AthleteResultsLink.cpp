/*
 * Shows an athlete's results by refilling the first open results window that is unlocked and
 * carries the expected caption, or by opening a new one when none qualifies. The athlete, sex and
 * caption are set before the window is refreshed or shown.
 */
#include "results/AthleteResultsLink.h"

#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/Windows.h"
#include "results/frmAthleteResults.h"

#include <QMetaObject>
#include <QWidget>

namespace ks {

namespace {

// A new window for an entry window: never counted against the limit, never locked, not arranged.
bool OpenNewAthleteResults(const AthleteResultsRequest& request, const QString& caption)
{
    auto* w = static_cast<frmAthleteResults*>(CreateAthleteResults(request.fromForm));
    w->setWindowTitle(caption);
    w->setAthlete(request.athlete);
    w->setFromForm(request.fromForm);
    w->theSex = request.sex;
    if (request.since.isValid())
        w->MeetSinceDate = request.since;
    if (request.fromForm) {
        const QPoint here = request.fromForm->mapToGlobal(QPoint(0, 0));
        w->move(here);
    }
    w->show();
    w->Locked = false;
    w->mnuLock->setEnabled(false);
    w->SSCTool[10]->setEnabled(false);
    ui::SetTopMost(w, true);
    return true;
}

} // namespace

bool ShowAthleteResults(const AthleteResultsRequest& request)
{
    // The caption set on a window must contain this marker, apart from case, or the window would
    // not be found for reuse next time. Translations of the two texts therefore have to agree.
    const QString marker = GetLocalText(1094, "Individual Results");
    const QString caption = request.name + GetLocalText(1344, " Individual Results");
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm))) {
        if (!w->windowTitle().contains(marker, Qt::CaseInsensitive) || w->property("Locked").toBool())
            continue;
        w->setWindowTitle(caption);
        w->setProperty("theAthlete", request.athlete);
        w->setProperty("theSex", request.sex);
        if (request.since.isValid())
            w->setProperty("MeetSinceDate", request.since);
        // A reused window changes its FromForm just for requesters whose object name contains
        // frmEntNa; otherwise the former one stays.
        if (request.fromForm && request.fromForm->objectName().contains(QLatin1String("frmEntNa"), Qt::CaseInsensitive))
            w->setProperty("FromForm", QVariant::fromValue<QObject*>(request.fromForm));
        // Called last, so that it works with the properties set above.
        QMetaObject::invokeMethod(w, "GetResults");
        return true;
    }
    return OpenNewAthleteResults(request, caption);
}

} // namespace ks
