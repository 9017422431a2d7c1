#include "Transfer.h"

#include "Messages.h"
#include "TextSearch.h"
#include "ThreadState.h"
#include "clsVelmora.h"

#include <curl/curl.h>
#include <zip.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace Velmora {

namespace {

constexpr const char* kPrefix = "Error in [TransferFile] of [modXML]:  ";

// The three ways a transfer fails, each with its own message.
struct ZipFailure {
    std::string message;
};
struct UnzipFailure {
    std::string message;
};
struct TransferError {
    long number;
    std::string description;
};

TransferError systemError(int code)
{
    return TransferError{code, std::generic_category().message(code)};
}

// A folder of this transfer's own, so that transfers never share files; removed with
// everything in it when the transfer ends.
class WorkingFolder {
public:
    WorkingFolder()
    {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "velmora-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw systemError(errno);
        m_path = pattern;
    }
    ~WorkingFolder()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::string zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The request archive is made in memory: the request holds the password, which must never be
// written to a file.
std::string zipRequest(const std::string& entryName, const std::string& content)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipFailure{text};
    }
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> bufferOwner(buffer, zip_source_free);
    zip_source_keep(buffer); // stays ours after the archive is closed

    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipFailure{text};
    }
    zip_error_fini(&error);

    zip_source_t* entry = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!entry || zip_file_add(archive, entryName.c_str(), entry, ZIP_FL_ENC_UTF_8) < 0) {
        std::string text = zip_strerror(archive);
        if (entry)
            zip_source_free(entry);
        zip_discard(archive);
        throw ZipFailure{text};
    }
    if (zip_close(archive) < 0) {
        std::string text = zip_strerror(archive);
        zip_discard(archive);
        throw ZipFailure{text};
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) < 0)
        throw ZipFailure{zip_error_strerror(zip_source_error(buffer))};
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        throw ZipFailure{zip_error_strerror(zip_source_error(buffer))};
    return bytes;
}

bool isLoopback(std::string host)
{
    if (SameText(host, "localhost"))
        return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4;
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Credentials travel over HTTPS; plain HTTP is accepted only to this computer. True when the
// address is this computer, which is never reached through a proxy.
bool checkUrl(const std::string& url)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed)
        throw TransferError{CURLE_OUT_OF_MEMORY, curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        throw TransferError{CURLE_URL_MALFORMAT, curl_easy_strerror(CURLE_URL_MALFORMAT)};
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text)
            value = text;
        curl_free(text);
        return value;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    const bool loopback = isLoopback(part(CURLUPART_HOST));
    if (SameText(scheme, "https"))
        return loopback;
    if (SameText(scheme, "http")) {
        if (loopback)
            return true;
        throw TransferError{CURLE_UNSUPPORTED_PROTOCOL, "Plain HTTP is accepted only to this computer; use an HTTPS address"};
    }
    throw TransferError{CURLE_UNSUPPORTED_PROTOCOL, curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL)};
}

struct ReplySink {
    std::FILE* file = nullptr;
    std::size_t written = 0;
    bool tooLarge = false;
};

size_t writeReply(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<ReplySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->written + bytes > kMaxReplyBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink->file) != bytes)
        return 0;
    sink->written += bytes;
    return bytes;
}

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void post(const std::string& url, bool loopback, const std::string& userId, const std::string& password, const std::string& body,
          const fs::path& replyFile)
{
    initCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw TransferError{CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT)};

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(replyFile.c_str(), "wb"), std::fclose);
    if (!file)
        throw systemError(errno);
    ReplySink sink;
    sink.file = file.get();

    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/zip");
    headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerOwner(headers, curl_slist_free_all);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L); // a redirect must not carry the credentials
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    if (loopback)
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (!userId.empty() || !password.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, userId.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
    }
    // The limits of an ordinary HTTP request: a minute to connect, and a reply that stops
    // arriving for a minute is given up.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeReply);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(h);
    if (sink.tooLarge)
        throw UnzipFailure{"The reply is too large"};
    if (rc != CURLE_OK)
        throw TransferError{rc, curl_easy_strerror(rc)};
    if (std::fclose(file.release()) != 0)
        throw systemError(errno);
}

