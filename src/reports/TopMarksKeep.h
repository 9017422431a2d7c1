#pragma once
// The by-event top-N cut decided while RMEETI is written: a row the cut would remove later is
// not written, and a written row that later rows push out of its group's top N is deleted again,
// so the table never holds much more than the report keeps. The rules are those of the trim
// that still runs after it (RemoveExtraTimes): groups of event, distance, unit (for a distance
// other than 0), EV_SPEC, SEX and LO_HI; every row whose CONVT is at most the N-th best CONVT of
// its group stays (the rows tied with the N-th too); with the best mark only, first the best row
// of each athlete per event, distance, unit, EV_SPEC and LO_HI.
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>

namespace ks {

// What the cut reads of one row.
struct TopMarksKeepKey {
    int event = 0;
    qint32 distance = 0;
    QString unit; // the last character of DISTANCE
    QString evSpec;
    QString sex;
    int loHi = 0;
    qint32 athlete = 0;
    qint32 convt = 0; // kNoMarkConvt when the row has none
};

class TopMarksKeeper {
public:
    // Cuts to TOPN (none at 0 or below); BESTONLY with PERAGEGROUP keeps each athlete's best per
    // age range first. The best mark only across age ranges is left to the trim: an athlete's best
    // may then move a row from one group to another.
    TopMarksKeeper(int topN, bool bestOnly, bool perAgeGroup);
    bool active() const { return active_; }
    // Whether a row with K may be written; false when the trim would remove it.
    bool admits(const TopMarksKeepKey& k);
    // After the row with K was saved as ROWID: the rows it pushes out are handed to REMOVE.
    using Remove = std::function<void(qint64 rowId)>;
    void written(const TopMarksKeepKey& k, qint64 rowId, const Remove& remove);
    // The same for a row saved through a table recordset at BOOKMARK: TABLE deletes.
    void written(const TopMarksKeepKey& k, const db::Bookmark& bookmark, db::Recordset& table);

private:
    struct Best {
        qint32 convt = 0;
        bool written = false;
        qint64 rowId = 0;
    };
    struct Entry {
        qint64 rowId = 0;
        QString athlete; // its key in best_, with the best mark only
    };
    using Group = std::multimap<qint32, Entry>;
    static QString GroupKey(const TopMarksKeepKey& k);
    static QString AthleteKey(const TopMarksKeepKey& k);
    // The N-th best CONVT of G; G holds at least N rows.
    qint32 cut(const Group& g) const;

    int topN_ = 0;
    bool bestOnly_ = false;
    bool active_ = false;
    QHash<QString, Group> groups_;
    QHash<QString, Best> best_;
};

} // namespace ks
