#pragma once
// The answer of the update-check page, judged once for the start-up reminder and for the
// download dialog: the build is current, a newer one is offered (with the page's message), or
// the check failed. No answer, an error status, an empty or unreadable page is a failed check,
// never an offer.
#include "platform/net/Http.h"

#include <QString>

namespace ks {

enum class UpdateAnswer { Current, Offered, Failed };

struct UpdateReply {
    UpdateAnswer answer = UpdateAnswer::Failed;
    // Current: the page's answer as shown; Offered: its message; Failed: the error box's text.
    QString text;
};

// The most of the page's answer that is ever shown.
inline constexpr int kUpdateReplyShown = 500;

// Judges RESPONSE, the answer to the check request.
UpdateReply JudgeUpdateReply(const net::HttpResponse& response);

// Asks the update-check page (GetAutoUpdateURL with VersionQuery) and judges its answer. Plain
// http is used only on this computer (127.0.0.1); elsewhere the page must be asked over https.
UpdateReply AskUpdateCheckPage();

// The question before a download: the page's message, two line breaks, and the question.
QString DownloadQuestion(const QString& message);

} // namespace ks
