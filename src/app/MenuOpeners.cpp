/*
 * Ties the name of each menu or tool-bar control to the work behind it, as one table of Opener
 * rows. A row holds either a factory that builds a window or a command run on the main window,
 * along with the preparation flags, form members and user restrictions that go with it. The table
 * is built on first use and then only read; FindOpener looks rows up by control name and
 * OpenerAvailable tells whether a row has work. The browser factories also keep the gFormOpen
 * flags and bring the main window's picture back when a browser goes.
 */
#include "app/MenuOpeners.h"

#include "app/DatabaseFileCommands.h"
#include "app/InfoDialogs.h"
#include "app/SharedTables.h"
#include "app/StartOfWork.h"
#include "app/frmJourn.h"
#include "app/frmMDI.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "data/frmDirectories.h"
#include "interchange/frmExRec.h"
#include "interchange/frmExStd.h"
#include "interchange/frmExpEnt.h"
#include "interchange/frmExpRes.h"
#include "interchange/frmImpAthletes.h"
#include "interchange/frmImpCL.h"
#include "interchange/frmImpEntries.h"
#include "interchange/frmImpEv.h"
#include "interchange/frmImpRec.h"
#include "interchange/frmImpStd.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmPurgeAth.h"
#include "maintenance/frmPurgeMeets.h"
#include "maintenance/frmRestore.h"
#include "maintenance/frmUnZip.h"
#include "maintenance/frmTFFTPDownload.h"
#include "meets/frmEvent.h"
#include "meets/frmMeets.h"
#include "records/frmRec.h"
#include "records/frmStan.h"
#include "records/frmStanMultiple.h"
#include "reports/CodesReport.h"
#include "reports/frmAthleteFieldsExport.h"
#include "reports/frmRptAthletes.h"
#include "reports/frmCustomReports.h"
#include "reports/frmReportOrder.h"
#include "reports/frmRptCustom.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptHighPoint.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptMeets.h"
#include "reports/frmRptMeetsAttended.h"
#include "reports/frmRptMultiEvent.h"
#include "reports/frmRptRecords.h"
#include "reports/frmRptRegistration.h"
#include "reports/frmRptScoreSheets.h"
#include "reports/frmRptTeams.h"
#include "reports/frmRptTopTimes.h"
#include "reports/frmRptWinLoss.h"
#include "roster/frmAthlete.h"
#include "roster/frmCoaches.h"
#include "roster/frmTeam.h"
#include "setup/frmAgeGroups.h"
#include "setup/frmCodes.h"
#include "setup/frmCustFields.h"
#include "setup/frmDivision.h"
#include "setup/frmFav.h"
#include "setup/frmRegTypes.h"
#include "setup/frmReptPref.h"
#include "setup/frmSystem.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace ks {

