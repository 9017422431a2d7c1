// The relay entries among the individual entries: rows appended to RMEETI, one per listed runner
// or one for a relay that lists none, all of one relay sharing its RELAY key in SPLIT.
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/EntrySeedMarks.h"
#include "reports/MeetEntriesRelay.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

const QString kRelayRunnersSource = QStringLiteral("frmRptMeet.LoadReportTableRelForIndEntries");

// What every row of one relay entry carries.
struct RelayShared {
    QString score, standard, mtev;
    SeedMarkRecord seed;
    int ageCode = 99; // the relay's own age range; 0 counts as open
};

void WriteSharedFields(const RelayEntryRow& r, const RelayShared& s, db::Recordset& t)
{
    // EVENT follows by the kind of row.
    WriteRelayHeading(t, {r.meetName, r.start, r.distance, r.event, r.eventUnit, r.athsInRelay, r.shortName, r.tcode});
    t.SetValue(QStringLiteral("INTEVENT"), db::Variant(r.event));
    t.SetValue(QStringLiteral("INTDIST"), db::Variant(r.distance));
    if (!s.mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), s.mtev);
    PutText(t, QStringLiteral("LETTER"), r.letter);
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(r.relay));
    PutText(t, QStringLiteral("I_R"), QString(kKindRelayRunner));
    PutText(t, QStringLiteral("SCORE"), s.score);
    PutText(t, QStringLiteral("EVENTSEX"), r.relaySex);
}

// AGEGROUP (and LO_HI when asked) by the meet's grouping: the division in a meet by age
// divisions, else the meet event's age range.
void WriteRunnerAgeGroup(const RelayEntryRow& r, db::Recordset& t, bool withLoHi)
{
    if (r.ageGroups == QLatin1String("D") && r.bracket > 0) {
        PutText(t, QStringLiteral("AGEGROUP"), DivisionName(r.bracket));
        const int i = BracketIndex(r.bracket);
        if (withLoHi && i >= 0)
            t.SetValue(QStringLiteral("LO_HI"), db::Variant(gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge));
        return;
    }
    PutText(t, QStringLiteral("AGEGROUP"), AgeGroupText(r.loHi));
    if (withLoHi)
        t.SetValue(QStringLiteral("LO_HI"), db::Variant(r.loHi));
}

// ID_NO of a runner row; a runner without a competitor number gets none rather than a lone "#".
QString RunnerId(const RelayEntriesLoad& in, const EntryRelayRunner& p)
{
    const QString number = p.compNo > 0 ? QLatin1Char('#') + QString::number(p.compNo) : QString();
    if (!in.entries.options.registrationId)
        return number;
    if (p.compNo > 0 && !gOptUseReg1 && !gOptUseReg2)
        return number;
    if (gOptUseReg1)
        return ReportCase(p.idNo);
    if (gOptUseReg2)
        return ReportCase(p.reg2);
    return QString();
}

// AGE of a runner row: the age on the meet's age-up date, for club teams without proof of mark,
// and by event number wherever birth years are shown. Unlike an athlete's own entry row, a runner
// row shows the age there, not the birth year.
void WriteRunnerAge(const RelayEntriesLoad& in, const RelayEntryRow& r, const EntryRelayRunner& p, db::Recordset& t)
{
    if (!p.birth.isValid() || !r.ageUp.isValid())
        return;
    const QString type = r.teamType.trimmed();
    const bool club = !type.isEmpty() && type != QLatin1String("SCH") && type != QLatin1String("COL");
    if ((club && !in.entries.showProof) || (in.entries.grouping == 2 && gOptShowBirthYear))
        t.SetValue(QStringLiteral("AGE"), db::Variant(AgeOnDate(p.birth, r.ageUp)));
}

