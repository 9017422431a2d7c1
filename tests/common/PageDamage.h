#pragma once
// Damage made in a test: the pages of a table as SQLite lays them out in the file, and the cell
// bytes to change in them. Reads the file with SQLite itself; header only, for tests that link
// the engine.
#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <vector>

namespace ks::test {

inline constexpr int kDbPage = 4096;

// The leaf pages of TABLE in key order (all of them when PAGES is 0), or the number of rows held
// on its leaf pages within the first PAGES pages, and their rowids in order (a leaf holds the
// next of the table's rowids in key order, as many as it has cells).
struct TablePages {
    std::vector<int> leaves;
    qint64 rowsWithin = 0;
    std::vector<qint64> rowidsWithin;
};

inline TablePages ReadTablePages(const QString& path, const QString& table, int pages = 0)
{
    TablePages out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", -1, &st,
                           nullptr);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_TRANSIENT);
        std::vector<std::pair<int, int>> cells;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int page = sqlite3_column_int(st, 0);
            out.leaves.push_back(page);
            cells.emplace_back(page, sqlite3_column_int(st, 1));
            if (pages > 0 && page <= pages)
                out.rowsWithin += sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
        if (pages > 0) {
            const QByteArray rowids = "SELECT rowid FROM \"" + t + "\" ORDER BY rowid";
            sqlite3_prepare_v2(h, rowids.constData(), -1, &st, nullptr);
            for (const auto& [page, n] : cells)
                for (int i = 0; i < n && sqlite3_step(st) == SQLITE_ROW; ++i)
                    if (page <= pages)
                        out.rowidsWithin.push_back(sqlite3_column_int64(st, 0));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(h);
    return out;
}

// The number of cells of the tree page PAGE (from 1; not the first page) in the file bytes RAW.
inline int CellCount(const QByteArray& raw, int page)
{
    const qsizetype at = qsizetype(page - 1) * kDbPage;
    return (static_cast<uchar>(raw[at + 3]) << 8) | static_cast<uchar>(raw[at + 4]);
}

// Where cell I of that page starts in RAW.
inline qsizetype CellOffset(const QByteArray& raw, int page, int i)
{
    const qsizetype at = qsizetype(page - 1) * kDbPage;
    const qsizetype p = at + 8 + 2 * i;
    return at + ((static_cast<uchar>(raw[p]) << 8) | static_cast<uchar>(raw[p + 1]));
}

// The first cell of leaf PAGE says its size runs far past its page: the page header stays sound,
// reading that row fails.
inline void BreakFirstCell(QByteArray& raw, int page)
{
    const qsizetype cell = CellOffset(raw, page, 0);
    raw[cell] = static_cast<char>(0xFF);
    raw[cell + 1] = static_cast<char>(0xFF);
    raw[cell + 2] = static_cast<char>(0xFF);
    raw[cell + 3] = 0x7F;
}

} // namespace ks::test
