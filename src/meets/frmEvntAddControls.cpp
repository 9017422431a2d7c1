// The event editor's controls: the number and kind, the events, the distance, measurement,
// gender and ages, the qualifying mark, fee, session and note, the buttons, what each control
// starts, and their captions in each language.
#include "meets/frmEvntAdd.h"

#include "core/EventCaptions.h"
#include "core/EventKinds.h"
#include "meets/frmEvntAddLocal.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ks {

using namespace frmEvntAddLocal;

namespace {

// Makes the editor's controls, connects them to their handlers and gives them their captions.
// buildControls puts the frames together and fills the member pointers, so it has to run before
// connectControls uses them. Each control is given an object name, with an index in brackets when
// it belongs to an array, and the caption table in LoadFormStrings refers to the controls by the
// same names and indexes. A name changed in one place must therefore be changed in the other.
QLabel* EvntAddLabel(QWidget* form, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), form);
    l->setObjectName(name);
    return l;
}

} // namespace

void frmEvntAdd::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Each build method makes its own frame or column and hands it back, and adding it to a layout
    // here gives it its place and its owner.
    top->addWidget(buildNumberFrame());
    top->addWidget(buildEventFrame());
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildDistanceFrame());
    middle->addLayout(buildSideFrames());
    middle->addLayout(buildCutsAndNotes());
    outer->addLayout(middle);

    lblEvent = EvntAddLabel(this, QStringLiteral("lblEvent"), "");
    outer->addWidget(lblEvent);
    SSPProgress = new ui::Panel3D(this, QStringLiteral("SSPProgress"));
    // Starts hidden, so it takes no room in the layout until something shows it.
    SSPProgress->setVisible(false);
    outer->addWidget(SSPProgress);
    // The first function runs on a click with the button's index and the second keeps the button's
    // pointer. Index 0 is OK and 1 is Cancel, the order that the Enter key, SetAllDisabled and
    // focusGoesToCancel rely on.
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdSave"), {"&OK", "&Cancel"}, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
}

// The number and kind.
QGroupBox* frmEvntAdd::buildNumberFrame()
{
    QGroupBox* frame7 = ui::MakeFrame(this, QStringLiteral("SSFrame7"), "Event ");
    auto* f7 = new QVBoxLayout(frame7);
    auto* numberRow = new QHBoxLayout;
    // The label is made on the form, but Qt moves it into the frame once its row joins the frame's
    // layout.
    numberRow->addWidget(EvntAddLabel(this, QStringLiteral("Label2(2)"), "Event Number"));
    txtNumber = ui::MakeLine(frame7, QStringLiteral("txtNumber"), 4);
    // Letters are allowed because an event number can carry one, as in "12A". An empty box also
    // passes, so this limits the characters and does not prove that a number was typed.
    txtNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtNumber));
    numberRow->addWidget(txtNumber);
    auto* spin = new QWidget(frame7);
    spin->setObjectName(QStringLiteral("CSSpin1"));
    auto* sl = new QVBoxLayout(spin);
    sl->setContentsMargins(0, 0, 0, 0);
    // Button 0 goes back and button 1 forward, matching the connections made in connectControls.
    CSSpin1[0] = ui::MakeButton(spin, QStringLiteral("CSSpin1(0)"), "^");
    CSSpin1[1] = ui::MakeButton(spin, QStringLiteral("CSSpin1(1)"), "v");
    sl->addWidget(CSSpin1[0]);
    sl->addWidget(CSSpin1[1]);
    numberRow->addWidget(spin);
    f7->addLayout(numberRow);
    lblIR = EvntAddLabel(this, QStringLiteral("lblIR"), "");
    f7->addWidget(lblIR);
    // The position in this list is the index passed to SSOI_R_Click and used in the caption table;
    // 0, Individual, is what a new event starts with.
    SSOI_R = ui::MakeOptions(this, QStringLiteral("SSOI_R"),
                             {"Individual", "Relay", "Sprint Medley", "Distance Medley", "Shuttle Hurdle Relay"}, f7);
    auto* runners = new QHBoxLayout;
    runners->addWidget(EvntAddLabel(this, QStringLiteral("Label2(0)"), "# of Runners"));
    txtAthsInRelay = ui::MakeLine(frame7, QStringLiteral("txtAthsInRelay"), 1);
    runners->addWidget(txtAthsInRelay);
    f7->addLayout(runners);
    return frame7;
}

