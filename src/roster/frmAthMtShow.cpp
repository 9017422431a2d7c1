// Showing an athlete in the editor: a new athlete's defaults, an empty form, the athlete's rows
// (adding a missing side row), the team, and the boxes that fill others (the age from the birth
// date, "Mail to" from the names).
#include "roster/frmAthMt.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "roster/frmAthMtBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ks {

// Selects the row for a stored code, or remembers the code in kept when the list has no such row.
// A non-empty kept therefore means the athlete's code is not in the list. An empty or unlisted
// code leaves the combo's selection as it was, so a caller that wants a blank box must reset it
// first, as showContacts does.
void frmAthMt::selectCode(ui::MultiColumnCombo* combo, const QString& code, QString& kept)
{
    kept.clear();
    if (code.isEmpty())
        return;
    // Only the code itself: a longer code that begins with it is another code.
    const int at = combo->findValue(code);
    if (at >= 0)
        combo->setListIndex(at);
    else
        kept = code;
}

// Reads the defaults from the first OPTIONS row and puts them into both address blocks, index 0
// and 1. When OPTIONS has no row, the default members keep their earlier values.
void frmAthMt::SetDefaults()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
    if (!rs.Eof()) {
        defState_ = rs.Value(QStringLiteral("State")).nzString();
        defCountry_ = rs.Value(QStringLiteral("Citizen")).nzString();
        defCity_ = rs.Value(QStringLiteral("DefCity")).nzString();
        defZip_ = rs.Value(QStringLiteral("DefZIP")).nzString();
    }
    rs.Close();
    for (int h = 0; h < 2; ++h) {
        // The kept code is dropped only when trySetValueText reports success; with an empty or
        // refused default it stays.
        if (!defState_.isEmpty() && CSCboState[size_t(h)]->trySetValueText(defState_))
            keptState_[size_t(h)].clear();
        if (!defCountry_.isEmpty() && CSCboCountry[size_t(h)]->trySetValueText(defCountry_))
            keptCountry_[size_t(h)].clear();
        setBoxText(QStringLiteral("txtCity"), h, defCity_);
        setBoxText(QStringLiteral("txtZIP"), h, defZip_);
    }
    for (int k = 0; k < 8; ++k)
        lblCustom[size_t(k)]->setText(cusPrompt_[size_t(k)]);
    // Zero stands for no current athlete.
    gCurrentAthlete = 0;
}

void frmAthMt::ClearForm()
{
    for (QLineEdit* e : {txtLast, txtFirst, txtInit, txtPref, txtReg[0], txtReg[1], txtSex, txtCompNum})
        e->clear();
    for (const AthInfoBox& b : kAthInfoBoxes)
        setBoxText(QString::fromLatin1(b.control), b.index, QString());
    for (int h = 0; h < 2; ++h) {
        // This comes after the loop that blanks the info boxes, so the default city and ZIP are
        // what remains.
        setBoxText(QStringLiteral("txtCity"), h, defCity_);
        setBoxText(QStringLiteral("txtZIP"), h, defZip_);
    }
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)]->setListIndex(0);
        // The kept codes go together with the selection, or a code left from the previous athlete
        // would outlive the cleared box.
        keptGroup_[size_t(i)].clear();
    }
    SSDBirth->clear();
    cmdSibling->setVisible(false);
    // The rows are removed as well as hidden, so siblings listed earlier do not return when the
    // box is shown again.
    CSCboSibling->clearRows();
    CSCboSibling->setVisible(false);
    lblAge->clear();
}

// Puts athlete_, athInfo_ and the joined athleteView_ on one athlete. It returns false, after a
// message, only when the Athlete row is missing; athInfo_, athleteView_ and shown_ are then
// untouched.
bool frmAthMt::positionOn(qint32 id)
{
    athlete_.Seek(QStringLiteral("="), db::Variant(id));
    if (athlete_.NoMatch()) {
        ui::MsgBox(GetLocalText(1422, QStringLiteral("Athlete not found")), ui::vbOKOnly, QString(), this);
        return false;
    }
    athInfo_.Seek(QStringLiteral("="), db::Variant(id));
    // A missing side row is added with nothing but its key, then sought again so that athInfo_
    // stands on it. This must come before the join is opened: an INNER JOIN gives no row for an
    // athlete without AthInfo.
    if (athInfo_.NoMatch()) {
        ui::AddRowWith(athInfo_, {{"Athlete", db::Variant(id)}});
        athInfo_.Seek(QStringLiteral("="), db::Variant(id));
    }
    athleteView_.Close();
    athleteView_ = gDb.OpenRecordset(
        QStringLiteral("SELECT * FROM Athlete INNER JOIN AthInfo ON Athlete.Athlete=AthInfo.Athlete WHERE Athlete.Athlete=")
            + QString::number(id),
        db::dbOpenDynaset);
    shown_ = id;
    return true;
}

