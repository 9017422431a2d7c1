/*
 * Supplies the athlete results grid with columns, calculated cells, display text and row colours,
 * handing cases shared with the team results grid to that grid's functions. ConfigureResultsGrid
 * lays out the columns in the order of the AthleteResultsColumn values, and the cell and text
 * functions switch on the same numbers, so the positions must not drift apart. Cells depend on the
 * given row, the global options and the current standard; no state is kept here between calls.
 */
#include "results/AthleteResultsGrid.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"

namespace ks {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
qint32 AthResWhole(double v)
{
    return qint32(RoundHalfEven(v));
}

// A goal's meet starts on this day and has no age of its own.
bool AthResGoalDay(const QDate& d)
{
    return d == QDate(1950, 1, 1);
}

// Returns an empty text while no standard is selected. standardAge is written only when
// StandardAgeOf finds an age; otherwise the caller's earlier value stays, and it is not used for
// the lookup.
QString AthResStandardCell(const ResultRow& r, int& standardAge)
{
    if (gCurrentStandard.isEmpty())
        return QString();
    int flag = 0;
    const qint32 sortKey = AthResWhole(r.number(QStringLiteral("Sort_ID")));
    const qint32 distance = AthResWhole(r.number(QStringLiteral("Result.Distance")));
    const int event = AthResWhole(r.number(QStringLiteral("Result.Event")));
    const QString note = r.text(QStringLiteral("Result.Ev_Spec"));
    const QString unit = r.text(QStringLiteral("Event_YM"));
    const std::optional<int> worked = StandardAgeOf(r);
    if (worked)
        standardAge = *worked;
    // The row's own age: another row's never stands in for it.
    const int age = worked && *worked > 0 ? *worked : 99;
    const QString division = r.text(QStringLiteral("MtEvent.Division")).trimmed();
    // An event with a division is looked up by the event's sex and the division, with 99 as age
    // and 0 as bracket. Other events use the athlete's sex, age and bracket; a goal's age of 0 has
    // become 99 by then.
    if (!division.isEmpty())
        return GetStandard(flag, sortKey, r.text(QStringLiteral("MtEvent.Sex")), distance, event, note, 99, false, unit, 0,
                           division);
    return GetStandard(flag, sortKey, r.text(QStringLiteral("Athlete.Sex")), distance, event, note, age, false, unit,
                       AthResWhole(r.number(QStringLiteral("Bracket"))), QString());
}

// Gives an invalid value when the ages option is off, but an empty text when the option is on and
// there is no age to show.
QVariant AthResAgeCell(const ResultRow& r)
{
    if (!gOptShowAges)
        return QVariant();
    const QDate birth = r.date(QStringLiteral("Birth"));
    if (!birth.isValid())
        return QString();
    // Rows with age groups "D" and a bracket above 0 skip the goal-day test below, so ShownAge is
    // asked even for a 01/01/1950 start without an age-up date.
    const bool divisions =
        r.text(QStringLiteral("AgeGroups")) == QLatin1String("D") && AthResWhole(r.number(QStringLiteral("Bracket"))) > 0;
    if (!divisions && !r.date(QStringLiteral("AgeUp")).isValid() && AthResGoalDay(r.date(QStringLiteral("Start"))))
        return QString();
    return ShownAge(r);
}

} // namespace

std::optional<int> StandardAgeOf(const ResultRow& r)
{
    const QDate birth = r.date(QStringLiteral("Birth"));
    if (!birth.isValid() || r.text(QStringLiteral("AgeGroups")) != QLatin1String("A"))
        return std::nullopt;
    const QDate ageUp = r.date(QStringLiteral("AgeUp"));
    // Tested before the goal day, so a row starting on 01/01/1950 still gets a worked-out age when
    // it has an age-up date.
    if (ageUp.isValid())
        return AgeOnDate(birth, ageUp);
    const QDate start = r.date(QStringLiteral("Start"));
    // 0 differs from nullopt: it makes AthResStandardCell overwrite standardAge, though both lead
    // to a lookup with 99.
    if (AthResGoalDay(start))
        return 0;
    return AgeOnDate(birth, start);
}

QVariant AthleteResultsCell(const ResultRow& r, int col, bool standardsShown, int& standardAge)
{
    // The team grid's function works out the shared cells, so those ar columns are translated to
    // their col counterparts rather than passed on as numbers.
    const TeamResultsCellContext team{false, standardsShown};
    switch (col) {
    case arDistance: {
        int legs = 4;
        return EventDistanceText(AthResWhole(r.number(QStringLiteral("Result.Distance"))),
                                 AthResWhole(r.number(QStringLiteral("Result.Event"))), r.text(QStringLiteral("Event_YM")), legs);
    }
    case arMark: return TeamResultsCell(r, colMark, team);
    case arConvert: return TeamResultsCell(r, colConvert, team);
    case arStand: return standardsShown ? QVariant(AthResStandardCell(r, standardAge)) : QVariant();
    case arEventAge: return TeamResultsCell(r, colEventAge, team);
    case arAthleteAge: return AthResAgeCell(r);
    default: return QVariant();
    }
}

