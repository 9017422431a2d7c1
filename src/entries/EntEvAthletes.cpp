// The athletes who may enter the selected event: the list's query under the filters, its order
// (name, age, birth or best mark), its computed cells, the letter buttons and the filter combos.
#include "entries/frmEntEv.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/ResultKinds.h"
#include "entries/EntEvShared.h"
#include "platform/db/EngineError.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QCheckBox>
#include <QPushButton>

namespace ks {

namespace {

// The scratch table of the best-mark order: this connection's alone, so the shared ATHLETE rows
// are never written for a sort.
const QString kEntEvBestTable = QStringLiteral("ENTEVBEST");

// Leaves an empty ENTEVBEST ready for OrderByBestTime. The delete doubles as the test for the
// table: it succeeds when the table exists, and an engine error leads on to creating it.
void EntEvPrepareBestTable()
{
    try {
        gDb.Execute(QStringLiteral("DELETE * FROM ENTEVBEST"), db::dbFailOnError);
        return;
    } catch (const db::EngineError&) {
        // not made yet on this connection
    }
    db::TableDef def = gDb.CreateTableDef(kEntEvBestTable);
    def.Fields().Append(def.CreateField(QStringLiteral("Athlete"), db::dbLong));
    def.Fields().Append(def.CreateField(QStringLiteral("BestKey"), db::dbLong));
    gDb.CreateTempTable(def);
}

// The combos must come in the order group, subgroup, school year.
QString EntEvGroupFilter(const std::array<ui::MultiColumnCombo*, 3>& combos)
{
    GroupChoices g;
    auto pick = [](const ui::MultiColumnCombo* c) { return ComboChoice{c->listIndex(), c->value()}; };
    g.group = pick(combos[0]);
    g.subGroup = pick(combos[1]);
    g.schoolYear = pick(combos[2]);
    return GroupComboFilter(g);
}

} // namespace

// Builds the columns by position, and those numbers are used again in AthleteCell and
// TDBGAthlete_HeadClick. Inserting a column shifts all later ones, so every list of numbers there
// and below has to move with it.
void frmEntEv::ConfigureAthleteGrid()
{
    ui::DataGrid* g = TDBGAthlete;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    AddColumn(g, QStringLiteral(" "), QString(), 240, C);
    // The option swaps columns 1 and 2; code that needs one of the names must use lastPos and
    // firstPos, or the caption as the heading click does.
    const int lastPos = gOptShowFirstFirst ? 2 : 1;
    const int firstPos = gOptShowFirstFirst ? 1 : 2;
    for (int pos = 1; pos <= 2; ++pos) {
        if (pos == lastPos)
            AddColumn(g, GetLocalText(182, "Last Name"), QStringLiteral("Last"), 1544, L, L);
        else
            AddColumn(g, GetLocalText(183, "First Name"), QStringLiteral("First"), 1200, L, L);
    }
    // This format routes the cell through the formatText handler below, which sets the name's
    // capitals; the stored name is unchanged.
    g->column(lastPos).numberFormat = QStringLiteral("FormatText Event");
    g->column(lastPos).headStyle.underline = true;
    g->column(firstPos).numberFormat = QStringLiteral("FormatText Event");
    AddColumn(g, GetLocalText(526, "Mid"), QStringLiteral("Initial"), 375, C);
    AddColumn(g, GetLocalText(1679, "Entrd"), QString(), 500, C, C, false);
    AddColumn(g, QStringLiteral("4Bst"), QString(), 500, C, C, false);
    AddColumn(g, QStringLiteral("Comp #"), QStringLiteral("Comp_No"), 800, L);
    AddColumn(g, GetLocalText(138, "Team"), QString(), 650, L);
    AddColumn(g, GetLocalText(267, "Best"), QString(), 1000, R);
    AddColumn(g, GetLocalText(395, "Custom"), QString(), 1000, R, C, false);
    AddColumn(g, GetLocalText(1680, "Exhib"), QString(), 600, C, C, false);
    AddColumn(g, GetLocalText(1681, "Heat"), QString(), 500, R, C, false);
    AddColumn(g, QStringLiteral("LN"), QString(), 350, R, C, false);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Sex"), 500, C);
    AddColumn(g, GetLocalText(180, "Age"), QString(), 435, R);
    AddColumn(g, QStringLiteral("Yr"), QStringLiteral("Class"), 435, C);
    AddColumn(g, GetLocalText(1337, "Birth"), QStringLiteral("Birth"), 1170, R);
    AddColumn(g, QString(), QString(), 45, L);
    g->column(16).numberFormat = QStringLiteral("Medium Date");
    // These headings, like that of the last name, are ones TDBGAthlete_HeadClick can sort by.
    for (int c : {8, 14, 16})
        g->column(c).headStyle.underline = true;
    for (int c : {4, 5, 10})
        g->column(c).valueItems = ui::CheckBoxItems();
    // Only the cells the window acts on take the cursor.
    for (int c = 0; c < g->columnCount(); ++c)
        g->column(c).allowFocus = c == lastPos || (c >= 4 && c <= 5) || (c >= 8 && c <= 12);
    g->applyColumns();
    entev::MarkStyles(g, 8);
    // The relay letter in column 0 and the tick for the best relay in column 5 start hidden.
    g->setColumnVisible(0, false);
    g->setColumnVisible(6, gOptShowCompNumber);
    g->setColumnVisible(14, gOptShowAges);
    g->setColumnVisible(15, gOptShowAges);
    g->setColumnVisible(16, gOptShowBirth);
    g->setColumnVisible(5, false);
    // Columns added without a field name get their values from AthleteCell.
    g->unboundColumnFetch = [this](const QVariant& bm, int col) { return AthleteCell(bm, col); };
    // The typed cells and the check cells are written by the window's handlers, never by the grid.
    g->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    g->formatText = [lastPos, firstPos](int col, const QVariant& value) -> QString {
        if (col == lastPos || col == firstPos)
            return ProperCaseName(value.toString());
        return value.toString();
    };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        // While the list is being replaced a bookmark may belong to the old recordset, so no
        // lookup is made.
        if (LoadingAthletes)
            return;
        const qint32 a = athleteAt(bm);
        if (a == 0)
            return;
        // Yellow marks athletes already in: on a relay when the event is a relay, otherwise those
        // with an entry of their own.
        const bool yellow = IsRelayEvent ? IsInRelay(a) : SeekAthleteEntry(a);
        style.backColor = yellow ? QColor(255, 255, 0) : QColor(255, 255, 255);
    };
}

