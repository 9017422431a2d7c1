#pragma once
// "Favorite Defaults": the favourite filters of the open team database, listed in a grid with an
// edit panel in its place to add or edit one; one of them can be made the default, whose values
// preset the filters of the windows opened afterwards.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class DateCombo;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmFav : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmFav(QWidget* parent = nullptr);
    ~frmFav() override;

    ui::DataGrid* TDBGFav = nullptr;
    QGroupBox* SSFFav = nullptr;
    QLineEdit* txtFavorite = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::MultiColumnCombo* CSCboTeam0 = nullptr; // CSCboTeam(0)
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QCheckBox* chkSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 6> SSCTool{};
    QLabel* lblFavorite = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuSetDefault = nullptr;
    QAction* mnuClearDefault = nullptr;
    QAction* mnuHelp = nullptr;

    db::Recordset& favorites() { return list_; }
    bool editing() const { return editing_; }

    void SetFavorite(bool turnOn);
    void ShowFavorite();
    void HideGrid(bool showGrid);
    void ClearFields();
    void LoadFields();
    void DeleteOneFavorite();

public slots:
    void SSCTool_Click(int index);
    void cmdSave_Click(int index);
    void chkSince_Click();
    void chkUntil_Click();

protected:
    void LoadFormStrings() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ConfigureFavoriteGrid();
    void SaveFavorite();
    bool toCurrentRow();
    bool listEmpty() const;
    void saveEntry();

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    bool editing_ = false;
};

} // namespace ks
