// The athletes of "Entries by Name", the athlete change with the counts, and the entry step:
// enter, withdraw, exhibition, the custom mark, the limits.
#include "entries/frmEntNa.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/EntryWriters.h"
#include "core/FilterSQL.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/MarkParsing.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "entries/EntriesLists.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "results/AthleteResultsLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ks {

// Fills the athlete list from the filter panel, follows the current athlete and turns a click in
// the events grid into an entry, a withdrawal or an exhibition change. AthleteChange copies the
// current row into the shared gCurrent values, which the counts and the entry steps read, and then
// has the entries reloaded. EntryStep and CustomMarkTyped call SelectForWrite before they look an
// entry up or write it. CountEntries ends a counted step: it sets the run and field counts against
// the limits and warns, but takes nothing back.
int frmEntNa::ageKeyOf(const db::Variant& birthValue) const
{
    const QDate birth = FieldDate(birthValue);
    if (!birth.isValid())
        return 0;
    // This test comes before the age-up date, so a meet set to "D" gets its key from BracketByDate
    // even when AgeUpDate is set. Both kinds of key share one int, with 0 for no usable birth date
    // or no age-up date, so keys compare only under the same meet settings.
    if (MeetAgeGroups == QLatin1String("D"))
        return BracketByDate(birth);
    if (AgeUpDate != gNoDate)
        return AgeOnDate(birth, AgeUpDate);
    return 0;
}

// Counts through the event's DISTANCE: 0 is a field event, above 0 a running event, and an entry
// whose event has no distance falls in neither count. The athlete is taken from gCurrentAthlete,
// not from the grid, so that value must be set before the call.
int frmEntNa::countEntries(const QString& iR, bool field) const
{
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT=MTEVENTE.MTEVENT WHERE ENTRY.MEET=? "
                       "AND ENTRY.ATHLETE=? AND ENTRY.I_R=? AND ")
            + (field ? QStringLiteral("MTEVENTE.DISTANCE=0") : QStringLiteral("MTEVENTE.DISTANCE>0")),
        db::dbOpenSnapshot, 0, db::Params{db::Variant(MeetID), db::Variant(gCurrentAthlete), db::Variant(iR)});
    return int(rs.Value(0).nzLong());
}

int frmEntNa::RunCount() const
{
    return countEntries(kKindIndividual, false);
}

int frmEntNa::FieldCount() const
{
    return countEntries(kKindIndividual, true);
}

