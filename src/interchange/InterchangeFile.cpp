/*
 * Loads a fixed-width interchange file, splits it into lines without copying them, and tests it
 * before an import uses it. LoadTclFile calls LoadInterchangeFile, which reads the bytes and hands
 * them to CheckInterchangeLines; there the editor marks go first, then a ".TCL" header is tested
 * by TestFileType, then the further lines. The first failure ends the load and comes back as a
 * LoadOutcome; the testing functions show nothing themselves. TestFileType leaves its findings in
 * three globals, so these describe the last header tested and not a particular InterchangeFile.
 * The closing functions search a loaded file or store captions in the options table.
 */
#include "interchange/InterchangeFile.h"

#include <cstring>

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/EventCodes.h"
#include "data/DatabaseGlobals.h"
#include "interchange/CodePage1252.h"
#include "interchange/FileNumber.h"
#include "interchange/InterchangeLine.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <QFile>

#include <array>
#include <cmath>

namespace ks {

QString gFileTypeCode;
bool gFileHasEntries = false;
QString gFileCreator;

namespace {

// An empty line counts as blank, and so does one that holds just Ctrl-Z (0x1A), the old
// end-of-file mark.
bool IsBlankLine(QByteArrayView line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\x1A')
            return false;
    return true;
}

} // namespace

// Records an offset and a length for each line and leaves the bytes as they are. "A\r\nB" gives
// start 0, length 1 and start 3, length 1; two line ends in a row give a line of length 0. Views
// that line() gave out earlier are no longer valid after this call.
void InterchangeFile::setData(QByteArray data)
{
    data_ = std::move(data);
    starts_.clear();
    lengths_.clear();
    // About one line in 122 bytes: room for them all at once.
    starts_.reserve(std::size_t(data_.size() / 120 + 1));
    lengths_.reserve(std::size_t(data_.size() / 120 + 1));
    const qsizetype n = data_.size();
    const char* d = data_.constData();
    qsizetype start = 0;
    // The next CR and the next LF, each found by memchr and looked for again only once passed, so
    // a file of either line end alone is read in one pass. A line ends at CR LF, CR or LF.
    auto next = [&](char c, qsizetype from) {
        const auto* p = static_cast<const char*>(std::memchr(d + from, c, std::size_t(n - from)));
        return p ? qsizetype(p - d) : n;
    };
    qsizetype cr = next('\r', 0);
    qsizetype lf = next('\n', 0);
    while (start < n) {
        // A position behind start belongs to a line end already passed. Where no further CR or LF
        // exists the position is n, which is never behind start, so the rest of the file is not
        // searched again.
        if (cr < start)
            cr = next('\r', start);
        if (lf < start)
            lf = next('\n', start);
        const qsizetype end = qMin(cr, lf);
        if (end == n)
            break;
        starts_.push_back(start);
        lengths_.push_back(end - start);
        // CR LF is one line end, so both bytes are skipped; stepping over the CR alone would put
        // an empty line after each real one.
        start = (end == cr && lf == cr + 1) ? end + 2 : end + 1;
    }
    // The last line may lack a line end.
    if (start < n) {
        starts_.push_back(start);
        lengths_.push_back(n - start);
    }
}

bool InterchangeFile::read(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    setData(f.readAll());
    return true;
}

QByteArrayView InterchangeFile::line(qsizetype i) const
{
    return QByteArrayView(data_.constData() + starts_[std::size_t(i)], lengths_[std::size_t(i)]);
}

QString InterchangeFile::text(qsizetype i) const
{
    return FromCp1252(line(i));
}

QString InterchangeFile::code(qsizetype i) const
{
    // A letter and a digit, as every record code is: one text kept for each, so that asking a
    // line's code (each pass asks every line's) makes no text.
    static const std::array<QString, 26 * 10> kCodes = [] {
        std::array<QString, 26 * 10> codes;
        for (int k = 0; k < 26 * 10; ++k) {
            const QChar pair[2] = {QChar(u'A' + k / 10), QChar(u'0' + k % 10)};
            codes[std::size_t(k)] = QString(pair, 2);
        }
        return codes;
    }();
    // "B2" finds entry 1 * 10 + 2 = 12, which was built from 'A' + 1 and '0' + 2. Short lines and
    // other codes take the slower way through ColumnsText.
    const QByteArrayView l = line(i);
    if (l.size() >= 2 && l[0] >= 'A' && l[0] <= 'Z' && l[1] >= '0' && l[1] <= '9')
        return kCodes[std::size_t((l[0] - 'A') * 10 + (l[1] - '0'))];
    return ColumnsText(l, 1, 2);
}

bool InterchangeFile::codeIs(qsizetype i, const char* code) const
{
    return line(i).startsWith(QByteArrayView(code));
}

// Changes offsets and lengths only; data_ keeps the marks. It must run before the line tests: a
// byte-order mark would shift the header's columns by three, and a Ctrl-Z would make a last line
// of 120 columns 121 long.
void InterchangeFile::dropEditorMarks()
{
    if (isEmpty())
        return;
    if (QByteArrayView(data_).first(lengths_[0]).startsWith("\xEF\xBB\xBF")) {
        starts_[0] += 3;
        lengths_[0] -= 3;
    }
    // Comes after the byte-order mark is cut, so a file that holds nothing else ends up with no
    // lines.
    while (!isEmpty() && IsBlankLine(line(size() - 1))) {
        starts_.pop_back();
        lengths_.pop_back();
    }
    if (isEmpty())
        return;
    // The last line now holds at least one character other than a blank, tab or Ctrl-Z, so the
    // loop stops before the line is used up.
    qsizetype& last = lengths_.back();
    while (last > 0 && data_[starts_.back() + last - 1] == '\x1A')
        --last;
}

// An N at or above size() changes nothing, so no lines are ever added here.
void InterchangeFile::truncate(qsizetype n)
{
    if (n < size()) {
        starts_.resize(std::size_t(n));
        lengths_.resize(std::size_t(n));
    }
}

void InterchangeFile::clear()
{
    data_.clear();
    starts_.clear();
    lengths_.clear();
}

namespace {

QString NotACandidate(int id, const char* english)
{
    return QStringLiteral("This file contains ") + GetLocalText(id, QLatin1String(english))
           + QStringLiteral(" and is not a candidate for import.");
}

// "KS" in columns 55-56 is this program whatever the organisation name holds; otherwise "DV"
// anywhere in columns 45-58 names the meet program.
QString CreatorOf(QByteArrayView header)
{
    if (ColumnsText(header, 55, 56) == QLatin1String("KS"))
        return QStringLiteral("KS");
    return ColumnsText(header, 45, 58).contains(QLatin1String("DV")) ? QStringLiteral("DV") : QStringLiteral("KS");
}

} // namespace

// Types 1 and 2 are entries, but only 1 depends on allowEntries; 8 is records and depends on
// allowRecords; 3, 5, 7 and 11 are accepted as they are, and the rest is refused. The type code
// and the entries flag are set before the decision, so they change on a refusal too.
LoadOutcome TestFileType(QByteArrayView header, bool allowEntries, bool allowRecords)
{
    const QString typeText = ColumnsText(header, 3, 4);
    gFileTypeCode = typeText;
    gFileHasEntries = false;
    const FileNumber number = ReadFileNumber(typeText);
    // Without digits the type is -1, which matches no case and is refused as unknown contents.
    const int type = number.digits ? int(*ScaledValue(number, 0)) : -1;
    LoadOutcome refused{LoadFault::FileType, QString(), 0};
    switch (type) {
    case 1:
        if (!allowEntries) {
            refused.message = NotACandidate(8, "Meet Entries");
            return refused;
        }
        [[fallthrough]];
    case 2:
        gFileHasEntries = true;
        gFileCreator = QStringLiteral("KS");
        return {};
    case 8:
        // Set before the refusal, so the creator is known even when records are not allowed here.
        gFileCreator = CreatorOf(header);
        if (!allowRecords) {
            refused.message = QStringLiteral("This file contains ")
                              + GetLocalText(3034, QStringLiteral("Records.  Import it from the Records Menu."));
            return refused;
        }
        return {};
    case 3:
    case 5:
    case 7:
    case 11: gFileCreator = CreatorOf(header); return {};
    case 4:
    case 6:
    case 9:
    case 10: refused.message = NotACandidate(3035, "Dorvale specific Merge Results "); return refused;
    default: refused.message = NotACandidate(3037, "UNKNOWN contents "); return refused;
    }
}

// The size counts bytes, one for each character in Windows-1252. MESSAGE is written only on a
// failure.
bool LineHasLength(QByteArrayView line, int length, QString* message)
{
    if (line.size() == length)
        return true;
    if (message)
        *message = GetLocalText(3030, QStringLiteral("Line length error. Line length should be ")) + QString::number(length)
                   + GetLocalText(3031, QStringLiteral(". Found ")) + QString::number(line.size());
    return false;
}

// A shorter line fails before its last columns are looked at. The sum is compared with its leading
// zero: 7 must stand in the file as "07", since 7 / 10 gives '0' and 7 % 10 gives '7'.
bool CheckLineChecksum(QByteArrayView line)
{
    if (line.size() < InterchangeLine::kColumns)
        return false;
    // Compared as digits: no text is made for each of a large file's lines.
    const int value = LineChecksumValue(line, InterchangeLine::kColumns - 4);
    return line[InterchangeLine::kColumns - 2] == char('0' + value / 10)
           && line[InterchangeLine::kColumns - 1] == char('0' + value % 10);
}

LoadOutcome CheckInterchangeLines(InterchangeFile& file, const QString& extension, bool allowEntries, bool allowRecords)
{
    file.dropEditorMarks();
    if (file.isEmpty())
        return {LoadFault::Unreadable,
                GetLocalText(3039, QStringLiteral("Error reading file; ")) + QStringLiteral("the file holds no line."), 0};
    const bool tcl = extension == QLatin1String(".TCL");
    const bool checked = tcl || extension == QLatin1String(".REC");
    if (tcl) {
        LoadOutcome type = TestFileType(file.line(0), allowEntries, allowRecords);
        if (!type.ok()) {
            file.truncate(1);
            return type;
        }
    }
    // Starts at 1: the header gets no length or checksum test, only the type test above for
    // ".TCL".
    for (qsizetype i = 1; i < file.size(); ++i) {
        // Set up as a length failure, since that test runs first; a line of the right length with
        // a wrong sum turns it into a checksum failure below.
        LoadOutcome failed{LoadFault::LineLength, QString(), i};
        if (LineHasLength(file.line(i), InterchangeLine::kColumns, &failed.message)) {
            if (!checked || CheckLineChecksum(file.line(i)))
                continue;
            failed.fault = LoadFault::Checksum;
            failed.message =
                QStringLiteral("This file's Integrity has been compromised - please request another copy of the file.");
        }
        file.truncate(i + 1);
        return failed;
    }
    return {};
}

LoadOutcome LoadInterchangeFile(InterchangeFile& file, const QString& path, const QString& extension, bool allowEntries,
                                bool allowRecords)
{
    QString error;
    if (!file.read(path, &error)) {
        // A failed read() leaves the lines of an earlier file in place; without this the caller
        // could go on with them.
        file.clear();
        return {LoadFault::Unreadable, GetLocalText(3039, QStringLiteral("Error reading file; ")) + error, 0};
    }
    return CheckInterchangeLines(file, extension, allowEntries, allowRecords);
}

void ShowLoadFailure(const LoadOutcome& outcome)
{
    if (outcome.fault == LoadFault::LineLength)
        ShowProgramError(outcome.message);
    else
        ui::MsgBox(outcome.message, ui::vbOKOnly);
}

bool LoadTclFile(const StatusText& status, const QString& path, InterchangeFile& file, const QString& extension,
                 bool allowEntries, bool allowRecords)
{
    // Calling an empty std::function throws, hence the test here and below.
    if (status)
        status(GetLocalText(3038, QStringLiteral("Initial File Check... ")));
    LoadOutcome outcome;
    {
        // The inner block ends the life of this object before ShowLoadFailure opens a box and
        // waits for the user.
        const ui::BusyCursor busy;
        outcome = LoadInterchangeFile(file, path, extension, allowEntries, allowRecords);
    }
    if (status)
        status(QString());
    if (!outcome.ok())
        ShowLoadFailure(outcome);
    return outcome.ok();
}

// Also sets the header globals through TestFileType, so a caller can read them afterwards.
bool CheckFileType(QByteArrayView header, bool allowEntries, bool allowRecords)
{
    const LoadOutcome outcome = TestFileType(header, allowEntries, allowRecords);
    if (!outcome.ok())
        ui::MsgBox(outcome.message, ui::vbOKOnly);
    return outcome.ok();
}

bool CheckLineLength(QByteArrayView line, int length)
{
    QString message;
    if (LineHasLength(line, length, &message))
        return true;
    ShowProgramError(message);
    return false;
}

// A B2 line with a blank in column 59 is passed over and the search goes on; an empty result means
// that no B2 line had a letter there.
QString GetIndoorFlag(const InterchangeFile& file)
{
    for (qsizetype i = 0; i < file.size(); ++i)
        if (file.code(i) == QLatin1String("B2")) {
            const QString venue = ColumnsText(file.line(i), 59, 59);
            if (!venue.trimmed().isEmpty())
                return venue;
        }
    return QString();
}

// Stops at the first match. Only the exact text "099" stands for no division, so a blank field
// counts as one.
bool FileHasDivisionEvents(const InterchangeFile& file)
{
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QString code = file.code(i);
        if ((code == QLatin1String("E1") || code == QLatin1String("F1"))
            && ColumnsText(file.line(i), 28, 30) != QLatin1String("099"))
            return true;
    }
    return false;
}

// The captions are treated as a set: a single one already stored keeps all three from being
// overwritten, and when they are stored the empty ones are written too.
bool CopyCustomPrompts(const QString& prompt1, const QString& prompt2, const QString& prompt3)
{
    if (prompt1.isEmpty() && prompt2.isEmpty() && prompt3.isEmpty())
        return false;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable);
    const QStringList fields = {QStringLiteral("CusPrompt1"), QStringLiteral("CusPrompt2"), QStringLiteral("CusPrompt3")};
    // False from the start when the table has no row; the && below then keeps the fields from
    // being read, and nothing is stored.
    bool empty = !rs.Eof();
    for (const QString& f : fields)
        empty = empty && rs.Value(f).nzString().isEmpty();
    if (empty) {
        rs.Edit();
        rs.SetValue(fields[0], prompt1);
        rs.SetValue(fields[1], prompt2);
        rs.SetValue(fields[2], prompt3);
        rs.Update();
    }
    rs.Close();
    return empty;
}

} // namespace ks
