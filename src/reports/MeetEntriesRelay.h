#pragma once
// The relay entries of a meet as display-ready rows: one RMEETR row per relay entry with its
// runners side by side for the relay entry reports, and the pieces the relay rows among the
// individual entries share with it (the entry's fields, its runners, the meet of a seed).
#include "platform/db/Recordset.h"
#include "reports/MeetEntriesIndividual.h"
#include "reports/SeedMarkRecord.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// The fields of one row of the relay entries query.
struct RelayEntryRow {
    qint32 relay = 0; // the entry's athlete column: the RELAY key
    QString letter, relaySex;
    int event = 0, relayLoHi = 0;
    qint32 distance = 0;
    QString meetName, ageGroups;
    QDate start, ageUp;
    QString shortName, tcode, teamType;
    double heat = 0, lane = 0;
    QString ex, mtev, mtevx, evSpec, eventUnit, division, eventSex;
    int athsInRelay = 0, bracket = 0, loHi = 0;
};

RelayEntryRow ReadRelayEntryRow(const db::Recordset& rs);

// An athlete named in a relay entry's runner slot, as ATHLETE holds it, with what the entry
// reports print beside the name.
struct EntryRelayRunner {
    QString first, initial, last, pref, cls, sex, idNo, reg2, group, subGr;
    qint32 compNo = 0;
    QDate birth;
    bool inactive = false;
};

// The runner of slot LEG (1 to 8) of the relay RELAYS stands on, looked up in ATHLETES; false for
// an empty slot or an athlete no longer there.
bool FindRelayRunner(const db::Recordset& relays, int leg, db::Recordset& athletes, EntryRelayRunner& runner);

// The team-database tables the relay loaders read by key: RELAY, ATHLETE and, for the proof of
// mark, MEET (a recordset of their own, not the shared one).
struct RelayLookups {
    db::Recordset relays, athletes, meets;
    bool open(bool withMeets);
    void close();
};

// How many runners the person asked for: the box's text to the nearest whole number, 0 to 8.
int RelayRunnerCount(const QString& text);

// POTMEET and POTDATE of a seed: CUSTOMTEXT and the no-date value for a typed mark, else the
// meet where the mark was made when MEETS (open on "ZID") still holds it.
void WriteSeedProof(db::Recordset& t, const QString& score, const SeedMarkRecord& seed, db::Recordset& meets,
                    const QString& customText);

// What the relay loaders read of the form beyond the individual entries' part.
struct RelayEntriesLoad {
    MeetEntriesLoad entries;
    QString relayRunners;       // the "Relay Names (0-8)" box
    bool forFileExport = false; // the rows go to an HTML file
};

// Empties RMEETR and RSPLITS and writes one RMEETR row per row of SOURCE (the open relay entries
// query); false when the person cancelled (the rows written so far stay) or an error ended it.
bool LoadReportTableRelEntries(const RelayEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress);

// Appends to RMEETI, after the individual entries, one row per listed runner of each relay entry
// of SOURCE (the open relay entries query), or one row for a relay without a listed runner; false
// when the person cancelled (the rows appended so far stay) or an error ended it.
bool LoadReportTableRelForIndEntries(const RelayEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress);

} // namespace ks
