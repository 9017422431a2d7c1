/*
 * Shows the program-wide preferences, kept in one Options row, and writes them back together with
 * the data changes they imply. The constructor builds the groups column by column, fills the
 * combos and calls LoadFields. OK runs SaveOptions: checkOptions validates and asks its questions,
 * readOptions adds the remaining values, writeOptions stores everything in one transaction, and
 * only after the commit does applyOptions update the gOpt globals. Until then those globals hold
 * the old values, and the check and write steps compare against them to see what changed. If hand
 * times were recalculated, all ranks are rebuilt at the end. The loading_ flag keeps the country
 * handler quiet while code, not the user, changes the combos.
 */
#include "setup/frmSystem.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "data/SystemDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "setup/HandTimesAndDashes.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace ks {

namespace {

const QString kSystemSource = QStringLiteral("frmSystem.SaveOptions");

// Members of control arrays are addressed by name and index, so lblTeam with 10 is the label built
// as lblTeam(10). AgeUpDate and SSODate have an entry for index 0 only, because their second
// button has a blank caption beside a date box.
const std::vector<ui::CaptionItem>& SystemCaptions()
{
    using ui::CaptionItem;
    static const std::vector<CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 601},
        {QStringLiteral("SSFrame1"), -1, ui::CaptionProperty::Caption, 632},
        {QStringLiteral("lblTeam"), 10, ui::CaptionProperty::Caption, 202},
        {QStringLiteral("lblTeam"), 7, ui::CaptionProperty::Caption, 200},
        {QStringLiteral("lblTeam"), 5, ui::CaptionProperty::Caption, 199},
        {QStringLiteral("lblTeam"), 6, ui::CaptionProperty::Caption, 201},
        {QStringLiteral("SSFrame2"), -1, ui::CaptionProperty::Caption, 614},
        {QStringLiteral("SSFrame3"), 0, ui::CaptionProperty::Caption, 620},
        {QStringLiteral("SSOSex"), 0, ui::CaptionProperty::Caption, 621},
        {QStringLiteral("SSOSex"), 1, ui::CaptionProperty::Caption, 622},
        {QStringLiteral("SSOSex"), 2, ui::CaptionProperty::Caption, 623},
        {QStringLiteral("SSFrame3"), 5, ui::CaptionProperty::Caption, 624},
        {QStringLiteral("chkShowAges"), -1, ui::CaptionProperty::Caption, 625},
        {QStringLiteral("chkShowBirth"), -1, ui::CaptionProperty::Caption, 626},
        {QStringLiteral("chkShowClass"), -1, ui::CaptionProperty::Caption, 627},
        {QStringLiteral("SSOName"), 0, ui::CaptionProperty::Caption, 628},
        {QStringLiteral("SSOName"), 1, ui::CaptionProperty::Caption, 629},
        {QStringLiteral("chkShowMI"), -1, ui::CaptionProperty::Caption, 630},
        {QStringLiteral("chkBirthYear"), -1, ui::CaptionProperty::Caption, 631},
        {QStringLiteral("SSFrame5"), -1, ui::CaptionProperty::Caption, 615},
        {QStringLiteral("chkShowID"), 0, ui::CaptionProperty::Caption, 616},
        {QStringLiteral("chkShowID"), 1, ui::CaptionProperty::Caption, 617},
        {QStringLiteral("lblTeam"), 3, ui::CaptionProperty::Caption, 619},
        {QStringLiteral("lblTeam"), 4, ui::CaptionProperty::Caption, 618},
        {QStringLiteral("SSFrame4"), -1, ui::CaptionProperty::Caption, 610},
        {QStringLiteral("lblTeam"), 0, ui::CaptionProperty::Caption, 613},
        {QStringLiteral("lblTeam"), 1, ui::CaptionProperty::Caption, 612},
        {QStringLiteral("lblTeam"), 2, ui::CaptionProperty::Caption, 611},
        {QStringLiteral("SSFrame6"), -1, ui::CaptionProperty::Caption, 608},
        {QStringLiteral("chkShowConversion"), -1, ui::CaptionProperty::Caption, 609},
        {QStringLiteral("SSFrame7"), -1, ui::CaptionProperty::Caption, 432},
        {QStringLiteral("SSOAgeGroup"), 0, ui::CaptionProperty::Caption, 605},
        {QStringLiteral("SSOAgeGroup"), 1, ui::CaptionProperty::Caption, 606},
        {QStringLiteral("SSOAgeGroup"), 2, ui::CaptionProperty::Caption, 607},
        {QStringLiteral("SSFrame8"), -1, ui::CaptionProperty::Caption, 603},
        {QStringLiteral("SSFrame9"), -1, ui::CaptionProperty::Caption, 633},
        {QStringLiteral("Label1"), 0, ui::CaptionProperty::Caption, 635},
        {QStringLiteral("lblAth"), 0, ui::CaptionProperty::Caption, 634},
        {QStringLiteral("Label1"), 1, ui::CaptionProperty::Caption, 636},
        {QStringLiteral("lblAth"), 5, ui::CaptionProperty::Caption, 634},
        {QStringLiteral("SSFrame3"), 1, ui::CaptionProperty::Caption, 639},
        {QStringLiteral("AgeUpDate"), 0, ui::CaptionProperty::Caption, 640},
        {QStringLiteral("SSFrame3"), 4, ui::CaptionProperty::Caption, 637},
        {QStringLiteral("SSODate"), 0, ui::CaptionProperty::Caption, 638},
        {QStringLiteral("SSComSave"), 0, ui::CaptionProperty::Caption, 166},
        {QStringLiteral("SSComSave"), 1, ui::CaptionProperty::Caption, 165},
        {QStringLiteral("sspReRank"), -1, ui::CaptionProperty::Caption, 602},
    };
    return table;
}