// Each filter adds its own "and" condition to the text, which works because the statement starts
// with a condition of its own. The sort text goes in as it stands, so AthleteOrder must stay a
// valid column list.
void frmEntNa::GetAthletes()
{
    RunHandledStep(
        [&] {
            QString sql = QStringLiteral("SELECT * FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM=TEAM.TEAM where Athlete<>0");
            db::Params params;
            sql += EntriesGroupFilter(CSCboGroup);
            if (AgeUpDate != gNoDate)
                sql += BirthDateFilter(txtAge[0]->text().trimmed(), txtAge[1]->text().trimmed(), AgeUpDate);
            // "Both" adds no condition at all. Otherwise the placeholder and its value are added
            // together, which keeps the two in step if more parameters are added.
            if (!optSex[2]->isChecked()) {
                sql += QStringLiteral(" and Sex=?");
                params.add(db::Variant(optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
            }
            // Row 0 of the team list is no team, so row r belongs to gTeams[r - 1]: row 3 filters
            // by gTeams[2]. The upper bound guards the index if the list and gTeams differ in
            // length.
            const int r = CSCboTeam[0]->listIndex();
            if (r > 0 && r <= int(gTeams.size()))
                sql += TeamFilter(gTeams[size_t(r - 1)].Team);
            sql += QStringLiteral(" and not Inactive order by ") + AthleteOrder;
            ReplaceGridList(TDBGAthlete, athleteModel_, athleteList_, athletesClone_, sql, params);
        },
        ReportFailureAs(QStringLiteral("frmEntNa.GetAthletes")));
}

// Chooses the sort text by column, marks the heading and reloads. A column without a sort of its
// own keeps the previous order and heading mark, but the list is still read again.
void frmEntNa::TDBGAthlete_HeadClick(int col)
{
    int mark = col;
    switch (col) {
    case 0:
    // Both name columns sort by last name, so the mark goes to whichever of the two
    // gOptShowFirstFirst selects, not to the one clicked.
    case 1:
        AthleteOrder = QStringLiteral("Last,First");
        mark = gOptShowFirstFirst ? 1 : 0;
        break;
    case 3:
        SexToggle = !SexToggle;
        AthleteOrder = SexToggle ? QStringLiteral("Sex Desc,Last,First") : QStringLiteral("Sex,Last,First");
        break;
    case 4:
        // Columns 4 and 5 share this toggle, and it flips before it is read. Starting from false,
        // a click on column 4 sorts by "Birth" and a following click on column 5 by "Age desc".
        BirthAgeToggle = !BirthAgeToggle;
        AthleteOrder = BirthAgeToggle ? QStringLiteral("Birth,Last,First") : QStringLiteral("Birth desc,Last,First");
        break;
    case 5:
        BirthAgeToggle = !BirthAgeToggle;
        AthleteOrder = BirthAgeToggle ? QStringLiteral("Age,Last,First") : QStringLiteral("Age desc,Last,First");
        break;
    // Joining an empty string turns a null group into an empty one, so null and blank groups sort
    // together.
    case 6: AthleteOrder = QStringLiteral("trim(Group & ''),trim(Subgr & ''),Last,First"); break;
    case 8: AthleteOrder = QStringLiteral("Class,Last,First"); break;
    case 10: AthleteOrder = QStringLiteral("TCode,Last,First"); break;
    case 11: AthleteOrder = QStringLiteral("ID_NO,Last,First"); break;
    default: mark = -1; break;
    }
    if (mark >= 0)
        SetHeaderColor(mark);
    GetAthletes();
    // The reload can leave another athlete on the current row, so the events and counts have to
    // follow.
    if (loaded_)
        AthleteChange();
}

// The gCurrent values are shared globals, so they are set again just before a write instead of
// being trusted from the last row change. Without a current athlete only the meet is set and the
// other values stay as they were.
void frmEntNa::SelectForWrite()
{
    gCurrentMeet = MeetID;
    if (!athleteList_.IsOpen() || athleteList_.Eof() || athleteList_.Bof())
        return;
    gCurrentAthlete = qint32(athleteList_.Value(QStringLiteral("Athlete")).nzLong());
    SelectEntryTeam();
    // With no credited team chosen the athlete's own team is used. The name needs its table prefix
    // because the list joins ATHLETE and TEAM, which both have a Team column.
    if (gCurrentTeam == 0)
        gCurrentTeam = qint32(athleteList_.Value(QStringLiteral("Athlete.Team")).nzLong());
}

// The age key, sex, athlete and meet are set first because what follows depends on them:
// countEntries binds gCurrentAthlete and would otherwise count for the previous athlete.
void frmEntNa::AthleteChange()
{
    if (!athleteList_.IsOpen() || athleteList_.Eof() || athleteList_.Bof())
        return;
    AthleteAgeKey = ageKeyOf(athleteList_.Value(QStringLiteral("Birth")));
    AthleteSex = athleteList_.Value(QStringLiteral("Sex")).nzString().trimmed();
    gCurrentAthlete = qint32(athleteList_.Value(QStringLiteral("Athlete")).nzLong());
    gCurrentMeet = MeetID;
    if (CSCboTeam[1]->currentText().trimmed().isEmpty())
        gCurrentTeam = qint32(athleteList_.Value(QStringLiteral("Athlete.Team")).nzLong());
    GetEntries();
    RunHandledStep(
        [&] {
            lblMax[1]->setText(QString::number(RunCount()));
            lblMax[2]->setText(QString::number(FieldCount()));
            // Kept in a member because CountEntries adds it to the total under a combined limit
            // without querying again.
            RelayLegEntries = countEntries(kKindRelayRunner, false);
        },
        ReportFailureAs(QStringLiteral("frmEntNa.AthleteChange")));
    if (AthleteResultsOpen()) {
        if (AthleteResultsUnloaded) {
            CloseAthleteResults();
            AthleteResultsUnloaded = false;
        } else {
            AthleteResults();
        }
    }
    SkipEntryRowChange = true;
}

// The column serves as the command: 10 enters or withdraws, 13 enters as exhibition or toggles the
// exhibition mark, and other columns only move the cursor to the custom mark in column 12.
void frmEntNa::EntryStep(int col)
{
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()) || eventList_.Eof() || eventList_.Bof())
        return;
    // CountEntries sets this flag, so further calls end here until a grid handler clears it.
    if (col != 12 && EntryStepDone)
        return;
    // Relay rows show the athlete's runner entries; they are never written here.
    if (IsRelayRow())
        return;
    SelectForWrite();
    const qint32 mtEvent = qint32(eventList_.Value(QStringLiteral("MtEvent")).nzLong());
    bool count = true; // an early end (no team, a refused cut, keyboard travel) counts nothing
    const bool ok = RunHandledStep(
        [&] {
            // No entry yet: a new one needs a team to be credited to, so without one the step ends
            // uncounted.
            if (!seekEntry(mtEvent, kKindIndividual)) {
                if (gCurrentTeam == 0) {
                    count = false;
                    return;
                }
                if (col == 13 || col == 10) {
                    const QString best = TDBGEntry->cellText(TDBGEntry->row(), 11);
                    // The check reads the text of the best mark cell, where "%", "*" or "NT" means
                    // there is no mark that makes the cut. It applies to new entries only, so an
                    // existing entry can still be withdrawn.
                    if (EnforceQualifying
                        && (best.contains(QLatin1Char('%')) || best.contains(QLatin1Char('*'))
                            || best.contains(QLatin1String("NT")))) {
                        ui::MsgBox(GetLocalText(1652, "Best time did not make the cut.  If you wish to enter this athlete you "
                                                      "must enter a Custom Mark."));
                        count = false;
                        return;
                    }
                    const QString unit = eventList_.Value(QStringLiteral("Event_YM")).nzString().trimmed();
                    if (!AddNewEntry(0, unit, mtEvent, kKindIndividual, 0, QString(), col == 13 ? QStringLiteral("X") : QString(),
                                     QString()))
                        ui::MsgBox(GetLocalText(1653, "Could not add Entry."));
                } else {
                    TDBGEntry->setCol(12);
                }
                return;
            }
            // From here the entry exists. Delete and Edit act on the table's current record, the
            // one seekEntry has just found, so nothing may move that record in between.
            db::Recordset& e = EntryTable(QStringLiteral("meet"));
            if (col == 10) {
                e.Delete();
            } else if (col == 13) {
                // Tab or an arrow key that passes through the exhibition box must not toggle it.
                // The flag is used up here so that the next real click works.
                if (TabPressed) {
                    TabPressed = false;
                    count = false;
                    return;
                }
                if (ArrowPressed) {
                    ArrowPressed = false;
                    count = false;
                    return;
                }
                const bool ex = e.Value(QStringLiteral("Ex")).nzString().trimmed() == QLatin1String("X");
                e.Edit();
                e.SetValue(QStringLiteral("Ex"), db::Variant(ex ? QString() : QStringLiteral("X")));
                e.Update();
            } else {
                TDBGEntry->setCol(12);
            }
        },
        ReportFailureAs(QStringLiteral("frmEntNa.EntryStep")));
    if (ok && count)
        CountEntries();
}

