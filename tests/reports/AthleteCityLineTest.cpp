// The city line of an athlete's address on the athlete reports and labels: without an addressee
// or a street, a line shorter than four characters (a state code alone) prints nothing; from four
// characters on, or beside an addressee or a street, it prints as it is.
#include "AthleteReportsFixture.h"

#include "reports/AthleteReportLoader.h"

using namespace ks;
using ks::test::AthleteReportsTest;

namespace {

class AthleteCityLine : public AthleteReportsTest {};

TEST_F(AthleteCityLine, AShortLinePrintsOnlyBesideAnAddresseeOrAStreet)
{
    struct Case {
        const char* mailTo;
        const char* addr;
        const char* city;
        const char* state;
        const char* zip;
        const char* printed;
    };
    // clang-format off
    const Case cases[] = {
        {"", "", "", "CA", "", ""},
        {"", "", "Ely", "", "", ""},
        {"", "", "Ames", "", "", "Ames"},
        {"", "", "", "CA", "1", "CA 1"},
        {"Eve Evans", "", "", "CA", "", "CA"},
        {"", "4 Elm St", "Ely", "", "", "Ely"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string what = std::string(c.city) + "|" + c.state + "|" + c.zip + "|" + c.mailTo + "|" + c.addr;
        gDb.Execute("UPDATE ATHINFO SET MailTo=?, Addr=?, City=?, State=?, ZIP=? WHERE Athlete=?", 0,
                    {db::Variant(QString::fromLatin1(c.mailTo)), db::Variant(QString::fromLatin1(c.addr)),
                     db::Variant(QString::fromLatin1(c.city)), db::Variant(QString::fromLatin1(c.state)),
                     db::Variant(QString::fromLatin1(c.zip)), db::Variant(evans)});
        ASSERT_TRUE(
            GetAthletesForReports(ReportFilterValues{}, {.withDetails = true, .orderClause = " Order by Last,First,Initial"}))
            << what;
        EXPECT_EQ(athValue(evans, "CITYSTZIP").toStdString(), c.printed) << what;
    }
}

} // namespace
