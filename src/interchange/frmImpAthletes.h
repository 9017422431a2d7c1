#pragma once
// The roster import dialog: an interchange roster file, or in swimming mode the swimming team
// program's roster, whose athletes all go to the team the user picks.
#include "interchange/ImportDialog.h"

class QCheckBox;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmImpAthletes : public ImportDialog {
    Q_OBJECT
    Q_PROPERTY(bool fromSWKS MEMBER fromSWKS)
public:
    explicit frmImpAthletes(QWidget* parent = nullptr);

    bool fromSWKS = false;

    QCheckBox* chkOverlay = nullptr;
    QCheckBox* chkOverlayGroups = nullptr;
    std::array<QCheckBox*, 2> SSChkImport{}; // 1
    QLabel* lblTeam = nullptr;
    std::array<ui::MultiColumnCombo*, 1> CSCboTeam{};
    QCheckBox* chkIncCompNO = nullptr;

public slots:
    void cmdImp_Click(int index);

protected:
    void LoadFormStrings() override;
    bool OpenCLFile() override;
    QString noFileText() const override;

private:
    void setMode();
    void CSCboTeam_Click();
};

} // namespace ks
