/*
 * Changes the group, subgroup and school year codes, or the active status, of many athletes with
 * one UPDATE statement. The From boxes choose the athletes, the To boxes hold the new codes, and
 * the team box can narrow the change to one team. A chosen To code switches the status options
 * off, so a run changes either codes or status. UpdateGroups builds the text to confirm first and
 * the statement after the user agrees; the dialog stays open after a successful update.
 */
#include "roster/frmGroup.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "roster/TeamForms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// The athlete field of each code kind (group, subgroup, school year).
const char* const kGroupFields[3] = {"[Group]", "SubGr", "Class"};

QLabel* GroupLabel(QWidget* parent, int index, const char* text, bool blueBold = false)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), index));
    if (blueBold)
        l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return l;
}

QString GroupBoxValue(const ui::MultiColumnCombo* box)
{
    return box->value().trimmed();
}

} // namespace

frmGroup::frmGroup(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Team Update"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    QGroupBox* codes = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Group/Subgroup/School Year Update");
    auto* cl = new QGridLayout(codes);
    cl->addWidget(GroupLabel(codes, 0, "From", true), 0, 1);
    cl->addWidget(GroupLabel(codes, 1, "To", true), 0, 2);
    const char* const rows[3] = {"Group", "Subgroup", "School Year"};
    for (int k = 0; k < 3; ++k) {
        cl->addWidget(GroupLabel(codes, 9 + k, rows[k]), k + 1, 0);
        for (int side = 0; side < 2; ++side) {
            // From boxes get 0 to 2 and To boxes 3 to 5, so the To box of a kind is 3 further on:
            // subgroup is 1 and 4. GetGroup and UpdateGroups count on this.
            const int i = k + 3 * side;
            CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(codes, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
            cl->addWidget(CSCboGroup[size_t(i)], k + 1, side + 1);
        }
    }
    outer->addWidget(codes);
    outer->addWidget(GroupLabel(this, 2, "OR ", true));
    QGroupBox* status = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Change Status to");
    auto* sl = new QHBoxLayout(status);
    optActive = ui::MakeOptions(this, QStringLiteral("optActive"), {"Active", "InActive"}, sl);
    outer->addWidget(status);
    auto* team = new QHBoxLayout;
    team->addWidget(GroupLabel(this, 6, "Apply Update to Team"));
    CSCboTeam = new ui::MultiColumnCombo(this, QStringLiteral("CSCboTeam(0)"));
    team->addWidget(CSCboTeam);
    outer->addLayout(team);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdUpdate"), {"OK", "Cancel"}, buttons, [this](int i) { cmdUpdate_Click(i); },
        [this](int i, QPushButton* b) { cmdUpdate[size_t(i)] = b; });
    outer->addLayout(buttons);

    formLoad(QStringLiteral("frmGroup"));
    ui::ClearOptions(optActive);
    LoadGroupCombos(this);
    // The blank first row stands for no new code. It must be row 0, since CSCboGroup_Click takes
    // an index above 0 as a choice.
    for (int i = 3; i < 6; ++i)
        CSCboGroup[size_t(i)]->addRow(QStringLiteral(" ; "));
    // The last entry of gCodes is left out. Written as c + 1 < size(), the test also holds for an
    // empty array, where size() - 1 would wrap around. Type 0, 1 or 2 leads to box 3, 4 or 5.
    for (std::size_t c = 0; c + 1 < gCodes.size(); ++c)
        if (gCodes[c].Type < 3)
            CSCboGroup[size_t(3 + gCodes[c].Type)]->addRow(gCodes[c].Abbr + QLatin1Char(';') + gCodes[c].Desc);
    for (int i = 3; i < 6; ++i)
        CSCboGroup[size_t(i)]->setListIndex(0);
    LoadTeamCombo(this, 0);
    // Connected after the boxes are filled, so that filling them doesn't run the handler.
    for (ui::MultiColumnCombo* box : CSCboGroup)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { CSCboGroup_Click(); });
}

void frmGroup::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 643},
                             {QStringLiteral("cmdUpdate"), 0, P::Caption, 223},
                             {QStringLiteral("cmdUpdate"), 1, P::Caption, 222},
                             {QStringLiteral("lblAth"), 0, P::Caption, 646},
                             {QStringLiteral("lblAth"), 1, P::Caption, 645},
                             {QStringLiteral("lblAth"), 2, P::Caption, 652},
                             {QStringLiteral("lblAth"), 6, P::Caption, 653},
                             {QStringLiteral("lblAth"), 9, P::Caption, 144},
                             {QStringLiteral("lblAth"), 10, P::Caption, 143},
                             {QStringLiteral("lblAth"), 11, P::Caption, 169},
                             {QStringLiteral("optActive"), 0, P::Caption, 650},
                             {QStringLiteral("optActive"), 1, P::Caption, 651},
                             {QStringLiteral("SSFrame1"), -1, P::Caption, 648},
                             {QStringLiteral("SSFrame2"), -1, P::Caption, 649}});
}

// Looks at the To boxes alone. A From code leaves the status options enabled, so it can serve as a
// filter: From group A with InActive deactivates the athletes of group A.
void frmGroup::CSCboGroup_Click()
{
    bool anyTo = false;
    for (int i = 3; i < 6; ++i)
        anyTo = anyTo || CSCboGroup[size_t(i)]->listIndex() > 0;
    for (int i = 0; i < 2; ++i)
        optActive->buttons()(i)->setEnabled(!anyTo);
    if (anyTo)
        ui::ClearOptions(optActive);
}

