/*
 * Builds plain-text listings in fixed columns, wraps them as an HTML page and saves that page
 * where the user chooses. A line is put together piece by piece, each piece cut or padded to its
 * width, and is kept both as plain text and as escaped HTML. The header, runner and split helpers
 * read report tables and append finished lines to the page. Saving writes a working copy in the
 * program folder first, then asks for a target and copies the working file there.
 */
#include "reports/FixedWidthHtml.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/FormHelpers.h"
#include "data/DatabaseGlobals.h"
#include "data/WorkingFolders.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ks {

QString HtmlEscape(const QString& text)
{
    return text.toHtmlEscaped();
}

FixedWidthLine& FixedWidthLine::add(const QString& piece)
{
    // Widths are applied before a piece arrives here, and escaping comes last: "&" fills one
    // column on the page but becomes five characters in the HTML. Padding after escaping would
    // shift the columns behind it.
    plain_ += piece;
    html_ += HtmlEscape(piece);
    return *this;
}

FixedWidthLine& FixedWidthLine::text(const QString& text)
{
    return add(text);
}

FixedWidthLine& FixedWidthLine::blanks(int count)
{
    // A negative count adds nothing.
    return add(QString(qMax(0, count), QLatin1Char(' ')));
}

FixedWidthLine& FixedWidthLine::left(const QString& text, int width)
{
    // Longer text loses its end, shorter text is filled with blanks, so the piece is exactly WIDTH
    // characters.
    return add(text.left(width).leftJustified(width, QLatin1Char(' ')));
}

FixedWidthLine& FixedWidthLine::right(const QString& text, int width)
{
    // Blanks go in front and the last WIDTH characters are kept: "58.21" at width 8 gets three
    // blanks before it, while a text that is too long loses its beginning.
    return add((QString(width, QLatin1Char(' ')) + text).right(width));
}

FixedWidthLine& FixedWidthLine::padLeft(const QString& text, int width)
{
    return add(PadLeft(text, width, QStringLiteral(" ")));
}

FixedWidthLine& FixedWidthLine::centred(const QString& text, int width)
{
    return add(CenterText(text, width));
}

