/*
 * Builds a modal dialog that adds a record to the current record file or, when ForEdit is set,
 * edits the row on which the grid of browser_ stands. AgeGroups, InOut and ForEdit must be in
 * place before FormLoad runs. From then on the click and change handlers turn the controls into
 * state such as EventCode, EventDistance, LowAge and SexCode, while IsLoading keeps several of
 * them quiet as code fills the controls. Find and save both pass RecordOK first; find puts a
 * result into the boxes without storing it, and save writes the RECORDS row. Scores are compared
 * throughout as lower is better.
 */
#include "records/frmRecAdd.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "records/RecordListings.h"
#include "records/frmRec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ks {

namespace frmrecadd {

// Without a pattern the box takes any text up to max characters. The validator is a child of the
// line edit, so Qt deletes it together with the box.
QLineEdit* Box(QWidget* parent, const QString& name, int max, const char* allowed = nullptr)
{
    QLineEdit* e = ui::MakeLine(parent, name, max);
    if (allowed)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(allowed)), e));
    return e;
}

// The object name matters as much as the text: FormLoad finds the lblAge labels by it, and the
// table in LoadFormStrings names its controls the same way.
QLabel* Caption(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}

// The parsed mark of a typed text.
struct ParsedMark {
    // While this is false the mark is unusable: the focus handler leaves the box alone and save
    // writes no score.
    bool ok = false;
    qint32 score = 0;
    // Anything but 0 means that the text was a status word, which may be shown in the box but is
    // refused as a record.
    quint8 status = 0;
    QString timing;
    // Goes in as the unit assumed from the buttons and comes out as the unit ParseMark settled on,
    // so read it after the call.
    QString unit;
    QString text;
};

// The typed text and the unit are copied into the result first, because ParseMark works on those
// members and the callers read them back from there. The exhibition text is dropped, as no caller
// here needs it.
ParsedMark Parse(const QString& typed, int event, qint32 distance, const QString& unit)
{
    ParsedMark p;
    p.text = typed;
    p.unit = unit;
    QString exhibition;
    p.ok = ParseMark(p.text, p.score, exhibition, event, distance, p.status, p.timing, p.unit);
    return p;
}

} // namespace frmrecadd

