#pragma once
// "Export Entries": one meet's entries, with their teams, coaches, athletes and relays, as an
// interchange file packed into the next numbered archive of a folder the person picks; the meet
// keeps the date of its last entries export.
#include "platform/ui/FormBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ks {

namespace ui {
class FolderChooser;
}

class frmExpEnt : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmExpEnt(QWidget* parent = nullptr);

    ui::FolderChooser* Dir1 = nullptr;
    QGroupBox* SSFrameResult = nullptr;
    QComboBox* cboMeets = nullptr;
    QCheckBox* chkRelays = nullptr;
    QCheckBox* chkNoTime = nullptr;
    QProgressBar* SSPExp = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Fills cboMeets and gMeetIds with the meets that have entries, newest first; false when none.
    bool GetMeetsWithEntries();
    void ExportEntries();

public slots:
    void OKButton_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // False when there is nothing to export and the dialog closes.
    bool Form_Activate();

    QLabel* lblDir_ = nullptr;
    QLabel* lblMeet_ = nullptr;
    bool activated_ = false;
};

// Opens the dialog modally over OWNER.
void ShowExportEntries(QWidget* owner);

} // namespace ks
