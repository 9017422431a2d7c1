/*
 * Reads a meet-event file and stores it as a new meet. ReadMeetEventFile checks the meet line and
 * gives back the lines with either a parsed meet or a refusal text; ImportMeetEvents takes that
 * result, which must carry no refusal, and writes the meet row, the event rows and last the entry
 * charges. It does not repeat the checks. All writing lies in one transaction that is committed at
 * the very end, so an exception on the way leaves no half-made meet.
 */
#include "interchange/MeetEventsImport.h"

#include "base/LocalText.h"
#include "core/EventCodes.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "interchange/AthleteMatching.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QSet>

#include <optional>
#include <stdexcept>

namespace ks {

namespace {

constexpr int kDivisionCodes = 4; // CODE type of event divisions

// Compares the full name and start date; a meet of the same name on another day does not count.
bool MeetExists(const MeetEventMeet& meet)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MEET FROM MEET WHERE MNAME = ? AND START = ?"),
                                         db::dbOpenSnapshot, 0, {db::Variant(meet.MName), db::Variant(meet.Start)});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

} // namespace

// A file that cannot be opened throws, while a file with unfit content comes back with refusal
// set. The first failed test ends the reading, so the user is shown one reason.
MeetEventFileRead ReadMeetEventFile(const QString& path)
{
    MeetEventFileRead read;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    read.lines = MeetEventFileLines(f.readAll());
    f.close();
    // value(0) gives an empty text when there are no lines at all, so an empty file gets the same
    // refusal as a blank meet line.
    const QString line = read.lines.value(0);
    if (line.isEmpty()) {
        read.refusal = GetLocalText(1960, QStringLiteral("Error: Invalid file format."));
        return read;
    }
    // Cuts the last ";" and what follows: "A;B;12345;x" is tested as "A;B;12345", where "12345"
    // must be the check of "A;B;". Without any ";" there is nothing to test.
    const qsizetype last = line.lastIndexOf(QLatin1Char(';'));
    if (last < 0) {
        read.refusal = GetLocalText(1961, QStringLiteral("Invalid format."));
        return read;
    }
    if (!ValidEntryFileCheckSum(line.left(last))) {
        read.refusal = GetLocalText(1962, QStringLiteral("Failed Corvane integrity test."));
        return read;
    }
    const QStringList fields = GetEventFields(line);
    // Must precede the parsing and the message below, which reads fields[0] without testing for
    // it.
    if (fields.size() < 13) {
        read.refusal = GetLocalText(1961, QStringLiteral("Invalid format."));
        return read;
    }
    if (!ReadMeetEventMeet(fields, read.meet)) {
        read.refusal = GetLocalText(1963, QStringLiteral("Error: There is no start date found for meet: ")) + fields[0];
        return read;
    }
    if (MeetExists(read.meet))
        read.refusal = GetLocalText(1964, QStringLiteral("There is already an existing meet with start date of: "))
                       + read.meet.StartText + GetLocalText(1965, QStringLiteral("  named: ")) + read.meet.MName
                       + QLatin1Char('\n')
                       + GetLocalText(1966, QStringLiteral("You will need to remove that meet before importing this file."));
    return read;
}