frmRecAdd::frmRecAdd(frmRec* browser, QWidget* parent) : ui::Dialog(parent), browser_(browser)
{
    setWindowTitle(QStringLiteral("Add/Edit Record"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    EventOptionControls ev = MakeEventOptions(this, true, "Event Type");
    TakeEventOptions(this, ev);
    auto* eventsRow = new QHBoxLayout;
    auto* eventsCol = new QVBoxLayout;
    eventsCol->addWidget(frmrecadd::Caption(this, QStringLiteral("Label4(1)"), "Field Events"));
    eventsCol->addWidget(frmrecadd::Caption(this, QStringLiteral("Label4(0)"), "Multi Events"));
    eventsCol->addWidget(ev.events);
    eventsRow->addLayout(eventsCol);
    eventsRow->addWidget(ev.distances);
    auto* side = new QVBoxLayout;
    side->addWidget(ev.kinds);
    OptEMeasure = AddOptionFrame(this, side, "SSFrame8", "Measurement", "OptEMeasure", {"Metric", "English"});
    SSOSex = AddOptionFrame(this, side, "SSFrame6", "Gender", "SSOSex", {"Male", "Female"});
    eventsRow->addLayout(side);
    outer->addLayout(eventsRow);

    auto* details = new QGridLayout;
    QGroupBox* ages = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Age Grouping");
    auto* al = new QGridLayout(ages);
    al->addWidget(frmrecadd::Caption(ages, QStringLiteral("lblAge(0)"), "Low Age"), 0, 0);
    al->addWidget(frmrecadd::Caption(ages, QStringLiteral("lblAge(1)"), "High Age"), 0, 1);
    for (int i = 0; i < 2; ++i) {
        // Two digits at most, so an age lies between 0 and 99, and the two ends double as "no
        // lower limit" and "no upper limit".
        txtAge[size_t(i)] = frmrecadd::Box(ages, ui::ArrayName(QStringLiteral("txtAge"), i), 2, "[0-9]*");
        al->addWidget(txtAge[size_t(i)], 1, i);
    }
    txtAge[0]->setToolTip(QStringLiteral("Enter 0 for an \"Under\" event"));
    txtAge[1]->setToolTip(QStringLiteral("Enter 99 for an \"Over\" event"));
    lblAgeGroups = frmrecadd::Caption(ages, QStringLiteral("lblAgeGroups"), "Division");
    al->addWidget(lblAgeGroups, 2, 0);
    cboDivision = new ui::MultiColumnCombo(ages, QStringLiteral("cboDivision"));
    cboDivision->setDisplayCol(1);
    al->addWidget(cboDivision, 2, 1);
    details->addWidget(ages, 0, 0);

    QGroupBox* dates = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Date Set");
    auto* dl = new QGridLayout(dates);
    // The label indexes do not follow the column order: 6, 4 and 7 are month, day and year.
    // LoadFormStrings uses the same indexes, so changing one here without the other would put a
    // translated caption over the wrong box.
    const char* dateLabels[3][2] = {{"Label1(6)", "Month"}, {"Label1(4)", "Day"}, {"Label1(7)", "Year"}};
    const int dateMax[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        dl->addWidget(frmrecadd::Caption(dates, QString::fromLatin1(dateLabels[i][0]), dateLabels[i][1]), 0, i);
        txtDate[size_t(i)] = frmrecadd::Box(dates, ui::ArrayName(QStringLiteral("txtDate"), i), dateMax[i]);
        dl->addWidget(txtDate[size_t(i)], 1, i);
    }
    details->addWidget(dates, 0, 1);

    details->addWidget(frmrecadd::Caption(this, QStringLiteral("Label1(3)"), "Record Holder:"), 1, 0);
    txtRecord[0] = frmrecadd::Box(this, QStringLiteral("txtRecord(0)"), 39);
    details->addWidget(txtRecord[0], 1, 1);
    details->addWidget(frmrecadd::Caption(this, QStringLiteral("lblRSwimmers"), "Affiliation:"), 2, 0);
    txtRecord[1] = frmrecadd::Box(this, QStringLiteral("txtRecord(1)"), 24);
    details->addWidget(txtRecord[1], 2, 1);
    lblRelay = frmrecadd::Caption(this, QStringLiteral("lblRelay"), "Relay Runners:");
    details->addWidget(lblRelay, 3, 0);
    txtRelay = frmrecadd::Box(this, QStringLiteral("txtRelay"), 60);
    details->addWidget(txtRelay, 3, 1);
    details->addWidget(frmrecadd::Caption(this, QStringLiteral("Label1(2)"), "Mark:"), 4, 0);
    // M, E and H pass in either case so that a unit or a hand-timing letter can be typed with the
    // mark. The pattern restrains typing; text put in by setText is not held to it.
    txtTime = frmrecadd::Box(this, QStringLiteral("txtTime"), 12, "[0-9:.'hH\\-MmEe]*");
    details->addWidget(txtTime, 4, 1);
    details->addWidget(frmrecadd::Caption(this, QStringLiteral("lblSpec"), "Event Note"), 5, 0);
    txtSpec = frmrecadd::Box(this, QStringLiteral("txtSpec"), 8);
    details->addWidget(txtSpec, 5, 1);
    QGroupBox* location = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Location");
    lblInOut = frmrecadd::Caption(location, QStringLiteral("lblInOut"), "");
    (new QVBoxLayout(location))->addWidget(lblInOut);
    details->addWidget(location, 6, 0);
    outer->addLayout(details);
    lblEvent = frmrecadd::Caption(this, QStringLiteral("lblEvent"), "");
    outer->addWidget(lblEvent);

    auto* buttons = new QHBoxLayout;
    cmdFindRecord = ui::MakeButton(this, QStringLiteral("cmdFindRecord"), "Find Record");
    connect(cmdFindRecord, &QPushButton::clicked, this, [this] { cmdFindRecord_Click(); });
    buttons->addWidget(cmdFindRecord);
    // The index handed to cmdSave_Click follows the order of this list: 0 is OK and 1 is Cancel.
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);

    // Signals are connected after every control exists, since the handlers reach across to other
    // controls. SSOI_R_Click, SSOSex_Click, OptEMeasure_Click and cboDivision_Change do not look
    // at IsLoading, so they do their work during loading too.
    ConnectEventOptions(this);
    connect(OptEMeasure, &ui::OptionArray::Click, this, &frmRecAdd::OptEMeasure_Click);
    connect(cboDivision, &QComboBox::currentIndexChanged, this, [this] { cboDivision_Change(); });
    // Both age boxes share one handler, which re-reads the pair, so it does not matter which of
    // them changed.
    for (QLineEdit* a : txtAge)
        connect(a, &QLineEdit::textChanged, this, [this] { txtAge_Change(); });
    connect(txtSpec, &QLineEdit::editingFinished, this, [this] { txtSpec_LostFocus(); });
    connect(txtTime, &QLineEdit::editingFinished, this, [this] { txtTime_LostFocus(); });

    // Comes last so that loading finds all the controls built and connected.
    formLoad(QStringLiteral("frmRecAdd"));
}

frmRecAdd::~frmRecAdd()
{
    // findRelay leaves this table open after a search. When no relay was searched it was not
    // opened at all, so Close has to accept that state as well.
    RsAthlete.Close();
}

void frmRecAdd::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Each entry gives control name, index, property and text number; -1 marks a control without
    // an index, and the entry for the window itself has no name. The English texts set in the
    // constructor are thereby replaced through ApplyCaptions.
    std::vector<ui::CaptionItem> t = {
        // clang-format off
        {QString(), -1, P::Caption, 1128},          {QStringLiteral("cmdSave"), 0, P::Caption, 223},
        {QStringLiteral("cmdSave"), 1, P::Caption, 222}, {QStringLiteral("Label1"), 2, P::Caption, 1140},
        {QStringLiteral("Label1"), 3, P::Caption, 1139}, {QStringLiteral("Label1"), 4, P::Caption, 1131},
        {QStringLiteral("Label1"), 6, P::Caption, 1132}, {QStringLiteral("Label1"), 7, P::Caption, 1130},
        {QStringLiteral("Label4"), 0, P::Caption, 401},  {QStringLiteral("Label4"), 1, P::Caption, 400},
        {QStringLiteral("lblAge"), 0, P::Caption, 141},  {QStringLiteral("lblAge"), 1, P::Caption, 140},
        {QStringLiteral("lblAgeGroups"), -1, P::Caption, 137}, {QStringLiteral("lblRelay"), -1, P::Caption, 1137},
        {QStringLiteral("lblRSwimmers"), -1, P::Caption, 1138}, {QStringLiteral("lblSpec"), -1, P::Caption, 1135},
        {QStringLiteral("OptEMeasure"), 0, P::Caption, 373}, {QStringLiteral("OptEMeasure"), 1, P::Caption, 374},
        {QStringLiteral("SSFrame1"), -1, P::Caption, 432}, {QStringLiteral("SSFrame3"), -1, P::Caption, 1129},
        {QStringLiteral("SSFrame4"), -1, P::Caption, 1136}, {QStringLiteral("SSFrame6"), -1, P::Caption, 324},
        {QStringLiteral("SSFrame7"), -1, P::Caption, 1133}, {QStringLiteral("SSFrame8"), -1, P::Caption, 1134},
        {QStringLiteral("SSOSex"), 0, P::Caption, 135},  {QStringLiteral("SSOSex"), 1, P::Caption, 134},
        // clang-format on
    };
    // The event, distance and kind buttons come from shared code, which supplies their captions
    // too.
    const std::vector<ui::CaptionItem> events = EventOptionCaptions();
    t.insert(t.end(), events.begin(), events.end());
    ui::ApplyCaptions(this, t);
}

