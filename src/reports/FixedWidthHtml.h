#pragma once
// Fixed-column text listings saved as a web page: one preformatted block whose columns are
// counted on the plain text, so a name holding "&" or "<" takes as many columns as it has
// characters and still reads right in a browser. The flat top-marks listing and the meet's HTML
// export both write through it.
#include <QString>
#include <QStringList>

namespace ks {

namespace db {
class Recordset;
}

// TEXT with &, <, > and " written as HTML entities.
QString HtmlEscape(const QString& text);

// One line of the listing, built piece by piece.
class FixedWidthLine {
public:
    // TEXT as it is, whatever its length.
    FixedWidthLine& text(const QString& text);
    FixedWidthLine& blanks(int count);
    // TEXT padded with blanks to WIDTH, or cut to its first WIDTH characters.
    FixedWidthLine& left(const QString& text, int width);
    // The last WIDTH characters of WIDTH blanks followed by TEXT: a longer text loses its start.
    FixedWidthLine& right(const QString& text, int width);
    // TEXT trimmed with blanks in front up to WIDTH; a longer text is kept whole.
    FixedWidthLine& padLeft(const QString& text, int width);
    // TEXT centred in exactly WIDTH characters (cut when longer).
    FixedWidthLine& centred(const QString& text, int width);

    const QString& plain() const { return plain_; }
    const QString& html() const { return html_; }
    bool isBlank() const { return plain_.trimmed().isEmpty(); }

private:
    FixedWidthLine& add(const QString& piece);
    QString plain_;
    QString html_;
};

// The lines of one page: the opening of a UTF-8 page, the preformatted block, the closing.
class FixedWidthHtmlPage {
public:
    void add(const FixedWidthLine& line) { lines_ << line.html(); }
    // A line of plain text (escaped here).
    void add(const QString& plainLine) { lines_ << HtmlEscape(plainLine); }
    const QStringList& lines() const { return lines_; }

    // The whole page, each line ended by carriage return and line feed, in UTF-8.
    QByteArray bytes() const;
    // Writes the page to PATH by writing beside it and renaming, so a failed write leaves an
    // existing file as it was. False with the system's description in ERROR on failure.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    QStringList lines_;
};

// The boys' and girls' words of the report header.
struct ListingSexWords {
    QString boys, girls;
};

// The header lines of the listing from the report header row of RPTWINKS, when there is one: the
// licence line, then each header, meet and team line that is not blank, centred in 79.
ListingSexWords AddListingHeader(FixedWidthHtmlPage& page);

// The runners ANAME1 to ANAME4 of the relay row RS, two a line after INDENT blanks; a pair with
// no name gives no line.
void AddRunnerLines(FixedWidthHtmlPage& page, const db::Recordset& rs, int indent);

// The split texts of the row RS from RSPLITS, eight a line (the 33rd on a line of its own), each
// right-aligned in 9, or in 8 when SUBTRACTIVE; blank lines are left out.
void AddSplitLines(FixedWidthHtmlPage& page, const db::Recordset& rs, bool subtractive);

// Writes PAGE as temphtml.htm in the program folder and copies it where the person chooses in
// the save dialog (FILENAME proposed, in the report folder): asks before replacing a file, refuses
// a target without room for it and says where the copy went. False when it was not copied.
bool SaveHtmlListing(const FixedWidthHtmlPage& page, const QString& fileName);

} // namespace ks