// The object name matters as much as the text: the caption table refers to labels by it.
QLabel* MakeLabel(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}

// A stored date shown in a date box only when it is a real one (a year after 1990).
QDate ShownDate(const db::Variant& v)
{
    if (v.isNullOrEmpty())
        return {};
    try {
        const QDate d = v.toDate();
        // The first date shown is 1 January 1991; 31 December 1990 and anything earlier come back
        // as an invalid date, which the callers treat as no date.
        return d.isValid() && d.year() > 1990 ? d : QDate();
    } catch (const std::exception&) {
        // A value that cannot be turned into a date counts as no date, so it leaves the box empty
        // instead of stopping the load with an error.
        return {};
    }
}

// An interval typed as a number of days: a whole number 0 to 255 (nearest); nothing otherwise.
std::optional<int> DaysOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // With the default rounding mode, halves go to the even neighbour: "2.5" gives 2 and "3.5"
    // gives 4. The range test follows the rounding, so "255.4" still passes as 255. The upper
    // bound matches the byte fields the result is stored in.
    const double n = std::nearbyint(v);
    if (n < 0 || n > 255)
        return std::nullopt;
    return int(n);
}

qint32 HundredthsOf(const QLineEdit* box)
{
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point, and a plain cast
    // would store 28.
    return qint32(std::llround(ValText(box->text()) * 100));
}

} // namespace

void ShowSystemPreferences()
{
    // The dialog lives on the stack for the length of the modal call; its destructor closes the
    // Options recordset if a save has not done so already.
    frmSystem form(gShell.window.data());
    ui::ShowModal(form);
}

frmSystem::frmSystem(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("System Preferences"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    // Three columns, so that the dialog fits a 768-pixel screen.
    buildDefaults(left);
    buildAthletePreferences(left);
    buildHandTimes(middle);
    buildResultPreferences(middle);
    middle->addStretch(1);
    buildReminders(right);
    buildAgeUpDates(right);
    buildStateLabels(right);

    // Stays hidden until rerankRecalculatedTimes shows it for the length of the re-rank.
    sspReRank = new ui::Panel3D(this, QStringLiteral("sspReRank"));
    sspReRank->setCaption(QStringLiteral("Reranking Results..."));
    sspReRank->setVisible(false);
    outer->addWidget(sspReRank);
    auto* buttons = new QHBoxLayout;
    // The positions are the indexes passed to SSComSave_Click, where 1 is Cancel and 0 saves.
    ui::MakeButtons(
        this, QStringLiteral("SSComSave"), {"&OK", "&Cancel"}, buttons, [this](int i) { SSComSave_Click(i); },
        [this](int i, QPushButton* b) { SSComSave[size_t(i)] = b; });
    outer->addLayout(buttons);

    formLoad(QStringLiteral("frmSystem"));
    // Built once because two places show it: the save check for a missing age grouping, and
    // Cancel, which puts its own sentence in front.
    agePrompt_ = GetLocalText(3400) + GetLocalText(2769) + QStringLiteral("\r\r") + GetLocalText(2770) + QStringLiteral("\r")
                 + GetLocalText(2771) + QStringLiteral("\r") + GetLocalText(2772) + QStringLiteral("\r") + GetLocalText(2773);
    bool opened = RunHandledStep([this] { options_ = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable); },
                                 ReportFailureAs(QStringLiteral("frmSystem.Form_Load")));
    // Filling the country combo can change its current index, which would run CSCboCountry_Click
    // and try to switch the state file before the user has done anything.
    loading_ = true;
    LoadSysCombos(this, true, true);
    loading_ = false;
    sspInfo->setText(GetLocalText(2776) + GetLocalText(2777));
    // Wrapped at its least width the note still shows whole; a wider column only needs fewer lines.
    sspInfo->setMinimumWidth(200);
    sspInfo->setMinimumHeight(sspInfo->heightForWidth(200));
    // Comes after the combos are filled, since the stored state and country are looked up in their
    // lists.
    if (opened)
        LoadFields();
}

void frmSystem::buildDefaults(QVBoxLayout* column)
{
    QGroupBox* defaults = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Team/Athlete Defaults");
    auto* dl = new QGridLayout(defaults);
    CSCboCountry = new ui::MultiColumnCombo(defaults, QStringLiteral("CSCboCountry"));
    CSCboState = new ui::MultiColumnCombo(defaults, QStringLiteral("CSCboState"));
    txtCity = ui::MakeLine(defaults, QStringLiteral("txtCity"), 30);
    txtZIP = ui::MakeLine(defaults, QStringLiteral("txtZIP"), 10);
    // Each box with its caption label lblTeam(LABEL).
    const struct {
        // The label numbers do not follow the row order, so they are spelled out per row; the
        // caption table uses the same numbers.
        int label;
        const char* caption;
        QWidget* box;
    } rows[4] = {{10, "Country:", CSCboCountry}, {7, "State:", CSCboState}, {5, "City:", txtCity}, {6, "Postal Code:", txtZIP}};
    for (int r = 0; r < 4; ++r) {
        dl->addWidget(MakeLabel(defaults, ui::ArrayName(QStringLiteral("lblTeam"), rows[r].label), rows[r].caption), r, 0);
        dl->addWidget(rows[r].box, r, 1);
    }
    column->addWidget(defaults);
    // The filter gives both combos their Enter handling and also tells the dialog when the country
    // combo gains focus.
    CSCboCountry->installEventFilter(this);
    CSCboState->installEventFilter(this);
    // This signal is emitted for changes made by code as well as by the user, which is why the
    // slot tests loading_.
    connect(CSCboCountry, &QComboBox::currentIndexChanged, this, [this] { CSCboCountry_Click(); });
}