// Shapes the age controls by AgeGroups: "A" lets the ages be typed, "D" shows them locked and
// fills them from the chosen division, and "O" hides them.
void frmRecAdd::FormLoad()
{
    // Filling the boxes below fires their change signals; with the flag set, txtAge_Change and
    // txtDist_Change return before they overwrite the state being prepared.
    IsLoading = true;
    const bool ages = AgeGroups == QLatin1String("A");
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)]->setEnabled(ages);
        txtAge[size_t(i)]->setVisible(AgeGroups != QLatin1String("O"));
        findChild<QLabel*>(ui::ArrayName(QStringLiteral("lblAge"), i))->setVisible(AgeGroups != QLatin1String("O"));
    }
    cboDivision->setVisible(!ages);
    if (ages) {
        lblAgeGroups->setText(GetLocalText(1785, "by Age Group"));
    } else if (AgeGroups == QLatin1String("D")) {
        lblAgeGroups->setText(GetLocalText(1786, "by Division"));
        LoadBracketCombo(this, false);
    } else {
        lblAgeGroups->setText(GetLocalText(605, "Open"));
        LoadDivisionCombo(this);
        // The first row means no choice, as cboDivision_Change treats it, so a list of one row
        // offers nothing to pick and stays hidden.
        cboDivision->setVisible(cboDivision->rowCount() > 1);
        cboDivision->setEnabled(true);
    }
    SSOI_R->select(0);
    OptEMeasure->select(0);
    // The runners' box shows without its label until a kind is chosen.
    txtRelay->setVisible(true);
    lblRelay->setVisible(false);
    if (ForEdit) {
        LoadRecForm();
    } else {
        // -1 stands for no event chosen and is refused by RecordOK. It cannot be 0 here without
        // being taken for an event code.
        EventCode = -1;
        EventDistance = 0;
        // 0 to 99 covers every age the boxes can hold, so an open record needs no ages typed.
        LowAge = 0;
        HighAge = 99;
        IRCode = kKindIndividual;
        EventName.clear();
        EventUnit.clear();
        lblEvent->clear();
    }
    lblInOut->setText(InOut == QLatin1String("O") ? GetLocalText(260, "Outdoors") : GetLocalText(261, "Indoors"));
    IsLoading = false;
}

// Copies the grid's current row into controls and state. The state fields are set directly, since
// the handlers that would derive them from the controls are partly silenced while IsLoading is
// set.
void frmRecAdd::LoadRecForm()
{
    db::Recordset& r = browser_->DataRecords();
    if (!browser_->toCurrentRow())
        return;
    auto text = [&r](const char* f) { return r.Value(QLatin1String(f)).nzString(); };
    // Goes through the text form, so a field that holds digits as text is read the same way as a
    // numeric one.
    auto number = [&r](const char* f) { return qint32(ValText(r.Value(QLatin1String(f)).nzString())); };
    LowAge = number("Lo_Age");
    HighAge = number("Hi_Age");
    EventDistance = number("Distance");
    EventCode = number("Event");
    IsLoading = true;
    // A standard distance has its own button, whose index is the distance itself. Any other goes
    // into txtDist with button 1 chosen: a stored 31 shows as 3.1 for the Mile Run, while 600 for
    // another event shows as 600.
    if (IsStandardDistance(EventDistance)) {
        optDist->select(EventDistance);
    } else {
        txtDist->setText(EventCode == kEventMileRun ? QString::number(EventDistance / 10.0) : QString::number(EventDistance));
        optDist->select(1);
    }
    // A relay has no button in SSOptEvent. Its code counts on from kEventOther in the order of the
    // SSOI_R buttons, so the difference is the button index.
    if (IsRelayEvent(EventCode)) {
        SSOI_R->select(EventCode - kEventOther);
        txtRelay->setVisible(true);
        lblRelay->setVisible(true);
        txtRelay->setText(text("RelayNames"));
    } else {
        SSOptEvent->select(EventCode);
        if (QAbstractButton* b = (*SSOptEvent)(EventCode))
            EventName = b->text();
    }
    txtSpec->setText(text("Ev_Spec"));
    // Taken here because setText does not emit editingFinished, the signal on which
    // txtSpec_LostFocus would otherwise set the note.
    EventNote = txtSpec->text().trimmed();
    // The record's own grouping replaces the one the dialog was opened with, and the save later
    // writes this value back.
    AgeGroups = text("AgeGroups");
    txtAge[0]->setEnabled(AgeGroups == QLatin1String("A"));
    txtAge[1]->setEnabled(AgeGroups == QLatin1String("A"));
    cboDivision->setVisible(cboDivision->rowCount() > 1);
    txtAge[0]->setText(QString::number(LowAge));
    txtAge[1]->setText(QString::number(HighAge));
    if (AgeGroups == QLatin1String("A")) {
        lblAgeGroups->setText(GetLocalText(1785, "by Age Group"));
    } else if (AgeGroups == QLatin1String("D")) {
        lblAgeGroups->setText(GetLocalText(1786, "by Division"));
        LoadBracketCombo(this, false);
        // A bracket that is no longer in the list gives a negative index; the ages stored in the
        // record then stay in the boxes.
        const int at = cboDivision->findValue(QString::number(number("Bracket")));
        if (at >= 0) {
            cboDivision->setListIndex(at);
            // Called directly because setting an index that is already current emits no change
            // signal. It replaces the ages just shown with those of the division row.
            cboDivision_Change();
        }
    } else {
        lblAgeGroups->setText(GetLocalText(2356, "OPEN"));
        // The boxes are filled before the division is set, since cboDivision_Change reads LowAge
        // and HighAge back from them.
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("99"));
        if (!text("Division").isEmpty() && cboDivision->trySetValueText(text("Division")))
            DivisionText = cboDivision->value();
    }
    if (text("Sex") == QLatin1String("M"))
        SSOSex->select(0);
    else if (text("Sex") == QLatin1String("F"))
        SSOSex->select(1);
    txtRecord[0]->setText(text("rectext"));
    txtRecord[1]->setText(text("Affiliation"));
    // The stored score is turned back into text with its own unit and timing, so that an untouched
    // box can be parsed again on saving.
    txtTime->setText(StoredMarkText(r.Value(QStringLiteral("Score")), EventCode, EventDistance, text("Mark_YM"), text("Timing")));
    const char* dateFields[3] = {"Rec_Month", "Rec_Day", "Rec_Year"};
    // Blank parts of the date leave their box as it is, so a record may come up with a year and no
    // month or day.
    for (int i = 0; i < 3; ++i)
        if (!text(dateFields[i]).trimmed().isEmpty())
            txtDate[size_t(i)]->setText(text(dateFields[i]));
    OptEMeasure->select(text("Mark_YM") == QLatin1String("E") ? 1 : 0);
    IsLoading = false;
    ShowEvent();
}

