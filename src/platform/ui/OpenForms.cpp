/*
 * Keeps one registry of the program's open forms in load order, which lookups by name, caption or
 * position and the shut-down all read. It holds guarded pointers and owns no form, so a destroyed
 * form reads as null and is passed over until its entry is dropped.
 */
#include "platform/ui/OpenForms.h"

namespace ks::ui {

OpenForms& OpenForms::instance()
{
    static OpenForms registry;
    return registry;
}

void OpenForms::add(QWidget* form)
{
    if (!form || indexOf(form) >= 0)
        return;
    forms_ << QPointer<QWidget>(form);
    QObject::connect(form, &QObject::destroyed, form, [this, form] { remove(form); });
}

void OpenForms::remove(QWidget* form)
{
    // Null entries go too: when destroyed is emitted the guarded pointer may already be cleared
    // and no longer match the form.
    forms_.removeIf([form](const QPointer<QWidget>& p) { return !p || p.data() == form; });
}

QList<QWidget*> OpenForms::forms() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& p : forms_)
        if (p)
            out << p.data();
    return out;
}

QList<QWidget*> OpenForms::named(const QString& name) const
{
    QList<QWidget*> out;
    for (QWidget* w : forms())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            out << w;
    return out;
}

QWidget* OpenForms::findByCaption(const QString& caption, Qt::CaseSensitivity cs, const QString& name) const
{
    for (QWidget* w : forms())
        if ((name.isEmpty() || w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            && w->windowTitle().compare(caption, cs) == 0)
            return w;
    return nullptr;
}

int OpenForms::indexOf(const QWidget* form) const
{
    int i = 0;
    for (const QPointer<QWidget>& p : forms_) {
        // Dead entries are not counted, so the index matches the position in forms().
        if (!p)
            continue;
        if (p.data() == form)
            return i;
        ++i;
    }
    return -1;
}

void OpenForms::unloadAll()
{
    QList<QWidget*> all = forms();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // The guard tells whether the form outlived close(). A survivor is taken off the list at
        // once, since deleteLater destroys it only later.
        QPointer<QWidget> w(*it);
        w->close();
        if (w) {
            remove(w);
            w->deleteLater();
        }
    }
}

int GetMyFormIndex(const QWidget* form)
{
    return OpenForms::instance().indexOf(form);
}

} // namespace ks::ui