void frmSystem::buildAthletePreferences(QVBoxLayout* column)
{
    QGroupBox* athletes = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Athlete Preferences");
    auto* al = new QGridLayout(athletes);
    QGroupBox* sex = ui::MakeFrame(athletes, QStringLiteral("SSFrame3(0)"), "Gender Designations");
    auto* sl = new QVBoxLayout(sex);
    // The index of the chosen button is stored directly as FavSex, so the order of these captions
    // is part of the data format.
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"Men/Women (M/W)", "Male/Female (M/F)", "Boys/Girls (B/G)"}, sl);
    al->addWidget(sex, 0, 0);
    QGroupBox* browser = ui::MakeFrame(athletes, QStringLiteral("SSFrame3(5)"), "Athlete Browser Options");
    auto* bl = new QVBoxLayout(browser);
    chkShowAges = ui::MakeCheck(browser, "chkShowAges", "Show Ages ");
    chkShowBirth = ui::MakeCheck(browser, "chkShowBirth", "Show Birth Date");
    chkShowClass = ui::MakeCheck(browser, "chkShowClass", "Show School Year ");
    chkShowMI = ui::MakeCheck(browser, "chkShowMI", "Show Middle Initial");
    for (QWidget* w : {static_cast<QWidget*>(chkShowAges), static_cast<QWidget*>(chkShowBirth),
                       static_cast<QWidget*>(chkShowClass), static_cast<QWidget*>(chkShowMI)})
        bl->addWidget(w);
    SSOName = ui::MakeOptions(this, QStringLiteral("SSOName"), {"Last Name First", "First Name First"}, bl);
    al->addWidget(browser, 0, 1, 2, 1);
    chkBirthYear = ui::MakeCheck(athletes, "chkBirthYear", "Show Birth Year in place of Age");
    al->addWidget(chkBirthYear, 2, 0, 1, 2);
    QGroupBox* regs = ui::MakeFrame(athletes, QStringLiteral("SSFrame5"), "Athlete Registration IDs");
    auto* rl = new QGridLayout(regs);
    const char* const regNames[2] = {"Name for Registration #1", "Name for Registration #2"};
    const char* const regChecks[2] = {"Show Registration #1", "Show Registration #2"};
    // Each registration takes two grid rows: the check box on row 2*i, its label and name box on
    // row 2*i + 1. For i = 1 that is rows 2 and 3, with lblTeam(4) as the label.
    for (int i = 0; i < 2; ++i) {
        chkShowID[size_t(i)] = new QCheckBox(QString::fromLatin1(regChecks[i]), regs);
        chkShowID[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("chkShowID"), i));
        txtID[size_t(i)] = ui::MakeLine(regs, ui::ArrayName(QStringLiteral("txtID"), i), 9);
        // The name's nine letters stay in sight beside their long caption.
        txtID[size_t(i)]->setMinimumWidth(txtID[size_t(i)]->fontMetrics().horizontalAdvance(QString(9, QLatin1Char('N'))) + 12);
        // The box over its name: side by side, the longer captions of other languages made the
        // window wider than the screen.
        rl->addWidget(chkShowID[size_t(i)], 2 * i, 0, 1, 2);
        rl->addWidget(MakeLabel(regs, ui::ArrayName(QStringLiteral("lblTeam"), 3 + i), regNames[i]), 2 * i + 1, 0);
        rl->addWidget(txtID[size_t(i)], 2 * i + 1, 1);
    }
    al->addWidget(regs, 1, 0);
    chkCompNumber = ui::MakeCheck(athletes, "chkCompNumber", "Show Comp # in Browsers");
    al->addWidget(chkCompNumber, 3, 0, 1, 2);
    column->addWidget(athletes);
}

void frmSystem::buildHandTimes(QVBoxLayout* column)
{
    QGroupBox* hand = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Hand Time Conversions");
    auto* hl = new QGridLayout(hand);
    const char* const bands[3] = {"Under 200", "200 to 400", "Over 400"};
    // The index ties the three boxes to their fields: 0 is FATUnder200, 1 is FATOver200 and 2 is
    // FATOver400, in loading as well as in saving.
    for (int i = 0; i < 3; ++i) {
        txtFAT[size_t(i)] = ui::MakeLine(hand, ui::ArrayName(QStringLiteral("txtFAT"), i), 8);
        hl->addWidget(MakeLabel(hand, ui::ArrayName(QStringLiteral("lblTeam"), i), bands[i]), i, 0);
        hl->addWidget(txtFAT[size_t(i)], i, 1);
    }
    column->addWidget(hand);
}

