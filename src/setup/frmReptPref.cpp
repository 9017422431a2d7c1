/*
 * Edits the report-related fields of the Options row on a page-per-topic dialog and, on OK, copies
 * them into the global settings. Each show event reopens the Options table and calls LoadFields,
 * which fills the controls field group by field group and adds a default row when the table is
 * empty. SaveOptions goes the other way: it writes the row first and touches the globals only once
 * that write has succeeded, so settings and row do not drift apart. The recordset options_ is
 * shared by both directions and stays open between them. Failures go through RunHandledStep, whose
 * true result can also mean that the step was passed over.
 */
#include "setup/frmReptPref.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// Each entry gives a control's object name, its index within a control array or -1 for a single
// control, the property to set and the number of the text. Names here must match the object names
// given in the constructor.
const std::vector<ui::CaptionItem>& ReptPrefCaptions()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 949},
        {QStringLiteral("chkFILast"), -1, P::Caption, 6149},
        {QStringLiteral("chkFirstLI"), -1, P::Caption, 6150},
        {QStringLiteral("chkLastFirst"), -1, P::Caption, 6148},
        {QStringLiteral("chkShowMI"), -1, P::Caption, 960},
        {QStringLiteral("chkShowPref"), -1, P::Caption, 6151},
        {QStringLiteral("cmdCancel"), -1, P::Caption, 165},
        {QStringLiteral("cmdOk"), -1, P::Caption, 223},
        {QStringLiteral("fraAthlete"), -1, P::Caption, 953},
        {QStringLiteral("fraOpen"), -1, P::Caption, 957},
        {QStringLiteral("lblHeader1"), -1, P::Caption, 962},
        {QStringLiteral("lblHeader2"), -1, P::Caption, 963},
        {QStringLiteral("optDash"), 0, P::Caption, 427},
        {QStringLiteral("optDash"), 1, P::Caption, 952},
        {QStringLiteral("optOpenSenior"), 0, P::Caption, 958},
        {QStringLiteral("optOpenSenior"), 1, P::Caption, 959},
        {QStringLiteral("optOpenSenior"), 2, P::Caption, 605},
        {QStringLiteral("SSFrame1"), -1, P::Caption, 951},
        {QStringLiteral("SSFrame2"), -1, P::Caption, 967},
        {QStringLiteral("SSOKey"), 0, P::Caption, 954},
        {QStringLiteral("SSOKey"), 1, P::Caption, 955},
        {QStringLiteral("SSOKey"), 2, P::Caption, 956},
    };
    return table;
}

} // namespace

