/*
 * Loads a roster file and accepts it only when its lines have the right length and checksum and,
 * for the interchange extension, when the header names a known creator and the roster type. The
 * loading and testing steps hand back a LoadOutcome, and thin wrappers for the dialog show a
 * failure and reduce it to true or false. A passed header test leaves the type, the entries flag
 * and the creator in globals.
 */
#include "interchange/SwimRosterFile.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "interchange/InterchangeLine.h"
#include "interchange/FileNumber.h"
#include "interchange/RecordLayouts.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"

namespace ks {

QString SwimLineChecksum(QByteArrayView first128)
{
    // The sum itself counts only the columns before its own two.
    return ChecksumOfLine(first128, kSwimLineColumns);
}

bool CheckSwimLineChecksum(QByteArrayView line)
{
    // The length is tested first because columns 129 and 130 are read next; a shorter line fails
    // without being summed.
    return line.size() >= kSwimLineColumns && SwimLineChecksum(line) == ColumnsText(line, kSwimLineColumns - 1, kSwimLineColumns);
}

QString SwimCreatorName(int which)
{
    static const char* const keys[] = {"SwimCreator", "SwimCreatorShort", "SwimCreatorLong"};
    static const char* const defaults[] = {"Corvane", "", ""};
    // An index out of range is pulled to the nearest entry, so 5 reads the third name.
    which = qBound(0, which, 2);
    return sys::GetSetting(QLatin1String(kSettingsAppName), QStringLiteral("Interchange"), QLatin1String(keys[which]),
                           QLatin1String(defaults[which]));
}

LoadOutcome TestSwimHeader(QByteArrayView header)
{
    const QString maker = SwimCreatorName(0);
    const QString shortName = SwimCreatorName(1);
    const QString longName = SwimCreatorName(2);
    // One match of the three is enough. The sizes are the widths of the compared columns, 8 for 30
    // to 37 and 11 for 30 to 40, so a name of another length never matches.
    const bool accepted = (!maker.isEmpty() && ColumnsText(header, 30, 44).trimmed() == maker)
                          || (shortName.size() == 8 && ColumnsText(header, 30, 37) == shortName)
                          || (longName.size() == 11 && ColumnsText(header, 30, 40) == longName);
    if (!accepted)
        return {LoadFault::FileType, GetLocalText(6259, QStringLiteral("Not a Corvane created .CV3 file !")), 0};
    // The globals change from here on: a wrong type is refused with gFileTypeCode already
    // replaced, while an unknown creator leaves them as they were.
    gFileTypeCode = ColumnsText(header, 3, 4);
    gFileHasEntries = false;
    if (WholeNumberOf(gFileTypeCode) != 3 || gFileTypeCode.trimmed().isEmpty())
        return {LoadFault::FileType,
                GetLocalText(6258, QStringLiteral("This file does not contain a Swimming Roster File and is not a "
                                                  "candidate for import.")),
                0};
    // DV may stand anywhere in columns 45 to 58 and goes before the exact test for SportsHV.
    if (ColumnsText(header, 45, 58).contains(QLatin1String("DV")))
        gFileCreator = QStringLiteral("DV");
    else if (ColumnsText(header, 45, 52) == QLatin1String("SportsHV"))
        gFileCreator = QStringLiteral("HV");
    else
        gFileCreator = QStringLiteral("KS");
    return {};
}

LoadOutcome CheckSwimRosterLines(InterchangeFile& file, const QString& extension)
{
    if (file.isEmpty())
        return {LoadFault::Unreadable,
                GetLocalText(4435, QStringLiteral("Error reading file; ")) + QStringLiteral("the file holds no line."), 0};
    if (extension == QLatin1String(".TCL")) {
        LoadOutcome header = TestSwimHeader(file.line(0));
        if (!header.ok()) {
            file.truncate(1);
            return header;
        }
    }
    for (qsizetype i = 1; i < file.size(); ++i) {
        LoadOutcome failed{LoadFault::LineLength, QString(), i};
        if (LineHasLength(file.line(i), kSwimLineColumns, &failed.message)) {
            if (CheckSwimLineChecksum(file.line(i)))
                continue;
            failed.fault = LoadFault::Checksum;
            failed.message = GetLocalText(
                6257, QStringLiteral("This file's Integrity has been compromised - please request another copy of the file."));
        }
        // The failing line stays as the last one: a fault at index 5 leaves 6 lines.
        file.truncate(i + 1);
        return failed;
    }
    return {};
}

LoadOutcome LoadSwimRosterFile(InterchangeFile& file, const QString& path, const QString& extension)
{
    QString error;
    if (!file.read(path, &error)) {
        file.clear();
        return {LoadFault::Unreadable, GetLocalText(4435, QStringLiteral("Error reading file; ")) + error, 0};
    }
    return CheckSwimRosterLines(file, extension);
}

bool ReadSwimRosterFile(const QString& path, InterchangeFile& file, const QString& extension)
{
    LoadOutcome outcome;
    {
        // The busy cursor ends with this block, before a message box waits for the user.
        const ui::BusyCursor busy;
        outcome = LoadSwimRosterFile(file, path, extension);
    }
    if (!outcome.ok())
        ShowLoadFailure(outcome);
    return outcome.ok();
}

bool CheckSwimHeader(QByteArrayView header)
{
    const LoadOutcome outcome = TestSwimHeader(header);
    if (!outcome.ok())
        ui::MsgBox(outcome.message, ui::vbOKOnly);
    return outcome.ok();
}

} // namespace ks
