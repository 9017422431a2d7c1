/*
 * Settles which team a team line of an import file belongs to, in two phases. DecideTeamRec
 * changes no stored team: it looks the code up among the stored teams and those that earlier lines
 * will add, may ask the user when the code matches but the name does not, and returns a decision.
 * StoreTeamDecision carries it out and leaves the team's key in gCurrentTeam. Decisions must be
 * stored in line order, because a line may refer to a team that an earlier one creates.
 * ProcessTeamRec does both at once for a single line.
 */
#include "interchange/TeamMatching.h"

#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RunQuestions.h"
#include "interchange/RecordParsers.h"

namespace ks {

namespace {

constexpr int kTCodeWidth = 5;
const QString kTeamCode = QStringLiteral("TCode");

QString TeamNameKey(const QString& name)
{
    // Used for names and codes alike: "abc " and "ABC" give the same key.
    return name.trimmed().toUpper();
}

// The team of CODE whose name is the file's, else the first of that code; 0 when none. Codes
// compare as the index does (case and trailing blanks do not count).
qint32 TeamOfCode(const ImpTeam& team, const QString& code, bool* nameMatches)
{
    // The index keeps equal codes side by side, so the loop starts at the first hit and stops at
    // the first other code.
    gRsTeam.SetIndex(QStringLiteral("Code"));
    gRsTeam.Seek(QStringLiteral("="), db::Variant(code));
    *nameMatches = false;
    if (gRsTeam.NoMatch())
        return 0;
    qint32 first = 0;
    const QString wanted = TeamNameKey(team.TName);
    for (; !gRsTeam.Eof() && TeamNameKey(gRsTeam.Value(kTeamCode).nzString()) == TeamNameKey(code); gRsTeam.MoveNext()) {
        const qint32 key = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
        if (TeamNameKey(gRsTeam.Value(QStringLiteral("TName")).nzString()) == wanted) {
            *nameMatches = true;
            return key;
        }
        // Kept in case no name matches: with teams 7 and 9 under the code, in that order and
        // neither of the wanted name, 7 is returned.
        if (first == 0)
            first = key;
    }
    return first;
}

QString StoredName(qint32 team)
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT TName FROM TEAM WHERE Team = ?"), db::dbOpenSnapshot, 0, {db::Variant(team)});
    return rs.Eof() ? QString() : rs.Value(0).nzString();
}

bool CreateWithModifiedCode(const ImpTeam& team, MatchQuestions& questions, const QString& code, const QString& storedName,
                            const QString& modified)
{
    const QString nl = QStringLiteral("\n");
    const QString cr = QStringLiteral("\r");
    const QString question =
        GetLocalText(3574, QStringLiteral("Warning:  Team Abbreviation matches, but Team Name does not !")) + cr
        + GetLocalText(3575, QStringLiteral("     Team in Import File : ")) + code + QStringLiteral(" - ") + team.TName + nl
        + GetLocalText(3576, QStringLiteral("Team already in database : ")) + code + QStringLiteral(" - ") + storedName + cr + cr
        + GetLocalText(3577, QStringLiteral("You can add a new team with modified Abbreviation (")) + modified
        + QStringLiteral(")") + nl
        + GetLocalText(3578, QStringLiteral("Or store these results with the team already in the database. ")) + nl + nl
        + GetLocalText(3579, QStringLiteral("No = Use the team already in the database.")) + cr
        + GetLocalText(3580, QStringLiteral("Yes = Create a new team with the abbreviation of ")) + modified + cr + cr
        + GetLocalText(3581,
                       QStringLiteral("Note: After import, if a new team was created, you can change the team abbreviation."));
    return questions.newTeamOfSameCode(question);
}

QString NewTeamType(const ImpTeam& team)
{
    const QString given = team.TType.trimmed();
    // The type given in a DV file is not used; there, as with a blank type, the age grouping
    // option decides.
    if (gFileCreator != QLatin1String("DV") && !given.isEmpty())
        return given;
    return gOptAgeGrouping == QLatin1String("O") ? QStringLiteral("SCH") : QStringLiteral("AGE");
}

void AddTeam(const ImpTeam& t, const QString& code)
{
    const std::pair<const char*, const QString*> fields[] = {
        {"TName", &t.TName}, {"Short", &t.Short},   {"AltAbbr", &t.AltAbbr}, {"MailTo", &t.Mailto}, {"TAddr", &t.TAddr},
        {"TCity", &t.TCity}, {"TState", &t.TState}, {"TZip", &t.TZip},       {"TCntry", &t.TCntry}, {"EMail", &t.EMail},
        {"Day", &t.Day},     {"Eve", &t.Eve},       {"Fax", &t.FAX},
    };
    gRsTeam.AddNew();
    gRsTeam.SetValue(kTeamCode, db::Variant(code.trimmed()));
    for (const auto& [field, value] : fields)
        gRsTeam.SetValue(QLatin1String(field), db::Variant(value->trimmed()));
    gRsTeam.SetValue(QStringLiteral("TType"), db::Variant(NewTeamType(t)));
    gRsTeam.Update();
    // After Update the recordset does not stand on the new row, so it is moved there before the
    // new key is read.
    gRsTeam.SetBookmark(gRsTeam.LastModified());
    gCurrentTeam = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
}

} // namespace

QString ModifiedTeamCode(const QString& code, int attempt)
{
    const QString c = code.trimmed();
    // A code of 4 keeps its length and one of 5 stays within the width: ABCD gives ABC$, ABCDE
    // gives ABCD$, and ABC gives ABC$ as well. Attempts 1 to 9 put their digit in place of the
    // sign, so ABCD with attempt 2 gives ABC2.
    QString modified = (c.size() == 4 ? c.left(3) : c.left(kTCodeWidth - 1)) + QLatin1Char('$');
    if (attempt > 0)
        modified = modified.left(modified.size() - 1) + QString::number(attempt);
    return modified;
}

