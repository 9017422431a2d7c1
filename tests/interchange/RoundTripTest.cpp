// A team database written out by the roster and results exports and read into a new database by
// the import: every stored field the files carry comes back the same; a second import changes
// nothing whether it keeps or overwrites, and keeps the results' keys.
#include "ExportFixture.h"
#include "ImportFileSupport.h"

#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/ResultsExport.h"
#include "interchange/RosterExport.h"
#include "core/Ages.h"
#include "data/OpenDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ks::test {
namespace {

// Every row of a table, as "column=value" texts joined, sorted; keys of other rows replaced by
// what names them, so that two databases compare whatever keys they gave their rows.
using TableRows = std::map<QString, QStringList>;

// Set-up fills the source database. A test then calls exportAll, openNewDatabase and importAll in
// that order, with snapshot before and after to compare. All of them work on whatever gDb has
// open, so a snapshot of the source must be taken before openNewDatabase. The file names pass from
// exportAll to importAll through files, and the reasons an import reports come back in kept.
class RoundTripTest : public ExportTest {
protected:
    void SetUp() override
    {
        // The base opens the database that the statements below write to, so it goes first.
        ExportTest::SetUp();
        // One known region code replaces those in the table: NE, which the northern team's Region
        // field uses.
        exec(QStringLiteral("DELETE FROM CODE WHERE Type=5"));
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('NE', 'North east', 5)"));
        exec(QStringLiteral("UPDATE OPTIONS SET CusPrompt1='Shirt', CusPrompt2='Bus', CusPrompt3='Locker'"));
        // The prompts are set in the table and in memory, because an UPDATE doesn't change the
        // globals that are already loaded.
        gCusPrompts[0] = QStringLiteral("Shirt");
        gCusPrompts[1] = QStringLiteral("Bus");
        gCusPrompts[2] = QStringLiteral("Locker");
        buildSource();
    }
    void TearDown() override
    {
        // The tables the tests opened are closed before the base takes the database away.
        CloseTables();
        ExportTest::TearDown();
    }

    // Sets several columns of one row, one setField a column. Despite the name the values may be
    // dates, numbers or flags.
    void setText(const char* table, const char* key, qint32 keyValue,
                 std::initializer_list<std::pair<const char*, db::Variant>> fields)
    {
        for (const auto& [field, v] : fields)
            setField(table, key, keyValue, field, v);
    }
    void coach(qint32 teamKey, std::initializer_list<std::pair<const char*, db::Variant>> fields)
    {
        exec(QStringLiteral("INSERT INTO COACHES (Team) VALUES (?)"), {db::Variant(teamKey)});
        // The insert doesn't give back the new key, so it is read as the highest one. That holds
        // because the row was added just before and nothing else writes in between.
        const qint32 key = number(QStringLiteral("SELECT MAX(Coaches) FROM COACHES"));
        setText("COACHES", "Coaches", key, fields);
    }
    // Adds an athlete with sex and last name, then sets the first name and the other columns on
    // the new row. The key it returns is what details, mark and addRelay take.
    qint32 person(qint32 teamKey, const char* sex, const char* last, const char* first,
                  std::initializer_list<std::pair<const char*, db::Variant>> fields)
    {
        const qint32 key = addAthlete(teamKey, QString::fromLatin1(sex), QString::fromLatin1(last));
        setField("ATHLETE", "Athlete", key, "First", QString::fromLatin1(first));
        setText("ATHLETE", "Athlete", key, fields);
        return key;
    }
    // Fills an athlete's address and contact columns, text only. A date among them, such as
    // RegDate, has to go through setField on ATHINFO.
    void details(qint32 athleteKey, std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        for (const auto& [field, v] : fields)
            setInfo(athleteKey, field, QString::fromUtf8(v));
    }
    // Adds one result and returns its key. The score is in hundredths, positive for a time and
    // negative for a field mark: 1234 is 12.34 seconds and -545 is 5.45. For a relay event, who is
    // the key of the relay and not of an athlete.
    qint32 mark(qint32 meetKey, qint32 mtEvent, qint32 who, qint32 teamKey, const EventRow& e, qint32 score,
                std::initializer_list<std::pair<const char*, db::Variant>> fields = {})
    {
        ResultRow r;
        r.meet = meetKey;
        r.mtEvent = mtEvent;
        r.athlete = who;
        r.team = teamKey;
        r.iR = e.iR;
        r.event = e.event;
        r.distance = e.distance;
        r.unit = e.unit;
        r.score = r.sortId = score;
        // The stage has to be in the row when it is inserted, so it is picked out of the fields
        // first. The rest are written afterwards, when the key is known.
        for (const auto& [field, v] : fields)
            if (QByteArray(field) == "F_P")
                r.stage = v.nzString(); // a key column: a preliminary beside a final
        const qint32 key = addResult(r);
        setText("RESULT", "Result", key, fields);
        return key;
    }

