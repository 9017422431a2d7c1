/*
 * Builds the meet report dialog's widgets in code and offers three ways to open it. The
 * constructor runs a fixed sequence: build lays out the window and has three helpers each fill one
 * column, then the handlers are connected, then formLoad runs. Many controls are created hidden or
 * disabled, so one window can serve several kinds of report by revealing what each needs. The
 * static openers differ in how long the form lives and in the forEligibility and forEntry flags,
 * which they set after construction and before the modal run.
 */
#include "reports/frmRptMeet.h"

#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reports/OptionChoices.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ks {

namespace {

// A holder of one option array inside a frame: radio buttons of one parent exclude each other.
QWidget* OptionHolder(QWidget* parent, QBoxLayout* into, bool across = false)
{
    auto* holder = new QWidget(parent);
    // The cast gives both branches of the conditional one pointer type, since QHBoxLayout* and
    // QVBoxLayout* don't convert to each other. Constructing the layout on the holder also
    // installs it there, which is why callers can pass holder->layout() straight on as the place
    // for the buttons.
    QBoxLayout* l = across ? static_cast<QBoxLayout*>(new QHBoxLayout(holder)) : new QVBoxLayout(holder);
    // Zero margins keep the nested holder flush with its frame; the frame's own layout already
    // supplies the inset.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    into->addWidget(holder);
    return holder;
}

// Installs a vertical layout on the frame and returns it. Call it at most once per frame: a widget
// holds a single layout, and Qt refuses a second one with a warning. Frames that need a grid or a
// row build their own layout instead of calling this.
QVBoxLayout* Column(QGroupBox* frame)
{
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(2);
    return l;
}

// Makes a label that can be found by object name, which matters for those not kept in a member.
// The text is read as Latin-1, so a caption with characters outside that set would come out
// garbled.
QLabel* FormLabel(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The order matters. The later calls can rely on the controls that build creates, and the
// setChecked calls that set the starting choices run before connectHandlers and connectChecks. A
// control added later belongs in build or its helpers, not after formLoad.
frmRptMeet::frmRptMeet(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Meet Results"));
    build();
    connectHandlers();
    connectChecks();
    formLoad(QStringLiteral("frmRptMeet"));
}

// Closes both record sets with the form. For the forms that ShowResults and ShowEntries put on the
// stack this happens as the call returns; for the one ShowKept leaves behind, only when its owner
// deletes it.
frmRptMeet::~frmRptMeet()
{
    rsMeetResults.Close();
    rsMeetEntries.Close();
}

// Lays out the window from top to bottom: meet and session, the three columns, the multiple-meets
// row, the two progress rows, then the buttons. Rows made as layouts without a parent are adopted
// when they are added to the outer layout.
void frmRptMeet::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(FormLabel(this, QStringLiteral("LabelArray(5)"), "Meet:"));
    cboMeets = new QComboBox(this);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    cboMeets->setMinimumWidth(320);
    top->addWidget(cboMeets, 1);
    lblSession = FormLabel(this, QStringLiteral("lblSession"), "Session");
    top->addWidget(lblSession);
    cboSession = new QComboBox(this);
    cboSession->setObjectName(QStringLiteral("cboSession"));
    top->addWidget(cboSession);
    outer->addLayout(top);

    auto* columns = new QHBoxLayout;
    auto* c1 = new QWidget(this);
    auto* c2 = new QWidget(this);
    auto* c3 = new QWidget(this);
    // Each column must have its QVBoxLayout before the helpers run, because they cast
    // host->layout() to that type without a check. Giving a column another kind of layout means
    // changing its helper too.
    for (QWidget* c : {c1, c2, c3}) {
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        columns->addWidget(c, 1, Qt::AlignTop);
    }
    outer->addLayout(columns, 1);
    // The call order is not the screen order: c1 stands leftmost, yet the filters in c2 are
    // created first. Qt's default Tab order follows creation, so swapping these calls would change
    // how the keyboard moves through the dialog, though not how it looks.
    buildFilters(c2);
    buildOptions(c1);
    buildLabels(c3);
    // The stretch has to come after the helpers have added their frames. It then sits at the
    // bottom of each column and takes up spare height, including the room left by hidden frames,
    // so the visible ones stay packed at the top.
    for (QWidget* c : {c1, c2, c3})
        static_cast<QVBoxLayout*>(c->layout())->addStretch();

    auto* multi = new QHBoxLayout;
    pnlMultiMeets = FormLabel(this, QStringLiteral("pnlMultiMeets"), "Multiple Meets Selected");
    pnlMultiMeets->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    pnlMultiMeets->setVisible(false);
    cmdClearMulti = ui::MakeButton(this, QStringLiteral("cmdClearMulti"), "Clear Multiple Meets");
    cmdClearMulti->setVisible(false);
    multi->addWidget(pnlMultiMeets);
    multi->addWidget(cmdClearMulti);
    multi->addStretch();
    outer->addLayout(multi);

    SSPInfo = new ui::Panel3D(this, QStringLiteral("SSPInfo"));
    SSPInfo->setCaption(QStringLiteral("Building Report.  Please Wait...."));
    SSPInfo->setMinimumHeight(22);
    SSPInfo->setVisible(false);
    outer->addWidget(SSPInfo);
    auto* wait = new QHBoxLayout;
    SSPWait = new ui::Panel3D(this, QStringLiteral("SSPWait"));
    SSPWait->setMinimumHeight(20);
    SSPWait->setFloodShowPercent(true);
    cmdCancelPrint = ui::MakeButton(this, QStringLiteral("cmdCancelPrint"), "Cancel");
    wait->addWidget(SSPWait, 1);
    wait->addWidget(cmdCancelPrint);
    // setLayout moves the progress panel and its Cancel button into this host, so hiding the host
    // hides both. Showing SSPWait alone has no visible effect while the host is hidden. No member
    // points to the host; reach it through its object name or as the parent of SSPWait.
    auto* waitHost = new QWidget(this);
    waitHost->setObjectName(QStringLiteral("SSPWaitHost"));
    waitHost->setLayout(wait);
    waitHost->setVisible(false);
    outer->addWidget(waitHost);

    auto* buttons = new QHBoxLayout;
    cmdSaveRpt = ui::MakeButton(this, QStringLiteral("cmdSaveRpt"), "Memorize");
    cmdSaveRpt->setToolTip(QStringLiteral("Memorize Report Settings"));
    cmdSaveRpt->setVisible(false);
    buttons->addWidget(cmdSaveRpt);
    buttons->addStretch();
    SSCPrint[0] = ui::MakeButton(this, QStringLiteral("SSCPrint(0)"), "Create Report");
    // Two buttons carry the caption "Cancel". This one sits in the bottom row and is in view from
    // the start, while cmdCancelPrint belongs to the progress row and appears only with it.
    SSCPrint[1] = ui::MakeButton(this, QStringLiteral("SSCPrint(1)"), "Cancel");
    buttons->addWidget(SSCPrint[0]);
    buttons->addWidget(SSCPrint[1]);
    outer->addLayout(buttons);
    // As the default button it is pressed by Enter, also while the focus is in one of the line
    // edits.
    SSCPrint[0]->setDefault(true);
}

// Fills the left column: sort order, event kind, distance, rounds, splits, relay runners and
// orientation. Choices are known by their index in the option array, so reordering captions
// changes what an index means to the code that reads it.
void frmRptMeet::buildOptions(QWidget* host)
{
    auto* into = static_cast<QVBoxLayout*>(host->layout());
    SSFSortBy = ui::MakeFrame(host, QStringLiteral("SSFSortBy"), "Sort by");
    optSort = ui::MakeOptions(
        this, QStringLiteral("optSort"),
        {"Meet Event Number", "Meet Event Number (1 per Page)", "Name", "Name (1 per Page)", "Age", "Event and Distance"},
        OptionHolder(SSFSortBy, Column(SSFSortBy))->layout());
    // Index 5 is "Event and Distance", the last of the six captions. It is hidden rather than left
    // out, so the index stays valid and the button can be shown when needed.
    optSort->buttons()(5)->setVisible(false);
    into->addWidget(SSFSortBy);

    SSFEvent = ui::MakeFrame(host, QStringLiteral("SSFEvent"), "Event Filters");
    QWidget* kinds = OptionHolder(SSFEvent, Column(SSFEvent));
    SSOI_R = ui::MakeOptions(this, QStringLiteral("SSOI_R"), {"Individual", "Relay"}, kinds->layout());
    // The third kind has index 2 but lives in an array of its own. Code that wants the chosen kind
    // must look at both SSOI_R (0 and 1) and SSOEvent (2). All three buttons go into the same
    // holder.
    SSOEvent = new ui::OptionArray(this, QStringLiteral("SSOEvent"));
    ui::AddOption(SSOEvent, 2, "Individual and Relays", kinds->layout())->setVisible(false);
    SSOI_R->buttons()(0)->setChecked(true);
    into->addWidget(SSFEvent);

    SSFStrokeDist = ui::MakeFrame(host, QStringLiteral("SSFStrokeDist"), "Event / Distance Filters");
    auto* sd = new QGridLayout(SSFStrokeDist);
    sd->addWidget(FormLabel(SSFStrokeDist, QStringLiteral("LabelArray(4)"), "Event"), 0, 0);
    ComboArray4 = new QComboBox(SSFStrokeDist);
    ComboArray4->setObjectName(QStringLiteral("ComboArray(4)"));
    sd->addWidget(ComboArray4, 0, 1);
    sd->addWidget(FormLabel(SSFStrokeDist, QStringLiteral("LabelArray(1)"), "Distance"), 1, 0);
    txtDist = ui::MakeLine(SSFStrokeDist, QStringLiteral("txtDist"), 6);
    sd->addWidget(txtDist, 1, 1);
    into->addWidget(SSFStrokeDist);

    SSFPrelim = ui::MakeFrame(host, QStringLiteral("SSFPrelim"), "Result Filter");
    QWidget* rounds = OptionHolder(SSFPrelim, Column(SSFPrelim), true);
    // The indexes are 0 and 4 with nothing between, so they are not positions: "Best" is the
    // second button but has index 4. Loops that count from 0 to the number of buttons would miss
    // it.
    SSOPrelim = new ui::OptionArray(this, QStringLiteral("SSOPrelim"));
    ui::AddOption(SSOPrelim, 0, "All Rounds", rounds->layout())->setChecked(true);
    ui::AddOption(SSOPrelim, 4, "Best", rounds->layout());
    into->addWidget(SSFPrelim);

    SSFSplits = ui::MakeFrame(host, QStringLiteral("SSFSplits"), "Splits");
    SSOSplits = ui::MakeOptions(this, QStringLiteral("SSOSplits"), {"None", "Cumulative", "Subtractive"},
                                OptionHolder(SSFSplits, Column(SSFSplits), true)->layout());
    SSOSplits->buttons()(0)->setChecked(true);
    into->addWidget(SSFSplits);

    SSFRelaySwimmers = ui::MakeFrame(host, QStringLiteral("SSFRelaySwimmers"), "Show Relay Runners");
    auto* rr = new QHBoxLayout(SSFRelaySwimmers);
    lblRelayRunners = FormLabel(SSFRelaySwimmers, QStringLiteral("lblRelayRunners"), "Relay Names (0-8)");
    rr->addWidget(lblRelayRunners);
    txtRelayRunners = ui::MakeLine(SSFRelaySwimmers, QStringLiteral("txtRelayRunners"), 1);
    // The pattern accepts one digit from 0 to 8 or nothing at all: "8" passes, "9" is refused as
    // it is typed. The question mark makes an empty box acceptable input, so readers of the text
    // must cope with an empty string. The line edit owns the validator and deletes it with itself.
    txtRelayRunners->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-8]?")), txtRelayRunners));
    txtRelayRunners->setMaximumWidth(40);
    rr->addWidget(txtRelayRunners);
    SSFRelaySwimmers->setVisible(false);
    into->addWidget(SSFRelaySwimmers);

