#pragma once
// "Select Relay Letter": when a team's relay letters in an event have a gap, the free letters of
// the gaps and the next letter after the last are offered; OK hands the chosen one back.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ks {

namespace ui {
class Panel3D;
}

class frmLettr : public ui::Dialog {
    Q_OBJECT
public:
    // RELAYS: the team's relay entries of the event, with the relay letter in the field Letter.
    // The dialog reads a copy of it and never writes it. LASTLETTER is set before the dialog is
    // shown: the next letter after the last one in use.
    frmLettr(const db::Recordset& relays, const QString& lastLetter, QWidget* owner = nullptr);

    // The letter to use once the dialog has closed: the chosen one after OK, else the caller's.
    QString LastLetter;

    QLabel* lblFilter = nullptr; // lblFilter(0)
    QListWidget* lstLetter = nullptr;
    QPushButton* cmdOk = nullptr;
    ui::Panel3D* pnlBottext = nullptr;

public slots:
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;
};

} // namespace ks