frmReptPref::frmReptPref(QWidget* parent) : ui::Dialog(parent)
{
    using namespace ui;
    setWindowTitle(QStringLiteral("Report Preferences"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    vsIndexTab2 = new ui::IndexTabs(this, QStringLiteral("vsIndexTab2"));
    outer->addWidget(vsIndexTab2);

    // Each page is built completely and then added. The order of the addTab calls is the order in
    // which LoadFormStrings hands out the translated tab titles.
    auto* names = new QWidget(vsIndexTab2);
    auto* nl = new QVBoxLayout(names);
    QGroupBox* format = MakeFrame(names, QStringLiteral("SSFrame1"), "Name Formatting");
    auto* fl = new QVBoxLayout(format);
    chkLastFirst = MakeCheck(format, "chkLastFirst", "List athletes with last name first");
    chkShowMI = MakeCheck(format, "chkShowMI", "Show athlete middle initial");
    chkFILast = MakeCheck(format, "chkFILast", "First name initial with full last name");
    chkFirstLI = MakeCheck(format, "chkFirstLI", "Full First name with last name initial");
    chkShowPref = MakeCheck(format, "chkShowPref", "Show preferred name");
    for (QCheckBox* c : {chkLastFirst, chkShowMI, chkFILast, chkFirstLI, chkShowPref})
        fl->addWidget(c);
    // clicked is emitted for the user's clicks but not for setChecked, so neither LoadFields nor
    // the handlers' own changes set off these two slots.
    connect(chkFILast, &QCheckBox::clicked, this, &frmReptPref::chkFILast_Click);
    connect(chkFirstLI, &QCheckBox::clicked, this, &frmReptPref::chkFirstLI_Click);
    nl->addWidget(format);
    vsIndexTab2->addTab(names, QStringLiteral("Athlete Name &Format"));

    auto* headers = new QWidget(vsIndexTab2);
    auto* hl = new QGridLayout(headers);
    const char* const labels[2] = {"Header 1 :", "Header 2 :"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromLatin1(labels[i]), headers);
        l->setObjectName(QStringLiteral("lblHeader%1").arg(i + 1));
        txtRptHead[size_t(i)] = MakeLine(headers, ui::ArrayName(QStringLiteral("txtRptHead"), i), 40);
        hl->addWidget(l, i, 0);
        hl->addWidget(txtRptHead[size_t(i)], i, 1);
    }
    vsIndexTab2->addTab(headers, QStringLiteral("Report &Headers"));

    auto* options = new QWidget(vsIndexTab2);
    auto* ol = new QHBoxLayout(options);
    QGroupBox* output = MakeFrame(options, QStringLiteral("fraAthlete"), "Output Options");
    auto* al = new QVBoxLayout(output);
    // The position in the list is the meaning: SaveOptions reads index 1 as upper case and 2 as
    // upper/lower case, and LoadFields shows them by the same numbers. Reordering the captions
    // would change what is stored.
    SSOKey = MakeOptions(this, QStringLiteral("SSOKey"), {"As keyed/imported", "UPPERCASE Only", "Upper/Lower Case"}, al);
    ol->addWidget(output);
    QGroupBox* open = MakeFrame(options, QStringLiteral("fraOpen"), "Open Events");
    auto* pl = new QVBoxLayout(open);
    optOpenSenior = MakeOptions(this, QStringLiteral("optOpenSenior"), {"No Designation", "Senior", "Open"}, pl);
    ol->addWidget(open);
    QGroupBox* dash = MakeFrame(options, QStringLiteral("SSFrame2"), "Dash / Sprint");
    auto* dl = new QVBoxLayout(dash);
    optDash = MakeOptions(this, QStringLiteral("optDash"), {"Dash", "Sprint"}, dl);
    ol->addWidget(dash);
    vsIndexTab2->addTab(options, QStringLiteral("&Options"));

    auto* bottom = new QHBoxLayout;
    cmdOk = MakeButton(this, QStringLiteral("cmdOk"), "OK");
    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), "&Cancel");
    connect(cmdOk, &QPushButton::clicked, this, &frmReptPref::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReptPref::cmdCancel_Click);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);
    outer->addLayout(bottom);
    formLoad(QStringLiteral("frmReptPref"));
    // Opens on the name formatting page whatever page was last made current while the tabs were
    // being built.
    vsIndexTab2->setCurrentIndex(0);
}

frmReptPref::~frmReptPref()
{
    IgnoreFailure([&] { options_.Close(); }); // the list goes with the window whether or not it closes
}

void frmReptPref::LoadFormStrings()
{
    ui::ApplyCaptions(this, ReptPrefCaptions());
    // One text holds all tab titles, separated by a bar. Empty parts are kept by split, so "A||C"
    // renames tabs 0 and 2 and leaves tab 1 with its built-in title; parts beyond the last tab are
    // ignored.
    const QStringList tabs = GetLocalText(6147).split(QLatin1Char('|'));
    for (int i = 0; i < tabs.size() && i < vsIndexTab2->count(); ++i)
        if (!tabs[i].isEmpty())
            vsIndexTab2->setTabText(i, tabs[i]);
}

