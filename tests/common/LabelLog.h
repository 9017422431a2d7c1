#pragma once
// The texts a label showed while a dialog ran, each once, in order: read whenever the dialog lets
// events through, as a person watching it would see them.
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace ks::test {

struct LabelLog {
    QStringList texts;
    QTimer timer;
    void watch(const QLabel* label)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, label] {
            if (texts.isEmpty() || texts.last() != label->text())
                texts << label->text();
        });
        timer.start();
    }
};

} // namespace ks::test
