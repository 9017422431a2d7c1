#include "base/HandledStep.h"
#include "meets/frmEvntAdd.h"
#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "core/ResultSortKey.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RankPasses.h"
#include "data/StandardsAccess.h"
#include "meets/frmEvent.h"
#include "meets/frmMeets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace ks {


namespace frmEvntAddLocal {

int RoundEven(double v) { return int(std::nearbyint(v)); }

const int kDistances[] = {55, 60, 80, 100, 110, 200, 300, 400, 800, 1500, 1600, 2000, 3000, 3200, 5000, 10000};

struct EventCaptionEntry {
    int code;
    int id;
    const char* text;
};
const EventCaptionEntry kEventCaptions[] = {
    {1, 427, "Dash"}, {2, 412, "Run"}, {3, 414, "Mile(s)"}, {4, 426, "Walk"}, {5, 425, "Hurdles"},
    {6, 424, "Steeple Chs"}, {7, 404, "Half Marathon"}, {8, 403, "Marathon"}, {9, 423, "High Jump"},
    {10, 422, "Pole Vault"}, {11, 421, "Long Jump"}, {12, 420, "Triple Jump"}, {13, 416, "Shot Put"},
    {14, 419, "Discus"}, {15, 418, "Hammer"}, {16, 417, "Javelin"}, {17, 415, "Weight Thrw"}, {18, 413, "Other"},
    {23, 411, "Decathlon"}, {24, 410, "Heptathlon"}, {25, 409, "Indoor Pent"}, {26, 408, "Outdoor Pent"},
    {27, 407, "Triathlon"}, {28, 406, "Weight Pent"}, {29, 398, "Biathlon"}, {30, 397, "Tetrathlon"},
    {31, 396, "Super Weight"}, {32, 0, "Octathlon"},
};

QRadioButton* Option(ui::OptionArray* a, int i) { return qobject_cast<QRadioButton*>((*a)(i)); }
QString Caption(ui::OptionArray* a, int i)
{
    QAbstractButton* b = (*a)(i);
    return b ? b->text().remove(QLatin1Char('&')) : QString();
}

} // namespace frmEvntAddLocal

using namespace frmEvntAddLocal;

std::vector<ComponentEvent> CombinedEventComponents(int event, const QString& sex, int age)
{
    const bool women = sex == QLatin1String("F");
    switch (event) {
    case 23:
        return {{100, 1}, {0, 11}, {0, 13}, {0, 9}, {400, 1}, {110, 5}, {0, 14}, {0, 10}, {0, 16}, {1500, 2}};
    case 24:
        if (women)
            return {{100, 5}, {0, 9}, {0, 13}, {200, 1}, {0, 11}, {0, 16}, {800, 2}};
        return {{60, 1}, {0, 11}, {0, 13}, {0, 9}, {60, 5}, {0, 10}, {1000, 2}};
    case 25: return {{60, 5}, {0, 9}, {0, 13}, {0, 11}, {women ? 800 : 1500, 2}};
    case 26: return {{age <= 13 ? 80 : 100, 5}, {0, 13}, {0, 9}, {0, 11}, {women ? 800 : 1500, 2}};
    case 27: return {{women ? 200 : 400, 1}, {0, 13}, {0, 9}};
    case 28: return {{0, 13}, {0, 17}, {0, 14}, {0, 15}, {0, 16}};
    case 32: return {{100, 1}, {0, 11}, {0, 13}, {400, 1}, {women ? 100 : 110, 5}, {0, 9}, {0, 16}, {1000, 2}};
    default: return {};
    }
}

QString ComponentLetter(int number)
{
    return number >= 10 ? QStringLiteral("O") : QString::number(number);
}

