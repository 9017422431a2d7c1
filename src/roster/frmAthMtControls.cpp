// The athlete editor's controls: the athlete and team frames, the contact, medical, custom and
// registration pages, the buttons and keys, and their captions in each language.
#include "roster/frmAthMt.h"

#include "platform/ui/DateCombo.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

namespace ks {

namespace {

// Gives the label its object name as well as its text. LoadFormStrings finds controls by name, so
// a label that is to change with the language must carry here the same name it has in that table.
// PARENT owns the label, so nothing deletes it by hand.
QLabel* AthMtLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The caption label of a contact row is lblAth(INDEX); -1 makes a label without a name.
QLabel* AthMtCaption(QWidget* parent, const QString& text, int index)
{
    // A negative index comes from the rows that continue the row above, such as the second address
    // box. Their caption is empty, and without a name no entry of LoadFormStrings can address
    // them.
    return index < 0 ? new QLabel(text, parent) : AthMtLabel(parent, ui::ArrayName(QStringLiteral("lblAth"), index), text);
}

// The birth date, the two joining dates and the registration date are all made here, so they share
// one range and one tool tip. LoadFormStrings has a tool tip entry for SSDBirth only.
ui::DateCombo* AthMtDate(QWidget* parent, const QString& name)
{
    auto* d = new ui::DateCombo(parent, name);
    d->setRange(QDate(1900, 1, 1), QDate(2050, 1, 1));
    d->setToolTip(QStringLiteral("For birthdates before 1930, pick off the drop-down calendar"));
    return d;
}

// Capitals as they are typed, only the letters of PATTERN.
void AthMtCapitals(QLineEdit* e, const QString& pattern)
{
    // textEdited comes from the user's typing and not from setText, so the setText below does not
    // call this handler again. For the same reason text set by the program, such as the code
    // cboRegType_Click appends, does not pass through this filter.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, pattern](const QString& text) {
        static_cast<void>(pattern);
        QString kept;
        const QRegularExpression allowed(pattern);
        // Each character is tested alone, so PATTERN has to describe a single character and must
        // list both cases, because the test runs before the change to capitals. With [A-La-l],
        // "aZc" becomes "AC".
        for (const QChar c : text)
            if (allowed.match(QString(c)).hasMatch())
                kept += c.toUpper();
        if (kept != text) {
            // setText moves the cursor to the end, so its place is read first and put back
            // afterwards. It is capped at the new length because dropped characters shorten the
            // text: "aZ" with the cursor at 2 becomes "A" with the cursor at 1.
            const int at = e->cursorPosition();
            e->setText(kept);
            e->setCursorPosition(qMin(at, int(kept.size())));
        }
    });
}

// A box of a frame's grid at ROW, COLUMN + 1, its caption label LABEL (TEXT) to its left.
struct AthMtCaptioned {
    // The full object name with any index already in it, such as lblAth(59), since these labels
    // are not numbered in one run.
    const char* label;
    const char* caption;
    QWidget* box;
    int row;
    int column;
};

// Each entry takes two neighbouring grid columns, so entries on one row must stand two columns
// apart. First Name at column 2 puts its label in column 2 and its box in column 3, beside Last
// Name in columns 0 and 1. Two entries given the same cell would be drawn over each other.
void AthMtPlace(QGridLayout* grid, QWidget* frame, std::initializer_list<AthMtCaptioned> boxes)
{
    for (const AthMtCaptioned& b : boxes) {
        grid->addWidget(AthMtLabel(frame, QString::fromLatin1(b.label), QString::fromLatin1(b.caption)), b.row, b.column);
        grid->addWidget(b.box, b.row, b.column + 1);
    }
}

// The form's grids stand their rows close, so that the whole form fits the work area of a
// 1,366 x 768 screen under the main window's bars.
QGridLayout* AthMtGrid(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    return grid;
}

// Tells buildMailFrame which control to make for a row. Line is a one-line box, Lines a low box of
// several lines, and State and Country are lists that are also kept in members so that they can be
// filled and read later.
enum class AthMtMailKind { Line, Lines, State, Country };

