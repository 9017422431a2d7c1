/*
 * Defines the team results grid: its columns, the text of its cells, its row colours and the sort
 * each header stands for. ResultRowFields maps field names to positions once, and ResultRow reads
 * the current record through that map. TeamResultsCell computes the columns without a bound field,
 * while TeamResultsDisplayText rewrites the values of bound ones. ApplyHeaderSort changes only the
 * sort parts of the filters and the remembered directions; it runs no query itself.
 */
#include "results/TeamResultsGrid.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"

namespace ks {

// The two name columns trade places with the option, so code that means the last name has to ask
// here rather than use colName1.
int LastNameColumn()
{
    return gOptShowFirstFirst ? colName2 : colName1;
}

ResultRowFields::ResultRowFields(const db::Recordset& rs)
{
    const int n = rs.FieldCount();
    // Names are kept in lower case so that lookups ignore case. Should two fields have the same
    // name, the later position replaces the earlier one.
    for (int i = 0; i < n; ++i)
        ordinals_.insert(rs.Fields(i).Name().toLower(), i);
}

int ResultRowFields::ordinal(const QString& name) const
{
    const QString key = name.toLower();
    auto it = ordinals_.constFind(key);
    if (it != ordinals_.constEnd())
        return it.value();
    // A qualified name is tried whole first and then without its prefix, so Result.Event also
    // finds a field called just Event. The reverse does not hold: asking for Event does not find a
    // field listed as Result.Event.
    const int dot = key.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        it = ordinals_.constFind(key.mid(dot + 1));
        if (it != ordinals_.constEnd())
            return it.value();
    }
    return -1;
}

db::Variant ResultRow::value(const QString& name) const
{
    const int i = fields_.ordinal(name);
    // A field the query does not return reads as null instead of failing, so the same cell code
    // can serve queries with different columns.
    return i < 0 ? db::Variant::null() : rs_.Value(i);
}

QString ResultRow::text(const QString& name) const
{
    return value(name).nzString();
}

double ResultRow::number(const QString& name) const
{
    // Numbers go through the field's text, so a numeric value held in a text column is read in the
    // same way.
    return ValText(text(name));
}

QDate ResultRow::date(const QString& name) const
{
    return FieldDate(value(name));
}

