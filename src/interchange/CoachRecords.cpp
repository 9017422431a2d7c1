/*
 * Builds and writes a team's coach lines in two forms: names alone, packed three to a line, and a
 * pair of detail lines for each coach. The name lines are built from the list the caller passes,
 * whereas the details are read from COACHES for gCurrentTeam, so that global must already stand on
 * the right team. Lines are built first and then handed to the writer in order, and the first
 * failed write ends the run with false.
 */
#include "interchange/CoachRecords.h"

#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "interchange/ExportFields.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordLayouts.h"
#include "interchange/TeamRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

using layout::C8;
using layout::C9;

// A coach slot is 30 columns wide and holds 25 characters of a name.
constexpr int kCoachSlot = 30;
constexpr int kCoachNameWidth = 25;

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// The first two names are passed over, since they belong to the team line (WriteEntriesTeam hands
// them to CV3C1Record); NAMES must therefore be the whole list, not the remainder.
std::vector<InterchangeLine> CoachNameLines(const TeamRow& team, const QStringList& names, bool tails)
{
    static const char* const kCodes[] = {"C4", "C5", "C6"};
    const int n = int(qMin<qsizetype>(names.size(), kMaxExportCoaches));
    std::vector<InterchangeLine> lines;
    // Made before any name is placed, because it carries the region; a team with two coaches or
    // fewer still gets this one line.
    lines.push_back(CodeLine("C4"));
    PutRegion(lines.back(), team);
    for (int i = 2; i < n; ++i) {
        // Names 2 to 4 go on the C4, 5 to 7 on the C5, 8 and 9 on the C6. For I = 6, onLine is 1
        // and the slot is (6 - 2) % 3 = 1, so the name starts at column 3 + 30 = 33.
        const int onLine = (i - 2) / 3;
        if (onLine >= int(lines.size()))
            lines.push_back(CodeLine(kCodes[onLine]));
        const int first = 3 + ((i - 2) % 3) * kCoachSlot;
        // The end column is inclusive, hence the - 1: the first slot's name fills columns 3 to 27,
        // and 28 to 32 stay free before the next slot.
        lines.back().put(first, first + kCoachNameWidth - 1, names[i].left(kCoachNameWidth));
    }
    // A third line exists from nine names on; with fewer there is no C6, and the tails are not
    // written here even when asked for.
    if (lines.size() == 3 && tails)
        PutTails(lines.back(), team);
    return lines;
}

InterchangeLine C8Line(const CoachRow& c)
{
    InterchangeLine line = CodeLine("C8");
    line.put(Col(C8, "cLastName"), c.COACHES_CLASTNAME);
    line.put(Col(C8, "cFirstName"), c.COACHES_CFIRSTNAME);
    line.put(Col(C8, "cTitle"), c.COACHES_CTITLE);
    line.put(Col(C8, "cPhone"), c.COACHES_CPHONE);
    line.put(Col(C8, "cCell"), c.COACHES_CCELL);
    // Taken from the two primary flags, not from the Head column, by the same rule SaveImpCoach
    // uses when it reads a coach.
    line.put(Col(C8, "HeadFlag"), YesNo(c.COACHES_PRIMARYMALE && c.COACHES_PRIMARYFEMALE));
    line.put(Col(C8, "PrimaryFemaleFlag"), YesNo(c.COACHES_PRIMARYFEMALE));
    line.put(Col(C8, "PrimaryMaleFlag"), YesNo(c.COACHES_PRIMARYMALE));
    // The two "only" flags rule each other out: a row with both set writes N for both, which
    // restricts the coach to neither.
    line.put(Col(C8, "FemaleOnlyFlag"), YesNo(c.COACHES_FEMALEONLY && !c.COACHES_MALEONLY));
    line.put(Col(C8, "MaleOnlyFlag"), YesNo(c.COACHES_MALEONLY && !c.COACHES_FEMALEONLY));
    line.put(Col(C8, "ExportFlag"), YesNo(c.COACHES_EXPORT));
    return line;
}

InterchangeLine C9Line(const CoachRow& c)
{
    InterchangeLine line = CodeLine("C9");
    line.put(Col(C9, "cEMail"), c.COACHES_CEMAIL);
    line.put(Col(C9, "Cert1"), c.COACHES_CERT1);
    line.put(Col(C9, "Cert2"), c.COACHES_CERT2);
    line.put(Col(C9, "Cert3"), c.COACHES_CERT3);
    line.put(Col(C9, "Cert4"), c.COACHES_CERT4);
    return line;
}

std::vector<CoachRow> ReadExportCoaches(bool exportOnly)
{
    const QString sql = QStringLiteral("SELECT * FROM COACHES WHERE TEAM=?")
                        + (exportOnly ? QStringLiteral(" AND EXPORT=TRUE") : QString())
                        + QStringLiteral(" ORDER BY PRIMARYMALE,PRIMARYFEMALE,CLASTNAME,CFIRSTNAME");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, db::Params{db::Variant(gCurrentTeam)});
    std::vector<CoachRow> coaches;
    // Both helpers read the row RS stands on at the moment of the call, so a coach must be filled
    // before MoveNext.
    const auto text = [&rs](const char* name) { return rs.Value(QString::fromLatin1(name)).nzString(); };
    const auto flag = [&rs](const char* name) { return rs.Value(QString::fromLatin1(name)).nzBool(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        CoachRow c;
        c.COACHES_CLASTNAME = text("cLastName");
        c.COACHES_CFIRSTNAME = text("cFirstName");
        c.COACHES_CTITLE = text("CTitle");
        c.COACHES_CPHONE = text("CPhone");
        c.COACHES_CCELL = text("cCell");
        c.COACHES_CEMAIL = text("CEMail");
        c.COACHES_CERT1 = text("Cert1");
        c.COACHES_CERT2 = text("Cert2");
        c.COACHES_CERT3 = text("Cert3");
        c.COACHES_CERT4 = text("Cert4");
        c.COACHES_PRIMARYMALE = flag("PrimaryMale");
        c.COACHES_PRIMARYFEMALE = flag("PrimaryFemale");
        c.COACHES_MALEONLY = flag("MaleOnly");
        c.COACHES_FEMALEONLY = flag("FemaleOnly");
        c.COACHES_EXPORT = flag("Export");
        coaches.push_back(std::move(c));
    }
    rs.Close();
    return coaches;
}

bool CV3CoachesRecords(const TeamRow& team, InterchangeWriter& writer, const QStringList& names, bool tails)
{
    for (InterchangeLine& line : CoachNameLines(team, names, tails))
        if (!writer.put(line))
            return false;
    return true;
}

bool CV3CoachesRecordFull(InterchangeWriter& writer, bool exportOnly)
{
    // The C9 holds no name, so it can be matched to its coach just by following that coach's C8
    // directly; it is written even when its fields are empty.
    for (const CoachRow& c : ReadExportCoaches(exportOnly)) {
        InterchangeLine c8 = C8Line(c);
        InterchangeLine c9 = C9Line(c);
        if (!writer.put(c8) || !writer.put(c9))
            return false;
    }
    return true;
}

} // namespace ks
