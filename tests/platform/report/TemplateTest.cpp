// Reading template documents, expanding expressions and formatting values.
#include "common/TestHome.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/SqlText.h"
#include "platform/report/Template.h"
#include "platform/report/ValueFormat.h"

#include "platform/ml/StringTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ks::test {

using report::ReportError;

namespace {

// Turns a refused template into the text of its ReportError. A template that parses gives a null
// string, so a contains() check on the result fails when bad input is accepted. Exceptions of
// other types pass through and fail the test.
QString ParseError(const QByteArray& json)
{
    try {
        report::ParseTemplate(json, QStringLiteral("T.rpt"));
    } catch (const ReportError& e) {
        return e.description();
    }
    return QString();
}

} // namespace

TEST(ReportTemplate, RefusesWhatItCannotRead)
{
    // Each row but the last few header cases gets the format and version right, so that parsing
    // reaches the part under test. The second column is a fragment of the message, which leaves
    // the wording around it free to change.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"{", "not a valid document"},
        {"[]", "not a valid document"},
        {R"({"format": "other", "version": 1})", "not a report template"},
        {R"({"format": "kestrun-report"})", "no valid format version"},
        {R"({"format": "kestrun-report", "version": "2.0"})", "version 2.0 is newer"},
        {R"({"format": "kestrun-report", "version": 1, "page": {"paper": "B9"}})", "unknown paper"},
        {R"({"format": "kestrun-report", "version": 1, "tables": [{"name": "A"}, {"name": "B"}]})", "needs \"join\""},
        {R"({"format": "kestrun-report", "version": 1, "tables": [{"name": "A"}, {"name": "B", "join": "lookup"}]})",
         "needs key fields"},
        {R"({"format": "kestrun-report", "version": 1, "groups": [{"area": "GH3", "by": "X"}]})", "GH1"},
        {R"({"format": "kestrun-report", "version": 1, "formulas": [{"name": "namesort", "expr": "1"}]})", "{@name}"},
        {R"({"format": "kestrun-report", "version": 1, "bands": {"details": {"items": [{"type": "picture"}]}}})",
         "unknown item type"},
    };
    // The streamed text is evaluated only when the expectation fails, so the second parse costs
    // nothing on a pass.
    for (const auto& c : cases)
        EXPECT_TRUE(ParseError(c.json).contains(QString::fromUtf8(c.says)))
            << c.json << " -> " << ParseError(c.json).toStdString();
    // A newer minor version reads; units convert to points.
    const auto t = report::ParseTemplate(R"({"format": "kestrun-report", "version": "1.3", "units": "in",
        "page": {"paper": "A4", "orientation": "landscape", "margins": {"left": 0.5, "top": 1, "right": 0.5, "bottom": 1}}})");
    // Just the major part of "1.3" is kept. A higher major number such as "2.0" is refused in the
    // table above.
    EXPECT_EQ(t.version, 1);
    // One inch is 72 points, so the top margin of 1 in becomes 72.
    EXPECT_DOUBLE_EQ(t.page.margins.top(), 72);
    EXPECT_EQ(t.page.orientation, QPageLayout::Landscape);
}