void frmReptPref::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Each activation reads the row again.
    IgnoreFailure([&] { options_.Close(); }); // the row is read again below whether or not the old list closes
    // LoadFields reads through options_, so it is skipped when the handler gives up on opening the
    // table.
    if (RunHandledStep([this] { options_ = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable); },
                       ReportFailureAs(QStringLiteral("frmReptPref.LoadFields"))))
        LoadFields();
}

void frmReptPref::LoadFields()
{
    const QString source = QStringLiteral("frmReptPref.LoadFields");
    // Starting values for the two groups. The Dash group depends on this: its step below only ever
    // selects index 1, so a false ShowSprint would otherwise leave the previous choice showing
    // after a reload.
    ui::ShowOption(optOpenSenior, 0);
    ui::ShowOption(optDash, 0);
    auto value = [this](const char* f) { return options_.Value(QString::fromLatin1(f)); };
    // The load is cut into steps so that a failure passed over in one of them still lets the
    // remaining fields load.
    const std::function<void()> steps[] = {
        [&] {
            // Bof and Eof are both true only for an empty recordset. In that case a row with
            // default values is added, because the later steps and SaveOptions need one to work
            // on.
            if (!(options_.Bof() && options_.Eof()))
                return;
            const QString none;
            ui::AddRowWith(options_, {
                                         // clang-format off
                {"State", none}, {"Citizen", none}, {"Line1", none}, {"Line2", none},
                {"SysAgeUp", Now()}, {"MtAgeUp", db::Variant::fromInteger(0)},
                {"FavSex", db::Variant::fromByte(1)}, {"RptUCase", false}, {"NoAge", db::Variant::fromByte(1)},
                {"Language", "English"}, {"ShowMI", true}, {"ShowAges", true}, {"ShowBirth", true},
                {"ShowClass", true}, {"NumCopies", db::Variant::fromByte(1)}, {"ToScreen", true},
                {"LabelType", db::Variant::fromByte(0)}, {"ShowSprint", false},
            });
            // clang-format on
        },
        [&] { txtRptHead[0]->setText(value("Line1").nzString()); },
        [&] { txtRptHead[1]->setText(value("Line2").nzString()); },
        [&] {
            // Two flags encode three choices: neither is index 0, RptUCase is 1, ToScreen is 2.
            // ToScreen is tested last and so wins if both are set; SaveOptions sets one of them at
            // most.
            ui::ShowOption(SSOKey, value("RptUCase").nzBool() ? 1 : 0);
            if (value("ToScreen").nzBool())
                ui::ShowOption(SSOKey, 2);
        },
        [&] {
            const db::Variant noAge = value("NoAge");
            // Null or empty becomes -1 and is rejected with the same error as a number outside 0
            // to 2. A stored 3, for instance, raises error 380 here instead of reaching the option
            // group.
            const int n = noAge.isNullOrEmpty() ? -1 : int(noAge.toLong());
            if (n < 0 || n > 2)
                throw db::EngineError(380, QStringLiteral("Invalid property value"));
            ui::ShowOption(optOpenSenior, n);
        },
        [&] {
            chkLastFirst->setChecked(value("rptLastFirst").nzBool());
            chkShowMI->setChecked(value("rptShowMI").nzBool());
            chkFILast->setChecked(value("rptFILast").nzBool());
            chkFirstLI->setChecked(value("rptFirstLI").nzBool());
            chkShowPref->setChecked(value("rptShowPref").nzBool());
        },
        [&] {
            if (value("ShowSprint").nzBool())
                ui::ShowOption(optDash, 1);
        },
    };
    for (const auto& step : steps)
        if (!RunHandledStep(step, ReportFailureAs(source))) {
            // Queued because this runs inside the show event: the dialog finishes showing first
            // and is closed from the event loop afterwards.
            QMetaObject::invokeMethod(
                this, [this] { reject(); }, Qt::QueuedConnection);
            return;
        }
}