frmEvntAdd::frmEvntAdd(frmEvent* events, bool forEdit, bool onlyEventNote, QWidget* parent)
    : ui::Dialog(parent), ForEdit(forEdit), OnlyEventNote(onlyEventNote), events_(events)
{
    setWindowTitle(QStringLiteral("Meet Event Maintenance"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto makeLabel = [this](const QString& name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(name);
        return l;
    };

    // Number and kind.
    QGroupBox* frame7 = ui::MakeFrame(this, QStringLiteral("SSFrame7"), "Event ");
    auto* f7 = new QVBoxLayout(frame7);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(makeLabel(QStringLiteral("Label2(2)"), "Event Number"));
    txtNumber = ui::MakeLine(frame7, QStringLiteral("txtNumber"), 4);
    txtNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtNumber));
    numberRow->addWidget(txtNumber);
    auto* spin = new QWidget(frame7);
    spin->setObjectName(QStringLiteral("CSSpin1"));
    auto* sl = new QVBoxLayout(spin);
    sl->setContentsMargins(0, 0, 0, 0);
    CSSpin1[0] = ui::MakeButton(spin, QStringLiteral("CSSpin1(0)"), "^");
    CSSpin1[1] = ui::MakeButton(spin, QStringLiteral("CSSpin1(1)"), "v");
    sl->addWidget(CSSpin1[0]);
    sl->addWidget(CSSpin1[1]);
    numberRow->addWidget(spin);
    f7->addLayout(numberRow);
    lblIR = makeLabel(QStringLiteral("lblIR"), "");
    f7->addWidget(lblIR);
    SSOI_R = ui::MakeOptions(this, QStringLiteral("SSOI_R"),
                                {"Individual", "Relay", "Sprint Medley", "Distance Medley", "Shuttle Hurdle Relay"}, f7);
    auto* runners = new QHBoxLayout;
    runners->addWidget(makeLabel(QStringLiteral("Label2(0)"), "# of Runners"));
    txtAthsInRelay = ui::MakeLine(frame7, QStringLiteral("txtAthsInRelay"), 1);
    runners->addWidget(txtAthsInRelay);
    f7->addLayout(runners);
    top->addWidget(frame7);

    // Events.
    QGroupBox* frame2 = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "");
    auto* f2 = new QGridLayout(frame2);
    SSOptEvent = new ui::OptionArray(this, QStringLiteral("SSOptEvent"));
    f2->addWidget(makeLabel(QStringLiteral("Label4(2)"), "Running Events"), 0, 0);
    f2->addWidget(makeLabel(QStringLiteral("Label4(1)"), "Field Events"), 0, 1);
    f2->addWidget(makeLabel(QStringLiteral("Label4(0)"), "Multi Events"), 0, 2);
    int rows[3] = {1, 1, 1};
    for (const EventCaptionEntry& e : kEventCaptions) {
        auto* b = new QRadioButton(QString::fromLatin1(e.text), frame2);
        SSOptEvent->add(e.code, b);
        const int col = e.code <= 8 ? 0 : e.code <= 18 ? 1 : 2;
        f2->addWidget(b, rows[col]++, col);
    }
    top->addWidget(frame2);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    QGroupBox* frame5 = ui::MakeFrame(this, QStringLiteral("SSFrame5"), "Distance ");
    auto* f5 = new QGridLayout(frame5);
    optDist = new ui::OptionArray(this, QStringLiteral("optDist"));
    auto addDist = [&](int index, const QString& text, int at) {
        auto* b = new QRadioButton(text, frame5);
        optDist->add(index, b);
        f5->addWidget(b, at / 3, at % 3);
    };
    addDist(0, QStringLiteral("None"), 0);
    int at = 1;
    for (int d : kDistances)
        addDist(d, QString::number(d), at++);
    addDist(1, QStringLiteral("Custom"), at++);
    txtDist = ui::MakeLine(frame5, QStringLiteral("txtDist"), 5);
    txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtDist));
    f5->addWidget(txtDist, at / 3, at % 3);
    middle->addWidget(frame5);

    auto* side = new QVBoxLayout;
    QGroupBox* frame3 = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Measurement");
    auto* f3 = new QHBoxLayout(frame3);
    optMeasure = ui::MakeOptions(this, QStringLiteral("optMeasure"), {"Metric", "English"}, f3);
    side->addWidget(frame3);
    QGroupBox* frame6 = ui::MakeFrame(this, QStringLiteral("SSFrame6"), "Gender");
    auto* f6 = new QHBoxLayout(frame6);
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"Male", "Female", "Mixed"}, f6);
    chkAltGender = ui::MakeCheck(frame6, "chkAltGender", "Alternate Gender");
    chkAltGender->setTristate(true);
    f6->addWidget(chkAltGender);
    side->addWidget(frame6);
    SSFrame4 = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Age Grouping for Meet");
    auto* f4 = new QGridLayout(SSFrame4);
    lblAgeGroups = makeLabel(QStringLiteral("lblAgeGroups"), "Division");
    f4->addWidget(lblAgeGroups, 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        f4->addWidget(makeLabel(ui::ArrayName(QStringLiteral("lblAge"), i), i == 0 ? "Low Age" : "High Age"), 1, i);
        txtAge[size_t(i)] = ui::MakeLine(SSFrame4, ui::ArrayName(QStringLiteral("txtAge"), i), 2);
        txtAge[size_t(i)]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtAge[size_t(i)]));
        f4->addWidget(txtAge[size_t(i)], 2, i);
    }
    cboDivision = new ui::MultiColumnCombo(SSFrame4, QStringLiteral("cboDivision"));
    f4->addWidget(cboDivision, 3, 0, 1, 2);
    side->addWidget(SSFrame4);
    middle->addLayout(side);

    auto* right = new QVBoxLayout;
    SSFrameCuts = ui::MakeFrame(this, QStringLiteral("SSFrameCuts"), "Qualifying Marks");
    auto* fc = new QGridLayout(SSFrameCuts);
    fc->addWidget(makeLabel(QStringLiteral("LabelArray(2)"), "Standard:"), 0, 0);
    cboStandards = new ui::MultiColumnCombo(SSFrameCuts, QStringLiteral("cboStandards"));
    fc->addWidget(cboStandards, 0, 1);
    auto* betterRow = new QHBoxLayout;
    optBetter = ui::MakeOptions(this, QStringLiteral("optBetter"), {"Better Than", "Worse Than"}, betterRow);
    fc->addLayout(betterRow, 1, 0, 1, 2);
    fc->addWidget(makeLabel(QStringLiteral("Label3(1)"), "Qualify Mark"), 2, 0);
    txtCut = ui::MakeLine(SSFrameCuts, QStringLiteral("txtCut"), 12);
    fc->addWidget(txtCut, 2, 1);
    SSCImpStd = ui::MakeButton(SSFrameCuts, QStringLiteral("SSCImpStd(0)"), "Load Standard");
    fc->addWidget(SSCImpStd, 3, 0, 1, 2);
    right->addWidget(SSFrameCuts);
    auto* form = new QGridLayout;
    lblEntryFee = makeLabel(QStringLiteral("lblEntryFee"), "Entry Fee:");
    form->addWidget(lblEntryFee, 0, 0);
    txtEntryFee = new ui::CurrencyEdit(this, QStringLiteral("txtEntryFee"));
    form->addWidget(txtEntryFee, 0, 1);
    form->addWidget(makeLabel(QStringLiteral("lblSession"), "Session"), 1, 0);
    txtSession = ui::MakeLine(this, QStringLiteral("txtSession"), 4);
    txtSession->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtSession));
    form->addWidget(txtSession, 1, 1);
    form->addWidget(makeLabel(QStringLiteral("Label1"), "Event Note:"), 2, 0);
    txtSpec = ui::MakeLine(this, QStringLiteral("txtSpec"), 12);
    form->addWidget(txtSpec, 2, 1);
    right->addLayout(form);
    middle->addLayout(right);
    outer->addLayout(middle);

    lblEvent = makeLabel(QStringLiteral("lblEvent"), "");
    outer->addWidget(lblEvent);
    SSPProgress = new ui::Panel3D(this, QStringLiteral("SSPProgress"));
    SSPProgress->setVisible(false);
    outer->addWidget(SSPProgress);
    ui::AddButtonRow(this, outer, QStringLiteral("cmdSave"), {"&OK", "&Cancel"}, [this](int i) { cmdSave_Click(i); },
                        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });

    connect(SSOI_R, &ui::OptionArray::Click, this, &frmEvntAdd::SSOI_R_Click);
    connect(SSOptEvent, &ui::OptionArray::Click, this, &frmEvntAdd::SSOptEvent_Click);
    connect(SSOSex, &ui::OptionArray::Click, this, &frmEvntAdd::SSOSex_Click);
    connect(optDist, &ui::OptionArray::Click, this, &frmEvntAdd::optDist_Click);
    connect(optMeasure, &ui::OptionArray::Click, this, &frmEvntAdd::optMeasure_Click);
    connect(optBetter, &ui::OptionArray::Click, this, [this] { markChanged(); });
    connect(txtDist, &QLineEdit::textChanged, this, [this] { txtDist_Change(); });
    connect(txtEntryFee, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtCut, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtAge[0], &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtAge[1], &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtSpec, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtNumber, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtNumber->setText(t.toUpper());
    });
    connect(txtSession, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtSession->setText(t.toUpper());
    });
    connect(SSCImpStd, &QPushButton::clicked, this, &frmEvntAdd::SSCImpStd_Click);
    connect(cboDivision, qOverload<int>(&QComboBox::activated), this, [this] { cboDivision_Click(); });
    connect(cboDivision, &QComboBox::currentTextChanged, this, [this] { cboDivision_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this] { cboStandards_Click(); });
    connect(CSSpin1[0], &QPushButton::clicked, this, &frmEvntAdd::CSSpin1_SpinDown);
    connect(CSSpin1[1], &QPushButton::clicked, this, &frmEvntAdd::CSSpin1_SpinUp);
    for (QLineEdit* e : {txtNumber, txtSession, txtSpec, txtCut})
        e->installEventFilter(this);
    for (QLineEdit* e : {txtAge[0], txtAge[1], txtCut})
        e->installEventFilter(this);

    // Loading.
    formLoad(QStringLiteral("frmEvntAdd"), false, ui::FormKeys{true, true, true, QString()});
    SaveFirstText = GetLocalText(3403, QStringLiteral("You need to save your changes before changing to a new event."));
    Loading = true;
    LoadStandardsCombo(this);
    forResults = events_ && events_->forResults;
    MeetAgeGrouping = events_ ? events_->AgeGrouping : QString();
    if (events_ && events_->meets() && events_->meets()->DataMeets().IsOpen() && !events_->meets()->DataMeets().Eof()
        && !events_->meets()->DataMeets().Bof())
        MeetAgeGrouping = events_->meets()->DataMeets().Value(QStringLiteral("AgeGroups")).nzString();
    const bool groupA = MeetAgeGrouping == QLatin1String("A");
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)]->setEnabled(groupA);
        txtAge[size_t(i)]->setVisible(MeetAgeGrouping != QLatin1String("O"));
        findChild<QLabel*>(ui::ArrayName(QStringLiteral("lblAge"), i))->setVisible(MeetAgeGrouping != QLatin1String("O"));
    }
    cboDivision->setVisible(!groupA);
    if (groupA) {
        lblAgeGroups->setText(GetLocalText(1785, QStringLiteral("by Age Group")));
    } else if (MeetAgeGrouping == QLatin1String("D")) {
        lblAgeGroups->setText(GetLocalText(1786, QStringLiteral("by Division")));
        LoadBracketCombo(this, false);
        LoadBracketArray();
    } else {
        lblAgeGroups->setText(GetLocalText(1787, QStringLiteral("Open Divisions")));
        LoadDivisionCombo(this);
        cboDivision->setDisplayCol(0);
    }
    if (forResults) {
        setWindowTitle(windowTitle() + GetLocalText(1788, QStringLiteral(" [Results]")));
        txtEntryFee->setVisible(false);
        lblEntryFee->setVisible(false);
    } else {
        setWindowTitle(windowTitle() + GetLocalText(1789, QStringLiteral(" [Entries]")));
    }
    GetHighestMtEv();
    SSFrameCuts->setVisible(!forResults);
    for (QPushButton* b : CSSpin1)
        b->setVisible(ForEdit);
    if (ForEdit) {
        LoadEventForm();
    } else {
        CurEvent = -1;
        CurDistance = 0;
        CurLowAge = 0;
        CurHighAge = 99;
        CurKind = kKindIndividual;
        CurSex.clear();
        ui::ShowOption(SSOI_R, 0);
        txtNumber->setText(QString::number(NextEventNumber));
        CurNumber = NextEventNumber;
        AssignDefaultFee();
    }
}