// Field-event conversions and average splits, the age grouping and the dash distance.
void frmSystem::buildResultPreferences(QVBoxLayout* column)
{
    QGroupBox* conversion = ui::MakeFrame(this, QStringLiteral("SSFrame6"), "English/Metric Conversion");
    auto* cl = new QVBoxLayout(conversion);
    chkShowConversion = ui::MakeCheck(conversion, "chkShowConversion", "Show English/Metric Conversion for Field Events");
    cl->addWidget(chkShowConversion);
    optMileSplit = ui::MakeOptions(this, QStringLiteral("optMileSplit"), {"Show Average Mile", "Show Average Kilometer"}, cl);
    column->addWidget(conversion);

    QGroupBox* grouping = ui::MakeFrame(this, QStringLiteral("SSFrame7"), "Age Grouping");
    auto* gl = new QVBoxLayout(grouping);
    // The order 0, 1, 2 corresponds to the stored letters O, A and D; index 1 is also the one that
    // enables the age-up controls.
    SSOAgeGroup = ui::MakeOptions(this, QStringLiteral("SSOAgeGroup"), {"Open", "Age Groups", "Age Divisions"}, gl);
    connect(SSOAgeGroup, &ui::OptionArray::Click, this, &frmSystem::SSOAgeGroup_Click);
    column->addWidget(grouping);

    QGroupBox* dash = ui::MakeFrame(this, QStringLiteral("SSFrame8"), "Dash Distance");
    auto* dashLayout = new QVBoxLayout(dash);
    // These captions are data: optDash_Click converts the button's text into the distance. They
    // are absent from the caption table, so a translation cannot turn them into something that is
    // not a number.
    optDash = ui::MakeOptions(this, QStringLiteral("optDash"), {"200", "400", "600"}, dashLayout);
    connect(optDash, &ui::OptionArray::Click, this, &frmSystem::optDash_Click);
    // Created empty; the constructor sets the text and then the height the wrapped text needs.
    sspInfo = MakeLabel(dash, QStringLiteral("sspInfo"), "");
    sspInfo->setWordWrap(true);
    dashLayout->addWidget(sspInfo);
    column->addWidget(dash);
}

void frmSystem::buildReminders(QVBoxLayout* column)
{
    QGroupBox* reminders = ui::MakeFrame(this, QStringLiteral("SSFrame9"), "Automated Reminders");
    auto* ml = new QGridLayout(reminders);
    txtBackup = ui::MakeLine(reminders, QStringLiteral("txtBackup"), 5);
    txtUpdate = ui::MakeLine(reminders, QStringLiteral("txtUpdate"), 5);
    // Each interval's caption, box and "days" label.
    const struct {
        const char* label;
        const char* caption;
        QLineEdit* box;
        const char* days;
    } rows[2] = {{"Label1(0)", "Automatic Backup every", txtBackup, "lblAth(0)"},
                 {"Label1(1)", "Automatic Update Check every", txtUpdate, "lblAth(5)"}};
    for (int r = 0; r < 2; ++r) {
        ml->addWidget(MakeLabel(reminders, QString::fromLatin1(rows[r].label), rows[r].caption), r, 0);
        ml->addWidget(rows[r].box, r, 1);
        ml->addWidget(MakeLabel(reminders, QString::fromLatin1(rows[r].days), "days"), r, 2);
    }
    column->addWidget(reminders);
}

void frmSystem::buildAgeUpDates(QVBoxLayout* column)
{
    QGroupBox* sysAge = ui::MakeFrame(this, QStringLiteral("SSFrame3(1)"), "System Age-Up Date for Age Groups");
    auto* yl = new QHBoxLayout(sysAge);
    // The second button has no caption because the date box placed after it serves as its label.
    // Index 0 follows today, index 1 uses that date.
    AgeUpDate = ui::MakeOptions(this, QStringLiteral("AgeUpDate"), {"Always Age-Up to Today", ""}, yl);
    SSDSysAgeup = new ui::DateCombo(sysAge, QStringLiteral("SSDSysAgeup"));
    yl->addWidget(SSDSysAgeup);
    column->addWidget(sysAge);
    QGroupBox* meetAge = ui::MakeFrame(this, QStringLiteral("SSFrame3(4)"), "Meet Age-Up Date for Age Groups");
    auto* tl = new QHBoxLayout(meetAge);
    // Built like the group above: index 0 takes the meet's start date, index 1 the date in the
    // box.
    SSODate = ui::MakeOptions(this, QStringLiteral("SSODate"), {"Meet Start Date", ""}, tl);
    SSDMeetAgeup = new ui::DateCombo(meetAge, QStringLiteral("SSDMeetAgeup"));
    tl->addWidget(SSDMeetAgeup);
    column->addWidget(meetAge);
}

void frmSystem::buildStateLabels(QVBoxLayout* column)
{
    QGroupBox* labels = ui::MakeFrame(this, QStringLiteral("SSFrame3(3)"), "State / Province Labels");
    auto* ll = new QVBoxLayout(labels);
    ll->addWidget(new QLabel(QStringLiteral("Applies to Entry Reports, Browsers, and Exports"), labels));
    // The index is stored as UseState, and on saving anything other than 0 or 1 is stored as 2.
    optState = ui::MakeOptions(this, QStringLiteral("optState"), {"Use \"State\"", "Use \"Province\"", "Use \"County\""}, ll);
    column->addWidget(labels);
}

frmSystem::~frmSystem()
{
    closeOptions();
}

void frmSystem::closeOptions()
{
    // Can run twice, once at the end of a save and again from the destructor, so a failing second
    // Close must not matter.
    IgnoreFailure([&] { options_.Close(); }); // the list goes with the window whether or not it closes
}

void frmSystem::LoadFormStrings()
{
    ui::ApplyCaptions(this, SystemCaptions());
}

bool frmSystem::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the country or state list moves on as Tab does.
    if ((watched == CSCboCountry || watched == CSCboState) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true below swallows the key. Passed on, Enter could reach the dialog's
            // default button and start a save.
            focusNextChild();
            return true;
        }
    }
    // Only noted, not consumed: the event still goes to the base filter, so the combo receives its
    // focus as usual.
    if (watched == CSCboCountry && event->type() == QEvent::FocusIn)
        CSCboCountry_GotFocus();
    return ui::Dialog::eventFilter(watched, event);
}