    SSFOrient = ui::MakeFrame(host, QStringLiteral("SSFOrient"), "Page Orientation");
    SSOOrient = ui::MakeOptions(this, QStringLiteral("SSOOrient"), {"Portrait", "Landscape"},
                                OptionHolder(SSFOrient, Column(SSFOrient), true)->layout());
    SSOOrient->buttons()(0)->setChecked(true);
    SSFOrient->setVisible(false);
    into->addWidget(SSFOrient);

    QWidget* report = OptionHolder(host, into, true);
    optReport = ui::MakeOptions(this, QStringLiteral("optReport"), {"Reports", "Flat HTML"}, report->layout());
    optReport->buttons()(0)->setChecked(true);
    // The buttons are hidden one by one while their holder stays visible, so showing the buttons
    // again is enough. The first remains checked, which gives a defined choice even while the user
    // sees none.
    for (QAbstractButton* b : OptionButtons(optReport))
        b->setVisible(false);
    cmdMultiMeets = ui::MakeButton(host, QStringLiteral("cmdMultiMeets"), "Select Multiple Meets");
    cmdMultiMeets->setVisible(false);
    into->addWidget(cmdMultiMeets);
}

// Fills the middle column with the team, group, age and gender filters and the report's check
// boxes. The grid has four columns: a combo spans the last three, while the two ages share one row
// as label, box, label, box.
void frmRptMeet::buildFilters(QWidget* host)
{
    auto* into = static_cast<QVBoxLayout*>(host->layout());
    SSFrameTeam = ui::MakeFrame(host, QStringLiteral("SSFrameTeam"), "Filters");
    auto* l = Column(SSFrameTeam);
    auto* grid = new QGridLayout;
    l->addLayout(grid);
    const char* captions[] = {"Team:", "Group:", "Subgroup:", "School Year:"};
    const char* labelNames[] = {"lblAth(6)", "lblAth(9)", "lblAth(10)", "lblAth(11)"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(FormLabel(SSFrameTeam, QString::fromLatin1(labelNames[i]), captions[i]), i, 0);
        auto* combo = new ui::MultiColumnCombo(SSFrameTeam, i == 0 ? QStringLiteral("CSCboTeam(0)")
                                                                   : ui::ArrayName(QStringLiteral("CSCboGroup"), i - 1));
        grid->addWidget(combo, i, 1, 1, 3);
        // One loop builds four combos for two members. Row 0 is CSCboTeam, and rows 1 to 3 become
        // CSCboGroup[0] to [2], so the School Year combo in row 3 is CSCboGroup[2]. The object
        // names use the same shifted index.
        if (i == 0)
            CSCboTeam = combo;
        else
            CSCboGroup[size_t(i - 1)] = combo;
    }
    lblDivision = FormLabel(SSFrameTeam, QStringLiteral("lblDivision"), "Event Division:");
    cboDivision = new ui::MultiColumnCombo(SSFrameTeam, QStringLiteral("cboDivision"));
    grid->addWidget(lblDivision, 4, 0);
    grid->addWidget(cboDivision, 4, 1, 1, 3);
    lblDivision->setVisible(false);
    cboDivision->setVisible(false);
    const char* ages[] = {"Low Age", "High Age"};
    for (int i = 0; i < 2; ++i) {
        // The label's name index runs 4 and 5 while the C++ arrays run 0 and 1. With i = 1, "High
        // Age" is lblFilter 5, held in lblAge[1], and goes to grid column 2 with its box in column
        // 3.
        lblAge[size_t(i)] = FormLabel(SSFrameTeam, ui::ArrayName(QStringLiteral("lblFilter"), 4 + i), ages[i]);
        txtAge[size_t(i)] = ui::MakeLine(SSFrameTeam, ui::ArrayName(QStringLiteral("txtAge"), i), 3);
        // QIntValidator treats an empty box as unfinished, not as acceptable. The user can still
        // leave it empty, but QLineEdit does not emit editingFinished for it, so a handler on that
        // signal would not hear of a cleared age.
        txtAge[size_t(i)]->setValidator(new QIntValidator(0, 999, txtAge[size_t(i)]));
        grid->addWidget(lblAge[size_t(i)], 5, i * 2);
        grid->addWidget(txtAge[size_t(i)], 5, i * 2 + 1);
    }
    auto* gender = ui::MakeFrame(SSFrameTeam, QStringLiteral("SSFrame1"), "Gender");
    // The numbering here is 0 male, 1 female, 2 mixed, 3 all. It differs from the SSOSex of
    // frmRptHighPoint, where 0 is all, so index tests cannot be copied between the two dialogs.
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"Male", "Female", "Mixed", "All"},
                             OptionHolder(gender, Column(gender), true)->layout());
    SSOSex->buttons()(3)->setChecked(true);
    l->addWidget(gender);
    QWidget* tags = OptionHolder(SSFrameTeam, l, true);
    optTag = ui::MakeOptions(this, QStringLiteral("optTag"), {"Tag Labels", "Competitor Labels"}, tags->layout());
    optTag->buttons()(0)->setChecked(true);
    // Here the holder itself is hidden, unlike the optReport buttons. Showing an optTag button has
    // no visible effect until its holder is shown as well.
    tags->setVisible(false);
    chkBest = ui::MakeCheck(SSFrameTeam, "chkBest", "Personal Bests Only");
    chkFirstSwims = ui::MakeCheck(SSFrameTeam, "chkFirstSwims", "Include First Time Performance");
    chkFirstSwims->setEnabled(false);
    chkInactive = ui::MakeCheck(SSFrameTeam, "chkInactive", "Include Inactive");
    chkNewPage = ui::MakeCheck(SSFrameTeam, "chkNewPage", "Start Each Group on Separate Page");
    chkTeamTotals = ui::MakeCheck(SSFrameTeam, "chkTeamTotals", "Include Team Point Totals");
    chkIncBirthDate = ui::MakeCheck(SSFrameTeam, "chkIncBirthDate", "Include Birth Date");
    chkRegID = ui::MakeCheck(SSFrameTeam, "chkRegID", "Include Registration ID");
    chkRelays = ui::MakeCheck(SSFrameTeam, "chkRelays", "Include Relays");
    chkCompNo = ui::MakeCheck(SSFrameTeam, "chkCompNo", "Include Comp #");
    // The list sets the order on screen. The loop after it hides all but the first three, and
    // hidden boxes take no room in the layout. An explicit hide also survives showing the dialog,
    // so each of these must be shown by name.
    for (QCheckBox* c :
         {chkBest, chkFirstSwims, chkInactive, chkNewPage, chkTeamTotals, chkIncBirthDate, chkRegID, chkRelays, chkCompNo})
        l->addWidget(c);
    for (QCheckBox* c : {chkNewPage, chkTeamTotals, chkIncBirthDate, chkRegID, chkRelays, chkCompNo})
        c->setVisible(false);
    chkWindReading = ui::MakeCheck(SSFrameTeam, "chkWindReading", "Include Wind Readings");
    chkWindReading->setVisible(false);
    l->addWidget(chkWindReading);
    into->addWidget(SSFrameTeam);

    SSFOptions = ui::MakeFrame(host, QStringLiteral("SSFOptions"), "Other Options");
    auto* o = Column(SSFOptions);
    chkNoTimes = ui::MakeCheck(SSFOptions, "chkNoTimes", "Include Athletes with No Marks");
    chkOnlyEligible = ui::MakeCheck(SSFOptions, "chkOnlyEligible", "ONLY Eligible Athletes");
    chkLineUp = ui::MakeCheck(SSFOptions, "chkLineUp", "Meet Line-Up Format");
    chkLineUp->setVisible(false);
    for (QCheckBox* c : {chkNoTimes, chkOnlyEligible, chkLineUp})
        o->addWidget(c);
    // Hides the whole frame. chkLineUp is hidden on its own too, so showing the frame brings up
    // the other two boxes and leaves that one out.
    SSFOptions->setVisible(false);
    into->addWidget(SSFOptions);

    SSFSignUp = ui::MakeFrame(host, QStringLiteral("SSFSignUp"), "");
    auto* su = Column(SSFSignUp);
    chkSignup = ui::MakeCheck(SSFSignUp, "chkSignup", "Sign up Sheet");
    su->addWidget(chkSignup);
    auto* note = FormLabel(SSFSignUp, QStringLiteral("Label3"), "Athletes and Events only.  No Marks will appear on the Report.");
    // Without wrapping, this long sentence would set the minimum width of the whole column.
    note->setWordWrap(true);
    su->addWidget(note);
    SSFSignUp->setVisible(false);
    into->addWidget(SSFSignUp);
}

