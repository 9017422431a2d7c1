// What the transfer refuses: credentials over plain HTTP to another computer, and replies that
// are not a proper archive holding "response.xml". None of it may crash, leave files behind or
// write outside the transfer's own folder, and the password reaches no file and no message.
#include "VelmoraTest.h"

#include "clsVelmora.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace velmoratest {
namespace {

using Velmora::clsVelmora;

constexpr std::size_t kLimit = std::size_t{64} << 20; // the library's limit for replies

class TransferSafetyTest : public VelmoraTest {
protected:
    // The org ID is set directly, so these tests need no org list; naming the key file is enough
    // for the project and the credentials. No reply is chosen here, as that is up to each test.
    void SetUp() override
    {
        VelmoraTest::SetUp();
        v = std::make_unique<clsVelmora>();
        v->KeyFile(writeFile("key.xml", StandardKeyFile()));
        v->OrgID("ORG-1");
        v->TransferURL(server().url());
        v->ClientAppName("Meet Desk");
    }
    void TearDown() override
    {
        v.reset();
        VelmoraTest::TearDown();
    }
    std::unique_ptr<clsVelmora> v;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Overwrites four existing bytes from offset "at", lowest byte first, as zip headers store
// numbers: 67108865 (0x04000001) becomes 01 00 00 04. The caller must make sure the string reaches
// that far.
void putLe32(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Sets the uncompressed size of every entry of a zip archive, in its local and central headers.
void claimSize(std::string& zip, uint32_t size)
{
    // The uncompressed size lies 22 bytes into a local file header and 24 bytes into a central
    // directory header, each found by its signature. Both are changed so that they agree whichever
    // one a reader uses; the packed data stays as it was.
    for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4))
        putLe32(zip, at + 22, size);
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
        putLe32(zip, at + 24, size);
}

TEST_F(TransferSafetyTest, PlainHttpToAnotherComputerIsRefused)
{
    // Two of these do name the loopback address, but with ftp or with no scheme at all, so the
    // right host alone is not enough. The messages are cleared in each round so that the single
    // one counted belongs to this address.
    for (const char* url : {"http://192.0.2.10/partner", "http://partner.example/q", "ftp://127.0.0.1/partner",
                            "file:///etc/passwd", "127.0.0.1/partner"}) {
        clearMessages();
        v->TransferURL(url);
        EXPECT_FALSE(v->LoadProducts()) << url;
        ASSERT_EQ(messages().size(), 1u) << url;
        EXPECT_EQ(messages()[0].style, VELMORA_MESSAGE_INFORMATION);
        EXPECT_EQ(messages()[0].text.rfind("Error in [TransferFile] of [modXML]:  ", 0), 0u);
        // rfind from position 0 returns 0 only when the text starts with the prefix. Just the two
        // http addresses must be told about HTTPS.
        if (std::string(url).rfind("http://", 0) == 0) {
            EXPECT_NE(messages()[0].text.find("HTTPS"), std::string::npos) << messages()[0].text;
        }
    }
    EXPECT_EQ(server().count(), 0u);
}

TEST_F(TransferSafetyTest, LoopbackByNameIsAccepted)
{
    server().answer(ZipReply(ProductReply()));
    std::string url = server().url();
    url.replace(url.find("127.0.0.1"), 9, "localhost");
    v->TransferURL(url);
    EXPECT_TRUE(v->LoadProducts());
}

TEST_F(TransferSafetyTest, PasswordReachesNoFileAndNoMessage)
{
    std::vector<fs::path> seenFolders;
    bool passwordOnDisk = false;
    // Runs on the server's thread and writes to locals of this test without a lock. That works
    // because the client is blocked in LoadProducts until the reply is returned.
    server().respond([&](const SeenRequest&) {
        // The client waits for this reply: whatever it has on disk now is there to see.
        for (const fs::path& file : workingFiles()) {
            const std::string content = readAll(file);
            if (content.find(kPassword) != std::string::npos || content.find("p%26ss+%3Cw0rd%3E") != std::string::npos)
                passwordOnDisk = true;
        }
        for (const auto& entry : fs::directory_iterator(tempFolder())) {
            seenFolders.push_back(entry.path());
            // A single permission bit for the group or for others is enough to fail the test.
            if ((entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
                passwordOnDisk = true; // a folder others could look into
        }
        return ZipReply(ProductReply());
    });
    ASSERT_TRUE(v->LoadProducts());
    EXPECT_FALSE(passwordOnDisk);
    ASSERT_EQ(seenFolders.size(), 1u) << "one private folder per transfer";
    EXPECT_FALSE(fs::exists(seenFolders[0])) << "removed afterwards";

    server().answer(HtmlPage());
    EXPECT_FALSE(v->LoadProducts());
    v->TransferURL("http://192.0.2.10/");
    EXPECT_FALSE(v->LoadProducts());
    // The fragment has only letters and a digit, which form coding leaves as they are, so it is
    // found in plain and in coded text.
    for (const Message& m : messages())
        EXPECT_EQ(m.text.find("w0rd"), std::string::npos) << m.text;
}

TEST_F(TransferSafetyTest, WrongCredentialsAreTurnedAway)
{
    v->KeyFile(writeFile("other.xml", "<ProjectID>P</ProjectID><UserID>coach.lee</UserID>"
                                      "<UserPassword>guess</UserPassword>"));
    v->OrgID("ORG-1");
    // The reply is a good one, so the failure comes from the credentials alone.
    server().answer(ZipReply(ProductReply()));
    EXPECT_FALSE(v->LoadProducts());
    EXPECT_FALSE(server().last().credentialsOk);
}

TEST_F(TransferSafetyTest, BadReplyArchivesEndAsUnzipFailures)
{
    const std::string doc = ProductReply();
    struct Case {
        const char* what;
        Reply reply;
        const char* reason; // in the unzip message
    };
    const char* notZip = "Not a zip archive";
    const char* escape = "path leading out";
    const char* tooLarge = "too large";
    // Each case must fail for its own reason, not just fail. Reply{} is a 200 answer with the zip
    // content type and no body, so nothing but the missing content is wrong with it.
    std::vector<Case> cases = {
        {"an HTML page", HtmlPage(), notZip},
        {"no response.xml", ZipReply(doc, "answer.xml"), "No response.xml"},
        {"an empty archive body", Reply{}, notZip},
        {"an escaping entry", ZipReply(doc, "../response.xml"), escape},
        {"a deeper escape", ZipReply(doc, "a/../../response.xml"), escape},
        {"a backslash escape", ZipReply(doc, "..\\response.xml"), escape},
        {"an absolute entry", ZipReply(doc, "/tmp/response.xml"), escape},
        {"a drive entry", ZipReply(doc, "C:/response.xml"), escape},
        {"a truncated archive",
         [&] {
             Reply r = ZipReply(doc);
             // A zip archive keeps its directory at the end. Half the bytes have lost it, so the
             // reply is reported as no archive at all.
             r.body.resize(r.body.size() / 2);
             return r;
         }(),
         notZip},
        {"a document past the limit",
         [&] {
             // The archive claims more than the limit; packing that much for real is slow.
             Reply r = ZipReply(doc);
             // 64 * 1048576 + 1 = 67108865, one byte over the limit and still within the 32-bit
             // field. The real content is small, so the refusal must come from the claimed size.
             claimSize(r.body, static_cast<uint32_t>(kLimit + 1));
             return r;
         }(),
         tooLarge},
        {"a body past the limit", HugeReply(kLimit + 1), tooLarge},
    };
    for (const Case& c : cases) {
        clearMessages();
        server().answer(c.reply);
        EXPECT_FALSE(v->LoadProducts()) << c.what;
        EXPECT_EQ(v->ServerErrorMessage(), "An error occurred while transferring the XML file.");
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_EQ(messages()[0].style, VELMORA_MESSAGE_PLAIN) << c.what << ": " << messages()[0].text;
        EXPECT_EQ(messages()[0].text.rfind("Error in [TransferFile] of [modXML]:  ", 0), 0u);
        EXPECT_NE(messages()[0].text.find(c.reason), std::string::npos) << c.what << ": " << messages()[0].text;
        EXPECT_EQ(v->ColumnCount(), -1);
        EXPECT_TRUE(workingFiles().empty()) << c.what;
        // The escaping entries aim above the folder they are unpacked in or straight at /tmp, so
        // looking through the working files alone would not be enough.
        EXPECT_FALSE(fs::exists(scratch() / "response.xml"));
        EXPECT_FALSE(fs::exists("/tmp/response.xml"));
    }
}

TEST_F(TransferSafetyTest, ResponseInAFolderOfTheArchiveIsRead)
{
    // Neither a folder inside the archive nor the letter case of the entry name keeps the response
    // from being found.
    server().answer(ZipReply(ProductReply(), "reply/Response.XML"));
    ASSERT_TRUE(v->LoadProducts());
    EXPECT_EQ(v->GetProductCount(), 2);
}

} // namespace
} // namespace velmoratest
