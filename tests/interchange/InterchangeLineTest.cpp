#include "InterchangeTestSupport.h"
#include "core/EventCodes.h"
#include "interchange/CodePage1252.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ks;

TEST(CodePage1252, EveryByteReadsBackAsItself)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
    EXPECT_EQ(FromCp1252("\x80\x92\xe9"), QStringLiteral(u"€’é"));
    // outside the code page: one "?" a character, also beyond U+FFFF
    EXPECT_EQ(ToCp1252(QStringLiteral(u"a\u0141b\U0001F600c")), QByteArray("a?b?c"));
    // Around the ends of the plain ranges: U+0080 and U+009F are no characters of the code page.
    EXPECT_EQ(ToCp1252(QStringLiteral(u"\u007f\u0080\u009f\u00a0\u00ff\u0100")), QByteArray("\x7f??\xa0\xff?"));
}

// A name cut to its columns between the two halves of a character beyond U+FFFF: the half left
// is one "?", wherever it stands, and nothing past the text is read.
TEST(CodePage1252, AHalfCharacterIsOneQuestionMark)
{
    const QString pair = QStringLiteral(u"\U0001F600");
    const struct {
        QString text;
        const char* bytes;
    } cases[] = {
        {QStringLiteral("Ann") + pair[0], "Ann?"}, // cut after the first half, at the end
        {pair[1] + QStringLiteral("Ann"), "?Ann"}, // the second half alone, first
        {QStringLiteral("A") + pair[0] + QStringLiteral("B"), "A?B"},
        {QStringLiteral("Ann") + pair, "Ann?"}, // whole at the end
        {QString(pair[0]), "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToCp1252(c.text), QByteArray(c.bytes)) << c.bytes;
    // A view that ends inside the pair of the text it looks at.
    const QString whole = QStringLiteral("Ann") + pair + QStringLiteral("x");
    EXPECT_EQ(ToCp1252(QStringView(whole).left(4)), QByteArray("Ann?"));
}

TEST(InterchangeLine, PlacesCutsAndAligns)
{
    struct Case {
        int first, last;
        const char* value;
        bool right;
        const char* expected; // columns 1-10
    };
    const Case cases[] = {
        {3, 6, "ABCDEFG", false, "  ABCD    "},
        {3, 6, "AB", false, "  AB      "},
        {3, 6, "AB", true, "    AB    "},
        {3, 6, "ABCDEFG", true, "  DEFG    "}, // right-aligned keeps the last characters
        {5, 5, "78", false, "    7     "},     // a field of one column
        {5, 5, "78", true, "    8     "},
        {3, 6, "", false, "          "},
        {3, 12, "x\r\ny\rz\nw", false, "  x y z w "}, // a pair one blank, a lone CR or LF one blank
        {0, 3, "AB", false, "          "},            // outside the line: nothing
        {0, 3, "AB", true, "          "},
        {1, 2, "E1", false, "E1        "}, // the first column is the line's own
        {1, 3, "E1", true, " E1       "},
        {1, 1, "XY", true, "Y         "},
        {9, 130, "ABCDE", false, "        AB"},
    };
    for (const Case& c : cases) {
        InterchangeLine line;
        if (c.right)
            line.putRight(c.first, c.last, QString::fromLatin1(c.value));
        else
            line.put(c.first, c.last, QString::fromLatin1(c.value));
        EXPECT_EQ(line.text(1, 10), QLatin1String(c.expected)) << c.value;
        EXPECT_EQ(line.columns(), 120);
    }
}

TEST(InterchangeLine, ClosedLineCarriesChecksumOfTheBytesAsWritten)
{
    InterchangeLine line;
    line.put(1, 2, QStringLiteral("D1"));
    line.put(9, 23, QStringLiteral(u"O’Brien €"));
    const QByteArray closed = line.closed();
    ASSERT_EQ(closed.size(), 122);
    EXPECT_TRUE(closed.endsWith("\r\n"));
    EXPECT_EQ(closed.mid(8, 9), QByteArray("O\x92"
                                           "Brien \x80"));
    EXPECT_EQ(QString::fromLatin1(closed.mid(118, 2)), LineChecksum(QByteArrayView(closed), 116));
    // the UTF-16 codes of ’ and € are above 255: weighing them would give other digits
    EXPECT_NE(LineChecksum(QByteArrayView(closed), 116), LineChecksum(FromCp1252(closed)));
    // columns 117-118 lie outside the sum
    QByteArray changed = closed;
    changed[116] = 'Z';
    EXPECT_EQ(LineChecksum(QByteArrayView(changed), 116), LineChecksum(QByteArrayView(closed), 116));
}

TEST(InterchangeLine, ByteChecksumAgreesWithTheTextOneOnAscii)
{
    const QString text = QStringLiteral("E1F   12Smith TF   100A  990099YY            ").leftJustified(116, QLatin1Char('.'));
    EXPECT_EQ(LineChecksum(text.toLatin1()), LineChecksum(text));
    EXPECT_EQ(LineChecksum(QByteArrayView()), QStringLiteral("00"));
}

TEST(InterchangeLine, FieldsReadByTheirTake)
{
    const QByteArray line = test::MakeLine("C2", {{3, 27, "  Riverside TC"}, {73, 74, "O"}, {108, 108, "R"}});
    EXPECT_EQ(FieldText(line, Col(layout::C2, "Mailto")), QStringLiteral("  Riverside TC           "));
    EXPECT_EQ(FieldText(line, Col(layout::C2, "TState")), QStringLiteral("O"));
    EXPECT_EQ(ColumnsText(line, 119, 130).size(), 2); // past the end: nothing more
    EXPECT_EQ(FindLayout(u"E2")->code, "E2");
    EXPECT_EQ(FindLayout(u"Z9"), nullptr);
}

TEST(RecordLayouts, EveryFieldLiesInsideItsLine)
{
    auto check = [](std::span<const RecordLayout> layouts, int lastColumn) {
        for (const RecordLayout& l : layouts) {
            QSet<QString> names;
            for (const LineField& f : l.fields) {
                const QString name = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
                EXPECT_GE(f.first, 3) << l.code << " " << f.name; // after the record code
                EXPECT_LE(f.first, f.last) << l.code << " " << f.name;
                EXPECT_LE(f.last, lastColumn) << l.code << " " << f.name; // never into the checksum
                EXPECT_FALSE(names.contains(name)) << l.code << " " << f.name;
                names.insert(name);
            }
        }
    };
    check(AllRecordLayouts(), 118);
    check(SwimRecordLayouts(), 128);
    EXPECT_EQ(FindSwimLayout(u"DF")->fields.size(), 3u);
}
