#pragma once
// "Custom Athlete Report Layout Sample": the layout designer's preview of one sample athlete, the
// title, the column headings and the three print lines in a fixed-width font.
#include "platform/ui/FormBase.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ks {

class frmCustomLayoutSample : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCustomLayoutSample(QWidget* parent = nullptr);

    QGroupBox* SSPSample = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtHeader = nullptr;
    std::array<QLineEdit*, 3> txtLine{};
    QPushButton* cmdClose = nullptr;

protected:
    void LoadFormStrings() override;
};

} // namespace ks
