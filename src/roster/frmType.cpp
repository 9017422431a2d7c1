/*
 * Builds a small modal dialog with two lists of the same types and turns one type into the other
 * across the TEAM table. Both buttons arrive at cmdUpdate_Click; OK goes on to UpdateTypes, which
 * refuses equal picks, asks for confirmation and then runs a single UPDATE. The dialog stays open
 * after a refusal, a declined question or a finished update, so another pair can follow; Cancel or
 * a failed update closes it.
 */
#include "roster/frmType.h"

#include "base/LocalText.h"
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

frmType::frmType(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Team Update"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    QGroupBox* frame = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Team Type Update");
    auto* fl = new QGridLayout(frame);
    // The indexes become part of the object names, and LoadFormStrings addresses the labels by 0,
    // 1 and 9, so a changed index has to change in both places.
    const struct {
        int index;
        const char* text;
        int row, col;
    } labels[] = {{0, "From", 0, 1}, {1, "To", 0, 2}, {9, "Team Type", 1, 0}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.text), frame);
        label->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), l.index));
        fl->addWidget(label, l.row, l.col);
    }
    for (int i = 0; i < 2; ++i) {
        CSCboType[size_t(i)] = new ui::MultiColumnCombo(frame, ui::ArrayName(QStringLiteral("CSCboType"), i));
        fl->addWidget(CSCboType[size_t(i)], 1, i + 1);
    }
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdUpdate"), {"OK", "Cancel"}, buttons, [this](int i) { cmdUpdate_Click(i); },
        [this](int i, QPushButton* b) { cmdUpdate[size_t(i)] = b; });
    outer->addLayout(buttons);
    formLoad(QStringLiteral("frmType"));
    LoadFields();
}

void frmType::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 643},
                             {QStringLiteral("cmdUpdate"), 0, P::Caption, 223},
                             {QStringLiteral("cmdUpdate"), 1, P::Caption, 222},
                             {QStringLiteral("lblAth"), 0, P::Caption, 646},
                             {QStringLiteral("lblAth"), 1, P::Caption, 645},
                             {QStringLiteral("lblAth"), 9, P::Caption, 647},
                             {QStringLiteral("SSFrame1"), -1, P::Caption, 644}});
}

void frmType::LoadFields()
{
    // Clearing first keeps a second call from doubling the rows, and index -1 leaves both boxes
    // with nothing picked.
    for (ui::MultiColumnCombo* box : CSCboType) {
        box->clearRows();
        for (int id : {2659, 2900, 2901, 2902, 2903})
            box->addRow(GetLocalText(id));
        box->setColWidths(QStringLiteral("3;15"));
        box->setListIndex(-1);
    }
}

void frmType::UpdateTypes()
{
    const QString from = CSCboType[0]->value().trimmed();
    const QString to = CSCboType[1]->value().trimmed();
    // Two blank values are equal as well and stop here, before the question is asked.
    if (from == to) {
        ui::Beep();
        ui::MsgBox(GetLocalText(1879), ui::vbOKOnly, QString(), this);
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString line = crlf + GetLocalText(2897) + (from.isEmpty() ? GetLocalText(1877) : from) + GetLocalText(2898)
                         + (to.isEmpty() ? GetLocalText(1877) : to) + crlf;
    if (ui::MsgBox(GetLocalText(1887) + crlf + line, ui::vbYesNo | ui::vbCritical, QString(), this) != ui::vbYes)
        return;
    // Appending '' turns a Null TType into an empty string, so a blank From matches teams with
    // Null as well as those with empty text; a plain TType=? would miss the Null ones.
    const std::optional<qint64> changed =
        ExecuteCounted(QStringLiteral("frmType.UpdateTypes"), QStringLiteral("UPDATE TEAM SET TType=? WHERE (TType & '')=?"),
                       {db::Variant(to), db::Variant(from)});
    // Only a missing count means failure; 0 is a count, so an update that matched no team still
    // goes on to the report.
    if (!changed) {
        reject();
        return;
    }
    ui::MsgBox(GetLocalText(1890) + crlf + line + crlf + crlf + crlf + crlf + GetLocalText(2899) + QString::number(*changed),
               ui::vbOKOnly, QString(), this);
}

void frmType::cmdUpdate_Click(int index)
{
    if (index == 1)
        reject();
    else
        UpdateTypes();
}

} // namespace ks