QByteArray FixedWidthHtmlPage::bytes() const
{
    // The PRE element keeps the runs of blanks that form the columns; elsewhere a browser would
    // collapse them. The charset named here must match the toUtf8 below.
    QStringList all = {QStringLiteral("<HTML>"),
                       QStringLiteral("<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD>"),
                       QStringLiteral("<BODY>"), QStringLiteral("<P>"), QStringLiteral("<PRE>")};
    all << lines_ << QStringLiteral("</PRE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return (all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool FixedWidthHtmlPage::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    // Nothing appears under PATH until commit succeeds, so a failed write leaves an earlier file
    // as it was. ERROR may be null.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {

QString ListingField(const db::Recordset& rs, const QString& field)
{
    return rs.Value(field).nzString();
}

} // namespace

ListingSexWords AddListingHeader(FixedWidthHtmlPage& page)
{
    // Without a row in RPTWINKS the page gets no header and both sex words stay empty.
    ListingSexWords words;
    db::Recordset header = gRptDb.OpenRecordset(QStringLiteral("RPTWINKS"), db::dbOpenTable);
    if (!header.Eof()) {
        page.add(ListingField(header, QStringLiteral("license")).trimmed() + QLatin1Char(' '));
        for (const char* field : {"header1", "header2", "MeetLine", "TeamLine"}) {
            // Blank header fields leave no empty line behind; the licence line above is added in
            // any case.
            const QString value = ListingField(header, QLatin1String(field));
            if (!value.trimmed().isEmpty())
                page.add(FixedWidthLine().centred(value, 79));
        }
        words = {ListingField(header, QStringLiteral("BoySex")), ListingField(header, QStringLiteral("GirlSex"))};
    }
    header.Close();
    return words;
}

void AddRunnerLines(FixedWidthHtmlPage& page, const db::Recordset& rs, int indent)
{
    // Names go two to a line, 1 with 2 and 3 with 4. A pair is skipped only when both are blank,
    // so a lone second name keeps its place and number. Each label takes 4 characters and each
    // name 31, which puts the second label at INDENT + 35.
    for (int a = 1; a <= 3; a += 2) {
        const QString first = ListingField(rs, QStringLiteral("ANAME%1").arg(a));
        const QString second = ListingField(rs, QStringLiteral("ANAME%1").arg(a + 1));
        if ((first + second).trimmed().isEmpty())
            continue;
        page.add(FixedWidthLine()
                     // clang-format off
                     .blanks(indent).text(QStringLiteral(" %1) ").arg(a)).left(first, 31)
                     .text(QStringLiteral(" %1) ").arg(a + 1)).left(second, 31));
        // clang-format on
    }
}

void AddSplitLines(FixedWidthHtmlPage& page, const db::Recordset& rs, bool subtractive)
{
    db::Recordset splits = gRptDb.OpenRecordset(QStringLiteral("select * from rsplits where splitid=?"), db::dbOpenSnapshot, 0,
                                                {rs.Value(QStringLiteral("SPLIT"))});
    if (!splits.Eof()) {
        const int width = subtractive ? 8 : 9;
        // The 33 splits F(0) to F(32) go eight to a line, so the fifth line holds F(32) alone. A
        // missing split still fills its width with blanks, keeping later ones in their columns,
        // and a line with no split at all is dropped. A full line is 3 + 8 * 9 = 75 characters, or
        // 67 for subtractive splits.
        for (int from = 0; from < 33; from += 8) {
            FixedWidthLine line;
            line.blanks(3);
            for (int n = from; n < qMin(from + 8, 33); ++n)
                line.right(splits.Value(QStringLiteral("F(%1)").arg(n)).nzString(), width);
            if (!line.isBlank())
                page.add(line);
        }
    }
    splits.Close();
}

bool SaveHtmlListing(const FixedWidthHtmlPage& page, const QString& fileName)
{
    // The working copy has a fixed name, so each run overwrites the last one, and it stays there
    // even when the user cancels the dialog.
    const QString temp = sys::ProgramFolder() + QStringLiteral("/temphtml.htm");
    QString error;
    if (!page.save(temp, &error)) {
        ui::MsgBox(GetLocalText(2285, "Error: ") + error, ui::vbOKOnly);
        return false;
    }
    const QByteArray listing = page.bytes();
    QString folder = GetFavoriteDirectory(areaReport);
    // Only the fallback folder is created; a favourite folder is handed to the dialog as it is.
    if (folder.isEmpty()) {
        folder = sys::ProgramFolder() + QStringLiteral("/HTML");
        QDir().mkpath(folder);
    }
    ui::FileDialogRequest request;
    request.title = GetLocalText(2621, "Save HTML file as");
    request.folder = folder;
    request.filter = QStringLiteral("HTML (*.htm)|*.htm");
    request.fileName = fileName;
    request.defaultExt = QStringLiteral("htm");
    // The user must be able to type a new name, so the overwrite question is asked below, once the
    // path is known.
    request.fileMustExist = false;
    const ui::FileDialogResult chosen = ui::host().saveFile(request);
    if (!chosen)
        return false;
    const QString path = chosen.path;
    if (QFileInfo::exists(path)
        && ui::MsgBox(GetLocalText(2622, "File already exists !") + QLatin1Char('\r')
                          + GetLocalText(2623, "Overwrite the file ?"),
                      ui::vbYesNo)
               != ui::vbYes)
        return false;
    // The space is checked on the folder of the chosen path, as the file itself may not exist yet.
    // The size is that of the encoded bytes, not of the characters.
    if (listing.size() > qint64(DriveFreeSpace(QFileInfo(path).absolutePath()))) {
        ui::MsgBox(GetLocalText(2624, "Problem: File is larger than the space available on the target drive !")
                       + QStringLiteral("\r\r") + GetLocalText(2625, "The HTML file will not be copied !")
                       + QStringLiteral("\r\r") + GetLocalText(2626, "After making space, you can create the HTML File again."),
                   ui::vbOKOnly);
        return false;
    }
    // Written beside the chosen file and renamed over it: a failed copy leaves the old file.
    QFile source(temp);
    QSaveFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0
        || !target.commit())
        return false;
    ui::MsgBox(GetLocalText(2627, "HTML File successfully copied to:") + QStringLiteral("\r\r") + path, ui::vbOKOnly);
    return true;
}

} // namespace ks
