#pragma once
// A password box of the log-in and password dialogs: it shows one "*" per character and keeps
// the typed text itself, letters in capitals and digits only.
#include <QLineEdit>
#include <QString>
#include <functional>

namespace ks {

class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);

    // Whether keys are taken at all (the row's account is chosen).
    std::function<bool()> acceptsKeys;
    // Enter in the box (the log-in dialog's OK).
    std::function<void()> onEnter;
    // The box lost the focus.
    std::function<void()> onLeave;

    QString typed() const { return typed_; }
    void clearTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString typed_;
};

} // namespace ks
