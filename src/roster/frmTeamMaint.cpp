/*
 * Enters or edits one record of the TEAM table in a modal dialog. The constructor opens table_,
 * seeks the browser's current team when editing, fills the lists and then the boxes; table_ stays
 * on that record until SaveTeam writes to it. A stored code that a list does not offer is set
 * aside in kept_ and written back unless the user picks something else. A code already used by
 * another team is refused when adding, and leads to the offer of a merge when editing. A failed
 * start sets closeOnActivate_, and the dialog closes as soon as it is shown.
 */
#include "roster/frmTeamMaint.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "roster/frmTeam.h"
#include "roster/TeamForms.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

// The stored types the dialog shows by name besides School and Age Group.
const struct {
    // Compared with the stored type after that has been trimmed and put into capitals, so these
    // codes must be written in capitals.
    const char* code;
    int id; // "COL;College"
} kTeamOtherTypes[] = {{"COL", 2900}, {"HS", 2901}, {"MAS", 2902}, {"REC", 2903}};

// A box of the dialog with its label lblTeam(label) to its left, SPAN columns wide.
struct TeamBox {
    int label;
    const char* caption;
    QWidget* box;
    int row, col, span;
};

// The object name lblTeam(n) given here is what LoadFormStrings translates by and what the
// constructor uses to find label 7. The box goes one column to the right of its label: Full Team
// Name at row 1, column 0 with span 3 has its box in columns 1 to 3.
void PlaceTeamBoxes(QGridLayout* grid, QWidget* frame, std::initializer_list<TeamBox> boxes)
{
    for (const TeamBox& b : boxes) {
        auto* l = new QLabel(QString::fromLatin1(b.caption), frame);
        l->setObjectName(ui::ArrayName(QStringLiteral("lblTeam"), b.label));
        grid->addWidget(l, b.row, b.col);
        grid->addWidget(b.box, b.row, b.col + 1, 1, b.span);
    }
}

// A two-line address box that takes at most LENGTH characters.
QPlainTextEdit* TeamAddressBox(QWidget* parent, const QString& name, int length)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setMaximumHeight(48);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. Line
    // breaks count as characters too: of 50 pasted into a box for 40, the first 40 remain.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, length] {
        const QString text = e->toPlainText();
        if (text.size() > length) {
            // Without the block, setPlainText would send textChanged again from inside this
            // handler.
            const QSignalBlocker block(e);
            e->setPlainText(text.left(length));
            // setPlainText puts the cursor at the start; it is moved to the end so that typing
            // goes on where the text stops.
            e->moveCursor(QTextCursor::End);
        }
    });
    return e;
}

// The address as one line: each line break becomes one space.
QString TeamOneLine(const QString& text)
{
    QString s = text;
    // The pair has to go first. Replaced one by one, its two characters would give two spaces;
    // this way "Box 1\r\nHill Road" becomes "Box 1 Hill Road".
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

} // namespace

