#pragma once
// The entry windows' link to the athlete-results windows: the first unlocked one found by its
// caption shows the athlete asked for; without one, a new one is opened.
#include <QDate>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ks {

struct AthleteResultsRequest {
    qint32 athlete = 0;
    QString sex;
    QString name; // "Sam Doe": the caption is the name and " Individual Results"
    QDate since;  // only results from this date; invalid: the window keeps its own
    QWidget* fromForm = nullptr;
};

// Shows REQUEST's athlete in the first open, unlocked results window (its caption holds text 1094
// in any case), else in a new one. False when no window could show it.
bool ShowAthleteResults(const AthleteResultsRequest& request);

} // namespace ks
