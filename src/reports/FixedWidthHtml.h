#pragma once
// Fixed-column text listings saved as a web page: one preformatted block whose columns are
// counted on the plain text, so a name holding "&" or "<" takes as many columns as it has
// characters and still reads right in a browser. The flat top-marks listing and the meet's HTML
// export both write through it.
#include <QString>
#include <QStringList>

namespace ks {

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

} // namespace ks
