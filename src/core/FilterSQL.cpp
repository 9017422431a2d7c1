/*
 * Builds SQL text: whole SELECT statements over the result and entry joins, and filter conditions
 * to append to them. A filter is either empty or starts with "and", so filters can follow one
 * another in any order, but only after a statement that already has its WHERE. ResultJoinsSQL has
 * none, so its caller must write the first condition. The current team and the team list are read
 * from globals at the time of the call.
 */
#include "core/FilterSQL.h"

#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/ResultKinds.h"
#include "platform/db/sql/Translator.h"

#include <algorithm>

namespace ks {

namespace {

// Every text value that reaches these statements passes through the engine's one quoting helper.
QString SqlText(const QString& value)
{
    return db::sql::QuoteText(value);
}

// Takes valid dates only; each caller here tests isValid first.
QString SqlDate(const QDate& date)
{
    return QLatin1Char('#') + FormatDateMDY(date) + QLatin1Char('#');
}

// Row 0 and -1 (nothing selected) both mean no choice and add no condition.
bool Chosen(const ComboChoice& c)
{
    return c.listIndex > 0;
}

// The joins of a result or entry row with its athlete or relay, event, team and meet, as one
// chain: the same rows the old comma-and-join lists gave, written so the engine can plan it.
const QString kResultJoins =
    QStringLiteral("(((RESULT INNER JOIN %1 ON RESULT.ATHLETE = %1.%1) INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT) "
                   "INNER JOIN TEAM ON RESULT.TEAM = TEAM.TEAM) INNER JOIN MEET ON RESULT.MEET = MEET.MEET");
// Each %1 is replaced, so RELAY gives ENTRY.ATHLETE = RELAY.RELAY: in relay rows the ATHLETE
// column holds a relay's key. The relay statements therefore test I_R as well, or an athlete's row
// with the same number would match.
const QString kEntryJoins =
    QStringLiteral("(((ENTRY INNER JOIN %1 ON ENTRY.ATHLETE = %1.%1) INNER JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT) "
                   "INNER JOIN TEAM ON ENTRY.TEAM = TEAM.TEAM) INNER JOIN MEET ON ENTRY.MEET = MEET.MEET");

} // namespace

QString GroupComboFilter(const GroupChoices& choices)
{
    QString sql;
    // GROUP is a reserved word in SQL, hence the brackets.
    if (Chosen(choices.group))
        sql += QStringLiteral(" and ATHLETE.[GROUP]=") + SqlText(choices.group.value);
    if (Chosen(choices.subGroup))
        sql += QStringLiteral(" and SUBGR=") + SqlText(choices.subGroup.value);
    if (Chosen(choices.schoolYear))
        sql += QStringLiteral(" and CLASS=") + SqlText(choices.schoolYear.value);
    return sql;
}

QString GroupFilterSQL(const GroupChoices& choices, bool inactiveChecked)
{
    QString sql = GroupComboFilter(choices);
    if (!inactiveChecked)
        sql += QStringLiteral(" and not Inactive");
    return sql;
}

QString TeamFilter(qint32 team)
{
    if (team == 0)
        return QString();
    return QStringLiteral(" and ATHLETE.TEAM=") + QString::number(team);
}

// Both ends are inclusive and a blank one is left open. The typed text goes in as a number, never
// as typed.
QString AgeFilter(const QString& low, const QString& high)
{
    QString sql;
    if (!low.trimmed().isEmpty())
        sql += QStringLiteral(" and Age>=") + NumberSql(ValText(low));
    if (!high.trimmed().isEmpty())
        sql += QStringLiteral(" and Age<=") + NumberSql(ValText(high));
    return sql;
}

// Turns an age range into birth dates. For ages 13 to 14 and an age-up date in 2020, onOrBefore is
// the same day in 2007 and after the same day in 2005. The lower bound is exclusive because
// someone born on that day has just turned 15. A blank age leaves its bound invalid, which
// BirthDateFilter skips. From 29 February, addYears gives 28 February in a common year.
BirthBounds BirthDateBounds(const QString& low, const QString& high, const QDate& ageUpDate)
{
    BirthBounds b;
    if (!ageUpDate.isValid())
        return b;
    // Ages beyond any athlete's are held to 200 years, so that the date stays one the engine reads.
    const auto age = [](const QString& text) { return int(RoundHalfEven(std::clamp(ValText(text), -200.0, 200.0))); };
    if (!low.trimmed().isEmpty())
        b.onOrBefore = ageUpDate.addYears(-age(low));
    if (!high.trimmed().isEmpty())
        b.after = ageUpDate.addYears(-(age(high) + 1));
    return b;
}

QString BirthDateFilter(const QString& low, const QString& high, const QDate& ageUpDate)
{
    const BirthBounds b = BirthDateBounds(low, high, ageUpDate);
    QString sql;
    if (b.onOrBefore.isValid())
        sql += QStringLiteral(" AND (birth <=") + SqlDate(b.onOrBefore) + QLatin1Char(')');
    if (b.after.isValid())
        sql += QStringLiteral(" AND (birth >") + SqlDate(b.after) + QLatin1Char(')');
    return sql;
}

QString BracketBirthFilter(int bracket)
{
    QDate earliest, latest;
    // Both limits are needed, and both are inclusive, unlike the lower bound in BirthDateFilter.
    if (!BracketBirthLimits(bracket, earliest, latest) || !earliest.isValid() || !latest.isValid())
        return QString();
    return QStringLiteral(" AND (birth <=") + SqlDate(latest) + QStringLiteral(") AND (birth >=") + SqlDate(earliest)
           + QLatin1Char(')');
}

QString SessionFilter(const QString& session)
{
    const QString t = session.trimmed();
    const double n = RoundHalfEven(ValText(t));
    // Text without a session number adds no filter. Empty text has to leave here too, since t.at
    // below needs a character.
    if (n == 0)
        return QString();
    QString sql = QStringLiteral(" AND SESSION=") + NumberSql(n);
    const QChar last = t.at(t.size() - 1);
    // "2A" asks for session 2 and letter A; "2" asks for session 2 with any letter. isDigit also
    // accepts digits of other scripts, which the second test counts as letters.
    if (!last.isDigit() || last.unicode() > 127)
        sql += QStringLiteral(" AND SESSION_LTR=") + SqlText(QString(last));
    return sql;
}

QString RelaySexFilter(bool menSelected, bool womenSelected)
{
    // Men win if both flags are set; with neither, relays of every sex stay in.
    if (menSelected)
        return QStringLiteral(" and Relay.Sex='M'");
    if (womenSelected)
        return QStringLiteral(" and Relay.Sex='F'");
    return QString();
}

QString IndividualResultsSQL()
{
    QString sql = QStringLiteral("SELECT * FROM ") + kResultJoins.arg(QStringLiteral("ATHLETE"));
    if (gCurrentTeam != 0)
        sql += QStringLiteral(" Where (ATHLETE.TEAM=") + QString::number(gCurrentTeam) + QLatin1Char(')');
    else
        sql += QStringLiteral(" WHERE ATHLETE.TEAM>0");
    // Events marked X take athletes of either sex. The parentheses keep the Or from swallowing
    // conditions appended later.
    sql += QStringLiteral(" And (Athlete.Sex = MTEVENT.sex Or MTEVENT.sex = 'X')");
    return sql;
}

QString ResultJoinsSQL(const QString& with)
{
    return QStringLiteral("SELECT * FROM ") + kResultJoins.arg(with);
}

QString RelayResultsSQL(int teamListIndex)
{
    QString sql = QStringLiteral("SELECT * FROM ") + kResultJoins.arg(QStringLiteral("RELAY"))
                  + QStringLiteral(" WHERE RESULT.I_R='%1'").arg(kKindRelay);
    // The list choice counts only when no current team is set. Row 3 means gTeams[2]; row 0 or a
    // row past the list leaves all teams in.
    if (gCurrentTeam != 0) {
        sql += QStringLiteral(" AND RESULT.TEAM=") + QString::number(gCurrentTeam);
    } else if (teamListIndex > 0 && teamListIndex - 1 < int(gTeams.size())) {
        sql += QStringLiteral(" AND RESULT.TEAM=") + QString::number(gTeams[teamListIndex - 1].Team);
    }
    return sql;
}

QString RelayEntriesSQL()
{
    return QStringLiteral("SELECT * FROM ") + kEntryJoins.arg(QStringLiteral("RELAY"))
           + QStringLiteral(" WHERE ENTRY.I_R='%1'").arg(kKindRelay);
}

QString RelayEntriesJoinSQL()
{
    // Unlike RelayEntriesSQL, this also demands that the relay belongs to the meet of the entry.
    return QStringLiteral("select * from ") + kEntryJoins.arg(QStringLiteral("RELAY"))
           + QStringLiteral(" where entry.I_R='%1' and relay.meet=entry.meet ").arg(kKindRelay);
}

QString IndividualEntriesSQL(bool withRelayRunners)
{
    QString sql = QStringLiteral("select * from ") + kEntryJoins.arg(QStringLiteral("ATHLETE"))
                  + QStringLiteral(" where (entry.i_r='%1' ").arg(kKindIndividual);
    // Either branch closes the parenthesis opened above, so that appended conditions apply to each
    // kind and not just the last.
    sql += withRelayRunners ? QStringLiteral(" OR entry.i_r='%1' OR entry.i_r='O')").arg(kKindRelayRunner) : QStringLiteral(")");
    return sql;
}

// Lines numbers up in the third column, leaving the fourth for a letter: "7" gives "  7 " and "7A"
// gives "  7A". Empty text gives four blanks, and longer text keeps only its right end. The
// caller's own text is trimmed as well.
QString RightAlign3(QString& text)
{
    text = text.trimmed();
    if (!text.isEmpty() && text.at(text.size() - 1).isDigit())
        return (QStringLiteral("   ") + text).right(3) + QLatin1Char(' ');
    return (QStringLiteral("    ") + text).right(4);
}

} // namespace ks
