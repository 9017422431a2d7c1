// Values, the text order and the conversions into field types.
#include "DbFixture.h"
#include "platform/db/Coerce.h"
#include "platform/db/Collation.h"
#include "platform/db/Variant.h"
#include "platform/sys/Error.h"

#include <cmath>

namespace ks::db::test {

// Checks how a Variant converts to typed values, how two texts are ordered, what a value becomes
// in a field of a given type and size, how default expressions are evaluated, and how passwords
// become derived keys and verifiers. The tests use no fixture and pass no state to one another.
// Where a failure is expected, ErrorOf turns it into a number, with 0 standing for success.
TEST(Variant, NullMeetsTypedSlot) {
    Variant n = Variant::null();
    EXPECT_EQ(ErrorOf([&] { (void)n.toLong(); }), 94);
    EXPECT_EQ(ErrorOf([&] { (void)n.toString(); }), 94);
    EXPECT_EQ(n.nzString(), QString());
    EXPECT_EQ(n.nzLong(), 0);
    EXPECT_EQ(Variant(true).toLong(), -1);
    // Halves go to the even neighbour, also below zero: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2.
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant(3.5).toLong(), 4);
    EXPECT_EQ(Variant(-1.5).toLong(), -2);
    EXPECT_EQ(Variant("12.5").toDouble(), 12.5);
    EXPECT_EQ(ErrorOf([] { (void)Variant("abc").toLong(); }), 13);
    // 40000 is beyond 32767, the top of a 16-bit integer, so this overflows, while the text above
    // fails as a type mismatch.
    EXPECT_EQ(ErrorOf([] { (void)Variant(40000).toInteger(); }), 6);
}

TEST(Collation, CaseTrailingBlanksAndAccents) {
    // clang-format off
    struct Case { const char* a; const char* b; int sign; };
    // Letter case and trailing blanks do not count, so an empty text equals a single blank.
    // Accents do count: é comes after e but before f.
    const Case cases[] = {
        {"ABC", "abc", 0},        {"City Relays", "CITY RELAYS ", 0}, {"abc", "abd", -1},
        {"e", "\xc3\xa9", -1},    {"\xc3\xa9", "f", -1},              {"\xc3\x89", "\xc3\xa9", 0},
        {"", " ", 0},             {"a", "", 1},                        {"Smith", "smith  ", 0},
        {"9", "A", -1},           {"\xc3\x9f", "SS", 1},
        // clang-format on
    };
    for (const auto& c : cases) {
        QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        int r = CompareJetText(a, b);
        // Just the sign of the result is compared, since its size carries no meaning.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        // The lengths are in bytes: é is one character in the QString but two bytes here. Both
        // comparisons must give the same order.
        int u = CompareJetTextUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(), static_cast<int>(ub.size()));
        EXPECT_EQ((u > 0) - (u < 0), c.sign) << c.a << " vs " << c.b << " (utf-8)";
    }
}