frmTeamMaint::frmTeamMaint(frmTeam* teams, bool forEdit, QWidget* parent, const QString& teamCode)
    : ui::Dialog(parent), ForEdit(forEdit), TeamCode(teamCode), teams_(teams)
{
    setWindowTitle(QStringLiteral("Team Maintenance"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    QGroupBox* info = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Team Information");
    auto* il = new QGridLayout(info);
    txtCode = ui::MakeLine(info, QStringLiteral("txtCode"), 5);
    // The code is put into capitals when the box loses the focus, which eventFilter watches for.
    txtCode->installEventFilter(this);
    txtName = ui::MakeLine(info, QStringLiteral("txtName"), 30);
    txtShort = ui::MakeLine(info, QStringLiteral("txtShort"), 16);
    txtAltAbbr = ui::MakeLine(info, QStringLiteral("txtAltAbbr"), 6);
    cboTeamType = new QComboBox(info);
    cboTeamType->setObjectName(QStringLiteral("cboTeamType"));
    txtMailType = ui::MakeLine(info, QStringLiteral("txtMailType"), 1);
    // Setting the capital text sends the signal once more, but by then text and capitals agree, so
    // it ends there.
    connect(txtMailType, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != text.toUpper())
            txtMailType->setText(text.toUpper());
    });
    cboRegion = new ui::MultiColumnCombo(info, QStringLiteral("cboRegion"));
    txtContact = ui::MakeLine(info, QStringLiteral("txtContact"), 30);
    // clang-format off
    PlaceTeamBoxes(il, info, {{0, "Team Abbr:", txtCode, 0, 0, 1}, {1, "Team Type:", cboTeamType, 0, 2, 1},
                              {3, "Full Team Name:", txtName, 1, 0, 3}, {4, "Short Team Name:", txtShort, 2, 0, 1},
                              {5, "Alternate Abbr:", txtAltAbbr, 2, 2, 1}, {2, "Mailing Type:", txtMailType, 3, 0, 1},
                              {13, "Region", cboRegion, 3, 2, 1}, {14, "Contact Name:", txtContact, 4, 0, 3}});
    // clang-format on
    outer->addWidget(info);

    QGroupBox* mail = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Mailing Information");
    auto* ml = new QGridLayout(mail);
    txtMailTo = TeamAddressBox(mail, QStringLiteral("txtMailTo"), 40);
    txtAddr = TeamAddressBox(mail, QStringLiteral("txtAddr"), 30);
    txtCity = ui::MakeLine(mail, QStringLiteral("txtCity"), 30);
    CSCboState = new ui::MultiColumnCombo(mail, QStringLiteral("CSCboState"));
    txtZIP = ui::MakeLine(mail, QStringLiteral("txtZIP"), 10);
    CSCboCountry = new ui::MultiColumnCombo(mail, QStringLiteral("CSCboCountry"));
    txtEmail = ui::MakeLine(mail, QStringLiteral("txtEmail"), 36);
    // clang-format off
    PlaceTeamBoxes(ml, mail, {{17, "Address:", txtMailTo, 0, 0, 3}, {18, "Address:", txtAddr, 1, 0, 3},
                              {6, "City:", txtCity, 2, 0, 1}, {7, "State:", CSCboState, 2, 2, 1},
                              {8, "Postal Code:", txtZIP, 3, 0, 1}, {10, "Country:", CSCboCountry, 3, 2, 1},
                              {15, "E-Mail Address:", txtEmail, 4, 0, 3}});
    // clang-format on
    outer->addWidget(mail);

    QGroupBox* phone = ui::MakeFrame(this, QStringLiteral("SSFrame3"), "Telephone Information");
    auto* pl = new QGridLayout(phone);
    txtDay = ui::MakeLine(phone, QStringLiteral("txtDay"), 20);
    txtEve = ui::MakeLine(phone, QStringLiteral("txtEve"), 20);
    txtFAX = ui::MakeLine(phone, QStringLiteral("txtFAX"), 20);
    PlaceTeamBoxes(pl, phone,
                   {{9, "Day Phone:", txtDay, 0, 0, 1}, {11, "Evening Phone:", txtEve, 0, 2, 1}, {12, "FAX:", txtFAX, 1, 0, 1}});
    outer->addWidget(phone);

    auto* reg = new QHBoxLayout;
    lblTReg = new QLabel(QStringLiteral("Team Registration Type:"), this);
    lblTReg->setObjectName(QStringLiteral("lblTReg"));
    cboTeamReg = new ui::MultiColumnCombo(this, QStringLiteral("cboTeamReg"));
    reg->addWidget(lblTReg);
    reg->addWidget(cboTeamReg);
    outer->addLayout(reg);
    auto* buttons = new QHBoxLayout;
    // Index 0 is OK and 1 is Cancel; SSComSave_Click and the captions in LoadFormStrings rely on
    // these numbers.
    ui::MakeButtons(
        this, QStringLiteral("SSComSave"), {"&OK", "&Cancel"}, buttons, [this](int i) { SSComSave_Click(i); },
        [this](int i, QPushButton* b) { SSComSave[size_t(i)] = b; });
    outer->addLayout(buttons);

    formLoad(QStringLiteral("frmTeamMaint"));
    const bool opened = RunHandledStep(
        [this] {
            // Opened as a table because SetIndex and Seek work on table recordsets only.
            table_ = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
            if (ForEdit) {
                // Seek searches the index chosen here, so the index must be set before it.
                table_.SetIndex(QStringLiteral("ZID"));
                // Without a browser the key is 0 and is treated like a team that cannot be found:
                // a message, then the dialog closes.
                const qint32 team = teams_ ? teams_->CurrentTeamId() : 0;
                table_.Seek(QStringLiteral("="), db::Variant(team));
                if (team == 0 || table_.NoMatch()) {
                    ui::MsgBox(GetLocalText(2821), ui::vbOKOnly, QString(), this);
                    closeOnActivate_ = true;
                    return;
                }
                // Set once the record is known to exist. IsDuplicateTeam uses it to recognise the
                // record being edited, and SaveTeam as the team a merge gives up.
                editedTeam_ = team;
            }
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.Form_Load")));
    // Both a failed step and a missing team end the constructor here, with lists and boxes
    // unfilled. The dialog cannot be closed before it is shown, so showEvent does it by the flag.
    if (!opened || closeOnActivate_) {
        closeOnActivate_ = true;
        return;
    }
    RunHandledStep(
        [this] {
            if (!table_.Eof()) {
                const QString region = table_.Value(QStringLiteral("Region")).nzString().trimmed();
                LoadRegionCombo(this, region);
                // If the list does not show the stored region after loading, the region is set
                // aside for saving. When adding, the record read belongs to another team, so
                // nothing is kept.
                if (ForEdit && !region.isEmpty() && cboRegion->value().trimmed().compare(region, Qt::CaseInsensitive) != 0)
                    kept_[keptRegion] = region;
            }
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.Form_Load")));
    LoadSysCombos(this, true, true);
    // The positions are fixed: School is 0 and Age Group is 1, and showType and LoadDefaults
    // select by these numbers. The item data, not the translated name, is what SaveTeam stores.
    cboTeamType->addItem(GetLocalText(1850), QStringLiteral("SCH"));
    cboTeamType->addItem(GetLocalText(2553), QStringLiteral("AGE"));
    cboTeamType->setCurrentIndex(1);
    lblTReg->show();
    cboTeamReg->show();
    LoadTRegTypeCombo();
    // Found by the name PlaceTeamBoxes gave it. The option decides what the box is called: 0 and 1
    // take a translated text, other values show County.
    auto* stateLabel = findChild<QLabel*>(QStringLiteral("lblTeam(7)"));
    stateLabel->setText(gOptUseState == 0   ? GetLocalText(200)
                        : gOptUseState == 1 ? GetLocalText(5918)
                                            : QStringLiteral("County:"));
    // Must come before the connections below. Filling the boxes changes the lists' index, which
    // would at once clear the codes that showCode has just set aside.
    LoadFields();
    // A person's choice replaces a stored code the list does not hold.
    const std::pair<ui::MultiColumnCombo*, KeptList> lists[] = {
        {CSCboState, keptState}, {CSCboCountry, keptCountry}, {cboRegion, keptRegion}, {cboTeamReg, keptReg}};
    for (const auto& [list, which] : lists) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const KeptList w = which;
        connect(list, &QComboBox::currentIndexChanged, this, [this, w] { kept_[w].clear(); });
    }
}

void frmTeamMaint::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {{QString(), -1, P::Caption, 342},
                                          {QStringLiteral("lblTReg"), -1, P::Caption, 355},
                                          {QStringLiteral("SSComSave"), 0, P::Caption, 166},
                                          {QStringLiteral("SSComSave"), 1, P::Caption, 165},
                                          {QStringLiteral("SSFrame1"), -1, P::Caption, 348},
                                          {QStringLiteral("SSFrame2"), -1, P::Caption, 346},
                                          {QStringLiteral("SSFrame3"), -1, P::Caption, 343}};
    // Pairs of label number and text number. Labels 13 and 14, Region and Contact Name, are not
    // listed and keep the captions from the constructor; 17 and 18 share one text.
    const std::pair<int, int> labels[] = {{0, 351}, {1, 352}, {2, 353},  {3, 350},  {4, 349},  {5, 354},  {6, 199},  {7, 200},
                                          {8, 201}, {9, 344}, {10, 202}, {11, 345}, {12, 209}, {15, 210}, {17, 347}, {18, 347}};
    for (const auto& [index, id] : labels)
        table.push_back({QStringLiteral("lblTeam"), index, P::Caption, id});
    ui::ApplyCaptions(this, table);
}

void frmTeamMaint::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // The zero timer puts the closing off until the event loop runs again, so the dialog is not
    // rejected in the middle of being shown.
    if (closeOnActivate_)
        QTimer::singleShot(0, this, [this] { reject(); });
}

// Acts on the loss of focus and then passes the event on, so the box still does its own work with
// it.
bool frmTeamMaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCode && event->type() == QEvent::FocusOut)
        txtCode_LostFocus();
    return ui::Dialog::eventFilter(watched, event);
}