MeetEventsResult ImportMeetEvents(const MeetEventFileRead& file)
{
    MeetEventsResult result;
    const MeetEventMeet& m = file.meet;
    LoadEventCodeLetters();
    // Leaving the function by an exception skips the commit, and with it go the meet row and the
    // events stored up to then.
    db::Transaction transaction(gDb);
    db::Recordset meet = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    meet.AddNew();
    // The new key is read while the row is still being added, so there is no need to find the row
    // again after Update. Each event row is linked by it.
    result.meet = qint32(meet.Value(QStringLiteral("MEET")).nzLong());
    meet.SetValue(QStringLiteral("MNAME"), db::Variant(m.MName));
    meet.SetValue(QStringLiteral("START"), db::Variant(m.Start));
    meet.SetValue(QStringLiteral("OUT_DOOR"), db::Variant(m.Out_Door));
    meet.SetValue(QStringLiteral("END"), db::Variant(m.End));
    meet.SetValue(QStringLiteral("AGEUP"), db::Variant(m.AgeUp));
    meet.SetValue(QStringLiteral("LOCATION"), db::Variant(m.Location));
    meet.SetValue(QStringLiteral("AGEGROUPS"), db::Variant(m.AgeGroups));
    meet.SetValue(QStringLiteral("MEET_KIND"), db::Variant(QString(kMeetKindTrack)));
    meet.SetValue(QStringLiteral("MAXRUNENT"), db::Variant(0));
    meet.SetValue(QStringLiteral("MAXFLDENT"), db::Variant(0));
    // Kept within 0 to 32767, the non-negative range of a 16-bit number: 40000 is stored as 32767
    // and -1 as 0.
    meet.SetValue(QStringLiteral("MAXENT"), db::Variant(int(qBound(0, m.MaxEnt, 32767))));
    meet.Update();
    meet.Close();

    // Left empty until a fee above zero turns up, which tells "no fee in the file" from a charge
    // to write.
    std::optional<double> indCharge, relCharge;
    QSet<QString> stored; // number and letter of the events made so far
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("MTEVENTE"), db::dbOpenTable);
    MeetEventLine e;
    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        ++result.count;
        const QStringList fields = GetEventFields(file.lines[i]);
        if (!ReadMeetEventLine(fields, m, e))
            throw std::runtime_error(
                (GetLocalText(10160, QStringLiteral("An event line lacks a field: line ")) + QString::number(i + 1))
                    .toStdString());
        // The last fee of each kind is the meet's charge, a repeated event's too.
        if (e.Fee > 0)
            (e.I_R == kKindRelay ? relCharge : indCharge) = e.Fee;
        // Letters are compared without case, so 12a after 12A is a repeat. The bar keeps number
        // and letter apart in the key.
        const QString key = QString::number(e.MTEV) + QLatin1Char('|') + e.MTEVX.toUpper();
        if (stored.contains(key))
            continue; // a repeat is counted, not stored
        stored.insert(key);
        rs.AddNew();
        rs.SetValue(QStringLiteral("MEET"), db::Variant(result.meet));
        rs.SetValue(QStringLiteral("MTEV"), db::Variant(int(e.MTEV)));
        rs.SetValue(QStringLiteral("MTEVX"), db::Variant(e.MTEVX));
        rs.SetValue(QStringLiteral("LO_HI"), db::Variant(int(e.Lo_Hi)));
        rs.SetValue(QStringLiteral("SEX"), db::Variant(e.Sex));
        rs.SetValue(QStringLiteral("I_R"), db::Variant(e.I_R));
        rs.SetValue(QStringLiteral("EVENT"), db::Variant(int(e.Event)));
        rs.SetValue(QStringLiteral("DISTANCE"), db::Variant(e.Distance));
        rs.SetValue(QStringLiteral("EVENT_YM"), db::Variant(e.Event_YM));
        rs.SetValue(QStringLiteral("SESSION"), db::Variant(int(e.Session)));
        rs.SetValue(QStringLiteral("SESSION_LTR"), db::Variant(e.Session_Ltr));
        // Every event carries its better-than flag: the file's with a standard, else true.
        if (e.Standard)
            rs.SetValue(QStringLiteral("STANDARD"), db::Variant(*e.Standard));
        rs.SetValue(QStringLiteral("BETTERTHAN"), db::Variant(e.Standard ? e.BetterThan : true));
        // An event gets either an age division, stored as BRACKET, or a plain division code,
        // stored as DIVISION. value(14) gives an empty text when the line is shorter than that.
        if (e.withDivision) {
            QString abbr = e.DivisionAbbr;
            rs.SetValue(QStringLiteral("BRACKET"),
                        db::Variant(GetBracket(e.DivisionCode, abbr, fields.value(14), true, e.DivisionName)));
        } else {
            AddCode(kDivisionCodes, e.DivisionAbbr, e.DivisionName);
            rs.SetValue(QStringLiteral("DIVISION"), db::Variant(e.DivisionAbbr));
            // Tells that a code was offered, not that the table gained one.
            result.divisionsAdded = true;
        }
        rs.SetValue(QStringLiteral("FEE"), db::Variant(float(e.Fee)));
        rs.SetValue(QStringLiteral("EV_SPEC"), db::Variant(e.Ev_Spec));
        rs.SetValue(QStringLiteral("AthsInRelay"), db::Variant(int(e.AthsInRelay)));
        rs.Update();
    }
    rs.Close();
    // The charges are known only after the last line, so the meet row is opened a second time.
    // Individual fees of 5, 6 and 0 give INDCHARGE 6, since a zero does not replace an earlier
    // fee; a kind without fees leaves its column alone.
    if (indCharge || relCharge) {
        db::Recordset charges = gDb.OpenRecordset(QStringLiteral("SELECT INDCHARGE, RELCHARGE FROM MEET WHERE MEET = ?"),
                                                  db::dbOpenDynaset, 0, {db::Variant(result.meet)});
        charges.Edit();
        if (indCharge)
            charges.SetValue(QStringLiteral("INDCHARGE"), db::Variant(float(*indCharge)));
        if (relCharge)
            charges.SetValue(QStringLiteral("RELCHARGE"), db::Variant(float(*relCharge)));
        charges.Update();
        charges.Close();
    }
    transaction.commit();
    return result;
}

} // namespace ks
