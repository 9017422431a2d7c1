// Opening a team database of the Windows formats: it is archived, converted in place or into the
// data folder with every table, row, key and index, brought to the current layout and opened; the
// old file is never changed, and a conversion that stops leaves nothing behind.
#include "ConvertFixture.h"

#include "data/BackupArchive.h"
#include "data/ConvertIndexes.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/ReadZip.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace ks;
using namespace ks::test;

namespace {

// The fields of a new database after its first opening.
const std::map<QString, QStringList>& NewDatabaseFields()
{
    // The map is filled on the first call and kept for the whole run. An empty map means it has
    // not been made yet, so every later call returns the kept fields without touching gDb.
    static std::map<QString, QStringList> fields;
    if (fields.empty()) {
        QTemporaryDir dir;
        const bool single = gSingleUser;
        // CreateTeamByCopy runs with gSingleUser set, and the earlier value is put back below. The
        // check on it is an EXPECT, so a failure still reaches the lines that restore the global
        // state.
        gSingleUser = true;
        EXPECT_TRUE(CreateTeamByCopy(dir.path() + QStringLiteral("/New.mdb"), NewDatabase::CompletedTeam));
        gDb.Execute(QStringLiteral("INSERT INTO OPTIONS (State) VALUES ('NY')"));
        UpdateDatabase();
        // Read after UpdateDatabase, so the reference holds the fields as they stand once the
        // update has run, not as the copy was made.
        fields = FieldSets(gDb);
        gDb.Close();
        // The closed object is replaced by a fresh one, so the test that asked for the fields
        // starts with no trace of this database in gDb.
        gDb = db::Database();
        gSingleUser = single;
    }
    return fields;
}

// What a converted database holds apart from the fields of a new one, by layout.
QStringList FieldDifferences(const std::map<QString, QStringList>& converted)
{
    // The walk goes over the tables of the new database. A table that only the converted one has
    // is therefore not reported; a missing table, a missing field and an extra field are.
    QStringList out;
    const auto& reference = NewDatabaseFields();
    for (const auto& [table, fields] : reference) {
        const auto it = converted.find(table);
        if (it == converted.end()) {
            // One line stands for the whole table. Without the continue, the field loops below
            // would read through the end iterator.
            out << table + QStringLiteral(" missing");
            continue;
        }
        // Each field is compared as one whole string, so a field whose name matches but whose
        // description differs gives two lines: "ENTRY lacks HEAT:2:1" from this loop and "ENTRY
        // has HEAT:3:2" from the next.
        for (const QString& f : fields)
            if (!it->second.contains(f))
                out << table + QStringLiteral(" lacks ") + f;
        for (const QString& f : it->second)
            if (!fields.contains(f))
                out << table + QStringLiteral(" has ") + f;
    }
    out.sort();
    return out;
}

// The name becomes the suffix of the test's name through the generator at the end of the file, so
// it must be unique and hold only letters, digits or underscores.
struct Case {
    OldLayout layout;
    Target target;
    const char* name;
};

// ConvertTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConvertLayoutTest : public ConvertTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ConvertLayoutTest, ConvertsEveryTableRowKeyAndIndexAndOpensTheResult)
{
    const Case c = GetParam();
    NewDatabaseFields(); // made before the conversion: it uses gDb
    // Gives the archive an error log to take in; the member list checked near the end expects
    // KSRNError.Log because of this line.
    writeFile(ErrorLogPath(), "an earlier failure\n");
    const QString old = oldFile(c.layout);
    // Taken before anything is opened: an in-place conversion puts another file at this path, and
    // the archive is later compared with these bytes.
    const QByteArray oldBytes = readFile(old);
    const QString decoded = reader.decoded.value(old);
    db::Database source = db::DBEngine().OpenDatabase(decoded, false, true);
    // Counts come from the decoded form of the old file, before the conversion. The keys are upper
    // case, which is why the tables excepted further down are spelled that way.
    std::map<QString, int> rowCounts;
    for (int i = 0; i < source.TableDefs().Count(); ++i)
        rowCounts[source.TableDefs().Item(i).Name().toUpper()] = int(source.TableDefs().Item(i).RecordCount());
    source.Close();

    host.queueAnswer(ui::vbOK); // the archive is made
    if (c.layout == OldLayout::Current)
        host.queueAnswer(ui::vbOK); // the closing message
    // Stops the test on failure, since everything below reads the open gDb. The zero unscripted
    // boxes checked next prove that no message came up beyond those queued above.
    ASSERT_TRUE(openConverting(old, c.target)) << messages().join(" | ").toStdString();
    EXPECT_EQ(host.unscripted(), 0) << messages().join(" | ").toStdString();

    const QString expectedPath = c.target == InPlace ? old : dataFolder() + QStringLiteral("/Boys 2004.mdb");
    EXPECT_EQ(gDbPath, expectedPath);
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbName, "Boys 2004");
    EXPECT_EQ(db::DetectFormat(expectedPath).format, db::FileFormat::EngineFile);
    EXPECT_EQ(FilesIn(c.target == InPlace ? teams() : dataFolder()).filter(QStringLiteral("converting")), QStringList());
    EXPECT_EQ(afterConvert.closeText, "Close");
    EXPECT_FALSE(afterConvert.convertVisible);
    EXPECT_EQ(shown.info, c.layout == OldLayout::Version1   ? "KS 1.0 Datbase format."
                          : c.layout == OldLayout::Version2 ? "KS 2.0 Database format."
                                                            : "Windows database of the current layout.");
    // The name shown is the old file's path for both targets, even when gDbPath now points into
    // the data folder.
    EXPECT_EQ(shown.name, old);

