// The eligibility report and grids and the entry spreadsheet of the meet report form: the
// template and title, the builder the mode and sort choose, the header and the run.
#include "reports/frmRptMeet.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "reports/EligibilityByAthlete.h"
#include "reports/EligibilityGrid.h"
#include "reports/OptionChoices.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QFileInfo>

namespace ks {

// The two flags must be set before ShowModal, because the first show event arranges the form from
// them.
void frmRptMeet::ShowEligibility(QWidget* owner, bool spreadsheet)
{
    frmRptMeet form(owner);
    form.forEligibility = true;
    form.forSpreadSheet = spreadsheet;
    ui::ShowModal(form);
}

// The template's name is appended, so ReportFile must hold just the folder path, with its closing
// separator, when this is called.
bool frmRptMeet::GetEligibleTitles()
{
    // Heat and lane outranks the sort. Orientation counts only for sort 2, which is why
    // optSort_Click shows the orientation frame for that sort alone.
    if (chkTeamTotals->isChecked() && forSpreadSheet)
        ReportFile += QStringLiteral("TFEntrySSHeatLane.rpt");
    else if (Chosen(optSort, 2))
        ReportFile += Chosen(SSOOrient, 1) ? QStringLiteral("TFEligibleLand.rpt") : QStringLiteral("TFEligiblePort.rpt");
    else
        ReportFile += QStringLiteral("TFEligibleAge.rpt");
    if (!QFileInfo::exists(ReportFile))
        ui::MsgBox(GetLocalText(2569, "Report File not found."));
    ReportTitle = forSpreadSheet ? GetLocalText(2571, "Meet Entries Report") : GetLocalText(2572, "Meet Eligibility Report");
    // Row 0 of the team box stands for no team, and the title then names none. With a team it ends
    // like " for Name [CODE]".
    if (CSCboTeam->listIndex() > 0 && gCurrentTeam != 0) {
        db::Recordset team = gDb.OpenRecordset(QStringLiteral("SELECT TName, TCode FROM TEAM WHERE TEAM=?"), db::dbOpenSnapshot,
                                               0, {db::Variant(gCurrentTeam)});
        if (!team.Eof())
            ReportTitle += GetLocalText(1866, " for ") + team.Value(QStringLiteral("TName")).nzString() + QStringLiteral(" [")
                           + team.Value(QStringLiteral("TCode")).nzString() + QStringLiteral("]  ");
        team.Close();
    }
    return true;
}

// Collects the form's choices in one host structure, lets a builder fill the report tables from
// it, then reads back what the builder changed.
void frmRptMeet::PrintEligibility()
{
    GetEligibleTitles();
    EligibilityHost h;
    h.meet = gCurrentMeet;
    h.ageGroups = MeetAgeGroups.isEmpty() ? QStringLiteral("A") : MeetAgeGroups;
    // A missing date and gNoDate both count as no age-up date; ages are then taken at the meet's
    // start.
    const bool ageUp = MeetInfo.AgeUp.isValid() && MeetInfo.AgeUp != gNoDate;
    h.ageUpDate = ageUp ? MeetInfo.AgeUp : MeetStart;
    h.meetStart = MeetStart;
    h.since = MeetInfo.Since.isValid() ? MeetInfo.Since : gNoDate;
    h.bestMeetType = RestrictMeetType;
    h.options = Options();
    h.controls = Controls();
    h.relays = chkRelays->isChecked();
    // The spreadsheet hides this box, so a tick left in it must not narrow the athletes.
    h.onlyEligible = !forSpreadSheet && chkOnlyEligible->isChecked();
    h.noTimes = chkNoTimes->isChecked();
    h.signup = chkSignup->isChecked();
    // In spreadsheet mode this box carries the caption "Include Heat/Lane".
    h.heatLane = chkTeamTotals->isChecked();
    h.reportFile = ReportFile;
    // Running pending events lets the new text appear while the builder is still working.
    h.caption = [this](const QString& text) {
        SSPInfo->setCaption(text);
        ui::DoEvents();
    };
    h.progress = Progress();
    h.reloadDivisions = [this] { LoadBracketCombo(this, false); };
    bool stored = false;
    // The spreadsheet is tested first because its sort frame is hidden and says nothing. The sort
    // test must agree with the one in GetEligibleTitles, or the template would meet another
    // builder's tables.
    if (forSpreadSheet)
        stored = NewEntrySpreadSheet(h);
    else if (Chosen(optSort, 2))
        stored = EligibilityReport(h);
    else
        stored = NewEligibilityReport(h);
    // Taken back from the host, so a template named by the builder replaces the one chosen above.
    ReportFile = h.reportFile;
    if (!h.leftOut.isEmpty())
        ui::MsgBox(GetLocalText(9975, "Only 22 events of a group fit on the spreadsheet. Left out:") + QStringLiteral("\n")
                   + h.leftOut.join(QStringLiteral("\n")));
    if (!stored) {
        ui::MsgBox(GetLocalText(2586, "No data for this report."));
        return;
    }
    WriteHeader(false);
    RunReport(ReportFile, {.title = ReportTitle});
}

} // namespace ks
