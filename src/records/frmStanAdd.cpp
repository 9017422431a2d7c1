/*
 * Builds the dialog that adds a standard to the current set or edits the one on the browser grid's
 * current row. Handlers copy the controls into plain fields such as EventCode, EventDistance,
 * LowAge and BracketCode, and StandardOK and save work mainly from those fields. gStdAgeGroups
 * decides whether a standard is known by bracket, by ages or by division, and this choice shapes
 * the controls, the duplicate search and the row written. ForEdit has to be set before FormLoad,
 * which fills the fields while IsLoading mutes some handlers. After saving, the dialog reloads the
 * browser's grid and moves it to the saved standard.
 */
#include "records/frmStanAdd.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "records/frmStan.h"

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

namespace frmstanadd {

// The object name matters as much as the text: captions and SetAgeGrouping find these labels by
// name, with an index in brackets for members of an array, as in "Label1(0)".
QLabel* Caption(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// What a standard is known by, as the dialog last chose it.
struct StandardKey {
    QString agePart; // "D", "O" with a division, or "A" (ages)
    int bracket = 0;
    QString division;
    int low = 0;
    int high = 99;
    QString sex;
    int event = -1;
    QString unit;
    qint32 distance = 0;
    QString iR;
    QString note;

    // Compares just the age part that agePart names, then all the remaining fields. With "D", for
    // example, a row matches on its bracket even if its stored ages differ from low and high,
    // which stay at 0 and 99 in that case.
    bool fits(const db::Recordset& r) const
    {
        auto text = [&r](const char* f) { return r.Value(QLatin1String(f)).nzString(); };
        auto number = [&r](const char* f) { return qint64(ValText(r.Value(QLatin1String(f)).nzString())); };
        if (agePart == QLatin1String("D") && number("Bracket") != bracket)
            return false;
        if (agePart == QLatin1String("O") && text("Division") != division)
            return false;
        if (agePart == QLatin1String("A") && (number("Lo_Age") != low || number("Hi_Age") != high))
            return false;
        return text("Sex") == sex && number("Event") == event && text("English") == unit && number("Distance") == distance
               && text("I_R") == iR && text("Ev_Spec") == note;
    }
};

} // namespace frmstanadd

// browser is kept as a plain pointer and used while loading and saving, so the browser window must
// outlive this dialog's work.
frmStanAdd::frmStanAdd(frmStan* browser, QWidget* parent) : ui::Dialog(parent), browser_(browser)
{
    setWindowTitle(QStringLiteral("Add/Edit One Standard"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    EventOptionControls ev = MakeEventOptions(this, false, "Event ");
    TakeEventOptions(this, ev);
    // The box belongs to distance option 1, so it stays disabled until that option is chosen.
    txtDist->setEnabled(false);
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* row = new QHBoxLayout(frame2);
    row->addWidget(ev.events);
    row->addWidget(ev.distances);
    auto* side = new QVBoxLayout;
    side->addWidget(ev.kinds);
    SSOSex = AddOptionFrame(this, side, "SSFrame6", "Gender", "SSOSex", {"Male", "Female"});
    optMeasure = AddOptionFrame(this, side, "SSFrame3", "Measurement", "optMeasure", {"Metric", "English"});
    side->addWidget(frmstanadd::Caption(this, "Label1(2)", "Event Note:"));
    txtSpec = ui::MakeLine(this, QStringLiteral("txtSpec"), 12);
    side->addWidget(txtSpec);
    row->addLayout(side);
    outer->addWidget(frame2);

    QGroupBox* ages = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Age Grouping");
    auto* al = new QGridLayout(ages);
    al->addWidget(frmstanadd::Caption(ages, "Label1(0)", "Low Age"), 0, 0);
    al->addWidget(frmstanadd::Caption(ages, "Label1(1)", "High Age"), 0, 1);
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)] = ui::MakeLine(ages, ui::ArrayName(QStringLiteral("txtAge"), i), 2);
        // Accepts digits or nothing at all, so an age can't be negative or fractional, but an
        // empty box is still possible and is dealt with in StandardOK.
        txtAge[size_t(i)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtAge[size_t(i)]));
        al->addWidget(txtAge[size_t(i)], 1, i);
        connect(txtAge[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtAge_Change(i); });
    }
    txtAge[0]->setToolTip(QStringLiteral("Enter 0 for an \"Under\" event"));
    txtAge[1]->setToolTip(QStringLiteral("Enter 99 for an \"Over\" event"));
    lblAge = frmstanadd::Caption(ages, "lblAge", "");
    al->addWidget(lblAge, 1, 2);
    lblAgeGroups = frmstanadd::Caption(ages, "lblAgeGroups", "Division");
    al->addWidget(lblAgeGroups, 2, 0);
    cboDivision = new ui::MultiColumnCombo(ages, QStringLiteral("cboDivision"));
    cboDivision->setDisplayCol(1);
    al->addWidget(cboDivision, 2, 1);
    outer->addWidget(ages);
    lblInfo = frmstanadd::Caption(this, "lblInfo", "");
    lblInfo->setWordWrap(true);
    outer->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);

    ConnectEventOptions(this);
    connect(cboDivision, &QComboBox::currentIndexChanged, this, [this] { cboDivision_Change(); });
    formLoad(QStringLiteral("frmStanAdd"));
}

