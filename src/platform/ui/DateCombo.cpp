/*
 * Combines a line edit, a button and a pop-up calendar into a date box whose only store of the
 * date is its text. date() parses that text anew at each call, and setDate() writes it through
 * formatted(), so the display format must produce text that ParseDateText() reads back in the
 * current date order. Typing, the calendar and program calls all end in the edit's text, whose
 * textChanged signal raises Change. The limits do not stop typing: they bind setDate() and the
 * calendar, and hasValidDate() tests against them.
 */
#include "platform/ui/DateCombo.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Error.h"
#include "platform/sys/SystemInfo.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>

namespace ks::ui {

namespace {
// Returns 1 to 12, or 0 for no month. The user's language is tried before English, and any
// beginning of a long name from three letters on will do: "dece" gives 12, "de" gives 0. Short
// names are compared whole, as they need not be beginnings of the long ones.
int monthOfName(const QString& name)
{
    if (name.size() < 3)
        return 0;
    const QLocale locales[] = {QLocale(), QLocale(QLocale::English)};
    for (const QLocale& loc : locales)
        for (int m = 1; m <= 12; ++m)
            if (loc.monthName(m, QLocale::LongFormat).startsWith(name, Qt::CaseInsensitive)
                || loc.monthName(m, QLocale::ShortFormat).compare(name, Qt::CaseInsensitive) == 0)
                return m;
    return 0;
}

// With a pivot of 30, "29" becomes 2029 and "30" becomes 1930. The number of characters decides,
// not the value, so three or four digits are taken as written.
int fullYear(const QString& y, int pivot)
{
    const int v = y.toInt();
    if (y.size() <= 2)
        return v < pivot ? 2000 + v : 1900 + v;
    return v;
}
} // namespace

QDate ParseDateText(const QString& text, int dateOrder, int pivot)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A run of separators counts as one, so the comma and blank in "Dec 14, 2026" part the text
    // only once.
    static const QRegularExpression split(QStringLiteral("[\\s/\\-.,]+"));
    const QStringList parts = t.split(split, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    int named = -1;
    for (int i = 0; i < 3; ++i) {
        if (!digits.match(parts[i]).hasMatch()) {
            // At most one part may be a word, and it must be a month name. A number of five or
            // more digits ends here too, as it is no month.
            if (named >= 0 || monthOfName(parts[i]) == 0)
                return {};
            named = i;
        }
    }
    int y = 0, m = 0, d = 0;
    if (named >= 0) {
        // "Dec 14, 2026", "14 Dec 2026", "2026 Dec 14"
        m = monthOfName(parts[named]);
        QStringList rest;
        for (int i = 0; i < 3; ++i)
            if (i != named)
                rest << parts[i];
        // Beside a month name the date order plays no part; only a four-digit first number is the
        // year. "Dec 14, 2026" leaves 14 and 2026, so 14 is the day.
        if (rest[0].size() == 4) {
            y = rest[0].toInt();
            d = rest[1].toInt();
        } else {
            d = rest[0].toInt();
            y = fullYear(rest[1], pivot);
        }
    } else if (parts[0].size() == 4 || dateOrder == sys::DateOrderYMD) {
        // A four-digit first part is a year whatever the order: "2026-3-4" is 4 March even where
        // the day comes first. Without one the order decides: "3/4/26" is 3 April 2026 day first,
        // 4 March 2026 month first and 26 April 2003 year first.
        y = fullYear(parts[0], pivot);
        m = parts[1].toInt();
        d = parts[2].toInt();
    } else if (dateOrder == sys::DateOrderDMY) {
        d = parts[0].toInt();
        m = parts[1].toInt();
        y = fullYear(parts[2], pivot);
    } else {
        m = parts[0].toInt();
        d = parts[1].toInt();
        y = fullYear(parts[2], pivot);
    }
    // QDate checks the calendar, so 31 February is refused rather than moved into March.
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

QString QtDateFormat(const QString& f)
{
    // The program writes day and year in either case; Qt's month is "M", its minute "m".
    QString out;
    // Handles one run of the same letter at a time, in either case, and keeps its length: "MMM DD,
    // YYYY" becomes "MMM dd, yyyy".
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c.toLower())
            ++n;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('y'))
            out += QString(n, l);
        else if (l == QLatin1Char('m'))
            out += QString(n, QLatin1Char('M'));
        else
            out += f.mid(i, n);
        i += n;
    }
    return out;
}

namespace {
// A date of a long month name and two-digit day.
const QDate kLongDate(2026, 9, 28);

// SHOWN with the line edit's frame and margins: no layout squeezes the box below a whole date.
void FitDate(QLineEdit& edit, const QString& shown)
{
    edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(shown) + 12);
}
} // namespace

