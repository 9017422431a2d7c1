#pragma once
// "Select Multiple Standards": up to five standard sets of one age grouping, stored in the
// options row (STAN1 to STAN5) and in gStandards, to be used together.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ks {

class frmStanMultiple : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmStanMultiple(QWidget* parent = nullptr);

    ui::OptionArray* SSOAgeGroup = nullptr; // 0 open, 1 age groups, 2 age divisions
    QListWidget* lstStandards = nullptr;
    std::array<QPushButton*, 2> cmdSave{};

    QString CurrAgeGroups;

    void LoadStandardsList();
    void GetMultipleStandards();
    void SaveMultipleStandards();

public slots:
    void SSOAgeGroup_Click(int index);
    void lstStandards_Click(QListWidgetItem* item);
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;
};

} // namespace ks
