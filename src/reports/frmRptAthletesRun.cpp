// The athlete report builder: what "Create Report" does for the chosen report.
#include "reports/frmRptAthletes.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/FilterSQL.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reports/AthleteReportLoader.h"
#include "reports/BlankAthleteForms.h"
#include "reports/CustomLayoutReport.h"
#include "reports/RecruitingReport.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace ks {

namespace {

// The registration-number flag set for one load and put back however the load ends.
class UseRegistrationGuard {
public:
    // Constructed in its own block around the load, so the destructor restores the earlier value
    // even when the load throws.
    UseRegistrationGuard() : saved_(gOptUseReg1) { gOptUseReg1 = true; }
    ~UseRegistrationGuard() { gOptUseReg1 = saved_; }
    // A copy would write the saved value back a second time, perhaps after the flag had changed
    // again, so copying is ruled out.
    UseRegistrationGuard(const UseRegistrationGuard&) = delete;
    UseRegistrationGuard& operator=(const UseRegistrationGuard&) = delete;

private:
    bool saved_;
};

} // namespace

// Returning false after the message lets a loader end with "return NoAthletes()" or "load ||
// NoAthletes()". AthleteReports then stops without a second message.
bool frmRptAthletes::NoAthletes()
{
    ui::MsgBox(NoAthletesText, ui::vbOKOnly, QString(), this);
    return false;
}

// Labels need up to three passes over the report rows: a first load to see whether anyone is found
// with an address, a second load with secondAddressPass set, and the removal of duplicates if that
// box is ticked.
bool frmRptAthletes::LoadLabels(const QString& orderBy)
{
    AthleteLoadOptions o;
    o.withDetails = true;
    o.orderClause = orderBy;
    o.inactiveOnly = chkInactiveOnly->isChecked();
    o.forMailing = true;
    o.useAgeRange = true;
    o.usePhonePrompts = true;
    o.division = Division();
    o.useAthletesName = chkUseAthletesName->isChecked();
    lblStatus->setText(GetLocalText(6291, "Building Report"));
    lblStatus->setVisible(true);
    const bool any = GetAthletesForReports(FilterValuesOf(controls()), o);
    lblStatus->setVisible(false);
    // The address count runs only when the load found someone, since it reads the rows which that
    // load left in RATHINFO. Athletes without a single address end the run with the same message
    // as no athletes.
    if (!any || !HasSomeAddresses())
        return NoAthletes();
    o.secondAddressPass = true;
    GetAthletesForReports(FilterValuesOf(controls()), o);
    if (chkNoDups->isChecked()) {
        ui::BusyCursor busy;
        lblStatus->setText(GetLocalText(6292, "Removing Duplicates"));
        lblStatus->setVisible(true);
        // Paints the label at once. The work below keeps the thread busy, so an ordinary update
        // would wait until it was over.
        lblStatus->repaint();
        RunHandledStep(
            [this] {
                GetRidOfDups([this](int percent) {
                    SSStatus->setVisible(true);
                    SSStatus->setFloodPercent(percent);
                    SSStatus->repaint();
                });
            },
            [this] {
                // The progress panel goes first so that it doesn't stand behind the message. The
                // outcome of this step is not looked at, so an error handled here leaves the
                // method returning true and the labels are still printed.
                SSStatus->setVisible(false);
                ui::MsgBox(CurrentError().description, ui::vbOKOnly, QString(), this);
                return 1;
            });
        SSStatus->setVisible(false);
        lblStatus->setVisible(false);
    }
    return true;
}

// A blank form needs no filter and cannot end in the "no athletes" message. Otherwise medical data
// is loaded too, and the birth month narrows the athletes as it does for a roster.
bool frmRptAthletes::LoadRegistrationForm(const QString& orderBy)
{
    if (chkBlankAthInfo->isChecked()) {
        LoadBlankAthleteInfoForm();
    } else {
        AthleteLoadOptions o;
        o.withDetails = true;
        o.orderClause = orderBy;
        o.inactiveOnly = chkInactiveOnly->isChecked();
        o.withMedical = true;
        o.useAgeRange = true;
        o.birthMonth = cboMonth->currentIndex();
        o.division = Division();
        o.useAthletesName = chkUseAthletesName->isChecked();
        bool any = false;
        {
            // The form prints both registration numbers and their captions, whatever the preference.
            UseRegistrationGuard reg;
            any = GetAthletesForReports(FilterValuesOf(controls()), o);
        }
        if (!any)
            return NoAthletes();
    }
    // Reached only after a load that succeeded, so a run that finds no athletes leaves the stored
    // signature lines as they were.
    if (chkSignature->isChecked())
        SaveSignatureInfo();
    return true;
}

