/*
 * Holds what the results windows share: building their menus, tools and grid columns, loading the
 * meet and the lists, and showing and storing result cells. A table of RoundGroup entries ties
 * column numbers to rounds, and RoundCellOf turns a column into a round and a kind of cell.
 * Drawing goes from there through ResultValue to the stored row; typing goes through
 * CommitTypedRoundCell and CommitResultCell to the writers. The current meet, team and athlete are
 * globals, so a window sets its own selection before it stores a typed cell.
 */
#include "results/ResultCells.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "core/WindowOpeners.h"
#include "core/frmCalc.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridTypes.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "results/SplitEditorLink.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace ks {

// Finds which round and kind a column belongs to, or nothing for a column outside the groups. With
// the groups of results by name, column 18 gives the Prelims place. A group marks a column it
// lacks with -1, and the test for 0 or more keeps a col of -1 from matching it.
std::optional<RoundCell> RoundCellOf(std::span<const RoundGroup> groups, int col)
{
    for (const RoundGroup& g : groups) {
        const int kinds[5][2] = {
            {g.mark, kCellMark}, {g.place, kCellPlace}, {g.dq, kCellDQ}, {g.points, kCellPoints}, {g.wind, kCellWind}};
        for (const auto& [column, kind] : kinds)
            if (column >= 0 && column == col)
                return RoundCell{QString(g.round), kind};
    }
    return std::nullopt;
}

// Lists the group's columns and leaves out those set to -1, so Prelims without points gives four.
QList<int> RoundColumns(const RoundGroup& group)
{
    QList<int> out;
    for (int c : {group.mark, group.dq, group.wind, group.place, group.points})
        if (c >= 0)
            out << c;
    return out;
}

// The order of the tests matters. A status replaces the mark only when the score is 0, so a score
// stored along with a status still shows. Points events come before the distance test, and what is
// left with distance 0 is a measured mark, in English units for E and metric otherwise.
QString StoredMarkText(qint32 score, int status, int event, qint32 distance, const QString& markYD, const QString& timing,
                       const QString& exhibition)
{
    QString text;
    if (score == 0 && status > 0) {
        text = ResultStatusText(status, event, distance);
    } else if (IsMarkedInPoints(event)) {
        text = MarkToText(score);
    } else if (distance == 0) {
        text = markYD == QLatin1String("E") ? FormatEnglish(score, false) : FormatMetric(score);
    } else {
        text = FormatTime(score, false);
        // A hand time shows h in place of its last digit: a text of 10.50 becomes 10.5h. The empty
        // test keeps the index from going below 0.
        if (timing == QLatin1String("H") && !text.isEmpty())
            text[text.size() - 1] = QLatin1Char('h');
    }
    return exhibition + text;
}

// Looks up one individual result by its full key and returns one part of it as text. No result
// gives an empty text, which differs from the 0 or False of a stored one. The table is held by
// reference, so the Seek moves it for its other users as well.
QString ResultValue(qint32 meet, qint32 athlete, qint32 mtEvent, const QString& round, int kind)
{
    db::Recordset& rs = ResultTable(QStringLiteral("Meet"));
    rs.Seek(QStringLiteral("="), {db::Variant(meet), db::Variant(athlete), db::Variant(QString(kKindIndividual)),
                                  db::Variant(mtEvent), db::Variant(round)});
    if (rs.NoMatch())
        return {};
    const int status = int(rs.Value(QStringLiteral("NT")).nzLong());
    switch (kind) {
    case kCellMark:
        return StoredMarkText(
            qint32(rs.Value(QStringLiteral("Score")).nzLong()), status, int(rs.Value(QStringLiteral("Event")).nzLong()),
            qint32(rs.Value(QStringLiteral("Distance")).nzLong()), rs.Value(QStringLiteral("Mark_YD")).nzString(),
            rs.Value(QStringLiteral("Timing")).nzString(), rs.Value(QStringLiteral("Ex")).nzString());
    case kCellPlace: return QString::number(rs.Value(QStringLiteral("Place")).nzLong());
    // Only status 1 ticks the DQ box; another status above 0 shows through the mark's text.
    case kCellDQ: return status == 1 ? QStringLiteral("True") : QStringLiteral("False");
    case kCellPoints: return FormatPoints(rs.Value(QStringLiteral("Points")).nzString());
    case kCellWind: return rs.Value(QStringLiteral("Wind")).nzString();
    default: return {};
    }
}