void frmSystem::LoadFields()
{
    const QString source = QStringLiteral("frmSystem.LoadFields");
    bool left = false;
    // Each step of the load: the handler's answer repeats it, goes on, or closes the dialog.
    auto step = [&](const std::function<void()>& f) {
        // Once the handler has given up, every later step is skipped, so no further messages
        // appear for a dialog that is about to close.
        if (left)
            return;
        if (!RunHandledStep(f, ReportFailureAs(source))) {
            left = true;
            // Queued because LoadFields runs in the constructor, before the dialog is shown. The
            // reject takes effect from the event loop, when there is an open dialog to close.
            QMetaObject::invokeMethod(
                this, [this] { reject(); }, Qt::QueuedConnection);
        }
    };
    auto value = [this](const char* f) { return options_.Value(QString::fromLatin1(f)); };
    auto text = [&](const char* f) { return value(f).nzString(); };
    auto number = [&](const char* f) { return ValText(text(f)); };
    auto flag = [&](const char* f) { return value(f).nzBool(); };
    // Kept on for the whole load: setting the stored country below changes the combo's index,
    // which must not be taken for a choice by the user.
    loading_ = true;
    step([&] {
        if (!(options_.Bof() && options_.Eof()))
            return;
        const QString none;
        // An empty table gets one row of defaults. The hand-time values are in hundredths, so 24,
        // 14 and 0 appear as 0.24, 0.14 and 0.00 in the boxes.
        ui::AddRowWith(options_, {
                                     // clang-format off
            {"State", none}, {"Citizen", none}, {"Line1", none}, {"Line2", none}, {"REG1", none}, {"REG2", none},
            {"FavSex", db::Variant::fromByte(1)}, {"RptUCase", false}, {"Language", GetLocalText(374)},
            {"ShowMI", true}, {"ShowAges", true}, {"ShowBirth", true}, {"ShowClass", true}, {"ShowConversion", true},
            {"ShowFirstFirst", false}, {"ShowBirthYear", false}, {"UseREG1", false}, {"UseREG2", false},
            {"ShowCompNumber", false}, {"FATUnder200", 24}, {"FATOver200", 14}, {"FATOver400", 0},
            {"UpdateCheck", db::Variant::fromByte(7)}, {"BackupCheck", db::Variant::fromByte(7)},
            {"SysAgeUp", Now()}, {"MtAgeUp", db::Variant::fromInteger(0)},
            {"AgeupToCurrent", db::Variant::fromInteger(0)}, {"UseState", db::Variant::fromByte(0)},
        });
        // clang-format on
    });
    step([&] { CSCboState->trySetValueText(text("State")); });
    step([&] {
        CSCboCountry->trySetValueText(text("Citizen"));
        // Read back from the combo, not from the field, because CSCboCountry_Click later compares
        // it with the combo's own trimmed value.
        rememberedCountry_ = CSCboCountry->value().trimmed();
    });
    step([&] { txtCity->setText(text("DefCity")); });
    step([&] { txtZIP->setText(text("DefZIP")); });
    step([&] { ui::ShowOption(SSOSex, int(number("FavSex"))); });
    step([&] {
        chkShowAges->setChecked(flag("ShowAges"));
        chkShowBirth->setChecked(flag("ShowBirth"));
        chkShowClass->setChecked(flag("ShowClass"));
        chkShowMI->setChecked(flag("ShowMI"));
        ui::ShowOption(SSOName, flag("ShowFirstFirst") ? 1 : 0);
        chkBirthYear->setChecked(flag("ShowBirthYear"));
        chkShowConversion->setChecked(flag("ShowConversion"));
    });
    step([&] {
        // Stored as whole hundredths and shown with two decimals: 24 becomes "0.24". HundredthsOf
        // reverses this on saving, so an untouched box compares equal to the setting.
        const char* const fields[3] = {"FATUnder200", "FATOver200", "FATOver400"};
        for (int i = 0; i < 3; ++i)
            txtFAT[size_t(i)]->setText(QString::number(number(fields[i]) / 100.0, 'f', 2));
    });
    step([&] {
        txtID[0]->setText(text("REG1"));
        txtID[1]->setText(text("REG2"));
        chkShowID[0]->setChecked(flag("UseREG1"));
        chkShowID[1]->setChecked(flag("UseREG2"));
    });
    step([&] {
        // Any other content, including an empty field, gives -1. With no grouping selected, both
        // OK and Cancel ask for one before they let the dialog go.
        const QString g = text("AgeGrouping");
        ui::ShowOption(SSOAgeGroup, g == QLatin1String("O") ? 0 : g == QLatin1String("A") ? 1 : g == QLatin1String("D") ? 2 : -1);
    });
    step([&] {
        // A stored 0 is displayed as 400, but dashDistance_ keeps the 0 until a button is clicked.
        // A distance other than 0, 200, 400 or 600 selects no button and is likewise kept.
        dashDistance_ = qint32(std::llround(number("DashDistance")));
        ui::ShowOption(optDash, dashDistance_ == 200                           ? 0
                                : (dashDistance_ == 0 || dashDistance_ == 400) ? 1
                                : dashDistance_ == 600                         ? 2
                                                                               : -1);
    });
    step([&] {
        txtUpdate->setText(QString::number(number("UpdateCheck")));
        txtBackup->setText(QString::number(number("BackupCheck")));
    });
    step([&] {
        // The stored date is shown only when the flag is 1, the choice of a fixed date. With 0 the
        // box stays empty, even if the row still holds an older date.
        SSDSysAgeup->clear();
        if (number("AgeupToCurrent") == 1)
            if (const QDate d = ShownDate(value("SysAgeUp")); d.isValid())
                SSDSysAgeup->setDate(d);
    });
    step([&] {
        ui::ShowOption(SSODate, int(number("MtAgeUp")));
        SSDMeetAgeup->clear();
        if (number("MtAgeUp") == 1)
            if (const QDate d = ShownDate(value("MtDate")); d.isValid())
                SSDMeetAgeup->setDate(d);
    });
    step([&] { ui::ShowOption(AgeUpDate, int(number("AgeupToCurrent"))); });
    // Set from the loaded grouping directly, so the age-up controls start in the right state
    // whether or not showing an option raises its Click signal.
    step([&] { EnableAgeUpControls(SSOAgeGroup->value() == 1); });
    step([&] {
        ui::ShowOption(optState, int(number("UseState")));
        chkCompNumber->setChecked(flag("ShowCompNumber"));
        // Taken from the setting in memory, unlike its neighbours; a save writes the choice to
        // both the row and that setting.
        ui::ShowOption(optMileSplit, gOptShowAverageKilo ? 1 : 0);
    });
    loading_ = false;
}

