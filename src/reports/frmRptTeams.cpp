/*
 * Prints either a team report with athlete counts and coaches or, with forLabels set, team mailing
 * labels. The opener must set forLabels between construction and display, since the first show
 * arranges the dialog by it. OK calls TeamReport, which reads the filtered teams from gDb, fills
 * emptied work tables in gRptDb, writes totals and header and then runs the report template. The
 * report branch also stores the athlete counts back into TEAM of gDb, unless the user may only
 * print reports. The free functions convert one team into one row of a work table.
 */
#include "reports/frmRptTeams.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/PasswordFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reports/LabelTemplateName.h"
#include "reports/ReportButtons.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace ks {

namespace {

// These values are the positions of the captions given to MakeOptions for optSort, so both orders
// must change together.
enum { sortByName = 0, sortByCode = 1 };

// The athlete count of each team: all athletes, or only the active ones.
QHash<qint32, qint32> AthleteCounts(bool withInactive)
{
    // A team without athletes gets no entry, and the caller's counts.value then yields 0. With 3
    // athletes marked active, 1 with no mark and 2 inactive, a team counts 4, or 6 when inactive
    // ones are included.
    QHash<qint32, qint32> counts;
    QString sql = QStringLiteral("SELECT TEAM, Count(ATHLETE) AS Aths FROM ATHLETE");
    // A comparison with NULL is never true in SQL, so the second test is needed to keep athletes
    // whose INACTIVE was not filled in.
    if (!withInactive)
        sql += QStringLiteral(" WHERE (INACTIVE=False OR INACTIVE IS NULL)");
    sql += QStringLiteral(" GROUP BY TEAM");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        counts.insert(rs.Value(0).nzLong(), rs.Value(1).nzLong());
    rs.Close();
    return counts;
}

// The field of TEAM joined to an empty text, cut to WIDTH when one is given.
QString TeamText(db::Recordset& team, const char* field, int width = 0)
{
    const QString text = team.Value(QLatin1String(field)).nzString();
    return width > 0 ? text.left(width) : text;
}

void CopyTeamRow(db::Recordset& team, db::Recordset& copy, qint32 athletes)
{
    // Names, street and city go through the report's case functions, while codes, phone numbers
    // and mail addresses are copied as they stand.
    copy.AddNew();
    copy.SetValue(QStringLiteral("Team"), team.Value(QStringLiteral("Team")).nzLong());
    copy.SetValue(QStringLiteral("TCode"), TeamText(team, "TCode"));
    copy.SetValue(QStringLiteral("TName"), ReportNameCase(TeamText(team, "TName")));
    for (const char* field : {"Short", "MailTo", "TAddr", "TCity"})
        copy.SetValue(QLatin1String(field), ReportCase(TeamText(team, field)));
    for (const char* field : {"TState", "TZip", "TCntry", "Day", "Eve", "Fax", "TType", "EMail", "Contact", "Region"})
        copy.SetValue(QLatin1String(field), TeamText(team, field));
    // Taken from the argument, because the team row comes from a snapshot opened before NumAth was
    // updated.
    copy.SetValue(QStringLiteral("NumAth"), athletes);
    copy.Update();
}

// One label per team; each text is cut to its label field rather than refused.
void AddTeamLabel(db::Recordset& team, db::Recordset& labels)
{
    labels.AddNew();
    // The label's MAILTO line carries the team name, and the team's own MailTo moves down to ADDR,
    // so the equal names do not correspond.
    labels.SetValue(QStringLiteral("MAILTO"), ReportNameCase(TeamText(team, "TName")).left(40));
    labels.SetValue(QStringLiteral("ADDR"), ReportCase(TeamText(team, "MailTo")).left(30));
    labels.SetValue(QStringLiteral("SECADDR"), ReportCase(TeamText(team, "TAddr")).left(30));
    // The parts are trimmed before joining so that stray blanks do not end up inside the line, and
    // the limit of 46 applies to the joined text.
    labels.SetValue(QStringLiteral("CITYSTZIP"),
                    FormatCityStateZip(TeamText(team, "TCity").trimmed(), TeamText(team, "TState").trimmed(),
                                       TeamText(team, "TZip").trimmed())
                        .left(46));
    labels.SetValue(QStringLiteral("CNTRY"), TeamText(team, "TCntry", 20));
    labels.Update();
}

} // namespace

