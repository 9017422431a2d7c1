#pragma once
// "Number of Meets Attended Report": for each athlete the filters choose, the number of meets
// (within the meet filters) with a counted result, optionally the numbers of individual and
// relay results and the athletes without a counted meet; printed by name or by meets attended.
// Shown modally; it stays open after a run.
#include "platform/db/Params.h"
#include "platform/ui/FormBase.h"

#include <QSet>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class OptionArray;
class ProgressPanel;
class RunningWork;
} // namespace ui

// A part of a WHERE clause and the values of its parameters.
struct SqlConditions {
    QString sql;
    db::Params params;
};

class frmRptMeetsAttended : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptMeetsAttended(QWidget* owner = nullptr);

    // Shows a new instance modally over OWNER and releases it.
    static void Show(QWidget* owner);

    enum { venueOutdoors = 0, venueIndoors = 1, venueBoth = 2 };

    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::OptionArray* optSex = nullptr; // 0 male, 1 female, 2 both
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkNoMeets = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    ui::OptionArray* optInOut = nullptr; // 0 outdoors, 1 indoors, 2 both
    ui::OptionArray* optSort = nullptr;  // 0 name, 1 meets attended
    QCheckBox* chkSplashes = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::ProgressPanel* SSPWait = nullptr; // its cancel button is cmdCancelPrint

public slots:
    void cmdOk_Click();
    void CSCboTeam_Click();
    void chkSince_Click();
    void chkUntil_Click();

protected:
    void LoadFormStrings() override;

private:
    void buildControls();
    void loadForm();

    // The builder.
    void MeetAttendanceReport();
    // What the fill leaves for the passes after it.
    struct AttendedFill {
        QSet<qint32> listed; // the athletes RATHINFO lists: those with a counted meet
        // Whether a result other than a relay team's, of status 2, lies where the second pass of the
        // athletes without meets looks (any meet without a meet filter, else a chosen one).
        bool statusTwo = false;
        // The meet conditions the fill read the results with.
        QString meetSql;
        std::vector<db::Variant> meetParams;
        // The passes of the athletes without meets, when they ran while ATHMEETS was written, and
        // the rows they found, pass after pass.
        bool noMeetsFound = false;
        std::vector<std::pair<QString, db::Params>> noMeetsPasses;
        std::vector<db::Variant> noMeets;
    };
    // ATHMEETS anew, one row for each athlete and meet the filters let through; RATHINFO anew, one
    // row an athlete of ATHMEETS with the athlete's number of meets and, WITHCOUNTS, the numbers of
    // individual results and of relay results run; NOMEETS, the athletes without meets found
    // meanwhile for AddAthletesWithNoMeets.
    AttendedFill FillAttendedTables(const SqlConditions& athletes, const SqlConditions& meets, bool withCounts, bool noMeets);
    // The step of the counts: false when the run is cancelled there.
    bool AddSplashes();
    void AddAthletesWithNoMeets(const AttendedFill& fill);
    SqlConditions AthleteConditions() const;
    SqlConditions MeetConditions(QString* summary = nullptr) const;
    // Lets the window's messages run; true when the run is to stop (a close was asked for).
    bool yieldStops();

    ui::RunningWork* running_ = nullptr;
};

} // namespace ks
