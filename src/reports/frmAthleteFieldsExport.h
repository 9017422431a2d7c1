#pragma once
// "Athlete Fields Export to CSV": the person ticks athlete fields in a grid, narrows the athletes
// with the usual filters and writes the next numbered CSV file of a folder. The ticks are kept in
// the team database at once; the window stays open after an export.
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"
#include "reports/AthleteFieldsExport.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class DataGrid;
class FolderChooser;
class MultiColumnCombo;
class OptionArray;
} // namespace ui

class frmAthleteFieldsExport : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmAthleteFieldsExport(QWidget* owner = nullptr);

    enum FieldColumn { colTick = 0, colDescription = 1, colSize = 2 };

    ui::FolderChooser* Dir1 = nullptr;
    ui::DataGrid* TDBGFields = nullptr;
    std::array<QPushButton*, 2> cmdSave{};     // 0 export, 1 close
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<QLineEdit*, 2> txtAge{};
    ui::OptionArray* optSex = nullptr; // 0 male, 1 female, 2 both
    QCheckBox* chkInactive = nullptr;

    // The offered fields in grid order.
    const std::vector<ExportField>& offeredFields() const { return offered_; }

public slots:
    void cmdSave_Click(int index);
    void ExportFields();

protected:
    void LoadFormStrings() override;

private:
    void buildControls();
    void loadForm();
    void GetFields();
    void ConfigureFieldsGrid();
    void toggleCurrentRow();
    WhereClause athleteFilter() const;

    std::vector<ExportField> offered_;
    ui::GridArray rows_;
    bool binding_ = false;
    // A move by the keyboard (arrows, Tab, page keys) ticks nothing; a click or space does.
    bool keyMove_ = false;
};

} // namespace ks
