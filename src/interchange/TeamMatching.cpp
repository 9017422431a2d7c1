#include "interchange/TeamMatching.h"

#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RecordParsers.h"
#include "platform/ui/Host.h"

namespace ks {

namespace {

constexpr int kTCodeWidth = 5;
const QString kTeamCode = QStringLiteral("TCode");

QString TeamNameKey(const QString& name)
{
    return name.trimmed().toUpper();
}

// The team of CODE whose name is the file's, else the first of that code; 0 when none. Codes
// compare as the index does (case and trailing blanks do not count).
qint32 TeamOfCode(const QString& code, bool* nameMatches)
{
    gRsTeam.SetIndex(QStringLiteral("Code"));
    gRsTeam.Seek(QStringLiteral("="), db::Variant(code));
    *nameMatches = false;
    if (gRsTeam.NoMatch())
        return 0;
    qint32 first = 0;
    const QString wanted = TeamNameKey(gImpTeam.TName);
    for (; !gRsTeam.Eof() && TeamNameKey(gRsTeam.Value(kTeamCode).nzString()) == TeamNameKey(code); gRsTeam.MoveNext()) {
        const qint32 key = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
        if (TeamNameKey(gRsTeam.Value(QStringLiteral("TName")).nzString()) == wanted) {
            *nameMatches = true;
            return key;
        }
        if (first == 0)
            first = key;
    }
    return first;
}

QString StoredName(qint32 team)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT TName FROM TEAM WHERE Team = ?"), db::dbOpenSnapshot, 0,
                                         {db::Variant(team)});
    return rs.Eof() ? QString() : rs.Value(0).nzString();
}

bool CreateWithModifiedCode(const QString& code, qint32 stored, const QString& modified)
{
    const QString nl = QStringLiteral("\n");
    const QString cr = QStringLiteral("\r");
    const QString question =
        GetLocalText(3574, QStringLiteral("Warning:  Team Abbreviation matches, but Team Name does not !")) + cr
        + GetLocalText(3575, QStringLiteral("     Team in Import File : ")) + code + QStringLiteral(" - ") + gImpTeam.TName
        + nl + GetLocalText(3576, QStringLiteral("Team already in database : ")) + code + QStringLiteral(" - ")
        + StoredName(stored) + cr + cr
        + GetLocalText(3577, QStringLiteral("You can add a new team with modified Abbreviation (")) + modified
        + QStringLiteral(")") + nl
        + GetLocalText(3578, QStringLiteral("Or store these results with the team already in the database. ")) + nl + nl
        + GetLocalText(3579, QStringLiteral("No = Use the team already in the database.")) + cr
        + GetLocalText(3580, QStringLiteral("Yes = Create a new team with the abbreviation of ")) + modified + cr + cr
        + GetLocalText(3581,
                       QStringLiteral("Note: After import, if a new team was created, you can change the team abbreviation."));
    return ui::MsgBox(question, ui::vbYesNo, GetLocalText(3582, QStringLiteral("Same Team"))) == ui::vbYes;
}

QString NewTeamType()
{
    const QString given = gImpTeam.TType.trimmed();
    if (gFileCreator != QLatin1String("DV") && !given.isEmpty())
        return given;
    return gOptAgeGrouping == QLatin1String("O") ? QStringLiteral("SCH") : QStringLiteral("AGE");
}

void AddTeam(const QString& code)
{
    const ImpTeam& t = gImpTeam;
    const std::pair<const char*, const QString*> fields[] = {
        {"TName", &t.TName},   {"Short", &t.Short}, {"AltAbbr", &t.AltAbbr}, {"MailTo", &t.Mailto},
        {"TAddr", &t.TAddr},   {"TCity", &t.TCity}, {"TState", &t.TState},   {"TZip", &t.TZip},
        {"TCntry", &t.TCntry}, {"EMail", &t.EMail}, {"Day", &t.Day},         {"Eve", &t.Eve},
        {"Fax", &t.FAX},
    };
    gRsTeam.AddNew();
    gRsTeam.SetValue(kTeamCode, db::Variant(code.trimmed()));
    for (const auto& [field, value] : fields)
        gRsTeam.SetValue(QLatin1String(field), db::Variant(value->trimmed()));
    gRsTeam.SetValue(QStringLiteral("TType"), db::Variant(NewTeamType()));
    gRsTeam.Update();
    gRsTeam.SetBookmark(gRsTeam.LastModified());
    gCurrentTeam = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
}

} // namespace

QString ModifiedTeamCode(const QString& code, int attempt)
{
    const QString c = code.trimmed();
    QString modified = (c.size() == 4 ? c.left(3) : c.left(kTCodeWidth - 1)) + QLatin1Char('$');
    if (attempt > 0)
        modified = modified.left(modified.size() - 1) + QString::number(attempt);
    return modified;
}

bool ProcessTeamRec()
{
    gImpSkipTeam = false;
    const QString code = gImpTeam.Tcode.trimmed();
    if (gImportOptions.OneTeam && code != gImportOptions.OneTeamCode) {
        gImpSkipTeam = true;
        return true;
    }
    bool sameName = false;
    const qint32 stored = TeamOfCode(code, &sameName);
    if (stored == 0) {
        if (!gImportOptions.AddNew && !gFileHasEntries) {
            gImpSkipTeam = true;
            gImpReason = QStringLiteral("4");
            return true;
        }
        AddTeam(code);
        return true;
    }
    gCurrentTeam = stored;
    if (sameName)
        return true;
    // A modified code is used only for a team of the file's name: another team that happens to
    // hold it (ABC$ of ABC, reached again from ABCD) moves on to the next free code.
    for (int attempt = 0; attempt <= 9; ++attempt) {
        const QString modified = ModifiedTeamCode(code, attempt);
        bool modifiedSameName = false;
        const qint32 other = TeamOfCode(modified, &modifiedSameName);
        if (other != 0 && modifiedSameName) {
            gCurrentTeam = other;
            return true;
        }
        if (other == 0) {
            if (CreateWithModifiedCode(code, stored, modified))
                AddTeam(modified);
            return true;
        }
    }
    return true; // every modified code is another team's: the team found first takes the lines
}

void UpdateTeamRegionContact()
{
    if (gCurrentTeam == 0)
        return;
    const QString region = gImpTeam.Region;
    if (!region.trimmed().isEmpty())
        AddCode(5, region, gImpTeam.RegionDesc);
    gDb.Execute(QStringLiteral("UPDATE TEAM SET Region = ?, Contact = ? WHERE Team = ?"), db::dbFailOnError,
                {db::Variant(region), db::Variant(gImpTeam.Contact), db::Variant(gCurrentTeam)});
}

} // namespace ks
