// The group, subgroup and school-year codes and the team of the current favourite as the report
// forms open on them. Only a favourite that is set chooses them: the codes an earlier favourite
// left behind (its database was closed, or the database opened has no favourite of that name)
// choose nothing, and every box stays on its blank row.
#include "MeetReportsFixture.h"

#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reports/frmAthleteFieldsExport.h"
#include "reports/frmRptAthletes.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptHighPoint.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptMeetsAttended.h"
#include "reports/frmRptMultiEvent.h"
#include "reports/frmRptTopTimes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

// What a form's code boxes show, and the team it chose.
struct Chosen {
    QStringList codes;
    qint32 team = 0;
    bool operator==(const Chosen&) const = default;
};

void PrintTo(const Chosen& c, std::ostream* os)
{
    *os << c.codes.join(QLatin1Char('/')).toStdString() << " team " << c.team;
}

template <class Form>
Chosen Opened(const std::function<void(Form&)>& set = {})
{
    gCurrentTeam = 0;
    auto f = std::make_unique<Form>();
    if (set)
        set(*f);
    f->show();
    Chosen c;
    for (const ui::MultiColumnCombo* box : f->CSCboGroup)
        c.codes << box->value().trimmed();
    c.team = gCurrentTeam;
    f->close();
    return c;
}

class FavouriteCodesTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        kept = {gFavorite, gFavGroup, gFavSubGr, gFavClass, gFavTeam};
        addCodes();
        addTeam(QStringLiteral("EST"));
        red = addTeam(QStringLiteral("RED"));
        gTeamCount = GetTeamArray();
        gCurrentMeet = addMeet({});
        gFavGroup = QStringLiteral("V");
        gFavSubGr = QStringLiteral("S2");
        gFavClass = QStringLiteral("11");
        gFavTeam = QStringLiteral("RED");
    }
    void TearDown() override
    {
        gFavorite = kept.name;
        gFavGroup = kept.group;
        gFavSubGr = kept.subGroup;
        gFavClass = kept.schoolYear;
        gFavTeam = kept.team;
        MeetReportsTest::TearDown();
    }
    struct {
        QString name, group, subGroup, schoolYear, team;
    } kept;
    qint32 red = 0;
};

TEST_F(FavouriteCodesTest, OnlyASetFavouriteChoosesItsCodesAndTeam)
{
    // The meet reports' form in each of its modes.
    const auto meet = [](bool entry, bool labels) -> std::function<Chosen()> {
        return [=] {
            return Opened<frmRptMeet>([=](frmRptMeet& f) {
                f.forEntry = entry;
                f.forLabels = labels;
            });
        };
    };
    const std::pair<const char*, std::function<Chosen()>> forms[] = {
        {"meet results", meet(false, false)},
        {"meet entries", meet(true, false)},
        {"award labels", meet(false, true)},
        {"meets attended", [] { return Opened<frmRptMeetsAttended>(); }},
        {"top marks", [] { return Opened<frmRptTopTimes>(); }},
        {"multi-event", [] { return Opened<frmRptMultiEvent>(); }},
        {"athletes", [] { return Opened<frmRptAthletes>(); }},
        {"athlete fields export", [] { return Opened<frmAthleteFieldsExport>(); }},
        {"entry fees", [] { return Opened<frmRptEntFees>(); }},
        {"high point", [] { return Opened<frmRptHighPoint>(); }},
    };
    for (const char* favourite : {"Varsity", ""}) {
        gFavorite = QString::fromLatin1(favourite);
        const bool set = !gFavorite.isEmpty();
        const Chosen want = set ? Chosen{{"V", "S2", "11"}, red} : Chosen{{"", "", ""}, 0};
        for (const auto& [form, open] : forms) {
            SCOPED_TRACE(std::string(set ? "a favourite, " : "no favourite, ") + form);
            EXPECT_EQ(open(), want);
        }
    }
}

} // namespace
