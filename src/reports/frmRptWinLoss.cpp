/*
 * Turns the choices made in a dialog into a printed report. The constructor creates the controls
 * first, because the signal connections and the later loading steps rely on them. OK leads through
 * cmdOk_Click to MeetReport, which grows a SQL query and the report title side by side, copies the
 * matching meets from gDb into MEET in gRptDb, and then runs the report. The copy is emptied and
 * refilled in one transaction, committed before the report starts.
 */
#include "reports/frmRptWinLoss.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reports/ReportButtons.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// These values are both the button positions in optMenWomen and the indexes into placeFields in
// MeetReport, so all three must keep the same order.
enum { wlTotal = 0, wlMen = 1, wlWomen = 2 };

// Hands back the box and, through layout, the layout installed in it. Callers that pass grid as
// true cast the result to QGridLayout, so the flag and the cast have to agree.
QGroupBox* Frame(QWidget* parent, const char* name, const char* title, QLayout** layout, bool grid)
{
    QGroupBox* box = ui::MakeFrame(parent, QString::fromLatin1(name), title);
    if (grid)
        *layout = new QGridLayout(box);
    else
        *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(6, 2, 6, 2);
    return box;
}

} // namespace

frmRptWinLoss::frmRptWinLoss(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptWinLoss"));
    setWindowTitle(QStringLiteral("Meet Win/Loss Report"));
    buildControls();
    connect(chkSince, &QCheckBox::clicked, this, &frmRptWinLoss::chkSince_Click);
    connect(chkUntil, &QCheckBox::clicked, this, &frmRptWinLoss::chkUntil_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptWinLoss::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    formLoad(QStringLiteral("frmRptWinLoss"));
    LoadMeetTypeCombo(this);
    LoadMeetKindCombo(this);
}

void frmRptWinLoss::Show(QWidget* owner)
{
    frmRptWinLoss form(owner);
    ui::ShowModal(form);
}

void frmRptWinLoss::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    QLayout* l = nullptr;
    SSFrame1 = Frame(this, "SSFrame1", "Date Filters", &l, true);
    const ui::GridControl dates[] = {
        {&chkSince, "chkSince", "Meets Since", 0, 0},
        {&SSDateSince, "SSDateSince", "", 0, 1, 1, 1, 110},
        {&chkUntil, "chkUntil", "Meets Until", 1, 0},
        {&SSDateUntil, "SSDateUntil", "", 1, 1, 1, 1, 110},
    };
    ui::MakeControls(this, SSFrame1, static_cast<QGridLayout*>(l), dates);
    top->addWidget(SSFrame1);
    SSFrame2 = Frame(this, "SSFrame2", "Meet Filters", &l, true);
    const ui::GridControl meets[] = {
        {ui::kCaption, "LabelArray(0)", "Meet Type:", 0, 0},         {&CSCboMeetType, "CSCboMeetType", "", 0, 1, 1, 3, 150},
        {ui::kCaption, "LabelArray(1)", "Meet Kind:", 1, 0},         {&CScboMeetKind, "CScboMeetKind", "", 1, 1, 1, 3, 150},
        {&optInOut, "optInOut", "All|Outdoors|Indoors", 2, 0, 1, 4},
    };
    ui::MakeControls(this, SSFrame2, static_cast<QGridLayout*>(l), meets);
    top->addWidget(SSFrame2);
    auto* lower = new QHBoxLayout;
    outer->addLayout(lower);
    SSFOptions = Frame(this, "SSFOptions", "Team Finish Options", &l, false);
    optMenWomen =
        ui::MakeOptions(this, QStringLiteral("optMenWomen"), {"Total Team Finish", "Men's Finish", "Women's Finish"}, l);
    lower->addWidget(SSFOptions);
    SSFSortBy = Frame(this, "SSFSortBy", "Sort by", &l, false);
    optSort = ui::MakeOptions(this, QStringLiteral("optSort"), {"Meet Name", "Start Date Descending", "Start Date Ascending"}, l);
    lower->addWidget(SSFSortBy);
    SSPProgress = new ui::Panel3D(this);
    SSPProgress->setObjectName(QStringLiteral("SSPProgress"));
    SSPProgress->setFloodShowPercent(true);
    SSPProgress->setMinimumHeight(20);
    SSPProgress->setVisible(false);
    outer->addWidget(SSPProgress);
    AddReportButtons(this, outer, cmdOk, cmdCancel);

    SSDateSince->clear();
    SSDateUntil->clear();
    SSDateSince->setEnabled(false);
    SSDateUntil->setEnabled(false);
    optInOut->select(0);
    optMenWomen->select(wlTotal);
    optSort->select(1);
}