    // Every field of a new database; where the older layouts differ, only so.
    QStringList expectedDiff;
    // HEAT and LANE keep their older description in a converted file, so each appears once as an
    // extra field and once as a lacking one.
    if (c.layout != OldLayout::Current) {
        expectedDiff << "ENTRY has HEAT:3:2"
                     << "ENTRY has LANE:3:2"
                     << "ENTRY lacks HEAT:2:1"
                     << "ENTRY lacks LANE:2:1";
    }
    if (c.layout == OldLayout::Version2)
        expectedDiff << "TEAM lacks ZU2000:1:1";
    // FieldDifferences returns its lines sorted and the lists are compared position by position,
    // so the expected lines must be sorted too.
    expectedDiff.sort();
    EXPECT_EQ(FieldDifferences(FieldSets(gDb)), expectedDiff);

    // The index set, the standards table's too, whatever the case it is named in.
    if (c.layout != OldLayout::Current) {
        // Each entry reads name=flags:fields. "MTEVENT=:MTEVENT" has nothing between the equals
        // sign and the colon, so it carries no flag, while "NAME=U:MNAME,START" is unique.
        EXPECT_EQ(Indexes(gDb, "ENTRY"), (QStringList{"ATHLETE=:ATHLETE,MEET,MTEVENT,I_R", "MEET=:MEET,MTEVENT,ATHLETE,I_R",
                                                      "MTEVENT=:MTEVENT", "ZID=PU:ENTRY"}));
        EXPECT_EQ(Indexes(gDb, "MEET"), (QStringList{"NAME=U:MNAME,START", "START=:START", "ZID=PU:MEET"}));
        EXPECT_EQ(Indexes(gDb, "ATHLETE"), (QStringList{"ID_NO=:ID_NO", "LASTNAME=:LAST,FIRST,INITIAL", "ZID=PU:ATHLETE"}));
        EXPECT_EQ(Indexes(gDb, "FAVORITES"), (QStringList{"PRIMARYKEY=PU:FAVNAME"}));
    } else {
        // The schema's unique entry indexes meet the file's repeated entry: made without the flag.
        EXPECT_EQ(Indexes(gDb, "ENTRY"), (QStringList{"ATHLETE=:ATHLETE,MEET,MTEVENT,I_R", "MEET=:MEET,MTEVENT,ATHLETE,I_R",
                                                      "MTEVENT=:MTEVENT", "ZID=PU:ENTRY"}));
        EXPECT_EQ(Indexes(gDb, "MEET"), (QStringList{"NAME=U:MNAME,START", "START=:START", "ZID=PU:MEET"}));
        EXPECT_EQ(messages().last(),
                  "Indexes made without their unique flag, because values repeat in them:\rENTRY.Athlete\rENTRY.Meet");
    }
    // Tables name their main index in one of two ways: FAVORITES has PrimaryKey, ENTRY and MEET
    // have ZID. Either one satisfies the check.
    for (const ConvertTableIndexes& t : ConvertIndexSet())
        EXPECT_TRUE(gDb.TableDefs().Item(QString::fromLatin1(t.table)).Indexes().Contains(QStringLiteral("ZID"))
                    || gDb.TableDefs().Item(QString::fromLatin1(t.table)).Indexes().Contains(QStringLiteral("PrimaryKey")))
            << t.table;
    EXPECT_EQ(Indexes(gDb, kStandardsTable),
              (QStringList{"BRACKET=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,BRACKET",
                           "HI_AGE=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,HI_AGE,-LO_AGE",
                           "OPEN=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,DIVISION", "ZID=PU:STD"}));

