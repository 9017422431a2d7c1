/*
 * Builds a modal dialog for one coach record and writes it back to the COACHES table. The
 * constructor lays out the controls, opens the table and, for an edit, seeks the current coach of
 * the coaches window and copies the row into the controls. OK checks the name and the primary
 * group, writes the row and then accepts the dialog. The recordset table_ stays open from
 * construction to saving, and an edit depends on it still standing on the row that was found.
 */
#include "roster/frmCoachMt.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "roster/frmCoaches.h"
#include "roster/TeamForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace {

// The primary head coach groups, by option index: the flags they write, their default title and
// the condition that finds the team's other primary head coach of the group.
struct CoachPrimaryGroup {
    bool male;
    bool female;
    // Id of the local text stored as the title when the title box is blank; 0 means the group has
    // no default title.
    int titleId;
    // Goes into the SQL text as it stands, so it has to remain a fixed literal. A null pointer
    // skips the search for another coach.
    const char* condition;
};
// The position in this array is the value of optHeadCoach, so a new order has to be carried into
// the constructor and LoadFields. Each condition tests both flags: a coach for women and men has
// both TRUE and is therefore not found as the one for women only.
const CoachPrimaryGroup kCoachPrimaryGroups[4] = {
    {true, true, 902, "PRIMARYMALE=TRUE AND PRIMARYFEMALE=TRUE"},
    {false, true, 6403, "PRIMARYFEMALE=TRUE AND PRIMARYMALE=FALSE"},
    {true, false, 6402, "PRIMARYMALE=TRUE AND PRIMARYFEMALE=FALSE"},
    {false, false, 0, nullptr},
};
// Also stands in when no option is selected, where the negative value would index outside the
// array.
constexpr int kCoachNotPrimary = 3;