namespace {

// A cell's number as the grid's value reads it: a ticked box -1, else the text as Val reads it.
double CellNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return ValText(v.toString());
}

bool Ticked(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Of the texts, only -1 and True in either case count as ticked; 1 does not.
    const QString t = v.toString().trimmed();
    return t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Returns false when nothing was stored, which makes the caller cancel the edit. Clearing a cell
// never deletes: it brings a message if there was a mark, and is refused quietly if there was
// none. A unit typed with a mark counts only when the event has no distance.
bool CommitMark(const QString& round, const QVariant& typed, const QVariant& old, const MeetEventInfo& event)
{
    QString text = typed.toString().trimmed();
    if (text.isEmpty()) {
        // A stored result is removed only in the results browsers.
        if (!old.toString().trimmed().isEmpty())
            ui::MsgBox(GetLocalText(2415, "Please use the Results Browser to Delete a Meet Result."));
        return false;
    }
    // A timed event keeps its own unit.
    QString units = event.Distance != 0 ? event.Event_YM : ReadTypedUnit(text).UnitOr(event.Event_YM);
    qint32 score = 0;
    QString exhibition;
    QString timing;
    quint8 status = 0;
    if (!ParseMark(text, score, exhibition, event.Event, event.Distance, status, timing, units))
        return false;
    return UpdateResultScore(score, status, exhibition, round, event, kKindIndividual, units, timing);
}

} // namespace

// False asks the grid to cancel the edit. A mark that was not stored always does so, DQ and wind
// never do, and place and points do so only if the window passes placePointsCancel.
bool CommitResultCell(int kind, const QString& round, const QVariant& typed, const QVariant& old, const MeetEventInfo& event,
                      bool placePointsCancel)
{
    switch (kind) {
    case kCellMark: return CommitMark(round, typed, old, event);
    case kCellDQ: UpdateResultDQ(Ticked(typed), round, event); return true;
    case kCellWind: UpdateResultWind(typed.toString(), round, event); return true;
    case kCellPlace: {
        // The typed number is rounded to the nearest whole place, so 2.6 is stored as 3.
        const bool stored = UpdateResultPlace(int(std::lround(CellNumber(typed))), round, event);
        return stored || !placePointsCancel;
    }
    case kCellPoints: {
        const bool stored = UpdateResultPoints(float(CellNumber(typed)), round, event);
        return stored || !placePointsCancel;
    }
    default: return true;
    }
}

QString PlaceText(const QVariant& value)
{
    const QString t = value.toString().trimmed();
    // Text that is not a number also converts to 0, so it shows blank just like a place of 0.
    return t.isEmpty() || t.toDouble() == 0 ? QString() : t;
}

void MakeCheckBoxColumn(ui::GridColumn& col)
{
    col.valueItems = ui::CheckBoxItems();
}

void ApplyWindowSelection(qint32 meet, qint32 team, qint32 athlete)
{
    gCurrentMeet = meet;
    gCurrentTeam = team;
    gCurrentAthlete = athlete;
}

ui::GridColumn MakeColumn(const ColumnSpec& spec, int index)
{
    ui::GridColumn c;
    c.caption = spec.caption;
    c.dataField = QString::fromLatin1(spec.field);
    // A column without a field still needs a name of its own, so it takes its index: col10 for
    // column 10.
    c.name = c.dataField.isEmpty() ? QStringLiteral("col%1").arg(index) : c.dataField;
    c.width = spec.width;
    c.alignment = spec.align;
    c.headAlignment = spec.head;
    return c;
}