// Fills the boxes from the rows that positionOn found, in two handled steps: the athlete's own
// data first, then contacts, parents and custom fields. When a step says not to go on, the dialog
// is rejected, and after the first step the second is not started.
void frmAthMt::LoadFields()
{
    auto step = [](const std::function<void()>& f) {
        return RunHandledStep(f, ReportFailureAs(QStringLiteral("frmAthMt.LoadFields")));
    };
    const db::Recordset& a = athlete_;
    const db::Recordset& info = athInfo_;
    bool goOn = step([&] {
        txtLast->setText(AthMtText(a, "Last"));
        txtFirst->setText(AthMtText(a, "First"));
        txtInit->setText(AthMtText(a, "Initial"));
        txtPref->setText(AthMtText(a, "Pref"));
        // The age counts to today or to the fixed age-up date, as the option says;
        // SSDBirth_LostFocus makes the same choice.
        const QDate on = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
        lblAge->setText(QString::number(AgeOnDate(a.Value(QStringLiteral("Birth")).toQVariant(), QVariant(on))));
        txtSex->setText(AthMtText(a, "Sex"));
        txtReg[0]->setText(AthMtText(a, "ID_NO"));
        txtReg[1]->setText(AthMtText(a, "REG2"));
        txtCompNum->setText(AthMtText(a, "Comp_No"));
        txtRegYear[0]->setText(AthMtText(a, "CURR_YR"));
        txtRegYear[1]->setText(AthMtText(a, "PREV_YR"));
        txtRegYear[2]->setText(AthMtText(a, "REG3"));
        static const char* const groups[3] = {"Group", "SubGr", "Class"};
        for (int i = 0; i < 3; ++i)
            selectCode(CSCboGroup[size_t(i)], AthMtText(a, groups[i]), keptGroup_[size_t(i)]);
        const QDate birth = FieldDate(a.Value(QStringLiteral("Birth")));
        if (birth.isValid())
            SSDBirth->setDate(birth);
        chkInactive->setChecked(a.Value(QStringLiteral("Inactive")).nzBool());
        for (const auto& [box, field] : {std::pair{SSDJoined, "DateClubJoined"}, std::pair{SSDGroupJoined, "DateGroupJoined"}}) {
            const QDate d = FieldDate(a.Value(QString::fromLatin1(field)));
            if (d.isValid())
                box->setDate(d);
            else
                box->clear();
        }
        const QDate reg = FieldDate(info.Value(QStringLiteral("RegDate")));
        if (reg.isValid())
            DateReg->setDate(reg);
        else
            DateReg->clear();
    });
    if (!goOn) {
        reject();
        return;
    }
    goOn = step([&] {
        showContacts(info, false);
        const QString middle = AthMtText(info, "Middle");
        // Runs after the first step has put Initial in this box, so a filled Middle wins: Initial
        // "J" with Middle "James" shows "James".
        if (!middle.isEmpty())
            txtInit->setText(middle);
        const QString p1 = GetLocalText(1401, QStringLiteral("Parent 1 - "));
        const QString p2 = GetLocalText(1402, QStringLiteral("Parent 2 - "));
        // The flag tells parent 1 from parent 2. A first name "Ann" in PrimaryFirst1 gives "Parent
        // 1 - Ann", an empty one plain "Parent 1".
        const std::pair<QLabel*, std::pair<const char*, bool>> heads[4] = {
            {lblParent1, {"PrimaryFirst1", true}},
            {lblParent2, {"PrimaryFirst2", false}},
            {lblParent21, {"SecondaryFirst1", true}},
            {lblParent22, {"SecondaryFirst2", false}},
        };
        for (const auto& [label, what] : heads) {
            const QString name = AthMtText(info, what.first);
            const bool first = what.second;
            label->setText(name.isEmpty()
                               ? GetLocalText(first ? 212 : 213, first ? QStringLiteral("Parent 1") : QStringLiteral("Parent 2"))
                               : (first ? p1 : p2) + name);
        }
        // A custom field without a prompt is neither shown nor written: its box starts empty.
        for (int k = 0; k < 8; ++k) {
            lblCustom[size_t(k)]->setText(cusPrompt_[size_t(k)]);
            txtCustom[size_t(k)]->clear();
            if (!cusPrompt_[size_t(k)].trimmed().isEmpty()) {
                // The fields count from 1, so k = 0 reads CusValue1 and k = 7 reads CusValue8.
                txtCustom[size_t(k)]->setText(info.Value(QStringLiteral("CusValue%1").arg(k + 1)).nzString());
            } else {
                lblCustom[size_t(k)]->setStyleSheet(QStringLiteral("color: black"));
                lblCustom[size_t(k)]->setText(GetLocalText(1403, QStringLiteral("undefined")));
                txtCustom[size_t(k)]->setEnabled(false);
            }
        }
        const bool useMailTo = info.Value(QStringLiteral("UseMailTo")).nzBool();
        const bool useBoth = info.Value(QStringLiteral("UseBoth")).nzBool();
        // Two stored flags become one of three options, and UseBoth outranks UseMailTo: both set
        // gives 2, UseMailTo alone 1, neither 0.
        SSOptUsePrimary->select(useBoth ? 2 : useMailTo ? 1 : 0);
    });
    if (!goOn)
        reject();
}

