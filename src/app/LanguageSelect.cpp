/*
 * Lets the user pick the program's language and keeps the choice in the saved settings. ShowDialog
 * reads the settings, fills the list and runs the dialog; a confirmed choice goes through
 * SwitchLanguage and is saved once the dialog has closed. Each list row carries its language id,
 * while gLanguageId and showAtStart hold the state between these steps.
 */
#include "app/LanguageSelect.h"

#include "base/LocalText.h"
#include "platform/ml/StringTables.h"
#include "platform/ui/Host.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

LanguageSelect::LanguageSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LanguageSelect"));
    setWindowTitle(QStringLiteral("Select Language"));
    LanguageList = new QListWidget(this);
    LanguageList->setObjectName(QStringLiteral("LanguageList"));
    chkShowOnStartup = new QCheckBox(QStringLiteral("Show this dialog when the program starts"), this);
    chkShowOnStartup->setObjectName(QStringLiteral("chkShowOnStartup"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LanguageList);
    layout->addWidget(chkShowOnStartup);
    layout->addWidget(OKButton, 0, Qt::AlignRight);

    connect(OKButton, &QPushButton::clicked, this, &LanguageSelect::OKButton_Click);
    connect(LanguageList, &QListWidget::itemDoubleClicked, this, &LanguageSelect::LanguageList_DblClick);
    connect(&ml::StringTables::instance(), &ml::StringTables::languageChanged, this,
            &LanguageSelect::ml_RuntimeSupport_LanguageChanged);
    // The captions set above are already English, so the text tables are read only for another
    // language.
    if (!gEnglishUI)
        LoadFormStrings();
}

void LanguageSelect::LoadFormStrings()
{
    // A text the table lacks leaves the design caption in place.
    auto set = [](auto* target, int id, auto setter) {
        const QString t = GetLocalText(id, QString());
        if (!t.isEmpty())
            (target->*setter)(t);
    };
    set(static_cast<QWidget*>(this), 3396, &QWidget::setWindowTitle);
    set(chkShowOnStartup, 3397, &QCheckBox::setText);
    set(OKButton, 223, &QPushButton::setText);
}

void LanguageSelect::ml_RuntimeSupport_LanguageChanged(int languageId)
{
    SetCurrentLanguage(languageId, LanguageName(languageId));
    LoadFormStrings();
}

void LanguageSelect::FillLanguageList()
{
    // The list is refilled at each ShowDialog; without the clear a second showing would list the
    // languages twice.
    LanguageList->clear();
    for (int id : SupportedLanguages()) {
        auto* item = new QListWidgetItem(NativeLanguageName(id), LanguageList);
        item->setData(Qt::UserRole, id);
        if (id == gLanguageId)
            LanguageList->setCurrentItem(item);
    }
    chkShowOnStartup->setChecked(showAtStart);
}

void LanguageSelect::ShowDialog(bool startup)
{
    if (startup) {
        const LanguageSettings saved = ReadLanguageSettings();
        SwitchLanguage(saved.langId, saved.langName);
    }
    // Must precede FillLanguageList, which copies showAtStart into the check box.
    showAtStart = ReadLanguageSettings().showDialog;
    FillLanguageList();
    if (showAtStart || !startup) {
        ui::ShowModal(*this);
        // Also runs when the dialog was closed without OK; the check box is then not read, so the
        // switch is saved as it was loaded.
        SaveLanguageSettings(gLanguageId, showAtStart);
    }
}

void LanguageSelect::OKButton_Click()
{
    QListWidgetItem* item = LanguageList->currentItem();
    // A row can be current without being selected; then, as with no row at all, the dialog stays
    // open.
    if (!item || !item->isSelected())
        return;
    showAtStart = chkShowOnStartup->isChecked();
    gLanguageId = item->data(Qt::UserRole).toInt();
    SwitchLanguage(gLanguageId, LanguageName(gLanguageId));
    accept();
}

void LanguageSelect::LanguageList_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // The OK handler takes the language from the current row, so the clicked row has to become
    // current first.
    LanguageList->setCurrentItem(item);
    OKButton_Click();
}

} // namespace ks