void frmStanAdd::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> t = {
        // clang-format off
        {QString(), -1, P::Caption, 431},           {QStringLiteral("cmdSave"), 0, P::Caption, 223},
        {QStringLiteral("cmdSave"), 1, P::Caption, 222}, {QStringLiteral("SSFrame6"), -1, P::Caption, 324},
        {QStringLiteral("SSOSex"), 0, P::Caption, 135},  {QStringLiteral("SSOSex"), 1, P::Caption, 134},
        {QStringLiteral("SSFrame3"), -1, P::Caption, 372}, {QStringLiteral("optMeasure"), 0, P::Caption, 373},
        {QStringLiteral("optMeasure"), 1, P::Caption, 374}, {QStringLiteral("Label1"), 2, P::Caption, 402},
        {QStringLiteral("SSFrame7"), -1, P::Caption, 357}, {QStringLiteral("SSFrame4"), -1, P::Caption, 432},
        {QStringLiteral("Label1"), 0, P::Caption, 141},  {QStringLiteral("Label1"), 1, P::Caption, 140},
        // clang-format on
        {QStringLiteral("lblAgeGroups"), -1, P::Caption, 137},
    };
    const std::vector<ui::CaptionItem> events = EventOptionCaptions();
    t.insert(t.end(), events.begin(), events.end());
    ui::ApplyCaptions(this, t);
}

// The mile run is kept in tenths so that a fraction survives in a whole number: 1.5 typed gives
// 15. For other events the typed number is rounded as it stands, with halves going to the even
// neighbour, so 2.5 gives 2. The result depends on which event button is checked at the moment of
// the call.
qint32 frmStanAdd::distanceFromBox() const
{
    const double typed = ValText(txtDist->text());
    return qint32(RoundHalfEven((*SSOptEvent)(kEventMileRun)->isChecked() ? typed * 10 : typed));
}

void frmStanAdd::FormLoad()
{
    lblInfo->setText(GetLocalText(2763, "After adding a new standard here, you can add and edit the times")
                     + GetLocalText(2764, " for the standard on the main Standards Grid."));
    IsLoading = true;
    SetAgeGrouping();
    SSOI_R->select(0);
    optMeasure->select(0);
    if (ForEdit) {
        LoadStanForm();
    } else {
        // The defaults are set after the options above are selected, because the handlers of those
        // options write to some of the same fields. EventCode -1 means that no event is chosen
        // yet, and StandardOK tests for it.
        EventDistance = 0;
        BracketCode = 0;
        LowAge = 0;
        EventCode = -1;
        HighAge = 99;
        IRCode = kKindIndividual;
    }
    // When the browser shows one sex, the dialog selects it and disables the other button, for
    // edits as well as additions. Any other value of the filter leaves both buttons usable.
    const int shown = browser_->optSex->value();
    if (shown == 0 || shown == 1) {
        SSOSex->select(shown);
        (*SSOSex)(1 - shown)->setEnabled(false);
        if (!ForEdit) {
            const QString word = shown == 0 ? GetLocalText(2765, "Males") : GetLocalText(2766, "Females");
            ui::MsgBox(GetLocalText(2767, "Since you have filtered your standards to view ") + word
                           + GetLocalText(2768, " only, you can only add standards for ") + word + GetLocalText(1497, "."),
                       ui::vbOKOnly, QString(), this);
        }
    }
    IsLoading = false;
}

