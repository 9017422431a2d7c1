// kstcl dump|check|seal FILE...: interchange files seen through the program's own tables.
//   dump   every line by its record type's fields: name, columns and the text they hold
//   check  the loader's tests (by the extension: .TCL type and checksums, .REC checksums, .CV3
//          the roster's own), then every record line through its reader; a bad line by its index
//   seal   writes the checksum of every line after the header (and the check field of a .ev1
//          meet line), for fixtures made by hand
#include "../common/ToolArgs.h"
#include "base/LocalText.h"
#include "core/EventCodes.h"
#include "interchange/CodePage1252.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetEventFile.h"
#include "interchange/RecordLayouts.h"
#include "interchange/RecordParsers.h"
#include "interchange/SwimRosterFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace ks;

namespace {

// Runs one of three commands over each file named and combines their results into the exit status.
// Dump and Check load the file into an InterchangeFile and only print, while Seal writes its
// result back over the same path. The extension, compared in upper case, decides which layouts,
// loader and line width apply. Results and file errors go to standard output through one UTF-8
// writer.
void Out(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

QString Extension(const QString& path)
{
    // Takes what follows the last dot and upper-cases it, so "meet.cv3" and "MEET.CV3" both give
    // ".CV3". A name without a suffix gives a bare ".", which matches none of the extensions
    // tested here.
    return QLatin1Char('.') + QFileInfo(path).suffix().toUpper();
}

bool ReadFile(const QString& path, InterchangeFile& file)
{
    QString error;
    if (!file.read(path, &error)) {
        Out(path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

int Dump(const QString& path)
{
    InterchangeFile file;
    if (!ReadFile(path, file))
        return 1;
    Out(QStringLiteral("== %1: %2 lines").arg(path).arg(file.size()));
    const bool swimming = Extension(path) == QLatin1String(".CV3");
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QString code = file.code(i);
        // clang-format off
        const RecordLayout* layout = i == 0 ? FindLayout(QStringLiteral("A1")) : swimming ? FindSwimLayout(code) : FindLayout(code);
        Out(QStringLiteral("%1 %2 (%3) %4 columns").arg(i).arg(code,
            layout ? QString::fromLatin1(layout->what.data(), qsizetype(layout->what.size())) : QStringLiteral("no table"))
                // clang-format on
                .arg(file.line(i).size()));
        // A line whose code has no layout still gets its heading, marked "no table", so unknown
        // records stay visible in the dump.
        if (!layout)
            continue;
        // The name is padded to 18 characters on the left and the column numbers to 3 so that the
        // fields line up. The brackets make leading and trailing blanks in the column text
        // visible.
        for (const LineField& f : layout->fields)
            Out(QStringLiteral("    %1 %2-%3 [%4]")
                    .arg(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())), -18)
                    .arg(f.first, 3)
                    .arg(f.last, -3)
                    .arg(ColumnsText(file.line(i), f.first, f.last)));
    }
    return 0;
}

// Every record line through its reader, as an import would walk the file.
int ParseAll(const InterchangeFile& file)
{
    int bad = 0;
    // One set of records serves the whole walk, and each reader fills the part for its own record
    // type.
    ImpRecords rec;
    for (qsizetype i = 1; i < file.size(); ++i) {
        const QString code = file.code(i);
        // Made anew for each line, so a failure cannot carry over to the next one. Codes other
        // than B1 and those starting with D, E or F go to no reader and keep this default.
        ParseOutcome out;
        if (code == QLatin1String("B1"))
            out = LoadCV3B1Rec(file.line(i), rec.meet);
        else if (code.startsWith(QLatin1Char('D')))
            out = LoadCV3AthleteRec(file.line(i), code, rec.athlete);
        else if (code.startsWith(QLatin1Char('E')))
            out = LoadCV3EventRec(file.line(i), code, rec.event, ParseOptions{false, gFileHasEntries});
        else if (code.startsWith(QLatin1Char('F')))
            out = LoadCV3RelayRec(file.line(i), code, rec.relay);
        if (!out.ok()) {
            Out(QStringLiteral("line %1 (%2): %3").arg(i).arg(code, out.text()));
            ++bad;
        }
    }
    return bad;
}

// Works in two stages: the loader's tests stop at the first failure and report its line, while
// ParseAll goes on past bad lines and counts them. The second stage is left out for .CV3, whose
// count is fixed at 0.
int Check(const QString& path)
{
    InterchangeFile file;
    const QString ext = Extension(path);
    const LoadOutcome out =
        ext == QLatin1String(".CV3") ? LoadSwimRosterFile(file, path, ext) : LoadInterchangeFile(file, path, ext, true, true);
    if (!out.ok()) {
        Out(QStringLiteral("%1: line %2: %3").arg(path).arg(out.line).arg(out.message));
        return 1;
    }
    const int bad = ext == QLatin1String(".CV3") ? 0 : ParseAll(file);
    Out(QStringLiteral("%1: %2 lines, %3")
            .arg(path)
            .arg(file.size())
            .arg(bad ? QStringLiteral("%1 malformed").arg(bad) : QStringLiteral("ok")));
    return bad ? 1 : 0;
}

int SealMeetEvents(const QString& path, QByteArray bytes)
{
    // The meet line ends at the first carriage return; without one, the whole content is taken as
    // the meet line.
    const qsizetype end = bytes.indexOf('\r') >= 0 ? bytes.indexOf('\r') : bytes.size();
    QString meet = FromCp1252(bytes.left(end));
    const qsizetype last = meet.lastIndexOf(QLatin1Char(';'));
    // The check field lies between the last two semicolons. The test for last > 0 matters because
    // a start of -1 means the end of the string to lastIndexOf, which would find the same
    // semicolon again.
    const qsizetype opening = last > 0 ? meet.lastIndexOf(QLatin1Char(';'), last - 1) : -1;
    if (opening < 0) {
        Out(path + QStringLiteral(": the meet line has no check field"));
        return 1;
    }
    // For "x;y;17;" the opening semicolon is at 3 and the last at 6: the check is computed over
    // "x;y;", replaces 17, and the final ";" is put back. The old value takes no part in the
    // computation.
    meet = meet.left(opening + 1) + EntryFileCheckField(meet.left(opening + 1)) + meet.mid(last);
    // Only the meet line is decoded and encoded again; the bytes after it are written back as they
    // were read.
    bytes = ToCp1252(meet) + bytes.mid(end);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? 0 : 1;
}

int Seal(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        Out(path + QStringLiteral(": ") + in.errorString());
        return 1;
    }
    // The whole file is held in memory because the same path is later opened for writing, which
    // empties it.
    QByteArray bytes = in.readAll();
    in.close();
    const QString ext = Extension(path);
    if (ext == QLatin1String(".EV1"))
        return SealMeetEvents(path, bytes);
    const int columns = ext == QLatin1String(".CV3") ? kSwimLineColumns : InterchangeLine::kColumns;
    InterchangeFile file;
    file.setData(bytes);
    // The header is copied as it is, with its line end added and no checksum. An empty file stays
    // empty.
    QByteArray out = file.isEmpty() ? QByteArray() : file.line(0).toByteArray() + "\r\n";
    for (qsizetype i = 1; i < file.size(); ++i) {
        InterchangeLine line = InterchangeLine::FromBytes(file.line(i), columns);
        out += line.closed();
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
        Out(path + QStringLiteral(": ") + f.errorString());
        return 1;
    }
    Out(QStringLiteral("%1: %2 lines sealed").arg(path).arg(file.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* const usage = "usage: kstcl dump|check|seal FILE...\n"
                              "  dump   shows each line of FILE field by field\n"
                              "  check  runs the loader's tests and every record reader over FILE\n"
                              "  seal   writes the check values of FILE made by hand\n";
    QStringList args = app.arguments().mid(1);
    if (const auto rc = ks::tools::CheckToolArgs(args, "kstcl", usage))
        return *rc;
    args.removeAll(QStringLiteral("--"));
    if (args.size() < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    InitLocalText();
    LoadEventCodeLetters();
    // The three commands share one signature, so a new one needs only its function and another
    // branch below. A name that matches none leaves the pointer null and ends with status 2 before
    // any file is touched.
    int (*command)(const QString&) = nullptr;
    if (args[0] == QLatin1String("dump"))
        command = Dump;
    else if (args[0] == QLatin1String("check"))
        command = Check;
    else if (args[0] == QLatin1String("seal"))
        command = Seal;
    if (!command) {
        Out(QStringLiteral("kstcl: unknown command ") + args[0]);
        return 2;
    }
    int rc = 0;
    // Every file is processed even after a failure, and a nonzero result sticks: 0, 1, 0 gives 1.
    for (const QString& path : args.mid(1))
        rc |= command(path);
    return rc;
}