void WriteRunnerRow(const RelayEntriesLoad& in, const RelayEntryRow& r, const RelayShared& s, const EntryRelayRunner& p, int leg,
                    db::Recordset& t)
{
    WriteSharedFields(r, s, t);
    if (r.event >= 0 && r.event < int(gEventNames.size()))
        PutText(t, QStringLiteral("EVENT"), gEventNames[size_t(r.event)]);
    t.SetValue(QStringLiteral("HEAT"), db::Variant(int(RoundHalfEven(r.heat))));
    t.SetValue(QStringLiteral("LANE"), db::Variant::fromSingle(RoundHalfEven(r.lane)));
    WriteRunnerAgeGroup(r, t, true);
    PutText(t, QStringLiteral("MISC"), in.forFileExport ? QString::number(leg) : s.standard);
    PutText(t, QStringLiteral("EX"), leg > 4 ? QStringLiteral("A") : QString());
    PutText(t, QStringLiteral("LAST"), ReportNameCase(p.last));
    const bool pref = !p.pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(pref ? p.pref : p.first));
    PutText(t, QStringLiteral("INITIAL"), pref ? QString() : p.initial);
    PutText(t, QStringLiteral("NAME"),
            FormatAthleteName(p.last.trimmed(), p.first.trimmed(), p.initial.trimmed(), p.pref.trimmed()));
    PutText(t, QStringLiteral("ID_NO"), RunnerId(in, p));
    if (in.entries.options.birthDate && p.birth.isValid())
        t.SetValue(QStringLiteral("BIRTH"), db::Variant(p.birth));
    WriteRunnerAge(in, r, p, t);
    PutText(t, QStringLiteral("SEX"), p.sex);
    PutText(t, QStringLiteral("GROUP"), p.group);
    PutText(t, QStringLiteral("SUBGR"), p.subGr);
    PutText(t, QStringLiteral("CLASS"), p.cls);
    t.SetValue(QStringLiteral("INACTIVE"), db::Variant(p.inactive));
}

void WriteRelayOnlyRow(const RelayEntryRow& r, const RelayShared& s, int runners, db::Recordset& t)
{
    WriteSharedFields(r, s, t);
    // The kind's own name; codes past the relay kinds as "<event> Relay".
    PutText(t, QStringLiteral("EVENT"), RelayEventName(r.event));
    WriteRunnerAgeGroup(r, t, false);
    t.SetValue(QStringLiteral("LO_HI"), db::Variant(s.ageCode));
    PutText(t, QStringLiteral("EV_SPEC"), r.evSpec);
    PutText(t, QStringLiteral("MISC"), s.standard);
    PutText(t, QStringLiteral("EX"), r.ex);
    PutText(t, QStringLiteral("LAST"), QStringLiteral("-"));
    PutText(t, QStringLiteral("NAME"),
            runners == 0 ? GetLocalText(2597, "Show Relay Only - No Runners") : GetLocalText(2598, "No Runners Entered"));
    PutText(t, QStringLiteral("SEX"), r.relaySex);
}

RelayShared SharedOf(const RelayEntriesLoad& in, const db::Recordset& source, const RelayEntryRow& r)
{
    RelayShared s;
    s.score = GetEntrySeedMark(source, s.seed, in.entries.seedMeetType);
    if (r.relayLoHi != 0)
        s.ageCode = r.relayLoHi;
    if (in.entries.options.standards && !gCurrentStandard.isEmpty()) {
        int flag = 0;
        s.standard = GetStandard(flag, s.seed.SortValue, r.eventSex, r.distance, r.event, r.evSpec, s.ageCode, true, r.eventUnit,
                                 r.bracket, QString());
    }
    s.mtev = MtevText(r.mtev, r.mtevx, QString());
    return s;
}

} // namespace

bool LoadReportTableRelForIndEntries(const RelayEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kRelayRunnersSource);
    const int runners = RelayRunnerCount(in.relayRunners);
    RelayLookups k;
    db::Recordset& relays = k.relays;
    db::Recordset target;
    db::Transaction work(gRptDb);
    if (!RunHandledStep(
            [&] {
                k.open(in.entries.proofOfMark);
                target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
            },
            onFailure))
        return false;
    BracketsOnce brackets;
    const bool done = WriteSourceRows(source, target, progress, onFailure, work, [&] {
        const RelayEntryRow r = ReadRelayEntryRow(source);
        relays.Seek(QStringLiteral("="), {db::Variant(r.relay)});
        if (relays.NoMatch())
            return;
        if (r.ageGroups == QLatin1String("D"))
            brackets.ensure();
        const RelayShared s = SharedOf(in, source, r);
        const auto proof = [&] {
            if (in.entries.proofOfMark)
                WriteSeedProof(target, s.score, s.seed, k.meets, GetLocalText(2594, "CUSTOM TIME"));
        };
        bool listed = false;
        for (int leg = 1; leg <= runners; ++leg) {
            EntryRelayRunner p;
            if (!FindRelayRunner(relays, leg, k.athletes, p))
                continue;
            target.AddNew();
            WriteRunnerRow(in, r, s, p, leg, target);
            proof();
            target.Update();
            listed = true;
        }
        if (!listed) {
            target.AddNew();
            WriteRelayOnlyRow(r, s, runners, target);
            proof();
            target.Update();
        }
    });
    if (!done)
        return false;
    k.close();
    work.commit();
    return true;
}

} // namespace ks
