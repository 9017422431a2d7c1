// A stand-in for the partner web service on 127.0.0.1: it checks each request as the partner
// would (method, content type, credentials, the zipped request document) and answers with
// what the test asks for.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmoratest {

// What one request carried, as the partner reads it.
struct SeenRequest {
    std::string method;
    std::string contentType;
    bool credentialsOk = false;
    std::vector<std::string> entryNames; // of the request archive
    std::string fileText;                // the archived request file as sent
    std::string document;                // the same without its final line break
    // Text of each element by its path below the root, such as "SignonRq/ClientApp/Name".
    std::map<std::string, std::string> values;
    std::vector<std::string> productUuids;
    std::vector<std::string> problems; // what the partner would refuse

    std::string value(const std::string& path) const
    {
        auto it = values.find(path);
        return it == values.end() ? std::string() : it->second;
    }
    bool has(const std::string& path) const { return values.count(path) != 0; }
};

struct Reply {
    enum class Kind { Body, Nothing, Huge };
    Kind kind = Kind::Body;
    int status = 200;
    std::string contentType = "application/zip";
    std::string body;
    std::size_t streamedBytes = 0; // Huge: this many zero bytes
};

// A zip archive of the given entries (name, content), made in memory.
std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries);

Reply ZipReply(const std::string& responseXml, const std::string& entryName = "response.xml");
Reply FailureReply(const std::string& code, const std::string& description);
Reply HtmlPage();
Reply NoAnswer();
Reply HugeReply(std::size_t bytes);

class PartnerServer {
public:
    PartnerServer(std::string user, std::string password);
    ~PartnerServer();
    PartnerServer(const PartnerServer&) = delete;
    PartnerServer& operator=(const PartnerServer&) = delete;

    std::string url() const;

    // Every following request gets this reply.
    void answer(Reply reply);
    // Or a reply made from the request; runs on the server's thread while the client waits.
    void respond(std::function<Reply(const SeenRequest&)> responder);

    std::vector<SeenRequest> requests() const;
    SeenRequest last() const;
    std::size_t count() const;

private:
    void run();
    void serve(int connection);

    std::string m_user, m_password;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::function<Reply(const SeenRequest&)> m_responder;
    std::vector<SeenRequest> m_requests;
    std::thread m_thread;
};

} // namespace velmoratest
