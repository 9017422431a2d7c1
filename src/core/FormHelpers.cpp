/*
 * Gives several windows the same behaviour by finding the calling form's controls by name, then
 * reading or setting them. The controls that ui::FormControl answers are used without a null test,
 * so a form must own those a helper names. The athlete-results windows are found through
 * ui::OpenForms instead and held in QPointers, because event processing between the steps can
 * destroy them. State shared with other code is the free-space probe, the dash distance, the main
 * window in gShell, and gCurrentMeet, which ShowKeepingCurrentMeet puts back.
 */
#include "core/FormHelpers.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "core/EventKinds.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include <limits>

namespace ks {

namespace {

// The nearest existing folder at or above PATH (callers hand the first characters of a target
// path, "/h" of "/home/...", which names the file system of its root).
QString ExistingFolder(const QString& path)
{
    // Made absolute first, so that the walk upward ends at a root: "/h", when no such folder
    // exists, leads to "/".
    QString p = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo(p).isDir()) {
        const QString parent = QFileInfo(p).absolutePath();
        // A root is its own parent, so without this test the loop would not end where even the
        // root is no folder.
        if (parent == p)
            return QString();
        p = parent;
    }
    return p;
}

// Selects option INDEX of FORM's option array NAME as a click would (its handler runs).
void SelectOption(QWidget* form, const QString& name, int index)
{
    if (auto* options = form->findChild<ui::OptionArray*>(name); options && options->buttons().contains(index)) {
        options->select(index);
        return;
    }
    ui::FormControl<QAbstractButton>(form, name, index)->setChecked(true);
}

// Clears BUTTON even where it is one of a set of which one is always chosen.
void ClearOption(QAbstractButton* button)
{
    // Qt ignores unchecking the checked button of an exclusive group, or an auto-exclusive one
    // outside a group. Both settings are lifted for the one call, then put back as they were
    // found.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

std::function<qint64(const QString&)>& FreeSpaceProbe()
{
    static std::function<qint64(const QString&)> probe;
    return probe;
}

QString AgeText(double age)
{
    return QString::number(age, 'g', 15);
}

} // namespace

qint32 DriveFreeSpace(const QString& drive)
{
    // A drive letter names no file system here.
    static const QRegularExpression letter(QStringLiteral("^[A-Za-z]:[\\\\/]?$"));
    if (drive.trimmed().isEmpty() || letter.match(drive.trimmed()).hasMatch())
        return 0;
    const QString folder = ExistingFolder(drive.trimmed());
    const qint64 bytes = folder.isEmpty() ? -1 : FreeSpaceProbe() ? FreeSpaceProbe()(folder) : sys::DiskFreeBytes(folder);
    if (bytes < 0)
        return 0;
    // The count is a 32-bit number: 2 GiB or more reads as 2000000000.
    return bytes > std::numeric_limits<qint32>::max() ? 2000000000 : static_cast<qint32>(bytes);
}

void SetDriveFreeSpaceProbe(std::function<qint64(const QString&)> probe)
{
    FreeSpaceProbe() = std::move(probe);
}

QString SexText(const QString& code)
{
    if (code == QLatin1String("F"))
        return GetLocalText(134, "Female");
    if (code == QLatin1String("M"))
        return GetLocalText(135, "Male");
    return QString();
}

void LayoutOkCancel(QWidget* form)
{
    QWidget* panel = ui::FormControl<QWidget>(form, QStringLiteral("vsBottBott"));
    QWidget* ok = ui::FormControl<QWidget>(form, QStringLiteral("cmdOk"));
    QWidget* cancel = ui::FormControl<QWidget>(form, QStringLiteral("cmdCancel"));
    panel->resize(panel->width(), ui::TwipsToPixelsY(480));
    // The kit places the pair at the foot of the widget that holds them.
    ui::LayoutOkCancel(ok->parentWidget(), ok, cancel);
}

void ShowAgeRange(QWidget* form, int index, double& low, double& high)
{
    // Only the box that changed is read; the other limit keeps the value the caller passed in.
    if (index == 0)
        low = ValText(ui::FormControl<QLineEdit>(form, QStringLiteral("txtAge"), 0)->text());
    else if (index == 1)
        high = ValText(ui::FormControl<QLineEdit>(form, QStringLiteral("txtAge"), 1)->text());
    QString caption;
    // 99 stands for no upper limit and 0 for no lower one. This case must come first: the next one
    // would caption 0 and 99 as "99 and Under".
    if (high == 99 && low == 0)
        caption = GetLocalText(605, "Open");
    else if (high > 0 && low == 0)
        caption = AgeText(high) + GetLocalText(3319, " and Under");
    else if (low > 0 && high == 99)
        caption = AgeText(low) + GetLocalText(3320, " and Over");
    else if (low == 0 && high == 0)
        caption.clear();
    else
        caption = AgeText(low) + QStringLiteral(" - ") + AgeText(high);
    ui::FormControl<QLabel>(form, QStringLiteral("lblAge"))->setText(caption);
}

void SetDistanceOption(QWidget* form, int eventCode)
{
    // Both tests are ranges, so they rest on the numeric order of the event constants. A code
    // outside them, such as 18 to 22, leaves the distance option as it is.
    if ((eventCode >= kEventHighJump && eventCode <= kEventWeightThrow)
        || (eventCode >= kEventDecathlon && eventCode <= kEventWeightPentathlon))
        SelectOption(form, QStringLiteral("optDist"), 0);
}

void SetEventOption(QWidget* form, qint32 distance)
{
    if (distance == 0 || distance == 1)
        return;
    const QString name = QStringLiteral("SSOptEvent");
    // Option 5 is Hurdles, whose short distances would otherwise pass for a dash. With a dash
    // distance of 400, 200 selects option 1 and 800 goes on to the loop.
    if (!ui::FormControl<QAbstractButton>(form, name, 5)->isChecked() && distance <= gOptDashDistance) {
        SelectOption(form, name, 1);
        return;
    }
    // Hurdles is among these options, so a short distance typed with Hurdles selected ends here
    // and changes nothing.
    for (int i = 2; i <= 8; ++i)
        if (ui::FormControl<QAbstractButton>(form, name, i)->isChecked())
            return;
    SelectOption(form, name, 2);
}

void EnableEventOptions(QWidget* form, bool enabled)
{
    for (int i = 1; i <= 30; ++i) {
        if (i >= 19 && i <= 22)
            continue; // the relays keep their state
        QAbstractButton* b = ui::FormControl<QAbstractButton>(form, QStringLiteral("SSOptEvent"), i);
        b->setEnabled(enabled);
        // A disabled option must not stay selected; enabling it again does not bring the earlier
        // choice back.
        if (!enabled)
            ClearOption(b);
    }
}

QString StripLeadingZeros(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] >= QLatin1Char('1') && text[i] <= QLatin1Char('9'))
            return text.mid(i);
    return QString();
}