TEST(ReportTemplate, ExpressionsExpandOnTokens)
{
    // Stands in for the formulas of a report. It knows one name and throws for others, and that
    // exception has to come out of ExpandExpression unchanged in type.
    const auto formula = [](const QString& name) -> QString {
        if (name == u"{@a}")
            return QStringLiteral("\"T\".\"X\" + 1");
        throw ReportError(QStringLiteral("no formula ") + name);
    };
    // The formula text is put in parentheses, as otherwise "X" + 1 times 2 would multiply just the
    // 1. Text inside single or double quotes stays untouched. The word opt counts as a call only
    // as a token of its own, not after a dot and not as the start of options. opt(5) reads one
    // character at position 5 from the first row of RPTWINKS, and coalesce gives an empty string
    // when there is no row.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"{@a} * 2", "(\"T\".\"X\" + 1) * 2"},
        {"'{@a}' || \"{@a}\"", "'{@a}' || \"{@a}\""},
        {"opt(5) = 'G'", "coalesce((SELECT substr(\"SortBy\",(5),1) FROM \"RPTWINKS\" ORDER BY rowid LIMIT 1),'') = 'G'"},
        {"'opt(5)'", "'opt(5)'"},
        {"\"T\".opt(1)", "\"T\".opt(1)"},
        {"options(1)", "options(1)"},
        {"substr(\"F(0)\", 1, 2)", "substr(\"F(0)\", 1, 2)"},
        {"'it''s' || [GROUP]", "'it''s' || [GROUP]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::ExpandExpression(QString::fromUtf8(c.in), formula).toStdString(), c.out) << c.in;
    // An unknown formula, a literal that is never closed and a call without its closing
    // parenthesis must throw rather than send broken SQL on to the database.
    EXPECT_THROW(report::ExpandExpression("{@b}", formula), ReportError);
    EXPECT_THROW(report::ExpandExpression("'open", formula), ReportError);
    EXPECT_THROW(report::ExpandExpression("opt(1", formula), ReportError);
    EXPECT_EQ(report::QuoteIdentifier("a\"b"), "\"a\"\"b\"");

    // str(id): the localised text, quoted as a literal.
    QTemporaryDir strings;
    QFile f(strings.filePath("1033.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("9001\tCoach's choice\n");
    // Closing flushes the buffered line to disk, so the load below finds the whole file.
    f.close();
    // The string tables are one instance for the whole process. The load without a path further
    // down must follow, or later tests would still see the table from this temporary folder.
    ml::StringTables::instance().load(strings.path());
    // The apostrophe in the stored text is doubled, since a single one would end the SQL literal
    // after Coach.
    EXPECT_EQ(report::ExpandExpression("str(9001) || 'x'", formula), "'Coach''s choice' || 'x'");
    ml::StringTables::instance().load();
    EXPECT_EQ(report::QuoteLiteral("O'Brien"), "'O''Brien'");
}

TEST(ReportTemplate, ValuesFormatAndCompare)
{
    // The C locale fixes the decimal point and the English month names on every machine. The
    // default locale is shared by the process, so it is put back at the end.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(report::FormatValue(QVariant(), ""), "");
    EXPECT_EQ(report::FormatValue(qlonglong(-1), ""), "-1");
    EXPECT_EQ(report::FormatValue(12.5, ""), "12.5");
    // A double without a fraction prints as a whole number, while 12.5 above keeps its decimal.
    EXPECT_EQ(report::FormatValue(86.0, ""), "86");
    EXPECT_EQ(report::FormatValue(12.345, "number:2"), "12.35");
    EXPECT_EQ(report::FormatValue("2026-05-01 00:00:00", "date:MMM d, yyyy"), "May 1, 2026");
    EXPECT_EQ(report::FormatValue("2026-05-01", "date:MMMM yyyy"), "May 2026");
    EXPECT_EQ(report::FormatValue("Smith", "upper"), "SMITH");
    // Truth goes by the numeric value: a number other than zero is true, -1 included, and text
    // counts by the number it holds, so "abc" is false and "1" is true.
    EXPECT_TRUE(report::IsTrue(qlonglong(-1)));
    EXPECT_FALSE(report::IsTrue(qlonglong(0)));
    EXPECT_FALSE(report::IsTrue(QVariant()));
    EXPECT_FALSE(report::IsTrue("abc"));
    EXPECT_TRUE(report::IsTrue("1"));
    // Keys match across letter case and across integer and floating types. Null equals null but
    // not the empty string, so the two stay distinct keys.
    EXPECT_TRUE(report::SameKey("Smith", "SMITH"));
    EXPECT_TRUE(report::SameKey(qlonglong(5), 5.0));
    EXPECT_TRUE(report::SameKey(QVariant(), QVariant()));
    EXPECT_FALSE(report::SameKey(QVariant(), ""));
    QLocale::setDefault(QLocale::system());
}

// Engine dates reach the runtime as their text; each pattern prints them the same whether the
// date alone is read (patterns without a time) or a date and time of day.
TEST(ReportTemplate, DatesPrintAsTheirPatternAsks)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        // A QVariant lets the same table hold dates as text and as a QDateTime, which have to
        // print alike.
        QVariant value;
        const char* format;
        const char* printed;
    };
    // A pattern without a time reads just the date part, so an hour of 25 still gives 5/1/26. When
    // the date itself is impossible, the value comes back in full, with its time, and is not moved
    // to a neighbouring day.
    const Case cases[] = {
        {"2026-05-01 00:00:00", "date:M/d/yy", "5/1/26"},
        {"2026-05-01", "date:M/d/yy", "5/1/26"},
        {"2026-12-31 23:59:59", "date:yyyy-MM-dd", "2026-12-31"},
        {"2026-05-01 00:00:00", "date:medium", "01-May-26"},
        {"2026-05-01 14:05:00", "date:M/d/yy h:mm AP", "5/1/26 2:05 PM"},
        {"2026-05-01 25:00:00", "date:M/d/yy", "5/1/26"},                     // the time past its range
        {" 2026-05-01", "date:M/d/yy", "5/1/26"},                             // a blank before it
        {"2026-13-01", "date:M/d/yy", "2026-13-01"},                          // no such month: as it stands
        {"2026-02-30 00:00:00", "date:M/d/yy", "2026-02-30 00:00:00"},        // no such day
        {QDateTime(QDate(2026, 5, 1), QTime(0, 0)), "date:M/d/yy", "5/1/26"}, // a date value
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::FormatValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.printed))
            << c.value.toString().toStdString() << " " << c.format;
    QLocale::setDefault(QLocale::system());
}

