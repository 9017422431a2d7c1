// The Entries Browser's grids: the entries grid's columns, captions and computed cells (age,
// distance, entry mark, session, event age), and the relay runners' list shown beside a row.
#include "entries/frmEntry.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "entries/EntEvShared.h"
#include "entries/EntriesLists.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"

namespace ks {

namespace {

// The runner grid's row height (twips): the list is that times its rows plus 50.
constexpr int kEntryRunnerRowTwips = 255;

QString EntryBrowserText(const db::Variant& v)
{
    return v.nzString();
}

qint32 EntryBrowserLong(const db::Variant& v)
{
    return qint32(v.nzLong());
}

} // namespace

// The cases are tried in order: the "N" status first, then the entry's own score, and last the
// best mark on record. A score without a distance is a points or field mark, and one with a
// distance is a time.
QString EntryMarkText(const EntryMarkInput& in)
{
    const int E = in.event;
    const qint32 D = in.distance, S = in.score;
    if (in.misc == QLatin1String("N"))
        return ResultStatusText(4, E, D);
    // With score 500 and distance 0, an event marked in points goes to MarkToText; another goes to
    // FormatEnglish if the entry's English field is E, and to FormatMetric if not.
    if (S != 0 && D == 0) {
        if (!IsMarkedInPoints(E))
            return in.english == QLatin1String("E") ? FormatEnglish(S, false) : FormatMetric(S);
        return MarkToText(S);
    }
    if (S != 0) {
        QString t = FormatTime(S, false);
        // The h takes the place of the last character, so 11.20 would become 11.2h and the text
        // keeps its length. The test for an empty text keeps the index from becoming -1.
        if (in.timing.trimmed() == QLatin1String("H") && !t.isEmpty())
            t[t.size() - 1] = QLatin1Char('h');
        return t;
    }
    const StandardPair standard{in.standard, in.betterThan};
    // From here on the entry has no score. Only a team's A relay is given the team's best mark;
    // the B relay and later ones show NT, as does an A relay for which no score above zero is
    // found.
    if (in.relay) {
        if (in.letter.trimmed() != QLatin1String("A"))
            return QStringLiteral("NT");
        const BestMark m = GetFastestRelay(standard, in.team, D, E, in.unit, in.loHi, in.sex, in.hasSince, in.since, in.meetType);
        return m.Score > 0 ? FormatTime(m.Score, true) : QStringLiteral("NT");
    }
    return BestMarkText(standard, in.athlete, D, E, in.unit, in.note, in.hasSince, in.since, in.meetType).MarkText;
}

// Cells are computed from the clone and not from entryList_, so painting the grid does not move
// the record on which ShowRelaySwimmers and the name search depend.
bool frmEntry::positionClone(const QVariant& bookmark)
{
    return PositionListClone(entriesClone_, bookmark);
}

// Supplies the cells that are worked out and not read straight from a field. The case numbers are
// the column positions set by the order of the AddColumn calls in ConfigureEntryGrid. A bookmark
// that cannot be found gives an empty value.
QVariant frmEntry::EntryCell(const QVariant& bookmark, int col)
{
    if (!positionClone(bookmark))
        return QVariant();
    db::Recordset& r = entriesClone_;
    // The two views run different statements, and some event fields carry their table's name in
    // the relay one. This picks the name that fits the present view.
    auto v = [&](const char* individual, const char* relay) {
        return r.Value(QString::fromLatin1(RelaysView ? relay : individual));
    };
    switch (col) {
    case 6: {
        // An age needs both the meet's reference date and a valid birth date; without either the
        // cell stays blank.
        if (AgeUpDate == gNoDate)
            return QString();
        const QDate birth = FieldDate(r.Value(QStringLiteral("Birth")));
        if (!birth.isValid())
            return QString();
        return AgeOnDate(birth, AgeUpDate);
    }
    case 10: {
        int legs = int(r.Value(QStringLiteral("AthsInRelay")).nzLong());
        return EventDistanceText(EntryBrowserLong(v("Distance", "MtEvente.Distance")), int(v("Event", "MtEvente.Event").nzLong()),
                                 EntryBrowserText(r.Value(QStringLiteral("Event_YM"))), legs);
    }
    case 13: {
        EntryMarkInput in;
        in.relay = RelaysView;
        in.misc = EntryBrowserText(r.Value(QStringLiteral("Misc"))).trimmed();
        in.english = EntryBrowserText(r.Value(QStringLiteral("English"))).trimmed();
        in.timing = EntryBrowserText(r.Value(QStringLiteral("Timing")));
        in.letter = RelaysView ? EntryBrowserText(r.Value(QStringLiteral("Letter"))) : QString();
        in.unit = EntryBrowserText(r.Value(QStringLiteral("Event_YM")));
        in.note = EntryBrowserText(r.Value(QStringLiteral("Ev_Spec")));
        in.score = EntryBrowserLong(r.Value(QStringLiteral("Score")));
        in.distance = EntryBrowserLong(v("Distance", "MtEvente.Distance"));
        in.event = int(v("Event", "MtEvente.Event").nzLong());
        in.standard = EntryBrowserLong(r.Value(QStringLiteral("Standard")));
        // The event's own direction decides the star.
        in.betterThan = r.Value(QStringLiteral("BetterThan")).nzBool();
        // A relay has no single athlete, so the athlete is 0 there, and the team, age range and
        // sex filled in below take its place in the search for a best mark.
        in.athlete = RelaysView ? 0 : EntryBrowserLong(r.Value(QStringLiteral("Entry.Athlete")));
        if (RelaysView) {
            in.team = EntryBrowserLong(r.Value(QStringLiteral("Entry.Team")));
            in.loHi = int(r.Value(QStringLiteral("MtEvente.Lo_Hi")).nzLong());
            in.sex = EntryBrowserText(r.Value(QStringLiteral("MtEvente.Sex")));
        }
        in.hasSince = HasSinceDate;
        in.since = BestSinceDate;
        in.meetType = BestMeetType;
        return EntryMarkText(in);
    }
    case 14: {
        const QString session = EntryBrowserText(r.Value(QStringLiteral("Session"))).trimmed();
        // Session 2 with letter A shows as 2A. A session that is 0, empty or not a number leaves
        // the cell blank, and its letter is dropped too.
        if (session.toInt() == 0)
            return QString();
        return session + EntryBrowserText(r.Value(QStringLiteral("Session_Ltr"))).trimmed();
    }
    // The cell is a true or false value because the column is drawn as a check box.
    case 17: return EntryBrowserText(r.Value(QStringLiteral("Ex"))).trimmed() == QLatin1String("X");
    case 22: {
        // Bracket 0 means that none is set, and the event's own age range is shown instead.
        const int bracket = int(r.Value(QStringLiteral("Bracket")).nzLong());
        if (bracket == 0)
            return AgeGroupText(int(v("Lo_Hi", "MtEvente.Lo_Hi").nzLong()));
        return BracketAbbr(bracket);
    }
    default: return QVariant();
    }
}

// Reads up to eight runners from the current entry, copies them into RunnerArray and places the
// list beside the row. An entry without any runner found shows no list.
void frmEntry::ShowRelaySwimmers()
{
    RunHandledStep(
        [&] {
            // Nine places let the index be the runner's number, 1 to 8; place 0 is not used.
            QString last[9], first[9];
            int L = 0;
            if (!entryList_.IsOpen() || entryList_.Eof() || entryList_.Bof())
                return;
            db::Recordset ath = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
            ath.SetIndex(QStringLiteral("ZID"));
            for (int n = 1; n <= 8; ++n) {
                const qint32 a = EntryBrowserLong(entryList_.Value(QStringLiteral("ATH(%1)").arg(n)));
                if (a == 0)
                    continue;
                ath.Seek(QStringLiteral("="), db::Variant(a));
                if (ath.NoMatch())
                    continue;
                last[n] = EntryBrowserText(ath.Value(QStringLiteral("Last")));
                first[n] = EntryBrowserText(ath.Value(QStringLiteral("First")));
                // L is the highest position filled, not the number of runners. With runners at 1,
                // 2 and 4 it is 4, and row 3 appears with its number and no name.
                L = n;
            }
            ath.Close();
            if (L == 0)
                return;
            RunnerArray.redim(1, L, 0, 2);
            for (int n = 1; n <= L; ++n) {
                RunnerArray.setValue(n, 0, n);
                RunnerArray.setValue(n, 1, last[n]);
                RunnerArray.setValue(n, 2, first[n]);
            }
            // The grid is handed the address of the array, which is why the array is a member and
            // not a local of this step.
            TDBGRSwimmers->setArray(&RunnerArray);
            TDBGRSwimmers->rebind();
            // The extra row leaves room for the headings: four runners give 255 * 5 + 50 = 1325
            // twips.
            const int heightTwips = kEntryRunnerRowTwips * (L + 1) + 50;
            TDBGRSwimmers->setFixedHeight(ui::TwipsToPixelsY(heightTwips));
            TDBGRSwimmers->setProperty("heightTwips", heightTwips);
            TDBGEntry->showPopupBesideRow(TDBGRSwimmers);
            // Above the row once it stands lower than the list is long, else below it.
            const int r = TDBGEntry->row();
            const int top = TDBGEntry->rowAt(0);
            // This is the row's distance from the first one visible. With four runners, row 12
            // under top row 5 gives 7, more than 5, so the list goes above; row 8 gives 3 and it
            // goes below. qMax covers a negative top row.
            const int position = r - qMax(0, top);
            const QRect cell = TDBGEntry->cellRect(r, TDBGEntry->visibleColumnsInOrder().value(0, 0));
            const bool above = position > L + 1;
            const QPoint rowTop = TDBGEntry->mapToGlobal(cell.topLeft());
            const int y = above ? rowTop.y() - TDBGRSwimmers->height() : rowTop.y() + cell.height();
            // Only the height on the screen is changed; the horizontal place is the one
            // showPopupBesideRow chose.
            TDBGRSwimmers->move(TDBGRSwimmers->x(), y);
            TDBGRSwimmers->setProperty("above", above);
        },
        ReportFailureAs(QStringLiteral("frmEntry.ShowRelaySwimmers")));
}

// Gives the captions that come from the local texts; for other columns the result is empty, and
// ConfigureEntryGrid writes their captions itself. The caption of column 0 has two lines, for
// which ShowRelays doubles the heading's height.
QString frmEntry::headerCaption(int col) const
{
    const int lastPos = gOptShowFirstFirst ? 3 : 2;
    switch (col) {
    case 0: return GetLocalText(358, "Relay") + QStringLiteral("\r") + GetLocalText(138, "Team");
    case 1: return GetLocalText(1685, "Letter");
    case 2:
    case 3: return col == lastPos ? GetLocalText(182, "Last Name") : GetLocalText(183, "First Name");
    case 6: return GetLocalText(180, "Age");
    case 8: return GetLocalText(138, "Team");
    case 10: return GetLocalText(323, "Distance");
    case 11: return GetLocalText(325, "Event");
    case 12: return GetLocalText(1386, "Note");
    case 13: return GetLocalText(1734, "Entry Mark");
    case 15: return GetLocalText(1733, "Event #");
    case 18: return GetLocalText(1688, "Ht");
    case 22: return GetLocalText(1735, "Ev Age");
    default: return QString();
    }
}

// A column's number is its place in this run of AddColumn calls. EntryCell, headerCaption,
// formatText, TDBGEntry_HeadClick, ShowRelays and the handlers in connectControls all use these
// numbers, so a column put in or moved here shifts them all. An empty field name marks a column
// that has no field of its own.
void frmEntry::ConfigureEntryGrid()
{
    ui::DataGrid* g = TDBGEntry;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    // The last name stands in column 3 when first names are shown first, else in column 2.
    // headerCaption and TDBGEntry_HeadClick use the same rule, and all three must agree.
    const int lastPos = gOptShowFirstFirst ? 3 : 2;
    AddColumn(g, headerCaption(0), QStringLiteral("Tcode"), 800, R, C, false);
    AddColumn(g, headerCaption(1), QStringLiteral("Letter"), 550, C, C);
    for (int pos = 2; pos <= 3; ++pos) {
        if (pos == lastPos)
            AddColumn(g, headerCaption(pos), QStringLiteral("Last"), 1544, L, L);
        else
            AddColumn(g, headerCaption(pos), QStringLiteral("First"), 1200, L, L);
        g->column(pos).numberFormat = QStringLiteral("FormatText Event");
    }
    AddColumn(g, QStringLiteral("MI"), QStringLiteral("Initial"), 350, C, C);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Athlete.Sex"), 400, L, C);
    AddColumn(g, headerCaption(6), QString(), 375, L, C);
    AddColumn(g, QStringLiteral("Yr"), QStringLiteral("Class"), 435, C, C);
    AddColumn(g, headerCaption(8), QStringLiteral("TCode"), 650, L, C);
    AddColumn(g, QStringLiteral("Comp #"), QStringLiteral("Comp_No"), 800, L, C);
    AddColumn(g, headerCaption(10), QString(), 800, R, C);
    AddColumn(g, headerCaption(11), QStringLiteral("Event"), 1000, L, C);
    AddColumn(g, headerCaption(12), QStringLiteral("EV_SPEC"), 900, L, C);
    AddColumn(g, headerCaption(13), QString(), 1154, R, C);
    AddColumn(g, QStringLiteral("Ses"), QString(), 495, R, C);
    AddColumn(g, headerCaption(15), QStringLiteral("MtEv"), 700, R, C);
    AddColumn(g, QString(), QStringLiteral("MtEvx"), 195, L, L);
    AddColumn(g, QStringLiteral("Ex"), QString(), 400, C, C);
    AddColumn(g, headerCaption(18), QStringLiteral("Heat"), 350, R, C);
    AddColumn(g, QStringLiteral("LN"), QStringLiteral("Lane"), 350, R, C);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Division"), 400, C, C);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("MtEvente.Sex"), 400, C, C);
    AddColumn(g, headerCaption(22), QString(), 600, L, C);
    AddColumn(g, QString(), QString(), 45, L, L);
    g->column(0).button = true;
    g->column(9).headStyle.underline = true;
    // The confirmation of a delete reads the stored values by these names.
    g->column(15).name = QStringLiteral("MTEV");
    g->column(16).name = QStringLiteral("MTEVX");
    g->column(10).name = QStringLiteral("Distance");
    g->column(17).name = QStringLiteral("Ex");
    g->column(17).valueItems = ui::CheckBoxItems();
    // These columns and the two name columns carry this format, and they are the ones with a case
    // of their own in formatText below.
    for (int c : {11, 18, 19})
        g->column(c).numberFormat = QStringLiteral("FormatText Event");
    g->setRecordSelectors(0, true);
    g->setMultiSelect(true);
    g->applyColumns();
    // The relay team and letter start hidden, for the individual view; ShowRelays brings them out.
    g->setColumnVisible(0, false);
    g->setColumnVisible(1, false);
    g->setColumnVisible(7, gOptShowAges);
    g->setColumnVisible(9, gOptShowCompNumber);
    g->unboundColumnFetch = [this](const QVariant& bm, int col) { return EntryCell(bm, col); };
    // Computed cells have nowhere to be stored, so a write is answered with false and nothing is
    // kept.
    g->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return false; };
    g->formatText = [](int col, const QVariant& value) -> QString {
        switch (col) {
        case 2:
        case 3: return ProperCaseName(value.toString());
        case 11: {
            // The stored event number is an index into gEventNames; a number outside the list is
            // shown as it stands.
            const int e = value.toInt();
            return (e >= 0 && e < int(gEventNames.size())) ? gEventNames[size_t(e)] : value.toString();
        }
        case 18:
        // Heat or lane 0 means not yet given and is shown blank.
        case 19: return value.toInt() == 0 ? QString() : value.toString();
        default: return value.toString();
        }
    };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        // An individual entry whose event number in the meet is 0 gets a light green row. Relay
        // rows keep the usual colour.
        if (RelaysView || !positionClone(bm))
            return;
        if (entriesClone_.Value(QStringLiteral("MTEV")).nzLong() == 0)
            style.backColor = QColor(192, 255, 192);
    };
}

// The first three columns match columns 0 to 2 of RunnerArray: number, last name and first name.
// The fourth is a narrow blank one.
void frmEntry::ConfigureRSwimmerGrid()
{
    ui::DataGrid* g = TDBGRSwimmers;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft;
    AddColumn(g, QString(), QString(), 270, L, L);
    AddColumn(g, GetLocalText(524, "Last"), QString(), 1600, L, L);
    AddColumn(g, GetLocalText(525, "First"), QString(), 1500, L, L);
    AddColumn(g, QString(), QString(), 45, L, L);
    for (int c = 0; c < g->columnCount(); ++c)
        g->column(c).allowFocus = false;
    // ShowRelaySwimmers works out the list's height from the same constant, so the two must not be
    // set apart.
    g->setRowHeight(kEntryRunnerRowTwips);
    g->applyColumns();
    g->hide();
}
} // namespace ks
