#pragma once
// Elastic panels: panels stacked across or down a window that share its room by fractions and
// resize their children with it; each can be shown, hidden and raised.
#include <QBoxLayout>
#include <QFrame>

namespace ks::ui {

class ElasticPanel : public QFrame {
    Q_OBJECT
public:
    explicit ElasticPanel(QWidget* parent = nullptr, const QString& name = QString(), Qt::Orientation o = Qt::Vertical);
    // Adds CHILD taking SHARE parts of the room (44 and 56, or 1 and 4 for a fifth).
    void addChild(QWidget* child, int share = 1);
    void setShare(QWidget* child, int share);
    QBoxLayout* boxLayout() const { return layout_; }

private:
    QBoxLayout* layout_;
};

} // namespace ks::ui
