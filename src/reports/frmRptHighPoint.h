#pragma once
// "High Point Report...": ranks athletes by the points of their individual results (with a share
// of their relays' points, if asked) or by points for places, under the athlete, event and meet
// filters, keeping the top N and their ties, and prints TFHighPoint.rpt. The points for places
// and the mode are kept in the options row.
#include "platform/db/Variant.h"
#include "platform/ui/FormBase.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class OptionArray;
class Panel3D;
class RunningWork;
} // namespace ui

// How many of ROWS (points, most first) a top-N cut keeps: the first TOPN and every later row tied
// with the last of them; all of them when TOPN is 0 or not below their number.
int TopWithTies(const std::vector<double>& pointsMostFirst, int topN);

class frmRptHighPoint : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptHighPoint(QWidget* owner = nullptr);

    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    QCheckBox* chkInactive = nullptr;
    ui::OptionArray* SSOSex = nullptr; // 0 all, 1 male, 2 female
    std::array<QLineEdit*, 2> txtAge{};
    QComboBox* ComboArray4 = nullptr; // the event
    QLineEdit* txtDist = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    ui::MultiColumnCombo* cboMeets = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QSpinBox* CSSpinTopN = nullptr;
    ui::OptionArray* optType = nullptr; // 0 summed points, 1 points for places
    QGroupBox* SSFOptions = nullptr;
    std::array<QCheckBox*, 2> chkIncRelayPoints{}; // a quarter, the full points per runner
    QGroupBox* ssfPlaces = nullptr;
    std::array<QLineEdit*, 10> txtInd{};
    ui::Panel3D* SSPWait = nullptr;

public slots:
    void SSCPrint_Click(int index);
    void optType_Click(int index);
    void chkIncRelayPoints_Click(int index);
    void CSCboTeam_Click();

protected:
    void LoadFormStrings() override;

private:
    struct Athlete {
        QString last, first, initial, pref, idNo, sex, group, subGroup, schoolYear;
        db::Variant birth, inactive;
        qint32 team = 0;
    };

    void buildControls();
    void buildFilters(class QGridLayout* grid);
    void buildOptions(class QGridLayout* grid);
    void loadForm();
    void GetStoredPoints();
    void SaveStoredPoints();
    int GetLastPlace() const;

    // The conditions of the points queries, by the table each reads.
    struct PointsFilters {
        QString athletes; // on ATHLETE
        QString meets;    // on MEET
        QString events;   // on MTEVENT; empty for every meet event
        QString results;  // on RESULT: numbers alone, so that they read alike in SQLite's own SQL
        QString relays;   // the relay query's
    };

    // The computation.
    bool Print();
    PointsFilters Filters();
    QString MeetFilters() const;
    QString SexFilters(const QString& table) const;
    bool LoadPoints(QHash<qint32, double>& points, std::vector<qint32>& order, const PointsFilters& filters);
    void AddRelayPoints(QHash<qint32, double>& points, std::vector<qint32>& order, const QString& relayFilters);
    bool AthleteOK(const Athlete& a) const;
    void WriteReportTable(const QHash<qint32, double>& points, std::vector<qint32> order);
    void LoadAthletes();

    QHash<qint32, Athlete> athletes_;
    QDate ageDate_;
    int lastPlace_ = 0;
    bool meetChosen_ = false;
    bool pointsChanged_ = false;
    bool placesRun_ = false;
    bool restoring_ = false;
    ui::RunningWork* running_ = nullptr;
};

} // namespace ks
