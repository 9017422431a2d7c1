#include "core/MarkParsing.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "platform/ui/Host.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace ks {

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The characters of a typed time as the normaliser works on them, on the stack: the few string
// calls it makes are loops over a dozen characters, not library calls.
class ShortText {
public:
    static constexpr std::size_t npos = std::string::npos;
    static constexpr std::size_t kRoom = 40;

    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    char operator[](std::size_t i) const { return c_[i]; }
    std::size_t find(char ch) const
    {
        for (std::size_t i = 0; i < n_; ++i)
            if (c_[i] == ch)
                return i;
        return npos;
    }
    std::size_t rfind(char ch) const
    {
        for (std::size_t i = n_; i-- > 0;)
            if (c_[i] == ch)
                return i;
        return npos;
    }
    std::size_t find_first_not_of(char ch) const
    {
        for (std::size_t i = 0; i < n_; ++i)
            if (c_[i] != ch)
                return i;
        return npos;
    }
    ShortText& operator+=(char ch)
    {
        c_[n_++] = ch;
        return *this;
    }
    ShortText& operator+=(const char* ascii)
    {
        for (; *ascii; ++ascii)
            c_[n_++] = *ascii;
        return *this;
    }
    void resize(std::size_t k) { n_ = k; } // only ever shortens
    // Eight bytes at a time, forwards: each chunk is read before the write that reaches it, and
    // the slack after the room keeps the last read inside the buffer. A library move costs more
    // than the few characters it moves here.
    void erase(std::size_t from, std::size_t count)
    {
        for (std::size_t i = from; i + count < n_; i += 8) {
            char chunk[8];
            std::memcpy(chunk, c_ + i + count, 8);
            std::memcpy(c_ + i, chunk, 8);
        }
        n_ -= count;
    }

private:
    char c_[kRoom + 8];
    std::size_t n_ = 0;
};

// Up to this many typed characters a time is worked in a ShortText: with the ten zeros the rules
// may add it stays within its room.
constexpr qsizetype kShortTime = 24;
static_assert(ShortText::kRoom >= std::size_t(kShortTime) + 10);

// Leading digits of an ASCII piece (the normalised time holds nothing else worth reading).
template <class Text>
qint32 PieceValue(const Text& s, std::size_t from, std::size_t count)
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

// The time normaliser on ASCII: after the strip only digits, ":" and "." remain. TEXT is a
// std::string, or for a typed time a ShortText.
template <class Text>
Text NormaliseTimeAs(QStringView text, bool& hand)
{
    qsizetype end = text.size();
    if (end > 0) {
        const QChar last = text.at(end - 1);
        if (last == QLatin1Char('h') || last == QLatin1Char('H')) {
            --end;
            hand = true;
        }
    }
    Text s;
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

    // Eight places, zeros first, shown as "hh:mm:ss.dd".
    char digits[8];
    const std::size_t pad = 8 - s.size();
    std::fill(digits, digits + pad, '0');
    for (std::size_t i = 0; i < s.size(); ++i)
        digits[pad + i] = s[i];
    s.resize(0); // one string returned on every path: the caller's own, no copy
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == 2 || i == 4)
            s += ':';
        else if (i == 6)
            s += '.';
        s += digits[i];
    }
    return s;
}

std::string NormaliseTime(QStringView text, bool& hand)
{
    return NormaliseTimeAs<std::string>(text, hand);
}

template <class Text>
qint32 NormalisedHundredths(const Text& t)
{
    if (t.empty())
        return 0;
    return PieceValue(t, t.size() - 2, 2) + 100 * PieceValue(t, 6, 2) + 6000 * PieceValue(t, 3, 2) + 360000 * PieceValue(t, 0, 2);
}

void Refuse(int id, const char* english)
{
    ui::MsgBox(GetLocalText(id, QString::fromUtf8(english)));
}

void RefuseUnclear(const QString& text)
{
    ui::MsgBox(text + GetLocalText(3327, " meaning unclear, re-enter, please !"));
}

