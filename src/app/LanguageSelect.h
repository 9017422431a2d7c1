#pragma once
// The language dialog: a list of the supported languages in their own names and the switch that
// shows it when the program starts.
#include <QDialog>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ks {

class LanguageSelect : public QDialog {
    Q_OBJECT
public:
    explicit LanguageSelect(QWidget* parent = nullptr);

    // Prepares the dialog and shows it when due: at start-up (STARTUP true) it first applies the
    // saved language and shows itself only when the saved switch asks for it; from the menu it
    // always shows. After it was shown the language and the switch are saved.
    void ShowDialog(bool startup);

    bool showAtStart = true;

    QListWidget* LanguageList = nullptr;
    QCheckBox* chkShowOnStartup = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    void OKButton_Click();
    void LanguageList_DblClick(QListWidgetItem* item);
    void ml_RuntimeSupport_LanguageChanged(int languageId);

private:
    void FillLanguageList();
    void LoadFormStrings();
};

} // namespace ks