    // Two teams (one with every long field, a region and a five-letter code), their coaches,
    // athletes with every detail, and three meets (by age, by divisions, open) with individual,
    // field, combined and relay results, hand times and every status.
    void buildSource()
    {
        // Several fields are longer than their first column in the file. The mail-to name has 30
        // characters, 25 for the C2 line and 5 for the C6 tail, and the team's name has 26, so its
        // last letter travels alone. They come back whole only if the tails are written and joined
        // at the right places.
        north = addTeam(QStringLiteral("NTH"));
        setText("TEAM", "Team", north,
                {{"TName", QStringLiteral("Northfield Athletics Assoc")},
                 {"Short", QStringLiteral("Northfield AC")},
                 {"MailTo", QStringLiteral("Attn: Northfield Club Secretar")},
                 {"TAddr", QStringLiteral("1200 Long Meadow Parkway Apt 9")},
                 {"TCity", QStringLiteral("Springfield Heights East")},
                 {"TState", QStringLiteral("IL")},
                 {"TZip", QStringLiteral("62701-1234")},
                 {"TCntry", QStringLiteral("USA")},
                 {"TType", QStringLiteral("SCH")},
                 {"Day", QStringLiteral("555-0100 ext 4321")},
                 {"Eve", QStringLiteral("555-0101 ext 99")},
                 {"Fax", QStringLiteral("555-0102 ext 7")},
                 {"EMail", QStringLiteral("office@northfield.example.org")},
                 {"Region", QStringLiteral("NE")},
                 {"Contact", QStringLiteral("Pat Reed")}});
        // The five-letter code is split in the file, SOUT in the first four columns and H apart
        // from it.
        south = addTeam(QStringLiteral("SOUTH"));
        setText("TEAM", "Team", south,
                // clang-format off
                {{"TName", QStringLiteral("South Bay")}, {"TCity", QStringLiteral("Dover")}, {"TState", QStringLiteral("DE")},
                 {"TType", QStringLiteral("AGE")}});
        // This coach has the flags and all four certificates filled; the two after her leave most
        // columns empty, so blanks must come back as blanks too.
        coach(north, {{"cLastName", QStringLiteral("Reed")}, {"cFirstName", QStringLiteral("Pat")}, {"CName", QStringLiteral("Pat Reed")},
                      {"cTitle", QStringLiteral("Head Coach")}, {"cPhone", QStringLiteral("555-0110")},
                      {"cCell", QStringLiteral("555-0111")}, {"cEMail", QStringLiteral("pat@northfield.example.org")},
                      {"Head", true}, {"PrimaryMale", true}, {"PrimaryFemale", true}, {"Export", true},
                      {"Cert1", QStringLiteral("Level 2")}, {"Cert2", QStringLiteral("CPR")}, {"Cert3", QStringLiteral("Safe")},
                      {"Cert4", QStringLiteral("Jumps")}});
        coach(north, {{"cLastName", QStringLiteral("Moss")}, {"cFirstName", QStringLiteral("Lee")}, {"CName", QStringLiteral("Lee Moss")},
                      {"cTitle", QStringLiteral("Assistant")}, {"FemaleOnly", true}, {"Export", true}});
        coach(south, {{"cLastName", QStringLiteral("Shore")}, {"cFirstName", QStringLiteral("Sam")}, {"CName", QStringLiteral("Sam Shore")},
                      // clang-format on
                      {"MaleOnly", true},
                      {"Export", true}});

        // Baker has a value in nearly all the columns the files carry, including both joining
        // dates. The athletes after him have few.
        baker = person(north, "M", "Baker", "Thomas",
                       // clang-format off
                       {{"Initial", QStringLiteral("J")}, {"ID_NO", QStringLiteral("NTH-000123456")}, {"Comp_No", 27},
                        {"Birth", QDate(2008, 3, 4)}, {"Class", QStringLiteral("11")}, {"Group", QStringLiteral("V")},
                        {"SubGr", QStringLiteral("SPR")}, {"REG2", QStringLiteral("R-77")}, {"REG3", QStringLiteral("AC")},
                        {"PREV_YR", QStringLiteral("25")}, {"CURR_YR", QStringLiteral("26")},
                        {"Pref", QStringLiteral("Tom")}, {"DateClubJoined", QDate(2020, 9, 1)},
                        // clang-format on
                        {"DateGroupJoined", QDate(2024, 9, 1)}});
        // The street has 27 characters against the 25 of its first column and the mail-to name 31,
        // so the athlete's tail columns are used as well. Nearly all the values differ, so two
        // columns taken for each other would show up.
        details(baker, {{"Addr", "12 Oak Street Apartment 14B"},
                        {"SecAddr", "Building Seven North Wing"},
                        {"City", "Springfield"},
                        {"State", "IL"},
                        {"ZIP", "62701"},
                        {"Cntry", "USA"},
                        {"DayP1", "555-0120 ext 12"},
                        {"EveP1", "555-0121"},
                        {"FaxP1", "555-0122"},
                        {"MailTo", "The Baker Family of Springfield"},
                        {"MailTo2", "Dr and Mrs Baker"},
                        {"Addr2", "9 Elm Road"},
                        {"City2", "Chicago"},
                        {"State2", "IL"},
                        {"Zip2", "60601"},
                        {"Cntry2", "USA"},
                        {"DayP2", "555-0130"},
                        {"EveP2", "555-0131"},
                        {"FaxP2", "555-0132"},
                        {"EMail", "tom.baker@example.org"},
                        {"EMail2", "bakers@example.org"},
                        {"DoctorName", "Dr Grey"},
                        {"DoctorPhone", "555-0140"},
                        {"EmerContact", "Ann Baker"},
                        {"EmerPhone", "555-0141"},
                        {"MedCondition", "Asthma"},
                        {"Medication", "Inhaler"},
                        {"CusValue1", "M"},
                        {"CusValue2", "Yes"},
                        {"CusValue3", "Bus 4"},
                        {"PrimaryLast", "Baker"},
                        {"PrimaryFirst1", "Ann"},
                        {"PrimaryFirst2", "Bob"},
                        {"SecondaryLast", "Stone"},
                        {"SecondaryFirst1", "Cy"},
                        {"SecondaryFirst2", "Di"},
                        {"SecAddr2", "Suite 200"},
                        {"CellP1", "555-0150"},
                        {"EveP1P2", "555-0151"},
                        {"CellP2", "555-0152"},
                        {"CellP1P2", "555-0153"},
                        {"EveP2P2", "555-0154"},
                        {"Email1P2", "stone@example.org"},
                        {"Email2P2", "cy.stone@example.org"},
                        {"CellP2P2", "555-0155"},
                        {"Middle", "James"},
                        {"CellAthlete", "555-0160"},
                        {"EmailAthlete", "tj@example.org"}});
        setField("ATHINFO", "Athlete", baker, "RegDate", QDate(2026, 1, 10));
        // The last name has 17 letters and the first 15, more than the 15 and 12 columns of a D1
        // line, so both need their tails.
        carter = person(north, "F", "Carter-Livingston", "Samantha-Louise",
                        {{"Birth", QDate(2009, 11, 20)}, {"Class", QStringLiteral("10")}, {"Group", QStringLiteral("JV")}});
        details(carter, {{"Addr", "3 Bay Lane"}, {"City", "Lewes"}, {"State", "DE"}, {"ZIP", "19958"}});
        // Diaz is inactive, and so reaches the files only because the export filters ask for
        // inactive athletes.
        diaz = person(south, "M", "Diaz", "Luis", {{"Birth", QDate(2010, 2, 28)}, {"Inactive", true}});
        evans = person(south, "M", "Evans", "Kai", {{"Birth", QDate(2010, 6, 1)}});
        fox = person(south, "M", "Fox", "Ole", {{"Birth", QDate(2010, 7, 1)}});
        gray = person(south, "M", "Gray", "Ned", {{"Birth", QDate(2010, 8, 1)}});

        // By age: a 100 m with a hand time, a field event, every status.
        const qint32 ages = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        // clang-format off
        setText("MEET", "Meet", ages, {{"AgeGroups", QStringLiteral("A")}, {"Location", QStringLiteral("Central Stadium")},
                                       {"End", QDate(2026, 4, 19)}, {"AgeUp", QDate(2026, 4, 18)}});
        // clang-format on
        const EventRow dash{.meet = ages, .event = 1, .distance = 100, .loHi = 1314, .mtEv = 1};
        // The three results below share this event: a final and a preliminary of Baker's, told
        // apart by the stage, and a time of Evans's marked H.
        const qint32 dashEvent = addEvent(dash);
        mark(ages, dashEvent, baker, north, dash, 1234, {{"Place", 1}, {"Points", 1000}, {"Wind", QStringLiteral("+1.2")}});
        mark(ages, dashEvent, baker, north, dash, 1250, {{"F_P", QStringLiteral("P")}, {"Place", 2}});
        mark(ages, dashEvent, evans, south, dash, 1240, {{"Timing", QStringLiteral("H")}, {"Place", 2}});
        // Each status from 1 to 5 gets an event of its own, with distances 200 to 1000 and numbers
        // 11 to 15, and a score of 0. Fox takes the odd ones and Gray the even ones.
        for (int status = 1; status <= 5; ++status) {
            const EventRow run{.meet = ages, .event = 1, .distance = 200 * status, .mtEv = 10 + status};
            mark(ages, addEvent(run), status % 2 ? fox : gray, south, run, 0, {{"NT", status}});
        }
        const EventRow longJump{.meet = ages, .event = 12, .distance = 0, .sex = QStringLiteral("F"), .mtEv = 2};
        const qint32 jumpEvent = addEvent(longJump);
        // A field event: 5.45 is stored as -545, and the wind is against the jumper to test the
        // sign.
        mark(ages, jumpEvent, carter, north, longJump, -545, {{"Place", 1}, {"Wind", QStringLiteral("-0.4")}});

        // By divisions: a combined event with two components.
        exec(QStringLiteral("DELETE FROM BRACKET"));
        exec(QStringLiteral("INSERT INTO BRACKET (BRACK_NAME, LOW_YRDAT, HIGH_YRDAT, BRACKET, LOW_AGE, HIGH_AGE, ABBR) "
                            "VALUES ('Varsity', 'A', 'A', 1, 14, 18, 'VAR')"));
        // The table was changed directly, so the divisions in memory must be loaded again before
        // an export looks up division 1.
        LoadBracketArray();
        const qint32 divisions = addMeet(QDate(2026, 5, 2), QString(), QStringLiteral("O"), QStringLiteral("Division Meet"));
        setText("MEET", "Meet", divisions, {{"AgeGroups", QStringLiteral("D")}});
        const EventRow combined{.meet = divisions, .event = 23, .distance = 0, .bracket = 1, .mtEv = 1};
        // The combined event is added first because both components store its key.
        const qint32 combinedEvent = addEvent(combined);
        // clang-format off
        const EventRow hurdles{.meet = divisions, .event = 7, .distance = 110, .bracket = 1,
                               .mtEv = 1, .mtEvX = QStringLiteral("1"), .multiEvent = combinedEvent};
        // The components share the number 1 with the combined event and differ by suffix: this is
        // 1 with suffix 1, the next one 1 with suffix 2.
        const qint32 hurdlesEvent = addEvent(hurdles);
        const EventRow shot{.meet = divisions, .event = 15, .distance = 0, .bracket = 1,
                            .mtEv = 1, .mtEvX = QStringLiteral("2"), .multiEvent = combinedEvent};
        // clang-format on
        const qint32 shotEvent = addEvent(shot);
        // The total goes in before the component results, which need its key. It is stored as a
        // negative score, and 4200 must come back as it is, although the two components give only
        // 850 and 600.
        const qint32 total = mark(divisions, combinedEvent, baker, north, combined, -4200, {{"Place", 1}});
        // The total points to itself, and that can only be set once the insert has given it a key.
        setField("RESULT", "Result", total, "MultiResultID", total);
        mark(divisions, hurdlesEvent, baker, north, hurdles, 1590, {{"MultiResultID", total}, {"Points", 850}});
        mark(divisions, shotEvent, baker, north, shot, -1210, {{"MultiResultID", total}, {"Points", 600}});

        // Open: a relay of four with its time.
        const qint32 open = addMeet(QDate(2026, 5, 16), QString(), QStringLiteral("O"), QStringLiteral("Harbor Relays"));
        // iR set to R makes this a relay event, whose results hold a relay's key in the Athlete
        // column.
        const EventRow relayEvent{.meet = open, .event = 1, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 3};
        const qint32 relayMtEvent = addEvent(relayEvent);
        const qint32 relay = addRelay(open, south, QStringLiteral("A"), {evans, fox, gray, diaz});
        // The relay row repeats the event and distance of its event, and the two have to agree.
        setText("RELAY", "Relay", relay, {{"Sex", QStringLiteral("M")}, {"Event", 1}, {"Distance", 400}, {"Lo_Hi", 99}});
        setField("MTEVENT", "MtEvent", relayMtEvent, "AthsInRelay", 4);
        // 4512 is 45.12 seconds, and the key passed as who is that of the relay.
        mark(open, relayMtEvent, relay, south, relayEvent, 4512, {{"Place", 1}, {"Points", 1000}});
        // And a medley of six runners, the last two its alternates.
        const qint32 hill = person(south, "M", "Hill", "Bo", {{"Birth", QDate(2010, 9, 1)}});
        const qint32 ives = person(south, "M", "Ives", "Cal", {{"Birth", QDate(2010, 10, 1)}});
        const EventRow medleyEvent{.meet = open, .event = 1, .distance = 1600, .iR = QStringLiteral("R"), .mtEv = 4};
        const qint32 medleyMtEvent = addEvent(medleyEvent);
        // The first four are the runners and the last two the alternates, and their order is part
        // of what is compared. They include Diaz, who is inactive, and Gray, who ran third in the
        // other relay and leads off here.
        const qint32 medley = addRelay(open, south, QStringLiteral("B"), {gray, diaz, evans, fox, hill, ives});
        setText("RELAY", "Relay", medley, {{"Sex", QStringLiteral("M")}, {"Event", 1}, {"Distance", 1600}, {"Lo_Hi", 99}});
        setField("MTEVENT", "MtEvent", medleyMtEvent, "AthsInRelay", 6);
        // 38250 is 382.50 seconds, or 6:22.50, so this mark is longer than a minute.
        mark(open, medleyMtEvent, medley, south, medleyEvent, 38250, {{"Place", 2}});
        // The order of this list is the order of the result files: the meet by age comes right
        // after the roster, and the damaged-file test relies on that.
        meets = {ages, divisions, open};
    }