// Prepares the age controls for one of three modes: "A" types ages, "D" takes them from a bracket
// list, and any other value uses a division with open ages. It must run before LoadStanForm, which
// looks up the standard's bracket or division in the list filled here.
void frmStanAdd::SetAgeGrouping()
{
    if (gStdAgeGroups == QLatin1String("A")) {
        txtAge[0]->setEnabled(true);
        txtAge[1]->setEnabled(true);
        lblAgeGroups->setText(GetLocalText(1785, "by Age Group"));
        cboDivision->setVisible(false);
    } else if (gStdAgeGroups == QLatin1String("D")) {
        // The boxes are locked but still carry the ages: cboDivision_Change fills them from the
        // chosen bracket, and StandardOK reads them back.
        txtAge[0]->setEnabled(false);
        txtAge[1]->setEnabled(false);
        lblAgeGroups->setText(GetLocalText(1786, "by Division"));
        cboDivision->setVisible(true);
        LoadBracketCombo(this, false);
    } else {
        lblAgeGroups->setText(GetLocalText(2356, "OPEN"));
        cboDivision->setVisible(true);
        LoadDivisionCombo(this);
        // The hidden boxes still need values, since StandardOK takes the ages from them. 0 and 99
        // stand for all ages.
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("99"));
        for (int i = 0; i < 2; ++i) {
            txtAge[size_t(i)]->setVisible(false);
            // The lookup result is used without a null test, so the labels made in the constructor
            // must keep the names "Label1(0)" and "Label1(1)".
            findChild<QLabel*>(ui::ArrayName(QStringLiteral("Label1"), i))->setVisible(false);
        }
    }
}

// Copies the browser's current row into the controls and fields. It relies on the IsLoading flag
// set by FormLoad; without a current row it leaves everything as it was.
void frmStanAdd::LoadStanForm()
{
    if (!browser_->toCurrentRow())
        return;
    const db::Recordset& r = browser_->DataStandards();
    auto text = [&r](const char* f) { return r.Value(QLatin1String(f)).nzString(); };
    auto number = [&r](const char* f) { return qint32(ValText(r.Value(QLatin1String(f)).nzString())); };
    LowAge = number("Lo_Age");
    HighAge = number("Hi_Age");
    txtAge[0]->setText(QString::number(LowAge));
    txtAge[1]->setText(QString::number(HighAge));
    // ShowAgeRange takes its ages by reference, so it gets copies here, and whatever it changes in
    // them is dropped. The -1 stands for neither age box.
    double low = LowAge;
    double high = HighAge;
    ShowAgeRange(this, -1, low, high);
    txtSpec->setText(text("Ev_Spec"));
    if (gStdAgeGroups == QLatin1String("D")) {
        const int at = cboDivision->findValue(QString::number(number("Bracket")));
        if (at >= 0) {
            cboDivision->setListIndex(at);
            // Set by hand because cboDivision_Change returns at once during loading and would not
            // pick up the bracket.
            BracketCode = number("Bracket");
        }
    } else if (gStdAgeGroups != QLatin1String("A")) {
        cboDivision->trySetValueText(text("Division"));
    }
    EventCode = number("Event");
    EventDistance = number("Distance");
    // The index of a distance option is the distance itself, so a standard distance selects its
    // own button. Others go to option 1 and the box, where a mile run is turned back from tenths:
    // 15 is shown as 1.5.
    if (IsStandardDistance(EventDistance)) {
        optDist->select(EventDistance);
    } else {
        optDist->select(1);
        txtDist->setEnabled(true);
        txtDist->setText(EventCode == kEventMileRun ? QString::number(EventDistance / 10.0) : QString::number(EventDistance));
    }
    if (IsRelayEvent(EventCode)) {
        // Relay codes count up from kEventOther, so a code of kEventOther + 2 selects option 2 of
        // the kinds.
        SSOI_R->select(EventCode - kEventOther);
    } else {
        // An event code without a button gives null here; EventCode keeps the value from the row
        // and no button is checked.
        if (QAbstractButton* b = (*SSOptEvent)(EventCode))
            b->setChecked(true);
    }
    if (text("I_R") == kKindIndividual)
        (*SSOI_R)(0)->setChecked(true);
    SSOSex->select(text("Sex") == QLatin1String("F") ? 1 : 0);
    optMeasure->select(text("English") == QLatin1String("E") ? 1 : 0);
    // Set a second time because the selections above can run handlers that overwrite
    // EventDistance. The stored distance has to win.
    EventDistance = number("Distance");
}