// Gives seventeen columns: mark, DQ, wind and place for Finals, Prelims, Semi Finals and Quarter
// Finals in turn, with points after the Finals place. The RoundGroup numbers of a window must
// follow this same order. Both width arrays are indexed by round in that order too.
std::vector<ColumnSpec> RoundColumnSpecs(const std::array<int, 4>& dqWidths, const std::array<int, 4>& placeWidths,
                                         const QString& semiDq, const QString& semiWord)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const QString mark = GetLocalText(1387, "Mark");
    const QString wind = GetLocalText(1390, "Wind");
    const QString place = GetLocalText(1394, "Place");
    const QString semi = GetLocalText(2421, "Semi");
    // The long round word heads the mark (and place) columns, the short one DQ and wind.
    const QString longWords[4] = {GetLocalText(2420, "Final"), GetLocalText(2419, "Prelim"), semi, QStringLiteral("Qtr")};
    const QString placeWords[4] = {longWords[0], longWords[1], semiWord, QStringLiteral("Qtr")};
    const QString shortWords[4] = {QStringLiteral("Fin"), QStringLiteral("Pre"), semiDq, QStringLiteral("Qtr")};
    const QString windWords[4] = {QStringLiteral("Fin"), QStringLiteral("Pre"), semiWord, QStringLiteral("Qtr")};
    // The carriage return splits a heading over two lines, the round above and the kind below.
    const auto two = [](const QString& a, const QString& b) { return a + QLatin1Char('\r') + b; };
    std::vector<ColumnSpec> out;
    for (int g = 0; g < 4; ++g) {
        out.push_back({two(longWords[g], mark), "", 1000, right, centre});
        out.push_back({two(shortWords[g], QStringLiteral("DQ")), "", dqWidths[size_t(g)], centre, centre});
        out.push_back({two(windWords[g], wind), "", 500, centre, centre});
        out.push_back({two(placeWords[g], place), "", placeWidths[size_t(g)], right, centre});
        if (g == 0)
            out.push_back({two(longWords[0], QStringLiteral("Pts")), "", 500, right, centre});
    }
    return out;
}

// Besides filling out, this sets the globals gMeetStart and gMeetEnd. If the meet is not found it
// returns false before touching either.
bool ReadWindowMeet(qint32 meet, WindowMeet& out)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE Meet=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(meet)});
    if (rs.Eof())
        return false;
    out.meet = qint32(rs.Value(QStringLiteral("Meet")).nzLong());
    gMeetStart = FieldDate(rs.Value(QStringLiteral("Start")));
    gMeetEnd = FieldDate(rs.Value(QStringLiteral("End")));
    out.ageGroups = rs.Value(QStringLiteral("AgeGroups")).nzString();
    out.outdoor = rs.Value(QStringLiteral("Out_Door")).nzString() == QLatin1String("O");
    const QDate ageUp = FieldDate(rs.Value(QStringLiteral("AgeUp")));
    out.ageUp = ageUp.isValid() ? ageUp : gNoDate;
    out.caption = QLocale().toString(gMeetStart, QLocale::ShortFormat) + QStringLiteral("  ")
                  + rs.Value(QStringLiteral("mName")).nzString();
    rs.Close();
    return true;
}

bool ResultsStep(const char* form, const char* proc, const std::function<void()>& step)
{
    return RunHandledStep(step, ReportFailureAs(QLatin1String(form) + QLatin1Char('.') + QLatin1String(proc)));
}

// The clone is taken from the list just opened, so the two always belong to the same query. The
// model is made on the first call and reused after that. A failure is reported under the form and
// proc names and returned as false.
bool BindList(const char* form, const char* proc, const QString& sql, db::Recordset& list, db::Recordset& clone,
              std::unique_ptr<ui::RecordsetModel>& model, ui::DataGrid& grid)
{
    return ResultsStep(form, proc, [&] {
        list = gDb.OpenRecordset(sql, db::dbOpenDynaset);
        clone = list.Clone();
        if (!model)
            model = std::make_unique<ui::RecordsetModel>();
        model->setRecordset(list);
        grid.setModel(model.get());
    });
}

void AddToolButtons(QToolBar* bar, std::span<const ToolButtonSpec> buttons, std::array<QAction*, 9>& tools,
                    const std::function<void(int)>& click)
{
    for (const ToolButtonSpec& t : buttons) {
        QAction* a = bar->addAction(QString::fromLatin1(t.text));
        a->setObjectName(ui::ArrayName(QStringLiteral("SSCTool"), t.index));
        a->setToolTip(QString::fromLatin1(t.tip));
        // The number is copied because the button outlives the loop variable. It also picks the
        // slot in tools, which has nine, so it must lie between 0 and 8.
        const int index = t.index;
        QObject::connect(a, &QAction::triggered, bar, [click, index] { click(index); });
        tools[size_t(t.index)] = a;
    }
}

QAction* AddMenuItem(QMenu* menu, const char* name, const char* text, const std::function<void()>& click)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, menu, [click] { click(); });
    return action;
}

