#pragma once
// "Events": the entry events or the result events of the current meet under sex, event, age,
// division, distance, session and kind filters. Events are added and edited through the event
// editor, deleted with their components, copied from another meet and printed from here. A
// window inside the main window, opened by the meet browser.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmMeets;

class frmEvent : public ui::Form {
    Q_OBJECT
public:
    // MEETS is the meet browser whose current row is the meet shown; FORRESULTS and AGEGROUPING
    // are what the caller sets before the window loads.
    frmEvent(frmMeets* meets, QWidget* parent, bool forResults, const QString& ageGrouping);
    ~frmEvent() override;

    // Set by the caller before the window is shown.
    bool forResults = false;
    QString AgeGrouping;

    ui::DataGrid* TDBGEvents = nullptr;
    ui::OptionArray* SSOType = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    QComboBox* cboSex = nullptr;
    QComboBox* cboEventType = nullptr; // ComboArray(4)
    QComboBox* cboAgeGroup = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QComboBox* cboSession = nullptr;
    QLineEdit* txtDist = nullptr;
    QLabel* lblAgeGroups = nullptr;
    QLabel* lblDivision = nullptr;
    QLabel* lblSession = nullptr;
    QWidget* vsEFilter = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 8> SSCTool{};
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuViews0 = nullptr;

    frmMeets* meets() const { return meets_; }
    // The list; its current record is the current event.
    db::Recordset& DataEvents() { return list_; }
    ui::RecordsetModel* listModel() const { return model_.get(); }
    QString eventOrder() const { return eventOrder_; }
    int headerColumn() const { return headerColumn_; }
    const QStringList& ageGroupCodes() const { return ageGroupCodes_; }

    // Every activation: the current meet is re-read from the meet browser and listed again.
    void Form_Activate();
    void GetEvents();
    void LoadAgeGroups();
    bool IsForResults();
    void ShowSessions();
    void ConfigureEventGrid();
    void SetHeaderColor(int col);
    void DeleteOneEvent();
    void EventsReport();
    // The grid shows the list's rows again, on the list's current record.
    void showListChanges();
    // Puts the list's current record on the grid's current row; false when there is none.
    bool toCurrentRow();
    void Unload();

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void SSOType_Click(int index);
    void SSOI_R_Click(int index);
    void txtDist_LostFocus();
    void filter_Click();
    void TDBGEvents_HeadClick(int col);
    void mnuViews_Click();
    void DeleteKey();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool hasRows(const QString& sql);
    bool hasResultOrEntry();
    void editEvent();
    void setNoteEditable();
    void showDivisionFilter();

    frmMeets* meets_;
    db::Recordset list_;
    db::Recordset clone_; // EventsClone
    std::unique_ptr<ui::RecordsetModel> model_;
    QString eventOrder_ = QStringLiteral("MtEv,MtEvX");
    QStringList ageGroupCodes_;
    int headerColumn_ = 0;
    bool sexDescending_ = false;
    bool irDescending_ = false;
    bool isLoading_ = false;
    bool unloaded_ = false;
};

} // namespace ks