// Composes the caption from SexName, EventUnit, EventDistance, EventCode, EventName and EventNote,
// so a handler must update these before calling it. The Mile Run branch writes the word Mile
// itself and leaves EventName out.
void frmRecAdd::ShowEvent()
{
    const QString unit = EventUnit == QLatin1String("y") ? QStringLiteral("E") : QStringLiteral("M");
    QString caption;
    if (EventCode == kEventMileRun)
        caption = SexName + QStringLiteral(" ") + FourLegDistanceText(EventDistance, kEventMileRun, unit)
                  + QStringLiteral(" Mile ") + EventNote;
    else
        caption = SexName + QStringLiteral(" ") + FourLegDistanceText(EventDistance, EventCode, unit) + QStringLiteral(" ")
                  + EventName + QStringLiteral(" ") + EventNote;
    lblEvent->setText(caption);
}

// EventCode and EventName are set before SetDistanceOption adjusts the distance buttons for the
// new event.
void frmRecAdd::SSOptEvent_Click(int code)
{
    if (IsLoading)
        return;
    EventCode = code;
    if (QAbstractButton* b = (*SSOptEvent)(code))
        EventName = b->text();
    SetDistanceOption(this, code);
    // These two events carry a fixed distance. It is set after SetDistanceOption so that it stands
    // whatever the buttons show.
    if (code == kEventMarathon)
        EventDistance = 50000;
    else if (code == kEventHalfMarathon)
        EventDistance = 25000;
    ShowEvent();
}

// The button index is the distance itself, except 1, which means "take the typed one".
void frmRecAdd::optDist_Click(int index)
{
    if (IsLoading)
        return;
    if (index == 1) {
        const double typed = ValText(txtDist->text());
        // An empty or zero box keeps the former distance and moves the focus there for typing.
        // Otherwise 3.1 becomes 31 for the Mile Run, while 1500.5 for another event becomes 1500,
        // since halves round to the even neighbour.
        if (typed != 0) {
            // The Mile Run keeps tenths of a mile whichever way its distance is chosen.
            const bool mile = (*SSOptEvent)(kEventMileRun)->isChecked();
            EventDistance = qint32(RoundHalfEven(mile ? typed * 10 : typed));
        } else {
            txtDist->setFocus();
        }
    } else {
        EventDistance = index;
    }
    // For relays the event follows from the kind button, so the individual event buttons are
    // adjusted for the individual kind alone.
    if ((*SSOI_R)(0)->isChecked())
        SetEventOption(this, index);
    ShowEvent();
}

// Index 0 is the individual kind; the others are relays and bring up the runners' box with its
// label. ChooseEventKind is handed IRCode and EventCode, so the caption is rebuilt after it.
void frmRecAdd::SSOI_R_Click(int index)
{
    if (QAbstractButton* b = (*SSOI_R)(index))
        EventName = b->text();
    ChooseEventKind(this, index, IRCode, EventCode);
    txtRelay->setVisible(index != 0);
    lblRelay->setVisible(index != 0);
    ShowEvent();
}

// SexCode is the fixed letter used for checks, queries and storage. SexName is its translated word
// and appears just in the caption, so never compare against it.
void frmRecAdd::SSOSex_Click(int index)
{
    SexCode = index == 0 ? QStringLiteral("M") : QStringLiteral("F");
    SexName = index == 0 ? GetLocalText(135, "Male") : GetLocalText(134, "Female");
    ShowEvent();
}

// EventUnit uses "y" and "m", whereas the tables use "E" and "M"; ShowEvent and findIndividual
// translate between the two.
void frmRecAdd::OptEMeasure_Click(int index)
{
    EventUnit = index == 1 ? QStringLiteral("y") : QStringLiteral("m");
    ShowEvent();
}

// Runs on each keystroke, so passing states such as a low age above the high one are normal here
// and are judged later by RecordOK. A blank box counts as 0.
void frmRecAdd::txtAge_Change()
{
    if (IsLoading)
        return;
    LowAge = int(RoundHalfEven(ValText(txtAge[0]->text())));
    HighAge = int(RoundHalfEven(ValText(txtAge[1]->text())));
}

