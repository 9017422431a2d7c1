// The interchange loader and the record readers on any bytes: the loader accepts or refuses the
// file, every line it kept goes through the reader of its record code (also lines the loader
// would refuse, since a caller may skip the checks), and meet-event lines through their
// splitter and readers. Never a crash, never a read past a line.
#include "core/EventCodes.h"
#include "interchange/InterchangeFile.h"
#include "interchange/MeetEventFile.h"
#include "interchange/RecordParsers.h"
#include "interchange/TransferLines.h"
#include "platform/ui/TestHost.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

using namespace ks;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static ui::ScopedTestHost host;
    LoadEventCodeLetters();
    return 0;
}

namespace {

void ReadEveryLine(const InterchangeFile& file, bool entries)
{
    ImpRecords rec;
    ImpEvent checked; // the same lines read as the check pass reads them
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        const QString code = file.code(i);
        LoadCV3B1Rec(line, rec.meet);
        LoadCV3B2Rec(line, rec.meet);
        LoadCV3C1Rec(line, rec.team);
        LoadCV3C2Rec(line, rec.team);
        LoadCV3C3Rec(line, rec.team);
        LoadCV3C4Rec(line, rec.team);
        LoadCV3C7Rec(line, rec.team);
        LoadCV3CoachesRec(line, code, rec.coach);
        LoadCV3AthleteRec(line, code, rec.athlete, ParseOptions{true, entries});
        const ParseOutcome read = LoadCV3EventRec(line, code, rec.event, ParseOptions{false, entries});
        // The check pass finds the fault the full read finds, and keeps what the lines after it read.
        const ParseOutcome check = LoadCV3EventRec(line, code, checked, ParseOptions{.entries = entries, .checkOnly = true});
        if (check.reason != read.reason || check.field != read.field || checked.Event != rec.event.Event
            || checked.Distance != rec.event.Distance || checked.ComponentNo != rec.event.ComponentNo)
            __builtin_trap();
        LoadCV3RelayRec(line, code, rec.relay);
        CoachNamesOfLine(line);
        RecordTransferRow record;
        StandardTransferRow standard;
        StandardSetValues set;
        TransferDivision division;
        ReadRecordG1(line, record, division);
        ReadRecordG2(line, record);
        ReadStandardI1(line, standard, set, division);
    }
    LoadCV3C6Tails(file, 0, file.size(), rec.team);
    GetIndoorFlag(file);
    FileHasDivisionEvents(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {".TCL", ".REC", ".TXT"};
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    InterchangeFile file;
    file.setData(bytes);
    ReadEveryLine(file, data[0] & 0x10);
    CheckInterchangeLines(file, QLatin1String(extensions[data[0] % 3]), data[0] & 0x20, data[0] & 0x40);

    const QStringList lines = MeetEventFileLines(bytes);
    MeetEventMeet meet;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = GetEventFields(lines[i]);
        ValidEntryFileCheckSum(lines[i]);
        if (i == 0 || !ReadMeetEventMeet(fields, meet)) {
            MeetEventLine event;
            ReadMeetEventLine(fields, meet, event);
        }
        if (!fields.isEmpty())
            LowerDbVersion(fields[0], QStringLiteral("1.2Ka"));
    }
    return 0;
}
