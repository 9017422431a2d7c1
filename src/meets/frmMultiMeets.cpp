/*
 * Lists meets with check boxes and hands the ticked keys back through gMultiMeets and the flag
 * HasMulti. The constructor builds the widgets and fills the type combo but reads no meets;
 * showEvent runs the first query, and a user's pick in the combo repeats it. GetMeets fills the
 * list widget and keys_ side by side, so the row number of a tick leads to its meet key through
 * meetOf. cmdConvert_Click turns the ticks into the result, while cmdExit_Click closes and leaves
 * it alone.
 */
#include "meets/frmMultiMeets.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

frmMultiMeets::frmMultiMeets(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Multiple Meet Selection"));
    auto* outer = new QVBoxLayout(this);
    SSPanelInfo = new ui::Panel3D(this, QStringLiteral("SSPanelInfo"));
    SSPanelInfo->setMinimumHeight(60);
    outer->addWidget(SSPanelInfo);
    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel(QStringLiteral("Meet Type:"), this);
    // LoadFormStrings addresses this label as LabelArray with index 0, so the name here and that
    // table row must change together.
    typeLabel->setObjectName(QStringLiteral("LabelArray(0)"));
    typeRow->addWidget(typeLabel);
    CSCboMeetType = new ui::MultiColumnCombo(this, QStringLiteral("CSCboMeetType"));
    typeRow->addWidget(CSCboMeetType, 1);
    outer->addLayout(typeRow);
    lstMeets = new QListWidget(this);
    lstMeets->setObjectName(QStringLiteral("lstMeets"));
    outer->addWidget(lstMeets, 1);
    Label1 = new QLabel(QStringLiteral("A Scroll Bar at the bottom of the list means there are more meets to the right.  Scroll "
                                       "the list to the right to access the remaining meets."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    outer->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdConvert = ui::MakeButton(this, QStringLiteral("cmdConvert"), "Activate Meet Selections");
    cmdExit = ui::MakeButton(this, QStringLiteral("cmdExit"), "&Cancel");
    buttons->addWidget(cmdConvert);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    connect(cmdConvert, &QPushButton::clicked, this, &frmMultiMeets::cmdConvert_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMultiMeets::cmdExit_Click);

    formLoad(QStringLiteral("frmMultiMeets"), true);
    ShowInfo();
    LoadMeetTypeCombo(this);
    // An empty combo gets one blank row, so that index 0 exists for the selection below. GetMeets
    // takes index 0 as no type filter.
    if (CSCboMeetType->count() == 0)
        CSCboMeetType->addRow(QString());
    CSCboMeetType->setListIndex(0);
    // QComboBox emits activated for a user's choice only, so selecting row 0 in code above starts
    // no query.
    connect(CSCboMeetType, qOverload<int>(&QComboBox::activated), this, [this] { GetMeets(); });
}

void frmMultiMeets::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 6342},
        {QStringLiteral("cmdConvert"), -1, P::Caption, 6343},
        {QStringLiteral("cmdExit"), -1, P::Caption, 165},
        {QStringLiteral("Label1"), -1, P::Caption, 926},
        {QStringLiteral("LabelArray"), 0, P::Caption, 272},
    };
    ui::ApplyCaptions(this, table);
}

// The three texts are joined as they come, with no separator added, so each piece has to bring its
// own space at the joint.
void frmMultiMeets::ShowInfo()
{
    // clang-format off
    SSPanelInfo->setCaption(GetLocalText(6349, QStringLiteral("You may select up to 10 meets.  The results for each athlete and event will be "))
                            + GetLocalText(6350, QStringLiteral("be in chronological order from oldest to newest.  This option is normally used to show results for the same meet from"))
                            + GetLocalText(6351, QStringLiteral(" one year to the next (or multiple years).  Used in this way, you can easily compare the athlete's results at the same point in each season.")));
    // clang-format on
}

void frmMultiMeets::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    GetMeets();
}

// Refills the list for the chosen type. The rows are made anew and unticked, so ticks do not
// survive a change of type or another showing of the dialog.
void frmMultiMeets::GetMeets()
{
    lstMeets->clear();
    keys_.clear();
    RunHandledStep(
        [this] {
            // Key 0 is kept out of the list; meetOf uses 0 for a row that has no key.
            QString sql = QStringLiteral("select * from MEET where Meet<>0");
            db::Params params;
            if (CSCboMeetType->listIndex() > 0) {
                sql += QStringLiteral(" and MTYPE=?");
                params.add(db::Variant(CSCboMeetType->value()));
            }
            sql += QStringLiteral(" order by START desc");
            db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
            if (rs.Eof()) {
                // The recordset is closed before the message box, which waits for the user. The
                // list and keys_ stay empty.
                rs.Close();
                ui::MsgBox(GetLocalText(6348, QStringLiteral("No Meets found.")), ui::vbOKOnly, QString(), this);
                return;
            }
            for (; !rs.Eof(); rs.MoveNext()) {
                auto* item = new QListWidgetItem(
                    QLocale().toString(FieldDate(rs.Value(QStringLiteral("START"))), QStringLiteral("dd-MMM-yy"))
                        + QStringLiteral(" ") + rs.Value(QStringLiteral("MNAME")).nzString(),
                    lstMeets);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                // One key goes in for each item, in the same order. Sorting or removing items in
                // the widget alone would pair ticks with the wrong meets.
                keys_.push_back(qint32(rs.Value(QStringLiteral("Meet")).nzLong()));
            }
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("frmMultiMeets.GetMeets")));
}

// With nothing ticked the dialog still closes as accepted, but HasMulti is false and gMultiMeets
// keeps its former content, so a caller has to look at HasMulti first.
void frmMultiMeets::cmdConvert_Click()
{
    int ticked = 0;
    std::vector<qint32> chosen;
    for (int i = 0; i < lstMeets->count(); ++i)
        if (lstMeets->item(i)->checkState() == Qt::Checked) {
            chosen.push_back(meetOf(i));
            ++ticked;
        }
    if (ticked > 0) {
        // Slot 0 holds a filler and the choices start at index 1, in list order. Ticked rows with
        // keys 41 and 17 give {0, 41, 17}.
        gMultiMeets.assign(1, 0);
        gMultiMeets.insert(gMultiMeets.end(), chosen.begin(), chosen.end());
    }
    HasMulti = ticked > 0;
    accept();
}

void frmMultiMeets::cmdExit_Click()
{
    reject();
}

} // namespace ks
