#pragma once
// What the event editor's files share (frmEvntAdd*.cpp only): the standard distances, the event
// options with their caption ids, and reading an option's caption.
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

struct EventCaptionEntry {
    int code;
    int id;
    const char* text;
};
inline constexpr EventCaptionEntry kEventCaptions[] = {
    {1, 427, "Dash"},         {2, 412, "Run"},           {3, 414, "Mile(s)"},       {4, 426, "Walk"},
    {5, 425, "Hurdles"},      {6, 424, "Steeple Chs"},   {7, 404, "Half Marathon"}, {8, 403, "Marathon"},
    {9, 423, "High Jump"},    {10, 422, "Pole Vault"},   {11, 421, "Long Jump"},    {12, 420, "Triple Jump"},
    {13, 416, "Shot Put"},    {14, 419, "Discus"},       {15, 418, "Hammer"},       {16, 417, "Javelin"},
    {17, 415, "Weight Thrw"}, {18, 413, "Other"},        {23, 411, "Decathlon"},    {24, 410, "Heptathlon"},
    {25, 409, "Indoor Pent"}, {26, 408, "Outdoor Pent"}, {27, 407, "Triathlon"},    {28, 406, "Weight Pent"},
    {29, 398, "Biathlon"},    {30, 397, "Tetrathlon"},   {31, 396, "Super Weight"}, {32, 0, "Octathlon"},
};

inline QString Caption(ui::OptionArray* a, int i)
{
    QAbstractButton* b = (*a)(i);
    return b ? b->text().remove(QLatin1Char('&')) : QString();
}

} // namespace ks::frmEvntAddLocal
