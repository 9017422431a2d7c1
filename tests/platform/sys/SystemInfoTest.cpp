/*
 * Checks the conversion between IEEE floats and the four MBF bytes, the date order read from a
 * format, the computer name and the disk probes. The conversions are compared with fixed bytes in
 * both directions. Name, date order and free space depend on the machine, so these are held to a
 * form or a range and not to a value.
 */
#include "common/TestHome.h"
#include "platform/sys/Error.h"
#include "platform/sys/Mbf.h"
#include "platform/sys/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <unistd.h>

using namespace ks;
using ks::test::ProgramFolderTest;

TEST(Mbf, KnownBytePatterns)
{
    // The last byte is the exponent, 0x81 for 1.0. The byte before it holds the sign in its top
    // bit and the upper mantissa bits, with the leading 1 left out. For example -2.5 is -1.25 * 2:
    // exponent 0x82, fraction 0.25 as 0x20, plus the sign 0x80 gives 0xA0.
    struct Case {
        float value;
        sys::MbfBytes bytes;
    } cases[] = {
        {0.0f, {0x00, 0x00, 0x00, 0x00}},    {1.0f, {0x00, 0x00, 0x00, 0x81}},  {-1.0f, {0x00, 0x00, 0x80, 0x81}},
        {0.5f, {0x00, 0x00, 0x00, 0x80}},    {10.0f, {0x00, 0x00, 0x20, 0x84}}, {-2.5f, {0x00, 0x00, 0xA0, 0x82}},
        {100.25f, {0x00, 0x80, 0x48, 0x87}}, {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::FloatToMbf(c.value), c.bytes) << c.value;
        EXPECT_EQ(sys::MbfToFloat(c.bytes), c.value) << c.value;
    }
}

TEST(Mbf, EdgesOfTheOldRange)
{
    // Exponent 0 is zero whatever the mantissa; tiny exponents underflow to zero.
    EXPECT_EQ(sys::MbfToFloat({0x12, 0x34, 0x56, 0x00}), 0.0f);
    // Exponent 0x02 means 2^-127, below the smallest normal float, and so gives zero.
    EXPECT_EQ(sys::MbfToFloat({0x12, 0x34, 0x56, 0x02}), 0.0f);
    EXPECT_EQ(sys::FloatToMbf(-0.0f), (sys::MbfBytes{0, 0, 0, 0}));
    EXPECT_EQ(sys::FloatToMbf(1e-40f), (sys::MbfBytes{0, 0, 0, 0}));
    // The largest old value is about 1.7e38; the IEEE maximum overflows.
    EXPECT_NEAR(sys::MbfToFloat({0xFF, 0xFF, 0x7F, 0xFF}), 1.7014117e38f, 1e32f);
    try {
        sys::FloatToMbf(3.4e38f);
        FAIL() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errOverflow);
    }
    EXPECT_THROW(sys::FloatToMbf(std::nanf("")), Error);
    // These two carry the bytes in a string, which has to be four long; 123.5 survives because its
    // mantissa fits exactly.
    EXPECT_EQ(sys::CVSMBF(sys::MKSMBF(123.5f)), 123.5f);
    EXPECT_THROW(sys::CVSMBF("ab"), Error);
}

TEST(SystemInfo, DateOrderOfShortFormats)
{
    // The sequence of the letters decides, not how often they repeat or what separates them.
    EXPECT_EQ(sys::DateOrderOfFormat("M/d/yyyy"), sys::DateOrderMDY);
    EXPECT_EQ(sys::DateOrderOfFormat("dd.MM.yy"), sys::DateOrderDMY);
    EXPECT_EQ(sys::DateOrderOfFormat("yyyy-MM-dd"), sys::DateOrderYMD);
    EXPECT_EQ(sys::DateOrderOfFormat("d/M/yy"), sys::DateOrderDMY);
    const int order = sys::DateOrder();
    EXPECT_TRUE(order >= 0 && order <= 2);
}

TEST(SystemInfo, ComputerNameIsShort)
{
    const QString name = sys::ComputerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_LE(name.size(), 15);
    EXPECT_FALSE(name.contains('.'));
}

class DiskTest : public ProgramFolderTest {};

TEST_F(DiskTest, FreeSpaceAndReadiness)
{
    EXPECT_GT(sys::DiskFreeBytes(home()), 0);
    writeFile(homeFile("db.mdb"), "x");
    // A file may be given in place of its folder. A path that does not exist gives -1, which keeps
    // 0 free for a full disk.
    EXPECT_GT(sys::DiskFreeBytes(homeFile("db.mdb")), 0);
    EXPECT_EQ(sys::DiskFreeBytes(homeFile("missing/folder")), -1);
    EXPECT_EQ(sys::DiskFreeBytes(""), -1);

    EXPECT_TRUE(sys::DiskReady(home()));
    EXPECT_FALSE(sys::DiskReady(homeFile("missing")));
    // Hidden files are listed as well, so a leftover probe of either kind would show beside
    // db.mdb.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden).size(), 1); // the probe is gone
    if (getuid() != 0) {                                                     // root writes anywhere
        QDir().mkpath(homeFile("ro"));
        // The folder can be read and entered but not written, so readiness must mean more than
        // existence.
        QFile::setPermissions(homeFile("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(sys::DiskReady(homeFile("ro")));
    }
}