// Adds one kind to both halves of the confirmation text and returns whether it takes part. One
// filled side is enough: an empty To is shown as text 1877, an empty From as text 1878. With both
// empty nothing is added.
bool frmGroup::GetGroup(int kind, QString& fromText, QString& toText, const QString& label) const
{
    const QString from = GroupBoxValue(CSCboGroup[size_t(kind)]);
    const QString to = GroupBoxValue(CSCboGroup[size_t(kind + 3)]);
    if (!from.isEmpty()) {
        fromText += label + from;
        toText += label + (to.isEmpty() ? GetLocalText(1877) : to);
        return true;
    }
    if (!to.isEmpty()) {
        fromText += label + GetLocalText(1878);
        toText += label + to;
        return true;
    }
    return false;
}

void frmGroup::UpdateGroups()
{
    const int status = optActive->value(); // 0 active, 1 inactive, -1 no status change
    bool same = true;
    // Three pairs with equal codes and no status would change nothing, so the user is told and no
    // statement is built. One differing pair is enough to go on.
    for (int k = 0; k < 3; ++k)
        same = same && GroupBoxValue(CSCboGroup[size_t(k)]) == GroupBoxValue(CSCboGroup[size_t(k + 3)]);
    if (same && status < 0) {
        ui::Beep();
        ui::MsgBox(GetLocalText(1879), ui::vbOKOnly, QString(), this);
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString fromText = crlf + GetLocalText(1880) + crlf;
    QString toText = crlf + crlf + GetLocalText(1349) + crlf;
    std::array<bool, 3> part{};
    const int labels[3] = {1881, 1882, 1883};
    for (int k = 0; k < 3; ++k)
        part[size_t(k)] = GetGroup(k, fromText, toText, GetLocalText(labels[k]));
    // A status change replaces the list of new codes in the text, while the From part stays
    // because it still limits the athletes.
    if (status >= 0)
        toText = GetLocalText(status == 1 ? 1885 : 1884);
    if (!part[0] && !part[1] && !part[2] && status < 0)
        return;

    QString teamText = GetLocalText(1886);
    qint32 team = 0;
    // Row 0 of the box is no team, so row 3 is gTeams[2]. For row 0 or an index out of range, team
    // stays 0 and the statement gets no team condition.
    const int k = CSCboTeam->listIndex();
    if (k >= 1 && k < int(gTeams.size())) {
        teamText = CSCboTeam->value();
        team = gTeams[size_t(k - 1)].Team;
    }
    const QString summary = fromText + toText + crlf + crlf + GetLocalText(1888) + teamText;
    const QString question =
        GetLocalText(3392) + QStringLiteral("\r\r") + GetLocalText(1887) + crlf + summary + QStringLiteral("\r");
    if (ui::MsgBox(question, ui::vbOKCancel, QString(), this) != ui::vbOK)
        return;

    // The codes and the team are values of the statement, never part of its text.
    QString sql;
    db::Params params;
    // A status change has to reach inactive athletes too, or they couldn't be made active again; a
    // code change skips them. Both texts end in a WHERE clause, so the conditions below can start
    // with AND.
    if (status >= 0) {
        sql = QStringLiteral("UPDATE ATHLETE SET Inactive=? WHERE Athlete>0");
        params.add(db::Variant(status == 1));
    } else {
        QStringList sets;
        for (int kind = 0; kind < 3; ++kind)
            if (part[size_t(kind)]) {
                sets << QString::fromLatin1(kGroupFields[kind]) + QStringLiteral("=?");
                // An empty To with a filled From stores an empty text, which clears the code. The
                // parameters are matched by position: new codes first, then the From codes, then
                // the team. Group A to B in team 7 binds B, A, 7.
                params.add(db::Variant(GroupBoxValue(CSCboGroup[size_t(kind + 3)])));
            }
        sql = QStringLiteral("UPDATE ATHLETE SET ") + sets.join(QStringLiteral(", "))
              + QStringLiteral(" WHERE (Inactive=False OR Inactive IS NULL)");
    }
    for (int kind = 0; kind < 3; ++kind) {
        const QString from = GroupBoxValue(CSCboGroup[size_t(kind)]);
        if (part[size_t(kind)] && !from.isEmpty()) {
            // Joining the field with '' makes it text, with null as an empty text, so it is
            // compared as text with the code from the box. A kind without a From code gets no
            // condition and applies to whatever its field holds.
            sql += QStringLiteral(" AND (") + QString::fromLatin1(kGroupFields[kind]) + QStringLiteral(" & '')=?");
            params.add(db::Variant(from));
        }
    }
    if (team != 0) {
        sql += QStringLiteral(" AND Team=?");
        params.add(db::Variant(team));
    }
    const std::optional<qint64> changed = ExecuteCounted(QStringLiteral("frmGroup.UpdateGroups"), sql, params);
    // No count means that the statement failed, and the dialog closes. A count of 0 is a success
    // and is reported like any other.
    if (!changed) {
        reject();
        return;
    }
    ui::MsgBox(GetLocalText(1890) + crlf + summary + crlf + crlf + GetLocalText(1891) + QString::number(*changed), ui::vbOKOnly,
               QString(), this);
}

void frmGroup::cmdUpdate_Click(int index)
{
    if (index == 1)
        reject();
    else
        UpdateGroups();
}

} // namespace ks