// Copies the contact boxes from rs. With familyOnly, just the boxes marked family in kAthInfoBoxes
// are written; the states and countries of both address blocks are set either way.
void frmAthMt::showContacts(const db::Recordset& rs, bool familyOnly)
{
    for (const AthInfoBox& b : kAthInfoBoxes)
        if (b.family || !familyOnly)
            setBoxText(QString::fromLatin1(b.control), b.index, AthMtText(rs, b.field));
    for (int h = 0; h < 2; ++h) {
        // Block 0 reads State and Cntry, block 1 reads State2 and Cntry2.
        const QString suffix = h == 0 ? QString() : QStringLiteral("2");
        // Both combos go to row 0 first, because selectCode does not move the selection for an
        // empty or unlisted code and the previous athlete's state would stay.
        CSCboState[size_t(h)]->setListIndex(0);
        CSCboCountry[size_t(h)]->setListIndex(0);
        selectCode(CSCboState[size_t(h)], rs.Value(QStringLiteral("State") + suffix).nzString(), keptState_[size_t(h)]);
        selectCode(CSCboCountry[size_t(h)], rs.Value(QStringLiteral("Cntry") + suffix).nzString(), keptCountry_[size_t(h)]);
    }
}

// Selects the athlete's team in the combo, whose rows run one ahead of gTeams: the team at
// gTeams[2] is row 3.
void frmAthMt::SetTeamListIndexes()
{
    if (athleteView_.IsOpen() && !athleteView_.Eof()) {
        const qint32 team = qint32(ValText(athleteView_.Value(QStringLiteral("Team")).nzString()));
        if (team > 0) {
            for (size_t k = 0; k < gTeams.size(); ++k) {
                if (gTeams[k].Team == team && int(k) + 1 < CSCboTeam->rowCount()) {
                    CSCboTeam->setListIndex(int(k) + 1);
                    CSCboTeam->setFocus();
                }
            }
        }
    }
    // Comes last because a team match above takes the focus to the team box.
    txtLast->setFocus();
}

void frmAthMt::SSDBirth_LostFocus()
{
    if (focusGoesToCancel())
        return;
    QDate birth = SSDBirth->date();
    if (!birth.isValid()) {
        lblAge->clear();
        return;
    }
    // A birth year later than this year is read as the century before: in 2024, 2031 becomes 1931.
    // A later day within the current year is not shifted.
    if (birth.year() > Today().year()) {
        birth = birth.addYears(-100);
        SSDBirth->setDate(birth);
    }
    const QDate on = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
    lblAge->setText(QString::number(AgeOnDate(birth, on)));
}

void frmAthMt::txtLast_LostFocus()
{
    // The sibling search is for new athletes only, and not for focus changes during loading or on
    // the way to Cancel.
    if (ForEdit || loading_ || focusGoesToCancel())
        return;
    GetSibling();
    txtFirst->setFocus();
}

// Proposes "Mail to" only while that box is blank, so a typed text is kept. "Ann", "Bob" and "Lee"
// give "Ann & Bob Lee"; without the second name it is "Ann Lee".
void frmAthMt::txtContactFirst2_LostFocus(int index)
{
    if (!boxText(QStringLiteral("txtMailTo"), index).trimmed().isEmpty())
        return;
    QString to = boxText(QStringLiteral("txtContactFirst1"), index).trimmed();
    const QString second = boxText(QStringLiteral("txtContactFirst2"), index).trimmed();
    if (!second.isEmpty())
        to += QStringLiteral(" & ") + second;
    to += QLatin1Char(' ') + boxText(QStringLiteral("txtContactLast"), index);
    setBoxText(QStringLiteral("txtMailTo"), index, to);
}

} // namespace ks