// A row of a mailing frame: its caption (the secondary frame's, where it differs), the box (element
// 0 of its array in the primary frame, 1 in the secondary), its length, and the caption label's index
// in lblAth in each frame.
struct AthMtMailRow {
    AthMtMailKind kind;
    // Null in secondaryCaption means that both frames use this caption; AthMtCaptionOf makes the
    // choice.
    const char* caption;
    const char* secondaryCaption;
    const char* box;
    // Read for rows of kind Line only, which is why the two lists have 0 here.
    int maxLength;
    std::array<int, 2> label;
};

// The order of the entries is the order on the page, since buildMailFrame numbers its grid rows as
// it goes. The label pairs do not run in step: the last name has lblAth(44) in the primary frame
// and lblAth(48) in the secondary. A new index needs an entry in LoadFormStrings too if its
// caption is to be translated.
constexpr AthMtMailRow kAthMtMailRows[] = {
    {AthMtMailKind::Line, "Last Name:", nullptr, "txtContactLast", 20, {44, 48}},
    {AthMtMailKind::Line, "First Names:", nullptr, "txtContactFirst1", 20, {45, 47}},
    {AthMtMailKind::Line, "", nullptr, "txtContactFirst2", 20, {-1, -1}},
    {AthMtMailKind::Lines, "Mailing Address:", nullptr, "txtAddress", 30, {15, 33}},
    {AthMtMailKind::Lines, "", nullptr, "txtSecAddress", 30, {-1, -1}},
    {AthMtMailKind::Line, "City:", nullptr, "txtCity", 30, {16, 32}},
    {AthMtMailKind::State, "State:", nullptr, "CSCboState", 0, {17, 31}},
    {AthMtMailKind::Line, "Postal Code:", nullptr, "txtZIP", 10, {18, 30}},
    {AthMtMailKind::Country, "Country:", nullptr, "CSCboCountry", 0, {12, 28}},
    {AthMtMailKind::Line, "Mail to:", "MailTo", "txtMailTo", 40, {14, 34}},
};

// A row of a contact frame: a box (its name in the primary frame, in the secondary) with its caption
// and the caption label's index in lblAth in each frame; a row without a box is the heading of a
// parent's numbers (PARENT 1 or 2).
struct AthMtContactRow {
    const char* caption;
    const char* secondaryCaption;
    // Whole object names, not array names with an index to be added, because the two frames do not
    // follow a common numbering.
    std::array<const char*, 2> box;
    int maxLength;
    std::array<int, 2> label;
    // 0 marks an ordinary row with a box. With 1 or 2 the other fields are not read, and
    // buildContactFrame places the heading label it already has.
    int parent = 0;
};

// The rows below a heading belong to that parent, so the order carries meaning. The e-mail boxes
// show the numbering: txtEmail(0) and txtEmail(1) are the two parents of the primary frame,
// txtEmail(2) and txtEmail(3) those of the secondary.
constexpr AthMtContactRow kAthMtContactRows[] = {
    {"Home Phone:", nullptr, {"txtDayPhone1", "txtDayPhone2"}, 20, {21, 26}},
    {"FAX:", nullptr, {"txtFAX1", "txtFAX2"}, 20, {23, 24}},
    {nullptr, nullptr, {nullptr, nullptr}, 0, {-1, -1}, 1},
    {"Office Phone:", nullptr, {"txtEveningPhone1", "txtEveningPhone2"}, 20, {22, 25}},
    {"Mobile:", nullptr, {"txtMobilePhone1", "txtMobilePhone2"}, 20, {49, 51}},
    {"E-Mail:", "E-Mail Address:", {"txtEmail(0)", "txtEmail(2)"}, 50, {19, 29}},
    {nullptr, nullptr, {nullptr, nullptr}, 0, {-1, -1}, 2},
    {"Office Phone:", nullptr, {"txtEveningPhoneP1P2", "txtEveningPhoneP2P2"}, 20, {54, 56}},
    {"Mobile:", nullptr, {"txtMobilePhoneP1P2", "txtMobilePhoneP2P2"}, 20, {50, 52}},
    {"E-Mail:", "E-Mail Address:", {"txtEmail(1)", "txtEmail(3)"}, 50, {53, 55}},
};

// The medical page's rows: the caption label lblAth(LABEL), the box and its length (a box of
// several lines has none).
struct AthMtMedicalRow {
    int label;
    const char* caption;
    const char* box;
    int maxLength;
    bool lines;
};