QLabel* CoachLabel(QWidget* parent, const QString& name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// A failed load or a missing coach can't close a dialog that isn't shown yet, so those paths set
// closeOnActivate_ and return, and showEvent does the closing. The coaches window is read again on
// saving and must outlive the dialog.
frmCoachMt::frmCoachMt(frmCoaches* coaches, bool forEdit, QWidget* parent)
    : ui::Dialog(parent), ForEdit(forEdit), coaches_(coaches)
{
    setWindowTitle(QStringLiteral("Coach Maintenance"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    QGroupBox* info = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Coach Information");
    auto* il = new QGridLayout(info);
    struct Box {
        const char* label;
        const char* labelName;
        QLineEdit** edit;
        const char* name;
        int length;
    };
    const Box boxes[] = {{"Last Name", "lblCoach(0)", &txtLastName, "txtLastName", 20},
                         {"First Name", "lblCoach(1)", &txtFirstName, "txtFirstName", 20},
                         {"Title", "lblCoach(2)", &txtTitle, "txtTitle", 15},
                         {"Phone", "lblCoach(3)", &txtPhone, "txtPhone", 14},
                         {"Mobile Phone", "lblCoach(4)", &txtCellPhone, "txtCellPhone", 14},
                         {"E-Mail Address", "lblCoach(5)", &txtEmail, "txtEmail", 36}};
    int row = 0;
    for (const Box& b : boxes) {
        il->addWidget(CoachLabel(info, QString::fromLatin1(b.labelName), b.label), row, 0);
        *b.edit = ui::MakeLine(info, QString::fromLatin1(b.name), b.length);
        il->addWidget(*b.edit, row++, 1);
    }
    chkExport = ui::MakeCheck(info, "chkExport", "Export with Entries");
    il->addWidget(chkExport, row++, 1);
    il->addWidget(CoachLabel(info, QStringLiteral("lblCoach(6)"), "Team"), row, 0);
    lblTeam = CoachLabel(info, QStringLiteral("lblTeam"), "");
    lblTeam->setStyleSheet(QStringLiteral("color: #800000;"));
    il->addWidget(lblTeam, row, 1);
    top->addWidget(info);

    auto* right = new QVBoxLayout;
    QGroupBox* certs = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Certifications");
    auto* cl = new QGridLayout(certs);
    for (int i = 0; i < 4; ++i) {
        cl->addWidget(new QLabel(QStringLiteral("#%1").arg(i + 1), certs), i, 0);
        txtCert[size_t(i)] = ui::MakeLine(certs, ui::ArrayName(QStringLiteral("txtCert"), i), 15);
        cl->addWidget(txtCert[size_t(i)], i, 1);
    }
    right->addWidget(certs);
    QGroupBox* primary = ui::MakeFrame(this, QStringLiteral("fraGender(1)"), "Primary Head Coach For");
    auto* pl = new QVBoxLayout(primary);
    optHeadCoach = new ui::OptionArray(this, QStringLiteral("optHeadCoach"));
    // Shown first but numbered 3, so that 0 to 2 line up with kCoachPrimaryGroups.
    ui::AddOption(optHeadCoach, 3, "Not Primary Head Coach", pl);
    ui::AddOption(optHeadCoach, 0, "Women and Men", pl);
    ui::AddOption(optHeadCoach, 1, "Women Only", pl);
    ui::AddOption(optHeadCoach, 2, "Men Only", pl);
    right->addWidget(primary);
    QGroupBox* gender = ui::MakeFrame(this, QStringLiteral("fraGender(0)"), "Coaches For");
    optGender =
        ui::MakeOptions(this, QStringLiteral("optGender"), {"Women and Men", "Women Only", "Men Only"}, new QVBoxLayout(gender));
    right->addWidget(gender);
    top->addLayout(right);
    outer->addLayout(top);

    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("SSComSave"), {"OK", "Cancel"}, buttons, [this](int i) { SSComSave_Click(i); },
        [this](int i, QPushButton* b) { SSComSave[size_t(i)] = b; });
    outer->addLayout(buttons);

    formLoad(QStringLiteral("frmCoachMt"));
    ui::ShowOption(optHeadCoach, kCoachNotPrimary);
    ui::ShowOption(optGender, 0);
    const bool loaded = RunHandledStep(
        [this] {
            // Seek needs a table-type recordset with a current index, hence the whole table and
            // not a query for one coach. SaveCoachInfo later writes through the same recordset.
            table_ = gDb.OpenRecordset(QStringLiteral("COACHES"), db::dbOpenTable);
            table_.SetIndex(QStringLiteral("ZID"));
            db::Recordset team = gDb.OpenRecordset(QStringLiteral("SELECT TCode FROM TEAM WHERE Team=?"), db::dbOpenSnapshot, 0,
                                                   {db::Variant(coaches_->theTeam)});
            lblTeam->setText(team.Eof() ? QString() : team.Value(0).nzString());
            team.Close();
        },
        ReportFailureAs(QStringLiteral("frmCoachMt.Form_Load")));
    if (!loaded) {
        closeOnActivate_ = true;
        return;
    }
    if (!ForEdit)
        return;
    if (table_.RecordCount() == 0 && table_.Eof()) {
        closeOnActivate_ = true;
        return;
    }
    // CurrentCoachId gives 0 for no current row as well as for a failed read, so 0 is refused
    // whatever the seek finds.
    const qint32 coach = coaches_->CurrentCoachId();
    table_.Seek(QStringLiteral("="), db::Variant(coach));
    if (coach == 0 || table_.NoMatch()) {
        ui::MsgBox(GetLocalText(1462), ui::vbOKOnly, QString(), this);
        closeOnActivate_ = true;
        return;
    }
    // From here on table_ stands on the coach's row. SaveCoachInfo compares its key and edits it
    // in place, so nothing may move this recordset in between.
    LoadFields();
}

void frmCoachMt::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 900},
                             {QStringLiteral("chkExport"), -1, P::Caption, 6389},
                             {QStringLiteral("fraGender"), 0, P::Caption, 6392},
                             {QStringLiteral("fraGender"), 1, P::Caption, 6396},
                             {QStringLiteral("lblCoach"), 0, P::Caption, 6398},
                             {QStringLiteral("lblCoach"), 1, P::Caption, 183},
                             {QStringLiteral("lblCoach"), 2, P::Caption, 903},
                             {QStringLiteral("lblCoach"), 3, P::Caption, 904},
                             {QStringLiteral("lblCoach"), 4, P::Caption, 6390},
                             {QStringLiteral("lblCoach"), 5, P::Caption, 905},
                             {QStringLiteral("lblCoach"), 6, P::Caption, 138},
                             {QStringLiteral("optGender"), 0, P::Caption, 6393},
                             {QStringLiteral("optGender"), 1, P::Caption, 6394},
                             {QStringLiteral("optGender"), 2, P::Caption, 6395},
                             {QStringLiteral("optHeadCoach"), 0, P::Caption, 6393},
                             {QStringLiteral("optHeadCoach"), 1, P::Caption, 6394},
                             {QStringLiteral("optHeadCoach"), 2, P::Caption, 6395},
                             {QStringLiteral("optHeadCoach"), 3, P::Caption, 6397},
                             {QStringLiteral("SSComSave"), 0, P::Caption, 223},
                             {QStringLiteral("SSComSave"), 1, P::Caption, 222},
                             {QStringLiteral("SSFrame1"), -1, P::Caption, 906},
                             {QStringLiteral("SSFrame2"), -1, P::Caption, 901}});
}