// C in upper case, without a call for the letters of a typed mark.
QChar UpperCase(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
    return c.toUpper();
}

bool IsPointsEvent(int event)
{
    return IsCombinedEvent(event);
}

// A working copy of a typed mark, on the stack for any mark a person types.
using Work = QVarLengthArray<char16_t, 40>;

QStringView View(const Work& w)
{
    return QStringView(w.constData(), w.size());
}

qsizetype IndexOf(const Work& w, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < w.size(); ++i)
        if (w[i] == c)
            return i;
    return -1;
}

void Insert(Work& w, qsizetype at, const char* ascii)
{
    for (; *ascii; ++ascii, ++at)
        w.insert(at, char16_t(*ascii));
}

void Append(Work& w, const char* ascii)
{
    Insert(w, w.size(), ascii);
}

// The shapes a time is mostly typed in, "s.dd", "ss.dd", "m:ss.dd", "mm:ss.dd", "h:mm:ss.dd" and
// "hh:mm:ss.dd" (a hand time's "h" after): each group stands in the place the normaliser gives it,
// so the hundredths are read at once. False for any other text, which takes the normaliser.
bool ReadUsualTime(QStringView text, qint32& value, bool& hand)
{
    qsizetype end = text.size();
    hand = end > 0 && (text[end - 1] == QLatin1Char('h') || text[end - 1] == QLatin1Char('H'));
    if (hand)
        --end;
    const auto digit = [&](qsizetype i) {
        const char16_t c = text[i].unicode();
        return IsDigit(c) ? int(c - u'0') : -1;
    };
    if (end < 4 || text[end - 3] != QLatin1Char('.') || digit(end - 2) < 0 || digit(end - 1) < 0)
        return false;
    qint32 groups[3] = {};
    int count = 0;
    qsizetype i = 0;
    while (true) {
        qint32 v = 0;
        qsizetype length = 0;
        for (int d; i < end - 3 && (d = digit(i)) >= 0; ++i, ++length) {
            if (length == 2)
                return false; // a group of three digits or more takes the rules
            v = v * 10 + d;
        }
        if (count == 3 || length < 1 || (count > 0 && length != 2))
            return false;
        groups[count++] = v;
        if (i == end - 3)
            break;
        if (text[i] != QLatin1Char(':'))
            return false;
        ++i;
    }
    static constexpr qint32 kPlace[] = {100, 6000, 360000};
    value = digit(end - 2) * 10 + digit(end - 1);
    for (int g = 0; g < count; ++g)
        value += groups[count - 1 - g] * kPlace[g];
    return true;
}

// Hundredths of a second of a typed time, as TimeTextToHundredths gives them.
qint32 TimeHundredths(QStringView text, std::string* normalised = nullptr)
{
    bool hand = false;
    qint32 value = 0;
    if (normalised || text.size() > kShortTime) {
        std::string t = NormaliseTime(text, hand);
        value = NormalisedHundredths(t);
        if (normalised)
            *normalised = std::move(t);
    } else if (!ReadUsualTime(text, value, hand)) {
        value = NormalisedHundredths(NormaliseTimeAs<ShortText>(text, hand));
    }
    if (hand && value % 10 != 0)
        value = value - value % 10 + 10;
    return value;
}

// What the field reader makes of a text: the measure (positive), or the message that refuses it
// and the text as the reader's steps had left it by then.
struct FieldReading {
    qint64 value = 0;
    bool english = false;
    int refusal = 0;
    Work text;
};

