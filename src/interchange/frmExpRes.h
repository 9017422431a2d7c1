#pragma once
// "Export Results": one dialog for a meet's results, the athletes' best marks over a venue and a
// date window, and the roster of athletes and teams, each written as an interchange file packed
// into the next numbered archive of a folder the person picks.
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ks {

namespace ui {
class DateCombo;
class FolderChooser;
class MultiColumnCombo;
} // namespace ui
class frmExpRes;
struct ResultsExportFilter;
struct RosterExportFilter;
struct AthleteEmailOptions;

class frmExpRes : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool forBest MEMBER forBest)
    Q_PROPERTY(bool AthleteOnly MEMBER AthleteOnly)
    Q_PROPERTY(bool ForEmail MEMBER ForEmail)
    Q_PROPERTY(bool WithAddresses MEMBER WithAddresses)
public:
    explicit frmExpRes(QWidget* parent = nullptr);

    bool forBest = false;
    bool AthleteOnly = false;
    bool ForEmail = false;
    bool WithAddresses = false;

    QProgressBar* SSPExp = nullptr;
    QGroupBox* SSFrameResult = nullptr;
    QComboBox* cboMeets = nullptr;
    QCheckBox* chkRelays = nullptr;
    QGroupBox* SSFInOut = nullptr;
    std::array<QRadioButton*, 3> optInOut{}; // 1 outdoors, 2 indoors
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QLabel* lblBest = nullptr;
    QGroupBox* SSFrameTeam = nullptr;
    std::array<QRadioButton*, 3> optSex{}; // male, female, both
    ui::MultiColumnCombo* CSCboTeam = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    QCheckBox* chkInactive = nullptr;
    QGroupBox* SSFrameEmail = nullptr;
    QCheckBox* chkAddresses = nullptr;
    QCheckBox* chkCoaches = nullptr;
    QCheckBox* chkAthleteEmail = nullptr;
    QCheckBox* chkParentEmail = nullptr;
    ui::FolderChooser* Dir1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void ExportResults();
    void ExportAthletes();
    // The filters as the dialog shows them.
    ResultsExportFilter ResultsFilter() const;
    RosterExportFilter RosterFilter() const;
    AthleteEmailOptions EmailOptions() const;

public slots:
    void OKButton_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildResultFrame();
    void buildTeamFrame();
    void buildEmailFrame();
    void Form_Load();
    bool Form_Activate();
    QString modeCaption() const;

    std::array<QLabel*, 12> labels_{};
    QLabel* contactNote_ = nullptr;
    bool activated_ = false;
};

} // namespace ks
