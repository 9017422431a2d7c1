// The grid's saved layouts: a JSON file of named layouts (Layouts.grx), each keeping what the
// person can change: column order, widths, visibility per pane and the panes' sizes.
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSplitter>

namespace ks::ui {

namespace {
// Written by saveLayout and demanded by readLayouts: with another text here, files saved earlier
// would be refused as damaged.
const char* const kFormat = "kestrun-grid-layouts";

// Names a column in the layouts file by the first of name, data field and caption that is not
// empty, else by its index, such as "#3". Saving and applying both use this key, so a changed name
// cuts the column off from its saved settings, and an index key holds only while the column keeps
// its place in the grid's list.
QString columnKey(const GridColumn& c, int i)
{
    if (!c.name.isEmpty())
        return c.name;
    if (!c.dataField.isEmpty())
        return c.dataField;
    if (!c.caption.isEmpty())
        return c.caption;
    return QStringLiteral("#%1").arg(i);
}

// Reads the layouts file; throws errGridLayoutNotFound when it is missing, errGridLayoutFile when damaged.
QJsonObject readLayouts(const QString& file)
{
    QFile f(file);
    if (!f.exists())
        throw Error(errGridLayoutNotFound, QStringLiteral("The layout file does not exist."));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(errGridLayoutFile, f.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    // Valid JSON is not enough: the root must be an object that carries the expected format text.
    if (err.error != QJsonParseError::NoError || !doc.isObject()
        || doc.object().value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        throw Error(errGridLayoutFile, QStringLiteral("The layout file is damaged."));
    return doc.object();
}
} // namespace

QString DataGrid::defaultLayoutsFile()
{
    return sys::ProgramFile(QStringLiteral("Layouts.grx"));
}

QJsonObject DataGrid::layoutJson() const
{
    QJsonArray cols;
    // The order is read from the first pane alone; applyLayoutJson gives both panes the same
    // order.
    QHeaderView* h = views_[0]->horizontalHeader();
    for (int i = 0; i < columnCount(); ++i) {
        QJsonObject c;
        c.insert(QStringLiteral("key"), columnKey(columns_[i], i));
        c.insert(QStringLiteral("position"), h->visualIndex(i));
        c.insert(QStringLiteral("width"), columns_[i].width);
        c.insert(QStringLiteral("visible"), QJsonArray{columns_[i].visible[0], columns_[i].visible[1]});
        cols.append(c);
    }
    QJsonObject o;
    o.insert(QStringLiteral("columns"), cols);
    o.insert(QStringLiteral("splits"), splitCount_);
    o.insert(QStringLiteral("fixedColumns"), fixedColumns_);
    QJsonArray sizes;
    for (int s : splitSizes())
        sizes.append(s);
    o.insert(QStringLiteral("splitSizes"), sizes);
    return o;
}

// Puts a saved layout onto the present columns. Whatever the JSON leaves out keeps its current
// setting, so a partial layout is accepted; only a missing position falls back to the column's own
// index.
void DataGrid::applyLayoutJson(const QJsonObject& o)
{
    const QJsonArray cols = o.value(QStringLiteral("columns")).toArray();
    QList<QPair<int, int>> order; // position -> column
    for (const QJsonValue& v : cols) {
        const QJsonObject c = v.toObject();
        const QString key = c.value(QStringLiteral("key")).toString();
        int i = -1;
        for (int k = 0; k < columnCount(); ++k)
            if (columnKey(columns_[k], k).compare(key, Qt::CaseInsensitive) == 0) {
                i = k;
                break;
            }
        if (i < 0)
            continue; // a column this grid no longer has
        columns_[i].width = qMax(0, c.value(QStringLiteral("width")).toInt(columns_[i].width));
        const QJsonArray vis = c.value(QStringLiteral("visible")).toArray();
        // Visibility is taken only as a pair, one flag per pane; an array of another size leaves
        // both flags as they are.
        if (vis.size() == 2) {
            columns_[i].visible[0] = vis[0].toBool(true);
            columns_[i].visible[1] = vis[1].toBool(true);
        }
        order << qMakePair(c.value(QStringLiteral("position")).toInt(i), i);
    }
    // Sorts by saved position, then by column index where two positions are equal. The positions
    // need not be contiguous, since only their order counts below.
    std::sort(order.begin(), order.end());
    syncingWidths_ = true;
    for (GridView* view : views_) {
        QHeaderView* h = view->horizontalHeader();
        int target = 0;
        // Sections left of target are already settled, and each move takes one from further right.
        // With columns A, B, C and the saved order B, C, A: B moves from 1 to 0 giving B A C, C
        // moves from 2 to 1 giving B C A, and A is already in place. Columns the layout does not
        // mention end up to the right.
        for (const auto& [pos, logical] : order) {
            Q_UNUSED(pos);
            const int from = h->visualIndex(logical);
            if (from != target)
                h->moveSection(from, target);
            ++target;
        }
    }
    // The flag covers only the header moves; applyWidths below runs with it lowered.
    syncingWidths_ = false;
    // The grid has one or two panes, so a stored 0 becomes 1 and a stored 5 becomes 2.
    splitCount_ = qBound(1, o.value(QStringLiteral("splits")).toInt(splitCount_), 2);
    views_[1]->setVisible(splitCount_ == 2);
    fixedColumns_ = qMax(0, o.value(QStringLiteral("fixedColumns")).toInt(fixedColumns_));
    // The loops above changed only the column records; these two calls bring the visibility and
    // widths to the views. The pane sizes come last, once the second pane is shown or hidden.
    applyColumnVisibility();
    applyWidths();
    const QJsonArray sizes = o.value(QStringLiteral("splitSizes")).toArray();
    if (splitCount_ == 2 && sizes.size() == 2)
        splitter_->setSizes({sizes[0].toInt(), sizes[1].toInt()});
}

void DataGrid::saveLayout(const QString& file, const QString& name) const
{
    QJsonObject root;
    if (QFileInfo::exists(file))
        root = readLayouts(file); // a damaged file is not overwritten: the other layouts in it stay
    root.insert(QStringLiteral("format"), QString::fromLatin1(kFormat));
    root.insert(QStringLiteral("version"), 1);
    QJsonObject layouts = root.value(QStringLiteral("layouts")).toObject();
    // A layout of the same name is replaced and the others are kept. Layout names are
    // case-sensitive, unlike the column keys in applyLayoutJson.
    layouts.insert(name, layoutJson());
    root.insert(QStringLiteral("layouts"), layouts);
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(errGridLayoutFile, f.errorString());
    f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // QSaveFile remembers a failed write and makes commit() fail, so this one test covers the
    // write above too, and the old file then stays.
    if (!f.commit())
        throw Error(errGridLayoutFile, f.errorString());
}

void DataGrid::loadLayout(const QString& file, const QString& name)
{
    // Both the file and the name are checked before anything is applied, so a failed load leaves
    // the grid as it was.
    const QJsonObject layouts = readLayouts(file).value(QStringLiteral("layouts")).toObject();
    if (!layouts.contains(name))
        throw Error(errGridLayoutNotFound, QStringLiteral("The layout file holds no layout named %1.").arg(name));
    applyLayoutJson(layouts.value(name).toObject());
}

} // namespace ks::ui
