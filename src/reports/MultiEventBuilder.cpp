#include "reports/MultiEventBuilder.h"

#include "base/Clock.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "data/GetOptions.h"
#include "reports/TopMarksAges.h"
#include "results/TeamResultsGrid.h"

#include <QHash>
#include <memory>

namespace ks {

namespace {

constexpr int kOpenLoHi = 9999;

int WholeOf(const ResultRow& r, const char* name)
{
    return int(RoundHalfEven(r.number(QLatin1String(name))));
}

// The division of the event as its age group: the code's number and the division's text, or the
// open group when no code carries it. Lookups are kept, one per division text, for the run.
class DivisionGroups {
public:
    void write(const ResultRow& r, db::Recordset& out)
    {
        const QString division = r.text(QStringLiteral("Division"));
        auto found = codes_.constFind(division);
        if (found == codes_.constEnd())
            found = codes_.insert(division, GetDivisionIndex(division));
        if (*found == 0) {
            open(out);
            return;
        }
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(*found));
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant(division.left(15)));
    }
    static void open(db::Recordset& out)
    {
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(kOpenLoHi));
        // "Senior" or "Open" in the user's language: shorter than the column in each.
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant(AgeGroupText(99)));
    }

private:
    QHash<QString, int> codes_;
};

// Age divisions: the age by the event's bracket rule; false when there is none.
bool AgeDivision(const ResultRow& r, const QDate& birth, db::Recordset& out)
{
    const QDate start = r.date(QStringLiteral("Start"));
    const int bracket = WholeOf(r, "Bracket");
    int age =
        bracket == 0 ? AgeOnDate(birth, start) : AgeForBracket(bracket, QVariant(birth), start, r.date(QStringLiteral("End")));
    if (age == 0)
        return false;
    const int b = bracket == 0 ? BracketByAge(age) : bracket;
    if (b >= 1) {
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant(DivisionName(b).left(15)));
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(b));
    } else {
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(WholeOf(r, "Lo_Hi")));
    }
    if (gOptShowBirthYear)
        age = birth.year() % 100;
    out.SetValue(QStringLiteral("AGE"), db::Variant(age));
    return true;
}

// The age, the age group and its key of a row; false leaves the row out.
bool WriteAges(const MultiEventLayout& layout, DivisionGroups& divisions, const ResultRow& r, db::Recordset& out)
{
    const QDate birth = r.date(QStringLiteral("Birth"));
    if (!birth.isValid()) {
        if (layout.ageGrouping == QLatin1String("O") && layout.sortByEvent)
            divisions.write(r, out);
        else
            DivisionGroups::open(out);
        return true;
    }
    if (!layout.sortByEvent) {
        out.SetValue(QStringLiteral("AGE"), db::Variant(AgeOnDate(birth, gOptAgeupToCurrent ? Today() : gOptSysAgeUp)));
        return true;
    }
    if (layout.ageGrouping == QLatin1String("D"))
        return AgeDivision(r, birth, out);
    int age = 0;
    if (r.text(QStringLiteral("TType")) != QLatin1String("SCH")) {
        const QDate ageUp = r.date(QStringLiteral("AgeUp"));
        age = AgeOnDate(birth, ageUp.isValid() ? ageUp : r.date(QStringLiteral("Start")));
    }
    out.SetValue(QStringLiteral("AGE"), db::Variant(age));
    if (layout.ageGrouping == QLatin1String("A")) {
        const int group = AgeGroupCode(age);
        if (group == 0)
            return false;
        out.SetValue(QStringLiteral("LO_HI"), db::Variant(group));
        out.SetValue(QStringLiteral("AGEGROUP"), db::Variant(AgeGroupText(group).left(15)));
        return true;
    }
    divisions.write(r, out);
    return true;
}

// A metric field mark of a listed field event: its English conversion shows only with the option.
bool MetricFieldMark(const ResultRow& r)
{
    const int event = WholeOf(r, "Result.Event");
    return WholeOf(r, "NT") == 0 && WholeOf(r, "Result.Distance") == 0 && !IsMarkedInPoints(event)
           && r.text(QStringLiteral("Mark_YD")) != QLatin1String("E");
}

} // namespace

MultiEventRowHook MultiEventColumns(const MultiEventLayout& layout)
{
    auto divisions = std::make_shared<DivisionGroups>();
    return [layout, divisions](const ResultRow& r, db::Recordset& out) {
        out.SetValue(QStringLiteral("TEAM"), db::Variant(r.text(QStringLiteral("Tcode")).left(30)));
        if (layout.wind)
            out.SetValue(QStringLiteral("MISC"), db::Variant(r.text(QStringLiteral("Wind")).left(4)));
        if (!gOptShowConversion && MetricFieldMark(r))
            out.SetValue(QStringLiteral("CONVERTED"), db::Variant());
        return WriteAges(layout, *divisions, r, out);
    };
}

void PrintMultiEventReport(db::Recordset& list, const MultiEventLayout& layout)
{
    PrintMultiWithSubEvents(list, layout.sortByEvent, MultiEventColumns(layout));
}

} // namespace ks