void AddResultsToolBar(QWidget* form, QToolBar* bar, const ResultsToolBar& parts, const std::function<void(int)>& toggled)
{
    parts.teamLabel = new QLabel(QStringLiteral("Results for Team"), form);
    parts.teamLabel->setObjectName(ui::ArrayName(QStringLiteral("lblFilter"), 6));
    bar->addWidget(parts.teamLabel);
    parts.team = new ui::MultiColumnCombo(form, ui::ArrayName(QStringLiteral("CSCboTeam"), 1));
    bar->addWidget(parts.team);
    const char* const rounds[4] = {"Finals", "Prelims", "Semi Finals", "Quarter Finals"};
    for (int i = 0; i < 4; ++i) {
        auto* t = new ui::RibbonToggle(QString::fromLatin1(rounds[i]), form, ui::ArrayName(QStringLiteral("SSRibShow"), i));
        bar->addWidget(t);
        QObject::connect(t, &QAbstractButton::clicked, form, [toggled, i] { toggled(i); });
        parts.rounds[size_t(i)] = t;
    }
    // These calls do not run toggled: the buttons are connected to clicked, which Qt sends for the
    // user's click but not for setChecked.
    parts.rounds[2]->setChecked(true);
    parts.rounds[3]->setChecked(true);
}

void AddLetterButtons(QWidget* parent, QHBoxLayout* row, std::array<QPushButton*, 26>& letters,
                      const std::function<void(int)>& click)
{
    for (int i = 0; i < 26; ++i) {
        // The ampersand makes the letter an Alt shortcut; index 0 is A and 25 is Z.
        auto* b = new QPushButton(QStringLiteral("&") + QChar(u'A' + i), parent);
        b->setObjectName(ui::ArrayName(QStringLiteral("cmdLetter"), i));
        b->setFlat(true);
        b->setMaximumWidth(30); // 26 buttons of a push button's own width would make the window too wide to fit
        QObject::connect(b, &QPushButton::clicked, parent, [click, i] { click(i); });
        row->addWidget(b);
        letters[size_t(i)] = b;
    }
}

// The combos must come as group, subgroup, school year, since they are matched by position alone.
GroupChoices GroupChoicesOf(const std::array<ui::MultiColumnCombo*, 3>& combos)
{
    GroupChoices groups;
    ComboChoice* choices[3] = {&groups.group, &groups.subGroup, &groups.schoolYear};
    for (size_t i = 0; i < 3; ++i)
        *choices[i] = ComboChoice{combos[i]->currentIndex(), combos[i]->value().trimmed()};
    return groups;
}

// Row 0 is the line without a team, so row 1 is gTeams[0]. Row 0, no selection (-1) and a row past
// the end all give 0.
qint32 TeamOfComboRow(int row)
{
    return row > 0 && size_t(row) <= gTeams.size() ? gTeams[size_t(row - 1)].Team : 0;
}

// Goes to the first row whose last name is equal to or after the text, so Sm lands on Smith in a
// list sorted by last name. An empty text goes to the top, and no match leaves the grid where it
// is. The search runs on a clone, so the list itself does not move.
void FindLastName(ui::DataGrid& grid, const db::Recordset& list, const QString& text)
{
    if (!list.IsOpen() || grid.rowCount() == 0)
        return;
    if (text.isEmpty()) {
        grid.setRow(0);
        return;
    }
    db::Recordset rs = list.Clone();
    rs.FindFirst(QStringLiteral("LAST >= ?"), db::Params{db::Variant(text)});
    if (!rs.NoMatch())
        grid.setBookmark(QVariant::fromValue(rs.GetBookmark()));
}

void ResultsWindowParts::SetHeaderColor(int col)
{
    TDBGAthlete->highlightHeading(col, QColor(255, 255, 0));
    SortedColumn = col;
}

// The values are read into a local first, so a failed read leaves the caller's as they were. A
// meet that is not found is thrown as an error so that ResultsStep reports it like other failures.
// On false the window has no meet to work with.
bool LoadWindowMeet(const char* form, qint32& meet, QString& ageGroups, bool& outdoor, QDate& ageUp, QString& caption)
{
    const bool ok = ResultsStep(form, "Form_Load", [&] {
        WindowMeet m;
        if (!ReadWindowMeet(gCurrentMeet, m))
            throw Error(3021, QStringLiteral("No current record."));
        meet = m.meet;
        ageGroups = m.ageGroups;
        outdoor = m.outdoor;
        ageUp = m.ageUp;
        caption = m.caption;
    });
    if (!ok || meet == 0)
        return false;
    gCurrentMeet = meet;
    return true;
}

