/*
 * Fills the report table RMEETI with label rows for athletes, taken either from the roster or from
 * the current meet's entries. One SQL statement per source delivers the same columns, so the code
 * that writes the rows serves both. Each source row is written as many times as labels are wanted,
 * first the athlete and team, then the age group, which also decides whether the row is stored.
 * The divisions must be loaded before the age groups are worked out. Database errors raised on the
 * way are shown to the user and end the run.
 */
#include "reports/LabelsByNumber.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

// The columns of both sources, in this order; the entries sources have no birth date for all
// athletes, the roster none of the event's age group.
enum LabelColumn {
    // The values are used as column numbers, so their order must match both SELECT lists in
    // LabelSourceSql.
    cLast,
    cFirst,
    cInitial,
    cPref,
    cSex,
    cBirth,
    cBracket,
    cLoHi,
    cDivision,
    cAthlete,
    cCompNo,
    cTeam,
    cTcode,
    cShort
};

// Both statements using these joins also limit ENTRY.I_R to kKindIndividual.
const QString kLabelEntryJoins = QStringLiteral(
    " FROM ((ATHLETE INNER JOIN ENTRY ON ATHLETE.Athlete = ENTRY.Athlete) INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM) "
    "INNER JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT");

// Parameters are added in the order in which their question marks appear in the finished text, so
// a new condition must keep the two in step.
QString LabelSourceSql(const LabelsByNumberChoice& c, db::Params& params)
{
    QString sql;
    if (c.fromRoster) {
        sql = QStringLiteral("SELECT Last, First, Initial, Pref, ATHLETE.Sex, Birth, 0, 0, '', ATHLETE.Athlete, Comp_No, "
                             "TEAM.Team, TCode, Short FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM");
        // A single chosen athlete returns early, without the inactive, group and sex conditions
        // and without sorting.
        if (c.oneAthlete != 0) {
            params.add(db::Variant(c.oneAthlete));
            return sql + QStringLiteral(" WHERE ATHLETE.ATHLETE=?");
        }
        params.add(db::Variant(gCurrentTeam));
        sql += QStringLiteral(" WHERE ATHLETE.TEAM=? AND ATHLETE.INACTIVE=False");
    } else {
        // DISTINCT reduces several entries of an athlete to one row as long as bracket, LO_HI and
        // division agree. An athlete entered in two age groups therefore gets labels for both.
        sql = QStringLiteral("SELECT DISTINCT Last, First, Initial, Pref, ATHLETE.Sex, %1, MTEVENTE.Bracket, MTEVENTE.LO_HI, "
                             "MTEVENTE.DIVISION, ATHLETE.Athlete, Comp_No, TEAM.Team, TCode, Short")
                  .arg(c.oneAthlete != 0 ? QStringLiteral("Birth") : QStringLiteral("Null"))
              + kLabelEntryJoins;
        if (c.oneAthlete != 0) {
            params.add(db::Variant(c.oneAthlete));
            params.add(db::Variant(gCurrentMeet));
            return sql + QStringLiteral(" WHERE ATHLETE.Athlete=? AND ENTRY.MEET=? AND ENTRY.I_R='%1'").arg(kKindIndividual);
        }
        params.add(db::Variant(gCurrentMeet));
        sql += QStringLiteral(" WHERE ATHLETE.INACTIVE=False AND ENTRY.MEET=? AND ENTRY.I_R='%1'").arg(kKindIndividual);
        // With no current team the entries of all teams are taken.
        if (gCurrentTeam > 0) {
            params.add(db::Variant(gCurrentTeam));
            sql += QStringLiteral(" AND ENTRY.TEAM=?");
        }
    }
    sql += GroupComboFilter(c.groups);
    // Here 0 is male and 1 is female; any other value leaves both in.
    if (c.sex == 0)
        sql += QStringLiteral(" AND ATHLETE.SEX='M'");
    else if (c.sex == 1)
        sql += QStringLiteral(" AND ATHLETE.SEX='F'");
    return sql + QStringLiteral(" ORDER BY Last, First, Initial ");
}

QString LabelText(const db::Recordset& rs, LabelColumn c)
{
    return rs.Value(int(c)).nzString();
}

// The first letter of the current team's type.
QString TeamTypeLetter()
{
    // Seek works on the index set before it. A team that is not found gives an empty letter, and
    // roster labels then carry no age group.
    db::Recordset teams = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
    teams.SetIndex(QStringLiteral("ZID"));
    teams.Seek(QStringLiteral("="), {db::Variant(gCurrentTeam)});
    const QString letter = teams.NoMatch() ? QString() : teams.Value(QStringLiteral("TType")).nzString().left(1);
    teams.Close();
    return letter;
}