namespace {

using Members = QVariantMap;

// Returns a factory, not a form: nothing is built until the row's create is called, and each call
// builds a new Form with the given owner as its parent. The result is handed over as a plain
// QWidget, so rows for different forms can share one function type.
template <class Form>
std::function<std::unique_ptr<QWidget>(QWidget*)> make()
{
    return [](QWidget* owner) -> std::unique_ptr<QWidget> { return std::make_unique<Form>(owner); };
}

// Wraps a frmMDI method that takes no arguments, so that it fits Opener::run; the window is
// supplied at the call, so the table holds no pointer to it.
std::function<void(frmMDI&)> call(void (frmMDI::*work)())
{
    return [work](frmMDI& w) { (w.*work)(); };
}

// Leaves create empty. The caller has to set it before adding the row, or OpenerAvailable answers
// false for the control.
Opener browser(const char* control, const char* form, bool reportOnly, unsigned prep = prepNone)
{
    Opener o;
    o.control = QString::fromLatin1(control);
    o.form = QString::fromLatin1(form);
    o.opens = Opens::Browser;
    o.refusesReportOnly = reportOnly;
    o.prepare = prep;
    return o;
}

// Like browser(), this leaves create to the caller. The members are names and values for the form;
// they are only stored in the row here, which is how several rows can use one form class in
// different modes.
Opener dialog(const char* control, const char* form, bool reportOnly = false, Members members = {}, unsigned prep = prepNone,
              int singleUserTail = 0)
{
    Opener o;
    o.control = QString::fromLatin1(control);
    o.form = QString::fromLatin1(form);
    o.opens = Opens::Dialog;
    o.refusesReportOnly = reportOnly;
    o.members = std::move(members);
    o.prepare = prep;
    o.singleUserTail = singleUserTail;
    return o;
}

// Short form for a dialog that needs neither members, preparation nor a single-user tail. A row
// that needs only members can still start here and assign them afterwards, as the team report
// does.
template <class Form>
Opener dialogOf(const char* control, const char* form, bool reportOnly = false)
{
    Opener o = dialog(control, form, reportOnly);
    o.create = make<Form>();
    return o;
}

// A browser went: the main window shows its picture and short-cut panel again, unless other
// windows are still open in its work area; the picture would cover them, and with them the menus
// they bring.
void ShowMainPicture(const QPointer<QWidget>& main, const QWidget* closing = nullptr)
{
    // A main window that is already gone, or an owner that is not a frmMDI, gives null here and
    // nothing is shown.
    auto* w = qobject_cast<frmMDI*>(main.data());
    if (!w)
        return;
    // Lists the frames that still hold a shown form, leaving out one by either of two marks. A
    // browser that reports Unloaded may still sit in its frame, so it is recognised by its form; a
    // frame being destroyed is recognised by its own address. The address test comes first so that
    // widget() is not called on a dying frame. isVisibleTo asks about the form within its frame,
    // so a hidden main window does not make the work area look empty.
    auto others = [w](const QObject* leaving, const QWidget* form) {
        QList<QMdiSubWindow*> out;
        for (QMdiSubWindow* frame : w->mdiArea->subWindowList())
            if (frame != leaving && frame->widget() && frame->widget() != form && frame->widget()->isVisibleTo(frame))
                out << frame;
        return out;
    };
    const QList<QMdiSubWindow*> left = others(nullptr, closing);
    if (left.isEmpty()) {
        w->PicKSII->setVisible(true);
        w->pnlShortCut->setVisible(true);
        return;
    }
    // The windows it leaves (a coaches window, the team results) bring the picture back when
    // the last of them goes.
    const QPointer<frmMDI> keep(w);
    // Each remaining frame gets its own connection, and the list is taken afresh when one is
    // destroyed. With two coaches windows left, the end of the first still finds the second and
    // does nothing; the end of the second finds none and shows the picture. Windows opened in the
    // meantime count too. Using w as the context object drops the connections when the main window
    // goes.
    for (QMdiSubWindow* frame : left)
        QObject::connect(frame, &QObject::destroyed, w, [keep, others](QObject* gone) {
            if (keep && others(gone, nullptr).isEmpty()) {
                keep->PicKSII->setVisible(true);
                keep->pnlShortCut->setVisible(true);
            }
        });
}

// The team browser: flagged open while it is, as is each coaches window it opens; when it goes the
// main window's picture, tool bar and menus come back.
std::unique_ptr<QWidget> MakeTeamWindow(QWidget* owner)
{
    // The form is built before the flag is set, so a constructor that throws leaves the slot as it
    // was.
    auto form = std::make_unique<frmTeam>(owner);
    gFormOpen[slotTeam] = 1;
    QPointer<QWidget> main(owner);
    // The lambda holds the main window through a QPointer because that window may go first. The
    // form is held as a raw pointer, which ShowMainPicture only compares and does not dereference.
    QObject::connect(form.get(), &frmTeam::Unloaded, [main, closing = form.get()] {
        gFormOpen[slotTeam] = 0;
        // Of the browsers built here, only this one turns the main menus back on as it goes.
        EnableMainMenus(true);
        ShowMainPicture(main, closing);
    });
    QObject::connect(form.get(), &frmTeam::CoachesOpened, [](frmCoaches* coaches) {
        gFormOpen[slotCoaches] = 1;
        // The coaches window is the sender and the lambda captures nothing, so the flag is cleared
        // even if the team browser has gone before it.
        QObject::connect(coaches, &frmCoaches::Unloaded, [] { gFormOpen[slotCoaches] = 0; });
    });
    return form;
}

// A browser flagged open in SLOT while it is; the main window's picture and tool bar come back
// when it goes.
template <class Form>
std::function<std::unique_ptr<QWidget>(QWidget*)> flaggedBrowser(int slot)
{
    // The slot is copied into the factory, and its flag is set when a window is built, not when
    // the table is. Form must have an Unloaded signal, or the template does not compile for it.
    return [slot](QWidget* owner) -> std::unique_ptr<QWidget> {
        auto form = std::make_unique<Form>(owner);
        gFormOpen[slot] = 1;
        QPointer<QWidget> main(owner);
        QObject::connect(form.get(), &Form::Unloaded, [main, slot, closing = form.get()] {
            gFormOpen[slot] = 0;
            ShowMainPicture(main, closing);
        });
        return form;
    };
}

// The meet browser, and the events window it opens: each flagged open while it is; the main
// window's picture and tool bar come back when the browser goes.
std::unique_ptr<QWidget> MakeMeetsWindow(QWidget* owner)
{
    // Does what flaggedBrowser does for slotMeets, but is written out because the form's
    // EventsOpened signal has to be connected as well.
    auto form = std::make_unique<frmMeets>(owner);
    gFormOpen[slotMeets] = 1;
    QPointer<QWidget> main(owner);
    QObject::connect(form.get(), &frmMeets::Unloaded, [main, closing = form.get()] {
        gFormOpen[slotMeets] = 0;
        ShowMainPicture(main, closing);
    });
    // The events window is flagged in its own slot, and its own Unloaded signal clears it,
    // independently of the meet browser.
    QObject::connect(form.get(), &frmMeets::EventsOpened, [](frmEvent* events) {
        gFormOpen[slotEvent] = 1;
        QObject::connect(events, &frmEvent::Unloaded, [] { gFormOpen[slotEvent] = 0; });
    });
    return form;
}

// A command row has no form name and no factory; OpenerAvailable therefore judges it by run alone.
Opener command(const char* control, std::function<void(frmMDI&)> run, bool reportOnly = false, int singleUserTail = 0)
{
    Opener o;
    o.control = QString::fromLatin1(control);
    o.opens = Opens::Command;
    o.refusesReportOnly = reportOnly;
    o.singleUserTail = singleUserTail;
    o.run = std::move(run);
    return o;
}

constexpr int kTailPurge = 2108;  // "for Purging or to Delete a Database."
constexpr int kTailRepair = 2116; // "for Repair, Restores and Updates."

// Rows are copied into the vector, so each local Opener has to be complete before its push_back; a
// later change to the variable would not reach the table. The order of the rows does not matter
// for lookups, which go by control name.
std::vector<Opener> buildTable()
{
    const bool RO = true; // refuses report-only users
    std::vector<Opener> t;

    // File menu. Rows whose work is not in the program yet have no work and stay disabled.
    t.push_back(command("mnufile(0)", call(&frmMDI::FileOpenNew)));
    t.push_back(command("mnufile(1)", call(&frmMDI::FileOpenDemo), RO));
    // Uses dialog() with a separate create because dialogOf cannot pass the members and the
    // program folder flag.
    Opener backup = dialog("mnufile(4)", "frmBackup", RO, {{"backup", 0}}, prepProgramFolder);
    backup.create = make<frmBackup>();
    backup.after = [](frmMDI& w, QWidget&) { w.FileAfterBackup(); };
    t.push_back(backup);
    Opener restore = dialog("mnufile(5)", "frmRestore", RO, {{"backup", 5}}, prepProgramFolder, kTailRepair);
    restore.create = make<frmRestore>();
    // Reads the backup property from the form itself when the hook runs, not the 5 stored in the
    // row, so a value the form has changed is the one passed on. If the form had no such property,
    // toInt would give 0.
    restore.after = [](frmMDI& w, QWidget& form) { w.FileAfterRestore(form.property("backup").toInt()); };
    t.push_back(restore);
    t.push_back(dialogOf<frmUnZip>("mnufile(6)", "frmUnZip", RO));
    t.push_back(command("mnufile(7)", call(&frmMDI::FileRepair), RO, kTailRepair));
    Opener update = command("mnufile(13)", call(&frmMDI::FileInstallUpdate), RO, kTailRepair);
    // This command counts as available only while the restore and update check rows have work too.
    // The names are resolved when availability is asked for, so it does no harm that the
    // mnuCheckForUpdates row is added much further down.
    update.uses = {QStringLiteral("mnufile(5)"), QStringLiteral("mnuCheckForUpdates")};
    t.push_back(update);
    t.push_back(command("mnufile(15)", call(&frmMDI::FileToggleNetworkLogin), RO));
    t.push_back(command("mnufile(16)", call(&frmMDI::FileToggleMode), RO));
    t.push_back(command("mnufile(17)", call(&frmMDI::FileNetworkAdministration), RO));
    t.push_back(command(
        "mnufile(19)", [](frmMDI&) { ShowJournal(); }, RO));
    t.push_back(command("mnufile(23)", call(&frmMDI::FileExit)));

    Opener purgeAthletes = dialog("mnuPurge(1)", "frmPurgeAth", RO, {}, prepNone, kTailPurge);
    purgeAthletes.create = make<frmPurgeAth>();
    t.push_back(purgeAthletes);
    Opener purgeMeets = dialog("mnuPurge(2)", "frmPurgeMeets", RO, {}, prepNone, kTailPurge);
    purgeMeets.create = make<frmPurgeMeets>();
    t.push_back(purgeMeets);
    t.push_back(command(
        "mnuPurge(3)", [](frmMDI&) { DeleteCurrentDatabase(); }, RO, kTailPurge));

    // The same form also serves mnuReport(4), where forReports is true; the two rows differ in
    // that member, in the data folder preparation and in refusing report-only users.
    Opener importResults = dialog("mnuImport(0)", "frmImpCL", RO, {{"forReports", false}}, prepDataFolder);
    importResults.create = make<frmImpCL>();
    t.push_back(importResults);
    Opener importRoster = dialog("mnuImport(2)", "frmImpAthletes", RO, {{"forReports", false}}, prepDataFolder);
    importRoster.create = make<frmImpAthletes>();
    t.push_back(importRoster);
    Opener importEvents = dialog("mnuImport(3)", "frmImpEv", RO, {}, prepDataFolder);
    importEvents.create = make<frmImpEv>();
    t.push_back(importEvents);
    Opener importEntries = dialog("mnuImport(4)", "frmImpEntries", RO, {}, prepDataFolder);
    importEntries.create = make<frmImpEntries>();
    t.push_back(importEntries);
    // Shares frmImpAthletes with the roster import above; fromSWKS is what sets the two rows
    // apart.
    Opener importSwimming =
        dialog("mnuImport(5)", "frmImpAthletes", RO, {{"forReports", false}, {"fromSWKS", true}}, prepDataFolder);
    importSwimming.create = make<frmImpAthletes>();
    t.push_back(importSwimming);

    t.push_back(dialogOf<frmExpEnt>("mnuExport(2)", "frmExpEnt", RO));
    // Four exports share frmExpRes and differ only in their members: forBest false or true for
    // items 3 and 4, AthleteOnly for item 6, and ForEmail on top of that for item 8. The loop
    // takes each row by value because the elements of a braced list are const and create still has
    // to be set.
    for (Opener o : {dialog("mnuExport(3)", "frmExpRes", RO, {{"forBest", false}}),
                     dialog("mnuExport(4)", "frmExpRes", RO, {{"forBest", true}}),
                     dialog("mnuExport(6)", "frmExpRes", RO, {{"AthleteOnly", true}}),
                     dialog("mnuExport(8)", "frmExpRes", RO, {{"AthleteOnly", true}, {"ForEmail", true}})}) {
        o.create = make<frmExpRes>();
        t.push_back(o);
    }
    t.push_back(dialogOf<frmAthleteFieldsExport>("mnuExport(7)", "frmAthleteFieldsExport", RO));

    // Set-up.
    t.push_back(dialogOf<frmSystem>("mnuSystemPref", "frmSystem", RO));
    // Without RO the flag stays false, so this row does not refuse report-only users.
    t.push_back(dialogOf<frmReptPref>("mnuRptPref(0)", "frmReptPref"));
    Opener order = dialogOf<frmReportOrder>("mnuRptPref(1)", "frmReportOrder");
    // No closing form is named here, so the picture returns at once only if no form is showing in
    // the work area; otherwise it waits for the last of those windows.
    order.after = [](frmMDI& w, QWidget&) { ShowMainPicture(&w); };
    t.push_back(order);
    t.push_back(dialogOf<frmAgeGroups>("mnuRptPref(2)", "frmAgeGroups"));
    Opener directories = dialog("mnuDirectory(3)", "frmDirectories");
    directories.create = make<frmDirectories>();
    t.push_back(directories);
    t.push_back(dialogOf<frmRegTypes>("mnuRegPref", "frmRegTypes"));
    t.push_back(command("mnuLanguage", call(&frmMDI::LanguagePreference)));
    t.push_back(dialogOf<frmCustomReports>("mnuCustomLayout", "frmCustomReports"));
    t.push_back(dialogOf<frmDivision>("mnuDivisions", "frmDivision"));
    t.push_back(dialogOf<frmFav>("mnuFavorites", "frmFav", RO));
    Opener codes = browser("mnuCodes", "frmCodes", RO);
    // The browser rows take their factory from flaggedBrowser, not make(), because plain make()
    // would neither set the slot's flag nor restore the picture.
    codes.create = flaggedBrowser<frmCodes>(slotCodes);
    t.push_back(codes);
    t.push_back(dialogOf<frmCustFields>("mnuCustomFields", "frmCustFields"));
    t.push_back(command(
        "mnuOption(0)", [](frmMDI&) { LoadNewPicture(); }, RO));

    // Athletes, teams, meets, standards and records.
    Opener athletes = browser("mnuAthlete", "frmAthlete", RO, prepNeedsTeam);
    athletes.create = flaggedBrowser<frmAthlete>(slotAthlete);
    t.push_back(athletes);
    Opener teams = browser("mnuTeams", "frmTeam", RO);
    // The team browser needs its own factory for the coaches windows it opens and for the main
    // menus.
    teams.create = MakeTeamWindow;
    t.push_back(teams);
    Opener meets = browser("mnuMeets", "frmMeets", RO);
    meets.create = MakeMeetsWindow;
    t.push_back(meets);
    Opener standards = browser("mnuStan(0)", "frmStan", RO);
    standards.create = flaggedBrowser<frmStan>(slotStan);
    t.push_back(standards);
    Opener importStandards = dialog("mnuStan(1)", "frmImpStd", RO, {}, prepProgramFolder);
    importStandards.create = make<frmImpStd>();
    t.push_back(importStandards);
    t.push_back(dialogOf<frmExStd>("mnuStan(2)", "frmExStd", RO));
    t.push_back(dialogOf<frmStanMultiple>("mnuStan(3)", "frmStanMultiple", RO));
    Opener records = browser("mnuRecord(0)", "frmRec", RO);
    records.create = flaggedBrowser<frmRec>(slotRec);
    t.push_back(records);
    // The preparation values are bit flags, so a row can ask for several at once by joining them
    // with a bitwise or.
    Opener importRecords = dialog("mnuRecord(1)", "frmImpRec", RO, {}, prepCloseRecords | prepProgramFolder);
    importRecords.create = make<frmImpRec>();
    t.push_back(importRecords);
    t.push_back(dialogOf<frmExRec>("mnuRecord(2)", "frmExRec", RO));

    // Reports and labels (no user level is refused).
    t.push_back(dialogOf<frmRptAthletes>("mnuAdminRpt(0)", "frmRptAthletes"));
    Opener teamReport = dialogOf<frmRptTeams>("mnuAdminRpt(1)", "frmRptTeams");
    // Assigned afterwards because dialogOf takes no members. The label row mnuLabel(4) opens the
    // same form with forLabels true.
    teamReport.members = {{"forLabels", false}};
    t.push_back(teamReport);
    t.push_back(dialogOf<frmRptMeets>("mnuAdminRpt(2)", "frmRptMeets"));
    t.push_back(dialogOf<frmRptStandards>("mnuAdminRpt(4)", "frmRptStandards"));
    t.push_back(dialogOf<frmRptRecords>("mnuAdminRpt(5)", "frmRptRecords"));
    t.push_back(command("mnuAdminRpt(6)", [](frmMDI&) {
        // CodesReport is called directly, with no form in between, so the command runs it as a
        // handled step and names the menu handler under which a failure is reported.
        RunHandledStep([] { CodesReport(); }, ReportFailureOnceAs(QStringLiteral("frmMDI.mnuAdminRpt_Click")));
    }));
    t.push_back(dialogOf<frmRptRegistration>("mnuRegistrationReport", "frmRptRegistration"));
    // Three rows open frmRptTopTimes, each with prepNoCurrentMeet: this one with no members, the
    // next with forSpreadSheet and mnuPerfRpt(9) with forRecords.
    Opener topMarks = dialog("mnuPerfRpt(0)", "frmRptTopTimes", false, {}, prepNoCurrentMeet);
    topMarks.create = make<frmRptTopTimes>();
    t.push_back(topMarks);
    Opener topMarksSheet = dialog("mnuPerfRpt(1)", "frmRptTopTimes", false, {{"forSpreadSheet", true}}, prepNoCurrentMeet);
    topMarksSheet.create = make<frmRptTopTimes>();
    t.push_back(topMarksSheet);
    t.push_back(dialogOf<frmRptMultiEvent>("mnuPerfRpt(3)", "frmRptMultiEvent"));
    t.push_back(dialogOf<frmRptHighPoint>("mnuPerfRpt(8)", "frmRptHighPoint"));
    Opener recordMatch = dialog("mnuPerfRpt(9)", "frmRptTopTimes", false, {{"forRecords", true}}, prepNoCurrentMeet);
    recordMatch.create = make<frmRptTopTimes>();
    t.push_back(recordMatch);
    // frmRptMeet stands behind six rows, four reports and two label runs, and the members alone
    // choose the mode. Here only forEligibility is set; mnuRpt(1) adds forEntry, and mnuRpt(2)
    // turns forEntry off and forSpreadSheet on.
    Opener eligibility = dialog("mnuRpt(0)", "frmRptMeet", false, {{"forEligibility", true}});
    eligibility.create = make<frmRptMeet>();
    t.push_back(eligibility);
    Opener meetEntries = dialog("mnuRpt(1)", "frmRptMeet", false, {{"forEligibility", true}, {"forEntry", true}});
    meetEntries.create = make<frmRptMeet>();
    t.push_back(meetEntries);
    Opener spreadsheet =
        dialog("mnuRpt(2)", "frmRptMeet", false, {{"forEligibility", true}, {"forEntry", false}, {"forSpreadSheet", true}});
    spreadsheet.create = make<frmRptMeet>();
    t.push_back(spreadsheet);
    t.push_back(dialogOf<frmRptEntFees>("mnuRpt(3)", "frmRptEntFees"));
    t.push_back(dialogOf<frmRptScoreSheets>("mnuRpt(5)", "frmRptScoreSheets"));
    t.push_back(dialogOf<frmRptGenericEntry>("mnuRpt(6)", "frmRptGenericEntry"));
    // Both modes are switched off explicitly, which leaves the form on the results themselves.
    Opener meetResults = dialog("mnuRpt(8)", "frmRptMeet", false, {{"forEligibility", false}, {"forLabels", false}});
    meetResults.create = make<frmRptMeet>();
    t.push_back(meetResults);
    t.push_back(dialogOf<frmRptWinLoss>("mnuRpt(9)", "frmRptWinLoss"));
    t.push_back(dialogOf<frmRptMeetsAttended>("mnuRpt(10)", "frmRptMeetsAttended"));
    Opener fileReports = dialog("mnuReport(4)", "frmImpCL", false, {{"forReports", true}});
    fileReports.create = make<frmImpCL>();
    t.push_back(fileReports);
    t.push_back(dialogOf<frmRptCustom>("mnuReport(5)", "frmRptCustom"));
    // Besides forLabels, the label rows pass a report name as text, which differs between award
    // and entry labels.
    Opener awardLabels = dialog("mnuLabel(0)", "frmRptMeet", false,
                                {{"forLabels", true}, {"forImprove", false}, {"LabelReportName", QStringLiteral("ZAZudAward")}});
    awardLabels.create = make<frmRptMeet>();
    t.push_back(awardLabels);
    // Combines forLabels with the forEntry and forEligibility pair that mnuRpt(1) uses for the
    // entries report.
    Opener entryLabels = dialog(
        "mnuLabel(1)", "frmRptMeet", false,
        {{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}, {"forEntry", true}, {"forEligibility", true}});
    entryLabels.create = make<frmRptMeet>();
    t.push_back(entryLabels);
    // Opens the form of mnuAdminRpt(0) again, this time with forLabels set.
    Opener athleteLabels = dialogOf<frmRptAthletes>("mnuLabel(3)", "frmRptAthletes");
    athleteLabels.members = {{"forLabels", true}};
    t.push_back(athleteLabels);
    Opener teamLabels = dialogOf<frmRptTeams>("mnuLabel(4)", "frmRptTeams");
    teamLabels.members = {{"forLabels", true}};
    t.push_back(teamLabels);

    // Updates and help.
    Opener download = dialog("mnuCheckForUpdates", "frmTFFTPDownload");
    download.create = make<frmTFFTPDownload>();
    // The hook passes the form on, so AfterUpdateDownload can read from it what it needs; the form
    // must still exist when the hook runs.
    download.after = [](frmMDI& w, QWidget& form) { w.AfterUpdateDownload(form); };
    t.push_back(download);
    t.push_back(command("mnuOnlineHelpCenter", call(&frmMDI::OpenOnlineHelpCenter)));
    // The three help file rows differ only in the file name they give to ShowHelpFile.
    t.push_back(command("mnuHelp(0)", [](frmMDI& w) { w.ShowHelpFile(QStringLiteral("TFkestrun4-2.chm")); }));
    t.push_back(command("mnuHelp(1)", [](frmMDI& w) { w.ShowHelpFile(QStringLiteral("KSRN4-2releasenotes.chm")); }));
    t.push_back(command("mnuHelp(2)", [](frmMDI&) { ShowHelpAbout(); }));
    t.push_back(command("mnuHelp(3)", [](frmMDI&) { ShowTechSupport(); }));
    t.push_back(command("mnuHelp(4)", [](frmMDI& w) { w.ShowHelpFile(QStringLiteral("KSRN4-2license.chm")); }));
    // This control is a tool-bar button, not a menu item; lookups treat both alike, since the key
    // is just the control's name.
    t.push_back(command("cmdRpt(8)", call(&frmMDI::OpenOnlineLessons)));
    return t;
}

} // namespace

