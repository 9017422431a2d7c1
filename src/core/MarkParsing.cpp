#include "core/MarkParsing.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/MarkFormatting.h"
#include "platform/ui/Host.h"

#include <limits>
#include <string>

namespace ks {

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Leading digits of an ASCII piece (the normalised time holds nothing else worth reading).
qint32 PieceValue(const std::string& s, std::size_t from, std::size_t count)
{
    qint32 v = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The time normaliser on ASCII: after the strip only digits, ":" and "." remain, and the short
// string of a typed time stays in place (no heap work per mark).
std::string NormaliseTime(const QString& text, bool& hand)
{
    qsizetype end = text.size();
    if (end > 0) {
        const QChar last = text.at(end - 1);
        if (last == QLatin1Char('h') || last == QLatin1Char('H')) {
            --end;
            hand = true;
        }
    }
    std::string s;
    s.reserve(16);
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (IsDigit(c) || c == u':' || c == u'.')
            s += char(c);
    }

    // Positions are 1-based, 0 meaning none; L is adjusted only where the rule says so.
    const std::size_t dotIdx = s.find('.');
    const std::size_t dot = dotIdx == std::string::npos ? 0 : dotIdx + 1;
    const std::size_t colonIdx = s.rfind(':');
    const std::size_t lastColon = colonIdx == std::string::npos ? 0 : colonIdx + 1;
    std::size_t L = s.size();

    if (dot != 0) {
        const std::size_t following = s.size() - dot;
        if (following == 0) {
            s += "00";
            L += 2;
        } else if (following == 1) {
            s += '0';
            L += 1;
        } else if (following >= 3) {
            s.resize(dot + 2); // further decimals are dropped, never rounded
        }
        s.erase(dot - 1, 1);
    }
    if (lastColon != 0) {
        if (lastColon == L)
            s += "0000"; // a colon at the end stands for a whole unit
        L += 4;
        if (lastColon <= s.size())
            s.erase(lastColon - 1, 1);
    }
    const std::size_t firstIdx = s.find(':');
    if (firstIdx != std::string::npos) {
        if (firstIdx + 1 == L)
            s += "0000";
        s.erase(firstIdx, 1);
    }
    const std::size_t nonZero = s.find_first_not_of('0');
    s.erase(0, nonZero == std::string::npos ? s.size() : nonZero);
    if (s.size() > 8)
        s.erase(0, s.size() - 8);
    if (s.empty())
        return s;

    std::string digits(8 - s.size(), '0');
    digits += s;
    std::string out;
    out.reserve(11);
    out.append(digits, 0, 2);
    out += ':';
    out.append(digits, 2, 2);
    out += ':';
    out.append(digits, 4, 2);
    out += '.';
    out.append(digits, 6, 2);
    return out;
}

qint32 NormalisedHundredths(const std::string& t)
{
    if (t.empty())
        return 0;
    return PieceValue(t, t.size() - 2, 2) + 100 * PieceValue(t, 6, 2) + 6000 * PieceValue(t, 3, 2)
           + 360000 * PieceValue(t, 0, 2);
}

void Refuse(int id, const char* english)
{
    ui::MsgBox(GetLocalText(id, QString::fromUtf8(english)));
}

void RefuseUnclear(const QString& text)
{
    ui::MsgBox(text + GetLocalText(3327, " meaning unclear, re-enter, please !"));
}

bool IsPointsEvent(int event)
{
    return (event >= 23 && event <= 30) || event == 32;
}

} // namespace

QString StripIt(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsDigit(u) || u == u':' || u == u'.')
            out += c;
    }
    return out;
}

QString RemoveCharAt(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return text;
    QString out = text;
    out.remove(position - 1, 1);
    return out;
}

QString ParseTimeText(const QString& text, bool& hand)
{
    return QString::fromLatin1(NormaliseTime(text, hand));
}

qint32 TimeTextToHundredths(QString& text)
{
    bool hand = false;
    const std::string t = NormaliseTime(text, hand);
    qint32 value = NormalisedHundredths(t);
    if (hand && value % 10 != 0)
        value = value - value % 10 + 10;
    text = QString::fromLatin1(t);
    return value;
}

