/*
 * Builds the entry fee report for one meet, from the dialog's filter choices to the finished
 * template. The combo handlers write the picked meet and team into shared globals, and the query
 * reads them from there rather than from the combos. Create Report runs in a fixed order:
 * GetEntries opens a snapshot of the matching entries, LoadReportTableEntryFees copies it into the
 * RMEETI table of the report database, the meet information and the header are written, and only
 * then does the template run. The lists are filled at the first show, not in the constructor.
 */
#include "reports/frmRptEntFees.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reports/ReportMeetChoice.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reportkit/ReportText.h"
#include "reports/frmRptSaveCustom.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

const QString kFormName = QStringLiteral("frmRptEntFees");

// Row 0 stands for no choice. Both it and an index of -1 give an empty value; only rows from 1 on
// carry the text of the first column.
ComboChoice ChoiceOf(const ui::MultiColumnCombo* combo)
{
    return {combo->currentIndex(), combo->currentIndex() > 0 ? combo->column(0) : QString()};
}

// The columns every line takes from its entry: the athlete's names, team and the event's sex.
void WriteAthleteColumns(const db::Recordset& e, db::Recordset& out)
{
    // A preferred name takes the place of the first name and drops the initial: First "Robert",
    // Initial "J" and Pref "Bob" give FIRST "Bob" and an empty INITIAL. NAME is built from all the
    // parts by FormatAthleteName instead.
    const QString pref = e.Value(QStringLiteral("Pref")).nzString().trimmed();
    // The cut comes after the case change, so the limit holds for the text that is really stored.
    // The other name and team columns follow the same order.
    out.SetValue(QStringLiteral("LAST"), db::Variant(ReportNameCase(e.Value(QStringLiteral("Last")).nzString()).left(20)));
    out.SetValue(QStringLiteral("FIRST"),
                 db::Variant(ReportNameCase(pref.isEmpty() ? e.Value(QStringLiteral("First")).nzString() : pref).left(20)));
    out.SetValue(QStringLiteral("INITIAL"),
                 db::Variant(pref.isEmpty() ? e.Value(QStringLiteral("Initial")).nzString().left(1) : QString()));
    out.SetValue(QStringLiteral("NAME"),
                 db::Variant(FormatAthleteName(e.Value(QStringLiteral("Last")).nzString().trimmed(),
                                               e.Value(QStringLiteral("First")).nzString().trimmed(),
                                               e.Value(QStringLiteral("Initial")).nzString().trimmed(), pref)
                                 .left(43)));
    out.SetValue(QStringLiteral("ATHLETE"), e.Value(QStringLiteral("ENTRY.Athlete")));
    out.SetValue(QStringLiteral("MEETID"), e.Value(QStringLiteral("ENTRY.Meet")));
    out.SetValue(QStringLiteral("TEAMID"), e.Value(QStringLiteral("TEAM.Team")));
    out.SetValue(QStringLiteral("TEAM"), db::Variant(ReportNameCase(e.Value(QStringLiteral("TName")).nzString()).left(30)));
    // SEX and EVENTSEX both get the sex of the event; the athlete's own sex is not read here.
    const QString sex = e.Value(QStringLiteral("MTEVENTE.Sex")).nzString().left(1);
    out.SetValue(QStringLiteral("SEX"), db::Variant(sex));
    out.SetValue(QStringLiteral("EVENTSEX"), db::Variant(sex));
    // The team code is set only when the report covers all teams; for a single team the column is
    // left unset in the new row.
    if (gCurrentTeam == 0)
        out.SetValue(QStringLiteral("TEAMCODE"), db::Variant(ReportCase(e.Value(QStringLiteral("TCode")).nzString()).left(5)));
    // In the one-line-an-athlete layout this is the number of the athlete's first entry, because
    // the columns are written before the fees are added up.
    out.SetValue(QStringLiteral("SPLIT"), e.Value(QStringLiteral("ENTRY.Entry")));
}

// Both layouts use this one test to choose between the individual and the relay side, so the same
// entry lands on the same side in either.
bool RelayRunner(const db::Recordset& e)
{
    return e.Value(QStringLiteral("ENTRY.I_R")).nzString() == kKindRelayRunner;
}

// A null fee counts as 0, so an entry without a fee still makes its line or adds to the entry
// count.
double FeeOf(const db::Recordset& e)
{
    return e.Value(QStringLiteral("FEE")).nzDouble();
}

