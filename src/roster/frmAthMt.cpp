#include "roster/frmAthMt.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SystemDatabase.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/WindowKit.h"
#include "roster/frmAthlete.h"
#include "roster/frmMerge.h"
#include "roster/frmRecr.h"

#include <QApplication>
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

qint32 frmAthMt::ExistingID = 0;
qint32 frmAthMt::ExistingTeam = 0;

namespace {

// One ATHINFO text field and the box that shows it.
struct AthInfoBox {
    const char* field;
    const char* control;
    int index;     // element of a control array, -1 for a single box
    int width;     // the field's width
    bool joined;   // line breaks become one blank when stored
    bool family;   // copied from a sibling
};

constexpr AthInfoBox kAthInfoBoxes[] = {
    {"MailTo", "txtMailTo", 0, 40, false, true},
    {"Addr", "txtAddress", 0, 30, true, true},
    {"SecAddr", "txtSecAddress", 0, 30, true, true},
    {"City", "txtCity", 0, 30, false, true},
    {"ZIP", "txtZIP", 0, 10, false, true},
    {"EMail", "txtEmail", 0, 50, false, true},
    {"MailTo2", "txtMailTo", 1, 40, false, true},
    {"Addr2", "txtAddress", 1, 30, true, true},
    {"SecAddr2", "txtSecAddress", 1, 30, true, true},
    {"City2", "txtCity", 1, 30, false, true},
    {"ZIP2", "txtZIP", 1, 10, false, true},
    {"EMail2", "txtEmail", 1, 50, false, true},
    {"DayP1", "txtDayPhone1", -1, 20, false, true},
    {"EveP1", "txtEveningPhone1", -1, 20, false, true},
    {"FaxP1", "txtFAX1", -1, 20, false, true},
    {"DayP2", "txtDayPhone2", -1, 20, false, true},
    {"FaxP2", "txtFAX2", -1, 20, false, true},
    {"EveP2", "txtEveningPhone2", -1, 20, false, true},
    {"CellP1", "txtMobilePhone1", -1, 20, false, true},
    {"CellP2", "txtMobilePhone2", -1, 20, false, true},
    {"CellP1P2", "txtMobilePhoneP1P2", -1, 20, false, true},
    {"EveP1P2", "txtEveningPhoneP1P2", -1, 20, false, true},
    {"EMail1P2", "txtEmail", 2, 50, false, true},
    {"CellP2P2", "txtMobilePhoneP2P2", -1, 20, false, true},
    {"EveP2P2", "txtEveningPhoneP2P2", -1, 20, false, true},
    {"EMail2P2", "txtEmail", 3, 50, false, true},
    {"CellAthlete", "txtAthleteCell", -1, 20, false, false},
    {"EMailAthlete", "txtAthleteEmail", -1, 50, false, false},
    {"PrimaryLast", "txtContactLast", 0, 20, false, true},
    {"PrimaryFirst1", "txtContactFirst1", 0, 20, false, true},
    {"PrimaryFirst2", "txtContactFirst2", 0, 20, false, true},
    {"SecondaryLast", "txtContactLast", 1, 20, false, true},
    {"SecondaryFirst1", "txtContactFirst1", 1, 20, false, true},
    {"SecondaryFirst2", "txtContactFirst2", 1, 20, false, true},
    {"DoctorName", "txtMed", 0, 30, false, true},
    {"DoctorPhone", "txtMed", 1, 20, false, true},
    {"EmerContact", "txtMed", 2, 30, false, true},
    {"EmerPhone", "txtMed", 3, 20, false, true},
    {"MedCondition", "txtMedical", 0, 120, true, false},
    {"Medication", "txtMedical", 1, 120, true, false},
};

QString AthMtText(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}

QLabel* AthMtLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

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
    QObject::connect(e, &QLineEdit::textEdited, e, [e, pattern](const QString& text) {
        static_cast<void>(pattern);
        QString kept;
        const QRegularExpression allowed(pattern);
        for (const QChar c : text)
            if (allowed.match(QString(c)).hasMatch())
                kept += c.toUpper();
        if (kept != text) {
            const int at = e->cursorPosition();
            e->setText(kept);
            e->setCursorPosition(qMin(at, int(kept.size())));
        }
    });
}

} // namespace

frmAthMt::frmAthMt(frmAthlete* browser, bool forEdit, QWidget* parent) : ui::Dialog(parent), ForEdit(forEdit), browser_(browser)
{
    setWindowTitle(QStringLiteral("Athlete Information"));
    setModal(true);
    buildControls();
    formLoad(QStringLiteral("frmAthMt"));
    loading_ = true;
    const bool goOn = RunHandledStep([this] {
        athInfo_ = gDb.OpenRecordset(QStringLiteral("ATHINFO"), db::dbOpenTable);
        athInfo_.SetIndex(QStringLiteral("ZID"));
        athlete_ = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
        athlete_.SetIndex(QStringLiteral("ZID"));
        team_ = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
        team_.SetIndex(QStringLiteral("ZID"));
        GetCustomPrompts();
        LoadCountryStateCombos();
        LoadGroupCombos(this);
        if (gTeamCount > 0)
            LoadTeamCombo(this, 0);
    }, ReportFailureAs(QStringLiteral("frmAthMt.Form_Load")));
    if (!goOn) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    CSCboGroup[2]->setEnabled(gOptShowClass);
    CSSpin1->setVisible(!AthleteResultsOpen());
    LoadRegTypeCombo();
    const QString state = gOptUseState == 0 ? GetLocalText(200, QStringLiteral("State:"))
        : gOptUseState == 1                 ? GetLocalText(5918, QStringLiteral("Province:"))
                                            : QStringLiteral("County:");
    lblState[0]->setText(state);
    lblState[1]->setText(state);
    ShowRegistration();
    bool loaded = true;
    if (ForEdit) {
        const qint32 id = browser_->toCurrentRow() ? qint32(browser_->DataAthlete().Value(QStringLiteral("Athlete")).nzLong()) : 0;
        gCurrentAthlete = id;
        if (positionOn(id)) {
            LoadFields();
            SetTeamListIndexes();
            GetSibling();
        } else {
            loaded = false;
        }
    } else {
        ClearForm();
        SetDefaults();
    }
    if (loaded)
        LoadCustomInfoLabel();
    recruitOpened_ = false;
    loading_ = false;
}

frmAthMt::~frmAthMt()
{
    for (db::Recordset* rs : {&team_, &athInfo_, &athlete_, &athleteView_, &sibling_}) {
        IgnoreFailure([&] { rs->Close(); }); // closing never fails the window
    }
}

