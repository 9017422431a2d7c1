#pragma once
// The wait box: a borderless strip centred on its owner that says what is going on while the
// program works; it is painted before the work starts.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace ks::ui {

class Panel3D;

class WaitBox : public QWidget {
    Q_OBJECT
public:
    explicit WaitBox(QWidget* owner = nullptr);
    // The panel's text ("Opening Files..."); the default is "Please wait...".
    void setText(const QString& text);
    QString text() const;
    Panel3D* panel() const { return panel_; }
    // Shows, centres and paints it now (letting pending window messages run).
    void showNow();

    // Shows a wait box with TEXT over OWNER; it goes away with the returned object.
    static std::unique_ptr<WaitBox> open(QWidget* owner, const QString& text = QString());

private:
    QPointer<QWidget> owner_;
    Panel3D* panel_;
};

} // namespace ks::ui