// LABEL is the index in lblAth and does not follow the order of the rows: the two large boxes come
// last on the page but have the lowest indexes, 35 and 36.
constexpr AthMtMedicalRow kAthMtMedicalRows[] = {
    {37, "Doctor's Name:", "txtMed(0)", 30, false},        {38, "Doctor's Phone:", "txtMed(1)", 20, false},
    {39, "Emergency Contact:", "txtMed(2)", 30, false},    {40, "Emergency Contact Phone:", "txtMed(3)", 20, false},
    {35, "Medical Condition :", "txtMedical(0)", 0, true}, {36, "Medication :", "txtMedical(1)", 0, true},
};

// HALF is 0 for the primary frame and 1 for the secondary. "E-Mail:" with "E-Mail Address:" gives
// the first text for 0 and the second for 1; a row with no second text gives its first for both.
QString AthMtCaptionOf(const char* caption, const char* secondaryCaption, int half)
{
    return QString::fromLatin1(half == 1 && secondaryCaption ? secondaryCaption : caption);
}

} // namespace

// Builds the form from top to bottom, and the order matters. The pages are children of
// vsIndexContact, so it has to exist before them, and connectKeys uses boxes that the athlete
// frame makes, so it comes last.
void frmAthMt::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setSpacing(4);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    top->addWidget(buildAthleteFrame(), 2);
    top->addWidget(buildMemberFrame(), 1);

    vsIndexContact = new ui::IndexTabs(this, QStringLiteral("vsIndexContact"));
    buildContactPages();
    buildMedicalPage();
    buildCustomPage();
    buildRegistrationPage();
    // The pages add their tabs without a caption, so the captions are set once all five tabs are
    // there. They stand in the order of the calls above, with buildContactPages giving the first
    // two; moving a page means moving its caption as well.
    vsIndexContact->setCaptions(QStringLiteral("&Primary Contact|&Secondary Contact|&Medical|Custom|Registration"));
    outer->addWidget(vsIndexContact, 1);

    outer->addLayout(buildButtons());
    connectKeys();
}

// Rows 0 to 3 hold the names, gender, birth date and age. The two registration numbers take rows 4
// and 5 on the left, with the competitor number beside the first, and row 6 has the athlete's own
// e-mail and mobile number.
QGroupBox* frmAthMt::buildAthleteFrame()
{
    QGroupBox* ath = ui::MakeFrame(this, QStringLiteral("SSFrAth"), "Athlete Information");
    QGridLayout* al = AthMtGrid(ath);
    txtLast = ui::MakeLine(ath, QStringLiteral("txtLast"), 20);
    txtFirst = ui::MakeLine(ath, QStringLiteral("txtFirst"), 20);
    txtInit = ui::MakeLine(ath, QStringLiteral("txtInit"), 20);
    txtSex = ui::MakeLine(ath, QStringLiteral("txtSex"), 1);
    // Lets only M and F through and stores them as capitals, which matters because the save
    // compares this text with the stored "M" or "F" letter for letter.
    AthMtCapitals(txtSex, QStringLiteral("[MFmf]"));
    txtPref = ui::MakeLine(ath, QStringLiteral("txtPref"), 20);
    SSDBirth = AthMtDate(ath, QStringLiteral("SSDBirth"));
    lblAge = AthMtLabel(ath, QStringLiteral("lblAge"), QString());
    txtReg[0] = ui::MakeLine(ath, QStringLiteral("txtReg(0)"), 15);
    txtReg[1] = ui::MakeLine(ath, QStringLiteral("txtReg(1)"), 15);
    lblReg[0] = AthMtLabel(ath, QStringLiteral("lblReg(0)"), QStringLiteral("ID #1"));
    lblReg[1] = AthMtLabel(ath, QStringLiteral("lblReg(1)"), QStringLiteral("ID #2"));
    txtCompNum = ui::MakeLine(ath, QStringLiteral("txtCompNum"), 10);
    // This box and the next are kept in local variables only, so code elsewhere has to reach them
    // by object name.
    auto* email = ui::MakeLine(ath, QStringLiteral("txtAthleteEmail"), 50);
    auto* cell = ui::MakeLine(ath, QStringLiteral("txtAthleteCell"), 20);
    AthMtPlace(al, ath,
               {
                   {"lblAth(0)", "Last Name", txtLast, 0, 0},
                   {"lblAth(1)", "First Name", txtFirst, 0, 2},
                   {"lblAth(2)", "Middle", txtInit, 1, 0},
                   {"lblAth(59)", "Gender (M,F):", txtSex, 1, 2},
                   {"lblAth(3)", "Preferred Name", txtPref, 2, 0},
                   {"lblAth(4)", "Birthdate", SSDBirth, 2, 2},
                   {"lblAth(5)", "Age", lblAge, 3, 0},
                   {"lblID(2)", "Competitor #", txtCompNum, 4, 2},
                   {"lblAth(57)", "Athlete E-Mail:", email, 6, 0},
                   {"lblAth(58)", "Athlete Mobile:", cell, 6, 2},
               });
    // The registration numbers' captions are the options' names for them.
    for (int i = 0; i < 2; ++i) {
        // The two captions and boxes are placed here and not in the list above because they are
        // members made beforehand, which ShowRegistration later shows, hides and names. For i = 1
        // they go to row 5, columns 0 and 1.
        al->addWidget(lblReg[size_t(i)], 4 + i, 0);
        al->addWidget(txtReg[size_t(i)], 4 + i, 1);
    }
    return ath;
}

