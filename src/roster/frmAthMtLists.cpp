// The athlete editor's lists and the texts its options choose: the custom fields' prompts, the
// country and state lists, the registration types and numbers, and a sibling whose family data
// can be copied in.
#include "roster/frmAthMt.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/SystemDatabase.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MultiColumnCombo.h"
#include "roster/frmAthlete.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ks {

// Field numbers start at 1 and the array at 0, so CusPrompt1 goes to cusPrompt_[0]. The trimmed
// prompts also decide what is saved: writeAthInfo leaves the value of a field with an empty prompt
// untouched. With no row in OPTIONS the array stays as it was.
void frmAthMt::GetCustomPrompts()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    if (!rs.Eof())
        for (int i = 0; i < 8; ++i)
            cusPrompt_[size_t(i)] = rs.Value(QStringLiteral("CusPrompt%1").arg(i + 1)).nzString().trimmed();
    rs.Close();
}

// Reads both lists from the system database, which is opened just for this and closed at the end.
// The primary and secondary lists of a kind get the same rows in the same order.
void frmAthMt::LoadCountryStateCombos()
{
    db::Database sys = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)), false, false);
    auto fill = [&sys](const QString& table, const std::array<ui::MultiColumnCombo*, 2>& combos) {
        for (ui::MultiColumnCombo* c : combos) {
            c->clearRows();
            // The part before the semicolon is the code and the part after it the name, so this
            // row has neither. It stands at index 0 and is selected at the end, which means no
            // choice has been made.
            c->addRow(QStringLiteral(";"));
        }
        // An empty table gives lists with the blank row only.
        db::Recordset rs = sys.OpenRecordset(table, db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString row =
                rs.Value(QStringLiteral("Code")).nzString() + QLatin1Char(';') + rs.Value(QStringLiteral("Name")).nzString();
            for (ui::MultiColumnCombo* c : combos)
                c->addRow(row);
        }
        rs.Close();
        for (ui::MultiColumnCombo* c : combos)
            c->setListIndex(0);
    };
    fill(QStringLiteral("Country"), CSCboCountry);
    fill(QStringLiteral("States"), CSCboState);
    sys.Close();
}

void frmAthMt::LoadCustomInfoLabel()
{
    const QString cr(QChar(13));
    lblCustInfo->setText(
        GetLocalText(1397, QStringLiteral("Use these custom fields to save Athlete information "))
        + GetLocalText(1398,
                       QStringLiteral("that is not availble in existing fields.  The Custom Field Names are defined from the "))
        + GetLocalText(1399, QStringLiteral(" Main Menu under Set-up, Athlete Custom Fields.")) + cr + cr
        + GetLocalText(1400, QStringLiteral("     Example - Parent Job: Refreshments")));
}

// The options decide for each number whether it is in use and what it is called. LoadFormStrings
// has entries for the same two captions, so the names from the options last only if this runs
// after it. writeAthlete tests the same two flags, so a hidden number is not overwritten.
void frmAthMt::ShowRegistration()
{
    lblReg[0]->setVisible(gOptUseReg1);
    txtReg[0]->setVisible(gOptUseReg1);
    lblReg[0]->setText(gOptReg1);
    lblReg[1]->setVisible(gOptUseReg2);
    txtReg[1]->setVisible(gOptUseReg2);
    lblReg[1]->setText(gOptReg2);
}

// Row 0 is a heading with an empty code, which cboRegType_Click takes into account. Selecting it
// here does not add anything to the athlete's types, because the click is connected to a signal
// that only the user's choice sends.
void frmAthMt::LoadRegTypeCombo()
{
    RunHandledStep(
        [this] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from ATHREG order by ath_reg"), db::dbOpenSnapshot);
            cboRegType->clearRows();
            cboRegType->addRow(GetLocalText(1425, QStringLiteral(";Reg Types")));
            for (; !rs.Eof(); rs.MoveNext())
                cboRegType->addRow(rs.Value(QStringLiteral("Ath_Reg")).nzString() + GetLocalText(1426, QStringLiteral(";"))
                                   + rs.Value(QStringLiteral("AReg_Name")).nzString());
            rs.Close();
            cboRegType->setListIndex(0);
        },
        ReportFailureAs(QStringLiteral("frmAthMt.LoadRegTypeCombo")));
}

// Adds the chosen code to those already in the box, so several types can be picked one after
// another: "A" followed by a choice of C gives "AC". Index 0 is the heading and adds nothing.
void frmAthMt::cboRegType_Click()
{
    if (cboRegType->listIndex() > 0)
        txtRegYear[2]->setText(txtRegYear[2]->text() + cboRegType->value());
}

// Looks for other athletes with the same last name and an address on file. An athlete being edited
// is looked up by the stored name, a new one by the name typed so far.
void frmAthMt::GetSibling()
{
    RunHandledStep(
        [this] {
            db::Recordset& list = browser_->DataAthlete();
            if (browser_->listEmpty())
                return;
            browser_->toCurrentRow();
            const QString last = ForEdit ? list.Value(QStringLiteral("Last")).nzString() : txtLast->text();
            const qint32 current = qint32(list.Value(QStringLiteral("Athlete")).nzLong());
            // The inner join leaves out athletes without an ATHINFO row, as there would be nothing
            // to copy. The name is passed as a parameter, so an apostrophe in it, as in O'Brien,
            // needs no special treatment.
            db::Recordset rs =
                gDb.OpenRecordset(QStringLiteral("SELECT * FROM ATHLETE INNER JOIN ATHINFO ON ATHLETE.Athlete=ATHINFO.Athlete "
                                                 "WHERE ATHLETE.Last=? AND ATHLETE.Athlete<>? AND ATHINFO.Addr IS NOT NULL"),
                                  db::dbOpenDynaset, 0, db::Params{db::Variant(last), db::Variant(current)});
            if (rs.Eof()) {
                rs.Close();
                return;
            }
            sibling_.Close();
            // The rows stay open in the member after this method ends, because cmdSibling_Click
            // reads the chosen one from them.
            sibling_ = rs;
            cmdSibling->setVisible(true);
            CSCboSibling->setVisible(true);
            CSCboSibling->clearRows();
            // One list row is added for each record, in record order and without a heading, so a
            // list index is also the number of steps from the first record.
            for (sibling_.MoveFirst(); !sibling_.Eof(); sibling_.MoveNext())
                CSCboSibling->addRow(sibling_.Value(QStringLiteral("First")).nzString() + QLatin1Char(';')
                                     + sibling_.Value(QStringLiteral("Addr")).nzString());
            CSCboSibling->setListIndex(0);
        },
        ReportFailureAs(QStringLiteral("frmAthMt.GetSibling")));
}

void frmAthMt::cmdSibling_Click()
{
    RunHandledStep(
        [this] {
            if (!sibling_.IsOpen() || (sibling_.Bof() && sibling_.Eof()))
                return;
            sibling_.MoveFirst();
            // Steps to the record that belongs to the selected row: index 0 stays on the first,
            // index 2 moves twice. If the records run out on the way, nothing is copied.
            for (int i = 0; i < CSCboSibling->listIndex(); ++i) {
                sibling_.MoveNext();
                if (sibling_.Eof())
                    return;
            }
            showContacts(sibling_, true);
        },
        ReportFailureAs(QStringLiteral("frmAthMt.cmdSibling_Click")));
}

} // namespace ks
