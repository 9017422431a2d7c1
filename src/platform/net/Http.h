#pragma once
// HTTP requests: GET with a query, POST of form fields, POST of a body with a content type.
// Each returns the status and the body; a status of 404 or 500 is an answer, not a failure.
#include "platform/net/NetError.h"
#include "platform/net/NetOptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ks::net {

using FormFields = QList<QPair<QString, QString>>;

struct HttpOptions : NetOptions {
    QString user; // when the server asks for credentials; never traced or shown
    QString password;
};

struct HttpResponse {
    int code = netOk; // netOk when an answer came, whatever its status
    QString message;
    int status = 0; // the HTTP status, 0 when no answer came
    QByteArray body;
    QString contentType;
    bool ok() const { return code == netOk; }
};

// The User-Agent the requests carry; the program sets it at start-up (none until then).
void SetUserAgent(const QString& agent);
QString UserAgent();

// Percent-encodes TEXT (UTF-8) for a query or a form; letters, digits and "-._~" stay.
QString UrlEncode(const QString& text);
// "key=value&key=value", both encoded, in the order given.
QString QueryString(const FormFields& fields);

// GET of URL, which may already carry a query; QUERY is appended with '?' or '&'.
HttpResponse HttpGet(const QString& url, const FormFields& query = {}, const HttpOptions& options = {});
// POST of FIELDS as application/x-www-form-urlencoded (no fields: an empty body of that type).
HttpResponse HttpPostForm(const QString& url, const FormFields& fields, const HttpOptions& options = {});
// POST of BODY as it is (binary safe) with the content type given.
HttpResponse HttpPostBody(const QString& url, const QByteArray& body, const QString& contentType,
                          const HttpOptions& options = {});

} // namespace ks::net
