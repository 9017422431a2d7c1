// Saving the athlete editor: the checks (sex, team, names, the age-group team's birth date, a
// duplicate name offering a merge, a change of sex for an athlete with results), then the ATHLETE
// row and its ATHINFO row.
#include "roster/frmAthMt.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "roster/frmAthMtBoxes.h"
#include "roster/frmMerge.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ks {

namespace {

// Writes the date of BOX to FIELD when it has one; an empty box leaves the field as it was.
void AthMtSetDate(db::Recordset& rs, const char* field, const ui::DateCombo* box)
{
    if (box->date().isValid())
        rs.SetValue(QString::fromLatin1(field), db::Variant(box->date()));
}

} // namespace

// Turns the team code in the list into the team's key, ignoring case and outer spaces. 0 means
// that there is no usable team: no code, a code not in gTeams, or a team that checkTeamType turned
// down after telling the user why.
qint32 frmAthMt::GetAthleteTeam(int comboIndex)
{
    const QString text = (comboIndex == 0 ? CSCboTeam->value() : QString()).toUpper().trimmed();
    if (text.isEmpty())
        return 0;
    qint32 result = 0;
    RunHandledStep(
        [&] {
            // Both the count and the real size of the array limit the loop, so a count that is too
            // high cannot lead past its end.
            for (int i = 0; i < gTeamCount && i < int(gTeams.size()); ++i) {
                if (gTeams[size_t(i)].TCode.toUpper() == text) {
                    result = checkTeamType(gTeams[size_t(i)].Team) ? gTeams[size_t(i)].Team : 0;
                    return;
                }
            }
        },
        ReportFailureAs(QStringLiteral("frmAthMt.GetAthleteTeam")));
    return result;
}

