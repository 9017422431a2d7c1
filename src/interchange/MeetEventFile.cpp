/*
 * Turns the semicolon-separated text of a meet event file into meet and event values.
 * MeetEventFileLines splits the bytes into lines and GetEventFields cuts a line into fields.
 * ReadMeetEventMeet must run before ReadMeetEventLine, because the event lines are read by the
 * meet's oldVersion and DivisionSwitch. The check value is taken over text that still has its
 * semicolons, so it is tested on the uncut text.
 */
#include "interchange/MeetEventFile.h"

#include "core/EventCodes.h"
#include "core/EventKinds.h"
#include "data/ResultKinds.h"
#include "interchange/CodePage1252.h"
#include "interchange/FileDates.h"
#include "interchange/FileNumber.h"

#include <limits>

namespace ks {

// The first line is kept whatever its length; a later one with fewer than five characters after
// trimming ends the reading, and what follows it is ignored.
QStringList MeetEventFileLines(const QByteArray& bytes)
{
    QStringList lines;
    const QString text = FromCp1252(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Runs to n inclusive, so that a last line without a line end is taken too; the test on start
    // below keeps a closing line end from adding an empty line.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        if (i == n && start == n)
            break;
        const QString line = text.mid(start, i - start);
        if (!lines.isEmpty() && line.trimmed().size() < 5)
            break;
        lines << line;
        if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return lines;
}

// Quotes are taken only from fields that begin with one. The first such field without a second
// quote ends the loop, and it and the fields after it stay as they were split.
QStringList GetEventFields(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(';'));
    for (QString& f : fields) {
        if (!f.startsWith(QLatin1Char('"')))
            continue;
        if (f.indexOf(QLatin1Char('"'), 1) < 0)
            break;
        f.remove(QLatin1Char('"'));
    }
    return fields;
}

// The number decides first: "1.1" gives 11 against 12 for "1.2Ka" and is lower whatever letters
// follow. With equal numbers the letters from the fourth character on are compared, so "1.2" is
// lower than "1.2Ka" and "1.2Kb" is not.
bool LowerDbVersion(const QString& fileVersion, const QString& reference)
{
    if (fileVersion == reference)
        return false;
    // The number of the first three characters, in tenths.
    const auto number = [](const QString& version) {
        return ScaledValue(ReadFileNumber(QStringView(version).left(3)), 1).value_or(0);
    };
    const qint64 mine = number(fileVersion);
    const qint64 theirs = number(reference);
    if (mine < theirs)
        return true;
    if (mine > theirs)
        return false;
    // A missing letter counts as code 0, so a version with no letters is lower.
    const QString a = fileVersion.mid(3).trimmed();
    const QString b = reference.mid(3).trimmed();
    auto at = [](const QString& s, int i) { return i < s.size() ? s.at(i).unicode() : 0; };
    return !(at(a, 0) >= at(b, 0) && at(a, 1) >= at(b, 1));
}

QString EntryFileCheckField(const QString& text)
{
    // A keyed, position-weighted sum of the bytes: the check value in four digits and a letter
    // from the plain sum.
    static const char kKey[] = "KSEV";
    const QByteArray bytes = ToCp1252(text);
    qint64 weighted = 0;
    qint64 plain = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Read as unsigned: where char is signed, a byte above 127 would otherwise enter the sums
        // as a negative number.
        const int b = static_cast<unsigned char>(bytes[i]);
        weighted += qint64(b + kKey[i % 4]) * (i % 97 + 1);
        plain += b;
    }
    // An empty text gives "0000A"; the zero fill keeps the field at five characters, which
    // ValidEntryFileCheckSum relies on.
    return QStringLiteral("%1").arg(int(weighted % 10000), 4, 10, QLatin1Char('0')) + QChar(u'A' + int(plain % 26));
}

// The last semicolon belongs to the summed text, and the five characters after it are the check
// value. Fewer than five fail; anything past them is not looked at.
bool ValidEntryFileCheckSum(const QString& text)
{
    const qsizetype semi = text.lastIndexOf(QLatin1Char(';'));
    if (semi < 0)
        return false;
    const QString check = text.mid(semi + 1, 5);
    return check.size() == 5 && check == EntryFileCheckField(text.left(semi + 1));
}

namespace {

qint32 Whole(const QString& field)
{
    return WholeNumberOf(field);
}

// 0 and 109 both become 99, so either one gives the same Lo_Hi code.
int HighAge(int high)
{
    return (high == 0 || high == 109) ? 99 : high;
}

// A leading number with an optional letter after it ("12A", "3B").
void NumberAndLetter(const QString& field, qint16& number, QString& letter)
{
    // Bounded before the cast, which would wrap: 40000 becomes 32767 and not -25536.
    number = qint16(qBound(-32768, Whole(field), 32767));
    const QString t = field.trimmed();
    letter = (!t.isEmpty() && !t.back().isDigit()) ? QString(t.back()) : QString();
}

QDate OrStart(const QDate& d, const QDate& start)
{
    return d.isValid() ? d : start;
}

} // namespace

