#pragma once
// The lines of records transfer files (G1 and G2, one pair a record) and standards transfer files
// (I1, one a standard), written and read back. The readers give the columns' values; finding or
// making an age division from a code is the import's (it needs the database).
#include "interchange/RecordParsers.h"

namespace ks {

class InterchangeLine;
class InterchangeWriter;

// The fields a record and a standard share.
struct TransferMark {
    QString Sex;         // as stored: "F" is written "W"
    qint32 Distance = 0; // the Mile Run's in tenths of a mile
    qint16 Event = 0;
    qint16 Lo_Age = 0, Hi_Age = 0;
    qint16 Bracket = 0;
    qint32 Score = 0;
    QString Ev_Spec;
};

struct RecordTransferRow : TransferMark {
    QString Event_YM, Timing, Mark_YM, rectext, Rec_Month, Rec_Day, Rec_Year, Out_Door;
    QString Affiliation, RelayNames;
};

// The values of the record file (RECNAME) the rows belong to.
struct RecordFileValues {
    QString AgeGroups; // "A", "D" or "O"
    QString Descript;
    qint32 Record = 0;
};

struct StandardTransferRow : TransferMark {
    QString English;
};

struct StandardSetValues {
    QString AgeGroups, StdFile, Descript;
};

// What a reader takes from a line beside the row: the line's age grouping, the division code of
// columns 17-22, the division number and the abbreviation a new division would take.
struct TransferDivision {
    QString AgeGroups, BracketCode, BracketNumber, NewBracketAbbr;
};

void RecordLines(const RecordTransferRow& row, const RecordFileValues& file, InterchangeLine& g1, InterchangeLine& g2);
bool WriteRecordLines(const RecordTransferRow& row, const RecordFileValues& file, InterchangeWriter& writer);
InterchangeLine StandardLine(const StandardTransferRow& row, const StandardSetValues& set);
bool WriteStandardLine(const StandardTransferRow& row, const StandardSetValues& set, InterchangeWriter& writer);

// A G1 line, then its G2 line, into ROW; a "D" line's ages come from its division code.
ParseOutcome ReadRecordG1(QByteArrayView line, RecordTransferRow& row, TransferDivision& division);
ParseOutcome ReadRecordG2(QByteArrayView line, RecordTransferRow& row);
// An I1 line into ROW, with the set's name, description and age grouping it names.
ParseOutcome ReadStandardI1(QByteArrayView line, StandardTransferRow& row, StandardSetValues& set, TransferDivision& division);

// The texts both writers share: the event class letter ("T", "F" or "M"), the distance
// (the Mile Run in miles), the mark "####0.00" of |score| / 100.
QString EventClassLetter(qint32 distance, int event);
QString TransferDistanceText(qint32 distance, int event);
QString TransferMarkText(qint32 score);
// "I" or "R" (events 19 to 22) for a row read back.
QString TransferKind(int event);

} // namespace ks