// One line an entry: its event and its fee on the individual or the relay side.
void WriteEntryColumns(const db::Recordset& e, db::Recordset& out)
{
    // A distance of 0 is written as empty text, so that no "0" is printed in front of the event
    // name.
    const qint32 distance = qint32(e.Value(QStringLiteral("MTEVENTE.Distance")).nzLong());
    const int event = int(e.Value(QStringLiteral("MTEVENTE.Event")).nzLong());
    out.SetValue(QStringLiteral("DISTANCE"), db::Variant(distance == 0 ? QString() : QString::number(distance)));
    // The range test guards the array lookup: an event number outside gEventNames gives an empty
    // name instead of a read past the end.
    out.SetValue(QStringLiteral("EVENT"),
                 db::Variant((event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString()).left(12)));
    // The entry's letter and kind are stored one character wide, as the report takes them.
    out.SetValue(QStringLiteral("LETTER"), db::Variant(e.Value(QStringLiteral("ENTRY.Misc")).nzString()));
    out.SetValue(QStringLiteral("I_R"), db::Variant(e.Value(QStringLiteral("ENTRY.I_R")).nzString()));
    out.SetValue(QStringLiteral("DIVISION"), db::Variant(e.Value(QStringLiteral("MTEVENTE.Division")).nzString().left(3)));
    out.SetValue(QStringLiteral("LO_HI"), e.Value(QStringLiteral("MTEVENTE.Lo_Hi")));
    // An empty or "0" event number leaves MTEV unset. Otherwise the suffix is joined on before
    // aligning: number "7" with MTEVX "B" becomes "7B".
    QString number = e.Value(QStringLiteral("MTEVENTE.MTEV")).nzString().trimmed();
    if (!number.isEmpty() && number != QLatin1String("0")) {
        QString mtev = number + e.Value(QStringLiteral("MTEVX")).nzString().trimmed();
        out.SetValue(QStringLiteral("MTEV"), db::Variant(RightAlign3(mtev)));
    }
    const bool relay = RelayRunner(e);
    // Each line fills one side and puts zeros on the other, so both sides can be summed over the
    // lines. A relay runner with a fee of 20 gets IEFee 0, REFee 5, IE 0 and RE 1; an individual
    // entry with a fee of 6 gets 6, 0, 1 and 0.
    out.SetValue(QStringLiteral("IEFee"), db::Variant(relay ? 0.0 : FeeOf(e)));
    out.SetValue(QStringLiteral("REFee"), db::Variant(relay ? FeeOf(e) / 4.0 : 0.0));
    out.SetValue(QStringLiteral("IE"), db::Variant(relay ? 0 : 1));
    out.SetValue(QStringLiteral("RE"), db::Variant(relay ? 1 : 0));
}

} // namespace

