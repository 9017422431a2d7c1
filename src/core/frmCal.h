#pragma once
// A month calendar for picking a date. The picked date is the calendar's selected one; a double
// click (or Enter) on a day closes the window with it.
#include "platform/ui/FormBase.h"

#include <QDate>

#include <optional>

class QCalendarWidget;

namespace ks {

class frmCal : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCal(QWidget* owner = nullptr);

    // Shows the calendar on START (today when invalid) and answers the day picked, or nothing
    // when the window was closed without a pick.
    static std::optional<QDate> PickDate(QWidget* owner, const QDate& start = QDate());

    QDate SelectedDate() const;

    QCalendarWidget* MonthView1 = nullptr;

public slots:
    void MonthView1_DateDblClick(const QDate& date);

protected:
    void LoadFormStrings() override;
};

} // namespace ks