// A date printed in numbers reads in the order of the reader's own system: the short date, and
// the short date with its year whole.
TEST(ReportTemplate, NumericDatesReadInTheSystemsOwnOrder)
{
    struct Case {
        QLocale locale;
        const char* shortDate;
        const char* shortYear;
    };
    // The expected texts follow the formats of QLocale. The second form widens the year and leaves
    // order and separators alone: 01.05.26 becomes 01.05.2026. Canadian French already writes four
    // digits with the year first, so its two columns are equal.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "5/1/26", "5/1/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "01.05.26", "01.05.2026"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "1/5/26", "1/5/2026"},
        {QLocale(QLocale::French, QLocale::Canada), "2026-05-01", "2026-05-01"},
    };
    for (const Case& c : cases) {
        // FormatValue takes no locale and reads the default one, which is why it is set anew
        // before the values are formatted.
        QLocale::setDefault(c.locale);
        for (const QVariant& value : {QVariant("2026-05-01 00:00:00"), QVariant(QDateTime(QDate(2026, 5, 1), QTime(0, 0)))}) {
            EXPECT_EQ(report::FormatValue(value, "date:short"), c.shortDate) << c.locale.name().toStdString();
            EXPECT_EQ(report::FormatValue(value, "date:shortyear"), c.shortYear) << c.locale.name().toStdString();
        }
    }
    QLocale::setDefault(QLocale::system());
}

// Adds nothing to the base but a suite name; the temporary home folder and its file helpers come
// from ProgramFolderTest.
class ReportOpenTest : public ProgramFolderTest {};

TEST_F(ReportOpenTest, FindsTemplatesWhateverTheLetterCaseAndSlashes)
{
    // The file is stored in lower case under a forward slash, while the path asked for uses
    // backslashes and capitals, so both differences must be bridged at once.
    writeFile(homeFile("Reports/tfcodes.rpt"), R"({"format": "kestrun-report", "version": 1, "name": "Codes"})");
    QString path = home() + QStringLiteral("\\Reports\\TFCodes.RPT");
    auto r = report::Report::open(path);
    EXPECT_EQ(r->title(), "Codes");
    EXPECT_EQ(report::ResolveTemplatePath(path), homeFile("Reports/tfcodes.rpt"));
    // A missing template resolves to an empty path without an error; opening one throws.
    EXPECT_EQ(report::ResolveTemplatePath(home() + "\\Reports\\Other.rpt"), "");
    EXPECT_THROW(report::Report::open(home() + "/Reports/Missing.rpt"), ReportError);
}

} // namespace ks::test