// The four buttons and two date boxes matter only while Age Groups is selected. Disabling them
// keeps their contents, so switching the grouping back and forth loses nothing typed.
void frmSystem::EnableAgeUpControls(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(SSODate->buttons()(0)), static_cast<QWidget*>(SSODate->buttons()(1)),
                       static_cast<QWidget*>(AgeUpDate->buttons()(0)), static_cast<QWidget*>(AgeUpDate->buttons()(1)),
                       static_cast<QWidget*>(SSDSysAgeup), static_cast<QWidget*>(SSDMeetAgeup)})
        w->setEnabled(on);
}

void frmSystem::optDash_Click(int index)
{
    // The ampersand that marks a keyboard shortcut can be part of a button's text; with it, "&400"
    // would convert to 0.
    dashDistance_ = optDash->buttons()(index)->text().remove(QLatin1Char('&')).toInt();
}

void frmSystem::SSOAgeGroup_Click(int index)
{
    // Both tests must hold, so a Click carrying index 1 does not enable the controls unless button
    // 1 is really the selected one.
    EnableAgeUpControls(index == 1 && SSOAgeGroup->value() == 1);
}

void frmSystem::CSCboCountry_GotFocus()
{
    // Takes the country at the moment of entry as the value against which the next selection is
    // compared.
    rememberedCountry_ = CSCboCountry->value().trimmed();
}

void frmSystem::CSCboCountry_Click()
{
    if (loading_)
        return;
    const QString country = CSCboCountry->value().trimmed();
    if (country == rememberedCountry_)
        return;
    // Remembered before the work below, so another signal for the same country returns at the test
    // above.
    rememberedCountry_ = country;
    static const QStringList known = {QStringLiteral("USA"), QStringLiteral("CAN"), QStringLiteral("AUS"), QStringLiteral("GBR")};
    // The position in the list is the argument of SwitchStateFile: USA 0, CAN 1, AUS 2, GBR 3. Any
    // other country is accepted as the default but leaves the state list as it is.
    const int index = int(known.indexOf(country));
    if (index < 0)
        return;
    if (!SwitchStateFile(index))
        return;
    // Only after a successful switch, so that the combo is refilled from the new state list and
    // the message is not shown for a switch that did not happen.
    LoadStateCombo();
    ui::MsgBox(GetLocalText(2774) + country, ui::vbOKOnly, QString(), this);
}

void frmSystem::LoadStateCombo()
{
    // The same guard as in the constructor: refilling combos must not look like a selection by the
    // user.
    loading_ = true;
    LoadSysCombos(this, true, false);
    loading_ = false;
}

// What a save writes: the checked values and the answers to its questions, then the form's other
// values, read once the save buttons are hidden.
struct frmSystem::OptionsToSave {
    // The order of the members is relied on. checkOptions fills the first nine by position, and
    // writeOptions and applyOptions unpack all of them by position, so inserting or moving one
    // means changing those three places together.
    int grouping;
    std::optional<int> update, backup;
    qint32 dash;
    qint32 offsets[3];
    bool recalc, ageGroups, toToday, meetStart;
    // From here on the members have defaults, because checkOptions leaves them out and readOptions
    // sets them.
    QString grouped = {};
    int sex = 0, state = 0;
    bool kilo = false, firstFirst = false;
};

// The checks and the questions; nothing when a check refused the save.
std::optional<frmSystem::OptionsToSave> frmSystem::checkOptions()
{
    // Shows the message, moves the focus if a control is given, and returns the empty result, so
    // that each check can refuse in a single return.
    auto refuse = [this](const QString& message, QWidget* focus = nullptr) {
        ui::MsgBox(message, ui::vbOKOnly, QString(), this);
        if (focus)
            focus->setFocus();
        return std::nullopt;
    };
    if (CSCboCountry->value().trimmed().isEmpty())
        return refuse(QStringLiteral("Please select a default Country."), CSCboCountry);
    const int grouping = SSOAgeGroup->value();
    if (grouping < 0)
        return refuse(agePrompt_);
    const std::optional<int> update = DaysOf(txtUpdate->text());
    // The limit applies to the rounded number: 0 and "60.4" are accepted, the latter as 60, while
    // 61 is refused. Past this point the optional always holds a value, which writeOptions relies
    // on when it dereferences it.
    if (!update || *update > 60)
        return refuse(GetLocalText(2778), txtUpdate);
    const std::optional<int> backup = DaysOf(txtBackup->text());
    if (!backup || *backup > 60)
        return refuse(GetLocalText(2779), txtBackup);

    // Starts from the distance in force. Answering No does not stop the save; it keeps the old
    // distance, and writeOptions then finds nothing to re-class.
    qint32 dash = gOptDashDistance;
    if (dashDistance_ != gOptDashDistance) {
        const QString d = QString::number(dashDistance_);
        const QString question = GetLocalText(2780) + QString::number(gOptDashDistance) + GetLocalText(1980) + d
                                 + GetLocalText(1497) + QStringLiteral("\r") + GetLocalText(2781) + d + GetLocalText(2782)
                                 + QStringLiteral("\r") + GetLocalText(2783) + d + GetLocalText(2784) + QStringLiteral("\r\r")
                                 + GetLocalText(2785) + QStringLiteral("\r\r") + GetLocalText(2786);
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) == ui::vbYes)
            dash = dashDistance_;
    }
    // Compared as whole hundredths, so retyping 0.24 as "0.240" is no change, while 0.26 gives 26
    // against 24 and brings up the question.
    const qint32 offsets[3] = {HundredthsOf(txtFAT[0]), HundredthsOf(txtFAT[1]), HundredthsOf(txtFAT[2])};
    bool recalc = false;
    // The answer decides only whether existing times are recalculated. The new offsets are saved
    // either way.
    if (offsets[0] != gOptFATUnder200 || offsets[1] != gOptFATOver200 || offsets[2] != gOptFATOver400)
        recalc = ui::MsgBox(GetLocalText(2787) + QStringLiteral("\r\r") + GetLocalText(2788), ui::vbYesNo, QString(), this)
                 == ui::vbYes;
    const bool ageGroups = grouping == 1;
    const bool toToday = AgeUpDate->value() == 0;
    const bool meetStart = SSODate->value() == 0;
    // A date is demanded only if it will be used: Age Groups is selected and the choice is not the
    // automatic one at index 0. The same rule holds for the meet date below.
    if (ageGroups && !toToday && !SSDSysAgeup->isDate())
        return refuse(GetLocalText(2789));
    if (ageGroups && !meetStart && !SSDMeetAgeup->isDate())
        return refuse(GetLocalText(2790));

    // Positional, in the member order of OptionsToSave; the members after meetStart keep their
    // defaults until readOptions.
    return OptionsToSave{grouping, update,    backup,  dash,     {offsets[0], offsets[1], offsets[2]},
                         recalc,   ageGroups, toToday, meetStart};
}