TEST(Coerce, ValuesIntoFieldTypes) {
    struct Case {
        Variant in;
        int type;
        int size;
        // 0 means the value is accepted; otherwise stored is not looked at.
        int error;
        QString stored;
    };
    // 300 is too big for a Byte (up to 255) but fits an Integer, and nine characters fail where
    // eight fit. Null becomes False in a Boolean field, and true becomes "-1" in a text field. A
    // date without a time prints without one.
    const Case cases[] = {
        {Variant(300), dbByte, 1, 3349, {}},
        {Variant(300), dbInteger, 2, 0, "300"},
        {Variant(2.5), dbInteger, 2, 0, "2"},
        {Variant(3.5), dbLong, 4, 0, "4"},
        {Variant("abc"), dbLong, 4, 3421, {}},
        {Variant(""), dbLong, 4, 3421, {}},
        {Variant("123456789"), dbText, 8, 3163, {}},
        {Variant("12345678"), dbText, 8, 0, "12345678"},
        {Variant(8.0), dbText, 10, 0, "8"},
        {Variant(true), dbText, 10, 0, "-1"},
        {Variant("True"), dbBoolean, 1, 0, "True"},
        {Variant(5), dbBoolean, 1, 0, "True"},
        {Variant::null(), dbBoolean, 1, 0, "False"},
        {Variant("03/14/1999"), dbDate, 8, 0, "1999-03-14"},
        {Variant("1999/3/14 13:05"), dbDate, 8, 0, "1999-03-14 13:05:00"},
        {Variant("not a date"), dbDate, 8, 3421, {}},
        {Variant(1e40), dbSingle, 4, 3349, {}},
    };
    for (const auto& c : cases) {
        Variant out;
        int err = ErrorOf([&] { out = CoerceToField(c.in, c.type, c.size, QStringLiteral("T.F")); });
        EXPECT_EQ(err, c.error) << c.in.nzString().toStdString() << " type " << c.type;
        // After an error nothing was assigned to out, so there is no stored value to compare.
        if (!err) {
            EXPECT_EQ(out.toString(), c.stored) << c.in.nzString().toStdString() << " type " << c.type;
        }
    }
    Variant s = CoerceToField(Variant(12.35), dbSingle, 4, QString());
    EXPECT_EQ(s.type(), VarType::Single);
    // 12.35 has no exact binary form, so the value read back is that of the nearest float, not of
    // the double passed in; the text must still show the short form.
    EXPECT_EQ(s.toDouble(), static_cast<double>(12.35f));
    EXPECT_EQ(s.toString(), QStringLiteral("12.35"));
}

TEST(Coerce, Defaults) {
    EXPECT_EQ(EvaluateDefault(QStringLiteral("True"), dbBoolean, 1).toLong(), -1);
    // An empty expression gives False for a Boolean field but Null for a Byte.
    EXPECT_EQ(EvaluateDefault(QString(), dbBoolean, 1).toLong(), 0);
    EXPECT_TRUE(EvaluateDefault(QString(), dbByte, 1).isNull());
    // The expression is three characters long with its quotes, yet fits a field of size 1, because
    // the size applies to the evaluated text.
    EXPECT_EQ(EvaluateDefault(QStringLiteral("\"O\""), dbText, 1).toString(), QStringLiteral("O"));
    // Unquoted words that form no expression are taken as the text itself.
    EXPECT_EQ(EvaluateDefault(QStringLiteral("Phone 1"), dbText, 20).toString(), QStringLiteral("Phone 1"));
    EXPECT_EQ(EvaluateDefault(QStringLiteral("24"), dbInteger, 2).toLong(), 24);
    EXPECT_EQ(EvaluateDefault(QStringLiteral("#1/1/1900#"), dbDate, 8).toDate(), QDate(1900, 1, 1));
}

} // namespace ks::db::test

#include "platform/db/Password.h"

namespace ks::db::test {

TEST(Password, Pbkdf2KnownAnswerAndVerifier) {
    // RFC 7914 test vector for PBKDF2-HMAC-SHA-256.
    QByteArray dk = Pbkdf2Sha256("passwd", "salt", 1, 64);
    // 32 hex digits cover the first 16 of the 64 derived bytes.
    EXPECT_EQ(dk.toHex().left(32), QByteArray("55ac046e56e3089fec1691c22544b605"));
    // Iterated and over more than one block, with a password and salt of odd lengths.
    const struct {
        QByteArray password, salt;
        // The length is in bytes, two hex digits to a byte. SHA-256 yields 32 bytes a block, so 40
        // takes a second block and cuts it after 8.
        int iterations, length;
        QByteArray hex;
    } known[] = {
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const auto& k : known)
        EXPECT_EQ(Pbkdf2Sha256(k.password, k.salt, k.iterations, k.length).toHex(), k.hex) << k.iterations;
    QString v = MakePasswordVerifier("7qW-pam");
    EXPECT_FALSE(v.contains("7qW-pam"));
    EXPECT_TRUE(CheckPasswordVerifier(v, "7qW-pam"));
    // One letter in another case is enough to fail: passwords, unlike table names and compared
    // text, are case-sensitive.
    EXPECT_FALSE(CheckPasswordVerifier(v, "7qw-pam"));
    // The password runs from the first equals sign after PWD to the semicolon, so it may contain
    // an equals sign itself.
    EXPECT_EQ(ConnectPassword("MS Access;PWD=a=b;"), QStringLiteral("a=b"));
}

} // namespace ks::db::test