frmEvntAdd::~frmEvntAdd() = default;

void frmEvntAdd::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 356},
            {QStringLiteral("SSFrame7"), -1, P::Caption, 357},
            {QStringLiteral("Label2"), 2, P::Caption, 364},
            {QStringLiteral("SSOI_R"), 0, P::Caption, 321},
            {QStringLiteral("SSOI_R"), 1, P::Caption, 358},
            {QStringLiteral("SSOI_R"), 2, P::Caption, 359},
            {QStringLiteral("SSOI_R"), 3, P::Caption, 360},
            {QStringLiteral("SSOI_R"), 4, P::Caption, 361},
            {QStringLiteral("Label2"), 0, P::Caption, 363},
            {QStringLiteral("SSFrameCuts"), -1, P::Caption, 365},
            {QStringLiteral("optBetter"), 0, P::Caption, 366},
            {QStringLiteral("optBetter"), 1, P::Caption, 368},
            {QStringLiteral("SSCImpStd"), 0, P::Caption, 367},
            {QStringLiteral("Label3"), 1, P::Caption, 369},
            {QStringLiteral("LabelArray"), 2, P::Caption, 269},
            {QStringLiteral("SSFrame4"), -1, P::Caption, 370},
            {QStringLiteral("lblAge"), 0, P::Caption, 141},
            {QStringLiteral("lblAge"), 1, P::Caption, 140},
            {QStringLiteral("lblAgeGroups"), -1, P::Caption, 137},
            {QStringLiteral("cmdSave"), 0, P::Caption, 166},
            {QStringLiteral("cmdSave"), 1, P::Caption, 165},
            {QStringLiteral("lblEntryFee"), -1, P::Caption, 405},
            {QStringLiteral("SSFrame3"), -1, P::Caption, 372},
            {QStringLiteral("optMeasure"), 0, P::Caption, 373},
            {QStringLiteral("optMeasure"), 1, P::Caption, 374},
            {QStringLiteral("SSFrame6"), -1, P::Caption, 324},
            {QStringLiteral("SSOSex"), 0, P::Caption, 135},
            {QStringLiteral("SSOSex"), 1, P::Caption, 134},
            {QStringLiteral("SSOSex"), 2, P::Caption, 376},
            {QStringLiteral("chkAltGender"), -1, P::Caption, 375},
            {QStringLiteral("SSFrame5"), -1, P::Caption, 377},
            {QStringLiteral("optDist"), 0, P::Caption, 378},
            {QStringLiteral("optDist"), 1, P::Caption, 395},
            {QStringLiteral("Label1"), -1, P::Caption, 402},
            {QStringLiteral("lblSession"), -1, P::Caption, 152},
            {QStringLiteral("Label4"), 0, P::Caption, 401},
            {QStringLiteral("Label4"), 1, P::Caption, 400},
            {QStringLiteral("Label4"), 2, P::Caption, 399},
        };
        for (const EventCaptionEntry& e : kEventCaptions)
            if (e.id)
                t.push_back({QStringLiteral("SSOptEvent"), e.code, P::Caption, e.id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

QString frmEvntAdd::table() const { return forResults ? QStringLiteral("MTEVENT") : QStringLiteral("MTEVENTE"); }

// --- loading and display --------------------------------------------------------------------

void frmEvntAdd::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmEvntAdd::Form_Activate()
{
    Changed = false;
    if (OnlyEventNote) {
        SetAllDisabled();
        ui::DoEvents();
        NoteAtOpen = txtSpec->text();
        CutAtOpen = txtCut->text();
        if (CurEvent == 1 || (CurEvent == 2 && CurDistance < 1600)) {
            (*SSOptEvent)(1)->setEnabled(true);
            (*SSOptEvent)(2)->setEnabled(true);
        }
    }
    Loading = false;
}

void frmEvntAdd::DisableForSubEvents(bool enable)
{
    for (int i = 23; i <= 30; ++i)
        if ((*SSOptEvent)(i))
            (*SSOptEvent)(i)->setEnabled(enable);
    for (int i = 0; i < 3; ++i)
        (*SSOSex)(i)->setEnabled(enable);
    for (int i = 1; i <= 4; ++i)
        (*SSOI_R)(i)->setEnabled(enable);
    txtNumber->setEnabled(enable);
    SSFrame4->setVisible(enable);
}

void frmEvntAdd::LoadEventForm()
{
    if (!ForEdit || !events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    events_->toCurrentRow();
    if (!rs.IsOpen() || rs.Bof() || rs.Eof())
        return;
    const bool goOn = RunHandledStep([&] {
        auto v = [&](const char* f) { return rs.Value(QLatin1String(f)); };
        auto num = [&](const char* f) { return ValText(v(f).nzString()); };
        // A component is known by its combined event, whatever its letter.
        IsComponent = forResults && num("MultiEventID") > 0;
        DisableForSubEvents(!IsComponent);
        const QString number = v("MTEV").nzString();
        const QString letter = v("MTEVX").nzString();
        txtNumber->setText(IsComponent ? number + QStringLiteral("-") + letter : number + letter);
        const int loHi = int(num("Lo_Hi"));
        CurLowAge = loHi / 100;
        CurHighAge = loHi % 100;
        txtAge[0]->setText(QString::number(CurLowAge));
        txtAge[1]->setText(QString::number(CurHighAge));
        if (MeetAgeGrouping == QLatin1String("D")) {
            const int bracket = int(num("Bracket"));
            for (int r = 0; r < cboDivision->rowCount(); ++r)
                if (int(ValText(cboDivision->column(0, r))) == bracket) {
                    cboDivision->setListIndex(r);
                    cboDivision_Click();
                    break;
                }
        } else if (MeetAgeGrouping != QLatin1String("A")) {
            cboDivision->trySetValueText(v("Division").nzString());
        }
        CurDistance = qint32(num("Distance"));
        CurEvent = int(num("Event"));
        if (IsStandardDistance(CurDistance) && optDist->buttons().contains(CurDistance)) {
            optDist->select(CurDistance);
            CurEvent = int(num("Event"));
            txtDist->setEnabled(false);
        } else {
            txtDist->setText(CurEvent == 3 ? QString::number(CurDistance / 10.0) : QString::number(CurDistance));
            ui::ShowOption(optDist, 1);
            txtDist->setEnabled(true);
        }
        CurDistance = qint32(num("Distance"));
        LoadedEvent = int(num("Event"));
        CurKind = v("I_R").nzString();
        txtSpec->setText(v("Ev_Spec").nzString());
        CurNote = txtSpec->text();
        if (CurEvent >= 19 && CurEvent <= 22) {
            ui::ShowOption(SSOI_R, CurEvent - 18);
            EventCaption = Caption(SSOI_R, CurEvent - 18);
        } else if ((*SSOptEvent)(CurEvent)) {
            SSOptEvent->select(CurEvent);
            EventCaption = Caption(SSOptEvent, CurEvent);
        }
        CurEvent = int(num("Event"));
        CurSex = v("Sex").nzString();
        ui::ClearOptions(SSOSex);
        const int sex = CurSex == QLatin1String("M") ? 0 : CurSex == QLatin1String("F") ? 1 : CurSex == QLatin1String("X") ? 2 : -1;
        if (sex >= 0)
            ui::ShowOption(SSOSex, sex);
        if (!forResults)
            ui::ShowOption(optBetter, v("BetterThan").nzBool() ? 0 : 1);
        txtSession->setText(num("Session") > 0 ? v("Session").nzString() + v("Session_Ltr").nzString() : QString());
        const bool english = v("Event_YM").nzString() == QLatin1String("E");
        optMeasure->select(english ? 1 : 0);
        if (!forResults)
            txtEntryFee->setValue(num("Fee"));
        SexCaption = sex >= 0 ? Caption(SSOSex, sex) : QString();
        if (CurKind == kKindIndividual) {
            if (!(CurEvent >= 19 && CurEvent <= 22))
                ui::ShowOption(SSOI_R, 0);
        } else {
            const int runners = int(num("AthsInRelay"));
            txtAthsInRelay->setText(QString::number(runners > 0 ? runners : 4));
        }
        txtAthsInRelay->setEnabled(CurKind == kKindRelay);
        lblIR->setText(IsComponent ? GetLocalText(1790, QStringLiteral("Multi Sub-Event"))
                                   : Caption(SSOI_R, CurKind == kKindIndividual ? 0 : 1) + GetLocalText(1791, QStringLiteral(" Event")));
        ShowEvent();
        if (!forResults)
            LoadCuts();
    }, ReportFailureAs(QStringLiteral("frmEvntAdd.LoadEventForm")));
    if (!goOn)
        reject();
}

void frmEvntAdd::ShowEvent()
{
    int runners = RoundEven(ValText(txtAthsInRelay->text()));
    const QString distance = EventDistanceText(CurDistance, CurEvent, UnitLetter == QLatin1String("y") ? QStringLiteral("E")
                                                                                                       : QStringLiteral("M"),
                                               runners);
    lblEvent->setText(SexCaption + QStringLiteral(" ") + DivisionCaption + QStringLiteral(" ") + distance + QStringLiteral(" ")
                      + EventCaption + QStringLiteral(" ") + CurNote);
}

void frmEvntAdd::LoadCuts()
{
    if (!events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    const qint32 standard = qint32(rs.Value(QStringLiteral("Standard")).nzLong());
    const int event = int(rs.Value(QStringLiteral("Event")).nzLong());
    if (standard > 0)
        txtCut->setText(FormatTime(standard, false));
    else if (standard == 0)
        txtCut->clear();
    else if (IsCombinedEvent(event))
        txtCut->setText(MarkToText(standard));
    else if (rs.Value(QStringLiteral("Event_YM")).nzString() == QLatin1String("E"))
        txtCut->setText(FormatEnglish(standard, false));
    else
        txtCut->setText(FormatMetric(standard));
    CutScore = standard;
}

void frmEvntAdd::GetHighestMtEv()
{
    if (ForEdit)
        return;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select * from ") + table() + QStringLiteral(" where meet=")
                                             + QString::number(gCurrentMeet) + QStringLiteral(" order by mtev"),
                                         db::dbOpenSnapshot);
    if (rs.Eof()) {
        NextEventNumber = 1;
    } else {
        rs.MoveLast();
        NextEventNumber = int(rs.Value(QStringLiteral("MTEV")).nzLong()) + 1;
    }
    rs.Close();
}

void frmEvntAdd::AssignDefaultFee()
{
    if (ForEdit)
        return;
    IndividualCharge = RelayCharge = 0;
    if (events_ && events_->meets()) {
        db::Recordset& m = events_->meets()->DataMeets();
        if (m.IsOpen() && !m.Bof() && !m.Eof()) {
            IndividualCharge = ValText(m.Value(QStringLiteral("IndCharge")).nzString());
            RelayCharge = ValText(m.Value(QStringLiteral("RelCharge")).nzString());
        }
    }
    txtEntryFee->setValue(IndividualCharge);
}

// --- the field rules ------------------------------------------------------------------------

void frmEvntAdd::SSOI_R_Click(int k)
{
    if (Loading)
        return;
    lblIR->setText(IsComponent ? GetLocalText(1790, QStringLiteral("Multi Sub-Event"))
                               : Caption(SSOI_R, k) + GetLocalText(1791, QStringLiteral(" Event")));
    const bool newEntryEvent = !forResults && !ForEdit;
    if (k >= 1) {
        CurKind = kKindRelay;
        EventCaption = Caption(SSOI_R, k);
        CurEvent = 18 + k;
        if (newEntryEvent)
            txtEntryFee->setValue(RelayCharge);
    } else {
        CurKind = kKindIndividual;
        if (newEntryEvent)
            txtEntryFee->setValue(IndividualCharge);
    }
    txtAthsInRelay->setEnabled(CurKind == kKindRelay);
    EnableEventOptions(this, k == 0);
    Changed = true;
    ShowEvent();
}

void frmEvntAdd::SSOptEvent_Click(int i)
{
    CurEvent = i;
    EventCaption = Caption(SSOptEvent, i);
    Changed = true;
    txtCut->setEnabled(true);
    txtCut->clear();
    if (i == 7) {
        CurDistance = 25000;
    } else if (i == 8) {
        CurDistance = 50000;
    } else if (i >= 9) {
        ui::ShowOption(optDist, 0);
        CurDistance = 0;
        txtDist->clear();
    } else if (i == 3 && ValText(txtDist->text()) > 0) {
        CurDistance = RoundEven(ValText(txtDist->text()) * 10);
    }
    if (!Loading) {
        SetDistanceOption(this, i);
        ShowEvent();
    }
}

void frmEvntAdd::SSOSex_Click(int s)
{
    static const char* const codes[3] = {"M", "F", "X"};
    CurSex = QString::fromLatin1(codes[qBound(0, s, 2)]);
    SexCaption = Caption(SSOSex, s);
    Changed = true;
    if (!Loading)
        ShowEvent();
}

void frmEvntAdd::txtDist_Change()
{
    const bool mile = (*SSOptEvent)(3)->isChecked();
    if (!mile && txtDist->text().contains(QLatin1Char('.')))
        ui::MsgBox(GetLocalText(1798, QStringLiteral("You can only use decimal points in distances for the Mile event.")),
                   ui::vbOKOnly, QString(), this);
    CurDistance = RoundEven(ValText(txtDist->text()) * (mile ? 10 : 1));
    Changed = true;
    if (!Loading)
        ShowEvent();
}

void frmEvntAdd::optDist_Click(int index)
{
    txtDist->setEnabled(index == 1);
    if (index == 1) {
        const double typed = ValText(txtDist->text());
        if (typed != 0)
            CurDistance = RoundEven((*SSOptEvent)(3)->isChecked() ? typed * 10 : typed);
        else
            txtDist->setFocus();
    } else {
        CurDistance = index;
    }
    if ((*SSOI_R)(0)->isChecked())
        SetEventOption(this, index);
    txtCut->clear();
    Changed = true;
    if (!Loading)
        ShowEvent();
}

void frmEvntAdd::optMeasure_Click(int index)
{
    UnitLetter = index == 0 ? QStringLiteral("m") : QStringLiteral("y");
    if (!Loading) {
        txtCut->clear();
        Changed = true;
        ShowEvent();
    }
}

bool frmEvntAdd::focusGoesToCancel() const
{
    return QApplication::focusWidget() == cmdSave[1];
}

bool frmEvntAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtNumber)
            txtNumber_LostFocus();
        else if (watched == txtSession)
            txtSession_LostFocus();
        else if (watched == txtSpec)
            txtSpec_LostFocus();
        else if (watched == txtCut)
            txtCut_LostFocus();
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && (e == txtAge[0] || e == txtAge[1] || e == txtCut))
            e->selectAll();
    }
    return ui::Dialog::eventFilter(watched, event);
}

