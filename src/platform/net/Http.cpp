/*
 * Sends HTTP requests through libcurl and gathers the answer into one HttpResponse. The public
 * functions only shape the address or the body; Perform makes a new handle for each call and
 * blocks until the transfer ends. A refused address or a failed transfer comes back as a code and
 * a message, with no body. Only the agent text outlives a call, and it is read without a lock.
 */
#include "platform/net/Http.h"

#include "platform/net/CurlInternal.h"

#include <QUrl>

namespace ks::net {

using namespace detail;

namespace {
QString gUserAgent;
} // namespace

void SetUserAgent(const QString& agent)
{
    gUserAgent = agent;
}

QString UserAgent()
{
    return gUserAgent;
}

QString UrlEncode(const QString& text)
{
    // The encoded text is plain ASCII, so Latin-1 loses nothing: "a b&c" becomes "a%20b%26c", the
    // blank as %20 and not as '+'.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString QueryString(const FormFields& fields)
{
    QStringList parts;
    for (const auto& f : fields)
        parts.append(UrlEncode(f.first) + QLatin1Char('=') + UrlEncode(f.second));
    return parts.join(QLatin1Char('&'));
}

namespace {

size_t CollectBody(char* data, size_t size, size_t count, void* userdata)
{
    // A body may arrive in several pieces, so each is appended. Any return value other than the
    // size handed in makes libcurl abort the transfer.
    static_cast<QByteArray*>(userdata)->append(data, qsizetype(size * count));
    return size * count;
}

// A header line or an address must not carry line breaks that would start another line.
bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

enum class Method { Get, Post };

HttpResponse Perform(const QString& url, Method method, const QByteArray* body, const QString& contentType,
                     const HttpOptions& options)
{
    HttpResponse response;
    Session session;
    session.options = &options;
    session.masker = Masker({options.user, options.password});
    const QUrl parsed(url, QUrl::StrictMode);
    // An address without a scheme stops here too, before a handle exists. QUrl lower-cases the
    // scheme, so "HTTP:" passes.
    if (HasLineBreak(url) || HasLineBreak(contentType) || !parsed.isValid()
        || (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))) {
        response.code = netBadRequest;
        response.message = NetErrorText(netBadRequest);
        return response;
    }
    CurlHandle h = NewHandle();
    ApplyCommon(h.get(), session, "http,https");
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(h.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 5L);
    const QByteArray agent = gUserAgent.toUtf8();
    if (!agent.isEmpty())
        curl_easy_setopt(h.get(), CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &response.body);
    const QByteArray user = options.user.toUtf8();
    const QByteArray password = options.password.toUtf8();
    // Without a user no credentials are set, even if a password is given. With CURLAUTH_ANY
    // libcurl picks a method from those the server offers, which can cost an extra round trip.
    if (!options.user.isEmpty()) {
        curl_easy_setopt(h.get(), CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h.get(), CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(h.get(), CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
    CurlList headers;
    Append(headers, "Expect:"); // no wait for "100 Continue" before a body
    if (method == Method::Post) {
        Append(headers, "Content-Type: " + contentType.toUtf8());
        curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
        // The size is set explicitly because libcurl would otherwise stop at the first zero byte
        // of the body.
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        // libcurl keeps this pointer and does not copy the bytes, so the body must live until the
        // transfer has ended.
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, body->constData());
        session.upload = false; // the answer is what the caller waits for
    }
    curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());

    const CURLcode result = curl_easy_perform(h.get());
    response.code = CodeFromCurl(result, netOk);
    if (response.code != netOk) {
        response.message = Describe(response.code, result, session);
        // A transfer that broke off may have delivered part of the body; callers never see that
        // part.
        response.body.clear();
        return response;
    }
    long status = 0;
    curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char* type = nullptr;
    // The text belongs to the handle, so it is copied before the handle goes; it is null when the
    // server named no type.
    if (curl_easy_getinfo(h.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        response.contentType = QString::fromUtf8(type);
    return response;
}

} // namespace

HttpResponse HttpGet(const QString& url, const FormFields& query, const HttpOptions& options)
{
    QString address = url;
    // "list?x=1" with the field y=2 becomes "list?x=1&y=2", while "list" becomes "list?y=2".
    if (!query.isEmpty())
        address += (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + QueryString(query);
    return Perform(address, Method::Get, nullptr, QString(), options);
}

HttpResponse HttpPostForm(const QString& url, const FormFields& fields, const HttpOptions& options)
{
    const QByteArray body = QueryString(fields).toLatin1();
    return Perform(url, Method::Post, &body, QStringLiteral("application/x-www-form-urlencoded"), options);
}

HttpResponse HttpPostBody(const QString& url, const QByteArray& body, const QString& contentType, const HttpOptions& options)
{
    return Perform(url, Method::Post, &body, contentType, options);
}

} // namespace ks::net