void frmAthMt::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    QGroupBox* ath = ui::MakeFrame(this, QStringLiteral("SSFrAth"), "Athlete Information");
    auto* al = new QGridLayout(ath);
    auto line = [this](QWidget* parent, const QString& name, int width) { return ui::MakeLine(parent, name, width); };
    txtLast = line(ath, QStringLiteral("txtLast"), 20);
    txtFirst = line(ath, QStringLiteral("txtFirst"), 20);
    txtInit = line(ath, QStringLiteral("txtInit"), 20);
    txtSex = line(ath, QStringLiteral("txtSex"), 1);
    AthMtCapitals(txtSex, QStringLiteral("[MFmf]"));
    txtPref = line(ath, QStringLiteral("txtPref"), 20);
    SSDBirth = AthMtDate(ath, QStringLiteral("SSDBirth"));
    lblAge = AthMtLabel(ath, QStringLiteral("lblAge"), QString());
    txtReg[0] = line(ath, QStringLiteral("txtReg(0)"), 15);
    txtReg[1] = line(ath, QStringLiteral("txtReg(1)"), 15);
    lblReg[0] = AthMtLabel(ath, QStringLiteral("lblReg(0)"), QStringLiteral("ID #1"));
    lblReg[1] = AthMtLabel(ath, QStringLiteral("lblReg(1)"), QStringLiteral("ID #2"));
    txtCompNum = line(ath, QStringLiteral("txtCompNum"), 10);
    auto* email = line(ath, QStringLiteral("txtAthleteEmail"), 50);
    auto* cell = line(ath, QStringLiteral("txtAthleteCell"), 20);
    int r = 0;
    auto row = [&](QGridLayout* l, int& at, const QString& labelName, const QString& text, QWidget* w, int col = 0) {
        l->addWidget(AthMtLabel(w->parentWidget(), labelName, text), at, col);
        l->addWidget(w, at, col + 1);
        if (col == 0)
            return;
        ++at;
    };
    row(al, r, QStringLiteral("lblAth(0)"), QStringLiteral("Last Name"), txtLast);
    row(al, r, QStringLiteral("lblAth(1)"), QStringLiteral("First Name"), txtFirst, 2);
    row(al, r, QStringLiteral("lblAth(2)"), QStringLiteral("Middle"), txtInit);
    row(al, r, QStringLiteral("lblAth(59)"), QStringLiteral("Gender (M,F):"), txtSex, 2);
    row(al, r, QStringLiteral("lblAth(3)"), QStringLiteral("Preferred Name"), txtPref);
    row(al, r, QStringLiteral("lblAth(4)"), QStringLiteral("Birthdate"), SSDBirth, 2);
    al->addWidget(AthMtLabel(ath, QStringLiteral("lblAth(5)"), QStringLiteral("Age")), r, 0);
    al->addWidget(lblAge, r++, 1);
    al->addWidget(lblReg[0], r, 0);
    al->addWidget(txtReg[0], r, 1);
    row(al, r, QStringLiteral("lblID(2)"), QStringLiteral("Competitor #"), txtCompNum, 2);
    al->addWidget(lblReg[1], r, 0);
    al->addWidget(txtReg[1], r++, 1);
    row(al, r, QStringLiteral("lblAth(57)"), QStringLiteral("Athlete E-Mail:"), email);
    row(al, r, QStringLiteral("lblAth(58)"), QStringLiteral("Athlete Mobile:"), cell, 2);
    top->addWidget(ath, 2);

    QGroupBox* member = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Member of");
    auto* ml = new QGridLayout(member);
    CSCboTeam = new ui::MultiColumnCombo(member, QStringLiteral("CSCboTeam(0)"));
    SSDJoined = AthMtDate(member, QStringLiteral("SSDJoined"));
    SSDGroupJoined = AthMtDate(member, QStringLiteral("SSDGroupJoined"));
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(member, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        connect(CSCboGroup[size_t(i)], &QComboBox::activated, this, [this, i] { keptGroup_[size_t(i)].clear(); });
    }
    chkInactive = ui::MakeCheck(member, "chkInactive", "Inactive");
    int m = 0;
    row(ml, m, QStringLiteral("lblAth(6)"), QStringLiteral("Team "), CSCboTeam);
    row(ml, m, QStringLiteral("lblAth(7)"), QStringLiteral("Team Joined:"), SSDJoined, 2);
    row(ml, m, QStringLiteral("lblAth(9)"), QStringLiteral("Group"), CSCboGroup[0]);
    row(ml, m, QStringLiteral("lblAth(8)"), QStringLiteral("Group Joined:"), SSDGroupJoined, 2);
    row(ml, m, QStringLiteral("lblAth(10)"), QStringLiteral("Subgroup"), CSCboGroup[1]);
    row(ml, m, QStringLiteral("lblAth(11)"), QStringLiteral("School Year"), CSCboGroup[2], 2);
    ml->addWidget(chkInactive, m, 1);
    top->addWidget(member, 1);

    vsIndexContact = new ui::IndexTabs(this, QStringLiteral("vsIndexContact"));
    lblParent1 = AthMtLabel(this, QStringLiteral("lblParent1"), QStringLiteral("Parent 1"));
    lblParent2 = AthMtLabel(this, QStringLiteral("lblParent2"), QStringLiteral("Parent 2"));
    lblParent21 = AthMtLabel(this, QStringLiteral("lblParent21"), QStringLiteral("Parent 1"));
    lblParent22 = AthMtLabel(this, QStringLiteral("lblParent22"), QStringLiteral("Parent 2"));
    SSOptUsePrimary = new ui::OptionArray(this, QStringLiteral("SSOptUsePrimary"));
    for (int h = 0; h < 2; ++h) {
        auto* page = new QWidget(vsIndexContact);
        page->setObjectName(ui::ArrayName(QStringLiteral("vsEContact"), h));
        auto* pl = new QHBoxLayout(page);
        QGroupBox* mail = ui::MakeFrame(page, ui::ArrayName(QStringLiteral("SSFrame1"), h),
                                           h == 0 ? "Primary Mailing Information" : "Secondary Mailing Information");
        auto* mg = new QGridLayout(mail);
        int k = 0;
        // The caption label of a row is lblAth(n): index 0 of the array is the primary frame's, 1 the secondary's.
        auto captionLabel = [](QWidget* parent, const QString& text, int index) {
            return index < 0 ? new QLabel(text, parent) : AthMtLabel(parent, ui::ArrayName(QStringLiteral("lblAth"), index), text);
        };
        auto add = [&](const char* label, const char* control, int width, std::array<int, 2> labels, bool multi = false) {
            QWidget* w = nullptr;
            if (multi) {
                auto* e = new QPlainTextEdit(mail);
                e->setObjectName(ui::ArrayName(QString::fromLatin1(control), h));
                e->setMaximumHeight(40);
                w = e;
            } else {
                w = line(mail, ui::ArrayName(QString::fromLatin1(control), h), width);
            }
            mg->addWidget(captionLabel(mail, QString::fromLatin1(label), labels[size_t(h)]), k, 0);
            mg->addWidget(w, k++, 1);
        };
        add("Last Name:", "txtContactLast", 20, {44, 48});
        add("First Names:", "txtContactFirst1", 20, {45, 47});
        add("", "txtContactFirst2", 20, {-1, -1});
        add("Mailing Address:", "txtAddress", 30, {15, 33}, true);
        add("", "txtSecAddress", 30, {-1, -1}, true);
        add("City:", "txtCity", 30, {16, 32});
        lblState[size_t(h)] = AthMtLabel(mail, QStringLiteral("lblAth(%1)").arg(h == 0 ? 17 : 31), QStringLiteral("State:"));
        CSCboState[size_t(h)] = new ui::MultiColumnCombo(mail, ui::ArrayName(QStringLiteral("CSCboState"), h));
        connect(CSCboState[size_t(h)], &QComboBox::activated, this, [this, h] { keptState_[size_t(h)].clear(); });
        mg->addWidget(lblState[size_t(h)], k, 0);
        mg->addWidget(CSCboState[size_t(h)], k++, 1);
        add("Postal Code:", "txtZIP", 10, {18, 30});
        CSCboCountry[size_t(h)] = new ui::MultiColumnCombo(mail, ui::ArrayName(QStringLiteral("CSCboCountry"), h));
        connect(CSCboCountry[size_t(h)], &QComboBox::activated, this, [this, h] { keptCountry_[size_t(h)].clear(); });
        mg->addWidget(captionLabel(mail, QStringLiteral("Country:"), h == 0 ? 12 : 28), k, 0);
        mg->addWidget(CSCboCountry[size_t(h)], k++, 1);
        add(h == 0 ? "Mail to:" : "MailTo", "txtMailTo", 40, {14, 34});
        findChild<QLineEdit*>(ui::ArrayName(QStringLiteral("txtMailTo"), h))
            ->setToolTip(QStringLiteral("Fill in 'Mail To' if different from first names and last name"));
        connect(findChild<QLineEdit*>(ui::ArrayName(QStringLiteral("txtContactFirst2"), h)), &QLineEdit::editingFinished, this,
                [this, h] { txtContactFirst2_LostFocus(h); });
        if (h == 0) {
            const char* const uses[3] = {"Use Primary for Mailing", "Use Secondary for Mailing", "Use Both"};
            for (int i = 0; i < 3; ++i)
                ui::AddOption(SSOptUsePrimary, i, uses[i], mg)->setParent(mail);
        }
        pl->addWidget(mail);
        QGroupBox* contact = ui::MakeFrame(page, ui::ArrayName(QStringLiteral("SSFrame1"), h + 2),
                                              h == 0 ? "Primary Contact Information" : "Secondary Contact Information");
        auto* cg = new QGridLayout(contact);
        const QString n = QString::number(h + 1);
        const QString p2 = h == 0 ? QStringLiteral("P1P2") : QStringLiteral("P2P2");
        int c = 0;
        auto addBox = [&](const QString& label, const QString& name, int width, std::array<int, 2> labels) {
            cg->addWidget(captionLabel(contact, label, labels[size_t(h)]), c, 0);
            cg->addWidget(line(contact, name, width), c++, 1);
        };
        addBox(QStringLiteral("Home Phone:"), QStringLiteral("txtDayPhone") + n, 20, {21, 26});
        addBox(QStringLiteral("FAX:"), QStringLiteral("txtFAX") + n, 20, {23, 24});
        QLabel* head1 = h == 0 ? lblParent1 : lblParent21;
        QLabel* head2 = h == 0 ? lblParent2 : lblParent22;
        head1->setParent(contact);
        head2->setParent(contact);
        const QString mailCaption = h == 0 ? QStringLiteral("E-Mail:") : QStringLiteral("E-Mail Address:");
        cg->addWidget(head1, c++, 0, 1, 2);
        addBox(QStringLiteral("Office Phone:"), QStringLiteral("txtEveningPhone") + n, 20, {22, 25});
        addBox(QStringLiteral("Mobile:"), QStringLiteral("txtMobilePhone") + n, 20, {49, 51});
        addBox(mailCaption, ui::ArrayName(QStringLiteral("txtEmail"), h * 2), 50, {19, 29});
        cg->addWidget(head2, c++, 0, 1, 2);
        addBox(QStringLiteral("Office Phone:"), QStringLiteral("txtEveningPhone") + p2, 20, {54, 56});
        addBox(QStringLiteral("Mobile:"), QStringLiteral("txtMobilePhone") + p2, 20, {50, 52});
        addBox(mailCaption, ui::ArrayName(QStringLiteral("txtEmail"), h * 2 + 1), 50, {53, 55});
        pl->addWidget(contact);
        vsIndexContact->addTab(page, QString());
    }

    auto* medical = new QWidget(vsIndexContact);
    medical->setObjectName(QStringLiteral("vsEMedical"));
    auto* medl = new QGridLayout(medical);
    const char* const medLabels[4] = {"Doctor's Name:", "Doctor's Phone:", "Emergency Contact:", "Emergency Contact Phone:"};
    const int medWidths[4] = {30, 20, 30, 20};
    for (int i = 0; i < 4; ++i) {
        medl->addWidget(AthMtLabel(medical, ui::ArrayName(QStringLiteral("lblAth"), 37 + i), QString::fromLatin1(medLabels[i])), i, 0);
        medl->addWidget(line(medical, ui::ArrayName(QStringLiteral("txtMed"), i), medWidths[i]), i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        auto* e = new QPlainTextEdit(medical);
        e->setObjectName(ui::ArrayName(QStringLiteral("txtMedical"), i));
        medl->addWidget(AthMtLabel(medical, ui::ArrayName(QStringLiteral("lblAth"), 35 + i),
                                   i == 0 ? QStringLiteral("Medical Condition :") : QStringLiteral("Medication :")),
                        4 + i, 0);
        medl->addWidget(e, 4 + i, 1);
    }
    vsIndexContact->addTab(medical, QString());

    auto* custom = new QWidget(vsIndexContact);
    custom->setObjectName(QStringLiteral("vsECustom"));
    auto* cl = new QGridLayout(custom);
    cl->addWidget(AthMtLabel(custom, QStringLiteral("Label1(0)"), QStringLiteral("Custom Field Names")), 0, 0);
    cl->addWidget(AthMtLabel(custom, QStringLiteral("Label1(1)"), QStringLiteral("Custom Field Values")), 0, 1);
    for (int k = 0; k < 8; ++k) {
        lblCustom[size_t(k)] = AthMtLabel(custom, ui::ArrayName(QStringLiteral("lblCustom"), k), QString());
        txtCustom[size_t(k)] = line(custom, ui::ArrayName(QStringLiteral("txtCustom"), k), 20);
        cl->addWidget(lblCustom[size_t(k)], k + 1, 0);
        cl->addWidget(txtCustom[size_t(k)], k + 1, 1);
    }
    lblCustInfo = AthMtLabel(custom, QStringLiteral("lblCustInfo"), QString());
    lblCustInfo->setWordWrap(true);
    cl->addWidget(lblCustInfo, 0, 2, 9, 1);
    vsIndexContact->addTab(custom, QString());

    auto* reg = new QWidget(vsIndexContact);
    reg->setObjectName(QStringLiteral("vsElastic1"));
    auto* rl = new QGridLayout(reg);
    cboRegType = new ui::MultiColumnCombo(reg, QStringLiteral("cboRegType"));
    connect(cboRegType, &QComboBox::activated, this, [this] { cboRegType_Click(); });
    rl->addWidget(cboRegType, 0, 2);
    const char* const regLabels[3] = {"Current Year", "Previous Year", "Registration Types"};
    const int regWidths[3] = {2, 2, 12};
    for (int i = 0; i < 3; ++i) {
        txtRegYear[size_t(i)] = line(reg, ui::ArrayName(QStringLiteral("txtRegYear"), i), regWidths[i]);
        rl->addWidget(AthMtLabel(reg, ui::ArrayName(QStringLiteral("lblRegYear"), i), QString::fromLatin1(regLabels[i])), i, 0);
        rl->addWidget(txtRegYear[size_t(i)], i, 1);
    }
    AthMtCapitals(txtRegYear[2], QStringLiteral("[A-La-l]"));
    DateReg = AthMtDate(reg, QStringLiteral("DateReg"));
    rl->addWidget(new QLabel(QStringLiteral("Registered Date"), reg), 3, 0);
    rl->addWidget(DateReg, 3, 1);
    vsIndexContact->addTab(reg, QString());
    vsIndexContact->setCaptions(QStringLiteral("&Primary Contact|&Secondary Contact|&Medical|Custom|Registration"));
    outer->addWidget(vsIndexContact, 1);

    auto* buttons = new QHBoxLayout;
    CSCboSibling = new ui::MultiColumnCombo(this, QStringLiteral("CSCboSibling"));
    CSCboSibling->setVisible(false);
    cmdSibling = ui::MakeButton(this, QStringLiteral("cmdSibling"), "Use Sibling Information");
    cmdSibling->setVisible(false);
    connect(cmdSibling, &QPushButton::clicked, this, &frmAthMt::cmdSibling_Click);
    buttons->addWidget(CSCboSibling);
    buttons->addWidget(cmdSibling);
    buttons->addStretch();
    CSSpin1 = new ui::UpDown(this, QStringLiteral("CSSpin1"));
    CSSpin1->setToolTip(QStringLiteral("Prev/Next Athlete"));
    connect(CSSpin1, &ui::UpDown::SpinUp, this, [this] { StepAthlete(true); });
    connect(CSSpin1, &ui::UpDown::SpinDown, this, [this] { StepAthlete(false); });
    buttons->addWidget(CSSpin1);
    cmdRecruit = ui::MakeButton(this, QStringLiteral("cmdRecruit"), "Recruiting");
    connect(cmdRecruit, &QPushButton::clicked, this, &frmAthMt::cmdRecruit_Click);
    buttons->addWidget(cmdRecruit);
    ui::MakeButtons(this, QStringLiteral("cmdSave"), {"&OK", "&Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
                       [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    cmdSave[1]->setProperty("Tag", QStringLiteral("Cancel"));
    outer->addLayout(buttons);

    connect(SSDBirth, &ui::DateCombo::LostFocus, this, &frmAthMt::SSDBirth_LostFocus);
    connect(txtLast, &QLineEdit::editingFinished, this, &frmAthMt::txtLast_LostFocus);
    // F4 and Page Up step back, F5 and Page Down forward.
    const std::pair<QKeySequence, bool> steps[4] = {{QKeySequence(Qt::Key_F4), false},
                                                    {QKeySequence(Qt::Key_PageUp), false},
                                                    {QKeySequence(Qt::Key_F5), true},
                                                    {QKeySequence(Qt::Key_PageDown), true}};
    for (const auto& [key, forward] : steps) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, fwd = forward] { StepAthlete(fwd); });
    }
}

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
    static const std::pair<int, int> labels[] = {
        {0, 182},  {1, 183},  {2, 185},  {3, 184},  {4, 181},  {5, 180},  {6, 170},  {9, 144},  {10, 143}, {11, 169},
        {57, 171}, {58, 172}, {59, 173}, {12, 202}, {14, 218}, {15, 198}, {16, 199}, {17, 200}, {18, 201}, {19, 220},
        {20, 198}, {21, 207}, {22, 208}, {23, 209}, {24, 209}, {25, 208}, {26, 207}, {27, 198}, {28, 202}, {29, 210},
        {30, 201}, {31, 200}, {32, 199}, {33, 198}, {34, 197}, {35, 190}, {36, 191}, {37, 192}, {38, 193}, {39, 194},
        {40, 195}, {43, 203}, {44, 205}, {45, 204}, {46, 203}, {47, 204}, {48, 205}, {49, 211}, {50, 211}, {51, 211},
        {52, 211}, {53, 220}, {54, 208}, {55, 210}, {56, 208},
    };
    for (const auto& [index, id] : labels)
        table.push_back({QStringLiteral("lblAth"), index, P::Caption, id});
    ui::ApplyCaptions(this, table);
}

