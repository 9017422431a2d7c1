/*
 * Checks how texts are looked up by id and language, first on small tables the fixture writes
 * itself, then on the shipped ones. Both groups go through the one shared StringTables instance,
 * so what a test loads or selects stays until something replaces it. The fixture therefore loads
 * its own folder before a test and puts English and the shipped tables back afterwards. The tests
 * of the shipped texts call load() themselves and do not rely on the order in which tests run.
 */
#include "common/TestHome.h"
#include "platform/ml/StringTables.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>

using namespace ks;
using ks::test::ProgramFolderTest;

class StringTablesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The doubled backslashes put a backslash and a letter into the file, for the loader to
        // turn into control characters. Id 103 ends in a real carriage return and line feed, which
        // must not become part of its text.
        writeFile(homeFile("strings/1033.tsv"),
                  "# comment\n100\tSave\n101\tLine one\\nLine two\\r\\nend\n102\tBack\\\\slash\n\n103\tOnly English\r\n");
        // Ids 102 and 103 are left out here, so that a German lookup of 103 has to fall back.
        writeFile(homeFile("strings/1031.tsv"), "100\tSpeichern\n101\tZeile eins\\nZeile zwei\n");
        // The name is not a language number; the lookups must come out the same with this file in
        // the folder.
        writeFile(homeFile("strings/notalang.tsv"), "100\tignored\n");
        ml::StringTables::instance().load(homeFile("strings"));
    }
    void TearDown() override
    {
        // Without this a test that ends in German would change what text(id) gives to the tests
        // after it.
        ml::StringTables::instance().setCurrentLanguage(ml::LangEnglish);
        ml::StringTables::instance().load();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StringTablesTest, LookupWithEscapesAndFallback)
{
    auto& t = ml::StringTables::instance();
    EXPECT_EQ(t.text(100, ml::LangEnglish), "Save");
    EXPECT_EQ(t.text(101, ml::LangEnglish), "Line one\nLine two\r\nend");
    EXPECT_EQ(t.text(102, ml::LangEnglish), "Back\\slash");
    EXPECT_EQ(t.text(103, ml::LangEnglish), "Only English");
    EXPECT_EQ(t.text(100, ml::LangGerman), "Speichern");
    EXPECT_EQ(t.text(101, ml::LangGerman), "Zeile eins\nZeile zwei");
    EXPECT_EQ(t.text(103, ml::LangGerman), "Only English"); // falls back to English
    EXPECT_EQ(t.text(100, ml::LangSpanish), "Save");        // no table at all
    // Id 999 is in neither the German nor the English table, so the fallback finds nothing either.
    EXPECT_TRUE(t.text(999, ml::LangGerman).isEmpty());     // missing: empty, logged once
    EXPECT_TRUE(t.missingIds().contains(999));
}

TEST_F(StringTablesTest, LanguageChangeNotifiesSubscribers)
{
    auto& t = ml::StringTables::instance();
    // The spy has to exist before the first change. The count of one further down also needs a
    // start in a language other than German, which TearDown sees to.
    QSignalSpy spy(&t, &ml::StringTables::languageChanged);
    EXPECT_TRUE(t.setCurrentLanguage(ml::LangGerman));
    // With no language given, the lookup uses the current one.
    EXPECT_EQ(t.text(100), "Speichern");
    EXPECT_TRUE(t.setCurrentLanguage(ml::LangGerman)); // same language: no second notice
    EXPECT_FALSE(t.setCurrentLanguage(1036));          // not supported
    EXPECT_EQ(t.currentLanguage(), ml::LangGerman);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), ml::LangGerman);
}

TEST(Languages, SupportedList)
{
    const auto& langs = ml::SupportedLanguages();
    ASSERT_EQ(langs.size(), 4u);
    EXPECT_EQ(langs[0].id, 1033);
    EXPECT_EQ(langs[1].id, 1031);
    EXPECT_EQ(langs[2].id, 1034);
    EXPECT_EQ(langs[3].id, 3084);
    EXPECT_TRUE(ml::IsSupportedLanguage(3084));
    EXPECT_FALSE(ml::IsSupportedLanguage(1036));
}

TEST(Languages, ShippedTablesHaveTheSameIds)
{
    // Every text added to English is added to the other three languages too.
    auto& t = ml::StringTables::instance();
    t.load();
    // The ids come from the English file itself. Each is then checked with has(), because text()
    // would cover a gap with the English text.
    QFile en(QString(KESTRUN_TEST_DATA) + "/../../resources/strings/1033.tsv");
    ASSERT_TRUE(en.open(QIODevice::ReadOnly));
    for (const QByteArray& line : en.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int id = line.left(line.indexOf('\t')).toInt();
        for (int lang : {ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
            EXPECT_TRUE(t.has(id, lang)) << "id " << id << " missing in " << lang;
    }
}

TEST(Languages, ShippedTablesHoldEachIdOnce)
{
    // A second line of an id would hide the first: one of two texts would never show.
    for (int lang : {ml::LangEnglish, ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian}) {
        // The raw file is read because a lookup by id gives a single text and could not show that
        // a second line exists.
        QFile table(QString(KESTRUN_TEST_DATA) + QStringLiteral("/../../resources/strings/%1.tsv").arg(lang));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << lang;
        QSet<int> seen;
        for (const QByteArray& line : table.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const int id = line.left(line.indexOf('\t')).toInt();
            EXPECT_TRUE(!seen.contains(id)) << "id " << id << " twice in " << lang;
            seen.insert(id);
        }
    }
}

TEST(Languages, TextsShownSideBySideReadApart)
{
    // Two boxes or options of one window that English tells apart are told apart in every
    // language: a meet's type (championship, dual) beside its kind (track, cross country, road),
    // splits beside their subtractive form.
    struct Pair {
        int a, b;
        const char* where;
    };
    const Pair pairs[] = {
        {272, 273, "the meet type and kind boxes"},
        {892, 2184, "the meet type and kind headings"},
        {2635, 2636, "the meet type and kind in a report's title"},
        {561, 770, "the splits frame and its subtractive option"},
        {769, 770, "the cumulative and subtractive splits"},
    };
    auto& t = ml::StringTables::instance();
    t.load();
    // Five pairs in four languages make 20 comparisons. Trimming keeps a difference in outer
    // spaces alone from passing, and two missing texts fail as well, since both are empty.
    for (const Pair& p : pairs)
        for (int lang : {ml::LangEnglish, ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
            EXPECT_NE(t.text(p.a, lang).trimmed(), t.text(p.b, lang).trimmed()) << p.where << " in " << lang;
}
