#pragma once
// "Team Maintenance": adds teams one after another, or edits the team browser's current team.
// A code another team already has is refused when adding; when editing it offers to merge the
// edited team into that team.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmTeam;

class frmTeamMaint : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool ForEdit MEMBER ForEdit)
public:
    // TEAMS: the browser whose current team is edited. TEAMCODE, when adding, starts the code box.
    frmTeamMaint(frmTeam* teams, bool forEdit, QWidget* parent = nullptr, const QString& teamCode = QString());

    bool ForEdit = false;
    QString TeamCode;

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtShort = nullptr;
    QLineEdit* txtAltAbbr = nullptr;
    QPlainTextEdit* txtMailTo = nullptr;
    QPlainTextEdit* txtAddr = nullptr;
    QLineEdit* txtCity = nullptr;
    ui::MultiColumnCombo* CSCboState = nullptr;
    QLineEdit* txtZIP = nullptr;
    ui::MultiColumnCombo* CSCboCountry = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtDay = nullptr;
    QLineEdit* txtEve = nullptr;
    QLineEdit* txtFAX = nullptr;
    QLineEdit* txtContact = nullptr;
    QLineEdit* txtMailType = nullptr;
    QComboBox* cboTeamType = nullptr; // each entry's data is its type code
    ui::MultiColumnCombo* cboRegion = nullptr;
    ui::MultiColumnCombo* cboTeamReg = nullptr;
    QLabel* lblTReg = nullptr;
    std::array<QPushButton*, 2> SSComSave{}; // 0 OK, 1 Cancel

    void LoadDefaults();
    void LoadFields();
    void LoadTRegTypeCombo();
    bool FieldsOK();
    bool IsDuplicateTeam(QString& dupPrompt);
    bool SaveTeam();
    bool MergeTeams(qint32 oldId, qint32 newId);
    void ClearForm();
    // Set when the team to edit is gone: the dialog closes as it is shown.
    bool closesOnActivation() const { return closeOnActivate_; }
    // The team being edited (0 when adding).
    qint32 editedTeam() const { return editedTeam_; }

public slots:
    void SSComSave_Click(int index);
    void txtCode_LostFocus();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The lists whose stored code may be one they do not hold.
    enum KeptList { keptState, keptCountry, keptRegion, keptReg, keptLists };
    void showCode(ui::MultiColumnCombo* list, const QString& code, KeptList which);
    QString listCode(ui::MultiColumnCombo* list, KeptList which) const;
    void showType(const QString& type);

    frmTeam* teams_;
    db::Recordset table_;
    qint32 editedTeam_ = 0;
    qint32 mergeTarget_ = 0;
    bool closeOnActivate_ = false;
    // A stored code its list does not hold, kept until the person picks another row.
    std::array<QString, keptLists> kept_;
};

} // namespace ks
