/*
 * Writes an imported athlete's contact, family and medical details into the AthInfo table. A table
 * of field names and parsed members drives the copying, and the overlay flag decides whether
 * stored values are replaced or only empty ones filled. AthleteDetailsRun carries state from one
 * athlete to the next: whether the first has been handled, whether the file's custom prompts were
 * adopted, and whether group codes changed. The same run must therefore be passed for the whole
 * import.
 */
#include "interchange/AthleteDetails.h"

#include "data/DatabaseGlobals.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FileDates.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

struct DetailField {
    const char* field;
    QString ImpAthlete::*parsed;
};

// The names on the two sides differ in places, so each pair is written out. A new pair is all the
// copying loop needs, provided that the member is a QString.
constexpr DetailField kDetailFields[] = {
    {"MailTo", &ImpAthlete::Mailto},
    {"Addr", &ImpAthlete::Addr},
    {"SecAddr", &ImpAthlete::SecAddr},
    {"City", &ImpAthlete::City},
    {"State", &ImpAthlete::State},
    {"ZIP", &ImpAthlete::ZIP},
    {"Cntry", &ImpAthlete::Cntry},
    {"EMail", &ImpAthlete::EMail},
    {"DayP1", &ImpAthlete::DayP1},
    {"EveP1", &ImpAthlete::EveP1},
    {"FaxP1", &ImpAthlete::faxP1},
    {"MailTo2", &ImpAthlete::MailTo2},
    {"Addr2", &ImpAthlete::Addr2},
    {"SecAddr2", &ImpAthlete::SecAddr2},
    {"City2", &ImpAthlete::City2},
    {"State2", &ImpAthlete::State2},
    {"ZIP2", &ImpAthlete::Zip2},
    {"Cntry2", &ImpAthlete::Cntry2},
    {"DayP2", &ImpAthlete::DayP2},
    {"EveP2", &ImpAthlete::EveP2},
    {"FaxP2", &ImpAthlete::FaxP2},
    {"PrimaryLast", &ImpAthlete::PrimaryLast},
    {"PrimaryFirst1", &ImpAthlete::PrimaryFirst1},
    {"PrimaryFirst2", &ImpAthlete::PrimaryFirst2},
    {"SecondaryLast", &ImpAthlete::SecondaryLast},
    {"SecondaryFirst1", &ImpAthlete::SecondaryFirst1},
    {"SecondaryFirst2", &ImpAthlete::SecondaryFirst2},
    {"DoctorName", &ImpAthlete::DoctorName},
    {"DoctorPhone", &ImpAthlete::DoctorPhone},
    {"EmerContact", &ImpAthlete::EmerContact},
    {"EmerPhone", &ImpAthlete::EmerPhone},
    {"EMail2", &ImpAthlete::Email2},
    {"MedCondition", &ImpAthlete::MedCondition},
    {"Medication", &ImpAthlete::Medication},
    {"CellP1", &ImpAthlete::CellP1},
    {"EveP1P2", &ImpAthlete::EveP1P2},
    {"CellP2", &ImpAthlete::CellP2},
    {"CellP1P2", &ImpAthlete::CellP1P2},
    {"EveP2P2", &ImpAthlete::EveP2P2},
    {"EMail1P2", &ImpAthlete::Email1P2},
    {"EMail2P2", &ImpAthlete::Email2P2},
    {"CellP2P2", &ImpAthlete::CellP2P2},
    {"Middle", &ImpAthlete::Middle},
    {"CellAthlete", &ImpAthlete::CellAthlete},
    {"EMailAthlete", &ImpAthlete::EmailAthlete},
};

} // namespace

void ProcessCV3AthInfo(const ImpAthlete& a, qint32 athlete, bool overlay, AthleteDetailsRun& run)
{
    // The prompts are settled once, by the first athlete, and hold for the rest of the run.
    // Without overlay CopyCustomPrompts is not called at all.
    if (run.firstAthlete) {
        run.firstAthlete = false;
        run.promptsAdopted = overlay && CopyCustomPrompts(a.CusPrompt1, a.CusPrompt2, a.CusPrompt3);
    }
    // The recordset is global and stays open between athletes. Seek needs the index to be set
    // first.
    if (!gRsAthInfo.IsOpen()) {
        gRsAthInfo = gDb.OpenRecordset(QStringLiteral("AthInfo"), db::dbOpenTable);
        gRsAthInfo.SetIndex(QStringLiteral("ZID"));
    }
    gRsAthInfo.Seek(QStringLiteral("="), db::Variant(athlete));
    const bool isNew = gRsAthInfo.NoMatch();
    if (isNew && !run.addNew)
        return;
    if (isNew) {
        gRsAthInfo.AddNew();
        gRsAthInfo.SetValue(QStringLiteral("Athlete"), db::Variant(athlete));
    } else {
        gRsAthInfo.Edit();
    }
    for (const DetailField& f : kDetailFields) {
        const QString field = QLatin1String(f.field);
        // With overlay even a blank value is written: a stored city is emptied if the file has
        // none. Without it that city stays, and only empty fields are filled.
        if (overlay || gRsAthInfo.Value(field).nzString().isEmpty())
            gRsAthInfo.SetValue(field, db::Variant((a.*f.parsed).trimmed()));
    }
    // The custom values have meaning only under the prompts they came with, so they are skipped
    // unless those were adopted.
    if (run.promptsAdopted) {
        gRsAthInfo.SetValue(QStringLiteral("CusValue1"), db::Variant(a.CusValue1.trimmed()));
        gRsAthInfo.SetValue(QStringLiteral("CusValue2"), db::Variant(a.CusValue2.trimmed()));
        gRsAthInfo.SetValue(QStringLiteral("CusValue3"), db::Variant(a.CusValue3.trimmed()));
    }
    // A real date replaces the stored one even without overlay; a missing or zero date leaves it
    // alone.
    if (HoldsDate(a.RegDate) && a.RegDate != ZeroDate())
        gRsAthInfo.SetValue(QStringLiteral("RegDate"), db::Variant(CenturyBack(a.RegDate)));
    gRsAthInfo.Update();
    // Update does not make a newly added record the current one, so the recordset is moved to it.
    gRsAthInfo.SetBookmark(gRsAthInfo.LastModified());
    // Groups are updated only for a new record, and the flag is set but never cleared here.
    if (isNew && UpdateAthleteGroups(a, athlete, false))
        run.codesChanged = true;
}

} // namespace ks
