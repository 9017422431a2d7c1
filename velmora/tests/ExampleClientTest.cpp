// The example client, run as a program of its own against the partner stand-in.
#include "VelmoraTest.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable. It is passed on so that the child gets
// the test's own environment.
extern char** environ;

namespace velmoratest {
namespace {

// An exitCode of -1 means that the program did not start or did not end by itself, for example
// because a signal stopped it.
struct ExampleRun {
    int exitCode = -1;
    std::string out, err;
};

// Starts the example program, waits for its end and returns its exit code and both outputs. The
// outputs go to files in the folder, so the child cannot block on a full pipe while the test is
// waiting.
ExampleRun runExample(const std::filesystem::path& folder, const std::vector<std::string>& args)
{
    const std::string outPath = (folder / "example.out").string();
    const std::string errPath = (folder / "example.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are standard output and standard error. O_TRUNC drops what an earlier
    // run in the same folder left.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{VELMORA_EXAMPLE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The argument array points into the strings of all, so that vector must stay unchanged until
    // the program has been started.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    ExampleRun run;
    pid_t pid = 0;
    // A failure comes back as the return value, not through errno.
    const int rc = posix_spawn(&pid, VELMORA_EXAMPLE_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The files are read after waitpid, when the child has written everything.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

TEST_F(VelmoraTest, ExampleClientRunsTheWholeFlow)
{
    // One run sends two queries with no chance to change the reply in between, so the reply
    // depends on the request: query type 3 gets the products, any other type the data.
    server().respond(
        [](const SeenRequest& seen) { return ZipReply(seen.value("QueryType") == "3" ? ProductReply() : DataReply()); });
    const std::string key = writeFile("key.xml", StandardKeyFile());
    const ExampleRun run = runExample(scratch(), {key, server().url(), "1/1/2024", "6/30/2024"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* line : {"organisations: 3", "using North High School (ORG-1)", "products: 2", "Spikes & Blocks (P-200)",
                             "table: 6 columns, 3 rows", "column 3: MeetDate \"Date\" type 2",
                             "row 1: Ann O'Neil | 12.5 | 04/05/2024 | Y | A | +1.2"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    // The product query comes first, so index 1 is the data query. The argument 6/30/2024 goes out
    // as 06/30/2024 with its slashes coded as %2F.
    ASSERT_EQ(server().count(), 2u);
    EXPECT_EQ(server().requests()[1].value("Parameter:EndDate"), "06%2F30%2F2024");
}

TEST_F(VelmoraTest, ExampleClientReportsAFailedTransfer)
{
    server().answer(HtmlPage());
    const std::string key = writeFile("key.xml", StandardKeyFile());
    const ExampleRun run = runExample(scratch(), {key, server().url(), "1/1/2024", "6/30/2024"});
    // Exit code 2 comes from the program itself, as distinct from the -1 of a program that did not
    // run.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("[Velmora] Error in [TransferFile] of [modXML]:  "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("An error occurred while transferring the XML file."), std::string::npos);
}

} // namespace
} // namespace velmoratest