// The message does not stop the change: after it, 800.5 for a track event is still rounded to 800.
// For the Mile Run, 3.1 is stored as 31.
void frmRecAdd::txtDist_Change()
{
    if (IsLoading)
        return;
    const bool mile = (*SSOptEvent)(kEventMileRun)->isChecked();
    if (txtDist->text().contains(QLatin1Char('.')) && !mile)
        ui::MsgBox(GetLocalText(1798, "You can only use decimal points in distances for the Mile event."), ui::vbOKOnly,
                   QString(), this);
    const double typed = ValText(txtDist->text());
    EventDistance = qint32(RoundHalfEven(mile ? typed * 10 : typed));
    ShowEvent();
}

void frmRecAdd::txtSpec_LostFocus()
{
    EventNote = txtSpec->text().trimmed();
}

// Rewrites the typed mark in its standard form on leaving the box. A unit typed with the mark
// overrides the measurement buttons and moves them; without one the buttons decide. Text that does
// not parse is left as typed.
void frmRecAdd::txtTime_LostFocus()
{
    const QString typed = txtTime->text();
    const QString named = ReadTypedUnit(typed).UnitOr(QString());
    if (!named.isEmpty()) {
        MarkUnit = named;
        OptEMeasure->select(named == QLatin1String("E") ? 1 : 0);
    } else {
        MarkUnit = (*OptEMeasure)(1)->isChecked() ? QStringLiteral("E") : QStringLiteral("M");
    }
    if (typed.trimmed().isEmpty())
        return;
    const frmrecadd::ParsedMark p = frmrecadd::Parse(typed, EventCode, EventDistance, MarkUnit);
    if (!p.ok)
        return;
    MarkUnit = p.unit;
    // A status word has no score to format, so the parser's spelling of it is shown instead.
    if (p.status != 0) {
        txtTime->setText(p.text);
        return;
    }
    QString shown = MarkText(p.score, EventCode, MarkUnit);
    // The h replaces the last character instead of being added: a text of 11.20 would become
    // 11.2h. The test for empty text keeps the index from being -1.
    if (p.timing == QLatin1String("H") && !shown.isEmpty())
        shown[shown.size() - 1] = QLatin1Char('h');
    // setText does not emit editingFinished, so this does not call the handler again.
    txtTime->setText(shown);
}

// The meaning of a choice depends on AgeGroups: with "D" the row supplies both ages, otherwise it
// supplies DivisionText and leaves the age boxes alone. Row 0 or no row clears the choice and puts
// 0 in both boxes.
void frmRecAdd::cboDivision_Change()
{
    const int index = cboDivision->listIndex();
    if (index <= 0) {
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("0"));
        DivisionText.clear();
    } else if (AgeGroups != QLatin1String("D")) {
        DivisionText = cboDivision->value();
    } else {
        const QString row = cboDivision->row(index);
        txtAge[0]->setText(ListItem(row, 2));
        txtAge[1]->setText(ListItem(row, 3));
    }
    // Repeated here because txtAge_Change returns at once while IsLoading is set, and LoadRecForm
    // relies on the ages being right after this call.
    LowAge = int(RoundHalfEven(ValText(txtAge[0]->text())));
    HighAge = int(RoundHalfEven(ValText(txtAge[1]->text())));
}

// Metric needs the metric button and an event other than the Mile Run; the Mile Run is saved as
// "E" whichever button is chosen.
QString frmRecAdd::saveUnit() const
{
    return (*OptEMeasure)(0)->isChecked() && !(*SSOptEvent)(kEventMileRun)->isChecked() ? QStringLiteral("M")
                                                                                        : QStringLiteral("E");
}

// Reports the first rule that fails and returns false, so the order decides which message is seen.
// With forFind the checks stop before year, holder and mark. Passing can also change HighAge, so
// call it before anything that reads the ages.
bool frmRecAdd::RecordOK(bool forFind)
{
    auto refuse = [this](int id, const char* text) {
        ui::MsgBox(GetLocalText(id, text), ui::vbOKOnly, QString(), this);
        return false;
    };
    // Events outside these two code ranges may have a distance of 0.
    if (EventDistance == 0
        && (EventCode <= kEventMarathon || (EventCode >= kEventOther && EventCode <= kEventShuttleHurdleRelay)))
        return refuse(2347, "Please select a Distance for the record.");
    if (EventCode == -1)
        return refuse(2348, "Please select an Event for the record.");
    if (SexCode.isEmpty())
        return refuse(2349, "Please select a sex for the record.");
    // Equal ages pass, so a group of a single year such as 13 to 13 is allowed.
    if (LowAge > HighAge)
        return refuse(1768, "High Age must be greater than Low Age.");
    if (AgeGroups == QLatin1String("D") && cboDivision->listIndex() <= 0)
        return refuse(1769, "Please select an Age Division.");
    // The sum is tested so that one zero is fine: 0 and 12 give 12 and pass as an "Under" group,
    // while 0 and 0, or two blanks, are refused.
    if (AgeGroups == QLatin1String("A") && ValText(txtAge[0]->text()) + ValText(txtAge[1]->text()) == 0)
        return refuse(2350, "Please enter an Age Group.");
    if (!forFind) {
        if (txtDate[2]->text().trimmed().isEmpty())
            return refuse(2351, "You must enter a Year for the record.");
        if (txtRecord[0]->text().trimmed().isEmpty())
            return refuse(2352, "You must enter a Record Holder.");
        // The parsed score decides, so "0:59.00" is a mark; a status word is none.
        if (txtTime->text().trimmed().isEmpty())
            return refuse(2353, "You must enter a Mark.");
        // Uses the same text, event, distance and unit as save does, so a mark accepted here
        // parses the same way there.
        const frmrecadd::ParsedMark p = frmrecadd::Parse(txtTime->text(), EventCode, EventDistance, saveUnit());
        if (!p.ok)
            return false;
        if (p.status != 0 || p.score == 0)
            return refuse(2353, "You must enter a Mark.");
    }
    // No ages at all means all ages: 0 and 0 become 0 to 99. Just the state changes, not the
    // boxes.
    if (LowAge == 0 && HighAge == 0)
        HighAge = 99;
    return true;
}

