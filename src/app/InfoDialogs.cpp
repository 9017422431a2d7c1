/*
 * Builds the program's small message boxes: a wait box whose holder decides how long it stays, and
 * three modal boxes that are laid out in code and run until their button accepts them. Each box
 * starts with English design text, and its LoadFormStrings then puts in the texts of the current
 * language, mostly leaving a caption alone where the language gives an empty one. Phone numbers
 * and mail addresses come from the settings through one helper with built-in defaults. The modal
 * boxes live on the stack of their Show function, so nothing of them remains after closing.
 */
#include "app/InfoDialogs.h"

#include "app/StartOfWork.h"
#include "app/Version.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/UpdateDatabase.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ks {

namespace {

// Built during static initialisation, so the contact functions below must not be called from
// another file's static initialisers.
const QString kContactSection = QStringLiteral("Contact");

QString ContactSetting(const char* key, const char* defaultValue)
{
    return sys::GetSetting(QString::fromLatin1(kSettingsAppName), kContactSection, QString::fromLatin1(key),
                           QString::fromLatin1(defaultValue));
}

// A caption loader keeps the design text where the language has none.
void SetIfText(QLabel* label, const QString& text)
{
    // An empty text means the language has no entry; writing it would blank a caption that is
    // already readable.
    if (label && !text.isEmpty())
        label->setText(text);
}

// Borderless info boxes: centred across, their top at a fifth of the free screen height.
void PlaceInfoBox(QWidget* box)
{
    // A widget may have no screen of its own; the primary one then serves, and with no screen at
    // all the box stays where it is.
    QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Reads the box's present size, so callers fix the size first. On a free area of 1920 x 1040
    // at 0,0, a box of 480 x 380 lands at left (1920 - 480) / 2 = 720 and top (1040 - 380) / 5 =
    // 132.
    box->move(area.left() + (area.width() - box->width()) / 2, area.top() + (area.height() - box->height()) / 5);
}

// The caption is design text; the LoadFormStrings of the box replaces it. OWNER is the Qt parent
// and deletes the button.
QPushButton* CloseButton(QWidget* owner)
{
    auto* b = new QPushButton(QStringLiteral("&Close"), owner);
    b->setObjectName(QStringLiteral("cmdClose"));
    return b;
}

// The button centred in its own row, as the boxes' middle panel holds it.
QHBoxLayout* Centred(QWidget* w)
{
    // Made without a parent: the caller must hand the row to a layout with addLayout, which takes
    // ownership.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(w);
    row->addStretch();
    return row;
}

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// The notice of the sample database, in the current language.
QString DemoNotice()
{
    return GetLocalText(1599, "Welcome to the Kestrun Demo Database.  This database has been pre-loaded with a team, athletes ")
           + GetLocalText(1600,
                          "and their associated administrative and performance data, including meet results.  You may edit ")
           + GetLocalText(1601, "or add new meet results, print reports, graph performances, etc.") + QStringLiteral("\n\n")
           + GetLocalText(1602, "When you exit Kestrun, ")
           + GetLocalText(1603, "changes to the Demo Database will NOT be saved.");
}

QString SalesLine()
{
    // Both values go in with one arg call, so a "%2" inside the phone setting is not taken for the
    // mail address's place.
    return GetLocalText(973, "Sales Office: %1     E-mail: %2").arg(SalesPhone(), SalesEmail());
}

} // namespace

QString SupportPhone()
{
    return ContactSetting("SupportPhone", "(555) 010-4242");
}

QString SupportEmail()
{
    return ContactSetting("SupportEmail", "support@corvane.example");
}

QString SalesPhone()
{
    return ContactSetting("SalesPhone", "(555) 010-4200");
}

QString SalesEmail()
{
    return ContactSetting("SalesEmail", "sales@corvane.example");
}

QString RightsNotice()
{
    return ContactSetting("RightsNotice", "Copyright \xC2\xA9 Corvane. All rights reserved.");
}

// --- Wait box ---------------------------------------------------------------------------------------

frmWait::frmWait(QWidget* owner) : ui::WaitBox(owner)
{
    // Remembers the design text before anyone can change it; LoadFormStrings compares against it
    // to tell the box's own label from a caller's text.
    label_ = text();
    new ui::LanguageNotifier(this, [this](int id) { ml_RuntimeSupport_LanguageChanged(id); });
    if (!ui::EnglishDesignCaptions())
        LoadFormStrings();
}

