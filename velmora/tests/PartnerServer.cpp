/*
 * Runs a small HTTP server on the loopback address, which checks what the client sends and returns
 * a reply chosen by the test. One thread accepts connections and serves them in turn: it reads the
 * request, unpacks and parses the zipped XML, asks the responder for a reply, records the request
 * and then sends. The responder and the recorded requests are shared with the test's thread under
 * one mutex. A reply has to be set before the client calls, because a request that finds no
 * responder, or that has a problem, gets the HTML error page.
 */
#include "PartnerServer.h"

#include <pugixml.hpp>
#include <zip.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace velmoratest {

namespace {

// Packs three bytes into 24 bits and writes them as four groups of six. "Man" is 77, 97, 110,
// which gives the indexes 19, 22, 5, 46 and so "TWFu".
std::string base64(const std::string& in)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8)
                           | static_cast<unsigned char>(in[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One byte left over fills two characters, and "==" completes the group: "M" becomes "TQ==".
    if (i + 1 == in.size()) {
        const unsigned v = static_cast<unsigned char>(in[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        // Two bytes left over fill three characters and one "=": "Ma" becomes "TWE=".
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string lower(std::string text)
{
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// send may take just a part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a connection closed by the client into an error return instead of a signal that would end
// the test program.
bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The entries of a zip archive held in memory, or false when it is not one.
bool unzipBytes(const std::string& bytes, std::vector<std::pair<std::string, std::string>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the data. The archive reads directly from bytes, which must
    // outlive it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return false;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // The archive takes over the source only when opening succeeds, so on failure the source is
    // freed here.
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // Opening and stat can fail separately, so a file that did open still has to be closed.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0 || !file) {
            if (file)
                zip_fclose(file);
            zip_discard(archive);
            return false;
        }
        std::string content(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t got = zip_fread(file, content.data(), content.size());
        zip_fclose(file);
        // A short read counts as failure, so an entry is stored complete or not at all.
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
            zip_discard(archive);
            return false;
        }
        entries.emplace_back(stat.name, std::move(content));
    }
    // Nothing was changed, so the archive is discarded rather than closed, which would be the step
    // that writes.
    zip_discard(archive);
    return true;
}

// Walks the tree and stores each element's text under its path below the root, such as
// "RequestOrg/UUID". The root's own name is not part of the path. If a path occurs again, the
// later value replaces the earlier one.
void collect(pugi::xml_node node, const std::string& prefix, SeenRequest& seen)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        // Product IDs repeat under the same path, so they also go into a list that keeps their
        // order and duplicates.
        if (std::string(child.name()) == "ProductUUID")
            seen.productUuids.push_back(child.child_value());
        // Parameters share one path too, so each is also stored under its own name, as in
        // "Parameter:StartDate".
        if (std::string(child.name()) == "QueryParameter")
            seen.values["Parameter:" + std::string(child.child_value("ParameterName"))] = child.child_value("ParameterValue");
        seen.values[path] = child.child_value();
        collect(child, path, seen);
    }
}

// Notes each departure from the expected form in problems. It returns early where nothing is left
// to examine, and otherwise goes on, so that one request can show several problems.
void readDocument(const std::string& body, SeenRequest& seen)
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (!unzipBytes(body, entries)) {
        seen.problems.push_back("the body is not a zip archive");
        return;
    }
    for (const auto& e : entries)
        seen.entryNames.push_back(e.first);
    if (entries.size() != 1) {
        seen.problems.push_back("the archive does not hold exactly one file");
        return;
    }
    seen.fileText = entries.front().second;
    if (seen.fileText.size() < 2 || seen.fileText.compare(seen.fileText.size() - 2, 2, "\r\n") != 0)
        seen.problems.push_back("the request file does not end with a line break");
    // Takes off the final line break, so that any line break still found lies inside the document.
    seen.document = seen.fileText.substr(0, seen.fileText.size() >= 2 ? seen.fileText.size() - 2 : 0);
    if (seen.document.find_first_of("\r\n") != std::string::npos)
        seen.problems.push_back("the request is not one line");
    if (seen.document.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><QueryRq>", 0) != 0)
        seen.problems.push_back("the request does not begin with the declaration and <QueryRq>");
    pugi::xml_document doc;
    if (!doc.load_buffer(seen.document.data(), seen.document.size())) {
        seen.problems.push_back("the request is not well-formed XML");
        return;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "QueryRq")
        seen.problems.push_back("the root element is not QueryRq");
    collect(root, "", seen);
}

} // namespace

std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its hold on the buffer. This extra reference keeps the finished
    // bytes readable until zip_source_free below.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive)
        throw std::runtime_error("cannot make a zip archive");
    for (const auto& [name, content] : entries) {
        // The content is not copied here. It is read when the archive is closed, so entries must
        // stay alive until then.
        zip_source_t* s = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error(zip_strerror(archive));
        // The fastest level keeps big test documents quick to pack.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    // Compression and writing happen in this call, so the size and the bytes are asked for after
    // it.
    if (zip_close(archive) < 0)
        throw std::runtime_error(zip_strerror(archive));
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_source_stat(buffer, &stat);
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

Reply ZipReply(const std::string& responseXml, const std::string& entryName)
{
    Reply reply;
    reply.body = ZipBytes({{entryName, responseXml}});
    return reply;
}

// Both texts go into the XML as they are, so the caller passes them already coded, with "+" for a
// space for example.
Reply FailureReply(const std::string& code, const std::string& description)
{
    return ZipReply("<?xml version=\"1.0\"?><Response><Status><StatusCode>" + code + "</StatusCode><StatusDesc>" + description
                    + "</StatusDesc></Status></Response>");
}

// Also the answer to a request that has problems or finds no responder.
Reply HtmlPage()
{
    Reply reply;
    reply.status = 500;
    reply.contentType = "text/html";
    reply.body = "<html><body><h1>Service unavailable</h1></body></html>";
    return reply;
}

// The connection closes without a single byte being sent, although the request is still recorded.
Reply NoAnswer()
{
    Reply reply;
    reply.kind = Reply::Kind::Nothing;
    return reply;
}

// Holds just the size; serve makes up the body while sending, so a huge reply takes no matching
// memory.
Reply HugeReply(std::size_t bytes)
{
    Reply reply;
    reply.kind = Reply::Kind::Huge;
    reply.streamedBytes = bytes;
    return reply;
}

PartnerServer::PartnerServer(std::string user, std::string password) : m_user(std::move(user)), m_password(std::move(password))
{
    // SOCK_CLOEXEC keeps the socket out of programs that a test starts.
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof address;
    // Port 0 lets the system choose, and getsockname then reads back which port it was. The socket
    // listens before the constructor returns, so a client that connects early waits in the queue.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listen);
        throw std::runtime_error("bind");
    }
    m_port = ntohs(address.sin_port);
    // Comes last, because the thread uses m_listen from its first step.
    m_thread = std::thread([this] { run(); });
}

PartnerServer::~PartnerServer()
{
    // The order matters: the flag is set before accept is woken, so that the loop sees it, and the
    // socket is closed after the thread has ended and can no longer use it.
    m_stopping = true;
    ::shutdown(m_listen, SHUT_RDWR); // wakes the blocked accept
    m_thread.join();
    ::close(m_listen);
}

std::string PartnerServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/partner/query";
}

