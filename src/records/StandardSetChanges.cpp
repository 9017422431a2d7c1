#include "records/StandardSetChanges.h"

#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/StandardsAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"

#include <QStringList>

namespace ks {

namespace standardsetchanges {

void CloseQuietly(db::Recordset& rs)
{
    IgnoreFailure([&] { rs.Close(); }); // a list that cannot close is let go with its table
}

// The program's own recordsets on a set's table go before the table is renamed or dropped.
void CloseSetRecordsets()
{
    for (db::Recordset* rs : {&gRsStandard, &gRsMultiStd1, &gRsMultiStd2, &gRsMultiStd3, &gRsMultiStd4, &gRsMultiStd5})
        CloseQuietly(*rs);
}

// STAN1 to STAN5 with OLDNAME replaced by NEWNAME (dropped when NEWNAME is empty), still filled
// from STAN1 upward; gStandards and gStandardCount follow.
void FollowChosenSets(const QString& oldName, const QString& newName)
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT STAN1, STAN2, STAN3, STAN4, STAN5 FROM OPTIONS"), db::dbOpenSnapshot);
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    QStringList names;
    bool changed = false;
    for (int k = 0; k < 5; ++k) {
        const QString name = rs.Value(k).nzString().trimmed();
        if (name.isEmpty())
            break;
        if (name.compare(oldName, Qt::CaseInsensitive) == 0) {
            changed = true;
            if (!newName.isEmpty())
                names << newName;
        } else {
            names << name;
        }
    }
    rs.Close();
    if (!changed)
        return;
    db::Params params;
    for (int k = 0; k < 5; ++k)
        params.add(db::Variant(k < names.size() ? names.at(k) : QString()));
    gDb.Execute(QStringLiteral("UPDATE OPTIONS SET STAN1=?, STAN2=?, STAN3=?, STAN4=?, STAN5=?"), db::dbFailOnError, params);
    gStandards.fill(QStringLiteral("    "));
    gStandardCount = 0;
    for (int k = 0; k < names.size(); ++k) {
        gStandards[size_t(k)] = (names.at(k) + QStringLiteral("    ")).left(4);
        gStandardCount = k + 1;
    }
}

// Runs WORK in a transaction; a failure takes everything back and reaches the caller.
template <class F>
void AllOrNothing(F&& work)
{
    const auto chosen = gStandards;
    const int count = gStandardCount;
    db::Transaction transaction(gDb);
    try {
        work();
        transaction.commit();
    } catch (...) {
        // The failure the caller hears of is the one in flight, not one of taking it back.
        IgnoreFailure([&] {
            transaction.rollback();
            gDb.TableDefs().Refresh();
        });
        gStandards = chosen;
        gStandardCount = count;
        throw;
    }
}

} // namespace standardsetchanges

bool TableNameTaken(const QString& name)
{
    db::TableDefCollection tables = gDb.TableDefs();
    tables.Refresh();
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Item(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void RenameStandardSet(const QString& oldName, const QString& newName, const QString& description)
{
    standardsetchanges::CloseSetRecordsets();
    standardsetchanges::AllOrNothing([&] {
        gDb.Execute(QStringLiteral("UPDATE STDNAME SET StdFile=?, Descript=? WHERE StdFile=?"), db::dbFailOnError,
                    db::Params{db::Variant(newName), db::Variant(description), db::Variant(oldName)});
        if (newName != oldName) {
            gDb.TableDefs().Refresh();
            gDb.TableDefs().Item(oldName).SetName(newName);
            standardsetchanges::FollowChosenSets(oldName, newName);
        }
    });
}

void RemoveStandardSet(const QString& name)
{
    standardsetchanges::CloseSetRecordsets();
    standardsetchanges::AllOrNothing([&] {
        gDb.Execute(QStringLiteral("DELETE FROM STDNAME WHERE StdFile=?"), db::dbFailOnError, db::Params{db::Variant(name)});
        db::TableDefCollection tables = gDb.TableDefs();
        tables.Refresh();
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Item(i).Name() == name) {
                tables.Delete(name);
                break;
            }
        standardsetchanges::FollowChosenSets(name, QString());
    });
}

} // namespace ks