void frmTeamMaint::txtCode_LostFocus()
{
    txtCode->setText(txtCode->text().toUpper());
}

// With a stored state of ZZ that the list does not hold, ZZ goes into kept_ and listCode returns
// it on saving. An empty code is not kept, as there is nothing to lose.
void frmTeamMaint::showCode(ui::MultiColumnCombo* list, const QString& code, KeptList which)
{
    // A code the list lacks shows nothing new and no message, but is not lost on saving.
    if (!list->trySetValueText(code) && !code.isEmpty())
        kept_[which] = code;
}

QString frmTeamMaint::listCode(ui::MultiColumnCombo* list, KeptList which) const
{
    // A code set aside wins over the list until the user changes the list, which clears it through
    // the connection made in the constructor.
    return kept_[which].isEmpty() ? list->value() : kept_[which];
}

void frmTeamMaint::showType(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("SCH")) {
        cboTeamType->setCurrentIndex(0);
        return;
    }
    // A team without a stored type is shown as Age Group, and saving it writes AGE.
    if (t.isEmpty() || t == QLatin1String("AGE")) {
        cboTeamType->setCurrentIndex(1);
        return;
    }
    // Another stored type stays what it is unless the person picks School or Age Group.
    QString name = type.trimmed();
    // The text has the form "COL;College", and the part after the semicolon is shown. A type that
    // is not in the table appears under its own code.
    for (const auto& other : kTeamOtherTypes)
        if (t == QLatin1String(other.code))
            name = GetLocalText(other.id).section(QLatin1Char(';'), 1);
    // The extra item carries the trimmed code as its data, so saving without a new choice stores
    // the same type again. It is added at the end and leaves positions 0 and 1 as they are.
    cboTeamType->addItem(name, type.trimmed());
    cboTeamType->setCurrentIndex(cboTeamType->count() - 1);
}