void PartnerServer::answer(Reply reply)
{
    // The reply is captured by value and serves every request until another is set.
    respond([reply](const SeenRequest&) { return reply; });
}

void PartnerServer::respond(std::function<Reply(const SeenRequest&)> responder)
{
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

std::vector<SeenRequest> PartnerServer::requests() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, since the server's thread may add to the list as soon as the lock is
    // released.
    return m_requests;
}

SeenRequest PartnerServer::last() const
{
    std::lock_guard lock(m_mutex);
    // With no request yet the result is an empty SeenRequest, so tests can look at it without
    // asking first.
    return m_requests.empty() ? SeenRequest{} : m_requests.back();
}

std::size_t PartnerServer::count() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void PartnerServer::run()
{
    while (!m_stopping) {
        const int connection = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            // On Linux, accept on a socket that was shut down gives EINVAL. Other errors, such as
            // an interrupted call, lead to another try.
            if (m_stopping || errno == EINVAL || errno == EBADF)
                return;
            continue;
        }
        // Nothing here waits for long: a client that stops talking is dropped.
        timeval limit{5, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        // Connections are served one after the other, so requests are recorded in the order in
        // which they were handled.
        serve(connection);
        ::close(connection);
    }
}

void PartnerServer::serve(int connection)
{
    std::string data;
    char chunk[8192];
    std::size_t headerEnd;
    // The header can arrive in pieces, even with the blank line split between two, so the whole of
    // data is searched after each read.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        // Covers a closed connection, an error and the five-second limit alike. A header that runs
        // past 1 MiB without ending is given up too.
        if (n <= 0 || data.size() > (1 << 20))
            return;
        data.append(chunk, static_cast<std::size_t>(n));
    }

    SeenRequest seen;
    std::map<std::string, std::string> headers;
    const std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    seen.method = requestLine.substr(0, requestLine.find(' '));
    // Each pass takes the line after the last break. When no further break is found, the current
    // line is the final one and the loop ends after it.
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Header names do not depend on case in HTTP, so they are stored in lower case and looked
        // up that way.
        headers[lower(line.substr(0, colon))] = value;
    }
    const std::size_t length = headers.count("content-length") ? std::stoul(headers["content-length"]) : 0;
    // The last read may have gone beyond the blank line; those bytes are the start of the body.
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < length) {
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0)
            return;
        body.append(chunk, static_cast<std::size_t>(n));
    }

    seen.contentType = headers["content-type"];
    // A missing header reads as empty text here and so counts as wrong credentials.
    seen.credentialsOk = headers["authorization"] == "Basic " + base64(m_user + ":" + m_password);
    if (seen.method != "POST")
        seen.problems.push_back("the method is not POST");
    if (seen.contentType != "application/zip")
        seen.problems.push_back("the content type is not application/zip");
    if (!seen.credentialsOk)
        seen.problems.push_back("wrong credentials");
    readDocument(body, seen);

    // The responder is copied under the lock and called without it. A responder can thus use the
    // server's own methods, which take the same mutex, without blocking itself.
    std::function<Reply(const SeenRequest&)> responder;
    {
        std::lock_guard lock(m_mutex);
        responder = m_responder;
    }
    Reply reply = seen.problems.empty() && responder ? responder(seen) : HtmlPage();
    // Wrong credentials are also a problem, so the reply at this point is the HTML page, sent with
    // 401 instead of 500.
    if (!seen.credentialsOk)
        reply.status = 401;
    {
        // Recorded before anything is sent, so a test whose client has its reply already finds the
        // request in the list.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(seen);
    }

    if (reply.kind == Reply::Kind::Nothing)
        return;
    const std::size_t size = reply.kind == Reply::Kind::Huge ? reply.streamedBytes : reply.body.size();
    // The length is always stated, and "Connection: close" matches run, which closes after one
    // exchange.
    const std::string header = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nContent-Type: " + reply.contentType
                               + "\r\nContent-Length: " + std::to_string(size) + "\r\nConnection: close\r\n\r\n";
    if (!sendAll(connection, header.data(), header.size()))
        return;
    if (reply.kind == Reply::Kind::Huge) {
        static const char zeros[65536] = {};
        // Sends the same block again and again, with a shorter last one: 100000 bytes go out as
        // 65536 and 34464.
        for (std::size_t sent = 0; sent < size; sent += sizeof zeros)
            if (!sendAll(connection, zeros, std::min(sizeof zeros, size - sent)))
                return;
        return;
    }
    sendAll(connection, reply.body.data(), reply.body.size());
}

} // namespace velmoratest
