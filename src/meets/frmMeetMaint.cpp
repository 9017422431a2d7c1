/*
 * Runs the dialog in which a meet is typed in or changed, working on the MEET table through the
 * recordset meets_. The constructor builds the controls, opens the table and, for an edit, seeks
 * the record numbered gCurrentMeet, which LoadFields then copies into the controls. OK leads to
 * SaveMeet, which checks the input, looks for a duplicate, writes the record and puts its number
 * back into gCurrentMeet, where the calling window finds it. Positions in combos and option groups
 * are turned into one-letter codes on saving and back on loading, so the two methods must agree. A
 * failed start only sets closeAtActivation_, and the dialog closes itself once it is shown.
 */
#include "base/HandledStep.h"
#include "meets/frmMeetMaint.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace frmMeetMaintLocal {

// An empty or unfinished date box is stored as Null, which ShowDate turns back into an empty box
// on the next load.
db::Variant DateOrNull(const ui::DateCombo* box)
{
    return box->isDate() ? db::Variant(box->date()) : db::Variant::null();
}

// The type is tested as well as emptiness, so a field that holds something other than a date
// clears the box instead of being converted.
void ShowDate(ui::DateCombo* box, const db::Variant& v)
{
    if (!v.isNullOrEmpty() && v.type() == db::VarType::Date)
        box->setDate(v.toDate());
    else
        box->clear();
}

} // namespace frmMeetMaintLocal

using namespace frmMeetMaintLocal;

