/*
 * Prints athletes through a custom layout, stored or handed over as a value. LoadCustomLayout
 * reads the stored form, LayoutFormatter turns each athlete into padded text lines, and
 * CustomLayoutReport writes those lines to RCUSTOM and runs the portrait or the other template.
 * The ORDER BY helpers turn a layout's sort fields into text for the caller's athlete query,
 * because the report prints athletes in the order it receives them.
 */
#include "reports/CustomLayoutReport.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"

#include <QSet>
#include <algorithm>

namespace ks {

namespace {

constexpr int kHeaderSpacesUpTo = 120;

} // namespace

// CONDITION goes straight after the WHERE clause, so it must start with a space and then AND or
// ORDER BY. It becomes part of the statement; only the layout id is bound.
db::Recordset LayoutValues(qint32 layoutId, const QString& condition)
{
    return gDb.OpenRecordset(QStringLiteral("SELECT * FROM CUSTOMLAYOUTVALUES WHERE LAYOUTID=?") + condition, db::dbOpenSnapshot,
                             0, db::Params{db::Variant::fromLong(layoutId)});
}

// Counts by walking from the current row to the end, so the total does not depend on RecordCount.
// The recordset is used up and closed.
qint64 CountOf(db::Recordset rs)
{
    qint64 n = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ++n;
    rs.Close();
    return n;
}

namespace {

// A column of the designer's arrays that names no field: unset, empty or the 0 a new column holds.
bool NoField(const QString& field)
{
    const QString f = field.trimmed();
    return f.isEmpty() || f == QLatin1String("0");
}

// CELL and its separating space appended to LINE; the header's spaces stop at 120 characters.
void AppendCell(QString& line, const QString& text, int width, bool right, bool header)
{
    if (width <= 0)
        return;
    line += FormatLayoutCell(text, width, right);
    // The length is measured after the cell went on: a header of 119 characters still gets its
    // space, one of 120 does not. Athlete lines get the space at any length.
    if (!header || line.size() < kHeaderSpacesUpTo)
        line += QLatin1Char(' ');
}

} // namespace

// The text is cut at its right end for both alignments: 12345 in width 3 gives 123. Shorter text
// is padded to the full width, so 7 right-justified in width 3 gets two spaces before it.
QString FormatLayoutCell(const QString& text, int width, bool rightJustified)
{
    if (width <= 0)
        return {};
    const QString cut = text.left(width);
    return rightJustified ? cut.rightJustified(width, QLatin1Char(' ')) : cut.leftJustified(width, QLatin1Char(' '));
}

std::optional<CustomLayout> LoadCustomLayout(qint32 layoutId)
{
    const qint64 n = CountOf(LayoutValues(layoutId, QStringLiteral(" AND LINE=1 AND FIELDSIZE>0")));
    if (n == 0)
        return std::nullopt;
    CustomLayout layout;
    layout.lines[0].resize(size_t(n));
    layout.headings.resize(size_t(n));
    for (int line = 2; line <= 3; ++line) {
        const qint64 m = CountOf(LayoutValues(layoutId, QStringLiteral(" AND LINE=%1").arg(line)));
        if (m > 0) {
            (line == 2 ? layout.hasLine2 : layout.hasLine3) = true;
            layout.lines[size_t(line - 1)].resize(size_t(m));
        }
    }
    db::Recordset cells = LayoutValues(layoutId, QStringLiteral(" AND (FIELDSIZE>0 or LINE=0) order by Line, Sequence"));
    for (; !cells.Eof(); cells.MoveNext()) {
        const int line = int(cells.Value(QStringLiteral("Line")).nzLong());
        const size_t seq = size_t(cells.Value(QStringLiteral("Sequence")).nzLong());
        if (line == 0) {
            if (seq < layout.headings.size())
                layout.headings[seq] = {cells.Value(QStringLiteral("FieldName")).nzString(),
                                        int(cells.Value(QStringLiteral("FieldSize")).nzLong())};
            continue;
        }
        if (line < 1 || line > 3 || seq >= layout.lines[size_t(line - 1)].size())
            continue;
        LayoutColumn& c = layout.lines[size_t(line - 1)][seq];
        c.field = cells.Value(QStringLiteral("FieldName")).nzString();
        c.width = int(cells.Value(QStringLiteral("FieldSize")).nzLong());
        c.rightJustified = line == 1 && cells.Value(QStringLiteral("RJustified")).nzBool();
    }
    cells.Close();
    return layout;
}

// A column name cannot be bound as a parameter, so each one is checked against the offered fields
// before it enters the SQL. The result starts with a space for appending to a SELECT, and is empty
// when no field passes.
QString CustomLayoutOrderBy(const QStringList& fields)
{
    // Only a field the layouts offer may sort, bracketed: GROUP is a word of the SQL itself.
    QSet<QString> offered;
    db::Recordset offers = gDb.OpenRecordset(QStringLiteral("SELECT FieldName FROM CUSTOMLAYOUTFIELDS"), db::dbOpenSnapshot);
    for (; !offers.Eof(); offers.MoveNext())
        offered.insert(offers.Value(0).nzString().trimmed().toUpper());
    offers.Close();
    QStringList list;
    for (const QString& field : fields) {
        const QString name = field.trimmed().toUpper();
        // NAME is put together from several columns when printed, so it sorts by last name, first
        // name and initial. The fields NAME and TEAM, with TEAM offered, give ORDER BY
        // [LAST],[FIRST],[INITIAL],[TEAM].
        if (name == QLatin1String("NAME")) {
            list << QStringLiteral("[LAST]") << QStringLiteral("[FIRST]") << QStringLiteral("[INITIAL]");
        } else if (offered.contains(name) && db::IsValidName(name)) {
            list << QLatin1Char('[') + name + QLatin1Char(']');
        }
    }
    return list.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + list.join(QLatin1Char(','));
}

// In the heading rows Abbr names the field and FIELDSIZE is its sort position, with 0 for
// unsorted. Ordering by FIELDSIZE therefore puts the main sort field first.
QString GetCustomLayoutOrderBy(qint32 layoutId)
{
    QStringList fields;
    db::Recordset sorts = LayoutValues(layoutId, QStringLiteral(" AND LINE=0 and FIELDSIZE>0 ORDER BY FIELDSIZE"));
    for (; !sorts.Eof(); sorts.MoveNext())
        fields << sorts.Value(QStringLiteral("Abbr")).nzString();
    sorts.Close();
    return CustomLayoutOrderBy(fields);
}

LayoutFormatter::LayoutFormatter(const CustomLayout& layout, const db::Database* teams) : layout_(layout), teams_(teams)
{
    // The header depends on the layout alone, so it is built once here and copied into each row. A
    // column without a matching heading gets blanks of its width.
    const std::vector<LayoutColumn>& first = layout.lines[0];
    for (size_t e = 0; e < first.size(); ++e) {
        const QString heading = e < layout.headings.size() ? layout.headings[e].text : QString();
        AppendCell(header_, heading.isEmpty() ? QStringLiteral(" ") : heading, first[e].width, first[e].rightJustified, true);
    }
}

// Answers empty text for a field the recordset lacks instead of asking for it. The name list is
// filled by row(), which must therefore run first.
QString LayoutFormatter::fieldText(const db::Recordset& athlete, const QString& field) const
{
    const QString name = field.trimmed().toUpper();
    return std::find(fieldNames_->begin(), fieldNames_->end(), name) == fieldNames_->end() ? QString()
                                                                                           : athlete.Value(name).nzString();
}

QString LayoutFormatter::lineOneText(const db::Recordset& athlete, const QString& field)
{
    const QString name = field.trimmed();
    const db::Variant birth = athlete.Value(QStringLiteral("Birth"));
    // A missing or invalid birth date leaves both BIRTH and AGE blank.
    const bool born = !birth.isNullOrEmpty() && birth.toDate().isValid();
    if (name == QLatin1String("NAME"))
        return FormatAthleteName(
            athlete.Value(QStringLiteral("Last")).nzString(), athlete.Value(QStringLiteral("First")).nzString(),
            athlete.Value(QStringLiteral("Initial")).nzString(), athlete.Value(QStringLiteral("Pref")).nzString());
    if (name == QLatin1String("BIRTH"))
        return born ? FormatDateMDY(birth.toDate()) : QString();
    if (name == QLatin1String("AGE"))
        return born ? QString::number(AgeOnDate(birth.toDate(), gOptAgeupToCurrent ? Today() : gOptSysAgeUp)) : QString();
    if (name == QLatin1String("TEAM")) {
        // The team codes are read once, when the first TEAM column is printed, and then kept,
        // which saves a query per athlete. They come from the database given to the constructor,
        // or from gDb when there was none.
        if (!teamCodes_) {
            teamCodes_.emplace();
            db::Database from = teams_ ? *teams_ : gDb;
            db::Recordset teams = from.OpenRecordset(QStringLiteral("SELECT Team, TCode FROM TEAM"), db::dbOpenSnapshot);
            for (; !teams.Eof(); teams.MoveNext())
                teamCodes_->insert(teams.Value(0).nzLong(), teams.Value(1).nzString());
            teams.Close();
        }
        return teamCodes_->value(athlete.Value(QStringLiteral("Team")).nzLong());
    }
    return fieldText(athlete, name);
}

LayoutRow LayoutFormatter::row(const db::Recordset& athlete)
{
    // The field names are taken from the first athlete and kept, so one formatter must be used
    // with recordsets of the same fields. They are held in capitals because fieldText looks them
    // up that way.
    if (!fieldNames_) {
        fieldNames_.emplace();
        for (int i = 0; i < athlete.FieldCount(); ++i)
            fieldNames_->push_back(athlete.Fields(i).Name().toUpper());
    }
    LayoutRow r;
    r.header = header_;
    // AppendCell leaves out a column of no width itself.
    for (const LayoutColumn& c : layout_.lines[0])
        if (!NoField(c.field))
            AppendCell(r.line1, lineOneText(athlete, c.field), c.width, c.rightJustified, false);
    const auto other = [&](const std::vector<LayoutColumn>& line, QString& out) {
        for (const LayoutColumn& c : line)
            if (!NoField(c.field))
                AppendCell(out, fieldText(athlete, c.field), c.width, false, false);
    };
    if (layout_.hasLine2)
        other(layout_.lines[1], r.line2);
    if (layout_.hasLine3)
        other(layout_.lines[2], r.line3);
    return r;
}

void CustomLayoutReport(const CustomLayout& layout, db::Recordset& athletes, bool portrait, const QString& title)
{
    ui::BusyCursor busy;
    {
        db::Transaction transaction(gRptDb);
        gRptDb.Execute(QStringLiteral("DELETE * FROM RCUSTOM"));
        db::Recordset table = gRptDb.OpenRecordset(QStringLiteral("RCUSTOM"), db::dbOpenTable);
        LayoutFormatter formatter(layout);
        // Starts at the recordset's current row and leaves it at the end, still open for the
        // caller.
        for (; !athletes.Eof(); athletes.MoveNext()) {
            const LayoutRow r = formatter.row(athletes);
            table.AddNew();
            // The lines are cut to 135 characters before they are stored; the header is repeated
            // in each row.
            table.SetValue(QStringLiteral("HEADER"), r.header.left(135));
            table.SetValue(QStringLiteral("LINE1"), r.line1.left(135));
            // LINE2 and LINE3 stay unset when the layout lacks them.
            if (layout.hasLine2)
                table.SetValue(QStringLiteral("LINE2"), r.line2.left(135));
            if (layout.hasLine3)
                table.SetValue(QStringLiteral("LINE3"), r.line3.left(135));
            table.Update();
        }
        table.Close();
        transaction.commit();
    }
    WriteReportHeader(title, gOptRptUCase ? QStringLiteral("Y       ") : QStringLiteral("N       "), QString(), QString(),
                      QString(), QString());
    const QString file = portrait ? QStringLiteral("TFAthCustomLayoutPortrait.rpt") : QStringLiteral("TFAthCustomLayout.rpt");
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/") + file, {.title = GetLocalText(3100, " Custom Layout Report ")});
}

void CustomLayoutReport(qint32 layoutId, db::Recordset& athletes, bool portrait, const QString& title)
{
    const std::optional<CustomLayout> layout = LoadCustomLayout(layoutId);
    // Checked before the other overload runs, so an unusable layout leaves RCUSTOM untouched.
    if (!layout) {
        ui::MsgBox(GetLocalText(3101, "Selected Custom Layout does not have fields correctly defined."), ui::vbOKOnly);
        return;
    }
    CustomLayoutReport(*layout, athletes, portrait, title);
}

} // namespace ks
