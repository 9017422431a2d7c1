#pragma once
// The date combo: a text box with a drop-down calendar. The box may be empty or hold text that is
// no date; the text and the date are read separately, and no date is ever invented.
#include <QDate>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace ks::ui {

// The date box's error class: a date outside the box's limits, or a limit the box refuses.
constexpr int errDateOutOfRange = 32006;

// Reads TEXT as a date in the system's date order (month first, day first or year first), with
// "/", "-", "." or blanks between the parts, or with a month name. A two-digit year below PIVOT
// is in the 2000s, else in the 1900s. Invalid date when TEXT is none.
QDate ParseDateText(const QString& text, int dateOrder, int pivot = 30);

// 31 December 2008 written in DATEORDER (month first, day first or year first) with "/".
QString DateOrderSample(int dateOrder);

// A format as the program writes it ("MMM DD, YYYY", "mmmm yyyy") as a Qt date format.
QString QtDateFormat(const QString& programFormat);

class DateCombo : public QWidget {
    Q_OBJECT
public:
    explicit DateCombo(QWidget* parent = nullptr, const QString& name = QString());

    QString text() const;
    void setText(const QString& text);
    // The typed text as a date (invalid when it is none); inRange() says whether the limits allow it.
    QDate date() const;
    bool isDate() const { return date().isValid(); }
    bool hasValidDate() const;
    bool isEmpty() const;
    // Sets the date and shows it in the display format; raises Change. A date outside the limits
    // throws ks::Error(errDateOutOfRange) and leaves the box as it was. An invalid date empties it.
    void setDate(const QDate& date);
    void clear();

    QDate minDate() const { return min_; }
    QDate maxDate() const { return max_; }
    // Throws ks::Error(errDateOutOfRange) for an invalid pair (minimum after maximum).
    void setMinDate(const QDate& d);
    void setMaxDate(const QDate& d);
    void setRange(const QDate& min, const QDate& max);

    // "MMM DD, YYYY" and the like; empty: the system's short date.
    void setDisplayFormat(const QString& programFormat);
    QString displayFormat() const { return format_; }
    // The system's date order used to read typed text (sys::DateOrder() by default); an empty box
    // shows a sample date in that order.
    void setDateOrder(int order);

    void showCalendar();
    void hideCalendar();
    QCalendarWidget* calendar() const { return calendar_; }
    QLineEdit* editor() const { return edit_; }

signals:
    // Every change: typed, chosen from the calendar, or set by the program.
    void Change();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString formatted(const QDate& d) const;
    QLineEdit* edit_;
    QToolButton* button_;
    QPointer<QFrame> popup_;
    QCalendarWidget* calendar_ = nullptr;
    QDate min_{1900, 1, 1};
    QDate max_{2050, 12, 31};
    QString format_;
    int order_;
};

} // namespace ks::ui
