/*
 * Fills the row of RPTWINKS that carries a report's titles and labels. The caller passes the lines
 * of this report; two more lines and the choice of words for the sexes come from OPTIONS, which
 * must hold a row, and the licence line from the global gOrgLine. Texts are cut to fixed lengths
 * on the way in, and the row is stored by the Update at the end.
 */
#include "reports/ReportHeader.h"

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

void WriteReportHeader(const QString& Title, const QString& Sortby, const QString& TeamLine, const QString& MeetLine,
                       const QString& MiscLine, const QString& DateLine)
{
    db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    options.MoveFirst();
    db::Recordset header = gRptDb.OpenRecordset(QStringLiteral("RPTWINKS"), db::dbOpenTable);
    // A row is added only while the table is empty; later runs edit the first one again, so header
    // rows do not pile up.
    if (header.RecordCount() > 0) {
        header.MoveFirst();
        header.Edit();
    } else {
        header.AddNew();
    }
    header.SetValue(QStringLiteral("Title"), Title.trimmed().left(kLineSize));
    header.SetValue(QStringLiteral("header1"), Cut(options.Value(QStringLiteral("Line1")), kLineSize));
    header.SetValue(QStringLiteral("header2"), Cut(options.Value(QStringLiteral("Line2")), kLineSize));
    header.SetValue(QStringLiteral("TeamLine"), TeamLine.left(kLineSize));
    header.SetValue(QStringLiteral("MeetLine"), MeetLine.left(kLineSize));
    header.SetValue(QStringLiteral("MiscLine"), MiscLine.left(kLineSize));
    header.SetValue(QStringLiteral("DateLine"), DateLine.left(kLineSize));
    header.SetValue(QStringLiteral("Sortby"), Sortby.left(10));
    header.SetValue(QStringLiteral("License"), gOrgLine.trimmed().left(kLineSize));

    const db::Variant favSex = options.Value(QStringLiteral("FavSex"));
    // An unset FavSex becomes -1 and ends at Girls and Boys, like any number but 0 and 1; it must
    // not pass for 0, which means Women and Men.
    const int choice = favSex.isNull() || favSex.isEmpty() ? -1 : int(favSex.nzLong());
    QString girls, boys;
    if (choice == 0) {
        girls = GetLocalText(3068, "Women");
        boys = GetLocalText(3069, "Men");
    } else if (choice == 1) {
        girls = GetLocalText(134, "Female");
        boys = GetLocalText(135, "Male");
    } else {
        girls = GetLocalText(3070, "Girls");
        boys = GetLocalText(3071, "Boys");
    }
    // Six characters just hold "Female"; a longer local word loses its end.
    header.SetValue(QStringLiteral("GirlSex"), girls.left(6));
    header.SetValue(QStringLiteral("BoySex"), boys.left(6));
    header.Update();
    header.Close();
    options.Close();
}

} // namespace ks
