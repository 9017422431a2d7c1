#include "reports/BlankAthleteForms.h"

#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace ks {

namespace {

constexpr int kBlankLines = 29;

struct LabelAddress {
    db::Bookmark at;
    db::Variant addr, city;
};

int CompareNoCase(const db::Variant& a, const db::Variant& b)
{
    // Nulls first, as the engine sorts them.
    if (a.isNullOrEmpty() || b.isNullOrEmpty())
        return int(!a.isNullOrEmpty()) - int(!b.isNullOrEmpty());
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

bool SameAddress(const LabelAddress& a, const LabelAddress& b)
{
    return CompareNoCase(a.addr, b.addr) == 0 && CompareNoCase(a.city, b.city) == 0
           && a.addr.isNullOrEmpty() == b.addr.isNullOrEmpty() && a.city.isNull() == b.city.isNull();
}

} // namespace

void LoadBlankForm()
{
    db::Transaction transaction(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM RAthInfo "));
    db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    for (int i = 0; i < kBlankLines; ++i) {
        table.AddNew();
        table.SetValue(QStringLiteral("NAME"), QStringLiteral("  "));
        table.Update();
    }
    table.Close();
    transaction.commit();
}

void LoadBlankAthleteInfoForm()
{
    db::Transaction transaction(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM RAthInfo "));
    db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    table.AddNew();
    for (int i = 0; i < table.FieldCount(); ++i) {
        const int type = table.Fields(i).Type();
        if (type == db::dbText)
            table.SetValue(i, db::Variant(QString()));
        else if (type == db::dbInteger)
            table.SetValue(i, db::Variant::fromInteger(0));
        else if (type == db::dbLong)
            table.SetValue(i, db::Variant::fromLong(0));
    }
    table.Update();
    table.Close();
    transaction.commit();
}

int GetRidOfDups(const std::function<void(int percent)>& progress)
{
    db::Recordset rows = gRptDb.OpenRecordset(QStringLiteral("SELECT ADDR, CITYSTZIP FROM RATHINFO"), db::dbOpenDynaset);
    std::vector<LabelAddress> sorted;
    for (; !rows.Eof(); rows.MoveNext())
        sorted.push_back({rows.GetBookmark(), rows.Value(0), rows.Value(1)});
    // Address order; rows of equal addresses keep the order they were written in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const LabelAddress& a, const LabelAddress& b) {
        const int byAddr = CompareNoCase(a.addr, b.addr);
        return byAddr != 0 ? byAddr < 0 : CompareNoCase(a.city, b.city) < 0;
    });
    // The repeated addresses: runs of more than one row with a street that is not blank and a city line.
    std::vector<std::pair<size_t, size_t>> groups;
    for (size_t i = 0; i < sorted.size();) {
        size_t end = i + 1;
        while (end < sorted.size() && SameAddress(sorted[i], sorted[end]))
            ++end;
        const LabelAddress& a = sorted[i];
        if (end - i > 1 && !a.addr.nzString().trimmed().isEmpty() && !a.city.isNull())
            groups.emplace_back(i, end);
        i = end;
    }
    if (groups.empty()) {
        rows.Close();
        return 0;
    }
    if (progress)
        progress(0);
    int deleted = 0;
    db::Transaction transaction(gRptDb);
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto [first, end] = groups[g];
        const QString addr = sorted[first].addr.nzString().trimmed();
        const QString city = sorted[first].city.nzString().trimmed();
        // Only texts equal letter for letter go: a repeat in other capitals keeps its label.
        for (size_t k = first + 1; k < end; ++k) {
            if (sorted[k].addr.nzString().trimmed() != addr || sorted[k].city.nzString().trimmed() != city)
                break;
            rows.SetBookmark(sorted[k].at);
            rows.Delete();
            ++deleted;
        }
        if (progress)
            progress(int((g + 1) * 100 / groups.size()));
    }
    transaction.commit();
    rows.Close();
    return deleted;
}

} // namespace ks
