/*
 * Turns date columns of the interchange files into text in the order gDateOrder selects, or into
 * QDate values. The text functions only cut and rearrange characters, without checking them. The
 * value functions read each part as a number and, except for MeetEventDateValue, keep two special
 * results apart: ZeroDate for a blank field and gNoDate for one that makes no valid date.
 */
#include "interchange/FileDates.h"

#include "data/GetOptions.h"

namespace ks {

namespace {

// A part of one or two digits (blanks around it allowed); -1 otherwise.
int PartValue(QStringView part)
{
    part = part.trimmed();
    // Up to four digits pass, so full years are read here too; the limit also keeps v from
    // overflowing.
    if (part.isEmpty() || part.size() > 4)
        return -1;
    int v = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QString Joined(const QString& month, const QString& day, const QString& year)
{
    const QString slash = QStringLiteral("/");
    switch (gDateOrder) {
    case 0: return month + slash + day + slash + year;
    case 1: return day + slash + month + slash + year;
    case 2: return year + slash + month + slash + day;
    default: return QString();
    }
}

QDate DateOrNoDate(QStringView field, int month, int day, int year)
{
    if (field.trimmed().isEmpty())
        return ZeroDate();
    // A part that is no number reads -1: as a month or day it makes no valid date anyway, but as a
    // year it would be one before year 1.
    if (year < 0)
        return gNoDate;
    const QDate d(year, month, day);
    return d.isValid() ? d : gNoDate;
}

// Without FROM2000 the years split at 30: 29 gives 2029 and 30 gives 1930. With it, 30 gives 2030.
int TwoDigitYear(int yy, bool from2000)
{
    if (yy < 0 || yy > 99)
        return -1;
    return (from2000 || yy < 30) ? 2000 + yy : 1900 + yy;
}

} // namespace

QDate ZeroDate()
{
    return QDate(1899, 12, 30);
}

bool FileDateGiven(const QDate& date)
{
    return date.isValid() && date != ZeroDate() && date != gNoDate;
}

QString ConvertFileDate(const QString& fileDate)
{
    return Joined(fileDate.mid(0, 2), fileDate.mid(3, 2), fileDate.mid(6, 2));
}

QString ConvertPackedDate(const QString& packedDate)
{
    return Joined(packedDate.mid(0, 2), packedDate.mid(2, 2), packedDate.mid(4));
}

QDate FileDateValue(QStringView fileDate)
{
    // A '-' before the year puts it in the 2000s: 03/15-45 is 2045, 03/15/45 is 1945.
    const bool from2000 = fileDate.size() > 5 && fileDate[5] == QLatin1Char('-');
    return DateOrNoDate(fileDate, PartValue(fileDate.mid(0, 2)), PartValue(fileDate.mid(3, 2)),
                        TwoDigitYear(PartValue(fileDate.mid(6, 2)), from2000));
}

QDate PackedDateValue(QStringView packedDate)
{
    const QStringView yearText = packedDate.size() > 4 ? packedDate.mid(4).trimmed() : QStringView();
    int year = PartValue(yearText);
    // 031524 gives 2024 through the two-digit rule, while in 03152024 the year stands as written.
    if (yearText.size() <= 2)
        year = TwoDigitYear(year, false);
    return DateOrNoDate(packedDate, PartValue(packedDate.mid(0, 2)), PartValue(packedDate.mid(2, 2)), year);
}

QDate DigitsDateValue(QStringView mmddyyyy)
{
    const int year = mmddyyyy.size() >= 8 ? PartValue(mmddyyyy.mid(4, 4)) : -1;
    return DateOrNoDate(mmddyyyy, PartValue(mmddyyyy.mid(0, 2)), PartValue(mmddyyyy.mid(2, 2)), year >= 100 ? year : -1);
}

QString MeetEventDateText(const QString& field)
{
    const QString text = ConvertFileDate(field);
    const QString tail = field.right(2);
    // The text so far has the century in the year's place, so the last two digits go in right
    // behind it: 03/15/2024 gives 20/03/15, then 2024/03/15.
    if (gDateOrder == 2)
        return text.left(2) + tail + text.mid(2);
    return text + tail;
}

QDate MeetEventDateValue(QStringView field)
{
    const int year = field.size() >= 10 ? PartValue(field.mid(6, 4)) : -1;
    const int month = PartValue(field.mid(0, 2));
    const int day = PartValue(field.mid(3, 2));
    // A blank field also ends here and gives a null QDate, not ZeroDate or gNoDate.
    if (year < 100)
        return QDate();
    return QDate(year, month, day); // a month or day that is no number gives no date itself
}

} // namespace ks