// The order matters: controls first, then captions, then the table and the combo rows, and the
// record last, because LoadFields selects rows that must already exist.
frmMeetMaint::frmMeetMaint(bool forEdit, QWidget* parent) : ui::Dialog(parent), ForEdit(forEdit)
{
    setWindowTitle(QStringLiteral("Meet Maintenance"));
    auto* outer = new QVBoxLayout(this);
    // The object name given here corresponds to a name and index in the table of LoadFormStrings,
    // for example lblCombo(0) to the entry lblCombo, 0. The two have to be changed together or the
    // label keeps its built-in English text.
    auto label = [this](QFormLayout* f, const QString& name, const char* text, QWidget* w) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(name);
        f->addRow(l, w);
    };

    QGroupBox* info = ui::MakeFrame(this, QStringLiteral("SSFrame5"), "Meet Information");
    auto* fi = new QFormLayout(info);
    txtName = ui::MakeLine(this, QStringLiteral("txtName"), 50);
    label(fi, QStringLiteral("lblCombo(0)"), "Meet Name:", txtName);
    CSCboMeetKind = new ui::MultiColumnCombo(this, QStringLiteral("CSCboMeetKind"));
    label(fi, QStringLiteral("lblCombo(2)"), "Meet Kind:", CSCboMeetKind);
    CSCboMeetType = new ui::MultiColumnCombo(this, QStringLiteral("CSCboMeetType"));
    label(fi, QStringLiteral("LabelArray(0)"), "Meet Type:", CSCboMeetType);
    cboMeetAge = new QComboBox(this);
    cboMeetAge->setObjectName(QStringLiteral("cboMeetAge"));
    // The position is what gets translated: 0, 1 and 2 are stored as A, D and O by SaveMeet and
    // read back the same way by LoadFields. A new item in between would shift the stored meaning.
    cboMeetAge->addItems({QStringLiteral("Age Group"), QStringLiteral("Age Division"), QStringLiteral("Open")});
    label(fi, QStringLiteral("LabelArray(1)"), "Event Age Grouping:", cboMeetAge);
    auto* venue = new QWidget(this);
    auto* vl = new QHBoxLayout(venue);
    vl->setContentsMargins(0, 0, 0, 0);
    // Button 0 is stored as O and button 1 as I, so the order of the two captions is part of the
    // data format.
    OptInOut = ui::MakeOptions(this, QStringLiteral("OptInOut"), {"Outdoors", "Indoors"}, vl);
    chkEnforce = ui::MakeCheck(this, "chkEnforce", "Enforce Qualifying Marks");
    vl->addWidget(chkEnforce);
    fi->addRow(venue);
    txtLocation = ui::MakeLine(this, QStringLiteral("txtLocation"), 45);
    label(fi, QStringLiteral("lblCombo(6)"), "Location:", txtLocation);
    txtRemarks = ui::MakeLine(this, QStringLiteral("txtRemarks"), 50);
    label(fi, QStringLiteral("lblCombo(9)"), "Remarks:", txtRemarks);
    outer->addWidget(info);

    auto* middle = new QHBoxLayout;
    QGroupBox* dates = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Dates");
    auto* fd = new QFormLayout(dates);
    const char* const dateLabels[5][2] = {{"lblCombo(1)", "Start Date:"},
                                          {"lblCombo(3)", "End Date:"},
                                          {"lblCombo(4)", "Age-up Date:"},
                                          {"lblCombo(5)", "Use Marks Since:"},
                                          {"lblCombo(20)", "Meet Host Entry Deadline:"}};
    // The index runs through start, end, age-up, since and deadline, and the rest of the class
    // addresses the boxes by these numbers. At 3 the check box is added first, so it stands above
    // the date it switches on.
    for (int i = 0; i < 5; ++i) {
        SSDateCbo[size_t(i)] = new ui::DateCombo(this, ui::ArrayName(QStringLiteral("SSDateCbo"), i));
        if (i == 3) {
            SSChkSince = ui::MakeCheck(this, "SSChkSince", "Use Since Date");
            fd->addRow(SSChkSince);
        }
        label(fd, QString::fromLatin1(dateLabels[i][0]), dateLabels[i][1], SSDateCbo[size_t(i)]);
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time the box loses its focus.
        connect(SSDateCbo[size_t(i)], &ui::DateCombo::LostFocus, this, [this, i] { SSDateCbo_LostFocus(i); });
    }
    // The since date starts locked and is opened by its check box, either by a click or by
    // LoadFields when the record holds a date.
    SSDateCbo[3]->setEnabled(false);
    middle->addWidget(dates);

    QGroupBox* maxima = ui::MakeFrame(this, QStringLiteral("SSFrame6"), "Maximum Entries");
    auto* fm = new QFormLayout(maxima);
    // Index 2 is not used in this control array: the boxes are 0, 1 and 3, so loops over them must
    // name the three numbers instead of counting up to 3.
    const std::pair<int, const char*> maxLabels[3] = {{0, "Maximum Running Events per Athlete:"},
                                                      {1, "Maximum Field Events per Athlete:"},
                                                      {3, "Max Combined Entries per Athlete:"}};
    const char* const maxNames[3] = {"lblCombo(8)", "lblCombo(7)", "lblCombo(14)"};
    for (int k = 0; k < 3; ++k) {
        const int i = maxLabels[k].first;
        QLineEdit* e = ui::MakeLine(this, ui::ArrayName(QStringLiteral("txtMaxEntries"), i), 3);
        txtMaxEntries.add(i, e);
        if (i == 3) {
            auto* orLabel = new QLabel(QStringLiteral("or"), this);
            orLabel->setObjectName(QStringLiteral("lblMeet(1)"));
            fm->addRow(orLabel);
        }
        label(fm, QString::fromLatin1(maxNames[k]), maxLabels[k].second, e);
        // The handler looks at the three boxes together, whichever one changed, so the index
        // passed on is ignored there.
        connect(e, &QLineEdit::textChanged, this, [this, i] { txtMaxEntries_Change(i); });
    }
    middle->addWidget(maxima);
    outer->addLayout(middle);

    auto* lower = new QHBoxLayout;
    QGroupBox* fees = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Entry Fees");
    auto* ff = new QFormLayout(fees);
    const char* const feeLabels[4][2] = {{"lblCombo(10)", "Individual Events:"},
                                         {"lblCombo(11)", "Relay Events:"},
                                         {"lblCombo(12)", "Athlete Surcharge:"},
                                         {"lblCombo(17)", "Team Surcharge:"}};
    for (int i = 0; i < 4; ++i) {
        MaskEdFee[size_t(i)] = new ui::CurrencyEdit(this, ui::ArrayName(QStringLiteral("MaskEdFee"), i));
        label(ff, QString::fromLatin1(feeLabels[i][0]), feeLabels[i][1], MaskEdFee[size_t(i)]);
    }
    auto* feeButtons = new QHBoxLayout;
    // Button 0 belongs to the individual fee and button 1 to the relay fee, matching the first two
    // boxes of MaskEdFee, which cmdUpdateFee_Click reads with the same index.
    ui::MakeButtons(
        this, QStringLiteral("cmdUpdateFee"), {"Update Ind Fees", "Update Rel Fees"}, feeButtons,
        [this](int i) { cmdUpdateFee_Click(i); }, [this](int i, QPushButton* b) { cmdUpdateFee[size_t(i)] = b; });
    ff->addRow(feeButtons);
    lower->addWidget(fees);
    QGroupBox* perf = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Meet Performance");
    auto* fp = new QFormLayout(perf);
    const char* const finishLabels[4][2] = {{"lblCombo(15)", "Team Finish (Place)"},
                                            {"lblCombo(16)", "Number of Teams"},
                                            {"lblCombo(18)", "Men Finish "},
                                            {"lblCombo(19)", "Women Finish "}};
    for (int i = 0; i < 4; ++i) {
        txtFinish[size_t(i)] = ui::MakeLine(this, ui::ArrayName(QStringLiteral("txtFinish"), i), 4);
        label(fp, QString::fromLatin1(finishLabels[i][0]), finishLabels[i][1], txtFinish[size_t(i)]);
    }
    lower->addWidget(perf);
    outer->addLayout(lower);

    ui::AddButtonRow(
        this, outer, QStringLiteral("SSComSave"), {"&OK", "&Cancel"}, [this](int i) { SSComSave_Click(i); },
        [this](int i, QPushButton* b) { SSComSave[size_t(i)] = b; });
    connect(SSChkSince, &QCheckBox::clicked, this, [this] { SSChkSince_Click(); });

    // Loading.
    formLoad(QStringLiteral("frmMeetMaint"));
    // The table is opened as a table-type recordset because Seek on a named index, used here and
    // in SaveMeet, needs that type in the DAO model. The result is kept in opened, since the
    // combos are still to be filled before the constructor gives up.
    const bool opened = RunHandledStep([this] { meets_ = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable); },
                                       ReportFailureAs(QStringLiteral("frmMeetMaint.Form_Load")));
    LoadMeetTypeCombo(this);
    // An empty type list still gets one blank row, so that selecting row 0 below has something to
    // select.
    if (CSCboMeetType->count() == 0)
        CSCboMeetType->addRow(QString());
    // Row 0 stands for no type chosen: SaveMeet writes MType only for a later row.
    CSCboMeetType->setListIndex(0);
    // The three rows are added in the order that SaveMeet translates to T, C and R, and LoadFields
    // selects them by the same positions.
    CSCboMeetKind->addRow(GetLocalText(2150, QStringLiteral("T&F;Track and Field")));
    CSCboMeetKind->addRow(GetLocalText(2151, QStringLiteral("CC;Cross Country")));
    CSCboMeetKind->addRow(GetLocalText(2152, QStringLiteral("RR;Road Race")));
    CSCboMeetKind->setListIndex(0);
    // The fee buttons change events already stored under gCurrentMeet. While a meet is being added
    // that number still belongs to another meet, so they stay disabled.
    cmdUpdateFee[0]->setEnabled(ForEdit);
    cmdUpdateFee[1]->setEnabled(ForEdit);
    if (!opened) {
        // A dialog cannot be rejected usefully inside its constructor, because the modal loop has
        // not started yet. The flag leaves the closing to showEvent.
        closeAtActivation_ = true;
        return;
    }
    if (ForEdit) {
        // Seek compares against the index chosen last, so ZID has to be set before the meet number
        // is looked up.
        meets_.SetIndex(QStringLiteral("ZID"));
        meets_.Seek(QStringLiteral("="), db::Variant(gCurrentMeet));
        if (meets_.NoMatch()) {
            ui::MsgBox(GetLocalText(2153, QStringLiteral("Error trying to find Meet record.")), ui::vbOKOnly, QString(), this);
            closeAtActivation_ = true;
        } else {
            LoadFields();
        }
    } else {
        // Any option other than A or D falls to 2, the Open entry, as it does for stored records
        // in LoadFields.
        const int grouping = gOptAgeGrouping == QLatin1String("A") ? 0 : gOptAgeGrouping == QLatin1String("D") ? 1 : 2;
        cboMeetAge->setCurrentIndex(grouping);
        // The age-up date is proposed from the options only when meets are grouped by age group,
        // the option is on and a real date is set; gNoDate counts as no date.
        if (grouping == 0 && gOptMtAgeUp && gOptMtDate.isValid() && gOptMtDate != gNoDate)
            SSDateCbo[2]->setDate(gOptMtDate);
    }
}

