/*
 * Produces two registration reports from one tabbed dialog: counts per team for a registration
 * type, and a list of athletes filtered by date and letter. The first showing loads the type
 * combos, and closes the dialog again if there are no team registration types. Each report empties
 * its own table in the report database, refills it inside a transaction, commits, and only then
 * writes the header and runs the report file. The letters in an athlete's REG3 field link the two:
 * the first report counts them, the second turns them into names through regNames_.
 */
#include "reports/frmRptRegistration.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

#include <vector>

namespace ks {

namespace {

constexpr int kRegNamesWidth = 17;

// Athletes of TEAM counted by CONDITION on their registration fields, with its values.
int CountAthletes(const QString& condition, db::Params params, qint32 team)
{
    // TEAM is added last because its placeholder is the last one in the statement; PARAMS must
    // already hold the values for CONDITION in order. CONDITION is joined by a plain AND, so one
    // that contains OR would need its own parentheses.
    params.add(team);
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Count(Athlete) AS theCount FROM ATHLETE WHERE ") + condition
                                             + QStringLiteral(" AND TEAM=?"),
                                         db::dbOpenSnapshot, 0, params);
    const int n = rs.Eof() ? 0 : int(rs.Value(0).nzLong());
    rs.Close();
    return n;
}

} // namespace

// Spreads an athlete's registration names over one wide field and two short ones. With Club,
// School, Masters, Open and Pro, the first two join to 12 characters. Masters would make 21 and
// goes to prompt1, Open would make 18 and goes to prompt2, and Pro makes exactly 17 and still
// joins reg2. A name that fits nowhere is left out.
RegistrationNames PackRegistrationNames(const QStringList& names)
{
    RegistrationNames r;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (i == 0)
            r.reg2 = name;
        else if (r.reg2.size() + 2 + name.size() <= kRegNamesWidth)
            r.reg2 += QStringLiteral(", ") + name;
        else if (r.prompt1.isEmpty())
            r.prompt1 = name;
        else if (r.prompt2.isEmpty())
            r.prompt2 = name;
    }
    // Only the first name is taken without a width test, so it alone can make this cut shorten
    // reg2. The prompts are not measured above and are cut to 9 characters here.
    r.reg2 = r.reg2.left(kRegNamesWidth);
    r.prompt1 = r.prompt1.left(9);
    r.prompt2 = r.prompt2.left(9);
    return r;
}

// Steps back one two-digit year as text: "07" gives "06", with the leading zero kept because the
// result is compared with PREV_YR. "00" wraps to "99", and text that is not a number does the
// same.
QString PreviousRegistrationYear(const QString& year)
{
    const int value = year.toInt();
    return value == 0 ? QStringLiteral("99") : QStringLiteral("%1").arg(value - 1, 2, 10, QLatin1Char('0'));
}

frmRptRegistration::frmRptRegistration(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptRegistration"));
    setWindowTitle(QStringLiteral("Registration Report"));
    buildControls();
    formLoad(QStringLiteral("frmRptRegistration"));
    // The last two digits of today's year, 2031 giving "31", are the starting proposal;
    // cmdOk_Click replaces ReportYear with what the user typed.
    ReportYear = QString::number(Today().year()).right(2);
    txtYear->setText(ReportYear);
}