bool frmEvntAdd::ValidEvent(const QString& input, int& number, QString& letter)
{
    number = 0;
    letter = QStringLiteral(" ");
    QString text = input.trimmed();
    if (!text.isEmpty() && text.back().toUpper() >= QLatin1Char('A') && text.back().toUpper() <= QLatin1Char('Z')) {
        letter = text.back().toUpper();
        text.chop(1);
    }
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!QStringLiteral("0123456789.").contains(c))
            return false;
    number = RoundEven(text.toDouble());
    letter = letter.trimmed();
    return true;
}

void frmEvntAdd::txtNumber_LostFocus()
{
    if (focusGoesToCancel() || !txtNumber->isEnabled())
        return;
    const QString text = txtNumber->text().trimmed();
    int number = 0;
    QString letter;
    bool ok = false;
    if (text.isEmpty())
        ui::MsgBox(GetLocalText(1800, QStringLiteral("Event number required !")), ui::vbOKOnly, QString(), this);
    else if (!ValidEvent(text, number, letter))
        ui::MsgBox(GetLocalText(1801, QStringLiteral("Invalid event number !")) + QStringLiteral("\r")
                       + GetLocalText(1802, QStringLiteral("3 digits and one alpha character permitted.")),
                   ui::vbOKOnly, QString(), this);
    else if (number < 1 || number > 999)
        ui::MsgBox(GetLocalText(1803, QStringLiteral("Event number range is 1 to 999 !")), ui::vbOKOnly, QString(), this);
    else
        ok = GoodEventNumber(number, letter, false);
    if (ok) {
        CurNumber = number;
        CurLetter = letter.trimmed();
    } else {
        txtNumber->selectAll();
        txtNumber->setFocus();
    }
}