frmMeetMaint::~frmMeetMaint()
{
    // Covers a dialog that is destroyed without having passed through done. After a normal end the
    // table has been closed there already, so Close is called a second time here.
    meets_.Close();
}

void frmMeetMaint::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Built once and shared by later dialogs, since it is static. An index of -1 marks a control
    // that is not part of an array; the last number is the number of the text.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 467},
        {QStringLiteral("SSFrame5"), -1, P::Caption, 477},
        {QStringLiteral("lblCombo"), 0, P::Caption, 481},
        {QStringLiteral("lblCombo"), 2, P::Caption, 273},
        {QStringLiteral("LabelArray"), 0, P::Caption, 272},
        {QStringLiteral("LabelArray"), 1, P::Caption, 339},
        {QStringLiteral("OptInOut"), 0, P::Caption, 260},
        {QStringLiteral("OptInOut"), 1, P::Caption, 261},
        {QStringLiteral("chkEnforce"), -1, P::Caption, 478},
        {QStringLiteral("lblCombo"), 6, P::Caption, 480},
        {QStringLiteral("lblCombo"), 9, P::Caption, 479},
        {QStringLiteral("SSFrame3"), -1, P::Caption, 482},
        {QStringLiteral("lblCombo"), 1, P::Caption, 485},
        {QStringLiteral("lblCombo"), 3, P::Caption, 486},
        {QStringLiteral("lblCombo"), 4, P::Caption, 483},
        {QStringLiteral("SSChkSince"), -1, P::Caption, 259},
        {QStringLiteral("lblCombo"), 5, P::Caption, 484},
        {QStringLiteral("SSFrame6"), -1, P::Caption, 471},
        {QStringLiteral("lblCombo"), 8, P::Caption, 474},
        {QStringLiteral("lblCombo"), 7, P::Caption, 472},
        {QStringLiteral("lblMeet"), 1, P::Caption, 473},
        {QStringLiteral("lblCombo"), 14, P::Caption, 476},
        {QStringLiteral("SSFrame1"), -1, P::Caption, 487},
        {QStringLiteral("lblCombo"), 10, P::Caption, 493},
        {QStringLiteral("lblCombo"), 11, P::Caption, 492},
        {QStringLiteral("lblCombo"), 12, P::Caption, 491},
        {QStringLiteral("lblCombo"), 17, P::Caption, 490},
        {QStringLiteral("cmdUpdateFee"), 0, P::Caption, 488},
        {QStringLiteral("cmdUpdateFee"), 1, P::Caption, 489},
        {QStringLiteral("SSFrame2"), -1, P::Caption, 468},
        {QStringLiteral("lblCombo"), 15, P::Caption, 470},
        {QStringLiteral("lblCombo"), 16, P::Caption, 469},
        {QStringLiteral("lblCombo"), 18, P::Caption, 6385},
        {QStringLiteral("lblCombo"), 19, P::Caption, 6384},
        {QStringLiteral("SSComSave"), 0, P::Caption, 166},
        {QStringLiteral("SSComSave"), 1, P::Caption, 165},
    };
    ui::ApplyCaptions(this, table);
    // The three names come as one text with a line for each. Unless exactly three parts result,
    // the built-in names stay. Trimming removes the carriage return that a text with Windows line
    // ends leaves behind, and setItemText keeps the positions the stored codes depend on.
    const QStringList groupings = GetLocalText(1305, QStringLiteral("Age Group\nAge Division\nOpen")).split(QLatin1Char('\n'));
    if (groupings.size() == 3 && cboMeetAge)
        for (int i = 0; i < 3; ++i)
            cboMeetAge->setItemText(i, groupings[i].trimmed());
}