// Fills the report database for ReportKind and returns whether there is something to print. On
// false from an empty load the user has already been told, so the caller just leaves.
bool frmRptAthletes::LoadForKind(const QString& orderBy, const QDate&)
{
    AthleteLoadOptions o;
    o.withDetails = true;
    o.orderClause = orderBy;
    o.inactiveOnly = chkInactiveOnly->isChecked();
    o.useAgeRange = true;
    o.division = Division();
    o.useAthletesName = chkUseAthletesName->isChecked();
    switch (ReportKind) {
    case Kind::Roster:
    case Kind::Attendance:
        if (chkBlankPage->isChecked()) {
            LoadBlankForm();
        } else {
            o.birthMonth = cboMonth->currentIndex();
            if (!GetAthletesForReports(FilterValuesOf(controls()), o))
                return NoAthletes();
        }
        // Unwanted columns are emptied after the load, because the UPDATE can only reach rows that
        // are already in RATHINFO. This applies to blank pages as well as to loaded athletes.
        if (!chkCompNumber->isChecked())
            gRptDb.Execute(QStringLiteral("UPDATE RATHINFO SET COMP_NO=NULL"));
        if (ReportKind == Kind::Attendance && !chkIncPhone->isChecked())
            gRptDb.Execute(QStringLiteral("UPDATE RATHINFO SET DAYP1=''"));
        return true;
    case Kind::AthleteList:
        o.withMedical = IncludeMedical;
        o.withCustom = IncludeCustom;
        o.usePhonePrompts = SSOReport->value() == 1 || SSOReport->value() == 2;
        // NoAthletes runs only when the load returns false, and its own false becomes the result.
        return GetAthletesForReports(FilterValuesOf(controls()), o) || NoAthletes();
    case Kind::Labels: return LoadLabels(orderBy);
    case Kind::Recruiting:
        return GetRecruitingAthletes(FilterValuesOf(controls()), orderBy, chkInactiveOnly->isChecked()) || NoAthletes();
    case Kind::RegistrationForm: return LoadRegistrationForm(orderBy);
    // AthleteReports sends custom layouts to CustomLayoutRun before it calls this method, so this
    // case only completes the switch.
    case Kind::CustomLayout: break;
    }
    return false;
}

// The order matters: month and title are settled first, as either can call the run off; then the
// rows are loaded, the header is written, and RunReport comes last because it prints what those
// steps prepared.
void frmRptAthletes::AthleteReports()
{
    const bool monthly = vsTab->currentIndex() == AttendanceTab && SSOOrient->value() == 2;
    QDate firstOfMonth;
    if (monthly) {
        if (!GetMonthToReport())
            return;
        const QDate chosen = SSDateMonth->date();
        // The option code needs the weekday and length of the month, not the chosen day. For 17
        // March 2024 this gives 1 March, a Friday, so weekday 6 and 31 days.
        firstOfMonth = QDate(chosen.year(), chosen.month(), 1);
    }
    if (!GetReportTitle() || ReportTitle.isEmpty())
        return;
    const QString orderBy = GetSortOrder();
    // Entry 0 of the month list means no month, and entries 1 to 12 are the months. Other tabs may
    // filter by the month too, but only the rosters tab adds it to the title here.
    if (vsTab->currentIndex() == RostersTab && cboMonth->currentIndex() > 0)
        ReportTitle += GetLocalText(2513, " with Birthdays in ") + cboMonth->currentText();
    // A custom layout queries the team database itself and has its own output call, so it skips
    // the load, the header and RunReport below.
    if (ReportKind == Kind::CustomLayout) {
        RunHandledStep([this] { CustomLayoutRun(); }, ReportFailureOnceAs(QStringLiteral("frmRptAthletes.AthleteReports")));
        return;
    }
    bool loaded = false;
    if (!RunHandledStep([&] { loaded = LoadForKind(orderBy, firstOfMonth); },
                        ReportFailureOnceAs(QStringLiteral("frmRptAthletes.AthleteReports")))
        || !loaded)
        return;

    AthleteOptionCodeInputs in;
    in.capitals = gOptRptUCase;
    in.oneTeam = CSCboTeam->listIndex() > 0;
    in.roster = ReportKind == Kind::Roster;
    // Read after the load, when the guard in LoadRegistrationForm has already put gOptUseReg1
    // back, so the code reflects the preference and not the forced value.
    in.registrationInUse = gOptUseReg1 || gOptUseReg2;
    in.competitorNumbers = chkCompNumber->isChecked();
    in.monthly = monthly;
    in.firstOfMonth = firstOfMonth;
    in.labelsTab = vsTab->currentIndex() == LabelsTab;
    in.postalOrder = chkZIPCode->isChecked();
    in.twoRows = chkTwoRows->isChecked();
    const QString orgLine = ReportKind == Kind::RegistrationForm ? txtOrgName->text() : QString();
    RunHandledStep(
        [&] {
            ui::BusyCursor busy;
            WriteReportHeader(ReportTitle, AthleteOptionCode(in), GetTeamLine(FilterValuesOf(controls())), QString(), orgLine,
                              QString());
            // Comes after WriteReportHeader so that these are the last values put into the two
            // header columns. Each line is cut to 78 characters, and without the signature box
            // both are written empty.
            if (ReportKind == Kind::RegistrationForm) {
                const bool sign = chkSignature->isChecked();
                gRptDb.Execute(QStringLiteral("UPDATE RPTWINKS SET HEADER1=?, HEADER2=?"), db::dbFailOnError,
                               db::Params{sign ? txtSignature[0]->text().left(78) : QString(),
                                          sign ? txtSignature[1]->text().left(78) : QString()});
            }
        },
        ReportFailureOnceAs(QStringLiteral("frmRptAthletes.AthleteReports")));
    forLabels = vsTab->currentIndex() == LabelsTab;
    RunReport(ReportFile, {.title = ReportTitle});
}

