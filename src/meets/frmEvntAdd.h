#pragma once
// "Meet Event Maintenance": adds an event to the current meet or changes the events window's
// current event: number and letter, kind, event, distance, unit, sex, ages or division, session,
// note, runners, and for entry events the fee and a qualifying mark typed or taken from the
// standard set in use. Combined result events get their components. An event that already has
// results or entries opens in note-only mode.
#include "data/ResultKinds.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ks {

namespace ui {
class CurrencyEdit;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

class frmEvent;

// One component of a combined event: its distance (metres, 0 for a field event) and event code.
struct ComponentEvent {
    int distance;
    int event;
};
// The components of combined event EVENT for SEX ("F" the women's list) and the group's low age
// AGE (an Outdoor Pentathlon of 13 and under starts with 80 m hurdles); empty when it has none.
std::vector<ComponentEvent> CombinedEventComponents(int event, const QString& sex, int age);
// The letter (MTEVX) of component NUMBER (1 to 10): the digit, and "O" for the tenth.
QString ComponentLetter(int number);

class frmEvntAdd : public ui::Dialog {
    Q_OBJECT
public:
    // EVENTS is the events window whose list the editor reads and writes.
    frmEvntAdd(frmEvent* events, bool forEdit, bool onlyEventNote, QWidget* parent = nullptr);
    ~frmEvntAdd() override;

    bool ForEdit = false;
    bool OnlyEventNote = false;
    bool forResults = false;

    // Working values (also known as CurEventNo, CurEventLetter, OrigEvent, CurIR, HasChanges,
    // IsSubEvent, NextEventNo, MeetGrouping, IndFee and RelayFee).
    int CurEvent = -1;
    int LoadedEvent = 0;
    qint32 CurDistance = 0;
    int CurLowAge = 0;
    int CurHighAge = 99;
    QString CurSex;
    QString CurKind = kKindIndividual;
    QString CurNote;
    int CurBracket = 0;
    int CurNumber = 0;
    QString CurLetter;
    int NextEventNumber = 1;
    QString MeetAgeGrouping;
    double IndividualCharge = 0;
    double RelayCharge = 0;
    QString UnitLetter = QStringLiteral("m");
    QString EventCaption, SexCaption, DivisionCaption;
    qint32 CutScore = 0;
    QString NoteAtOpen, CutAtOpen;
    bool IsComponent = false;
    bool Loading = true;
    bool Changed = false;
    QString SaveFirstText;
    int AltGenderSaves = 0;

    QLineEdit* txtNumber = nullptr;
    std::array<QPushButton*, 2> CSSpin1{}; // 0 back (Page Up), 1 forward (Page Down)
    ui::OptionArray* SSOI_R = nullptr;
    QLineEdit* txtAthsInRelay = nullptr;
    QGroupBox* SSFrameCuts = nullptr;
    ui::OptionArray* optBetter = nullptr;
    QPushButton* SSCImpStd = nullptr;
    QLineEdit* txtCut = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QGroupBox* SSFrame4 = nullptr;
    std::array<QLineEdit*, 2> txtAge{};
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblAgeGroups = nullptr;
    std::array<QPushButton*, 2> cmdSave{};
    ui::CurrencyEdit* txtEntryFee = nullptr;
    QLabel* lblEntryFee = nullptr;
    ui::OptionArray* optMeasure = nullptr;
    ui::OptionArray* SSOSex = nullptr;
    QCheckBox* chkAltGender = nullptr;
    ui::OptionArray* optDist = nullptr;
    QLineEdit* txtDist = nullptr;
    QLineEdit* txtSpec = nullptr;
    QLineEdit* txtSession = nullptr;
    ui::OptionArray* SSOptEvent = nullptr;
    QLabel* lblIR = nullptr;
    QLabel* lblEvent = nullptr;
    ui::Panel3D* SSPProgress = nullptr;

    void Form_Activate();
    void LoadEventForm();
    void ShowEvent();
    void DisableForSubEvents(bool enable);
    void LoadCuts();
    void GetHighestMtEv();
    void AssignDefaultFee();
    bool EventOK();
    void SaveEvent();
    void SaveEventSpecOnly();
    void SetAllDisabled();
    static bool ValidEvent(const QString& text, int& number, QString& letter);
    bool GoodEventNumber(int number, const QString& letter, bool quiet);
    QString ShowExistingEvent(qint32 distance, int option, int loHi, const QString& sex, const QString& kind);
    void CreateSubEvents(int event, const QString& sex, int age);

public slots:
    void cmdSave_Click(int index);
    void SSOI_R_Click(int index);
    void SSOptEvent_Click(int index);
    void SSOSex_Click(int index);
    void optDist_Click(int index);
    void optMeasure_Click(int index);
    void txtDist_Change();
    void txtNumber_LostFocus();
    void txtSession_LostFocus();
    void txtSpec_LostFocus();
    void txtCut_LostFocus();
    void SSCImpStd_Click();
    void cboDivision_Click();
    void cboDivision_Change();
    void cboStandards_Click();
    void CSSpin1_SpinDown(); // back
    void CSSpin1_SpinUp();   // forward

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps: the controls frame by frame, what each control starts, and the
    // boxes the meet's age grouping shows.
    void buildControls();
    QGroupBox* buildNumberFrame();
    QGroupBox* buildEventFrame();
    QGroupBox* buildDistanceFrame();
    QVBoxLayout* buildSideFrames();
    QVBoxLayout* buildCutsAndNotes();
    void connectControls();
    void showAgeGrouping();

    bool focusGoesToCancel() const;
    QString table() const;
    bool duplicateFound(bool noteOnly);
    void step(int direction);
    void markChanged() { Changed = true; }

    frmEvent* events_;
    bool activated_ = false;
};

} // namespace ks
