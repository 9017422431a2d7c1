#pragma once
// Renaming or removing a user code: every stored reference of that code type follows.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks::db {
class Database;
}

namespace ks {

// Answers the failure of one statement: 0 run it again, 1 go on with the next one, 2 stop (the
// common error handler's answers). Without one, a failure propagates to the caller.
using StatementFailureAnswer = std::function<int()>;

// Sets every field that holds codes of CODETYPE (0 group, 1 subgroup, 2 school year, 3 meet
// type, 4 event division, 5 region) from OLDCODE to NEWCODE (empty on removal), as the engine
// compares text (without regard to case): athletes, meets, meet and entry events, records,
// relays, the standards tables, teams, favourite filters and memorized reports. Both codes go in
// as parameters. The statements run one by one, without a transaction; CODE itself is not
// touched.
void UpdateCodes(db::Database& db, quint8 codeType, const QString& oldCode, const QString& newCode,
                 const StatementFailureAnswer& onFailure = {});

// The same on the open team database, each failing statement reported through the common error
// handler, whose answer decides.
void UpdateCodes(quint8 codeType, const QString& oldCode, const QString& newCode);

} // namespace ks
