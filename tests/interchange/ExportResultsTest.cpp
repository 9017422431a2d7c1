// The results, best-marks and roster exports as a person runs them through the export dialog:
// the file's lines in order, the archive's name, relays with their runners, best marks within
// the chosen venue and dates, and rosters with and without contact details.
#include "ExportFixture.h"

#include "common/Drive.h"
#include "core/FormHelpers.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RecordParsers.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/ResultsExport.h"
#include "interchange/frmExpRes.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/FolderChooser.h"
#include "platform/zip/ReadZip.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ks;
using namespace ks::test;

namespace {

class ExportResultsTest : public ExportTest {
protected:
    ImpRecords rec; // the records the readers fill
    void SetUp() override
    {
        ExportTest::SetUp();
        sys::ResetProgramFolderCache();
        target = homeFile(QStringLiteral("out"));
        QDir().mkpath(target);
        team = addTeam(QStringLiteral("ABC"));
        ann = addAthlete(team, QStringLiteral("F"), QStringLiteral("Ames"));
        bob = addAthlete(team, QStringLiteral("M"), QStringLiteral("Bolt"));
        cal = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
    }
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        sys::ResetProgramFolderCache();
        ExportTest::TearDown();
    }
    qint32 result(qint32 meetKey, qint32 mtEvent, qint32 who, qint32 score, const QString& iR = QStringLiteral("I"),
                  qint32 distance = 100, int event = 1)
    {
        ResultRow r;
        r.meet = meetKey;
        r.mtEvent = mtEvent;
        r.athlete = who;
        r.team = team;
        r.iR = iR;
        r.score = r.sortId = score;
        r.distance = distance;
        r.event = event;
        r.rank = 1;
        return addResult(r);
    }
    // Opens the dialog in the mode MEMBERS set, lets SETUP choose, clicks OK; ANSWERS answer its boxes.
    void run(const std::function<void(frmExpRes&)>& mode, const std::function<void(frmExpRes&)>& setup,
             std::initializer_list<int> answers = {ui::vbOK})
    {
        for (int a : answers)
            host.queueAnswer(a);
        host.queueModal(QStringLiteral("frmExpRes"), [&](QDialog& d) {
            auto& form = static_cast<frmExpRes&>(d);
            EXPECT_TRUE(typeInto(form.Dir1->editor(), target));
            if (setup)
                setup(form);
            EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        frmExpRes form;
        mode(form);
        ui::ShowModal(form);
    }
    QStringList codes()
    {
        InterchangeFile file;
        EXPECT_TRUE(LoadInterchangeFile(file, sys::ProgramFolder() + QStringLiteral("/HFILE001.TCL"), QStringLiteral(".TCL"),
                                        false, false)
                        .ok());
        lines.clear();
        QStringList out;
        for (qsizetype i = 0; i < file.size(); ++i) {
            out << file.code(i);
            lines << file.text(i);
        }
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const ui::Prompt& p : host.prompts(ui::PromptKind::Message))
            out << p.text;
        return out;
    }
    QString archive(const char* kind, int n = 1) const
    {
        return target + QStringLiteral("/ABC-") + QString::fromLatin1(kind)
               + QString::number(n).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".ZIP");
    }

    QString target;
    QStringList lines;
    qint32 ann = 0, bob = 0, cal = 0;
};