// The steps of the field reader on F, which holds the typed text: the message that refuses it,
// or 0 with the measure in F.
int ReadFieldSteps(FieldReading& f)
{
    const bool english = f.english;
    Work& text = f.text;

    // 1. one decimal point at most
    const qsizetype dotIdx = IndexOf(text, u'.');
    if (dotIdx >= 0 && IndexOf(text, u'.', dotIdx + 1) >= 0)
        return 3327;

    // 2. a single inch digit before the point gets its leading zero, an empty inch field "00"
    {
        const qsizetype dot = dotIdx + 1; // 1-based, 0 none
        const qsizetype dash = IndexOf(text, u'-') + 1;
        if (dot - dash == 2)
            Insert(text, dash, "0");
        else if (dot - dash == 1)
            Insert(text, dash, "00");
    }

    // 3. exactly two decimals
    const qsizetype dot = IndexOf(text, u'.');
    if (dot >= 0) {
        const qsizetype following = text.size() - dot - 1;
        if (following == 0)
            Append(text, "00");
        else if (following == 1)
            Append(text, IsDigit(text[dot + 1]) ? "0" : "00");
        else if (following >= 3)
            return 3327;
        // 4. the point goes
        text.remove(dot);
    }

    qsizetype dash = IndexOf(text, u'-');
    // Feet and inches on a metric event would be stored as centimetres of another scale.
    if (dash >= 0 && !english)
        return 3331;

    // 5. English with feet: the inches as four digits (whole inches, hundredths)
    if (english && dash >= 0) {
        const qsizetype after = text.size() - dash - 1;
        if (after == 0) {
            Append(text, "0000");
        } else if (after == 1) {
            Insert(text, dash + 1, "0");
            Append(text, "00");
        } else if (after == 2) {
            Append(text, "00");
        } else if (after == 3) {
            Append(text, "0");
        } else if (after > 4) {
            return 3327;
        }
    }

    // 6. limits
    if (!english) {
        if (LeadingDigits(View(text)) > 30000)
            return 3330;
    } else if (text.size() >= 4 && LeadingDigits(View(text).sliced(text.size() - 4, 2)) > 11) {
        return 3329;
    }

    // 7. English without a dash: the last four digits are the inches
    if (english && dash < 0) {
        if (text.size() < 5)
            return 3331;
        Insert(text, text.size() - 4, "-");
        dash = text.size() - 5;
    }

    // 8. the value
    if (dash < 0) {
        f.value = LeadingDigits(View(text));
        return 0;
    }
    const qint64 feet = LeadingDigits(View(text).first(dash));
    const qint64 r = LeadingDigits(View(text).sliced(dash + 1));
    // The feet are checked before they are multiplied: a long run of digits would overflow.
    if (feet > std::numeric_limits<qint32>::max() / 1200)
        return 3331;
    f.value = feet * 1200 + (r - r % 25);
    if (f.value > std::numeric_limits<qint32>::max())
        return 3331;
    return 0;
}

// One named result on every path, so that the working copy is never copied on the way out.
FieldReading ReadField(QStringView typed, bool english)
{
    FieldReading f;
    f.english = english;
    f.text.append(reinterpret_cast<const char16_t*>(typed.utf16()), typed.size());
    f.refusal = ReadFieldSteps(f);
    return f;
}

// Combined-event points: only the digits count (DIGITS gets them). TOOMANY when there are more
// than a score holds; the mark is then 0.
qint32 ReadPoints(QStringView text, bool& tooMany, Work* digitsOut = nullptr)
{
    Work digits;
    for (QChar c : text)
        if (IsDigit(c.unicode()))
            digits.append(c.unicode());
    if (digitsOut)
        *digitsOut = digits;
    const qint64 points = LeadingDigits(View(digits));
    tooMany = points > std::numeric_limits<qint32>::max() / 100;
    return tooMany ? 0 : -static_cast<qint32>(points * 100);
}

bool IsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 128)
            return false;
    return true;
}

// TEXT becomes SHOWN. Nothing is written when they are alike, and a text of its own with room
// is written in place: reading a mark allocates only for a display text that must grow.
bool SameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void Rewrite(QString& text, QStringView shown)
{
    if (SameText(text, shown))
        return;
    if (text.isDetached() && text.capacity() >= shown.size()) {
        text.resize(shown.size());
        std::copy(shown.begin(), shown.end(), text.begin());
        return;
    }
    text = shown.toString();
}

// C in upper case when it is ASCII; any other character is left as the general rules made it.
QChar AsciiUpper(QChar c)
{
    return c.unicode() < 128 ? UpperCase(c) : c;
}