// The table is built at the first call and stays unchanged until the program ends. FindOpener
// relies on that: its index keeps pointers to the rows, which would dangle if the vector ever
// grew.
const std::vector<Opener>& MenuOpeners()
{
    static const std::vector<Opener> table = buildTable();
    return table;
}

// The name must match exactly, index and letter case included: "mnuHelp(2)" finds the About row,
// "mnuhelp(2)" gives null. Control names should be unique in the table, because a second row with
// the same name would replace the first in the index.
const Opener* FindOpener(const QString& control)
{
    static const QHash<QString, const Opener*> index = [] {
        QHash<QString, const Opener*> h;
        for (const Opener& o : MenuOpeners())
            h.insert(o.control, &o);
        return h;
    }();
    return index.value(control, nullptr);
}

// True only if the control has a row, the row has work of its own and each control named in uses
// is available as well. For mnufile(13) that means its own run, then the factories of mnufile(5)
// and mnuCheckForUpdates. The check calls itself, so rows must not name each other in a circle, or
// it would not end.
bool OpenerAvailable(const QString& control)
{
    const Opener* o = FindOpener(control);
    if (!o)
        return false;
    // Commands keep their work in run and windows in create; looking at the wrong one would make a
    // complete row seem empty.
    const bool own = o->opens == Opens::Command ? bool(o->run) : bool(o->create);
    if (!own)
        return false;
    for (const QString& other : o->uses)
        if (!OpenerAvailable(other))
            return false;
    return true;
}

} // namespace ks