namespace {

qint32 Whole(double v)
{
    return qint32(RoundHalfEven(v));
}

bool CombinedEvent(int event)
{
    return IsMarkedInPoints(event);
}

QString MarkCell(const ResultRow& r)
{
    const int event = Whole(r.number(QStringLiteral("Result.Event")));
    const qint32 distance = Whole(r.number(QStringLiteral("Result.Distance")));
    const QString ex = r.text(QStringLiteral("Ex"));
    const int nt = Whole(r.number(QStringLiteral("NT")));
    // A positive NT is a status that replaces the mark, so the score is not looked at. The Ex text
    // stands in front in either case.
    if (nt > 0)
        return ex + ResultStatusText(nt, event, distance);
    const qint32 score = Whole(r.number(QStringLiteral("Score")));
    QString mark;
    // Points events are tested before the distance, otherwise one with distance 0 would be
    // formatted as a length.
    if (CombinedEvent(event)) {
        mark = MarkToText(score);
    } else if (distance == 0) {
        mark = r.text(QStringLiteral("Mark_YD")) == QLatin1String("E") ? FormatEnglish(score, false) : FormatMetric(score);
    } else {
        mark = FormatTime(score, false);
        // A hand time shows its last character as h: a formatted 11.20 would become 11.2h. The
        // empty test keeps the index from falling to -1.
        if (r.text(QStringLiteral("Timing")) == QLatin1String("H") && !mark.isEmpty())
            mark[mark.size() - 1] = QLatin1Char('h');
    }
    return ex + mark;
}

// Gives the mark in the other system, or an empty text when conversions are switched off, the
// result has a status or nothing applies. Lengths stored as E turn metric and others turn English;
// times convert only for timing H or V.
QString ConvertCell(const ResultRow& r)
{
    if (!gOptShowConversion)
        return QString();
    if (Whole(r.number(QStringLiteral("NT"))) > 0)
        return QString();
    const int event = Whole(r.number(QStringLiteral("Result.Event")));
    const qint32 distance = Whole(r.number(QStringLiteral("Result.Distance")));
    const qint32 score = Whole(r.number(QStringLiteral("Score")));
    if (distance == 0) {
        if (CombinedEvent(event))
            return QString();
        if (r.text(QStringLiteral("Mark_YD")) == QLatin1String("E"))
            return FormatMetric(CutConverted(ConvertMark(score, QStringLiteral("E"), event)));
        const qint32 v = CutConverted(ConvertMark(score, QStringLiteral("M"), event));
        // Event codes from kEventDiscus to kEventJavelin, both included, use the feet and inches
        // format; other field events keep the finer English one.
        return event >= kEventDiscus && event <= kEventJavelin ? FormatFeetInches(v) : FormatEnglish(v, false);
    }
    const QString timing = r.text(QStringLiteral("Timing"));
    if (timing == QLatin1String("H"))
        return FatAdjustedTime(score, distance, event);
    if (timing == QLatin1String("V"))
        return FormatHandTime(score);
    return QString();
}

QString StandardCell(const ResultRow& r, const TeamResultsCellContext& context)
{
    if (!context.standardsShown || gCurrentStandard.isEmpty())
        return QString();
    int flag = 0;
    const qint32 sortKey = Whole(r.number(QStringLiteral("Sort_ID")));
    const QString sex = r.text(QStringLiteral("MtEvent.Sex"));
    const qint32 distance = Whole(r.number(QStringLiteral("Result.Distance")));
    const int event = Whole(r.number(QStringLiteral("Result.Event")));
    const QString unit = r.text(QStringLiteral("Event_YM"));
    const int bracket = Whole(r.number(QStringLiteral("Bracket")));
    // Relays pass the event's age code in the place where individual rows pass the athlete's age,
    // and have no event specification or division.
    if (context.relays)
        return GetStandard(flag, sortKey, sex, distance, event, QString(), Whole(r.number(QStringLiteral("MtEvent.Lo_Hi"))), true,
                           unit, bracket, QString());
    const QString division = r.text(QStringLiteral("MtEvent.Division")).trimmed();
    // The age the Age column shows, so that one row does not carry two ages.
    const int age = ShownAge(r);
    // A division takes the place of the bracket: the bracket goes in as 0 here, and the call below
    // passes the bracket with an empty division. The two are never handed over together.
    if (!division.isEmpty())
        return GetStandard(flag, sortKey, sex, distance, event, r.text(QStringLiteral("Result.Ev_Spec")), age, false, unit, 0,
                           division);
    return GetStandard(flag, sortKey, sex, distance, event, r.text(QStringLiteral("Result.Ev_Spec")), age, false, unit, bracket,
                       QString());
}

// The event's age group: relay rows and individual rows both read the event's own age code.
QString EventAgeCell(const ResultRow& r)
{
    const int bracket = Whole(r.number(QStringLiteral("Bracket")));
    // Any bracket other than 0 wins over the event's age code, which is read only without one.
    if (bracket != 0)
        return BracketAbbr(bracket);
    return AgeGroupText(Whole(r.number(QStringLiteral("MtEvent.Lo_Hi"))));
}

} // namespace

// The Age column and the standards lookup both use this, so a change here moves both. An unknown
// birth date gives 0, which the Age column avoids showing by testing the date itself.
int ShownAge(const ResultRow& r)
{
    const QDate birth = r.date(QStringLiteral("Birth"));
    if (!birth.isValid())
        return 0;
    const QDate start = r.date(QStringLiteral("Start"));
    const int bracket = Whole(r.number(QStringLiteral("Bracket")));
    // For age group setting D with a bracket, the age depends on the meet's start and end, and a
    // meet without an end date counts as ending on its start day. Otherwise the age is taken on
    // the AgeUp date, or on the start day when there is none.
    if (r.text(QStringLiteral("AgeGroups")) == QLatin1String("D") && bracket > 0) {
        const QDate end = r.date(QStringLiteral("End"));
        return AgeForBracket(bracket, QVariant(birth), start, end.isValid() ? end : start);
    }
    const QDate ageUp = r.date(QStringLiteral("AgeUp"));
    return AgeOnDate(birth, ageUp.isValid() ? ageUp : start);
}