void frmRptRegistration::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    vsIndexTabAth = new ui::IndexTabs(this, QStringLiteral("vsIndexTabAth"));
    vsIndexTabAth->setCaptions(QStringLiteral("Team Registration Type|Athlete Registration Type"));
    outer->addWidget(vsIndexTabAth);
    auto* teams = new QGridLayout(vsIndexTabAth->widget(0));
    const ui::GridControl teamRows[] = {
        {ui::kCaption, "LabelArray(1)", "Enter the 2 digit Currrent Year", 0, 0},
        {&txtYear, "txtYear", "", 0, 1, 1, 1, 40},
        {ui::kCaption, "lblTReg(0)", "Team Registration Type:", 1, 0},
        {&cboTeamReg, "cboTeamReg", "", 1, 1, 1, 1, 180},
    };
    ui::MakeControls(this, vsIndexTabAth->widget(0), teams, teamRows);
    txtYear->setMaxLength(2);
    cboTeamReg->setDisplayCol(1);
    auto* athletes = new QGridLayout(vsIndexTabAth->widget(1));
    const ui::GridControl athleteRows[] = {
        {ui::kCaption, "lblTReg(3)", "Registration Type:", 0, 0}, {&cboRegType, "cboRegType", "", 0, 1, 1, 1, 180},
        {ui::kCaption, "lblTReg(1)", "Start Date", 1, 0},         {&DateReg[0], "DateReg(0)", "", 1, 1, 1, 1, 110},
        {ui::kCaption, "lblTReg(2)", "End Date", 2, 0},           {&DateReg[1], "DateReg(1)", "", 2, 1, 1, 1, 110},
    };
    ui::MakeControls(this, vsIndexTabAth->widget(1), athletes, athleteRows);
    cboRegType->setDisplayCol(1);
    for (int page = 0; page < 2; ++page) {
        QWidget* p = vsIndexTabAth->widget(page);
        // The cast relies on both pages having been given a QGridLayout above. Row 3 is free on
        // each of them, as their own controls end at row 1 and row 2.
        auto* grid = static_cast<QGridLayout*>(p->layout());
        QPushButton* ok = ui::MakeButton(p, ui::ArrayName(QStringLiteral("cmdOk"), page), "Create Report");
        QPushButton* cancel = ui::MakeButton(p, ui::ArrayName(QStringLiteral("cmdCancel"), page), "&Cancel");
        // PAGE is captured by value, so each button keeps its own number: 0 starts the team report
        // and 1 the athlete list.
        connect(ok, &QPushButton::clicked, this, [this, page] { cmdOk_Click(page); });
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        grid->addWidget(ok, 3, 0);
        grid->addWidget(cancel, 3, 1);
    }
    for (ui::DateCombo* box : DateReg) {
        // An empty box has no valid date, and RegistrationReportByDate then sets no limit on that
        // side.
        box->clear();
        box->setToolTip(QStringLiteral("For birthdates before 1930, pick off the drop-down calendar"));
    }
    // The progress panel sits below the tabs rather than on a page, so it can be seen whichever
    // page is in front.
    SSPImp = new ui::Panel3D(this, QStringLiteral("SSPImp"));
    SSPImp->setFloodShowPercent(true);
    SSPImp->setMinimumHeight(20);
    SSPImp->setVisible(false);
    outer->addWidget(SSPImp);
}

void frmRptRegistration::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 1144},       {"cmdCancel", 0, P::Caption, 165},   {"cmdCancel", 1, P::Caption, 165},
        {"cmdOk", 0, P::Caption, 702},    {"cmdOk", 1, P::Caption, 702},       {"DateReg", 0, P::ToolTip, 1309},
        {"DateReg", 1, P::ToolTip, 1309}, {"LabelArray", 1, P::Caption, 1145}, {"lblTReg", 0, P::Caption, 355},
        {"lblTReg", 1, P::Caption, 1395}, {"lblTReg", 2, P::Caption, 6409},    {"lblTReg", 3, P::Caption, 6408},
    };
    ui::ApplyCaptions(this, table);
    // The tab captions are one text for both tabs, so they are set apart from the table. Without a
    // local text the captions from buildControls stay.
    const QString tabs = GetLocalText(6407);
    if (!tabs.isEmpty())
        vsIndexTabAth->setCaptions(tabs);
}