void frmWait::LoadFormStrings()
{
    const QString caption = GetLocalText(428, "Please Wait");
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // The panel's text belongs to the caller once it set one; only the label is relabelled.
    const QString label = GetLocalText(888, "Please wait...");
    // With label_ "Please wait..." and the same text showing, the translation replaces it. Had the
    // caller set "Copying files", the two differ and the caller's text stays.
    if (!label.isEmpty() && text() == label_)
        setText(label);
    // Must follow the comparison above: moved forward earlier, label_ would no longer match the
    // old label on show, and that label would never be translated. An empty translation keeps the
    // old value.
    label_ = label.isEmpty() ? label_ : label;
}

void frmWait::ml_RuntimeSupport_LanguageChanged(int)
{
    LoadFormStrings();
}

// The caller owns the box and must keep the pointer for as long as the work lasts; dropping the
// result destroys the box at once.
std::unique_ptr<frmWait> ShowWait(const QString& text)
{
    auto box = std::make_unique<frmWait>(gShell.window.data());
    // Set after construction, so label_ holds the design or translated label and a later language
    // change leaves this text alone.
    if (!text.isEmpty())
        box->setText(text);
    box->showNow();
    return box;
}

// --- About box --------------------------------------------------------------------------------------

frmHelpAbout::frmHelpAbout(QWidget* parent) : ui::Dialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(ui::TwipsToPixelsX(7245), ui::TwipsToPixelsY(5805));
    auto* lay = new QVBoxLayout(this);
    lblTitle = NamedLabel(QStringLiteral("lblTitle"), QStringLiteral("Kestrun"), this);
    lblSubtitle = NamedLabel(QStringLiteral("lblSubtitle"), QStringLiteral("for Track and Field"), this);
    // One font copy serves both labels: bold is set once and carries over when the size drops from
    // 24 to 14.
    QFont big = lblTitle->font();
    big.setPointSize(24);
    big.setBold(true);
    lblTitle->setFont(big);
    big.setPointSize(14);
    lblSubtitle->setFont(big);
    lblNotice = NamedLabel(QStringLiteral("lblNotice"), RightsNotice(), this);
    lblVersion = NamedLabel(QStringLiteral("lblVersion"), QString(), this);
    lblRevDate = NamedLabel(QStringLiteral("lblRevDate"), QString(), this);
    lblSales = NamedLabel(QStringLiteral("lblSales"), QString(), this);
    // The order of this list is the order of the lines from top to bottom.
    for (QLabel* l : {lblTitle, lblSubtitle, lblNotice, lblVersion, lblRevDate, lblSales}) {
        l->setAlignment(Qt::AlignHCenter);
        lay->addWidget(l);
    }
    cmdClose = CloseButton(this);
    lay->addLayout(Centred(cmdClose));
    connect(cmdClose, &QPushButton::clicked, this, &frmHelpAbout::cmdClose_Click);
    PlaceInfoBox(this);
    formLoad(QStringLiteral("frmHelpAbout"));
    // Computed in every language: the version, the program file's date and the contact line.
    lblVersion->setText(GetLocalText(1892, "Version ") + QString::fromLatin1(kCurrentDbVersion));
    // The month name follows the system locale, not the program's language: 5 March 2024 reads
    // 05-Mar-24 on an English system.
    lblRevDate->setText(GetLocalText(1893, "Revision Date : ")
                        + QLocale::system().toString(gRevisionDate.date(), QStringLiteral("dd-MMM-yy")));
    lblSales->setText(SalesLine());
}

// Writes through cmdClose without a null test, so it may run only once the constructor has made
// the controls.
void frmHelpAbout::LoadFormStrings()
{
    const QString close = GetLocalText(948, "&Close");
    if (!close.isEmpty())
        cmdClose->setText(close);
    SetIfText(lblSales, SalesLine());
}

void frmHelpAbout::cmdClose_Click()
{
    accept();
}

void ShowHelpAbout()
{
    frmHelpAbout box(gShell.window.data());
    ui::ShowModal(box);
}

// --- Support box ------------------------------------------------------------------------------------

