#pragma once
// Index tabs: captions given as "A|B|C" with "&" access keys, tabs that can be disabled, and a
// tab change the program may refuse (the previous tab comes back).
#include <QTabWidget>

namespace ks::ui {

class IndexTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit IndexTabs(QWidget* parent = nullptr, const QString& name = QString());
    // Sets the captions of the tabs, adding empty pages as needed.
    void setCaptions(const QString& captions);
    QString captions() const;
    int previousTab() const { return previous_; }

signals:
    // Raised before a change takes hold; set CANCEL to stay on (or go back to) the previous tab.
    void BeforeClick(int newTab, bool& cancel);
    // Raised after a change, with the tab that was current.
    void Click(int previousTab);

private:
    int previous_ = 0;
    bool reverting_ = false;
};

} // namespace ks::ui