// Makes and connects the controls but loads no data, so a caller can still set fromCustom between
// construction and the first show, where Form_Load reads it.
frmRptEntFees::frmRptEntFees(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Meet Entry Fee Report"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const ui::GridControl filters[] = {
        {ui::kCaption, "LabelArray(5)", "Meet:", 0, 0},
        {&cboMeets, "cboMeets", "", 0, 1, 1, 1, 300},
        {ui::kCaption, "lblAth(6)", "Specific Team:", 1, 0},
        {&CSCboTeam0, "CSCboTeam(0)", "", 1, 1},
        {ui::kCaption, "lblAth(9)", "Specific Group:", 2, 0},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 2, 1},
        {ui::kCaption, "lblAth(10)", "Specific Subgroup:", 3, 0},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 3, 1},
        {ui::kCaption, "lblAth(11)", "Specific  School Year:", 4, 0},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 4, 1},
    };
    ui::MakeControls(this, this, grid, filters);
    outer->addLayout(grid);
    QGroupBox* sex = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Sex");
    auto* sexRow = new QHBoxLayout(sex);
    SSOSex = ui::MakeOptions(this, QStringLiteral("SSOSex"), {"All", "Male", "Female"}, sexRow);
    // The Click handler is connected further down, so this first choice of All does not overwrite
    // gRptSettings.Sex.
    ui::ShowOption(SSOSex, 0);
    outer->addWidget(sex);
    chkDetails = ui::MakeCheck(this, "chkDetails", "Show Details");
    chkOnePerPage = ui::MakeCheck(this, "chkOnePerPage", "One Athlete Per Page");
    chkOnePerPage->setEnabled(false);
    outer->addWidget(chkDetails);
    outer->addWidget(chkOnePerPage);
    SSPWait = ui::MakeInfoPanel(this, QStringLiteral("SSPWait"));
    SSPWait->setText(QStringLiteral("Building Report.  Please Wait...."));
    SSPWait->setVisible(false);
    outer->addWidget(SSPWait);
    auto* buttons = new QHBoxLayout;
    cmdSaveRpt = ui::MakeButton(this, QStringLiteral("cmdSaveRpt"), "Memorize");
    cmdSaveRpt->setToolTip(QStringLiteral("Memorize Report Settings"));
    buttons->addWidget(cmdSaveRpt);
    buttons->addStretch();
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, buttons, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[std::size_t(i)] = b; });
    outer->addLayout(buttons);
    connect(cmdSaveRpt, &QPushButton::clicked, this, [this] { cmdSaveRpt_Click(); });
    // Switching details off also clears the page option, because EntryFeeReport reads its check
    // mark without asking whether the box is enabled.
    connect(chkDetails, &QCheckBox::toggled, this, [this](bool on) {
        chkOnePerPage->setEnabled(on);
        if (!on)
            chkOnePerPage->setChecked(false);
    });
    // The query filters by gCurrentMeet, so a picked meet has to be stored here. Selections made
    // while the list is being filled are ignored, and a row without a meet leaves the current meet
    // as it was.
    connect(cboMeets, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (!isLoading && ReportMeetAt(row) > 0)
            gCurrentMeet = ReportMeetAt(row);
    });
    connect(CSCboTeam0, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CSCboTeam_Change(); });
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[std::size_t(i)], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i] {
            // Form_Load fills these combos before it applies a memorized report; without this test
            // the passing selections would overwrite the stored settings first.
            if (isLoading)
                return;
            QString& code = i == 0 ? gRptSettings.Group : i == 1 ? gRptSettings.SubGr : gRptSettings.Class;
            // Going back to row 0 stores an empty string and so clears the earlier choice.
            code = ChoiceOf(CSCboGroup[std::size_t(i)]).value;
        });
    connect(SSOSex, &ui::OptionArray::Click, this, [](int i) { gRptSettings.Sex = i; });
    resize(440, 360);
    formLoad(kFormName);
}

// The form is a local object that lives just as long as the modal call, so each call starts with
// newly loaded lists.
void frmRptEntFees::Show(QWidget* owner)
{
    frmRptEntFees form(owner);
    ui::ShowModal(form);
}

// Bundles the controls that ApplyFilterSettings works on. The meet list and the two check boxes
// are not among them.
ReportFormControls frmRptEntFees::controls() const
{
    ReportFormControls c;
    c.CSCboTeam = CSCboTeam0;
    c.CSCboGroup = CSCboGroup;
    c.SSOSex = SSOSex;
    return c;
}

void frmRptEntFees::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // A window can get more than one show event; loading again would throw away the choices
    // already made.
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
    // Whether there are meets to report on is known only after Form_Load has run, so the form can
    // close itself no earlier than here.
    if (!meetsAvailable)
        CloseWithoutMeets(this);
}

void frmRptEntFees::Form_Load()
{
    isLoading = true;
    LoadTeamCombo(this, 0);
    CSCboTeam0->setCurrentIndex(0);
    // Called directly because Qt sends no index change when row 0 is already current. gCurrentTeam
    // is thus set before the group and meet lists load.
    CSCboTeam_Change();
    LoadGroupCombos(this);
    meetsAvailable = LoadReportMeets(this, cboMeets);
    // Comes after the combos are filled, since the settings are shown by choosing rows in them.
    // The settings of a memorized report win; the favourite is applied only without one.
    if (fromCustom)
        ApplyFilterSettings(controls(), true);
    else if (!gFavorite.isEmpty())
        ApplyFavoriteGroups(this, true, false);
    isLoading = false;
}

void frmRptEntFees::CSCboTeam_Change()
{
    // A value of 0 means no specific team: GetEntries then adds no team condition, and the lines
    // carry the team code.
    gCurrentTeam = TeamOfComboRow(CSCboTeam0->currentIndex());
    if (gCurrentTeam != 0)
        gRptSettings.Team = QString::number(gCurrentTeam);
}

