/*
 * Stores the coaches read from an interchange file as COACHES rows of gCurrentTeam, which the
 * caller must have set beforehand. Both ways in cut the last and first name to their columns
 * before looking the coach up by them, so a name that was cut when stored is found again on the
 * next import. A coach known by name alone is inserted when absent and otherwise left as stored,
 * while a full coach line also updates the stored row. The database work runs inside
 * IgnoreFailure, whose result is handed back.
 */
#include "interchange/CoachImport.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "interchange/ImportLog.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

struct CoachColumn {
    const char* field;
    int width;
};

// A value longer than its column is cut to fit, the cut logged: the coach is stored all the same.
QString Fitted(const CoachColumn& column, const QString& value, ImportLog* log)
{
    // Trimmed before it is measured, so padding does not count: 20 letters and 5 trailing blanks
    // still fit a width of 20.
    const QString v = value.trimmed();
    if (v.size() <= column.width)
        return v;
    if (log != nullptr)
        log->write(GetLocalText(3583, QStringLiteral("Coach value cut to fit its column: ")) + QLatin1String(column.field)
                   + QStringLiteral(" = ") + v);
    return v.left(column.width);
}

constexpr CoachColumn kName{"cName", 30};
constexpr CoachColumn kLast{"cLastName", 20};
constexpr CoachColumn kFirst{"cFirstName", 20};

// The key of the coach of LAST and FIRST in gCurrentTeam; 0 when none.
qint32 CoachOfTeam(const QString& last, const QString& first)
{
    // The names are bound as parameters, so an apostrophe as in O'Neil needs no escaping. When
    // several rows match, the first one read is taken.
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT Coaches FROM COACHES WHERE cLastName = ? AND cFirstName = ? AND Team = ?"),
                          db::dbOpenSnapshot, 0, {db::Variant(last), db::Variant(first), db::Variant(gCurrentTeam)});
    return rs.Eof() ? 0 : qint32(rs.Value(0).nzLong());
}

bool CoachFlag(const QString& letter)
{
    // Just a lone capital Y counts; a blank, "N" or "y" reads as false.
    return letter == QLatin1String("Y");
}

} // namespace

bool AddTeamCoach(const QString& name, bool head, ImportLog* log)
{
    return IgnoreFailure([&] {
        const NameParts parts = name.contains(QLatin1Char(',')) ? SplitNameComma(name) : SplitNameSpace(name);
        const QString last = Fitted(kLast, parts.last, log);
        const QString first = Fitted(kFirst, parts.first, log);
        // A coach already there keeps the stored row as it is, its Head flag included; HEAD counts
        // for a new row alone.
        if (CoachOfTeam(last, first) != 0)
            return;
        gDb.Execute(QStringLiteral("INSERT INTO COACHES (cName, cLastName, cFirstName, Team, Head) VALUES (?, ?, ?, ?, ?)"),
                    db::dbFailOnError,
                    {db::Variant(Fitted(kName, name, log)), db::Variant(last), db::Variant(first), db::Variant(gCurrentTeam),
                     db::Variant(head)});
    });
}

bool SaveImpCoach(const ImpCoach& c, ImportLog* log)
{
    return IgnoreFailure([&] {
        const QString last = Fitted(kLast, c.cLastName, log);
        const QString first = Fitted(kFirst, c.cFirstName, log);
        // The pointers refer to the members of C and copy nothing, so the table must not outlive
        // this call.
        const std::pair<CoachColumn, const QString*> texts[] = {
            {{"cTitle", 15}, &c.cTitle}, {{"cPhone", 14}, &c.cPhone}, {{"cEMail", 36}, &c.cEMail}, {{"cCell", 20}, &c.cCell},
            {{"Cert1", 15}, &c.Cert1},   {{"Cert2", 15}, &c.Cert2},   {{"Cert3", 15}, &c.Cert3},   {{"Cert4", 15}, &c.Cert4},
        };
        const bool male = CoachFlag(c.PrimaryMaleFlag);
        const bool female = CoachFlag(c.PrimaryFemaleFlag);
        // Head is worked out from the two primary letters: Y and Y give true, Y and N give false.
        const std::pair<const char*, bool> flags[] = {
            // clang-format off
            {"Head", male && female},          {"PrimaryFemale", female},
            {"PrimaryMale", male},             {"FemaleOnly", CoachFlag(c.FemaleOnlyFlag)},
            {"MaleOnly", CoachFlag(c.MaleOnlyFlag)}, {"Export", CoachFlag(c.ExportFlag)},
            // clang-format on
        };
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("COACHES"), db::dbOpenDynaset);
        const qint32 key = CoachOfTeam(last, first);
        if (key == 0) {
            rs.AddNew();
            rs.SetValue(QStringLiteral("cLastName"), db::Variant(last));
            rs.SetValue(QStringLiteral("cFirstName"), db::Variant(first));
            rs.SetValue(QStringLiteral("Team"), db::Variant(gCurrentTeam));
        } else {
            // The lookup gave just the key, so the dynaset must be moved to that row before Edit,
            // or another row would be changed.
            rs.FindFirst(QStringLiteral("Coaches = ?"), {db::Variant(key)});
            rs.Edit();
        }
        // A new row has KEY 0 and takes the text without reading the column first. On a stored row
        // a text already there wins over the file's, and since Fitted runs just for a text about
        // to be written, no cut is logged for one that is passed over.
        for (const auto& [column, value] : texts)
            if (key == 0 || rs.Value(QLatin1String(column.field)).nzString().isEmpty())
                rs.SetValue(QLatin1String(column.field), db::Variant(Fitted(column, *value, log)));
        // Unlike the texts, the flags are overwritten on a stored row too, so a blank letter in
        // the file clears a flag that was set.
        for (const auto& [field, value] : flags)
            rs.SetValue(QLatin1String(field), db::Variant(value));
        rs.Update();
        rs.Close();
    });
}

} // namespace ks
