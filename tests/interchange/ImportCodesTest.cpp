// The group codes an import adds to the code list, as the coach finds them there: each described
// by the kind of code it is, whichever way the athlete came in.
#include "ImportMeetFixture.h"
#include "core/LookupArrays.h"
#include "interchange/AthleteMatching.h"
#include "interchange/RecordParsers.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

class ImportCodesTest : public ImportMeetTest {
protected:
    QString description(int type, const char* abbr)
    {
        return value(QStringLiteral("SELECT [Desc] FROM CODE WHERE Type = ? AND Abbr = ?"),
                     {db::Variant(type), db::Variant(QString::fromLatin1(abbr))})
            .nzString();
    }
};

TEST_F(ImportCodesTest, EachCodeAnImportAddsIsDescribedByItsKind)
{
    // A new athlete's school year.
    gCurrentTeam = addTeam(QStringLiteral("X"));
    const qint32 added = AddNewAthlete({.last = QStringLiteral("Young"),
                                        .first = QStringLiteral("Kim"),
                                        .sex = QStringLiteral("F"),
                                        .schoolYear = QStringLiteral("9")});
    ASSERT_NE(added, 0);
    EXPECT_EQ(description(2, "9"), QStringLiteral("School Year"));

    // A stored athlete's group, subgroup and school year, overlaid from the file.
    ImpAthlete a;
    a.Group = QStringLiteral("GRA");
    a.SubGr = QStringLiteral("SUB");
    a.Class = QStringLiteral("12");
    ASSERT_TRUE(UpdateAthleteGroups(a, added, true));
    const struct {
        int type;
        const char* abbr;
        const char* desc;
    } cases[] = {{0, "GRA", "Group"}, {1, "SUB", "Subgroup"}, {2, "12", "School Year"}};
    for (const auto& c : cases)
        EXPECT_EQ(description(c.type, c.abbr), QLatin1String(c.desc)) << c.abbr;
}

} // namespace
} // namespace ks::test