qint32 PointsMark(QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text)
        if (IsDigit(c.unicode()))
            digits += c;
    text = digits;
    const qint64 points = LeadingDigits(digits);
    if (points > std::numeric_limits<qint32>::max() / 100) {
        // more points than a score can hold
        Refuse(1797, "Invalid Mark");
        return 0;
    }
    return -static_cast<qint32>(points * 100);
}

qint32 FieldMark(QString& text, const QString& unit)
{
    const bool english = unit == QLatin1String("E");

    // 1. one decimal point at most
    const qsizetype dotIdx = text.indexOf(QLatin1Char('.'));
    if (dotIdx >= 0 && text.indexOf(QLatin1Char('.'), dotIdx + 1) >= 0) {
        RefuseUnclear(text);
        return 0;
    }

    // 2. a single inch digit before the point gets its leading zero, an empty inch field "00"
    {
        const qsizetype dot = dotIdx + 1; // 1-based, 0 none
        const qsizetype dash = text.indexOf(QLatin1Char('-')) + 1;
        if (dot - dash == 2)
            text.insert(dash, QLatin1Char('0'));
        else if (dot - dash == 1)
            text.insert(dash, QLatin1String("00"));
    }

    // 3. exactly two decimals
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const qsizetype following = text.size() - dot - 1;
        if (following == 0) {
            text += QLatin1String("00");
        } else if (following == 1) {
            text += IsDigit(text.at(dot + 1).unicode()) ? QLatin1String("0") : QLatin1String("00");
        } else if (following >= 3) {
            RefuseUnclear(text);
            return 0;
        }
        // 4. the point goes
        text.remove(dot, 1);
    }

    qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash >= 0 && !english) {
        // Feet and inches on a metric event would be stored as centimetres of another scale.
        Refuse(3331, "Invalid measurement !");
        return 0;
    }

    // 5. English with feet: the inches as four digits (whole inches, hundredths)
    if (english && dash >= 0) {
        const qsizetype after = text.size() - dash - 1;
        if (after == 0) {
            text += QLatin1String("0000");
        } else if (after == 1) {
            text.insert(dash + 1, QLatin1Char('0'));
            text += QLatin1String("00");
        } else if (after == 2) {
            text += QLatin1String("00");
        } else if (after == 3) {
            text += QLatin1Char('0');
        } else if (after > 4) {
            RefuseUnclear(text);
            return 0;
        }
    }

    // 6. limits
    if (!english) {
        if (LeadingDigits(text) > 30000) {
            Refuse(3330, "Maximum permitted is 300 meters !");
            return 0;
        }
    } else if (text.size() >= 4) {
        if (LeadingDigits(QStringView(text).sliced(text.size() - 4, 2)) > 11) {
            Refuse(3329, "Inches cannot exceed 11 !");
            return 0;
        }
    }

    // 7. English without a dash: the last four digits are the inches
    if (english && dash < 0) {
        if (text.size() < 5) {
            Refuse(3331, "Invalid measurement !");
            return 0;
        }
        text.insert(text.size() - 4, QLatin1Char('-'));
        dash = text.size() - 5;
    }

    // 8. the value
    qint64 value;
    if (dash < 0) {
        value = LeadingDigits(text);
        text = FormatMetric(static_cast<qint32>(value));
    } else {
        const qint64 feet = LeadingDigits(QStringView(text).first(dash));
        const qint64 r = LeadingDigits(QStringView(text).sliced(dash + 1));
        // The feet are checked before they are multiplied: a long run of digits would overflow.
        if (feet > std::numeric_limits<qint32>::max() / 1200) {
            Refuse(3331, "Invalid measurement !");
            return 0;
        }
        value = feet * 1200 + (r - r % 25);
        if (value > std::numeric_limits<qint32>::max()) {
            Refuse(3331, "Invalid measurement !");
            return 0;
        }
        text = FormatEnglish(static_cast<qint32>(value), false);
    }
    return -static_cast<qint32>(value);
}

TypedUnit ReadTypedUnit(const QString& text)
{
    const QString t = text.trimmed();
    TypedUnit u;
    if (!t.isEmpty()) {
        const QChar last = t.back().toUpper();
        if (last == QLatin1Char('E') || last == QLatin1Char('M'))
            u.suffix = last;
        u.leadingSeparator = t.front() == QLatin1Char('-') || t.front() == QLatin1Char('\'');
    }
    u.feetAndInches = t.indexOf(QLatin1Char('-')) > 0 || t.indexOf(QLatin1Char('\'')) > 0;
    return u;
}

