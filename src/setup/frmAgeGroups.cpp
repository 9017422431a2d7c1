#include "setup/frmAgeGroups.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "setup/SetupControls.h"

#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

enum AgeGroupColumn { agLow, agHigh, agUse };

// An age typed into a group's cell: a whole number.
std::optional<int> AgeGroupAge(const QVariant& value)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    const QString t = value.toString().trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

} // namespace

frmAgeGroups::frmAgeGroups(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Age Groups for Reports"));
    setModal(true);
    resize(460, 360);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuAdd = setup::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuDelete = setup::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuHelp = setup::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
    vsETools = setup::MakeToolBar(
        this, {{0, "Add", "Add New Age Group"}, {2, "Delete", "Delete Current Age Group"}, {4, "Exit", "Exit this Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);
    TDBGAgeGroups = new ui::DataGrid(this, QStringLiteral("TDBGAgeGroups"));
    connect(TDBGAgeGroups, &ui::DataGrid::BeforeColUpdate, this, &frmAgeGroups::TDBGAgeGroups_BeforeColUpdate);
    outer->addWidget(TDBGAgeGroups, 1);
    pnlInfo = new QLabel(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setWordWrap(true);
    outer->addWidget(pnlInfo);

    // The window takes no keys of its own.
    ui::FormKeys keys;
    keys.escapeCloses = keys.altCCloses = keys.f1Help = false;
    formLoad(QStringLiteral("frmAgeGroups"), false, keys);
    ShowInfo();
    model_ = setup::MakeListModel(this);
    ConfigureAgeGroupsGrid();
    GetAgeGroups();
}

frmAgeGroups::~frmAgeGroups()
{
    TDBGAgeGroups->setModel(nullptr);
    setup::ReleaseList(model_.get(), list_);
}

void frmAgeGroups::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 1111},
                             {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
                             {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
                             {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
                             {QStringLiteral("SSCTool"), 0, P::ToolTip, 1113},
                             {QStringLiteral("SSCTool"), 2, P::ToolTip, 1114},
                             {QStringLiteral("SSCTool"), 4, P::ToolTip, 146}});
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
        setup::SetGridLook(g);
        setup::AddGridColumn(g, GetLocalText(141), QStringLiteral("Low_Age"), 1000, Qt::AlignRight);
        setup::AddGridColumn(g, GetLocalText(140), QStringLiteral("High_Age"), 1000, Qt::AlignRight);
        const int use = setup::AddGridColumn(g, GetLocalText(1310), QStringLiteral("Yes_Use"), 1200, Qt::AlignHCenter);
        g->column(use).valueItems = ui::CheckBoxItems();
        setup::AddGridColumn(g, QString(), QString(), 45);
        g->applyColumns();
        g->setModel(model_.get());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
}

void frmAgeGroups::GetAgeGroups()
{
    setup::Step(QStringLiteral("frmAgeGroups.GetAgeGroups"), [this] {
        model_->setRecordset(db::Recordset());
        list_.Close();
        list_ = gDb.OpenRecordset(QStringLiteral("select * from AgeGroups order by High_Age,Low_Age"), db::dbOpenDynaset);
        model_->setRecordset(list_);
    });
    TDBGAgeGroups->rebind();
    if (TDBGAgeGroups->rowCount() > 0)
        TDBGAgeGroups->setRow(0);
}

void frmAgeGroups::TDBGAgeGroups_BeforeColUpdate(int col, const QVariant&, bool& cancel)
{
    if (col != agLow && col != agHigh)
        return;
    const int row = TDBGAgeGroups->row();
    const std::optional<int> age = AgeGroupAge(TDBGAgeGroups->pendingValue());
    const int other = int(TDBGAgeGroups->cellValue(row, col == agLow ? agHigh : agLow).toLongLong());
    cancel = !age || (col == agLow ? *age > other : *age < other);
}

void frmAgeGroups::SSCTool_Click(int index)
{
    switch (index) {
    case 0: {
        const bool ok = setup::Step(QStringLiteral("frmAgeGroups.Add"), [this] {
            model_->submit();
            gDb.Execute(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (0, 99, True)"));
        });
        if (!ok)
            return;
        GetAgeGroups();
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
        setup::Step(QStringLiteral("frmAgeGroups.Delete"), [&] {
            model_->submit();
            list_.SetAbsolutePosition(row);
            list_.Delete();
        });
        GetAgeGroups();
        break;
    }
    case 4:
        reject();
        break;
    default:
        break;
    }
}

void frmAgeGroups::done(int result)
{
    model_->submit(); // an edit still open in the grid is kept
    ui::Dialog::done(result);
}

} // namespace ks
