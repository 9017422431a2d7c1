/*
 * Shows the AgeGroups table in an editable grid. GetAgeGroups opens list_ as a dynaset and hands
 * it to model_, which the grid displays; adding and deleting change the table and then call
 * GetAgeGroups again. Typed ages are checked in TDBGAgeGroups_BeforeColUpdate, and a pending edit
 * is submitted before an add, a delete or the close, since those replace or release the list it
 * belongs to.
 */
#include "setup/frmAgeGroups.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "setup/SetupControls.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

// The values are the grid's column numbers, so their order must follow the AddGridColumn calls in
// ConfigureAgeGroupsGrid.
enum AgeGroupColumn { agLow, agHigh, agUse };

} // namespace

frmAgeGroups::frmAgeGroups(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Age Groups for Reports"));
    setModal(true);
    resize(460, 360);
    auto* outer = new QVBoxLayout(this);
    std::tie(menuBar, mnuAdd, mnuDelete, mnuHelp, vsETools) = setup::MakeAddDeleteBars(
        this, outer, [this](int i) { SSCTool_Click(i); }, SSCTool);
    TDBGAgeGroups = new ui::DataGrid(this, QStringLiteral("TDBGAgeGroups"));
    connect(TDBGAgeGroups, &ui::DataGrid::BeforeColUpdate, this, &frmAgeGroups::TDBGAgeGroups_BeforeColUpdate);
    outer->addWidget(TDBGAgeGroups, 1);
    pnlInfo = ui::MakeInfoPanel(this, QStringLiteral("pnlInfo"));
    outer->addWidget(pnlInfo);

    // The window takes no keys of its own.
    ui::FormKeys keys;
    keys.escapeCloses = keys.altCCloses = keys.f1Help = false;
    formLoad(QStringLiteral("frmAgeGroups"), false, keys);
    ShowInfo();
    // The model has to exist before the grid is configured, which attaches it, and before
    // GetAgeGroups, which fills it.
    model_ = ui::MakeListModel(this);
    ConfigureAgeGroupsGrid();
    GetAgeGroups();
}

frmAgeGroups::~frmAgeGroups()
{
    // The grid lets go of the model first, so it is not left showing rows of a list that is being
    // released.
    TDBGAgeGroups->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmAgeGroups::LoadFormStrings()
{
    ui::ApplyCaptions(this, setup::AddDeleteCaptions(1111));
}

void frmAgeGroups::ShowInfo()
{
    pnlInfo->setText(GetLocalText(1316) + GetLocalText(1317));
}

void frmAgeGroups::ConfigureAgeGroupsGrid()
{
    ui::DataGrid* g = TDBGAgeGroups;
    try {
        g->clearColumns();
        ui::SetGridLook(g);
        ui::AddGridColumn(g, GetLocalText(141), QStringLiteral("Low_Age"), 1000, Qt::AlignRight);
        ui::AddGridColumn(g, GetLocalText(140), QStringLiteral("High_Age"), 1000, Qt::AlignRight);
        const int use = ui::AddGridColumn(g, GetLocalText(1310), QStringLiteral("Yes_Use"), 1200, Qt::AlignHCenter);
        g->column(use).valueItems = ui::CheckBoxItems();
        ui::AddGridColumn(g, QString(), QString(), 45);
        g->applyColumns();
        g->setModel(model_.get());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
}

void frmAgeGroups::GetAgeGroups()
{
    RunHandledStep(
        [this] {
            // An empty recordset takes the model off the old list before that list is closed and
            // replaced.
            model_->setRecordset(db::Recordset());
            list_.Close();
            list_ = gDb.OpenRecordset(QStringLiteral("select * from AgeGroups order by High_Age,Low_Age"), db::dbOpenDynaset);
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmAgeGroups.GetAgeGroups")));
    TDBGAgeGroups->rebind();
    if (TDBGAgeGroups->rowCount() > 0)
        TDBGAgeGroups->setRow(0);
}

void frmAgeGroups::TDBGAgeGroups_BeforeColUpdate(int col, const QVariant&, bool& cancel)
{
    if (col != agLow && col != agHigh)
        return;
    // In a row of 10 to 19, a low age of 20 or a high age of 9 is turned down.
    cancel = !setup::TypedAgeFits(*TDBGAgeGroups, col, agLow, agHigh, 3);
}

void frmAgeGroups::SSCTool_Click(int index)
{
    switch (index) {
    case 0: {
        const bool ok = RunHandledStep(
            [this] {
                model_->submit();
                gDb.Execute(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (0, 99, True)"));
            },
            ReportFailureAs(QStringLiteral("frmAgeGroups.Add")));
        if (!ok)
            return;
        GetAgeGroups();
        // The sort by High_Age, then Low_Age decides where the new row lands, so it is looked up
        // by its values; the first row of 0 to 99 is opened for editing at its low age.
        for (int r = 0; r < TDBGAgeGroups->rowCount(); ++r)
            if (TDBGAgeGroups->cellValue(r, agLow).toInt() == 0 && TDBGAgeGroups->cellValue(r, agHigh).toInt() == 99) {
                TDBGAgeGroups->setRow(r);
                TDBGAgeGroups->setCol(agLow);
                TDBGAgeGroups->setEditActive(true);
                break;
            }
        break;
    }
    case 2: {
        const int row = TDBGAgeGroups->row();
        if (row < 0)
            return;
        const QString question = GetLocalText(1311) + QStringLiteral("\r") + GetLocalText(1312)
                                 + TDBGAgeGroups->cellText(row, agLow) + QStringLiteral("\r") + GetLocalText(1313)
                                 + TDBGAgeGroups->cellText(row, agHigh) + QStringLiteral(" ?");
        if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1315), this) != ui::vbYes)
            return;
        RunHandledStep(
            [&] {
                model_->submit();
                // The grid's row number serves as the record position, which holds only while the
                // grid shows list_ in its own order.
                list_.SetAbsolutePosition(row);
                list_.Delete();
            },
            ReportFailureAs(QStringLiteral("frmAgeGroups.Delete")));
        // The list is reopened even when the delete failed, whereas a failed add returns before
        // its reload.
        GetAgeGroups();
        break;
    }
    // reject() ends in done(), so leaving by Exit also submits an open edit.
    case 4: reject(); break;
    default: break;
    }
}

void frmAgeGroups::done(int result)
{
    model_->submit(); // an edit still open in the grid is kept
    ui::Dialog::done(result);
}

} // namespace ks