frmRptTeams::frmRptTeams(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptTeams"));
    setWindowTitle(QStringLiteral("Team Report"));
    buildControls();
    connect(cmdOk, &QPushButton::clicked, this, &frmRptTeams::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(chkCoaches, &QCheckBox::clicked, this, &frmRptTeams::chkCoaches_Click);
    connect(CSCboTeam, &QComboBox::activated, this, &frmRptTeams::CSCboTeam_Click);
    connect(CSCboType, &QComboBox::activated, this, &frmRptTeams::CSCboType_Click);
    formLoad(QStringLiteral("frmRptTeams"));
    // The list is loaded as a handled step so that a failure is reported and the constructor still
    // finishes the other controls.
    RunHandledStep(
        [this] {
            if (gTeamCount > 0)
                LoadTeamCombo(this, 0);
        },
        ReportFailureOnceAs(QStringLiteral("frmRptTeams.Form_Load")));
    // The rows hold a code and a text; the blank first row stands for no type filter, as does
    // having no row selected.
    CSCboType->addRow(QStringLiteral(";"));
    CSCboType->addRow(GetLocalText(2659, "AGE;Age Group"));
    CSCboType->addRow(GetLocalText(2660, "SCH;School"));
    CSCboType->setListIndex(-1);
    // The label buttons are numbered 0, 1, 3, 5 and 6. If gOptLabelType selects none of them,
    // button 1, the 3 x 10 sheet, is used, so that some sheet is chosen.
    ui::ShowOption(SSOLabels, gOptLabelType);
    if (SSOLabels->value() < 0)
        ui::ShowOption(SSOLabels, 1);
}

void frmRptTeams::Show(QWidget* owner)
{
    frmRptTeams form(owner);
    ui::ShowModal(form);
}

void frmRptTeams::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    SSFFilters = ui::MakeFrame(this, QStringLiteral("SSFFilters"), "Report Filters");
    auto* filters = new QGridLayout(SSFFilters);
    const ui::GridControl filterRows[] = {
        {ui::kCaption, "LabelArray(0)", "Team", 0, 0},    {&CSCboTeam, "CSCboTeam(0)", "", 0, 1, 1, 1, 200},
        {ui::kCaption, "lblTeam(2)", "Team Type:", 1, 0}, {&CSCboType, "CSCboType", "", 1, 1, 1, 1, 150},
        {&lblMailType, "lblTeam(0)", "Mail Type:", 2, 0}, {&txtMailType, "txtMailType", "", 2, 1, 1, 1, 40},
    };
    ui::MakeControls(this, SSFFilters, filters, filterRows);
    txtMailType->setMaxLength(1);
    CSCboType->setColWidths(QStringLiteral("0;15"));
    CSCboType->setDisplayCol(1);
    top->addWidget(SSFFilters);

    SSFOptions = ui::MakeFrame(this, QStringLiteral("SSFOptions"), "Report Options");
    auto* options = new QVBoxLayout(SSFOptions);
    chkInactive = ui::MakeCheck(SSFOptions, "chkInactive", "Count Inactive Athletes");
    chkCoaches = ui::MakeCheck(SSFOptions, "chkCoaches", "Include Coaches");
    chkCert = ui::MakeCheck(SSFOptions, "chkCert", "Include Coach Certification");
    for (QCheckBox* c : {chkInactive, chkCoaches, chkCert})
        options->addWidget(c);
    chkCoaches->setChecked(true);
    chkCert->setChecked(true);
    top->addWidget(SSFOptions);

    // The label captions are the sheet names in every language.
    ssfLabels = ui::MakeFrame(this, QStringLiteral("ssfLabels"), "Label Types");
    auto* labels = new QVBoxLayout(ssfLabels);
    SSOLabels = new ui::OptionArray(this, QStringLiteral("SSOLabels"));
    labels->addWidget(new QLabel(QStringLiteral("Laser Printer"), ssfLabels));
    labels->itemAt(0)->widget()->setObjectName(QStringLiteral("LabelArray(1)"));
    // The numbers choose the template in MailingLabelTemplate and match gOptLabelType, so they
    // have gaps and must not be turned into positions.
    const std::pair<int, const char*> sheets[] = {
        {0, " 2 x 10"}, {1, " 3 x 10"}, {5, "A4 - UK    (2x8)"}, {6, "A4 - Aus  (3x11)"}};
    for (const auto& [index, text] : sheets)
        ui::AddOption(SSOLabels, index, text, labels);
    auto* dot = new QLabel(QStringLiteral("Dot Matrix"), ssfLabels);
    dot->setObjectName(QStringLiteral("LabelArray(2)"));
    labels->addWidget(dot);
    ui::AddOption(SSOLabels, 3, "1x", labels);
    top->addWidget(ssfLabels);

    SSFSortBy = ui::MakeFrame(this, QStringLiteral("SSFSortBy"), "Sort by");
    optSort = ui::MakeOptions(this, QStringLiteral("optSort"), {"Team Name", "Team Code"}, new QVBoxLayout(SSFSortBy));
    optSort->select(sortByName);
    top->addWidget(SSFSortBy);

    AddReportButtons(this, outer, cmdOk, cmdCancel);
}

