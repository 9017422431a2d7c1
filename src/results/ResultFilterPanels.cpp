/*
 * Builds the Outdoors/Indoors/All option panel and fills the event list from slices of the shared
 * event name table. The track/field choice picks the slice.
 */
#include "results/ResultFilterPanels.h"

#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "platform/ui/ControlTable.h"
#include "results/TeamResultsQuery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QWidget>

#include <span>

namespace ks {

QWidget* MakeInOutPanel(QWidget* form, QWidget* parent, ui::OptionArray** keep)
{
    auto* io = ui::MakePanel<QHBoxLayout>(parent, "SSFInOut");
    QWidget* panel = io->parentWidget();
    const ui::BoxControl options[] = {{keep, "optInOut", "Outdoors|Indoors|All"}};
    ui::MakeControls(form, panel, io, options);
    return panel;
}

void FillResultsEventList(QComboBox* list, int trackField)
{
    list->clear();
    const std::span<const QString> names(gEventNames.data(), gEventNames.size());
    switch (trackField) {
    case tfTrack: FillComboFromArray(list, names, 0, 8); break;
    case tfField:
        // An empty first row goes in before the names here and for combined events, so the closing
        // setCurrentIndex(0) selects no event. The track and default choices add no such row and
        // start on whatever FillComboFromArray puts first.
        list->addItem(QString());
        FillComboFromArray(list, names, 9, 18);
        break;
    case tfMulti:
        list->addItem(QString());
        FillComboFromArray(list, names, 23, 30);
        break;
    default: FillComboFromArray(list, names, 0, 18); break;
    }
    list->setCurrentIndex(0);
}

} // namespace ks