void frmCoachMt::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // The zero timer lets reject() run from the event loop once the show event has been handled,
    // not in the middle of it.
    if (closeOnActivate_)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void frmCoachMt::LoadFields()
{
    const auto text = [this](const char* field) { return table_.Value(QString::fromLatin1(field)).nzString(); };
    const auto flag = [this](const char* field) { return table_.Value(QString::fromLatin1(field)).nzBool(); };
    txtLastName->setText(text("cLastName"));
    txtFirstName->setText(text("cFirstName"));
    txtTitle->setText(text("CTitle"));
    txtPhone->setText(text("CPhone"));
    txtCellPhone->setText(text("cCell"));
    txtEmail->setText(text("CEMail"));
    // The byte array from toLatin1 is a temporary that lives until the end of the full expression,
    // long enough for text() to read the pointer.
    for (int i = 0; i < 4; ++i)
        txtCert[size_t(i)]->setText(text(QStringLiteral("Cert%1").arg(i + 1).toLatin1().constData()));
    const bool male = flag("PrimaryMale"), female = flag("PrimaryFemale");
    // Reverses the flags of kCoachPrimaryGroups: both set gives 0, male alone 2, female alone 1
    // and neither 3.
    ui::ShowOption(optHeadCoach, male && female ? 0 : male ? 2 : female ? 1 : kCoachNotPrimary);
    // A row with neither flag matches no branch and keeps option 0 from the constructor, so saving
    // it stores both flags as true.
    const bool maleOnly = flag("MaleOnly"), femaleOnly = flag("FemaleOnly");
    if (maleOnly && femaleOnly)
        ui::ShowOption(optGender, 0);
    else if (femaleOnly)
        ui::ShowOption(optGender, 1);
    else if (maleOnly)
        ui::ShowOption(optGender, 2);
    chkExport->setChecked(flag("Export"));
}

// Returns true once the row is written. A blank last name or a taken primary group gives false and
// leaves the dialog open for a correction; a failed step gives false and rejects the dialog here.
bool frmCoachMt::SaveCoachInfo()
{
    if (txtLastName->text().trimmed().isEmpty()) {
        ui::MsgBox(GetLocalText(1463), ui::vbOKOnly, QString(), this);
        txtLastName->setFocus();
        return false;
    }
    const int primary = optHeadCoach->value() < 0 ? kCoachNotPrimary : optHeadCoach->value();
    const CoachPrimaryGroup& group = kCoachPrimaryGroups[primary];
    bool saved = false;
    // The return after a conflict leaves just the lambda, so the step still counts as done: goOn
    // is true, saved stays false and the dialog remains open.
    const bool goOn = RunHandledStep(
        [&] {
            if (group.condition) {
                db::Recordset other =
                    gDb.OpenRecordset(QStringLiteral("SELECT COACHES FROM COACHES WHERE ") + QString::fromLatin1(group.condition)
                                          + QStringLiteral(" AND TEAM=?"),
                                      db::dbOpenSnapshot, 0, {db::Variant(coaches_->theTeam)});
                bool conflict = false;
                // A new coach conflicts with whichever coach is found, while an edited one may
                // find its own row. If coach 12 is head coach for women only, saving 12 again
                // compares 12 with 12 and goes on, but saving coach 15 for that group is refused.
                if (!other.Eof())
                    conflict = !ForEdit || other.Value(0).nzLong() != table_.Value(QStringLiteral("Coaches")).nzLong();
                other.Close();
                if (conflict) {
                    // A button text can hold an & that marks its shortcut key; without it the
                    // message shows the plain caption.
                    const QString caption = optHeadCoach->buttons()(primary)->text().remove(QLatin1Char('&'));
                    ui::MsgBox(GetLocalText(6404) + caption, ui::vbOKOnly, QString(), this);
                    return;
                }
            }
            // One list of assignments serves adding and editing; ForEdit tells WriteRow which of
            // the two it is.
            WriteRow(table_, ForEdit, [&] {
                table_.SetValue(QStringLiteral("cLastName"), txtLastName->text().trimmed());
                table_.SetValue(QStringLiteral("cFirstName"), txtFirstName->text().trimmed());
                table_.SetValue(QStringLiteral("CPhone"), txtPhone->text());
                table_.SetValue(QStringLiteral("cCell"), txtCellPhone->text());
                table_.SetValue(QStringLiteral("CEMail"), txtEmail->text());
                table_.SetValue(QStringLiteral("CTitle"), txtTitle->text());
                for (int i = 0; i < 4; ++i)
                    table_.SetValue(QStringLiteral("Cert%1").arg(i + 1), txtCert[size_t(i)]->text());
                table_.SetValue(QStringLiteral("Export"), chkExport->isChecked());
                table_.SetValue(QStringLiteral("PrimaryMale"), group.male);
                table_.SetValue(QStringLiteral("PrimaryFemale"), group.female);
                // Has to follow the assignment of the typed title, which it replaces if that was
                // blank: women only with an empty title stores local text 6403.
                if (group.titleId && txtTitle->text().trimmed().isEmpty())
                    table_.SetValue(QStringLiteral("CTitle"), GetLocalText(group.titleId));
                // 0 sets both flags, 1 FemaleOnly alone and 2 MaleOnly alone, which is how
                // LoadFields reads them back.
                const int coachesFor = optGender->value();
                table_.SetValue(QStringLiteral("MaleOnly"), coachesFor == 0 || coachesFor == 2);
                table_.SetValue(QStringLiteral("FemaleOnly"), coachesFor == 0 || coachesFor == 1);
                table_.SetValue(QStringLiteral("Team"), db::Variant(coaches_->theTeam));
            });
            saved = true;
        },
        ReportFailureAs(QStringLiteral("frmCoachMt.SaveCoachInfo")));
    if (!goOn)
        reject();
    return saved;
}

void frmCoachMt::SSComSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (SaveCoachInfo())
        accept();
}

} // namespace ks