namespace {

// Who holds CODE: a stored team or a team an earlier line of the file adds, the one of the
// file's name first.
struct CodeHolder {
    qint32 stored = 0;
    const FileTeam* added = nullptr;
    bool sameName = false;
    bool any() const { return stored != 0 || added != nullptr; }
};

CodeHolder HolderOf(const ImpTeam& team, const QString& code, const std::vector<FileTeam>& added)
{
    CodeHolder h;
    h.stored = TeamOfCode(team, code, &h.sameName);
    // A stored team of this code and name beats the rest; next comes an added team of that name,
    // then a stored team of another name, and last the first added one.
    if (h.sameName)
        return h;
    const FileTeam* other = nullptr;
    for (const FileTeam& f : added) {
        if (TeamNameKey(f.code) != TeamNameKey(code))
            continue;
        if (TeamNameKey(f.name) == TeamNameKey(team.TName))
            return CodeHolder{.stored = 0, .added = &f, .sameName = true};
        if (other == nullptr)
            other = &f;
    }
    if (h.stored == 0)
        h.added = other;
    return h;
}

TeamDecision Decided(TeamDecision::Kind kind)
{
    TeamDecision d;
    d.kind = kind;
    return d;
}

TeamDecision DecisionOf(const CodeHolder& h)
{
    // The holder must not be empty, since h.added is read whenever no team is stored.
    TeamDecision d = Decided(h.stored != 0 ? TeamDecision::Stored : TeamDecision::SameAsLine);
    if (h.stored != 0)
        d.team = h.stored;
    else
        d.line = h.added->line;
    return d;
}

} // namespace

TeamDecision DecideTeamRec(const ImpTeam& team, const ImportOptions& options, MatchQuestions& questions,
                           std::vector<FileTeam>& added, qsizetype line)
{
    const QString code = team.Tcode.trimmed();
    if (options.OneTeam && code != options.OneTeamCode)
        return Decided(TeamDecision::Skip);
    const auto addNew = [&](const QString& as) {
        // Recorded at once, so that a later line with this code and name refers to this line
        // instead of adding the team again.
        added.push_back(FileTeam{line, as, team.TName});
        TeamDecision d = Decided(TeamDecision::New);
        d.code = as;
        return d;
    };
    const CodeHolder holder = HolderOf(team, code, added);
    if (!holder.any()) {
        // A file with entries adds unknown teams even when AddNew is off.
        if (!options.AddNew && !gFileHasEntries)
            return Decided(TeamDecision::Missing);
        return addNew(code);
    }
    if (holder.sameName)
        return DecisionOf(holder);
    // A modified code is used only for a team of the file's name: another team that happens to
    // hold it (ABC$ of ABC, reached again from ABCD) moves on to the next free code.
    for (int attempt = 0; attempt <= 9; ++attempt) {
        const QString modified = ModifiedTeamCode(code, attempt);
        const CodeHolder other = HolderOf(team, modified, added);
        if (other.sameName)
            return DecisionOf(other);
        // The first free code ends the search and the user is asked once: yes adds the team under
        // it, no stays with the holder of the plain code.
        if (!other.any()) {
            // The name is copied before addNew, whose push_back may move the entry that
            // holder.added points to.
            const QString heldBy = holder.stored != 0 ? StoredName(holder.stored) : holder.added->name;
            if (CreateWithModifiedCode(team, questions, code, heldBy, modified))
                return addNew(modified);
            return DecisionOf(holder);
        }
    }
    return DecisionOf(holder); // every modified code is another team's: the team found first
}

TeamSettled StoreTeamDecision(const TeamDecision& decision, const ImpTeam& team, qsizetype line,
                              std::unordered_map<qsizetype, qint32>& keys)
{
    TeamSettled settled;
    settled.skipped = decision.kind == TeamDecision::Skip || decision.kind == TeamDecision::Missing;
    settled.otherTeam = decision.kind == TeamDecision::Skip;
    if (decision.kind == TeamDecision::Missing)
        settled.reason = QStringLiteral("4");
    // Skip and Missing leave gCurrentTeam as it was, so a caller must look at skipped before
    // relying on it.
    switch (decision.kind) {
    case TeamDecision::Stored: gCurrentTeam = decision.team; break;
    // at() throws when the earlier line has no key yet, which is why the New case records its key.
    case TeamDecision::SameAsLine: gCurrentTeam = keys.at(decision.line); break;
    case TeamDecision::New:
        AddTeam(team, decision.code);
        keys[line] = gCurrentTeam;
        break;
    default: break;
    }
    return settled;
}

TeamSettled ProcessTeamRec(const ImpTeam& team, const ImportOptions& options, MatchQuestions& questions)
{
    // The list starts empty, so the decision cannot be SameAsLine and the empty map is never asked
    // for a key.
    std::vector<FileTeam> none;
    std::unordered_map<qsizetype, qint32> keys;
    return StoreTeamDecision(DecideTeamRec(team, options, questions, none, 0), team, 0, keys);
}

void UpdateTeamRegionContact(const ImpTeam& team)
{
    if (gCurrentTeam == 0)
        return;
    const QString region = team.Region;
    // A blank region only skips the code entry; the update still writes both values as the file
    // has them.
    if (!region.trimmed().isEmpty())
        AddCode(5, region, team.RegionDesc);
    gDb.Execute(QStringLiteral("UPDATE TEAM SET Region = ?, Contact = ? WHERE Team = ?"), db::dbFailOnError,
                {db::Variant(region), db::Variant(team.Contact), db::Variant(gCurrentTeam)});
}

} // namespace ks
