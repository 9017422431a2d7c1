/*
 * Gives the client tests their common ground: sample key files and replies, and a fixture with a
 * scratch folder, a local partner server and a recorder for the library's messages. SetUp points
 * TMPDIR at a folder of its own, so whatever a transfer leaves there can be found, and TearDown
 * fails the test if anything remains. Messages arrive through a static callback that gets the
 * fixture as its user pointer; a mutex guards the list, as other threads may report or read.
 */
#include "VelmoraTest.h"

#include "clsVelmora.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace velmoratest {

std::string StandardKeyFile()
{
    // The tags differ in letter case on purpose. Of the five orgs, the second repeats the first
    // one's ID in other letter case ("ORG%2D1" and "org%2d1") and the last two have no ID; the
    // tests expect a list of 3 that starts with "North High School".
    return std::string("<Key>\r\n") + "<ProjectID>" + kProject + "</ProjectID>\r\n" + "<userid>" + kUser + "</USERID>\r\n"
           + "<UserPassword>" + kPassword + "</UserPassword>\r\n" + "<Orgs>\r\n"
           + "<Org><OrgID>ORG%2D1</OrgID><OrgName>North+High+School</OrgName></Org>\r\n"
           + "<Org><OrgID>org%2d1</OrgID><OrgName>Second+copy</OrgName></Org>\r\n"
           + "<Org><OrgID>B%26C</OrgID><OrgName>Caf%C3%A9+%26+Track</OrgName></Org>\r\n"
           + "<Org><OrgName>No+ID</OrgName></Org>\r\n" + "<Org><OrgName>No+ID+again</OrgName></Org>\r\n"
           + "</Orgs>\r\n</Key>\r\n";
}

std::string ProductReply()
{
    // One ID is coded and one is plain, and some closing tags differ in case from their opening
    // ones; both rows must still be read.
    return "<?xml version=\"1.0\"?><Response><ResponseRows>"
           "<ResponseRow><Val>P%2D100</Val><Val>Shot+Put+Rings</Val></ResponseRow>"
           "<ResponseRow><Val>P-200</VAL><Val>Spikes+%26+Blocks</vAL></ResponseRow>"
           "</ResponseRows></Response>";
}

std::string DataReply()
{
    // Three rows declared, two sent; the second row's third cell is empty.
    return "<?xml version=\"1.0\"?><Response><RowCount>3</RowCount><ResponseColumns>"
           "<ResponseColumn><ColumnName>AthName</ColumnName><ColumnAltName>Athlete+name</ColumnAltName>"
           "<ColumnDataType>TEXT</ColumnDataType></ResponseColumn>"
           "<ResponseColumn><ColumnName>Mark</ColumnName><ColumnAltName>Best+mark</ColumnAltName>"
           "<ColumnDataType>Number</ColumnDataType></ResponseColumn>"
           "<ResponseColumn><ColumnName>MeetDate</ColumnName><ColumnAltName>Date</ColumnAltName>"
           "<ColumnDataType>date</ColumnDataType></ResponseColumn>"
           "<ResponseColumn><ColumnName>Active</ColumnName><ColumnAltName>Active%3F</ColumnAltName>"
           "<ColumnDataType>YES%2FNO</ColumnDataType></ResponseColumn>"
           "<ResponseColumn><ColumnName>Kind</ColumnName><ColumnAltName>Kind</ColumnAltName>"
           "<ColumnDataType>LIST</ColumnDataType></ResponseColumn>"
           "<ResponseColumn><ColumnName>Wind</ColumnName><ColumnAltName>Wind</ColumnAltName>"
           "<ColumnDataType>CURRENCY</ColumnDataType></ResponseColumn>"
           "</ResponseColumns><ResponseRows>"
           "<ResponseRow><Val>Ann+O%27Neil</Val><Val>12%2E5</Val><Val>04%2F05%2F2024</Val>"
           "<Val>Y</Val><Val>A</Val><Val>%2B1%2E2</Val></ResponseRow>"
           "<ResponseRow><Val>Bo+%3CLee%3E</Val><Val>9</Val><Val></val><Val>N</Val><Val>B</Val>"
           "<Val>0</Val></ResponseRow>"
           "</ResponseRows></Response>";
}

void VelmoraTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_scratch = pattern;
    fs::create_directory(tempFolder());
    // Before any client thread starts: the library makes its working folders here.
    setenv("TMPDIR", tempFolder().c_str(), 1);
    Velmora::SetMessageHandler(&VelmoraTest::onMessage, this);
    m_server = std::make_unique<PartnerServer>(kUser, kPassword);
}

void VelmoraTest::TearDown()
{
    m_server.reset();
    Velmora::SetMessageHandler(nullptr, nullptr);
    // These checks must come before remove_all, which would wipe out the evidence. This one sees
    // files only, so the next one also catches an empty folder left behind.
    EXPECT_TRUE(workingFiles().empty()) << "a transfer left files behind";
    if (fs::exists(tempFolder())) {
        EXPECT_TRUE(fs::is_empty(tempFolder())) << "a transfer left its working folder behind";
    }
    // The next SetUp calls temp_directory_path, which reads TMPDIR. Left set, it would point into
    // the folder deleted below.
    unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(m_scratch, ec);
}

std::string VelmoraTest::writeFile(const std::string& name, const std::string& content) const
{
    const fs::path path = m_scratch / name;
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned. Binary mode keeps the line breaks as given.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::vector<Message> VelmoraTest::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

void VelmoraTest::clearMessages()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

std::vector<fs::path> VelmoraTest::workingFiles() const
{
    std::vector<fs::path> files;
    // With the error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(tempFolder(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    return files;
}

void VelmoraTest::onMessage(void* user, const char* title, const char* text, int style)
{
    auto* self = static_cast<VelmoraTest*>(user);
    std::lock_guard lock(self->m_mutex);
    self->m_messages.push_back({title, text, style});
}

} // namespace velmoratest
