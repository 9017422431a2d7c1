/*
 * Fills a meet that has no individual events with a standard programme, written row by row to
 * mtevent. LoadMeetEventsForGoals opens the meet's individual rows and leaves at once if there are
 * any. Otherwise it walks a men's and a women's list side by side and adds a row for each sex
 * through that same recordset, which is why it is opened as a dynaset. Each database step runs
 * under one shared failure answer, and a refusal ends the load.
 */
#include "core/GoalEvents.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "core/EventKinds.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"

#include <vector>

namespace ks {

namespace {

struct GoalEvent {
    int event;
    qint32 distance;
};

// The Mile Run's distance is in tenths of a mile.
const std::vector<GoalEvent>& IndoorEvents()
{
    // Both sexes use this list of 27 events, so an indoor meet gets 54 rows. {3, 10} is one mile
    // and {3, 20} two.
    static const std::vector<GoalEvent> list = {
        {1, 45},  {1, 50},   {1, 55},   {1, 60},   {1, 200}, {1, 300},  {1, 400},  {1, 500}, {2, 600},
        {2, 800}, {2, 1000}, {2, 1500}, {2, 1600}, {3, 10},  {2, 3000}, {2, 3200}, {3, 20},  {2, 5000},
        {5, 45},  {5, 50},   {5, 60},   {9, 0},    {10, 0},  {11, 0},   {12, 0},   {13, 0},  {17, 0},
    };
    return list;
}

// The outdoor lists differ only in the short hurdles (position 13).
std::vector<GoalEvent> OutdoorEvents(bool men)
{
    // The loader indexes the women's list by positions of the men's, so both must keep the same
    // length and order.
    return {
        // clang-format off
        {1, 100},  {1, 200},  {1, 400},  {2, 800},  {2, 1500}, {2, 1600},          {3, 10},  {2, 3000},
        {2, 3200}, {3, 20},   {2, 5000}, {2, 10000}, {5, men ? 110 : 100}, {5, 300}, {5, 400}, {6, 3000},
        {9, 0},    {10, 0},   {11, 0},   {12, 0},   {13, 0},   {14, 0},            {15, 0},  {16, 0},
        // clang-format on
    };
}

} // namespace

bool LoadMeetEventsForGoals(qint32 meet, bool indoors)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.LoadMeetEventsForGoals"));
    db::Recordset rs;
    bool hasEvents = false;
    if (!RunHandledStep(
            [&] {
                rs = gDb.OpenRecordset(QStringLiteral("select * from mtevent where i_r='%1' and meet=? order by event,distance")
                                           .arg(kKindIndividual),
                                       db::dbOpenDynaset, 0, db::Params{db::Variant(meet)});
                hasEvents = !rs.Eof();
            },
            onFailure))
        return false;
    // A recordset that is not open, although the step was not refused, also ends the load with
    // true and adds nothing.
    if (hasEvents || !rs.IsOpen()) {
        rs.Close();
        return true;
    }
    const std::vector<GoalEvent> men = indoors ? IndoorEvents() : OutdoorEvents(true);
    const std::vector<GoalEvent> women = indoors ? IndoorEvents() : OutdoorEvents(false);
    int number = 0;
    for (size_t i = 0; i < men.size(); ++i) {
        // Entry i, from 0, gets MTEV 2i + 1 for men and 2i + 2 for women: outdoors the short
        // hurdles (i = 12) become 25 with 110 and 26 with 100.
        for (const auto& [list, sex] : {std::pair{&men, "M"}, std::pair{&women, "F"}}) {
            const GoalEvent& e = (*list)[i];
            ++number;
            // The number is raised outside the step, so running the step again would keep the same
            // MTEV. The sex is copied by name because before C++20 a lambda could not capture a
            // structured binding directly.
            if (!RunHandledStep(
                    [&, sex = sex] {
                        rs.AddNew();
                        rs.SetValue(QStringLiteral("MEET"), meet);
                        rs.SetValue(QStringLiteral("EVENT"), db::Variant::fromInteger(e.event));
                        rs.SetValue(QStringLiteral("DISTANCE"), e.distance);
                        rs.SetValue(QStringLiteral("EVENT_YM"),
                                    e.event == kEventMileRun ? QStringLiteral("E") : QStringLiteral("M"));
                        rs.SetValue(QStringLiteral("LO_HI"), db::Variant::fromInteger(99));
                        rs.SetValue(QStringLiteral("I_R"), QString(kKindIndividual));
                        rs.SetValue(QStringLiteral("SEX"), QString::fromLatin1(sex));
                        rs.SetValue(QStringLiteral("MTEV"), db::Variant::fromInteger(number));
                        rs.Update();
                    },
                    onFailure)) {
                rs.Close();
                return false;
            }
        }
    }
    rs.Close();
    return true;
}

} // namespace ks
