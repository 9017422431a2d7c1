/*
 * Reads a swimming roster in groups, a D1 line with the detail lines after it, and stores one
 * athlete per group in gCurrentTeam, which must be set before the call. A first pass only collects
 * detail lines that have no athlete and lets the user decide whether to go on. The second pass
 * runs inside one transaction: the lines of a group are parsed into a single ImpAthlete, which is
 * matched or added and then given its details. An error or a stop between groups leaves the
 * transaction uncommitted, so nothing of the file is kept.
 */
#include "interchange/SwimmingImport.h"

#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "interchange/AthleteDetails.h"
#include "interchange/AthleteMatching.h"
#include "interchange/FieldReader.h"
#include "interchange/FileDates.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportGroups.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

using namespace layout::swim;

// Codes that may follow a D1 in its group. DC is listed although no field of it is read, so that
// it does not cut the lines after it from their athlete.
constexpr const char* kSwimAthleteFollow[] = {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "DA", "DB", "DC", "DD", "DE", "DF"};
// A line of one of these codes outside a D1 group is reported and logged; other stray codes are
// passed over without notice.
constexpr const char* kSwimLoneCodes[] = {"D2", "D3", "D4", "D5"};

QString SwimMedicalText(QString text)
{
    // The file keeps a text of several lines in one field with a bar at each break:
    // "asthma|pollen" becomes two lines.
    return text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

void ReadSwimD1(const FieldReader& r, ImpAthlete& a)
{
    a.Sex = r.raw(Col(D1, "Sex"));
    a.Last = r.text(Col(D1, "Last"));
    a.First = r.text(Col(D1, "First"));
    a.Pref = r.text(Col(D1, "Pref"));
    a.Initial = r.text(Col(D1, "Initial"));
    a.Birth = PackedDateValue(r.raw(Col(D1, "Birth")));
    a.Age = qint16(WholeNumberOf(r.raw(Col(D1, "Age"))));
    a.Class = r.text(Col(D1, "Class"));
    a.Group = r.text(Col(D1, "Group"));
    a.SubGr = r.text(Col(D1, "SubGr"));
    a.InactiveMark = r.text(Col(D1, "InactiveMark"));
}

void ReadSwimAddresses(const FieldReader& r, ImpAthlete& a, char which)
{
    if (which == '2') {
        a.Addr = r.text(Col(D2, "Addr"));
        a.SecAddr = r.text(Col(D2, "SecAddr"));
        a.City = r.text(Col(D2, "City"));
        a.State = (r.raw(Col(D2, "State")) + r.raw(Col(D2, "State+"))).trimmed();
        a.ZIP = r.text(Col(D2, "ZIP"));
        a.Cntry = r.text(Col(D2, "Cntry"));
    } else if (which == '4') {
        a.MailTo2 = r.text(Col(D4, "MailTo2"));
        a.Addr2 = r.text(Col(D4, "Addr2"));
        a.City2 = r.text(Col(D4, "City2"));
        a.State2 = r.raw(Col(D4, "State2")) + r.text(Col(D4, "State2+"));
        a.Zip2 = r.text(Col(D4, "Zip2"));
        a.Cntry2 = r.text(Col(D4, "Cntry2"));
    } else {
        a.Mailto = r.text(Col(D5, "Mailto"));
        a.SecAddr2 = r.text(Col(D5, "SecAddr2"));
        // D5 holds the tails of the two city names, added to what D2 and D4 assigned: "Springf"
        // and "ield" give "Springfield". D5 must be read after them, since their plain assignment
        // would wipe out a tail read earlier.
        a.City += r.text(Col(D5, "City+"));
        a.City2 += r.text(Col(D5, "City2+"));
    }
}

void ReadSwimContacts(const FieldReader& r, ImpAthlete& a, char which)
{
    switch (which) {
    case '3':
        a.EveP1 = r.text(Col(D3, "EveP1"));
        a.DayP1 = r.text(Col(D3, "DayP1"));
        a.faxP1 = r.text(Col(D3, "faxP1"));
        a.EMail = r.text(Col(D3, "EMail"));
        break;
    case '6':
        a.DoctorName = r.text(Col(D6, "DoctorName"));
        a.DoctorPhone = r.text(Col(D6, "DoctorPhone"));
        a.EmerContact = r.text(Col(D6, "EmerContact"));
        a.EmerPhone = r.text(Col(D6, "EmerPhone"));
        break;
    case '7':
        a.EveP2 = r.text(Col(D7, "EveP2"));
        a.DayP2 = r.text(Col(D7, "DayP2"));
        a.FaxP2 = r.text(Col(D7, "FaxP2"));
        a.Email1P2 = r.text(Col(D7, "Email1P2"));
        // Continues the address begun by D3, so D3 has to be read first.
        a.EMail += r.text(Col(D7, "EMail+"));
        break;
    case 'E':
        a.Email2 = r.text(Col(DE, "Email2")) + r.text(Col(DE, "Email2+"));
        a.Email2P2 = r.text(Col(DE, "Email2P2"));
        break;
    case 'F':
        a.Middle = r.text(Col(DF, "Middle"));
        a.CellAthlete = r.text(Col(DF, "CellAthlete"));
        a.EmailAthlete = r.text(Col(DF, "EmailAthlete"));
        break;
    default: break;
    }
}

// The lines of six 20-column fields.
void ReadSwimSixFields(const FieldReader& r, ImpAthlete& a, char which)
{
    const std::span<const LineField> table = which == 'A'   ? std::span<const LineField>(DA)
                                             : which == 'B' ? std::span<const LineField>(DB)
                                                            : std::span<const LineField>(DD);
    for (const LineField& f : table) {
        const QString v = r.text(f);
        // Links a field's name in the layout to the member it fills, so one loop serves all three
        // tables; a field whose name is not listed here is dropped.
        const std::pair<const char*, QString ImpAthlete::*> targets[] = {
            // clang-format off
            {"CusPrompt1", &ImpAthlete::CusPrompt1}, {"CusValue1", &ImpAthlete::CusValue1},
            {"CusPrompt2", &ImpAthlete::CusPrompt2}, {"CusValue2", &ImpAthlete::CusValue2},
            {"CusPrompt3", &ImpAthlete::CusPrompt3}, {"CusValue3", &ImpAthlete::CusValue3},
            {"PrimaryLast", &ImpAthlete::PrimaryLast}, {"PrimaryFirst1", &ImpAthlete::PrimaryFirst1},
            {"PrimaryFirst2", &ImpAthlete::PrimaryFirst2}, {"SecondaryLast", &ImpAthlete::SecondaryLast},
            {"SecondaryFirst1", &ImpAthlete::SecondaryFirst1}, {"SecondaryFirst2", &ImpAthlete::SecondaryFirst2},
            {"CellP1", &ImpAthlete::CellP1},         {"EveP1P2", &ImpAthlete::EveP1P2},
            {"CellP1P2", &ImpAthlete::CellP1P2},     {"CellP2", &ImpAthlete::CellP2},
            {"EveP2P2", &ImpAthlete::EveP2P2},       {"CellP2P2", &ImpAthlete::CellP2P2},
            // clang-format on
        };
        for (const auto& [name, member] : targets)
            if (f.name == name)
                a.*member = v;
    }
}

// The athlete of the D1 group G: matched or added in gCurrentTeam, with its details.
void StoreSwimAthlete(const InterchangeFile& file, const LineGroup& g, bool overlay, AthleteDetailsRun& run)
{
    // One record collects the whole group before the database is touched, which lets D5 and D7
    // extend values from earlier lines.
    ImpAthlete parsed;
    bool details = false;
    for (qsizetype k = g.first; k <= g.last; ++k) {
        const QString code = file.code(k);
        LoadCV3SwimmingAthleteRec(file.line(k), code, parsed);
        // Only a D2, D3 or DF line causes the details to be stored; the call then also receives
        // what the other lines of the group filled in.
        details = details || code == QLatin1String("D2") || code == QLatin1String("D3") || code == QLatin1String("DF");
    }
    qint32 athlete = GetCurrentAth(parsed, gCurrentTeam);
    // 0 means that no stored athlete matched. Birth date, inactive mark and school year are set
    // here only for a new one.
    if (athlete == 0) {
        NewAthlete a = NewAthleteNamed(parsed);
        a.birth = parsed.Birth;
        a.inactive = parsed.InactiveMark == QLatin1String("X");
        a.schoolYear = parsed.Class;
        athlete = AddNewAthlete(a);
    }
    if (details)
        ProcessCV3AthInfo(parsed, athlete, overlay, run);
}

} // namespace

