#pragma once
// The multi-column combo: rows are single texts with columns separated by ";" ("code;name");
// one column is the control's value, one is shown in the box, widths are in letters.
#include <QComboBox>
#include <QStringList>

class QStandardItemModel;
class QTableView;

namespace ks::ui {

// The combo's error when the text set is not among the rows.
constexpr int errInvalidPropertyValue = 383;

class MultiColumnCombo : public QComboBox {
    Q_OBJECT
public:
    explicit MultiColumnCombo(QWidget* parent = nullptr, const QString& name = QString());

    // Adds a row "a;b;c". The blank row (" ; ") stands for "none".
    void addRow(const QString& row);
    void setRows(const QStringList& rows);
    void clearRows();
    int rowCount() const { return count(); }
    QString row(int index) const; // the row's text, columns joined by ";"

    // "2;15": each column's width in letters (the width of "X" in the combo's font); 0 hides it.
    void setColWidths(const QString& widths);
    QString colWidths() const { return colWidths_; }
    // The drop-down's width in letters (0: as wide as its columns).
    void setListBoxWidth(int letters);
    void setValueCol(int col) { valueCol_ = col; }
    int valueCol() const { return valueCol_; }
    // The column shown in the box when closed (the key or the name column).
    void setDisplayCol(int col);
    int displayCol() const { return modelColumn(); }

    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    // The value column of the selected row ("" when none).
    QString value() const { return column(valueCol_); }
    // Column COL of the selected row, as stored: the code is read here, never cut out of the text.
    QString column(int col, int row = -1) const;
    // Selects the row whose value column equals CODE, without regard to case and never by prefix.
    // A code that is not among the rows throws ks::Error(383) and leaves the selection as it was.
    void setValueText(const QString& code);
    // Like setValueText, answering false instead of throwing (the loaders ignore the error).
    bool trySetValueText(const QString& code);
    // -1 when no row's value column equals CODE.
    int findValue(const QString& code) const;

    // The drop-down opens with each shown column as wide as its longest text.
    void showPopup() override;

private:
    void applyWidths();
    QStandardItemModel* model_;
    QTableView* list_;
    QString colWidths_;
    int listBoxWidth_ = 0;
    int valueCol_ = 0;
    int columns_ = 1;
    int displayCol_ = 0; // as asked: shown once the rows have that column
};

} // namespace ks::ui