void frmSystem::readOptions(OptionsToSave& o) const
{
    const int grouping = o.grouping;
    // The last branch can only mean index 2, because checkOptions has already refused a negative
    // grouping.
    o.grouped = grouping == 0 ? QStringLiteral("O") : grouping == 1 ? QStringLiteral("A") : QStringLiteral("D");
    o.sex = SSOSex->value();
    o.state = optState->value();
    o.kilo = optMileSplit->value() == 1;
    o.firstFirst = SSOName->value() == 1;
}

// The options row, inside the save's transaction: the dash re-classing and the hand-time
// recalculation first.
void frmSystem::writeOptions(const OptionsToSave& o)
{
    // Names are bound by position, so this list must match the member order of the struct exactly.
    const auto& [grouping, update, backup, dash, offsets, recalc, ageGroups, toToday, meetStart, grouped, sex, state, kilo,
                 firstFirst] = o;
    // The global still holds the previous distance here, since applyOptions runs after the commit.
    // A declined question left dash equal to it.
    if (dash != gOptDashDistance)
        AdjustDashDistance(dash);
    if (recalc) {
        RecalcHandTimes(offsets[0], offsets[1], offsets[2]);
        // Marked in the same transaction as the recalculated times, so a rollback undoes both and
        // a commit records that the ranks no longer match.
        SetRanksPending(gDb); // the re-rank after the save clears it
    }
    // Throwing, instead of returning, makes SaveOptions roll back the dash and hand-time work done
    // just above.
    if (options_.Bof() && options_.Eof())
        throw db::EngineError(3021, QStringLiteral("No current record."));
    options_.MoveFirst();
    options_.Edit();
    auto set = [this](const char* f, const db::Variant& v) { options_.SetValue(QString::fromLatin1(f), v); };
    set("BackupCheck", db::Variant::fromByte(*backup));
    set("UpdateCheck", db::Variant::fromByte(*update));
    set("State", CSCboState->value().trimmed());
    set("Citizen", CSCboCountry->value().trimmed());
    set("DefCity", txtCity->text().trimmed());
    set("DefZIP", txtZIP->text().trimmed());
    set("ShowClass", chkShowClass->isChecked());
    set("ShowAges", chkShowAges->isChecked());
    set("ShowBirth", chkShowBirth->isChecked());
    set("ShowMI", chkShowMI->isChecked());
    set("ShowFirstFirst", firstFirst);
    set("ShowBirthYear", chkBirthYear->isChecked());
    set("ShowConversion", chkShowConversion->isChecked());
    set("FATUnder200", offsets[0]);
    set("FATOver200", offsets[1]);
    set("FATOver400", offsets[2]);
    set("REG1", txtID[0]->text());
    set("REG2", txtID[1]->text());
    set("UseREG1", chkShowID[0]->isChecked());
    set("UseREG2", chkShowID[1]->isChecked());
    // With no button selected the value is negative; the stored FavSex then stays as it is.
    if (sex >= 0)
        set("FavSex", db::Variant::fromByte(sex));
    set("AgeGrouping", grouped);
    set("DashDistance", dash);
    // With another grouping, the age-up fields are reset to no date and 0, so no old date remains
    // in the row to be used later.
    if (ageGroups) {
        set("AgeupToCurrent", db::Variant::fromInteger(toToday ? 0 : 1));
        // The date is written only for a fixed choice. With the automatic choice the field keeps
        // its earlier content, which LoadFields ignores while the flag is 0.
        if (!toToday)
            set("SysAgeUp", SSDSysAgeup->date());
        set("MtAgeUp", db::Variant::fromInteger(meetStart ? 0 : 1));
        if (!meetStart)
            set("MtDate", SSDMeetAgeup->date());
    } else {
        set("MtDate", gNoDate);
        set("SysAgeUp", gNoDate);
        set("AgeupToCurrent", db::Variant::fromInteger(0));
        set("MtAgeUp", db::Variant::fromInteger(0));
    }
    set("UseState", db::Variant::fromByte(state == 0 || state == 1 ? state : 2));
    set("ShowCompNumber", chkCompNumber->isChecked());
    set("ShowAverageKilo", kilo);
    // The values set above reach the table only here; leaving earlier would discard them with the
    // edit.
    options_.Update();
}

