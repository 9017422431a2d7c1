#pragma once
// Custom layouts: a user-designed athlete report of up to three fixed-width print lines per
// athlete under a row of column headings, printed through Reports/TFAthCustomLayout.rpt
// (landscape) or TFAthCustomLayoutPortrait.rpt. The layout is one value, read from
// CUSTOMLAYOUTVALUES or handed over by the designer; one cell formatter serves the report and the
// designer's preview.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace ks {

namespace db {
class Database;
class Recordset;
} // namespace db

// One print column: the athlete field it shows (empty for none), its width in characters, and,
// on line 1, whether it is right-justified. The abbreviation is the designer's short label.
struct LayoutColumn {
    QString field;
    int width = 0;
    bool rightJustified = false;
    QString abbr = {};
};

// The heading over one column of line 1 and the column's sort position (1, 2, 3 ...; 0 none).
struct LayoutHeading {
    QString text;
    int sortPosition = 0;
};

struct CustomLayout {
    std::array<std::vector<LayoutColumn>, 3> lines; // lines 1 to 3
    std::vector<LayoutHeading> headings;            // one per column of line 1
    bool hasLine2 = false;
    bool hasLine3 = false;
};

// The CUSTOMLAYOUTVALUES rows of LAYOUTID, CONDITION (" AND LINE=1", " order by ...") added.
db::Recordset LayoutValues(qint32 layoutId, const QString& condition);
// How many rows RS has; it is closed.
qint64 CountOf(db::Recordset rs);

// The layout stored under LAYOUTID; none when its line 1 has no column of a width above 0.
std::optional<CustomLayout> LoadCustomLayout(qint32 layoutId);

// " ORDER BY " and the layout's sort fields by position ("NAME" gives LAST,FIRST,INITIAL), each
// a field CUSTOMLAYOUTFIELDS offers, in brackets; "" when the layout has none.
QString GetCustomLayoutOrderBy(qint32 layoutId);
// The same clause for FIELDS, the sort fields in order of position (the designer's test print).
QString CustomLayoutOrderBy(const QStringList& fields);

// One cell: TEXT cut to WIDTH characters and padded with spaces to it, before the text when
// right-justified; "" for a width of 0 or less.
QString FormatLayoutCell(const QString& text, int width, bool rightJustified);

// The four texts of one RCUSTOM row.
struct LayoutRow {
    QString header, line1, line2, line3;
};

// Turns athlete rows into layout rows: the header, then each line's cells (each followed by a
// space; the header's only while it is under 120 characters). Line 1 computes NAME, BIRTH, AGE
// and TEAM (the team code); every other name is the row's field as text, and a name the rows
// lack prints an empty cell.
class LayoutFormatter {
public:
    // The team codes come from TEAMS (the team database when null).
    explicit LayoutFormatter(const CustomLayout& layout, const db::Database* teams = nullptr);
    QString header() const { return header_; }
    LayoutRow row(const db::Recordset& athlete);

private:
    QString fieldText(const db::Recordset& athlete, const QString& field) const;
    QString lineOneText(const db::Recordset& athlete, const QString& field);

    const CustomLayout& layout_;
    const db::Database* teams_;
    QString header_;
    std::optional<std::vector<QString>> fieldNames_; // the upper-case field names of the rows
    std::optional<QHash<qint64, QString>> teamCodes_;
};

// Fills RCUSTOM from the rows of ATHLETES (from the current row on; the caller closes it), writes
// the header row and runs the portrait or landscape template.
void CustomLayoutReport(const CustomLayout& layout, db::Recordset& athletes, bool portrait, const QString& title);

// The same for the stored layout LAYOUTID; a layout without a usable line 1 is refused with a
// message and nothing is written.
void CustomLayoutReport(qint32 layoutId, db::Recordset& athletes, bool portrait, const QString& title);

} // namespace ks
