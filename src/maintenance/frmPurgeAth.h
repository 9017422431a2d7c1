#pragma once
// "Athlete Purging": removes whole athletes (with everything of theirs but relay-team rows) or
// only athletes' results, all of them or all but each athlete's N best marks per event, for the
// athletes a filter picks. Each purge is one transaction; the ranks are rebuilt once rows went,
// and the close command also compacts the database.
#include "platform/db/Params.h"
#include "platform/ui/FormBase.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
class Panel3D;
} // namespace ui

class frmPurgeAth : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPurgeAth(QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> txtAge{};
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::MultiColumnCombo* CSCboTeam = nullptr;
    QCheckBox* chkInactive = nullptr;
    std::array<QRadioButton*, 2> SSOFastest{};
    QLineEdit* txtFastest = nullptr;
    QPushButton* cmdPurge = nullptr;
    QPushButton* cmdExit = nullptr;
    ui::Panel3D* SSPPurge = nullptr;
    QLabel* Label1 = nullptr;

public slots:
    void cmdPurge_Click();
    void cmdExit_Click();
    void SSOFastest_Click();

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    bool RemoveAthletes(const QString& where, db::Params params);
    void RemoveResults(const QString& where, db::Params params, int n);

    bool purged_ = false;
    bool reranked_ = false;
    std::array<QLabel*, 8> labels_{};
    std::array<QWidget*, 2> frames_{};
};

} // namespace ks