// A null result means there is nothing computed for the column, as with bound columns or hidden
// ages, while an empty string is a computed blank, as for an athlete without a birth date.
QVariant TeamResultsCell(const ResultRow& r, int col, const TeamResultsCellContext& context)
{
    switch (col) {
    case colAge: {
        if (!gOptShowAges)
            return QVariant();
        const QDate birth = r.date(QStringLiteral("Birth"));
        if (!birth.isValid())
            return QString();
        if (gOptShowBirthYear)
            return QString::number(birth.year() % 100);
        return QString::number(ShownAge(r));
    }
    case colDistance: {
        int legs = Whole(r.number(QStringLiteral("AthsInRelay")));
        return EventDistanceText(Whole(r.number(QStringLiteral("Result.Distance"))),
                                 Whole(r.number(QStringLiteral("Result.Event"))), r.text(QStringLiteral("Event_YM")), legs);
    }
    case colMark: return MarkCell(r);
    case colConvert: return ConvertCell(r);
    case colStan: return StandardCell(r, context);
    case colEventAge: return EventAgeCell(r);
    default: return QVariant();
    }
}

QString TeamResultsDisplayText(int col, const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    switch (col) {
    case colName1:
    case colName2: return ProperCaseName(text);
    case colEvent: {
        const int code = Whole(ValText(text));
        // The code is checked against the table's size before it is used as an index, so an
        // unknown event shows blank.
        return code >= 0 && code < int(gEventNames.size()) ? gEventNames[size_t(code)] : QString();
    }
    case colIR: return text == kKindRelayLeg ? QStringLiteral("S") : text;
    case colPlace: return Whole(ValText(text)) == 0 ? QString() : text;
    case colPoints: {
        const double v = ValText(text);
        if (v == 0)
            return QString();
        if (v > 0)
            return FormatPoints(text);
        // Negative points are shown without their sign and without FormatPoints: -3 is passed on
        // as 3. Zero has already been blanked above.
        return NumberSql(-v);
    }
    default: return text;
    }
}

bool IsRelayLegRow(const ResultRow& r)
{
    return r.text(QStringLiteral("Result.I_R")) == kKindRelayLeg;
}

std::optional<QColor> TeamResultsRowColor(const ResultRow& r)
{
    // The relay leg test comes first, so such a row stays red even if it also belongs to a
    // combined event. Violet marks parts of a combined result, and the upper limit on the event
    // code leaves the codes above kLastRelayEvent uncoloured.
    if (IsRelayLegRow(r))
        return kLightRed;
    if (r.number(QStringLiteral("MultiResultID")) > 0 && r.number(QStringLiteral("Result.Event")) <= kLastRelayEvent)
        return kLightViolet;
    return std::nullopt;
}

namespace {

struct TeamColumnSpec {
    int id;              // caption text id; 0 none
    const char* caption; // the English caption
    const char* field;   // bound field; "" unbound
    int width;
    Qt::Alignment align;
    bool visible;
    bool underline;
};

} // namespace