void frmRptWinLoss::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // An index of -1 marks a control that is not part of an array; other entries name one member,
    // such as optSort 2 for ascending dates. Text 6303 also opens the report title in MeetReport.
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 6303},           {"SSFrame1", -1, P::Caption, 1016},   {"chkSince", -1, P::Caption, 1017},
        {"chkUntil", -1, P::Caption, 1018},   {"SSFrame2", -1, P::Caption, 1015},   {"LabelArray", 0, P::Caption, 272},
        {"LabelArray", 1, P::Caption, 273},   {"optInOut", 0, P::Caption, 262},     {"optInOut", 1, P::Caption, 260},
        {"optInOut", 2, P::Caption, 261},     {"SSFOptions", -1, P::Caption, 6310}, {"optMenWomen", 0, P::Caption, 6311},
        {"optMenWomen", 1, P::Caption, 6312}, {"optMenWomen", 2, P::Caption, 6313}, {"SSFSortBy", -1, P::Caption, 722},
        {"optSort", 0, P::Caption, 1019},     {"optSort", 1, P::Caption, 1020},     {"optSort", 2, P::Caption, 1021},
        {"cmdOk", -1, P::Caption, 702},       {"cmdCancel", -1, P::Caption, 165},
    };
    ui::ApplyCaptions(this, table);
}

void frmRptWinLoss::chkSince_Click()
{
    // Nothing is cleared here; MeetReport tests the check box too, so a date left in a disabled
    // box does not filter.
    SSDateSince->setEnabled(chkSince->isChecked());
}

void frmRptWinLoss::chkUntil_Click()
{
    SSDateUntil->setEnabled(chkUntil->isChecked());
}

void frmRptWinLoss::cmdOk_Click()
{
    const int sort = qMax(0, optSort->value());
    // A database failure is reported and leaves the dialog as it was, ready for another try.
    RunHandledStep([&] { MeetReport(sort); }, ReportFailureOnceAs(QStringLiteral("frmRptWinLoss.MeetReport")));
    // MeetReport hides the bar itself before the report runs, but a failure during the copy skips
    // that line, so it is hidden here as well.
    SSPProgress->setVisible(false);
}