// Turns a grid bookmark into the athlete's key through a clone, so the list's current record does
// not move. Returns 0 when the bookmark cannot be reached, which callers must check.
qint32 frmEntEv::athleteAt(const QVariant& bookmark) const
{
    db::Recordset clone;
    if (!positionClone(clone, athleteList_, bookmark))
        return 0;
    return qint32(clone.Value(QStringLiteral("athlete.Athlete")).nzLong());
}

// Returns an SQL piece that starts with AND, or an empty string for no age limit, so GetAthletes
// can append it as it is.
QString frmEntEv::AgeWindowSQL() const
{
    // LO_HI packs both ages into one number: 1314 gives low 13 and high 14.
    const int low = CurrentEvent.LO_HI / 100;
    const int high = CurrentEvent.LO_HI % 100;
    // 99 unpacks to ages 0 to 99 and needs no filter. Without an age-up date only a division can
    // still set limits.
    if (CurrentEvent.LO_HI == 99 || (MeetAgeUp == gNoDate && CurrentEvent.BRACKET <= 0))
        return QString();
    const bool younger = chkShowYounger->isChecked();
    if (MeetAgeGroups == QLatin1String("D") && CurrentEvent.BRACKET >= 1) {
        // The division's own limits, both included; a division not loaded sets none.
        QDate earliest, latest;
        if (!BracketBirthLimits(CurrentEvent.BRACKET, earliest, latest))
            return QString();
        // Letting younger athletes in drops the latest birth date and keeps the earliest, so only
        // those too old are left out.
        if (younger)
            return earliest.isValid()
                       ? QStringLiteral(" AND (athlete.birth >=#%1#)").arg(earliest.toString(QStringLiteral("MM/dd/yyyy")))
                       : QString();
        return BracketBirthFilter(CurrentEvent.BRACKET);
    }
    if (MeetAgeUp == gNoDate)
        return QString();
    // An athlete who reaches the low age on the age-up day is listed; one who reaches high + 1 is not.
    if (younger) {
        // Only the lower birth limit is used, and it is exclusive: with high 14, whoever turns 15
        // on the age-up day falls out, while everyone born later stays.
        const BirthBounds b = BirthDateBounds(QString::number(low), QString::number(high), MeetAgeUp);
        return QStringLiteral(" AND (birth >#%1#)").arg(b.after.toString(QStringLiteral("MM/dd/yyyy")));
    }
    return BirthDateFilter(QString::number(low), QString::number(high), MeetAgeUp);
}