void ApplyFavoriteTeam(QWidget* form, ui::MultiColumnCombo* resultsTeam)
{
    if (gFavorite.isEmpty())
        return;
    ApplyFavoriteGroups(form, true, false);
    if (gFavTeam.isEmpty())
        return;
    const int row = FavoriteRow(resultsTeam, gFavTeam);
    // If the combo is already connected, a change of row here runs its handler just as a user's
    // choice would. A favorite team that is not in the list leaves the selection alone.
    if (row >= 0)
        resultsTeam->setCurrentIndex(row);
}

void LoadTeamAndSessionCombos(QWidget* form, QLabel* sessionLabel, QComboBox* sessions)
{
    LoadTeamCombo(form, 0);
    LoadTeamCombo(form, 1);
    LoadSessionCombo(form, QStringLiteral("MTEVENT"));
    sessionLabel->setVisible(sessions->count() > 0);
    sessions->setVisible(sessions->count() > 0);
}

// currentIndexChanged is also sent when code changes the row, so filling or setting a combo after
// this call runs the handlers.
void ConnectFilterCombos(QWidget* form, const std::array<ui::MultiColumnCombo*, 2>& teams,
                         const std::array<ui::MultiColumnCombo*, 3>& groups, const std::function<void(int)>& teamClick,
                         const std::function<void()>& groupChanged)
{
    QObject::connect(teams[1], &QComboBox::currentIndexChanged, form, [teamClick] { teamClick(1); });
    QObject::connect(teams[0], &QComboBox::currentIndexChanged, form, [teamClick] { teamClick(0); });
    for (ui::MultiColumnCombo* c : groups)
        QObject::connect(c, &QComboBox::currentIndexChanged, form, [groupChanged] { groupChanged(); });
}

// The menu commands pass the same numbers as the tool buttons (0 splits, 4 find, 5 print, 8 time
// calc), so both end in one handler and the numbers must stay in step with RunSharedTool.
void AddResultsMenus(QWidget* form, QVBoxLayout* outer, const ResultsMenus& menus, const std::function<void(int)>& tool,
                     const std::function<void(QMenu*)>& viewItems)
{
    auto* bar = new QMenuBar(form);
    QMenu* commands = bar->addMenu(QStringLiteral("&Results"));
    menus.splits = AddMenuItem(commands, "mnuSplits", "&Splits", [tool] { tool(0); });
    menus.find = AddMenuItem(commands, "mnuFind", "&Find", [tool] { tool(4); });
    menus.print = AddMenuItem(commands, "mnuPrint", "&Print", [tool] { tool(5); });
    menus.calc = AddMenuItem(commands, "mnuCalc", "&Time Calc", [tool] { tool(8); });
    menus.view = bar->addMenu(QStringLiteral("&View"));
    menus.view->setObjectName(QStringLiteral("mnuView"));
    viewItems(menus.view);
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    menus.help = AddMenuItem(help, "mnuHelp", "&Help", [form] { ui::ShowHelp(form); });
    outer->setMenuBar(bar);
}

void AddResultsTools(QWidget* form, QVBoxLayout* outer, std::span<const ToolButtonSpec> buttons, const ResultsToolBar& parts,
                     const std::function<void(int)>& click, const std::function<void(int)>& toggled)
{
    auto* tools = new QToolBar(form);
    tools->setObjectName(QStringLiteral("vsETools"));
    AddToolButtons(tools, buttons, parts.tools, click);
    AddResultsToolBar(form, tools, parts, toggled);
    outer->addWidget(tools);
}

// True means the tool was dealt with here; false leaves it to the window, as with 0 for splits.
// The number that returns to the main form is passed in and tested first, so it wins over a case
// below with the same number.
bool RunSharedTool(QWidget* form, int index, int mainTool, qint32 meet, ui::DataGrid& athletes, const db::Recordset& list)
{
    if (index == mainTool) {
        ExitToMainForm(form);
        return true;
    }
    switch (index) {
    case 4:
        FindLastName(athletes, list,
                     ui::InputBox(GetLocalText(1323, "Enter the Name to look for: "), QString(), QString(), form));
        return true;
    case 5: {
        // The report window is opened with this window's meet as the current one, and the earlier
        // meet is put back afterwards.
        const qint32 kept = gCurrentMeet;
        gCurrentMeet = meet;
        OpenWindow(QStringLiteral("frmRptMeet"), form, {{QStringLiteral("mode"), QStringLiteral("Kept")}});
        gCurrentMeet = kept;
        return true;
    }
    case 6: form->close(); return true;
    case 8: frmCalc::Open(form); return true;
    default: return false;
    }
}

