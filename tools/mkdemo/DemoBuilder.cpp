// The demo's roster: codes, the two teams with their coaches, the athletes and their contact pages.
#include "DemoBuilder.h"

#include "data/GetOptions.h"

namespace ks::demo {

// Fills a database with a demo school by adding rows through one table writer per table and
// keeping the new keys for the rows that refer to them. The steps of build depend on their order:
// teams leave their keys in teamKeys_, by position in Teams(), and coaches and athletes look them
// up there. Athletes are also collected in athletes_, each with its key, team and events. Birth
// dates, addresses and parents are drawn from the shared random_ in roster order.
DemoBuilder::DemoBuilder(db::Database& d)
    : db_(d), code_(d, QStringLiteral("CODE")), team_(d, QStringLiteral("TEAM")), coach_(d, QStringLiteral("COACHES")),
      athlete_(d, QStringLiteral("ATHLETE")), info_(d, QStringLiteral("ATHINFO")), meet_(d, QStringLiteral("MEET")),
      mtevent_(d, QStringLiteral("MTEVENT")), mtevente_(d, QStringLiteral("MTEVENTE")), entry_(d, QStringLiteral("ENTRY")),
      relay_(d, QStringLiteral("RELAY")), result_(d, QStringLiteral("RESULT")), splits_(d, QStringLiteral("SPLITS"))
{
    // Legs up to the dash distance a new options row starts with are stored as dashes.
    dashDistance_ = d.TableDefs()[QStringLiteral("OPTIONS")].Fields()[QStringLiteral("DashDistance")].DefaultValue().toInt();
    // Covers a default that is missing, not a number or not positive, since toInt gives 0 for text
    // it cannot read.
    if (dashDistance_ <= 0)
        dashDistance_ = 400;
}

void DemoBuilder::build()
{
    setUpOptions();
    addCodes();
    addTeams();
    addAthletes();
    const auto meets = Meets();
    // The last argument places the meet within the season, from 0 for the first to 1 for the last:
    // five meets get 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < int(meets.size()); ++i)
        addMeet(i, meets[i], double(i) / double(meets.size() - 1));
    // Runs after all meets, when notableUsed_ holds the index of each notable result that found
    // its athlete. One left over means the tables disagree, for example on a name or an event, and
    // the build stops with an error instead of leaving the result out.
    for (size_t i = 0; i < NotableResults().size(); ++i)
        if (!notableUsed_.contains(int(i)))
            throw DemoError(QStringLiteral("notable result of %1 in %2 has no athlete in the meet")
                                .arg(S(NotableResults()[i].last), S(NotableResults()[i].event))
                                .toStdString());
}

// The set-up a coach makes in System Preferences right after creating the database: the school's
// country, state, city and postal code, and the age grouping of a high school ("Open", as every
// demo meet is), with the age-up dates as a save of that grouping leaves them.
void DemoBuilder::setUpOptions()
{
    db::Recordset options = db_.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    // This step edits the row already in OPTIONS and adds none, so it depends on that row being
    // there before build is called.
    if (options.Eof())
        throw DemoError("the options loader added no row");
    options.Edit();
    options.SetValue(QStringLiteral("Citizen"), QStringLiteral("USA"));
    options.SetValue(QStringLiteral("State"), QStringLiteral("OH"));
    options.SetValue(QStringLiteral("DefCity"), QStringLiteral("Larkfield"));
    options.SetValue(QStringLiteral("DefZIP"), QStringLiteral("43099"));
    options.SetValue(QStringLiteral("AgeGrouping"), QStringLiteral("O"));
    options.SetValue(QStringLiteral("SysAgeUp"), gNoDate);
    options.SetValue(QStringLiteral("MtDate"), gNoDate);
    options.SetValue(QStringLiteral("AgeupToCurrent"), db::Variant::fromInteger(0));
    options.SetValue(QStringLiteral("MtAgeUp"), db::Variant::fromInteger(0));
    options.Update();
    options.Close();
}

void DemoBuilder::addCodes()
{
    for (const CodeSpec& c : ExtraCodes())
        code_.add().set("Type", db::Variant::fromByte(c.type)).set("Abbr", S(c.abbr)).set("Desc", S(c.desc)).save();
}

void DemoBuilder::addTeams()
{
    for (const TeamSpec& t : Teams()) {
        QString head;
        // The head coach's name is needed now for the team's Contact column, though the coach rows
        // are added only after all teams, when the keys exist. If two coaches of a team were
        // marked as head, the later one would win.
        for (const CoachSpec& c : Coaches())
            if (c.head && &Teams()[c.team] == &t)
                head = S(c.first) + QLatin1Char(' ') + S(c.last);
        team_.add();
        // The key is taken between add and save. It is appended in the order of Teams(), which is
        // what lets c.team and the athletes' team index pick the right one.
        teamKeys_.push_back(team_.key("Team"));
        // clang-format off
        team_.set("TCode", S(t.code)).set("TName", S(t.name)).set("Short", S(t.shortName))
            .set("MailTo", "Larkfield High School Athletics").set("TAddr", "1200 Orchard Lane")
            .set("TCity", "Larkfield").set("TState", "OH").set("TZip", "43099").set("TCntry", "USA")
            .set("Day", S(t.phone)).set("TType", "HS").set("EMail", S(t.email)).set("Contact", head).save();
        // clang-format on
    }
    for (const CoachSpec& c : Coaches()) {
        // The team's sex decides which flag a head coach gets, PrimaryMale or PrimaryFemale; other
        // coaches get neither.
        const bool boys = S(Teams()[c.team].sex) == QLatin1String("M");
        // First initial and last name in lower case: Pat Moss becomes pmoss.
        QString mail = S(c.first).left(1) + S(c.last);
        mail = mail.toLower() + QStringLiteral("@larkfield-hs.example");
        coach_
            .add()
            // clang-format off
            .set("Team", teamKeys_[c.team]).set("CPhone", S(c.phone)).set("CEMail", mail)
            .set("CName", S(c.first) + QLatin1Char(' ') + S(c.last)).set("CTitle", S(c.title))
            .set("Cert1", S(c.cert)).set("PrimaryMale", c.head && boys).set("PrimaryFemale", c.head && !boys)
            .set("MaleOnly", false).set("FemaleOnly", false).set("cLastName", S(c.last))
            .set("cFirstName", S(c.first)).set("Export", true).set("Head", c.head)
            // clang-format on
            .save();
    }
}

void DemoBuilder::addAthletes()
{
    // Both counters run on across the teams and do not restart, so competitor numbers, which begin
    // at 101, are unique over the whole roster.
    int order = 0;
    int number = 0;
    for (int t = 0; t < int(Teams().size()); ++t) {
        const QString sex = S(Teams()[t].sex);
        for (const AthleteSpec& spec : sex == QLatin1String("M") ? Boys() : Girls()) {
            Athlete a;
            // Only a pointer to the table entry is kept, and the copy in athletes_ keeps it too,
            // so the lists behind Boys() and Girls() must outlive the builder's work.
            a.spec = &spec;
            a.sex = sex;
            a.order = order++;
            a.team = teamKeys_[t];
            // Skipping empty parts gives an athlete without events an empty list, not a list
            // holding one empty name.
            a.events = S(spec.events).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Born in the school year that puts the athlete in the grade.
            const QDate birth = SeasonDay(0).addYears(-15 - spec.grade).addDays(random_.below(365) - 5);
            // Goes back one year per grade step, so a grade of 3 gives a joining date three years
            // before SeasonDay(-36).
            const QDate joined = SeasonDay(-36).addYears(-spec.grade);
            athlete_.add();
            a.key = athlete_.key("Athlete");
            // clang-format off
            athlete_.set("Team", a.team).set("Group", S(spec.group))
                .set("SubGr", spec.ability >= 65 ? QStringLiteral("V") : QStringLiteral("JV"))
                .set("Last", S(spec.last)).set("First", S(spec.first)).set("Initial", S(spec.initial))
                .set("Sex", sex).set("Birth", birth).set("Class", S(GradeCode(spec.grade)))
                .set("Inactive", spec.inactive).set("Pref", QString()).set("Comp_No", 101 + number++)
                .set("CURR_YR", QString()).set("PREV_YR", QString()).set("REG3", QString())
                .set("DateClubJoined", joined).set("DateGroupJoined", joined)
                // clang-format on
                .save();
            // Called after the athlete's row is saved, because the contact row refers to it by
            // a.key.
            addContact(a);
            athletes_.push_back(a);
        }
    }
}

// The contact page: brothers and sisters share their family's address.
void DemoBuilder::addContact(const Athlete& a)
{
    // The last name alone decides who is family. The first athlete with a name draws the address
    // and phone, and later ones reuse them; two unrelated athletes with the same last name would
    // share them as well.
    const QString last = S(a.spec->last);
    if (!addresses_.contains(last)) {
        const auto streets = Streets();
        addresses_.insert(
            last, QStringLiteral("%1 %2").arg(100 + random_.below(1900)).arg(S(streets[random_.below(int(streets.size()))])));
        // Filled together with addresses_, so the single test above covers both maps. Starting at
        // 1000 keeps the last group at four digits, as in (555) 013-4821.
        phones_.insert(last, QStringLiteral("(555) 01%1-%2").arg(random_.below(10)).arg(1000 + random_.below(9000)));
    }
    const auto names = ParentNames();
    const QString parent1 = S(names[random_.below(int(names.size()))]);
    const QString parent2 = S(names[random_.below(int(names.size()))]);
    QString mail = last.toLower();
    mail.remove(QLatin1Char('\''));
    // The medical note depends on roster order and not on chance: a remainder of 4 picks the
    // athletes with order 4, 13, 22 and so on.
    info_
        .add()
        // clang-format off
        .set("Athlete", a.key).set("Addr", addresses_.value(last)).set("City", "Larkfield").set("ZIP", "43099")
        .set("Cntry", "USA").set("DayP1", phones_.value(last))
        .set("MailTo", QStringLiteral("%1 and %2 %3").arg(parent1, parent2, last)).set("RegDate", SeasonDay(-21))
        // clang-format on
        .set("EMail", mail + QStringLiteral(".family@example.com"))
        .set("MedCondition", a.order % 9 == 4 ? QStringLiteral("Asthma: inhaler before races") : QString())
        // clang-format off
        .set("EmerContact", parent1 + QLatin1Char(' ') + last).set("EmerPhone", phones_.value(last))
        .set("UseMailTo", false).set("State", "OH").set("PrimaryLast", last).set("PrimaryFirst1", parent1)
        .set("PrimaryFirst2", parent2).set("UseBoth", false)
        // clang-format on
        .save();
}

} // namespace ks::demo
