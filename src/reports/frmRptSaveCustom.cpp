/*
 * Stores the report options now in gRptSettings as a named CUSTOMRPTS row for one report type. The
 * constructor builds the controls and lists the names already saved for that type, so the user can
 * type a new name or pick one to replace. OK checks the name with NameOK, which leaves it trimmed
 * in name_, and hands it to SaveRow, which looks for a row of that type and name, asks before
 * replacing it and writes in a transaction. A refused replacement or a failed write leaves the
 * dialog open.
 */
#include "reports/frmRptSaveCustom.h"

#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace ks {

// The position in ids is the report type, so the order of the numbers must stay: type 2 gives text
// 7 and type 9, the last, text 2537.
QString MemorizedReportTypeText(int type)
{
    static const int ids[] = {11, 2532, 7, 2533, 2535, 2534, 2536, 933, 932, 2537};
    return type >= 0 && type < int(std::size(ids)) ? GetLocalText(ids[type]) : QString();
}

frmRptSaveCustom::frmRptSaveCustom(QWidget* owner, const QString& index, int rptType)
    : ui::Dialog(owner), RptType(rptType), frmIndex(index)
{
    setWindowTitle(QStringLiteral("Save as Memorized Report"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);
    resize(ui::TwipsToPixelsX(5910), ui::TwipsToPixelsY(3060));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* typeHead = new QLabel(QStringLiteral("Report Type:"), this);
    typeHead->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), 1));
    lblType = new QLabel(MemorizedReportTypeText(RptType), this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->setStyleSheet(QStringLiteral("color: #0000FF"));
    auto* nameHead = new QLabel(QStringLiteral("Memorize Report as"), this);
    nameHead->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), 0));
    cboReports = new QComboBox(this);
    cboReports->setObjectName(QStringLiteral("cboReports"));
    cboReports->setEditable(true);
    // Without NoInsert, pressing Enter in the box would add the typed text to the list although
    // nothing has been saved.
    cboReports->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(typeHead, 0, 0);
    grid->addWidget(lblType, 0, 1);
    grid->addWidget(nameHead, 1, 0);
    grid->addWidget(cboReports, 1, 1);
    outer->addLayout(grid);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottBott"));
    auto* row = new QHBoxLayout(bottom);
    cmdOk = ui::MakeButton(bottom, QStringLiteral("cmdOk"), "OK");
    cmdCancel = ui::MakeButton(bottom, QStringLiteral("cmdCancel"), "&Cancel");
    row->addStretch();
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    row->addStretch();
    outer->addWidget(bottom);
    pnlBottext = ui::MakeInfoPanel(this, QStringLiteral("pnlBottext"));
    outer->addWidget(pnlBottext);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptSaveCustom::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    formLoad(QStringLiteral("frmRptSaveCustom"));
    ks::LayoutOkCancel(this);
    ShowInfo();
    LoadReportCombo();
    ui::CenterOnOwner(this, owner);
}

void frmRptSaveCustom::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // The names and indexes must match the object names given in the constructor.
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 927},
                             {QStringLiteral("cmdCancel"), -1, P::Caption, 165},
                             {QStringLiteral("cmdOk"), -1, P::Caption, 223},
                             {QStringLiteral("lblAth"), 0, P::Caption, 929},
                             {QStringLiteral("lblAth"), 1, P::Caption, 928}});
}

void frmRptSaveCustom::ShowInfo()
{
    const QChar br = QLatin1Char('\n');
    pnlBottext->setText(GetLocalText(2652) + br + GetLocalText(2653) + br + GetLocalText(2654) + br + GetLocalText(2655));
}

void frmRptSaveCustom::LoadReportCombo()
{
    cboReports->clear();
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Name FROM CUSTOMRPTS WHERE Type=? ORDER BY Name"),
                                         db::dbOpenSnapshot, 0, db::Params{RptType});
    for (; !rs.Eof(); rs.MoveNext())
        cboReports->addItem(rs.Value(0).nzString());
    rs.Close();
    // Set after the loop, because Qt puts the first item added to an empty box into its edit field
    // and would replace the name shown here.
    cboReports->setEditText(gRptSettings.Name);
}

bool frmRptSaveCustom::NameOK()
{
    name_ = cboReports->currentText().trimmed();
    if (!name_.isEmpty())
        return true;
    ui::MsgBox(GetLocalText(2657), ui::vbOKOnly, QString(), this);
    return false;
}

void frmRptSaveCustom::cmdOk_Click()
{
    // After the message about an empty name the dialog closes as cancelled, so name_ is never
    // empty further down.
    if (!NameOK()) {
        reject();
        return;
    }
    // The cut comes before the search in SaveRow, so a 34-character name is looked up and stored
    // by the same first 30 characters.
    if (SaveRow(name_.left(30)))
        accept();
}

bool frmRptSaveCustom::SaveRow(const QString& name)
{
    std::optional<QString> failure;
    db::Recordset rs;
    try {
        rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMRPTS"), db::dbOpenDynaset);
        // Names are the same report whatever their case; compared here, never spliced into criteria.
        bool found = false;
        if (!rs.Eof()) {
            // Both parts must match: the same name under another type is a separate row and stays
            // untouched.
            rs.FindFirst([&](const db::Recordset& r) {
                return r.Value(QStringLiteral("Type")).nzLong() == RptType
                       && r.Value(QStringLiteral("Name")).nzString().compare(name, Qt::CaseInsensitive) == 0;
            });
            found = !rs.NoMatch();
        }
        // Asked before the transaction begins, so none is open while the box waits for an answer.
        if (found && ui::MsgBox(GetLocalText(2656), ui::vbYesNo | ui::vbQuestion, QString(), this) != ui::vbYes) {
            rs.Close();
            return false; // open again for another name
        }
        gRptSettings.Team = QString::number(gCurrentTeam);
        db::Transaction transaction(gDb);
        try {
            if (found)
                rs.Edit();
            else
                rs.AddNew();
            StoreReportSettings(rs, name, RptType);
            rs.Update();
        } catch (...) {
            // The row's edit goes before the guard takes the transaction back.
            if (rs.EditMode() != db::dbEditNone)
                rs.CancelUpdate();
            // Passed on to the outer handlers, which keep the description; commit is skipped, so
            // the write does not stay.
            throw;
        }
        transaction.commit();
    } catch (const db::EngineError& e) {
        failure = e.description();
    } catch (const Error& e) {
        failure = e.description();
    }
    // Shown only here, when the inner block has ended and the transaction guard is gone, so no
    // transaction waits on the message box.
    if (failure)
        ui::MsgBox(GetLocalText(2285, "Error: ") + *failure, ui::vbOKOnly, QString(), this);
    rs.Close();
    return !failure;
}

void SaveMemorizedReport(QWidget* owner, const QString& frmIndex, int rptType)
{
    frmRptSaveCustom dialog(owner, frmIndex, rptType);
    ui::ShowModal(dialog);
}

} // namespace ks