// Refuses names that would lead out of the folder they are extracted into.
bool safeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Takes "response.xml" (whatever folder the entry names) out of the reply archive; no other
// entry is written.
void extractResponse(const fs::path& archivePath, const fs::path& target)
{
    int code = 0;
    zip_t* opened = zip_open(archivePath.c_str(), ZIP_RDONLY, &code);
    if (!opened)
        throw UnzipFailure{zipErrorText(code)};
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(opened, zip_discard);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    zip_int64_t chosen = -1;
    std::string_view chosenName;
    for (zip_int64_t i = 0; i < count && chosen < 0; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name)
            continue;
        std::string_view full(name);
        const std::size_t slash = full.find_last_of("/\\");
        const std::string_view base = slash == std::string_view::npos ? full : full.substr(slash + 1);
        if (SameText(base, "response.xml")) {
            chosen = i;
            chosenName = full;
        }
    }
    if (chosen < 0)
        throw UnzipFailure{"No response.xml in the reply"};
    if (!safeEntryName(chosenName))
        throw UnzipFailure{"The reply's response.xml has a path leading out of its folder"};

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(chosen), 0, &stat) < 0)
        throw UnzipFailure{zip_strerror(archive.get())};
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > kMaxDocumentBytes)
        throw UnzipFailure{"The reply is too large"};

    zip_file_t* entry = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(chosen), 0);
    if (!entry)
        throw UnzipFailure{zip_strerror(archive.get())};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entryOwner(entry, zip_fclose);

    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        throw systemError(errno ? errno : EIO);
    char chunk[65536];
    std::size_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry, chunk, sizeof chunk);
        if (got < 0)
            throw UnzipFailure{zip_file_strerror(entry)};
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
        if (total > kMaxDocumentBytes) // the sizes in the archive need not be true
            throw UnzipFailure{"The reply is too large"};
        out.write(chunk, got);
    }
    out.close();
    if (!out)
        throw systemError(EIO);
}

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw systemError(errno ? errno : ENOENT);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw systemError(EIO);
    return text.str();
}

// Any other failure: the connection is the likely cause.
void showTransferError(long number, const std::string& description)
{
    ShowMessage(kPrefix + std::to_string(number) + " - " + description
                    + "\n\nYou may have lost your internet connection.  Please check\n"
                      "to make sure you are connected, and then try again.",
                VELMORA_MESSAGE_INFORMATION);
}

std::string fileName(const std::string& name)
{
    std::string base = fs::path(name).filename().string();
    return base.empty() || base == "." || base == ".." ? std::string("temp_file.xml") : base;
}

} // namespace

bool TransferFile(const std::string& url, const std::string& requestFile, const std::string& userId, const std::string& password,
                  const std::string& responseFile)
{
    ThreadState& s = State();
    s.responseText.clear();
    try {
        WorkingFolder folder;
        const std::string sendZip = zipRequest(fileName(requestFile), s.requestText + "\r\n");
        const bool loopback = checkUrl(url);
        const fs::path replyArchive = folder.path() / "response.zip";
        post(url, loopback, userId, password, sendZip, replyArchive);
        const fs::path replyDocument = folder.path() / "response.xml";
        extractResponse(replyArchive, replyDocument);
        const fs::path responsePath = folder.path() / fileName(responseFile);
        if (responsePath != replyDocument)
            fs::copy_file(replyDocument, responsePath, fs::copy_options::overwrite_existing);
        s.responseText = readWhole(responsePath);
        return true;
    } catch (const ZipFailure& failure) {
        ShowMessage(kPrefix + failure.message, VELMORA_MESSAGE_PLAIN);
    } catch (const UnzipFailure& failure) {
        ShowMessage(kPrefix + failure.message, VELMORA_MESSAGE_PLAIN);
    } catch (const TransferError& error) {
        showTransferError(error.number, error.description);
    } catch (const fs::filesystem_error& error) {
        showTransferError(error.code().value(), error.code().message());
    } catch (const std::exception&) {
        showTransferError(VELMORA_ERR_OUT_OF_MEMORY, "Out of memory");
    }
    s.responseText.clear();
    return false;
}

} // namespace Velmora
