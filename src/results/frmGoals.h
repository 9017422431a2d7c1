#pragma once
// "Goals": one athlete's target marks per individual event of one venue (indoors or outdoors),
// with target splits, printed as the goals report. Goals are results (I_R and F_P "G") of the
// venue's hidden goal meet (MType "G"), whose events are made from the standard lists the first
// time; a typed goal is stored through the common result writer. A modal dialog.
#include "core/ResultWriters.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QAction;
class QMenuBar;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class RecordsetModel;
} // namespace ui

class frmGoals : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmGoals(QWidget* owner = nullptr);
    ~frmGoals() override;

    // Set by the opener before the window is shown.
    QString CurrCourse = QStringLiteral("O"); // "I" or "O"
    bool Indoors = false;

    QMenuBar* menuBar = nullptr;
    QAction* mnuSplits = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 7> SSCTool{}; // 0 goal splits, 2 relay legs (not shown), 5 print, 6 exit
    ui::DataGrid* TDBGMtEvents = nullptr;

    // The goal events the grid shows.
    db::Recordset& DataMtEvent() { return events_; }
    qint32 GoalMeet() const { return goalMeet_; }
    QString GoalMeetTitle() const { return goalMeetTitle_; }
    QString AthleteSex() const { return athleteSex_; }
    const MeetEventInfo& CurrentEvent() const { return current_; }

    // Finds the venue's goal meet, or makes it; 0 when neither worked.
    qint32 GetGoalMeet();
    void GetEvents();
    // Opens the split editor on the goal of the current row (column 2 only).
    void ShowSplits(int col);
    // The goal cell of the row at BOOKMARK (index 0, code "G"); empty for no goal.
    QString ResultValue(const QVariant& bookmark, int index, const QString& stage);
    void ConfigureEventGrid();

    // The goals report (GoalsReport.cpp).
    bool GetGoals();
    bool LoadGoals();
    void PrintGoalReport();

public slots:
    // The window became active: goal meet, events and list again.
    void Form_Activate();
    void SSCTool_Click(int index);
    void TDBGMtEvents_RowColChange(int lastRow, int lastCol);
    void TDBGMtEvents_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGMtEvents_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    // The current event record from the grid's current row; false when the list is empty.
    bool readCurrentEvent();
    void readAthlete();

    db::Recordset events_;
    db::Recordset eventsCopy_;
    db::Recordset goals_; // GetGoals to LoadGoals
    std::unique_ptr<ui::RecordsetModel> model_;
    MeetEventInfo current_;
    qint32 goalMeet_ = 0;
    QString goalMeetTitle_;
    QString athleteSex_;
    QString athLast_, athFirst_, athInitial_, athPref_;
    qint32 teamBefore_ = 0;
    bool shown_ = false;
    bool closed_ = false;
};

// The Athletes menu's Goals rows: the goals of the current athlete (gCurrentAthlete) for the
// indoor or the outdoor venue, in a modal window owned by OWNER. Nothing without a current athlete.
void ShowGoals(QWidget* owner, bool indoors);

} // namespace ks