void LoadCV3SwimmingAthleteRec(QByteArrayView line, QStringView code, ImpAthlete& a)
{
    // Anything but a two-character D code is turned away before code[1] is read.
    if (code.size() != 2 || code[0] != QLatin1Char('D'))
        return;
    const FieldReader r(line);
    const char which = char(code[1].unicode());
    switch (which) {
    case '1': ReadSwimD1(r, a); break;
    case '2':
    case '4':
    case '5': ReadSwimAddresses(r, a, which); break;
    case '8': a.MedCondition = SwimMedicalText(r.text(Col(D8, "MedCondition"))); break;
    case '9': a.Medication = SwimMedicalText(r.text(Col(D9, "Medication"))); break;
    case 'A':
    case 'B':
    case 'D': ReadSwimSixFields(r, a, which); break;
    // D3, D6, D7, DE and DF end up here together with unknown codes, for which ReadSwimContacts
    // has no case and changes nothing.
    default: ReadSwimContacts(r, a, which); break;
    }
}

bool CV3SwimmingImport(ImportFeedback& feedback, bool overlay, const QString& fileName, const InterchangeFile& file,
                       ui::RunningWork* work)
{
    // Every athlete of the file is stored, with a row of details; the first one's custom
    // captions may become the database's.
    AthleteDetailsRun details{.firstAthlete = true, .addNew = true};
    int athletes = 0;
    ImportLog log;
    log.open();
    feedback.progress(0, true);
    // A detail line without its athlete is left out, logged, before anything is stored.
    LeftOutLines leftOut;
    // Starts behind the header line and steps by the same groups as the import loop below, so the
    // lines reported here are among those that loop skips.
    for (qsizetype i = 1; i < file.size();) {
        const bool athlete = file.code(i) == QLatin1String("D1");
        const qsizetype last = athlete ? GroupEnd(file, i, kSwimAthleteFollow, false) : i;
        for (const char* lone : kSwimLoneCodes)
            if (!athlete && file.code(i) == QLatin1String(lone)) {
                leftOut.add(i, LoneLineReason());
                log.writeLine(i, LoneLineReason(), file.text(i));
            }
        i = last + 1;
    }
    // The returns below all pass through here, which closes the log and sets the final status
    // text.
    const auto finish = [&](bool stored, const QString& message) {
        if (!message.isEmpty())
            ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, QStringLiteral("error"));
        log.close();
        if (stored) {
            feedback.progress(0, false);
            ui::MsgBox(QString::number(athletes) + GetLocalText(3595, QStringLiteral(" athletes imported.")));
        }
        feedback.statusText(stored ? GetLocalText(3596, QStringLiteral(" Import Successful "))
                                   : GetLocalText(3593, QStringLiteral(" Import Incomplete ")));
        // Runs after a failed import too, whenever the flag was set on the way.
        if (details.codesChanged)
            GetGroups();
        return stored;
    };
    // Asked before the transaction starts, so a refusal has nothing to take back.
    if (!GoOnWithout(leftOut))
        return finish(false, NothingImported());
    ImportYield yield;
    qsizetype at = 0;
    bool stopped = false;
    try {
        // Declared inside the try block, so it has ended before the catch handler or the stopped
        // branch opens a message box.
        db::Transaction tx(gDb);
        for (qsizetype i = 1; i < file.size();) {
            // Remembers the first line of the group, which the error message then names.
            at = i;
            feedback.progress(int(i * 100 / file.size()), true);
            const bool athlete = file.code(i) == QLatin1String("D1");
            const qsizetype last = athlete ? GroupEnd(file, i, kSwimAthleteFollow, false) : i;
            if (athlete) {
                StoreSwimAthlete(file, LineGroup{.code = file.code(i), .first = i, .last = last}, overlay, details);
                ++athletes;
            }
            i = last + 1;
            // Asked between groups, never in the middle of an athlete. After the last group a stop
            // still wins, as the commit comes later.
            if (yield.stopAsked(feedback, work)) {
                stopped = true;
                break;
            }
        }
        if (!stopped)
            tx.commit();
    } catch (const std::exception& e) {
        return finish(false, ImportLineMessage(fileName, file, at) + QString::fromUtf8(e.what()) + QLatin1Char('\r')
                                 + NothingImported());
    }
    if (stopped)
        return finish(false, AbortedByUser() + NothingImported());
    return finish(true, QString());
}

} // namespace ks