void frmStanAdd::SSOSex_Click(int index)
{
    SexCode = index == 0 ? QStringLiteral("M") : QStringLiteral("F");
}

void frmStanAdd::SSOI_R_Click(int index)
{
    ChooseEventKind(this, index, IRCode, EventCode);
}

void frmStanAdd::SSOptEvent_Click(int index)
{
    EventCode = index;
    // Choosing the mile changes the scale of what is already in the box, so it is read again: a 2
    // that counted as 2 now counts as 20.
    if (index == kEventMileRun && ValText(txtDist->text()) > 0)
        EventDistance = distanceFromBox();
    SetDistanceOption(this, index);
}

// Option 1 means "use the box"; for the other options the index is stored as the distance. If the
// box is empty or zero, EventDistance keeps its former value until something is typed.
void frmStanAdd::optDist_Click(int index)
{
    txtDist->setEnabled(index == 1);
    if (index == 1) {
        if (ValText(txtDist->text()) != 0)
            EventDistance = distanceFromBox();
        else
            txtDist->setFocus();
    } else {
        EventDistance = index;
    }
    // Skipped while loading, so that filling the form doesn't alter the event just read from the
    // row, and skipped for relays, whose event comes from the kind options.
    if (!IsLoading && (*SSOI_R)(0)->isChecked())
        SetEventOption(this, index);
}

void frmStanAdd::txtDist_Change()
{
    if (IsLoading)
        return;
    // The message does not reject the entry. The text stays in the box and its rounded value is
    // still stored below.
    if (!(*SSOptEvent)(kEventMileRun)->isChecked() && txtDist->text().contains(QLatin1Char('.')))
        ui::MsgBox(GetLocalText(1798, "You can only use decimal points in distances for the Mile event."), ui::vbOKOnly,
                   QString(), this);
    EventDistance = distanceFromBox();
}

// ShowAgeRange works on doubles by reference and may adjust them, so the fields are copied out and
// then written back as whole numbers.
void frmStanAdd::txtAge_Change(int index)
{
    double low = LowAge;
    double high = HighAge;
    ShowAgeRange(this, index, low, high);
    LowAge = int(low);
    HighAge = int(high);
}

void frmStanAdd::cboDivision_Change()
{
    if (IsLoading)
        return;
    const int index = cboDivision->listIndex();
    // Entry 0 counts as no choice, just like -1 for an empty selection, and puts the range back to
    // all ages.
    if (index <= 0) {
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("99"));
        BracketCode = 0;
    } else if (gStdAgeGroups == QLatin1String("D")) {
        // Column 0 of a bracket row is its code, and columns 2 and 3 are its ages. A row with 3,
        // 11 and 12 in those columns gives bracket 3 for ages 11 to 12.
        const QString row = cboDivision->row(index);
        txtAge[0]->setText(ListItem(row, 2));
        txtAge[1]->setText(ListItem(row, 3));
        BracketCode = int(ValText(ListItem(row, 0)));
    }
}