    // The roster and every meet's results file of the current database, as a coach exports them.
    void exportAll()
    {
        openTables();
        RosterExportFilter roster;
        // Without this Diaz would be left out of the roster and would be missing when the
        // databases are compared.
        roster.inactive = true;
        // The details filled in for Baker and Carter are compared too, so the roster has to carry
        // them.
        roster.withAddresses = true;
        // The roster first: only its team lines carry a team's long fields whole, and a team or an
        // athlete found again is not rewritten by the results files.
        write(QStringLiteral("roster.tcl"), [&](InterchangeWriter& w) { return WriteRosterFile(roster, w).written; });
        // One file a meet, named by the meet's key in the source database.
        for (qint32 m : meets) {
            ResultsExportFilter results;
            results.inactive = true;
            results.meet = m;
            write(QStringLiteral("results%1.tcl").arg(m),
                  [&](InterchangeWriter& w) { return WriteResultsFile(results, w).written; });
        }
        // These recordsets are globals and still belong to the source database. They are closed
        // here, before another one is opened in its place.
        gRsExpAthlete.Close();
        gRsExpAthInfo.Close();
        gRsExpRelay.Close();
        gRsResult.Close();
    }
    // Writes one file and notes its name. A failed ASSERT leaves only this function, so exportAll
    // goes on, but the name isn't added and the import won't look for the file.
    void write(const QString& name, const std::function<bool(InterchangeWriter&)>& body)
    {
        InterchangeWriter w(homeFile(name));
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(body(w)) << name.toStdString();
        ASSERT_TRUE(w.commit());
        files << name;
    }

