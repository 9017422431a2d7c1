#pragma once
// One fixed-width line of an interchange file as its bytes (Windows-1252): values are placed into
// column ranges, read back from them, and the line is closed with its checksum and CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ks {

struct LineField;

class InterchangeLine {
public:
    static constexpr int kColumns = 120;

    // COLUMNS blanks (120; the swimming roster lines have 130), the checksum in the last two.
    explicit InterchangeLine(int columns = kColumns);
    // A line read from a file: its bytes, cut or blank-filled to COLUMNS.
    static InterchangeLine FromBytes(QByteArrayView bytes, int columns = kColumns);

    int columns() const { return int(bytes_.size()); }

    // VALUE into columns FIRST to LAST (from 1): left-aligned and cut to the width; a shorter
    // value leaves the rest as it was; line breaks become blanks (LineBreaksToBlanks), so no
    // value splits the line, and a character the code page lacks becomes "?".
    void put(int first, int last, const QString& value);
    // The same, right-aligned: a longer value keeps its last characters.
    void putRight(int first, int last, const QString& value);
    // By a layout's field: right-aligned where the layout says so.
    void put(const LineField& field, const QString& value);

    // Columns FIRST to LAST as text.
    QString text(int first, int last) const;

    // The checksum (ChecksumOfLine) into the last two columns.
    void seal();
    // Sealed, with CR LF: the bytes a file holds.
    QByteArray closed();
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The checksum columns of a line of COLUMNS: over columns 1-116 of an interchange line, over all
// columns before the checksum of a swimming roster line.
QString ChecksumOfLine(QByteArrayView line, int columns = InterchangeLine::kColumns);

// Every CR LF pair of TEXT, and every CR or LF alone, as one blank.
QString LineBreaksToBlanks(QString text);

} // namespace ks