void frmEvntAdd::txtSession_LostFocus()
{
    if (focusGoesToCancel() || txtSession->text().trimmed().isEmpty())
        return;
    int number = 0;
    QString letter;
    bool ok = false;
    if (!ValidEvent(txtSession->text(), number, letter))
        ui::MsgBox(GetLocalText(1804, QStringLiteral("Invalid Session number !")) + QStringLiteral("\r")
                       + GetLocalText(1802, QStringLiteral("3 digits and one alpha character permitted.")),
                   ui::vbOKOnly, QString(), this);
    else if (number < 1 || number > 999)
        ui::MsgBox(GetLocalText(1805, QStringLiteral("Session number range is 1 to 999 !")), ui::vbOKOnly, QString(), this);
    else
        ok = true;
    if (!ok) {
        txtSession->selectAll();
        txtSession->setFocus();
    }
}

void frmEvntAdd::txtSpec_LostFocus() { CurNote = txtSpec->text().trimmed(); }

bool frmEvntAdd::GoodEventNumber(int number, const QString& letter, bool quiet)
{
    if (IsComponent || !events_)
        return true;
    // The whole table of the meet: a filter of the list must not hide a number in use.
    QString sql = QStringLiteral("select * from ") + table() + QStringLiteral(" where meet=? and MtEv=?");
    db::Params params{db::Variant(gCurrentMeet), db::Variant(number)};
    if (!letter.isEmpty()) {
        sql += QStringLiteral(" and MtEvX=?");
        params.add(db::Variant(letter));
    }
    sql += QStringLiteral(" order by MtEv, MtEvX");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    qint64 current = -1;
    if (ForEdit && events_->toCurrentRow())
        current = events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong();
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Value(QStringLiteral("MtEvent")).nzLong() != current)
            break;
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    if (!quiet) {
        const int event = int(rs.Value(QStringLiteral("Event")).nzLong());
        const QString kind = rs.Value(QStringLiteral("I_R")).nzString();
        ui::MsgBox(GetLocalText(1749, QStringLiteral("Event Number: ")) + rs.Value(QStringLiteral("MTEV")).nzString()
                       + rs.Value(QStringLiteral("MTEVX")).nzString() + GetLocalText(1799, QStringLiteral(" already exists for:"))
                       + QStringLiteral("\r\n")
                       + ShowExistingEvent(qint32(rs.Value(QStringLiteral("Distance")).nzLong()),
                                           kind == kKindRelay ? event - 18 : event,
                                           int(rs.Value(QStringLiteral("Lo_Hi")).nzLong()), rs.Value(QStringLiteral("Sex")).nzString(), kind),
                   ui::vbOKOnly, QString(), this);
    }
    rs.Close();
    return false;
}

