/*
 * Opens windows and dialogs by name, so a caller needs neither their headers nor their types.
 * OpenWindow finds the name in one static table and runs its row with the owner and a map of
 * arguments; WindowOpener packs the same call for later. Some rows run a dialog and mostly answer
 * an invalid QVariant, others hand back the window as a QObject pointer. An argument that is left
 * out reads as the default of its type.
 */
#include "core/WindowOpeners.h"

#include "entries/frmEntEv.h"
#include "entries/frmEntNa.h"
#include "entries/frmEntry.h"
#include "interchange/frmExpEnt.h"
#include "meets/frmMultiMeets.h"
#include "platform/ui/Host.h"
#include "reports/frmRptAthletes.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptMeets.h"
#include "reports/frmRptMeetsAttended.h"
#include "reports/frmRptOneSwimmer.h"
#include "reports/frmRptRecords.h"
#include "reports/frmRptScoreSheets.h"
#include "reports/frmRptTeams.h"
#include "reports/frmRptWinLoss.h"
#include "results/frmAthleteResults.h"
#include "results/frmGoals.h"
#include "results/frmResEv.h"
#include "results/frmResNa.h"
#include "results/frmTeamResults.h"

#include <QHash>
#include <QWidget>

namespace ks {

namespace {

using Open = std::function<QVariant(QWidget* owner, const QVariantMap& args)>;

// The parameter type turns each window into a plain QObject pointer before it is wrapped. A
// QVariant remembers the exact pointer type, so callers can read every window back as QObject* and
// cast from there.
QVariant Window(QObject* w)
{
    return QVariant::fromValue(w);
}

// A report dialog that shows itself modally and answers nothing.
Open Modal(void (*show)(QWidget*))
{
    // Only the function pointer is captured, so this serves static members and free functions that
    // take just the owner. A form that needs arguments has a lambda of its own in the table.
    return [show](QWidget* owner, const QVariantMap&) {
        show(owner);
        return QVariant();
    };
}

const QHash<QString, Open>& Table()
{
    // Built at the first call and constant from then on, so the iterators OpenWindow takes from it
    // stay valid.
    static const QHash<QString, Open> table = {
        // roster
        {QStringLiteral("frmRptAthletes"),
         [](QWidget* owner, const QVariantMap&) {
             frmRptAthletes reports(owner);
             ui::ShowModal(reports);
             return QVariant();
         }},
        {QStringLiteral("frmRptTeams"), Modal(&frmRptTeams::Show)},
        // results; the athlete-results window is made and handed back unshown: its opener sets
        // its members, places and shows it
        {QStringLiteral("frmAthleteResults"),
         [](QWidget* owner, const QVariantMap&) { return Window(CreateAthleteResults(owner)); }},
        // args: indoors
        {QStringLiteral("frmGoals"),
         [](QWidget* owner, const QVariantMap& a) {
             // Without "indoors" in the map the value is an invalid QVariant, which converts to
             // false.
             ShowGoals(owner, a.value(QStringLiteral("indoors")).toBool());
             return QVariant();
         }},
        // args: team, or meet
        {QStringLiteral("frmTeamResults"),
         [](QWidget*, const QVariantMap& a) {
             // A meet wins when both keys are given. With neither, the team is 0, the result of
             // toInt on a missing value.
             if (a.contains(QStringLiteral("meet")))
                 return Window(ShowTeamResultsForMeet(a.value(QStringLiteral("meet")).toInt()));
             return Window(ShowTeamResultsForTeam(a.value(QStringLiteral("team")).toInt()));
         }},
        {QStringLiteral("frmResNa"), [](QWidget* owner, const QVariantMap&) { return Window(ShowResultsByName(owner)); }},
        {QStringLiteral("frmResEv"), [](QWidget* owner, const QVariantMap&) { return Window(ShowResultsByEvent(owner)); }},
        // entries
        {QStringLiteral("frmEntry"), [](QWidget* owner, const QVariantMap&) { return Window(OpenEntryBrowser(owner)); }},
        {QStringLiteral("frmEntNa"), [](QWidget* owner, const QVariantMap&) { return Window(OpenEntriesByName(owner)); }},
        {QStringLiteral("frmEntEv"), [](QWidget* owner, const QVariantMap&) { return Window(OpenEntryByEvent(owner)); }},
        // interchange
        {QStringLiteral("frmExpEnt"), Modal(&ShowExportEntries)},
        // meets: answers, once the chooser closed with a choice, whether meets were chosen
        // (gMultiMeets holds them)
        {QStringLiteral("frmMultiMeets"),
         [](QWidget* owner, const QVariantMap&) {
             // The dialog lives in this lambda, so its choice has to be read before the return
             // destroys it.
             frmMultiMeets dialog(owner);
             ui::ShowModal(dialog);
             // There are three answers: true when meets were chosen, however the dialog closed;
             // false when it was accepted without them; an invalid QVariant when it was left
             // otherwise. A caller must test isValid to tell the last two apart, since toBool
             // gives false for both.
             return dialog.HasMulti || dialog.result() == QDialog::Accepted ? QVariant(dialog.HasMulti) : QVariant();
         }},
        // the meet reports; frmRptMeet's args: mode, one of Results, Entries, Kept, Eligibility
        // and Spreadsheet
        {QStringLiteral("frmRptMeet"),
         [](QWidget* owner, const QVariantMap& a) {
             // The comparison is exact and case-sensitive, and a missing or unlisted mode falls
             // through to the results report. "Eligibility" and "Spreadsheet" share one dialog and
             // differ only in the flag, false for the first and true for the second.
             const QString mode = a.value(QStringLiteral("mode")).toString();
             if (mode == QLatin1String("Entries"))
                 frmRptMeet::ShowEntries(owner);
             else if (mode == QLatin1String("Kept"))
                 frmRptMeet::ShowKept(owner);
             else if (mode == QLatin1String("Eligibility") || mode == QLatin1String("Spreadsheet"))
                 frmRptMeet::ShowEligibility(owner, mode == QLatin1String("Spreadsheet"));
             else
                 frmRptMeet::ShowResults(owner);
             return QVariant();
         }},
        {QStringLiteral("frmRptMeets"), Modal(&frmRptMeets::Show)},
        {QStringLiteral("frmRptEntFees"), Modal(&frmRptEntFees::Show)},
        {QStringLiteral("frmRptGenericEntry"), Modal(&frmRptGenericEntry::Show)},
        {QStringLiteral("frmRptScoreSheets"), Modal(&frmRptScoreSheets::Show)},
        {QStringLiteral("frmRptWinLoss"), Modal(&frmRptWinLoss::Show)},
        {QStringLiteral("frmRptMeetsAttended"), Modal(&frmRptMeetsAttended::Show)},
        // args: age, the age the owner's standards are read for
        {QStringLiteral("frmRptOneSwimmer"),
         [](QWidget* owner, const QVariantMap& a) {
             // A missing age arrives as 0.
             frmRptOneSwimmer::Show(owner, a.value(QStringLiteral("age")).toInt());
             return QVariant();
         }},
        // records: the standards listing with the standard set of the open standards window
        {QStringLiteral("frmRptStandards"), Modal(&frmRptStandards::ShowFromStandardForm)},
    };
    return table;
}

} // namespace

QVariant OpenWindow(const QString& form, QWidget* owner, const QVariantMap& args)
{
    // An unknown name opens nothing and answers an invalid QVariant, the same as a dialog row that
    // has no answer to give.
    const auto it = Table().constFind(form);
    return it == Table().constEnd() ? QVariant() : (*it)(owner, args);
}

std::function<void(QWidget* owner)> WindowOpener(const QString& form, const QVariantMap& args)
{
    // The name and arguments are captured by value, so the function may be kept after the caller's
    // own variables are gone. The name is looked up only when it runs, and the answer of
    // OpenWindow is dropped, so this suits commands that need no result.
    return [form, args](QWidget* owner) { OpenWindow(form, owner, args); };
}

} // namespace ks