QString AthleteResultsDisplayText(int col, const QVariant& value)
{
    switch (col) {
    case arEvent: return TeamResultsDisplayText(colEvent, value);
    case arIR: return TeamResultsDisplayText(colIR, value);
    case arWind:
    case arPlace: {
        const QString text = value.isNull() ? QString() : value.toString();
        // A value that reads as zero is left blank, so 0 shows nothing while 1.2 keeps its stored
        // text.
        return ValText(text) == 0 ? QString() : text;
    }
    case arPoints: return TeamResultsDisplayText(colPoints, value);
    default: return value.isNull() ? QString() : value.toString();
    }
}

std::optional<QColor> AthleteResultsRowColor(const ResultRow& r)
{
    if (r.text(QStringLiteral("Result.I_R")) == kKindGoal)
        return kGoalYellow;
    return TeamResultsRowColor(r);
}

namespace {

struct AthResColumnSpec {
    int id;              // caption text id; 0 a fixed caption
    const char* caption; // the English caption
    const char* field;   // bound field; "" worked out
    int width;
    Qt::Alignment align;
};

} // namespace

void ConfigureResultsGrid(ui::DataGrid* grid)
{
    const Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment C = Qt::AlignHCenter | Qt::AlignVCenter;
    auto text = [](int id, const char* english) { return id ? GetLocalText(id, english) : QString::fromLatin1(english); };
    // The position in this list is the column number, so a new or moved entry needs the same
    // change in AthleteResultsColumn. Four captions are empty here because two-line texts are
    // filled in below.
    const AthResColumnSpec specs[kAthleteResultsColumns] = {
        {323, "Distance", "", 800, R},
        {325, "Event", "Result.Event", 1000, L},
        {1386, "Note", "Result.EV_SPEC", 900, L},
        {1387, "Mark", "", 1000, R},
        {1388, "Convert", "", 1000, R},
        {0, "I/R", "Result.I_R", 330, C},
        {1390, "Wind", "Wind", 500, C},
        {0, "P/F", "F_P", 330, C},
        {1391, "Stand", "", 700, L},
        {0, "", "MTEV", 585, C},
        {0, "", "", 615, L},
        {0, "", "", 645, R},
        {0, "", "MtEvent.Sex", 570, C},
        {1394, "Place", "Place", 540, R},
        {1393, "Points", "Points", 555, R},
        {1395, "Start Date", "Start", 915, R},
        {1142, "Meet", "MName", 1544, L},
    };
    grid->clearColumns();
    grid->setHighlightRow(true);
    grid->setHeaderHeight(450);
    for (int i = 0; i < kAthleteResultsColumns; ++i) {
        const AthResColumnSpec& s = specs[i];
        ui::GridColumn c;
        c.caption = text(s.id, s.caption);
        c.dataField = QString::fromLatin1(s.field);
        c.name = QStringLiteral("col%1").arg(i);
        c.width = s.width;
        c.alignment = s.align;
        c.headAlignment = i == arMeet ? L : C;
        c.locked = true;
        c.visible[0] = true;
        c.headStyle.underline = i == arDistance || i == arEvent || i == arStart || i == arMeet;
        grid->addColumn(c);
    }
    const QString lf = QStringLiteral("\n");
    grid->column(arMeetEvent).caption = text(1142, "Meet") + lf + text(325, "Event");
    grid->column(arEventAge).caption = text(325, "Event") + lf + text(180, "Age");
    grid->column(arAthleteAge).caption = text(1392, "Athlete") + lf + text(180, "Age");
    grid->column(arEventGen).caption = text(325, "Event") + lf + text(1336, "Gen");
    // These are the five columns for which AthleteResultsDisplayText has its own rules.
    for (int col : {arEvent, arIR, arWind, arPlace, arPoints})
        grid->column(col).numberFormat = QStringLiteral("FormatText Event");
    grid->column(arStart).numberFormat = QStringLiteral("Medium Date");
    grid->column(arIR).fetchStyle = true;
    // Visibility follows the options as they stand at this call. Stand starts hidden, matching the
    // empty cell AthleteResultsCell gives while standards are not shown.
    grid->column(arConvert).visible[0] = gOptShowConversion;
    grid->column(arStand).visible[0] = false;
    grid->column(arAthleteAge).visible[0] = gOptShowAges;
    grid->applyColumns();
}

} // namespace ks