// The part of TEXT from FROM, COUNT long, its ASCII letters in upper case.
QString UpperAscii(const QString& text, qsizetype from, qsizetype count)
{
    QString out = text.mid(from, count);
    for (QChar& c : out)
        c = AsciiUpper(c);
    return out;
}

// TEXT becomes its part from FROM, COUNT long, its ASCII letters in upper case.
void RewriteUpper(QString& text, qsizetype from, qsizetype count)
{
    // The common case: the whole text, typed in upper case already.
    if (from == 0 && count == text.size()
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }))
        return;
    Work part;
    for (qsizetype i = from; i < from + count; ++i)
        part.append(AsciiUpper(text.at(i)).unicode());
    Rewrite(text, View(part));
}

const char* EnglishMessage(int id)
{
    switch (id) {
    case 1797: return "Invalid Mark";
    case 3324: return "Misplaced period.";
    case 3325: return "Unclear Mark format";
    case 3326: return "Invalid Time";
    case 3329: return "Inches cannot exceed 11 !";
    case 3330: return "Maximum permitted is 300 meters !";
    default: return "Invalid measurement !";
    }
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
    std::string t;
    const qint32 value = TimeHundredths(text, &t);
    text = QString::fromLatin1(t);
    return value;
}

qint32 PointsMark(QString& text)
{
    Work digits;
    bool tooMany = false;
    const qint32 points = ReadPoints(text, tooMany, &digits);
    text = View(digits).toString();
    if (tooMany)
        Refuse(1797, "Invalid Mark");
    return points;
}

qint32 FieldMark(QString& text, const QString& unit)
{
    const FieldReading f = ReadField(text, unit == QLatin1String("E"));
    if (f.refusal != 0) {
        text = View(f.text).toString();
        if (f.refusal == 3327)
            RefuseUnclear(text);
        else
            Refuse(f.refusal, EnglishMessage(f.refusal));
        return 0;
    }
    text = f.english ? FormatEnglish(static_cast<qint32>(f.value), false) : FormatMetric(static_cast<qint32>(f.value));
    return -static_cast<qint32>(f.value);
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

MarkReading ReadMark(QStringView typed, int event, qint32 distance, QChar unit)
{
    MarkReading r;
    qsizetype from = 0;
    qsizetype to = typed.size();
    while (from < to && typed[from].isSpace())
        ++from;
    while (to > from && typed[to - 1].isSpace())
        --to;
    if (from == to)
        return r;
    const auto up = [&](qsizetype i) { return UpperCase(typed[i]); };

    if (typed[from] == QLatin1Char('.') && !(event == kEventHighJump && unit == QLatin1Char('M'))) {
        r.refusal = 3324;
        return r;
    }

    // status words, in this order ("DN" before "N")
    bool dn = false, n = false, q = false, f = false, sc = false;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = up(i);
        if (c == QLatin1Char('N')) {
            n = true;
            dn = dn || (i > from && up(i - 1) == QLatin1Char('D'));
        }
        q = q || c == QLatin1Char('Q');
        f = f || c == QLatin1Char('F');
        sc = sc || c == QLatin1Char('S');
    }
    r.status = dn ? 5 : n ? 4 : q ? 1 : f ? 2 : sc ? 3 : 0;
    if (r.status != 0) {
        r.accepted = true;
        return r;
    }

    if (up(from) == QLatin1Char('X')) {
        r.exhibition = true;
        ++from;
    }
    r.bodyFrom = from;
    r.bodyLength = to - from;
    if (r.exhibition && from == to) {
        r.markSet = true;
        return r;
    }
    const QChar last = up(to - 1);
    if (last == QLatin1Char('M') || last == QLatin1Char('E') || last == QLatin1Char('"')) {
        r.suffix = last == QLatin1Char('M') ? QLatin1Char('M') : QLatin1Char('E');
        r.bodyLength = --to - from;
    }
    const QStringView body = typed.sliced(from, to - from);

    Work clean;
    int separators = 0;
    for (QChar c : body) {
        const char16_t u = c.unicode();
        if (IsDigit(u) || u == u'.' || u == u':' || u == u'h' || u == u'H') {
            clean.append(u);
        } else if (u == u'-' || u == u'\'') {
            clean.append(u'-');
            ++separators;
        } else if (u != u' ') {
            r.refusal = 1797;
            return r;
        }
    }
    if (separators > 1) {
        r.refusal = 3325;
        return r;
    }

    r.markSet = true;
    if (distance != 0) {
        if (distance > 0 && body.size() < 3) {
            r.refusal = 3326;
            return r;
        }
        const bool hand = !body.isEmpty() && UpperCase(body.back()) == QLatin1Char('H');
        r.timing = hand ? QLatin1Char('H') : QLatin1Char('A');
        r.mark = TimeHundredths(body);
        r.refusal = r.mark < 100 ? 3326 : 0;
        r.accepted = r.refusal == 0;
        return r;
    }

    // field and combined events
    if (IsPointsEvent(event)) {
        bool tooMany = false;
        r.mark = ReadPoints(View(clean), tooMany);
        r.refusal = tooMany ? 1797 : 0;
    } else {
        const FieldReading field = ReadField(View(clean), (r.suffix.isNull() ? unit : r.suffix) == QLatin1Char('E'));
        r.mark = field.refusal != 0 ? 0 : -static_cast<qint32>(field.value);
        r.refusal = field.refusal;
    }
    r.accepted = r.mark != 0;
    return r;
}

