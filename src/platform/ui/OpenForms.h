#pragma once
// The open forms, in the order they were loaded, with their names and captions.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ks::ui {

class OpenForms {
public:
    static OpenForms& instance();

    void add(QWidget* form);
    void remove(QWidget* form);
    QList<QWidget*> forms() const;
    // Forms whose object name is NAME (without regard to case).
    QList<QWidget*> named(const QString& name) const;
    int count(const QString& name) const { return int(named(name).size()); }
    QWidget* findByCaption(const QString& caption, Qt::CaseSensitivity cs = Qt::CaseInsensitive,
                           const QString& name = QString()) const;
    // The form's position among the open forms (0 first); -1 when it is not open.
    int indexOf(const QWidget* form) const;
    // Closes and releases every open form, the last loaded first (shut-down).
    void unloadAll();

private:
    QList<QPointer<QWidget>> forms_;
};

int GetMyFormIndex(const QWidget* form);

} // namespace ks::ui
