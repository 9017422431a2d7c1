#pragma once
// "Meet Score Sheets": the sheets officials write marks on, for vertical jumps, horizontal jumps,
// throws or the finish line, blank or with a meet's events, with or without the athletes each
// event admits.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
class OptionArray;
} // namespace ui

class frmRptScoreSheets : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptScoreSheets(QWidget* parent = nullptr);

    // Shows the form modally over OWNER (the meet browser's Print row and the reports menu).
    static void Show(QWidget* owner);

    QComboBox* cboMeets = nullptr;
    ui::MultiColumnCombo* CSCboTeam0 = nullptr;
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    std::array<QLabel*, 2> lblAge{};
    std::array<QLineEdit*, 2> txtAge{};
    ui::OptionArray* optReport = nullptr; // 0 blank, 1 with events, 2 with events and athletes
    QCheckBox* chkGender = nullptr;
    QCheckBox* chkByEvent = nullptr;
    ui::OptionArray* optEvent = nullptr; // 0 vertical jumps, 1 horizontal jumps, 2 throws, 3 finish line
    QCheckBox* chkLandscape = nullptr;
    QLabel* lblLanes = nullptr;
    QLineEdit* txtLanes = nullptr;
    ui::OptionArray* SSOSex = nullptr; // 0 all, 1 male, 2 female
    std::array<QPushButton*, 2> SSCPrint{};
    QLabel* SSPWait = nullptr;

    // The title's sex and ages: " - Male ", " Low Age: 11" and so on.
    QString GenderAgeSubTitle() const;
    // The meet's grouping and age-up date, and the division or age boxes it calls for.
    void GetMeetDetails();
    // Prints the chosen meet's sheets; false when no event passed or the build failed.
    bool ScoreSheet(bool withAthletes);
    const QString& reportPath() const { return reportPath_; }

public slots:
    void SSCPrint_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void applyEnabling();
    void GenericFieldReport(int titleId, const char* title, const QString& templateName);
    void BlankRunningReport();
    int laneCount() const;
    QString GetSpecificEventSql(bool withAthletes);
    QString eventQuery() const;
    bool GetAthletes(db::Params& params, QString& sql) const;
    void writeEventColumns(db::Recordset& out, int line) const;

    bool loaded_ = false;
    bool meetsAvailable = false;
    int sheetKind = 0;
    int reportKind = 0;
    QString meetAgeGroups;
    QDate ageUpDate;
    QString reportPath_;
    db::Recordset rsEvents;
    db::Recordset rsAthletes;
};

} // namespace ks