    // The new database the files go into, made as the source was.
    void openNewDatabase()
    {
        // The recordsets are closed before the database they read from.
        CloseGlobalRecordsets();
        gDb.Close();
        ASSERT_TRUE(open(makeTeam(QStringLiteral("New.mdb"), NewDatabase::CompletedTeam)));
        GetOptions();
        // Whatever rows the new database starts with are removed, so that what is there later came
        // from the files, and the counts can be compared with plain numbers.
        for (const char* table : {"TEAM", "MEET", "MTEVENT", "MTEVENTE", "RESULT", "ENTRY", "ATHLETE", "RELAY", "COACHES",
                                  "ATHINFO", "SPLITS", "ESPLITS"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }

    // Imports every exported file in turn; false when one was not stored whole.
    bool importAll(bool overlay, bool firstImport = false)
    {
        if (!OpenTables())
            return false;
        bool all = true;
        // Only the reasons of the latest import are kept, so a test can check a repeat without
        // those of the first run.
        kept.clear();
        for (const QString& name : files) {
            InterchangeFile file;
            const LoadOutcome loaded = LoadInterchangeFile(file, homeFile(name), QStringLiteral(".TCL"), false, false);
            EXPECT_TRUE(loaded.ok()) << name.toStdString();
            RunFeedback feedback;
            // The kind of run is told by the file's name. A name that doesn't start with roster,
            // such as damaged.tcl, is read as results.
            const bool roster = name.startsWith(QLatin1String("roster"));
            ShowFileInfo(feedback, file.line(0), !roster);
            ImportRunSettings settings;
            settings.kind = roster ? ImportRunKind::Roster : ImportRunKind::Results;
            settings.addNew = true;
            settings.includeCompNo = true;
            // The first import writes the details even though it keeps existing results. A repeat
            // does so only when it overwrites.
            settings.overlayDetails = overlay || firstImport;
            settings.overlayGroups = overlay;
            settings.choices.addNew = true;
            settings.choices.importRelays = true;
            settings.choices.overlayResults = overlay;
            // The roster run ends with a message, and its answer has to be waiting before the run
            // begins.
            if (roster)
                host.queueAnswer(ui::vbOK); // "N athletes imported."
            // The import stands before the && so that it runs even when an earlier file failed.
            all = CV3Import(feedback, settings, name, file) && all;
            for (const QString& r : feedback.reasons())
                kept << r;
        }
        CloseTables();
        return all;
    }

    // The rows of the tables compared, keys named by what they stand for.
    TableRows snapshot()
    {
        std::map<qint32, QString> teams, athletes, meetNames, events, relays, results;
        // Reads a query of two columns, a key and a text, into a map from one to the other. The
        // texts name rows by content, which is the same in both databases, where the keys may
        // differ.
        const auto fill = [&](std::map<qint32, QString>& m, const QString& sql) {
            db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                m[qint32(rs.Value(0).nzLong())] = rs.Value(1).nzString();
            rs.Close();
        };
        fill(teams, QStringLiteral("SELECT Team, TCode FROM TEAM"));
        fill(athletes, QStringLiteral("SELECT Athlete, Last & ',' & First FROM ATHLETE"));
        fill(meetNames, QStringLiteral("SELECT Meet, MName FROM MEET"));
        // An event is named by its meet, its number with suffix and its event code. The combined
        // event and its components share number 1 and need the other parts to be told apart.
        fill(events, QStringLiteral("SELECT E.MtEvent, M.MName & '/' & E.MTEV & E.MTEVX & '/' & E.Event FROM MTEVENT E "
                                    "INNER JOIN MEET M ON E.Meet = M.Meet"));
        fill(relays, QStringLiteral("SELECT R.Relay, M.MName & '/' & T.TCode & '/' & R.Letter FROM (RELAY R INNER JOIN MEET M "
                                    "ON R.Meet = M.Meet) INNER JOIN TEAM T ON R.Team = T.Team"));
        {
            db::Recordset rs =
                gDb.OpenRecordset(QStringLiteral("SELECT Result, Event, F_P, Athlete FROM RESULT"), db::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto who = athletes.find(qint32(rs.Value(3).nzLong()));
                results[qint32(rs.Value(0).nzLong())] = rs.Value(1).nzString() + QLatin1Char('/') + rs.Value(2).nzString()
                                                        + QLatin1Char('/') + (who == athletes.end() ? QString() : who->second);
            }
            rs.Close();
        }
        // A key of 0 means no row and stays 0. A key that isn't found is shown with a question
        // mark, such as ?17, so that a reference to nothing appears in the comparison and isn't
        // mistaken for a blank.
        const auto name = [](const std::map<qint32, QString>& m, const db::Variant& v) {
            const qint32 key = qint32(v.nzLong());
            if (key == 0)
                return QStringLiteral("0");
            const auto it = m.find(key);
            return it == m.end() ? QStringLiteral("?%1").arg(key) : it->second;
        };

        struct Table {
            const char* name;
            const char* sql;
            std::set<QString> skip; // own keys and what the program works out again
        };
        const Table tables[] = {
            // A results file's team group has a region line but no contact line, and the two are
            // written together: the contact is the roster's only until the next results file.
            {"TEAM", "SELECT * FROM TEAM", {"TEAM", "NUMATH", "CONTACT"}},
            {"COACHES", "SELECT * FROM COACHES", {"COACHES"}},
            {"ATHLETE", "SELECT * FROM ATHLETE", {"ATHLETE"}},
            {"ATHINFO", "SELECT * FROM ATHINFO", {}},
            {"MEET", "SELECT * FROM MEET", {"MEET"}},
            {"MTEVENT", "SELECT * FROM MTEVENT", {"MTEVENT", "MTEVX", "MULTIEVENTID", "BRACKET"}},
            {"RELAY", "SELECT * FROM RELAY", {"RELAY"}},
            {"RESULT", "SELECT * FROM RESULT", {"RESULT", "SORT_ID", "RANK", "TRANK", "MULTIRESULTID"}},
        };
        TableRows out;
        for (const Table& t : tables) {
            db::Recordset rs = gDb.OpenRecordset(QString::fromLatin1(t.sql), db::dbOpenSnapshot);
            QStringList rows;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cells;
                // In the result of a relay the Athlete column holds a relay's key, so it must be
                // looked up among the relays. An athlete may well have the same number.
                const bool relayResult = QByteArray(t.name) == "RESULT" && rs.Value(QStringLiteral("I_R")).nzString() == "R";
                for (int i = 0; i < rs.FieldCount(); ++i) {
                    // Column names are compared in capitals, so it doesn't matter how the database
                    // spells them.
                    const QString col = rs.Fields(i).Name().toUpper();
                    if (t.skip.count(col))
                        continue;
                    const db::Variant v = rs.Value(i);
                    QString text;
                    // A table's own key was skipped above, so TEAM here is a reference from
                    // another table, such as an athlete's team. The same goes for the other key
                    // columns below.
                    if (col == "TEAM")
                        text = name(teams, v);
                    else if (col == "MEET")
                        text = name(meetNames, v);
                    else if (col == "MTEVENT" || col == "MULTIEVENTID")
                        text = name(events, v);
                    else if (col == "MULTIRESULTID")
                        text = name(results, v);
                    else if (col == "ATHLETE" && relayResult)
                        text = name(relays, v);
                    else if (col == "ATHLETE" || col.startsWith(QLatin1String("ATH(")))
                        text = name(athletes, v);
                    else if (col == "MTEV") // a digit suffix comes back as the number's last digit
                        text = v.nzString() + rs.Value(QStringLiteral("MTEVX")).nzString();
                    else if (col == "EX")
                        text = v.nzString().trimmed();
                    else
                        text = v.nzString();
                    cells << col + QLatin1Char('=') + text;
                }
                rows << cells.join(QStringLiteral(" | "));
            }
            rs.Close();
            // The two databases may give their rows in a different order, and sorting removes that
            // difference.
            rows.sort();
            out[QString::fromLatin1(t.name)] = rows;
        }
        return out;
    }

    // The snapshot leaves out the keys of the results, so it can't tell a row that was kept from
    // one deleted and added again. This list can.
    QList<qint32> resultKeys()
    {
        QList<qint32> keys;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Result FROM RESULT ORDER BY Result"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            keys << qint32(rs.Value(0).nzLong());
        rs.Close();
        return keys;
    }

    // Looks for the rows of each side in the other and prints only those that differ, with a minus
    // for lost and a plus for new. Rows are found by content, so how often the same one occurs
    // isn't compared.
    static void expectSame(const TableRows& want, const TableRows& got)
    {
        for (const auto& [table, rows] : want) {
            const QStringList& other = got.at(table);
            QStringList lost, gained;
            for (const QString& r : rows)
                if (!other.contains(r))
                    lost << r;
            for (const QString& r : other)
                if (!rows.contains(r))
                    gained << r;
            EXPECT_TRUE(lost.isEmpty() && gained.isEmpty())
                << table.toStdString() << "\n- " << lost.join(QStringLiteral("\n- ")).toStdString() << "\n+ "
                << gained.join(QStringLiteral("\n+ ")).toStdString();
        }
    }

    // These are keys of the source database. After openNewDatabase they mean nothing, and a test
    // that needs an athlete there must look up the new key.
    qint32 north = 0, south = 0;
    qint32 baker = 0, carter = 0, diaz = 0, evans = 0, fox = 0, gray = 0;
    QList<qint32> meets;
    // The names in the order they were written, which is also the order of import: the roster
    // first, then the meets.
    QStringList files;
    QStringList kept;
};

TEST_F(RoundTripTest, EveryCarriedFieldComesBackAndAgainNothingChanges)
{
    // Taken now, while gDb is still the source.
    const TableRows source = snapshot();
    exportAll();
    openNewDatabase();
    ASSERT_TRUE(importAll(false, true)) << host.prompts().size();
    const TableRows imported = snapshot();
    expectSame(source, imported);

    // The same files again, keeping what is stored: nothing changes, every result reported kept.
    const QList<qint32> keys = resultKeys();
    // Both flags are off, so stored details, groups and results are to stay as they are.
    ASSERT_TRUE(importAll(false));
    expectSame(imported, snapshot());
    EXPECT_EQ(resultKeys(), keys);
    // Without this the loop below would pass with no reasons to look at.
    EXPECT_FALSE(kept.isEmpty());
    for (const QString& reason : kept)
        EXPECT_EQ(reason, QStringLiteral("1"));

    // And overwriting: the same rows under the same keys.
    ASSERT_TRUE(importAll(true));
    expectSame(imported, snapshot());
    // Overwriting has to update the rows in place: new rows with equal contents would pass
    // expectSame but fail here.
    EXPECT_EQ(resultKeys(), keys);
}

// The roster file lists each team once, by its code, and under it its athletes by last then first
// name: a name of one team that sorts among the other team's names stays with its own team.
TEST_F(RoundTripTest, TheRosterListsEachTeamOnceWithItsAthletesByName)
{
    // Young comes after all the southern names, so a list sorted by name alone would put him last.
    // Abe Baker is added after Thomas but must come before him, which tests the order by first
    // name.
    person(north, "M", "Young", "Al", {{"Birth", QDate(2010, 3, 1)}});
    person(north, "M", "Baker", "Abe", {{"Birth", QDate(2010, 4, 1)}});
    exportAll();
    QFile in(homeFile(QStringLiteral("roster.tcl")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QStringList seen;
    for (const QByteArray& line : in.readAll().split('\n')) {
        // Positions in the bytes count from 0, so mid(2, 4) is columns 3 to 6 of the line, and the
        // names below are columns 9 to 23 and 24 to 35.
        if (line.startsWith("C1"))
            seen << QStringLiteral("C1 ") + QString::fromLatin1(line.mid(2, 4)).trimmed(); // the code's first four
        else if (line.startsWith("D1"))
            seen << QString::fromLatin1(line.mid(8, 15)).trimmed() + QLatin1Char(' ')
                        + QString::fromLatin1(line.mid(23, 12)).trimmed();
    }
    // Names and codes appear as far as their first columns hold them: Carter-Livingst,
    // Samantha-Lou, SOUT. Diaz is in the list because exportAll asks for inactive athletes.
    EXPECT_EQ(seen, (QStringList{"C1 NTH", "Baker Abe", "Baker Thomas", "Carter-Livingst Samantha-Lou", "Young Al", "C1 SOUT",
                                 "Diaz Luis", "Evans Kai", "Fox Ole", "Gray Ned", "Hill Bo", "Ives Cal"}))
        << seen.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(RoundTripTest, AFileImportedTwiceKeepsItsCountsAndRanksAndADamagedMarkIsLogged)
{
    // A third 100 m of Baker's, as fast as his first: his three rank 1, 1, 3.
    const qint32 summer = addMeet(QDate(2026, 6, 6), QString(), QStringLiteral("O"), QStringLiteral("Summer Open"));
    // The event, distance and ages are those of the 100 m at the first meet, so the results of
    // both count as the same event when they are ranked.
    const EventRow dash{.meet = summer, .event = 1, .distance = 100, .loHi = 1314, .mtEv = 1};
    mark(summer, addEvent(dash), baker, north, dash, 1234);
    // The extra meet must be in the list before the export, or it would get no file.
    meets << summer;
    exportAll();
    openNewDatabase();
    const auto counts = [&] {
        QList<qint32> n;
        for (const char* table : {"MEET", "TEAM", "ATHLETE", "RESULT", "RELAY"})
            n << number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        return n;
    };
    ASSERT_TRUE(importAll(false, true));
    const QList<qint32> first = counts();
    // There are four meets, two teams, eight athletes and two relays. The 15 results are nine at
    // the first meet (three in the 100 m, five with a status, one jump), three at the division
    // meet, two relays and the one added above.
    EXPECT_EQ(first, (QList<qint32>{4, 2, 8, 15, 2}));
    // The import gave Baker a new key, so the one in baker can't be used here.
    const qint32 imported = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='Baker'"));
    QList<qint32> ranks;
    // The distance leaves out his hurdles (110) and his field and combined results (0). In order
    // of score the rows are 1234, 1234 and 1250, and the two equal times share rank 1, so the
    // third gets 3.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT RANK FROM RESULT WHERE Athlete=? AND Distance=100 "
                                                        "ORDER BY SCORE, RANK"),
                                         db::dbOpenSnapshot, 0, {db::Variant(imported)});
    for (; !rs.Eof(); rs.MoveNext())
        ranks << qint32(rs.Value(0).nzLong());
    rs.Close();
    EXPECT_EQ(ranks, (QList<qint32>{1, 1, 3}));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE NT<>0")), 5);
    // The five results with a status have no mark to rank and all get 9999.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE NT<>0 AND RANK<>9999")), 0);

    ASSERT_TRUE(importAll(false));
    EXPECT_EQ(counts(), first);

    // Baker's preliminary 12.50 damaged in a copy of the first meet's file: the line resealed, so
    // that only its mark cannot be read.
    const QString name = files.at(1);
    QFile in(homeFile(name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Splitting at the newline leaves the carriage return at the end of each line, so the changed
    // line needs one added again before the lines are joined.
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    int damaged = -1;
    for (int i = 0; i < lines.size() && damaged < 0; ++i)
        if (lines[i].startsWith("E2P   12.50")) {
            // The first 120 bytes are the line itself, without the carriage return.
            InterchangeLine line = InterchangeLine::FromBytes(QByteArrayView(lines[i]).first(120));
            // The new text has the same eight characters as columns 4 to 11, so nothing after it
            // moves.
            line.put(4, 11, QStringLiteral("   2x.50"));
            // Sealing must come after the change. A seal made for the old text would not fit the
            // new one, and the line would be refused as a whole and not for its mark.
            line.seal();
            lines[i] = line.bytes() + '\r';
            damaged = i;
        }
    // A position of -1 means the line wasn't found, and the rest of the test would then run on an
    // undamaged file.
    ASSERT_GE(damaged, 0);
    QFile out(homeFile(QStringLiteral("damaged.tcl")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();
    // The preliminary is deleted first. Were it still stored, the count couldn't show whether the
    // damaged line had been left out.
    exec(QStringLiteral("DELETE FROM RESULT WHERE F_P='P' AND Athlete=?"), {db::Variant(imported)});
    files = {QStringLiteral("damaged.tcl")};
    host.queueAnswer(ui::vbYes); // go on without the line that cannot be read
    ASSERT_TRUE(importAll(false));
    // The other results of the file are already stored, so the total is 15 less the preliminary,
    // 14.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT")), first[3] - 1);
    QFile log(ImportLog::Path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(log.readAll());
    // The log gives the line by its position counted from 0, as damaged does, and shows the text
    // that couldn't be read.
    EXPECT_TRUE(written.contains(QStringLiteral("%1: ").arg(damaged))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("2x.50"))) << written.toStdString();
}

} // namespace
} // namespace ks::test