// The three lists of CSCboGroup are group, subgroup and school year, in that order. writeAthlete
// relies on it when it stores them in Group, SubGr and Class, so the indexes here and the field
// names there must change together.
QGroupBox* frmAthMt::buildMemberFrame()
{
    QGroupBox* member = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Member of");
    QGridLayout* ml = AthMtGrid(member);
    CSCboTeam = new ui::MultiColumnCombo(member, QStringLiteral("CSCboTeam(0)"));
    SSDJoined = AthMtDate(member, QStringLiteral("SSDJoined"));
    SSDGroupJoined = AthMtDate(member, QStringLiteral("SSDGroupJoined"));
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(member, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        // A kept text takes precedence over the list when the athlete is saved, so it has to go as
        // soon as the user picks an entry, or the choice would be lost. activated comes only from
        // the user, so setting the list from code leaves the kept text alone.
        connect(CSCboGroup[size_t(i)], &QComboBox::activated, this, [this, i] { keptGroup_[size_t(i)].clear(); });
    }
    chkInactive = ui::MakeCheck(member, "chkInactive", "Inactive");
    AthMtPlace(ml, member,
               {
                   {"lblAth(6)", "Team ", CSCboTeam, 0, 0},
                   {"lblAth(7)", "Team Joined:", SSDJoined, 0, 2},
                   {"lblAth(9)", "Group", CSCboGroup[0], 1, 0},
                   {"lblAth(8)", "Group Joined:", SSDGroupJoined, 1, 2},
                   {"lblAth(10)", "Subgroup", CSCboGroup[1], 2, 0},
                   {"lblAth(11)", "School Year", CSCboGroup[2], 2, 2},
               });
    ml->addWidget(chkInactive, 3, 1);
    return member;
}

// Makes the primary page for h = 0 and the secondary for h = 1 with the same two frame builders.
// The parent headings and the option array are made first because those builders use them without
// making them.
void frmAthMt::buildContactPages()
{
    // The headings start as children of the form, and buildContactFrame moves each to its own
    // frame. lblParent1 and lblParent2 go to the primary page, lblParent21 and lblParent22 to the
    // secondary.
    lblParent1 = AthMtLabel(this, QStringLiteral("lblParent1"), QStringLiteral("Parent 1"));
    lblParent2 = AthMtLabel(this, QStringLiteral("lblParent2"), QStringLiteral("Parent 2"));
    lblParent21 = AthMtLabel(this, QStringLiteral("lblParent21"), QStringLiteral("Parent 1"));
    lblParent22 = AthMtLabel(this, QStringLiteral("lblParent22"), QStringLiteral("Parent 2"));
    SSOptUsePrimary = new ui::OptionArray(this, QStringLiteral("SSOptUsePrimary"));
    for (int h = 0; h < 2; ++h) {
        auto* page = new QWidget(vsIndexContact);
        page->setObjectName(ui::ArrayName(QStringLiteral("vsEContact"), h));
        auto* pl = new QHBoxLayout(page);
        pl->setContentsMargins(4, 4, 4, 4);
        pl->addWidget(buildMailFrame(page, h));
        pl->addWidget(buildContactFrame(page, h));
        vsIndexContact->addTab(page, QString());
    }
}