QWidget* frmAthMt::box(const QString& name, int index) const
{
    return findChild<QWidget*>(index >= 0 ? ui::ArrayName(name, index) : name);
}

QString frmAthMt::boxText(const QString& name, int index) const
{
    QWidget* w = box(name, index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return QString();
}

void frmAthMt::setBoxText(const QString& name, int index, const QString& text)
{
    QWidget* w = box(name, index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
}

bool frmAthMt::focusGoesToCancel() const
{
    const QWidget* to = QApplication::focusWidget();
    return to && to->property("Tag").toString() == GetLocalText(222, QStringLiteral("Cancel"));
}

void frmAthMt::selectCode(ui::MultiColumnCombo* combo, const QString& code, QString& kept)
{
    kept.clear();
    if (code.isEmpty())
        return;
    // Only the code itself: a longer code that begins with it is another code.
    const int at = combo->findValue(code);
    if (at >= 0)
        combo->setListIndex(at);
    else
        kept = code;
}

void frmAthMt::GetCustomPrompts()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    if (!rs.Eof())
        for (int i = 0; i < 8; ++i)
            cusPrompt_[size_t(i)] = rs.Value(QStringLiteral("CusPrompt%1").arg(i + 1)).nzString().trimmed();
    rs.Close();
}

void frmAthMt::LoadCountryStateCombos()
{
    db::Database sys = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)), false, false);
    auto fill = [&sys](const QString& table, const std::array<ui::MultiColumnCombo*, 2>& combos) {
        for (ui::MultiColumnCombo* c : combos) {
            c->clearRows();
            c->addRow(QStringLiteral(";"));
        }
        // An empty table gives lists with the blank row only.
        db::Recordset rs = sys.OpenRecordset(table, db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString row = rs.Value(QStringLiteral("Code")).nzString() + QLatin1Char(';') + rs.Value(QStringLiteral("Name")).nzString();
            for (ui::MultiColumnCombo* c : combos)
                c->addRow(row);
        }
        rs.Close();
        for (ui::MultiColumnCombo* c : combos)
            c->setListIndex(0);
    };
    fill(QStringLiteral("Country"), CSCboCountry);
    fill(QStringLiteral("States"), CSCboState);
    sys.Close();
}