void frmRptTeams::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        // clang-format off
        {"", -1, P::Caption, 1005},         {"chkCert", -1, P::Caption, 1009},     {"chkCoaches", -1, P::Caption, 1008},
        {"chkInactive", -1, P::Caption, 1007}, {"cmdCancel", -1, P::Caption, 165}, {"cmdOk", -1, P::Caption, 702},
        {"LabelArray", 0, P::Caption, 138}, {"LabelArray", 1, P::Caption, 782},    {"LabelArray", 2, P::Caption, 781},
        {"lblTeam", 0, P::Caption, 1013},   {"lblTeam", 2, P::Caption, 352},       {"optSort", 0, P::Caption, 1010},
        {"optSort", 1, P::Caption, 1011},   {"SSFFilters", -1, P::Caption, 1012},  {"ssfLabels", -1, P::Caption, 773},
        {"SSFOptions", -1, P::Caption, 1006}, {"SSFSortBy", -1, P::Caption, 722},
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
    // The table has just put the report captions back on the window and the filter frame, so a
    // visible label dialog needs its own titles again. Before the first show forLabels may not be
    // set yet.
    if (shown_)
        applyMode();
}

// The opener sets forLabels after construction: the mode shows once the dialog does.
void frmRptTeams::showEvent(QShowEvent* e)
{
    if (!shown_) {
        shown_ = true;
        applyMode();
    }
    ui::Dialog::showEvent(e);
}

void frmRptTeams::applyMode()
{
    ssfLabels->setVisible(forLabels);
    SSFOptions->setVisible(!forLabels);
    lblMailType->setVisible(forLabels);
    txtMailType->setVisible(forLabels);
    if (forLabels) {
        setWindowTitle(GetLocalText(2661, "Team Mailing Labels"));
        SSFFilters->setTitle(GetLocalText(2662, "Label Filters"));
    }
}

void frmRptTeams::CSCboTeam_Click()
{
    const int k = CSCboTeam->listIndex();
    gCurrentTeam = TeamOfComboRow(k);
    // Row 0 and no selection both mean all teams. A single team closes the type box, since
    // TeamReport ignores the type in that case.
    CSCboType->setEnabled(k <= 0);
}