// Makes one mailing frame from kAthMtMailRows; H is the index of the frame, of each box in its
// array and of the lists in their members. K counts the grid rows, so after the loop it is the
// first free row below the boxes.
QGroupBox* frmAthMt::buildMailFrame(QWidget* page, int h)
{
    QGroupBox* mail = ui::MakeFrame(page, ui::ArrayName(QStringLiteral("SSFrame1"), h),
                                    h == 0 ? "Primary Mailing Information" : "Secondary Mailing Information");
    QGridLayout* mg = AthMtGrid(mail);
    int k = 0;
    for (const AthMtMailRow& r : kAthMtMailRows) {
        const QString name = ui::ArrayName(QString::fromLatin1(r.box), h);
        QLabel* caption = AthMtCaption(mail, AthMtCaptionOf(r.caption, r.secondaryCaption, h), r.label[size_t(h)]);
        QWidget* w = nullptr;
        switch (r.kind) {
        case AthMtMailKind::Line: w = ui::MakeLine(mail, name, r.maxLength); break;
        case AthMtMailKind::Lines: {
            auto* e = new QPlainTextEdit(mail);
            e->setObjectName(name);
            e->setMaximumHeight(40);
            w = e;
            break;
        }
        case AthMtMailKind::State:
            // The state's caption is kept in a member, unlike the other captions of this frame, so
            // that code outside this method can reach the label directly.
            lblState[size_t(h)] = caption;
            CSCboState[size_t(h)] = new ui::MultiColumnCombo(mail, name);
            // As with the groups, a choice by the user ends the precedence of the kept state; the
            // country below works the same way. writeAthInfo reads the list only when the kept
            // text is empty.
            connect(CSCboState[size_t(h)], &QComboBox::activated, this, [this, h] { keptState_[size_t(h)].clear(); });
            w = CSCboState[size_t(h)];
            break;
        case AthMtMailKind::Country:
            CSCboCountry[size_t(h)] = new ui::MultiColumnCombo(mail, name);
            connect(CSCboCountry[size_t(h)], &QComboBox::activated, this, [this, h] { keptCountry_[size_t(h)].clear(); });
            w = CSCboCountry[size_t(h)];
            break;
        }
        mg->addWidget(caption, k, 0);
        mg->addWidget(w, k++, 1);
    }
    // The box is looked up by the name the table gave it and the result is used without a test for
    // null. Renaming txtMailTo or txtContactFirst2 in kAthMtMailRows therefore means changing the
    // name here too.
    findChild<QLineEdit*>(ui::ArrayName(QStringLiteral("txtMailTo"), h))
        ->setToolTip(QStringLiteral("Fill in 'Mail To' if different from first names and last name"));
    connect(findChild<QLineEdit*>(ui::ArrayName(QStringLiteral("txtContactFirst2"), h)), &QLineEdit::editingFinished, this,
            [this, h] { txtContactFirst2_LostFocus(h); });
    // There is one set of options for both addresses, so it stands only on the primary page. The
    // option numbers are part of what is saved: writeAthInfo stores 1 as UseMailTo, 2 as UseBoth,
    // and 0 as neither.
    if (h == 0) {
        // The three mailing options share one row.
        auto* uses = new QHBoxLayout;
        // The ten rows of the table fill grid rows 0 to 9, so the options land in row 10 and span
        // both the caption and the box column.
        mg->addLayout(uses, k, 0, 1, 2);
        const char* const texts[3] = {"Use Primary for Mailing", "Use Secondary for Mailing", "Use Both"};
        for (int i = 0; i < 3; ++i)
            ui::AddOption(SSOptUsePrimary, i, texts[i], uses)->setParent(mail);
        uses->addStretch();
    }
    return mail;
}

