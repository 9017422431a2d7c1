#pragma once
// Which stored athlete an imported one is, the new athlete row, the later group and competitor
// number updates, and two services every import shares: adding a code the database lacks and
// finding or making an age bracket from an interchange bracket code.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <unordered_map>
#include <unordered_set>

namespace ks {

struct ImpAthlete;

// The key of the stored athlete of A's last and first name (any initial, one of A's initial
// first) and sex, in TEAM; 0 when none. Changes nothing.
qint32 GetCurrentAth(const ImpAthlete& a, qint32 team);

// For a run that matches many athletes: the names of every stored athlete, read once when it is
// made, and the answers GetCurrentAth gave. While one stands, GetCurrentAth seeks no name that no
// stored athlete has (most of a file's athletes into a new database) and answers a question it
// was asked before as it answered then (the same athletes in meet after meet). AddNewAthlete
// notes the name it stores and forgets the answers, which a new athlete may change; nothing else
// the import writes changes an athlete's name, sex, initial or team.
class AthleteMatchCache {
public:
    AthleteMatchCache();
    ~AthleteMatchCache();
    AthleteMatchCache(const AthleteMatchCache&) = delete;
    AthleteMatchCache& operator=(const AthleteMatchCache&) = delete;

    // The question GetCurrentAth answers, as it reads it.
    struct Question {
        QString last, first, initial, sex;
        qint32 team = 0;
        bool operator==(const Question&) const = default;
    };
    struct QuestionHash {
        size_t operator()(const Question& q) const;
    };

    // False only when no stored athlete is named LAST, FIRST (compared as the look-up compares).
    bool mayHold(const QString& last, const QString& first) const;
    // The answer to Q given before, or none.
    const qint32* answer(const Question& q) const;
    void keep(const Question& q, qint32 athlete) { answers_.emplace(q, athlete); }
    // A new athlete stored as LAST, FIRST.
    void added(const QString& last, const QString& first);

private:
    void note(const QString& last, const QString& first);

    std::unordered_set<size_t> names_; // hashes of the upper-case names: a shared hash costs a look-up only
    std::unordered_map<Question, qint32, QuestionHash> answers_;
    AthleteMatchCache* before_;
};

// What a new athlete row holds.
struct NewAthlete {
    QString last, first, initial, pref;
    QString sex;
    QDate birth;
    QString idNo;
    bool inactive = false;
    qint32 compNo = 0;
    QString schoolYear;
    QString reg2, reg3, currYr, prevYr;
    QDate clubJoined, groupJoined;
};
// The name of A alone, for an athlete row that takes nothing more of its lines.
NewAthlete NewAthleteNamed(const ImpAthlete& a);
// A's fields as the results and roster import stores them.
NewAthlete NewAthleteOfImport(const ImpAthlete& a);
// Adds athlete A in gCurrentTeam; its key.
qint32 AddNewAthlete(const NewAthlete& a);

// Brings Group, SubGr and Class of stored athlete ATHLETE in line with the parsed A: with
// OVERLAY overwritten, else only empty ones filled. True when the row changed.
bool UpdateAthleteGroups(const ImpAthlete& a, qint32 athlete, bool overlay);
// Gives stored athlete ATHLETE the competitor number of A when it has none.
void UpdateCompetitorNumber(const ImpAthlete& a, qint32 athlete);

// Makes sure a CODE row of TYPE and ABBR exists (added with DESC when not).
void AddCode(int type, const QString& abbr, const QString& desc);

// The BRACKET id the bracket code describes, created when missing; 0 when the code is not
// usable. ABBR is the abbreviation for a new row (made from NUMBER when empty) and comes back as
// stored; NAME, when not empty, names the new row.
int GetBracket(const QString& code, QString& abbr, const QString& number, bool threeDigit, const QString& name);
// An abbreviation of up to three characters BRACKET does not hold yet (the last digit tried is
// given back even when taken).
QString UniqueBracketAbbr(const QString& abbr);

// A birth or registration date of a later year than this one is of the century before.
QDate CenturyBack(const QDate& date);

} // namespace ks
