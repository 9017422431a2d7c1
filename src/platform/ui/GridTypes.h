#pragma once
// What a grid column, a style and a value list are.
#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <optional>

namespace ks::ui {

class DataGrid;

// A model that knows its rows by bookmark answers this role on column 0 (and may implement
// BookmarkModel for the way back). Without it a row's bookmark is its row number.
constexpr int BookmarkRole = Qt::UserRole + 0x4B00;
// A model's field name for a column (headerData, horizontal); the display header otherwise.
constexpr int FieldNameRole = Qt::UserRole + 0x4B01;

// The way from a bookmark back to a row, for models whose rows can move or vanish.
class BookmarkModel {
public:
    virtual ~BookmarkModel() = default;
    virtual QVariant bookmarkOfRow(int row) const = 0;
    // -1 when the bookmark's row is gone.
    virtual int rowOfBookmark(const QVariant& bookmark) const = 0;
};

// The grid's own error numbers, kept because callers test them.
enum GridErrorNumber : int {
    errGridLayoutNotFound = 6166, // the layout file or the named layout is missing
    errGridLayoutFile = 6160,     // the layout file cannot be read or written
};

struct GridStyle {
    QString name;
    std::optional<QColor> foreColor;
    std::optional<QColor> backColor;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    QString fontName;
    double fontSize = 0;
    std::optional<Qt::Alignment> alignment;

    // Lays OTHER's set values over this style's.
    void merge(const GridStyle& other);
    bool isEmpty() const;
};

// A value a column stores and what it shows: a text, or a picture ("chkon95.bmp").
struct ValueItem {
    QVariant value;
    QString display;
    QString picture;
};

enum class ValuePresentation {
    Normal,   // the value (translated when Translate is on)
    CheckBox, // a picture or drawn check box that a click cycles
    ComboBox, // a value-list drop-down in the editor: text shown, value stored
};

struct ValueItems {
    QList<ValueItem> items;
    bool translate = false;
    ValuePresentation presentation = ValuePresentation::Normal;
    // The item for V: booleans and numbers compare by truth when the item's value is a truth.
    int find(const QVariant& v) const;
    int findDisplay(const QString& text) const;
    bool isEmpty() const { return items.isEmpty(); }
};

// The two-item picture list of a check column: false -> chkoff95.bmp, true -> chkon95.bmp.
ValueItems CheckBoxItems();

struct RegexStyle {
    QRegularExpression pattern;
    QString style;
};

struct GridColumn {
    QString caption;   // "\r" or "\n" gives a two-line heading
    QString dataField; // empty: unbound (cells from the fetch callback)
    int width = 1440;  // twips
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment headAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool locked = false;
    bool visible[2] = {true, true}; // per split
    bool allowFocus = true;
    int maxLength = 0;       // 0: no limit
    QString editMask;        // "###"
    QString numberFormat;    // "CURRENCY", "Medium Date", "Short Date", "FormatText Event", or a date format
    bool fetchStyle = false; // ask FetchCellStyle for this column's cells
    bool button = false;     // a cell button raising ButtonClick
    DataGrid* dropDown = nullptr;
    QString dropDownField; // the drop-down's column whose value is chosen (empty: its first)
    ValueItems valueItems;
    QList<RegexStyle> regexStyles;
    GridStyle headStyle; // heading colour and font
    QString name;        // for the program's look-ups; defaults to the data field

    bool unbound() const { return dataField.isEmpty(); }
};

} // namespace ks::ui