void frmRecAdd::cmdFindRecord_Click()
{
    // Besides checking, this turns ages of 0 and 0 into 0 to 99, which findRelay uses in its
    // query.
    if (!RecordOK(true))
        return;
    RunHandledStep(
        [this] {
            if ((*SSOI_R)(0)->isChecked())
                findIndividual();
            else
                findRelay();
        },
        ReportFailureOnceAs(QStringLiteral("frmRecAdd.cmdFindRecord_Click")));
}

// Both searches end here. It fills the boxes and stores nothing; the record changes when OK is
// pressed.
void frmRecAdd::takeFound(const QString& holder, const QString& affiliation, qint32 score)
{
    if (ForEdit) {
        db::Recordset& current = browser_->DataRecords();
        if (browser_->toCurrentRow()) {
            const qint32 existing = qint32(current.Value(QStringLiteral("Score")).nzLong());
            // A lower stored score is the better mark, so the question comes up when the found one
            // is worse: 1120 stored and 1145 found asks, 1120 and 1100 does not. Any answer but
            // Yes leaves the boxes alone.
            if (existing < score) {
                const QString cr = QStringLiteral("\r");
                const QString question =
                    QStringLiteral("Your current record is better than the one found in your results.") + cr
                    + QStringLiteral("The current record is ") + txtTime->text() + cr + QStringLiteral("The found time/score is ")
                    + FormatTime(score, false) + cr + cr
                    + QStringLiteral("Do you want to replace the old record with what was found in your current results?");
                if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
                    return;
            }
        }
    }
    // What is copied is cut to what the boxes and their fields hold.
    txtRecord[0]->setText(holder.left(30).left(txtRecord[0]->maxLength()));
    txtRecord[1]->setText(affiliation.left(50).left(txtRecord[1]->maxLength()));
    txtTime->setText(FormatTime(score, false));
}