    // Every row is there (the conversion adds a favourite, the layout rows and the goals events).
    for (const auto& [table, count] : rowCounts) {
        if (table == "FAVORITES" || table == "CUSTOMLAYOUTFIELDS" || table == "MTEVENT" || table == "RECNAME")
            EXPECT_GE(gDb.TableDefs().Item(table).RecordCount(), count) << table.toStdString();
        else
            EXPECT_EQ(gDb.TableDefs().Item(table).RecordCount(), count) << table.toStdString();
    }
    EXPECT_EQ(One(gDb, "SELECT Last, First, ID_NO FROM Athlete WHERE Athlete=17"), "Ray|Ann|A2");
    EXPECT_EQ(One(gDb, "SELECT MNAME FROM MEET"), "County Relays");

    // Keys go on above the highest.
    {
        // The highest athlete key in the file is 17, so the new row must get 18. The key is read
        // between AddNew and Update, where it is already assigned.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
        rs.AddNew();
        rs.Fields(QStringLiteral("Last")).SetValue(QStringLiteral("New"));
        EXPECT_EQ(rs.Value(QStringLiteral("Athlete")).toLong(), 18);
        rs.Update();
    }

    EXPECT_EQ(GetDbVersion(), "4.2Cc");
    // Null is tested separately because a comparison with Null is never true, so Export = False
    // alone would pass over such rows.
    EXPECT_EQ(One(gDb, "SELECT COUNT(*) FROM COACHES WHERE Export = False OR Export IS NULL"), "0");
    // Joining DayP1 with an empty string makes a Null there read as empty text; the other three
    // fields show a Null as <null>.
    const QString phones = One(gDb, "SELECT DayP1 & '', EveP1, DayP2, EveP2 FROM AthInfo WHERE Athlete=5");
    const QString reminders = One(gDb, "SELECT BackupCheck, UpdateCheck FROM OPTIONS");
    const QString mile = One(gDb, "SELECT DISTANCE, MARK_YM FROM RECORDS WHERE EVENT=3");
    switch (c.layout) {
    // From version 1 the numbers land the other way round: 555-0101 is the evening number of the
    // first parent fields here and the day number in the other layouts, and the second pair is
    // swapped likewise.
    case OldLayout::Version1:
        EXPECT_EQ(phones, "|555-0101|555-0303|555-0202");
        EXPECT_EQ(reminders, "7|7");
        EXPECT_EQ(mile, "10|E");
        break;
    case OldLayout::Version2:
        EXPECT_EQ(phones, "555-0101|<null>|555-0202|555-0303");
        EXPECT_EQ(reminders, "<null>|<null>");
        EXPECT_EQ(mile, "10|E");
        break;
    case OldLayout::Current:
        EXPECT_EQ(phones, "555-0101|<null>|555-0202|555-0303");
        EXPECT_EQ(reminders, "3|4");
        EXPECT_EQ(mile, "1|<null>");
        break;
    }

    // The archive beside the old file holds it as it was, with the marker and the error log.
    const QString archive = teams() + QStringLiteral("/KSRN2Archive-Boys 2004.zip");
    const zipfile::ZipContents contents = zipfile::ReadZip(archive);
    ASSERT_TRUE(contents.ok()) << contents.message.toStdString();
    QStringList members;
    for (const auto& e : contents.entries)
        members << e.name;
    EXPECT_EQ(members, (QStringList{"Boys 2004.mdb", "cvbackup.txt", "KSRNError.Log"}));
    EXPECT_EQ(contents.comment, BuildArchiveComment("Old KS Format"));
    QTemporaryDir out;
    ASSERT_TRUE(zipfile::ExtractZip(archive, out.path()).ok());
    EXPECT_EQ(readFile(out.path() + "/Boys 2004.mdb"), oldBytes);
    // Checked for the data folder alone, because after an in-place conversion this path holds the
    // new engine file.
    if (c.target == DataFolder) {
        EXPECT_EQ(readFile(old), oldBytes) << "the old file stays as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConvertLayoutTest,
                         ::testing::Values(Case{OldLayout::Version1, InPlace, "Version1InPlace"},
                                           Case{OldLayout::Version1, DataFolder, "Version1DataFolder"},
                                           Case{OldLayout::Version2, InPlace, "Version2InPlace"},
                                           Case{OldLayout::Version2, DataFolder, "Version2DataFolder"},
                                           Case{OldLayout::Current, InPlace, "CurrentInPlace"},
                                           Case{OldLayout::Current, DataFolder, "CurrentDataFolder"}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
