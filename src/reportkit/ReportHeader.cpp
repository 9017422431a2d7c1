/*
 * Gathers the texts of a report's page header and stores them in one row of the report database.
 * The heading lines and the choice of sex words are read from the first OPTIONS row of gDb, the
 * organisation line from gOrgLine and the rest from the caller. Both databases must be open and
 * OPTIONS must hold a row for MoveFirst to land on.
 */
#include "reportkit/ReportHeader.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

constexpr int kLineSize = 78;

// A text value cut to SIZE characters; Null stays Null.
db::Variant Cut(const db::Variant& v, int size)
{
    if (v.isNull() || v.isEmpty())
        return v;
    return db::Variant(v.nzString().left(size));
}

} // namespace

ReportSexWords SexWordsFor(const db::Variant& favSex)
{
    // Null or empty becomes -1, which matches neither test below and so ends at girls and boys; 0
    // is a real choice and must stay apart from it.
    const int choice = favSex.isNull() || favSex.isEmpty() ? -1 : int(favSex.nzLong());
    if (choice == 0)
        return {GetLocalText(3068, "Women"), GetLocalText(3069, "Men")};
    if (choice == 1)
        return {GetLocalText(134, "Female"), GetLocalText(135, "Male")};
    return {GetLocalText(3070, "Girls"), GetLocalText(3071, "Boys")};
}

void WriteReportHeader(const QString& Title, const QString& Sortby, const QString& TeamLine, const QString& MeetLine,
                       const QString& MiscLine, const QString& DateLine)
{
    db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    options.MoveFirst();
    db::Recordset header = gRptDb.OpenRecordset(QStringLiteral("RPTWINKS"), db::dbOpenTable);
    // Using the row again keeps the table at one header row however many reports are run.
    if (header.RecordCount() > 0) {
        header.MoveFirst();
        header.Edit();
    } else {
        header.AddNew();
    }
    // Trimmed before the cut, so that leading blanks do not use up any of the 78 characters.
    header.SetValue(QStringLiteral("Title"), Title.trimmed().left(kLineSize));
    header.SetValue(QStringLiteral("header1"), Cut(options.Value(QStringLiteral("Line1")), kLineSize));
    header.SetValue(QStringLiteral("header2"), Cut(options.Value(QStringLiteral("Line2")), kLineSize));
    header.SetValue(QStringLiteral("TeamLine"), TeamLine.left(kLineSize));
    header.SetValue(QStringLiteral("MeetLine"), MeetLine.left(kLineSize));
    header.SetValue(QStringLiteral("MiscLine"), MiscLine.left(kLineSize));
    header.SetValue(QStringLiteral("DateLine"), DateLine.left(kLineSize));
    header.SetValue(QStringLiteral("Sortby"), Sortby.left(10));
    header.SetValue(QStringLiteral("License"), gOrgLine.trimmed().left(kLineSize));

    const ReportSexWords words = SexWordsFor(options.Value(QStringLiteral("FavSex")));
    header.SetValue(QStringLiteral("GirlSex"), words.girls.left(kSexWordSize));
    header.SetValue(QStringLiteral("BoySex"), words.boys.left(kSexWordSize));
    header.Update();
    header.Close();
    options.Close();
}

} // namespace ks
