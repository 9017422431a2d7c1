#pragma once
// "Team Update": gives every team of one team type another team type, with one statement, and
// reports how many teams changed. No menu opens it.
#include "platform/ui/FormBase.h"

#include <array>

class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmType : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmType(QWidget* parent = nullptr);

    std::array<ui::MultiColumnCombo*, 2> CSCboType{}; // 0 the type to change, 1 the new type
    std::array<QPushButton*, 2> cmdUpdate{};          // 0 OK, 1 Cancel

    void LoadFields();
    void UpdateTypes();

public slots:
    void cmdUpdate_Click(int index);

protected:
    void LoadFormStrings() override;
};

} // namespace ks