void frmRptTeams::CSCboType_Click()
{
    CSCboTeam->setEnabled(CSCboType->listIndex() <= 0);
}

void frmRptTeams::chkCoaches_Click()
{
    // The tick in chkCert stays when it is disabled; that has no effect, because it is read only
    // in AddCoachesToReport, which runs only with coaches included.
    chkCert->setEnabled(chkCoaches->isChecked());
}

void frmRptTeams::cmdOk_Click()
{
    // Anything but the name option, even no selection, sorts by code, so TeamReport receives one
    // of the two known values.
    const int sort = optSort->value() == sortByName ? sortByName : sortByCode;
    // A database failure is reported once and leaves the dialog ready for another try.
    RunHandledStep([&] { TeamReport(sort); }, ReportFailureOnceAs(QStringLiteral("frmRptTeams.TeamReport")));
}

QString frmRptTeams::GetLabelReportName() const
{
    return sys::ProgramFolder() + QStringLiteral("/Reports/") + MailingLabelTemplate(SSOLabels->value());
}

void frmRptTeams::TeamReport(int sort)
{
    // Held by pointer so the busy cursor can be dropped before a message box or the report
    // appears, and still goes away if an exception leaves the method.
    auto busy = std::make_unique<ui::BusyCursor>();
    const bool oneTeam = CSCboTeam->listIndex() > 0;
    QString title;
    QString order;
    if (oneTeam) {
        title = GetLocalText(2663, "Team Report for : ") + CSCboTeam->currentText();
    } else {
        title = GetLocalText(2664, "Team List (by");
        if (sort == sortByName) {
            title += GetLocalText(2665, " Team Name)");
            order = QStringLiteral(" ORDER BY TName, TCode");
        } else if (sort == sortByCode) {
            title += GetLocalText(2666, " Team Code)");
            order = QStringLiteral(" ORDER BY TCode");
        }
    }
    // Emptied in every run, for labels and without coaches too, so coaches of an earlier report
    // cannot remain. This is outside the transaction below and stays done if the run then fails.
    gRptDb.Execute(QStringLiteral("DELETE * FROM COACHES"));

    // Team>0 gives the later filters a WHERE to extend. Each one adds its value right after its
    // placeholder, so the orders agree: type SCH and mail type B give AND TType=? AND MailType=?
    // with SCH, then B.
    QString sql = QStringLiteral("SELECT * FROM TEAM WHERE Team>0");
    db::Params params;
    if (oneTeam) {
        sql += QStringLiteral(" AND Team=?");
        params.add(gCurrentTeam);
    } else if (CSCboType->listIndex() > 0) {
        sql += QStringLiteral(" AND TType=?");
        params.add(CSCboType->value());
    }
    if (forLabels && !txtMailType->text().isEmpty()) {
        sql += QStringLiteral(" AND MailType=?");
        params.add(txtMailType->text());
    }
    db::Recordset teams = gDb.OpenRecordset(sql + order, db::dbOpenSnapshot, 0, params);
    if (teams.Eof()) {
        teams.Close();
        busy.reset();
        ui::MsgBox(GetLocalText(2667, "No teams to report."), ui::vbOKOnly, QString(), this);
        return;
    }

    qint32 total1 = 0;
    qint32 total2 = 0;
    // Covers the work tables and totals: an exception before the commit takes them back together,
    // leaving the rows of the previous run.
    db::Transaction reportWork(gRptDb);
    if (!forLabels) {
        const bool withCoaches = chkCoaches->isChecked();
        const QHash<qint32, qint32> counts = AthleteCounts(chkInactive->isChecked());
        // A report-only user prints the counts without storing them.
        const bool store = gUserLevel != 3;
        // The counts in gDb have a transaction of their own, committed once the loop is done. A
        // failure while the totals are written afterwards undoes the work tables but not these
        // counts.
        db::Transaction teamWork(gDb);
        gRptDb.Execute(QStringLiteral("DELETE * FROM TEAM"));
        db::Recordset copy = gRptDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
        db::Recordset coaches;
        if (withCoaches)
            coaches = gRptDb.OpenRecordset(QStringLiteral("COACHES"), db::dbOpenTable);
        for (; !teams.Eof(); teams.MoveNext()) {
            const qint32 team = teams.Value(QStringLiteral("Team")).nzLong();
            const qint32 athletes = counts.value(team);
            ++total1;
            total2 += athletes;
            if (withCoaches)
                AddCoachesToReport(coaches, team);
            if (store)
                gDb.Execute(QStringLiteral("UPDATE TEAM SET NumAth=? WHERE Team=?"), 0, db::Params{athletes, team});
            CopyTeamRow(teams, copy, athletes);
        }
        if (withCoaches)
            coaches.Close();
        copy.Close();
        teamWork.commit();
    } else {
        gRptDb.Execute(QStringLiteral("DELETE * FROM RATHINFO"));
        db::Recordset labels = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
        for (; !teams.Eof(); teams.MoveNext())
            AddTeamLabel(teams, labels);
        labels.Close();
    }
    teams.Close();
    // The first row is reused and a new one added only to an empty table, so repeated runs do not
    // pile up rows. For labels both totals are written as 0.
    db::Recordset header = gRptDb.OpenRecordset(QStringLiteral("RPTWINKS"), db::dbOpenTable);
    if (header.Eof())
        header.AddNew();
    else
        header.Edit();
    // The header's totals are Integer fields.
    header.SetValue(QStringLiteral("Total1"), qMin(total1, 32767));
    // A count of 40000 is thus stored as 32767 instead of overflowing the field.
    header.SetValue(QStringLiteral("Total2"), qMin(total2, 32767));
    header.Update();
    header.Close();
    reportWork.commit();

    const auto yes = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
    // One letter per position: upper case, inactive athletes, sort order. Without upper case, with
    // inactive athletes and sorted by code it reads NYC.
    const QString sortBy =
        yes(gOptRptUCase) + yes(chkInactive->isChecked()) + (sort == sortByName ? QStringLiteral("T") : QStringLiteral("C"));
    const QString misc = chkInactive->isChecked() ? GetLocalText(2668, "Includes Inactive Athletes") : QString();
    WriteReportHeader(title, sortBy, QString(), QString(), misc, QString());
    const QString path = forLabels ? GetLabelReportName() : sys::ProgramFolder() + QStringLiteral("/Reports/TFTeams.rpt");
    busy.reset();
    RunReport(path, {.title = title});
}

