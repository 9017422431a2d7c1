// The athlete editor's opening and closing, its OK, Cancel and Recruiting buttons, and stepping
// through the browser's list. The controls are made in frmAthMtControls.cpp, the lists filled in
// frmAthMtLists.cpp, an athlete shown in frmAthMtShow.cpp and saved in frmAthMtSave.cpp.
#include "roster/frmAthMt.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/SpinControls.h"
#include "roster/frmAthlete.h"
#include "roster/frmRecr.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ks {

qint32 frmAthMt::ExistingID = 0;
qint32 frmAthMt::ExistingTeam = 0;

// The order matters: the controls exist before anything fills them, and the tables and lists are
// ready before LoadFields or SetDefaults uses them. loading_ stays set until the form is complete.
frmAthMt::frmAthMt(frmAthlete* browser, bool forEdit, QWidget* parent) : ui::Dialog(parent), ForEdit(forEdit), browser_(browser)
{
    setWindowTitle(QStringLiteral("Athlete Information"));
    setModal(true);
    buildControls();
    formLoad(QStringLiteral("frmAthMt"));
    loading_ = true;
    const bool goOn = RunHandledStep(
        [this] {
            athInfo_ = gDb.OpenRecordset(QStringLiteral("ATHINFO"), db::dbOpenTable);
            // Only a table-type recordset can have a current index, which is why these three are
            // opened with dbOpenTable.
            athInfo_.SetIndex(QStringLiteral("ZID"));
            athlete_ = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
            athlete_.SetIndex(QStringLiteral("ZID"));
            team_ = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
            team_.SetIndex(QStringLiteral("ZID"));
            GetCustomPrompts();
            LoadCountryStateCombos();
            LoadGroupCombos(this);
            if (gTeamCount > 0)
                LoadTeamCombo(this, 0);
        },
        ReportFailureAs(QStringLiteral("frmAthMt.Form_Load")));
    if (!goOn) {
        // Queued, because the dialog is not running yet inside its constructor; the rejection
        // takes effect once the event loop does.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    CSCboGroup[2]->setEnabled(gOptShowClass);
    CSSpin1->setVisible(!AthleteResultsOpen());
    LoadRegTypeCombo();
    // Option 0 is a state and 1 a province; any other value is labelled as a county.
    const QString state = gOptUseState == 0   ? GetLocalText(200, QStringLiteral("State:"))
                          : gOptUseState == 1 ? GetLocalText(5918, QStringLiteral("Province:"))
                                              : QStringLiteral("County:");
    lblState[0]->setText(state);
    lblState[1]->setText(state);
    ShowRegistration();
    bool loaded = true;
    if (ForEdit) {
        // Without a current row in the browser the number is 0, and positionOn decides whether the
        // form is filled.
        const qint32 id =
            browser_->toCurrentRow() ? qint32(browser_->DataAthlete().Value(QStringLiteral("Athlete")).nzLong()) : 0;
        gCurrentAthlete = id;
        if (positionOn(id)) {
            LoadFields();
            SetTeamListIndexes();
            GetSibling();
        } else {
            loaded = false;
        }
    } else {
        ClearForm();
        SetDefaults();
    }
    if (loaded)
        LoadCustomInfoLabel();
    recruitOpened_ = false;
    loading_ = false;
}

frmAthMt::~frmAthMt()
{
    for (db::Recordset* rs : {&team_, &athInfo_, &athlete_, &athleteView_, &sibling_}) {
        // Each recordset is closed in a step of its own, so a failure at one does not keep the
        // others open.
        IgnoreFailure([&] { rs->Close(); }); // closing never fails the window
    }
}

QWidget* frmAthMt::box(const QString& name, int index) const
{
    // A negative index means a single control, found by its plain name; otherwise the name of the
    // array element is searched. The answer is null when there is no such control.
    return findChild<QWidget*>(index >= 0 ? ui::ArrayName(name, index) : name);
}

QString frmAthMt::boxText(const QString& name, int index) const
{
    // The boxes are of two kinds, single-line and multi-line, and each is asked in its own way. An
    // unknown name gives empty text, and setBoxText ignores it.
    QWidget* w = box(name, index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return QString();
}

void frmAthMt::setBoxText(const QString& name, int index, const QString& text)
{
    QWidget* w = box(name, index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
}

bool frmAthMt::focusGoesToCancel() const
{
    const QWidget* to = QApplication::focusWidget();
    // The button is recognised by its Tag, which must therefore hold the same translated text as
    // looked up here.
    return to && to->property("Tag").toString() == GetLocalText(222, QStringLiteral("Cancel"));
}

void frmAthMt::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (!SaveAthlete())
        return;
    // addedHere_ keeps an adding run going after Recruiting: that button turns ForEdit on for the
    // stored athlete, yet OK must still clear the form for the next one instead of closing it.
    if (!ForEdit || addedHere_) {
        ClearForm();
        SetDefaults();
        ForEdit = false;
        txtLast->setFocus();
    } else {
        accept();
    }
}

void frmAthMt::cmdRecruit_Click()
{
    // Noted before the save, as ForEdit no longer tells afterwards that this athlete was added
    // here.
    if (!ForEdit)
        addedHere_ = true;
    if (!SaveAthlete())
        return;
    recruitOpened_ = true;
    {
        frmRecr sheet(this);
        ui::ShowModal(sheet);
    }
    // The athlete has a stored row by now, so another save must edit that row and not add a second
    // one.
    ForEdit = true;
}

void frmAthMt::StepAthlete(bool forward)
{
    if (!SaveAthlete())
        return;
    // Read after the save, which may have made another athlete current; this is the one to return
    // to if the step fails.
    const qint32 saved = gCurrentAthlete;
    if (!browser_->stepRow(forward))
        return; // one row, or at the end: the saved athlete stays on screen
    // Stays 0 when the browser's row cannot be read.
    qint32 id = 0;
    // The row was deleted meanwhile: not found.
    IgnoreFailure([&] {
        if (browser_->toCurrentRow())
            id = qint32(browser_->DataAthlete().Value(QStringLiteral("Athlete")).nzLong());
    });
    bool found = false;
    RunHandledStep([&] { found = positionOn(id); }, ReportFailureAs(QStringLiteral("frmAthMt.StepAthlete")));
    if (!found) {
        // The editor still shows the athlete it saved; that one stays current.
        gCurrentAthlete = saved;
        return;
    }
    gCurrentAthlete = id;
    loading_ = true;
    // The boxes are emptied first so that nothing of the previous athlete remains, and loading_
    // covers the whole exchange.
    ClearForm();
    LoadFields();
    SetTeamListIndexes();
    ForEdit = true;
    GetSibling();
    loading_ = false;
}

} // namespace ks