void frmTeamMaint::LoadTRegTypeCombo()
{
    RunHandledStep(
        [this] {
            // Joining an empty text turns a Null name into text, so that entries with a Null,
            // empty or blank name are all left out.
            db::Recordset rs = gDb.OpenRecordset(
                QStringLiteral("select * from TMREG where trim(treg_name & '') <> '' order by team_reg"), db::dbOpenSnapshot);
            cboTeamReg->clearRows();
            // A blank first row with code 0 stands for no registration type. It gives the list a
            // row to select even when the table has no entries.
            cboTeamReg->addRow(QStringLiteral("0; "));
            for (; !rs.Eof(); rs.MoveNext())
                cboTeamReg->addRow(rs.Value(QStringLiteral("TEAM_REG")).nzString() + QLatin1Char(';')
                                   + rs.Value(QStringLiteral("TREG_NAME")).nzString());
            rs.Close();
            // Width 0 hides the code in the first column; the name in the second is what the user
            // sees.
            cboTeamReg->setColWidths(QStringLiteral("0;10"));
            cboTeamReg->setDisplayCol(1);
            cboTeamReg->setListIndex(0);
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.LoadTRegTypeCombo")));
}

void frmTeamMaint::LoadDefaults()
{
    RunHandledStep(
        [this] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
            if (!rs.Eof()) {
                // The result is not looked at: a default that the list does not hold is simply not
                // shown and, unlike a stored code, not kept.
                CSCboState->trySetValueText(rs.Value(QStringLiteral("State")).nzString().trimmed());
                CSCboCountry->trySetValueText(rs.Value(QStringLiteral("Citizen")).nzString().trimmed());
                // The letter O selects School, position 0; another value or none selects Age
                // Group.
                cboTeamType->setCurrentIndex(rs.Value(QStringLiteral("AgeGrouping")).nzString() == QLatin1String("O") ? 0 : 1);
            }
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.LoadDefaults")));
}

void frmTeamMaint::LoadFields()
{
    // A new team starts with the defaults from OPTIONS, plus the code the caller passed, if there
    // is one. table_ is not read in this case, as its current record is some other team.
    if (!ForEdit) {
        LoadDefaults();
        if (!TeamCode.isEmpty())
            txtCode->setText(TeamCode);
        return;
    }
    const bool goOn = RunHandledStep(
        [this] {
            // Reads a field of the record the constructor found and turns Null into an empty text,
            // so the boxes need no test of their own.
            const auto text = [this](const char* field) { return table_.Value(QString::fromLatin1(field)).nzString(); };
            txtCode->setText(text("TCode"));
            txtName->setText(text("TName"));
            txtShort->setText(text("Short"));
            // A team without an alternate abbreviation is shown with its code there, and saving
            // then stores that code as the alternate.
            txtAltAbbr->setText(text("AltAbbr").isEmpty() ? text("TCode") : text("AltAbbr"));
            txtMailTo->setPlainText(text("MailTo"));
            txtAddr->setPlainText(text("TAddr"));
            txtCity->setText(text("TCity"));
            showCode(CSCboState, text("TState").trimmed(), keptState);
            txtZIP->setText(text("TZip"));
            showCode(CSCboCountry, text("TCntry").trimmed(), keptCountry);
            txtEmail->setText(text("EMail"));
            txtDay->setText(text("Day"));
            txtEve->setText(text("Eve"));
            txtFAX->setText(text("Fax"));
            txtContact->setText(text("Contact"));
            txtMailType->setText(text("MailType"));
            showType(text("TType"));
            const qint64 reg = table_.Value(QStringLiteral("TEAM_REG")).nzLong();
            showCode(cboTeamReg, QString::number(reg), keptReg);
            // 0 means no registration type and need not be kept: should the list lack it, an empty
            // text is also stored as 0.
            if (reg == 0)
                kept_[keptReg].clear();
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.LoadFields")));
    // A failed fill must not leave a half-filled dialog open for saving, so it closes once shown.
    if (!goOn)
        closeOnActivate_ = true;
}

bool frmTeamMaint::FieldsOK()
{
    if (txtCode->text().trimmed().isEmpty()) {
        // The focus is set before the message, so the user is back in the empty box when the
        // message is closed. Blanks alone count as empty.
        txtCode->setFocus();
        ui::MsgBox(GetLocalText(2822), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (txtName->text().trimmed().isEmpty()) {
        txtName->setFocus();
        ui::MsgBox(GetLocalText(2823), ui::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

bool frmTeamMaint::IsDuplicateTeam(QString& dupPrompt)
{
    dupPrompt = GetLocalText(2824) + QStringLiteral("\r");
    const QString code = txtCode->text().trimmed();
    // A second recordset is used so that table_ stays on the record that SaveTeam is going to
    // write.
    db::Recordset copy = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
    copy.SetIndex(QStringLiteral("Code"));
    copy.Seek(QStringLiteral("="), db::Variant(code));
    bool duplicate = false;
    if (!copy.NoMatch()) {
        bool other = true;
        // When editing, the first match may be the team itself. Equal codes stand next to each
        // other in the index, so the next record tells whether another has the code: with ABC for
        // teams 4 and 9 and 4 being edited, the search stops at 4, moves on to 9 and reports 9.
        if (ForEdit && copy.Value(QStringLiteral("Team")).nzLong() == editedTeam_) {
            copy.MoveNext();
            other =
                !copy.Eof() && copy.Value(QStringLiteral("TCode")).nzString().trimmed().compare(code, Qt::CaseInsensitive) == 0;
        }
        if (other) {
            dupPrompt += GetLocalText(2825) + copy.Value(QStringLiteral("TName")).nzString().trimmed() + QStringLiteral("\r");
            // Remembered for SaveTeam, which merges the edited team into this one if the user
            // agrees.
            mergeTarget_ = qint32(copy.Value(QStringLiteral("Team")).nzLong());
            duplicate = true;
        }
    }
    copy.Close();
    return duplicate;
}

bool frmTeamMaint::MergeTeams(qint32 oldId, qint32 newId)
{
    // The shared merge moves every row of the team, relay and goal rows too, in one transaction.
    return MergeTeam(oldId, newId);
}

// Returns true when the record was written or the merge went through. A plain return inside the
// step counts as going on, so a refused code or a declined merge gives false and leaves the dialog
// open.
bool frmTeamMaint::SaveTeam()
{
    if (!FieldsOK())
        return false;
    bool saved = false;
    // clang-format off
    const bool goOn = RunHandledStep([&] {
        QString dupPrompt;
        if (IsDuplicateTeam(dupPrompt)) {
            // A new team has no data that could be merged, so a code in use is refused and the
            // user goes back to the code box.
            if (!ForEdit) {
                ui::MsgBox(dupPrompt, ui::vbOKOnly, QString(), this);
                txtCode->setFocus();
                    // clang-format on
                    return;
                }
                const QString cr = QStringLiteral("\r");
                const QString offer = GetLocalText(3392) + cr + cr + dupPrompt + cr + GetLocalText(2826) + cr + cr
                                      + GetLocalText(2827) + cr + GetLocalText(2828) + cr;
                if (ui::MsgBox(offer, ui::vbOKCancel, QString(), this) != ui::vbOK) {
                    txtCode->setFocus();
                    return;
                }
                // A merge that did not go through leaves the dialog open with what was typed.
                saved = MergeTeams(editedTeam_, mergeTarget_);
                // A merge ends here without writing the record, so other changes typed into the
                // boxes are not stored in the team that is kept.
                return;
            }
            // Editing relies on table_ still being on the record that the constructor sought;
            // nothing in between moves it.
            WriteRow(table_, ForEdit, [&] {
                const std::pair<const char*, QString> values[] = {
                    {"TCode", txtCode->text().trimmed()},
                    {"TName", txtName->text().trimmed()},
                    {"Short", txtShort->text().trimmed()},
                    {"AltAbbr", txtAltAbbr->text().trimmed()},
                    {"MailTo", TeamOneLine(txtMailTo->toPlainText())},
                    {"TAddr", TeamOneLine(txtAddr->toPlainText())},
                    {"TCity", txtCity->text()},
                    {"TState", listCode(CSCboState, keptState)},
                    {"TCntry", listCode(CSCboCountry, keptCountry)},
                    {"MailType", txtMailType->text()},
                    {"TZip", txtZIP->text()},
                    {"Day", txtDay->text()},
                    {"Eve", txtEve->text()},
                    {"Fax", txtFAX->text()},
                    {"EMail", txtEmail->text()},
                };
                for (const auto& [field, value] : values)
                    table_.SetValue(QString::fromLatin1(field), value);
                // The list delivers text and the field takes a number; a text that is not a number
                // becomes 0, no registration type.
                table_.SetValue(QStringLiteral("TEAM_REG"),
                                db::Variant::fromInteger(listCode(cboTeamReg, keptReg).trimmed().toInt()));
                // The item data holds the code, such as SCH, while the visible text depends on the
                // language.
                table_.SetValue(QStringLiteral("TType"), cboTeamType->currentData().toString());
                table_.SetValue(QStringLiteral("Region"), listCode(cboRegion, keptRegion).trimmed());
                table_.SetValue(QStringLiteral("Contact"), txtContact->text());
            });
            saved = true;
        },
        ReportFailureAs(QStringLiteral("frmTeamMaint.SaveTeam")));
    // Here the step failed and the answer was to leave, so the dialog closes as if cancelled. It
    // must also report false, or SSComSave_Click would go on as after a save.
    if (!goOn) {
        reject();
        return false;
    }
    return saved;
}

void frmTeamMaint::ClearForm()
{
    // Empties the boxes that belong to one team. State, country, type and the other lists keep
    // their choice for the next team to be entered.
    for (QLineEdit* e : {txtCode, txtName, txtShort, txtCity, txtZIP, txtDay, txtEve, txtFAX, txtEmail})
        e->clear();
    txtMailTo->clear();
    txtAddr->clear();
    txtCode->setFocus();
}

void frmTeamMaint::SSComSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    txtCode_LostFocus(); // the button takes the focus from the code box
    if (!SaveTeam())
        return;
    // Loads the shared team list again after a save, so that the new or changed team is in it.
    gTeamCount = GetTeamArray();
    // Editing ends with the save. Adding keeps the dialog open with emptied boxes for another
    // team, until Cancel closes it.
    if (ForEdit)
        accept();
    else
        ClearForm();
}

} // namespace ks
