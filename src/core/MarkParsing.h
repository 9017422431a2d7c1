#pragma once
// Typed marks and times into stored scores: the time normaliser, the field and points readers,
// and the two mark parsers that every results, entries, records, standards and goals window uses.
//
// Times become hundredths of a second (positive); field marks centimetres or hundredths of an
// inch (negative); combined-event points hundredths of a point (negative). A refusal shows its
// message (an OK box through the host) and answers false, or 0 for the field reader.
#include <QString>
#include <QtGlobal>

namespace ks {

// TEXT with only the digits, ":" and "." kept.
QString StripIt(const QString& text);

// TEXT without the character at 1-based POSITION; a position outside the text changes nothing.
QString RemoveCharAt(const QString& text, int position);

// The normalised time text hh:mm:ss.hh of a typed time ("1234" and "12.34" are 12.34 seconds,
// "1:5.3" is 15.30 seconds, "5:" five minutes); empty when it holds no digit. Sets HAND when the
// text ended in "h" or "H" (never clears it).
QString ParseTimeText(const QString& text, bool& hand);

// Hundredths of a second of a typed time; TEXT becomes its normalised form. A hand time ("h" at
// the end) that is not on a tenth goes up to the next tenth. Never fails: no digits give 0.
qint32 TimeTextToHundredths(QString& text);

// The parser for results, qualifying cuts, records, standards and goals. TEXT is rewritten to
// the display form (or the status word); MARK, EXHIBITION ("X"), STATUS, TIMING ("H"/"A") and
// UNIT ("M"/"E", from a suffix) are set as the text says. DISTANCE 0 means a field or combined
// event. False when the text was refused (a message was shown, except for an empty text).
bool ParseMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance, quint8& status, QString& timing,
               QString& unit);

// What ParseMark reads in a typed mark, read in place: nothing is allocated and no message is
// shown, so that millions of marks read quickly. Letters count in either case. UNIT is the
// incoming unit ('M', 'E', or none).
struct MarkReading {
    bool accepted = false;
    qint32 mark = 0;
    bool markSet = false;      // the reading came as far as giving a mark (0 when refused)
    quint8 status = 0;         // a status word's code: the mark is not read
    bool exhibition = false;   // the text began with "X"
    QChar suffix;              // 'M' or 'E' from a last "M", "E" or double quote
    QChar timing;              // 'H' (hand) or 'A' for a time read
    int refusal = 0;           // the id of the message a refusal shows, 0 for none
    qsizetype bodyFrom = 0;    // the text without blanks around it, the "X" and the suffix,
    qsizetype bodyLength = -1; // as a part of the text read (-1: not come that far)
};
MarkReading ReadMark(QStringView text, int event, qint32 distance, QChar unit);

// The parser for seed marks of entries: an empty text is no seed mark (true, mark 0); a text with
// "N" sets status 4; characters other than digits, ":", ".", "'" and "-" are refused silently.
bool ParseEntryMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance, quint8& status,
                    const QString& unit);

// A field measure ("-" between feet and inches, no blanks) in UNIT: the negative score, TEXT
// rewritten to its display form; 0 after a message.
qint32 FieldMark(QString& text, const QString& unit);

// Combined-event points: only the digits count; TEXT becomes them; the negative score.
qint32 PointsMark(QString& text);

// What a typed field mark says of its unit, read before it is parsed (the text trimmed, any case).
struct TypedUnit {
    QChar suffix;                  // 'E' or 'M' when the text ends in one, else none
    bool feetAndInches = false;    // the first "-" or the first "'" stands after the first character
    bool leadingSeparator = false; // the text begins with "-" or "'" (a minus, or inches without feet)

    // A last "E" or feet and inches: the mark is English.
    bool SaysEnglish() const;
    // "E" when the text says English, else "M" for a last "M", else OTHERWISE (the event's unit,
    // the window's choice, or none).
    QString UnitOr(const QString& otherwise) const;
};
TypedUnit ReadTypedUnit(const QString& text);

} // namespace ks
