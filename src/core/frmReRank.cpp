/*
 * Runs the ranking service behind a frameless progress window. The window is itself the request:
 * it inherits RankingRequest and passes itself to the service, so a caller has to fill those
 * members before showing it. The show event queues Form_Activate, which runs the service while the
 * two panels report on it, and then ends the modal show.
 */
#include "core/frmReRank.h"

#include "base/LocalText.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"

#include <QShowEvent>

namespace ks {

frmReRank::frmReRank(QWidget* owner) : ui::Dialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Please Wait"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ui::TwipsToPixelsX(8130), ui::TwipsToPixelsY(990));
    SSPanel1 = new ui::Panel3D(this, QStringLiteral("SSPanel1"));
    SSPanel1->setGeometry(0, 0, width(), height());
    SSPanel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSPanel1->setCaption(QStringLiteral("Ranking Top Marks for Selected Dates/Meet Type.  Please Wait......"));
    SSPProgress = new ui::Panel3D(SSPanel1, QStringLiteral("SSPProgress"));
    SSPProgress->setGeometry(ui::TwipsToPixelsX(360), ui::TwipsToPixelsY(360), ui::TwipsToPixelsX(7455), ui::TwipsToPixelsY(375));
    SSPProgress->setCaption(QStringLiteral("Adjusting for Since Date"));
    SSPProgress->setFloodShowPercent(true);
    SSPProgress->hide();
    formLoad(QStringLiteral("frmReRank"));
    ui::CenterOnOwner(this, owner);
}

void frmReRank::LoadFormStrings()
{
    auto set = [](int id, const char* english, const std::function<void(const QString&)>& apply) {
        const QString text = GetLocalText(id, QString::fromLatin1(english));
        if (!text.isEmpty())
            apply(text);
    };
    set(428, "Please Wait", [this](const QString& t) { setWindowTitle(t); });
    set(429, "Ranking Top Marks for Selected Dates/Meet Type.  Please Wait......",
        [this](const QString& t) { SSPanel1->setCaption(t); });
    set(430, "Adjusting for Since Date", [this](const QString& t) { SSPProgress->setCaption(t); });
}

void frmReRank::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    // The work starts once the window is on screen, from the event loop of its modal show; once
    // a show.
    if (!activated_ && !event->spontaneous()) {
        // The flag is set before the call is queued, so another show event arriving in between
        // cannot queue a second run. Spontaneous events come from the window system, such as a
        // restore after minimising, and start nothing.
        activated_ = true;
        QMetaObject::invokeMethod(this, &frmReRank::Form_Activate, Qt::QueuedConnection);
    }
}

void frmReRank::Form_Activate()
{
    // Handles the waiting paint events first, so the window is drawn before the ranking occupies
    // the thread.
    ui::DoEvents();
    RankingDisplay display;
    display.progress = PanelProgress(SSPProgress);
    // The captured window outlives this function, which DISPLAY is local to. The repaint draws the
    // new text at once instead of waiting for the event loop.
    display.stepText = [this](const QString& text) {
        SSPanel1->setCaption(text);
        SSPanel1->repaint();
    };
    RunRankingService(*this, display);
    SSPProgress->hide();
    activated_ = false; // a later show runs again
    done(QDialog::Accepted);
}

} // namespace ks