void TileAthleteResults(QWidget* except)
{
    // Collected as QPointers before anything moves, since ui::DoEvents below can run code that
    // destroys a window; its entry then turns null and is passed over.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)))
        if (w != except)
            windows << w;
    if (windows.isEmpty())
        return;
    QWidget* main = gShell.window;
    const QRect frame = main ? main->geometry() : QRect();
    // The main window's geometry in twips, as the layout is told.
    const int mainLeft = ui::PixelsToTwipsX(frame.left());
    const int mainTop = ui::PixelsToTwipsY(frame.top());
    const int mainWidth = ui::PixelsToTwipsX(frame.width());
    const int mainHeight = ui::PixelsToTwipsY(frame.height());
    const int k = int(windows.size());
    // Two or more windows share the main window's height less 90 twips: 9090 twips and three
    // windows give 3000 each. A single window gets its height in the loop instead.
    const int h = k >= 2 ? int(RoundHalfEven(double(mainHeight - 90) / k)) : 0;
    ui::DoEvents();
    for (int j = 0; j < k; ++j) {
        QWidget* w = windows[j];
        if (!w)
            continue;
        // A main window wider than 10000 twips sets the width: 15000 gives 9600, which with the
        // left offset of 5000 ends 400 twips short of its right edge.
        int width = ui::PixelsToTwipsX(w->width());
        if (mainWidth > 10000)
            width = mainWidth - 5400;
        const int left = mainLeft + 5000;
        int top, height;
        if (k == 1) {
            height = mainHeight - 200;
            top = mainTop;
        } else {
            top = j == 0 ? mainTop : h * j;
            height = h;
        }
        w->setGeometry(ui::TwipsToPixelsX(left), ui::TwipsToPixelsY(top), ui::TwipsToPixelsX(width), ui::TwipsToPixelsY(height));
        w->show();
    }
}

bool AthleteResultsOpen()
{
    return ui::OpenForms::instance().count(QString::fromLatin1(kAthleteResultsForm)) > 0;
}

void CloseAthleteResults()
{
    // A separate list is walked, because remove() changes the set of open forms during the loop.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)))
        windows << w;
    // The pointer is tested before close(), as handling events for an earlier window can destroy a
    // later one, and again afterwards, as closing can destroy the window itself.
    for (const QPointer<QWidget>& w : windows) {
        // A window that refuses to close stays; one that closed is released.
        if (w && w->close() && w) {
            ui::OpenForms::instance().remove(w);
            w->deleteLater();
        }
        ui::DoEvents();
    }
}

QString RelayTeamHint()
{
    return GetLocalText(3389, "You must first select a Team for Relays.") + QStringLiteral("\r\r")
           + GetLocalText(3390, "You will not have to enter a team every time if you") + QStringLiteral("\r")
           + GetLocalText(3391, "select a Default Team from the Setup/Favorite Filters Menu.");
}

void ShowKeepingCurrentMeet(const std::function<void(QWidget* owner)>& opener, QWidget* owner)
{
    if (!opener)
        return;
    // The value is restored as soon as the opener returns, so the opener has to stay until its
    // dialog is finished.
    const qint32 kept = gCurrentMeet;
    opener(owner);
    gCurrentMeet = kept;
}

bool DateBoxesHoldDates(QWidget* form)
{
    for (ui::DateCombo* box : form->findChildren<ui::DateCombo*>()) {
        // An empty box counts as valid. isVisibleTo(form) asks whether the box would show along
        // with the form, so the test also works while the form itself is hidden.
        if (!box->isVisibleTo(form) || !box->isEnabled() || box->isEmpty() || box->isDate())
            continue;
        ui::MsgBox(GetLocalText(9940, QStringLiteral("This is not a date:")) + QLatin1Char(' ') + box->text().trimmed()
                       + QStringLiteral("\r") + GetLocalText(9941, QStringLiteral("Correct it, or empty the box.")),
                   ui::vbExclamation, QString(), form);
        // The focus moves only after the message is answered, and selecting the whole text lets
        // typing replace it. The loop ends here, so a second bad box is reported on the next call.
        box->setFocus();
        box->editor()->selectAll();
        return false;
    }
    return true;
}

void PlaceInMainWindowArea(QWidget* window)
{
    QWidget* main = gShell.window.data();
    // Without a main window there is no area to fill, and the main window cannot be placed inside
    // itself; the window then stays where it is.
    if (!window || !main || window == main)
        return;
    ui::PlaceInWorkArea(window, ui::Placement::Fill);
}

} // namespace ks
