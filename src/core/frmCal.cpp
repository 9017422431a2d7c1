/*
 * Runs a modal month calendar and turns its outcome into an optional date. PickDate builds the
 * window, preselects a day and waits; activating a day stores it as the calendar's selection and
 * accepts, and PickDate then reads that same selection back.
 */
#include "core/frmCal.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"

#include <QCalendarWidget>

namespace ks {

frmCal::frmCal(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Calendar"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(ui::TwipsToPixelsX(4035), ui::TwipsToPixelsY(3375));
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(ui::TwipsToPixelsX(120), 0, ui::TwipsToPixelsX(3855), ui::TwipsToPixelsY(3270));
    connect(MonthView1, &QCalendarWidget::activated, this, &frmCal::MonthView1_DateDblClick);
    formLoad(QStringLiteral("frmCal"));
    ui::CenterOnOwner(this, owner);
}

std::optional<QDate> frmCal::PickDate(QWidget* owner, const QDate& start)
{
    frmCal cal(owner);
    // START defaults to an invalid QDate, so a caller who names no day begins on today.
    cal.MonthView1->setSelectedDate(start.isValid() ? start : Today());
    if (ui::ShowModal(cal) != QDialog::Accepted)
        return std::nullopt;
    return cal.SelectedDate();
}

QDate frmCal::SelectedDate() const
{
    return MonthView1->selectedDate();
}

void frmCal::MonthView1_DateDblClick(const QDate& date)
{
    MonthView1->setSelectedDate(date);
    accept();
}

void frmCal::LoadFormStrings()
{
    // An empty text leaves the title set in the constructor.
    const QString caption = GetLocalText(1069, "Calendar");
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

} // namespace ks