// The events, in three columns: running, field and multi events.
QGroupBox* frmEvntAdd::buildEventFrame()
{
    QGroupBox* frame2 = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "");
    auto* f2 = new QGridLayout(frame2);
    SSOptEvent = new ui::OptionArray(this, QStringLiteral("SSOptEvent"));
    f2->addWidget(EvntAddLabel(this, QStringLiteral("Label4(2)"), "Running Events"), 0, 0);
    f2->addWidget(EvntAddLabel(this, QStringLiteral("Label4(1)"), "Field Events"), 0, 1);
    f2->addWidget(EvntAddLabel(this, QStringLiteral("Label4(0)"), "Multi Events"), 0, 2);
    // The next free row of each column; row 0 holds the headings.
    int rows[3] = {1, 1, 1};
    // Both the buttons and their captions come from this one table, so an event added to it gets
    // both.
    for (const EventOptionCaption& e : kEventOptionCaptions) {
        auto* b = new QRadioButton(QString::fromLatin1(e.text), frame2);
        // The button's index is the event code itself, which is why other methods can pick a
        // button with a constant such as kEventDash.
        SSOptEvent->add(e.code, b);
        // The column comes from the code's range: up to kEventMarathon is running, from there up
        // to kEventOther is field, and anything higher is multi. The codes must keep that order
        // for an event to land under its heading.
        const int col = e.code <= kEventMarathon ? 0 : e.code <= kEventOther ? 1 : 2;
        f2->addWidget(b, rows[col]++, col);
    }
    return frame2;
}

QGroupBox* frmEvntAdd::buildDistanceFrame()
{
    QGroupBox* frame5 = ui::MakeFrame(this, QStringLiteral("SSFrame5"), "Distance ");
    auto* f5 = new QGridLayout(frame5);
    optDist = new ui::OptionArray(this, QStringLiteral("optDist"));
    // Places fill three to a row: place 4 is row 1, column 1.
    auto addDist = [&](int index, const QString& text, int at) {
        auto* b = new QRadioButton(text, frame5);
        optDist->add(index, b);
        f5->addWidget(b, at / 3, at % 3);
    };
    // Index 0 means no distance and 1 means custom, while the buttons in between use the distance
    // itself as their index. The list of distances must therefore hold neither 0 nor 1.
    addDist(0, QStringLiteral("None"), 0);
    int at = 1;
    for (int d : kDistances)
        addDist(d, QString::number(d), at++);
    // The counter runs on from the loop, so Custom and its text box follow the last distance
    // however many there are. With ten distances, Custom takes place 11 (row 3, column 2) and the
    // box place 12 (row 4, column 0).
    addDist(1, QStringLiteral("Custom"), at++);
    txtDist = ui::MakeLine(frame5, QStringLiteral("txtDist"), 5);
    // Checks the characters only; an empty box passes as well.
    txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtDist));
    f5->addWidget(txtDist, at / 3, at % 3);
    return frame5;
}