void frmAthMt::LoadCustomInfoLabel()
{
    const QString cr(QChar(13));
    lblCustInfo->setText(GetLocalText(1397, QStringLiteral("Use these custom fields to save Athlete information "))
                         + GetLocalText(1398, QStringLiteral("that is not availble in existing fields.  The Custom Field Names are defined from the "))
                         + GetLocalText(1399, QStringLiteral(" Main Menu under Set-up, Athlete Custom Fields.")) + cr + cr
                         + GetLocalText(1400, QStringLiteral("     Example - Parent Job: Refreshments")));
}

void frmAthMt::ShowRegistration()
{
    lblReg[0]->setVisible(gOptUseReg1);
    txtReg[0]->setVisible(gOptUseReg1);
    lblReg[0]->setText(gOptReg1);
    lblReg[1]->setVisible(gOptUseReg2);
    txtReg[1]->setVisible(gOptUseReg2);
    lblReg[1]->setText(gOptReg2);
}

void frmAthMt::LoadRegTypeCombo()
{
    RunHandledStep([this] {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from ATHREG order by ath_reg"), db::dbOpenSnapshot);
        cboRegType->clearRows();
        cboRegType->addRow(GetLocalText(1425, QStringLiteral(";Reg Types")));
        for (; !rs.Eof(); rs.MoveNext())
            cboRegType->addRow(rs.Value(QStringLiteral("Ath_Reg")).nzString() + GetLocalText(1426, QStringLiteral(";"))
                               + rs.Value(QStringLiteral("AReg_Name")).nzString());
        rs.Close();
        cboRegType->setListIndex(0);
    }, ReportFailureAs(QStringLiteral("frmAthMt.LoadRegTypeCombo")));
}

