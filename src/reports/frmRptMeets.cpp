/*
 * Turns the dialog's filters into one query on the Meet table of gDb, copies the rows found into
 * the MEET table of gRptDb and runs a report file from the program folder. The Create Report
 * button leads through cmdOk_Click to MeetReport, which extends the SQL, its parameters and the
 * title together, filter by filter. The query is tested for rows before the old list is deleted,
 * and the new list is committed before the report starts.
 */
#include "reports/frmRptMeets.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ks {

namespace {

// Copies one meet row into the report's MEET table.
void CopyMeetRow(db::Recordset& meets, db::Recordset& copy, const QMap<QString, QString>& typeNames, bool remarks)
{
    copy.AddNew();
    for (const char* field : {"MName", "Start", "End", "AgeUp", "Since", "Out_Door", "Location", "IndCharge", "RelCharge",
                              "Surcharge", "MaxRunEnt", "MaxFldEnt", "MaxEnt"})
        copy.SetValue(QLatin1String(field), meets.Value(QLatin1String(field)));
    if (remarks)
        copy.SetValue(QStringLiteral("Remarks"), meets.Value(QStringLiteral("Remarks")));
    // The code is trimmed because it is the key into typeNames; a blank or unlisted code leaves
    // MType unassigned in the copy, so the raw code is not carried over.
    const QString type = meets.Value(QStringLiteral("MType")).nzString().trimmed();
    if (!type.isEmpty() && typeNames.contains(type))
        copy.SetValue(QStringLiteral("MType"), typeNames.value(type));
    copy.SetValue(QStringLiteral("Meet_Kind"), MeetKindWord(meets.Value(QStringLiteral("Meet_Kind")).nzString()));
    copy.Update();
}

} // namespace

frmRptMeets::frmRptMeets(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Meet Reports"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    QGroupBox* dates = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Date Filters");
    auto* dl = new QGridLayout(dates);
    chkSince = ui::MakeCheck(dates, "chkSince", "Meets Since");
    SSDateSince = new ui::DateCombo(dates, QStringLiteral("SSDateSince"));
    chkUntil = ui::MakeCheck(dates, "chkUntil", "Meets Until");
    SSDateUntil = new ui::DateCombo(dates, QStringLiteral("SSDateUntil"));
    dl->addWidget(chkSince, 0, 0);
    dl->addWidget(SSDateSince, 0, 1);
    dl->addWidget(chkUntil, 1, 0);
    dl->addWidget(SSDateUntil, 1, 1);
    // The tick boxes start clear and toggled fires only on a change, so the matching disabled
    // state has to be set here once.
    SSDateSince->setEnabled(false);
    SSDateUntil->setEnabled(false);
    connect(chkSince, &QCheckBox::toggled, SSDateSince, &QWidget::setEnabled);
    connect(chkUntil, &QCheckBox::toggled, SSDateUntil, &QWidget::setEnabled);
    outer->addWidget(dates);

    QGroupBox* filters = ui::MakeFrame(this, QStringLiteral("SSFrame2"), "Meet Filters");
    auto* fl = new QGridLayout(filters);
    auto* typeLabel = new QLabel(QStringLiteral("Meet Type:"), filters);
    typeLabel->setObjectName(QStringLiteral("LabelArray(0)"));
    auto* kindLabel = new QLabel(QStringLiteral("Meet Kind:"), filters);
    kindLabel->setObjectName(QStringLiteral("LabelArray(1)"));
    CSCboMeetType = new ui::MultiColumnCombo(filters, QStringLiteral("CSCboMeetType"));
    CScboMeetKind = new ui::MultiColumnCombo(filters, QStringLiteral("CScboMeetKind"));
    fl->addWidget(typeLabel, 0, 0);
    fl->addWidget(CSCboMeetType, 0, 1);
    fl->addWidget(kindLabel, 1, 0);
    fl->addWidget(CScboMeetKind, 1, 1);
    auto* venue = new QHBoxLayout;
    optInOut = ui::MakeOptions(this, QStringLiteral("optInOut"), {"All", "Outdoors", "Indoors"}, venue);
    fl->addLayout(venue, 2, 0, 1, 2);
    ui::ShowOption(optInOut, 0);
    outer->addWidget(filters);

    QGroupBox* order = ui::MakeFrame(this, QStringLiteral("SSFSortBy"), "Sort by");
    auto* ol = new QVBoxLayout(order);
    optSort =
        ui::MakeOptions(this, QStringLiteral("optSort"), {"Meet Name", "Start Date Descending", "Start Date Ascending"}, ol);
    ui::ShowOption(optSort, 1);
    outer->addWidget(order);

    chkRemarks = ui::MakeCheck(this, "chkRemarks", "Include Remarks");
    outer->addWidget(chkRemarks);
    SSPProgress = new ui::Panel3D(this, QStringLiteral("SSPProgress"));
    SSPProgress->setFloodShowPercent(true);
    SSPProgress->setMinimumHeight(18);
    SSPProgress->setVisible(false);
    outer->addWidget(SSPProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = ui::MakeButton(this, QStringLiteral("cmdOk"), "Create Report");
    cmdCancel = ui::MakeButton(this, QStringLiteral("cmdCancel"), "&Cancel");
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    resize(420, 440);

    formLoad(QStringLiteral("frmRptMeets"));
    LoadMeetTypeCombo(this);
    LoadMeetKindCombo(this);
    // Row 0 stands for no filter in both lists, since MeetReport adds a condition only for rows
    // above 0.
    CSCboMeetType->setCurrentIndex(0);
    CScboMeetKind->setCurrentIndex(0);
}

void frmRptMeets::Show(QWidget* owner)
{
    frmRptMeets form(owner);
    ui::ShowModal(form);
}

