#pragma once
// The up/down stepper (a spin button without a box), optionally tied to keys of its form
// (F5 steps up, F4 down, as the entry and results windows step through events).
#include <QWidget>

class QToolButton;

namespace ks::ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr, const QString& name = QString(), Qt::Orientation o = Qt::Vertical);
    // Keys of FORM (its window) that press up and down.
    void bindKeys(QWidget* form, const QKeySequence& up = QKeySequence(Qt::Key_F5),
                  const QKeySequence& down = QKeySequence(Qt::Key_F4));

public slots:
    void stepUp() { emit SpinUp(); }
    void stepDown() { emit SpinDown(); }

signals:
    void SpinUp();
    void SpinDown();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ks::ui
