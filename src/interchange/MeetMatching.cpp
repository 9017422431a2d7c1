/*
 * Settles which stored meet a meet line of an import file stands for, or adds one. There are two
 * ways through: DecideMeetRec puts the questions and writes no meet, and StoreMeetDecision later
 * carries the answer out; ProcessMeetRec does both at once. Both fill in a missing name or date
 * first, apply the date window, look for the same name and start date, and only then ask about a
 * meet of the same day. A stored or added meet ends up as the current row of gRsMeet, where the
 * later matching of results reads its key.
 */
#include "interchange/MeetMatching.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/TeamDatabaseState.h"
#include "interchange/FileDates.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RunQuestions.h"
#include "interchange/RecordParsers.h"

namespace ks {

// The number the next nameless meet gets: the first is MEET0, the second MEET1. It is not set back
// here, so the names stay apart as long as the count is left alone.
int gNamelessMeetCount = 0;

namespace {

bool MissingDate(const QDate& d)
{
    return !d.isValid() || d == ZeroDate() || d == gNoDate;
}

// The name and the start date the meet is stored under.
void FillNameAndDate(ImpMeet& m, MatchQuestions& questions, ImportLog& log)
{
    // Trimmed before the test, so a name of blanks counts as none, and the look-ups compare the
    // name in the form it is stored in.
    m.MeetName = m.MeetName.trimmed();
    if (m.MeetName.isEmpty()) {
        const QString name = QStringLiteral("MEET") + QString::number(gNamelessMeetCount);
        questions.meetNotice(GetLocalText(3151, QStringLiteral("There is no name for one of the meets you are trying to import."))
                             + QLatin1Char('\n') + GetLocalText(3152, QStringLiteral("It will be given the name MEET"))
                             + QString::number(gNamelessMeetCount));
        m.MeetName = name;
        ++gNamelessMeetCount;
    }
    if (MissingDate(m.StartDate)) {
        log.write(GetLocalText(3153, QStringLiteral("There is no start date found for meet: ")) + m.MeetName);
        log.write(
            GetLocalText(3154, QStringLiteral("It will be given the date of 01/01/2000. You will need to edit the start date.")));
        log.write(QString());
        // Set before the window test and the look-ups, so an undated meet is treated as one of
        // that day: a From Date in 2010 leaves it out.
        m.StartDate = QDate(2000, 1, 1);
    }
}

// True when the date window leaves the meet out; the user is told.
bool OutsideDateWindow(const ImpMeet& m, const ImportOptions& o, MatchQuestions& questions)
{
    // Both limits belong to the window: a meet starting on the From Date or the Thru Date itself
    // is kept. An empty text at the end means the meet is inside.
    QString text;
    if (o.UseFromDate && m.StartDate < o.FromDate)
        text = GetLocalText(3155, QStringLiteral("Skipping ")) + m.MeetName
               + GetLocalText(3156, QStringLiteral(" because From Date:")) + FormatDateMDY(o.FromDate)
               + GetLocalText(3157, QStringLiteral(" > Meet Start Date:")) + FormatDateMDY(m.StartDate);
    else if (o.UseThruDate && m.StartDate > o.ThruDate)
        text = GetLocalText(3155, QStringLiteral("Skipping ")) + m.MeetName
               + GetLocalText(3158, QStringLiteral(" because Thru Date:")) + FormatDateMDY(o.ThruDate)
               + GetLocalText(3139, QStringLiteral(" < Meet Start Date:")) + FormatDateMDY(m.StartDate);
    if (text.isEmpty())
        return false;
    questions.meetNotice(text);
    return true;
}

} // namespace

QString SameMeetQuestion(const ImpMeet& meet, const QString& storedName)
{
    return GetLocalText(3010, QStringLiteral("There is already an existing meet with start date of: "))
           + FormatDateMDY(meet.StartDate) + GetLocalText(3011, QStringLiteral("  named: ")) + storedName + QLatin1Char('\n')
           + GetLocalText(3012, QStringLiteral("Would you like to treat this meet, ")) + meet.MeetName
           + GetLocalText(3013, QStringLiteral(" and ")) + storedName.trimmed()
           + GetLocalText(3014, QStringLiteral(" as the same meet?"));
}

namespace {

// Adds M; true when it groups by age divisions.
bool AddMeet(ImpMeet& m, const InterchangeFile& file, const NewMeetChoices& choices)
{
    // No grouping becomes "O". "D" is kept only when the file really has division events;
    // otherwise it becomes "O" too, and the result is false.
    QString groups = m.AgeGroups.trimmed();
    if (groups.isEmpty())
        groups = QStringLiteral("O");
    bool bracket = false;
    if (groups == QLatin1String("D")) {
        bracket = FileHasDivisionEvents(file);
        if (!bracket)
            groups = QStringLiteral("O");
    }
    // Written back so that the caller's meet shows the grouping that is stored, not the one in the
    // file.
    m.AgeGroups = groups;
    const QString kind = m.MeetKind.trimmed().isEmpty() ? QString(kMeetKindTrack) : m.MeetKind.trimmed();
    gRsMeet.AddNew();
    gRsMeet.SetValue(QStringLiteral("MNAME"), db::Variant(m.MeetName));
    gRsMeet.SetValue(QStringLiteral("START"), db::Variant(m.StartDate));
    // A missing end date is stored as the start date, while a missing age-up date leaves its
    // column unset.
    gRsMeet.SetValue(QStringLiteral("END"), db::Variant(MissingDate(m.EndDate) ? m.StartDate : m.EndDate));
    if (!MissingDate(m.AgeUpDate))
        gRsMeet.SetValue(QStringLiteral("AGEUP"), db::Variant(m.AgeUpDate));
    gRsMeet.SetValue(QStringLiteral("LOCATION"), db::Variant(m.Location.trimmed()));
    gRsMeet.SetValue(QStringLiteral("OUT_DOOR"), db::Variant(QString::fromLatin1(choices.indoors ? "I" : "O")));
    gRsMeet.SetValue(QStringLiteral("AGEGROUPS"), db::Variant(groups));
    gRsMeet.SetValue(QStringLiteral("MEET_KIND"), db::Variant(kind));
    gRsMeet.Update();
    // Moves to the row just added; StoreMeetDecision reads the new key from the current row
    // straight afterwards.
    gRsMeet.SetBookmark(gRsMeet.LastModified());
    return bracket;
}

// The dates must be equal; names are compared without case or outer blanks, so "Spring Open " and
// "spring open" are one meet.
bool SameMeetKey(const QString& a, const QDate& da, const QString& b, const QDate& db)
{
    return da == db && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Valid only while gRsMeet stands on a row, after a Seek that matched or after AddMeet.
qint32 PositionedMeet()
{
    return qint32(gRsMeet.Fields(QStringLiteral("MEET")).Value().nzLong());
}

// The meet gRsMeet stands on groups by age divisions.
bool PositionedMeetIsBracket()
{
    return gRsMeet.Fields(QStringLiteral("AGEGROUPS")).Value().nzString() == QLatin1String("D");
}

} // namespace

// ADDED carries the meets found new so far from one call to the next, and LINE is the name under
// which later decisions refer to this one.
MeetDecision DecideMeetRec(ImpMeet& meet, const ImportOptions& options, MatchQuestions& questions, ImportLog& log,
                           std::vector<FileMeet>& added, qsizetype line)
{
    FillNameAndDate(meet, questions, log);
    MeetDecision d{.name = meet.MeetName, .start = meet.StartDate};
    if (OutsideDateWindow(meet, options, questions)) {
        d.kind = MeetDecision::Skip;
        return d;
    }
    // Sure matches come before any question: first the stored meets, then the new ones of this
    // file, so the user is not asked about a meet already known by name and date.
    gRsMeet.SetIndex(QStringLiteral("Name"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(d.name), db::Variant(d.start));
    if (!gRsMeet.NoMatch()) {
        d.kind = MeetDecision::Stored;
        d.meet = PositionedMeet();
        return d;
    }
    // These meets are decided but not yet stored, so the Seek above cannot find them.
    for (const FileMeet& m : added)
        if (SameMeetKey(m.name, m.start, d.name, d.start)) {
            d.kind = MeetDecision::SameAsLine;
            d.line = m.line;
            return d;
        }
    gRsMeet.SetIndex(QStringLiteral("Start"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(d.start));
    // The question names the one meet the Seek stopped on; a "no" leads on to the new meets of the
    // file.
    if (!gRsMeet.NoMatch()
        && questions.sameMeet(SameMeetQuestion(meet, gRsMeet.Fields(QStringLiteral("MNAME")).Value().nzString()))) {
        d.kind = MeetDecision::Stored;
        d.meet = PositionedMeet();
        return d;
    }
    // Each new meet of the same day is offered in the order it was added, until one is accepted.
    for (const FileMeet& m : added)
        if (m.start == d.start && questions.sameMeet(SameMeetQuestion(meet, m.name))) {
            d.kind = MeetDecision::SameAsLine;
            d.line = m.line;
            return d;
        }
    // Reached when nothing matched or every offer was declined; noting the meet lets later lines
    // join it.
    added.push_back(FileMeet{line, d.name, d.start});
    return d;
}

MeetStored StoreMeetDecision(const MeetDecision& decision, ImpMeet& meet, qsizetype line, const InterchangeFile& file,
                             const NewMeetChoices& choices, std::unordered_map<qsizetype, qint32>& keys)
{
    if (decision.kind == MeetDecision::Skip)
        return MeetStored{.skipped = true};
    // The decided name and date replace those in MEET, so a name or date filled in while deciding
    // is the one stored.
    meet.MeetName = decision.name;
    meet.StartDate = decision.start;
    if (decision.kind == MeetDecision::New) {
        const bool bracket = AddMeet(meet, file, choices);
        keys[line] = PositionedMeet();
        return MeetStored{.bracket = bracket};
    }
    const qint32 key = decision.kind == MeetDecision::Stored ? decision.meet : keys.at(decision.line);
    // Brings gRsMeet to the chosen meet, since PositionedMeetIsBracket and the event matching read
    // its current row.
    gRsMeet.SetIndex(QStringLiteral("ZID"));
    gRsMeet.Seek(QStringLiteral("="), db::Variant(key));
    return MeetStored{.bracket = PositionedMeetIsBracket()};
}

// A meet outside the window returns ok and skipped together: leaving it out is not a failure.
MeetSettled ProcessMeetRec(ImpMeet& meet, const ImportOptions& options, MatchQuestions& questions, const InterchangeFile& file,
                           ImportLog& log, const NewMeetChoices& choices)
{
    FillNameAndDate(meet, questions, log);
    if (OutsideDateWindow(meet, options, questions))
        return MeetSettled{.ok = true, .skipped = true};
    HandledSteps steps(ReportFailureAs(QStringLiteral("basImpCL.ProcessMeetRec")));
    bool found = false;
    MeetSettled settled;
    // Must run while gRsMeet still stands on the matched row, because it reads the grouping from
    // there.
    const auto settle = [&] {
        found = true;
        settled.bracket = PositionedMeetIsBracket();
    };
    steps.run([&] {
        gRsMeet.SetIndex(QStringLiteral("Name"));
        gRsMeet.Seek(QStringLiteral("="), db::Variant(meet.MeetName), db::Variant(meet.StartDate));
        if (!gRsMeet.NoMatch())
            settle();
    });
    // The question by date is put only when name and date did not settle the meet; a "no" leaves
    // found false, and the meet is added below.
    if (!found)
        steps.run([&] {
            gRsMeet.SetIndex(QStringLiteral("Start"));
            gRsMeet.Seek(QStringLiteral("="), db::Variant(meet.StartDate));
            if (!gRsMeet.NoMatch()
                && questions.sameMeet(SameMeetQuestion(meet, gRsMeet.Fields(QStringLiteral("MNAME")).Value().nzString())))
                settle();
        });
    if (!found)
        steps.run([&] { settled.bracket = AddMeet(meet, file, choices); });
    settled.ok = !steps.left();
    return settled;
}

} // namespace ks