// Looks for the lowest score among first-ranked results of this event, distance, unit and sex,
// with lead-off legs counting as individual results. When nothing matches, it returns with the
// boxes untouched.
void frmRecAdd::findIndividual()
{
    QString sql = QStringLiteral(
                      "SELECT ATHLETE.Last, ATHLETE.First, ATHLETE.Initial, ATHLETE.Pref, ATHLETE.Birth, MEET.MName, MEET.Start, "
                      "RESULT.Score FROM (((RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE = ATHLETE.ATHLETE) "
                      "INNER JOIN MEET ON RESULT.MEET = MEET.MEET) INNER JOIN TEAM ON RESULT.TEAM = TEAM.TEAM) "
                      "INNER JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT "
                      "WHERE (RESULT.I_R='%1' OR RESULT.I_R='%2') AND RESULT.Distance=? AND RESULT.Event=? AND Nz(RESULT.NT,0)=0 "
                      "AND RESULT.Rank=1 AND RESULT.Mark_YD=?")
                      .arg(kKindIndividual, kKindLeadOff);
    // Values are matched to the question marks by position, so each addition below must be made to
    // the text and to the list in the same order, with the sex last.
    db::Params params{db::Variant(EventDistance), db::Variant(EventCode),
                      db::Variant(EventUnit == QLatin1String("y") ? QStringLiteral("E") : QStringLiteral("M"))};
    if (cboDivision->listIndex() > 0 && AgeGroups == QLatin1String("D")) {
        sql += QStringLiteral(" AND MTEVENT.Bracket=?");
        params.add(db::Variant(qint32(ValText(cboDivision->value()))));
    } else if (cboDivision->listIndex() > 0 && AgeGroups == QLatin1String("O")) {
        sql += QStringLiteral(" AND MTEVENT.Division=?");
        params.add(db::Variant(cboDivision->value()));
    }
    sql += QStringLiteral(" AND ATHLETE.Sex=? ORDER BY RESULT.Score");
    params.add(db::Variant((*SSOSex)(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    // The age depends on each meet's date, so it is tested row by row and not in the query. Rows
    // come in score order, so the first one that fits is the best for the group.
    if (AgeGroups == QLatin1String("A") && !(txtAge[0]->text().isEmpty() && txtAge[1]->text().isEmpty())) {
        int low = int(ValText(txtAge[0]->text()));
        int high = int(ValText(txtAge[1]->text()));
        if (low == 0 && high == 0)
            high = 99;
        LowAge = low;
        HighAge = high;
        bool found = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            const db::Variant birth = rs.Value(QStringLiteral("Birth"));
            // Without a usable birth date no age can be worked out, so the row cannot count for an
            // age group.
            if (birth.isNull() || !FieldDate(birth).isValid())
                continue;
            // The age is that on the first day of the meet, not today's. For a 13 to 14 group, an
            // athlete who was 14 then is taken; one who was 15 is passed over for the next row.
            const int age = AgeOnDate(FieldDate(birth), FieldDate(rs.Value(QStringLiteral("Start"))));
            if (age >= low && age <= high) {
                found = true;
                break;
            }
        }
        if (!found) {
            rs.Close();
            return;
        }
    }
    auto text = [&rs](const char* f) { return rs.Value(QLatin1String(f)).nzString().trimmed(); };
    QString holder;
    // A preferred name replaces both first name and initial, giving "Pref Last"; otherwise the
    // result is "First Last", or "First I. Last" with an initial.
    if (!text("Pref").isEmpty()) {
        holder = text("Pref") + QStringLiteral(" ");
    } else {
        holder = text("First") + QStringLiteral(" ");
        if (!text("Initial").isEmpty())
            holder += text("Initial") + QStringLiteral(". ");
    }
    holder += text("Last");
    const QString affiliation = QStringLiteral("at ") + rs.Value(QStringLiteral("MName")).nzString();
    // Read before Close, while rs still stands on the chosen row.
    const qint32 score = qint32(rs.Value(QStringLiteral("Score")).nzLong());
    rs.Close();
    takeFound(holder, affiliation, score);
}

// Finds the lowest first-ranked relay score and names its runners through the athlete table, which
// stays open until the next search or the destructor.
void frmRecAdd::findRelay()
{
    RsAthlete.Close();
    // Seek needs a table-type recordset with an index set, hence this open mode and the SetIndex
    // that follows.
    RsAthlete = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
    RsAthlete.SetIndex(QStringLiteral("ZID"));
    const QString sex = (*SSOSex)(0)->isChecked()   ? QStringLiteral("M")
                        : (*SSOSex)(1)->isChecked() ? QStringLiteral("F")
                                                    : QStringLiteral("X");
    // For relay results, RESULT.ATHLETE holds the relay's key, which is why it is joined to
    // RELAY.RELAY. The age group is matched as one number, low times 100 plus high: 13 to 14 is
    // 1314, and 0 to 99 is 99. A relay whose RELAYAGE equals the low age matches as well.
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT TEAM.TName, RELAY.[ATH(1)], RELAY.[ATH(2)], RELAY.[ATH(3)], RELAY.[ATH(4)], RESULT.Score "
                       "FROM ((RELAY INNER JOIN TEAM ON RELAY.TEAM = TEAM.TEAM) INNER JOIN MEET ON RELAY.MEET = MEET.MEET) "
                       "INNER JOIN RESULT ON RESULT.ATHLETE = RELAY.RELAY "
                       "WHERE RESULT.I_R='%1' AND RESULT.Distance=? AND RESULT.Event=? AND RESULT.Rank=1 "
                       "AND Nz(RESULT.NT,0)=0 AND (RELAY.LO_HI=? OR Val(Nz(RELAY.RELAYAGE,'0'))=?) AND RELAY.SEX=? "
                       "ORDER BY RESULT.Score")
            .arg(kKindRelay),
        db::dbOpenSnapshot, 0,
        db::Params{db::Variant(EventDistance), db::Variant(EventCode), db::Variant(LowAge * 100 + HighAge), db::Variant(LowAge),
                   db::Variant(sex)});
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    QString runners;
    for (int leg = 1; leg <= 4; ++leg) {
        // Column 0 is the team name, so the leg number is also the column number. Reordering the
        // select list would break this.
        const qint32 key = qint32(rs.Value(leg).nzLong());
        if (key == 0)
            continue;
        RsAthlete.Seek(QStringLiteral("="), db::Variant(key));
        if (RsAthlete.NoMatch())
            continue;
        if (leg > 1)
            runners += QStringLiteral(", ");
        runners += RsAthlete.Value(QStringLiteral("First")).nzString().left(1) + QStringLiteral(". ")
                   + RsAthlete.Value(QStringLiteral("Last")).nzString().trimmed();
    }
    const QString team = rs.Value(QStringLiteral("TName")).nzString();
    const qint32 score = qint32(rs.Value(QStringLiteral("Score")).nzLong());
    rs.Close();
    takeFound(team, runners, score);
}