QGroupBox* frmAthMt::buildContactFrame(QWidget* page, int h)
{
    // The mailing frames have indexes 0 and 1 of SSFrame1, so the contact frames follow with 2 and
    // 3. LoadFormStrings uses the same four indexes for their captions.
    QGroupBox* contact = ui::MakeFrame(page, ui::ArrayName(QStringLiteral("SSFrame1"), h + 2),
                                       h == 0 ? "Primary Contact Information" : "Secondary Contact Information");
    QGridLayout* cg = AthMtGrid(contact);
    int c = 0;
    for (const AthMtContactRow& r : kAthMtContactRows) {
        // A heading row has null pointers for its caption and boxes, so it must be dealt with and
        // left before the code below reads them.
        if (r.parent) {
            QLabel* head = r.parent == 1 ? (h == 0 ? lblParent1 : lblParent21) : (h == 0 ? lblParent2 : lblParent22);
            // The label was made as a child of the form and has to belong to the frame whose grid
            // holds it.
            head->setParent(contact);
            cg->addWidget(head, c++, 0, 1, 2);
            continue;
        }
        cg->addWidget(AthMtCaption(contact, AthMtCaptionOf(r.caption, r.secondaryCaption, h), r.label[size_t(h)]), c, 0);
        QLineEdit* box = ui::MakeLine(contact, QString::fromLatin1(r.box[size_t(h)]), r.maxLength);
        // An e-mail address stays readable beside the mailing frame however long its captions.
        if (r.maxLength >= 50)
            box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
        cg->addWidget(box, c++, 1);
    }
    return contact;
}

// Works from kAthMtMedicalRows, but takes the box name as it stands, index included, whereas the
// label's name is put together from lblAth and its number. The boxes are kept in no member and are
// reached by name.
void frmAthMt::buildMedicalPage()
{
    auto* medical = new QWidget(vsIndexContact);
    medical->setObjectName(QStringLiteral("vsEMedical"));
    auto* medl = new QGridLayout(medical);
    int k = 0;
    for (const AthMtMedicalRow& r : kAthMtMedicalRows) {
        const QString name = QString::fromLatin1(r.box);
        QWidget* box = nullptr;
        if (r.lines) {
            auto* e = new QPlainTextEdit(medical);
            e->setObjectName(name);
            box = e;
        } else {
            box = ui::MakeLine(medical, name, r.maxLength);
        }
        medl->addWidget(AthMtLabel(medical, ui::ArrayName(QStringLiteral("lblAth"), r.label), QString::fromLatin1(r.caption)), k,
                        0);
        medl->addWidget(box, k++, 1);
    }
    vsIndexContact->addTab(medical, QString());
}

// Shows eight pairs of a name and a value below a heading row. The names start empty, as they are
// the user's own prompts, and the index k of a pair is the same in lblCustom, txtCustom and
// cusPrompt_.
void frmAthMt::buildCustomPage()
{
    auto* custom = new QWidget(vsIndexContact);
    custom->setObjectName(QStringLiteral("vsECustom"));
    auto* cl = new QGridLayout(custom);
    cl->addWidget(AthMtLabel(custom, QStringLiteral("Label1(0)"), QStringLiteral("Custom Field Names")), 0, 0);
    cl->addWidget(AthMtLabel(custom, QStringLiteral("Label1(1)"), QStringLiteral("Custom Field Values")), 0, 1);
    for (int k = 0; k < 8; ++k) {
        lblCustom[size_t(k)] = AthMtLabel(custom, ui::ArrayName(QStringLiteral("lblCustom"), k), QString());
        txtCustom[size_t(k)] = ui::MakeLine(custom, ui::ArrayName(QStringLiteral("txtCustom"), k), 20);
        cl->addWidget(lblCustom[size_t(k)], k + 1, 0);
        cl->addWidget(txtCustom[size_t(k)], k + 1, 1);
    }
    lblCustInfo = AthMtLabel(custom, QStringLiteral("lblCustInfo"), QString());
    lblCustInfo->setWordWrap(true);
    // Spans nine rows, the heading and the eight fields, so the long explanation beside them does
    // not stretch any single row. A change in the number of fields changes this span too.
    cl->addWidget(lblCustInfo, 0, 2, 9, 1);
    vsIndexContact->addTab(custom, QString());
}