// Measurement, gender and the ages or division.
QVBoxLayout* frmEvntAdd::buildSideFrames()
{
    // Made without a parent; the layout that buildControls adds it to becomes its owner.
    auto* side = new QVBoxLayout;
    QGroupBox* frame3 = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Measurement");
    auto* f3 = new QHBoxLayout(frame3);
    optMeasure = ui::MakeOptions(this, QStringLiteral("optMeasure"), {"Metric", "English"}, f3);
    side->addWidget(frame3);
    QGroupBox* frame6 = ui::MakeFrame(this, QStringLiteral("SSFrame6"), "Gender");
    auto* f6 = new QHBoxLayout(frame6);
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"Male", "Female", "Mixed"}, f6);
    chkAltGender = ui::MakeCheck(frame6, "chkAltGender", "Alternate Gender");
    // With three states, isChecked() is also true for the half-checked state, so only checkState()
    // tells the two apart.
    chkAltGender->setTristate(true);
    f6->addWidget(chkAltGender);
    side->addWidget(frame6);
    SSFrame4 = ui::MakeFrame(this, QStringLiteral("SSFrame4"), "Age Grouping for Meet");
    auto* f4 = new QGridLayout(SSFrame4);
    lblAgeGroups = EvntAddLabel(this, QStringLiteral("lblAgeGroups"), "Division");
    f4->addWidget(lblAgeGroups, 0, 0, 1, 2);
    // Index 0 is the low age and 1 the high age, in the labels, the boxes and the grid columns
    // alike.
    for (int i = 0; i < 2; ++i) {
        f4->addWidget(EvntAddLabel(this, ui::ArrayName(QStringLiteral("lblAge"), i), i == 0 ? "Low Age" : "High Age"), 1, i);
        txtAge[size_t(i)] = ui::MakeLine(SSFrame4, ui::ArrayName(QStringLiteral("txtAge"), i), 2);
        txtAge[size_t(i)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtAge[size_t(i)]));
        f4->addWidget(txtAge[size_t(i)], 2, i);
    }
    cboDivision = new ui::MultiColumnCombo(SSFrame4, QStringLiteral("cboDivision"));
    // The division list shares the frame with the age boxes but has a row of its own, so either
    // can be shown without moving the other.
    f4->addWidget(cboDivision, 3, 0, 1, 2);
    side->addWidget(SSFrame4);
    return side;
}

// The qualifying mark, the fee, the session and the note.
QVBoxLayout* frmEvntAdd::buildCutsAndNotes()
{
    auto* right = new QVBoxLayout;
    // The constructor hides this whole frame for results. The labels and options made on the form
    // hide with it because its layout moves them inside.
    SSFrameCuts = ui::MakeFrame(this, QStringLiteral("SSFrameCuts"), "Qualifying Marks");
    auto* fc = new QGridLayout(SSFrameCuts);
    fc->addWidget(EvntAddLabel(this, QStringLiteral("LabelArray(2)"), "Standard:"), 0, 0);
    cboStandards = new ui::MultiColumnCombo(SSFrameCuts, QStringLiteral("cboStandards"));
    fc->addWidget(cboStandards, 0, 1);
    auto* betterRow = new QHBoxLayout;
    optBetter = ui::MakeOptions(this, QStringLiteral("optBetter"), {"Better Than", "Worse Than"}, betterRow);
    fc->addLayout(betterRow, 1, 0, 1, 2);
    fc->addWidget(EvntAddLabel(this, QStringLiteral("Label3(1)"), "Qualify Mark"), 2, 0);
    txtCut = ui::MakeLine(SSFrameCuts, QStringLiteral("txtCut"), 12);
    fc->addWidget(txtCut, 2, 1);
    // The name carries index 0 although there is only one such button, and the caption table looks
    // for it with that index.
    SSCImpStd = ui::MakeButton(SSFrameCuts, QStringLiteral("SSCImpStd(0)"), "Load Standard");
    fc->addWidget(SSCImpStd, 3, 0, 1, 2);
    right->addWidget(SSFrameCuts);
    auto* form = new QGridLayout;
    // The fee lies outside the qualifying marks frame, which is why the constructor hides its
    // label and box separately.
    lblEntryFee = EvntAddLabel(this, QStringLiteral("lblEntryFee"), "Entry Fee:");
    form->addWidget(lblEntryFee, 0, 0);
    txtEntryFee = new ui::CurrencyEdit(this, QStringLiteral("txtEntryFee"));
    form->addWidget(txtEntryFee, 0, 1);
    form->addWidget(EvntAddLabel(this, QStringLiteral("lblSession"), "Session"), 1, 0);
    txtSession = ui::MakeLine(this, QStringLiteral("txtSession"), 4);
    txtSession->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtSession));
    form->addWidget(txtSession, 1, 1);
    form->addWidget(EvntAddLabel(this, QStringLiteral("Label1"), "Event Note:"), 2, 0);
    txtSpec = ui::MakeLine(this, QStringLiteral("txtSpec"), 12);
    form->addWidget(txtSpec, 2, 1);
    right->addLayout(form);
    return right;
}