TEST_F(ExportResultsTest, AMeetsResultsWithRelays)
{
    meet = addMeet(QDate(2024, 4, 6), QString(), QStringLiteral("O"), QStringLiteral("Spring Open"));
    const qint32 dash = addEvent({.meet = meet});
    const qint32 relayEvent = addEvent({.meet = meet, .distance = 400, .iR = QStringLiteral("R")});
    result(meet, dash, ann, 1250);
    result(meet, dash, bob, 1130);
    const qint32 relay = addRelay(meet, team, QStringLiteral("A"), {bob, cal});
    result(meet, relayEvent, relay, 4512, QStringLiteral("R"), 400);
    gCurrentMeet = meet;

    run([](frmExpRes& f) { f.forBest = false; }, {});
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("2 Individual Results and 1 Relay Results exported to ") + archive("Results")});
    // Cole runs only in the relay: his athlete line comes with it.
    EXPECT_EQ(codes(),
              (QStringList{"A1", "B1", "B2", "C1", "C2", "C3", "D1", "E1", "E2", "D1", "E1", "E2", "D1", "F1", "F2", "F3"}));
    EXPECT_EQ(lines[12].mid(3, 5).trimmed(), QString::number(cal));
    const zipfile::ZipContents zip = zipfile::ReadZip(archive("Results"));
    ASSERT_TRUE(zip.ok());
    ASSERT_EQ(zip.entries.size(), 1);
    EXPECT_EQ(zip.entries.front().name, QStringLiteral("HFILE001.TCL"));

    host.clear();
    run([](frmExpRes&) {}, [](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("chkRelays"))); });
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("2 Individual Results and 0 Relay Results exported to ") + archive("Results", 2)});
    EXPECT_EQ(codes(), (QStringList{"A1", "B1", "B2", "C1", "C2", "C3", "D1", "E1", "E2", "D1", "E1", "E2"}));
}

// A relay's runner no longer on the roster brings no athlete line: only the runner who is there
// and has no result of his own does.
TEST_F(ExportResultsTest, ARunnerNoLongerOnTheRosterBringsNoAthleteLine)
{
    meet = addMeet(QDate(2024, 4, 6), QString(), QStringLiteral("O"), QStringLiteral("Spring Open"));
    const qint32 dash = addEvent({.meet = meet});
    const qint32 relayEvent = addEvent({.meet = meet, .distance = 400, .iR = QStringLiteral("R")});
    result(meet, dash, ann, 1250);
    const qint32 relay = addRelay(meet, team, QStringLiteral("A"), {cal, 99999, bob});
    result(meet, relayEvent, relay, 4512, QStringLiteral("R"), 400);
    gCurrentMeet = meet;
    run([](frmExpRes& f) { f.forBest = false; }, {});
    EXPECT_EQ(codes(), (QStringList{"A1", "B1", "B2", "C1", "C2", "C3", "D1", "E1", "E2", "D1", "D1", "F1", "F2", "F3"}));
    EXPECT_EQ((QStringList{lines[9].mid(3, 5).trimmed(), lines[10].mid(3, 5).trimmed()}),
              (QStringList{QString::number(cal), QString::number(bob)}));
}

// The meet box exports the meet it shows, whichever row is chosen: three meets of one, two and
// three results.
TEST_F(ExportResultsTest, TheMeetChosenInTheBoxIsTheMeetExported)
{
    const struct {
        const char* name;
        QDate start;
        std::vector<qint32> athletes;
    } meets[] = {{"Alpha Open", QDate(2024, 4, 6), {ann}},
                 {"Bravo Dual", QDate(2024, 4, 13), {ann, bob}},
                 {"Charlie Relays", QDate(2024, 4, 20), {ann, bob, cal}}};
    for (const auto& m : meets) {
        const qint32 key = addMeet(m.start, QString(), QStringLiteral("O"), QString::fromLatin1(m.name));
        const qint32 dash = addEvent({.meet = key});
        for (qint32 a : m.athletes)
            result(key, dash, a, 1200 + a);
    }
    int archives = 0;
    for (int row = 0; row < 3; ++row) {
        QString shown;
        host.clear();
        run([](frmExpRes& f) { f.forBest = false; },
            [&](frmExpRes& f) {
                ASSERT_EQ(f.cboMeets->count(), 3);
                EXPECT_TRUE(pick(f, QStringLiteral("cboMeets"), row));
                shown = f.cboMeets->currentText();
            });
        const auto* m = std::find_if(std::begin(meets), std::end(meets),
                                     [&](const auto& x) { return shown.contains(QLatin1String(x.name)); });
        ASSERT_NE(m, std::end(meets)) << shown.toStdString();
        EXPECT_EQ(messages(), QStringList{QString::number(m->athletes.size())
                                          + QStringLiteral(" Individual Results and 0 Relay Results exported to ")
                                          + archive("Results", ++archives)})
            << shown.toStdString();
    }
}