// Returns false only when the handler gave up. True covers both a written row and a failure that
// was passed over; written tells the two apart and decides whether the globals change.
bool frmReptPref::SaveOptions()
{
    cmdOk->setVisible(false);
    // The option groups are read once, before the handled step, so that the row and the globals
    // set further down get the same values.
    const int noAge = optOpenSenior->value();
    const bool upper = SSOKey->value() == 1;
    const bool proper = SSOKey->value() == 2;
    const bool sprint = optDash->value() == 1;
    bool written = false;
    const bool ok = RunHandledStep(
        [&] {
            options_.MoveFirst();
            options_.Edit();
            // The middle initial tick goes to two fields, ShowMI and rptShowMI, and later to the
            // two matching globals; LoadFields reads it back from rptShowMI.
            auto set = [this](const char* f, const db::Variant& v) { options_.SetValue(QString::fromLatin1(f), v); };
            set("Line1", txtRptHead[0]->text());
            set("Line2", txtRptHead[1]->text());
            set("RptUCase", upper);
            // A negative value means that no option is selected. The stored NoAge and its global
            // are then left alone, since a byte field cannot hold -1.
            if (noAge >= 0)
                set("NoAge", db::Variant::fromByte(noAge));
            set("ShowMI", chkShowMI->isChecked());
            set("ToScreen", proper);
            set("ShowSprint", sprint);
            set("rptLastFirst", chkLastFirst->isChecked());
            set("rptShowMI", chkShowMI->isChecked());
            set("rptFILast", chkFILast->isChecked());
            set("rptFirstLI", chkFirstLI->isChecked());
            set("rptShowPref", chkShowPref->isChecked());
            options_.Update();
            // Reached only after Update has returned, so an exception in any earlier line leaves
            // written false.
            written = true;
        },
        ReportFailureAs(QStringLiteral("frmReptPref.SaveOptions")));
    if (!written) {
        // A save that failed was reported; its edit is given up.
        IgnoreFailure([&] {
            // The failure may have come before Edit, for example in MoveFirst, and then there is
            // no edit to cancel.
            if (options_.EditMode() != db::dbEditNone)
                options_.CancelUpdate();
        });
    }
    if (!ok) {
        options_.Close();
        return false;
    }
    if (!written)
        return true; // passed over: the row and the settings stay as they were
    // The row is written: the reports follow it from now on.
    if (noAge >= 0)
        gOptNoAge = quint8(noAge);
    gOptShowMI = chkShowMI->isChecked();
    gOptRptUCase = upper;
    gOptToScreen = proper;
    gOptShowSprint = sprint;
    // Uses the same text numbers as the captions of the two optDash buttons, so the event is named
    // just as the user saw the choice.
    gEventNames[1] = sprint ? GetLocalText(952) : GetLocalText(427);
    gOptRptLastFirst = chkLastFirst->isChecked();
    gOptRptShowMI = chkShowMI->isChecked();
    gOptRptFILast = chkFILast->isChecked();
    gOptRptFirstLI = chkFirstLI->isChecked();
    gOptRptShowPref = chkShowPref->isChecked();
    return true;
}

void frmReptPref::cmdOk_Click()
{
    try {
        SaveOptions();
    } catch (const std::exception& e) {
        ui::MsgBox(GetLocalText(6283) + QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
    accept();
}

void frmReptPref::cmdCancel_Click()
{
    reject();
}

// The initial-and-last-name and the first-name-and-initial formats exclude each other. Ticking one
// clears the other; unticking does nothing, so both may be off.
void frmReptPref::chkFILast_Click()
{
    if (chkFILast->isChecked() && chkFirstLI->isChecked())
        chkFirstLI->setChecked(false);
}

void frmReptPref::chkFirstLI_Click()
{
    if (chkFirstLI->isChecked() && chkFILast->isChecked())
        chkFILast->setChecked(false);
}

} // namespace ks
