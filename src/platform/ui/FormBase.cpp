#include "platform/ui/FormBase.h"

#include "platform/ml/StringTables.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowKit.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>

namespace ks::ui {

namespace {
bool gEnglishDesign = false;
} // namespace

bool EnglishDesignCaptions()
{
    return gEnglishDesign;
}

void SetEnglishDesignCaptions(bool english)
{
    gEnglishDesign = english;
}

LanguageNotifier::LanguageNotifier(QWidget* form, std::function<void(int)> onChange)
    : QObject(form), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("ml_RuntimeSupport"));
    connect(&ml::StringTables::instance(), &ml::StringTables::languageChanged, this, [this](int id) { onChange_(id); });
}

void InstallFormKeys(QWidget* form, const FormKeys& keys)
{
    if (!form)
        return;
    if (keys.escapeCloses) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), form);
        s->setContext(Qt::WindowShortcut);
        // A browser closes with its frame in the main window's work area, not leaving it empty.
        QObject::connect(s, &QShortcut::activated, form, [form] { CloseForm(form); });
    }
    if (keys.altCCloses) {
        auto* s = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), form);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, form, [form] { CloseForm(form); });
    }
    if (keys.f1Help) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_F1), form);
        s->setContext(Qt::WindowShortcut);
        const QString file = keys.helpFile;
        QObject::connect(s, &QShortcut::activated, form, [form, file] { ShowHelp(form, file); });
    }
}

QString ArrayName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

namespace {
QObject* findControl(QWidget* form, const CaptionItem& item)
{
    if (item.control.isEmpty())
        return form;
    if (item.index >= 0)
        if (QObject* o = form->findChild<QObject*>(ArrayName(item.control, item.index)))
            return o;
    return form->findChild<QObject*>(item.control);
}

bool assign(QObject* o, const CaptionItem& item, const QString& text, QWidget* form)
{
    switch (item.property) {
    case CaptionProperty::ToolTip:
        // clang-format off
        if (auto* w = qobject_cast<QWidget*>(o)) { w->setToolTip(text); return true; }
        if (auto* a = qobject_cast<QAction*>(o)) { a->setToolTip(text); return true; }
        // clang-format on
        return false;
    case CaptionProperty::Tab:
        if (auto* t = qobject_cast<QTabWidget*>(o)) {
            if (item.index >= 0) {
                t->setTabText(item.index, text);
                return true;
            }
            // No index: the text names the first tabs, one caption each between "|".
            const QStringList captions = text.split(QLatin1Char('|'));
            for (int i = 0; i < qMin(int(captions.size()), t->count()); ++i)
                if (!captions[i].isEmpty())
                    t->setTabText(i, captions[i]);
            return true;
        }
        return false;
    case CaptionProperty::Panel:
        if (auto* s = qobject_cast<PanelStatusBar*>(o)) {
            s->setPanelText(item.index, text);
            return true;
        }
        return false;
    case CaptionProperty::Heading:
        if (auto* g = qobject_cast<DataGrid*>(o)) {
            if (item.index < 0 || item.index >= g->columnCount())
                return false;
            g->column(item.index).caption = text;
            g->applyColumns();
            return true;
        }
        return false;
    case CaptionProperty::Text:
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            e->setText(text);
            return true;
        }
        [[fallthrough]];
    case CaptionProperty::Caption:
        // clang-format off
        if (o == form) { form->setWindowTitle(text); return true; }
        if (auto* b = qobject_cast<QAbstractButton*>(o)) { b->setText(text); return true; }
        if (auto* l = qobject_cast<QLabel*>(o)) { l->setText(text); return true; }
        if (auto* g = qobject_cast<QGroupBox*>(o)) { g->setTitle(text); return true; }
        // A drop-down menu shares its name with its entry on the bar, and is found first.
        if (auto* m = qobject_cast<QMenu*>(o)) { m->setTitle(text); return true; }
        // A separator is a line: a caption ("-" in the tables) would show at its left edge.
        if (auto* a = qobject_cast<QAction*>(o)) { if (!a->isSeparator()) a->setText(text); return true; }
        if (auto* g = qobject_cast<DataGrid*>(o)) { g->setCaption(text); return true; }
        if (auto* w = qobject_cast<QWidget*>(o)) { w->setWindowTitle(text); return true; }
        // clang-format on
        return false;
    }
    return false;
}
} // namespace

int ApplyCaptions(QWidget* form, const std::vector<CaptionItem>& table)
{
    if (!form)
        return 0;
    auto& st = ml::StringTables::instance();
    int n = 0;
    for (const CaptionItem& item : table) {
        const QString text = st.text(item.id);
        if (text.isEmpty())
            continue; // the design caption stays
        if (QObject* o = findControl(form, item))
            n += assign(o, item, text, form) ? 1 : 0;
    }
    return n;
}

QList<int> MissingCaptionIds(const std::vector<CaptionItem>& table)
{
    QList<int> out;
    auto& st = ml::StringTables::instance();
    for (const CaptionItem& item : table)
        if (!st.has(item.id, ml::LangEnglish) && !out.contains(item.id))
            out << item.id;
    return out;
}

} // namespace ks::ui
