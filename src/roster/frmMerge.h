#pragma once
// "Duplicate Athlete Name Options": the athlete being edited now has the name of another athlete
// of the same sex; the user merges the two, saves as entered (only when the other athlete is on
// another team) or goes back to editing. The answer goes to the editor's MergeOption.
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

namespace ks {

class frmAthMt;

class frmMerge : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmMerge(frmAthMt* editor);

    QLabel* SSPanel1 = nullptr;
    std::array<QPushButton*, 3> cmdSave{}; // 0 Merge, 1 Save as is, 2 Continue Editing

    void CheckTeams();

public slots:
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    frmAthMt* editor_;
    bool answered_ = false;
};

} // namespace ks
