#pragma once
// "Athlete Information": adds athletes one after another or edits the athlete browser's current
// one: the athlete's own row, the contact, medical, custom and registration details of its side
// row, a sibling's family data copied in, and stepping through the browser's list (each step
// saves first). The save checks sex, team, names, the age-group team's birth date, a duplicate
// name (offering a merge) and a change of sex for an athlete with results.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace ks {

namespace ui {
class DateCombo;
class IndexTabs;
class MultiColumnCombo;
class UpDown;
} // namespace ui

class frmAthlete;

class frmAthMt : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool ForEdit MEMBER ForEdit)
public:
    // BROWSER: the athlete browser whose list the editor reads and steps through.
    frmAthMt(frmAthlete* browser, bool forEdit, QWidget* parent = nullptr);
    ~frmAthMt() override;

    bool ForEdit = false;
    int MergeOption = 2;
    // The same-name athlete the last duplicate check found; kept for the whole run.
    static qint32 ExistingID;
    static qint32 ExistingTeam;

    QLineEdit* txtLast = nullptr;
    QLineEdit* txtFirst = nullptr;
    QLineEdit* txtInit = nullptr;
    QLineEdit* txtPref = nullptr;
    QLineEdit* txtSex = nullptr;
    ui::DateCombo* SSDBirth = nullptr;
    QLabel* lblAge = nullptr;
    std::array<QLineEdit*, 2> txtReg{};
    std::array<QLabel*, 2> lblReg{};
    QLineEdit* txtCompNum = nullptr;
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    QCheckBox* chkInactive = nullptr;
    ui::DateCombo* SSDJoined = nullptr;
    ui::DateCombo* SSDGroupJoined = nullptr;
    ui::IndexTabs* vsIndexContact = nullptr;
    std::array<ui::MultiColumnCombo*, 2> CSCboState{};
    std::array<ui::MultiColumnCombo*, 2> CSCboCountry{};
    std::array<QLabel*, 2> lblState{}; // lblAth(17), lblAth(31)
    ui::OptionArray* SSOptUsePrimary = nullptr;
    QLabel* lblParent1 = nullptr;
    QLabel* lblParent2 = nullptr;
    QLabel* lblParent21 = nullptr;
    QLabel* lblParent22 = nullptr;
    std::array<QLabel*, 8> lblCustom{};
    std::array<QLineEdit*, 8> txtCustom{};
    QLabel* lblCustInfo = nullptr;
    std::array<QLineEdit*, 3> txtRegYear{};
    ui::MultiColumnCombo* cboRegType = nullptr;
    ui::DateCombo* DateReg = nullptr;
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel
    QPushButton* cmdRecruit = nullptr;
    ui::MultiColumnCombo* CSCboSibling = nullptr;
    QPushButton* cmdSibling = nullptr;
    ui::UpDown* CSSpin1 = nullptr;

    // The text box NAME (element INDEX of a control array): the contact, phone and medical boxes.
    QString boxText(const QString& name, int index = -1) const;
    void setBoxText(const QString& name, int index, const QString& text);

    bool SaveAthlete();
    qint32 GetAthleteTeam(int comboIndex);
    bool IsDuplicateName(QString& existingSex);
    bool CheckSex();
    void LoadFields();
    void ClearForm();
    void SetDefaults();
    void GetCustomPrompts();
    void LoadCountryStateCombos();
    void LoadCustomInfoLabel();
    void SetTeamListIndexes();
    void GetSibling();
    // Saves, then shows the browser's previous (FORWARD false) or next athlete.
    void StepAthlete(bool forward);
    QString customPrompt(int k) const { return cusPrompt_[size_t(k)]; }

public slots:
    void cmdSave_Click(int index);
    void cmdRecruit_Click();
    void cmdSibling_Click();
    void cboRegType_Click();
    void SSDBirth_LostFocus();
    void txtLast_LostFocus();
    void txtContactFirst2_LostFocus(int index);

protected:
    void LoadFormStrings() override;

private:
    enum class SaveOutcome { Refused, Merged, Write };
    // SaveAthlete's steps: the boxes that must be filled (the team, 0 when refused), a duplicate
    // name (merged, refused or written anyway), the ATHLETE row (false: a change of sex refused)
    // and its ATHINFO row.
    bool refuseSave(const QString& text, QWidget* focus = nullptr);
    qint32 checkRequired();
    SaveOutcome checkDuplicate();
    bool writeAthlete(qint32 team);
    void writeAthInfo();

    void buildControls();
    // buildControls' steps, in the order the controls are made.
    QGroupBox* buildAthleteFrame();
    QGroupBox* buildMemberFrame();
    void buildContactPages();
    QGroupBox* buildMailFrame(QWidget* page, int half);
    QGroupBox* buildContactFrame(QWidget* page, int half);
    void buildMedicalPage();
    void buildCustomPage();
    void buildRegistrationPage();
    QHBoxLayout* buildButtons();
    void connectKeys();
    QWidget* box(const QString& name, int index) const;
    bool checkTeamType(qint32 team);
    void ShowRegistration();
    void LoadRegTypeCombo();
    // Positions both table cursors and the joined row on athlete ID (adding the missing side
    // row); false after "Athlete not found".
    bool positionOn(qint32 id);
    // The cancel button is taking the focus: lost-focus checks are skipped.
    bool focusGoesToCancel() const;
    // Selects CODE in COMBO by its exact code; a code the list lacks is kept in KEPT for the save.
    // The contact boxes and the state and country lists from RS (only the family's with FAMILYONLY).
    void showContacts(const db::Recordset& rs, bool familyOnly);
    void selectCode(ui::MultiColumnCombo* combo, const QString& code, QString& kept);

    frmAthlete* browser_;
    db::Recordset athlete_;
    db::Recordset athInfo_;
    db::Recordset team_;
    db::Recordset athleteView_;
    db::Recordset sibling_;
    std::array<QString, 8> cusPrompt_{};
    QString defState_, defCountry_, defCity_, defZip_;
    std::array<QString, 3> keptGroup_{};
    std::array<QString, 2> keptState_{};
    std::array<QString, 2> keptCountry_{};
    qint32 shown_ = 0; // the athlete on screen (edit mode)
    bool addedHere_ = false;
    bool recruitOpened_ = false;
    bool loading_ = true;
};

} // namespace ks