// Builds the query from the filters, replaces the recordset behind the grid and selects the first
// row. For a relay event it also rebuilds the list of athletes ticked for the best relay.
void frmEntEv::GetAthletes()
{
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()))
        return;
    const bool byBest = AthleteSort == QLatin1String("theSort");
    QString select =
        QStringLiteral("select athlete.*,team.team,team.tcode from athlete inner join team on athlete.team=team.team");
    // A condition always stands first, so each filter after it can simply begin with AND.
    QString where = QStringLiteral(" Where team.team<>0");
    where += AgeWindowSQL();
    db::Params params;
    if (ChkInMeet->isChecked()) {
        where += QStringLiteral(" AND Athlete.athlete in (SELECT ENTRY.ATHLETE FROM ENTRY WHERE ENTRY.Meet=?)");
        // Parameters are matched to the question marks by position: meet first, then sex.
        // OrderByBestTime runs the same text and adds them in the same order, so a new one must go
        // into both.
        params.add(db::Variant(MeetID));
    }
    // An event with sex X takes everyone, so no condition is added.
    if (CurrentEvent.SEX != QLatin1String("X")) {
        where += QStringLiteral(" and sex=?");
        params.add(db::Variant(CurrentEvent.SEX));
    }
    where += EntEvGroupFilter(CSCboGroup);
    // Row 0 of the team combo, or no selection, means all teams.
    if (CSCboTeam[0]->listIndex() > 0)
        where += TeamFilter(teamOfRow(CSCboTeam[0]->listIndex()));
    where += QStringLiteral(" and not Inactive");
    QString sql;
    if (byBest) {
        // Fills ENTEVBEST from the same filters before the query below joins to it.
        OrderByBestTime(select + where);
        // The left join keeps an athlete in the list even without a row in ENTEVBEST.
        sql = QStringLiteral("select athlete.*,team.team,team.tcode,ENTEVBEST.BestKey from (athlete inner join team on "
                             "athlete.team=team.team) left join ENTEVBEST on athlete.athlete=ENTEVBEST.athlete")
              + where + QStringLiteral(" order by ENTEVBEST.BestKey,Last,First");
    } else {
        sql = select + where + QStringLiteral(" order by ") + AthleteSort;
    }
    if (!athleteModel_)
        athleteModel_ = std::make_unique<ui::RecordsetModel>();
    // The model lets go of the old recordset before it is closed, so the grid cannot read from a
    // closed one.
    athleteModel_->setRecordset(db::Recordset());
    athleteList_.Close();
    athleteList_ = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
    athleteModel_->setRecordset(athleteList_);
    TDBGAthlete->setModel(athleteModel_.get());
    TDBGAthlete->rebind();
    if (TDBGAthlete->rowCount() > 0)
        TDBGAthlete->setRow(0);
    // Every reload with athletes in it ticks all of them again, so earlier unticking is lost when
    // a filter changes.
    if (IsRelayEvent && (!athleteList_.Eof() || !athleteList_.Bof())) {
        ForBestList.clear();
        db::Recordset walk = athleteList_.Clone();
        for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext())
            ForBestList.push_back({qint32(walk.Value(QStringLiteral("athlete.Athlete")).nzLong()), true});
        // A blank entry ends the list, so its size is one more than the number of athletes.
        ForBestList.push_back(ForBestEntry{});
    }
}

// Chooses the distance and event under which an athlete's best mark is looked up. The Best column
// and the order by best both use it, so they rate athletes alike.
BestMarkLookup frmEntEv::BestMarkKey() const
{
    if (!IsRelayEvent && CurrentEvent.I_R != kKindRelay)
        return {CurrentEvent.DISTANCE, CurrentEvent.EVENT};
    BestMarkLookup key;
    // A relay is rated by one leg: 400 in all gives 100.
    key.distance = qint32(RoundHalfEven(CurrentEvent.DISTANCE / 4.0));
    if (CurrentEvent.EVENT == kEventShuttleHurdleRelay)
        key.event = kEventHurdles; // shuttle hurdlers are rated by their hurdles
    else
        key.event = key.distance > gOptDashDistance ? kEventRun : kEventDash;
    return key;
}

QString frmEntEv::BestText(qint32 athlete) const
{
    const BestMarkLookup key = BestMarkKey();
    return BestMarkText(EventStandard, athlete, key.distance, key.event, CurrentEvent.EVENT_YM, CurrentEvent.EV_SPEC,
                        UseMeetSince, MeetSince, QString())
        .MarkText;
}