void ConfigureTeamResultsGrid(ui::DataGrid* grid, ui::DataGrid* dropDown)
{
    const Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment C = Qt::AlignHCenter | Qt::AlignVCenter;
    const QString lf = QStringLiteral("\n");
    // Captions without a text id use the English literal as it stands and are not looked up for
    // translation.
    auto text = [](int id, const char* english) { return id ? GetLocalText(id, english) : QString::fromLatin1(english); };
    const bool firstFirst = gOptShowFirstFirst;
    const TeamColumnSpec last{182, "Last Name", "Last", 1544, L, true, true};
    const TeamColumnSpec first{183, "First Name", "First", 1200, L, true, false};
    // A row's position in this table is its column number, since the loop below uses the same
    // index for the col constants. Moving or inserting a row without changing those constants
    // would attach captions, formats and cell values to the wrong columns.
    const TeamColumnSpec specs[kTeamResultsColumns] = {
        {0, "", "Tcode", 800, R, false, false},
        {1685, "Letter", "Letter", 600, C, false, false},
        firstFirst ? first : last,
        firstFirst ? last : first,
        {0, "MI", "Initial", 400, C, gOptShowMI, false},
        {0, "Gen", "Athlete.Sex", 400, C, true, true},
        {0, "", "", 375, R, gOptShowAges, true},
        {0, "Comp #", "Comp_No", 800, L, false, true},
        {138, "Team", "TCode", 650, L, true, true},
        {323, "Distance", "", 800, R, true, true},
        {325, "Event", "Result.Event", 1000, L, true, true},
        {1386, "Note", "Result.EV_SPEC", 900, L, true, false},
        {1387, "Mark", "", 1000, R, true, false},
        {1388, "Convert", "", 1000, R, gOptShowConversion, false},
        {1390, "Wind", "Wind", 500, C, true, false},
        {0, "I/R", "Result.I_R", 330, C, true, false},
        {0, "P/F", "F_P", 360, C, true, false},
        {0, "Stan", "", 700, L, false, false},
        {1394, "Place", "Place", 555, R, true, false},
        {0, "Pts", "Points", 375, R, true, false},
        {0, "", "MTEV", 585, C, true, true},
        {0, "Div", "Division", 495, C, true, false},
        {0, "", "MtEvent.Sex", 570, C, true, false},
        {0, "", "", 615, L, true, false},
        {1395, "Start Date", "Start", 915, R, true, true},
        {1142, "Meet", "MName", 2700, L, true, true},
        {0, "", "", 45, L, true, false},
    };

    // Clearing first lets the grid be configured again after an option changes, such as the name
    // order, without doubling its columns. The new columns take effect with applyColumns at the
    // end.
    grid->clearColumns();
    grid->setHighlightRow(true);
    grid->setHeaderHeight(450);
    grid->setSplitCount(2);
    grid->setFixedColumns(0);
    for (int i = 0; i < kTeamResultsColumns; ++i) {
        const TeamColumnSpec& s = specs[i];
        ui::GridColumn c;
        c.caption = text(s.id, s.caption);
        c.dataField = QString::fromLatin1(s.field);
        c.name = QStringLiteral("col%1").arg(i);
        c.width = s.width;
        c.alignment = s.align;
        c.headAlignment = (i == colName1 || i == colName2 || i == colMeet) ? L : C;
        c.locked = true;
        // Each column is visible in at most one of the two splits: those up to and including
        // colWind in the first, the rest in the second. A column whose spec is not visible is
        // hidden in both.
        c.visible[0] = i <= colWind && s.visible;
        c.visible[1] = i > colWind && s.visible;
        if (s.underline)
            c.headStyle.underline = true;
        grid->addColumn(c);
    }
    // Two-line and computed captions.
    grid->column(colRelayTeam).caption = text(358, "Relay") + lf + text(138, "Team");
    // This follows the same option as the Age cell, so the heading agrees with the birth year or
    // age below it.
    grid->column(colAge).caption = gOptShowBirthYear ? text(1340, "Brth\nYr") : text(180, "Age");
    grid->column(colEventNumber).caption = text(325, "Event") + lf + QStringLiteral("#");
    grid->column(colEventSex).caption = text(325, "Event") + lf + text(1336, "Gen");
    grid->column(colEventAge).caption = text(325, "Event") + lf + text(180, "Age");
    // colWind is in this list but has no case of its own in TeamResultsDisplayText, so its text
    // comes back unchanged.
    for (int col : {colName1, colName2, colEvent, colWind, colIR, colPlace, colPoints})
        grid->column(col).numberFormat = QStringLiteral("FormatText Event");
    grid->column(colStart).numberFormat = QStringLiteral("Medium Date");
    // Cell styles matter for this column alone; ResultsBrowser colours its kind column when the
    // row is a relay leg.
    grid->column(colIR).fetchStyle = true;
    grid->column(colRelayTeam).dropDown = dropDown;

    ui::GridStyle exhib;
    exhib.name = QStringLiteral("ExhibStyle");
    exhib.backColor = kLightRed;
    grid->addStyle(exhib);
    // MarkCell puts the Ex text in front of the mark, so an X there makes the mark cell red
    // through this style.
    grid->addRegexStyle(colMark, QStringLiteral("X"), exhib.name);
    grid->applyColumns();
}