bool ParseMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance, quint8& status, QString& timing,
               QString& unit)
{
    // An ASCII text is read where it stands and written only where its display form differs;
    // any other text takes the general case rules first.
    if (!IsAscii(text))
        text = text.trimmed().toUpper();
    // "M" or "E" alone gives the unit; anything else leaves it to the mark.
    const QChar given =
        unit.size() == 1 && (unit.at(0) == QLatin1Char('M') || unit.at(0) == QLatin1Char('E')) ? unit.at(0) : QChar();
    const MarkReading r = ReadMark(text, event, distance, given);
    if (r.status != 0) {
        status = r.status;
        text = ResultStatusText(r.status, event, distance);
        return true;
    }
    if (r.exhibition)
        exhibition = QStringLiteral("X");
    if (!r.suffix.isNull())
        unit = r.suffix == QLatin1Char('M') ? QStringLiteral("M") : QStringLiteral("E");
    if (r.markSet && r.bodyLength >= 0 && distance == 0 && !IsPointsEvent(event) && r.refusal != 0) {
        // The field reader's refusals show the text its steps made of the clean copy.
        const QString body = UpperAscii(text, r.bodyFrom, r.bodyLength);
        QString clean;
        for (QChar c : body)
            if (c != QLatin1Char(' '))
                clean += c == QLatin1Char('\'') ? QLatin1Char('-') : c;
        FieldMark(clean, unit);
        mark = 0;
        text = body;
        return false;
    }
    if (r.markSet)
        mark = r.mark;
    if (!r.timing.isNull()) {
        timing = r.timing == QLatin1Char('H') ? QStringLiteral("H") : QStringLiteral("A");
        char16_t shown[kTimeTextRoom];
        const qsizetype n = WriteTime(mark, shown);
        if (r.accepted && r.timing == QLatin1Char('H'))
            shown[n - 1] = u'h'; // a hand time's hundredths digit is always 0
        Rewrite(text, QStringView(shown, n));
    } else if (r.bodyLength >= 0) {
        RewriteUpper(text, r.bodyFrom, r.bodyLength);
    } else {
        qsizetype from = 0, to = text.size();
        while (from < to && text.at(from).isSpace())
            ++from;
        while (to > from && text.at(to - 1).isSpace())
            --to;
        RewriteUpper(text, from, to - from);
    }
    if (r.refusal != 0)
        Refuse(r.refusal, EnglishMessage(r.refusal));
    return r.accepted;
}

bool ParseEntryMark(QString& text, qint32& mark, QString& exhibition, int event, qint32 distance, quint8& status,
                    const QString& unit)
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