// If the list cannot be opened the form is closed, so a caller that gets false should do no more
// with it. An empty list is no failure: whenEmpty runs and the result is true.
bool ListIntoGrid(QWidget* form, const char* formName, const char* proc, const QString& sql, db::Recordset& list,
                  db::Recordset& clone, std::unique_ptr<ui::RecordsetModel>& model, ui::DataGrid& grid,
                  const std::function<void()>& whenEmpty)
{
    if (!BindList(formName, proc, sql, list, clone, model, grid)) {
        form->close();
        return false;
    }
    if (grid.rowCount() > 0)
        grid.setRow(0);
    else
        whenEmpty();
    return true;
}

QVariant RoundCellData(std::span<const RoundGroup> groups, int col, const RoundCellText& text)
{
    const auto cell = RoundCellOf(groups, col);
    if (!cell)
        return {};
    const QString value = text(cell->kind, cell->round);
    // The tick box needs a bool, so the text is compared here; a missing result gives an empty
    // text and thus an unticked box.
    if (cell->kind == kCellDQ)
        return value == QLatin1String("True");
    return value;
}

void StyleDisqualifiedCell(std::span<const RoundGroup> groups, int col, const RoundCellText& text, ui::GridStyle& style)
{
    const auto cell = RoundCellOf(groups, col);
    // The kind is tested first, so the stored result is looked up only for DQ columns.
    if (cell && cell->kind == kCellDQ && text(kCellDQ, cell->round) == QLatin1String("True"))
        style.backColor = kDisqualifiedBack;
}

void SetRoundColumnTraits(ui::GridColumn& c, const std::optional<RoundCell>& cell)
{
    if (!cell)
        return;
    if (cell->kind == kCellPlace)
        c.editMask = QStringLiteral("###");
    if (cell->kind == kCellDQ)
        c.fetchStyle = true;
    // Colours a mark with an X anywhere in its text, including the exhibition prefix from
    // StoredMarkText. The style is found by name, so it must match the one AddExhibitionStyle
    // adds.
    if (cell->kind == kCellMark)
        c.regexStyles.append({QRegularExpression(QStringLiteral("X")), QStringLiteral("ExhibStyle")});
}

void AddExhibitionStyle(ui::DataGrid& grid)
{
    ui::GridStyle exhib;
    exhib.name = QStringLiteral("ExhibStyle");
    exhib.backColor = kDisqualifiedBack;
    grid.addStyle(exhib);
}

// Stores a typed value. select runs first, because it sets the selection the write depends on.
// cancel is only ever set to true, so a cancel the caller already holds is kept.
void CommitTypedRoundCell(std::span<const RoundGroup> groups, int col, ui::DataGrid& grid, const QVariant& old,
                          const MeetEventInfo& event, bool placePointsCancel, const std::function<void()>& select, bool& cancel)
{
    const auto cell = RoundCellOf(groups, col);
    if (!cell)
        return;
    select();
    if (!CommitResultCell(cell->kind, cell->round, grid.pendingValue(), old, event, placePointsCancel))
        cancel = true;
    // Runs after a refusal too, so the row again shows what is stored and not what was typed.
    grid.refetchRow(grid.row());
}

void TypeOverRoundCell(std::span<const RoundGroup> groups, ui::DataGrid& grid)
{
    const auto cell = RoundCellOf(groups, grid.col());
    // Opens the cell for typing as soon as it is entered. DQ is left out because it is a tick box,
    // and the focus test keeps a row change made by code from opening an editor while the user is
    // elsewhere.
    if (cell && cell->kind != kCellDQ && grid.view()->hasFocus())
        grid.setEditActive(true);
}

void SplitsOnRightClick(ui::DataGrid& grid, Qt::MouseButton button, int x, int y, const std::function<void(int)>& show)
{
    // A click that is not on a row, such as on the heading, is ignored. The column passed on is
    // the one under the mouse, which need not be the current one.
    if (button != Qt::RightButton || grid.rowAt(y) < 0)
        return;
    show(grid.colContaining(x));
}

} // namespace ks