// Runs the list query once and stores one sort key for each athlete, so the engine can order by a
// mark that is computed here and not held in the athlete table.
void frmEntEv::OrderByBestTime(const QString& sql)
{
    ui::BusyCursor busy;
    const BestMarkLookup key = BestMarkKey();
    EntEvPrepareBestTable();
    db::Params params;
    if (ChkInMeet->isChecked())
        params.add(db::Variant(MeetID));
    if (CurrentEvent.SEX != QLatin1String("X"))
        params.add(db::Variant(CurrentEvent.SEX));
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    // Groups the inserts into one commit; without the commit at the end the keys would not be
    // kept.
    db::Transaction transaction(gDb);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 a = qint32(rs.Value(QStringLiteral("athlete.Athlete")).nzLong());
        const BestMark b = BestMarkText(EventStandard, a, key.distance, key.event, CurrentEvent.EVENT_YM, CurrentEvent.EV_SPEC,
                                        UseMeetSince, MeetSince, QString());
        // Athletes without a mark get 999999, which puts them behind every smaller score; among
        // themselves they fall back to name order.
        const qint32 bestKey = b.MarkText.contains(QLatin1String("NT")) ? 999999 : b.Score;
        gDb.Execute(QStringLiteral("INSERT INTO ENTEVBEST (Athlete, BestKey) VALUES (?, ?)"), db::dbFailOnError,
                    db::Params{db::Variant(a), db::Variant(bestKey)});
    }
    transaction.commit();
}

void frmEntEv::SetHeaderColorAthlete(int col)
{
    TDBGAthlete->highlightHeading(col, QColor(255, 255, 0));
    AthleteSortColumn = col;
}

// Turns the clicked heading into AthleteSort, then reloads the list, since the sorting is done by
// the query and not by the grid.
void frmEntEv::TDBGAthlete_HeadClick(int col)
{
    if (col == 0)
        col = 1;
    if (col == 1 || col == 2) {
        // The caption decides because the names may have changed places.
        AthleteSort = TDBGAthlete->column(col).caption == GetLocalText(182, "Last Name") ? QStringLiteral("Last,First")
                                                                                         : QStringLiteral("First,Last");
    } else if (col == 8) {
        // Not a field name but a marker: GetAthletes compares against it and then sorts by
        // BestKey.
        AthleteSort = QStringLiteral("theSort");
    } else if (col == 14 || col == 16) {
        // The old value of the flag decides, so the first click sorts ascending and the next
        // descending. Age and Birth share the flag: Age ascending followed by a click on Birth
        // gives Birth descending.
        const bool was = AthleteSortDescending;
        AthleteSortDescending = !AthleteSortDescending;
        const QString field = col == 14 ? QStringLiteral("Age") : QStringLiteral("Birth");
        AthleteSort = was ? field + QStringLiteral(" desc,Last,First") : field + QStringLiteral(",Last,First");
    }
    SetHeaderColorAthlete(col);
    GetAthletes();
}

// Jumps to the first row whose last name is at or after the letter, index 0 being A. With no name
// under Q, the Q button lands on the first R; if nothing follows, the row stays.
void frmEntEv::cmdLetter_Click(int index)
{
    if (CSCboTeam[1]->currentText().trimmed().isEmpty()) {
        ui::MsgBox(RelayTeamHint());
        CSCboTeam[1]->setFocus();
        return;
    }
    if (!athleteList_.IsOpen())
        return;
    const QString letter(QChar('A' + index));
    db::Recordset clone = athleteList_.Clone();
    for (int row = 0; row < TDBGAthlete->rowCount(); ++row) {
        // The clone is moved by each row's bookmark, so names are tested in the order the grid
        // shows them.
        clone.SetBookmark(ui::RecordsetModel::toBookmark(TDBGAthlete->bookmarkAt(row)));
        if (clone.Value(QStringLiteral("Last")).nzString().compare(letter, Qt::CaseInsensitive) >= 0) {
            // Set even if the row found is already the current one and the grid does not move.
            LetterJumped = true;
            if (row != TDBGAthlete->row())
                TDBGAthlete->setRow(row);
            return;
        }
    }
}

void frmEntEv::CSCboGroup_Click(int /*index*/)
{
    // Ignores clicks raised while the window fills its combos or the list is already loading.
    if (LoadingAthletes || !loaded_)
        return;
    // While this is set AthleteCell returns nothing and rows are not coloured, so the refresh
    // after it is cleared is what draws them.
    LoadingAthletes = true;
    // Set before GetAthletes because that moves the grid to row 0 without the user having chosen a
    // row.
    SkipAthleteRowChange = true;
    GetAthletes();
    if (IsRelayEvent)
        LoadRelayGrid();
    LoadingAthletes = false;
    TDBGAthlete->refresh();
}

