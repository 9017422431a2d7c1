/*
 * Replaces the list behind a grid, moves a second cursor to the row being drawn, and supplies
 * filter pieces and a meet count. ReplaceGridList leaves three things tied together: the model
 * shows the list, and the clone shares its bookmarks. PositionListClone relies on that tie, so
 * list and clone must be replaced together. The list, clone and model belong to the calling
 * window, which has to keep them alive while the grid shows them.
 */
#include "entries/EntriesLists.h"

#include "base/HandledStep.h"
#include "core/FilterSQL.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ks {

void ReplaceGridList(ui::DataGrid* grid, std::unique_ptr<ui::RecordsetModel>& model, db::Recordset& list, db::Recordset& clone,
                     const QString& sql, const db::Params& params)
{
    // The model lets go of the old list before it is closed, so the grid has no closed recordset
    // to read while the new query opens.
    if (model)
        model->setRecordset(db::Recordset());
    clone.Close();
    list.Close();
    list = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
    // Cloned from the new list, because a bookmark is good only between a recordset and its
    // clones.
    clone = list.Clone();
    if (!model)
        model = std::make_unique<ui::RecordsetModel>();
    model->setRecordset(list);
    grid->setModel(model.get());
    grid->rebind();
}

bool PositionListClone(db::Recordset& clone, const QVariant& bookmark)
{
    if (!clone.IsOpen())
        return false;
    // A row gone since: its cells stay empty.
    return IgnoreFailure([&] { clone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark)); });
}

QString EntriesGroupFilter(const std::array<ui::MultiColumnCombo*, 3>& combos)
{
    // Takes row index and value together from each combo, in the fixed order group, subgroup,
    // school year.
    auto pick = [](const ui::MultiColumnCombo* c) { return ComboChoice{c->listIndex(), c->value()}; };
    GroupChoices g;
    g.group = pick(combos[0]);
    g.subGroup = pick(combos[1]);
    g.schoolYear = pick(combos[2]);
    return GroupComboFilter(g);
}

std::vector<ui::GridControl> GroupFilterRows(QLabel** sort, QLabel** captions, ui::MultiColumnCombo** team,
                                             ui::MultiColumnCombo** groups)
{
    return {
        {sort, "lblSort(1)", "Filter by:", 0, 0},          {&captions[0], "lblFilter(0)", "Team", 0, 1},
        {&captions[1], "lblFilter(1)", "Group", 0, 2},     {&captions[2], "lblFilter(2)", "Subgroup", 0, 3},
        {&captions[3], "lblFilter(3)", "School Yr", 0, 4}, {team, "CSCboTeam(0)", "", 1, 1},
        {&groups[0], "CSCboGroup(0)", "", 1, 2},           {&groups[1], "CSCboGroup(1)", "", 1, 3},
        {&groups[2], "CSCboGroup(2)", "", 1, 4},
    };
}

void ConnectAgeAndSexFilters(QWidget* form, const std::array<QLineEdit*, 2>& ages, const std::array<QRadioButton*, 3>& sexes,
                             const std::function<void()>& requery)
{
    // The form is the connection's context object, so the connections end with it. editingFinished
    // also fires on Return.
    for (QLineEdit* age : ages)
        QObject::connect(age, &QLineEdit::editingFinished, form, requery);
    for (QRadioButton* sex : sexes)
        QObject::connect(sex, &QRadioButton::clicked, form, requery);
}

QLabel* EntriesLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

qint64 CurrentMeetCount(const QString& sql, const QString& source)
{
    qint64 count = 0;
    // Without a current meet the database is not asked at all.
    if (gCurrentMeet == 0)
        return count;
    RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, db::Params{db::Variant(gCurrentMeet)});
            // A COUNT(*) gives one row even when nothing matches, so no end test is needed. If the
            // query fails, count keeps its 0.
            count = rs.Value(0).nzLong();
        },
        ReportFailureAs(source));
    return count;
}

} // namespace ks