// The list at the right of the first row does not hold the athlete's value; it only adds codes to
// the box of registration types, which is what the save stores.
void frmAthMt::buildRegistrationPage()
{
    auto* reg = new QWidget(vsIndexContact);
    reg->setObjectName(QStringLiteral("vsElastic1"));
    auto* rl = new QGridLayout(reg);
    cboRegType = new ui::MultiColumnCombo(reg, QStringLiteral("cboRegType"));
    connect(cboRegType, &QComboBox::activated, this, [this] { cboRegType_Click(); });
    rl->addWidget(cboRegType, 0, 2);
    const char* const regLabels[3] = {"Current Year", "Previous Year", "Registration Types"};
    // The twelve places of the last box are the length that writeAthlete cuts REG3 to, so what can
    // be typed is also what is stored.
    const int regWidths[3] = {2, 2, 12};
    for (int i = 0; i < 3; ++i) {
        txtRegYear[size_t(i)] = ui::MakeLine(reg, ui::ArrayName(QStringLiteral("txtRegYear"), i), regWidths[i]);
        rl->addWidget(AthMtLabel(reg, ui::ArrayName(QStringLiteral("lblRegYear"), i), QString::fromLatin1(regLabels[i])), i, 0);
        rl->addWidget(txtRegYear[size_t(i)], i, 1);
    }
    // The letters A to L are twelve, so the box has room for each of them once.
    AthMtCapitals(txtRegYear[2], QStringLiteral("[A-La-l]"));
    DateReg = AthMtDate(reg, QStringLiteral("DateReg"));
    rl->addWidget(new QLabel(QStringLiteral("Registered Date"), reg), 3, 0);
    rl->addWidget(DateReg, 3, 1);
    vsIndexContact->addTab(reg, QString());
}

// The sibling list and its button start hidden and stay so until GetSibling finds an athlete to
// offer. The stretch after them keeps the other buttons at the right whether or not they show.
QHBoxLayout* frmAthMt::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    CSCboSibling = new ui::MultiColumnCombo(this, QStringLiteral("CSCboSibling"));
    CSCboSibling->setVisible(false);
    cmdSibling = ui::MakeButton(this, QStringLiteral("cmdSibling"), "Use Sibling Information");
    cmdSibling->setVisible(false);
    connect(cmdSibling, &QPushButton::clicked, this, &frmAthMt::cmdSibling_Click);
    buttons->addWidget(CSCboSibling);
    buttons->addWidget(cmdSibling);
    buttons->addStretch();
    // Side by side, the arrows keep the button row low.
    CSSpin1 = new ui::UpDown(this, QStringLiteral("CSSpin1"), Qt::Horizontal);
    CSSpin1->setToolTip(QStringLiteral("Prev/Next Athlete"));
    connect(CSSpin1, &ui::UpDown::SpinUp, this, [this] { StepAthlete(true); });
    connect(CSSpin1, &ui::UpDown::SpinDown, this, [this] { StepAthlete(false); });
    buttons->addWidget(CSSpin1);
    cmdRecruit = ui::MakeButton(this, QStringLiteral("cmdRecruit"), "Recruiting");
    connect(cmdRecruit, &QPushButton::clicked, this, &frmAthMt::cmdRecruit_Click);
    buttons->addWidget(cmdRecruit);
    // The first function gets the number of the button clicked, 0 for OK and 1 for Cancel, and the
    // second hands over each button so that it can be kept in cmdSave. The line after relies on
    // cmdSave[1] having been set by then.
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"&OK", "&Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    cmdSave[1]->setProperty("Tag", QStringLiteral("Cancel"));
    return buttons;
}

void frmAthMt::connectKeys()
{
    connect(SSDBirth, &ui::DateCombo::LostFocus, this, &frmAthMt::SSDBirth_LostFocus);
    connect(txtLast, &QLineEdit::editingFinished, this, &frmAthMt::txtLast_LostFocus);
    // F4 and Page Up step back, F5 and Page Down forward.
    const std::pair<QKeySequence, bool> steps[4] = {{QKeySequence(Qt::Key_F4), false},
                                                    {QKeySequence(Qt::Key_PageUp), false},
                                                    {QKeySequence(Qt::Key_F5), true},
                                                    {QKeySequence(Qt::Key_PageDown), true}};
    for (const auto& [key, forward] : steps) {
        auto* s = new QShortcut(key, this);
        // The keys work while the focus is on the form or any control in it, so they need not be
        // connected box by box, and they do not act while another window has the focus.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The direction is copied into the function, because the array it comes from is gone when
        // this method returns, long before a key is pressed.
        connect(s, &QShortcut::activated, this, [this, fwd = forward] { StepAthlete(fwd); });
    }
}