void frmAthMt::cboRegType_Click()
{
    if (cboRegType->listIndex() > 0)
        txtRegYear[2]->setText(txtRegYear[2]->text() + cboRegType->value());
}

void frmAthMt::SetDefaults()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    if (!rs.Eof()) {
        defState_ = rs.Value(QStringLiteral("State")).nzString();
        defCountry_ = rs.Value(QStringLiteral("Citizen")).nzString();
        defCity_ = rs.Value(QStringLiteral("DefCity")).nzString();
        defZip_ = rs.Value(QStringLiteral("DefZIP")).nzString();
    }
    rs.Close();
    for (int h = 0; h < 2; ++h) {
        if (!defState_.isEmpty() && CSCboState[size_t(h)]->trySetValueText(defState_))
            keptState_[size_t(h)].clear();
        if (!defCountry_.isEmpty() && CSCboCountry[size_t(h)]->trySetValueText(defCountry_))
            keptCountry_[size_t(h)].clear();
        setBoxText(QStringLiteral("txtCity"), h, defCity_);
        setBoxText(QStringLiteral("txtZIP"), h, defZip_);
    }
    for (int k = 0; k < 8; ++k)
        lblCustom[size_t(k)]->setText(cusPrompt_[size_t(k)]);
    gCurrentAthlete = 0;
}

void frmAthMt::ClearForm()
{
    for (QLineEdit* e : {txtLast, txtFirst, txtInit, txtPref, txtReg[0], txtReg[1], txtSex, txtCompNum})
        e->clear();
    for (const AthInfoBox& b : kAthInfoBoxes)
        setBoxText(QString::fromLatin1(b.control), b.index, QString());
    for (int h = 0; h < 2; ++h) {
        setBoxText(QStringLiteral("txtCity"), h, defCity_);
        setBoxText(QStringLiteral("txtZIP"), h, defZip_);
    }
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)]->setListIndex(0);
        keptGroup_[size_t(i)].clear();
    }
    SSDBirth->clear();
    cmdSibling->setVisible(false);
    CSCboSibling->clearRows();
    CSCboSibling->setVisible(false);
    lblAge->clear();
}

bool frmAthMt::positionOn(qint32 id)
{
    athlete_.Seek(QStringLiteral("="), db::Variant(id));
    if (athlete_.NoMatch()) {
        ui::MsgBox(GetLocalText(1422, QStringLiteral("Athlete not found")), ui::vbOKOnly, QString(), this);
        return false;
    }
    athInfo_.Seek(QStringLiteral("="), db::Variant(id));
    if (athInfo_.NoMatch()) {
        ui::AddRowWith(athInfo_, {{"Athlete", db::Variant(id)}});
        athInfo_.Seek(QStringLiteral("="), db::Variant(id));
    }
    athleteView_.Close();
    athleteView_ = gDb.OpenRecordset(
        QStringLiteral("SELECT * FROM Athlete INNER JOIN AthInfo ON Athlete.Athlete=AthInfo.Athlete WHERE Athlete.Athlete=")
            + QString::number(id),
        db::dbOpenDynaset);
    shown_ = id;
    return true;
}

void frmAthMt::LoadFields()
{
    auto step = [](const std::function<void()>& f) { return RunHandledStep(f, ReportFailureAs(QStringLiteral("frmAthMt.LoadFields"))); };
    const db::Recordset& a = athlete_;
    const db::Recordset& info = athInfo_;
    bool goOn = step([&] {
        txtLast->setText(AthMtText(a, "Last"));
        txtFirst->setText(AthMtText(a, "First"));
        txtInit->setText(AthMtText(a, "Initial"));
        txtPref->setText(AthMtText(a, "Pref"));
        const QDate on = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
        lblAge->setText(QString::number(AgeOnDate(a.Value(QStringLiteral("Birth")).toQVariant(), QVariant(on))));
        txtSex->setText(AthMtText(a, "Sex"));
        txtReg[0]->setText(AthMtText(a, "ID_NO"));
        txtReg[1]->setText(AthMtText(a, "REG2"));
        txtCompNum->setText(AthMtText(a, "Comp_No"));
        txtRegYear[0]->setText(AthMtText(a, "CURR_YR"));
        txtRegYear[1]->setText(AthMtText(a, "PREV_YR"));
        txtRegYear[2]->setText(AthMtText(a, "REG3"));
        static const char* const groups[3] = {"Group", "SubGr", "Class"};
        for (int i = 0; i < 3; ++i)
            selectCode(CSCboGroup[size_t(i)], AthMtText(a, groups[i]), keptGroup_[size_t(i)]);
        const QDate birth = FieldDate(a.Value(QStringLiteral("Birth")));
        if (birth.isValid())
            SSDBirth->setDate(birth);
        chkInactive->setChecked(a.Value(QStringLiteral("Inactive")).nzBool());
        for (const auto& [box, field] : {std::pair{SSDJoined, "DateClubJoined"}, std::pair{SSDGroupJoined, "DateGroupJoined"}}) {
            const QDate d = FieldDate(a.Value(QString::fromLatin1(field)));
            if (d.isValid())
                box->setDate(d);
            else
                box->clear();
        }
        const QDate reg = FieldDate(info.Value(QStringLiteral("RegDate")));
        if (reg.isValid())
            DateReg->setDate(reg);
        else
            DateReg->clear();
    });
    if (!goOn) {
        reject();
        return;
    }
    goOn = step([&] {
        showContacts(info, false);
        const QString middle = AthMtText(info, "Middle");
        if (!middle.isEmpty())
            txtInit->setText(middle);
        const QString p1 = GetLocalText(1401, QStringLiteral("Parent 1 - "));
        const QString p2 = GetLocalText(1402, QStringLiteral("Parent 2 - "));
        const std::pair<QLabel*, std::pair<const char*, bool>> heads[4] = {
            {lblParent1, {"PrimaryFirst1", true}},
            {lblParent2, {"PrimaryFirst2", false}},
            {lblParent21, {"SecondaryFirst1", true}},
            {lblParent22, {"SecondaryFirst2", false}},
        };
        for (const auto& [label, what] : heads) {
            const QString name = AthMtText(info, what.first);
            const bool first = what.second;
            label->setText(name.isEmpty() ? GetLocalText(first ? 212 : 213, first ? QStringLiteral("Parent 1") : QStringLiteral("Parent 2"))
                                          : (first ? p1 : p2) + name);
        }
        // A custom field without a prompt is neither shown nor written: its box starts empty.
        for (int k = 0; k < 8; ++k) {
            lblCustom[size_t(k)]->setText(cusPrompt_[size_t(k)]);
            txtCustom[size_t(k)]->clear();
            if (!cusPrompt_[size_t(k)].trimmed().isEmpty()) {
                txtCustom[size_t(k)]->setText(info.Value(QStringLiteral("CusValue%1").arg(k + 1)).nzString());
            } else {
                lblCustom[size_t(k)]->setStyleSheet(QStringLiteral("color: black"));
                lblCustom[size_t(k)]->setText(GetLocalText(1403, QStringLiteral("undefined")));
                txtCustom[size_t(k)]->setEnabled(false);
            }
        }
        const bool useMailTo = info.Value(QStringLiteral("UseMailTo")).nzBool();
        const bool useBoth = info.Value(QStringLiteral("UseBoth")).nzBool();
        SSOptUsePrimary->select(useBoth ? 2 : useMailTo ? 1 : 0);
    });
    if (!goOn)
        reject();
}