// Returns true only if the row was committed. On false the caller shows the buttons again, and the
// dialog is either still in use or already queued to close.
bool frmSystem::SaveOptions()
{
    // Every check and question comes before anything is written.
    std::optional<OptionsToSave> o = checkOptions();
    if (!o)
        return false;

    // Hidden before the slow part, so that a second click cannot start another save while this one
    // is running.
    for (QPushButton* b : SSComSave)
        b->setVisible(false);
    // Lets the window repaint without its buttons before the write blocks the event loop.
    ui::DoEvents();

    readOptions(*o);
    auto write = [&] { writeOptions(*o); };
    bool saved = false;
    // If the handler repeats the step, the whole body runs again with a fresh transaction, so a
    // retry never builds on half of the earlier attempt.
    const bool goOn = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            try {
                write();
                transaction.commit();
            } catch (...) {
                // The failure in flight is the one reported; taking the transaction back drops
                // the row's edit in any case.
                IgnoreFailure([&] {
                    // Failures in the dash or hand-time work come before Edit, and then there is
                    // no edit to cancel.
                    if (options_.EditMode() != db::dbEditNone)
                        options_.CancelUpdate();
                });
                // Passed on so that the transaction is left uncommitted and RunHandledStep sees
                // the original error.
                throw;
            }
            // Set after the commit only. It is what separates a real save from a failure the
            // handler passed over, since goOn is true for both.
            saved = true;
        },
        ReportFailureAs(kSystemSource));
    if (!goOn) {
        closeOptions();
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
    }
    // The globals stay untouched in this case, so they still agree with the rolled-back row.
    if (!saved)
        return false;

    // Committed: the program's settings follow the row.
    applyOptions(*o);
    closeOptions();

    // Left until the new times are committed and the globals updated, so the ranks are computed
    // from the final state.
    if (o->recalc)
        rerankRecalculatedTimes();
    return true;
}

void frmSystem::applyOptions(const OptionsToSave& o)
{
    // The same positional unpacking as in writeOptions, and it must change along with it.
    const auto& [grouping, update, backup, dash, offsets, recalc, ageGroups, toToday, meetStart, grouped, sex, state, kilo,
                 firstFirst] = o;
    gOptShowClass = chkShowClass->isChecked();
    gOptShowAges = chkShowAges->isChecked();
    gOptShowBirth = chkShowBirth->isChecked();
    gOptShowMI = chkShowMI->isChecked();
    gOptShowFirstFirst = firstFirst;
    gOptShowConversion = chkShowConversion->isChecked();
    gOptShowBirthYear = chkBirthYear->isChecked();
    gOptFATUnder200 = offsets[0];
    gOptFATOver200 = offsets[1];
    gOptFATOver400 = offsets[2];
    gOptReg1 = txtID[0]->text();
    gOptReg2 = txtID[1]->text();
    gOptUseReg1 = chkShowID[0]->isChecked();
    gOptUseReg2 = chkShowID[1]->isChecked();
    gOptAgeGrouping = grouped;
    gOptDashDistance = dash;
    if (ageGroups) {
        gOptAgeupToCurrent = toToday;
        // The "up to today" choice stores no date, so a date still standing in the box is not
        // taken over by mistake.
        gOptSysAgeUp = toToday ? gNoDate : SSDSysAgeup->date();
        gOptMtAgeUp = !meetStart;
        gOptMtDate = meetStart ? gNoDate : SSDMeetAgeup->date();
    }
    // Mirrors the rule used for the row: 0 and 1 are kept, and everything else, including -1 for
    // no selection, becomes 2.
    gOptUseState = quint8(state == 0 || state == 1 ? state : 2);
    gOptShowCompNumber = chkCompNumber->isChecked();
    gOptShowAverageKilo = kilo;
}

// The hand times were recalculated: every stored rank follows, with the panel and a wait box up.
void frmSystem::rerankRecalculatedTimes()
{
    sspReRank->setVisible(true);
    // Painted at once, because the re-rank starts right after this and would otherwise delay the
    // paint event.
    sspReRank->repaint();
    // Opened on the first progress text, not beforehand, so no empty box appears; later texts
    // reuse the same box.
    std::unique_ptr<ui::WaitBox> wait;
    RerankAll(PassProgress(), [&](const QString& text) {
        if (!wait)
            wait = ui::WaitBox::open(this, text);
        wait->setText(text);
        wait->showNow();
    });
    // The box goes before the panel is hidden, so nothing of the progress display remains when the
    // dialog closes.
    wait.reset();
    sspReRank->setVisible(false);
}

void frmSystem::SSComSave_Click(int index)
{
    if (index == 1) {
        // Even Cancel is held back until an age grouping is selected, which matters when the
        // stored letter was not O, A or D. Nothing is saved by this choice; the dialog then simply
        // closes.
        if (SSOAgeGroup->value() < 0) {
            ui::MsgBox(GetLocalText(2791) + QStringLiteral("\r\r") + agePrompt_, ui::vbOKOnly, QString(), this);
            return;
        }
        reject();
        return;
    }
    if (SaveOptions()) {
        accept();
        return;
    }
    // SaveOptions hides the buttons only after its checks. After a refused check they are still
    // visible and this changes nothing; after a failed write it brings them back for another try.
    for (QPushButton* b : SSComSave)
        b->setVisible(true);
}

} // namespace ks