void frmEvntAdd::connectControls()
{
    // These connections are made before the form loads, so values set during loading run the
    // handlers too; Loading is true for that time.
    connect(SSOI_R, &ui::OptionArray::Click, this, &frmEvntAdd::SSOI_R_Click);
    connect(SSOptEvent, &ui::OptionArray::Click, this, &frmEvntAdd::SSOptEvent_Click);
    connect(SSOSex, &ui::OptionArray::Click, this, &frmEvntAdd::SSOSex_Click);
    connect(optDist, &ui::OptionArray::Click, this, &frmEvntAdd::optDist_Click);
    connect(optMeasure, &ui::OptionArray::Click, this, &frmEvntAdd::optMeasure_Click);
    connect(optBetter, &ui::OptionArray::Click, this, [this] { markChanged(); });
    connect(txtDist, &QLineEdit::textChanged, this, [this] { txtDist_Change(); });
    // textChanged fires for typing and for text set by code alike, so whoever fills these boxes
    // has to clear Changed afterwards. The cast gives the list a single pointer type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtEntryFee), txtCut, txtAge[0], txtAge[1], txtSpec})
        connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // The number and the session are capitals as they are typed.
    for (QLineEdit* e : {txtNumber, txtSession})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // textEdited fires only for the user's typing, so setText does not call this again.
            // The comparison matters because setText moves the cursor to the end: typing "12a"
            // becomes "12A", while text already in capitals is left alone and can be edited in the
            // middle.
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    connect(SSCImpStd, &QPushButton::clicked, this, &frmEvntAdd::SSCImpStd_Click);
    // activated comes only from the user's choice, even of the same row again, while
    // currentTextChanged below also follows typing and changes made by code.
    connect(cboDivision, qOverload<int>(&QComboBox::activated), this, [this] { cboDivision_Click(); });
    connect(cboDivision, &QComboBox::currentTextChanged, this, [this] { cboDivision_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this] { cboStandards_Click(); });
    connect(CSSpin1[0], &QPushButton::clicked, this, &frmEvntAdd::CSSpin1_SpinDown);
    connect(CSSpin1[1], &QPushButton::clicked, this, &frmEvntAdd::CSSpin1_SpinUp);
    for (QLineEdit* e : {txtNumber, txtSession, txtSpec, txtCut})
        e->installEventFilter(this);
    // txtCut is in both lists because it needs the lost-focus handler and the select-all. Qt keeps
    // one entry per filter object, so installing it twice still delivers each event once.
    for (QLineEdit* e : {txtAge[0], txtAge[1], txtCut})
        e->installEventFilter(this);
}

void frmEvntAdd::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Built on the first call and kept, which works for any language because the rows hold caption
    // numbers and not the texts.
    static const std::vector<ui::CaptionItem> table = [] {
        // Each row gives a control's name, its index or -1 when it has none, the property to set
        // and the caption number. "Label2" with 2 is the control made as "Label2(2)".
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
        // The Octathlon keeps the caption of the editor's design in every language.
        for (const EventOptionCaption& e : kEventOptionCaptions)
            if (e.code != kEventOctathlon)
                t.push_back({QStringLiteral("SSOptEvent"), e.code, P::Caption, e.id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

} // namespace ks