// Pairs each control's name with the number of its text, and ApplyCaptions does the rest. The
// second value is the index in a control array, or -1 for a control that is not in one. Controls
// that say the same thing share a number: the Parent 1 headings of both pages use 212.
void frmAthMt::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 163},
        {QStringLiteral("chkInactive"), -1, P::Caption, 168},
        {QStringLiteral("cmdRecruit"), -1, P::Caption, 186},
        {QStringLiteral("cmdSave"), 0, P::Caption, 166},
        {QStringLiteral("cmdSave"), 1, P::Caption, 165},
        {QStringLiteral("cmdSibling"), -1, P::Caption, 164},
        {QStringLiteral("Label1"), 0, P::Caption, 188},
        {QStringLiteral("Label1"), 1, P::Caption, 189},
        {QStringLiteral("lblID"), 2, P::Caption, 177},
        {QStringLiteral("lblParent1"), -1, P::Caption, 212},
        {QStringLiteral("lblParent2"), -1, P::Caption, 213},
        {QStringLiteral("lblParent21"), -1, P::Caption, 212},
        {QStringLiteral("lblParent22"), -1, P::Caption, 213},
        {QStringLiteral("lblReg"), 0, P::Caption, 179},
        {QStringLiteral("lblReg"), 1, P::Caption, 178},
        {QStringLiteral("lblRegYear"), 0, P::Caption, 176},
        {QStringLiteral("lblRegYear"), 1, P::Caption, 175},
        {QStringLiteral("lblRegYear"), 2, P::Caption, 174},
        {QStringLiteral("SSDBirth"), -1, P::ToolTip, 1309},
        {QStringLiteral("SSFrame1"), 0, P::Caption, 214},
        {QStringLiteral("SSFrame1"), 1, P::Caption, 196},
        {QStringLiteral("SSFrame1"), 2, P::Caption, 219},
        {QStringLiteral("SSFrame1"), 3, P::Caption, 206},
        {QStringLiteral("SSFrame3"), -1, P::Caption, 167},
        {QStringLiteral("SSFrAth"), -1, P::Caption, 163},
        {QStringLiteral("SSOptUsePrimary"), 0, P::Caption, 216},
        {QStringLiteral("SSOptUsePrimary"), 1, P::Caption, 217},
        {QStringLiteral("SSOptUsePrimary"), 2, P::Caption, 215},
        {QStringLiteral("vsIndexContact"), -1, P::Tab, 187},
    };
    // Pairs of an index in lblAth and a text number. Equal captions on the two contact pages
    // repeat the number: the last name is label 44 on one and 48 on the other, both with 205.
    // Where the wording differs the numbers do too, as with the e-mail labels 19 and 29, which
    // have 220 and 210.
    static const std::pair<int, int> labels[] = {
        {0, 182},  {1, 183},  {2, 185},  {3, 184},  {4, 181},  {5, 180},  {6, 170},  {9, 144},  {10, 143}, {11, 169}, {57, 171},
        {58, 172}, {59, 173}, {12, 202}, {14, 218}, {15, 198}, {16, 199}, {17, 200}, {18, 201}, {19, 220}, {20, 198}, {21, 207},
        {22, 208}, {23, 209}, {24, 209}, {25, 208}, {26, 207}, {27, 198}, {28, 202}, {29, 210}, {30, 201}, {31, 200}, {32, 199},
        {33, 198}, {34, 197}, {35, 190}, {36, 191}, {37, 192}, {38, 193}, {39, 194}, {40, 195}, {43, 203}, {44, 205}, {45, 204},
        {46, 203}, {47, 204}, {48, 205}, {49, 211}, {50, 211}, {51, 211}, {52, 211}, {53, 220}, {54, 208}, {55, 210}, {56, 208},
    };
    for (const auto& [index, id] : labels)
        table.push_back({QStringLiteral("lblAth"), index, P::Caption, id});
    ui::ApplyCaptions(this, table);
}

} // namespace ks