// Reads the ages from the boxes afresh, then stops at the first failed check, shows its message
// and returns false. Equal ages pass, so a standard for ages 10 to 10 is accepted.
bool frmStanAdd::StandardOK()
{
    LowAge = int(ValText(txtAge[0]->text()));
    HighAge = int(ValText(txtAge[1]->text()));
    auto refuse = [this](int id, const char* text) {
        ui::MsgBox(GetLocalText(id, text), ui::vbOKOnly, QString(), this);
        return false;
    };
    if (LowAge > HighAge)
        return refuse(1768, "High Age must be greater than Low Age.");
    if (SSOSex->value() < 0)
        return refuse(2758, "Please select a Gender");
    // By now Low Age is not above High Age, so a high of 0 means both are 0, as when the boxes are
    // blank. isHidden is true just for a box hidden on purpose, which exempts the division mode.
    if (!txtAge[1]->isHidden() && HighAge == 0)
        return refuse(1770, "Please set the Age Group.");
    // Distance is required for event codes below kEventHighJump and for relays; the remaining
    // events may be saved with 0.
    if (EventDistance == 0 && (EventCode < kEventHighJump || IsRelayEvent(EventCode)))
        return refuse(2759, "Please select a Distance for the Standard.");
    if (EventCode == -1)
        return refuse(2760, "Please select an Event for the Standard.");
    if (SexCode.isEmpty())
        return refuse(2761, "Please select a sex for the standard.");
    return true;
}

// Finds the code of a division by its abbreviation among the entries of type 4; the first match
// wins, and 0 means none was found.
int frmStanAdd::GetGroupCode(const QString& abbr)
{
    for (size_t i = 0; i + 1 < gCodes.size(); ++i)
        if (gCodes[i].Type == 4 && gCodes[i].Abbr == abbr)
            return int(gCodes[i].Code);
    return 0;
}

// Returns false when the standard already exists or the edited row can't be found, and nothing is
// written then. StandardOK must have passed first, as the fields are not checked again here.
bool frmStanAdd::save()
{
    frmstanadd::StandardKey key;
    // A mile run is stored as English whatever the measurement option says.
    key.unit = (*optMeasure)(1)->isChecked() || EventCode == kEventMileRun ? QStringLiteral("E") : QStringLiteral("M");
    key.note = txtSpec->text().trimmed();
    key.sex = SexCode;
    key.event = EventCode;
    key.distance = EventDistance;
    key.iR = IRCode;
    const QString table = db::BracketName(gCurrentStandard);
    QString where;
    db::Params params;
    // The key and the WHERE clause are built side by side and must describe the same standard,
    // with parameters added in the order of their question marks. In division mode with no
    // division chosen, the ages identify the standard, normally 0 and 99.
    if (gStdAgeGroups == QLatin1String("D")) {
        key.agePart = QStringLiteral("D");
        key.bracket = BracketCode;
        where = QStringLiteral("Bracket=?");
        params.add(db::Variant(BracketCode));
    } else if (gStdAgeGroups != QLatin1String("A") && cboDivision->listIndex() > 0) {
        key.agePart = QStringLiteral("O");
        key.division = cboDivision->value();
        where = QStringLiteral("Nz(Division,'')=?");
        params.add(db::Variant(key.division));
    } else {
        key.agePart = QStringLiteral("A");
        key.low = LowAge;
        key.high = HighAge;
        where = QStringLiteral("Lo_Age=? AND Hi_Age=?");
        params.add(db::Variant(LowAge)).add(db::Variant(HighAge));
    }
    where += QStringLiteral(" AND Sex=? AND Event=? AND English=? AND Distance=? AND I_R=? AND Nz(Ev_Spec,'')=?");
    // clang-format off
    params.add(db::Variant(key.sex)).add(db::Variant(key.event)).add(db::Variant(key.unit)).add(db::Variant(key.distance))
        .add(db::Variant(key.iR)).add(db::Variant(key.note));
    // clang-format on

    qint32 editedStd = 0;
    if (ForEdit) {
        if (!browser_->toCurrentRow())
            return false;
        editedStd = qint32(browser_->DataStandards().Value(QStringLiteral("Std")).nzLong());
    }
    // A standard the set holds already counts, whatever rows the window's filters show.
    db::Recordset same = gDb.OpenRecordset(QStringLiteral("SELECT Std FROM ") + table + QStringLiteral(" WHERE ") + where,
                                           db::dbOpenSnapshot, 0, params);
    // An edited standard finds itself when its key is unchanged, so its own Std is passed over.
    // Editing Std 7, a result of just 7 is fine, while 7 and 12 is refused.
    for (; !same.Eof(); same.MoveNext())
        if (!ForEdit || qint32(same.Value(0).nzLong()) != editedStd) {
            same.Close();
            ui::MsgBox(GetLocalText(2762, "That times standard already exists."), ui::vbOKOnly, QString(), this);
            return false;
        }
    same.Close();

    db::Recordset row;
    if (ForEdit) {
        // The row is fetched by Std straight from the table, so the write does not go through the
        // recordset behind the browser's grid.
        row = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Std=?"), db::dbOpenDynaset, 0,
                                db::Params{db::Variant(editedStd)});
        if (row.Eof()) {
            row.Close();
            return false;
        }
        row.Edit();
    } else {
        row = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table, db::dbOpenDynaset);
        row.AddNew();
    }
    row.SetValue(QStringLiteral("Bracket"), BracketCode);
    row.SetValue(QStringLiteral("Lo_Age"), LowAge);
    row.SetValue(QStringLiteral("Hi_Age"), HighAge);
    row.SetValue(QStringLiteral("Distance"), EventDistance);
    row.SetValue(QStringLiteral("Event"), EventCode);
    row.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
    row.SetValue(QStringLiteral("Sex"), SexCode);
    row.SetValue(QStringLiteral("I_R"), QString((*SSOI_R)(0)->isChecked() ? kKindIndividual : kKindRelay));
    row.SetValue(QStringLiteral("English"), key.unit);
    if (gStdAgeGroups != QLatin1String("A") && gStdAgeGroups != QLatin1String("D")) {
        const QString division = cboDivision->listIndex() > 0 ? cboDivision->value() : QString();
        row.SetValue(QStringLiteral("Division"), division);
        // Replaces the Bracket value set above: in division mode the column holds the code of the
        // division, or 0 when the division has none.
        row.SetValue(QStringLiteral("Bracket"), GetGroupCode(division));
    }
    row.Update();
    row.Close();
    // Clearing the form resets fields such as EventDistance, so it has to come after the row is
    // written. The key is a separate copy and can still be used to find the row.
    ClearForm();
    browser_->LoadGrid();
    // The result is ignored on purpose of the flow: the browser's filters may hide the saved
    // standard, and the save has succeeded all the same.
    browser_->moveToRow([&key](const db::Recordset& r) { return key.fits(r); });
    return true;
}