QString frmEvntAdd::ShowExistingEvent(qint32 distance, int option, int, const QString& sex, const QString& kind)
{
    QString text;
    if (sex == QLatin1String("F"))
        text = GetLocalText(1780, QStringLiteral(" Female"));
    else if (sex == QLatin1String("M"))
        text = GetLocalText(1781, QStringLiteral(" Male"));
    text += QStringLiteral(" ");
    if (distance != 0)
        text += QString::number(distance);
    if (kind != kKindIndividual)
        text += QStringLiteral(" ") + Caption(SSOI_R, option);
    else
        text += QStringLiteral(" ") + Caption(SSOptEvent, option) + GetLocalText(1782, QStringLiteral(" Individual"));
    return text;
}

// --- qualifying marks -----------------------------------------------------------------------

void frmEvntAdd::txtCut_LostFocus()
{
    QString text = txtCut->text();
    if (ValText(text.trimmed()) == 0) {
        if (!text.isEmpty())
            txtCut->clear();
        return;
    }
    QString unit;
    if (CurEvent <= 8) {
        unit = (*optMeasure)(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("E");
    } else if (optMeasure->value() < 0) {
        ui::MsgBox(GetLocalText(1794, QStringLiteral("Please select a measurement first.")), ui::vbOKOnly, QString(), this);
        return;
    } else if (optMeasure->value() == 0) {
        // On a metric event any "-" or "'" reads as feet and inches, a leading one too.
        if (const TypedUnit named = ReadTypedUnit(text); named.SaysEnglish() || named.leadingSeparator) {
            ui::MsgBox(GetLocalText(1795, QStringLiteral("You can not enter an English Qualifying Mark for a Metric event.")),
                       ui::vbOKOnly, QString(), this);
            return;
        }
        unit = QStringLiteral("M");
    } else {
        if (ReadTypedUnit(text).suffix == QLatin1Char('M')) {
            ui::MsgBox(GetLocalText(1796, QStringLiteral("You can not enter a Metric Qualifying Mark for an English event.")),
                       ui::vbOKOnly, QString(), this);
            return;
        }
        unit = QStringLiteral("E");
    }
    qint32 mark = 0;
    QString exhibition, timing = QStringLiteral("A");
    quint8 status = 0;
    QString parsedUnit = unit;
    if (!ParseMark(text, mark, exhibition, CurEvent, CurDistance, status, timing, parsedUnit) || mark == 0) {
        ui::MsgBox(GetLocalText(1797, QStringLiteral("Invalid Mark")), ui::vbOKOnly, QString(), this);
        return;
    }
    CutScore = mark;
    const bool changed = Changed;
    txtCut->setText(text);
    Changed = changed;
}

void frmEvntAdd::SSCImpStd_Click()
{
    if (!EventOK())
        return;
    Changed = true;
    const QString unit = (*optMeasure)(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("E");
    if (gCurrentStandard.trimmed().isEmpty()) {
        ui::MsgBox(GetLocalText(1792, QStringLiteral("You must select a Standard first.")), ui::vbOKOnly, QString(), this);
        return;
    }
    if (!gRsStandard.IsOpen())
        OpenStandards();
    bool found = false;
    // A standard that cannot be looked up counts as none.
    IgnoreFailure([&] {
        QString index;
        std::vector<db::Variant> keys{db::Variant(CurDistance), db::Variant(CurEvent), db::Variant(CurNote),
                                      db::Variant(CurSex), db::Variant(CurKind), db::Variant(unit)};
        if (MeetAgeGrouping == QLatin1String("D")) {
            index = QStringLiteral("Bracket");
            keys.push_back(db::Variant(int(ValText(cboDivision->value()))));
        } else if (MeetAgeGrouping == QLatin1String("O") && cboDivision->listIndex() >= 1) {
            index = QStringLiteral("Open");
            keys.push_back(db::Variant(cboDivision->value()));
        } else {
            index = QStringLiteral("Hi_Age");
            keys.push_back(db::Variant(CurHighAge));
            keys.push_back(db::Variant(CurLowAge));
        }
        gRsStandard.SetIndex(index);
        gRsStandard.Seek(QStringLiteral("="), keys);
        if (gRsStandard.NoMatch()) {
            keys[2] = db::Variant::null(); // the set's row without a note
            gRsStandard.Seek(QStringLiteral("="), keys);
        }
        found = !gRsStandard.NoMatch();
    });
    if (!found) {
        ui::MsgBox(GetLocalText(1793, QStringLiteral("No standard available for selected Event.")), ui::vbOKOnly, QString(), this);
        return;
    }
    const qint32 score = qint32(gRsStandard.Value(QStringLiteral("Score")).nzLong());
    if (IsCombinedEvent(CurEvent))
        txtCut->setText(MarkToText(score));
    else if (CurDistance != 0)
        txtCut->setText(FormatTime(score, false));
    else if (gRsStandard.Value(QStringLiteral("ENGLISH")).nzString() == QLatin1String("E"))
        txtCut->setText(FormatEnglish(score, false));
    else
        txtCut->setText(FormatMetric(score));
    ui::ShowOption(optBetter, gStdBetterThan ? 0 : 1);
}

void frmEvntAdd::cboStandards_Click()
{
    gCurrentStandard = cboStandards->value().trimmed();
    if (!gCurrentStandard.isEmpty())
        OpenStandards();
}

void frmEvntAdd::cboDivision_Change()
{
    if (Loading)
        return;
    txtCut->clear();
    Changed = true;
}

void frmEvntAdd::cboDivision_Click()
{
    if (MeetAgeGrouping == QLatin1String("O"))
        return;
    const int r = cboDivision->listIndex();
    if (r <= 0) {
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("0"));
        CurBracket = 0;
        DivisionCaption.clear();
    } else {
        txtAge[0]->setText(cboDivision->column(2));
        txtAge[1]->setText(cboDivision->column(3));
        CurBracket = int(ValText(cboDivision->value()));
        DivisionCaption = cboDivision->column(1);
    }
    ShowEvent();
}

// --- saving ---------------------------------------------------------------------------------

bool frmEvntAdd::EventOK()
{
    auto refuse = [this](int id, const char* text) {
        ui::MsgBox(GetLocalText(id, QString::fromLatin1(text)), ui::vbOKOnly, QString(), this);
        return false;
    };
    if (CurNumber == 0)
        return refuse(1764, "Event Number must be greater than 0");
    if (CurDistance == 0 && (CurEvent < 9 || (CurEvent >= 19 && CurEvent <= 22)))
        return refuse(1765, "Please select a Distance for the event.");
    if (CurEvent == -1)
        return refuse(1766, "Please select an Event.");
    if (CurSex.isEmpty())
        return refuse(1767, "Please select a gender for the event.");
    if (MeetAgeGrouping == QLatin1String("O")) {
        CurLowAge = 0;
        CurHighAge = 99;
    } else {
        CurLowAge = int(ValText(txtAge[0]->text()));
        CurHighAge = int(ValText(txtAge[1]->text()));
    }
    if (CurLowAge > CurHighAge)
        return refuse(1768, "High Age must be greater than Low Age.");
    if (MeetAgeGrouping == QLatin1String("D") && cboDivision->listIndex() <= 0)
        return refuse(1769, "Please select an Age Division.");
    if (CurHighAge == 0)
        return refuse(1770, "Please set the Age Group.");
    const double runners = ValText(txtAthsInRelay->text());
    const bool individual = (*SSOI_R)(0)->isChecked();
    if ((runners < 2 && !individual) || runners > 8)
        return refuse(1771, "Number of Runners in the Relay must be between 2 and 8");
    // A relay's code belongs to a relay kind only.
    if (individual && CurEvent >= 19 && CurEvent <= 22)
        return refuse(1766, "Please select an Event.");
    return true;
}

bool frmEvntAdd::duplicateFound(bool noteOnly)
{
    // The meet's whole event table, not only the rows the filters show.
    QString sql = QStringLiteral("select * from ") + table() + QStringLiteral(" where meet=?");
    db::Params params{db::Variant(gCurrentMeet)};
    auto add = [&](const QString& cond, const db::Variant& v) {
        sql += QStringLiteral(" and ") + cond;
        params.add(v);
    };
    if (MeetAgeGrouping == QLatin1String("D"))
        add(QStringLiteral("BRACKET=?"), db::Variant(CurBracket));
    else
        add(QStringLiteral("Lo_Hi=?"), db::Variant(CurLowAge * 100 + CurHighAge));
    add(QStringLiteral("Sex=?"), db::Variant(CurSex));
    add(QStringLiteral("Event=?"), db::Variant(CurEvent));
    add(QStringLiteral("Distance=?"), db::Variant(CurDistance));
    add(QStringLiteral("I_R=?"), db::Variant(CurKind));
    if (CurNote.isEmpty() && !noteOnly)
        sql += QStringLiteral(" and (EV_SPEC='' or EV_SPEC is null)");
    else
        add(QStringLiteral("EV_SPEC=?"), db::Variant(CurNote));
    if (MeetAgeGrouping == QLatin1String("O") && cboDivision->listIndex() > 0)
        add(QStringLiteral("Division=?"), db::Variant(cboDivision->value()));
    if (IsComponent && !noteOnly && forResults)
        sql += QStringLiteral(" and MULTIEVENTID>0");
    if (ForEdit && events_->toCurrentRow())
        add(QStringLiteral("MtEvent<>?"), db::Variant(events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong()));
    sql += QStringLiteral(" order by MtEv, MtEvX");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    const bool found = !rs.Eof();
    if (found)
        ui::MsgBox(GetLocalText(1772, QStringLiteral("That event already exists as event number ")) + rs.Value(QStringLiteral("MTEV")).nzString()
                       + rs.Value(QStringLiteral("MTEVX")).nzString() + QStringLiteral("."),
                   ui::vbOKOnly, QString(), this);
    rs.Close();
    return found;
}

void frmEvntAdd::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    SaveEvent();
    Changed = false;
}