void frmRptMeets::cmdOk_Click()
{
    const int choice = optSort->value();
    // Whatever is neither 0 nor 1 becomes 2, which keeps the argument inside the three-entry
    // arrays MeetReport indexes with it.
    MeetReport(choice == 0 ? 0 : choice == 1 ? 1 : 2);
}

void frmRptMeets::MeetReport(int sort)
{
    // orders and parts are both indexed by sort, so their entries must stay in the order of the
    // optSort buttons and sort must be 0 to 2. Sort 1, for example, orders by "Start Desc" and,
    // with the English texts, titles the report "Meets (by Date Descending)".
    static const char* const orders[3] = {"MName", "Start Desc", "Start"};
    const QString parts[3] = {GetLocalText(2507, "Name)"), GetLocalText(2629, "Date Descending)"),
                              GetLocalText(2631, "Date Ascending)")};
    QString title = GetLocalText(1096, "Meets") + GetLocalText(2506, " (by ") + parts[sort];
    // The condition on meet keeps out ids of zero or less and gives the filters below a WHERE
    // clause to extend with AND.
    QString sql = QStringLiteral("Select * from Meet where meet>0");
    db::Params params;
    // A ticked box without a date adds no limit. Each placeholder is appended together with its
    // parameter, because the values are bound by position.
    if (chkSince->isChecked() && SSDateSince->isDate()) {
        sql += QStringLiteral(" AND START>=?");
        params.add(db::Variant(SSDateSince->date()));
        title += GetLocalText(2633, "  Since: ") + SSDateSince->text();
    }
    // Both limits compare the start date, so a meet that begins by the until date is listed even
    // when it ends later.
    if (chkUntil->isChecked() && SSDateUntil->isDate()) {
        sql += QStringLiteral(" AND START<=?");
        params.add(db::Variant(SSDateUntil->date()));
        title += GetLocalText(2634, "  Until: ") + SSDateUntil->text();
    }
    if (CSCboMeetType->currentIndex() > 0) {
        sql += QStringLiteral(" AND MTYPE=?");
        params.add(db::Variant(CSCboMeetType->column(0)));
        title += GetLocalText(2635, "  Meet Type: ") + CSCboMeetType->column(0);
    }
    if (const int kind = CScboMeetKind->currentIndex(); kind > 0) {
        static const char* const kinds[3] = {"T", "C", "R"};
        sql += QStringLiteral(" AND MEET_KIND=?");
        // Rows 1, 2 and 3 give T, C and R: row 2 becomes index (2 - 1) % 3 = 1, which is C. The
        // remainder keeps the index inside the array.
        params.add(db::Variant(QString::fromLatin1(kinds[(kind - 1) % 3])));
        title += GetLocalText(2636, "  Meet Kind: ") + CScboMeetKind->currentText();
    }
    if (optInOut->value() == 1)
        sql += QStringLiteral(" AND OUT_DOOR='O'");
    else if (optInOut->value() == 2)
        sql += QStringLiteral(" AND OUT_DOOR='I'");
    // A sort column cannot be a bound parameter, so it is taken from the fixed array and never
    // from typed text.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(orders[sort]);

    db::Recordset meets = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    // Leaving here, before anything is deleted, keeps the last run's MEET rows when no meet
    // matches.
    if (meets.Eof()) {
        meets.Close();
        ui::MsgBox(GetLocalText(2637, "No Meets for current selection criteria."), ui::vbOKOnly, QString(), this);
        return;
    }
    const QMap<QString, QString> typeNames = MeetTypeNames();
    // By the DAO rule RecordCount is complete only after the last row was reached, hence the trip
    // to the end and back. The minimum of 1 keeps the percentage below from dividing by zero.
    meets.MoveLast();
    const int count = std::max(1, int(meets.RecordCount()));
    meets.MoveFirst();
    {
        ui::BusyCursor busy;
        SSPProgress->setFloodPercent(0);
        SSPProgress->setVisible(true);
        // All or nothing: a failure leaves the last run's list.
        db::Transaction transaction(gRptDb);
        gRptDb.Execute(QStringLiteral("DELETE * FROM MEET"));
        db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
        // Counting from 1 lets the last row reach 100 percent: with 40 meets, row 10 shows 10 *
        // 100 / 40 = 25.
        for (int done = 1; !meets.Eof(); meets.MoveNext(), ++done) {
            CopyMeetRow(meets, copy, typeNames, chkRemarks->isChecked());
            SSPProgress->setFloodPercent(done * 100 / count);
        }
        copy.Close();
        // Without this commit the deletion and the copied rows would be undone when the
        // transaction object goes out of scope.
        transaction.commit();
        meets.Close();
        WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
        SSPProgress->setVisible(false);
    }
    ui::DoEvents();
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFMeet.RPT"), {.title = title});
}

void frmRptMeets::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    const auto c = ui::CaptionOf;
    // An entry with an index belongs to a control named with it in brackets: LabelArray with 1 is
    // the label the constructor named LabelArray(1). Entries with -1 have no index.
    static const std::vector<ui::CaptionItem> table = {
        // clang-format off
        {QString(), -1, P::Caption, 1014}, c("chkRemarks", -1, 1022), c("chkSince", -1, 1017),
        c("chkUntil", -1, 1018),           c("cmdCancel", -1, 165),   c("cmdOk", -1, 702),
        c("LabelArray", 0, 272),           c("LabelArray", 1, 273),   c("optInOut", 0, 262),
        c("optInOut", 1, 260),             c("optInOut", 2, 261),     c("optSort", 0, 1019),
        c("optSort", 1, 1020),             c("optSort", 2, 1021),     c("SSFrame1", -1, 1016),
        c("SSFrame2", -1, 1015),           c("SSFSortBy", -1, 722),
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