void frmStanAdd::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // A refused edit closes the dialog, while a refused addition leaves it open for correction.
    if (!StandardOK()) {
        if (ForEdit)
            reject();
        return;
    }
    // done becomes true just for a successful edit, which closes the dialog. After a successful
    // addition it stays open for the next standard, as it does when save returns false. A step
    // that fails with an error closes it as cancelled.
    bool done = false;
    if (!RunHandledStep([&] { done = save() && ForEdit; }, ReportFailureAs(QStringLiteral("frmStanAdd.cmdSave_Click"))))
        reject();
    else if (done)
        accept();
}

// Readies the form for another standard. The former IsLoading value is put back at the end, so a
// call made during loading would not switch the handlers on early.
void frmStanAdd::ClearForm()
{
    const bool loading = IsLoading;
    IsLoading = true;
    txtDist->clear();
    // A custom distance goes with its box; a chosen distance option keeps its distance.
    const int option = optDist->value();
    // With option 400 selected the distance stays 400 for the next entry; with option 1, or none
    // selected, it becomes 0 and StandardOK asks for it where the event needs one.
    EventDistance = option >= 0 && option != 1 ? option : 0;
    ClearEventOption(SSOSex, 0);
    ClearEventOption(SSOSex, 1);
    lblAge->clear();
    txtSpec->clear();
    // The codes between kEventWeightThrow and kEventDecathlon are left out of the clearing.
    for (int code = kEventDash; code <= kEventWeightPentathlon; ++code)
        if (code <= kEventWeightThrow || code >= kEventDecathlon)
            ClearEventOption(SSOptEvent, code);
    // The age boxes keep their text, and StandardOK reads them again before the next save, so
    // these values serve just until then.
    LowAge = 0;
    HighAge = 99;
    IsLoading = loading;
}

} // namespace ks