// Best marks of each venue the form offers, since a date: the venue's own best of each athlete,
// named on the label and in the file.
TEST_F(ExportResultsTest, BestMarksOfEachVenueSinceADate)
{
    const qint32 indoor = addMeet(QDate(2024, 2, 1), QString(), QStringLiteral("I"));
    const qint32 outdoor = addMeet(QDate(2024, 5, 1), QString(), QStringLiteral("O"));
    const qint32 old = addMeet(QDate(2023, 2, 1), QString(), QStringLiteral("I"));
    // Ann's best is outdoors (stored rank 1 there); indoors her 12.90 is still her indoor best.
    result(indoor, addEvent({.meet = indoor}), ann, 1290);
    result(indoor, addEvent({.meet = indoor, .mtEv = 9}), ann, 1310);
    result(outdoor, addEvent({.meet = outdoor}), ann, 1210);
    result(old, addEvent({.meet = old}), ann, 1200); // before the since date
    result(indoor, addEvent({.meet = indoor, .event = 10, .distance = 0}), bob, 520, QStringLiteral("I"), 0, 10);

    const struct {
        int option;
        const char* venue;
        QStringList codes;
        qint32 annsBest;
        int individual;
    } cases[] = {
        {2, "Indoors", {"A1", "B1", "B2", "C1", "C2", "C3", "D1", "E1", "E2", "D1", "E1", "E2"}, 1290, 2},
        {1, "Outdoors", {"A1", "B1", "B2", "C1", "C2", "C3", "D1", "E1", "E2"}, 1210, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.venue);
        host.clear();
        const QString best = QStringLiteral("Best Marks  ") + QLatin1String(c.venue);
        run([](frmExpRes& f) { f.forBest = true; },
            [&](frmExpRes& f) {
                EXPECT_TRUE(click(f, QStringLiteral("optInOut"), c.option));
                EXPECT_EQ(f.lblBest->text(), best);
                EXPECT_TRUE(click(f, QStringLiteral("chkSince")));
                f.SSDateSince->setDate(QDate(2024, 1, 1));
            });
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(lines[1].mid(2, 45).trimmed(), best);
        ASSERT_TRUE(LoadCV3EventRec(lines[7].toLatin1(), u"E1", rec.event).ok()); // the E2 reads by its event's distance
        ASSERT_TRUE(LoadCV3EventRec(lines[8].toLatin1(), u"E2", rec.event).ok());
        EXPECT_EQ(rec.event.Score, c.annsBest);
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("%1 Individual Results and 0 Relay Results exported to ").arg(c.individual)
                              + archive("Best", ++n)});
    }
}

// Choices that leave no result say so and write no archive; each date bound keeps a meet on its
// day and leaves it out one day past it.
TEST_F(ExportResultsTest, ChoicesThatLeaveNoResultWriteNothing)
{
    meet = addMeet(QDate(2024, 4, 6), QString(), QStringLiteral("O"));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    const QString none = QStringLiteral("No results to export.");
    // The date box of BOX ticked and set to DAY.
    const auto dated = [](const char* box, QDate day) {
        return [box, day](frmExpRes& f) {
            EXPECT_TRUE(click(f, QString::fromLatin1(box)));
            (QLatin1String(box) == QLatin1String("chkSince") ? f.SSDateSince : f.SSDateUntil)->setDate(day);
        };
    };
    const struct {
        const char* what;
        bool best;
        std::function<void(frmExpRes&)> choose;
        bool exported;
    } cases[] = {
        {"since the meet's day", true, dated("chkSince", QDate(2024, 4, 6)), true},
        {"since the day after", true, dated("chkSince", QDate(2024, 4, 7)), false},
        {"until the meet's day", true, dated("chkUntil", QDate(2024, 4, 6)), true},
        {"until the day before", true, dated("chkUntil", QDate(2024, 4, 5)), false},
        {"indoors", true, [](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("optInOut"), 2)); }, false},
        {"the meet, women", false, [](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("optSex"), 1)); }, true},
        {"the meet, men", false, [](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("optSex"), 0)); }, false},
    };
    int best = 0, results = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        run([&](frmExpRes& f) { f.forBest = c.best; },
            [&](frmExpRes& f) {
                if (c.best)
                    EXPECT_TRUE(click(f, QStringLiteral("optInOut"), 1));
                c.choose(f);
            });
        const QString zip = c.exported ? archive(c.best ? "Best" : "Results", c.best ? ++best : ++results) : QString();
        EXPECT_EQ(messages(),
                  QStringList{c.exported ? QStringLiteral("1 Individual Results and 0 Relay Results exported to ") + zip : none});
        EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), best + results);
    }
}