void frmEvntAdd::SaveEvent()
{
    if (OnlyEventNote) {
        const bool switched = (CurEvent == 1 || CurEvent == 2)
            && ((LoadedEvent == 1 && (*SSOptEvent)(2)->isChecked()) || (LoadedEvent == 2 && (*SSOptEvent)(1)->isChecked()));
        if (txtSpec->text().toUpper() == NoteAtOpen.toUpper() && txtCut->text() == CutAtOpen && !switched)
            ui::MsgBox(GetLocalText(1775, QStringLiteral("No Changes Made to Event Note.")), ui::vbOKOnly, QString(), this);
        else
            RunHandledStep([this] { SaveEventSpecOnly(); }, ReportFailureAs(QStringLiteral("frmEvntAdd.SaveEvent")));
        reject();
        return;
    }
    if (!events_)
        return;
    if (!IsComponent) {
        int number = 0;
        QString letter;
        if (!ValidEvent(txtNumber->text(), number, letter)) {
            ui::MsgBox(GetLocalText(1777, QStringLiteral("Bad Event Number")), ui::vbOKOnly, QString(), this);
            txtNumber->setFocus();
            return;
        }
        CurNumber = number;
        CurLetter = letter.trimmed();
    } else {
        CurNumber = int(ValText(txtNumber->text()));
        CurLetter.clear();
    }
    CurNote = txtSpec->text().trimmed();
    bool stop = false;
    if (EventOK()) {
        QString closing;
        const bool goOn = RunHandledStep([&] {
            if (duplicateFound(false)) {
                stop = true;
                return;
            }
            db::Recordset& rs = events_->DataEvents();
            if (ForEdit) {
                closing = GetLocalText(1773, QStringLiteral("Event Updated"));
                events_->toCurrentRow();
                rs.Edit();
            } else {
                closing = GetLocalText(1778, QStringLiteral("New Event Added"));
                rs.AddNew();
                rs.SetValue(QStringLiteral("Meet"), db::Variant(gCurrentMeet));
            }
            if (!IsComponent) {
                rs.SetValue(QStringLiteral("MTEV"), db::Variant::fromInteger(CurNumber));
                rs.SetValue(QStringLiteral("MTEVX"), CurLetter.isEmpty() ? db::Variant::null() : db::Variant(CurLetter));
            }
            const QString session = txtSession->text().trimmed().toUpper();
            rs.SetValue(QStringLiteral("Session"), db::Variant::fromInteger(int(ValText(session))));
            if (!session.isEmpty() && !session.back().isDigit())
                rs.SetValue(QStringLiteral("Session_Ltr"), QString(session.back()));
            rs.SetValue(QStringLiteral("Lo_Hi"), db::Variant::fromInteger(CurLowAge * 100 + CurHighAge));
            rs.SetValue(QStringLiteral("Bracket"), db::Variant::fromInteger(CurBracket));
            rs.SetValue(QStringLiteral("Distance"), db::Variant(CurDistance));
            rs.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(CurEvent));
            rs.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
            if (!forResults)
                rs.SetValue(QStringLiteral("BetterThan"), (*optBetter)(0)->isChecked());
            rs.SetValue(QStringLiteral("Sex"), CurSex);
            if (MeetAgeGrouping == QLatin1String("O") && !cboDivision->currentText().trimmed().isEmpty())
                rs.SetValue(QStringLiteral("Division"), cboDivision->value().trimmed());
            rs.SetValue(QStringLiteral("Event_YM"), (*optMeasure)(0)->isChecked() && CurEvent != 3 ? QStringLiteral("M") : QStringLiteral("E"));
            const bool individual = (*SSOI_R)(0)->isChecked();
            rs.SetValue(QStringLiteral("I_R"), QString(individual ? kKindIndividual : kKindRelay));
            if (!individual)
                rs.SetValue(QStringLiteral("AthsInRelay"), db::Variant::fromInteger(int(ValText(txtAthsInRelay->text()))));
            if (!forResults) {
                txtCut_LostFocus();
                rs.SetValue(QStringLiteral("Standard"), db::Variant(txtCut->text().isEmpty() ? 0 : CutScore));
                rs.SetValue(QStringLiteral("Fee"), db::Variant::fromSingle(txtEntryFee->value()));
            }
            rs.Update();
            rs.SetBookmark(rs.LastModified());
            events_->showListChanges();
        }, ReportFailureAs(QStringLiteral("frmEvntAdd.SaveEvent")));
        if (!goOn) {
            reject();
            return;
        }
        if (stop)
            return;
        if (forResults && ((CurEvent >= 23 && CurEvent <= 30) || CurEvent == 32)
            && GoodEventNumber(CurNumber, QStringLiteral("1"), true)) {
            if (ui::MsgBox(GetLocalText(1779, QStringLiteral("Create sub events for this ")) + gEventNames[size_t(CurEvent)]
                               + QStringLiteral(" ?"),
                           ui::vbYesNo, QString(), this)
                == ui::vbYes)
                CreateSubEvents(CurEvent, CurSex, CurLowAge);
        }
        if (!ForEdit && chkAltGender->checkState() != Qt::Unchecked) {
            int chosen = -1;
            for (int s : {0, 1, 2})
                if ((*SSOSex)(s)->isChecked()) {
                    chosen = s;
                    break;
                }
            ++AltGenderSaves;
            if (AltGenderSaves % 2 == 0) {
                if (cboDivision->isVisible())
                    cboDivision->setListIndex(0);
                txtAge[0]->clear();
                txtAge[1]->clear();
            }
            if (chosen == 0)
                SSOSex->select(1);
            else if (chosen == 1)
                SSOSex->select(0);
        } else {
            ui::MsgBox(closing, ui::vbOKOnly, QString(), this);
        }
    }
    GetHighestMtEv();
    if (!ForEdit) {
        txtNumber->setText(QString::number(NextEventNumber));
        CurNumber = NextEventNumber;
    }
}