// Thirteen fields are needed because index 12 is read. A start date that is not valid refuses the
// line; an end or age-up date that is not valid takes the start date, while its text stays as
// read.
bool ReadMeetEventMeet(const QStringList& fields, MeetEventMeet& meet)
{
    if (fields.size() < 13)
        return false;
    meet = MeetEventMeet();
    meet.MName = fields[0];
    meet.Location = fields[1];
    meet.Start = MeetEventDateValue(fields[3]);
    if (!meet.Start.isValid())
        return false;
    meet.StartText = MeetEventDateText(fields[3]);
    meet.EndText = MeetEventDateText(fields[4]);
    meet.AgeUpText = MeetEventDateText(fields[5]);
    meet.End = OrStart(MeetEventDateValue(fields[4]), meet.Start);
    meet.AgeUp = OrStart(MeetEventDateValue(fields[5]), meet.Start);
    meet.DivisionSwitch = fields[9];
    meet.AgeGroups = fields[9] == QLatin1String("N") ? QStringLiteral("O") : fields[8];
    meet.Out_Door = fields[10];
    meet.Version = fields[12];
    meet.oldVersion = LowerDbVersion(meet.Version, QStringLiteral("1.2Ka"));
    meet.MaxEnt = fields.size() >= 18 ? Whole(fields[15]) : 0;
    return true;
}

bool ReadMeetEventLine(const QStringList& fields, const MeetEventMeet& meet, MeetEventLine& e)
{
    // The highest index read is 22 for an old version and 26 otherwise, hence the two counts.
    if (fields.size() < (meet.oldVersion ? 23 : 27))
        return false;
    e = MeetEventLine();
    NumberAndLetter(fields[1], e.MTEV, e.MTEVX);
    e.I_R = fields[5] == kKindRelay ? QString(kKindRelay) : QString(kKindIndividual);
    const QString sex = fields[6].toUpper();
    // "B" is stored as "M", and whatever is not X, M or B as "F".
    e.Sex = sex == QLatin1String("X")                                  ? sex
            : (sex == QLatin1String("M") || sex == QLatin1String("B")) ? QStringLiteral("M")
                                                                       : QStringLiteral("F");
    e.Event = qint16(EventCodeFromLetter(fields[11]));
    // The Mile Run in tenths, taken before rounding.
    e.Distance = e.Event == kEventMileRun ? AsLong(ScaledValue(ReadFileNumber(fields[9]), 1)).value_or(0) : Whole(fields[9]);
    e.Ev_Spec = fields[13];
    e.withDivision = Whole(fields[14]) > 0 && meet.DivisionSwitch == QLatin1String("Y");
    e.DivisionAbbr = fields[15];
    e.DivisionName = fields[16];
    e.DivisionCode = fields[17];
    // Low age times 100 plus high age: 11 and 12 give 1112, as does the division code "011012"; 13
    // with a high age of 0 gives 1399. The 64-bit product cannot overflow before the bound below.
    const qint64 lohi = e.withDivision ? qint64(Whole(e.DivisionCode.left(3))) * 100 + HighAge(Whole(e.DivisionCode.mid(3, 3)))
                                       : qint64(Whole(fields[7])) * 100 + HighAge(Whole(fields[8]));
    e.Lo_Hi = qint16(lohi == 0 ? 99 : qBound<qint64>(qint64(0), lohi, qint64(32767)));
    e.Fee = ReadFileNumber(fields[18]).value();
    const FileNumber standard = ReadFileNumber(fields[20]);
    const qint64 hundredths = standard.value() > 0 ? ScaledValue(standard, 2).value_or(0) : 0;
    if (hundredths >= 1 && hundredths <= std::numeric_limits<qint32>::max()) {
        // Needs Distance to be set already: a standard of 12.5 is kept as 1250, or as -1250 when
        // Distance is 0. Out of range, Standard and BetterThan keep their defaults.
        e.Standard = qint32(e.Distance == 0 ? -hundredths : hundredths);
        e.BetterThan = !fields[20].endsWith(QLatin1Char('-'));
    }
    e.Event_YM = fields[21];
    NumberAndLetter(fields[22], e.Session, e.Session_Ltr);
    const qint32 runners = meet.oldVersion ? 0 : Whole(fields[26]);
    // An old version, or a count of zero or less, gives a relay of four.
    e.AthsInRelay = qint16(runners > 0 ? qMin(runners, 32767) : 4);
    return true;
}

} // namespace ks
