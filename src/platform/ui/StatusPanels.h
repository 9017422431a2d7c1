#pragma once
// A status bar of panels whose texts the program sets; a click on a panel is reported.
#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace ks::ui {

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr, const QString& name = QString());
    // Adds a panel WIDTH twips wide (0: it takes the free room); returns its index from 0.
    int addPanel(int widthTwips = 0, const QString& text = QString());
    int panelCount() const { return int(panels_.size()); }
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    QLabel* panel(int panel) const { return panels_.value(panel); }

signals:
    void PanelClick(int panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> panels_;
};

} // namespace ks::ui
