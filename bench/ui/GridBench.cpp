// The grid over 100,000 rows: it asks only for the rows it shows, so binding, painting and
// scrolling stay quick however long the list is.
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace ks::ui;

namespace {

// A list that hands out its rows in batches, as a recordset reads its rows when they are needed.
class LazyModel : public QAbstractTableModel {
public:
    explicit LazyModel(int total) : total_(total) {}
    // Reports the rows handed out so far, not the total, so a view sees the list grow. A valid
    // parent gives 0 because the table is flat.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : fetched_; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && fetched_ < total_; }
    void fetchMore(const QModelIndex& p) override
    {
        if (p.isValid())
            return;
        // 100,000 rows take 200 batches of 500, and a last batch may be smaller. Call this after
        // canFetchMore has said yes: with nothing left n would be 0 and the inserted range would
        // end before it starts.
        const int n = qMin(500, total_ - fetched_);
        beginInsertRows({}, fetched_, fetched_ + n - 1);
        // The count must change between the begin and end calls, since views read rowCount again
        // when the insertion ends.
        fetched_ += n;
        endInsertRows();
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Counts display and edit requests alone; size, colour and other roles have already
        // returned above.
        ++reads;
        switch (i.column()) {
        case 0: return QStringLiteral("Athlete %1").arg(i.row());
        case 1: return QStringLiteral("First");
        case 2: return QDate(2000, 1, 1).addDays(i.row() % 3000);
        // Rows 0, 7, 14 and so on carry the asterisk that the pattern style in makeGrid looks for.
        case 3: return i.row() % 7 == 0 ? QStringLiteral("12.3*") : QStringLiteral("12.3");
        // Stored as -1 for true and 0 for false, to be shown through the check box items of the
        // Inactive column.
        case 4: return i.row() % 3 == 0 ? -1 : 0;
        default: return i.row();
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // The first five names match the data fields given in makeGrid, so keep the two in step.
        // The sixth, ID, has no grid column of that name.
        static const char* names[] = {"Last", "First", "Birth", "Best", "Inactive", "ID"};
        return o == Qt::Horizontal && role == Qt::DisplayRole && s < 6 ? QVariant(QString::fromLatin1(names[s])) : QVariant();
    }
    void fetchAll()
    {
        while (canFetchMore({}))
            fetchMore({});
    }
    // Mutable because data is const yet has to count.
    mutable qint64 reads = 0;

private:
    int total_;
    int fetched_ = 0;
};

GridColumn col(const QString& caption, const QString& field, int width)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    return c;
}

// The grid works on the caller's model, which is a local object in the benchmarks. Declare the
// model before the grid, so that the grid is destroyed first.
std::unique_ptr<DataGrid> makeGrid(LazyModel* model)
{
    auto grid = std::make_unique<DataGrid>();
    grid->addColumn(col("Last", "Last", 1800));
    grid->addColumn(col("First", "First", 1200));
    grid->addColumn(col("Birth", "Birth", 1200));
    grid->addColumn(col("Best", "Best", 900));
    GridColumn inactive = col("Inactive", "Inactive", 800);
    inactive.valueItems = CheckBoxItems();
    grid->addColumn(inactive);
    grid->addColumn(col("Age", QString(), 600));
    // Computes a cell from the bookmark instead of reading the model: bookmark 37 gives 17 + 10 =
    // 27, and values run from 10 to 29.
    grid->unboundColumnFetch = [](const QVariant& bm, int) { return bm.toInt() % 20 + 10; };
    grid->fetchRowStyle = [](const QVariant& bm, GridStyle& s) {
        // Odd bookmarks get the green background, so about half of the painted rows go through a
        // style change.
        if (bm.toInt() % 2)
            s.backColor = QColor(192, 255, 192);
    };
    GridStyle miss;
    miss.name = QStringLiteral("MissStyle");
    miss.foreColor = QColor(Qt::red);
    grid->addStyle(miss);
    grid->setModel(model);
    // Column 3 is Best. The style is found by the name registered above, so the two strings must
    // agree.
    grid->addRegexStyle(3, QStringLiteral("[\\*]"), QStringLiteral("MissStyle"));
    grid->setFixedColumns(1);
    grid->resize(900, 600);
    grid->show();
    return grid;
}

void paint(DataGrid& g)
{
    // repaint draws at once, where update would only queue the work for an event loop that the
    // timed loops do not run.
    for (int s = 0; s < g.splitCount(); ++s)
        g.view(s)->viewport()->repaint();
}

// Binding a new query and painting the first screen.
void BM_BindAndPaintFirstScreen(benchmark::State& state)
{
    // Building and destroying the model and the grid is inside the timed loop, so the figure
    // covers more than the paint.
    for (auto _ : state) {
        LazyModel model(100000);
        auto grid = makeGrid(&model);
        // The panes lay themselves out, then ask the model for the rows they can show.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        paint(*grid);
        // Shows how far the grid read ahead: a multiple of 500 that should stay far below 100,000.
        state.counters["rows_loaded"] = model.rowCount();
        state.counters["cell_reads"] = double(model.reads);
    }
}
BENCHMARK(BM_BindAndPaintFirstScreen)->Unit(benchmark::kMillisecond);

// Scrolling one page at a time through the whole list and repainting each time.
void BM_ScrollPageAndPaint(benchmark::State& state)
{
    LazyModel model(100000);
    // Loading all batches first keeps fetching out of the timed loop and gives the scroll bar its
    // full range.
    model.fetchAll();
    auto grid = makeGrid(&model);
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->view(1)->verticalScrollBar();
    int pos = 0;
    for (auto _ : state) {
        // Moves on by one page and wraps near the end; the lower limit of 1 avoids a division by
        // zero when there is nothing to scroll.
        pos = (pos + bar->pageStep()) % qMax(1, bar->maximum());
        bar->setValue(pos);
        paint(*grid);
    }
}
BENCHMARK(BM_ScrollPageAndPaint)->Unit(benchmark::kMillisecond);

// Jumping to a row by bookmark far down the list.
void BM_JumpToBookmark(benchmark::State& state)
{
    LazyModel model(100000);
    model.fetchAll();
    auto grid = makeGrid(&model);
    QCoreApplication::processEvents();
    int r = 0;
    for (auto _ : state) {
        // The bookmarks run 37813, 75626, 13439 and so on. The step shares no factor with 100,000,
        // so every row comes up once before any repeats.
        r = (r + 37813) % 100000;
        grid->setBookmark(r);
        paint(*grid);
    }
}
BENCHMARK(BM_JumpToBookmark)->Unit(benchmark::kMillisecond);

// Replacing the model under a built layout (a new query).
void BM_ReplaceModelKeepLayout(benchmark::State& state)
{
    LazyModel first(100000);
    auto grid = makeGrid(&first);
    for (auto _ : state) {
        LazyModel next(100000);
        grid->setModel(&next);
        paint(*grid);
        // The first model goes back before next leaves scope, so the grid never keeps a pointer to
        // a destroyed model. One iteration thus times two replacements and one paint.
        grid->setModel(&first);
    }
}
BENCHMARK(BM_ReplaceModelKeepLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when QApplication is constructed, so it must be set before that. A
    // platform chosen by the user is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
