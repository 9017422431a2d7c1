#pragma once
// Stored marks back into the texts that grids, reports and exchange files show, and field marks
// between the metric and the English scale.
//
// A mark (score) is a Long: running times in hundredths of a second, positive; field marks in
// centimetres (metric) or hundredths of an inch (English), negative; combined-event points in
// hundredths, negative; 0 no mark. Units are "M" and "E"; every routine here reads any unit other
// than "E" as metric, except ConvertMark, which reads any unit other than "M" as English.
#include <QString>
#include <QtGlobal>

namespace ks {

// A time: [h:]mm:ss.hh without a leading zero (6523 -> 1:05.23, 45 -> .45, 0 -> .00). A negative
// value is shown as |value| / 100 with two decimals (-1234 -> 12.34), never padded. PADDED
// right-aligns the text in 10 characters.
QString FormatTime(qint32 value, bool padded);

// FormatTime(VALUE, false) written into OUT, which has room for kTimeTextRoom characters; its
// length. Nothing is allocated, for readers that compare a display text with the one they hold.
constexpr qsizetype kTimeTextRoom = 16;
qsizetype WriteTime(qint32 value, char16_t* out);

// A hand time: up to the next tenth, its last character replaced by "V" (1234 -> 12.4V).
QString FormatHandTime(qint32 value);

// A hand time plus the automatic-timing offset of its band: the Mile Run (event 3) and distances
// above 400 gOptFATOver400, below 300 gOptFATUnder200, 300 to 400 gOptFATOver200.
QString FatAdjustedTime(qint32 value, qint32 distance, int event);

// |mark| as metres: 650 -> 6.50m, 95 -> .95m.
QString FormatMetric(qint32 mark);

// |mark| in hundredths of an inch as feet-inches.quarter (7050 -> 5-10.50, 7099 -> 5-10.75);
// PLAIN gives MarkToText instead (the flag was once "as points").
QString FormatEnglish(qint32 mark, bool plain);

// Feet-inches without the fraction (7050 -> 5-10).
QString FormatFeetInches(qint32 mark);

// |mark| / 100 as the shortest decimal text: 700 -> 7, 645 -> 6.45, 650 -> 6.5.
QString MarkToText(qint32 mark);

// Scoring points held in hundredths, as text: "1000" -> 10, "250" -> 2.5, "50" -> .5; an empty
// or blank text gives the empty text.
QString FormatPoints(const QString& points);

// The display text of any mark of EVENT in UNIT; 0 gives the event's no-mark word. (Some callers
// also hand a distance; it plays no part.)
QString MarkText(qint32 mark, int event, const QString& unit);

// The word of a mark status: 1 DQ, 2 FS / FAIL / FOUL, 3 SCR, 4 the no-mark word, 5 DNF.
QString ResultStatusText(int status, int event, qint32 distance);

// The no-mark word of EVENT when FLAG is above 0, else empty (entries without a seed mark).
QString NoMarkWord(int flag, int event);

// "NH", "ND", "NP" for vertical jumps, horizontal jumps and throws, combined events; else "NT".
QString NoMarkCode(int event);

// The distance part of an event's name: 4x400m, 1600m, 60y, 1.5 (Mile Run), 3 Mile (walk),
// 4x1 Mile. A LEGS of 0 is taken as 4 and written back.
QString EventDistanceText(qint32 distance, int event, const QString& unit, int& legs);

// A qualifying mark and its direction, from an entry event or a standard and its set.
struct StandardPair {
    qint32 Standard = 0; // a mark; 0 = no standard
    bool BetterThan = false;
};

// "*" when MARK misses the standard (above it with BetterThan, below it without); else empty.
QString StandardStar(qint32 mark, const StandardPair& standard);

// 1 when the mark is above 0, else 0.
quint8 StandardCount(qint32 mark);

// MARK on the scale of TO-UNIT at one more decimal (millimetres, thousandths of an inch): the
// same unit times 10, another unit through ConvertMark. The sort key of field events is
// MarkInUnit(score, unit, "M", event).
qint32 MarkInUnit(qint32 mark, const QString& fromUnit, const QString& toUnit, int event);

// |MARK| in the other unit, negative: English (hundredths of an inch) to millimetres; metric
// (centimetres, plus the event's measuring allowance) to thousandths of an inch. Rounded to the
// nearest whole number, halves to even.
qint32 ConvertMark(qint32 mark, const QString& unit, int event);
// A conversion in thousandths cut toward zero to hundredths (or whole centimetres), never raised.
// Adding 5 thousandths and then rounding to the hundredth, halves to even, would credit up to a
// hundredth more than was measured (an exact 12.310 becomes 12.32, 12.301 becomes 12.31); a field
// mark is never credited beyond its measure, so every report cuts.
qint32 CutConverted(qint32 converted);

// Whether DISTANCE is one of the distances the editors offer as option buttons (0 included).
bool IsStandardDistance(qint32 distance);

// Item INDEX (from 0) of a ";"-separated list; past the end, the last item.
QString ListItem(const QString& list, int index);

} // namespace ks
