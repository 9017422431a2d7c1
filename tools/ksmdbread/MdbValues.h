#pragma once
// How the columns and values of a Windows database file, as the reader library reports them, become
// fields and values of an engine file. Kept apart from the library so that it can be tested with
// the library's plain numbers.
#include "platform/db/Variant.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ksmdb {

// The library's column type numbers (checked against its header where the library is included).
inline constexpr int kMdbBool = 0x01;
inline constexpr int kMdbByte = 0x02;
inline constexpr int kMdbInt = 0x03;
inline constexpr int kMdbLongInt = 0x04;
inline constexpr int kMdbMoney = 0x05;
inline constexpr int kMdbFloat = 0x06;
inline constexpr int kMdbDouble = 0x07;
inline constexpr int kMdbDateTime = 0x08;
inline constexpr int kMdbBinary = 0x09;
inline constexpr int kMdbText = 0x0a;
inline constexpr int kMdbOle = 0x0b;
inline constexpr int kMdbMemo = 0x0c;
inline constexpr int kMdbRepId = 0x0f;
inline constexpr int kMdbNumeric = 0x10;
inline constexpr int kMdbComplex = 0x12;

// The date format the library is told to write dates in.
inline constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

struct FieldShape {
    int type = 0; // ks::db::FieldType
    int size = 0; // Text fields: characters
    bool autoIncrement = false;
};

// The engine field for a column of TYPE with the library's SIZE (bytes), in a file of the older
// text encoding (JET3: one byte a character) or the newer (two bytes a character). nullopt for a
// type that has no place in an engine file (the column is left out).
std::optional<FieldShape> MapColumn(int mdbType, int size, bool jet3, bool longAuto);

// The value of a column of TYPE from the text the library bound for it (UTF-8; dates in
// kDateFormat; Booleans "1" or "0"). The library reports an empty text and a missing value alike,
// so an empty text comes over as Null. Text the type cannot read gives Null as well.
ks::db::Variant DecodeValue(int mdbType, const QByteArray& bound);

// The moment a stored date holds: days since 30 December 1899, the fraction the time of day
// (for a day number below zero too). nullopt outside the years 100 to 9999 the format allows.
// The library cannot convert every date (years before 1900 or as late as 9999); this can.
std::optional<ks::db::DateValue> DecodeDayNumber(double days);

// Whether what the library wrote to standard error while reading a table tells of a page it
// could not read or a row it could not take apart: it reports them only that way.
bool ReportsReadError(const QString& messages);

// A decimal text ("-12.3456", "7") as a Currency value scaled by 10^4, rounded half away from
// zero past the fourth decimal; nullopt when it is not a number.
std::optional<qint64> ParseCurrency(const QByteArray& text);

} // namespace ksmdb