// AGEGROUP and LO_HI of a label; false when the chosen division leaves it out.
bool WriteLabelAgeGroup(const LabelsByNumberChoice& c, const db::Recordset& rs, const QString& typeLetter, db::Recordset& t)
{
    // Set only when the group name comes from the list of divisions. Other labels are never held
    // against the chosen division and always stay in.
    bool filtered = false;
    QString group;
    if (c.fromRoster) {
        const QDate birth = VariantDate(rs.Value(int(cBirth)));
        // The roster has no event to give an age group, so it is found from the birth date, and
        // only for team type A with age groups "D". Otherwise the key is 0 and AGEGROUP is not
        // written.
        const int key = typeLetter == QLatin1String("A") && c.meetAgeGroups == QLatin1String("D") && birth.isValid()
                            ? BracketByDate(birth)
                            : 0;
        if (key >= 1) {
            group = DivisionName(key);
            PutText(t, QStringLiteral("AGEGROUP"), group);
            filtered = true;
        }
    } else {
        const int bracket = int(ValText(LabelText(rs, cBracket)));
        const int loHi = int(ValText(LabelText(rs, cLoHi)));
        const QString division = LabelText(rs, cDivision);
        if (c.meetAgeGroups == QLatin1String("D") && bracket > 0) {
            group = DivisionName(bracket);
            const int i = BracketIndex(bracket);
            // The throw reaches the catch in GetLabelsByNumber and ends the whole run, since the
            // index below would be out of range.
            if (i < 0)
                throw db::EngineError(0, QStringLiteral("The division %1 is not in the list of divisions.").arg(bracket));
            // Both ages go into one number: 13 and 14 become 1314.
            t.SetValue(QStringLiteral("LO_HI"), db::Variant(gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge));
            filtered = true;
        } else {
            // The event's own division text wins unless the choice is "A" or the text is empty;
            // then the name is made from the age limits.
            group = c.meetAgeGroups != QLatin1String("A") && !division.isEmpty() ? division : AgeGroupText(loHi);
            t.SetValue(QStringLiteral("LO_HI"), db::Variant(loHi));
        }
        PutText(t, QStringLiteral("AGEGROUP"), group);
    }
    return !filtered || c.divisionRow <= 0 || c.divisionName == group;
}

void WriteLabel(const db::Recordset& rs, db::Recordset& t)
{
    const QString last = LabelText(rs, cLast), first = LabelText(rs, cFirst), initial = LabelText(rs, cInitial),
                  pref = LabelText(rs, cPref);
    PutText(t, QStringLiteral("LAST"), ReportNameCase(last));
    const bool usePref = !pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(usePref ? pref : first));
    PutText(t, QStringLiteral("INITIAL"), usePref ? QString() : initial);
    PutText(t, QStringLiteral("NAME"), FormatAthleteName(last.trimmed(), first.trimmed(), initial.trimmed(), pref.trimmed()));
    const qint64 compNo = qint64(ValText(LabelText(rs, cCompNo)));
    // A competitor number of 0 or less leaves ID_NO unset.
    if (compNo > 0)
        PutText(t, QStringLiteral("ID_NO"), QString::number(compNo));
    t.SetValue(QStringLiteral("ATHLETE"), db::Variant(qint32(ValText(LabelText(rs, cAthlete)))));
    PutText(t, QStringLiteral("SEX"), LabelText(rs, cSex));
    t.SetValue(QStringLiteral("TEAMID"), db::Variant(qint32(ValText(LabelText(rs, cTeam)))));
    PutText(t, QStringLiteral("TEAMCODE"), ReportCase(LabelText(rs, cTcode)));
    const QString shortName = LabelText(rs, cShort);
    // A team without a short name is shown by its code.
    PutText(t, QStringLiteral("TEAM"), ReportCase(shortName.isEmpty() ? LabelText(rs, cTcode) : shortName));
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(1));
}

} // namespace

// Reads the number in front of the first semicolon, so "123;Smith" gives 123. Text without a
// semicolon gives 0, which LabelSourceSql takes as no single athlete.
qint32 AthleteKeyOfListText(const QString& text)
{
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    return semi < 0 ? 0 : qint32(ValText(text.left(semi)));
}

// False means no source rows or a database error. True does not promise labels, as the division
// may have left out every row.
bool GetLabelsByNumber(const LabelsByNumberChoice& c)
{
    db::Recordset source, target;
    try {
        db::Params params;
        source = gDb.OpenRecordset(LabelSourceSql(c, params), db::dbOpenSnapshot, 0, params);
        // Checked before the delete below, so an empty source leaves the earlier contents of
        // RMEETI in place.
        if (source.Eof()) {
            source.Close();
            return false;
        }
        QString typeLetter;
        if (c.fromRoster && gCurrentTeam > 0) {
            typeLetter = TeamTypeLetter();
            LoadBracketArray();
        } else if (c.meetAgeGroups == QLatin1String("D")) {
            LoadBracketArray();
        }
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
        for (; !source.Eof(); source.MoveNext()) {
            for (int k = 0; k < c.perAthlete; ++k) {
                target.AddNew();
                WriteLabel(source, target);
                // The row is still pending here, so a label outside the chosen division can be
                // dropped without ever being stored.
                if (WriteLabelAgeGroup(c, source, typeLetter, target))
                    target.Update();
                else
                    target.CancelUpdate();
            }
        }
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
        source.Close();
        target.Close();
        return false;
    }
    source.Close();
    target.Close();
    return true;
}

} // namespace ks