// A team whose type begins with A needs a birth date, and without one the user is told and the
// save stops. A team without a record of its own passes, as there is no type to check.
bool frmAthMt::checkTeamType(qint32 team)
{
    team_.Seek(QStringLiteral("="), db::Variant(team));
    if (team_.NoMatch())
        return true;
    if (team_.Value(QStringLiteral("TType")).nzString().startsWith(QLatin1Char('A')) && !SSDBirth->date().isValid()) {
        ui::MsgBox(GetLocalText(1407, QStringLiteral("This athlete is on a team that requires the athlete's age."))
                       + QStringLiteral("\r")
                       + GetLocalText(1408, QStringLiteral("This athlete record can't be saved until a birthdate is entered.")),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

// Compares last name, first name and initial without regard to case or outer spaces, within the
// chosen team. On a match it leaves the other athlete in ExistingID, ExistingTeam and EXISTINGSEX,
// which checkDuplicate uses for the merge.
bool frmAthMt::IsDuplicateName(QString& existingSex)
{
    const QString last = txtLast->text().trimmed().toUpper();
    const QString first = txtFirst->text().trimmed().toUpper();
    // The initial the save would store.
    const QString middle = txtInit->text().trimmed().left(1).toUpper();
    const qint32 team = GetAthleteTeam(0);
    // An athlete being edited must not count as a duplicate of itself. For a new one nothing is
    // left out, which 0 stands for.
    const qint32 excluded = ForEdit ? gCurrentAthlete : 0;
    const QString names = QStringLiteral("SELECT Athlete, Team, Sex FROM ATHLETE WHERE UCase(Trim(Last & ''))=? "
                                         "AND UCase(Trim(First & ''))=? AND ");
    auto take = [&](db::Recordset& rs) {
        ExistingID = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
        ExistingTeam = qint32(rs.Value(QStringLiteral("Team")).nzLong());
        existingSex = rs.Value(QStringLiteral("Sex")).nzString();
    };
    db::Recordset rs =
        gDb.OpenRecordset(names + QStringLiteral("UCase(Trim(Initial & ''))=? ORDER BY Athlete"), db::dbOpenSnapshot, 0,
                          db::Params{db::Variant(last), db::Variant(first), db::Variant(middle)});
    if (!rs.Eof()) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 key = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
            if (key != excluded && qint32(rs.Value(QStringLiteral("Team")).nzLong()) == team) {
                take(rs);
                return true;
            }
        }
        return false;
    }
    // A stored athlete without an initial matches any typed initial, once in a row.
    rs = gDb.OpenRecordset(names + QStringLiteral("Trim(Initial & '')='' ORDER BY Athlete"), db::dbOpenSnapshot, 0,
                           db::Params{db::Variant(last), db::Variant(first)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 key = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
        if (key != excluded && qint32(rs.Value(QStringLiteral("Team")).nzLong()) == team) {
            // Has to be worked out before take() overwrites ExistingID. If athlete 57 is found
            // while ExistingID is 12, the result is true and ExistingID becomes 57; the next save
            // that finds 57 again gives false and goes through.
            const bool other = key != ExistingID;
            take(rs);
            return other;
        }
    }
    return false;
}

// Answers whether the sex of the current athlete may change, and tells the user if not. Individual
// results are looked for first, then relays.
bool frmAthMt::CheckSex()
{
    const db::Params key{db::Variant(gCurrentAthlete)};
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("select athlete from result where athlete=? and I_R='%1'").arg(kKindIndividual),
                          db::dbOpenSnapshot, 0, key);
    const bool results = !rs.Eof();
    rs.Close();
    const QString tail = GetLocalText(1405, QStringLiteral("This athlete's sex can't be changed while this is true."));
    if (results) {
        ui::MsgBox(GetLocalText(1404, QStringLiteral("This athlete has individual results on file.  ")) + tail, ui::vbOKOnly,
                   QString(), this);
        return false;
    }
    // An athlete can stand in any of four places in a relay, each with its own index, ATH1 to
    // ATH4, so each index is searched in turn. Seek works on a table opened directly, not on a
    // query, hence dbOpenTable.
    db::Recordset relay = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
    for (int i = 1; i <= 4; ++i) {
        relay.SetIndex(QStringLiteral("ATH%1").arg(i));
        relay.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
        if (!relay.NoMatch()) {
            relay.Close();
            ui::MsgBox(GetLocalText(1406, QStringLiteral("This athlete has relay results on file.  ")) + tail, ui::vbOKOnly,
                       QString(), this);
            return false;
        }
    }
    relay.Close();
    return true;
}

// Runs the checks from cheapest to most involved and writes only when all have passed. True means
// that the athlete was stored or merged. After a refusal the window stays open for the user to
// correct the entry; after a failure it closes.
bool frmAthMt::SaveAthlete()
{
    if (!DateBoxesHoldDates(this))
        return false;
    const qint32 team = checkRequired();
    if (team == 0)
        return false;
    SaveOutcome outcome = SaveOutcome::Write;
    bool written = false;
    // goOn tells only that the check ran without failing; what it found is in outcome. The two are
    // tested separately because a failure closes the window and a refusal does not.
    const bool goOn =
        RunHandledStep([&] { outcome = checkDuplicate(); }, ReportFailureAs(QStringLiteral("frmAthMt.SaveAthlete")));
    if (!goOn) {
        reject();
        return false;
    }
    if (outcome == SaveOutcome::Merged)
        return true;
    if (outcome == SaveOutcome::Refused)
        return false;

    // The step can end without a failure and still store nothing, when writeAthlete refuses a
    // change of sex. STORED covers the first question and WRITTEN the second, and the method
    // returns the latter.
    const bool stored = RunHandledStep(
        [&] {
            written = false;
            if (!writeAthlete(team))
                return;
            writeAthInfo();
            written = true;
        },
        ReportFailureAs(QStringLiteral("frmAthMt.SaveAthlete")));
    if (!stored) {
        // The failure was reported; the window goes, and with it what was typed.
        IgnoreFailure([this] {
            athlete_.CancelUpdate();
            athInfo_.CancelUpdate();
        });
        reject();
        return false;
    }
    if (written)
        shown_ = gCurrentAthlete;
    return written;
}

// Returns false so that a caller can report and refuse in one statement. Without FOCUS the focus
// is not moved.
bool frmAthMt::refuseSave(const QString& text, QWidget* focus)
{
    ui::MsgBox(text, ui::vbOKOnly, QString(), this);
    if (focus)
        focus->setFocus();
    return false;
}

// Reports only the first thing that is missing, in the order gender, team, names. Otherwise it
// returns the team's key, which may still be 0 if the team requires a birth date, so the caller
// has to treat 0 as a refusal in either case.
qint32 frmAthMt::checkRequired()
{
    if (txtSex->text().trimmed().isEmpty())
        refuseSave(GetLocalText(1416, QStringLiteral("You must enter the gender of the athlete.")), txtSex);
    else if (CSCboTeam->value().trimmed().isEmpty())
        refuseSave(GetLocalText(1417, QStringLiteral("You must select a team.")));
    else if (txtLast->text().trimmed().isEmpty() || txtFirst->text().trimmed().isEmpty())
        refuseSave(GetLocalText(1418, QStringLiteral("You must enter both a First and Last Name.")));
    else
        return GetAthleteTeam(0);
    return 0;
}

// Only an athlete being edited can be merged, since a new one has no record yet, and the sexes
// have to agree. The other cases of a duplicate are refused with a message.
frmAthMt::SaveOutcome frmAthMt::checkDuplicate()
{
    QString existingSex;
    if (!IsDuplicateName(existingSex))
        return SaveOutcome::Write;
    const QString msg =
        GetLocalText(1419, QStringLiteral("An Athlete with the same Name and the same Team is already on file.  "))
        + QStringLiteral("\r");
    if (!ForEdit) {
        refuseSave(msg + GetLocalText(1420, QStringLiteral("Can't add dupicate Athlete names.")), txtLast);
        return SaveOutcome::Refused;
    }
    if (existingSex != txtSex->text()) {
        refuseSave(msg + GetLocalText(1421, QStringLiteral("Duplicate Names with different sexes are not allowed.")));
        return SaveOutcome::Refused;
    }
    // 2 stands for no choice, so closing the dialog without one counts as a refusal. 0 asks for
    // the merge and 1 for saving in spite of the duplicate.
    MergeOption = 2;
    {
        frmMerge dialog(this);
        ui::ShowModal(dialog);
    }
    if (MergeOption == 0) {
        // The current athlete is merged into the existing one, so after success gCurrentAthlete
        // has to move to the key that goes on.
        const SaveOutcome outcome = MergeAthlete(gCurrentAthlete, ExistingID) ? SaveOutcome::Merged : SaveOutcome::Refused;
        if (outcome == SaveOutcome::Merged)
            gCurrentAthlete = ExistingID;
        return outcome;
    }
    if (MergeOption != 1) {
        txtLast->setFocus();
        return SaveOutcome::Refused;
    }
    return SaveOutcome::Write;
}

// Finds or adds the ATHLETE row and fills it from the boxes. It returns false only when a change
// of sex is refused, and that happens before Edit, so no half-edited row is left behind.
bool frmAthMt::writeAthlete(qint32 team)
{
    if (ForEdit) {
        athlete_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
        if (athlete_.NoMatch())
            throw Error(3021, QStringLiteral("No current record."));
        // A change of sex is refused while the athlete has results or relay legs.
        const QString storedSex = athlete_.Value(QStringLiteral("Sex")).nzString();
        const QString sex = txtSex->text();
        // Only a stored M or F is protected. Going from M to F calls CheckSex, while an athlete
        // stored without a sex can be given one freely.
        if (((storedSex == QLatin1String("M") && sex != QLatin1String("M"))
             || (storedSex == QLatin1String("F") && sex != QLatin1String("F")))
            && !CheckSex())
            return false;
        // Has to come before Edit, because with this setting it is Edit that locks the row, and
        // the lock then holds until Update.
        athlete_.SetLockEdits(true);
        athlete_.Edit();
    } else {
        athlete_.AddNew();
    }
    // For a new athlete this reads the key that the added row already has before Update.
    // writeAthInfo needs it to tie its own row to this one.
    gCurrentAthlete = qint32(athlete_.Value(QStringLiteral("Athlete")).nzLong());
    athlete_.SetValue(QStringLiteral("Last"), db::Variant(txtLast->text().trimmed()));
    athlete_.SetValue(QStringLiteral("First"), db::Variant(txtFirst->text().trimmed()));
    // Only the first letter is kept here; writeAthInfo stores the whole text in Middle. "Marie"
    // gives "M" in this row and "Marie" in the other.
    athlete_.SetValue(QStringLiteral("Initial"), db::Variant(txtInit->text().left(1)));
    athlete_.SetValue(QStringLiteral("Pref"), db::Variant(txtPref->text()));
    athlete_.SetValue(QStringLiteral("Sex"), db::Variant(txtSex->text()));
    athlete_.SetValue(QStringLiteral("Inactive"), db::Variant(chkInactive->isChecked()));
    if (gOptUseReg1)
        athlete_.SetValue(QStringLiteral("ID_NO"), db::Variant(txtReg[0]->text()));
    if (gOptUseReg2)
        athlete_.SetValue(QStringLiteral("REG2"), db::Variant(txtReg[1]->text()));
    // When editing, an empty box or 0 clears the stored number to null. For a new athlete the
    // field is simply not set unless the number is above 0.
    const qint32 comp = qint32(ValText(txtCompNum->text()));
    if (ForEdit)
        athlete_.SetValue(QStringLiteral("Comp_No"),
                          txtCompNum->text().trimmed().isEmpty() || comp == 0 ? db::Variant::null() : db::Variant(comp));
    else if (comp > 0)
        athlete_.SetValue(QStringLiteral("Comp_No"), db::Variant(comp));
    athlete_.SetValue(QStringLiteral("CURR_YR"), db::Variant(txtRegYear[0]->text()));
    athlete_.SetValue(QStringLiteral("PREV_YR"), db::Variant(txtRegYear[1]->text()));
    athlete_.SetValue(QStringLiteral("REG3"), db::Variant(txtRegYear[2]->text().left(12)));
    athlete_.SetValue(QStringLiteral("Team"), db::Variant(team));
    static const char* const groups[3] = {"Group", "SubGr", "Class"};
    for (int i = 0; i < 3; ++i) {
        // The kept text wins over the list until the user picks an entry, which clears it. This
        // way a stored group is written back unchanged when the user has not touched the list.
        const QString kept = keptGroup_[size_t(i)];
        athlete_.SetValue(QString::fromLatin1(groups[i]),
                          db::Variant(kept.isEmpty() ? CSCboGroup[size_t(i)]->value().trimmed() : kept));
    }
    // An empty birth date clears the field, unlike the two joining dates below, where an empty box
    // keeps the stored value.
    athlete_.SetValue(QStringLiteral("Birth"), SSDBirth->date().isValid() ? db::Variant(SSDBirth->date()) : db::Variant::null());
    AthMtSetDate(athlete_, "DateClubJoined", SSDJoined);
    AthMtSetDate(athlete_, "DateGroupJoined", SSDGroupJoined);
    athlete_.Update();
    // After adding a row, Update does not leave the recordset on it, so the row is looked up again
    // by its key.
    athlete_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
    return true;
}

// Runs after writeAthlete, which sets gCurrentAthlete. An athlete without an ATHINFO row gets one
// here, whether new or not.
void frmAthMt::writeAthInfo()
{
    auto text = [this](const AthInfoBox& b) {
        QString t = boxText(QString::fromLatin1(b.control), b.index);
        // The pair is replaced before the single line feed, so that a line break of either form
        // becomes one space: "12 Elm St" and "Apt 3" on two lines give "12 Elm St Apt 3". The cut
        // to the field's width follows, on the joined text.
        if (b.joined)
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t.left(b.width);
    };
    athInfo_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
    if (athInfo_.NoMatch()) {
        athInfo_.AddNew();
        athInfo_.SetValue(QStringLiteral("Athlete"), db::Variant(gCurrentAthlete));
    } else {
        athInfo_.Edit();
    }
    for (const AthInfoBox& b : kAthInfoBoxes)
        athInfo_.SetValue(QString::fromLatin1(b.field), db::Variant(text(b)));
    for (int h = 0; h < 2; ++h) {
        // The secondary address has the same field names with a 2 added, so h = 1 writes State2
        // and Cntry2.
        const QString suffix = h == 0 ? QString() : QStringLiteral("2");
        const QString state = keptState_[size_t(h)].isEmpty() ? CSCboState[size_t(h)]->value().trimmed() : keptState_[size_t(h)];
        const QString country =
            keptCountry_[size_t(h)].isEmpty() ? CSCboCountry[size_t(h)]->value().trimmed() : keptCountry_[size_t(h)];
        athInfo_.SetValue(QStringLiteral("State") + suffix, db::Variant(state.left(3)));
        // The two country fields are cut to different lengths, 15 for the primary and 20 for the
        // secondary.
        athInfo_.SetValue(QStringLiteral("Cntry") + suffix, db::Variant(country.left(h == 0 ? 15 : 20)));
    }
    athInfo_.SetValue(QStringLiteral("Middle"), db::Variant(txtInit->text()));
    // Only the custom fields with a prompt are the user's to change here.
    for (int k = 0; k < 8; ++k)
        if (!cusPrompt_[size_t(k)].trimmed().isEmpty())
            athInfo_.SetValue(QStringLiteral("CusValue%1").arg(k + 1), db::Variant(txtCustom[size_t(k)]->text()));
    // At most one of the two flags is true: option 0 clears both, 1 sets only UseMailTo, and 2
    // sets only UseBoth.
    athInfo_.SetValue(QStringLiteral("UseMailTo"), db::Variant(SSOptUsePrimary->value() == 1));
    athInfo_.SetValue(QStringLiteral("UseBoth"), db::Variant(SSOptUsePrimary->value() == 2));
    AthMtSetDate(athInfo_, "RegDate", DateReg);
    athInfo_.Update();
    athInfo_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
}

} // namespace ks
