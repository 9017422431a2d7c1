#pragma once
// What the grid's panes and the grid share for a row drag: its MIME type, and the grids alive now,
// since a drag names its source grid by address and a drop trusts it only while that grid lives.
#include <QSet>

namespace ks::ui {

class DataGrid;

inline const char* const kDragMime = "application/x-kestrun-grid-row";

QSet<const DataGrid*>& liveGrids();

} // namespace ks::ui