// Fills the right column: improvement, standards and meet type, which start visible, then the
// label and award frames, which start hidden. The entries-or-rosters choice at the end starts with
// its buttons hidden.
void frmRptMeet::buildLabels(QWidget* host)
{
    auto* into = static_cast<QVBoxLayout*>(host->layout());
    SSFImprove = ui::MakeFrame(host, QStringLiteral("SSFImprove"), "Improvement");
    auto* im = Column(SSFImprove);
    chkNoImprove = ui::MakeCheck(SSFImprove, "chkNoImprove", "Don't Show Improvement");
    chkPercent = ui::MakeCheck(SSFImprove, "chkPercent", "Show Improvement as Percent");
    chkSince = ui::MakeCheck(SSFImprove, "chkSince", "Use Since Date for Improvements");
    for (QCheckBox* c : {chkNoImprove, chkPercent, chkSince})
        im->addWidget(c);
    im->addWidget(FormLabel(SSFImprove, QStringLiteral("LabelArray(6)"), "Since Date for Improvements:"));
    SSDateSince = new ui::DateCombo(SSFImprove, QStringLiteral("SSDateSince"));
    im->addWidget(SSDateSince);
    into->addWidget(SSFImprove);

    ssFStandards = ui::MakeFrame(host, QStringLiteral("ssFStandards"), "Standards");
    auto* st = Column(ssFStandards);
    chkStandards = ui::MakeCheck(ssFStandards, "chkStandards", "Include Standards");
    st->addWidget(chkStandards);
    st->addWidget(FormLabel(ssFStandards, QStringLiteral("lblCombo(0)"), "Standards:"));
    cboStandards = new ui::MultiColumnCombo(ssFStandards, QStringLiteral("cboStandards"));
    st->addWidget(cboStandards);
    into->addWidget(ssFStandards);

    ssfMeetType = ui::MakeFrame(host, QStringLiteral("ssfMeetType"), "Restrict Improvement to Meet Type");
    CSCboMeetType = new ui::MultiColumnCombo(ssfMeetType, QStringLiteral("CSCboMeetType"));
    Column(ssfMeetType)->addWidget(CSCboMeetType);
    into->addWidget(ssfMeetType);

    ssfLabels = ui::MakeFrame(host, QStringLiteral("ssfLabels(0)"), "Label Types");
    auto* lt = new QGridLayout(ssfLabels);
    lt->addWidget(FormLabel(ssfLabels, QStringLiteral("LabelArray(0)"), "Laser Printer"), 0, 0);
    lt->addWidget(FormLabel(ssfLabels, QStringLiteral("LabelArray(2)"), "Dot Matrix"), 0, 1);
    auto* laser = new QWidget(ssfLabels);
    auto* laserL = new QVBoxLayout(laser);
    laserL->setContentsMargins(0, 0, 0, 0);
    auto* dot = new QWidget(ssfLabels);
    auto* dotL = new QVBoxLayout(dot);
    dotL->setContentsMargins(0, 0, 0, 0);
    dotL->setAlignment(Qt::AlignTop);
    lt->addWidget(laser, 1, 0);
    lt->addWidget(dot, 1, 1);
    SSOLabels = new ui::OptionArray(this, QStringLiteral("SSOLabels"));
    // One exclusive set across both columns.
    const char* stocks[] = {" 2 x 10", " 3 x 10", " 3\" x 5\"", "1x", "3\" x 5\" Card", "A4 - UK    (2x8)", "A4 - Aus  (3x11)"};
    for (int i = 0; i < 7; ++i) {
        // Indexes 3 and 4 go to the dot matrix column, and 0, 1, 2, 5 and 6 to the laser one. The
        // index therefore does not tell the position: index 5 is the fourth laser button.
        QRadioButton* b = ui::AddOption(SSOLabels, i, stocks[i], i == 3 || i == 4 ? dotL : laserL);
        // Qt's own exclusion works only among buttons of one parent, and these have two. Left on,
        // it would let each column keep a checked button, such as 0 and 3 together. With it off,
        // exclusion across the set has to come from SSOLabels or its handlers.
        b->setAutoExclusive(false);
    }
    ssfLabels->setVisible(false);
    into->addWidget(ssfLabels);

    ssfAwards = ui::MakeFrame(host, QStringLiteral("ssfAwards"), "Label Options");
    auto* aw = new QGridLayout(ssfAwards);
    lblTopN0 = FormLabel(ssfAwards, QStringLiteral("lblTopN(0)"), "Awards up to Place (0=ALL)");
    CSSpinPlaces = new QSpinBox(ssfAwards);
    CSSpinPlaces->setObjectName(QStringLiteral("CSSpinPlaces"));
    // The spin box starts at 0, the value its label gives as ALL, so code that compares places
    // must treat 0 as no limit and not as a highest place.
    CSSpinPlaces->setRange(0, 99);
    aw->addWidget(lblTopN0, 0, 0, 1, 3);
    aw->addWidget(CSSpinPlaces, 0, 3);
    chkBlank = ui::MakeCheck(ssfAwards, "chkBlank", "Blank Labels");
    aw->addWidget(chkBlank, 1, 0, 1, 4);
    const char* range[] = {"From Event: ", "To Event:"};
    for (int i = 0; i < 2; ++i) {
        // Label names run one ahead of the boxes, because lblTopN(0) is already the places label.
        // txtEvent(0), the "From" box, is thus labelled by lblTopN(1).
        aw->addWidget(FormLabel(ssfAwards, ui::ArrayName(QStringLiteral("lblTopN"), i + 1), range[i]), 2, i * 2);
        txtEvent[size_t(i)] = ui::MakeLine(ssfAwards, ui::ArrayName(QStringLiteral("txtEvent"), i), 4);
        txtEvent[size_t(i)]->setValidator(new QIntValidator(0, 9999, txtEvent[size_t(i)]));
        aw->addWidget(txtEvent[size_t(i)], 2, i * 2 + 1);
    }
    chkParticipant = ui::MakeCheck(ssfAwards, "chkParticipant", "Participation Award");
    chkDQ = ui::MakeCheck(ssfAwards, "chkDQ", "Include DQs");
    chkDQ->setEnabled(false);
    aw->addWidget(chkParticipant, 3, 0, 1, 2);
    aw->addWidget(chkDQ, 3, 2, 1, 2);
    SSfParticipation = ui::MakeFrame(ssfAwards, QStringLiteral("SSfParticipation"), "Participation Options");
    optParticipate =
        ui::MakeOptions(this, QStringLiteral("optParticipate"), {"All Athletes", "Athletes who did NOT recieve a Place award"},
                        OptionHolder(SSfParticipation, Column(SSfParticipation))->layout());
    optParticipate->buttons()(0)->setChecked(true);
    // This frame sits inside ssfAwards, which is hidden as well, so both must be shown before the
    // participation choice can be seen.
    SSfParticipation->setVisible(false);
    aw->addWidget(SSfParticipation, 4, 0, 1, 4);
    ssfAwards->setVisible(false);
    into->addWidget(ssfAwards);

    SSFCompLabels = ui::MakeFrame(host, QStringLiteral("SSFCompLabels"), "Competition Label Options");
    auto* cl = Column(SSFCompLabels);
    chkIncMark = ui::MakeCheck(SSFCompLabels, "chkIncMark", "Include Event/Mark Line");
    chkLabelsByNumber = ui::MakeCheck(SSFCompLabels, "chkLabelsByNumber", "Labels by Number");
    cl->addWidget(chkIncMark);
    cl->addWidget(chkLabelsByNumber);
    cl->addWidget(FormLabel(SSFCompLabels, QStringLiteral("lblAth(0)"), "Number of Labels/Athlete"));
    cboNumber = new QComboBox(SSFCompLabels);
    cboNumber->setObjectName(QStringLiteral("cboNumber"));
    // The items start at 1, so the index is one less than the number: 3 labels is index 2. Adding
    // the first item to an empty combo selects it, which makes 1 the starting choice.
    for (int i = 1; i <= 10; ++i)
        cboNumber->addItem(QString::number(i));
    cboNumber->setEnabled(false);
    cl->addWidget(cboNumber);
    chkOneAthlete = ui::MakeCheck(SSFCompLabels, "chkOneAthlete", "One Athlete");
    chkOneAthlete->setEnabled(false);
    cl->addWidget(chkOneAthlete);
    cboAthletes = new ui::MultiColumnCombo(SSFCompLabels, QStringLiteral("cboAthletes"));
    cboAthletes->setVisible(false);
    cl->addWidget(cboAthletes);
    SSFCompLabels->setVisible(false);
    into->addWidget(SSFCompLabels);

    QWidget* use = OptionHolder(host, into);
    optUseEntries =
        ui::MakeOptions(this, QStringLiteral("optUseEntries"), {"Use Meet Entries", "Use Team Rosters"}, use->layout());
    // The default is set although both buttons start hidden, so code that reads the choice finds
    // the meet entries selected until something changes it.
    optUseEntries->buttons()(0)->setChecked(true);
    for (QAbstractButton* b : OptionButtons(optUseEntries))
        b->setVisible(false);
}

// Runs a fresh form that lives only for this call, so no setting made in its controls carries over
// to the next one through the form. The owner must outlive the call, since a parent deletes its
// children and this child is on the stack.
void frmRptMeet::ShowResults(QWidget* owner)
{
    frmRptMeet form(owner);
    ui::ShowModal(form);
}

// Sets both flags only after the constructor, formLoad included, has finished. Whatever depends on
// them must be worked out later than construction, or it will see their initial values.
void frmRptMeet::ShowEntries(QWidget* owner)
{
    frmRptMeet form(owner);
    form.forEligibility = true;
    form.forEntry = true;
    ui::ShowModal(form);
}

// Reuses one form per owner, so its controls keep their state between calls. The owner must not be
// null, because it is searched before anything else happens.
void frmRptMeet::ShowKept(QWidget* owner)
{
    // A null name matches any object name, and the direct-children option keeps the search from
    // finding a form that belongs to some deeper window.
    auto* form = owner->findChild<frmRptMeet*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new frmRptMeet(owner);
    // Both flags are written on each call because a reused form skips the constructor and would
    // otherwise keep whatever values it last had.
    form->forEligibility = false;
    form->forEntry = false;
    ui::ShowModal(*form);
}

} // namespace ks