void frmRptRegistration::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    if (loaded_)
        return;
    // Set before loading, so that a later show event neither refills the combos nor repeats the
    // message about missing types.
    loaded_ = true;
    bool ready = false;
    RunHandledStep([&] { ready = LoadTRegTypeCombo(); }, ReportFailureOnceAs(QStringLiteral("frmRptRegistration.Form_Activate")));
    if (!ready) {
        // The show event is still being handled here, so the close is queued and runs once control
        // is back in the event loop. READY is false both when no types exist and when loading
        // failed.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    RunHandledStep([this] { LoadRegistrationTypesCombo(); },
                   ReportFailureOnceAs(QStringLiteral("frmRptRegistration.Form_Activate")));
}

// Fills the team type combo and returns false, after a message, when TMREG has no named type. Rows
// have the form "code;name"; the code column gets width 0, and its value is what
// RegistrationReport later uses to select teams.
bool frmRptRegistration::LoadTRegTypeCombo()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from TMREG where trim(treg_name & '') <> '' order by team_reg"),
                                         db::dbOpenSnapshot);
    cboTeamReg->clearRows();
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox(GetLocalText(2651, "You must setup Registration Types under 'Setup/Registration Preferences' before "
                                      "you can run this report."),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        cboTeamReg->addRow(rs.Value(QStringLiteral("TEAM_REG")).nzString() + QLatin1Char(';')
                           + rs.Value(QStringLiteral("TREG_NAME")).nzString());
    rs.Close();
    cboTeamReg->setColWidths(QStringLiteral("0;10"));
    cboTeamReg->setDisplayCol(1);
    // Row 0 exists, since the empty case has returned above.
    cboTeamReg->setListIndex(0);
    return true;
}

// Fills both the letter combo and regNames_, the lookup from letter to name used by
// RegistrationReportByDate. This has to run before that report, or the letters would have no
// names.
void frmRptRegistration::LoadRegistrationTypesCombo()
{
    regNames_.clear();
    cboRegType->clearRows();
    // Row 0 is a heading with an empty key; the date report takes it as no restriction to one
    // letter.
    cboRegType->addRow(GetLocalText(1425, ";Reg Types"));
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from ATHREG order by ath_reg"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString letter = rs.Value(QStringLiteral("ATH_REG")).nzString();
        const QString name = rs.Value(QStringLiteral("AREG_NAME")).nzString();
        // When a letter occurs twice the first name is kept for the lookup, though the combo lists
        // both rows.
        if (!regNames_.contains(letter))
            regNames_.insert(letter, name);
        cboRegType->addRow(letter + QLatin1Char(';') + name);
    }
    rs.Close();
    cboRegType->setDisplayCol(1);
    cboRegType->setListIndex(0);
}

// Builds the seven-character option text for the report header: Y or N for upper case, then six
// blanks or the years. With upper case on, PREVIOUS "30" and ReportYear "31", the result is
// "Y3031" and two blanks, so the length stays seven either way.
QString frmRptRegistration::OptionText(bool withYears, const QString& previous) const
{
    QString text = (gOptRptUCase ? QStringLiteral("Y") : QStringLiteral("N")) + QString(6, QLatin1Char(' '));
    if (withYears)
        text = text.left(1) + previous.left(2) + ReportYear.left(2) + QStringLiteral("  ");
    return text;
}

void frmRptRegistration::cmdOk_Click(int index)
{
    // Only the team report counts by year, so only its button checks the field. ReportYear changes
    // after the check has passed and otherwise keeps its earlier value.
    if (index == 0) {
        const QString year = txtYear->text().trimmed();
        if (!QRegularExpression(QStringLiteral("^\\d\\d$")).match(year).hasMatch()) {
            ui::MsgBox(GetLocalText(2650, "Please enter a 2 digit Current Year."), ui::vbOKOnly, QString(), this);
            txtYear->setFocus();
            return;
        }
        ReportYear = year;
    }
    // A failure goes to the common handler; the form stays usable.
    RunHandledStep([this, index] { index == 0 ? RegistrationReport() : RegistrationReportByDate(); },
                   ReportFailureOnceAs(QStringLiteral("frmRptRegistration.cmdOk_Click")));
    // A report that fails midway does not reach its own line that hides the panel, so it is hidden
    // here as well.
    SSPImp->setVisible(false);
}

