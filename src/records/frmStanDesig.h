#pragma once
// "Standard Definition": creates a standard set (its STDNAME row and its own table, optionally
// filled with a copy of another set) or renames and describes the current set anew. Each runs in
// one transaction. The new or renamed set is left in gCurrentStandard.
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmStanDesig : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmStanDesig(QWidget* parent = nullptr);

    bool ForEdit = false;

    QLineEdit* txtStdName = nullptr;
    QLineEdit* txtStdDescript = nullptr;
    QComboBox* cboMeetAge = nullptr;
    QLabel* lblAgeGrouping = nullptr;
    QGroupBox* ssfCopy = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    std::array<QPushButton*, 2> cmdDone{};

    void FormLoad();

public slots:
    void cmdDone_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    // Fills the new set NAME with the rows of the chosen set; answers how many.
    int CopyStandard(const QString& name);
    // Runs WORK under the common handler; false when it gave up (Cancel also closes the dialog).
    bool guarded(const std::function<void()>& work);
    bool create(const QString& name);
    bool edit(const QString& name);
};

} // namespace ks