// Opens rsEntries for the current choices and tells whether it holds a row. The flag is set as the
// last act of the step, so a query that fails gives the same false as one that finds nothing.
bool frmRptEntFees::GetEntries()
{
    bool found = false;
    HandledSteps steps(ReportFailureAs(kFormName + QStringLiteral(".GetEntries")));
    steps.run([&] {
        // The conditions are joined on with "and", so the text from IndividualEntriesSQL has to
        // contain its WHERE clause already. The entry and the event are both tied to the same
        // meet.
        QString sql = IndividualEntriesSQL(true) + QStringLiteral(" and entry.meet=") + QString::number(gCurrentMeet)
                      + QStringLiteral(" AND MTEVENTE.MEET=") + QString::number(gCurrentMeet);
        if (gCurrentTeam > 0)
            sql += QStringLiteral(" AND ENTRY.TEAM=") + QString::number(gCurrentTeam);
        sql += GroupComboFilter({ChoiceOf(CSCboGroup[0]), ChoiceOf(CSCboGroup[1]), ChoiceOf(CSCboGroup[2])});
        // Choice 0 adds no condition. The other two test the event's sex, so an event with a code
        // other than M or F appears only under All.
        if (SSOSex->value() == 1)
            sql += QStringLiteral(" and mteventE.sex='M'");
        else if (SSOSex->value() == 2)
            sql += QStringLiteral(" and mteventE.sex='F'");
        // The summary layout relies on this order: it adds up neighbouring rows of one athlete,
        // and unsorted rows would give the same athlete several lines.
        sql += QStringLiteral(" order by Entry.Athlete, Entry.Entry");
        // The form stays open after a report, so the snapshot of an earlier run may still be held.
        rsEntries.Close();
        rsEntries = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
        found = !rsEntries.Eof();
    });
    return found && !steps.left();
}

// Fills RMEETI from rsEntries, which must be open with at least one row, as GetEntries has
// confirmed. Failures leave as exceptions; the return value is true whenever the end is reached.
bool frmRptEntFees::LoadReportTableEntryFees()
{
    // The table keeps its rows between runs, so those of the last report have to go first.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"), db::dbFailOnError);
    db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
    const bool details = chkDetails->isChecked();
    SSPWait->setVisible(true);
    int lines = 0;
    {
        // All lines go in under one transaction, committed after the last one. The block ends it
        // before the table is read again for the athlete count.
        db::Transaction transaction(gRptDb);
        rsEntries.MoveFirst();
        while (!rsEntries.Eof()) {
            out.AddNew();
            // Has to run before either branch moves the recordset on, or the line would carry the
            // names of the next entry.
            WriteAthleteColumns(rsEntries, out);
            if (details) {
                WriteEntryColumns(rsEntries, out);
                // Each branch moves on by itself: one row here, all rows of the athlete in the
                // other. The outer loop does not advance and would never end without it.
                rsEntries.MoveNext();
            } else {
                // Adds up the athlete's run of rows into one line. Individual fees of 5 and 6 and
                // one relay fee of 20 give IEFee 11, REFee 5, IE 2 and RE 1.
                const qint64 athlete = rsEntries.Value(QStringLiteral("ENTRY.Athlete")).nzLong();
                double individual = 0, relay = 0;
                int ie = 0, re = 0;
                // The end is tested before the athlete is read, since there is no current row to
                // read from after the last one.
                for (; !rsEntries.Eof() && rsEntries.Value(QStringLiteral("ENTRY.Athlete")).nzLong() == athlete;
                     rsEntries.MoveNext()) {
                    if (RelayRunner(rsEntries)) {
                        relay += FeeOf(rsEntries) / 4.0;
                        ++re;
                    } else {
                        individual += FeeOf(rsEntries);
                        ++ie;
                    }
                }
                out.SetValue(QStringLiteral("IEFee"), db::Variant(individual));
                out.SetValue(QStringLiteral("REFee"), db::Variant(relay));
                // The counts stop at 255, so 300 entries are stored as 255; the fee sums are not
                // limited.
                out.SetValue(QStringLiteral("IE"), db::Variant(std::min(ie, 255)));
                out.SetValue(QStringLiteral("RE"), db::Variant(std::min(re, 255)));
            }
            out.Update();
            ++lines;
        }
        // A report of one line gets a second, empty one, which the template prints as nothing.
        if (lines == 1) {
            out.AddNew();
            // Athlete 0 keeps this filler line out of the count of athletes below, which takes
            // only numbers above 0.
            out.SetValue(QStringLiteral("ATHLETE"), db::Variant(0));
            out.SetValue(QStringLiteral("SPLIT"), db::Variant(0));
            out.Update();
        }
        transaction.commit();
    }
    out.Close();
    // Athletes, not names: two athletes of one name are two.
    db::Recordset distinct =
        gRptDb.OpenRecordset(QStringLiteral("SELECT DISTINCT ATHLETE FROM RMEETI WHERE ATHLETE>0"), db::dbOpenSnapshot);
    qint64 athletes = 0;
    for (; !distinct.Eof(); distinct.MoveNext())
        ++athletes;
    distinct.Close();
    // The total goes into every row of the table, the filler line included: with three athletes
    // each row gets ATHLETES = 3.
    if (athletes > 0)
        gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET ATHLETES = ") + QString::number(athletes), db::dbFailOnError);
    SSPWait->setVisible(false);
    return true;
}

