#pragma once
// What every form of the program shares: it is in the open-forms registry while loaded, it hears
// the language-change notice and relabels itself through its LoadFormStrings, and it sees the
// keys first (Esc or Alt+C closes, F1 opens the help).
#include "platform/ui/OpenForms.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QShortcut;

namespace ks::ui {

// True while the design captions are the current language's (an English interface): forms then
// skip their caption loader at load. The localisation code keeps it in step with its own flag.
bool EnglishDesignCaptions();
void SetEnglishDesignCaptions(bool english);

// A form's notifier: created at load, released with the form.
class LanguageNotifier : public QObject {
    Q_OBJECT
public:
    LanguageNotifier(QWidget* form, std::function<void(int)> onChange);

private:
    std::function<void(int)> onChange_;
};

// Installs the keys of the form convention on FORM.
struct FormKeys {
    bool escapeCloses = true;
    bool altCCloses = true;
    bool f1Help = true;
    QString helpFile = QString(); // empty: the program's (HelpFile())
};
void InstallFormKeys(QWidget* form, const FormKeys& keys = FormKeys());

template <class Base>
class FormBase : public Base {
public:
    explicit FormBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : Base(parent, flags) {}

    // The form's handler of the language-change notice: relabels whatever the English flag says.
    virtual void ml_RuntimeSupport_LanguageChanged(int /*languageId*/) { LoadFormStrings(); }

protected:
    // Call at the end of the form's construction: registers it, creates its notifier and runs the
    // caption loader (unless the design captions are the language's and ALWAYS is false).
    void formLoad(const QString& name, bool alwaysLoadStrings = false, const FormKeys& keys = FormKeys())
    {
        if (!name.isEmpty())
            this->setObjectName(name);
        OpenForms::instance().add(this);
        new LanguageNotifier(this, [this](int id) { ml_RuntimeSupport_LanguageChanged(id); });
        InstallFormKeys(this, keys);
        if (alwaysLoadStrings || !EnglishDesignCaptions())
            LoadFormStrings();
    }
    virtual void LoadFormStrings() {}
};

using Form = FormBase<QWidget>;
using Dialog = FormBase<QDialog>;

// A form's caption table: which control's which property gets which text.
enum class CaptionProperty { Caption, ToolTip, Tab, Panel, Heading, Text };
struct CaptionItem {
    QString control; // object name; "" for the form itself
    int index = -1;  // the element of a control array ("cmdRpt(2)"), a tab, a panel or a grid column
    CaptionProperty property = CaptionProperty::Caption;
    int id = 0;
};
// The caption row of CONTROL (element INDEX; -1 for a control of its own) from text ID.
inline CaptionItem CaptionOf(const char* control, int index, int id)
{
    return {QString::fromLatin1(control), index, CaptionProperty::Caption, id};
}

// Assigns each non-empty text of the current language; a missing text keeps the design caption.
// Returns how many were assigned.
int ApplyCaptions(QWidget* form, const std::vector<CaptionItem>& table);
// The ids of TABLE that the English table lacks.
QList<int> MissingCaptionIds(const std::vector<CaptionItem>& table);
// "name(3)" for control arrays.
QString ArrayName(const QString& name, int index);

} // namespace ks::ui
