/*
 * Asks what to do about an athlete whose name is already on file and puts the answer, 0 to 2, in
 * the editor's MergeOption. The constructor builds the window and then CheckTeams compares the
 * team chosen in the editor with frmAthMt::ExistingTeam, which decides whether "Save as is" stays
 * enabled and what is added to the warning. Pressing a button or closing the window sets
 * MergeOption; the editor must outlive this dialog, which keeps a plain pointer to it.
 */
#include "roster/frmMerge.h"

#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "roster/frmAthMt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

frmMerge::frmMerge(frmAthMt* editor) : ui::Dialog(editor), editor_(editor)
{
    setWindowTitle(QStringLiteral("Duplicate Athlete Name Options"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    SSPanel1 = new QLabel(QStringLiteral(" Warning: You already have an Athlete on file with the same name"), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel1->setWordWrap(true);
    outer->addWidget(SSPanel1);
    const char* const texts[5] = {"You have Three Options:", "Merge with the other Athlete on file.",
                                  "Save the record as entered.", "Return to editing this record.",
                                  "(Only if on a different Team)"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromLatin1(texts[i]), this);
        l->setObjectName(ui::ArrayName(QStringLiteral("Label1"), i));
        // Only the last label, the note on the different team, is black; the heading and the three
        // options are dark red.
        l->setStyleSheet(i == 4 ? QStringLiteral("color: black") : QStringLiteral("color: rgb(128, 0, 0)"));
        outer->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"Merge", "Save as is", "Continue Editing"}, buttons,
        [this](int i) { cmdSave_Click(i); }, [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);
    formLoad(QStringLiteral("frmMerge"));
    // Has to come after the captions are set: it appends to the text of SSPanel1, and setting the
    // caption later would wipe the addition.
    CheckTeams();
}

void frmMerge::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 987},
                             {QStringLiteral("cmdSave"), 0, P::Caption, 991},
                             {QStringLiteral("cmdSave"), 1, P::Caption, 990},
                             {QStringLiteral("cmdSave"), 2, P::Caption, 989},
                             {QStringLiteral("Label1"), 0, P::Caption, 996},
                             {QStringLiteral("Label1"), 1, P::Caption, 995},
                             {QStringLiteral("Label1"), 2, P::Caption, 994},
                             {QStringLiteral("Label1"), 3, P::Caption, 993},
                             {QStringLiteral("Label1"), 4, P::Caption, 992},
                             {QStringLiteral("SSPanel1"), -1, P::Caption, 988}});
}

// Turns the editor's team code into a team number through gTeams. A blank or unknown code gives 0,
// so two athletes without a team count as being on the same team.
void frmMerge::CheckTeams()
{
    const QString code = editor_->CSCboTeam->value();
    qint32 team = 0;
    for (const TeamEntry& t : gTeams) {
        if (!t.TCode.isEmpty() && t.TCode == code) {
            team = t.Team;
            break;
        }
    }
    if (team == frmAthMt::ExistingTeam) {
        cmdSave[1]->setEnabled(false);
        SSPanel1->setText(SSPanel1->text() + GetLocalText(2190, QStringLiteral(" on the same Team. ")));
        return;
    }
    for (const TeamEntry& t : gTeams) {
        // No entry for the other athlete's team, or team 0, leaves the warning without a team and
        // "Save as is" enabled.
        if (t.Team == frmAthMt::ExistingTeam && t.Team != 0) {
            SSPanel1->setText(SSPanel1->text() + GetLocalText(2191, QStringLiteral(" on Team: ")) + t.TCode);
            return;
        }
    }
}

// All three buttons end in accept(), Continue Editing too, so the caller must read MergeOption and
// not the dialog's result.
void frmMerge::cmdSave_Click(int index)
{
    editor_->MergeOption = index;
    answered_ = true;
    accept();
}

void frmMerge::closeEvent(QCloseEvent* e)
{
    // Closing without an answer counts as Continue Editing; after a button, its answer stands.
    if (!answered_)
        editor_->MergeOption = 2;
    e->accept();
}

} // namespace ks