void frmRptEntFees::EntryFeeReport()
{
    DropReportRecordIndexes();
    bool found = false;
    {
        // The inner block gives the normal cursor back before the message box for an empty result
        // can open.
        ui::BusyCursor busy;
        found = GetEntries();
    }
    if (!found) {
        ui::MsgBox(GetLocalText(2548, "No Entries for selected meet."), ui::vbOKOnly, QString(), this);
        return;
    }
    ui::BusyCursor busy;
    LoadReportTableEntryFees();
    MeetReportInfo info;
    // Without the meet's data there is nothing to head the report with, so it stops before the
    // header is written.
    if (!CopyMeetToReport(info)) {
        ui::MsgBox(GetLocalText(2547, "Could not get Meet Information"), ui::vbOKOnly, QString(), this);
        return;
    }
    SetMaxRelayEntries();
    const QString title = GetLocalText(934, "Meet Entry Fees");
    // The D or N comes from the same check box that chose the line layout in RMEETI, so the header
    // and the table agree.
    WriteReportHeader(title, chkDetails->isChecked() ? QStringLiteral("D") : QStringLiteral("N"), QString(), QString(), QString(),
                      QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFEntryFees.rpt"),
              {.title = title, .onePerPage = chkOnePerPage->isChecked()});
}

// Button 1 closes the form; the other builds the report and leaves the form open, whether or not
// that succeeds, so the choices can be changed and run again.
void frmRptEntFees::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (!RunHandledStep([this] { EntryFeeReport(); }, ReportFailureOnceAs(kFormName + QStringLiteral(".SSCPrint_Click"))))
        return;
}

void frmRptEntFees::cmdSaveRpt_Click()
{
    SaveMemorizedReport(this, QString::number(ui::GetMyFormIndex(this)), mrEntryFees);
}

void frmRptEntFees::closeEvent(QCloseEvent* e)
{
    // The unloaded_ flag lets CloseOnce do this cleanup a single time, even if more than one close
    // event arrives.
    ui::CloseOnce(e, unloaded_, [this] {
        fromCustom = false;
        rsEntries.Close();
    });
}

void frmRptEntFees::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    const auto c = ui::CaptionOf;
    // Each row ties a control name and its array index, -1 for a control outside an array, to a
    // string number. cmdSaveRpt has two rows, one for its tooltip and one for its caption.
    static const std::vector<ui::CaptionItem> table = {
        // clang-format off
        c("", -1, 699),           c("chkDetails", -1, 701), c("chkOnePerPage", -1, 700),
        {QStringLiteral("cmdSaveRpt"), -1, P::ToolTip, 704}, c("cmdSaveRpt", -1, 11415),
        c("LabelArray", 5, 271),  c("lblAth", 6, 705),      c("lblAth", 9, 708),
        c("lblAth", 10, 707),     c("lblAth", 11, 706),     c("SSCPrint", 0, 702),
        c("SSCPrint", 1, 222),    c("SSFrame1", -1, 529),   c("SSOSex", 0, 262),
        c("SSOSex", 1, 135),      c("SSOSex", 2, 134),      c("SSPWait", -1, 703),
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
}

} // namespace ks