// Returns false when the mark is worse than the stored one or a tie is declined; nothing is
// written then. RecordOK must have passed, since the inputs are not checked again here.
bool frmRecAdd::save()
{
    const QString unit = saveUnit();
    const frmrecadd::ParsedMark mark = frmrecadd::Parse(txtTime->text(), EventCode, EventDistance, unit);
    const QString division = AgeGroups == QLatin1String("O") ? cboDivision->value() : QString();
    db::Recordset row;
    QString closing;
    bool added = false;
    if (ForEdit) {
        // A clone has its own position and edit state, so writing through it leaves the browser's
        // recordset where it is. The bookmark is that of the row LoadRecForm went to, which must
        // still be current.
        row = browser_->DataRecords().Clone();
        row.SetBookmark(browser_->DataRecords().GetBookmark());
        row.Edit();
        closing = GetLocalText(2354, "Current Record Updated.");
    } else {
        // The same key anywhere in the file counts, whatever rows the window's filters show.
        QString sql =
            QStringLiteral("SELECT * FROM RECORDS WHERE Record=? AND Lo_Age=? AND Hi_Age=? AND Sex=? AND Event=? AND Distance=? "
                           "AND I_R=? AND Mark_YM=? AND Nz(Ev_Spec,'')=?");
        // The order follows the question marks above; the optional division comes last in both.
        db::Params params{db::Variant(gCurrentRecordFile), db::Variant(LowAge),        db::Variant(HighAge), db::Variant(SexCode),
                          db::Variant(EventCode),          db::Variant(EventDistance), db::Variant(IRCode),  db::Variant(unit),
                          db::Variant(txtSpec->text())};
        // With no division chosen, the key is compared without one, so a record of any division
        // can match.
        if (AgeGroups == QLatin1String("O") && !division.isEmpty()) {
            sql += QStringLiteral(" AND Division=?");
            params.add(db::Variant(division));
        }
        row = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
        if (!row.Eof()) {
            const qint32 existing = qint32(row.Value(QStringLiteral("Score")).nzLong());
            // With 1124 stored, a typed 1130 is refused, 1124 asks whether to add a tie, and 1118
            // overwrites the stored row.
            if (mark.score > existing) {
                ui::MsgBox(GetLocalText(6340, "The mark entered is not better than the existing mark."), ui::vbOKOnly, QString(),
                           this);
                return false;
            }
            if (mark.score == existing) {
                if (ui::MsgBox(GetLocalText(2355, "That Record already exists.") + QStringLiteral("\r")
                                   + GetLocalText(6339, "Would you like to add this result as a Tie to the existing Record?"),
                               ui::vbYesNo, QString(), this)
                    != ui::vbYes)
                    return false;
                // A tie becomes a second row with the same key, and the existing row is kept.
                added = true;
            } else {
                closing = GetLocalText(6341, "Updated an existing record.");
                row.Edit();
            }
        } else {
            added = true;
        }
        // Edit or AddNew has to come before the first SetValue. The record file is set for new
        // rows; an edited row keeps the one it has.
        if (added) {
            row.AddNew();
            row.SetValue(QStringLiteral("Record"), gCurrentRecordFile);
        }
    }
    row.SetValue(QStringLiteral("Lo_Age"), LowAge);
    row.SetValue(QStringLiteral("Hi_Age"), HighAge);
    row.SetValue(QStringLiteral("Distance"), EventDistance);
    row.SetValue(QStringLiteral("Event"), EventCode);
    row.SetValue(QStringLiteral("Sex"), SexCode);
    row.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
    // Each grouping writes its own key field: "D" the bracket, "O" the division. Age groups write
    // neither, as their ages are the key.
    if (AgeGroups == QLatin1String("D"))
        row.SetValue(QStringLiteral("Bracket"), qint32(ValText(cboDivision->value())));
    if (AgeGroups == QLatin1String("O"))
        row.SetValue(QStringLiteral("Division"), division);
    row.SetValue(QStringLiteral("AgeGroups"), AgeGroups);
    row.SetValue(QStringLiteral("Out_Door"), InOut);
    const bool individual = (*SSOI_R)(0)->isChecked();
    row.SetValue(QStringLiteral("I_R"), QString(individual ? kKindIndividual : kKindRelay));
    if (!individual)
        row.SetValue(QStringLiteral("RelayNames"), txtRelay->text());
    row.SetValue(QStringLiteral("rectext"), txtRecord[0]->text().trimmed());
    row.SetValue(QStringLiteral("Affiliation"), txtRecord[1]->text().trimmed());
    row.SetValue(QStringLiteral("Rec_Month"), txtDate[0]->text());
    row.SetValue(QStringLiteral("Rec_Day"), txtDate[1]->text());
    row.SetValue(QStringLiteral("Rec_Year"), txtDate[2]->text());
    row.SetValue(QStringLiteral("Event_YM"), (*OptEMeasure)(1)->isChecked() ? QStringLiteral("E") : QStringLiteral("M"));
    if (mark.ok) {
        row.SetValue(QStringLiteral("Score"), mark.score);
        QString markUnit = mark.unit;
        // A unit typed with the mark has the last word over the buttons and the parser, so a mark
        // typed with E is stored as "E" even when Metric is chosen.
        const QString named = ReadTypedUnit(txtTime->text()).UnitOr(QString());
        if (!named.isEmpty())
            markUnit = named;
        row.SetValue(QStringLiteral("Mark_YM"), markUnit);
        // Events without a distance are not timed, so their timing is stored empty.
        row.SetValue(QStringLiteral("Timing"), EventDistance > 0 ? mark.timing : QString());
    }
    row.Update();
    row.Close();
    // The text is empty exactly when a new row was added. The form is then cleared for the next
    // record; an updated row gets a message and stays on display.
    if (!closing.isEmpty())
        ui::MsgBox(closing, ui::vbOKOnly, QString(), this);
    else
        ClearForm();
    return true;
}

void frmRecAdd::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // Has to run before RecordOK, because both the checks and the parsing of the mark use
    // EventDistance. A typed 3.1 gives 31.
    if ((*SSOptEvent)(kEventMileRun)->isChecked())
        EventDistance = qint32(RoundHalfEven(ValText(txtDist->text()) * 10));
    if (RecordOK(false)) {
        // Tells a refusal from a failure: a refusal keeps the dialog open with its contents for
        // correction, while a failed step is reported and closes the dialog as Cancel does.
        bool refused = false;
        if (!RunHandledStep([&] { refused = !save() && !ForEdit; }, ReportFailureAs(QStringLiteral("frmRecAdd.cmdSave_Click")))) {
            reject();
            return;
        }
        if (refused)
            return; // the dialog stays as it is
    }
    browser_->RefreshData();
    if (ForEdit)
        accept();
}

// Empties the form after a row was added. The date boxes and the division are left as they are.
void frmRecAdd::ClearForm()
{
    // A typed distance has no button of its own to release, so this step is skipped for it.
    if (IsStandardDistance(EventDistance))
        ClearEventOption(optDist, EventDistance);
    for (int code = kEventDash; code <= kEventWeightPentathlon; ++code)
        if (code <= kEventWeightThrow || code >= kEventDecathlon)
            ClearEventOption(SSOptEvent, code);
    // The earlier value is put back at the end instead of a plain false, so a call made during
    // loading would not end the loading early.
    const bool loading = IsLoading;
    IsLoading = true; // emptying the boxes changes no state of its own
    txtDist->clear();
    ClearEventOption(SSOSex, 0);
    ClearEventOption(SSOSex, 1);
    for (QLineEdit* e : {txtAge[0], txtAge[1], txtRecord[0], txtRecord[1], txtTime, txtSpec, txtRelay})
        e->clear();
    IsLoading = loading;
}

} // namespace ks