// MaxEntries below 1 means separate run and field limits; otherwise one total applies. With
// MaxEntries 4, three run entries, one field entry and one relay leg, CombinedLimit gives 5 and a
// warning, while without it the total is 4 and passes.
void frmEntNa::CountEntries()
{
    RunHandledStep(
        [&] {
            const int R = RunCount(), F = FieldCount();
            const int T = R + F + (CombinedLimit ? RelayLegEntries : 0);
            const QString red = QStringLiteral("color: rgb(255,0,0)"), dark = QStringLiteral("color: rgb(128,0,0)");
            if (MaxEntries < 1) {
                // A limit of 0 is no limit. The run limit is tested first, so when both are
                // exceeded only the run warning shows.
                if (MaxRunEntries > 0 && R > MaxRunEntries) {
                    ui::MsgBox(GetLocalText(1716, "Warning, you have exceeded the Maximum Run Events for this Athlete."));
                    lblMax[1]->setStyleSheet(red);
                } else if (MaxFieldEntries > 0 && F > MaxFieldEntries) {
                    ui::MsgBox(GetLocalText(1717, "Warning, you have exceeded the Maximum Field Events for this Athlete."));
                    lblMax[2]->setStyleSheet(red);
                } else {
                    lblMax[1]->setStyleSheet(dark);
                    lblMax[2]->setStyleSheet(dark);
                }
            } else if (T > MaxEntries) {
                ui::MsgBox(GetLocalText(1715, "Warning, you have exceeded the Maximum Entries for this Athlete."));
                lblMax[1]->setStyleSheet(red);
                lblMax[2]->setStyleSheet(red);
            }
            lblMax[1]->setText(QString::number(R));
            lblMax[2]->setText(QString::number(F));
        },
        ReportFailureAs(QStringLiteral("frmEntNa.CountEntries")));
    TDBGEntry->refresh();
    TDBGAthlete->refresh();
    EntryStepDone = true;
}