void frmMeetMaint::showEvent(QShowEvent* e)
{
    // The base class finishes showing first; the zero timer then rejects from the event loop, when
    // the dialog is really open and can end in the normal way.
    ui::Dialog::showEvent(e);
    if (closeAtActivation_)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void frmMeetMaint::done(int r)
{
    // Qt sends accept and reject through done, so this one place closes the table for either
    // ending, and it does so before the caller continues with its own list.
    meets_.Close();
    ui::Dialog::done(r);
}

// Copies the record that Seek has made current into the controls. The steps are chained with &&,
// so the first one whose handler says not to go on stops the rest, and the dialog then closes
// instead of showing a half-filled record that could be saved.
void frmMeetMaint::LoadFields()
{
    auto field = [this](const char* name) { return meets_.Value(QLatin1String(name)); };
    auto step = [](const std::function<void()>& f) {
        return RunHandledStep(f, ReportFailureAs(QStringLiteral("frmMeetMaint.LoadFields")));
    };
    const bool ok = step([&] {
                        const QString kind = field("Meet_Kind").nzString();
                        // A kind that is neither cross country nor road, including Null, is shown
                        // as track and field.
                        CSCboMeetKind->setListIndex(kind == kMeetKindCross ? 1 : kind == kMeetKindRoad ? 2 : 0);
                    })
                    && step([&] {
                           const QString type = field("MType").nzString().trimmed();
                           // A stored type that the list no longer offers cannot be selected, and
                           // the combo then falls back to row 0.
                           if (type.isEmpty() || !CSCboMeetType->trySetValueText(type))
                               CSCboMeetType->setListIndex(0);
                       })
                    && step([&] {
                           txtName->setText(field("MName").nzString());
                           txtLocation->setText(field("Location").nzString());
                           txtRemarks->setText(field("Remarks").nzString());
                       })
                    && step([&] {
                           // With the handler active, a record holding 4 running events and 6
                           // combined would lose the 6: the running box is above zero, so
                           // txtMaxEntries_Change would clear the combined box as soon as it was
                           // filled.
                           clearingMaxima_ = true; // the stored maxima are shown as they are
                           txtMaxEntries(0)->setText(QString::number(field("MaxRunEnt").nzLong()));
                           txtMaxEntries(1)->setText(QString::number(field("MaxFldEnt").nzLong()));
                           txtMaxEntries(3)->setText(QString::number(field("MaxEnt").nzLong()));
                           clearingMaxima_ = false;
                           // The field names follow the order of the txtFinish boxes, and the fee
                           // names below that of MaskEdFee. SaveMeet holds the same two lists, and
                           // both sides must keep one order.
                           const char* const finish[4] = {"MEET_Place", "Teams_In", "MEET_PLACE_MEN", "MEET_PLACE_WOMEN"};
                           for (int i = 0; i < 4; ++i)
                               txtFinish[size_t(i)]->setText(QString::number(field(finish[i]).nzLong()));
                           const char* const fees[4] = {"IndCharge", "RelCharge", "Surcharge", "TeamSurcharge"};
                           for (int i = 0; i < 4; ++i)
                               MaskEdFee[size_t(i)]->setValue(field(fees[i]).nzDouble());
                       })
                    && step([&] {
                           chkEnforce->setChecked(field("EnforceQualifying").nzBool());
                           const QString venue = field("Out_Door").nzString();
                           if (venue == QLatin1String("O"))
                               ui::ShowOption(OptInOut, 0);
                           else if (venue == QLatin1String("I"))
                               ui::ShowOption(OptInOut, 1);
                           else
                               ui::ClearOptions(OptInOut);
                       })
                    && step([&] {
                           const db::Variant start = field("Start");
                           if (!start.isNullOrEmpty() && start.type() == db::VarType::Date)
                               SSDateCbo[0]->setDate(start.toDate());
                           ShowDate(SSDateCbo[1], field("End"));
                           ShowDate(SSDateCbo[2], field("AgeUp"));
                           // There is no separate field for the check box: a stored date means it
                           // was ticked, and Null means it was not.
                           const db::Variant since = field("Since");
                           if (!since.isNullOrEmpty() && since.type() == db::VarType::Date) {
                               SSDateCbo[3]->setDate(since.toDate());
                               SSChkSince->setChecked(true);
                               // Setting the check mark from code does not emit clicked, so
                               // SSChkSince_Click does not run and the box has to be enabled here.
                               SSDateCbo[3]->setEnabled(true);
                           } else {
                               SSDateCbo[3]->clear();
                           }
                           ShowDate(SSDateCbo[4], field("DeadLine"));
                       })
                    && step([&] {
                           const QString g = field("AgeGroups").nzString();
                           cboMeetAge->setCurrentIndex(g == QLatin1String("A") ? 0 : g == QLatin1String("D") ? 1 : 2);
                       });
    if (!ok)
        closeAtActivation_ = true;
}

// Prepares the open dialog for the next meet after one was added. Venue and age grouping are not
// reset, so they carry over from the meet just saved.
void frmMeetMaint::ClearForm()
{
    CSCboMeetKind->setListIndex(0);
    CSCboMeetType->setListIndex(0);
    txtName->clear();
    txtLocation->clear();
    txtRemarks->clear();
    for (int i : {0, 1, 3})
        txtMaxEntries(i)->clear();
    for (QLineEdit* e : txtFinish)
        e->clear();
    for (ui::CurrencyEdit* e : MaskEdFee)
        e->setValue(0);
    for (ui::DateCombo* d : SSDateCbo)
        d->clear();
    txtName->setFocus();
}

void frmMeetMaint::SSChkSince_Click()
{
    SSDateCbo[3]->setEnabled(SSChkSince->isChecked());
}

// Proposes dates while a meet is being added, and only into boxes that hold none. With a start of
// 12 May, end and age-up both become 12 May; changing the end to 13 May afterwards leaves age-up
// alone, since it is filled by then. The second branch serves an end date entered before any start
// date. An edit never has its stored dates filled in this way.
void frmMeetMaint::SSDateCbo_LostFocus(int index)
{
    if (ForEdit)
        return;
    if (index == 0 && SSDateCbo[0]->isDate()) {
        if (!SSDateCbo[1]->isDate())
            SSDateCbo[1]->setDate(SSDateCbo[0]->date());
        if (!SSDateCbo[2]->isDate())
            SSDateCbo[2]->setDate(SSDateCbo[0]->date());
    } else if (index == 1 && SSDateCbo[1]->isDate() && !SSDateCbo[2]->isDate()) {
        SSDateCbo[2]->setDate(SSDateCbo[1]->date());
    }
}

// Keeps the two ways of limiting entries apart: running and field limits on one side, a combined
// limit on the other. The first side wins, so with 2 in running, typing 3 into combined empties
// combined again; to change over, running and field have to be emptied or set to 0 first.
void frmMeetMaint::txtMaxEntries_Change(int)
{
    if (clearingMaxima_)
        return;
    // clear() emits textChanged as well, which would call this handler again in the middle of its
    // work; the flag makes those nested calls return at once.
    clearingMaxima_ = true;
    if (ValText(txtMaxEntries(0)->text()) > 0 || ValText(txtMaxEntries(1)->text()) > 0) {
        txtMaxEntries(3)->clear();
    } else if (ValText(txtMaxEntries(3)->text()) > 0) {
        txtMaxEntries(0)->clear();
        txtMaxEntries(1)->clear();
    }
    clearingMaxima_ = false;
}

// Returns true only after the record has been written. False means either that the user was told
// what to correct, with the dialog still open, or that a failure has closed it.
bool frmMeetMaint::SaveMeet()
{
    const QString name = txtName->text().trimmed();
    // Shows the message, moves the focus if a control is given and returns false, so a check can
    // refuse and leave in one statement.
    auto refuse = [this](const QString& text, QWidget* focus) {
        ui::MsgBox(text, ui::vbOKOnly, QString(), this);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (name.isEmpty())
        return refuse(GetLocalText(2154, QStringLiteral("Meet Name is required.")), txtName);
    if (!SSDateCbo[0]->isDate())
        return refuse(GetLocalText(2155, QStringLiteral("Start Date is required.")), SSDateCbo[0]);
    const QDate start = SSDateCbo[0]->date();
    // The deadline may fall on the start day itself: for a start of 10 May, a deadline of 10 May
    // gives 0 days and passes, while 11 May gives 1 and is refused.
    if (SSDateCbo[4]->isDate() && start.daysTo(SSDateCbo[4]->date()) > 0)
        return refuse(QStringLiteral("The Entry Deadline date can not be after the Start Date."), nullptr);
    if (SSChkSince->isChecked() && !SSDateCbo[3]->isDate())
        return refuse(GetLocalText(2156, QStringLiteral("Invalid Since Date")), SSDateCbo[3]);
    // Place 3 of 8 teams passes. Place 2 with 0 teams is refused, so a place can be stored only
    // together with the number of teams.
    if (ValText(txtFinish[0]->text()) > ValText(txtFinish[1]->text()))
        return refuse(GetLocalText(2157, QStringLiteral("Finish place must be less than or equal to the number of teams.")),
                      nullptr);

    bool saved = false;
    const bool goOn = RunHandledStep(
        [&] {
            // A meet is identified by its name and start date together, so the same name may be
            // used again on another day.
            meets_.SetIndex(QStringLiteral("NAME"));
            meets_.Seek(QStringLiteral("="), db::Variant(name), db::Variant(start));
            // When editing, the search normally finds the meet's own record if name and date were
            // not changed. Comparing the meet numbers keeps that from counting as a duplicate.
            if (!meets_.NoMatch() && (!ForEdit || qint32(meets_.Value(QStringLiteral("Meet")).nzLong()) != gCurrentMeet)) {
                refuse(GetLocalText(2158, QStringLiteral("There is already a meet named '")) + name + QStringLiteral("'")
                           + GetLocalText(2159, QStringLiteral(" with a start date of "))
                           + QLocale(QLocale::English).toString(start, QStringLiteral("MMM dd, yyyy")) + QStringLiteral("\r")
                           + GetLocalText(
                               2161, QStringLiteral("Duplicates are not allowed so please change the meet name or start date.")),
                       nullptr);
                // Leaves only this step. It ends normally with saved still false, so the dialog
                // stays open for a correction.
                return;
            }
            // The duplicate search has changed both the index and the current record. The meet
            // must be sought again by number before Edit, or the changes would go to whatever
            // record the search stopped at.
            if (ForEdit) {
                meets_.SetIndex(QStringLiteral("ZID"));
                meets_.Seek(QStringLiteral("="), db::Variant(gCurrentMeet));
                meets_.Edit();
            } else {
                meets_.AddNew();
            }
            const char* const kinds[3] = {"T", "C", "R"};
            // The bound turns a combo without a selection, index -1, into 0 and so into T, instead
            // of reading before the array.
            meets_.SetValue(QStringLiteral("Meet_Kind"), QString::fromLatin1(kinds[qBound(0, CSCboMeetKind->listIndex(), 2)]));
            if (CSCboMeetType->listIndex() > 0)
                meets_.SetValue(QStringLiteral("MType"), CSCboMeetType->value());
            meets_.SetValue(QStringLiteral("Location"), txtLocation->text());
            meets_.SetValue(QStringLiteral("MName"), name);
            meets_.SetValue(QStringLiteral("Remarks"), txtRemarks->text());
            meets_.SetValue(QStringLiteral("MaxRunEnt"), db::Variant::fromInteger(int(ValText(txtMaxEntries(0)->text()))));
            meets_.SetValue(QStringLiteral("MaxFldEnt"), db::Variant::fromInteger(int(ValText(txtMaxEntries(1)->text()))));
            meets_.SetValue(QStringLiteral("MaxEnt"), db::Variant::fromInteger(int(ValText(txtMaxEntries(3)->text()))));
            const char* const fees[4] = {"IndCharge", "RelCharge", "Surcharge", "TeamSurcharge"};
            for (int i = 0; i < 4; ++i)
                meets_.SetValue(QLatin1String(fees[i]), db::Variant::fromSingle(MaskEdFee[size_t(i)]->value()));
            const char* const finish[4] = {"MEET_Place", "Teams_In", "MEET_PLACE_MEN", "MEET_PLACE_WOMEN"};
            for (int i = 0; i < 4; ++i)
                meets_.SetValue(QLatin1String(finish[i]), db::Variant::fromInteger(int(ValText(txtFinish[size_t(i)]->text()))));
            const char* const groupings[3] = {"A", "D", "O"};
            meets_.SetValue(QStringLiteral("AgeGroups"),
                            QString::fromLatin1(groupings[qBound(0, cboMeetAge->currentIndex(), 2)]));
            meets_.SetValue(QStringLiteral("EnforceQualifying"), chkEnforce->isChecked());
            meets_.SetValue(QStringLiteral("Out_Door"), OptInOut->value() == 1 ? QStringLiteral("I") : QStringLiteral("O"));
            meets_.SetValue(QStringLiteral("Start"), db::Variant(start));
            meets_.SetValue(QStringLiteral("End"), DateOrNull(SSDateCbo[1]));
            meets_.SetValue(QStringLiteral("DeadLine"), DateOrNull(SSDateCbo[4]));
            meets_.SetValue(QStringLiteral("AgeUp"), DateOrNull(SSDateCbo[2]));
            // A date left in the box after the check mark was removed is not stored; Null is what
            // keeps the check box off at the next load.
            meets_.SetValue(QStringLiteral("Since"), SSChkSince->isChecked() ? DateOrNull(SSDateCbo[3]) : db::Variant::null());
            // Read before Update, because in DAO the record just added does not become the current
            // one after Update, and reading later would give the number of another meet. The
            // browser uses gCurrentMeet to find the new row.
            gCurrentMeet = qint32(meets_.Value(QStringLiteral("Meet")).nzLong());
            meets_.Update();
            saved = true;
        },
        ReportFailureAs(QStringLiteral("frmMeetMaint.SaveMeet")));
    // The failure handler decided against going on, so the dialog ends as cancelled.
    if (!goOn) {
        reject();
        return false;
    }
    return saved;
}

void frmMeetMaint::SSComSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (!SaveMeet())
        return;
    // An edit is finished with its one record. Adding goes on with an empty form until Cancel is
    // pressed.
    if (ForEdit)
        accept();
    else
        ClearForm();
}

// Writes the fee in the box to the stored entry events at once, apart from OK and Cancel:
// cancelling the dialog afterwards does not take it back, and the fee in the meet record itself
// changes only through SaveMeet.
void frmMeetMaint::cmdUpdateFee_Click(int index)
{
    const QString question = (index == 0 ? GetLocalText(2147, QStringLiteral("Update all Individual Event Fees to: "))
                                         : GetLocalText(2148, QStringLiteral("Update all Relay Event Fees to: ")))
                             + MaskEdFee[size_t(index)]->text() + QStringLiteral(" ?");
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    RunHandledStep(
        [&] {
            // The values are bound in the order of the question marks: fee, meet, kind.
            // dbFailOnError turns a failed update into an error that reaches the handler, so the
            // count below is shown only after success.
            gDb.Execute(QStringLiteral("UPDATE MTEVENTE SET FEE=? WHERE MEET=? AND I_R=?"), db::dbFailOnError,
                        {db::Variant::fromSingle(MaskEdFee[size_t(index)]->value()), db::Variant(gCurrentMeet),
                         db::Variant(QString(index == 0 ? kKindIndividual : kKindRelay))});
            ui::MsgBox(QString::number(gDb.RecordsAffected()) + GetLocalText(2149, QStringLiteral(" Event Fees updated.")),
                       ui::vbOKOnly, QString(), this);
        },
        ReportFailureOnceAs(QStringLiteral("frmMeetMaint.cmdUpdateFee_Click")));
}

} // namespace ks