frmTechSupport::frmTechSupport(QWidget* parent) : ui::Dialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(ui::TwipsToPixelsX(7005), ui::TwipsToPixelsY(3165));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    SSPanel1 = new ui::Panel3D(this, QStringLiteral("SSPanel1"));
    SSPanel1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    SSPanel1->setCaption(QStringLiteral("Kestrun "));
    outer->addWidget(SSPanel1);
    auto* lay = new QVBoxLayout(SSPanel1);
    // The top margin is twice the others because the panel draws its own caption along the top
    // edge, above the title label.
    lay->setContentsMargins(12, 24, 12, 12);

    const QColor darkRed(128, 0, 0);
    const QColor darkBlue(0, 0, 128);
    // Changes a copy of the label's palette and sets it back; WindowText is the role a QLabel
    // draws its text with.
    auto colour = [](QLabel* l, const QColor& c) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };
    lblTitle = NamedLabel(QStringLiteral("lblTitle"), QStringLiteral("Tech Support Options"), SSPanel1);
    lblTitle->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
    lblTitle->setAlignment(Qt::AlignHCenter);
    colour(lblTitle, darkRed);
    lay->addWidget(lblTitle);

    const QFont labelFont(QStringLiteral("Arial"), 10, QFont::Bold);
    auto* grid = new QGridLayout;
    lblPhoneCaption = NamedLabel(QStringLiteral("lblPhoneCaption"), QStringLiteral("Telephone:"), SSPanel1);
    lblEmailCaption = NamedLabel(QStringLiteral("lblEmailCaption"), QStringLiteral(" E-Mail :"), SSPanel1);
    lblPhone = NamedLabel(QStringLiteral("lblPhone"), SupportPhone(), SSPanel1);
    lblEmail = NamedLabel(QStringLiteral("lblEmail"), SupportEmail(), SSPanel1);
    for (QLabel* l : {lblPhoneCaption, lblEmailCaption}) {
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colour(l, darkRed);
    }
    for (QLabel* l : {lblPhone, lblEmail}) {
        l->setFont(labelFont);
        // Lets the user mark and copy the number and the address.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colour(l, darkBlue);
    }
    grid->addWidget(lblPhoneCaption, 0, 0);
    grid->addWidget(lblPhone, 0, 1);
    grid->addWidget(lblEmailCaption, 1, 0);
    grid->addWidget(lblEmail, 1, 1);
    lay->addLayout(grid);
    cmdClose = CloseButton(SSPanel1);
    lay->addLayout(Centred(cmdClose));
    connect(cmdClose, &QPushButton::clicked, this, &frmTechSupport::cmdClose_Click);
    PlaceInfoBox(this);
    formLoad(QStringLiteral("frmTechSupport"));
}

void frmTechSupport::LoadFormStrings()
{
    const QString close = GetLocalText(948, "&Close");
    if (!close.isEmpty())
        cmdClose->setText(close);
    // The number and address are the same in every language: they come from the settings.
    lblPhone->setText(SupportPhone());
    lblEmail->setText(SupportEmail());
    SetIfText(lblPhoneCaption, GetLocalText(6184, "Telephone:"));
    SetIfText(lblEmailCaption, GetLocalText(6183, " E-Mail :"));
    SetIfText(lblTitle, GetLocalText(940, "Tech Support Options"));
    const QString product = GetLocalText(6185, "Kestrun ");
    if (!product.isEmpty())
        SSPanel1->setCaption(product);
}

void frmTechSupport::cmdClose_Click()
{
    accept();
}

void ShowTechSupport()
{
    frmTechSupport box(gShell.window.data());
    ui::ShowModal(box);
}

// --- Demo database notice ---------------------------------------------------------------------------

frmDemoInfo::frmDemoInfo(QWidget* parent) : ui::Dialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Demonstration Database"));
    setFixedSize(ui::TwipsToPixelsX(5670), ui::TwipsToPixelsY(3795));
    auto* lay = new QVBoxLayout(this);
    pnlInfo = new ui::Panel3D(this, QStringLiteral("pnlInfo"));
    pnlInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch of 1 gives the notice all the height the button row does not need.
    lay->addWidget(pnlInfo, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    lay->addLayout(Centred(cmdOK));
    connect(cmdOK, &QPushButton::clicked, this, &frmDemoInfo::cmdOK_Click);
    formLoad(QStringLiteral("frmDemoInfo"));
    // Set here as well as in LoadFormStrings, so the notice is present whether or not formLoad
    // loads any texts.
    pnlInfo->setCaption(DemoNotice());
    ui::CenterOnOwner(this, parent);
}

void frmDemoInfo::LoadFormStrings()
{
    const QString caption = GetLocalText(1240, "Demonstration Database");
    if (!caption.isEmpty())
        setWindowTitle(caption);
    const QString ok = GetLocalText(223, "OK");
    if (!ok.isEmpty())
        cmdOK->setText(ok);
    // Needs no test for empty: DemoNotice puts a blank line between its two paragraphs, so its
    // result always holds something.
    pnlInfo->setCaption(DemoNotice());
}

void frmDemoInfo::cmdOK_Click()
{
    accept();
}

// CopyDemo calls this after the setup dialog and sets gDemoOpen only when the box has closed, so
// code that runs while it is up still sees the earlier value.
void ShowDemoInfo()
{
    frmDemoInfo box(gShell.window.data());
    ui::ShowModal(box);
}

} // namespace ks