// Returns false to make the grid refuse the typed text; the caller turns that into a cancelled
// update.
bool frmEntNa::CustomMarkTyped(const QString& typed)
{
    if (!eventList_.IsOpen() || eventList_.Eof() || eventList_.Bof() || IsRelayRow())
        return false;
    SelectForWrite();
    const int event = int(eventList_.Value(QStringLiteral("Event")).nzLong());
    const qint32 distance = qint32(eventList_.Value(QStringLiteral("Distance")).nzLong());
    const qint32 mtEvent = qint32(eventList_.Value(QStringLiteral("MtEvent")).nzLong());
    QString text = typed.trimmed();
    QString unit;
    // Only field events carry a unit: the typed one, or else the event's own. It has to be settled
    // before ParseMark, which takes it as an argument.
    if (distance == 0)
        unit = ReadTypedUnit(text).UnitOr(eventList_.Value(QStringLiteral("Event_YM")).nzString().trimmed());
    qint32 mark = 0;
    QString exhibition, timing;
    quint8 status = 0;
    if (text.isEmpty() || !ParseMark(text, mark, exhibition, event, distance, status, timing, unit))
        return false;
    // The event's own direction decides whether the mark misses its cut.
    const qint32 standard = qint32(eventList_.Value(QStringLiteral("Standard")).nzString().trimmed().toInt());
    const bool betterThan = eventList_.Value(QStringLiteral("BetterThan")).nzBool();
    // With betterThan set and a standard of 6000, a mark of 6001 is refused and 6000 passes. A
    // standard of 0, which empty or non-numeric text also gives, sets no cut, and a mark of 0 is
    // not tested.
    if (standard > 0 && mark != 0 && (betterThan ? mark > standard : mark < standard)) {
        ui::MsgBox(GetLocalText(1714, "Input time does not make the cut for the specified course."));
        return false;
    }
    // An existing entry can take a mark without a team, a new one cannot.
    if (gCurrentTeam == 0 && !seekEntry(mtEvent, kKindIndividual))
        return false;
    const bool ok = RunHandledStep([&] { UpdateEntryScore(unit, mtEvent, kKindIndividual, mark, status, exhibition, timing); },
                                   ReportFailureAs(QStringLiteral("frmEntNa.CustomMark")));
    TDBGEntry->refresh();
    TDBGAthlete->refresh();
    return ok;
}

} // namespace ks