void frmAthMt::showContacts(const db::Recordset& rs, bool familyOnly)
{
    for (const AthInfoBox& b : kAthInfoBoxes)
        if (b.family || !familyOnly)
            setBoxText(QString::fromLatin1(b.control), b.index, AthMtText(rs, b.field));
    for (int h = 0; h < 2; ++h) {
        const QString suffix = h == 0 ? QString() : QStringLiteral("2");
        CSCboState[size_t(h)]->setListIndex(0);
        CSCboCountry[size_t(h)]->setListIndex(0);
        selectCode(CSCboState[size_t(h)], rs.Value(QStringLiteral("State") + suffix).nzString(), keptState_[size_t(h)]);
        selectCode(CSCboCountry[size_t(h)], rs.Value(QStringLiteral("Cntry") + suffix).nzString(), keptCountry_[size_t(h)]);
    }
}

void frmAthMt::SetTeamListIndexes()
{
    if (athleteView_.IsOpen() && !athleteView_.Eof()) {
        const qint32 team = qint32(ValText(athleteView_.Value(QStringLiteral("Team")).nzString()));
        if (team > 0) {
            for (size_t k = 0; k < gTeams.size(); ++k) {
                if (gTeams[k].Team == team && int(k) + 1 < CSCboTeam->rowCount()) {
                    CSCboTeam->setListIndex(int(k) + 1);
                    CSCboTeam->setFocus();
                }
            }
        }
    }
    txtLast->setFocus();
}

void frmAthMt::GetSibling()
{
    RunHandledStep([this] {
        db::Recordset& list = browser_->DataAthlete();
        if (browser_->listEmpty())
            return;
        browser_->toCurrentRow();
        const QString last = ForEdit ? list.Value(QStringLiteral("Last")).nzString() : txtLast->text();
        const qint32 current = qint32(list.Value(QStringLiteral("Athlete")).nzLong());
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ATHLETE INNER JOIN ATHINFO ON ATHLETE.Athlete=ATHINFO.Athlete "
                                                            "WHERE ATHLETE.Last=? AND ATHLETE.Athlete<>? AND ATHINFO.Addr IS NOT NULL"),
                                             db::dbOpenDynaset, 0, db::Params{db::Variant(last), db::Variant(current)});
        if (rs.Eof()) {
            rs.Close();
            return;
        }
        sibling_.Close();
        sibling_ = rs;
        cmdSibling->setVisible(true);
        CSCboSibling->setVisible(true);
        CSCboSibling->clearRows();
        for (sibling_.MoveFirst(); !sibling_.Eof(); sibling_.MoveNext())
            CSCboSibling->addRow(sibling_.Value(QStringLiteral("First")).nzString() + QLatin1Char(';')
                                 + sibling_.Value(QStringLiteral("Addr")).nzString());
        CSCboSibling->setListIndex(0);
    }, ReportFailureAs(QStringLiteral("frmAthMt.GetSibling")));
}

void frmAthMt::cmdSibling_Click()
{
    RunHandledStep([this] {
        if (!sibling_.IsOpen() || (sibling_.Bof() && sibling_.Eof()))
            return;
        sibling_.MoveFirst();
        for (int i = 0; i < CSCboSibling->listIndex(); ++i) {
            sibling_.MoveNext();
            if (sibling_.Eof())
                return;
        }
        showContacts(sibling_, true);
    }, ReportFailureAs(QStringLiteral("frmAthMt.cmdSibling_Click")));
}

void frmAthMt::SSDBirth_LostFocus()
{
    if (focusGoesToCancel())
        return;
    QDate birth = SSDBirth->date();
    if (!birth.isValid()) {
        lblAge->clear();
        return;
    }
    if (birth.year() > Today().year()) {
        birth = birth.addYears(-100);
        SSDBirth->setDate(birth);
    }
    const QDate on = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
    lblAge->setText(QString::number(AgeOnDate(birth, on)));
}

void frmAthMt::txtLast_LostFocus()
{
    if (ForEdit || loading_ || focusGoesToCancel())
        return;
    GetSibling();
    txtFirst->setFocus();
}

void frmAthMt::txtContactFirst2_LostFocus(int index)
{
    if (!boxText(QStringLiteral("txtMailTo"), index).trimmed().isEmpty())
        return;
    QString to = boxText(QStringLiteral("txtContactFirst1"), index).trimmed();
    const QString second = boxText(QStringLiteral("txtContactFirst2"), index).trimmed();
    if (!second.isEmpty())
        to += QStringLiteral(" & ") + second;
    to += QLatin1Char(' ') + boxText(QStringLiteral("txtContactLast"), index);
    setBoxText(QStringLiteral("txtMailTo"), index, to);
}

void frmAthMt::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (!SaveAthlete())
        return;
    if (!ForEdit || addedHere_) {
        ClearForm();
        SetDefaults();
        ForEdit = false;
        txtLast->setFocus();
    } else {
        accept();
    }
}

