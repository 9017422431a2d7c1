#pragma once
// The layout designer's working copy of one custom layout: up to three print lines of columns,
// the heading and sort position of each line-1 column, the sort numbers shown over line 1 and the
// three sort slots. Plain data: the designer's grids show it, saving writes it, and the preview
// and the test print hand it to the layout formatter as a value.
#include "reports/CustomLayoutReport.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace ks {

inline constexpr int kLayoutSortSlots = 3;
inline constexpr int kBlankLineColumns = 5;
// What the stored fields hold.
inline constexpr int kLayoutMaxByte = 255;
inline constexpr int kLayoutMaxHeading = 20;
inline constexpr int kLayoutMaxField = 20;
inline constexpr int kLayoutMaxAbbr = 15;
inline constexpr int kLayoutMaxTitle = 50;

// Why a save is refused; kind None when it may go ahead.
struct LayoutSaveCheck {
    enum Kind { None, TooWide, BlankColumn, TooLong } kind = None;
    int line = 0;  // TooWide: the first line over the limit, 1 to 3
    QString text;  // TooLong: the value that does not fit
    int limit = 0; // TooLong: how many characters fit
};

class CustomLayoutModel {
public:
    // Line indexes are 0, 1, 2 for print lines 1, 2, 3.
    bool hasLine(int line) const { return lines_[size_t(line)].has_value(); }
    int columnCount(int line) const { return hasLine(line) ? int(lines_[size_t(line)]->size()) : 0; }
    const LayoutColumn& column(int line, int c) const { return lines_[size_t(line)]->at(size_t(c)); }
    // One per line-1 column: the heading and the stored sort position.
    const std::vector<LayoutHeading>& headings() const { return headings_; }

    // Five blank columns; on line 1 also five empty headings without sort numbers.
    void setBlankLine(int line);
    // A blank column at AT (0 to the column count); a line without columns first gets five.
    void insertColumn(int line, int at);
    // Column C goes, with its heading, sort position and sort number on line 1; the line's only
    // column leaves the line without columns. The sort slots stay as they are.
    void deleteColumn(int line, int c);
    // A field from the field list placed on column C; its justification, heading and sort stay.
    void placeField(int line, int c, const QString& abbr, int size, const QString& field);
    // A typed width: whole numbers 0 to 255 only (blanks around them allowed); false changes nothing.
    bool setWidth(int line, int c, const QString& typed);
    void setHeading(int c, const QString& text);
    // Answers false, changing nothing, for a column line 1 does not have.
    bool toggleJustified(int c);
    // Each column of a width above 0 takes its width and one space.
    int lineTotal(int line) const;

    // --- sort -----------------------------------------------------------------------------
    // The abbreviation in sort slot S (0 to 2); empty when the slot is free.
    QString slot(int s) const { return slots_[size_t(s)]; }
    // The sort number shown over line-1 column C; 0 for none.
    int sortNumber(int c) const { return c >= 0 && c < int(numbers_.size()) ? numbers_[size_t(c)] : 0; }
    // Line-1 column C into the first free slot; false when all three are taken.
    bool sortInFirstFreeSlot(int c);
    // Line-1 column C into slot S: position S+1 moves to it from whichever column held it.
    void sortInSlot(int s, int c);
    // No column sorted, every slot free.
    void clearSort();
    // The slots emptied, as each return to the designer does; positions and numbers stay.
    void clearSlots() { slots_ = {}; }
    // The fields a stored layout sorts by, in order of position (the order of the printed report).
    QStringList sortFields() const;

    // What the formatter prints.
    CustomLayout value() const;
    // The checks of a save against MAXWIDTH characters a line and the stored sizes.
    LayoutSaveCheck checkSave(int maxWidth, const QString& title) const;

    // --- stored rows ------------------------------------------------------------------------
    enum class Loaded { Columns, NeverSaved, NoLineOne };
    // Reads layout LAYOUTID from CUSTOMLAYOUTVALUES of the team database. A layout never saved
    // gets a blank line 1; one with rows but none on line 1 stays without columns.
    static CustomLayoutModel load(qint32 layoutId, Loaded* how = nullptr);
    // Replaces the stored layout by this one in one transaction: its title and orientation, the
    // heading rows up to the first column without a field, and each line's columns up to the
    // first of width 0. Values are bound, never spliced into the statements. Throws on failure,
    // leaving the old rows as they were.
    void save(qint32 layoutId, const QString& title, bool portrait) const;

private:
    std::vector<LayoutColumn>& cols(int line) { return *lines_[size_t(line)]; }
    std::array<std::optional<std::vector<LayoutColumn>>, 3> lines_;
    std::vector<LayoutHeading> headings_;
    std::vector<int> numbers_; // sort numbers shown over line 1
    std::array<QString, kLayoutSortSlots> slots_;
};

// Removes layout LAYOUTID and its rows in one transaction.
void DeleteCustomLayout(qint32 layoutId);

} // namespace ks
