// The season of the current favourite as the report forms open on it: its first and last days
// ticked and filled in where the favourite has them, and left alone where it has none (the
// 1 January 1900 that stands for no date, or no date at all), and never for entries or labels;
// the meet and meets-attended forms take the first day alone.
#include "MeetReportsFixture.h"

#include "core/FavoriteFilters.h"
#include "platform/ui/DateCombo.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptMeetsAttended.h"
#include "reports/frmRptMultiEvent.h"
#include "reports/frmRptTopTimes.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

// What a form's season boxes show: each tick and, where ticked, its date.
struct Season {
    bool since = false;
    QDate sinceDay;
    bool until = false;
    QDate untilDay;
    bool operator==(const Season&) const = default;
};

void PrintTo(const Season& s, std::ostream* os)
{
    *os << (s.since ? s.sinceDay.toString(Qt::ISODate).toStdString() : "-") << " .. "
        << (s.until ? s.untilDay.toString(Qt::ISODate).toStdString() : "-");
}

template <class Form>
Season SeasonOf(const Form& f)
{
    Season s{f.chkSince->isChecked(), {}, false, {}};
    if (s.since)
        s.sinceDay = f.SSDateSince->date();
    if constexpr (requires { f.chkUntil; }) {
        s.until = f.chkUntil->isChecked();
        if (s.until)
            s.untilDay = f.SSDateUntil->date();
    }
    return s;
}

template <class Form>
Season SeasonOpened(const std::function<void(Form&)>& set = {})
{
    auto f = std::make_unique<Form>();
    if (set)
        set(*f);
    f->show();
    const Season s = SeasonOf(*f);
    f->close();
    return s;
}

class FavouriteSeasonTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        kept = {gFavorite, gFavSince, gFavUntil};
        gCurrentMeet = addMeet({});
        gFavorite = QStringLiteral("Varsity");
    }
    void TearDown() override
    {
        gFavorite = kept.name;
        gFavSince = kept.since;
        gFavUntil = kept.until;
        MeetReportsTest::TearDown();
    }
    struct {
        QString name;
        QDate since, until;
    } kept;
};

TEST_F(FavouriteSeasonTest, TheFormsTickTheFavouritesSeasonOnlyWhereItHasOne)
{
    const QDate first(2025, 9, 1), last(2026, 6, 30);
    const auto meetForm = [](bool entry, bool labels) {
        return SeasonOpened<frmRptMeet>([=](frmRptMeet& f) {
            f.forEntry = entry;
            f.forLabels = labels;
        });
    };
    const struct {
        const char* form;
        std::function<Season()> open;
        bool takesSince, takesUntil;
    } forms[] = {
        {"meet results", [&] { return meetForm(false, false); }, true, false},
        {"meet entries", [&] { return meetForm(true, false); }, false, false},
        {"award labels", [&] { return meetForm(false, true); }, false, false},
        // Its until box stays as it opens: the favourite's last day is not applied there.
        {"meets attended", [] { return SeasonOpened<frmRptMeetsAttended>(); }, true, false},
        {"top marks", [] { return SeasonOpened<frmRptTopTimes>(); }, true, true},
        {"multi-event", [] { return SeasonOpened<frmRptMultiEvent>(); }, true, true},
    };
    const struct {
        const char* season;
        QDate since, until;
    } seasons[] = {
        {"none", gNoDate, gNoDate},           {"no dates at all", QDate(), QDate()}, {"both days", first, last},
        {"a first day only", first, gNoDate}, {"a last day only", QDate(), last},
    };
    for (const auto& s : seasons) {
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(s.season) + ", " + f.form);
            gFavSince = s.since;
            gFavUntil = s.until;
            Season want;
            want.since = f.takesSince && s.since.isValid() && s.since != gNoDate;
            if (want.since)
                want.sinceDay = s.since;
            want.until = f.takesUntil && s.until.isValid() && s.until != gNoDate;
            if (want.until)
                want.untilDay = s.until;
            EXPECT_EQ(f.open(), want);
        }
    }
}

} // namespace
