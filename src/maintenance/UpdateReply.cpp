#include "maintenance/UpdateReply.h"

#include "maintenance/UpdateSettings.h"
#include "platform/net/NetError.h"
#include "platform/sys/Error.h"

#include <QStringDecoder>

namespace ks {

namespace {

UpdateReply Failed(int number, const QString& description)
{
    return {UpdateAnswer::Failed, QStringLiteral("Error: ") + QString::number(number) + QLatin1Char(' ') + description};
}

// Text a person can read: UTF-8 without control characters other than tabs and line breaks.
bool Readable(const QByteArray& body, QString& text)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    text = decode(body);
    if (decode.hasError())
        return false;
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

UpdateReply JudgeUpdateReply(const net::HttpResponse& response)
{
    if (!response.ok()) {
        switch (response.code) {
        case net::netCouldNotResolve:
        case net::netCouldNotConnect:
        case net::netTimedOut: return {UpdateAnswer::Failed, QStringLiteral("Unable to connect to the Corvane web site.")};
        default: return Failed(response.code, response.message);
        }
    }
    if (response.status < 200 || response.status > 299)
        return Failed(response.status, QStringLiteral("The update-check page did not answer with a page."));
    QString reply;
    if (!Readable(response.body, reply))
        return Failed(response.status, QStringLiteral("The update-check page's answer could not be read."));
    if (reply.isEmpty())
        return Failed(response.status, QStringLiteral("The update-check page's answer was empty."));
    if (reply.contains(QLatin1String("current.")))
        return {UpdateAnswer::Current, reply.left(kUpdateReplyShown)};
    // The message is what stands before the page's size field: eleven characters, then the colon.
    const qsizetype colon = reply.indexOf(QLatin1Char(':'));
    if (colon >= 0 && colon < 11)
        return Failed(errInvalidProcedureCall, Error::standardDescription(errInvalidProcedureCall));
    const QString message = colon >= 0 ? reply.left(colon - 11) : reply;
    return {UpdateAnswer::Offered, message.left(kUpdateReplyShown)};
}

UpdateReply AskUpdateCheckPage()
{
    const QString address = GetAutoUpdateURL() + VersionQuery();
    if (!SafeWebAddress(address))
        return Failed(net::netBadRequest, QStringLiteral("The update-check page must be asked over https."));
    return JudgeUpdateReply(net::HttpGet(address, {}, WebRequestOptions()));
}

QString DownloadQuestion(const QString& message)
{
    return message + QStringLiteral("\r\rDo you wish to download the latest version ?");
}

} // namespace ks