void frmEvntAdd::SaveEventSpecOnly()
{
    db::Recordset& rs = events_->DataEvents();
    if (!events_->toCurrentRow())
        return;
    CurNote = txtSpec->text();
    if (duplicateFound(true))
        return;
    const qint64 key = rs.Value(QStringLiteral("MtEvent")).nzLong();
    if ((*SSOptEvent)(1)->isChecked() && (LoadedEvent == 1 || LoadedEvent == 2))
        CurEvent = 1;
    else if ((*SSOptEvent)(2)->isChecked() && (LoadedEvent == 1 || LoadedEvent == 2))
        CurEvent = 2;
    rs.Edit();
    rs.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
    if (CurEvent != LoadedEvent)
        rs.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(CurEvent));
    if (!forResults) {
        rs.SetValue(QStringLiteral("BetterThan"), (*optBetter)(0)->isChecked());
        txtCut_LostFocus();
        rs.SetValue(QStringLiteral("Standard"), db::Variant(txtCut->text().isEmpty() ? 0 : CutScore));
    }
    rs.Update();
    rs.SetBookmark(rs.LastModified());
    events_->showListChanges();
    if (forResults) {
        // The results follow their event: its note, and a Dash/Run switch as well.
        if (CurEvent != LoadedEvent)
            gDb.Execute(QStringLiteral("UPDATE RESULT SET EV_SPEC=?, EVENT=? WHERE MTEVENT=?"), db::dbFailOnError,
                        {db::Variant(txtSpec->text()), db::Variant(CurEvent), db::Variant(key)});
        else
            gDb.Execute(QStringLiteral("UPDATE RESULT SET EV_SPEC=? WHERE MTEVENT=?"), db::dbFailOnError,
                        {db::Variant(txtSpec->text()), db::Variant(key)});
        ui::MsgBox(GetLocalText(1774, QStringLiteral("Event Updated.  Events will now be Reranked.")), ui::vbOKOnly, QString(), this);
        if (CurDistance != 0)
            AddRank(PanelProgress(SSPProgress));
        else
            AddRankFieldEvents(PanelProgress(SSPProgress));
    } else {
        ui::MsgBox(GetLocalText(1773, QStringLiteral("Event Updated")), ui::vbOKOnly, QString(), this);
    }
}

void frmEvntAdd::SetAllDisabled()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtSpec, txtCut, cboStandards, (*optBetter)(0), (*optBetter)(1), SSCImpStd,
                                                       cmdSave[0], cmdSave[1]})
        w->setEnabled(true);
}

void frmEvntAdd::CreateSubEvents(int event, const QString& sex, int age)
{
    try {
        const std::vector<ComponentEvent> list = CombinedEventComponents(event, sex, age);
        if (list.empty())
            throw std::runtime_error("There are no sub events for this multi event.");
        db::Recordset& rs = events_->DataEvents();
        events_->toCurrentRow();
        const db::Variant number = rs.Value(QStringLiteral("MTEV"));
        const db::Variant loHi = rs.Value(QStringLiteral("Lo_Hi"));
        const db::Variant parent = rs.Value(QStringLiteral("MtEvent"));
        const db::Variant bracket = rs.Value(QStringLiteral("Bracket"));
        const QString division = MeetAgeGrouping == QLatin1String("O") && !cboDivision->currentText().trimmed().isEmpty()
            ? cboDivision->value().trimmed()
            : QString();
        db::Recordset add = gDb.OpenRecordset(QStringLiteral("MTEVENT"), db::dbOpenTable);
        int n = 0;
        for (const ComponentEvent& c : list) {
            ++n;
            add.AddNew();
            add.SetValue(QStringLiteral("Meet"), db::Variant(gCurrentMeet));
            add.SetValue(QStringLiteral("MTEV"), number);
            add.SetValue(QStringLiteral("MTEVX"), ComponentLetter(n));
            add.SetValue(QStringLiteral("MultiEventID"), parent);
            add.SetValue(QStringLiteral("Lo_Hi"), loHi);
            add.SetValue(QStringLiteral("Bracket"), bracket);
            add.SetValue(QStringLiteral("Distance"), db::Variant(c.distance));
            add.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(c.event));
            add.SetValue(QStringLiteral("Event_YM"), QStringLiteral("M"));
            add.SetValue(QStringLiteral("Sex"), sex);
            if (!division.isEmpty())
                add.SetValue(QStringLiteral("Division"), division);
            add.SetValue(QStringLiteral("I_R"), QString(kKindIndividual));
            add.Update();
        }
        add.Close();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
    }
    const qint64 parentKey = events_->DataEvents().IsOpen() && !events_->DataEvents().Eof()
        ? events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong()
        : 0;
    events_->DataEvents().Requery();
    if (parentKey)
        events_->DataEvents().FindFirst(QStringLiteral("MtEvent=") + QString::number(parentKey));
    events_->showListChanges();
}

// --- stepping and keys ----------------------------------------------------------------------

void frmEvntAdd::step(int direction)
{
    if (Changed) {
        ui::MsgBox(SaveFirstText, ui::vbOKOnly, QString(), this);
        return;
    }
    if (!events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    events_->toCurrentRow();
    if (!rs.IsOpen() || (rs.Bof() && rs.Eof()))
        return;
    if (direction < 0) {
        rs.MovePrevious();
        if (rs.Bof())
            rs.MoveFirst();
    } else {
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveLast();
    }
    events_->listModel()->syncFromRecordset();
    LoadEventForm();
    Changed = false;
}

void frmEvntAdd::CSSpin1_SpinDown() { step(-1); }
void frmEvntAdd::CSSpin1_SpinUp() { step(1); }

void frmEvntAdd::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdSave_Click(0); return;
    case Qt::Key_PageUp: CSSpin1_SpinDown(); return;
    case Qt::Key_PageDown: CSSpin1_SpinUp(); return;
    default: ui::Dialog::keyPressEvent(e);
    }
}

} // namespace ks
