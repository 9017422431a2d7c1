#pragma once
// What the event editor's files share (frmEvntAdd*.cpp only): the standard distances and reading
// an option's caption.
#include "platform/ui/OptionArray.h"

#include <QAbstractButton>
#include <QString>
#include <cmath>

namespace ks::frmEvntAddLocal {

inline int RoundEven(double v)
{
    return int(std::nearbyint(v));
}

inline constexpr int kDistances[] = {55, 60, 80, 100, 110, 200, 300, 400, 800, 1500, 1600, 2000, 3000, 3200, 5000, 10000};

inline QString Caption(ui::OptionArray* a, int i)
{
    QAbstractButton* b = (*a)(i);
    return b ? b->text().remove(QLatin1Char('&')) : QString();
}

} // namespace ks::frmEvntAddLocal
