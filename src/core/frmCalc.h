#pragma once
// The time calculator: two typed times, their sum and difference at once, and the first time
// divided by a number (a race time by its laps) as an average. A small window kept on top beside
// the results and goals windows; it stores nothing.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QtGlobal>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class ElasticPanel;
}

class frmCalc : public ui::Form {
    Q_OBJECT
public:
    explicit frmCalc(QWidget* owner = nullptr);

    // Opens a calculator beside OWNER; it releases itself when closed.
    static frmCalc* Open(QWidget* owner);

    // The times of "Time 1" (slot 0) and "Time 2" (slot 1), in hundredths of a second.
    qint32 Time(int slot) const { return times_.at(std::size_t(slot)); }

    ui::ElasticPanel* vsElastic1 = nullptr;
    ui::ControlArray<QGroupBox> SSFrame1; // 0 Time 1, 1 Time 2, 2 Sum, 3 Difference
    QGroupBox* SSFrame2 = nullptr;        // Divide by
    ui::ControlArray<QLineEdit> txtFrom;  // 0 Time 1, 1 Time 2
    QLineEdit* txtSum = nullptr;
    QLineEdit* txtDiff = nullptr;
    QLineEdit* txtDivide = nullptr;
    QLineEdit* txtAverage = nullptr;
    ui::ControlArray<QLabel> Label2;       // 2 Average
    ui::ControlArray<QPushButton> cmdCalc; // 1 Exit

public slots:
    // Recomputes the sum, the difference and (for a divisor above 0) the average.
    void Calc();
    void Form_Activate();
    void txtFrom_LostFocus(int index);
    void txtDivide_LostFocus();
    void cmdCalc_Click(int index);

protected:
    void LoadFormStrings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showAverage();

    std::array<qint32, 2> times_{0, 0};
};

} // namespace ks