// Runs inside the handled step of AthleteReports, so a database error here is reported there.
void frmRptAthletes::CustomLayoutRun()
{
    // Covers both -1, nothing chosen, and entry 0, which does not stand for a layout.
    if (cboLayout->listIndex() <= 0) {
        ui::MsgBox(GetLocalText(2514, "You must select a Custom Layout from the Available Layout List"), ui::vbOKOnly, QString(),
                   this);
        return;
    }
    const qint32 id = cboLayout->column(0).toInt();
    QString title;
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUT WHERE ID=?"), db::dbOpenSnapshot, 0,
                                             db::Params{db::Variant::fromLong(id)});
        // If the layout's row is gone the title stays empty and the run goes on.
        if (!rs.Eof())
            title = rs.Value(QStringLiteral("Title")).nzString();
        rs.Close();
    }
    // The conditions added below start with " AND", so they rely on this filter text already
    // holding a WHERE condition.
    WhereClause where = GetAthleteFilterSql(FilterValuesOf(controls()), 0, chkInactiveOnly->isChecked(), true, Division());
    const QString regType = cboRegType->column(0).trimmed();
    // The box alone is not enough: with a blank type the search would have nothing to look for, so
    // the condition is left out.
    const bool byRegType = chkReg->isChecked() && !regType.isEmpty();
    if (byRegType) {
        where.sql += QStringLiteral(" AND InStr(Nz(ATHLETE.REG3,''), ?) > 0");
        where.params.add(regType); // a registration type is stored one character wide
    }
    // The list index is the month number, so entry 3 adds "AND MONTH(ATHLETE.BIRTH)=3". It needs
    // no parameter because it is a plain integer.
    if (cboMonth->currentIndex() > 0)
        where.sql += QStringLiteral(" AND MONTH(ATHLETE.BIRTH)=") + QString::number(cboMonth->currentIndex());
    // The left join keeps athletes who have no athinfo row. Parameters are matched by position,
    // which is why the registration type was added after those of the filter.
    db::Recordset athletes =
        gDb.OpenRecordset(QStringLiteral("select * from athlete left join athinfo on athlete.athlete=athinfo.athlete") + where.sql
                              + GetCustomLayoutOrderBy(id),
                          db::dbOpenSnapshot, 0, where.params);
    // The layout's Portrait flag as its row holds it, read as a Boolean reads a text.
    const bool portrait = db::Variant(cboLayout->column(2)).nzBool();
    if (byRegType)
        title += QStringLiteral("   Registration Type : ") + regType;
    // The report reads from the open recordset, so it may be closed only after this call.
    CustomLayoutReport(id, athletes, portrait, title);
    athletes.Close();
}

// Null and blank-only fields count as no address. One row with any of the three fields filled is
// enough for true.
bool frmRptAthletes::HasSomeAddresses()
{
    // The loaded rows are the ones the filters took: their own age test is not repeated here.
    db::Recordset rs = gRptDb.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM RATHINFO WHERE Trim(Nz(MAILTO,''))<>'' OR Trim(Nz(ADDR,''))<>'' OR "
                       "Trim(Nz(ADDR2,''))<>''"),
        db::dbOpenSnapshot);
    const bool any = !rs.Eof() && rs.Value(0).nzLong() > 0;
    rs.Close();
    return any;
}

} // namespace ks
