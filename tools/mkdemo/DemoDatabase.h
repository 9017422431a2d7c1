#pragma once
// The demo team database that ships as KSRN4-2-Util.qvx: a new team database made by the
// program's own creation code, opened and brought to the current layout as the program opens
// one, and filled from the demo tables (DemoTables.h) in one transaction. The same tables and
// seed give the same rows on every run.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks::db {
class Database;
}

namespace ks::demo {

// The file name the program copies to DEMO.MDB when the demo database is opened.
inline constexpr const char* kDemoFileName = "KSRN4-2-Util.qvx";

// Makes a new team database at PATH as the program makes and first opens one, writes its rows by
// FILL in one transaction and then runs AFTER (when given). Empty on success, otherwise what went
// wrong (the half-made file is removed). Leaves no database open.
QString MakeTeamDatabase(const QString& path, const std::function<void(db::Database&)>& fill,
                         const std::function<void()>& after = {});

// Makes the demo database at PATH, replacing a file that is there. Empty on success, otherwise
// what went wrong (the half-made file is removed). Leaves no database open.
QString MakeDemoDatabase(const QString& path);

// The round-trip every stored mark must pass: the program's formatter shows SCORE of EVENT in
// UNIT, and the program's parser reads that text back to the same score and unit.
bool MarkRoundTrips(qint32 score, int event, qint32 distance, const QString& unit);

} // namespace ks::demo
