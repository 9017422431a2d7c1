// How the main window runs a command of the openers table: the refusals, the preparations, and
// the browser, dialog or work the row opens.
#include "app/frmMDI.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
#include "app/StartOfWork.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"

#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QToolBar>

namespace ks {

bool frmMDI::refused(const Opener& opener) const
{
    if (opener.refusesReportOnly && gUserLevel == 3) {
        ui::MsgBox(gMsgReportOnly, ui::vbOKOnly);
        return true;
    }
    if (opener.singleUserTail != 0 && !gSingleUser) {
        ui::MsgBox(gMsgAdminSingleUser + Text(opener.singleUserTail), ui::vbOKOnly);
        return true;
    }
    if ((opener.prepare & prepNeedsTeam) && gTeamCount == 0) {
        ui::MsgBox(Text(2087), ui::vbOKOnly);
        return true;
    }
    return false;
}

void frmMDI::prepare(const Opener& opener)
{
    if (opener.prepare & prepProgramFolder)
        QDir::setCurrent(sys::ProgramFolder());
    // A data folder on this computer becomes the current one; a network path leaves it alone.
    if ((opener.prepare & prepDataFolder) && gDataDir.startsWith(QLatin1Char('/')) && !gDataDir.startsWith(QLatin1String("//"))
        && QDir(gDataDir).exists())
        QDir::setCurrent(gDataDir);
    if (opener.prepare & prepNoCurrentMeet)
        gCurrentMeet = 0;
    if ((opener.prepare & prepCloseRecords) && gFormOpen[slotRec])
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmRec")))
            w->close();
}

bool frmMDI::Dispatch(const QString& control, const QVariantMap& members)
{
    const Opener* opener = FindOpener(control);
    if (!opener || ending_ || refused(*opener) || !OpenerAvailable(control))
        return false;
    prepare(*opener);
    switch (opener->opens) {
    case Opens::Command: opener->run(*this); break;
    case Opens::Browser: openBrowserOf(*opener); break;
    case Opens::Dialog: openDialogOf(*opener, members, true); break;
    }
    return true;
}

void frmMDI::openBrowserOf(const Opener& opener)
{
    // A browser that is open already only comes forward; one closed inside its frame (the frame
    // left behind) goes with the frame and opens anew.
    if (QWidget* open = openBrowser(opener.form)) {
        auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        const bool closedInFrame = frame && !frame->isMinimized() && !open->isVisibleTo(frame);
        if (!closedInFrame) {
            if (frame) {
                if (frame->isMinimized())
                    frame->showNormal();
                mdiArea->setActiveSubWindow(frame);
            }
            open->raise();
            return;
        }
        frame->close();
        for (auto& entry : browsers_)
            if (entry.second == open)
                entry.second = nullptr;
    }
    PicKSII->setVisible(false);
    pnlShortCut->setVisible(false);
    std::unique_ptr<QWidget> form = opener.create(this);
    QWidget* browser = form.release(); // the MDI area owns it from here on
    // The frame takes the form's size hint; a form that asks for more room (its grid's rows) gets it.
    const QSize asked = browser->testAttribute(Qt::WA_Resized) ? browser->size() : QSize();
    QMdiSubWindow* frame = mdiArea->addSubWindow(browser);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    browsers_.append({opener.form, browser});
    browser->show();
    if (asked.isValid()) {
        const QSize decoration = frame->size() - browser->size();
        // The picture just hidden leaves its room to the area only once the layout has run.
        if (QLayout* l = centralWidget()->layout())
            l->activate();
        const QSize room = mdiArea->viewport()->size();
        frame->resize((asked.expandedTo(browser->sizeHint()) + decoration).boundedTo(room).expandedTo(frame->size()));
        // Grown where the area placed the smaller frame, it is moved back inside the area.
        if (!room.isEmpty())
            frame->move(qMax(0, qMin(frame->x(), room.width() - frame->width())),
                        qMax(0, qMin(frame->y(), room.height() - frame->height())));
    }
}

void frmMDI::CloseDatabaseWindows()
{
    // The windows beside the browsers first: they read the browsers' current rows.
    CloseAthleteResults();
    for (const char* name : {"frmGRAPH", "frmSplits", "frmGoals"})
        for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(name)))
            w->close();
    mdiArea->closeAllSubWindows();
    browsers_.clear();
    PicKSII->setVisible(true);
    pnlShortCut->setVisible(true);
}

QWidget* frmMDI::openBrowser(const QString& form) const
{
    for (const auto& [name, w] : browsers_)
        if (w && name == form)
            return w;
    return nullptr;
}

void frmMDI::openDialogOf(const Opener& opener, const QVariantMap& members, bool runAfter)
{
    std::unique_ptr<QWidget> form = opener.create(this);
    QVariantMap all = opener.members;
    for (auto it = members.begin(); it != members.end(); ++it)
        all.insert(it.key(), it.value());
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (form->metaObject()->indexOfProperty(it.key().toLatin1().constData()) < 0)
            qWarning("%s has no member %s", qPrintable(opener.form), qPrintable(it.key()));
        form->setProperty(it.key().toLatin1().constData(), it.value());
    }
    if (auto* dialog = qobject_cast<QDialog*>(form.get()))
        ui::ShowModal(*dialog);
    if (runAfter && opener.after)
        opener.after(*this, *form);
}

bool frmMDI::OpenRow(const QString& control, const QVariantMap& members, bool runAfter)
{
    const Opener* opener = FindOpener(control);
    if (!opener || !OpenerAvailable(control) || opener->opens != Opens::Dialog)
        return false;
    openDialogOf(*opener, members, runAfter);
    return true;
}

} // namespace ks