void frmAthMt::cmdRecruit_Click()
{
    if (!ForEdit)
        addedHere_ = true;
    if (!SaveAthlete())
        return;
    recruitOpened_ = true;
    {
        frmRecr sheet(this);
        ui::ShowModal(sheet);
    }
    ForEdit = true;
}

void frmAthMt::StepAthlete(bool forward)
{
    if (!SaveAthlete())
        return;
    const qint32 saved = gCurrentAthlete;
    if (!browser_->stepRow(forward))
        return; // one row, or at the end: the saved athlete stays on screen
    qint32 id = 0;
    // The row was deleted meanwhile: not found.
    IgnoreFailure([&] {
        if (browser_->toCurrentRow())
            id = qint32(browser_->DataAthlete().Value(QStringLiteral("Athlete")).nzLong());
    });
    bool found = false;
    RunHandledStep([&] { found = positionOn(id); }, ReportFailureAs(QStringLiteral("frmAthMt.StepAthlete")));
    if (!found) {
        // The editor still shows the athlete it saved; that one stays current.
        gCurrentAthlete = saved;
        return;
    }
    gCurrentAthlete = id;
    loading_ = true;
    ClearForm();
    LoadFields();
    SetTeamListIndexes();
    ForEdit = true;
    GetSibling();
    loading_ = false;
}

qint32 frmAthMt::GetAthleteTeam(int comboIndex)
{
    const QString text = (comboIndex == 0 ? CSCboTeam->value() : QString()).toUpper().trimmed();
    if (text.isEmpty())
        return 0;
    qint32 result = 0;
    RunHandledStep([&] {
        for (int i = 0; i < gTeamCount && i < int(gTeams.size()); ++i) {
            if (gTeams[size_t(i)].TCode.toUpper() == text) {
                result = checkTeamType(gTeams[size_t(i)].Team) ? gTeams[size_t(i)].Team : 0;
                return;
            }
        }
    }, ReportFailureAs(QStringLiteral("frmAthMt.GetAthleteTeam")));
    return result;
}

