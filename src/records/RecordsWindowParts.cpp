#include "records/RecordsWindowParts.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "setup/SetupControls.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace ks::recordsparts {

QAction* AddItem(QMenu* menu, const char* name, const char* text, std::function<void()> work)
{
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, menu, std::move(work));
    return a;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title)
{
    QMenu* m = bar->addMenu(QString::fromLatin1(title));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

std::vector<ui::CaptionItem> BrowserCaptions(std::initializer_list<ui::CaptionItem> own)
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {
        {QStringLiteral("LabelArray"), 1, P::Caption, 275}, {QStringLiteral("lblSort"), 1, P::Caption, 139},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},    {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},   {QStringLiteral("mnuFilters"), -1, P::Caption, 331},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},    {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuView"), -1, P::Caption, 158},   {QStringLiteral("optSex"), 0, P::Caption, 135},
        {QStringLiteral("optSex"), 1, P::Caption, 134},     {QStringLiteral("SSCTool"), 3, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 146},    {QStringLiteral("SSCTool"), 7, P::ToolTip, 148},
    };
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

void LoadStep(QWidget* owner, const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        const PendingError e = CurrentError();
        ui::MsgBox(GetLocalText(2328, "Form_Load: ") + e.description + GetLocalText(1596, " Error Number: ")
                       + QString::number(e.number),
                   ui::vbOKOnly, QString(), owner);
    }
}

FilterBar MakeFilterBar(QWidget* form, const FilterTexts& texts, const std::function<void()>& requery,
                        const std::function<void()>& distanceDone)
{
    FilterBar bar;
    bar.panel = new QWidget(form);
    bar.panel->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QHBoxLayout(bar.panel);
    auto label = [&](const char* text, const QString& name) {
        auto* l = new QLabel(QString::fromLatin1(text), bar.panel);
        l->setObjectName(name);
        fl->addWidget(l);
        return l;
    };
    label("Filter by:", QStringLiteral("lblSort(1)"));
    if (texts.sexPanel) {
        auto* sexPanel = new QWidget(bar.panel);
        sexPanel->setObjectName(QStringLiteral("SSPanel1"));
        auto* sl = new QHBoxLayout(sexPanel);
        bar.optSex = setup::MakeOptions(form, QStringLiteral("optSex"), {"Male", "Female", texts.both}, sl);
        fl->addWidget(sexPanel);
    } else {
        bar.optSex = setup::MakeOptions(form, QStringLiteral("optSex"), {"Male", "Female", texts.both}, fl);
    }
    QObject::connect(bar.optSex, &ui::OptionArray::Click, form, [requery](int) { requery(); });
    bar.lblAgeGroups = label(texts.ageGroups, QStringLiteral("lblAgeGroups"));
    bar.cboAgeGroup = new QComboBox(bar.panel);
    bar.cboAgeGroup->setObjectName(QStringLiteral("cboAgeGroup"));
    fl->addWidget(bar.cboAgeGroup);
    QObject::connect(bar.cboAgeGroup, &QComboBox::activated, form, [requery] { requery(); });
    bar.lblDivision = label(texts.division, QStringLiteral("lblDivision"));
    bar.cboDivision = new ui::MultiColumnCombo(bar.panel, QStringLiteral("cboDivision"));
    bar.cboDivision->setDisplayCol(1);
    fl->addWidget(bar.cboDivision);
    QObject::connect(bar.cboDivision, &QComboBox::currentIndexChanged, form, [requery] { requery(); });
    label(texts.event, QStringLiteral("LabelArray(4)"));
    bar.ComboArray4 = new QComboBox(bar.panel);
    bar.ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    fl->addWidget(bar.ComboArray4);
    QObject::connect(bar.ComboArray4, &QComboBox::activated, form, [requery] { requery(); });
    label("Distance:", QStringLiteral("LabelArray(1)"));
    bar.txtDist = setup::MakeLine(bar.panel, QStringLiteral("txtDist"), 6);
    fl->addWidget(bar.txtDist);
    QObject::connect(bar.txtDist, &QLineEdit::editingFinished, form, [distanceDone] { distanceDone(); });
    fl->addStretch(1);
    return bar;
}

QStringList AgeGroupEntries(const db::Recordset& list, QStringList& keys, bool skipUnset)
{
    QStringList entries;
    keys.clear();
    db::Recordset walk = list.Clone();
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        const int low = int(walk.Value(QStringLiteral("Lo_Age")).nzLong());
        const int high = int(walk.Value(QStringLiteral("Hi_Age")).nzLong());
        const QString lo = QStringLiteral("%1").arg(low, 2, 10, QLatin1Char('0'));
        const QString hi = QStringLiteral("%1").arg(high, 2, 10, QLatin1Char('0'));
        if ((skipUnset && low == 0 && high == 0) || keys.contains(lo + hi))
            continue;
        keys << lo + hi;
        if (low == 0 && high == 99)
            entries << GetLocalText(605, "Open");
        else if (low == 0)
            entries << hi + GetLocalText(1737, " & Under");
        else if (high == 99)
            entries << lo + GetLocalText(1738, " & Over");
        else
            entries << lo + QStringLiteral(" - ") + hi;
    }
    walk.Close();
    return entries;
}

QString RemoveRowQuestion(const ui::DataGrid& grid, int row, const RowColumns& cols, const QString& head,
                          const QString& sexLabel, const QString& lowLabel, const QString& end)
{
    const QString crlf = QStringLiteral("\r\n");
    return head + crlf + sexLabel + grid.cellText(row, cols.gen) + crlf + lowLabel + grid.cellText(row, cols.low) + crlf
        + GetLocalText(1313, "High Age: ") + grid.cellText(row, cols.high) + crlf + grid.cellText(row, cols.distance)
        + QStringLiteral(" ") + grid.cellText(row, cols.event) + end;
}

bool DeleteCurrentRow(const QString& source, ui::DataGrid* grid, ui::RecordsetModel* model, db::Recordset& list,
                      const std::function<void()>& toCurrentRow)
{
    db::Bookmark next;
    const bool goOn = setup::Step(source, [&] {
        toCurrentRow();
        list.Delete();
        next = ui::RowAfterDelete(list);
    });
    if (!goOn)
        return false;
    model->refresh();
    grid->rebind();
    if (next.isValid()) {
        list.SetBookmark(next);
        model->syncFromRecordset();
    }
    return true;
}

} // namespace ks::recordsparts