// Each sex the form offers, in a meet's results and in a roster: the athletes written, by name.
TEST_F(ExportResultsTest, EachSexOptionWritesItsAthletes)
{
    meet = addMeet(QDate(2024, 4, 6));
    const qint32 dash = addEvent({.meet = meet});
    result(meet, dash, ann, 1250);
    result(meet, dash, bob, 1180);
    const auto names = [this] { // the last names of the file's D1 lines, in order of name
        const QStringList written = codes();
        QStringList out;
        for (qsizetype i = 0; i < written.size(); ++i)
            if (written[i] == QLatin1String("D1"))
                out << lines[i].mid(8, 15).trimmed();
        out.sort();
        return out;
    };
    const struct {
        int option;
        QStringList results, roster;
    } cases[] = {
        {0, {"Bolt"}, {"Bolt", "Cole"}},
        {1, {"Ames"}, {"Ames"}},
        {2, {"Ames", "Bolt"}, {"Ames", "Bolt", "Cole"}},
    };
    for (const auto& c : cases) {
        for (const bool roster : {false, true}) {
            SCOPED_TRACE(c.option * 10 + int(roster));
            host.clear();
            run([&](frmExpRes& f) { f.AthleteOnly = roster; },
                [&](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("optSex"), c.option)); });
            const QStringList want = roster ? c.roster : c.results;
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages().front().startsWith(QString::number(want.size()) + QLatin1Char(' ')))
                << messages().front().toStdString();
            EXPECT_EQ(names(), want);
        }
    }
}

// The best marks' since and until boxes take any date from the first of January 1950 on, and
// not the day before.
TEST_F(ExportResultsTest, TheDateBoxesGoBackToTheFirstOf1950)
{
    meet = addMeet(QDate(2024, 4, 6));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    host.queueModal(QStringLiteral("frmExpRes"), [](QDialog& d) {
        auto& f = static_cast<frmExpRes&>(d);
        for (ui::DateCombo* box : {f.SSDateSince, f.SSDateUntil}) {
            SCOPED_TRACE(box->objectName().toStdString());
            for (const QDate day : {QDate(1950, 1, 1), QDate(9999, 12, 31)}) {
                EXPECT_NO_THROW(box->setDate(day));
                EXPECT_EQ(box->date(), day);
            }
            int refused = 0;
            try {
                box->setDate(QDate(1949, 12, 31));
            } catch (const Error& e) {
                refused = e.number();
            }
            EXPECT_EQ(refused, ui::errDateOutOfRange);
            EXPECT_EQ(box->date(), QDate(9999, 12, 31));
        }
        EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
    });
    frmExpRes form;
    form.forBest = true;
    ui::ShowModal(form);
}

TEST_F(ExportResultsTest, BestMarksWantAVenue)
{
    meet = addMeet(QDate(2024, 4, 6));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    run([](frmExpRes& f) { f.forBest = true; }, {});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith(QStringLiteral("KSRN will export Best Marks")));
    EXPECT_FALSE(QFileInfo::exists(archive("Best")));
}

