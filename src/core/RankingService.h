#pragma once
// The ranking service: RESULT.TRANK, each result's place among the same athlete's (relays: the
// same team's) results of the same kind that pass a browse's or report's filters, and for
// combined events the sort codes that keep a total with its components. The ranking window
// (frmReRank) runs it; tests and benchmarks run it without the window.
#include "data/RankWalk.h"

#include <QDate>
#include <QString>
#include <functional>

namespace ks {

// The filters and the mode of one run. A new value has every filter off and both dates at
// gNoDate (no bound), so nothing carries over from one run to the next.
struct RankingRequest {
    RankingRequest();

    QDate SinceDate;  // earliest meet start (inclusive); gNoDate = none
    QDate UntilDate;  // latest meet start (inclusive); gNoDate = none
    QString MeetType; // MEET.MTYPE; empty or blanks = all
    QString InOut;    // MEET.OUT_DOOR "I" or "O"; empty = both
    qint32 theTeam = 0;
    QString theGroup;
    QString theSubGr;
    QString theSex;
    qint32 theAthlete = 0;
    QString theF_P;
    int Bracket = 0;                 // MTEVENT.BRACKET to keep; 0 = all (running events)
    bool byBracket = false;          // rank each age bracket apart (running events)
    bool forRecords = false;         // rank each event division apart
    bool NoNotes = false;            // the note plays no part in grouping running events
    bool forRelayLeg = false;        // relay legs (I_R "N") with the individual results
    bool forRelayLegONLY = false;    // relay legs only
    int Wind = 0;                    // 0 all; 1 a legal reading only; 2 an illegal or no reading only
    qint32 theMeet = 0;              // non-zero: the current meet (gCurrentMeet) only
    bool forRelay = false;           // relay mode
    bool forMultiFirstPass = false;  // combined-event mode
    bool forMultiOneAthlete = false; // ... encoding the current athlete's totals
    bool SortByScore = false;        // ... the totals of each event ranked by score over all athletes first
    int OneEvent = 0;                // combined-event mode: one event code; 0 = all
    int TopN = 0;                    // combined-event mode: the places kept; 0 or less = all
    bool AlreadyDone = false;
    bool forTeam = false;
    bool forMultiEvents = false;
    // Relay and combined-event modes: TRANK back to 0 first, inside the run's transaction (of
    // theAthlete's rows when one is set, else of every row); the individual mode always resets.
    bool ClearTRank = false;

    bool operator==(const RankingRequest&) const = default;
};

// What a run shows: the progress panel of its passes and the step text (the window's SSPanel1).
struct RankingDisplay {
    PassProgress progress;
    std::function<void(const QString&)> stepText;
};

// The passes (each a window procedure of the old program). A pass whose answer to a failure was
// to leave says "Your Fastest Relays may not be ordered correctly.  Run repair." and returns.
void AddTRank(const RankingRequest& r, bool rankByBracket, const RankingDisplay& display);
void AddTRankFieldEvents(const RankingRequest& r, const RankingDisplay& display);
void AddTRankRelay(const RankingRequest& r, const RankingDisplay& display);
void AddTRankMultiEventOneAthlete(const RankingRequest& r, const RankingDisplay& display);
void AddTRankMultiEvent(const RankingRequest& r, const RankingDisplay& display);
void ReRankMultiByScore(const RankingRequest& r, const RankingDisplay& display);

// The combined-event code of a total placed PLACE, and of its component COMPONENT (0 for the
// total): EVENT x 100000 + 100 x PLACE + COMPONENT, places 1 to 999.
qint32 CombinedEventCode(int event, int place, int component = 0);
// A component's number from its MTEVX: "1" to "9", and "O" (or "A") for the tenth; else 0.
int ComponentNumber(const QString& mtEvX);

// The passes of the request's mode, in one write transaction: relay mode; combined-event mode
// (the field pass over totals, then the one-athlete encoding, or the by-score re-ranking when
// asked and the encoding of all athletes); or the individual mode (every TRANK reset, for one
// athlete only that athlete's, then the running-event and the field pass). An individual-mode
// run of the same request as the last one, on the same opening of the file with nothing written
// since that run finished whole to the tables the ranks are made of (by this opening; another
// user's commit counts whatever it wrote), finds TRANK as it would leave it: it writes nothing
// and returns at once.
void RunRankingService(const RankingRequest& r, const RankingDisplay& display = {});

} // namespace ks
