#pragma once
// "Team Update": changes the group, subgroup or school year of the active athletes from one code
// to another, or sets the status of athletes, for every team or for one; one statement per run,
// and the number of athletes changed is reported. Opened from the team browser's Maintenance menu.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmGroup : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmGroup(QWidget* parent = nullptr);

    // 0 to 2 the From group, subgroup and school year, 3 to 5 the To ones.
    std::array<ui::MultiColumnCombo*, 6> CSCboGroup{};
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    ui::OptionArray* optActive = nullptr;      // 0 Active, 1 InActive
    std::array<QPushButton*, 2> cmdUpdate{};   // 0 OK, 1 Cancel

    void UpdateGroups();

public slots:
    void cmdUpdate_Click(int index);
    // Any of the code boxes changed: a status can be set only while every To box is blank.
    void CSCboGroup_Click();

protected:
    void LoadFormStrings() override;

private:
    // One code kind's part in a run: whether it takes part, with the summary texts grown.
    bool GetGroup(int kind, QString& fromText, QString& toText, const QString& label) const;
};

} // namespace ks