TEST_F(ExportResultsTest, NoResultsClosesTheDialog)
{
    host.queueAnswer(ui::vbOK);
    frmExpRes form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No results available.")});
}

TEST_F(ExportResultsTest, RostersWithAndWithoutContacts)
{
    setInfo(ann, "Addr", QStringLiteral("1 Main St"));
    setInfo(ann, "DoctorName", QStringLiteral("Dr Who"));
    addCoach(team, {QStringLiteral("Pat"), QStringLiteral("Head"), true});
    const qint32 other = addTeam(QStringLiteral("ZED"));
    addAthlete(other, QStringLiteral("F"), QStringLiteral("Zulu"));

    const auto roster = [](frmExpRes& f) { f.AthleteOnly = true; };
    run(roster, {});
    EXPECT_EQ(messages(), QStringList{QStringLiteral("4 Athletes exported to ") + archive("Roster")});
    EXPECT_EQ(codes(), (QStringList{"A1", "C1", "C2", "C3", "C8", "C9", "D1", "D1", "D1", "C1", "C2", "C3", "D1"}));
    EXPECT_EQ(lines[0].mid(2, 2), QStringLiteral("03"));

    host.clear();
    run(roster, [](frmExpRes& f) {
        EXPECT_TRUE(f.chkAddresses->isVisible());
        EXPECT_TRUE(click(f, QStringLiteral("chkAddresses")));
        EXPECT_TRUE(click(f, QStringLiteral("chkCoaches")));
    });
    EXPECT_EQ(codes(),
              (QStringList{"A1", "C1", "C2", "C3", "D1", "D2", "D4", "D6", "D7", "D8", "D1", "D1", "C1", "C2", "C3", "D1"}));
    ClearAthInfoFields(rec.athlete);
    ASSERT_TRUE(LoadCV3AthleteRec(lines[9].toLatin1(), u"D8", rec.athlete).ok());
    EXPECT_EQ(rec.athlete.DoctorName, QStringLiteral("Dr Who"));
    EXPECT_TRUE(QFileInfo::exists(archive("Roster", 2)));
}

} // namespace

