#include "platform/db/Salvage.h"

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"

#include <algorithm>
#include <limits>

namespace ks::db {

namespace {

constexpr qint64 kNone = std::numeric_limits<qint64>::min();
// A jump past an unreadable range doubles each time the read fails again; past this the rest of
// the table is taken as lost.
constexpr qint64 kLongestJump = qint64(1) << 40;

// The rows of table T that SRC can read, into OUT: restarts after a failing read above the
// highest rowid seen so far, never below it, so a damaged page holding rowids out of order
// cannot send it back to where it failed.
SalvageCount copyTable(Connection& src, const TableMeta& t, DatabaseImpl& out) {
    QString cols, marks;
    for (const auto& f : t.fields) {
        cols += QStringLiteral(", ") + QuoteIdentifier(f.name);
        marks += QStringLiteral(", ?");
    }
    const QString read = QStringLiteral("SELECT rowid%1 FROM %2 WHERE rowid > ? ORDER BY rowid").arg(cols, QuoteIdentifier(t.name));
    const QString write = QStringLiteral("INSERT INTO %1 (rowid%2) VALUES (?%3)").arg(QuoteIdentifier(t.name), cols, marks);
    SalvageCount count{t.name};
    try {
        count.held = src.queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(t.name)), -1);
    } catch (const EngineError&) {
        count.held = -1; // the damage is in the way of the count too
    }
    qint64 from = kNone, highest = kNone, jump = 1;
    out.conn.exec(QStringLiteral("BEGIN"));
    for (;;) {
        try {
            Stmt r = src.prepare(read);
            r.bindInt(1, from);
            while (r.step()) {
                const qint64 rowid = r.intValue(0);
                highest = std::max(highest, rowid);
                Stmt w = out.conn.prepare(write);
                w.bindInt(1, rowid);
                for (size_t c = 0; c < t.fields.size(); ++c) w.bind(static_cast<int>(c) + 2, r.value(static_cast<int>(c) + 1, t.fields[c].type));
                try {
                    w.run();
                    ++count.saved;
                } catch (const EngineError&) {
                    count.losses = true; // a row that breaks its fields' rules, or a rowid seen twice
                }
                jump = 1;
            }
            break;
        } catch (const EngineError&) {
            count.losses = true;
            qint64 base = std::max(from, highest);
            if (base == kNone) base = 0;
            if (jump > kLongestJump || base > std::numeric_limits<qint64>::max() - jump) break;
            from = base + jump;
            jump *= 2;
        }
    }
    out.conn.exec(QStringLiteral("COMMIT"));
    return count;
}

void makeIndexes(const TableMeta& t, DatabaseImpl& out, QStringList& notes) {
    for (const auto& ix : t.indexes) {
        try {
            out.createIndex(t.name, ix.def);
        } catch (const EngineError& e) {
            if (e.number() != errDuplicateKey && e.number() != errNullInIndex) throw;
            // Keep the first row of each duplicate group.
            QString by;
            for (const auto& f : ix.def.fields) by += (by.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name);
            out.conn.exec(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 GROUP BY %2)").arg(QuoteIdentifier(t.name), by));
            notes << QStringLiteral("%1: %2 duplicate rows removed for index %3").arg(t.name).arg(out.conn.changes()).arg(ix.def.name);
            out.createIndex(t.name, ix.def);
        }
    }
}

} // namespace

std::vector<SalvageCount> SalvageRows(Connection& src, const StoredCatalog& catalog, DatabaseImpl& out, QStringList& notes) {
    // Nothing is written to the damaged file.
    src.execScript(QStringLiteral("PRAGMA query_only=ON;"));
    // The rows come as SQLite reads them from a damaged file: the triggers refuse the ones that
    // break the fields' rules, which are then counted as lost.
    out.conn.setTriggers(true);
    std::vector<SalvageCount> counts;
    for (const TableMeta* t : catalog.tables()) {
        out.createTable(t->name, t->fields, {});
        counts.push_back(copyTable(src, *t, out));
        makeIndexes(*t, out, notes);
    }
    return counts;
}

} // namespace ks::db