// Sets the sort for a clicked header and returns the column to mark as sorted. For a header
// without a sort it returns none, with the filters and the remembered state unchanged.
std::optional<int> ApplyHeaderSort(int col, TeamResultsFilters& f, HeaderSortState& s)
{
    // The tail starts with a comma because it follows a sort order that ends without one, as in
    // Last,First. Where the sort order is cleared, or ends in its own comma as for the team, the
    // tail must begin with a field name.
    const QString defaultTail = QStringLiteral(",Result.Event,Result.Distance,Result.Ev_Spec & '',SORT_ID;");
    const bool relays = f.relays;
    auto eventLike = [&](const QString& tail) {
        f.sortOrder.clear();
        // The relay order is cleared only while relays are listed, so an individual listing leaves
        // it as it was.
        if (relays)
            f.relaySortOrder.clear();
        f.sortTail = tail;
    };
    int mark = col;
    bool byEvent = false;
    if (col == colName1 || col == colName2) {
        f.sortOrder = QStringLiteral("Last,First");
        f.sortTail = defaultTail;
        // Either name header sorts by last name and then first name, so the mark goes on the last
        // name column even when the first name was clicked.
        mark = LastNameColumn();
    } else {
        switch (col) {
        case colRelayTeam:
            f.relaySortOrder = QStringLiteral("TCode");
            f.sortTail = defaultTail;
            break;
        case colLetter:
            f.relaySortOrder = QStringLiteral("Letter,MTEV,MTEVX");
            f.sortTail = defaultTail;
            break;
        case colGen:
            // The flag holds the direction for the next click: it is used first and flipped
            // afterwards. Birth works in the same way.
            f.sortOrder =
                s.sexAscending ? QStringLiteral("Athlete.Sex,Last,First") : QStringLiteral("Athlete.Sex Desc,Last,First");
            s.sexAscending = !s.sexAscending;
            f.sortTail = defaultTail;
            break;
        case colAge:
            f.sortOrder = s.birthAscending ? QStringLiteral("birth,Last,First") : QStringLiteral("birth desc,Last,First");
            s.birthAscending = !s.birthAscending;
            f.sortTail = defaultTail;
            break;
        case colCompNo:
            // Relay rows carry no competitor number.
            if (relays)
                return std::nullopt;
            f.sortOrder.clear();
            f.sortTail = QStringLiteral("COMP_NO,MTEV,MTEVX;");
            break;
        case colTeam:
            f.sortOrder = QStringLiteral("TCode,");
            f.sortTail = QStringLiteral("Last,First,Result.Event,Result.Distance,Result.Ev_Spec & '',SORT_ID;");
            break;
        case colDistance:
            eventLike(QStringLiteral("Result.Distance,Result.Event,Result.Ev_Spec & '',SORT_ID;"));
            byEvent = true;
            break;
        case colEvent:
            eventLike(QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & '',SORT_ID;"));
            byEvent = true;
            break;
        case colEventNumber: eventLike(QStringLiteral("MTEV,MTEVX,SORT_ID;")); break;
        case colStart:
            // Here the flag is flipped before use, so it holds the direction now in force.
            // Starting from true, the first click therefore sorts descending.
            s.startAscending = !s.startAscending;
            f.sortOrder = s.startAscending ? QStringLiteral("Start,Last,First") : QStringLiteral("Start desc,Last,First");
            f.relaySortOrder =
                s.startAscending ? QStringLiteral("Start,Letter,MTEV,MTEVX") : QStringLiteral("Start desc,Letter,MTEV,MTEVX");
            f.sortTail = defaultTail;
            break;
        case colMeet:
            f.sortOrder = QStringLiteral("mName,Last,First");
            f.sortTail = defaultTail;
            break;
        default: return std::nullopt;
        }
    }
    // Only the distance and event headers set this. The event number header clears the leading
    // order in the same way but counts as an ordinary sort, and any other successful sort resets
    // the flag.
    f.sortByEvent = byEvent;
    s.sortedCol = mark;
    return mark;
}

} // namespace ks