namespace {

// A roster's team with a long street address: up to eight coaches its tail has a C6 line of its
// own; with nine the C6 line carries the ninth coach and no second C6 line is written.
TEST_F(ExportResultsTest, ARostersAddressTailTakesTheC6LineUpToEightCoaches)
{
    exec(QStringLiteral("UPDATE TEAM SET TAddr = ? WHERE Team = ?"),
         {db::Variant(QStringLiteral("12345 Riverside Park Ave North")), db::Variant(team)}); // 25 + 5
    for (const int coaches : {8, 9}) {
        SCOPED_TRACE(coaches);
        host.clear();
        exec(QStringLiteral("DELETE FROM COACHES"));
        for (int i = 1; i <= coaches; ++i)
            addCoach(team, {QStringLiteral("Pat"), QStringLiteral("Coach%1").arg(i, 2, 10, QLatin1Char('0'))});
        run([](frmExpRes& f) { f.AthleteOnly = true; },
            [](frmExpRes& f) { EXPECT_TRUE(click(f, QStringLiteral("chkCoaches"))); });
        EXPECT_EQ(codes(), (QStringList{"A1", "C1", "C2", "C3", "C4", "C5", "C6", "D1", "D1", "D1"}));
        const QString c6 = lines.value(6);
        EXPECT_EQ(c6.mid(2, 25).trimmed(), coaches == 9 ? QStringLiteral("Pat Coach09") : QString());
        EXPECT_EQ(c6.mid(67, 5), coaches == 9 ? QStringLiteral("     ") : QStringLiteral("North")) << c6.toStdString();
    }
}

// Two coaches fit the C1 line: a team of short fields has a C4 line only from the third coach on,
// in a meet's results as in a roster.
TEST_F(ExportResultsTest, ATeamsThirdCoachBringsItsC4Line)
{
    meet = addMeet(QDate(2024, 4, 6));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    gCurrentMeet = meet;
    for (const bool roster : {false, true}) {
        for (const int coaches : {2, 3}) {
            SCOPED_TRACE(testing::Message() << (roster ? "roster, " : "results, ") << coaches);
            host.clear();
            exec(QStringLiteral("DELETE FROM COACHES"));
            for (int i = 1; i <= coaches; ++i)
                addCoach(team, {QStringLiteral("Pat"), QStringLiteral("Coach%1").arg(i)});
            run(
                [roster](frmExpRes& f) {
                    f.forBest = false;
                    f.AthleteOnly = roster;
                },
                {});
            const qsizetype c4 = codes().indexOf(QStringLiteral("C4"));
            EXPECT_EQ(c4 >= 0, coaches == 3) << codes().join(QLatin1Char(' ')).toStdString();
            if (c4 >= 0)
                EXPECT_EQ(lines.value(c4).mid(2, 25).trimmed(), QStringLiteral("Pat Coach3"));
        }
    }
}

TEST_F(ExportResultsTest, EveryMeetsRelaysStandAfterTheirOwnMeetLines)
{
    const qint32 first = addMeet(QDate(2024, 4, 6));
    const qint32 second = addMeet(QDate(2024, 4, 13));
    for (const qint32 m : {first, second}) {
        result(m, addEvent({.meet = m}), ann, 1250);
        result(m, addEvent({.meet = m, .distance = 400, .iR = QStringLiteral("R")}), addRelay(m, team, QStringLiteral("A")), 4512,
               QStringLiteral("R"), 400);
    }
    OpenAthleteTables();
    ResultsExportFilter filter; // every meet
    const QString path = homeFile(QStringLiteral("all.tcl"));
    InterchangeWriter writer(path);
    ASSERT_TRUE(writer.open());
    std::vector<int> shown; // the progress bar's figures
    const ResultsExportCounts counts = WriteResultsFile(filter, writer, [&shown](int percent) { shown.push_back(percent); });
    ASSERT_TRUE(counts.written && writer.commit());
    EXPECT_EQ(counts.individual, 2);
    EXPECT_EQ(counts.relays, 2);
    // Each section's bar runs up to 100 and not past it.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100);
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 100);
    InterchangeFile file;
    ASSERT_TRUE(file.read(path, nullptr));
    QStringList codes;
    for (qsizetype i = 0; i < file.size(); ++i)
        codes << file.code(i);
    const QStringList meetPart{"B1", "B2", "C1", "C2", "C3"};
    const QStringList individual{"D1", "E1", "E2"};
    const QStringList relay{"F1", "F2", "F3"};
    const QStringList expected =
        QStringList{"A1"} + meetPart + individual + meetPart + individual + meetPart + relay + meetPart + relay;
    EXPECT_EQ(codes, expected);
}

TEST_F(ExportResultsTest, OpeningLeavesTheCurrentTeamAsItWas)
{
    meet = addMeet(QDate(2024, 4, 6));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    for (const qint32 current : {qint32(0), team}) {
        gCurrentTeam = current;
        host.queueModal(QStringLiteral("frmExpRes"), [](QDialog& d) { d.reject(); });
        frmExpRes form;
        ui::ShowModal(form);
        EXPECT_EQ(gCurrentTeam, current);
    }
}

TEST_F(ExportResultsTest, EachModeFitsTheScreen)
{
    meet = addMeet(QDate(2024, 4, 6));
    result(meet, addEvent({.meet = meet}), ann, 1250);
    for (const auto& mode : std::vector<std::function<void(frmExpRes&)>>{
             [](frmExpRes&) {}, [](frmExpRes& f) { f.forBest = true; }, [](frmExpRes& f) { f.AthleteOnly = true; }}) {
        host.queueModal(QStringLiteral("frmExpRes"), [](QDialog& d) {
            const QSize size = d.sizeHint();
            EXPECT_LE(size.width(), 1366);
            EXPECT_LE(size.height(), 740);
            d.reject();
        });
        frmExpRes form;
        mode(form);
        ui::ShowModal(form);
    }
}

} // namespace
