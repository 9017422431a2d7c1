#pragma once
// A report template: the JSON document Reports/<name>.rpt read into plain structures.
// docs/report-templates.md describes the format for whoever writes templates.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ks::report {

// The format identifier and the newest major version this runtime reads.
inline constexpr const char* kTemplateFormat = "kestrun-report";
inline constexpr int kTemplateMajorVersion = 1;

// How a table other than the first joins the rows of the first.
enum class JoinKind {
    Driving, // table 1: one detail per row
    Lookup,  // n:1 on key fields; no match gives Nulls
    Single,  // the table's first row, beside every row
    Child,   // 1:n, printed as a child band under the row that owns it
};

struct JoinKey {
    QString from; // "TABLE.FIELD" of an earlier table, or a field of table 1
    QString to;   // field of this table
};

struct TableSpec {
    QString name;
    JoinKind join = JoinKind::Driving;
    std::vector<JoinKey> on;
};

struct FormulaSpec {
    QString name;       // braced, as callers address it: "{@namesort}"
    QString expression; // an SQLite expression over the template's tables; may use {@other}
};

// A value a group, a sort or an item is built on: a table field or a formula.
struct ValueRef {
    QString formula; // "{@name}", or empty
    QString table;   // a field: its table's name (empty: table 1) ...
    QString field;   // ... and field name
    int tableNo = 0; // or by position (from 1): set by the runner's "table 2, field 5"
    int fieldNo = 0;
    QString expression; // or a plain SQLite expression (aggregates and conditions)

    bool isFormula() const { return !formula.isEmpty(); }
    bool isEmpty() const { return formula.isEmpty() && field.isEmpty() && fieldNo == 0 && expression.isEmpty(); }
    static ValueRef parse(const QString& text); // "{@f}" or "TABLE.FIELD" or "FIELD"
    QString describe() const;
};

enum class SortOrder { Ascending, Descending, Original };

struct SortSpec {
    ValueRef by;
    bool descending = false;
};

// A condition given as true, false or an SQLite expression.
struct Condition {
    bool constant = false;
    QString expression; // when not empty it decides
    bool isSet() const { return constant || !expression.isEmpty(); }
};

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;
};

enum class ItemKind { Text, Field, Formula, Special, Aggregate, Line, Box };
enum class SpecialKind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime };
enum class AggregateFn { Sum, Count, Min, Max };

struct ItemSpec {
    ItemKind kind = ItemKind::Text;
    QString text;     // Text: the words; also the fallback of a string id
    int stringId = 0; // Text: localised text id
    ValueRef value;   // Field, Formula, Aggregate ("of")
    SpecialKind special = SpecialKind::PageNumber;
    AggregateFn aggregate = AggregateFn::Sum;
    QString over;             // Aggregate: "GH1", "GH2" or "report"
    QRectF rect;              // points, from the band's top left (Line: x,y to x+w,y+h)
    bool anchorRight = false; // x counts from the right edge of the printable width
    bool toRightEdge = false; // width runs to the right edge (lines, boxes, page-wide texts)
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QString format; // "date:<pattern>", "date:medium", "number:<decimals>", "currency", "upper"...
    QString prefix, suffix;
    int prefixStringId = 0; // the localised text of prefix, falling back to prefix
    bool canGrow = false;
    bool border = false;
    double lineWidth = 0.5;
    QString condition; // printed only when true; empty: always
};

struct BandSpec {
    bool present = false;
    double height = 0;
    QString suppressIf;
    Condition newPageBefore;
    Condition newPageAfter;
    std::vector<ItemSpec> items;
    // A child band printed beneath this band once per matching row of a child table.
    int childTable = 0;          // table position (from 1), 0 when none
    std::vector<BandSpec> child; // zero or one
};

struct GroupSpec {
    QString area; // "GH1" or "GH2"
    ValueRef by;
    SortOrder order = SortOrder::Ascending;
    Condition newPage; // each group on a new page
    bool repeatHeader = false;
    BandSpec header;
    BandSpec footer;
};

struct ColumnSpec {
    int count = 1;
    double width = 0; // points; 0: share the printable width
    double gap = 0;
    double rowGap = 0;        // labels: space between rows
    bool acrossFirst = false; // labels: across then down; listings: down then across
};

struct PageSpec {
    QPageSize paper = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(36, 36, 36, 36); // points
    ColumnSpec columns;
};

struct Template {
    QString path;
    QString name;
    int version = kTemplateMajorVersion;
    PageSpec page;
    std::vector<TableSpec> tables;
    std::vector<FormulaSpec> formulas;
    std::vector<SortSpec> sort;
    std::vector<GroupSpec> groups; // outermost first: GH1, then GH2
    BandSpec reportHeader, pageHeader, details, pageFooter, reportFooter;

    // Position (from 1) of the formula named exactly NAME, or -1.
    int findFormula(const QString& name) const;
    GroupSpec* group(const QString& area);
    const GroupSpec* group(const QString& area) const;
    int tableIndex(const QString& name) const; // from 0, -1 when absent (case-insensitive)
};

// Reads a template document; throws ReportError with a description on any failure.
Template LoadTemplate(const QString& path);
Template ParseTemplate(const QByteArray& json, const QString& path = QString());

} // namespace ks::report