// Writes one REGTYPE row per team of the chosen type: the totals for this year and the last, then
// twelve category counts. Each count is a query of its own, so a team costs up to fourteen of
// them.
void frmRptRegistration::RegistrationReport()
{
    const QString title = QStringLiteral("Registration Report for ") + cboTeamReg->currentText();
    // The first twelve named letters are the categories; a slot without one counts nobody.
    std::vector<std::pair<QString, QString>> categories;
    db::Recordset types = gDb.OpenRecordset(
        QStringLiteral("SELECT * FROM ATHREG WHERE TRIM(ATH_REG & '') <> '' ORDER BY ATH_REG"), db::dbOpenSnapshot);
    for (; !types.Eof() && categories.size() < 12; types.MoveNext())
        categories.emplace_back(types.Value(QStringLiteral("ATH_REG")).nzString().trimmed(),
                                types.Value(QStringLiteral("AREG_NAME")).nzString());
    types.Close();
    // Derived here rather than stored, so it follows the ReportYear just confirmed in cmdOk_Click.
    const QString previous = PreviousRegistrationYear(ReportYear);

    db::Recordset teams = gDb.OpenRecordset(QStringLiteral("SELECT * FROM TEAM WHERE TEAM_REG=? ORDER BY TNAME"),
                                            db::dbOpenSnapshot, 0, db::Params{cboTeamReg->value().toInt()});
    // Covers the deletion as well as the new rows, so both take effect with the commit at the end.
    db::Transaction fill(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM REGTYPE"));
    db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("REGTYPE"), db::dbOpenTable);
    if (!teams.Eof()) {
        SSPImp->setFloodPercent(0);
        SSPImp->setVisible(true);
    }
    int done = 0;
    for (; !teams.Eof(); teams.MoveNext()) {
        const qint32 team = teams.Value(QStringLiteral("Team")).nzLong();
        table.AddNew();
        table.SetValue(QStringLiteral("TEAM"), teams.Value(QStringLiteral("TName")).nzString());
        table.SetValue(QStringLiteral("CURRTOTAL"), CountAthletes(QStringLiteral("CURR_YR=?"), {ReportYear}, team));
        table.SetValue(QStringLiteral("PREVTOTAL"), CountAthletes(QStringLiteral("PREV_YR=?"), {previous}, team));
        for (int n = 1; n <= 12; ++n) {
            int total = 0;
            // Slots are numbered from 1 and the vector from 0. With five categories, slots 6 to 12
            // get no CATEGORY text but still a TOTAL of 0.
            if (size_t(n) <= categories.size()) {
                const auto& [letter, name] = categories[size_t(n - 1)];
                table.SetValue(QStringLiteral("CATEGORY%1").arg(n), name.left(6));
                // REG3 can hold several letters. An athlete with "AB" counts under both A and B,
                // so the category totals may add up to more than CURRTOTAL.
                total = CountAthletes(QStringLiteral("instr(REG3, ?) > 0 AND CURR_YR=?"), {letter, ReportYear}, team);
            }
            table.SetValue(QStringLiteral("TOTAL%1").arg(n), total);
        }
        table.Update();
        // The panel shows the number of teams done, held at 99 from the 99th team on; 100 is kept
        // for after the commit.
        SSPImp->setFloodPercent(qMin(99, ++done));
        SSPImp->repaint();
    }
    table.Close();
    teams.Close();
    // Both recordsets are closed and the rows committed before the report runs, so it finds the
    // finished table.
    fill.commit();
    SSPImp->setFloodPercent(100);
    ui::DoEvents();
    SSPImp->setVisible(false);
    WriteReportHeader(title, OptionText(true, previous), QString(), QString(), QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFRegistration.RPT"), {.title = title});
}

// Lists the athletes that have a registration date and at least one letter, ordered by name. Each
// filter in use adds a condition to the query and a matching phrase to the title, so the two must
// be changed together. With no match the table is left empty and the report still runs.
void frmRptRegistration::RegistrationReportByDate()
{
    QString title = QStringLiteral("Registration Report for ") + cboTeamReg->currentText();
    QString sql = QStringLiteral("SELECT * FROM ATHLETE INNER JOIN ATHINFO ON ATHLETE.ATHLETE=ATHINFO.ATHLETE WHERE "
                                 "ISDATE(REGDATE) AND TRIM(REG3 & '') <> '' ");
    db::Params params;
    // The dates are written as literals between # signs in month, day, year order, which Access
    // SQL expects whatever the local date format is. Both limits are inclusive.
    if (DateReg[0]->hasValidDate()) {
        sql += QStringLiteral(" AND REGDATE>=#") + FormatDateMDY(DateReg[0]->date()) + QLatin1Char('#');
        title += GetLocalText(6410, " Start Date: ") + DateReg[0]->text();
    }
    if (DateReg[1]->hasValidDate()) {
        sql += QStringLiteral(" AND REGDATE<=#") + FormatDateMDY(DateReg[1]->date()) + QLatin1Char('#');
        title += GetLocalText(6411, " End Date: ") + DateReg[1]->text();
    }
    if (cboRegType->listIndex() > 0) {
        sql += QStringLiteral(" AND INSTR(REG3, ?)>0");
        // The letter is the only placeholder in the statement, so PARAMS holds one value or none.
        params.add(cboRegType->value());
        title += GetLocalText(6412, " for Reg Type: ") + cboRegType->column(1);
    }
    sql += QStringLiteral(" ORDER BY LAST,FIRST");
    db::Recordset athletes = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    QString options;
    db::Transaction fill(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM RATHINFO"));
    if (!athletes.Eof()) {
        // Set only when there are athletes; otherwise the header gets an empty option text.
        options = OptionText(false, QString());
        SSPImp->setFloodPercent(0);
        SSPImp->setVisible(true);
        db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
        for (; !athletes.Eof(); athletes.MoveNext()) {
            const auto text = [&](const char* field) { return athletes.Value(QLatin1String(field)).nzString(); };
            table.AddNew();
            for (const char* field : {"LAST", "FIRST", "SEX"})
                table.SetValue(QLatin1String(field), text(field));
            table.SetValue(QStringLiteral("RegDate"), athletes.Value(QStringLiteral("RegDate")));
            const db::Variant birth = athletes.Value(QStringLiteral("Birth"));
            table.SetValue(QStringLiteral("BIRTH"), birth);
            table.SetValue(QStringLiteral("NAME"),
                           FormatAthleteName(text("LAST").trimmed(), text("FIRST"), text("INITIAL"), text("PREF")).left(43));
            const QDate born = FieldDate(birth);
            // AGE is the age today, not on the registration date. Without a valid birth date the
            // field is not set.
            if (born.isValid())
                table.SetValue(QStringLiteral("AGE"), AgeOnDate(born, Today()));
            QStringList names;
            // Each character of REG3 is one registration letter, so "AC" yields two names in that
            // order. A letter that regNames_ does not know yields an empty name.
            for (QChar letter : text("REG3").trimmed())
                names << regNames_.value(QString(letter));
            const RegistrationNames packed = PackRegistrationNames(names);
            table.SetValue(QStringLiteral("REG2"), packed.reg2);
            table.SetValue(QStringLiteral("REG1PROMPT"), packed.prompt1);
            table.SetValue(QStringLiteral("REG2PROMPT"), packed.prompt2);
            table.Update();
        }
        table.Close();
        ui::DoEvents();
        SSPImp->setVisible(false);
    }
    athletes.Close();
    fill.commit();
    WriteReportHeader(title, options, QString(), QString(), QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFAthRegistration.rpt"), {.title = title});
}

} // namespace ks
