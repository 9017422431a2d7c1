#pragma once
// The ranking window "Please Wait": a browser or report sets its members (both dates always),
// shows it modally and reads RESULT.TRANK when the show returns. The window runs the passes of
// its mode when it is activated and closes itself.
#include "core/RankingService.h"
#include "platform/ui/FormBase.h"

namespace ks {

namespace ui {
class Panel3D;
}

class frmReRank : public ui::Dialog, public RankingRequest {
    Q_OBJECT
public:
    explicit frmReRank(QWidget* owner = nullptr);

    ui::Panel3D* SSPanel1 = nullptr;    // the step text
    ui::Panel3D* SSPProgress = nullptr; // the running pass's flood bar

public slots:
    // Paints, runs the passes of the mode and closes: the window's only work.
    void Form_Activate();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;

private:
    bool activated_ = false;
};

} // namespace ks