void frmEntEv::CSCboTeam_Click(int index)
{
    if (LoadingAthletes || !loaded_)
        return;
    // The first combo only filters the athlete list; the second sets the team whose relays are
    // being built.
    if (index == 0) {
        SkipAthleteRowChange = true;
        GetAthletes();
        if (IsRelayEvent)
            LoadRelayGrid();
        return;
    }
    ForTeam = teamOfRow(CSCboTeam[1]->listIndex());
    gCurrentTeam = ForTeam;
    // With no team chosen, the relays and athletes on screen stay as they are.
    if (ForTeam == 0)
        return;
    if (IsRelayEvent) {
        // Unentered teams of the team left behind go as they would on leaving the event.
        DropUnenteredRelays();
        LoadRelayGrid();
    }
    SkipAthleteRowChange = true;
    GetAthletes();
}

// Supplies the cells that have no field behind them; bound columns end in the default. It is
// called as cells are drawn, so each case must cope with an athlete who has no entry.
QVariant frmEntEv::AthleteCell(const QVariant& bookmark, int col)
{
    if (LoadingAthletes)
        return {};
    db::Recordset clone;
    if (!positionClone(clone, athleteList_, bookmark))
        return {};
    const qint32 a = qint32(clone.Value(QStringLiteral("athlete.Athlete")).nzLong());
    switch (col) {
    case 0: {
        if (!IsRelayEvent)
            return {};
        int index = 0;
        bool alternate = false;
        // index is only meaningful when IsInRelay returns true, so RelayRunners is read only then.
        if (IsInRelay(a, index, alternate, false))
            return RelayRunners[size_t(index)].letter;
        return {};
    }
    case 4: return IsRelayEvent ? IsInRelay(a) : SeekAthleteEntry(a);
    case 5: return IsForBest(a);
    case 7: return clone.Value(QStringLiteral("tcode")).nzString();
    case 8: return BestText(a);
    case 9: {
        // A successful seek leaves gRsEntry on this athlete's entry, and the reads below depend on
        // that; another seek in between would show someone else's data.
        if (!SeekAthleteEntry(a))
            return {};
        const db::Recordset& e = gRsEntry;
        // Checked before the score, so an entry marked N shows its status text whatever score it
        // holds.
        if (e.Value(QStringLiteral("Misc")).nzString() == QLatin1String("N"))
            return ResultStatusText(4, CurrentEvent.EVENT, CurrentEvent.DISTANCE);
        const qint32 score = qint32(e.Value(QStringLiteral("Score")).nzLong());
        if (score > 0) {
            QString t = FormatTime(score, true);
            // A hand-timed mark has its last character replaced by h: the text 12.34 becomes
            // 12.3h.
            if (e.Value(QStringLiteral("Timing")).nzString() == QLatin1String("H") && !t.isEmpty())
                t[t.size() - 1] = QLatin1Char('h');
            return t;
        }
        // Zero means no mark was given; scores below zero go on to be shown as distances, heights
        // or points.
        if (score == 0)
            return QString();
        if (!IsMarkedInPoints(CurrentEvent.EVENT))
            return e.Value(QStringLiteral("English")).nzString() == QLatin1String("E") ? FormatEnglish(score, false)
                                                                                       : FormatMetric(score);
        return MarkToText(score);
    }
    case 10: return SeekAthleteEntry(a) && gRsEntry.Value(QStringLiteral("Ex")).nzString() == QLatin1String("X");
    case 11:
    case 12: {
        if (!SeekAthleteEntry(a))
            return {};
        const qint64 v = gRsEntry.Value(col == 11 ? QStringLiteral("HEAT") : QStringLiteral("LANE")).nzLong();
        // Heat or lane 0 means not assigned and shows as blank.
        return v != 0 ? QVariant(QString::number(v)) : QVariant(QString());
    }
    case 14: {
        const QDate birth = FieldDate(clone.Value(QStringLiteral("Birth")));
        // The age counts on the age-up day when that day and the birth date are both known;
        // otherwise the stored age is shown, blank when it is 0.
        if (MeetAgeUp != gNoDate && birth.isValid())
            return AgeOnDate(birth, MeetAgeUp);
        const qint64 age = clone.Value(QStringLiteral("Age")).nzLong();
        return age > 0 ? QVariant(qint32(age)) : QVariant(QString());
    }
    default: return {};
    }
}

// Redraws the cells from the current recordset without running the query again; a changed filter
// or order needs GetAthletes.
void frmEntEv::refreshAthletes()
{
    TDBGAthlete->refresh();
}

} // namespace ks
