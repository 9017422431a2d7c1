// The fixture of Velmora's tests: a scratch folder that is also the library's temporary
// folder (so every test sees that transfers leave nothing behind), the messages the library
// reports, and the partner stand-in.
#pragma once

#include "PartnerServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmoratest {

struct Message {
    std::string title;
    std::string text;
    int style = 0;
};

inline constexpr const char* kUser = "coach.lee";
inline constexpr const char* kPassword = "p&ss <w0rd>";
inline constexpr const char* kProject = "PRJ-7";

// The key file of most tests: two organisations whose IDs differ only in letter case (the
// second is skipped), URL-coded names, and a block without an ID.
std::string StandardKeyFile();

// A product list reply and a data reply the partner might send.
std::string ProductReply();
std::string DataReply();

class VelmoraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path scratch() const { return m_scratch; }
    // The library's temporary folder; empty whenever no transfer runs.
    std::filesystem::path tempFolder() const { return m_scratch / "tmp"; }
    std::string writeFile(const std::string& name, const std::string& content) const;

    std::vector<Message> messages() const;
    void clearMessages();

    // The files below the temporary folder right now (called while a transfer waits).
    std::vector<std::filesystem::path> workingFiles() const;

    PartnerServer& server() { return *m_server; }

private:
    static void onMessage(void* user, const char* title, const char* text, int style);

    std::filesystem::path m_scratch;
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
    std::unique_ptr<PartnerServer> m_server;
};

} // namespace velmoratest