QString DateOrderSample(int dateOrder)
{
    // The last day of the year: a day above 12 tells day and month apart in any order.
    switch (dateOrder) {
    case sys::DateOrderDMY: return QStringLiteral("31/12/2008");
    case sys::DateOrderYMD: return QStringLiteral("2008/12/31");
    default: return QStringLiteral("12/31/2008");
    }
}

DateCombo::DateCombo(QWidget* parent, const QString& name) : QWidget(parent), order_(sys::DateOrder())
{
    if (!name.isEmpty())
        setObjectName(name);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    // A click on the button leaves the focus in the edit.
    button_->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(edit_, 1);
    lay->addWidget(button_);
    setFocusProxy(edit_);
    FitDate(*edit_, formatted(kLongDate));
    setDateOrder(order_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(button_, &QToolButton::clicked, this, &DateCombo::showCalendar);
}

void DateCombo::setDateOrder(int order)
{
    order_ = order;
    // An empty box shows, greyed, a date written in the order it reads typed dates.
    edit_->setPlaceholderText(DateOrderSample(order_));
}

QString DateCombo::text() const
{
    return edit_->text();
}

void DateCombo::setText(const QString& text)
{
    edit_->setText(text);
}

QDate DateCombo::date() const
{
    return ParseDateText(edit_->text(), order_);
}

bool DateCombo::hasValidDate() const
{
    const QDate d = date();
    return d.isValid() && d >= min_ && d <= max_;
}

bool DateCombo::isEmpty() const
{
    return edit_->text().trimmed().isEmpty();
}

QString DateCombo::formatted(const QDate& d) const
{
    if (format_.isEmpty())
        return QLocale().toString(d, QLocale::ShortFormat);
    return QLocale().toString(d, QtDateFormat(format_));
}

void DateCombo::setDate(const QDate& d)
{
    if (!d.isValid()) {
        clear();
        return;
    }
    // Checked before anything changes, so a refused date leaves the text alone.
    if (d < min_ || d > max_)
        throw Error(errDateOutOfRange, QStringLiteral("The date is outside the allowed range."));
    const QString t = formatted(d);
    // Setting equal text raises no textChanged, so Change is emitted by hand here; other text
    // raises it through the edit. Either way it comes once.
    if (t == edit_->text())
        emit Change(); // set from code: the change handlers run as for a person's change
    else
        edit_->setText(t);
}

void DateCombo::clear()
{
    if (edit_->text().isEmpty())
        emit Change();
    else
        edit_->clear();
}

void DateCombo::setMinDate(const QDate& d)
{
    // The other limit stays, so a minimum above the present maximum throws. To move both limits
    // past each other, call setRange() once.
    setRange(d, max_);
}

void DateCombo::setMaxDate(const QDate& d)
{
    setRange(min_, d);
}

void DateCombo::setRange(const QDate& min, const QDate& max)
{
    if (!min.isValid() || !max.isValid() || min > max)
        throw Error(errDateOutOfRange, QStringLiteral("The date limits are not valid."));
    // The text is not checked against new limits; a date now outside them stays and makes
    // hasValidDate() false.
    min_ = min;
    max_ = max;
    if (calendar_)
        calendar_->setDateRange(min_, max_);
}

void DateCombo::setDisplayFormat(const QString& programFormat)
{
    // Read before the text is rewritten. Text that is no date stays as typed.
    const QDate d = date();
    format_ = programFormat;
    FitDate(*edit_, formatted(kLongDate));
    if (d.isValid())
        edit_->setText(formatted(d));
}

void DateCombo::showCalendar()
{
    // Built at the first use and kept, with the calendar owned by the pop-up and the pop-up by
    // this box.
    if (!popup_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::Box);
        auto* lay = new QHBoxLayout(popup_);
        lay->setContentsMargins(1, 1, 1, 1);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setGridVisible(true);
        lay->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            // Hidden first, so Change handlers run with the calendar already gone.
            hideCalendar();
            setDate(d);
        });
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) {
            hideCalendar();
            setDate(d);
        });
    }
    // Limits set before the calendar existed reach it here.
    calendar_->setDateRange(min_, max_);
    const QDate d = date();
    // Without a readable date the calendar opens on the program's today, moved to the nearer limit
    // if it lies outside them.
    calendar_->setSelectedDate(d.isValid() ? d : qBound(min_, sys::ProgramNow().date(), max_));
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
}

void DateCombo::hideCalendar()
{
    if (popup_)
        popup_->hide();
}

bool DateCombo::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost while the calendar is open does not count as leaving the box.
    if (watched == edit_ && event->type() == QEvent::FocusOut && !(popup_ && popup_->isVisible()))
        emit LostFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace ks::ui