void frmRptWinLoss::MeetReport(int sortIndex)
{
    const int finish = qMax(0, optMenWomen->value());
    QString title = GetLocalText(6303, "Meet Win/Loss Report");
    if (finish == wlMen)
        title += GetLocalText(6301, " for Men Only");
    else if (finish == wlWomen)
        title += GetLocalText(6302, " for Women Only");
    title += GetLocalText(2506, " (by ");
    title += sortIndex == 0   ? GetLocalText(2507, "Name)")
             : sortIndex == 1 ? GetLocalText(2629, "Date Descending)")
                              : GetLocalText(2631, "Date Ascending)");

    QString sql = QStringLiteral("Select * from Meet where meet>0");
    // Parameters are matched to the question marks by position, so a condition that adds a mark
    // has to add its value at the same point. With both combos set, the type comes first and the
    // kind second.
    db::Params params;
    // A ticked box without a valid date adds neither a condition nor title text. The date enters
    // the SQL as a literal between # signs, while the title shows it as the control displays it.
    if (chkSince->isChecked() && SSDateSince->hasValidDate()) {
        sql += QStringLiteral(" AND START>=#") + FormatDateMDY(SSDateSince->date()) + QLatin1Char('#');
        title += GetLocalText(2633, "  Since: ") + SSDateSince->text();
    }
    if (chkUntil->isChecked() && SSDateUntil->hasValidDate()) {
        sql += QStringLiteral(" AND START<=#") + FormatDateMDY(SSDateUntil->date()) + QLatin1Char('#');
        title += GetLocalText(2634, "  Until: ") + SSDateUntil->text();
    }
    if (CSCboMeetType->listIndex() > 0) {
        sql += QStringLiteral(" AND MTYPE=?");
        params.add(CSCboMeetType->value());
        title += GetLocalText(2635, "  Meet Type: ") + CSCboMeetType->value();
    }
    if (CScboMeetKind->listIndex() > 0) {
        sql += QStringLiteral(" AND MEET_KIND=?");
        // Only the first character of the kind is compared with the field, while the title shows
        // the whole text.
        params.add(CScboMeetKind->value().left(1));
        title += GetLocalText(2636, "  Meet Kind: ") + CScboMeetKind->value();
    }
    if (optInOut->value() == 1)
        sql += QStringLiteral(" AND OUT_DOOR='O'");
    else if (optInOut->value() == 2)
        sql += QStringLiteral(" AND OUT_DOOR='I'");
    // finish picks the column: 2, for example, requires MEET_PLACE_WOMEN above 0. Meets with a
    // null place are dropped too, since a null never satisfies the comparison.
    static const char* const placeFields[] = {"MEET_PLACE", "MEET_PLACE_MEN", "MEET_PLACE_WOMEN"};
    const QString placeField = QLatin1String(placeFields[finish]);
    sql += QStringLiteral(" AND (") + placeField + QStringLiteral(">0) AND TEAMS_IN>0");
    static const char* const orders[] = {" ORDER BY  MName", " ORDER BY  Start Desc", " ORDER BY  Start"};
    // Clamped so that an unexpected value still indexes the array: 5 would give 2, ascending start
    // date.
    sql += QLatin1String(orders[qBound(0, sortIndex, 2)]);

    db::Recordset meets = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    // Returning here, before the transaction, keeps the report copy of the last run.
    if (meets.Eof()) {
        meets.Close();
        ui::MsgBox(GetLocalText(2637, "No Meets for current selection criteria."), ui::vbOKOnly);
        return;
    }
    const QMap<QString, QString> typeNames = MeetTypeNames();
    // The rows are counted by walking the whole set, because the progress percentage needs the
    // total beforehand. The empty case has already returned, so total is at least 1 when it is
    // used as a divisor.
    int total = 0;
    for (; !meets.Eof(); meets.MoveNext())
        ++total;
    // Counting left the set at its end; without going back to the first row the copy loop would
    // write nothing.
    meets.MoveFirst();
    SSPProgress->setFloodPercent(0);
    SSPProgress->setVisible(true);
    ui::BusyCursor busy;

    // All or nothing: a failure leaves the copy of the last run.
    db::Transaction transaction(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM MEET"));
    db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    int written = 0;
    for (; !meets.Eof(); meets.MoveNext()) {
        copy.AddNew();
        copy.SetValue(QStringLiteral("MNAME"), meets.Value(QStringLiteral("MNAME")).nzString());
        for (const char* field : {"START", "END", "AGEUP", "SINCE", "OUT_DOOR"})
            copy.SetValue(QLatin1String(field), meets.Value(QLatin1String(field)));
        copy.SetValue(QStringLiteral("LOCATION"), meets.Value(QStringLiteral("LOCATION")).nzString());
        // Whichever place column was chosen is stored as MEET_PLACE, so the copy has one layout
        // for all three finishes. A 3 from MEET_PLACE_WOMEN arrives there as 3.
        copy.SetValue(QStringLiteral("MEET_PLACE"), qRound(meets.Value(placeField).nzDouble()));
        copy.SetValue(QStringLiteral("TEAMS_IN"), qRound(meets.Value(QStringLiteral("TEAMS_IN")).nzDouble()));
        const QString type = meets.Value(QStringLiteral("MTYPE")).nzString().trimmed();
        // The stored code is replaced by its name, cut to 25 characters. An empty or unknown code
        // leaves MTYPE unset in the new row.
        if (!type.isEmpty() && typeNames.contains(type))
            copy.SetValue(QStringLiteral("MTYPE"), typeNames.value(type).left(25));
        copy.SetValue(QStringLiteral("MEET_KIND"), MeetKindWord(meets.Value(QStringLiteral("MEET_KIND")).nzString()));
        copy.Update();
        // The count is scaled before the integer division: the first of 3 meets gives 1 * 100 / 3
        // = 33, the last gives 100. Dividing first would show 0 until the end.
        SSPProgress->setFloodPercent(++written * 100 / total);
    }
    copy.Close();
    meets.Close();
    // Committed before RunReport, so that the report finds the finished rows.
    transaction.commit();

    WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
    SSPProgress->setVisible(false);
    ui::DoEvents();
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFMeetWinLoss.RPT"), {.title = title});
}

} // namespace ks
