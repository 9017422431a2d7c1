/*
 * Replaces one code with another in the table columns that hold codes of its type. FieldsOfType
 * turns the type number into table and column pairs, and UpdateCodes runs one UPDATE per pair in
 * list order, asking Holds first about the optional ones. No transaction is opened here, so when a
 * failure ends the run, the pairs already done are left to the caller's own transaction, if there
 * is one.
 */
#include "core/CodeRenaming.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"

#include <vector>

namespace ks {

namespace {

struct CodeField {
    QString table;
    QString field;
    bool always; // the references every database has; the others only where the table holds them
};

// Types 0 to 5 are known; another number gives an empty list, so UpdateCodes then changes nothing.
// Only type 4 reads DB, as part of its list is data.
std::vector<CodeField> FieldsOfType(db::Database& db, quint8 codeType)
{
    switch (codeType) {
    case 0:
        return {{QStringLiteral("ATHLETE"), QStringLiteral("Group"), true},
                {QStringLiteral("FAVORITES"), QStringLiteral("FavGroup"), true},
                {QStringLiteral("CUSTOMRPTS"), QStringLiteral("Group"), false}};
    case 1:
        return {{QStringLiteral("ATHLETE"), QStringLiteral("SubGr"), true},
                {QStringLiteral("FAVORITES"), QStringLiteral("FavSubGr"), true},
                {QStringLiteral("CUSTOMRPTS"), QStringLiteral("SubGr"), false}};
    case 2:
        return {{QStringLiteral("ATHLETE"), QStringLiteral("Class"), true},
                {QStringLiteral("FAVORITES"), QStringLiteral("FavClass"), true},
                {QStringLiteral("CUSTOMRPTS"), QStringLiteral("Class"), false}};
    case 3:
        return {{QStringLiteral("MEET"), QStringLiteral("MType"), true},
                {QStringLiteral("FAVORITES"), QStringLiteral("FavMeetType"), true},
                {QStringLiteral("CUSTOMRPTS"), QStringLiteral("MeetType"), false}};
    case 4: {
        std::vector<CodeField> fields = {{QStringLiteral("MTEVENT"), QStringLiteral("Division"), true},
                                         {QStringLiteral("MTEVENTE"), QStringLiteral("Division"), true},
                                         {QStringLiteral("RECORDS"), QStringLiteral("Division"), true},
                                         {QStringLiteral("RELAY"), QStringLiteral("Division"), false}};
        // Every standard set keeps its standards in a table named after the set. A list that cannot
        // be read costs only those tables: the divisions of the events and records still change.
        try {
            if (db.TableDefs().Contains(QStringLiteral("STDNAME"))) {
                db::Recordset sets = db.OpenRecordset(QStringLiteral("SELECT StdFile FROM STDNAME"), db::dbOpenSnapshot);
                // Names are added as the rows are read, so those taken before a failure midway
                // stay in the list.
                for (; !sets.Eof(); sets.MoveNext()) {
                    const QString name = sets.Value(0).nzString().trimmed();
                    // The name becomes part of the SQL text, where no parameter can stand for a
                    // table. A set whose table or Division column is absent is passed over later
                    // by Holds.
                    if (!name.isEmpty() && db::IsValidName(name))
                        fields.push_back({name, QStringLiteral("Division"), false});
                }
                sets.Close();
            }
        } catch (const std::exception&) {}
        return fields;
    }
    case 5: return {{QStringLiteral("TEAM"), QStringLiteral("Region"), false}};
    default: return {};
    }
}

bool Holds(db::Database& db, const CodeField& f)
{
    // Checked first, so that Item is asked only for a table that exists.
    if (!db.TableDefs().Contains(f.table))
        return false;
    return db.TableDefs().Item(f.table).Fields().Contains(f.field);
}

} // namespace

// Type 3 from "A" to "B" sets MEET.MType, then FAVORITES.FavMeetType, then CUSTOMRPTS.MeetType if
// present. If "B" was in use already, its rows and the renamed ones can't be told apart
// afterwards.
void UpdateCodes(db::Database& db, quint8 codeType, const QString& oldCode, const QString& newCode,
                 const StatementFailureAnswer& onFailure)
{
    const std::vector<CodeField> fields = FieldsOfType(db, codeType);
    for (const CodeField& f : fields) {
        // Table names come from the program or from STDNAME (checked names); codes are parameters.
        const QString sql =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(db::BracketName(f.table), db::BracketName(f.field));
        const bool goOn = RunHandledStep(
            [&] {
                // Holds runs inside the step, so a failure in reading the schema is also answered
                // by ONFAILURE. The parameters bind by position: the new code for SET, then the
                // old for WHERE.
                if (f.always || Holds(db, f))
                    db.Execute(sql, 0, db::Params{db::Variant(newCode), db::Variant(oldCode)});
            },
            onFailure);
        if (!goOn)
            return;
    }
}

void UpdateCodes(quint8 codeType, const QString& oldCode, const QString& newCode)
{
    UpdateCodes(gDb, codeType, oldCode, newCode, ReportFailureAs(QStringLiteral("basUtil.UpdateCodes")));
}

} // namespace ks
