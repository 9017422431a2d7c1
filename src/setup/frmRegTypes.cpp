/*
 * Fills two side-by-side grids, one from ATHREG and one from TMREG, and lets the user edit them in
 * place. The constructor builds the controls, creates one list model per grid, then for each side
 * sets up the columns and opens its recordset. Edits travel from grid to model to recordset, so
 * there is no separate save or cancel: closing the window also submits the row still being edited.
 * The models sit between grids and recordsets, and so must exist before the columns are configured
 * and be detached before they are destroyed.
 */
#include "setup/frmRegTypes.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

frmRegTypes::frmRegTypes(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Registration Types"));
    setModal(true);
    resize(640, 380);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
    vsETools = ui::MakeToolBar(
        this, {{4, "Exit", "Exit this Form"}}, [this](int) { reject(); }, [this](int, QAction* a) { SSCTool4 = a; });
    outer->addWidget(vsETools);
    auto* body = new QHBoxLayout;
    TDBGRegType = new ui::DataGrid(this, QStringLiteral("TDBGRegType"));
    TDBGTRegType = new ui::DataGrid(this, QStringLiteral("TDBGTRegType"));
    body->addWidget(TDBGRegType, 5);
    body->addWidget(TDBGTRegType, 4);
    outer->addLayout(body, 1);
    pnlInfo = new QLabel(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    outer->addWidget(pnlInfo);

    // The window sees keys only when no control takes them: keys typed in a grid stay there.
    ui::FormKeys keys;
    // These keys are left to keyPressEvent below, which Qt calls on the dialog only after the
    // focused control has ignored the key.
    keys.escapeCloses = keys.altCCloses = keys.f1Help = false;
    formLoad(QStringLiteral("frmRegTypes"), false, keys);
    // Created before the Configure calls, whose column step hands the raw model pointers to the
    // grids.
    athleteModel_ = ui::MakeListModel(this);
    teamModel_ = ui::MakeListModel(this);
    ShowInfo();
    ConfigureRegTypeGrid();
    GetRegTypes();
    ConfigureTRegTypeGrid();
    GetTRegTypes();
}

frmRegTypes::~frmRegTypes()
{
    // The grids are children of the dialog and are deleted by the base destructor, after the
    // members. Without this they would still point at models that the unique_ptr members had
    // already destroyed.
    TDBGRegType->setModel(nullptr);
    TDBGTRegType->setModel(nullptr);
    ui::ReleaseList(athleteModel_.get(), athletes_);
    ui::ReleaseList(teamModel_.get(), teams_);
}

void frmRegTypes::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 174},
                             {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
                             {QStringLiteral("SSCTool"), 4, P::ToolTip, 146}});
}

void frmRegTypes::ShowInfo()
{
    pnlInfo->setText(GetLocalText(2394));
}

// Runs the caption, the look and the columns as three separate steps, each with its own catch. If
// the caption fails, for example, its message is shown and the grid still gets its look and its
// columns.
void frmRegTypes::build(ui::DataGrid* grid, int captionId, const std::function<void()>& columns)
{
    const std::function<void()> steps[] = {
        [&] { grid->setCaption(GetLocalText(captionId)); },
        [&] {
            ui::SetGridLook(grid);
            grid->setHeaderHeight(480);
        },
        [&] {
            // Cleared first, so that calling a Configure method again replaces the columns instead
            // of adding a second set.
            grid->clearColumns();
            columns();
            grid->applyColumns();
        },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        }
    }
}

void frmRegTypes::ConfigureRegTypeGrid()
{
    build(TDBGRegType, 2388, [this] {
        const QString br = QStringLiteral("\r");
        ui::AddGridColumn(TDBGRegType, QStringLiteral("Reg") + br + GetLocalText(892), QStringLiteral("ATH_REG"), 700,
                          Qt::AlignHCenter, true, 1);
        ui::AddGridColumn(TDBGRegType, GetLocalText(2390), QStringLiteral("AREG_NAME"), 1000, Qt::AlignLeft, false, 6);
        ui::AddGridColumn(TDBGRegType, GetLocalText(2391) + br + GetLocalText(723), QStringLiteral("FULL_NAME"), 2000,
                          Qt::AlignLeft, false, 20);
        ui::AddGridColumn(TDBGRegType, QString(), QString(), 45, Qt::AlignLeft, true);
        TDBGRegType->setModel(athleteModel_.get());
    });
}

void frmRegTypes::ConfigureTRegTypeGrid()
{
    build(TDBGTRegType, 2392, [this] {
        const QString br = QStringLiteral("\r");
        ui::AddGridColumn(TDBGTRegType, GetLocalText(2389) + br + GetLocalText(892), QStringLiteral("TEAM_REG"), 700,
                          Qt::AlignHCenter, true, 1);
        ui::AddGridColumn(TDBGTRegType, GetLocalText(2393) + br + GetLocalText(723), QStringLiteral("TREG_NAME"), 2000,
                          Qt::AlignLeft, false, 20);
        ui::AddGridColumn(TDBGTRegType, QString(), QString(), 45, Qt::AlignLeft, true);
        TDBGTRegType->setModel(teamModel_.get());
        TDBGTRegType->setCol(0);
    });
}

void frmRegTypes::GetRegTypes()
{
    RunHandledStep(
        [this] {
            athletes_ = gDb.OpenRecordset(QStringLiteral("select * from ATHREG order by ATH_REG"), db::dbOpenDynaset);
            athleteModel_->setRecordset(athletes_);
        },
        ReportFailureAs(QStringLiteral("frmRegTypes.GetRegTypes")));
    // Outside the handled step, so the grid is refreshed from its model even when opening the
    // recordset failed and was passed over.
    TDBGRegType->rebind();
}

void frmRegTypes::GetTRegTypes()
{
    RunHandledStep(
        [this] {
            // The twelve lowest numbers, in a form the engine keeps updatable (it refuses edits
            // through a TOP with an ORDER BY).
            teams_ = gDb.OpenRecordset(QStringLiteral("select TMREG.* FROM TMREG where TEAM_REG in "
                                                      "(select top 12 TEAM_REG from TMREG order by TEAM_REG) order by TEAM_REG"),
                                       db::dbOpenDynaset);
            teamModel_->setRecordset(teams_);
        },
        ReportFailureAs(QStringLiteral("frmRegTypes.GetTRegTypes")));
    TDBGTRegType->rebind();
}

void frmRegTypes::keyPressEvent(QKeyEvent* e)
{
    const bool altC = e->key() == Qt::Key_C && (e->modifiers() & Qt::AltModifier);
    if (e->key() == Qt::Key_Escape || altC) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        ui::ShowHelp(this);
        return;
    }
    // Other keys go on to the base dialog, which would otherwise never see them.
    ui::Dialog::keyPressEvent(e);
}

// QDialog sends reject() through done() as well, so Escape, Alt+C, the Exit button and the
// window's close box all pass here and submit pending edits.
void frmRegTypes::done(int result)
{
    // A name still being edited is written as the grid would on leaving its row.
    athleteModel_->submit();
    teamModel_->submit();
    // Last, because the submits need the grids' rows and recordsets while the window is still
    // open.
    ui::Dialog::done(result);
}

} // namespace ks