bool frmAthMt::checkTeamType(qint32 team)
{
    team_.Seek(QStringLiteral("="), db::Variant(team));
    if (team_.NoMatch())
        return true;
    if (team_.Value(QStringLiteral("TType")).nzString().startsWith(QLatin1Char('A')) && !SSDBirth->date().isValid()) {
        ui::MsgBox(GetLocalText(1407, QStringLiteral("This athlete is on a team that requires the athlete's age.")) + QStringLiteral("\r")
                       + GetLocalText(1408, QStringLiteral("This athlete record can't be saved until a birthdate is entered.")),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

bool frmAthMt::IsDuplicateName(QString& existingSex)
{
    const QString last = txtLast->text().trimmed().toUpper();
    const QString first = txtFirst->text().trimmed().toUpper();
    // The initial the save would store.
    const QString middle = txtInit->text().trimmed().left(1).toUpper();
    const qint32 team = GetAthleteTeam(0);
    const qint32 excluded = ForEdit ? gCurrentAthlete : 0;
    const QString names = QStringLiteral("SELECT Athlete, Team, Sex FROM ATHLETE WHERE UCase(Trim(Last & ''))=? "
                                         "AND UCase(Trim(First & ''))=? AND ");
    auto take = [&](db::Recordset& rs) {
        ExistingID = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
        ExistingTeam = qint32(rs.Value(QStringLiteral("Team")).nzLong());
        existingSex = rs.Value(QStringLiteral("Sex")).nzString();
    };
    db::Recordset rs = gDb.OpenRecordset(names + QStringLiteral("UCase(Trim(Initial & ''))=? ORDER BY Athlete"), db::dbOpenSnapshot,
                                         0, db::Params{db::Variant(last), db::Variant(first), db::Variant(middle)});
    if (!rs.Eof()) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 key = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
            if (key != excluded && qint32(rs.Value(QStringLiteral("Team")).nzLong()) == team) {
                take(rs);
                return true;
            }
        }
        return false;
    }
    // A stored athlete without an initial matches any typed initial, once in a row.
    rs = gDb.OpenRecordset(names + QStringLiteral("Trim(Initial & '')='' ORDER BY Athlete"), db::dbOpenSnapshot, 0,
                           db::Params{db::Variant(last), db::Variant(first)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 key = qint32(rs.Value(QStringLiteral("Athlete")).nzLong());
        if (key != excluded && qint32(rs.Value(QStringLiteral("Team")).nzLong()) == team) {
            const bool other = key != ExistingID;
            take(rs);
            return other;
        }
    }
    return false;
}

bool frmAthMt::CheckSex()
{
    const db::Params key{db::Variant(gCurrentAthlete)};
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select athlete from result where athlete=? and I_R='%1'").arg(kKindIndividual), db::dbOpenSnapshot, 0, key);
    const bool results = !rs.Eof();
    rs.Close();
    const QString tail = GetLocalText(1405, QStringLiteral("This athlete's sex can't be changed while this is true."));
    if (results) {
        ui::MsgBox(GetLocalText(1404, QStringLiteral("This athlete has individual results on file.  ")) + tail, ui::vbOKOnly, QString(), this);
        return false;
    }
    db::Recordset relay = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
    for (int i = 1; i <= 4; ++i) {
        relay.SetIndex(QStringLiteral("ATH%1").arg(i));
        relay.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
        if (!relay.NoMatch()) {
            relay.Close();
            ui::MsgBox(GetLocalText(1406, QStringLiteral("This athlete has relay results on file.  ")) + tail, ui::vbOKOnly, QString(), this);
            return false;
        }
    }
    relay.Close();
    return true;
}

bool frmAthMt::SaveAthlete()
{
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        ui::MsgBox(text, ui::vbOKOnly, QString(), this);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (txtSex->text().trimmed().isEmpty())
        return refuse(GetLocalText(1416, QStringLiteral("You must enter the gender of the athlete.")), txtSex);
    if (CSCboTeam->value().trimmed().isEmpty())
        return refuse(GetLocalText(1417, QStringLiteral("You must select a team.")));
    if (txtLast->text().trimmed().isEmpty() || txtFirst->text().trimmed().isEmpty())
        return refuse(GetLocalText(1418, QStringLiteral("You must enter both a First and Last Name.")));
    const qint32 team = GetAthleteTeam(0);
    if (team == 0)
        return false;

    enum class Outcome { Refused, Merged, Write };
    Outcome outcome = Outcome::Write;
    bool written = false;
    const bool goOn = RunHandledStep([&] {
        outcome = Outcome::Write;
        QString existingSex;
        if (IsDuplicateName(existingSex)) {
            const QString msg = GetLocalText(1419, QStringLiteral("An Athlete with the same Name and the same Team is already on file.  "))
                + QStringLiteral("\r");
            if (!ForEdit) {
                outcome = Outcome::Refused;
                refuse(msg + GetLocalText(1420, QStringLiteral("Can't add dupicate Athlete names.")), txtLast);
                return;
            }
            if (existingSex != txtSex->text()) {
                outcome = Outcome::Refused;
                refuse(msg + GetLocalText(1421, QStringLiteral("Duplicate Names with different sexes are not allowed.")));
                return;
            }
            MergeOption = 2;
            {
                frmMerge dialog(this);
                ui::ShowModal(dialog);
            }
            if (MergeOption == 0) {
                outcome = MergeAthlete(gCurrentAthlete, ExistingID) ? Outcome::Merged : Outcome::Refused;
                if (outcome == Outcome::Merged)
                    gCurrentAthlete = ExistingID;
                return;
            }
            if (MergeOption != 1) {
                outcome = Outcome::Refused;
                txtLast->setFocus();
                return;
            }
        }
    }, ReportFailureAs(QStringLiteral("frmAthMt.SaveAthlete")));
    if (!goOn) {
        reject();
        return false;
    }
    if (outcome == Outcome::Merged)
        return true;
    if (outcome == Outcome::Refused)
        return false;

    auto text = [this](const AthInfoBox& b) {
        QString t = boxText(QString::fromLatin1(b.control), b.index);
        if (b.joined)
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t.left(b.width);
    };
    auto setDate = [](db::Recordset& rs, const char* field, const ui::DateCombo* box) {
        if (box->date().isValid())
            rs.SetValue(QString::fromLatin1(field), db::Variant(box->date()));
    };
    const bool stored = RunHandledStep([&] {
        written = false;
        if (ForEdit) {
            athlete_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
            if (athlete_.NoMatch())
                throw Error(3021, QStringLiteral("No current record."));
            // A change of sex is refused while the athlete has results or relay legs.
            const QString storedSex = athlete_.Value(QStringLiteral("Sex")).nzString();
            const QString sex = txtSex->text();
            if (((storedSex == QLatin1String("M") && sex != QLatin1String("M"))
                 || (storedSex == QLatin1String("F") && sex != QLatin1String("F")))
                && !CheckSex())
                return;
            athlete_.SetLockEdits(true);
            athlete_.Edit();
        } else {
            athlete_.AddNew();
        }
        gCurrentAthlete = qint32(athlete_.Value(QStringLiteral("Athlete")).nzLong());
        athlete_.SetValue(QStringLiteral("Last"), db::Variant(txtLast->text().trimmed()));
        athlete_.SetValue(QStringLiteral("First"), db::Variant(txtFirst->text().trimmed()));
        athlete_.SetValue(QStringLiteral("Initial"), db::Variant(txtInit->text().left(1)));
        athlete_.SetValue(QStringLiteral("Pref"), db::Variant(txtPref->text()));
        athlete_.SetValue(QStringLiteral("Sex"), db::Variant(txtSex->text()));
        athlete_.SetValue(QStringLiteral("Inactive"), db::Variant(chkInactive->isChecked()));
        if (gOptUseReg1)
            athlete_.SetValue(QStringLiteral("ID_NO"), db::Variant(txtReg[0]->text()));
        if (gOptUseReg2)
            athlete_.SetValue(QStringLiteral("REG2"), db::Variant(txtReg[1]->text()));
        const qint32 comp = qint32(ValText(txtCompNum->text()));
        if (ForEdit)
            athlete_.SetValue(QStringLiteral("Comp_No"), txtCompNum->text().trimmed().isEmpty() || comp == 0 ? db::Variant::null()
                                                                                                              : db::Variant(comp));
        else if (comp > 0)
            athlete_.SetValue(QStringLiteral("Comp_No"), db::Variant(comp));
        athlete_.SetValue(QStringLiteral("CURR_YR"), db::Variant(txtRegYear[0]->text()));
        athlete_.SetValue(QStringLiteral("PREV_YR"), db::Variant(txtRegYear[1]->text()));
        athlete_.SetValue(QStringLiteral("REG3"), db::Variant(txtRegYear[2]->text().left(12)));
        athlete_.SetValue(QStringLiteral("Team"), db::Variant(team));
        static const char* const groups[3] = {"Group", "SubGr", "Class"};
        for (int i = 0; i < 3; ++i) {
            const QString kept = keptGroup_[size_t(i)];
            athlete_.SetValue(QString::fromLatin1(groups[i]),
                              db::Variant(kept.isEmpty() ? CSCboGroup[size_t(i)]->value().trimmed() : kept));
        }
        athlete_.SetValue(QStringLiteral("Birth"), SSDBirth->date().isValid() ? db::Variant(SSDBirth->date()) : db::Variant::null());
        setDate(athlete_, "DateClubJoined", SSDJoined);
        setDate(athlete_, "DateGroupJoined", SSDGroupJoined);
        athlete_.Update();
        athlete_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));

        athInfo_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
        if (athInfo_.NoMatch()) {
            athInfo_.AddNew();
            athInfo_.SetValue(QStringLiteral("Athlete"), db::Variant(gCurrentAthlete));
        } else {
            athInfo_.Edit();
        }
        for (const AthInfoBox& b : kAthInfoBoxes)
            athInfo_.SetValue(QString::fromLatin1(b.field), db::Variant(text(b)));
        for (int h = 0; h < 2; ++h) {
            const QString suffix = h == 0 ? QString() : QStringLiteral("2");
            const QString state = keptState_[size_t(h)].isEmpty() ? CSCboState[size_t(h)]->value().trimmed() : keptState_[size_t(h)];
            const QString country =
                keptCountry_[size_t(h)].isEmpty() ? CSCboCountry[size_t(h)]->value().trimmed() : keptCountry_[size_t(h)];
            athInfo_.SetValue(QStringLiteral("State") + suffix, db::Variant(state.left(3)));
            athInfo_.SetValue(QStringLiteral("Cntry") + suffix, db::Variant(country.left(h == 0 ? 15 : 20)));
        }
        athInfo_.SetValue(QStringLiteral("Middle"), db::Variant(txtInit->text()));
        // Only the custom fields with a prompt are the user's to change here.
        for (int k = 0; k < 8; ++k)
            if (!cusPrompt_[size_t(k)].trimmed().isEmpty())
                athInfo_.SetValue(QStringLiteral("CusValue%1").arg(k + 1), db::Variant(txtCustom[size_t(k)]->text()));
        athInfo_.SetValue(QStringLiteral("UseMailTo"), db::Variant(SSOptUsePrimary->value() == 1));
        athInfo_.SetValue(QStringLiteral("UseBoth"), db::Variant(SSOptUsePrimary->value() == 2));
        setDate(athInfo_, "RegDate", DateReg);
        athInfo_.Update();
        athInfo_.Seek(QStringLiteral("="), db::Variant(gCurrentAthlete));
        written = true;
    }, ReportFailureAs(QStringLiteral("frmAthMt.SaveAthlete")));
    if (!stored) {
        // The failure was reported; the window goes, and with it what was typed.
        IgnoreFailure([this] {
            athlete_.CancelUpdate();
            athInfo_.CancelUpdate();
        });
        reject();
        return false;
    }
    if (written)
        shown_ = gCurrentAthlete;
    return written;
}

} // namespace ks