bool TypedUnit::SaysEnglish() const
{
    return suffix == QLatin1Char('E') || feetAndInches;
}

QString TypedUnit::UnitOr(const QString& otherwise) const
{
    if (SaysEnglish())
        return QStringLiteral("E");
    if (suffix == QLatin1Char('M'))
        return QStringLiteral("M");
    return otherwise;
}

bool ParseMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance,
               quint8& status, QString& timing, QString& unit)
{
    text = text.trimmed().toUpper();
    if (text.isEmpty())
        return false;

    if (text.at(0) == QLatin1Char('.') && !(event == 9 && unit == QLatin1String("M"))) {
        Refuse(3324, "Misplaced period.");
        return false;
    }

    // status words, in this order ("DN" before "N")
    quint8 word = 0;
    if (text.contains(QLatin1String("DN")))
        word = 5;
    else if (text.contains(QLatin1Char('N')))
        word = 4;
    else if (text.contains(QLatin1Char('Q')))
        word = 1;
    else if (text.contains(QLatin1Char('F')))
        word = 2;
    else if (text.contains(QLatin1Char('S')))
        word = 3;
    if (word != 0) {
        status = word;
        text = ResultStatusText(word, event, distance);
        return true;
    }

    if (text.at(0) == QLatin1Char('X')) {
        exhibition = QStringLiteral("X");
        text.remove(0, 1);
        if (text.isEmpty()) {
            mark = 0;
            return false;
        }
    }

    const QChar last = text.at(text.size() - 1);
    if (last == QLatin1Char('M')) {
        text.chop(1);
        unit = QStringLiteral("M");
    } else if (last == QLatin1Char('E') || last == QLatin1Char('"')) {
        text.chop(1);
        unit = QStringLiteral("E");
    }

    QString clean;
    clean.reserve(text.size());
    int separators = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsDigit(u) || u == u'.' || u == u':' || u == u'h' || u == u'H') {
            clean += c;
        } else if (u == u'-' || u == u'\'') {
            clean += QLatin1Char('-');
            ++separators;
        } else if (u != u' ') {
            Refuse(1797, "Invalid Mark");
            return false;
        }
    }
    if (separators > 1) {
        Refuse(3325, "Unclear Mark format");
        return false;
    }

    mark = 0;
    if (distance != 0) {
        if (distance > 0 && text.size() < 3) {
            Refuse(3326, "Invalid Time");
            return false;
        }
        const bool hand = !text.isEmpty() && text.at(text.size() - 1) == QLatin1Char('H');
        timing = hand ? QStringLiteral("H") : QStringLiteral("A");
        mark = TimeTextToHundredths(text);
        text = FormatTime(mark, false);
        if (mark < 100) {
            Refuse(3326, "Invalid Time");
            return false;
        }
        if (hand)
            text[text.size() - 1] = QLatin1Char('h'); // a hand time's hundredths digit is always 0
        return true;
    }

    // field and combined events: the display text goes to the clean copy only
    mark = IsPointsEvent(event) ? PointsMark(clean) : FieldMark(clean, unit);
    return mark != 0;
}

bool ParseEntryMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance,
                    quint8& status, const QString& unit)
{
    text = text.trimmed().toUpper();
    if (text.isEmpty()) {
        mark = 0;
        return true;
    }
    if (text.at(0) == QLatin1Char('X')) {
        exhibition = QStringLiteral("X");
        text.remove(0, 1);
        if (text.isEmpty()) {
            mark = 0;
            return true;
        }
    }
    if (text.contains(QLatin1Char('N')))
        status = 4;
    if (status != 0)
        return true;

    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!(IsDigit(u) || u == u':' || u == u'.' || u == u'\'' || u == u'-')) {
            mark = 0;
            return false;
        }
    }

    if (distance != 0) {
        mark = TimeTextToHundredths(text);
        text = FormatTime(mark, false);
        if (mark < 500) {
            Refuse(3323, "Time entered is too low.");
            mark = 0;
            return false;
        }
        return true;
    }

    if (IsPointsEvent(event)) {
        mark = PointsMark(text);
    } else {
        text.replace(QLatin1Char('\''), QLatin1Char('-'));
        mark = FieldMark(text, unit); // a refused seed mark is left empty
    }
    return true;
}

} // namespace ks