void frmRptTeams::AddCoachesToReport(db::Recordset& copy, qint32 team)
{
    static const char* const fields[] = {"Team",   "CPhone",      "CName",         "cLastName", "cFirstName", "cCell", "CEMail",
                                         "CTitle", "PrimaryMale", "PrimaryFemale", "MaleOnly",  "FemaleOnly", "Head"};
    // Head coaches first: a true Head is stored as -1.
    db::Recordset coaches = gDb.OpenRecordset(QStringLiteral("SELECT * FROM COACHES WHERE TEAM=? ORDER BY HEAD, Coaches"),
                                              db::dbOpenSnapshot, 0, db::Params{team});
    for (; !coaches.Eof(); coaches.MoveNext()) {
        copy.AddNew();
        copy.SetValue(QStringLiteral("Coaches"), coaches.Value(QStringLiteral("Coaches")));
        for (const char* field : fields)
            copy.SetValue(QLatin1String(field), coaches.Value(QLatin1String(field)));
        // Unticked, the four certificate fields are left unset in the new row and the coach is
        // still copied.
        if (chkCert->isChecked())
            for (const char* field : {"Cert1", "Cert2", "Cert3", "Cert4"})
                copy.SetValue(QLatin1String(field), coaches.Value(QLatin1String(field)));
        copy.Update();
    }
    coaches.Close();
}

} // namespace ks
