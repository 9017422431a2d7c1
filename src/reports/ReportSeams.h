#pragma once
// What the report services need of procedures that are not in the program yet. Each seam does
// nothing and says so; it is replaced by a call to the procedure when that lands.
#include "core/MarkFormatting.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace ks {

// The members of the best-mark lookups' record (BestMarkRecord) that the entry seed marks read
// and write.
struct SeedMarkRecord {
    qint32 MarkScore = 0; // the mark in the Score encoding; 0 none
    QString MarkUnits;    // "M" or "E"
    QString MarkTiming;   // "H" for hand timing
    QString MarkText;     // the display text, with the standard's star
    qint32 SortValue = 0; // SORT_ID of the mark
    qint32 MarkMeet = 0;  // the meet of the mark; 0 none
};

// One best-mark lookup: an athlete's best individual mark (BestMarkText) or, for a relay, its
// team's fastest relay (GetFastestRelay), from the since date on when USESINCE and of the meet
// type when one is given.
struct BestMarkRequest {
    bool relay = false;
    StandardPair standard;
    qint32 key = 0; // the athlete, or the relay's team
    qint32 distance = 0;
    int event = 0;
    QString course; // "M" or "E"
    QString evSpec; // individual marks
    int loHi = 0;   // relays
    QString sex;    // relays
    bool useSince = false;
    QDate since;
    QString meetType;
};

// Stands for BestMarkText and GetFastestRelay of the best marks: until they are in the program it
// makes no lookup and answers nullopt, so no best mark is shown as a seed.
std::optional<SeedMarkRecord> SeamGetBestMark(const BestMarkRequest& request);

} // namespace ks
